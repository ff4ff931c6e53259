/*
 * Runs the grid window in which each plan's heat-source equipment is chosen, one column to a plan.
 * Grid events and commands go to the model through Run, which reports a VrkError and redraws the
 * cells from the model either way; RefreshEditMenu then fits the commands to the cell. The
 * captions at the left are separate panels, placed from the grid's own row positions. Closing, and
 * opening the system diagram, call DetectSystemChanges and then SavePlans. A failed load sets
 * loadFailed_, which makes the close skip every check and save.
 */
#include "design/systems/frmSystemSentei.h"

#include "base/ByteLength.h"
#include "base/VrkError.h"
#include "core/modUtilitiesSettings.h"
#include "design/systems/KeitouSync.h"
#include "design/systems/SystemGridQt.h"
#include "design/systems/frmSystemZu.h"
#include "platform/KeyCodes.h"
#include "platform/MessageService.h"
#include "platform/qt/ChildMenus.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/WorkWindow.h"
#include "platform/qt/vaSpread.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using dialogunits::Px;
using dialogunits::Py;
using dialogunits::Q;
using dialogunits::TwipsRect;

constexpr const char* kCaption = "熱源システム";
constexpr int kPlans = SystemSenteiModel::kPlans;
constexpr int kRows = SystemSenteiModel::kRows;

// Caption columns left of the grid, in twips: block label, group, item.
constexpr int kTitleLeft = 60, kBlockWidth = 330, kGroupWidth = 1110, kItemWidth = 1140;
// In twips, this clears the 495-twip tool bar and the 2-pixel line drawn under it.
constexpr int kGridTop = 600;

// First and Last are grid rows, both included: a group with 1 and 3 stands beside rows 1, 2 and 3.
struct TitleText {
    const char* Text;
    int Column;  // 0 block, 1 group, 2 item, 3 group and item
    int First, Last;
};

// One character a line, as the block labels stand.
std::string Vertical(const char* text)
{
    // Decoding to QString first splits the text by character and not by UTF-8 byte, so "サブシステム"
    // becomes six lines.
    const QString t = QString::fromUtf8(text);
    QStringList chars;
    for (QChar c : t) chars << QString(c);
    return chars.join(QLatin1Char('\n')).toStdString();
}

// Builds the caption list that BuildTitles turns into panels. 利用形態 on row 13 is listed by hand
// because it has no counterpart among the main system's rows.
std::vector<TitleText> TitleTexts()
{
    std::vector<TitleText> t = {{"メインシステム", 0, 1, 12}, {"サブシステム", 0, 13, 25}, {"利用形態", 3, 13, 13}};
    const char* groups[] = {" 冷房熱源", " 暖房熱源", " 蓄熱槽", " 冷却塔", " 冷温水Ｐ"};
    const int groupRows[][2] = {{1, 3}, {4, 6}, {7, 8}, {9, 10}, {11, 12}};
    const char* items[] = {"種類", "使用ｴﾈﾙｷﾞｰ", "位置", "種類", "使用ｴﾈﾙｷﾞｰ", "位置",
                           "種類", "水熱交換器", "方式", "位置", "1次･2次", "制御方式"};
    // The same five groups and twelve items are laid out once for the main system and once for the
    // sub system. With m = 0, group g = 2 (蓄熱槽) covers rows 7 and 8, and items k = 7 and k = 8
    // stand beside it. A row added to the systems needs its place in items, in groupRows and in
    // the limit of 12.
    for (int m : {0, SystemSenteiModel::kSubOffset}) {
        for (int g = 0; g < 5; ++g) t.push_back({groups[g], 1, m + groupRows[g][0], m + groupRows[g][1]});
        for (int k = 1; k <= 12; ++k) t.push_back({items[k - 1], 2, m + k, m + k});
    }
    return t;
}

// One pointer serves every window of this class. It stays null until SetUserRowsCheck installs a
// function, and the close leaves the check out while it is null.
frmSystemSentei::UserRowsCheck userRowsCheck = nullptr;

// The rooms a save left without their systems, and what that undid.
void TellUnsetRooms(const std::vector<std::string>& rooms)
{
    if (rooms.empty()) return;
    MsgBox(UnsetRoomsText("熱源システムが変わった", rooms), vb::vbInformation, kCaption);
}

}  // namespace

// ---- Loading --------------------------------------------------------------------

frmSystemSentei::frmSystemSentei(QWidget* parent) : QWidget(parent)
{
    BusyCursor busy;
    setObjectName(QStringLiteral("frmSystemSentei"));
    setWindowTitle(Q(kCaption));
    setFont(VrkFont("ＭＳ Ｐゴシック", 9));
    BuildWindow();
    resize(Px(11880), Py(8265));
    try {
        model_.LoadPlans();
        std::string notice;
        // The notices are joined into one message, with a line break before each line but the
        // first.
        for (const std::string& line : model_.LoadNotices()) notice += (notice.empty() ? "" : "\r\n") + line;
        if (!notice.empty()) MsgBox(notice, vb::vbExclamation, kCaption);
    } catch (const VrkError& e) {
        // Nothing half-read may be saved over the plans: the window closes
        // without saving once it shows.
        MsgBox(e.what(), vb::vbCritical, kCaption);
        // showEvent passes this flag to StartWorkWindow, and closeEvent reads it to leave without
        // saving.
        loadFailed_ = true;
    }
    // This comes after the load because it takes the model's floor table. It is made after a
    // failed load too, so chooser_ is set in either case.
    chooser_ = std::make_unique<DialogSecchiChooser>(this, model_.Floors());
    ShowModel();
    ssSystem->SetActiveCell(1, 1);
    RefreshEditMenu(1, 1);
}

frmSystemSentei::~frmSystemSentei() = default;

void frmSystemSentei::SetUserRowsCheck(UserRowsCheck check) { userRowsCheck = check; }

// PositionCell dereferences chooser_ without a test, so the caller must hand over a real object;
// the window owns it from then on.
void frmSystemSentei::SetSecchiChooser(std::unique_ptr<SecchiChooser> chooser)
{
    chooser_ = std::move(chooser);
}

// The grid must be built before the captions, since BuildTitles measures its rows, and both before
// the connections that use their widgets.
void frmSystemSentei::BuildWindow()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    mnuFile = new QMenu(Q("ﾌｧｲﾙ(&F)"), this);
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFileClose = mnuFile->addAction(Q("閉じる(&C)"));
    mnuFileClose->setObjectName(QStringLiteral("mnuFileClose"));
    mnuEdit = new QMenu(Q("編集(&E)"), this);
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    mnuEditDelete = mnuEdit->addAction(Q("削除(&D)"));
    mnuEditDelete->setObjectName(QStringLiteral("mnuEditDelete"));
    mnuEditCopy = mnuEdit->addAction(Q("複写(&C)"));
    mnuEditCopy->setObjectName(QStringLiteral("mnuEditCopy"));
    mnuEdit->addSeparator();
    mnuEditSystemZu = mnuEdit->addAction(Q("システム図(&S)..."));
    mnuEditSystemZu->setObjectName(QStringLiteral("mnuEditSystemZu"));
    SetChildMenus(this, {mnuFile, mnuEdit});

    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    layout->addWidget(client_);

    pnlToolBar_ = new QFrame(client_);
    pnlToolBar_->setObjectName(QStringLiteral("pnlToolBar"));
    pnlToolBar_->setGeometry(0, 0, Px(11880), Py(495));
    const struct {
        QPushButton** Button;
        const char* Name;
        const char* Caption;
        int Left, Width;
    } buttons[] = {{&cmdClose, "cmdClose", "閉じる", 120, 735},
                   {&cmdDelete, "cmdDelete", "削除", 960, 735},
                   {&cmdCopy, "cmdCopy", "複写", 1800, 735},
                   {&cmdSystemZu, "cmdSystemZu", "ｼｽﾃﾑ図...", 2640, 1035}};
    // Each entry points at the member that receives its button. The buttons take no focus, so
    // clicking one leaves the focus and the active cell in the grid, where the commands look for
    // their target.
    for (const auto& b : buttons) {
        *b.Button = new QPushButton(Q(b.Caption), pnlToolBar_);
        (*b.Button)->setObjectName(QString::fromLatin1(b.Name));
        (*b.Button)->setGeometry(TwipsRect(b.Left, 60, b.Width, 375));
        (*b.Button)->setFocusPolicy(Qt::NoFocus);
    }
    linToolBar_ = new QFrame(client_);
    linToolBar_->setObjectName(QStringLiteral("linToolBar"));
    linToolBar_->setFrameShape(QFrame::HLine);
    linToolBar_->setFrameShadow(QFrame::Sunken);
    linToolBar_->setGeometry(0, Py(495), Px(11880), 2);

    BuildGrid();
    BuildTitles();

    auto closeWindow = [this] { CloseWorkWindow(this); };
    connect(mnuFileClose, &QAction::triggered, this, closeWindow);
    connect(cmdClose, &QPushButton::clicked, this, closeWindow);
    // Each edit command has a menu action and a tool bar button on the same handler;
    // RefreshEditMenu enables the two together.
    connect(mnuEditDelete, &QAction::triggered, this, &frmSystemSentei::mnuEditDelete_Click);
    connect(mnuEditCopy, &QAction::triggered, this, &frmSystemSentei::mnuEditCopy_Click);
    connect(mnuEditSystemZu, &QAction::triggered, this, &frmSystemSentei::mnuEditSystemZu_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmSystemSentei::mnuEditDelete_Click);
    connect(cmdCopy, &QPushButton::clicked, this, &frmSystemSentei::mnuEditCopy_Click);
    connect(cmdSystemZu, &QPushButton::clicked, this, &frmSystemSentei::mnuEditSystemZu_Click);
}

void frmSystemSentei::BuildGrid()
{
    ssSystem = new vaSpread(client_);
    vaSpread* g = ssSystem;
    g->setObjectName(QStringLiteral("ssSystem"));
    g->SetMaxCols(kPlans);
    g->SetMaxRows(kRows);
    // The grid's own row heading gets no width, because the caption panels stand in its place.
    g->SetColWidth(0, 0);
    g->SetRowHeight(0, 300);
    g->SetRowHeight(-1, 300);
    // heads is indexed by col - 1 and holds three texts, so a larger kPlans needs more headings
    // here.
    for (int col = 1; col <= kPlans; ++col) {
        g->SetColWidth(col, 2460);
        static const char* const heads[] = {"プラン１", "プラン２", "プラン３"};
        g->SetText(col, 0, heads[col - 1]);
    }
    g->SetLockBackColor(QColor(255, 255, 225));
    // The sub system never offers storage.
    g->SetRowHidden(20, true);
    // Hidden rows keep their numbers, so the rows after them still match the model's row
    // numbering. PlaceTitles drops the captions that stand beside hidden rows alone.
    g->SetRowHidden(21, true);
    g->SetEditEnterAction(spread::EnterNone);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->SetAutoSize(true);
    // With both scroll bars off, the rows must all fit in view; the two hidden above are taken off
    // the count. Hiding or showing another row means changing this number.
    g->SetVisibleRows(kRows - 2);
    // The left edge is the sum of the caption columns: 60 + 330 + 1110 + 1140 = 2640 twips.
    g->move(Px(kTitleLeft + kBlockWidth + kGroupWidth + kItemWidth), Py(kGridTop));

    connect(g, &vaSpread::Change, this, &frmSystemSentei::GridChange);
    connect(g, &vaSpread::DblClick, this, &frmSystemSentei::GridDblClick);
    connect(g, &vaSpread::KeyDown, this, &frmSystemSentei::GridKeyDown);
    connect(g, &vaSpread::LeaveCell, this, &frmSystemSentei::GridLeaveCell);
    // Coming back to the grid refreshes the commands for the cell that is active then.
    connect(g, &vaSpread::GotFocus, this, [this] { RefreshEditMenu(ssSystem->ActiveCol(), ssSystem->ActiveRow()); });
    connect(g, &vaSpread::MouseUp, this, [this](int button, int, QPoint global) {
        if (button == 2) mnuEdit->popup(global);
    });
}

void frmSystemSentei::BuildTitles()
{
    // Makes one caption panel and appends it to pnlTitle. The filter is installed on each panel,
    // though eventFilter acts on the first one alone.
    auto panel = [this](const std::string& text, const QString& name) {
        auto* p = new QLabel(QString::fromStdString(text), client_);
        p->setObjectName(name);
        p->setFrameStyle(QFrame::Panel | QFrame::Raised);
        p->setAutoFillBackground(true);
        p->setBackgroundRole(QPalette::Button);
        p->installEventFilter(this);
        pnlTitle.push_back(p);
        return p;
    };
    // The top-left corner: no caption; a click gives the grid the focus.
    titles_.push_back({panel("", QStringLiteral("pnlTitle0")), -1, 0, 0});
    // The name is made before panel() appends, so its number equals the panel's index: the corner
    // is 0 and the first caption pnlTitle1. With 3 + 2 × (5 + 12) = 37 captions, the last is
    // pnlTitle37.
    for (const TitleText& t : TitleTexts()) {
        QLabel* p = panel(t.Column == 0 ? Vertical(t.Text) : std::string(t.Text),
                          QStringLiteral("pnlTitle%1").arg(pnlTitle.size()));
        p->setAlignment(t.Column == 0 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        if (t.Column == 2 || t.Column == 3) p->setIndent(Px(60));
        titles_.push_back({p, t.Column, t.First, t.Last});
    }
    PlaceTitles();
}

// The caption panels stand exactly beside the rows they name.
void frmSystemSentei::PlaceTitles()
{
    // Panels and grid share client_ as parent, so a cell rectangle needs just the grid's own
    // offset added. The 1 added to bottom() makes up for QRect's bottom being the last pixel
    // inside.
    vaSpread* g = ssSystem;
    const int left[] = {Px(kTitleLeft), Px(kTitleLeft + kBlockWidth), Px(kTitleLeft + kBlockWidth + kGroupWidth)};
    const int right = g->x();
    auto rowTop = [&](int row) { return g->y() + g->CellRect(1, row).top(); };
    auto rowBottom = [&](int row) { return g->y() + g->CellRect(1, row).bottom() + 1; };
    for (const Title& t : titles_) {
        // The corner panel has Column -1 and spans all the caption columns, from the grid's top
        // down to row 1.
        if (t.Column < 0) {
            t.Panel->setGeometry(left[0], g->y(), right - left[0], rowTop(1) - g->y());
            continue;
        }
        // Hidden rows are trimmed from both ends of the caption's range. For a group on rows 20
        // and 21, both hidden, first runs to 22 and passes last, so the panel is hidden. The sub
        // system's block, rows 13 to 25, starts and ends on visible rows and keeps its full range.
        int first = t.First, last = t.Last;
        while (first <= last && g->RowHidden(first)) ++first;
        while (last >= first && g->RowHidden(last)) --last;
        t.Panel->setVisible(first <= last);
        if (first > last) continue;
        // A column 3 caption starts where the groups do and runs to the grid, 1110 + 1140 = 2250
        // twips wide. A block ends where the groups start, and a group ends where the items start.
        const int x = t.Column == 3 ? left[1] : left[t.Column];
        const int x2 = t.Column == 0 ? left[1] : t.Column == 1 ? left[2] : right;
        t.Panel->setGeometry(x, rowTop(first), x2 - x, rowBottom(last) - rowTop(first));
    }
}

// ---- Showing the model --------------------------------------------------------------

void frmSystemSentei::ShowModel()
{
    // The former redraw state is put back instead of plain true, so a caller that has switched
    // redrawing off keeps it off.
    const bool redraw = ssSystem->ReDraw();
    ssSystem->SetReDraw(false);
    for (int col = 1; col <= kPlans; ++col)
        for (int row = 1; row <= kRows; ++row) ShowSenteiCell(ssSystem, col, row, model_.Cell(col, row));
    ssSystem->SetReDraw(redraw);
}

void frmSystemSentei::RefreshEditMenu(int col, int row)
{
    // A heading or a missing active cell leaves the commands as they were.
    if (col < 1 || row < 1) return;
    const SystemSenteiModel::EditMenu e = model_.RefreshEditMenu(col, row);
    mnuEditDelete->setEnabled(e.del);
    mnuEditCopy->setEnabled(e.copy);
    mnuEditSystemZu->setEnabled(e.systemZu);
    cmdDelete->setEnabled(e.del);
    cmdCopy->setEnabled(e.copy);
    cmdSystemZu->setEnabled(e.systemZu);
}

// The redraw follows success and failure alike, so a cell the user changed falls back to the
// model's value when the action throws. Only VrkError is caught; other exceptions pass through.
// The result tells the caller whether to carry on with steps that build on the action.
bool frmSystemSentei::Run(const std::function<void()>& action)
{
    bool ok = true;
    try {
        action();
    } catch (const VrkError& e) {
        MsgBox(e.what(), vb::vbCritical, kCaption);
        ok = false;
    }
    ShowModel();
    return ok;
}

int16_t frmSystemSentei::EntryOKFlg()
{
    return SystemSenteiModel::EntryOKFlg();
}

void frmSystemSentei::SetEntryOKFlg(int16_t value)
{
    SystemSenteiModel::SetEntryOKFlg(value);
}

// ---- Grid events ----------------------------------------------------------------

void frmSystemSentei::GridChange(int col, int row)
{
    // The choice is read before Run, whose redraw sets the cells again from the model. Changes in
    // cells that are not combo boxes are ignored.
    const int index = ssSystem->ComboCurSel(col, row);
    if (ssSystem->CellTypeAt(col, row) != spread::CellType::ComboBox) return;
    // A master that cannot be read abandons the change; the cell shows its old choice again.
    Run([&] { model_.Choose(col, row, index); });
    // The active cell is used here, which need not be the cell that changed.
    RefreshEditMenu(ssSystem->ActiveCol(), ssSystem->ActiveRow());
}

void frmSystemSentei::GridDblClick(int col, int row)
{
    PositionCell(col, row);
}

// Double-click and Return both end up here. Headings and cells of a type other than StaticText are
// turned away before the model is asked, so a combo box cell just becomes active.
void frmSystemSentei::PositionCell(int col, int row)
{
    if (row < 1 || col < 1) return;
    ssSystem->SetActiveCell(col, row);
    if (ssSystem->CellTypeAt(col, row) != spread::CellType::StaticText) return;
    Run([&] { model_.EditPosition(col, row, *chooser_); });
    // The chooser may have opened a dialog, so the window and the grid take back activation and
    // focus, and the keyboard goes on from the same cell.
    ssSystem->window()->activateWindow();
    ssSystem->setFocus(Qt::OtherFocusReason);
}

void frmSystemSentei::GridKeyDown(int* keyCode, int shift)
{
    if (CancelShiftSpace(*keyCode, shift)) return;
    // In edit mode Delete and Return are left to the cell. Outside it, Delete runs the command
    // only while the menu action is enabled, so the key follows the same rule as menu and button.
    // Setting keyCode to 0 marks the key as used.
    if (*keyCode == vbKeyDelete) {
        if (!ssSystem->EditMode() && mnuEditDelete->isEnabled()) {
            *keyCode = 0;
            mnuEditDelete_Click();
        }
    } else if (*keyCode == vbKeyReturn && !ssSystem->EditMode()) {
        // Return on a locked cell goes on to the grid as usual. On an unlocked one it is used up,
        // even where PositionCell then finds no position to ask for.
        const int col = ssSystem->ActiveCol(), row = ssSystem->ActiveRow();
        if (!ssSystem->LockedAt(col, row)) {
            *keyCode = 0;
            PositionCell(col, row);
        }
    }
}

void frmSystemSentei::GridLeaveCell(int, int, int newCol, int newRow, bool* cancel)
{
    // A negative target is no cell of the grid: the move is cancelled and the commands keep their
    // state. Otherwise they are set for the cell being entered.
    if (newCol < 0 || newRow < 0) {
        *cancel = true;
        return;
    }
    RefreshEditMenu(newCol, newRow);
}

// ---- Commands ----------------------------------------------------------------

void frmSystemSentei::mnuEditCopy_Click()
{
    // The source column is marked while the question stands, to show what will be copied, and
    // unmarked whatever the answer.
    const int source = ssSystem->ActiveCol();
    ssSystem->SelectBlock(source, 1, source, kRows);
    const int answer = MsgBox("このプランを複写します。\r\nよろしいですか?", vb::vbYesNo + vb::vbExclamation, kCaption);
    ssSystem->setFocus(Qt::OtherFocusReason);
    ssSystem->DeselectBlock();
    if (answer != vb::vbYes) return;
    // A target of 0 means there is no plan to copy into, and the command ends without a change.
    const int target = model_.CopyTarget();
    if (target == 0) return;
    BusyCursor busy;
    // After a failed copy the active cell stays on the source; after a good one it moves to the
    // top of the new plan.
    if (!Run([&] { model_.CopyPlan(source, target); })) return;
    ssSystem->SetActiveCell(target, 1);
    RefreshEditMenu(ssSystem->ActiveCol(), ssSystem->ActiveRow());
}

void frmSystemSentei::mnuEditDelete_Click()
{
    // Cell and target are fixed before the question, so the deletion acts on what was marked.
    // DeleteTarget answers 2 when just the sub system goes: the marking then starts at row 14,
    // below 利用形態 on row 13, and otherwise at row 1.
    const int col = ssSystem->ActiveCol();
    const int row = ssSystem->ActiveRow();
    const int system = model_.DeleteTarget(col, row);
    ssSystem->SelectBlock(col, system == 2 ? 14 : 1, col, kRows);
    const std::string question =
        std::string(system == 2 ? "このプランのサブシステムを削除します。" : "このプランを削除します。") + "\r\nよろしいですか?";
    // The second button, No, is the default, so a stray Return deletes nothing.
    const int answer = MsgBox(question, vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2, kCaption);
    ssSystem->setFocus(Qt::OtherFocusReason);
    ssSystem->DeselectBlock();
    if (answer != vb::vbYes) return;
    BusyCursor busy;
    // The result of Run is not needed, as the commands have to be refreshed for the cell after a
    // failure too.
    Run([&] { model_.DeletePlanOrSub(col, system); });
    RefreshEditMenu(col, row);
}

void frmSystemSentei::mnuEditSystemZu_Click()
{
    const int plan = ssSystem->ActiveCol();
    {
        // The inner block ends the busy state before the message and the diagram appear. If saving
        // fails, Run has reported it and no diagram is shown.
        BusyCursor busy;
        // The diagram is drawn from the saved plans.
        if (!Run([&] {
                model_.DetectSystemChanges();
                model_.SavePlans();
            }))
            return;
    }
    TellUnsetRooms(model_.UnsetRooms());
    frmSystemZu dlg(window());
    dlg.SelectPlan(plan);
    dlg.exec();
    ssSystem->setFocus(Qt::OtherFocusReason);
}

// ---- Window handling ----------------------------------------------------------------

void frmSystemSentei::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    PlaceTitles();
    StartWorkWindow(this, loadFailed_);
}

void frmSystemSentei::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A minimized window has no useful size, so the layout is kept until it is restored.
    if (isMinimized()) return;
    const int w = client_->width();
    pnlToolBar_->setGeometry(0, 0, w, Py(495));
    linToolBar_->setGeometry(0, pnlToolBar_->y() + pnlToolBar_->height(), w, 2);
    PlaceTitles();
}

// Settles the stage flag, asks about incomplete plans, saves if anything was edited and then gives
// the messages. Each way out either accepts the event with unloaded_ set or ignores it and leaves
// the window open.
void frmSystemSentei::closeEvent(QCloseEvent* event)
{
    // Once a close has gone through, a further close event is accepted without asking or saving a
    // second time.
    if (unloaded_ || loadFailed_) {
        unloaded_ = true;
        event->accept();
        return;
    }
    // Editing is ended before Edited() is read, so a change that this brings about still counts.
    if (ssSystem->EditMode()) ssSystem->SetEditMode(false);
    try {
        // Looking writes nothing but the stage flag, and that only to complete
        // a stage a change elsewhere reset: what the load found is the
        // project's own state, however today's master reads it.
        const bool edited = model_.Edited();
        const bool complete = model_.CheckEntry();
        // Edited plans set the flag to 1 or 0 by completeness. Unedited ones can raise it to 1,
        // but an unedited, incomplete project keeps the flag it had. The flag is written before
        // the question below, so it stays written even if the user chooses to go on editing.
        if (edited) SetEntryOKFlg(complete ? 1 : 0);
        else if (complete && EntryOKFlg() != 1) SetEntryOKFlg(1);
        // The question comes up for incomplete plans alone. Yes goes on to save them as they are;
        // No, the default, keeps the window open with nothing saved.
        if (!complete && MsgBox("確定できないデータがあります。\r\n再編集せずに終了しますか?",
                                vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2, kCaption) != vb::vbYes) {
            event->ignore();
            return;
        }
        // The texts are gathered during the save and shown after it, outside the busy block.
        // Without edits they stay empty, and no message follows from them.
        std::string lost, rows, places;
        std::vector<std::string> unset;
        {
            BusyCursor busy;
            if (edited) {
                model_.DetectSystemChanges();
                model_.SavePlans();
                lost = model_.StoredChoicesLost();
                places = model_.SettingsNotKept();
                unset = model_.UnsetRooms();
                if (userRowsCheck) rows = userRowsCheck(model_.SavedPlans());
            }
        }
        // A class no window leaves blank is stored only on the user's word.
        if (const std::vector<std::string> blank = model_.BlankClasses(); !blank.empty()) {
            // This question does not depend on edited: a blank class is raised even when the plans
            // were just looked at. The default is No, since storing it sends the user back to the
            // capacity calculation.
            std::string text = "次の熱源の分類が保存されていません。";
            for (const std::string& b : blank) text += "\r\n    " + b;
            text += "\r\n\r\nこの分類で保存しますか? 保存すると「機器容量計算」からやり直しになります。";
            if (MsgBox(text, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, kCaption) == vb::vbYes) {
                BusyCursor busy;
                model_.SaveBlankClasses();
            }
        }
        // Said as the change is made, not runs later.
        TellUnsetRooms(unset);
        if (!lost.empty()) MsgBox(lost, vb::vbExclamation, kCaption);
        if (!rows.empty()) MsgBox(rows, vb::vbExclamation, kCaption);
        if (!places.empty()) MsgBox(places, vb::vbExclamation, kCaption);
    } catch (const VrkError& e) {
        // The window stays open with its edits, so nothing chosen is lost.
        MsgBox(e.what(), vb::vbCritical, kCaption);
        // unloaded_ is still false here, so the next close goes through all the steps again.
        event->ignore();
        return;
    }
    // Set only after the saves and messages have run without an error.
    unloaded_ = true;
    event->accept();
}

bool frmSystemSentei::eventFilter(QObject* watched, QEvent* event)
{
    // The filter is installed on the first panel before it enters pnlTitle, so an event can arrive
    // while the list is empty. A press on the corner is used up here; everything else takes the
    // normal way.
    if (!pnlTitle.empty() && watched == pnlTitle[0] && event->type() == QEvent::MouseButtonPress) {
        ssSystem->setFocus(Qt::MouseFocusReason);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
