/*
 * Shows the initial cost of one plan at a time in a locked grid under hand-placed title panels,
 * and opens the breakdown editor for it. The model holds the plan list, the chosen plan and the
 * cell texts; user choices go through Choose, which changes the model and then redraws with
 * ShowPlan. While the editor is open, child_ points to it, this window is hidden and no plan is
 * chosen. The editor hands back with ReturnSelection and TerminateChild, and closing this window
 * closes the editor first and then recomputes the totals.
 */
#include "cost/initial/frmInitialCost.h"

#include "base/VrkError.h"
#include "core/modUtilitiesSettings.h"
#include "cost/initial/IncompletePlans.h"
#include "cost/initial/clsCalcTotalCost.h"
#include "platform/KeyCodes.h"
#include "platform/MessageService.h"
#include "platform/qt/ChildMenus.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/ProgramPictures.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/WorkToolBar.h"
#include "platform/qt/WorkWindow.h"
#include "platform/qt/vaSpread.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

namespace {

using dialogunits::Px;
using dialogunits::Py;
using dialogunits::Q;
using dialogunits::TwipsRect;
using V = InitialCostView;

constexpr int kToolBarTwips = 495;
constexpr int kGridLeft = 300, kGridTop = 1440;
constexpr int kTitleLevel = 300;
// Widths by grid column in twips; index 0 is the row heading, which carries the No title.
constexpr int kWidths[] = {405, 3765, 1605, 1605, 1605};
const QColor kLockColor(255, 255, 225);

// A title panel over columns first..last, on the upper, lower or both levels.
struct Title {
    const char* text;
    int first, last;
    bool upper, lower;
};
// BuildTitles and PlaceTitles pair these with pnlTitle by position, so both must have the same
// length. The heading イニシャルコスト spans columns 2 to 4 on the upper level, and its three parts stand
// under it on the lower one.
constexpr Title kTitles[6] = {
    {"No", 0, 0, true, true},       {"名称", 1, 1, true, true}, {"イニシャルコスト", 2, 4, true, false},
    {"メイン", 2, 2, false, true}, {"サブ", 3, 3, false, true}, {"計", 4, 4, false, true},
};

// A static inside a function is made at its first use, so the factory can be registered at any
// point of the program's start. As long as it is empty, OpenUchiwake does nothing.
frmInitialCost::UchiwakeFactory& Factory()
{
    static frmInitialCost::UchiwakeFactory factory;
    return factory;
}

// Covers both the main Return key and the Enter key of the number pad. The type is tested first
// because the cast holds only for key events.
bool IsEnter(QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

void frmInitialCost::SetUchiwakeFactory(UchiwakeFactory factory) { Factory() = std::move(factory); }

frmInitialCost::frmInitialCost(QWidget* parent) : QWidget(parent)
{
    BusyCursor busy;
    setObjectName(QStringLiteral("frmInitialCost"));
    setWindowTitle(Q(V::kCaption));
    setFont(VrkFont("ＭＳ Ｐゴシック", 9));
    BuildWindow();
    resize(Px(11880), Py(5400));

    // The two texts lead to different ends. A returned warning refuses the window: it is shown,
    // the plan list stays empty and the constructor stops. A thrown failure is kept until the list
    // and the empty plan are drawn, and the window stays open.
    std::string warning;
    std::string failure;
    try {
        warning = model_.Open();
    } catch (const VrkError& e) {
        failure = e.what();  // the list stands; the plan shows empty
    }
    if (!warning.empty()) {
        MsgBox(warning, vb::vbExclamation, V::kCaption);
        unloaded_ = true;  // a refused window closes and recomputes nothing
        return;
    }
    {
        // A combo box selects its first entry by itself when it is filled. Signals are held back
        // meanwhile, and ShowPlan then sets the entry the model has chosen.
        const QSignalBlocker block(cmbPlan);
        for (const ResultPlanEntry& e : model_.Plans()) cmbPlan->addItem(Q(e.Text), e.Plan);
    }
    ShowPlan();
    if (!failure.empty()) MsgBox(failure, vb::vbCritical, V::kCaption);
}

frmInitialCost::~frmInitialCost() = default;

void frmInitialCost::BuildWindow()
{
    const WorkToolBar bar = BuildWorkToolBar(this, kToolBarTwips);
    mnuFile = bar.mnuFile;
    mnuFileClose = bar.mnuFileClose;
    client_ = bar.client;
    pnlToolBar_ = bar.panel;
    cmdClose = bar.cmdClose;
    cmbPlan = bar.cmbPlan;
    linToolBar_ = bar.line;
    linToolBar_->setGeometry(0, Py(kToolBarTwips), Px(12000), 2);

    mnuFileUchiwake = new QAction(Q("内訳(&U)"), mnuFile);
    mnuFileUchiwake->setObjectName(QStringLiteral("mnuFileUchiwake"));
    // Both insertions go before the close entry, which gives the breakdown, a separator and then
    // close.
    mnuFile->insertAction(mnuFileClose, mnuFileUchiwake);
    mnuFile->insertSeparator(mnuFileClose);

    cmdUchiwake = new QPushButton(Q("内訳"), pnlToolBar_);
    cmdUchiwake->setObjectName(QStringLiteral("cmdUchiwake"));
    cmdUchiwake->setGeometry(TwipsRect(915, 60, 735, 375));
    // The button takes no focus, so the grid keeps its focus and its active cell when it is
    // clicked.
    cmdUchiwake->setFocusPolicy(Qt::NoFocus);

    for (int i = 0; i < 2; ++i) {
        QToolButton* b = cmdArrow[std::size_t(i)] = new QToolButton(pnlToolBar_);
        b->setObjectName(QStringLiteral("cmdArrow%1").arg(i));
        b->setGeometry(TwipsRect(i == 0 ? 10860 : 11175, 120, 300, 300));
        b->setIcon(PlanArrowIcon(i == 1));
        b->setIconSize(QSize(7, 11));
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, i] {
            // Arrow 0 steps back and arrow 1 forward, as ShowPlan enables them. Choose runs the
            // action at once, so stepped is set when it returns; it stays false if Step throws,
            // and the focus then does not move.
            bool stepped = false;
            Choose([&] { stepped = model_.Step(i); });
            if (stepped) ssInitialCost->setFocus();
        });
    }

    lblTani = new QLabel(Q("単位 [円]"), client_);
    lblTani->setObjectName(QStringLiteral("lblTani"));
    lblTani->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblIncomplete = new QLabel(Q(kIncompleteNote), client_);
    lblIncomplete->setObjectName(QStringLiteral("lblIncomplete"));
    lblIncomplete->setStyleSheet(QStringLiteral("color: rgb(204, 0, 0);"));
    lblIncomplete->setWordWrap(true);
    lblIncomplete->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblIncomplete->setVisible(false);

    BuildTitles();
    BuildGrid();

    views_ = cmbPlan->view();
    // Keys go to the list view while the list is open and to the box itself otherwise, so
    // eventFilter has to watch both.
    views_->installEventFilter(this);
    cmbPlan->installEventFilter(this);
    // The activated signal comes only from the user's choice, so setCurrentIndex in ShowPlan does
    // not lead back here.
    connect(cmbPlan, &QComboBox::activated, this, [this](int index) { Choose([&] { model_.ChoosePlan(index); }); });
    connect(mnuFileClose, &QAction::triggered, this, &frmInitialCost::CloseWindow);
    connect(cmdClose, &QPushButton::clicked, this, &frmInitialCost::CloseWindow);
    connect(mnuFileUchiwake, &QAction::triggered, this, &frmInitialCost::OpenUchiwake);
    connect(cmdUchiwake, &QPushButton::clicked, this, &frmInitialCost::OpenUchiwake);
}

void frmInitialCost::BuildTitles()
{
    for (std::size_t i = 0; i < pnlTitle.size(); ++i) {
        auto* panel = new QLabel(Q(kTitles[i].text), client_);
        panel->setObjectName(QStringLiteral("pnlTitle%1").arg(i));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Raised);
        panel->setAlignment(Qt::AlignCenter);
        panel->installEventFilter(this);
        pnlTitle[i] = panel;
    }
}

// The panels span their columns with the grid lines at both sides, so they
// follow the grid's own column edges.
void frmInitialCost::PlaceTitles()
{
    vaSpread* g = ssInitialCost;
    const int x0 = g->x() + g->frameWidth();
    // Gives the pixel at the left or right side of a title column. Column 0 is the vertical
    // header, and grid column n is view column n - 1. The left side lies one pixel further out to
    // take in the grid line.
    const auto edge = [&](int col, bool right) {
        if (col == 0) return right ? x0 + g->verticalHeader()->width() : x0 - 1;
        const int left = x0 + g->verticalHeader()->width() + g->columnViewportPosition(col - 1);
        return right ? left + g->columnWidth(col - 1) : left - 1;
    };
    // Two levels standing on the grid's top edge.
    const int level = Py(kTitleLevel), bottom = g->y();
    for (std::size_t i = 0; i < pnlTitle.size(); ++i) {
        const Title& t = kTitles[i];
        const int top = t.upper ? bottom - 2 * level + 1 : bottom - level;
        const int left = edge(t.first, false), right = edge(t.last, true);
        const int height = t.upper && t.lower ? bottom - top + 1 : level + 1;
        pnlTitle[i]->setGeometry(left, top, right - left + 1, height);
    }
    const int right = edge(V::ColTotal, true);
    lblTani->setGeometry(right - Px(1500) + 1, bottom - 2 * level - Py(270), Px(1500), Py(240));
    const int left = edge(0, false);
    // Under the grid, across it, on as many lines as it takes: said whole.
    lblIncomplete->setGeometry(left, g->y() + g->height() + Py(60), right - left,
                               lblIncomplete->heightForWidth(right - left));
}

void frmInitialCost::BuildGrid()
{
    ssInitialCost = new vaSpread(client_);
    vaSpread* g = ssInitialCost;
    g->setObjectName(QStringLiteral("ssInitialCost"));
    g->SetMaxCols(V::ColTotal);
    g->SetMaxRows(V::TotalRow);
    g->SetRowHeight(-1, 225);
    g->SetRowHeight(0, 0);  // the title panels stand in for the heading row
    for (int col = 0; col <= V::ColTotal; ++col) g->SetColWidth(col, kWidths[col]);
    for (int col = V::ColName; col <= V::ColTotal; ++col) {
        g->SetCol(col), g->SetRow(-1), g->SetBlockMode(false);
        g->SetCellType(spread::CellType::StaticText);
        g->SetTypeHAlign(col == V::ColName ? spread::HAlign::Left : spread::HAlign::Right);
    }
    g->SetLockBackColor(kLockColor);
    // Locks the amounts in all rows as a block; the name cell of the total row is locked by itself
    // below. The other names stay unlocked and so do not get the lock colour.
    g->SetCol(V::ColMain), g->SetRow(1), g->SetCol2(V::ColTotal), g->SetRow2(V::TotalRow), g->SetBlockMode(true);
    g->SetLock(true);
    g->SetBlockMode(false);
    g->SetLock(V::ColName, V::TotalRow, true);
    g->SetText(V::ColName, V::TotalRow, V::kTotalText);
    g->SetSelectBlockOptions(0);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The designed 9075 x 2655 twips hold every row at the designed row
    // height; rows grow to the font here, and the grid with them.
    g->SetAutoSize(true);
    g->move(Px(kGridLeft), Py(kGridTop));
    g->SetVisibleRows(V::TotalRow);

    // The model decides which cells can be entered, and ReturnSelection asks it the same question.
    connect(g, &vaSpread::LeaveCell, this, [this](int, int, int newCol, int newRow, bool* cancel) {
        if (!model_.CanMoveTo(newCol, newRow)) *cancel = true;
    });
    connect(g, &vaSpread::KeyDown, this, [this](int* keyCode, int shift) {
        if (CancelShiftSpace(*keyCode, shift)) return;
        if (*keyCode == vbKeyReturn) {
            *keyCode = 0;
            OpenUchiwake();
        }
    });
    connect(g, &vaSpread::DblClick, this, [this](int, int) { OpenUchiwake(); });
    // The grid offers its cells only while it has the focus; without it, it goes back to read
    // mode.
    connect(g, &vaSpread::GotFocus, this, [this] {
        ssInitialCost->SetOperationMode(spread::OperationModeNormal);
        ssInitialCost->SetSelectBlockOptions(0);
    });
    connect(g, &vaSpread::LostFocus, this, [this] { ssInitialCost->SetOperationMode(spread::OperationModeRead); });
}

// ---- the plan ----

template <class Action>
void frmInitialCost::Choose(Action action)
{
    // The text is kept until the plan is drawn and the busy cursor is gone, so the message appears
    // over a finished window. ShowPlan runs after a failure too, which brings the list and the
    // arrows back in line with the model. Errors other than VrkError pass to the caller.
    std::string failure;
    {
        BusyCursor busy;
        try {
            action();
        } catch (const VrkError& e) {
            failure = e.what();
        }
        ShowPlan();
    }
    if (!failure.empty()) MsgBox(failure, vb::vbCritical, V::kCaption);
}

void frmInitialCost::ShowPlan()
{
    {
        const QSignalBlocker block(cmbPlan);
        cmbPlan->setCurrentIndex(model_.PlanIndex());
    }
    cmdArrow[0]->setEnabled(model_.PreviousEnabled());
    cmdArrow[1]->setEnabled(model_.NextEnabled());
    if (model_.PlanIndex() < 0) return;  // the grid keeps the plan until it comes back

    vaSpread* g = ssInitialCost;
    // Drawing is off from here to the end of the method. A return added in between would leave the
    // grid frozen, which is why the check for a missing plan stands above.
    g->SetReDraw(false);
    for (int row = 1; row <= V::TotalRow; ++row)
        for (int col = V::ColName; col <= V::ColTotal; ++col) g->SetText(col, row, model_.CellText(row, col));
    // What the plan leaves out, named under its lines.
    if (model_.Incomplete()) {
        // Joins the lines of the note for this plan alone and falls back on the general note when
        // there are none. The label's height depends on its text, so the layout is done again.
        std::string text;
        for (const std::string& row : IncompleteNote({model_.ShownPlan()}, false)) text += (text.empty() ? "" : "\n") + row;
        lblIncomplete->setText(Q(text.empty() ? std::string(kIncompleteNote) : text));
        PlaceTitles();
    }
    lblIncomplete->setVisible(model_.Incomplete());
    const bool on = model_.UchiwakeEnabled();
    mnuFileUchiwake->setEnabled(on);
    cmdUchiwake->setEnabled(on);
    // Each drawing puts the cursor back on the first amount. A caller that wants another cell has
    // to set it after ShowPlan, as ReturnSelection does.
    g->SetActiveCell(V::ColMain, 1);
    g->SetReDraw(true);
}

// ---- the breakdown editor ----

void frmInitialCost::OpenUchiwake()
{
    // Allows one editor at a time: child_ stays set until TerminateChild clears it.
    if (!model_.UchiwakeEnabled() || child_ || !Factory()) return;
    // The factory gets this window while the plan is still chosen, so it can read SelectedEntry,
    // ActiveRow and ActiveCol. It therefore has to run before ChoosePlan(-1) below. A null result
    // leaves the view as it was.
    QWidget* editor = Factory()(*this);
    if (!editor) return;
    child_ = editor;
    // Inside the MDI area the frame around this widget is hidden, since hiding the widget alone
    // would leave an empty frame.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->hide();
    else hide();
    // No plan chosen while the editor is open: it is read again on the way back.
    model_.ChoosePlan(-1);
    ShowPlan();
}

int frmInitialCost::SelectedEntry() const { return model_.PlanIndex(); }

int frmInitialCost::ActiveRow() const { return ssInitialCost->ActiveRow(); }

int frmInitialCost::ActiveCol() const { return ssInitialCost->ActiveCol(); }

void frmInitialCost::ReturnSelection(int entry, int row, int col)
{
    // The plan comes first, because drawing it moves the cursor to the first amount. The given
    // cell is set afterwards, and only if it is no heading row and the model allows it.
    Choose([&] { model_.ChoosePlan(entry); });
    if (model_.CanMoveTo(col, row) && row >= 1) ssInitialCost->SetActiveCell(col, row);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->show();
    else show();
    Activate();
    // The editor is still closing: the area would activate another window
    // once it has gone, so the view takes its place again afterwards.
    QTimer::singleShot(0, this, [this] {
        // By then another editor may be open or the window hidden again, and in both cases the
        // focus is left alone. With this window as its context, the timer does nothing once the
        // window is destroyed.
        if (!child_ && isVisible()) Activate();
    });
}

void frmInitialCost::Activate()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
    } else {
        raise();
        activateWindow();
    }
    ssInitialCost->setFocus();
}

// Only forgets the editor and does not delete it. An empty child_ is how closeEvent knows that the
// editor has really closed.
void frmInitialCost::TerminateChild() { child_ = nullptr; }

// ---- keys, layout and closing ----

bool frmInitialCost::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cmbPlan && IsEnter(event)) {
        // The first Enter on the box opens the list and sets the flag. If the list was closed
        // without Enter, the next one goes on to the grid, and losing the focus starts the
        // sequence anew. Returning true keeps the key from the box itself.
        if (listDropped_) {
            listDropped_ = false;
            ssInitialCost->setFocus();
        } else {
            cmbPlan->showPopup();
            listDropped_ = true;
        }
        return true;
    }
    if (watched == views_ && IsEnter(event)) {
        // Enter on the open list takes the entry and goes to the grid.
        const int row = cmbPlan->view()->currentIndex().row();
        cmbPlan->hidePopup();
        listDropped_ = false;
        if (row >= 0) Choose([&] { model_.ChoosePlan(row); });
        ssInitialCost->setFocus();
        return true;
    }
    if (watched == cmbPlan && event->type() == QEvent::FocusOut) listDropped_ = false;
    // A click on a title gives the focus to the grid; the event still goes on to the panel.
    if (event->type() == QEvent::MouseButtonPress)
        for (QLabel* panel : pnlTitle)
            if (watched == panel) ssInitialCost->setFocus();
    return QWidget::eventFilter(watched, event);
}

void frmInitialCost::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Placed again at each showing, because the positions come from the grid's real column edges
    // and height.
    PlaceTitles();
    // A refused window closes at its first showing.
    StartWorkWindow(this, Refused());
}

void frmInitialCost::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The client area may not exist yet when a resize comes in, and a minimized window has no
    // useful width.
    if (isMinimized() || !client_) return;
    // Only the line under the tool bar follows the width.
    const int w = client_->width();
    pnlToolBar_->setGeometry(0, 0, w, Py(kToolBarTwips));
    linToolBar_->setGeometry(0, pnlToolBar_->y() + pnlToolBar_->height(), w, 2);
}

void frmInitialCost::CloseWindow()
{
    CloseWorkWindow(this);
}

void frmInitialCost::closeEvent(QCloseEvent* event)
{
    // Set for a refused window and after a completed close, so neither computes the totals again.
    if (unloaded_) {
        event->accept();
        return;
    }
    // The editor stores its block and hands the selection back first.
    if (QWidget* editor = child_) {
        // Closes the editor's frame when it has one. The call returns after the editor has handled
        // the close, so child_ can be tested right away.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(editor->parentWidget())) sub->close();
        else editor->close();
        // An editor whose block could not be stored stays open when the user
        // keeps it; the view stays with it.
        if (child_) {
            event->ignore();
            return;
        }
    }
    TerminateChild();
    {
        BusyCursor busy;
        // The call takes a variable for the position; its value is not used afterwards.
        int16_t position = 0;
        clsCalcTotalCost().CalcTotalCost(nullptr, 0, position);
    }
    // Set only after the totals are computed, so an error thrown there does not mark the window as
    // done.
    unloaded_ = true;
    event->accept();
}
