/*
 * Shows the monthly table of one plan and one system in a modal dialog. Plan changes arrive at
 * PlanClick and system changes at OptionClick; each compares the wanted pair with the pair shown
 * last and calls ShowMonthly only when it differs. Prepare must run before exec, as it fills the
 * plan list and triggers the first fill. An event filter moves the focus along with Enter, from
 * the plan list to the options and on to the grid.
 */
#include "cost/compare/frmEnergyMonthly.h"

#include "base/VrkError.h"
#include "core/UnchargedModeLoads.h"
#include "cost/compare/CostViewPanelsQt.h"
#include "cost/compare/MonthlyEnergyCells.h"
#include "platform/MessageService.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/ProgramPictures.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/modWindowPlacement.h"
#include "platform/qt/vaSpread.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

using dialogunits::Px;
using dialogunits::Py;
using dialogunits::Q;
using dialogunits::TwipsRect;

constexpr int kRowTwips = 240, kMonthTwips = 780;
constexpr int kLeft = 120, kColA = 660, kColB = 300, kColC = 300, kColD = 1140;
// The row headings take four columns, so the grid starts at 120 + 660 + 300 + 300 + 1140 = 2520
// twips.
constexpr int kGridLeft = kLeft + kColA + kColB + kColC + kColD;
constexpr int kHeadTop = 720;
constexpr int kUnchargedRows = 4;  // of the note under the hours' note shown at once; more scroll
const QColor kLockColor(0xFF, 0xFF, 0xE1);  // &HE1FFFF

// Covers the main Return key and the keypad's Enter, which Qt tells apart. Testing the type first
// makes the cast valid.
bool IsEnter(QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

// Places the controls from the top down: the notes are set below the finished grid and the
// window's fixed size follows from the last note. The dialog is centred only once that size is
// known.
frmEnergyMonthly::frmEnergyMonthly(QWidget* owner) : QDialog(owner), owner_(owner)
{
    setObjectName(QStringLiteral("frmEnergyMonthly"));
    setWindowTitle(Q(kCaption));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    setFont(VrkFont("ＭＳ Ｐゴシック", 9));

    cmdClose = new QPushButton(Q("閉じる"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(TwipsRect(kLeft, 120, 735, 375));
    // A dialog's push buttons are auto-default, so Enter could press this one and close the
    // window. Here Enter is needed for moving between the controls.
    cmdClose->setAutoDefault(false);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    auto* fram = new QFrame(this);
    fram->setObjectName(QStringLiteral("framNetugenSyurui"));
    fram->setFrameShape(QFrame::Box);
    fram->setFrameShadow(QFrame::Sunken);
    fram->setGeometry(TwipsRect(1020, 60, 1995, 495));
    const char* names[] = {"メイン", "サブ"};
    for (int i = 0; i < 2; ++i) {
        QRadioButton* o = optNetugen[std::size_t(i)] = new QRadioButton(Q(names[i]), fram);
        o->setObjectName(QStringLiteral("optNetugen%1").arg(i));
        o->setGeometry(TwipsRect(i == 0 ? 180 : 1140, 120, i == 0 ? 855 : 735, 255));
        o->installEventFilter(this);
        // A change of option toggles both buttons, one off and one on; only the one switched on is
        // acted upon.
        connect(o, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) OptionClick(i);
        });
    }

    cmbPlan = new QComboBox(this);
    cmbPlan->setObjectName(QStringLiteral("cmbPlan"));
    // Lines the combo and arrows up with the grid's right edge: 2520 + 12 * 780 - 1095 - 660 =
    // 10125. The second arrow then starts at 11580 and ends at 11880, where the twelve months end
    // too.
    const int planLeft = kGridLeft + 12 * kMonthTwips - 1095 - 660;
    cmbPlan->setGeometry(TwipsRect(planLeft, 180, 1095, 300));
    // The list first: making it sends events to its combo.
    listView_ = cmbPlan->view();
    listView_->installEventFilter(this);
    cmbPlan->installEventFilter(this);
    connect(cmbPlan, &QComboBox::activated, this, &frmEnergyMonthly::PlanClick);
    for (int i = 0; i < 2; ++i) {
        QToolButton* a = cmdArrow[std::size_t(i)] = new QToolButton(this);
        a->setObjectName(QStringLiteral("cmdArrow%1").arg(i));
        a->setGeometry(TwipsRect(planLeft + 1140 + 315 * i, 180, 300, 300));
        a->setIcon(PlanArrowIcon(i == 1));
        a->setIconSize(QSize(7, 11));
        a->setFocusPolicy(Qt::NoFocus);
        connect(a, &QToolButton::clicked, this, [this, i] {
            // The step stops at either end of the list and does not wrap round.
            const int index = cmbPlan->currentIndex() + (i == 1 ? 1 : -1);
            if (index >= 0 && index < cmbPlan->count()) {
                // Setting the index in code does not send activated, so PlanClick has to be called
                // by hand.
                cmbPlan->setCurrentIndex(index);
                PlanClick(index);
            }
            cmbPlan->setFocus();
        });
    }
    BuildGrid();
    // Taken after BuildGrid, when the grid has its final place and automatic size.
    const QRect grid = ssMonthly->geometry();
    lblSoutouJikan = new QLabel(Q(kSoutouJikanNote), this);
    lblSoutouJikan->setObjectName(QStringLiteral("lblSoutouJikan"));
    lblSoutouJikan->setGeometry(Px(kLeft), grid.bottom() + Py(60), grid.right() - Px(kLeft), Py(kRowTwips));
    // Room for what the day's mode left uncharged, so that the window keeps its size from plan to plan.
    lblUncharged = UnchargedNoteLabel(this);
    const QRect note = PlaceUnchargedNote(lblUncharged,
                                          QRect(Px(kLeft), lblSoutouJikan->geometry().bottom() + Py(60),
                                                grid.right() - Px(kLeft), Py(kUnchargedRows * kRowTwips)),
                                          kUnchargedRows);
    // Leaves the same 120-twip margin to the right of the grid and below the note.
    setFixedSize(grid.right() + Px(kLeft), note.bottom() + Py(kLeft));
    CenterForm(this, owner ? owner->window() : nullptr);
    FitFormToWorkArea(this);
}

frmEnergyMonthly::~frmEnergyMonthly() = default;

void frmEnergyMonthly::BuildGrid()
{
    vaSpread* g = ssMonthly = new vaSpread(this);
    g->setObjectName(QStringLiteral("ssMonthly"));
    g->setFont(VrkFont("ＭＳ ゴシック", 9));
    g->SetMaxCols(MonthlyEnergyTable::Cols);
    g->SetMaxRows(MonthlyEnergyTable::Rows);
    g->SetColHidden(0, true);
    g->SetRowHeight(-1, kRowTwips);
    g->SetRowHeight(0, kRowTwips);
    for (int c = 1; c <= 12; ++c) {
        g->SetColWidth(c, kMonthTwips);
        // Row 0 is the grid's own heading row; column c is calendar month c.
        g->SetText(c, 0, std::to_string(c) + "月");
    }
    g->SetCol(-1), g->SetCol2(-1), g->SetRow(-1), g->SetRow2(-1), g->SetBlockMode(true);
    g->SetTypeHAlign(spread::HAlign::Right);
    g->SetLock(true);
    g->SetBlockMode(false);
    g->SetLockBackColor(kLockColor);
    g->SetOperationMode(spread::OperationModeRead);
    g->SetAutoSize(true);
    g->SetVisibleRows(MonthlyEnergyTable::Rows);
    const int unit = g->rowHeight(0);
    // Moved down by one row to leave room for the heading above the months.
    g->move(Px(kGridLeft), Py(kHeadTop) + unit);

    // "使用量" over the month headings, "種類" over the row headings.
    const int headTop = g->y() - unit;
    // The five edges of the row headings: a to b is the energy kind, b to c the primary side, c to
    // d day or night, d to e the single item.
    const int a = Px(kLeft), b = Px(kLeft + kColA), c = Px(kLeft + kColA + kColB),
              d = Px(kLeft + kColA + kColB + kColC), e = GridColLeft(g, 1);
    ClickLabel* title = HeadingPanel(this, "種類", QRect(a, headTop, e - a, GridRowTop(g, 1) - headTop));
    title->setObjectName(QStringLiteral("pnlTitle0"));
    title->Clicked = [this] { ssMonthly->setFocus(); };
    HeadingPanel(this, "使用量", GridCols(g, 1, 12, headTop, unit));

    HeadingPanel(this, "電気 [kw]", GridRows(g, 1, 12, a, b - a))->setWordWrap(true);
    HeadingPanel(this, "１\n次\n側", GridRows(g, 1, 8, b, c - b));
    HeadingPanel(this, "昼\n間", GridRows(g, 1, 4, c, d - c));
    HeadingPanel(this, "夜\n間", GridRows(g, 5, 8, c, d - c));
    // The secondary side has no split into day and night, so its heading runs on over that column.
    HeadingPanel(this, "２\n次\n側", GridRows(g, 9, 11, b, d - b));
    HeadingPanel(this, "小計", GridRows(g, 12, 12, b, e - b));
    HeadingPanel(this, "ガス[m3]", GridRows(g, 13, 14, a, d - a));
    HeadingPanel(this, "油[L]", GridRows(g, 15, 15, a, e - a));
    HeadingPanel(this, "水[m3]", GridRows(g, 16, 17, a, d - a));
    // Rows 12 and 15 are missing on purpose: their headings above already reach the grid's edge.
    // The other rows must match those MonthlyEnergyCells writes to.
    const struct {
        int row;
        const char* text;
    } items[] = {{1, "冷房運転[h]"}, {2, "暖房運転[h]"}, {3, "夏季"},  {4, "他季"},  {5, "冷房運転[h]"},
                 {6, "暖房運転[h]"}, {7, "夏季"},        {8, "他季"},  {9, "運転時間[h]"}, {10, "夏季"},
                 {11, "他季"},       {13, "夏季"},       {14, "他季"}, {16, "上水"},  {17, "下水"}};
    for (const auto& item : items)
        HeadingPanel(this, item.text, GridRows(g, item.row, item.row, d, e - d), Qt::AlignLeft | Qt::AlignVCenter);
}

// Sets the plan before the system. While previousSystem_ is still -1, PlanClick only records the
// plan, and checking the first option then fills the table once for the complete pair.
void frmEnergyMonthly::Prepare(const std::vector<ResultPlanEntry>& plans, int index)
{
    cmbPlan->clear();
    for (const ResultPlanEntry& e : plans) cmbPlan->addItem(Q(e.Text), e.Plan);
    cmbPlan->setCurrentIndex(index);
    PlanClick(index);
    optNetugen[0]->setChecked(true);
}

// An index outside the list, such as -1 for an empty one, changes nothing.
void frmEnergyMonthly::PlanClick(int index)
{
    if (index < 0 || index >= cmbPlan->count()) return;
    currentPlan_ = cmbPlan->itemData(index).toInt();
    // No fill happens before an option has been chosen, because the system to show is not settled
    // until then.
    if (previousSystem_ != -1 && (currentPlan_ != previousPlan_ || currentSystem_ != previousSystem_)) ShowMonthly();
    SetArrowButtons();
    // Updated after the comparison; setting it earlier would hide the change from the test above.
    previousPlan_ = currentPlan_;
}

void frmEnergyMonthly::OptionClick(int system)
{
    currentSystem_ = system;
    if (system != previousSystem_ || currentPlan_ != previousPlan_) ShowMonthly();
    previousSystem_ = system;
    // Set only by a mouse press on the other option. A choice made with the mouse sends the focus
    // to the grid, while one made with the arrow keys leaves it on the options.
    if (mouseDown_) {
        mouseDown_ = false;
        ssMonthly->setFocus();
    }
}

// Reads the table of the current plan and system and writes all its cells, blank ones included, so
// nothing of the previous view remains.
void frmEnergyMonthly::ShowMonthly()
{
    BusyCursor busy;
    // Stays blank when the read fails. The loop below then empties the grid, so the old figures do
    // not stand under the newly chosen plan.
    MonthlyEnergyTable t;
    try {
        t = MonthlyEnergyCells(currentPlan_, currentSystem_);
    } catch (const VrkError& e) {
        MsgBox(e.what(), vb::vbCritical, kCaption);
    }
    ++fills_;
    vaSpread* g = ssMonthly;
    g->SetReDraw(false);
    for (int r = 1; r <= MonthlyEnergyTable::Rows; ++r)
        for (int c = 1; c <= MonthlyEnergyTable::Cols; ++c) g->SetText(c, r, t.At(r, c));
    g->SetReDraw(true);
    // What the day's mode left uncharged of the shown system's loads.
    SetUnchargedNote(lblUncharged, RunningCostNoteOfSystem(currentPlan_, currentSystem_ + 1));
    // A supplier's unusable months are told once; every month then counts as summer.
    for (const SeasonFlags* f : {&t.denki, &t.gas})
        if (!f->error.empty() && !errorShown_) {
            // Set before the message and shared by both suppliers: electricity comes first in the
            // loop, and once its error is told the gas error is not shown as well.
            errorShown_ = true;
            MsgBox(f->error, vb::vbExclamation, kCaption);
        }
}

// With 3 plans, index 0 turns the back arrow off and index 2 the forward arrow.
void frmEnergyMonthly::SetArrowButtons()
{
    const int index = cmbPlan->currentIndex();
    cmdArrow[0]->setEnabled(index > 0);
    cmdArrow[1]->setEnabled(index + 1 != cmbPlan->count());
}

bool frmEnergyMonthly::eventFilter(QObject* watched, QEvent* event)
{
    // Enter on the closed combo opens its list; the key is used up here so that nothing else acts
    // on it.
    if (watched == cmbPlan && IsEnter(event)) {
        cmbPlan->showPopup();
        listDropped_ = true;
        return true;
    }
    if (watched == listView_ && IsEnter(event)) {
        // Enter after a choice from the list moves on to the chosen option.
        const int row = cmbPlan->view()->currentIndex().row();
        cmbPlan->hidePopup();
        listDropped_ = false;
        // Without a highlighted row the plan is kept, but the focus still moves on.
        if (row >= 0) {
            cmbPlan->setCurrentIndex(row);
            PlanClick(row);
        }
        // Goes to the checked option, since focusing the other would part the focus from the
        // system shown.
        optNetugen[optNetugen[1]->isChecked() ? 1 : 0]->setFocus();
        return true;
    }
    if (watched == cmbPlan && event->type() == QEvent::FocusOut) listDropped_ = false;
    for (int i = 0; i < 2; ++i) {
        if (watched != optNetugen[std::size_t(i)]) continue;
        // Last step of the Enter path: from either option into the grid.
        if (IsEnter(event)) {
            ssMonthly->setFocus();
            return true;
        }
        // Notes that a mouse choice is under way. The option toggles only later, on release, and
        // OptionClick then reads the flag.
        if (event->type() == QEvent::MouseButtonPress) {
            mouseDown_ = true;
            // A click on the option already shown toggles nothing, so OptionClick would not run;
            // the focus goes to the grid right here.
            if (i == previousSystem_) {
                mouseDown_ = false;
                ssMonthly->setFocus();
            }
        }
        // Drops the mark when the option loses the focus, so that a press that came to nothing
        // does not affect a later choice by keyboard.
        if (event->type() == QEvent::FocusOut) mouseDown_ = false;
    }
    return QDialog::eventFilter(watched, event);
}
