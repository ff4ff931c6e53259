/*
 * Shows one plan's annual energy table and lets the user step between plans. The combo, the arrows
 * and Enter on the open list all go through Run to frame_, which holds the selected plan and calls
 * ShowEnergyCost to fill the grid; Sync then sets the combo and arrows from frame_. The
 * constructor builds the controls before opening frame_, because the fill writes to them. When
 * Open gives a warning the window is marked as refused and closes when it is first shown.
 */
#include "cost/compare/frmEnergyHi.h"

#include "base/VrkError.h"
#include "core/UnchargedModeLoads.h"
#include "cost/compare/CostViewPanelsQt.h"
#include "cost/compare/EnergyCostCells.h"
#include "cost/compare/frmEnergyMonthly.h"
#include "cost/initial/IncompletePlans.h"
#include "platform/MessageService.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/ProgramPictures.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/WorkToolBar.h"
#include "platform/qt/WorkWindow.h"
#include "platform/qt/vaSpread.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace {

using dialogunits::Px;
using dialogunits::Py;
using dialogunits::Q;
using dialogunits::TwipsRect;

constexpr int kToolBarTwips = 495;
constexpr int kRowTwips = 240;
// Widths of the alternating columns: the odd ones hold quantities, the even ones charges.
constexpr int kQuantityTwips = 1032, kChargeTwips = 1332;
constexpr int kSectionLeft = 120, kSectionWidth = 1230, kItemWidth = 1230;
// The grid starts after the two heading columns, at 120 + 1230 + 1230 = 2580 twips.
constexpr int kGridLeft = kSectionLeft + kSectionWidth + kItemWidth;
constexpr int kHeadTop = 840;
constexpr int kUnchargedRows = 8;  // of the note under the grid shown at once; more scroll
const QColor kLockColor(0xFF, 0xFF, 0xE1);  // &HE1FFFF

// Qt reports the main Return key and the keypad's Enter as different keys; both count here. The
// event type is tested first because the cast holds only for key events.
bool IsEnter(QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

// The callback handed to frame_ uses the grid and its labels, so nothing may make frame_ fill a
// plan before BuildGrid has run.
frmEnergyHi::frmEnergyHi(QWidget* parent)
    : QWidget(parent), frame_(ResultFrameKind::Cost, "ENERGY.WK", {nullptr, [this] { ShowEnergyCost(); }, nullptr})
{
    setObjectName(QStringLiteral("frmEnergyHi"));
    setWindowTitle(Q(kCaption));
    setFont(VrkFont("ＭＳ Ｐゴシック", 9));
    const WorkToolBar bar = BuildWorkToolBar(this, kToolBarTwips);
    mnuFile = bar.mnuFile;
    mnuFileClose = bar.mnuFileClose;
    pnlToolBar_ = bar.panel;
    linToolBar_ = bar.line;
    cmdClose = bar.cmdClose;
    cmbPlan = bar.cmbPlan;
    mnuFileMonthly = new QAction(Q("月別(&M)..."), mnuFile);
    mnuFileMonthly->setObjectName(QStringLiteral("mnuFileMonthly"));
    // Both insertions go in front of the close entry, which gives the order monthly, separator,
    // close.
    mnuFile->insertAction(mnuFileClose, mnuFileMonthly);
    mnuFile->insertSeparator(mnuFileClose)->setObjectName(QStringLiteral("mnuFileSen"));

    cmdMonthly = new QPushButton(Q("月別"), pnlToolBar_);
    cmdMonthly->setObjectName(QStringLiteral("cmdMonthly"));
    cmdMonthly->setGeometry(TwipsRect(900, 60, 735, 375));
    // Without a focus policy, a click on the button leaves the keyboard focus where it was.
    cmdMonthly->setFocusPolicy(Qt::NoFocus);
    for (int i = 0; i < 2; ++i) {
        cmdArrow[std::size_t(i)] = new QToolButton(pnlToolBar_);
        QToolButton* a = cmdArrow[std::size_t(i)];
        a->setObjectName(QStringLiteral("cmdArrow%1").arg(i));
        a->setGeometry(TwipsRect(i == 0 ? 10860 : 11175, 120, 300, 300));
        a->setIcon(PlanArrowIcon(i == 1));
        a->setIconSize(QSize(7, 11));
        a->setFocusPolicy(Qt::NoFocus);
        // Arrow 0 steps back and arrow 1 steps forward. The focus then goes to the combo, so the
        // keyboard can carry on from there.
        connect(a, &QToolButton::clicked, this, [this, i] {
            Run([&] { frame_.Step(i); });
            cmbPlan->setFocus();
        });
    }
    BuildGrid(bar.client);

    // The list first: making it sends events to its combo.
    listView_ = cmbPlan->view();
    listView_->installEventFilter(this);
    cmbPlan->installEventFilter(this);
    // The activated signal comes only from the user's own choice, so Sync can set the index
    // without starting another fill.
    connect(cmbPlan, &QComboBox::activated, this, [this](int index) { Run([&] { frame_.ChoosePlan(index); }); });
    connect(cmdClose, &QPushButton::clicked, this, &frmEnergyHi::CloseWindow);
    connect(mnuFileClose, &QAction::triggered, this, &frmEnergyHi::CloseWindow);
    connect(cmdMonthly, &QPushButton::clicked, this, &frmEnergyHi::ShowMonthly);
    connect(mnuFileMonthly, &QAction::triggered, this, &frmEnergyHi::ShowMonthly);

    BusyCursor busy;
    // Stays empty when Open throws. The constructor then goes on to fill the list, and Sync shows
    // whatever state frame_ is left in.
    std::string warning;
    try {
        warning = frame_.Open();
    } catch (const VrkError& e) {
        // The first plan could not be read: the window stays with what it has.
        MsgBox(e.what(), vb::vbCritical, kCaption);
    }
    if (!warning.empty()) {
        MsgBox(warning, vb::vbExclamation, kCaption);
        // Returning here leaves the plan list empty and skips Sync; showEvent and ShowMonthly both
        // test this flag.
        refused_ = true;
        return;
    }
    // Adding the first entry to an empty combo makes it current by itself. Signals stay blocked
    // meanwhile, and Sync then sets the index that frame_ holds.
    cmbPlan->blockSignals(true);
    for (const ResultPlanEntry& e : frame_.Plans()) cmbPlan->addItem(Q(e.Text), e.Plan);
    cmbPlan->blockSignals(false);
    Sync();
}

frmEnergyHi::~frmEnergyHi() = default;

// Lays out the grid first and hangs the rest on it: headings, section labels and notes take their
// edges from the grid's real pixel sizes. Any shift of the grid must therefore come before those
// edges are computed.
void frmEnergyHi::BuildGrid(QWidget* client)
{
    vaSpread* g = ssEnergy = new vaSpread(client);
    g->setObjectName(QStringLiteral("ssEnergy"));
    g->setFont(VrkFont("ＭＳ ゴシック", 9));
    g->SetMaxCols(EnergyCostTable::Cols);
    g->SetMaxRows(EnergyCostTable::Rows);
    g->SetRowHidden(0, true);
    g->SetColHidden(0, true);
    g->SetRowHeight(-1, kRowTwips);
    for (int c = 1; c <= EnergyCostTable::Cols; ++c) g->SetColWidth(c, c % 2 ? kQuantityTwips : kChargeTwips);
    // Row and column -1 select the whole sheet, so the alignment and the lock set in block mode
    // reach all the cells at once.
    g->SetCol(-1), g->SetCol2(-1), g->SetRow(-1), g->SetRow2(-1), g->SetBlockMode(true);
    g->SetTypeHAlign(spread::HAlign::Right);
    g->SetLock(true);
    g->SetBlockMode(false);
    // The long texts run over the empty cells beside them.
    auto spanLeft = [g](int row, int col, int cols) {
        // setSpan counts rows and columns from 0, SetCol and SetRow from 1.
        g->setSpan(row - 1, col - 1, 1, cols);
        g->SetCol(col), g->SetRow(row), g->SetTypeHAlign(spread::HAlign::Left);
    };
    // Rows 1 and 2 get one text across both systems' four columns and another across the total's
    // two. Rows 8, 9 and 14 below get one text for each pair of columns.
    for (int row : {1, 2}) spanLeft(row, 1, 4), spanLeft(row, 5, 2);
    for (int row : {8, 9, 14})
        for (int col : {1, 3, 5}) spanLeft(row, col, 2);
    g->SetLockBackColor(kLockColor);
    g->SetOperationMode(spread::OperationModeRead);
    g->SetAutoSize(true);
    g->SetVisibleRows(EnergyCostTable::Rows);
    // Two heading rows of the grid's row height stand above it.
    const int unit = g->rowHeight(0);
    g->move(Px(kGridLeft), Py(kHeadTop) + 2 * unit);
    const int left = Px(kSectionLeft), itemLeft = Px(kSectionLeft + kSectionWidth);
    // The left edge of the column after the last is the right edge of the grid.
    const int right = GridColLeft(g, EnergyCostTable::Cols + 1);
    // The note of a plan charged without something stands above the
    // headings on as many lines as it takes, said whole: the grid and its
    // headings stand lower by the lines past the first.
    lblIncomplete = new QLabel(Q(kIncompleteNote), client);
    lblIncomplete->setWordWrap(true);
    // Leaves 1800 twips at the right for the unit label, which stands on the same line as the
    // note.
    const int noteWidth = right - Px(1800) - left;
    // Never less than one row. With a row of 16 pixels and a note needing 32, the grid moves down
    // by 16; a note of one line moves nothing.
    const int noteHeight = std::max(unit, lblIncomplete->heightForWidth(noteWidth));
    g->move(g->x(), g->y() + noteHeight - unit);

    // Read only after the grid has been moved for the note, as the headings and both labels above
    // them are placed from it.
    const int headTop = g->y() - 2 * unit;
    const int headWidth = GridColLeft(g, 1) - left;
    ClickLabel* title = HeadingPanel(client, "種類", QRect(left, headTop, headWidth, 2 * unit));
    title->setObjectName(QStringLiteral("pnlTitle0"));
    title->Clicked = [this] { ssEnergy->setFocus(); };
    const char* systems[] = {"メインシステム", "サブシステム", "計"};
    for (int i = 0; i < 3; ++i) {
        // Each system takes two columns: i = 1 covers columns 3 and 4, with the quantity in 3 and
        // the charge in 4.
        HeadingPanel(client, systems[i], GridCols(g, 2 * i + 1, 2 * i + 2, headTop, unit));
        HeadingPanel(client, "使用量", GridCols(g, 2 * i + 1, 2 * i + 1, headTop + unit, unit));
        HeadingPanel(client, "料金", GridCols(g, 2 * i + 2, 2 * i + 2, headTop + unit, unit));
    }
    auto* tani = new QLabel(Q("単位 [円/年]"), client);
    tani->setObjectName(QStringLiteral("lblTani"));
    tani->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    tani->setGeometry(right - Px(1800), headTop - unit - 2, Px(1800), unit);
    lblIncomplete->setObjectName(QStringLiteral("lblIncomplete"));
    lblIncomplete->setStyleSheet(QStringLiteral("color: rgb(204, 0, 0);"));
    lblIncomplete->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    // Ends 2 pixels above the headings, level with the unit label, and grows upwards when it has
    // more lines.
    lblIncomplete->setGeometry(left, headTop - noteHeight - 2, noteWidth, noteHeight);
    // Hidden until a plan needs it. Its room stays reserved, so the grid does not jump when the
    // plan changes.
    lblIncomplete->setVisible(false);
    lblUncharged = UnchargedNoteLabel(client);
    PlaceUnchargedNote(lblUncharged, QRect(left, g->y() + g->height() + unit / 2, right - left, kUnchargedRows * unit),
                       kUnchargedRows);

    // The ranges follow on from one another over rows 1 to 17; row 18 is the total and has a
    // heading across both columns.
    const struct {
        const char* text;
        int first, last;
    } sections[] = {{" 電気 [kwh]", 1, 7}, {" ガス [m3]", 8, 12}, {" 油 [L]", 13, 13}, {" 水 [m3]", 14, 17}};
    for (const auto& sec : sections)
        HeadingPanel(client, sec.text, GridRows(g, sec.first, sec.last, left, itemLeft - left),
                     Qt::AlignLeft | Qt::AlignVCenter);
    pnlTotal = HeadingPanel(client, "合  計", GridRows(g, 18, 18, left, headWidth));
    // Entry r - 1 names grid row r, so the order must match both the section ranges above and the
    // rows of EnergyCostTable.
    const char* items[] = {"契約種類", "契約容量", "夏季業務用", "夏季深夜", "他季業務用", "他季深夜",
                           "小計",     "契約種類", "設備容量",   "夏季",     "その他季",   "小計",
                           "小計",     "契約種類", "上水",       "下水",     "小計"};
    for (int r = 1; r <= 17; ++r)
        HeadingPanel(client, items[r - 1], GridRows(g, r, r, itemLeft, GridColLeft(g, 1) - itemLeft),
                     Qt::AlignLeft | Qt::AlignVCenter);
}

// Fills the window for frame_'s selected plan. Grid, notes and total heading are reset before
// anything is read, because an error raised while reading leaves the function at once and is
// reported by the caller.
void frmEnergyHi::ShowEnergyCost()
{
    vaSpread* g = ssEnergy;
    // A plan that cannot be shown leaves no other plan's figures under its name.
    g->ClearText(1, 1, EnergyCostTable::Cols, EnergyCostTable::Rows);
    lblIncomplete->setVisible(false);
    SetUnchargedNote(lblUncharged, {});
    pnlTotal->setText(Q("合  計"));
    const EnergyCostTable t = EnergyCostCells(frame_.SelectedPlan());
    // Charged without something: the plan's figures and its total are marked.
    const bool incomplete = IsPlanIncomplete(frame_.SelectedPlan());
    lblIncomplete->setVisible(incomplete);
    // The heading is set in both cases, so the mark does not stay on when the next plan is
    // complete.
    pnlTotal->setText(Q(incomplete ? std::string("合  計 ") + kIncompleteTag : std::string("合  計")));
    // What the plan leaves out, then what its running cost leaves to be said.
    std::vector<std::string> note = IncompleteNote({frame_.SelectedPlan()}, false);
    for (std::string& row : RunningCostNote({frame_.SelectedPlan()}, false)) note.push_back(std::move(row));
    SetUnchargedNote(lblUncharged, note);
    // Drawing is held back until the 18 by 6 cells are filled, so the grid repaints once.
    g->SetReDraw(false);
    for (int r = 1; r <= EnergyCostTable::Rows; ++r)
        for (int c = 1; c <= EnergyCostTable::Cols; ++c) g->SetText(c, r, t.At(r, c));
    g->SetReDraw(true);
}

// Carries out a plan change under the busy cursor and reports its error. Sync follows on failure
// as well, which brings the combo back to the plan frame_ really holds.
template <class Action>
void frmEnergyHi::Run(Action action)
{
    {
        BusyCursor busy;
        try {
            action();
        } catch (const VrkError& e) {
            MsgBox(e.what(), vb::vbCritical, kCaption);
        }
    }
    Sync();
}

void frmEnergyHi::Sync()
{
    cmbPlan->blockSignals(true);
    cmbPlan->setCurrentIndex(frame_.PlanIndex());
    cmbPlan->blockSignals(false);
    cmdArrow[0]->setEnabled(frame_.PreviousEnabled(true));
    cmdArrow[1]->setEnabled(frame_.NextEnabled(true));
}

// Opens the monthly view on the plan selected here. The dialog gets its own copy of the list, so
// moving between plans there does not change this window's plan.
void frmEnergyHi::ShowMonthly()
{
    // Without plans there is no entry the dialog could start from.
    if (refused_ || frame_.Plans().empty()) return;
    frmEnergyMonthly dialog(this);
    dialog.Prepare(frame_.Plans(), frame_.PlanIndex());
    dialog.exec();
}

bool frmEnergyHi::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cmbPlan && IsEnter(event)) {
        // Enter on the closed list opens it.
        cmbPlan->showPopup();
        listDropped_ = true;
        // Returning true keeps the key from the combo's own handling.
        return true;
    }
    if (watched == listView_ && IsEnter(event)) {
        // Enter on the open list takes the entry and moves on to the grid.
        const int row = cmbPlan->view()->currentIndex().row();
        // The highlighted row was read before the list closes. It is -1 when nothing is
        // highlighted, and then the plan stays as it is.
        cmbPlan->hidePopup();
        listDropped_ = false;
        if (row >= 0) Run([&] { frame_.ChoosePlan(row); });
        ssEnergy->setFocus();
        return true;
    }
    if (watched == cmbPlan && event->type() == QEvent::FocusOut) listDropped_ = false;
    return QWidget::eventFilter(watched, event);
}

void frmEnergyHi::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A refused window closes at its first showing.
    StartWorkWindow(this, refused_);
}

void frmEnergyHi::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A minimized window has no useful width to lay the tool bar out by.
    if (isMinimized()) return;
    const int w = width();
    pnlToolBar_->setGeometry(0, 0, w, Py(kToolBarTwips));
    linToolBar_->setGeometry(0, pnlToolBar_->y() + pnlToolBar_->height(), w, 2);
}

void frmEnergyHi::CloseWindow()
{
    CloseWorkWindow(this);
}

// Nothing can be edited here, so the window closes without asking.
void frmEnergyHi::closeEvent(QCloseEvent* event)
{
    event->accept();
}
