/*
 * Edits a building's general data, its wall-kind table and its floor table, and writes them to the
 * project when the window closes. The widgets show a TatemonoGaiyouModel: cell edits and picks go
 * to the model at once and the row is shown again from it, while the plain fields are copied over
 * by StoreFields before the model is judged or saved. lastCellText_ holds the active cell's text
 * from before an edit, so code that moves the active cell also renews it. closeEvent refuses
 * impossible floor rows, asks about gaps, saves, and lets the later stages follow the changed
 * rows.
 */
#include "design/building/frmTatemonoGaiyou.h"

#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/modGlobal.h"
#include "base/ByteLength.h"
#include "core/NumberKeys.h"
#include "core/StageSteps.h"
#include "core/modFileBukken.h"
#include "platform/MessageLists.h"
#include "core/modUtilitiesSettings.h"
#include "core/records/TatemonoRecords.h"
#include "design/building/frmFloorDlg.h"
#include "design/building/frmSelHekitaiDlg.h"
#include "design/plans/FloorRowChanges.h"
#include "platform/MessageService.h"
#include "platform/qt/ChildMenus.h"
#include "platform/qt/DropDownList.h"
#include "platform/qt/TextBoxKeys.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/WorkWindow.h"
#include "platform/qt/vaSpread.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/modWindowPlacement.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>
#include <memory>

namespace {

using dialogunits::Px;
using dialogunits::Py;
using dialogunits::Q;
using dialogunits::TwipsRect;

constexpr const char* kCaption = "建物概要";

bool IsBlank(const std::string& text)
{
    return Trim(text).empty();
}

// The floor area as shown ("1,234"): the grouping is no decimal point.
std::string WithoutGrouping(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c != ',') out += c;
    return out;
}

// Only the corner is given, in twips; the size follows the text.
QLabel* NewLabel(QWidget* parent, const char* text, int left, int top)
{
    auto* label = new QLabel(Q(text), parent);
    label->move(Px(left), Py(top));
    label->adjustSize();
    return label;
}

// Floor-table column widths in twips; what may be typed is the model's.
const int kFloorColumnWidths[kFloorCols + 1] = {345, 945, 525, 525, 1365, 705, 705, 705, 705, 705, 405, 405, 405, 405};

// A heading narrower than its caption breaks it at a blank, and failing that
// takes a smaller face, so that the caption stays readable over its column.
void FitPanelText(QLabel* panel)
{
    // Starts from 9 points each time, so a heading once made small can grow again when its column
    // is wider at the next layout.
    QFont font = panel->font();
    font.setPointSizeF(9);
    const QString text = panel->text();
    const int room = panel->contentsRect().width() - 2;
    // A caption with its own break, such as "天井高\n[m]", is measured line by line and the longest
    // line counts.
    auto widest = [&](const QFont& f) {
        int w = 0;
        for (const QString& line : text.split(QLatin1Char('\n'))) w = std::max(w, QFontMetrics(f).horizontalAdvance(line));
        return w;
    };
    panel->setWordWrap(false);
    // "階高 [m]" has a blank and no break of its own, so it may wrap. A caption without a blank, or
    // with its own break, shrinks by half points instead and stops at 6 even if it is still too
    // wide.
    if (widest(font) > room && text.contains(QLatin1Char(' ')) && !text.contains(QLatin1Char('\n'))) {
        panel->setWordWrap(true);
    } else {
        while (widest(font) > room && font.pointSizeF() > 6) font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    panel->setFont(font);
}

// A table is edited only while it has the focus, and never selects blocks.
void EditableOnlyWithFocus(QObject* owner, vaSpread* g)
{
    QObject::connect(g, &vaSpread::GotFocus, owner, [g] {
        g->SetOperationMode(spread::OperationModeNormal);
        g->SetSelectBlockOptions(0);
    });
    QObject::connect(g, &vaSpread::LostFocus, owner, [g] {
        g->SetOperationMode(spread::OperationModeRead);
        g->SetSelectBlockOptions(0);
    });
}

// A closed dialog may leave another window active (the menu window, for one):
// the keys go on to the table that opened it.
void BackToTable(vaSpread* g)
{
    g->window()->activateWindow();
    g->setFocus(Qt::OtherFocusReason);
}

// The project header's stage flags, "1111000" and the like.
std::string StageFlagsNow()
{
    // Gives one character per stage, so that the index is the stage number. An unreadable header
    // ends in a VrkError, which LoadTatemono and closeEvent catch.
    BukkenHeaderRecord header;
    ReadHeaderFile(App().WorkDir + kHeaderWorkFile, header);
    std::string flags;
    for (int i = 0; i < BukkenHeaderRecord::StageCount; ++i) flags += header.StageFlag(i).b[0];
    return flags;
}

// The stages a row change set back since the window opened (`atOpen`), each
// named, with what completes it again: the system windows looked at and
// closed, in this order (the steps after them stay closed until then), and
// the runs done again from the first of them.
void TellStagesReset(const std::string& atOpen)
{
    const std::string now = StageFlagsNow();
    std::vector<std::string> stages, windows;
    std::string firstRun;
    for (int stage = 1; stage < BukkenHeaderRecord::StageCount; ++stage) {
        // A stage is named only if it was done at the opening and is no longer. A string too short
        // for the stage, such as the empty one kept when the header could not be read, counts as
        // not done. If stages 2, 3 and 4 were set back, all three are listed, 2 goes to the
        // windows to open, and 3 is the run to begin with.
        if (std::size_t(stage) >= atOpen.size() || std::size_t(stage) >= now.size() || !IsStageDone(atOpen[stage]) ||
            IsStageDone(now[stage]))
            continue;
        const std::string name = "「" + StageStepName(stage) + "」";
        stages.push_back(name);
        if (stage <= 2) windows.push_back(name);
        else if (firstRun.empty()) firstRun = name;
    }
    if (stages.empty()) return;
    std::string text = std::string(kStagesResetNotice) + ListedLines(stages, "    ") + "\r\n\r\n";
    if (!windows.empty()) {
        for (const std::string& w : windows) text += w;
        text += windows.size() > 1 ? "の順に画面を開いて" : "の画面を開いて";
        text += "行の系統と機器の置き場所を確かめ、閉じてください。閉じるまで「各階平面図」から後の作業は開けません。";
    }
    if (!firstRun.empty())
        text += (windows.empty() ? "" : "そのあと") + firstRun + "から計算をやり直してください。";
    MsgBox(text, vb::vbInformation, kCaption);
}

// Row headings of the wall-kind table from row 1 on. HekitaiKindOfRow chooses the picker's kind by
// the same row number, so the two orders must agree.
const char* const kHekitaiLabels[kHekitaiRows] = {"屋根", "内壁", "天井･床", "ﾋﾟﾛﾃｨｰ天井", "土間床", "土壌"};

}  // namespace

// ---- Loading --------------------------------------------------------------------

frmTatemonoGaiyou::frmTatemonoGaiyou(QWidget* parent) : QWidget(parent)
{
    BusyCursor busy;
    setObjectName(QStringLiteral("frmTatemonoGaiyou"));
    setWindowTitle(Q(kCaption));
    // Qt must not delete the window when it closes; that is left to the code that owns it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFont(VrkFont("ＭＳ Ｐゴシック", 9));
    comboDropped_ = false;
    // No entry chosen yet, so the first entry that ComboClick sees counts as a change.
    lastKisyouChikuIndex_ = lastTatemonoYoutoIndex_ = lastTatemonoKouzouIndex_ = -1;
    BuildWindow();
    resize(Px(11880), Py(8265));

    // The tables start as their LostFocus handler would leave them; gaining the focus opens them
    // for editing.
    for (vaSpread* grid : {ssHekitai, ssUnionFloor}) {
        grid->SetOperationMode(spread::OperationModeRead);
        grid->SetSelectBlockOptions(0);
    }
    // The widgets must exist before this fills them, and FitFields can measure the list entries
    // only afterwards.
    LoadTatemono();
    FitFields();
    RefreshEditCommands(1);
}

// The design's sizes are for other fonts: each field grows to show its longest
// entry whole (a list's longest name, a text as long as its record field, the
// largest number), a unit follows its box, and the frame and the floor table
// make room. The window then asks for the width it needs.
void frmTatemonoGaiyou::FitFields()
{
    using dialogunits::FitWidth;
    // Widens and never narrows, so a field that is already wide enough keeps its design width.
    auto grow = [](QWidget* w, int width) {
        if (w->width() < width) w->resize(width, w->height());
    };
    for (QComboBox* c : {static_cast<QComboBox*>(cmbKisyouChiku), static_cast<QComboBox*>(cmbTatemonoYouto),
                         static_cast<QComboBox*>(cmbTatemonoKouzou), static_cast<QComboBox*>(cmbHoui)}) {
        for (int i = 0; i < c->count(); ++i) grow(c, FitWidth(c, c->itemText(i)));
        // A text shown in place of an entry needs its room as well.
        if (!c->placeholderText().isEmpty()) grow(c, FitWidth(c, c->placeholderText()));
    }
    // Twenty bytes of full-width text, the widest a free text can be.
    const QString fullField(decltype(TatemonoGaiyouRecord::Syozaichi)::Width / 2, QChar(0x6F22));
    for (QLineEdit* t : {txtSyozaichi, txtTatemonoYouto, txtTatemonoKouzou}) grow(t, FitWidth(t, fullField));
    // In the order of lblUnit_, so that index i pairs a box with its unit. The samples are the
    // longest numbers the boxes are meant to show.
    QLineEdit* numbers[] = {txtKaisuu[0], txtKaisuu[1], txtNobeMenseki};
    const char* largest[] = {"60", "9", "999,999"};
    for (int i = 0; i < 3; ++i) {
        grow(numbers[i], FitWidth(numbers[i], QString::fromLatin1(largest[i])));
        const int gap = Px(60);
        // A unit moves only when its box has grown to within 60 twips of it; otherwise it stays
        // where the design put it.
        if (lblUnit_[i]->x() < numbers[i]->geometry().right() + gap) lblUnit_[i]->move(numbers[i]->geometry().right() + gap, lblUnit_[i]->y());
    }
    // Taken after the boxes have grown and the units have moved, since the frame must enclose the
    // rightmost of them.
    int right = 0;
    for (QWidget* child : frame_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        right = std::max(right, child->geometry().right());
    // right() is the last pixel inside a widget, so the edge is one further; 120 twips of margin
    // follow.
    grow(frame_, right + 1 + Px(120));
    // The floor table and its headings keep their distance from the frame.
    const int left = std::max(ssUnionFloor->x(), frame_->geometry().right() + 1 + Px(105));
    ssUnionFloor->move(left, ssUnionFloor->y());
    // The headings are separate labels beside the table, not part of it, and have to follow when
    // it moves.
    PlaceTitlePanels();
    setMinimumWidth(ssUnionFloor->geometry().right() + 1 + Px(105));
}

frmTatemonoGaiyou::~frmTatemonoGaiyou() = default;

// Creates the menus, the tool bar, the fields and both tables, then joins their signals. The tab
// order names widgets from all of these, so it can be set only at the end.
void frmTatemonoGaiyou::BuildWindow()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The menus stand in the main window's menu bar while this window is current.
    mnuFile = new QMenu(Q("ﾌｧｲﾙ(&F)"), this);
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFileClose = mnuFile->addAction(Q("閉じる(&C)"));
    mnuFileClose->setObjectName(QStringLiteral("mnuFileClose"));
    mnuEdit = new QMenu(Q("編集(&E)"), this);
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    mnuEditDeleteItem = mnuEdit->addAction(Q("削除(&D)"));
    mnuEditDeleteItem->setObjectName(QStringLiteral("mnuEditDelete"));
    mnuEditInsertItem = mnuEdit->addAction(Q("挿入(&I)"));
    mnuEditInsertItem->setObjectName(QStringLiteral("mnuEditInsert"));
    mnuEditCopyItem = mnuEdit->addAction(Q("複写(&C)"));
    mnuEditCopyItem->setObjectName(QStringLiteral("mnuEditCopy"));
    SetChildMenus(this, {mnuFile, mnuEdit});

    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    layout->addWidget(client_);

    pnlToolBar_ = new QFrame(client_);
    pnlToolBar_->setObjectName(QStringLiteral("pnlToolBar"));
    pnlToolBar_->setGeometry(0, 0, Px(11880), Py(495));
    // Each entry carries the address of the member it fills, so one loop makes the four buttons.
    const struct {
        QPushButton** Button;
        const char* Name;
        const char* Caption;
        int Left;
    } buttons[] = {{&cmdClose, "cmdClose", "閉じる", 120},
                   {&cmdDelete, "cmdDelete", "削除", 960},
                   {&cmdInsert, "cmdInsert", "挿入", 1800},
                   {&cmdCopy, "cmdCopy", "複写", 2640}};
    // The buttons take no focus. A click would otherwise draw it away from the floor table, whose
    // LostFocus handler puts the table in read mode before the command runs.
    for (const auto& b : buttons) {
        *b.Button = new QPushButton(Q(b.Caption), pnlToolBar_);
        (*b.Button)->setObjectName(QString::fromLatin1(b.Name));
        (*b.Button)->setGeometry(TwipsRect(b.Left, 60, 735, 375));
        (*b.Button)->setFocusPolicy(Qt::NoFocus);
    }
    linToolBar_ = new QFrame(client_);
    linToolBar_->setObjectName(QStringLiteral("linToolBar"));
    linToolBar_->setFrameShape(QFrame::HLine);
    linToolBar_->setFrameShadow(QFrame::Sunken);
    linToolBar_->setGeometry(0, Py(495), Px(11880), 2);

    auto* frame = new QGroupBox(Q("建物条件"), client_);
    frame->setObjectName(QStringLiteral("framTatemonoJouken"));
    frame_ = frame;
    frame->setGeometry(TwipsRect(60, 600, 2535, 4455));
    BuildFields(frame);

    auto* lblWall = NewLabel(client_, "壁体設定:", 60, 5220);
    lblWall->setObjectName(QStringLiteral("lblTitle4"));
    BuildHekitaiTable(client_);
    BuildFloorTable(client_);

    auto closeWindow = [this] { CloseWorkWindow(this); };
    connect(mnuFileClose, &QAction::triggered, this, closeWindow);
    connect(cmdClose, &QPushButton::clicked, this, closeWindow);
    connect(mnuEditDeleteItem, &QAction::triggered, this, &frmTatemonoGaiyou::mnuEditDelete_Click);
    connect(mnuEditInsertItem, &QAction::triggered, this, &frmTatemonoGaiyou::mnuEditInsert_Click);
    connect(mnuEditCopyItem, &QAction::triggered, this, &frmTatemonoGaiyou::mnuEditCopy_Click);
    // The buttons share the handlers of the menu entries, and RefreshEditCommands switches both
    // together.
    connect(cmdDelete, &QPushButton::clicked, this, &frmTatemonoGaiyou::mnuEditDelete_Click);
    connect(cmdInsert, &QPushButton::clicked, this, &frmTatemonoGaiyou::mnuEditInsert_Click);
    connect(cmdCopy, &QPushButton::clicked, this, &frmTatemonoGaiyou::mnuEditCopy_Click);

    // The Enter order, also for Tab.
    QWidget* order[] = {cmbKisyouChiku, txtSyozaichi, cmbTatemonoYouto, txtTatemonoYouto, txtKaisuu[0], txtKaisuu[1],
                        txtNobeMenseki, cmbTatemonoKouzou, txtTatemonoKouzou, cmbHoui, ssHekitai, ssUnionFloor};
    // The same sequence stands in NextField, which serves Enter; a field added to one must be
    // added to the other.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

// Places the fields in the frame, in twips from its corner. The two lambdas give lists and text
// boxes their common parts, and the loops at the end add the focus and key handling.
void frmTatemonoGaiyou::BuildFields(QWidget* frame)
{
    const QFont fixed = VrkFont("ＭＳ ゴシック", 9);
    auto combo = [&](const char* name, int left, int top, int width) {
        auto* c = new VrkDropDownList(frame);
        c->setObjectName(QString::fromLatin1(name));
        c->setGeometry(TwipsRect(left, top, width, 300));
        // eventFilter answers Enter for the list and notes when the focus really leaves it.
        c->installEventFilter(this);
        // Dropping the list down chooses nothing: a stored value the list lacks stays until an entry is picked.
        c->DropDown = [this] { comboDropped_ = true; };
        // The signal also comes when code sets the index, so ComboClick has to cope with the
        // loading as well as with the user.
        connect(c, &QComboBox::currentIndexChanged, this, [this, c] { ComboClick(c); });
        return c;
    };
    auto text = [&](const char* name, int top, int width) {
        auto* t = new QLineEdit(frame);
        t->setObjectName(QString::fromLatin1(name));
        t->setGeometry(TwipsRect(960, top, width, 300));
        t->setFont(fixed);
        return t;
    };

    NewLabel(frame, "気象地区:", 120, 300);
    cmbKisyouChiku = combo("cmbKisyouChiku", 960, 240, 1095);
    cmbKisyouChiku->setMaxVisibleItems(20);
    NewLabel(frame, "所在地:", 120, 720);
    txtSyozaichi = text("txtSyozaichi", 660, 1455);
    NewLabel(frame, "建物用途:", 120, 1140);
    cmbTatemonoYouto = combo("cmbTatemonoYouto", 960, 1080, 1095);
    txtTatemonoYouto = text("txtTatemonoYouto", 1500, 1455);
    NewLabel(frame, "地上階数:", 120, 1980);
    txtKaisuu[0] = text("txtKaisuu0", 1920, 375);
    lblUnit_[0] = NewLabel(frame, "階", 1380, 1980);
    NewLabel(frame, "地下階数:", 120, 2400);
    txtKaisuu[1] = text("txtKaisuu1", 2340, 375);
    lblUnit_[1] = NewLabel(frame, "階", 1380, 2400);
    NewLabel(frame, "延床面積:", 120, 2820);
    txtNobeMenseki = text("txtNobeMenseki", 2760, 735);
    txtNobeMenseki->setAlignment(Qt::AlignRight);
    lblUnit_[2] = NewLabel(frame, "㎡", 1740, 2820);
    NewLabel(frame, "建物構造:", 120, 3240);
    cmbTatemonoKouzou = combo("cmbTatemonoKouzou", 960, 3180, 1095);
    txtTatemonoKouzou = text("txtTatemonoKouzou", 3600, 1455);
    NewLabel(frame, "作図上の上方位:", 120, 4080);
    cmbHoui = combo("cmbHoui", 1560, 4020, 675);
    cmbHoui->setFont(fixed);
    for (QComboBox* c : {static_cast<QComboBox*>(cmbKisyouChiku), static_cast<QComboBox*>(cmbTatemonoYouto),
                         static_cast<QComboBox*>(cmbTatemonoKouzou)})
        c->setFont(VrkFont("ＭＳ Ｐゴシック", 9));

    // The free texts take no more than their record fields hold, so the save cuts nothing.
    SetMaxByteLength(txtSyozaichi, decltype(TatemonoGaiyouRecord::Syozaichi)::Width);
    SetMaxByteLength(txtTatemonoYouto, decltype(TatemonoGaiyouRecord::TatemonoYoutoName)::Width);
    SetMaxByteLength(txtTatemonoKouzou, decltype(TatemonoGaiyouRecord::TatemonoKouzouName)::Width);
    // The free texts: the caret goes to the end on entry and back to the start on leaving.
    for (QLineEdit* box : {txtSyozaichi, txtTatemonoYouto, txtTatemonoKouzou}) {
        TextBoxEvents e;
        e.GotFocus = [box] {
            box->deselect();
            box->end(false);
        };
        e.LostFocus = [box] { box->setCursorPosition(0); };
        e.KeyDown = [this, box](int& code, int) {
            // Enter goes on to the next field. The code set to 0 marks the key as used up, and
            // KeyPress below drops the character that belongs to the same key.
            if (code != vbKeyReturn) return;
            code = 0;
            GoTo(NextField(box));
        };
        e.KeyPress = [](int& key) {
            if (key == vbKeyReturn) key = 0;
        };
        InstallTextBoxEvents(box, std::move(e));
    }
    // The numbers: storeys above (at most 60) and below ground (9), the floor area.
    const struct {
        QLineEdit* Box;
        NumberLimits Limits;
        const char* Shown;
    } numbers[] = {{txtKaisuu[0], kKaisuuLimits[0], "#"}, {txtKaisuu[1], kKaisuuLimits[1], "#"},
                   {txtNobeMenseki, kNobeMensekiLimits, "#,###"}};
    for (const auto& n : numbers) {
        QLineEdit* box = n.Box;
        // The area is shown with its grouping commas; typed in their places from
        // the left ("1,234,56" on the way to "123,456") a number may stand one longer.
        const bool grouped = std::string_view(n.Shown).find(',') != std::string_view::npos;
        // An area limit shown as "999,999" has 7 characters and so allows 8; storeys of at most 60
        // have no comma and get 2.
        SetMaxByteLength(box, static_cast<int>(FormatNumber(n.Limits.Maximum, n.Shown).size()) + (grouped ? 1 : 0));
        TextBoxEvents e;
        // The text at entry, shared by the two focus handlers. They run long after this loop has
        // ended, so a plain local would not do.
        auto atFocus = std::make_shared<QString>();
        e.GotFocus = [box, atFocus] {
            *atFocus = box->text();
            box->selectAll();
        };
        const std::string shown = n.Shown;
        const bool storeys = box == txtKaisuu[0] || box == txtKaisuu[1];
        e.LostFocus = [this, box, shown, storeys, atFocus] {
            // Shown in its form once typed; passed through, it stays as stored (a stored 0 is no blank).
            if (box->text() != *atFocus)
                box->setText(Q(FormatNumber(Val(WithoutGrouping(box->text().toStdString())), shown)));
            box->setCursorPosition(0);
            // A smaller count can leave floor rows outside the building; the user hears of it on
            // leaving the box and not first at the close.
            if (storeys) TellRowsPastCounts();
        };
        e.KeyDown = [this, box](int& code, int) {
            if (code != vbKeyReturn) return;
            code = 0;
            GoTo(NextField(box));
        };
        // The area, shown with its grouping commas, takes them in their places.
        const std::string format = grouped ? GroupingTemplate(n.Limits.Format) : std::string(n.Limits.Format);
        // Copied for the key handler, which runs when this function has returned and the array is
        // gone.
        const double maximum = n.Limits.Maximum;
        e.KeyPress = [box, format, maximum](int& key) {
            if (key == vbKeyReturn) {
                key = 0;
                return;
            }
            NumericKeyPress(EditStateOf(box), key, format, maximum, 0);
        };
        InstallTextBoxEvents(box, std::move(e));
    }
}

// Builds the table of two columns, the symbol in 1 and K or λ in 2, with a row for each wall kind.
// Row 0 and column 0 are the headings, and -1 as a row means all rows. The order of the connected
// handlers matters little, but LeaveCell must keep lastCellText_ for HekitaiChange.
void frmTatemonoGaiyou::BuildHekitaiTable(QWidget* client)
{
    ssHekitai = new vaSpread(client);
    vaSpread* g = ssHekitai;
    g->setObjectName(QStringLiteral("ssHekitai"));
    g->SetMaxCols(2);
    g->SetMaxRows(kHekitaiRows);
    g->SetRowHeight(0, 360);
    g->SetRowHeight(-1, 225);
    g->SetColWidth(0, 1050);
    g->SetColWidth(1, 705);
    g->SetColWidth(2, 705);
    g->SetText(1, 0, "記号");
    g->SetText(2, 0, "Ｋ,λ");
    for (int row = 1; row <= kHekitaiRows; ++row) g->SetText(0, row, kHekitaiLabels[row - 1]);
    // SetCol and SetRow choose the cells that the following settings apply to. The symbol column
    // is locked over all rows, since the picker fills it.
    g->SetCol(1);
    g->SetRow(-1);
    g->SetLock(true);
    // The row is still -1, so changing the column is enough to address all cells of column 2.
    g->SetCol(2);
    g->SetTypeMaxEditLen(kHekitaiKLimits.MaxLen);
    g->SetTypeHAlign(spread::HAlign::Right);
    g->SetLockBackColor(QColor(251, 251, 251));
    g->setGeometry(TwipsRect(60, 5460, 2520, 1830));
    // Every row and column shows.
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->SetAutoSize(true);
    g->SetVisibleRows(kHekitaiRows);
    g->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // The corner cell names the label column.
    auto* corner = new QLabel(Q("種類"), g);
    corner->setObjectName(QStringLiteral("lblHekitaiCorner"));
    corner->setAlignment(Qt::AlignCenter);
    corner->setGeometry(g->frameWidth(), g->frameWidth(), g->verticalHeader()->width(),
                        g->horizontalHeader()->height());
    // Clicks go through the label to the table beneath.
    corner->setAttribute(Qt::WA_TransparentForMouseEvents);

    EditableOnlyWithFocus(this, g);
    // Keeps the text of the cell being entered, which HekitaiChange later passes on as the text
    // before the edit. A -1 means there is no new cell, and the kept text stays.
    connect(g, &vaSpread::LeaveCell, this, [this](int, int, int newCol, int newRow, bool*) {
        if (newCol != -1 && newRow != -1) lastCellText_ = ssHekitai->GetText(newCol, newRow);
    });
    connect(g, &vaSpread::Change, this, &frmTatemonoGaiyou::HekitaiChange);
    connect(g, &vaSpread::DblClick, this, &frmTatemonoGaiyou::HekitaiDblClick);
    connect(g, &vaSpread::KeyDown, this, &frmTatemonoGaiyou::HekitaiKeyDown);
    connect(g, &vaSpread::KeyPress, this, &frmTatemonoGaiyou::HekitaiKeyPress);
}

// Builds the floor table. Its own heading row gets height 0, because labels placed above it serve
// as headings and some of them span several columns.
void frmTatemonoGaiyou::BuildFloorTable(QWidget* client)
{
    ssUnionFloor = new vaSpread(client);
    vaSpread* g = ssUnionFloor;
    g->setObjectName(QStringLiteral("ssUnionFloor"));
    g->SetMaxCols(kFloorCols);
    g->SetMaxRows(kFloorRows);
    g->SetRowHeight(0, 0);
    g->SetRowHeight(-1, 225);
    for (int col = 0; col <= kFloorCols; ++col) g->SetColWidth(col, kFloorColumnWidths[col]);
    for (int row = 1; row <= kFloorRows; ++row) g->SetText(0, row, std::to_string(row));
    g->SetRow(-1);
    // The storey range and the two symbols are entered through dialogs and therefore locked; the
    // holiday pattern is chosen from a list; the rest are typed, no longer than the model's limit
    // for the column.
    for (int col = 1; col <= kFloorCols; ++col) {
        g->SetCol(col);
        if (col == colFloor || col == colGaihekiKigou || col == colGlassKigou) {
            g->SetLock(true);
        } else if (col == colKyuujitu) {
            g->SetCellType(spread::CellType::ComboBox);
        } else {
            g->SetTypeMaxEditLen(FloorColumnLimits(col).MaxLen);
            g->SetTypeHAlign(spread::HAlign::Right);
        }
    }
    g->SetCol(colFloor);
    g->SetTypeHAlign(spread::HAlign::Center);
    g->SetLockBackColor(QColor(251, 251, 251));
    g->setGeometry(TwipsRect(2700, 1380, 9075, 4815));
    // The columns fit the window; only rows may need scrolling.
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->SetAutoSize(true);

    EditableOnlyWithFocus(this, g);
    connect(g, &vaSpread::LeaveCell, this, &frmTatemonoGaiyou::FloorLeaveCell);
    connect(g, &vaSpread::Change, this, &frmTatemonoGaiyou::FloorChange);
    connect(g, &vaSpread::DblClick, this, &frmTatemonoGaiyou::FloorDblClick);
    connect(g, &vaSpread::KeyDown, this, &frmTatemonoGaiyou::FloorKeyDown);
    connect(g, &vaSpread::KeyPress, this, &frmTatemonoGaiyou::FloorKeyPress);
    connect(g, &vaSpread::RightClick, this, [this](int, int, QPoint global) { mnuEdit->popup(global); });

    // The index is the panel number PlaceTitlePanels works with, not the column. Entries 11 to 14,
    // the four directions, are replaced by SetOrientationCaptions once an orientation is chosen.
    const char* captions[17] = {"No",   "フロア", "階高 [m]", "外壁", "記号", "Ｋ", "ガラス", "記号", "Ｋ",
                                "SC",   "窓面積率[%]", "N", "E", "S", "W", "休日", "天井高\n[m]"};
    for (int i = 0; i < 17; ++i) {
        auto* panel = new QLabel(Q(captions[i]), client);
        panel->setObjectName(QStringLiteral("pnlTitle%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        panel->setAlignment(Qt::AlignCenter);
        panel->setAutoFillBackground(true);
        panel->setBackgroundRole(QPalette::Button);
        // Lets eventFilter turn a click on a heading into focus for the table.
        panel->installEventFilter(this);
        pnlTitle[i] = panel;
    }
    PlaceTitlePanels();
}

// The heading panels stand exactly over the columns they name.
void frmTatemonoGaiyou::PlaceTitlePanels()
{
    vaSpread* g = ssUnionFloor;
    const int fw = g->frameWidth();
    const int left0 = g->x();
    // Column 0 is the row-number header, and table column c is column c - 1 of the underlying
    // view. The left edge of column 3 is thus the frame, the header and the widths of view columns
    // 0 and 1.
    auto colLeft = [&](int col) {
        if (col == 0) return left0;
        int x = left0 + fw + g->verticalHeader()->width();
        for (int c = 1; c < col; ++c) x += g->columnWidth(c - 1);
        return x;
    };
    auto colRight = [&](int col) { return col == 0 ? left0 + fw + g->verticalHeader()->width() : colLeft(col) + g->columnWidth(col - 1); };
    const int top = Py(660);
    const int full = g->y() - top;
    const int half = full / 2;
    // One pixel wider than its columns, so that the panel overlaps the border of its right
    // neighbour and no gap shows.
    auto place = [&](int panel, int first, int last, int y, int h) {
        pnlTitle[panel]->setGeometry(colLeft(first), y, colRight(last) - colLeft(first) + 1, h);
    };
    place(0, 0, 0, top, full);
    place(1, 1, 1, top, full);
    place(2, 2, 2, top, full);
    // Panels 16 and 15 stand over columns 3 and 4: panel numbers do not follow the column order.
    place(16, 3, 3, top, full);
    place(15, 4, 4, top, full);
    // Group headings take the upper half, their columns the lower: panel 3 over columns 5 and 6,
    // panel 6 over 7 to 9, panel 10 over 10 to 13. Using full - half for the lower part keeps an
    // odd pixel: a height of 45 gives 22 and 23.
    place(3, 5, 6, top, half);
    place(4, 5, 5, top + half, full - half);
    place(5, 6, 6, top + half, full - half);
    place(6, 7, 9, top, half);
    for (int i = 0; i < 3; ++i) place(7 + i, 7 + i, 7 + i, top + half, full - half);
    place(10, 10, 13, top, half);
    for (int i = 0; i < 4; ++i) place(11 + i, 10 + i, 10 + i, top + half, full - half);
    // Comes last because the fitting measures the width each panel has just been given.
    for (QLabel* panel : pnlTitle) FitPanelText(panel);
}

void frmTatemonoGaiyou::LoadTatemono()
{
    // Keeps ComboClick from changing 所在地 while the lists are being set from the stored project.
    loading_ = true;
    try {
        model_.LoadTatemono();
    } catch (const VrkError& e) {
        // Nothing half-read may be saved over the project: the window closes
        // without saving once it shows.
        MsgBox(e.what(), vb::vbCritical, kCaption);
        unloaded_ = true;
    }
    // Left out after a failed load, which has already had its own message.
    if (!unloaded_ && !model_.LoadNotice.empty()) MsgBox(model_.LoadNotice, vb::vbExclamation, kCaption);
    ShowFields();
    for (int row = 1; row <= kHekitaiRows; ++row) ShowHekitaiRow(row);
    ShowFloorTable();
    loading_ = false;
    // Takes the fields back as the widgets give them and only then keeps the copy. closeEvent
    // compares the entries with this copy, so a mere difference between stored and shown form must
    // not look like an edit.
    StoreFields();
    loaded_ = model_;
    try {
        flagsAtOpen_ = StageFlagsNow();
    } catch (const VrkError&) {
        // Without a readable header no stage is done, and none is named at the close.
    }
}

// Fills the lists from the master, then shows the stored project in the fields. Each of the three
// master lists either selects its entry or shows the kept value that has no entry.
void frmTatemonoGaiyou::ShowFields()
{
    auto fill = [](QComboBox* c, const std::vector<MasterListEntry>& list) {
        // Clearing and filling can change the current index, and without the block ComboClick
        // would run for entries nobody chose.
        QSignalBlocker block(c);
        c->clear();
        for (const MasterListEntry& e : list) c->addItem(Q(e.Name), e.ItemData);
        c->setCurrentIndex(-1);
    };
    // A stored value the master lacks, or holds another row under, shows by
    // the project's stored name, offered by no entry of the list.
    auto kept = [](int32_t id, const std::string& name, const std::string& masterName) {
        // ID 0 means nothing was kept aside, so there is no text. ID 7 stored as 倉庫 gives "倉庫 (7)
        // がマスターにありません", and if the master has 店舗 under 7, a note with that name follows.
        if (id == 0) return std::string();
        const std::string label = (name.empty() ? "" : name + " ") + "(" + std::to_string(id) + ")";
        return label + " がマスターにありません" +
               (masterName.empty() ? std::string() : " (マスターの " + std::to_string(id) + " は " + masterName + ")");
    };
    fill(cmbKisyouChiku, model_.KisyouChikuList);
    fill(cmbTatemonoYouto, model_.TatemonoYoutoList);
    fill(cmbTatemonoKouzou, model_.TatemonoKouzouList);
    const StoredClimateRegion& region = model_.MissingKisyouChiku;
    const KeptListValue& use = model_.KeptTatemonoYouto;
    const KeptListValue& structure = model_.KeptTatemonoKouzou;
    {
        // Blocks only the filling. The block ends with these braces, so that choosing the stored
        // orientation further down does reach ComboClick and sets the direction headings.
        QSignalBlocker block(cmbHoui);
        cmbHoui->clear();
        for (const std::string& e : HouiEntries()) cmbHoui->addItem(Q(e));
        cmbHoui->setCurrentIndex(-1);
    }
    // Choosing the entries fires their click handling; the stored texts follow.
    ShowEntryOrKept(cmbKisyouChiku, model_.KisyouChiku,
                    region.ChikuID == 0 ? std::string() : MissingClimateRegionShown(region));
    ShowEntryOrKept(cmbTatemonoYouto, model_.TatemonoYouto, kept(use.ID, use.Name, use.MasterName));
    ShowEntryOrKept(cmbTatemonoKouzou, model_.TatemonoKouzou, kept(structure.ID, structure.Name, structure.MasterName));
    cmbHoui->setCurrentIndex(model_.Houi);
    txtSyozaichi->setText(Q(model_.Syozaichi));
    txtTatemonoYouto->setText(Q(model_.TatemonoYoutoName));
    txtKaisuu[0]->setText(Q(model_.Kaisuu[0]));
    txtKaisuu[1]->setText(Q(model_.Kaisuu[1]));
    txtNobeMenseki->setText(Q(model_.NobeMenseki));
    txtTatemonoKouzou->setText(Q(model_.TatemonoKouzouName));
    for (QLineEdit* box : {txtSyozaichi, txtTatemonoYouto, txtTatemonoKouzou}) box->setCursorPosition(0);

    std::string holidays;
    // The table takes its list entries as one text with tabs between them.
    for (const MasterListEntry& e : model_.KyuujituList) holidays += (holidays.empty() ? "" : "\t") + e.Name;
    ssUnionFloor->SetCol(colKyuujitu);
    ssUnionFloor->SetRow(-1);
    ssUnionFloor->ClearComboList();
    ssUnionFloor->SetTypeComboBoxList(holidays);
}

// Copies the plain fields only; the table cells have reached the model through their change
// handlers. Must run before the model is compared, checked or saved, or it would judge by older
// entries.
void frmTatemonoGaiyou::StoreFields()
{
    model_.KisyouChiku = cmbKisyouChiku->currentIndex();
    model_.Syozaichi = txtSyozaichi->text().toStdString();
    model_.TatemonoYouto = cmbTatemonoYouto->currentIndex();
    model_.TatemonoYoutoName = txtTatemonoYouto->text().toStdString();
    model_.Kaisuu[0] = SettledText(txtKaisuu[0]).toStdString();
    model_.Kaisuu[1] = SettledText(txtKaisuu[1]).toStdString();
    model_.NobeMenseki = SettledText(txtNobeMenseki).toStdString();
    model_.TatemonoKouzou = cmbTatemonoKouzou->currentIndex();
    model_.TatemonoKouzouName = txtTatemonoKouzou->text().toStdString();
    model_.Houi = cmbHoui->currentIndex();
}

// Takes over the fields first, so the caller gets what the screen shows.
const TatemonoGaiyouModel& frmTatemonoGaiyou::Model()
{
    StoreFields();
    return model_;
}

// Writes the whole row and not just the edited cell, as one change in the model can bring others
// with it. The row's Value goes along as item data, and a 0 there is how FloorLeaveCell knows an
// empty row.
void frmTatemonoGaiyou::ShowFloorRow(int row)
{
    const FloorTableRow& r = model_.Floor(row);
    for (int col = 1; col <= kFloorCols; ++col)
        if (col != colKyuujitu) ssUnionFloor->SetText(col, row, r.Text[col]);
    // A pattern the master lacks shows by its number, offered by no entry.
    ShowCellEntryOrKept(*ssUnionFloor, colKyuujitu, row, r.Kyuujitu, KeptValueText(r.KeptKyuujitu));
    ssUnionFloor->SetRowItemData(row, r.Value);
}

void frmTatemonoGaiyou::ShowFloorTable()
{
    // Drawing is held back so that the rows appear together and not one after another.
    ssUnionFloor->SetReDraw(false);
    for (int row = 1; row <= kFloorRows; ++row) ShowFloorRow(row);
    ssUnionFloor->SetReDraw(true);
}

void frmTatemonoGaiyou::ShowHekitaiRow(int row)
{
    ssHekitai->SetText(1, row, model_.Hekitai(row).Kigou);
    ssHekitai->SetText(2, row, model_.Hekitai(row).K);
}

// The model decides by the row, and the menu entry and button of each command follow together.
// Needed whenever the active row changes or is filled, inserted or deleted; FloorKeyDown relies on
// the menu entries' state for its keys.
void frmTatemonoGaiyou::RefreshEditCommands(int row)
{
    const EditCommands c = model_.RefreshEditCommands(row);
    mnuEditDeleteItem->setEnabled(c.Delete);
    mnuEditInsertItem->setEnabled(c.Insert);
    mnuEditCopyItem->setEnabled(c.Copy);
    cmdDelete->setEnabled(c.Delete);
    cmdInsert->setEnabled(c.Insert);
    cmdCopy->setEnabled(c.Copy);
}

// Passes on to a static function of the model, so the answer does not depend on the entries held
// by this window.
int16_t frmTatemonoGaiyou::EntryOKFlg()
{
    return TatemonoGaiyouModel::EntryOKFlg();
}

void frmTatemonoGaiyou::SetEntryOKFlg(int16_t value)
{
    TatemonoGaiyouModel::SetEntryOKFlg(value);
}

// ---- Window handling ----------------------------------------------------------------

void frmTatemonoGaiyou::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The grids size themselves by their headers, which count only once shown.
    LayoutTables();
    // A load that failed closes the window again at once.
    StartWorkWindow(this, unloaded_);
}

void frmTatemonoGaiyou::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A minimised window has no useful size to lay out by; the tables keep their rows until it is
    // restored.
    if (isMinimized()) return;
    const int w = client_->width();
    pnlToolBar_->setGeometry(0, 0, w, Py(495));
    linToolBar_->setGeometry(0, pnlToolBar_->height(), w, 2);
    LayoutTables();
}

void frmTatemonoGaiyou::LayoutTables()
{
    // As many floor rows as fit under the table's top.
    const int rowPixels = ssUnionFloor->rowHeight(0) + 1;
    // A row takes its height and one pixel of grid line, and 120 twips stay free below the table.
    // With 410 pixels of room and 16 per row the division gives 25 and drops the part row. The
    // clamp then keeps at least one row and at most those that exist.
    const int rows = (client_->height() - ssUnionFloor->y() - Py(120)) / std::max(1, rowPixels);
    ssUnionFloor->SetVisibleRows(std::clamp(rows, 1, kFloorRows));
    ssHekitai->SetAutoSize(false);
    ssHekitai->SetAutoSize(true);
    ssHekitai->SetVisibleRows(kHekitaiRows);
    // The corner label does not belong to the grid's own layout, so it is laid over the header
    // corner again by hand.
    if (auto* corner = ssHekitai->findChild<QLabel*>(QStringLiteral("lblHekitaiCorner")))
        corner->setGeometry(ssHekitai->frameWidth(), ssHekitai->frameWidth(), ssHekitai->verticalHeader()->width(),
                            ssHekitai->horizontalHeader()->height());
    PlaceTitlePanels();
}

// Tells which floor rows lie outside the storey counts just entered. The list is compared with the
// one told last, so leaving the box again says nothing new. An empty list is remembered too, which
// lets the same rows be told again if they come back.
void frmTatemonoGaiyou::TellRowsPastCounts()
{
    model_.Kaisuu[0] = txtKaisuu[0]->text().toStdString();
    model_.Kaisuu[1] = txtKaisuu[1]->text().toStdString();
    std::vector<std::string> rows = model_.RowsPastStoreyCounts();
    if (rows == rowsPastCounts_) return;
    rowsPastCounts_ = rows;
    if (rows.empty()) return;
    MsgBox("地上階数 " + std::to_string(CInt(Val(model_.Kaisuu[0]))) + " 階、地下階数 " +
               std::to_string(CInt(Val(model_.Kaisuu[1]))) + " 階の建物にない階の行があります。" +
               ListedLines(rows, "    ") +
               "\r\n\r\n行の階を直すか行を削除するか、階数を直してください。このままでは建物概要を閉じられません。",
           vb::vbExclamation, kCaption);
}

// The order counts: finish an open edit, refuse floor rows the building cannot have, ask about
// gaps, leave an unedited project alone, and only then save and let other data follow the rows.
// Each refusal ignores the event, so the window stays open with its entries.
void frmTatemonoGaiyou::closeEvent(QCloseEvent* event)
{
    // Set after a finished save and after a failed load; in both cases there is nothing more to
    // ask or write.
    if (unloaded_) {
        event->accept();
        return;
    }
    // An edit in progress counts as entered.
    for (vaSpread* grid : {ssHekitai, ssUnionFloor})
        if (grid->EditMode()) grid->SetEditMode(false);
    StoreFields();
    // A row the building cannot have is refused as the floor-range dialog refuses it:
    // the runs would count storeys the building lacks, or one storey twice.
    if (const auto [row, refusal] = model_.FloorRowRefusal(); row != 0) {
        MsgBox("フロア " + std::to_string(row) + "行目の階を確定できません。\r\n\r\n" + refusal, vb::vbExclamation,
               kCaption);
        event->ignore();
        GoToIncomplete({IncompleteField::FloorCell, row, colFloor});
        return;
    }
    const IncompleteField incomplete = model_.FirstIncompleteField();
    // Kept before the question is put, so an incomplete building may still be closed, with the
    // flag saying so.
    model_.EntryComplete = incomplete.Field == IncompleteField::None;
    // No is the default button, so a hasty Enter keeps the window open.
    if (!model_.EntryComplete &&
        MsgBox("入力が確定していない所がありますが、終了しますか?\r\n\r\n" + model_.IncompleteFieldName(incomplete),
               vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2, kCaption) != vb::vbYes) {
        event->ignore();
        // Staying means going on with what is missing.
        GoToIncomplete(incomplete);
        return;
    }
    try {
        // Nothing edited: nothing is written but the completeness flag where it changed, whatever
        // order the rows are stored in and however another program or an earlier release wrote
        // the fields the save would recompute or rewrite. A new project's first close makes the files.
        // Files stored damaged and not typed over are written as shown only on the user's word.
        const bool unedited =
            model_.SameEntries(loaded_) && std::filesystem::is_regular_file(App().WorkDir + "TATEMONO.WK$");
        // Asked only when nothing was edited and the load had something to report. After an edit
        // the save runs in any case and the question would be idle.
        const bool asShown = unedited && !model_.LoadNotice.empty() &&
                             MsgBox("建物概要のファイルには、読めない値か入っていない値がありました。表示している内容で保存し直しますか?",
                                    vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, kCaption) == vb::vbYes;
        if (unedited && !asShown) {
            // The flag is 1 for complete and 0 for not, and is written only when it differs.
            if (EntryOKFlg() != (model_.EntryComplete ? 1 : 0)) SetEntryOKFlg(model_.EntryComplete ? 1 : 0);
            unloaded_ = true;
            event->accept();
            return;
        }
        // The region chosen again as a step: its months are the project's unless the user says otherwise.
        const RegionMonths months = model_.MonthsOfChosenRegion();
        // The question appears only when the model answers Ask; otherwise the && ends early, no
        // message comes and the value is false.
        model_.TakeRegionMonths =
            months.What == RegionMonths::Ask &&
            MsgBox(RegionMonthsQuestion(months), vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, kCaption) ==
                vb::vbYes;
        std::vector<FloorGroup> before;
        DrawnBuilding drawn;
        {
            BusyCursor busy;
            // Both readings must come before SaveTatemono, which replaces the rows that the
            // comparison afterwards starts from.
            before = ReadFloorGroups();
            // If a drawn row was deleted, its plan is already blank on file, so the building kept
            // at that moment is used instead of a new reading.
            drawn = drawnBeforeDelete_ ? *drawnBeforeDelete_ : ReadDrawnBuilding();
            model_.SaveTatemono();
        }
        // Compares the rows from before with the saved ones, taking copied rows and the drawn
        // building into account, and reports what it changed. Those answers choose the stages to
        // set back.
        const FloorRowFollowUps done = FollowFloorRowChanges(before, model_.CopiedRows, kCaption, drawn);
        // Changes to systems set back one mark, changes to assignments, plans or ticks the other.
        // They must be written before TellStagesReset, which reads the flags from the header file
        // again.
        StageMarks marks;
        marks.ResetKuucyou = done.Systems;
        marks.ResetNetuFuka = done.Assignments || done.Plans || done.Ticks;
        WriteStageMarks(marks);
        // Rows entered the first time set back no step the user has taken on them.
        if (done.RowsChanged && before.size() > 1) TellStagesReset(flagsAtOpen_);
        if (months.NotEntered) MsgBox(RegionMonthsLaterText(months), vb::vbInformation, kCaption);
    } catch (const VrkError& e) {
        // The entries stay on screen, so nothing typed is lost.
        MsgBox(e.what(), vb::vbCritical, kCaption);
        event->ignore();
        return;
    }
    // Set only when the whole save has gone through, so that after a failure the next close tries
    // again.
    unloaded_ = true;
    event->accept();
}

// Serves two sorts of widget: the drop-down lists, for Enter and for losing the focus, and the
// heading labels, for clicks. Everything else goes to the base class.
bool frmTatemonoGaiyou::eventFilter(QObject* watched, QEvent* event)
{
    if (auto* combo = dynamic_cast<VrkDropDownList*>(watched)) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                ComboEnter(combo);
                // The key ends here, so the list does not act on Enter itself.
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Its own list opening, or another program taking over, is no leaving.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            QWidget* now = QApplication::focusWidget();
            // True while the focus is going to the list's own popup, whether that is visible,
            // holds the focus widget or is the focus widget itself. Only a real leaving resets
            // comboDropped_, after which the next Enter opens the list again.
            const bool toOwnList = combo->view()->isVisible() || (now && combo->view()->window()->isAncestorOf(now)) ||
                                   now == combo->view()->window();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !toOwnList)
                comboDropped_ = false;
        }
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        for (QLabel* panel : pnlTitle)
            if (watched == panel) {
                // The headings look like part of the table, so a click on one gives the table the
                // focus.
                ssUnionFloor->setFocus(Qt::MouseFocusReason);
                return true;
            }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Building fields ----------------------------------------------------------------

void frmTatemonoGaiyou::ComboClick(VrkDropDownList* combo)
{
    // Runs for choices by the user and by code alike. An index of -1 changes no text, yet is
    // remembered for the three master lists, so choosing the former entry afterwards counts as a
    // change.
    const int index = combo->currentIndex();
    // The orientation has no text beside it; it renames the direction headings instead.
    if (combo == cmbHoui) {
        if (index >= 0) SetOrientationCaptions(index);
        return;
    }
    // Each master list has its own last index and its own text box; the structure list is what
    // remains after the first two.
    int* last = combo == cmbKisyouChiku ? &lastKisyouChikuIndex_
                : combo == cmbTatemonoYouto ? &lastTatemonoYoutoIndex_
                                            : &lastTatemonoKouzouIndex_;
    QLineEdit* paired = combo == cmbKisyouChiku ? txtSyozaichi
                        : combo == cmbTatemonoYouto ? txtTatemonoYouto
                                                    : txtTatemonoKouzou;
    // Picking the entry that is already chosen leaves the text alone, so a name the user has typed
    // over is not lost.
    if (index >= 0 && index != *last) {
        // 所在地 as typed is the user's, whichever region is chosen; only a
        // region's own name there follows the choice. The stored text is
        // shown once the lists are filled.
        if (combo != cmbKisyouChiku)
            paired->setText(Q(Trim(combo->itemText(index).toStdString())));
        else if (!loading_)
            paired->setText(Q(model_.SyozaichiAfterChoice(paired->text().toStdString(), *last, index)));
    }
    *last = index;
}

// The first Enter opens the list. Once it has been dropped down, which sets comboDropped_, Enter
// goes on to the next field.
void frmTatemonoGaiyou::ComboEnter(VrkDropDownList* combo)
{
    if (comboDropped_) GoTo(NextField(combo));
    else combo->showPopup();
}

// Panels 11 to 14 stand over the four window-ratio columns 10 to 13. Which direction each column
// means depends on the orientation chosen for the top of the drawing.
void frmTatemonoGaiyou::SetOrientationCaptions(int index)
{
    const std::array<std::string, 4> captions = OrientationCaptions(index);
    for (int i = 0; i < 4; ++i) pnlTitle[11 + i]->setText(Q(captions[i]));
}

// The floor table is the last field, so it and any widget outside the order give null, which GoTo
// passes over.
QWidget* frmTatemonoGaiyou::NextField(QWidget* field) const
{
    const QWidget* order[] = {cmbKisyouChiku, txtSyozaichi, cmbTatemonoYouto, txtTatemonoYouto, txtKaisuu[0],
                              txtKaisuu[1], txtNobeMenseki, cmbTatemonoKouzou, txtTatemonoKouzou, cmbHoui,
                              ssHekitai, ssUnionFloor};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        if (order[i] == field) return const_cast<QWidget*>(order[i + 1]);
    return nullptr;
}

void frmTatemonoGaiyou::GoTo(QWidget* field)
{
    if (field) field->setFocus(Qt::TabFocusReason);
}

// Brings the user to the field or cell the check stopped at.
void frmTatemonoGaiyou::GoToIncomplete(const IncompleteField& field)
{
    using F = IncompleteField;
    switch (field.Field) {
    case F::None: return;
    case F::KisyouChiku: GoTo(cmbKisyouChiku); return;
    case F::TatemonoYouto: GoTo(cmbTatemonoYouto); return;
    case F::Kaisuu0: GoTo(txtKaisuu[0]); return;
    case F::Kaisuu1: GoTo(txtKaisuu[1]); return;
    case F::NobeMenseki: GoTo(txtNobeMenseki); return;
    case F::TatemonoKouzou: GoTo(cmbTatemonoKouzou); return;
    case F::Houi: GoTo(cmbHoui); return;
    case F::HekitaiCell:
        // The focus comes first, as the table can be edited only with it. The cell's text is then
        // kept as the one before an edit, since the user may start typing at once.
        GoTo(ssHekitai);
        ssHekitai->SetActiveCell(field.Col, field.Row);
        lastCellText_ = ssHekitai->GetText(field.Col, field.Row);
        return;
    case F::FloorCell:
        GoTo(ssUnionFloor);
        ssUnionFloor->SetActiveCell(field.Col, field.Row);
        lastCellText_ = ssUnionFloor->GetText(field.Col, field.Row);
        // The move may have changed the row, and the edit commands depend on it.
        RefreshEditCommands(field.Row);
        return;
    }
}

// ---- The floor table -------------------------------------------------------------------

void frmTatemonoGaiyou::FloorLeaveCell(int col, int row, int newCol, int newRow, bool* cancel)
{
    // Without a new cell the focus is leaving the table and there is nothing to prepare.
    if (newCol == -1 || newRow == -1) return;
    // An empty row is entered through its floor range only.
    if (newCol != colFloor && ssUnionFloor->GetRowItemData(newRow) == 0) {
        *cancel = true;
        // The move asked for is cancelled and replaced by one to the range cell: going to column 5
        // of an empty row 3 ends in the floor column of row 3. newCol changes too, so that the
        // text kept below is that of the cell really entered.
        ssUnionFloor->SetActiveCell(colFloor, newRow);
        newCol = colFloor;
    }
    lastCellText_ = ssUnionFloor->GetText(newCol, newRow);
    if (newRow != row) RefreshEditCommands(newRow);
}

void frmTatemonoGaiyou::FloorChange(int col, int row)
{
    // The new entry is put in the model first, the holiday pattern as a list index and the rest as
    // text. ChangeFloorCell then handles it together with the text from before the edit, and the
    // row is shown as the model leaves it.
    FloorTableRow& r = model_.Floor(row);
    if (col == colKyuujitu) r.Kyuujitu = ssUnionFloor->ComboCurSel(colKyuujitu, row);
    else r.Text[col] = ssUnionFloor->GetText(col, row);
    model_.ChangeFloorCell(row, col, lastCellText_);
    ShowFloorRow(row);
}

void frmTatemonoGaiyou::FloorDblClick(int col, int row)
{
    // The three locked columns open a dialog; a double click on any other column starts nothing
    // here.
    if (col == colFloor) FloorRangeDialog(row);
    else if (col == colGaihekiKigou) PickFloorGaiheki(row);
    else if (col == colGlassKigou) PickFloorGlass(row);
}

void frmTatemonoGaiyou::FloorKeyDown(int* keyCode, int shift)
{
    if (CancelShiftSpace(*keyCode, shift)) return;
    vaSpread* g = ssUnionFloor;
    const int col = g->ActiveCol();
    const int row = g->ActiveRow();
    // Outside an edit, Enter acts as a double click on the cells filled by a dialog, and opens the
    // list of a holiday cell that has no choice yet (-1). In other cells the key is left to the
    // table. A key code of 0 marks a key as used up.
    if (*keyCode == vbKeyReturn && !g->EditMode()) {
        if (col == colFloor || col == colGaihekiKigou || col == colGlassKigou) {
            *keyCode = 0;
            FloorDblClick(col, row);
        } else if (col == colKyuujitu && g->ComboCurSel(colKyuujitu, row) == -1) {
            *keyCode = 0;
            g->OpenComboList();
        }
    } else if (*keyCode == vbKeyDelete && !g->EditMode() && mnuEditDeleteItem->isEnabled()) {
        *keyCode = 0;
        // Like Insert below, the key works only while its menu entry is enabled, so keyboard and
        // menu agree. During an edit both keys belong to the text.
        mnuEditDelete_Click();
    } else if (*keyCode == vbKeyInsert && !g->EditMode() && mnuEditInsertItem->isEnabled()) {
        *keyCode = 0;
        mnuEditInsert_Click();
    }
}

void frmTatemonoGaiyou::FloorKeyPress(int* keyAscii)
{
    vaSpread* g = ssUnionFloor;
    if (!g->EditMode()) return;
    const NumberLimits c = FloorColumnLimits(g->ActiveCol());
    // A column without a number format has its keys left unchecked.
    if (!c.Format) return;
    // The check gets the edit in progress with its caret and selection, not the text the model
    // still holds.
    TextEditState s{g->EditText(), g->EditSelStart(), g->EditSelLength()};
    NumericKeyPress(s, *keyAscii, c.Format, c.Maximum, 0);
}

// Enters the storey range of a row. The row's present range fills the boxes, OK passes the new one
// to the model, and Cancel changes nothing.
void frmTatemonoGaiyou::FloorRangeDialog(int row)
{
    vaSpread* g = ssUnionFloor;
    // Has this window as parent, yet is owned here, so it goes when it is done with and does not
    // pile up until the window closes.
    auto dlg = std::make_unique<frmFloorDlg>(this);
    // The dialog's corner at the right edge of the range cell, level with the row.
    const QRect cell = g->CellRect(colFloor, row);
    dlg->move(g->mapToGlobal(QPoint(cell.right() + 3, cell.top())));
    // Follows the move, because a cell far to the right or low on the screen could push the dialog
    // over the edge.
    FitFormToWorkArea(dlg.get());
    const std::string text = g->GetText(colFloor, row);
    if (!IsBlank(text)) {
        // MidB counts bytes from 1. The range text has the first storey in bytes 1 to 3 and the
        // last in bytes 6 to 8, with two bytes between them; Trim takes off the padding.
        dlg->txtFloor[0]->setText(Q(Trim(MidB(text, 1, 3))));
        dlg->txtFloor[1]->setText(Q(Trim(MidB(text, 6, 3))));
    }
    // Storeys the building lacks, or that another row holds, are refused as they are entered.
    dlg->RowCheck = [this, row](int first, int last) {
        // Takes over the fields first, so the refusal goes by the storey counts as they now stand
        // in the boxes.
        StoreFields();
        return model_.FloorRangeRefusal(row, first, last);
    };
    dlg->exec();
    if (dlg->ReturnValue != 0) {
        // The boxes are read while the dialog still exists. After an accepted range the storey
        // height is the next cell to fill; after Cancel the range cell stays active.
        model_.SetFloorRange(row, dlg->Storey(0), dlg->Storey(1));
        ShowFloorRow(row);
        g->SetActiveCell(colKaidaka, row);
        lastCellText_ = g->GetText(colKaidaka, row);
    } else {
        g->SetActiveCell(colFloor, row);
        lastCellText_ = g->GetText(colFloor, row);
    }
    // Destroyed before the window is activated again, so that the dialog's end cannot take the
    // activation away afterwards.
    dlg.reset();
    BackToTable(g);
    // The row may have gone from empty to filled, which changes the commands although the active
    // row is the same.
    RefreshEditCommands(row);
}

namespace {

// Gives a picker placed over the owner's window and filled with one kind, but not yet shown and
// with no row chosen. The caller adds its present setting, if any, and then calls SetID, because
// SetStyle would clear a row added earlier.
std::unique_ptr<frmSelHekitaiDlg> NewPicker(QWidget* owner, int16_t style)
{
    auto dlg = std::make_unique<frmSelHekitaiDlg>(owner);
    CenterForm(dlg.get(), owner ? owner->window() : nullptr);
    FitFormToWorkArea(dlg.get());
    dlg->SetStyle(style);
    return dlg;
}

}  // namespace

// Picks the outer wall, kind 3. A row that has a symbol offers its present wall as the "[***]"
// row, with the K read from the cell; SetID(0) then starts there, or on the first master type for
// a blank row. The SC and glass type are 0, as a wall has neither. OK stores the pick and goes on
// to the glass symbol; Cancel leaves the row as it is.
void frmTatemonoGaiyou::PickFloorGaiheki(int row)
{
    vaSpread* g = ssUnionFloor;
    auto dlg = NewPicker(this, 3);
    const FloorTableRow& r = model_.Floor(row);
    if (!IsBlank(g->GetText(colGaihekiKigou, row)))
        dlg->SetCurrentHekitai(g->GetText(colGaihekiKigou, row), r.Gaiheki.HekitaiName,
                               Val(g->GetText(colGaihekiK, row)), 0, 0, LayerTable(r.Gaiheki),
                               r.Gaiheki.KouseiZairyouCount);
    dlg->SetID(0);
    dlg->exec();
    BackToTable(g);
    if (dlg->ReturnValue == 0) return;
    // Picked reads the dialog's lists, so the dialog has to live until this call is done.
    model_.PickFloorGaiheki(row, dlg->Picked());
    ShowFloorRow(row);
    g->SetActiveCell(colGlassKigou, row);
    lastCellText_ = g->GetText(colGlassKigou, row);
}

// The same steps as for the wall, for kind 1. Glass brings its SC and type in place of layers, so
// the layer table is empty and its count 0. After OK the window ratio is next.
void frmTatemonoGaiyou::PickFloorGlass(int row)
{
    vaSpread* g = ssUnionFloor;
    auto dlg = NewPicker(this, 1);
    const FloorTableRow& r = model_.Floor(row);
    if (!IsBlank(g->GetText(colGlassKigou, row)))
        dlg->SetCurrentHekitai(g->GetText(colGlassKigou, row), r.Glass.HekitaiName, Val(g->GetText(colGlassK, row)),
                               Val(g->GetText(colGlassSC, row)), r.Glass.TypeID, {}, 0);
    dlg->SetID(0);
    dlg->exec();
    BackToTable(g);
    if (dlg->ReturnValue == 0) return;
    model_.PickFloorGlass(row, dlg->Picked());
    ShowFloorRow(row);
    g->SetActiveCell(colMadoRitu, row);
    lastCellText_ = g->GetText(colMadoRitu, row);
    // A number typed into the ratio cell now replaces the old one and is not added to it.
    g->SetEditModeReplace(true);
}

// Copies the active row and moves to the copy. CopyRow returns the row that received it, or 0 when
// none did, and then nothing is shown or said.
void frmTatemonoGaiyou::mnuEditCopy_Click()
{
    vaSpread* g = ssUnionFloor;
    // The table can be edited only with the focus, which a menu command may have drawn away.
    g->setFocus();
    const int from = g->ActiveRow();
    const int to = model_.CopyRow(from);
    if (to == 0) return;
    g->SetReDraw(false);
    ShowFloorRow(to);
    g->SetReDraw(true);
    g->SetActiveCell(colFloor, to);
    lastCellText_ = g->GetText(colFloor, to);
    RefreshEditCommands(to);
    // The copy holds the storeys of its row until it is given its own.
    const FloorTableRow& copy = model_.Floor(to);
    const std::string at = std::to_string(to) + "行目", source = std::to_string(from) + "行目";
    // Said at once, because closeEvent refuses a building in which two rows hold the same storey.
    // The copy stays in that state until one of the two ranges is changed.
    MsgBox("フロア " + source + "を " + at + "に複写しました。\r\n\r\n" + at + "は " + source + "と同じ " +
               Trim(copy.Text[colFloor]) + " です。1 つの階は 1 行にだけ入力できるため、" + at +
               "のフロアをダブルクリックして階を入力してください。" + source + "の階を使うときは、先に " + source +
               "のフロアをダブルクリックして " + source + "の階を狭めてから、" + at + "の階を入力してください。",
           vb::vbInformation, kCaption);
    // The message box had the focus; the keys go back to the table so that the range can be
    // entered.
    g->setFocus();
}

// Inserting moves other rows, so the whole table is shown again. The active row number stays the
// same but now names another row, hence the new command state.
void frmTatemonoGaiyou::mnuEditInsert_Click()
{
    vaSpread* g = ssUnionFloor;
    g->setFocus();
    const int row = g->ActiveRow();
    model_.InsertRow(row);
    ShowFloorTable();
    RefreshEditCommands(row);
}

void frmTatemonoGaiyou::mnuEditDelete_Click()
{
    vaSpread* g = ssUnionFloor;
    const int row = g->ActiveRow();
    // Marks the whole row, column -1 meaning all columns, so the user sees which row the question
    // is about.
    g->SelectBlock(-1, row, -1, row);
    g->setFocus();
    // Lets the marking be painted before the message box opens. User input is left out, so that no
    // further key or click can slip in between.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const int answer = MsgBox("この行を削除します。よろしいですか?", vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2,
                              kCaption);
    g->setFocus();
    if (answer != vb::vbYes) {
        g->DeselectBlock();
        return;
    }
    {
        BusyCursor busy;
        // The drawn building is kept once, before the first deletion of a row with a Value above
        // 0. A later deletion must not replace it, as a plan would then be blank already.
        try {
            // Its plan is blanked at once: the building as drawn is kept for the close.
            if (model_.Floor(row).Value > 0 && !drawnBeforeDelete_) drawnBeforeDelete_ = ReadDrawnBuilding();
            // Not reached when the reading above throws, so no row is deleted whose drawing could
            // not be kept.
            model_.DeleteRow(row);
        } catch (const VrkError& e) {
            MsgBox(e.what(), vb::vbCritical, kCaption);
        }
        g->DeselectBlock();
        // Done after a failure too, so that the table shows what the model really holds.
        ShowFloorTable();
    }
    RefreshEditCommands(row);
}

// ---- The wall-kind table -----------------------------------------------------------------

void frmTatemonoGaiyou::HekitaiChange(int col, int row)
{
    // Column 1 is locked and changes only through the picker, which stores its pick itself.
    if (col != 2) return;
    model_.Hekitai(row).K = ssHekitai->GetText(2, row);
    // The model handles the typed value together with the text from before the edit, and the row
    // is then shown as the model leaves it.
    model_.ChangeHekitaiCell(row, lastCellText_);
    ShowHekitaiRow(row);
}

void frmTatemonoGaiyou::HekitaiDblClick(int col, int row)
{
    if (col == 1) PickHekitai(row);
}

void frmTatemonoGaiyou::HekitaiKeyDown(int* keyCode, int shift)
{
    if (CancelShiftSpace(*keyCode, shift)) return;
    if (*keyCode != vbKeyReturn) return;
    vaSpread* g = ssHekitai;
    // Enter on a symbol opens the picker. In the value column of the last row it leaves for the
    // floor table, and in other cells the key is left to the table.
    if (g->ActiveCol() == 1 && !g->EditMode()) {
        *keyCode = 0;
        PickHekitai(g->ActiveRow());
    } else if (g->ActiveCol() == 2 && g->ActiveRow() == kHekitaiRows) {
        *keyCode = 0;
        // Ends the edit first, so the typed value is entered before the focus goes.
        g->SetEditMode(false);
        ssUnionFloor->setFocus(Qt::TabFocusReason);
    }
}

void frmTatemonoGaiyou::HekitaiKeyPress(int* keyAscii)
{
    // Only the value column is typed into, so the key check is limited to it and to an edit in
    // progress.
    if (!ssHekitai->EditMode() || ssHekitai->ActiveCol() <= 1) return;
    TextEditState s{ssHekitai->EditText(), ssHekitai->EditSelStart(), ssHekitai->EditSelLength()};
    NumericKeyPress(s, *keyAscii, kHekitaiKLimits.Format, kHekitaiKLimits.Maximum, 0);
}

// Works as the picks of the floor table do, with the kind given by the row. None of these rows is
// glass, so the SC and the glass type are passed as 0. Cancel leaves the row unchanged.
void frmTatemonoGaiyou::PickHekitai(int row)
{
    auto dlg = NewPicker(this, HekitaiKindOfRow(row));
    const HekitaiTableRow& h = model_.Hekitai(row);
    if (!IsBlank(ssHekitai->GetText(1, row)))
        dlg->SetCurrentHekitai(ssHekitai->GetText(1, row), h.Hekitai.HekitaiName, Val(ssHekitai->GetText(2, row)), 0,
                               0, LayerTable(h.Hekitai), h.Hekitai.KouseiZairyouCount);
    dlg->SetID(0);
    dlg->exec();
    BackToTable(ssHekitai);
    if (dlg->ReturnValue == 0) return;
    model_.PickHekitai(row, dlg->Picked());
    ShowHekitaiRow(row);
    // After a pick the symbol of the next row is active, so the table can be filled downwards;
    // after the last row the focus goes on to the floor table.
    if (row < kHekitaiRows) {
        ssHekitai->SetActiveCell(1, row + 1);
        lastCellText_ = ssHekitai->GetText(1, row + 1);
    } else {
        ssUnionFloor->setFocus(Qt::TabFocusReason);
    }
}
