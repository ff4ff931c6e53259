/*
 * Shows the choices a running-cost run is priced on (suppliers, contracts, air-conditioned months,
 * the energy method), keeps the project's tariff set in step with them, and refuses a run while
 * they are incomplete. The constructor builds and places the frames first, then SetEnergyGrid sets
 * locks and lists and LoadSettei selects the stored choices in them. A picked supplier is copied
 * into the tariff set, and the contract lists are read again from that set. Settei gathers the
 * window back into a record, which StoreCoefficients writes only when it differs from shown_ or a
 * run is under way. The flag loaded_ stays false after a failed load and then blocks writing,
 * running and comparing with the master.
 */
#include "cost/running/frmCalcRunningCost.h"

#include "base/ByteLength.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/DesignCopies.h"
#include "core/CalcKeisuuPages.h"
#include "core/StageSteps.h"
#include "core/TariffPeriods.h"
#include "core/UnchargedModeLoads.h"
#include "core/clsCalcKeisuu.h"
#include "core/modFileBukken.h"
#include "core/modUtilitiesSettings.h"
#include "cost/initial/RunNotices.h"
#include "cost/initial/StoredModels.h"
#include "cost/running/RunningCostRun.h"
#include "cost/running/TariffCopy.h"
#include "cost/running/frmEnergyRyoukin.h"
#include "cost/running/frmZenfukaSoutouUntenJikan.h"
#include "platform/KeyRefusal.h"
#include "platform/MessageService.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/DropDownList.h"
#include "platform/qt/vaSpread.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <filesystem>

namespace {

using dialogunits::Px;
using dialogunits::Q;

// Taken from the run, so that the window's messages and the run's carry one title.
constexpr const char* kCaption = RunningCostRun::kCaption;
constexpr const char* kGasHint = "ガス契約種類の適用条件は、料金単価を参照してください。";
// The background of locked cells in the three energy grids and in the annual method's grid.
const QColor kLockColor(255, 255, 225);

// Rows of the energy grid.
enum EnergyRow { kDenkiGaisya = 1, kDenkiSyurui, kGasGaisya, kGasChiku, kAbura, kMizu };
// Columns of the electricity grid.
enum DenkiCol { kDouryoku = 1, kRitu, kKeiyakuDenryoku, kKyouDenatu, kBase };

// Builds the tab-separated list that the combo cells take: two names "A" and "B" give "A\tB", and
// no names give an empty list.
std::string Join(const std::vector<std::string>& names)
{
    std::string list;
    for (const std::string& n : names) list += (list.empty() ? "" : "\t") + n;
    return list;
}

// Keeps the order of the entries, so a combo's position is also the index into the vector.
// ChosenId depends on this: sorting or filtering here alone would make it return another
// supplier's ID.
std::string JoinEntries(const std::vector<SupplierEntry>& entries)
{
    std::vector<std::string> texts;
    for (const SupplierEntry& e : entries) texts.push_back(e.text);
    return Join(texts);
}

// The list call has no cell arguments and works on the grid's current cell, so column and row must
// be set just before it.
void SetList(vaSpread* g, int col, int row, const std::string& list)
{
    g->SetCol(col);
    g->SetRow(row);
    g->SetTypeComboBoxList(list);
}

// The open grid shows its active cell for input; the others only show.
void FocusModes(QObject* owner, vaSpread* g)
{
    // The owner is the connection's context and the grid its sender. Qt drops the connection when
    // either is destroyed, so the captured grid pointer is not used after the grid is gone.
    QObject::connect(g, &vaSpread::GotFocus, owner, [g] {
        g->SetOperationMode(spread::OperationModeNormal);
        g->SetSelectBlockOptions(0);
    });
    QObject::connect(g, &vaSpread::LostFocus, owner, [g] { g->SetOperationMode(spread::OperationModeRead); });
}

// A copy that ran into a work file: the tariff set's path is named.
template <class Step>
auto OnTariffSet(Step&& step)
{
    try {
        // Returning the call's result directly also works for a step that returns nothing, as in
        // SetEnergyGrid. Errors other than WorkFileError pass through with their own text.
        return step();
    } catch (const WorkFileError& e) {
        throw VrkError(EnergyRyoPath() + " にアクセスできません。\r\n\r\n" + e.what());
    }
}

}  // namespace

// Describes the window to its base class: sizes, both coefficient grids, the stage and the factory
// of the run's engine. Both grids' rows are looked up by the caption and grid name given here, so
// those strings are keys and not only labels.
CalcWindowConfig CalcRunningCostConfig(ResultFileOps* ops, std::shared_ptr<RunNotices> notices)
{
    CalcWindowConfig c;
    c.Name = "frmCalcRunningCost";
    c.Caption = kCaption;
    c.Section = "CalcRunningCost";
    c.WidthTwips = 10770;
    c.HeightTwips = 7245;
    c.GridLeftTwips = 480;
    c.Headings = {"係数項目", "設定値", "単位"};
    c.ColumnTwips = {2520, 735, 645};
    c.Rows = CoefficientRows(CalcWindowGridOf("ランニングコスト計算", "ssCalcKeisuu"));
    CalcSecondGrid annual;
    annual.Name = "ssNenkanNetuFuka";
    annual.Headings = {"設定項目", "冷房時", "暖房時"};
    annual.ColumnTwips = {2430, 660, 660};
    annual.Rows = CoefficientRows(CalcWindowGridOf("ランニングコスト計算", "ssNenkanNetuFuka"));
    c.SecondGrid = annual;
    // The same stage number whose flag TariffChanged and StoreCoefficients set to "0" and which
    // CheckBeforeRun leaves undone. The uses must agree, or a changed tariff would reset another
    // stage.
    c.ResetFlag = 6;
    c.Stage = {6, -1};
    c.SaveFirst = false;
    // The engine receives only a raw pointer to the notices. The closure holds the shared pointer
    // by value, so the notices live at least as long as the factory that hands them out.
    c.MakeEngine = [ops, notices](const CalcStage&) { return std::make_unique<RunningCostRun>(ops, notices.get()); };
    return c;
}

// Creates the notices here so that the delegated constructor can give the same object both to the
// config and to the window.
frmCalcRunningCost::frmCalcRunningCost(QWidget* parent, ResultFileOps* ops)
    : frmCalcRunningCost(parent, ops, std::make_shared<RunNotices>())
{
}

// A base class is initialised before the members, so the config copies the shared notices before
// notices_ takes the pointer over. The engine therefore writes its remarks into the object that
// AfterRun and RunIncomplete read.
frmCalcRunningCost::frmCalcRunningCost(QWidget* parent, ResultFileOps* ops, std::shared_ptr<RunNotices> notices)
    : frmCalcWindow(CalcRunningCostConfig(ops, notices), parent), notices_(std::move(notices))
{
    BusyCursor busy;
    // The base class made this grid from the config's second grid; this is only another pointer to
    // it. It must be set before BuildLowerFrames, which moves the grid into the method's frame.
    ssNenkanNetuFuka = ssSecondGrid;
    BuildEnergyFrame();
    BuildLowerFrames();
    LayOut();
    ConnectEnergyGrids();
    // Without its coefficients the window closes at once, having said why.
    if (!LoadFailed()) {
        try {
            // The months and the energies the plans use come from the building and the systems.
            RequireWholeDesignCopies({DesignCopy::Tatemono, DesignCopy::System});
            // Turned into an exception so that it ends like any other failed read: told once, the
            // run button disabled and loaded_ left false.
            if (const std::string lost = LostPlanSystemsText(); !lost.empty()) throw VrkError(lost);
            // Locks and lists have to stand before LoadSettei selects anything, since it looks up
            // stored suppliers in these lists and skips gas cells that are locked.
            SetEnergyGrid();
            LoadSettei();
            // Taken from the window and not from settei_, because filling the grids may already
            // choose another share or contract than the stored one. Compared with this state, a
            // window that was only looked at counts as unchanged when it closes.
            shown_ = Settei();
            // Set only after every read has succeeded. An exception before this point leaves it
            // false, and StoreCoefficients then does not write half-filled grids over the
            // project's settings.
            loaded_ = true;
            ShowTariffDifference();
            // Asked after ShowTariffDifference, because the text offers the master button only
            // while that button is shown.
            if (const std::string lost = LostTariffWord(); !lost.empty()) MsgBox(lost, vb::vbExclamation, kCaption);
        } catch (const std::exception& e) {
            // The grids keep what they could show; nothing of it is written
            // back, and nothing is offered to run on it: the cause is said
            // once, here.
            ShowError(e);
            cmdKeisanDo->setEnabled(false);
        }
    }
    // The grids switch to read mode when they lose the focus, and at opening none of them has lost
    // it yet. Those without the focus are therefore set by hand.
    for (vaSpread* g : {ssEnergy, ssEnergyDenki, ssEnergyGas, ssKuucyouKikan, ssNenkanNetuFuka, ssCalcKeisuu})
        if (!g->hasFocus()) g->SetOperationMode(spread::OperationModeRead);
}

frmCalcRunningCost::~frmCalcRunningCost() = default;

// ---------------------------------------------------------------- layout

void frmCalcRunningCost::BuildEnergyFrame()
{
    fraEnergy = new QGroupBox(Q("エネルギー"), this);
    fraEnergy->setObjectName(QStringLiteral("fraEnergy"));

    // No member keeps these labels. LayOut finds them by object name under this frame and uses the
    // pointer at once, so a name changed here must be changed there too.
    auto panel = [this](const char* name, const char* text) {
        auto* p = new QLabel(Q(text), fraEnergy);
        p->setObjectName(QString::fromLatin1(name));
        p->setFrameStyle(QFrame::Panel | QFrame::Raised);
        p->setAlignment(Qt::AlignCenter);
        return p;
    };

    ssEnergy = new vaSpread(fraEnergy);
    ssEnergy->setObjectName(QStringLiteral("ssEnergy"));
    vaSpread* e = ssEnergy;
    e->SetMaxCols(1);
    e->SetMaxRows(6);
    e->SetColHidden(0, true);
    e->SetColWidth(1, 2790);
    e->SetText(1, 0, "供給区分");
    for (int row = 1; row <= 6; ++row) {
        // The kind of electricity supply is fixed text; the other five rows are combos. All but
        // the electricity supplier start locked, and SetEnergyGrid opens the rows whose energy the
        // plans use.
        e->SetCellType(1, row, row == kDenkiSyurui ? spread::CellType::StaticText : spread::CellType::ComboBox);
        e->SetLock(1, row, row != kDenkiGaisya);
    }
    e->SetText(1, kDenkiSyurui, "業務用電力");
    e->SetAutoSize(true);
    e->SetVisibleRows(6);

    ssEnergyDenki = new vaSpread(fraEnergy);
    ssEnergyDenki->setObjectName(QStringLiteral("ssEnergyDenki"));
    vaSpread* d = ssEnergyDenki;
    d->SetMaxCols(5);
    d->SetMaxRows(3);
    d->SetColWidth(0, 720);
    const char* headings[5] = {"空調動力", "対全電力\n構成比[％]", "契約電力", "供給電圧", ""};
    const int widths[5] = {1035, 960, 1035, 1125, 600};
    for (int col = 1; col <= 5; ++col) {
        d->SetColWidth(col, widths[col - 1]);
        d->SetText(col, 0, headings[col - 1]);
        for (int row = 1; row <= 3; ++row) {
            d->SetCellType(col, row, col == kRitu ? spread::CellType::Edit : spread::CellType::StaticText);
            // Every cell starts locked. SetEnergyGrid later opens the share column alone, row by
            // row, for the plans that use electricity.
            d->SetLock(col, row, true);
        }
    }
    // The hidden column keeps each plan's base for the contract power. KeiyakuRatioChanged
    // computes from it each time the coefficient changes, so roundings of the shown text do not
    // add up.
    d->SetColHidden(kBase, true);
    d->SetRowHeight(0, 480);
    for (int row = 1; row <= 3; ++row) d->SetText(0, row, "プラン" + std::string(row == 1 ? "１" : row == 2 ? "２" : "３"));
    // The block runs from the power column to the contract power column, columns 1 to 3, and is
    // right-aligned by one call. Block mode is switched off again afterwards, before other code
    // addresses single cells by column and row.
    d->SetCol(kDouryoku);
    d->SetRow(-1);
    d->SetCol2(kKeiyakuDenryoku);
    d->SetRow2(-1);
    d->SetBlockMode(true);
    d->SetTypeHAlign(spread::HAlign::Right);
    d->SetBlockMode(false);
    d->SetEditModeReplace(true);
    d->SetAutoSize(true);
    d->SetVisibleRows(3);

    ssEnergyGas = new vaSpread(fraEnergy);
    ssEnergyGas->setObjectName(QStringLiteral("ssEnergyGas"));
    vaSpread* g = ssEnergyGas;
    g->SetMaxCols(2);
    g->SetMaxRows(3);
    g->SetColHidden(0, true);
    g->SetText(1, 0, "メイン");
    g->SetText(2, 0, "サブ");
    for (int col = 1; col <= 2; ++col) {
        g->SetColWidth(col, 1500);
        for (int row = 1; row <= 3; ++row) {
            g->SetCellType(col, row, spread::CellType::ComboBox);
            g->SetLock(col, row, true);
        }
    }
    g->SetRowHeight(0, 480);
    g->SetAutoSize(true);
    g->SetVisibleRows(3);

    for (vaSpread* grid : {ssEnergy, ssEnergyDenki, ssEnergyGas}) grid->SetLockBackColor(kLockColor);

    panel("pnlDenki", "電気");
    panel("pnlGas", "ガス");
    panel("pnlAbura", "油");
    panel("pnlMizu", "上水");
    panel("pnlDenkiHead", "電気");
    panel("pnlDenkiKeiyaku", "契約電力");
    panel("pnlGasHead", "ガス");
    panel("pnlGasKeiyaku", "契約種類");

    cmdEnergyRyoukin = new QPushButton(Q("料金単価..."), fraEnergy);
    cmdEnergyRyoukin->setObjectName(QStringLiteral("cmdEnergyRyoukin"));
    connect(cmdEnergyRyoukin, &QPushButton::clicked, this, [this] { cmdEnergyRyoukin_Click(); });

    // The word and its button start hidden and are shown and hidden together by
    // ShowTariffDifference, so the button is offered only beside a stated difference.
    lblTariffMaster = new QLabel(fraEnergy);
    lblTariffMaster->setObjectName(QStringLiteral("lblTariffMaster"));
    lblTariffMaster->setWordWrap(true);
    lblTariffMaster->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblTariffMaster->hide();
    cmdTariffMaster = new QPushButton(Q(kTakeMasterTariffs), fraEnergy);
    cmdTariffMaster->setObjectName(QStringLiteral("cmdTariffMaster"));
    cmdTariffMaster->hide();
    connect(cmdTariffMaster, &QPushButton::clicked, this, [this] { cmdTariffMaster_Click(); });
}

void frmCalcRunningCost::BuildLowerFrames()
{
    for (int i = 0; i < 2; ++i) {
        auto* p = new QLabel(this);
        p->setObjectName(QStringLiteral("lblKeisuu%1").arg(i));
        p->setFrameStyle(QFrame::Panel | QFrame::Raised);
        p->setAlignment(Qt::AlignCenter);
        QString text;
        // Puts each character on its own line, so the narrow panel reads downwards: a
        // three-character text becomes three lines with no break after the last.
        for (QChar ch : Q(i == 0 ? "消費量" : "その他")) text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + ch;
        p->setText(text);
        lblKeisuu[i] = p;
    }

    fraKuucyouKikan = new QGroupBox(Q("空調期間"), this);
    fraKuucyouKikan->setObjectName(QStringLiteral("fraKuucyouKikan"));
    ssKuucyouKikan = new vaSpread(fraKuucyouKikan);
    ssKuucyouKikan->setObjectName(QStringLiteral("ssKuucyouKikan"));
    vaSpread* k = ssKuucyouKikan;
    k->SetMaxCols(1);
    k->SetMaxRows(12);
    k->SetColWidth(0, 480);
    k->SetColWidth(1, 1050);
    k->SetText(1, 0, "空調");
    for (int m = 1; m <= 12; ++m) {
        k->SetText(0, m, std::to_string(m) + "月");
        k->SetCellType(1, m, spread::CellType::ComboBox);
        // The positions carry the meaning: entry 0 is off and entry 1 is on. LoadSettei, Settei
        // and the reset to the master's months all rely on this order.
        SetList(k, 1, m, "しない\t空調する");
    }
    k->SetAutoSize(true);
    k->SetVisibleRows(12);
    cmdKuucyouKikanInit = new QPushButton(Q("初期値"), fraKuucyouKikan);
    cmdKuucyouKikanInit->setObjectName(QStringLiteral("cmdKuucyouKikanInit"));
    connect(cmdKuucyouKikanInit, &QPushButton::clicked, this, [this] { cmdKuucyouKikanInit_Click(); });

    fraCalcType = new QGroupBox(Q("エネルギー消費量の計算方法"), this);
    fraCalcType->setObjectName(QStringLiteral("fraCalcType"));
    // The order is tied to the stored method number: button 0 is stored as 1 and button 1 as 2.
    const char* options[2] = {"年間熱負荷計算法", "全負荷相当運転時間法"};
    for (int i = 0; i < 2; ++i) {
        optEnergyCostCalcType[i] = new QRadioButton(Q(options[i]), fraCalcType);
        optEnergyCostCalcType[i]->setObjectName(QStringLiteral("optEnergyCostCalcType%1").arg(i));
    }
    optEnergyCostCalcType[0]->setChecked(true);
    // Once the grid belongs to the frame, its position counts from the frame's corner, as LayOut
    // assumes when it places it under the first option.
    ssNenkanNetuFuka->setParent(fraCalcType);
    ssNenkanNetuFuka->SetLockBackColor(kLockColor);
    cmdZenfukaSoutouUntenJikan = new QPushButton(Q("全負荷相当運転時間..."), fraCalcType);
    cmdZenfukaSoutouUntenJikan->setObjectName(QStringLiteral("cmdZenfukaSoutouUntenJikan"));
    connect(cmdZenfukaSoutouUntenJikan, &QPushButton::clicked, this, [this] { cmdZenfukaSoutouUntenJikan_Click(); });
    // The method's hours as its results' notes say them, while it is the method chosen.
    lblZenfukaHours = new QLabel(Q(std::string(kFullLoadHoursWords) + "\n" + kFullLoadHoursStep), fraCalcType);
    lblZenfukaHours->setObjectName(QStringLiteral("lblZenfukaHours"));
    lblZenfukaHours->setWordWrap(true);
    // Hidden to match option 0, which is checked above before the signal is connected. When
    // LoadSettei checks option 1, its toggled signal shows the note; going back to option 0
    // unchecks it and hides the note.
    lblZenfukaHours->setVisible(false);
    connect(optEnergyCostCalcType[1], &QRadioButton::toggled, lblZenfukaHours, &QWidget::setVisible);
}

// Each part is placed from the real size of those before it: the energy frame, the coefficients
// below it, then the months and the method to the right, and last the window and its buttons. The
// order of the steps matters, and both build methods must have run before.
void frmCalcRunningCost::LayOut()
{
    // Our rows stand taller than the design's: everything is placed from the
    // grids' real sizes, the design's margins kept.
    const int m = Px(120);
    auto find = [this](const char* name) { return fraEnergy->findChild<QLabel*>(QString::fromLatin1(name)); };

    // The energy frame: the supply grid with its energy panels, the
    // electricity and gas contract grids under their heading panels.
    const int top = Px(300);
    const int panelW = Px(480);
    ssEnergy->move(m + panelW, top);
    const int e0 = ssEnergy->CellRect(1, 1).y();
    // A cell's rectangle counts from its grid, while the panels are placed in the frame, so the
    // grid's own top is added. The panels then line up with the rows: electricity beside rows 1
    // and 2, gas beside 3 and 4, oil beside 5 and water beside 6.
    auto rowTop = [this](int row) { return ssEnergy->y() + ssEnergy->CellRect(1, row).y(); };
    auto rowBottom = [this](int row) {
        const QRect r = ssEnergy->CellRect(1, row);
        return ssEnergy->y() + r.y() + r.height();
    };
    find("pnlDenki")->setGeometry(m, rowTop(1), panelW, rowBottom(2) - rowTop(1));
    find("pnlGas")->setGeometry(m, rowTop(3), panelW, rowBottom(4) - rowTop(3));
    find("pnlAbura")->setGeometry(m, rowTop(5), panelW, rowBottom(5) - rowTop(5));
    find("pnlMizu")->setGeometry(m, rowTop(6), panelW, rowBottom(6) - rowTop(6));
    (void)e0;

    const int headH = Px(255);
    const int dx = ssEnergy->x() + ssEnergy->width() + m;
    ssEnergyDenki->move(dx, top + headH);
    find("pnlDenkiHead")->setGeometry(dx, top, Px(720), headH);
    find("pnlDenkiKeiyaku")->setGeometry(dx + Px(720), top, ssEnergyDenki->width() - Px(720), headH);
    const int gx = ssEnergyDenki->x() + ssEnergyDenki->width() + m;
    ssEnergyGas->move(gx, top + headH);
    find("pnlGasHead")->setGeometry(gx, top, Px(720), headH);
    find("pnlGasKeiyaku")->setGeometry(gx + Px(720), top, ssEnergyGas->width() - Px(720), headH);

    const int energyRight = ssEnergyGas->x() + ssEnergyGas->width() + m;
    const int buttonH = Px(375);
    const int gridsBottom = std::max({ssEnergy->y() + ssEnergy->height(), ssEnergyDenki->y() + ssEnergyDenki->height()});
    cmdEnergyRyoukin->setGeometry(energyRight - m - Px(1575), std::max(gridsBottom, ssEnergyGas->y() + ssEnergyGas->height() + m) - buttonH,
                                  Px(1575), buttonH);
    fraEnergy->setGeometry(m, Px(60), energyRight, gridsBottom + m);

    // The coefficients bottom left with their two group panels.
    const int lowerTop = fraEnergy->y() + fraEnergy->height() + Px(60);
    vaSpread* c = ssCalcKeisuu;
    c->move(m + panelW, lowerTop);
    auto cellTop = [c](int row) { return c->y() + c->CellRect(1, row).y(); };
    // The coefficient grid is taken to have 15 rows in two groups. The first panel ends where row
    // 8 begins and so covers rows 1 to 7; the second covers rows 8 to 15. A row added to the
    // grid's definition needs these numbers changed as well.
    const QRect last = c->CellRect(1, 15);
    lblKeisuu[0]->setGeometry(m, cellTop(1), panelW, cellTop(8) - cellTop(1));
    lblKeisuu[1]->setGeometry(m, cellTop(8), panelW, c->y() + last.y() + last.height() - cellTop(8));

    // The months beside them.
    const int kx = c->x() + c->width() + m;
    ssKuucyouKikan->move(m, Px(240));
    cmdKuucyouKikanInit->setGeometry(m, ssKuucyouKikan->y() + ssKuucyouKikan->height() + Px(60),
                                     ssKuucyouKikan->width(), buttonH);
    fraKuucyouKikan->setGeometry(kx, lowerTop - Px(60), ssKuucyouKikan->width() + 2 * m,
                                 cmdKuucyouKikanInit->y() + buttonH + m);

    // The method right of them.
    const int fx = fraKuucyouKikan->x() + fraKuucyouKikan->width() + m;
    optEnergyCostCalcType[0]->setGeometry(m, Px(240), Px(2400), Px(255));
    ssNenkanNetuFuka->move(m + Px(240), optEnergyCostCalcType[0]->y() + Px(300));
    optEnergyCostCalcType[1]->setGeometry(m, ssNenkanNetuFuka->y() + ssNenkanNetuFuka->height() + Px(120), Px(2400), Px(255));
    cmdZenfukaSoutouUntenJikan->setGeometry(m + Px(240), optEnergyCostCalcType[1]->y() + Px(300), Px(2100), buttonH);
    const int fw = ssNenkanNetuFuka->x() + ssNenkanNetuFuka->width() + m;
    const int noteW = fw - 2 * m - Px(240);
    // The note wraps, so its height follows from its width, which in turn comes from the frame's
    // width set by the annual grid.
    lblZenfukaHours->setGeometry(m + Px(240), cmdZenfukaSoutouUntenJikan->y() + buttonH + Px(60), noteW,
                                 lblZenfukaHours->heightForWidth(noteW));
    // The note's height is counted even while it is hidden, so switching the method does not
    // change the frame or the window.
    fraCalcType->setGeometry(fx, lowerTop - Px(60), fw, lblZenfukaHours->y() + lblZenfukaHours->height() + m);

    // The run and close buttons in the corner under the method.
    const int right = std::max(fraEnergy->x() + fraEnergy->width(), fraCalcType->x() + fraCalcType->width());
    // Below the method frame, room is kept for one row of buttons and a gap, so run and close do
    // not cover it when it is the tallest part.
    const int bottom = std::max({c->y() + c->height(), fraKuucyouKikan->y() + fraKuucyouKikan->height(),
                                 fraCalcType->y() + fraCalcType->height() + Px(60) + buttonH});
    // The size must be fixed before the buttons are placed, because their positions are taken from
    // the window's width and height.
    setFixedSize(right + m, bottom + m);
    const int bw = Px(1215);
    cmdClose->setGeometry(width() - m - bw, height() - m - buttonH, bw, buttonH);
    cmdKeisanDo->setGeometry(cmdClose->x() - Px(120) - bw, cmdClose->y(), bw, buttonH);
    // When the lower parts reach further right than the energy grids, the frame is widened to
    // match. Its tariff button moves to the new right edge next, and the master button and the
    // word are placed from there, so these steps cannot change places.
    if (fraEnergy->width() < right - m) fraEnergy->resize(right - m, fraEnergy->height());
    cmdEnergyRyoukin->move(fraEnergy->width() - m - cmdEnergyRyoukin->width(), cmdEnergyRyoukin->y());

    // When the tariff set differs from the master's: the word under the
    // electricity grid, its step beside "料金単価...".
    cmdTariffMaster->adjustSize();
    const int tw = std::max(cmdTariffMaster->width(), Px(1575));
    cmdTariffMaster->setGeometry(cmdEnergyRyoukin->x() - m - tw, cmdEnergyRyoukin->y(), tw, buttonH);
    const int wordTop = ssEnergyDenki->y() + ssEnergyDenki->height() + Px(60);
    lblTariffMaster->setGeometry(ssEnergyDenki->x(), wordTop, cmdTariffMaster->x() - m - ssEnergyDenki->x(),
                                 cmdEnergyRyoukin->y() + buttonH - wordTop);
}

// ---------------------------------------------------------------- events

void frmCalcRunningCost::ConnectEnergyGrids()
{
    for (vaSpread* g : {ssEnergy, ssEnergyDenki, ssEnergyGas, ssKuucyouKikan}) FocusModes(this, g);
    // The other two grids' modes: the base moves their active cell itself.
    for (vaSpread* g : {ssNenkanNetuFuka, ssCalcKeisuu}) FocusModes(this, g);

    connect(ssEnergy, &vaSpread::Change, this, &frmCalcRunningCost::EnergyChanged);

    vaSpread* d = ssEnergyDenki;
    connect(d, &vaSpread::GotFocus, this, [d] {
        // Only the share can be typed, so a focus that lands on another column is moved to it. The
        // row is at least 1, which keeps the active cell out of the headings.
        if (d->ActiveCol() != kRitu) d->SetActiveCell(kRitu, std::max(1, d->ActiveRow()));
    });
    connect(d, &vaSpread::LeaveCell, this, [](int, int, int newCol, int, bool* cancel) {
        // Moves to another column are cancelled, which keeps the input in the share column. Moves
        // between rows pass, and so does a negative column, which names no cell of the grid.
        if (newCol >= 0 && newCol != kRitu) *cancel = true;
    });
    connect(d, &vaSpread::KeyPress, this, [d](int* key) {
        TextEditState edit;
        // Outside edit mode the edit state stays as default-constructed, so the key is not judged
        // together with text left from an earlier edit.
        if (d->EditMode()) edit = {d->EditText(), d->EditSelStart(), d->EditSelLength()};
        NumericKeyPress(edit, *key, "###", 100, 0);
    });
    connect(d, &vaSpread::Change, this, [this, d](int col, int row) {
        if (col != kRitu) return;
        // A share below 1 % is refused whole, with the range (its keys stop at 100): the row keeps its share.
        if (Val(d->GetText(kRitu, row)) < 1) {
            // An entry such as 0 puts the earlier text back and returns before DenkiShareChanged,
            // so the row's contract power and voltage still belong to the share shown.
            const std::string kept = d->TextBeforeEdit();
            d->SetText(kRitu, row, kept);
            TellInputRefused(RangeRefusalWord("対全電力構成比", "1", "100", kept));
            return;
        }
        DenkiShareChanged(row);
    });

    vaSpread* g = ssEnergyGas;
    connect(g, &vaSpread::Change, this, [g](int col, int row) {
        // A change that leaves no entry chosen falls back to the first, so an edit of an open gas
        // cell does not end without a contract kind.
        if (g->ComboCurSel(col, row) < 0) g->SetComboCurSel(col, row, 0);
    });
    connect(g, &vaSpread::GotFocus, this, [] { Messages().SetStatusMessage(kGasHint, vb::vbInformation, true); });
    connect(g, &vaSpread::LostFocus, this, [] { Messages().SetStatusMessage("", 0, false); });

    vaSpread* k = ssKuucyouKikan;
    connect(k, &vaSpread::Change, this, [k](int col, int row) {
        // The same fallback for a month, where the first entry means no air conditioning.
        if (k->ComboCurSel(col, row) < 0) k->SetComboCurSel(col, row, 0);
    });
}

void frmCalcRunningCost::ShowError(const std::exception& e)
{
    // A caller may still hold its busy cursor while the message waits for the user, so the cursor
    // is taken off first. With no override cursor set, Qt does nothing here.
    QApplication::restoreOverrideCursor();
    MsgBox(e.what(), vb::vbCritical, kCaption);
}

void frmCalcRunningCost::TariffChanged(bool changed, const std::vector<std::string>& leftOut)
{
    // Only a copy that really changed the tariff set puts the stage back to not done; choosing the
    // same supplier again leaves the results standing. What the copy left out is told in either
    // case.
    if (changed) UpdateHeader([](BukkenHeaderRecord& h) { h.StageFlag(6).SetText("0"); });
    for (const std::string& text : leftOut) MsgBox(text, vb::vbExclamation, kCaption);
}

bool frmCalcRunningCost::CopyTariff(const std::function<TariffCopyResult()>& copy)
{
    // Set before the copy is tried, so the tariff set is kept at close even when this step fails.
    if (loaded_) keepTariffCopy_ = true;  // the user's choice or step
    try {
        const TariffCopyResult r = OnTariffSet(copy);
        TariffChanged(r.changed, r.leftOut);
        return true;
    } catch (const std::exception& e) {
        // The error is told here and false is returned, so the callers do not read their lists
        // again after a copy that failed.
        ShowError(e);
        return false;
    }
}

bool frmCalcRunningCost::CopyDenki(int id)
{
    return CopyTariff([id] { return CopyDenkiRyoukin(id); });
}

bool frmCalcRunningCost::CopyGas(int supplier, int district)
{
    return CopyTariff([supplier, district] { return CopyGasRyoukin(supplier, district); });
}

int frmCalcRunningCost::ChosenId(int row, const std::vector<SupplierEntry>& list) const
{
    const int sel = ssEnergy->ComboCurSel(1, row);
    // Gives 0 when no entry is chosen, which includes a stored supplier that its list lacks, and
    // when the list is empty, as that of a locked district is.
    return sel >= 0 && sel < int(list.size()) ? list[std::size_t(sel)].id : 0;
}

void frmCalcRunningCost::EnergyChanged(int col, int row)
{
    if (col != 1) return;
    BusyCursor busy;
    if (row == kDenkiGaisya) {
        // The contracts are read from the tariff set, so they are chosen again only after the new
        // supplier's tariffs have been copied into it.
        if (CopyDenki(ChosenId(kDenkiGaisya, denkiGaisya_))) SetDenkiKeiyakuData();
    } else if (row == kGasGaisya) {
        const int supplier = ChosenId(kGasGaisya, gasGaisya_);
        try {
            // Districts belong to a supplier, so their list is replaced first. If it cannot be
            // read, nothing is copied and the tariff set stays with the supplier it had.
            SetGasChikuList(supplier);
        } catch (const std::exception& ex) {
            ShowError(ex);
            return;
        }
        // The first district is selected before the copy because the copy needs a district's ID;
        // without a selection ChosenId would give 0.
        ssEnergy->SetComboCurSel(1, kGasChiku, 0);
        if (CopyGas(supplier, ChosenId(kGasChiku, gasChiku_))) SetGasKeiyakuList();
    } else if (row == kGasChiku) {
        CopyGas(ChosenId(kGasGaisya, gasGaisya_), ChosenId(kGasChiku, gasChiku_));
    } else {
        // Oil and water rows select a position within the tariff set and copy nothing, so the
        // comparison with the master stays as it was.
        return;
    }
    ShowTariffDifference();
}

void frmCalcRunningCost::ShowTariffDifference()
{
    // Cleared before the comparison, so one that fails leaves no earlier difference behind for
    // TakeMasterTariffs to act on.
    tariffDifference_ = {};
    try {
        tariffDifference_ = CompareTariffCopy(ChosenId(kDenkiGaisya, denkiGaisya_), ChosenId(kGasGaisya, gasGaisya_),
                                              ChosenId(kGasChiku, gasChiku_), {use_.gas, use_.abura, use_.mizu});
    } catch (const std::exception&) {
        // A master or tariff set that cannot be read is told by the step that reads it.
    }
    const std::string word = TariffDifferenceWord(tariffDifference_);
    lblTariffMaster->setText(Q(word));
    lblTariffMaster->setToolTip(word.empty() ? QString()
                                             : Q("料金単価をマスターから写した後に、"
                                                 "マスターか料金単価の画面で変えたためです。"));
    lblTariffMaster->setVisible(!word.empty());
    cmdTariffMaster->setVisible(!word.empty());
}

// Compares again whenever the user comes back, since the master may have changed meanwhile. After
// the close it must not, as closeEvent may have removed the tariff set. The event is only watched
// and goes on to the base class in every case.
bool frmCalcRunningCost::event(QEvent* event)
{
    // WindowActivate, not ActivationChange: in the main program the window lies in
    // the main window's work area, and only WindowActivate reaches it there when
    // the user comes back to the program.
    if (event->type() == QEvent::WindowActivate && loaded_ && !closed_) ShowTariffDifference();
    return frmCalcWindow::event(event);
}

void frmCalcRunningCost::cmdTariffMaster_Click()
{
    // What the tariff set holds that the master's would replace, named before anything goes.
    std::vector<std::string> lines;
    try {
        BusyCursor busy;
        lines = TariffMasterChanges(fileio::ReadAll(EnergyRyoPath()), ChosenId(kDenkiGaisya, denkiGaisya_),
                                    ChosenId(kGasGaisya, gasGaisya_), ChosenId(kGasChiku, gasChiku_),
                                    tariffDifference_);
    } catch (const std::exception& e) {
        ShowError(e);
        return;
    }
    // The second button, No, is the default, so pressing Enter out of habit does not replace the
    // tariffs. The busy cursor ended with the block above, before the question appears.
    if (MsgBox(TakeMasterQuestion(lines), vb::vbYesNo | vb::vbDefaultButton2 | vb::vbExclamation, kCaption) !=
        vb::vbYes)
        return;
    TakeMasterTariffs();
}

void frmCalcRunningCost::TakeMasterTariffs()
{
    BusyCursor busy;
    // A local copy, because the copies below can show message boxes. Closing one activates the
    // window again, and event then compares anew and overwrites the member while this method is
    // still working through it.
    const TariffCopyDifference d = tariffDifference_;
    if (d.denki && CopyDenki(ChosenId(kDenkiGaisya, denkiGaisya_))) SetDenkiKeiyakuData();
    if (d.gas && CopyGas(ChosenId(kGasGaisya, gasGaisya_), ChosenId(kGasChiku, gasChiku_))) SetGasKeiyakuList();
    const bool abura = d.abura && CopyTariff([] { return CopyAburaRyoukin(); });
    const bool mizu = d.mizu && CopyTariff([] { return CopyMizuRyoukin(); });
    // Both copies are tried before this test, so a failed oil copy does not hold back the water
    // one. The shared lists are read once, if at least one copy succeeded.
    if (abura || mizu) RefreshAburaMizuList();
    ShowTariffDifference();
}

void frmCalcRunningCost::DenkiShareChanged(int row)
{
    vaSpread* d = ssEnergyDenki;
    const double power = TariffNumber(d->GetText(kDouryoku, row));
    // Chooses the contract from the power shown in the row and the typed share. The share goes
    // back into the cell as the choice returns it, which need not be the number typed.
    const DenkiKeiyakuChoice choice = ChooseDenkiKeiyaku(denkiKeiyaku_, power, Val(d->GetText(kRitu, row)));
    d->SetText(kRitu, row, NumberText(choice.share));
    if (choice.number == 0) return;
    // The number counts from 1, so contract 2 takes its name from list index 1; a power of 1200 is
    // shown as "1,200kW". The number is also kept as the row's item data, which Settei stores and
    // CheckEnergySettei tests.
    d->SetText(kKeiyakuDenryoku, row, FormatNumber(double(choice.keiyakuDenryoku), "#,##0") + "kW");
    d->SetText(kKyouDenatu, row, denkiKeiyaku_[std::size_t(choice.number - 1)].name);
    d->SetRowItemData(row, choice.number);
}

void frmCalcRunningCost::KeiyakuRatioChanged()
{
    vaSpread* d = ssEnergyDenki;
    // Row 9 of the coefficient grid is read as coefficient 602, whose change is what calls this
    // method. If the grid's rows are rearranged, this row number has to follow.
    const double ratio = Val(ssCalcKeisuu->GetText(2, 9));
    d->SetText(kDouryoku, 0, KuucyouDouryokuHeading(ratio));
    for (int row = 1; row <= d->MaxRows(); ++row) {
        if (!settei_.planExists[std::size_t(row - 1)]) continue;
        // The power must be written before the share is handled, since DenkiShareChanged reads it
        // back from the cell.
        d->SetText(kDouryoku, row, KuucyouDouryokuText(ratio, d->GetText(kBase, row)));
        DenkiShareChanged(row);
    }
}

void frmCalcRunningCost::CoefficientChanged(int id)
{
    if (id == 602) KeiyakuRatioChanged();
}

// ---------------------------------------------------------------- lists

void frmCalcRunningCost::SetGasChikuList(int supplier)
{
    // Entries and combo list are emptied before anything else, so a locked cell or a failed read
    // does not leave the districts of the previous supplier to be chosen.
    gasChiku_.clear();
    ssEnergy->SetCol(1);
    ssEnergy->SetRow(kGasChiku);
    ssEnergy->ClearComboList();
    if (ssEnergy->LockedAt(1, kGasChiku)) return;
    gasChiku_ = ReadGasChikuEntries(supplier);
    SetList(ssEnergy, 1, kGasChiku, JoinEntries(gasChiku_));
}

void frmCalcRunningCost::SetDenkiKeiyakuData()
{
    try {
        // The list is replaced only when the read succeeds; after an error the rows keep the
        // contracts chosen from the former list.
        denkiKeiyaku_ = OnTariffSet([] { return ReadDenkiKeiyakuList(); });
    } catch (const std::exception& e) {
        ShowError(e);
        return;
    }
    // A contract is a position in the list just read, so each existing plan's contract is chosen
    // anew from its power and share.
    for (int row = 1; row <= ssEnergyDenki->MaxRows(); ++row)
        if (settei_.planExists[std::size_t(row - 1)]) DenkiShareChanged(row);
}

void frmCalcRunningCost::SetGasKeiyakuList()
{
    std::vector<std::string> names;
    try {
        names = OnTariffSet([] { return ReadGasKeiyakuNames(); });
    } catch (const std::exception& e) {
        ShowError(e);
        return;
    }
    const std::string list = Join(names);
    vaSpread* g = ssEnergyGas;
    for (int row = 1; row <= 3; ++row)
        for (int col = 1; col <= 2; ++col) {
            if (g->LockedAt(col, row)) continue;
            // None shown (a list the tariff set had lost): the stored choice again.
            int sel = g->ComboCurSel(col, row);
            if (sel < 0) sel = settei_.plans[std::size_t(row - 1)].gasKeiyakuIndex[std::size_t(col - 1)] - 1;
            SetList(g, col, row, list);
            // The selection was read before the list was replaced and is restored by position.
            // With three names, positions 0 to 2 hold; a former position 3 becomes -1, nothing
            // chosen, and CheckEnergySettei then names that cell.
            g->SetComboCurSel(col, row, sel < int(names.size()) ? sel : -1);
        }
}

void frmCalcRunningCost::SetAburaMizuList()
{
    // Both name lists are read before a cell is cleared, so a failed read leaves the two combos as
    // they were. The error goes to the caller: RefreshAburaMizuList shows it, while during opening
    // it ends the load.
    const std::vector<std::string> abura = OnTariffSet([] { return ReadAburaNames(); });
    const std::vector<std::string> mizu = OnTariffSet([] { return ReadMizuKihonNames(); });
    vaSpread* e = ssEnergy;
    for (int row : {kAbura, kMizu}) {
        e->SetCol(1);
        e->SetRow(row);
        e->ClearComboList();
        if (!e->LockedAt(1, row)) SetList(e, 1, row, Join(row == kAbura ? abura : mizu));
    }
}

// ---------------------------------------------------------------- load and save

void frmCalcRunningCost::SetEnergyGrid()
{
    // Must be asked before anything below, because the oil and water copies create the file.
    // LoadSettei uses the remembered answer to add electricity and gas to a new tariff set.
    energyRyoNasi_ = !std::filesystem::exists(EnergyRyoPath());
    use_ = ReadEnergyUse();
    vaSpread* e = ssEnergy;
    e->SetLock(1, kGasGaisya, !use_.gas);
    e->SetLock(1, kGasChiku, !use_.gas);
    e->SetLock(1, kAbura, !use_.abura);
    e->SetLock(1, kMizu, !use_.mizu);
    for (int n = 1; n <= 3; ++n) {
        ssEnergyDenki->SetLock(kRitu, n, !use_.denki[std::size_t(n - 1)]);
        for (int g = 0; g < 2; ++g) ssEnergyGas->SetLock(g + 1, n, !use_.gasKind[std::size_t(n - 1)][std::size_t(g)]);
    }
    denkiGaisya_ = ReadDenkiGaisyaEntries();
    SetList(e, 1, kDenkiGaisya, JoinEntries(denkiGaisya_));
    if (use_.gas) {
        gasGaisya_ = ReadGasGaisyaEntries();
        SetList(e, 1, kGasGaisya, JoinEntries(gasGaisya_));
    }
    if (energyRyoNasi_) {
        // Set before the copies, so a set left half made by an error also counts as this window's
        // own and goes at close unless it is kept.
        madeTariffCopy_ = true;
        // Only oil and water can be copied here, as they need no supplier. Electricity and gas
        // wait for the stored IDs, which LoadSettei reads.
        OnTariffSet([] {
            CopyAburaRyoukin();
            CopyMizuRyoukin();
        });
    }
    // Has to follow the copies above, since the names come from the tariff set itself.
    SetAburaMizuList();
}

void frmCalcRunningCost::LoadSettei()
{
    settei_ = ReadSettei();
    const RunningCostSettei& s = settei_;
    vaSpread* e = ssEnergy;
    // A stored ID selects the entry carrying it, whatever its position; one
    // the list lacks stays shown by its number, and stored, until a pick.
    const auto show = [e](int row, int index, int stored) {
        ShowCellEntryOrKept(*e, 1, row, index, stored > 0 ? KeptValueText(stored) : std::string());
    };
    show(kDenkiGaisya, FindSupplierEntry(denkiGaisya_, s.denkiGaisyaID), s.denkiGaisyaID);
    if (use_.gas) {
        show(kGasGaisya, FindSupplierEntry(gasGaisya_, s.gasGaisyaID), s.gasGaisyaID);
        // The district list depends on the supplier, so it is filled before the stored district is
        // looked up in it.
        SetGasChikuList(s.gasGaisyaID);
        show(kGasChiku, FindSupplierEntry(gasChiku_, s.gasChikuID), s.gasChikuID);
    }
    // Oil and water are stored as positions counted from 1, with 0 for none: a stored 3 selects
    // combo entry 2, and 0 gives -1, no entry.
    if (use_.abura) show(kAbura, s.aburaIndex - 1, s.aburaIndex);
    if (use_.mizu) show(kMizu, s.mizuKihonIndex - 1, s.mizuKihonIndex);
    if (energyRyoNasi_) {
        // Called directly and not through CopyTariff: filling a missing tariff set is no act of
        // the user, so it neither keeps the set at close nor resets the stage. Errors go up to the
        // constructor and end the load.
        const TariffCopyResult denki = OnTariffSet([&] { return CopyDenkiRyoukin(s.denkiGaisyaID); });
        const TariffCopyResult gas = OnTariffSet([&] { return CopyGasRyoukin(s.gasGaisyaID, s.gasChikuID); });
        for (const TariffCopyResult* r : {&denki, &gas})
            for (const std::string& text : r->leftOut) MsgBox(text, vb::vbExclamation, kCaption);
    }
    SetDenkiKeiyakuData();
    SetGasKeiyakuList();
    vaSpread* d = ssEnergyDenki;
    for (int n = 1; n <= 3; ++n) {
        const bool exists = s.planExists[std::size_t(n - 1)];
        if (!exists) continue;
        const PlanSettei& p = s.plans[std::size_t(n - 1)];
        d->SetText(kBase, n, p.keiyakuDenryokuBase);
        // Written after SetDenkiKeiyakuData, whose pass over the rows handled them while their
        // power was still empty and wrote its own share. The stored share replaces that, and
        // KeiyakuRatioChanged below then chooses the contract with the real numbers.
        d->SetText(kRitu, n, std::to_string(p.keiyakuRitu));
        for (int g = 0; g < 2; ++g)
            if (!ssEnergyGas->LockedAt(g + 1, n))
                ssEnergyGas->SetComboCurSel(g + 1, n, p.gasKeiyakuIndex[std::size_t(g)] - 1);
    }
    // The coefficient 602 cell was filled with the grid: its change handling now.
    KeiyakuRatioChanged();
    for (int m = 1; m <= 12; ++m) ssKuucyouKikan->SetComboCurSel(1, m, s.kuucyou[std::size_t(m - 1)] ? 1 : 0);
    // Only a stored 2 selects the full-load-hours method; other values show the annual one.
    optEnergyCostCalcType[s.calcHouhou == 2 ? 1 : 0]->setChecked(true);
}

RunningCostSettei frmCalcRunningCost::Settei() const
{
    // Starts from the record as read, so fields that the window does not show are handed back
    // unchanged.
    RunningCostSettei s = settei_;
    vaSpread* e = ssEnergy;
    // A locked cell offers nothing to choose: it keeps what the project
    // stores, which no plan uses now (a window only looked at writes nothing).
    // So does a cell with no entry chosen: a stored value its list lacks is
    // kept until the user picks an entry.
    const auto supplier = [e](int row, int stored) {
        if (e->LockedAt(1, row) || e->ComboCurSel(1, row) < 0) return stored;
        // The ID is taken from the cell's text, not from the list position, so it does not depend
        // on the order of the entries.
        return SupplierEntryId(e->GetText(1, row));
    };
    const auto position = [e](int row, int stored) {
        if (e->LockedAt(1, row) || e->ComboCurSel(1, row) < 0) return stored;
        return e->ComboCurSel(1, row) + 1;
    };
    s.denkiGaisyaID = supplier(kDenkiGaisya, settei_.denkiGaisyaID);
    s.gasGaisyaID = supplier(kGasGaisya, settei_.gasGaisyaID);
    s.gasChikuID = supplier(kGasChiku, settei_.gasChikuID);
    s.aburaIndex = position(kAbura, settei_.aburaIndex);
    s.mizuKihonIndex = position(kMizu, settei_.mizuKihonIndex);
    s.calcHouhou = optEnergyCostCalcType[0]->isChecked() ? 1 : 2;
    for (int n = 1; n <= 3; ++n) {
        PlanSettei& p = s.plans[std::size_t(n - 1)];
        p.keiyakuRitu = int(Val(ssEnergyDenki->GetText(kRitu, n)));
        // The contract number that DenkiShareChanged left on the row.
        p.denkiKeiyakuIndex = ssEnergyDenki->GetRowItemData(n);
        for (int g = 0; g < 2; ++g) {
            if (ssEnergyGas->LockedAt(g + 1, n)) continue;  // as stored
            const int sel = ssEnergyGas->ComboCurSel(g + 1, n);
            p.gasKeiyakuIndex[std::size_t(g)] = sel >= 0 ? sel + 1 : 0;
        }
    }
    // Only entry 1 counts as on; the off entry and a month without a selection (-1) both give
    // false.
    for (int m = 1; m <= 12; ++m) s.kuucyou[std::size_t(m - 1)] = ssKuucyouKikan->ComboCurSel(1, m) > 0;
    return s;
}

void frmCalcRunningCost::StoreCoefficients()
{
    for (vaSpread* g : {ssEnergy, ssEnergyDenki, ssEnergyGas, ssKuucyouKikan})
        if (g->EditMode()) g->SetEditMode(false);  // an edit in progress counts as entered
    // Settings and coefficients are saved independently: if the first save fails, the second still
    // runs. The first error is kept and thrown again at the end, after the stage has been reset
    // for whatever was written.
    bool changed = false;
    std::exception_ptr failure;
    try {
        // A close stores what the user changed; a run takes what the window
        // shows (a contract it chose again from a changed power, say).
        if (loaded_ && (Running() || Settei() != shown_)) changed = WriteSettei(Settei());
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        // The save stands on the left of the "or" on purpose: the other way round, changed
        // settings would short-circuit it and the coefficients would not be saved.
        changed = SaveCoefficientGrid() || changed;
    } catch (...) {
        if (!failure) failure = std::current_exception();
    }
    // A run keeps the tariff set even when nothing changed, since its results are priced on it.
    if (changed || Running()) keepTariffCopy_ = true;
    if (changed) UpdateHeader([](BukkenHeaderRecord& h) { h.StageFlag(6).SetText("0"); });
    if (failure) std::rethrow_exception(failure);
}

// ---------------------------------------------------------------- buttons

bool frmCalcRunningCost::CheckEnergySettei()
{
    // Every choice not made is named as the window shows it (its panel, its
    // heading, the plan); the first is made active.
    unchosen_.clear();
    vaSpread* first = nullptr;
    int firstCol = 0, firstRow = 0;
    const auto unchosen = [&](vaSpread* g, int col, int row) {
        // Indexed by the grid's row, which counts from 1; the empty first text only fills index 0.
        static const char* const supply[] = {"", "電気 (電力会社)", "電気", "ガス (ガス会社)", "ガス (地区)", "油", "上水"};
        std::string word;
        if (g == ssEnergy)
            word = std::string("「供給区分」の「") + supply[row] + "」";
        else if (g == ssEnergyGas)
            word = "「ガス」の「契約種類」の" + Trim(ssEnergyDenki->GetText(0, row)) + " " + Trim(g->GetText(col, 0));
        else
            word = "「電気」の「契約電力」の" + Trim(g->GetText(0, row));
        unchosen_ += (unchosen_.empty() ? "" : "、") + word;
        // Later gaps add to the text but leave the first cell as the one to be made active.
        if (!first) first = g, firstCol = col, firstRow = row;
    };
    for (int row = 1; row <= ssEnergy->MaxRows(); ++row) {
        // Locked rows belong to energies no plan uses, and the kind of electricity supply is fixed
        // text without a selection; neither can be left open.
        if (ssEnergy->LockedAt(1, row) || ssEnergy->CellTypeAt(1, row) != spread::CellType::ComboBox) continue;
        if (ssEnergy->ComboCurSel(1, row) < 0) unchosen(ssEnergy, 1, row);
    }
    for (int col = 1; col <= ssEnergyGas->MaxCols(); ++col)
        for (int row = 1; row <= ssEnergyGas->MaxRows(); ++row)
            if (!ssEnergyGas->LockedAt(col, row) && ssEnergyGas->ComboCurSel(col, row) < 0)
                unchosen(ssEnergyGas, col, row);
    // A plan on electricity is priced under a contract: none chosen, no run.
    for (int row = 1; row <= ssEnergyDenki->MaxRows(); ++row)
        if (settei_.planExists[std::size_t(row - 1)] && !ssEnergyDenki->LockedAt(kRitu, row) &&
            ssEnergyDenki->GetRowItemData(row) <= 0)
            unchosen(ssEnergyDenki, kRitu, row);
    if (!first) return true;
    first->SetActiveCell(firstCol, firstRow);
    first->setFocus();
    // Lets the window draw the activated cell before the caller opens its message box over it.
    QCoreApplication::processEvents();
    return false;
}

bool frmCalcRunningCost::CheckBeforeRun()
{
    // A window that could not read the design shows no choices to check:
    // the cause is said again, never a choice it could not show.
    if (!loaded_) {
        std::string why = NotWholeDesignText({DesignCopy::Tatemono, DesignCopy::System});
        if (why.empty()) why = LostPlanSystemsText();
        if (why.empty())
            why = "設計条件のファイルを読めなかったため、エネルギーの設定を表示していません。"
                  "「ランニングコスト計算」を閉じて開き直してから、計算してください。";
        MsgBox(why, vb::vbCritical, kCaption);
        return false;
    }
    // The master may have been edited since the window last looked: its word is of now.
    if (loaded_) ShowTariffDifference();
    if (!CheckEnergySettei()) {
        // A choice whose list the tariff copy lost is the copy's fault, not a
        // choice left open: said as such with its step, and the results
        // priced on the copy as it was no longer stand, as after any run
        // refused over it.
        std::string copy = LostTariffWord();
        // LostTariffWord also returns nothing when the tariff set cannot be read. The file itself
        // is then checked, so an unreadable set is not reported as choices the user left open.
        if (copy.empty())
            if (const std::string path = NotWholeInput(WholeInput::EnergyRy, 0); !path.empty())
                copy = NotWholeInputText(WholeInput::EnergyRy, path);
        if (!copy.empty()) {
            MsgBox(copy, vb::vbCritical, kCaption);
            try {
                // A failure to reset the stage is told as well, but the run is refused either way.
                LeaveStageUndone(6);
            } catch (const std::exception& e) {
                ShowError(e);
            }
            return false;
        }
        MsgBox("エネルギーの設定を確認してください。\r\n" + unchosen_ + "が選ばれていません。", vb::vbCritical, kCaption);
        return false;
    }
    // The units' energy is read by their stored positions: never of a model the project did not choose.
    return ConfirmStoredModelsBeforeRun(kCaption);
}

void frmCalcRunningCost::AfterRun(bool committed)
{
    // Remarks are shown only for results that were committed; those of a stopped or failed run
    // would describe figures that do not exist.
    if (committed) ShowRunNotices(*notices_, kCaption);
    // Whatever the run said of the tariff set, the word says how it stands against the master now.
    if (loaded_) ShowTariffDifference();
}

// A remark left by the run is what marks it incomplete, so the engine must put nothing into the
// notices that does not limit the result.
bool frmCalcRunningCost::RunIncomplete() const { return !notices_->Empty(); }

void frmCalcRunningCost::cmdKuucyouKikanInit_Click()
{
    if (MsgBox("設定をマスターデータの値に戻します。\r\nよろしいですか?",
               vb::vbYesNo | vb::vbDefaultButton2 | vb::vbExclamation, kCaption) != vb::vbYes)
        return;
    // Read completely before the grid is touched, so an error leaves the months as they were.
    std::vector<std::pair<int, bool>> months;
    try {
        BusyCursor busy;
        months = ReadKuucyouKikanMaster(ReadChikuID());
    } catch (const std::exception& e) {
        ShowError(e);
        return;
    }
    vaSpread* k = ssKuucyouKikan;
    k->SetReDraw(false);
    // A month the master does not list keeps its setting, and numbers outside 1 to 12 are ignored.
    // Nothing is written yet: the months are stored with the other settings by StoreCoefficients.
    for (const auto& [month, on] : months)
        if (month >= 1 && month <= 12) k->SetComboCurSel(1, month, on ? 1 : 0);
    k->SetReDraw(true);
}

void frmCalcRunningCost::cmdZenfukaSoutouUntenJikan_Click()
{
    frmZenfukaSoutouUntenJikan dialog(this);
    if (dialog.Open()) dialog.exec();
}

TariffChoices frmCalcRunningCost::ShownTariffChoices() const
{
    // What the window shows chosen: a cell without a choice names nothing.
    const auto chosen = [](vaSpread* g, int col, int row) { return g->LockedAt(col, row) ? 0 : g->ComboCurSel(col, row) + 1; };
    TariffChoices c;
    // Electricity is charged in any case; the other three only when a plan uses them.
    c.Charged = {true, use_.gas, use_.abura, use_.mizu};
    c.DenkiGaisya = chosen(ssEnergy, 1, kDenkiGaisya) > 0;
    c.GasGaisya = chosen(ssEnergy, 1, kGasGaisya) > 0;
    c.Abura = chosen(ssEnergy, 1, kAbura);
    c.MizuKihon = chosen(ssEnergy, 1, kMizu);
    for (int n = 1; n <= 3; ++n) {
        // Missing plans get no entry, so an entry's place is not its plan number. With plans 1 and
        // 3 there are two entries, numbered 1 and 3.
        if (!settei_.planExists[std::size_t(n - 1)]) continue;
        TariffChoices::Plan& p = c.Plans.emplace_back();
        p.Number = n;
        for (int g = 0; g < 2; ++g) {
            p.Gas[std::size_t(g)] = use_.gasKind[std::size_t(n - 1)][std::size_t(g)];
            p.GasKeiyaku[std::size_t(g)] = chosen(ssEnergyGas, g + 1, n);
        }
        // The contract the window chooses again after the dialog's OK, from its power and share.
        vaSpread* d = ssEnergyDenki;
        // Power and share are passed on instead of the contract number, because new tariffs may
        // lead to another contract for the same power.
        p.DenkiPower = TariffNumber(d->GetText(kDouryoku, n));
        p.DenkiShare = Val(d->GetText(kRitu, n));
    }
    return c;
}

void frmCalcRunningCost::cmdEnergyRyoukin_Click()
{
    bool takeMaster = false;
    // The oil and water base charge chosen, where OK moved their rows (0: not saved).
    int abura = 0, mizu = 0;
    {
        frmEnergyRyoukin dialog(this);
        if (!dialog.Open()) return;
        // The gas, oil and water tabs appear only when their supply cell is open, that is, when a
        // plan uses the energy.
        dialog.EnergyTabVisible(2, !ssEnergy->LockedAt(1, kGasGaisya));
        dialog.EnergyTabVisible(3, !ssEnergy->LockedAt(1, kAbura));
        dialog.EnergyTabVisible(4, !ssEnergy->LockedAt(1, kMizu));
        const TariffChoices choices = ShownTariffChoices();
        dialog.SetChoices(choices);
        ShowTariffDifference();  // the master may have been edited since the window looked
        // The difference and the three IDs are held by value for the callback. The dialog uses it
        // while it is open, and tariffDifference_ may be replaced in that time.
        const TariffCopyDifference difference = tariffDifference_;
        const int denki = ChosenId(kDenkiGaisya, denkiGaisya_), gas = ChosenId(kGasGaisya, gasGaisya_),
                  chiku = ChosenId(kGasChiku, gasChiku_);
        dialog.ShowMasterDifference(TariffDifferenceWord(difference), [=](const std::string& bytes) {
            return TariffMasterChanges(bytes, denki, gas, chiku, difference);
        });
        // This window's word (the gas hint, a run's end) is not the dialog's.
        Messages().SetStatusMessage("", 0, false);
        const int result = dialog.exec();
        takeMaster = result == frmEnergyRyoukin::kTakeMaster;
        if (result == QDialog::Accepted) {
            // OK can move rows up in the tariff set, so the dialog's model is asked where the
            // chosen row now stands. It must be asked here, while the dialog still exists.
            abura = dialog.Model().PlaceAfterOk(EnergyRyoukinModel::Abura, choices.Abura);
            mizu = dialog.Model().PlaceAfterOk(EnergyRyoukinModel::Mizu, choices.MizuKihon);
        }
        // A copy this window made is kept once the user stored in it; a
        // dialog only looked at, or cancelled, leaves it to go at close.
        if (dialog.Stored()) keepTariffCopy_ = true;
    }
    if (ssEnergyGas->hasFocus()) Messages().SetStatusMessage(kGasHint, vb::vbInformation, true);
    // The dialog asked before it closed for the master's.
    if (takeMaster) TakeMasterTariffs();
    else ShowTariffDifference();
    // Done whatever way the dialog ended, so that the window shows the tariff set as it is now.
    SetDenkiKeiyakuData();
    // The rows chosen are followed where OK closed the gaps before them.
    RefreshAburaMizuList();
    // Comes after the refresh, which restores the old position and would otherwise win. The place
    // counts from 1: row 3 becomes entry 2, and 0 leaves the restored selection alone.
    if (abura > 0) ssEnergy->SetComboCurSel(1, kAbura, abura - 1);
    if (mizu > 0) ssEnergy->SetComboCurSel(1, kMizu, mizu - 1);
}

void frmCalcRunningCost::RefreshAburaMizuList()
{
    // Both positions are remembered first, because SetAburaMizuList empties the combos. Where
    // nothing was selected the stored position is tried, and the selections are put back even
    // after a failed read.
    const int abura = ssEnergy->ComboCurSel(1, kAbura), mizu = ssEnergy->ComboCurSel(1, kMizu);
    try {
        SetAburaMizuList();
    } catch (const std::exception& e) {
        ShowError(e);
    }
    ssEnergy->SetComboCurSel(1, kAbura, abura >= 0 ? abura : settei_.aburaIndex - 1);
    ssEnergy->SetComboCurSel(1, kMizu, mizu >= 0 ? mizu : settei_.mizuKihonIndex - 1);
}

std::string frmCalcRunningCost::LostTariffWord() const
{
    std::string lost;
    const auto name = [&](bool missing, const char* row) {
        if (missing) lost += (lost.empty() ? "" : "、") + std::string("「") + row + "」";
    };
    try {
        // Checked against the stored choices. An electricity supplier whose contract list is empty
        // counts as lost; without a stored supplier the list is not even read.
        name(settei_.denkiGaisyaID > 0 && OnTariffSet([] { return ReadDenkiKeiyakuList(); }).empty(), "電気");
        // Only what the user chose: a gas supplier not chosen yet (a new
        // project) has no kinds in the copy, and nothing is lost.
        if (use_.gas && settei_.gasGaisyaID > 0) {
            const std::size_t kinds = OnTariffSet([] { return ReadGasKeiyakuNames(); }).size();
            // Gas is lost when no kinds are left at all, or when a kind some plan uses is stored
            // beyond the end: a stored 4 with three kinds in the set.
            bool chosenLost = kinds == 0;
            for (int n = 1; n <= 3; ++n)
                for (int g = 0; g < 2; ++g)
                    if (use_.gasKind[std::size_t(n - 1)][std::size_t(g)] &&
                        settei_.plans[std::size_t(n - 1)].gasKeiyakuIndex[std::size_t(g)] > int(kinds))
                        chosenLost = true;
            name(chosenLost, "ガス");
        }
        if (use_.abura)
            name(settei_.aburaIndex > int(OnTariffSet([] { return ReadAburaNames(); }).size()), "油");
        if (use_.mizu)
            name(settei_.mizuKihonIndex > int(OnTariffSet([] { return ReadMizuKihonNames(); }).size()), "上水");
    } catch (const std::exception&) {
        return {};  // a tariff set that cannot be read is named by the step that reads it
    }
    if (lost.empty()) return {};
    // The steps the window shows: its master button only while the copy differs from the master.
    return "料金単価に、選ばれている " + lost + " の料金がありません。\r\n" +
           (cmdTariffMaster->isVisibleTo(this) ? std::string("「") + kTakeMasterTariffs + "」でマスターの料金を写すか、"
                                              : std::string()) +
           "「料金単価...」で入力するか、「供給区分」で選び直してから、計算してください。";
}

void frmCalcRunningCost::closeEvent(QCloseEvent* event)
{
    // The base class decides first whether the window may close; if it refuses, the tariff set and
    // the status message stay untouched.
    frmCalcWindow::closeEvent(event);
    if (event->isAccepted() && !closed_) {
        // Lets the clean-up run once and stops event from comparing a tariff set that may be gone.
        closed_ = true;
        // Only a set that this window made is removed, and only if no copy, stored change, run or
        // saving dialog asked to keep it. One that existed before the window opened stays.
        if (madeTariffCopy_ && !keepTariffCopy_) {
            std::error_code ec;
            // The overload with an error code does not throw, so a file that cannot be removed
            // does not disturb the closing.
            std::filesystem::remove(EnergyRyoPath(), ec);  // as it was: the next open copies it again
        }
        Messages().SetStatusMessage("", 0, false);
    }
}
