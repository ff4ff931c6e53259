/*
 * Builds and runs the dialog in which the tariff set's periods, discounts and unit prices are
 * edited for electricity, gas, oil and water. The constructor lays four pages on one another, Open
 * loads the model and fills them, and Ok writes the model back. A text box reaches the model
 * through the Type calls and LeaveBox with TakeBox, a grid cell through the Change handler, and
 * the Show methods then draw the result from the model. showing_ keeps handlers quiet while the
 * code itself sets widgets; focusedBox_, focusedIndex_ and atFocus_ describe the box being typed
 * in. EndEdits must run before anything judges or writes the model, since a box or cell may still
 * hold unsettled input.
 */
#include "cost/running/frmEnergyRyoukin.h"

#include "base/VrkError.h"
#include "cost/running/TariffCopy.h"
#include "platform/MessageService.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/TextBoxKeys.h"
#include "platform/qt/modWindowPlacement.h"
#include "platform/qt/DropDownList.h"
#include "platform/qt/vaSpread.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>

#include <algorithm>
#include <vector>

namespace {

using dialogunits::Px;
using dialogunits::Py;
using dialogunits::Q;
using dialogunits::TwipsRect;
using Model = EnergyRyoukinModel;

constexpr const char* kCaption = "エネルギー料金単価";
// These sizes are twips as well: Qt geometry takes them through Px, Py or TwipsRect, while the
// grid's row height takes twips directly.
constexpr int kMargin = 120;  // twips
constexpr int kRowHeight = 255;
constexpr int kLabelHeight = 255;
constexpr int kBoxHeight = 300;
constexpr int kButtonWidth = 1095, kButtonHeight = 375;
// The order is the meaning of model_.gasTani: the unit list is filled from here and ShowGasGrid
// indexes it, so gasTani 2 reads "m3/期間".
const char* const kUnits[] = {"m3/月", "m3/年", "m3/期間"};

// Takes its rectangle in twips, unlike Panel below. The parent owns the label, so callers that
// never change it drop the pointer.
QLabel* Label(QWidget* parent, const char* name, const char* text, const QRect& twips)
{
    auto* l = new QLabel(Q(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    return l;
}

// A heading panel over a grid, in pixels.
QLabel* Panel(QWidget* parent, const char* name, const char* text, const QRect& px)
{
    auto* l = new QLabel(Q(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameStyle(QFrame::Panel | QFrame::Raised);
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(px);
    return l;
}

// The limit counts bytes, not characters, which differs from QLineEdit's own maximum length once
// full-width text is entered.
QLineEdit* Box(QWidget* parent, const char* name, const QRect& twips, int maxBytes)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    b->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    SetMaxByteLength(b, maxBytes);
    return b;
}

QGroupBox* Frame(QWidget* parent, const char* name, const char* caption, const QRect& twips)
{
    auto* f = new QGroupBox(Q(caption), parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    return f;
}

// The frame "期間" of a page: two rows of a caption, a first month box,
// "月～", a last month box and "月"; names after the energy ("Denki", "Gas").
void PeriodRows(QWidget* page, const char* energy, int top, std::array<const char*, 2> captions,
                std::array<QLabel*, 3>& kakiLabels, std::array<QLineEdit*, 2>& kakiBoxes,
                std::array<QLabel*, 3>& takiLabels, std::array<QLineEdit*, 2>& takiBoxes)
{
    const QString name = QString::fromLatin1(energy);
    QGroupBox* kikan = Frame(page, ("fram" + name + "Kikan").toLatin1().constData(), "期間",
                             QRect(60, top, 2760, 1020));
    // The limit comes from the model so that the boxes and the rules for month input stay in step.
    const int monthBytes = EnergyRyoukinModel::BoxMaxBytes(EnergyRyoukinModel::Box::Month);
    // Row 0 fills the Kaki arrays and row 1 the Taki arrays; the captions differ by energy, the
    // object names follow the same pattern.
    for (int r = 0; r < 2; ++r) {
        const QString row = "txt" + name + (r ? "KikanTaki_" : "KikanKaki_");
        const QString label = "lbl" + name + (r ? "KikanTaki_" : "KikanKaki_");
        auto& labels = r ? takiLabels : kakiLabels;
        auto& boxes = r ? takiBoxes : kakiBoxes;
        const int y = 300 + 360 * r;
        const char* texts[] = {captions[size_t(r)], "月～", "月"};
        // The gaps leave room for the boxes placed below: the first box spans 720 to 1140 and "月～"
        // starts at 1170, the second spans 1680 to 2100 and "月" starts at 2130.
        const int x[] = {120, 1170, 2130}, w[] = {600, 480, 300};
        for (int i = 0; i < 3; ++i)
            labels[size_t(i)] = Label(kikan, (label + QString::number(i)).toLatin1().constData(), texts[i],
                                      QRect(x[i], y, w[i], kLabelHeight));
        // A box is 300 high and a label 255, so the box starts 20 higher to bring their middles
        // level: in row 0 about 430 against 427.
        for (int i = 0; i < 2; ++i)
            boxes[size_t(i)] = Box(kikan, (row + QString::number(i)).toLatin1().constData(),
                                   QRect(720 + 960 * i, y - 20, 420, kBoxHeight), monthBytes);
    }
}

// A grid of the model's shape: no row numbers, number columns on the right,
// each cell limited to its field, locked cells on the lock colour.
vaSpread* Grid(QWidget* parent, const char* name, const TariffGrid& model, const std::vector<int>& widths)
{
    // widths must hold at least model.Cols() entries, as must the model's formats and maxBytes:
    // they are indexed without a check. The model has to have its shape already, because the size
    // of the grid is taken here once and not changed later.
    auto* g = new vaSpread(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->SetMaxCols(model.Cols());
    g->SetMaxRows(model.Rows());
    g->SetColHidden(0, true);
    g->SetRowHeight(-1, kRowHeight);
    g->SetLockBackColor(QColor(255, 255, 225));
    for (int col = 1; col <= model.Cols(); ++col) {
        g->SetColWidth(col, widths[size_t(col - 1)]);
        // Row -1 addresses the whole column, so the alignment and length set next hold for all its
        // rows.
        g->SetCol(col), g->SetRow(-1);
        // An empty format marks a text column, which stays on the left; a column with a number
        // format goes right.
        g->SetTypeHAlign(model.formats[size_t(col - 1)].empty() ? spread::HAlign::Left : spread::HAlign::Right);
        g->SetTypeMaxEditLen(model.maxBytes[size_t(col - 1)]);
    }
    g->SetSelectBlockOptions(0);
    // Read mode is the resting state; the focus handlers in ConnectGrid switch to editing and
    // back.
    g->SetOperationMode(spread::OperationModeRead);
    g->SetSelectBlockOptions(0);
    g->SetAutoSize(true);
    return g;
}

// The left edge and width, in pixels of the grid's parent, of columns
// first..last.
QRect ColumnSpan(const vaSpread* g, int first, int last, int top, int height)
{
    // Starts at column 1 because column 0 is hidden. The grid must already stand at its final x,
    // since the panels are placed from g->x(). For columns 4 to 5 of the electricity grid the
    // widths 1500, 1380 and 1200 are skipped and 1230 + 1230 becomes the width, each converted to
    // pixels on its own as a column.
    int x = g->x() + g->frameWidth();
    for (int c = 1; c < first; ++c) x += g->TwipsToPixelsX(g->ColWidth(c));
    int w = 0;
    for (int c = first; c <= last; ++c) w += g->TwipsToPixelsX(g->ColWidth(c));
    return QRect(x, top, w, height);
}

// One text line plus 4 pixels for the raised frame and a little air.
int PanelHeight(const QWidget* w)
{
    return dialogunits::LineHeight(w->font()) + 4;
}

}  // namespace

// Creates and places the widgets only; the grids take rows, columns and limits from model_ before
// it is loaded, and the values arrive with Open. The order matters: pages are built, then
// measured, and the buttons and the dialog's size follow from the result.
frmEnergyRyoukin::frmEnergyRyoukin(QWidget* owner) : QDialog(owner), owner_(owner)
{
    setObjectName(QStringLiteral("frmEnergyRyoukin"));
    setWindowTitle(Q(kCaption));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);

    tabEnergy = new QTabBar(this);
    tabEnergy->setObjectName(QStringLiteral("tabEnergy"));
    tabEnergy->setDrawBase(false);
    const char* captions[] = {"電気", "ガス", "油", "水"};
    // The key names the page whatever the tab's position. With the gas tab removed, oil moves to
    // index 1 but keeps "Key3", from which OnTabChanged still finds page 2.
    for (int i = 0; i < 4; ++i) {
        tabEnergy->addTab(Q(captions[i]));
        tabEnergy->setTabData(i, QStringLiteral("Key%1").arg(i + 1));
    }
    tabEnergy->move(Px(kMargin), Py(kMargin));
    tabEnergy->adjustSize();

    auto* client = new QFrame(this);
    client->setObjectName(QStringLiteral("tabClient"));
    client->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    const char* frameNames[] = {"framEnergy_0", "framEnergy_1", "framEnergy_2", "framEnergy_3"};
    for (int i = 0; i < 4; ++i) {
        framEnergy[size_t(i)] = new QFrame(client);
        framEnergy[size_t(i)]->setObjectName(QString::fromLatin1(frameNames[i]));
    }
    // The pages have to be filled before the loop below measures them by their children.
    BuildDenkiPage(framEnergy[0]);
    BuildGasPage(framEnergy[1]);
    BuildAburaPage(framEnergy[2]);
    BuildMizuPage(framEnergy[3]);

    // The pages lie on one another: each as large as the largest.
    QSize page;
    for (QFrame* f : framEnergy) {
        // QRect::right() and bottom() are the last pixel inside, hence the + 1, to which a margin
        // of 60 twips is added.
        const QRect r = f->childrenRect();
        page = page.expandedTo(QSize(r.right() + 1 + Px(60), r.bottom() + 1 + Py(60)));
    }
    const int inset = Px(60);
    for (QFrame* f : framEnergy) f->setGeometry(inset, inset, page.width(), page.height());
    client->setGeometry(Px(kMargin), tabEnergy->y() + tabEnergy->height(), page.width() + 2 * inset,
                        page.height() + 2 * inset);
    // Page 0 is the one left open. A page out of sight is disabled as well, so that its controls
    // take neither focus nor keys.
    for (int i = 1; i < 4; ++i) {
        framEnergy[size_t(i)]->setEnabled(false);
        framEnergy[size_t(i)]->setVisible(false);
    }
    // Connected after the pages exist, because adding tabs already changes the current one and
    // OnTabChanged reaches into framEnergy.
    connect(tabEnergy, &QTabBar::currentChanged, this, &frmEnergyRyoukin::OnTabChanged);

    const int right = client->x() + client->width();
    const int buttonsTop = client->y() + client->height() + Py(kMargin);
    cmdOk = new QPushButton(Q("OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdCancel = new QPushButton(Q("ｷｬﾝｾﾙ"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Without auto-default, Enter typed in a box does not press a button and close the dialog.
    for (QPushButton* b : {cmdOk, cmdCancel}) {
        b->setFixedSize(Px(kButtonWidth), Py(kButtonHeight));
        b->setAutoDefault(false);
    }
    cmdCancel->move(right - cmdCancel->width(), buttonsTop);
    cmdOk->move(cmdCancel->x() - Px(kMargin) - cmdOk->width(), buttonsTop);
    connect(cmdOk, &QPushButton::clicked, this, &frmEnergyRyoukin::Ok);
    // Cancelling drops the edits with the model; what was typed reaches the tariff set only
    // through Ok.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(right + Px(kMargin), buttonsTop + cmdOk->height() + Py(kMargin));

    // Shown only when the tariff set differs from the master's: on a line of
    // its own above the buttons, the step beside it.
    lblTariffMaster = new QLabel(this);
    lblTariffMaster->setObjectName(QStringLiteral("lblTariffMaster"));
    lblTariffMaster->setWordWrap(true);
    lblTariffMaster->hide();
    cmdTariffMaster = new QPushButton(Q(kTakeMasterTariffs), this);
    cmdTariffMaster->setObjectName(QStringLiteral("cmdTariffMaster"));
    cmdTariffMaster->setAutoDefault(false);
    cmdTariffMaster->hide();
    connect(cmdTariffMaster, &QPushButton::clicked, this, &frmEnergyRyoukin::TakeMaster);
}

// Opens a band at the top with the word about the difference and the button that takes the
// master's tariffs. An empty word means there is nothing to say and leaves the layout alone. While
// the band is on screen another call returns at once, so the pages are not pushed down a second
// time.
void frmEnergyRyoukin::ShowMasterDifference(const std::string& word, MasterChanges changes)
{
    if (word.empty() || lblTariffMaster->isVisible()) return;
    // Kept for TakeMaster, which asks it at the moment of the click, when the edits are known.
    masterChanges_ = std::move(changes);
    // A band of its own above the pages: the word, and the step at its right,
    // far from OK and キャンセル, which keep their places below the pages.
    const int m = Px(kMargin);
    cmdTariffMaster->adjustSize();
    cmdTariffMaster->setFixedHeight(cmdOk->height());
    // As wide as its text needs, but not narrower than the other buttons.
    const int bw = std::max(cmdTariffMaster->width(), Px(kButtonWidth));
    cmdTariffMaster->setFixedWidth(bw);
    const int right = cmdCancel->x() + cmdCancel->width();
    const int band = cmdOk->height() * 2;
    lblTariffMaster->setText(Q(word + "\n" + kTakeMasterTariffs + "と、この画面での変更も消えます。"));
    // From the left margin to one margin short of the button: the right edge less the button's
    // width less two margins.
    lblTariffMaster->setGeometry(m, Py(kMargin), right - bw - 2 * m, band);
    // The band is two button heights, so the button sits half a button height below its top.
    cmdTariffMaster->move(right - bw, Py(kMargin) + (band - cmdTariffMaster->height()) / 2);
    const int shift = band + Py(kMargin);
    // Direct children only: the pages, grids and boxes lie inside the client frame and move with
    // it, and would be shifted twice if they were moved too. The band's own two widgets are
    // already in place.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != lblTariffMaster && w != cmdTariffMaster) w->move(w->x(), w->y() + shift);
    setFixedSize(width(), height() + shift);
    FitFormToWorkArea(this);
    lblTariffMaster->show();
    cmdTariffMaster->show();
}

// Writes nothing itself. After a yes the dialog closes with the result kTakeMaster, which differs
// from accepting and cancelling, and the copying is left to whoever opened it.
void frmEnergyRyoukin::TakeMaster()
{
    // What the boxes show is what would be lost: an entry being typed is judged first.
    EndEdits();
    // Stays empty when no callback was given; the question is then asked without lines about
    // changes.
    std::vector<std::string> lines;
    try {
        // The callback is handed the model's bytes after EndEdits, so the lines it returns count
        // the edits of this dialog too. If it fails, the user is told and the dialog stays open
        // with its edits.
        if (masterChanges_) lines = masterChanges_(model_.BytesAsOk());
    } catch (const VrkError& e) {
        MsgBox(e.what(), vb::vbCritical, kCaption);
        return;
    }
    // The second button, No, is the default: a hasty Enter keeps the edits.
    if (MsgBox(TakeMasterQuestion(lines), vb::vbYesNo | vb::vbDefaultButton2 | vb::vbExclamation, kCaption) !=
        vb::vbYes)
        return;
    done(kTakeMaster);
}

// With focusedBox_ null, the LostFocus handler set in InstallBox finds no match and does not go on
// into LeaveBox.
frmEnergyRyoukin::~frmEnergyRyoukin()
{
    // The dialog's own hiding moves the focus out of a box after the model is gone.
    focusedBox_ = nullptr;
}

// ---------------------------------------------------------------- pages

void frmEnergyRyoukin::BuildDenkiPage(QFrame* page)
{
    Label(page, "lblDenkiGaisya0", "供給会社:", QRect(60, 60, 900, kLabelHeight));
    lblDenkiGaisya = Label(page, "lblDenkiGaisya", "", QRect(960, 60, 3600, kLabelHeight));

    PeriodRows(page, "Denki", 420, {"夏季:", "他季:"}, lblDenkiKikanKaki, txtDenkiKikanKaki, lblDenkiKikanTaki,
               txtDenkiKikanTaki);

    QGroupBox* waribiki = Frame(page, "framDenkiChikunetuWaribiki", "蓄熱割引", QRect(2940, 420, 3900, 1020));
    Label(waribiki, "lblDenkiChikunetuWaribikiJikan", "適用時間:", QRect(120, 300, 960, kLabelHeight));
    const int hourBytes = Model::BoxMaxBytes(Model::Box::Hour);
    // The initialiser's order is the index order: 0 is the hour the discount starts, 1 the hour it
    // ends, as "時～" and "時" between them show.
    txtDenkiChikunetuWaribikiJikan = {
        Box(waribiki, "txtDenkiChikunetuWaribikiJikan_0", QRect(1080, 280, 420, kBoxHeight), hourBytes),
        Box(waribiki, "txtDenkiChikunetuWaribikiJikan_1", QRect(2010, 280, 420, kBoxHeight), hourBytes)};
    Label(waribiki, "lblDenkiChikunetuWaribikiJikan_1", "時～", QRect(1530, 300, 480, kLabelHeight));
    Label(waribiki, "lblDenkiChikunetuWaribikiJikan_2", "時", QRect(2460, 300, 300, kLabelHeight));
    lblDenkiChikunetuWaribikirituKaki =
        Label(waribiki, "lblDenkiChikunetuWaribikirituKaki", "夏季割引率:", QRect(120, 660, 1140, kLabelHeight));
    lblDenkiChikunetuWaribikirituTaki =
        Label(waribiki, "lblDenkiChikunetuWaribikirituTaki", "他季割引率:", QRect(1980, 660, 1140, kLabelHeight));
    const int rateBytes = Model::BoxMaxBytes(Model::Box::Rate);
    txtDenkiChikunetuWaribikiritu = {
        Box(waribiki, "txtDenkiChikunetuWaribikiritu_0", QRect(1260, 640, 600, kBoxHeight), rateBytes),
        Box(waribiki, "txtDenkiChikunetuWaribikiritu_1", QRect(3120, 640, 600, kBoxHeight), rateBytes)};

    // The index numbers given here are a contract: 0 and 1 are the first period, 2 and 3 the
    // second, 4 and 5 the hours, 6 and 7 the rates. InstallBox takes the kind of input from them,
    // BoxOf and HeldText turn them back into a box or a model text, and the two ends of a period
    // must stay neighbours for index ^ 1.
    for (int i = 0; i < 2; ++i) {
        InstallBox(txtDenkiKikanKaki[size_t(i)], false, i);
        InstallBox(txtDenkiKikanTaki[size_t(i)], false, 2 + i);
        InstallBox(txtDenkiChikunetuWaribikiJikan[size_t(i)], false, 4 + i);
        InstallBox(txtDenkiChikunetuWaribikiritu[size_t(i)], false, 6 + i);
    }

    Label(page, "lblDenkiRyoukin", "電力料金単価:", QRect(60, 1560, 1800, kLabelHeight));
    vaSpread* g = ssDenkiRyoukin =
        Grid(page, "ssDenkiRyoukin", model_.denkiGrid, {1500, 1380, 1200, 1230, 1230});
    // The grid's own heading row cannot show a heading over two columns, so it is hidden and the
    // panels below stand in for it.
    g->SetRowHidden(0, true);
    g->SetVisibleRows(g->MaxRows());
    const int panel = PanelHeight(page);
    const int top = Py(1860);
    // Room for two panel rows above the grid. The move has to come before the panels, which
    // ColumnSpan places from the grid's position.
    g->move(Px(60), top + 2 * panel);
    Panel(page, "pnlDenkiKeiyaku", "契約種類", ColumnSpan(g, 1, 1, top, 2 * panel));
    Panel(page, "pnlDenkiTekiyou", "適用契約電力", ColumnSpan(g, 2, 2, top, panel));
    Panel(page, "pnlDenkiTekiyouTani", "[kw]未満", ColumnSpan(g, 2, 2, top + panel, panel));
    Panel(page, "pnlDenkiKihon", "基本料金", ColumnSpan(g, 3, 3, top, panel));
    Panel(page, "pnlDenkiKihonTani", "[円/kW･月]", ColumnSpan(g, 3, 3, top + panel, panel));
    Panel(page, "pnlDenkiRyoukin", "電力料金 [円/kW]", ColumnSpan(g, 4, 5, top, panel));
    // These two are kept as members because ShowDenki renames the first to "通年" and greys the
    // second when one period covers the whole year.
    pnlDenkiRyoukinKaki = Panel(page, "pnlDenkiRyoukinKaki", "夏季", ColumnSpan(g, 4, 4, top + panel, panel));
    pnlDenkiRyoukinTaki = Panel(page, "pnlDenkiRyoukinTaki", "他季", ColumnSpan(g, 5, 5, top + panel, panel));
    ConnectGrid(g);
}

void frmEnergyRyoukin::BuildGasPage(QFrame* page)
{
    // The same plan as the electricity page, with two choices more: the contract kind and the
    // period whose brackets the one grid shows. Changing either swaps the grid's content, not the
    // grid.
    Label(page, "lblGasGaisya0", "供給会社:", QRect(60, 60, 900, kLabelHeight));
    lblGasGaisya = Label(page, "lblGasGaisya", "", QRect(960, 60, 2700, kLabelHeight));
    Label(page, "lblGasChiku0", "地区:", QRect(3780, 60, 600, kLabelHeight));
    lblGasChiku = Label(page, "lblGasChiku", "", QRect(4380, 60, 2400, kLabelHeight));
    Label(page, "lblGasKeiyakuSyurui", "契約種類:", QRect(60, 450, 900, kLabelHeight));
    cmbGasKeiyakuSyurui = new QComboBox(page);
    cmbGasKeiyakuSyurui->setObjectName(QStringLiteral("cmbGasKeiyakuSyurui"));
    cmbGasKeiyakuSyurui->setGeometry(TwipsRect(960, 405, 3000, 330));
    connect(cmbGasKeiyakuSyurui, &QComboBox::currentIndexChanged, this, &frmEnergyRyoukin::OnGasKind);

    PeriodRows(page, "Gas", 840, {"他期:", "冬期:"}, lblGasKikanKaki, txtGasKikanKaki, lblGasKikanTaki,
               txtGasKikanTaki);
    // Gas has the four month boxes only, so its indexes end at 3 and stay in the month range of
    // InstallBox.
    for (int i = 0; i < 2; ++i) {
        InstallBox(txtGasKikanKaki[size_t(i)], true, i);
        InstallBox(txtGasKikanTaki[size_t(i)], true, 2 + i);
    }

    QGroupBox* jyouken = Frame(page, "framTekiyouJyouken", "適用条件", QRect(2940, 840, 3900, 1020));
    txtTekiyouJyouken = new QPlainTextEdit(jyouken);
    txtTekiyouJyouken->setObjectName(QStringLiteral("txtTekiyouJyouken"));
    // The conditions are shown, not edited: no focus, no frame and no filled background make the
    // text look like part of the group box, while it can still wrap over several lines.
    txtTekiyouJyouken->setReadOnly(true);
    txtTekiyouJyouken->setFrameStyle(QFrame::NoFrame);
    txtTekiyouJyouken->setFocusPolicy(Qt::NoFocus);
    txtTekiyouJyouken->viewport()->setAutoFillBackground(false);
    txtTekiyouJyouken->setGeometry(TwipsRect(120, 270, 3660, 690));

    QGroupBox* ryoukin = Frame(page, "framGasRyoukin", "ガス料金単価", QRect(60, 1980, 6780, 4000));
    optGasRyoukinKikan = {new QRadioButton(Q("他期"), ryoukin), new QRadioButton(Q("冬期"), ryoukin)};
    for (int p = 0; p < 2; ++p) {
        QRadioButton* o = optGasRyoukinKikan[size_t(p)];
        o->setObjectName(QStringLiteral("optGasRyoukinKikan_%1").arg(p));
        o->setGeometry(TwipsRect(120 + 1080 * p, 300, 1020, kBoxHeight));
        // clicked comes from the user only. ShowGas checks a button by code, which must not be
        // taken for a choice.
        connect(o, &QRadioButton::clicked, this, [this, p] { OnGasPeriod(p); });
    }
    optGasRyoukinKikan[0]->setChecked(true);
    Label(ryoukin, "lblGasShiyouryouTani", "使用量単位:", QRect(2700, 320, 1140, kLabelHeight));
    cmbGasShiyouryouTani = new QComboBox(ryoukin);
    cmbGasShiyouryouTani->setObjectName(QStringLiteral("cmbGasShiyouryouTani"));
    for (const char* u : kUnits) cmbGasShiyouryouTani->addItem(Q(u));
    // No unit is chosen until ShowGasGrid puts in the model's.
    cmbGasShiyouryouTani->setCurrentIndex(-1);
    cmbGasShiyouryouTani->setGeometry(TwipsRect(3840, 285, 1500, 330));
    // Connected after the list is filled: adding the first entry to an empty list selects it, and
    // OnGasUnit would then reach for the gas grid before it is made.
    connect(cmbGasShiyouryouTani, &QComboBox::currentIndexChanged, this, &frmEnergyRyoukin::OnGasUnit);

    vaSpread* g = ssGasRyoukin = Grid(ryoukin, "ssGasRyoukin", model_.gasGrid, {1500, 1380, 1200, 1260, 1200});
    g->SetText(1, 0, "区分名");
    // A first text only; ShowGasGrid writes the chosen unit into this heading.
    g->SetText(2, 0, "使用量\n[m3/期間]\n以下");
    g->SetText(3, 0, "定額\n基本料金\n[円/月]");
    g->SetText(4, 0, "流量\n基本料金\n[円/m3･月]");
    g->SetText(5, 0, "従量料金\n[円/m3]");
    // Three text lines and 6 pixels, turned into twips because row heights are given in them. The
    // headings above have at most three lines.
    g->SetRowHeight(0, dialogunits::TwipsX(3 * dialogunits::LineHeight(g->font()) + 6));
    g->SetVisibleRows(g->MaxRows());
    g->move(Px(120), Py(720));
    // The height of 4000 given above is provisional: the frame is fitted to the grid once the grid
    // knows its size, and grows in width only if the grid needs it.
    ryoukin->resize(std::max(ryoukin->width(), g->x() + g->width() + Px(120)), g->y() + g->height() + Py(120));
    ConnectGrid(g);
}

// Prices without periods or kinds, so the grid's own heading row is enough, two lines high. Open
// fills it once through ShowGrid.
void frmEnergyRyoukin::BuildAburaPage(QFrame* page)
{
    Label(page, "lblAburaRyoukin", "油単価:", QRect(60, 60, 1800, kLabelHeight));
    vaSpread* g = ssAburaRyoukin = Grid(page, "ssAburaRyoukin", model_.aburaGrid, {2700, 1380, 1200});
    g->SetText(1, 0, "種別");
    g->SetText(2, 0, "発熱量\n[MJ/L]");
    g->SetText(3, 0, "単価\n[円/L]");
    g->SetRowHeight(0, dialogunits::TwipsX(2 * dialogunits::LineHeight(g->font()) + 6));
    g->SetVisibleRows(g->MaxRows());
    g->move(Px(60), Py(360));
    ConnectGrid(g);
}

void frmEnergyRyoukin::BuildMizuPage(QFrame* page)
{
    const int panel = PanelHeight(page);
    // Two grids share this page, so both are held to six rows in view and the page's height does
    // not depend on how many rows the model has.
    constexpr int kVisible = 6;

    Label(page, "lblMizuKihonRyoukin", "水基本料金:", QRect(60, 60, 1800, kLabelHeight));
    vaSpread* k = ssMizuKihonRyoukin = Grid(page, "ssMizuKihonRyoukin", model_.mizuKihonGrid, {2700, 1380, 1380});
    k->SetRowHidden(0, true);
    k->SetVisibleRows(kVisible);
    int top = Py(360);
    k->move(Px(60), top + 2 * panel);
    Panel(page, "pnlMizuKihonSyubetu", "種別", ColumnSpan(k, 1, 1, top, 2 * panel));
    Panel(page, "pnlMizuKihonRyoukin", "基本料金[円/月]", ColumnSpan(k, 2, 3, top, panel));
    Panel(page, "pnlMizuKihonJyousui", "上水道", ColumnSpan(k, 2, 2, top + panel, panel));
    Panel(page, "pnlMizuKihonGesui", "下水道", ColumnSpan(k, 3, 3, top + panel, panel));
    ConnectGrid(k);

    // The second half hangs from the bottom of the first grid, whose height is settled by
    // SetVisibleRows above.
    const int labelTop = k->y() + k->height() + Py(180);
    auto* l = new QLabel(Q("水従量料金:"), page);
    l->setObjectName(QStringLiteral("lblMizuJyuuryouRyoukin"));
    l->setGeometry(Px(60), labelTop, Px(1800), Py(kLabelHeight));
    vaSpread* j = ssMizuJyuuryouRyoukin =
        Grid(page, "ssMizuJyuuryouRyoukin", model_.mizuJyuuryouGrid, {2700, 1380, 1380});
    j->SetRowHidden(0, true);
    j->SetVisibleRows(kVisible);
    top = labelTop + Py(300);
    // Three panel rows here, one more than above, because the unit has a row of its own between
    // "従量料金" and the two columns.
    j->move(Px(60), top + 3 * panel);
    Panel(page, "pnlMizuShiyouryou", "使用量", ColumnSpan(j, 1, 1, top, panel));
    // Two rows high, so that the first column's heading ends level with the other two.
    Panel(page, "pnlMizuShiyouryouTani", "[m3以下]", ColumnSpan(j, 1, 1, top + panel, 2 * panel));
    Panel(page, "pnlMizuJyuuryou", "従量料金", ColumnSpan(j, 2, 3, top, panel));
    Panel(page, "pnlMizuJyuuryouTani", "[円/m3･月]", ColumnSpan(j, 2, 3, top + panel, panel));
    Panel(page, "pnlMizuJyuuryouJyousui", "上水道", ColumnSpan(j, 2, 2, top + 2 * panel, panel));
    Panel(page, "pnlMizuJyuuryouGesui", "下水道", ColumnSpan(j, 3, 3, top + 2 * panel, panel));
    ConnectGrid(j);
}

// ---------------------------------------------------------------- opening

bool frmEnergyRyoukin::Open()
{
    // Must have returned true before the dialog is shown. When the tariffs cannot be read, the
    // user is told here and false comes back, with the boxes and grids unfilled.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CenterForm(this, owner_ ? owner_->window() : nullptr);
    FitFormToWorkArea(this);
    try {
        model_.Load();
    } catch (const VrkError& e) {
        // The wait cursor goes before the message, or it would stay over the message box.
        QApplication::restoreOverrideCursor();
        MsgBox(e.what(), vb::vbCritical, kCaption);
        return false;
    }
    lblDenkiGaisya->setText(Q(model_.denkiGaisya));
    lblGasGaisya->setText(Q(model_.gasGaisya));
    lblGasChiku->setText(Q(model_.gasChiku));
    {
        // Filling the list selects its first entry and would call OnGasKind(0), which would switch
        // the model away from the kind it was loaded with. The block ends with this scope, after
        // the model's own kind is selected.
        const QSignalBlocker quiet(cmbGasKeiyakuSyurui);
        cmbGasKeiyakuSyurui->clear();
        for (const std::string& k : model_.gasKinds) cmbGasKeiyakuSyurui->addItem(Q(k));
        cmbGasKeiyakuSyurui->setCurrentIndex(model_.CurrentGasKind());
    }
    ShowDenki();
    ShowGas();
    for (vaSpread* g : {ssAburaRyoukin, ssMizuKihonRyoukin, ssMizuJyuuryouRyoukin}) ShowGrid(g);
    // Lets the next showEvent set the focus once.
    activateFlg_ = true;
    QApplication::restoreOverrideCursor();
    return true;
}

void frmEnergyRyoukin::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The first show after Open puts the focus on the electricity grid, which also makes it
    // editable; later show events leave the focus where the user had it.
    if (!activateFlg_) return;
    activateFlg_ = false;
    ssDenkiRyoukin->setFocus();
}

// kind counts from 1: electricity, gas, oil, water. The model is told in any case, but a tab is
// taken away only for kinds 2 to 4, so electricity keeps its tab, and a tab once removed is not
// put back by a later true.
void frmEnergyRyoukin::EnergyTabVisible(int kind, bool visible)
{
    model_.EnergyTabVisible(kind, visible);
    if (visible || kind < 2 || kind > 4) return;
    const QString key = QStringLiteral("Key%1").arg(kind);
    for (int i = 0; i < tabEnergy->count(); ++i)
        if (tabEnergy->tabData(i).toString() == key) {
            // The loop ends here, since removing a tab moves the indexes behind it.
            tabEnergy->removeTab(i);
            break;
        }
}

// ---------------------------------------------------------------- showing

TariffGrid& frmEnergyRyoukin::GridOf(const vaSpread* g)
{
    // What matches none of the four named grids counts as the metered water grid, so a sixth grid
    // would need a line of its own here.
    if (g == ssDenkiRyoukin) return model_.denkiGrid;
    if (g == ssGasRyoukin) return model_.gasGrid;
    if (g == ssAburaRyoukin) return model_.aburaGrid;
    if (g == ssMizuKihonRyoukin) return model_.mizuKihonGrid;
    return model_.mizuJyuuryouGrid;
}

// The widget counts rows and columns from 1, the model from 0. Text and lock are both taken
// afresh, so a lock the model changed since the last call shows as well.
void frmEnergyRyoukin::ShowRow(vaSpread* g, int row)
{
    const TariffGrid& m = GridOf(g);
    for (int col = 1; col <= m.Cols(); ++col) {
        g->SetText(col, row, m.Cell(row - 1, col - 1));
        g->SetLock(col, row, m.locked[size_t(col - 1)]);
    }
}

void frmEnergyRyoukin::ShowGrid(vaSpread* g)
{
    // Drawing is held back until all rows are in, so the grid is painted once.
    g->SetReDraw(false);
    for (int row = 1; row <= g->MaxRows(); ++row) ShowRow(g, row);
    g->SetReDraw(true);
}

namespace {

// A box's text set only where it differs: the caret of a box being typed stays.
void ShowText(QLineEdit* box, const std::string& text)
{
    if (box->text() != Q(text)) box->setText(Q(text));
}

}  // namespace

// Draws the electricity page from the model. typingRow is 0 or 1 for the period row the user is
// still typing in, whose boxes are left alone; with -1 both rows are set.
void frmEnergyRyoukin::ShowDenki(int typingRow)
{
    const bool whole = model_.denkiKikan.wholeYear;
    const auto& t = model_.denkiKikan.text;
    // Disabling a box that has the focus makes it lose the focus. With showing_ set, LeaveBox
    // returns instead of taking that for an entry by the user.
    showing_ = true;
    for (int i = 0; i < 2; ++i) {
        // text holds both periods in one row of four. With wholeYear set and 4, 3, 7, 9 in it, the
        // second row shows 4 and 3 too, while 7 and 9 stay in the model.
        if (typingRow != 0) ShowText(txtDenkiKikanKaki[size_t(i)], t[size_t(i)]);
        // Whole-year shows the second period as the whole year too.
        if (typingRow != 1) ShowText(txtDenkiKikanTaki[size_t(i)], whole ? t[size_t(i)] : t[size_t(2 + i)]);
        ShowText(txtDenkiChikunetuWaribikiJikan[size_t(i)], model_.yakanJikan[size_t(i)]);
        ShowText(txtDenkiChikunetuWaribikiritu[size_t(i)], model_.yakanRitu[size_t(i)]);
    }
    lblDenkiKikanKaki[0]->setText(Q(whole ? "通年:" : "夏季:"));
    // The row being typed stays as it is until it is left.
    for (QWidget* w : {static_cast<QWidget*>(lblDenkiKikanTaki[0]), static_cast<QWidget*>(lblDenkiKikanTaki[1]),
                       static_cast<QWidget*>(lblDenkiKikanTaki[2]), static_cast<QWidget*>(txtDenkiKikanTaki[0]),
                       static_cast<QWidget*>(txtDenkiKikanTaki[1])})
        if (typingRow != 1) w->setEnabled(!whole);
    // The discount and price of the second period follow at once, as no one is typing in them
    // while a month box has the focus.
    for (QWidget* w : {static_cast<QWidget*>(lblDenkiChikunetuWaribikirituTaki),
                       static_cast<QWidget*>(txtDenkiChikunetuWaribikiritu[1]),
                       static_cast<QWidget*>(pnlDenkiRyoukinTaki)})
        w->setEnabled(!whole);
    lblDenkiChikunetuWaribikirituKaki->setText(Q(whole ? "通年割引率:" : "夏季割引率:"));
    pnlDenkiRyoukinKaki->setText(Q(whole ? "通年" : "夏季"));
    showing_ = false;
    ShowGrid(ssDenkiRyoukin);
}

// The gas counterpart of ShowDenki with the same meaning of typingRow; in addition it brings the
// period buttons in line before the grid is drawn.
void frmEnergyRyoukin::ShowGas(int typingRow)
{
    const bool whole = model_.gasKikan.wholeYear;
    const auto& t = model_.gasKikan.text;
    showing_ = true;
    for (int i = 0; i < 2; ++i) {
        if (typingRow != 0) ShowText(txtGasKikanKaki[size_t(i)], t[size_t(i)]);
        if (typingRow != 1) ShowText(txtGasKikanTaki[size_t(i)], whole ? t[size_t(i)] : t[size_t(2 + i)]);
    }
    lblGasKikanKaki[0]->setText(Q(whole ? "通年:" : "他期:"));
    for (QWidget* w : {static_cast<QWidget*>(lblGasKikanTaki[0]), static_cast<QWidget*>(lblGasKikanTaki[1]),
                       static_cast<QWidget*>(lblGasKikanTaki[2]), static_cast<QWidget*>(txtGasKikanTaki[0]),
                       static_cast<QWidget*>(txtGasKikanTaki[1])})
        if (typingRow != 1) w->setEnabled(!whole);
    optGasRyoukinKikan[1]->setEnabled(!whole);
    optGasRyoukinKikan[0]->setText(Q(whole ? "通年" : "他期"));
    // Whole-year leaves the winter button disabled, and the checked one is read from the model
    // rather than kept, because the model may have changed the period itself.
    optGasRyoukinKikan[size_t(model_.CurrentGasPeriod())]->setChecked(true);
    showing_ = false;
    ShowGasGrid();
}

void frmEnergyRyoukin::ShowGasGrid()
{
    // May be negative when the model has no current kind; the conditions are then left blank
    // instead of indexing the list.
    const int kind = model_.CurrentGasKind();
    showing_ = true;
    txtTekiyouJyouken->setPlainText(kind >= 0 ? Q(model_.gasTekiyouJyouken[size_t(kind)]) : QString());
    // When gasTani is negative, the list shows a text for the stored value the model kept instead
    // of an entry. Setting the list would call OnGasUnit, which calls this method again; showing_
    // stops that.
    ShowEntryOrKept(cmbGasShiyouryouTani, model_.gasTani, KeptValueText(model_.gasTani < 0 ? model_.keptGasTani : 0));
    showing_ = false;
    const int tani = model_.gasTani;
    // The heading follows the unit: with gasTani 0 it reads "[m3/月]", and without a unit it falls
    // back to "[m3/期間]".
    ssGasRyoukin->SetText(2, 0,
                          tani >= 0 ? std::string("使用量\n[") + kUnits[tani] + "]\n以下" : "使用量\n[m3/期間]\n以下");
    ShowGrid(ssGasRyoukin);
}

// ---------------------------------------------------------------- boxes

void frmEnergyRyoukin::InstallBox(QLineEdit* box, bool gas, int index)
{
    // The kind follows from the index alone: 0 to 3 month, 4 and 5 hour, 6 and 7 rate.
    const Model::Box kind = index < 4 ? Model::Box::Month : index < 6 ? Model::Box::Hour : Model::Box::Rate;
    TextBoxEvents e;
    // atFocus_ keeps the text from before the typing. The model gets it with each key and again on
    // leaving, so it can tell what the user changed.
    e.GotFocus = [this, box, gas, index] {
        focusedBox_ = box;
        focusedGas_ = gas;
        focusedIndex_ = index;
        atFocus_ = box->text().toStdString();
        box->selectAll();
    };
    // EndEdits may already have left this box and cleared focusedBox_; the comparison keeps the
    // entry from being taken twice.
    e.LostFocus = [this, box, gas, index] {
        if (focusedBox_ == box) LeaveBox(gas, index);
    };
    e.KeyPress = [box, kind](int& key) { Model::BoxKeyPress(kind, EditStateOf(box), key); };
    InstallTextBoxEvents(box, std::move(e));
    // Hours and rates have no partner that follows them, so they wait until the box is left.
    if (kind != Model::Box::Month) return;
    // The other period follows each key, as it will be written.
    connect(box, &QLineEdit::textEdited, this, [this, box, gas, index](const QString& text) {
        // textEdited reports typing, not setText, and the check limits it further to the box that
        // has the focus. Below, index / 2 is the row: index 3 gives row 1, which is then spared
        // while the other row is redrawn.
        if (focusedBox_ != box || showing_) return;
        if (gas) {
            model_.TypeGasKikan(index, text.toStdString(), atFocus_);
            ShowGas(index / 2);
        } else {
            model_.TypeDenkiKikan(index, text.toStdString(), atFocus_);
            ShowDenki(index / 2);
        }
    });
}

// Settles one box: the entry goes to the model and the page is shown again. index ^ 1 is the other
// end of the same period, 0 with 1 and 2 with 3; if the focus went there, the period is not
// finished and the model is told so through rowLeft.
void frmEnergyRyoukin::LeaveBox(bool gas, int index)
{
    QLineEdit* box = focusedBox_;
    // Cleared before anything else, because showing the page again can move the focus and bring
    // another LostFocus.
    focusedBox_ = nullptr;
    // A box the state change just disabled is not left by the user.
    if (!box || showing_ || !box->isEnabled()) return;
    // A month box left for the other box of its row: the row is still being typed.
    const bool rowLeft = index >= 4 || QApplication::focusWidget() != BoxOf(gas, index ^ 1);
    // Taken before and after the entry. If settling it moved a period, the widget that now has the
    // focus is remembered, and Ok recognises its own button in it.
    const std::vector<double> shown = ShownPeriods();
    TakeBox(gas, index, box->text().toStdString(), atFocus_, rowLeft);
    // Left for OK with periods the user has not seen yet: OK shows them first.
    if (ShownPeriods() != shown) periodsMovedFor_ = QApplication::focusWidget();
}

// The inverse of the numbering given to InstallBox. index must be 0 to 3 for gas and 0 to 7 for
// electricity; it is not checked.
QLineEdit* frmEnergyRyoukin::BoxOf(bool gas, int index) const
{
    if (gas) return index < 2 ? txtGasKikanKaki[size_t(index)] : txtGasKikanTaki[size_t(index - 2)];
    if (index < 2) return txtDenkiKikanKaki[size_t(index)];
    if (index < 4) return txtDenkiKikanTaki[size_t(index - 2)];
    if (index < 6) return txtDenkiChikunetuWaribikiJikan[size_t(index - 4)];
    return txtDenkiChikunetuWaribikiritu[size_t(index - 6)];
}

// The model's text for the box that BoxOf returns for the same numbers, used to find boxes that
// show something else.
std::string frmEnergyRyoukin::HeldText(bool gas, int index) const
{
    if (gas) return model_.gasKikan.text[size_t(index)];
    if (index < 4) return model_.denkiKikan.text[size_t(index)];
    if (index < 6) return model_.yakanJikan[size_t(index - 4)];
    return model_.yakanRitu[size_t(index - 6)];
}

// Stores the text, lets the model apply its rule for leaving the box, then draws the page from the
// outcome. The text has to be in the model first, because the Leave calls are given only the index
// and the old text.
void frmEnergyRyoukin::TakeBox(bool gas, int index, const std::string& text, const std::string& atFocus, bool rowLeft)
{
    // The row the user goes on typing in stays as it is.
    const int typingRow = rowLeft ? -1 : index / 2;
    if (gas) {
        model_.gasKikan.text[size_t(index)] = text;
        // Whole-year may switch the grid from the winter brackets to the others.
        model_.LeaveGasKikan(index, atFocus, rowLeft);
        ShowGas(typingRow);
        return;
    }
    if (index < 4) {
        model_.denkiKikan.text[size_t(index)] = text;
        model_.LeaveDenkiKikan(index, atFocus, rowLeft);
        ShowDenki(typingRow);
        return;
    } else if (index < 6) {
        // Hours are stored as typed, with no rule on leaving; the rates below have one.
        model_.yakanJikan[size_t(index - 4)] = text;
    } else {
        model_.yakanRitu[size_t(index - 6)] = text;
        model_.LeaveRitu(index - 6);
    }
    // Hours and rates touch no period being typed, so the whole page may be redrawn.
    ShowDenki();
}

// ---------------------------------------------------------------- grids

void frmEnergyRyoukin::ConnectGrid(vaSpread* g)
{
    // Editable while it has the focus, read-only without; never block selection.
    connect(g, &vaSpread::GotFocus, this, [g] {
        g->SetOperationMode(spread::OperationModeNormal);
        g->SetSelectBlockOptions(0);
    });
    connect(g, &vaSpread::LostFocus, this, [g] {
        g->SetOperationMode(spread::OperationModeRead);
        g->SetSelectBlockOptions(0);
    });
    connect(g, &vaSpread::Change, this, [this, g](int col, int row) {
        // Headings and cells outside the grid have no place in the model; column 0 would become
        // index -1.
        if (col < 1 || row < 1 || col > g->MaxCols() || row > g->MaxRows()) return;
        model_.SetCell(GridOf(g), row - 1, col - 1, g->GetText(col, row));
        // Shown back from the model, so the cell displays what was stored rather than what was
        // typed, and the rest of its row follows.
        ShowRow(g, row);
    });
    connect(g, &vaSpread::LeaveCell, this, [this, g](int, int, int newCol, int newRow, bool* cancel) {
        if (newCol < 1 || newRow < 1) return;  // the grid loses the focus
        // The model says which column may be entered in the row. If it answers index 1 for a move
        // to column 1, col becomes 2: the move is cancelled and the active cell set to column 2 of
        // the new row instead.
        const int col = Model::EnterColumn(GridOf(g), newRow - 1, newCol - 1) + 1;
        if (col == newCol) return;
        *cancel = true;
        g->SetActiveCell(col, newRow);
    });
    connect(g, &vaSpread::KeyPress, this, [this, g](int* key) {
        const int col = g->ActiveCol();
        if (col < 1 || col > g->MaxCols()) return;
        // The model judges the key against the text, caret and selection of the cell, and gets the
        // key itself by reference.
        Model::CellKeyPress(GridOf(g), col - 1, {g->EditText(), g->EditSelStart(), g->EditSelLength()}, *key);
    });
}

// ---------------------------------------------------------------- tabs and gas

void frmEnergyRyoukin::OnTabChanged(int index)
{
    if (index < 0) return;
    // The page comes from the key's last digit, not from the index: "Key3" gives page 2.
    const int page = tabEnergy->tabData(index).toString().right(1).toInt() - 1;
    if (page < 0 || page > 3 || page == currentPage_) return;  // a tab removed before the selected one
    framEnergy[size_t(currentPage_)]->setEnabled(false);
    framEnergy[size_t(currentPage_)]->setVisible(false);
    currentPage_ = page;
    QFrame* f = framEnergy[size_t(page)];
    f->setVisible(true);
    f->raise();
    // An energy that is off can still be looked at, but its page stays disabled.
    const bool on = !model_.IsOff(Model::Energy(page));
    f->setEnabled(on);
    vaSpread* grids[] = {ssDenkiRyoukin, ssGasRyoukin, ssAburaRyoukin, ssMizuKihonRyoukin};
    // A page opens with its first cell active; the water page has a second grid, set below.
    grids[page]->SetActiveCell(1, 1);
    if (page == 3) ssMizuJyuuryouRyoukin->SetActiveCell(1, 1);
    // Someone moving through the tabs by keyboard keeps the focus on the tab bar, and a disabled
    // page cannot take it.
    if (!on || tabEnergy->hasFocus()) return;
    QWidget* first[] = {ssDenkiRyoukin, cmbGasKeiyakuSyurui, ssAburaRyoukin, ssMizuKihonRyoukin};
    first[page]->setFocus();
}

void frmEnergyRyoukin::OnGasKind(int index)
{
    if (showing_ || index < 0 || index == model_.CurrentGasKind()) return;
    // A cell still being edited belongs to the kind shown so far, so the edit ends before the
    // model switches and the grid is filled anew.
    if (ssGasRyoukin->EditMode()) ssGasRyoukin->SetEditMode(false);
    model_.ChooseGasKind(index);
    ShowGasGrid();
}

void frmEnergyRyoukin::OnGasPeriod(int period)
{
    if (showing_ || period == model_.CurrentGasPeriod()) return;
    // As with the kind: the open cell belongs to the old period and is closed before the brackets
    // are exchanged.
    if (ssGasRyoukin->EditMode()) ssGasRyoukin->SetEditMode(false);
    model_.ChooseGasPeriod(period);
    ShowGasGrid();
}

// The unit only names what the figures mean; nothing is converted here. Choosing entry 1 changes
// the heading to "[m3/年]".
void frmEnergyRyoukin::OnGasUnit(int index)
{
    if (showing_) return;
    model_.gasTani = index;
    ShowGasGrid();
}

// ---------------------------------------------------------------- OK

void frmEnergyRyoukin::EndEdits()
{
    // All five grids are asked, not just the one in front, because an edit can still be open when
    // a button is pressed.
    for (vaSpread* g : {ssDenkiRyoukin, ssGasRyoukin, ssAburaRyoukin, ssMizuKihonRyoukin, ssMizuJyuuryouRyoukin})
        if (g->EditMode()) g->SetEditMode(false);
    if (focusedBox_) LeaveBox(focusedGas_, focusedIndex_);
    // OK writes what every box shows, whatever way the focus went through them.
    struct Shown {
        bool gas;
        int index;
        std::string text;
    };
    // All texts are collected before the first is taken: TakeBox redraws the page and would
    // replace what the other boxes still show.
    std::vector<Shown> shown;
    // Eight boxes for electricity, four for gas. Disabled boxes are passed over, since in
    // whole-year they show the first period and would overwrite the second one kept in the model.
    for (bool gas : {false, true})
        for (int i = 0; i < (gas ? 4 : 8); ++i)
            if (QLineEdit* box = BoxOf(gas, i); box->isEnabled())
                shown.push_back({gas, i, SettledText(box).toStdString()});
    for (const Shown& b : shown) {
        // Read at its turn, not in advance, because an earlier TakeBox may have changed it. The
        // box is also checked again for being enabled: the entry before it may just have made the
        // period whole-year.
        const std::string held = HeldText(b.gas, b.index);
        if (b.text != held && BoxOf(b.gas, b.index)->isEnabled()) TakeBox(b.gas, b.index, b.text, held);
    }
}

// Eight numbers, electricity first, then gas. A disabled box counts as -1, so a switch to or from
// whole-year is noticed even where the digits stay the same. Numbers are compared, so another way
// of writing the same month is no change.
std::vector<double> frmEnergyRyoukin::ShownPeriods() const
{
    std::vector<double> shown;
    for (bool gas : {false, true})
        for (int i = 0; i < 4; ++i) {
            const QLineEdit* box = BoxOf(gas, i);
            shown.push_back(box->isEnabled() ? TariffNumber(box->text().toStdString()) : -1);
        }
    return shown;
}

void frmEnergyRyoukin::Ok()
{
    // OK writes what the boxes show: where settling the box being typed
    // changes the periods shown, they are shown first and nothing is written.
    const std::vector<double> shown = ShownPeriods();
    EndEdits();
    // Clicking OK moves the focus, so the box may have been settled before this method began, and
    // the comparison of before and after would find nothing. The widget noted by LeaveBox covers
    // that case.
    const bool movedAsLeft = periodsMovedFor_ == cmdOk;
    // Forgotten at once, so that the next press of OK, with the periods now seen, goes through.
    periodsMovedFor_ = nullptr;
    if (ShownPeriods() != shown || movedAsLeft) {
        MsgBox("期間の表示を、保存される値に合わせました。\r\n内容を確かめて、もう一度「OK」を押してください。",
               vb::vbInformation, kCaption);
        return;
    }
    try {
        // The write stands first on purpose: with stored_ in front, the || would skip it once
        // stored_ is true. An earlier true is kept when this write returns false.
        stored_ = model_.WriteEnergyRyoukin() || stored_;
    } catch (const VrkError& e) {
        // The dialog stays with its edits.
        MsgBox(e.what(), vb::vbCritical, kCaption);
        return;
    }
    // Reached only after the write went through; an error above leaves the dialog open.
    accept();
}
