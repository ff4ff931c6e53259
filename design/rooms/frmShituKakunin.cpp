/*
 * Puts the rooms held by the model into a spreadsheet grid and sends each edit back to it,
 * redrawing the affected cells from what the model then holds. Grid row r + 1 shows model row r,
 * and column 0 is the row heading. The constructor builds the widgets, opens the model, fills the
 * plan list and only then shows the rooms. Changing the plan and closing follow the same order:
 * end the open cell edit, ask about values shown other than stored, collect the text on settings
 * not kept, then let the model save. Failures arrive as VrkError and are told in a message box.
 */
#include "design/rooms/frmShituKakunin.h"

#include "base/VrkError.h"
#include "platform/KeyCodes.h"
#include "platform/MessageLists.h"
#include "platform/MessageService.h"
#include "platform/qt/ChildMenus.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/GridFit.h"
#include "platform/qt/ProgramPictures.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/WorkToolBar.h"
#include "platform/qt/WorkWindow.h"
#include "platform/qt/DropDownList.h"
#include "platform/qt/vaSpread.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

using dialogunits::Px;
using dialogunits::Py;
using dialogunits::Q;
using dialogunits::TwipsRect;
using M = ShituKakuninModel;

// Positions and sizes here are in twips and pass through Px or Py before use. The two caption
// levels share one line: 2 * 315 - 15 = 615 high from 600, so they end at 1215 and overlap the
// grid's top at 1200 by one line of 15.
constexpr int kToolBarTwips = 495;
constexpr int kGridLeft = 60, kGridTop = 1200, kCaptionTop = 600, kCaptionLevel = 315, kLineTwips = 15;
constexpr int kBottomMargin = 120;
// Starting widths, one for each column from the row heading to ColGaicyouki; FitColumns adjusts
// them once there are texts to measure.
constexpr int kWidths[M::ColCount] = {765, 1365, 1305, 1305, 285, 285, 285, 2385, 945, 2385};

// A caption panel over columns first..last, on the upper, lower or both levels.
struct Caption {
    // The panel's place in pnl and the number in its object name, not its column: 休日 is panel 5
    // over column 3.
    int index;
    const char* text;
    int first, last;
    bool upper, lower;
};
constexpr Caption kCaptions[] = {
    {0, "フロア", 0, 0, true, true},    {1, "室名", 1, 1, true, true},      {2, "室用途", 2, 2, true, true},
    {5, "休日", 3, 3, true, true},      {8, "運転時間", 4, 6, true, true},  {3, "空調機", 7, 8, true, false},
    {4, "系統", 7, 7, false, true},     {6, "取付型式", 8, 8, false, true}, {7, "外調機系統", 9, 9, true, true},
};

// Joins the entries with tabs, the form in which the grid's combo cells are given their lists
// here. No entries give an empty text.
std::string TabList(const std::vector<std::string>& entries)
{
    std::string out;
    for (const std::string& entry : entries) out += (out.empty() ? "" : "\t") + entry;
    return out;
}

// Whether the rows the grid shows other than stored, though left alone, are
// written as shown: the user is asked, No by default.
// The plan is named: when the user picks another plan, the list already
// shows the new one while the question is about the plan being left.
bool MendAsShown(const ShituKakuninModel& model)
{
    // With nothing to mend no question is put, and false leaves the stored values as they are.
    const std::vector<std::string> mends = model.Mends();
    if (mends.empty()) return false;
    const std::string plan = M::PlanText(model.Plans().at(std::size_t(model.CurrentPlanIndex())));
    return MsgBox(plan + " の次の室の設定は、保存されている値が今の空調系統の一覧にないため、一覧の値で表示しています。" +
                      ListedLines(mends, "    ") + "\r\n\r\n表示どおりに保存しますか?" +
                      "\r\n(「いいえ」のときは保存されている値のままにします。)",
                  vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, M::kCaption) == vb::vbYes;
}

// What the rooms the user moved to another system of the plan shown could
// not keep there.
std::string NotKeptText(const ShituKakuninModel& model)
{
    // Before any plan is current there is no plan to name, so the text is empty and the callers
    // show no message.
    if (model.CurrentPlanIndex() < 0) return {};
    return M::NotKeptText(model.Plans().at(std::size_t(model.CurrentPlanIndex())), model.NotKept());
}

}  // namespace

frmShituKakunin::frmShituKakunin(QWidget* parent) : QWidget(parent)
{
    BusyCursor busy;
    setObjectName(QStringLiteral("frmShituKakunin"));
    setWindowTitle(Q(M::kCaption));
    setFont(VrkFont("ＭＳ Ｐゴシック", 9));
    BuildWindow();
    resize(Px(12000), Py(8000));
    try {
        model_.Open();
    } catch (const VrkError& e) {
        MsgBox(e.what(), vb::vbCritical, M::kCaption);
        // unloaded_ lets closeEvent accept at once without asking or saving, as no data was
        // opened; loadFailed_ tells StartWorkWindow in showEvent.
        loadFailed_ = unloaded_ = true;
        return;
    }
    if (!model_.LoadNotice().empty()) MsgBox(model_.LoadNotice(), vb::vbExclamation, M::kCaption);
    {
        // Adding the first item to an empty combo box makes it current and would signal
        // PlanChanged before the rooms are in the grid.
        const QSignalBlocker block(cmbPlan);
        for (int plan : model_.Plans()) cmbPlan->addItem(Q(M::PlanText(plan)), plan);
        cmbPlan->setCurrentIndex(model_.CurrentPlanIndex());
    }
    ShowRooms();
    FitColumns();
    RefreshArrows();
    ssShituList->SetLockBackColor(QColor(255, 255, 225));
    // The name column cannot be edited; when the grid gets the focus, GridGotFocus moves on from
    // here to the use column.
    ssShituList->SetActiveCell(M::ColName, 1);
}

// The columns as wide as their texts and list entries in the font in use,
// and the window wide enough for the grid (within the screen).
void frmShituKakunin::FitColumns()
{
    vaSpread* g = ssShituList;
    gridfit::WidenToText(*g, {0, M::ColName, M::ColUse, M::ColHoliday, M::ColStart, M::ColTilde, M::ColEnd,
                              M::ColSystem, M::ColKeishiki, M::ColGaicyouki});
    // The captions follow the column edges, which have just moved.
    PlaceCaptions();
    // The left margin is repeated on the right: a grid at x 4, 900 wide, with a margin of 4 needs
    // 908. A window already that wide keeps its size, so a plan with shorter texts does not shrink
    // it.
    const int needed = g->x() + g->width() + Px(kGridLeft);
    if (needed <= width()) return;
    const QScreen* screen = this->screen();
    resize(screen ? std::min(needed, screen->availableGeometry().width()) : needed, height());
}

frmShituKakunin::~frmShituKakunin() = default;

void frmShituKakunin::BuildWindow()
{
    // The shared tool bar builder makes the menu, the close button and the plan list; their
    // pointers are copied into members because the connections below and the event handlers use
    // them.
    const WorkToolBar bar = BuildWorkToolBar(this, kToolBarTwips);
    mnuFile = bar.mnuFile;
    mnuFileClose = bar.mnuFileClose;
    client_ = bar.client;
    pnlToolBar_ = bar.panel;
    cmdClose = bar.cmdClose;
    cmbPlan = bar.cmbPlan;
    linToolBar_ = bar.line;
    for (int i = 0; i < 2; ++i) {
        cmdArrow[static_cast<size_t>(i)] = new QPushButton(pnlToolBar_);
        QPushButton* b = cmdArrow[static_cast<size_t>(i)];
        b->setObjectName(QStringLiteral("cmdArrow%1").arg(i));
        // The buttons are 300 wide with a gap of 15 between them: 10860 + 300 + 15 = 11175.
        b->setGeometry(TwipsRect(i == 0 ? 10860 : 11175, 120, 300, 300));
        b->setIcon(PlanArrowIcon(i == 1));
        // A click leaves the focus in the grid, so LostFocus does not end an open edit here;
        // PlanChanged does that itself.
        b->setFocusPolicy(Qt::NoFocus);
    }
    linToolBar_->setGeometry(0, Py(kToolBarTwips), Px(12000), 2);

    BuildCaptions();
    BuildGrid();

    connect(mnuFileClose, &QAction::triggered, this, &frmShituKakunin::CloseWindow);
    connect(cmdClose, &QPushButton::clicked, this, &frmShituKakunin::CloseWindow);
    connect(cmbPlan, &QComboBox::currentIndexChanged, this, &frmShituKakunin::PlanChanged);
    // The arrows only move the list's index, so a step runs through PlanChanged just like a choice
    // from the list. The bounds are checked here too and not left to the enabled state alone.
    connect(cmdArrow[0], &QPushButton::clicked, this, [this] {
        if (cmbPlan->currentIndex() > 0) cmbPlan->setCurrentIndex(cmbPlan->currentIndex() - 1);
    });
    connect(cmdArrow[1], &QPushButton::clicked, this, [this] {
        if (cmbPlan->currentIndex() + 1 < cmbPlan->count()) cmbPlan->setCurrentIndex(cmbPlan->currentIndex() + 1);
    });
}

void frmShituKakunin::BuildCaptions()
{
    // The panels get no position yet, since the grid whose columns they follow is built after
    // them; PlaceCaptions sets it.
    for (const Caption& c : kCaptions) {
        auto* panel = new QLabel(Q(c.text), client_);
        panel->setObjectName(QStringLiteral("pnl%1").arg(c.index));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Raised);
        panel->setAlignment(Qt::AlignCenter);
        pnl[static_cast<size_t>(c.index)] = panel;
    }
}

// The panels span their columns with the grid lines at both sides, so they
// follow the grid's own column edges.
void frmShituKakunin::PlaceCaptions()
{
    vaSpread* g = ssShituList;
    const int x0 = g->x() + g->frameWidth();
    // The pixel just outside a column, on its left or right. Grid columns count from 1 after the
    // row heading, Qt's from 0, hence col - 1. A column starting at 100 and 50 wide gives 99 and
    // 150, so its panel is 150 - 99 + 1 = 52 wide and covers both lines.
    const auto edge = [&](int col, bool right) {
        if (col == 0) return right ? x0 + g->verticalHeader()->width() : x0 - 1;
        const int left = x0 + g->verticalHeader()->width() + g->columnViewportPosition(col - 1);
        return right ? left + g->columnWidth(col - 1) : left - 1;
    };
    for (const Caption& c : kCaptions) {
        // A lower caption starts one line before the upper one ends, at 600 + 315 - 15 = 900, so
        // that the two share a border.
        const int top = c.upper ? kCaptionTop : kCaptionTop + kCaptionLevel - kLineTwips;
        const int height = c.upper && c.lower ? 2 * kCaptionLevel - kLineTwips : kCaptionLevel;
        const int left = edge(c.first, false), right = edge(c.last, true);
        pnl[static_cast<size_t>(c.index)]->setGeometry(left, Py(top), right - left + 1, Py(height));
    }
}

void frmShituKakunin::BuildGrid()
{
    ssShituList = new vaSpread(client_);
    vaSpread* g = ssShituList;
    g->setObjectName(QStringLiteral("ssShituList"));
    g->SetMaxCols(M::ColGaicyouki);
    g->SetMaxRows(0);
    g->SetRowHeight(0, 0);  // the caption panels stand in for the heading row
    for (int col = 0; col < M::ColCount; ++col) g->SetColWidth(col, kWidths[col]);
    g->SetText(0, 0, "フロア");
    const QColor heading = palette().color(QPalette::Button);
    for (int col = 1; col < M::ColCount; ++col) {
        // Row -1 addresses the whole column, so the settings below also hold for rows added later
        // by ShowRooms.
        g->SetCol(col), g->SetRow(-1), g->SetBlockMode(false);
        switch (col) {
        case M::ColName:
            g->SetCellType(spread::CellType::StaticText);
            g->SetTypeHAlign(spread::HAlign::Left);
            // Room names are shown in the button colour, like the row heading beside them.
            g->SetBackColor(heading);
            break;
        case M::ColTilde:
            g->SetCellType(spread::CellType::StaticText);
            g->SetTypeHAlign(spread::HAlign::Center);
            break;
        case M::ColStart:
        case M::ColEnd:
            g->SetCellType(spread::CellType::Edit);
            g->SetTypeHAlign(spread::HAlign::Right);
            g->SetTypeMaxEditLen(2);
            break;
        // Use, holiday, system, unit type and outdoor-air system are chosen from lists.
        default:
            g->SetCellType(spread::CellType::ComboBox);
            break;
        }
    }
    g->SetLockBackColor(QColor(255, 255, 225));
    g->SetSelectBlockOptions(0);
    g->SetAutoSize(true);
    g->move(Px(kGridLeft), Py(kGridTop));

    connect(g, &vaSpread::Change, this, &frmShituKakunin::GridChange);
    connect(g, &vaSpread::LeaveCell, this, &frmShituKakunin::GridLeaveCell);
    connect(g, &vaSpread::KeyPress, this, &frmShituKakunin::GridKeyPress);
    connect(g, &vaSpread::GotFocus, this, &frmShituKakunin::GridGotFocus);
    // Leaving the grid ends an open cell edit, so none stays open while another widget has the
    // focus.
    connect(g, &vaSpread::LostFocus, this, [this] {
        if (ssShituList->EditMode()) ssShituList->SetEditMode(false);
    });
}

// ---- showing the model ----

void frmShituKakunin::ShowRooms()
{
    // Drawing is held back until every row is filled. The constructor runs this once; a change of
    // plan refreshes only the cells that depend on the plan.
    vaSpread* g = ssShituList;
    g->SetReDraw(false);
    g->SetMaxRows(model_.RowCount());
    // Use and holiday have one list for the whole column, taken from the first room. With no rooms
    // there is no row to ask, so the list is left empty.
    for (int col : {int(M::ColUse), int(M::ColHoliday)}) {
        g->SetCol(col), g->SetRow(-1), g->SetBlockMode(false);
        g->SetTypeComboBoxList(TabList(model_.RowCount() > 0 ? model_.Items(0, col) : std::vector<std::string>{}));
    }
    for (int r = 0; r < model_.RowCount(); ++r) {
        const int row = r + 1;
        g->SetRowItemData(row, model_.RowAt(r).Data);
        g->SetText(0, row, model_.Text(r, M::ColFloor));
        g->SetText(M::ColName, row, model_.Text(r, M::ColName));
        g->SetText(M::ColTilde, row, model_.Text(r, M::ColTilde));
        ShowRoomCells(r);
        ShowPlanCells(r);
        // The last room of a group gets a black line below it from the row heading to the last
        // column. Block mode is needed to reach the whole row at once and is switched off again
        // for the cells that follow.
        if (model_.RowAt(r).GroupEnd) {
            g->SetCol(0), g->SetRow(row), g->SetCol2(M::ColGaicyouki), g->SetRow2(row), g->SetBlockMode(true);
            g->SetCellBorder(spread::BorderBottom, spread::BorderStyle::Solid, Qt::black);
            g->SetBlockMode(false);
        }
    }
    g->SetReDraw(true);
}

void frmShituKakunin::ShowRoomCells(int r)
{
    // Reads all four room cells back from the model, not just the edited one, so that anything
    // else a choice changed in the row is shown as well.
    vaSpread* g = ssShituList;
    const int row = r + 1;
    for (int col : {int(M::ColUse), int(M::ColHoliday)}) {
        ShowCellEntryOrKept(*g, col, row, model_.Selected(r, col), KeptValueText(model_.KeptNumber(r, col)));
    }
    for (int col : {int(M::ColStart), int(M::ColEnd)}) g->SetText(col, row, model_.Text(r, col));
}

void frmShituKakunin::ShowPlanCells(int r)
{
    vaSpread* g = ssShituList;
    const int row = r + 1;
    for (int col : {int(M::ColSystem), int(M::ColKeishiki), int(M::ColGaicyouki)}) {
        g->SetCol(col), g->SetRow(row), g->SetBlockMode(false);
        // The list differs from room to room, so it is set cell by cell. It must come before the
        // selection, which is an index into it.
        g->SetTypeComboBoxList(TabList(model_.Items(r, col)));
        g->SetComboCurSel(col, row, model_.Selected(r, col));
        g->SetLock(col, row, model_.Locked(r, col));
    }
}

void frmShituKakunin::RefreshArrows()
{
    cmdArrow[0]->setEnabled(model_.PreviousEnabled());
    cmdArrow[1]->setEnabled(model_.NextEnabled());
}

// ---- events ----

void frmShituKakunin::PlanChanged(int index)
{
    // Choosing the plan already current must not save it or ask its questions.
    if (index == model_.CurrentPlanIndex()) return;
    vaSpread* g = ssShituList;
    // The open edit is ended first, while the model still stands at the plan being left.
    if (g->EditMode()) g->SetEditMode(false);
    {
        // Both texts are read from the model's current plan, so they must be taken before
        // SelectPlan moves it on.
        const bool mend = MendAsShown(model_);
        const std::string notKept = NotKeptText(model_);
        {
            BusyCursor busy;
            try {
                model_.SelectPlan(index, mend);
            } catch (const VrkError& e) {
                MsgBox(e.what(), vb::vbCritical, M::kCaption);
            }
        }
        // Said once the plan left is saved: the grid shows the next plan's
        // rooms, so the plan is named.
        if (!notKept.empty()) MsgBox(notKept, vb::vbInformation, M::kCaption);
        // The list is set from the model and not from index, so after a failure it shows the plan
        // the model really stands at. The signal is blocked to keep this from entering PlanChanged
        // again.
        BusyCursor busy;
        const QSignalBlocker block(cmbPlan);
        cmbPlan->setCurrentIndex(model_.CurrentPlanIndex());
        g->SetReDraw(false);
        // Use, holiday and hours belong to the room in every plan, so only the plan's three
        // columns are refreshed.
        for (int r = 0; r < model_.RowCount(); ++r) ShowPlanCells(r);
        g->SetReDraw(true);
    }
    FitColumns();  // another plan may name longer systems
    RefreshArrows();
}

void frmShituKakunin::GridChange(int col, int row)
{
    const int r = row - 1;
    // Heading rows and rows beyond the model are ignored.
    if (r < 0 || r >= model_.RowCount()) return;
    vaSpread* g = ssShituList;
    if (col == M::ColStart || col == M::ColEnd) {
        // The typed hour goes to the model and is read back, so the cell shows the value as the
        // model holds it.
        model_.SetHour(r, col, g->GetText(col, row));
        g->SetText(col, row, model_.Text(r, col));
        return;
    }
    // Choose takes the position in the cell's list, not its text. Only the half of the row that
    // the column belongs to is then redrawn.
    model_.Choose(r, col, g->ComboCurSel(col, row));
    if (col == M::ColUse || col == M::ColHoliday) ShowRoomCells(r);
    else ShowPlanCells(r);
}

void frmShituKakunin::GridLeaveCell(int oldCol, int, int newCol, int newRow, bool* cancel)
{
    if (newCol < 0 || newRow < 1) return;  // the grid loses the focus
    vaSpread* g = ssShituList;
    // EnterColumn may send the move to another column, judging by the one it came from. The grid's
    // own move is then cancelled and the cell made active here instead.
    const int col = M::EnterColumn(oldCol, newCol);
    if (col != newCol) {
        *cancel = true;
        g->SetActiveCell(col, newRow);
    }
    // Set for the column really entered, which can differ from newCol.
    g->SetEditModeReplace(M::ReplacesOnTyping(col));
}

void frmShituKakunin::GridKeyPress(int* keyAscii)
{
    vaSpread* g = ssShituList;
    const int col = g->ActiveCol();
    // Only the two hour columns filter keys; other cells take them unchanged.
    if (col != M::ColStart && col != M::ColEnd) return;
    TextEditState edit;
    // With no edit open the filter gets a default edit state.
    if (g->EditMode()) edit = {g->EditText(), g->EditSelStart(), g->EditSelLength()};
    M::FilterHourKey(edit, *keyAscii);
}

void frmShituKakunin::GridGotFocus()
{
    vaSpread* g = ssShituList;
    // Column 0 and the name hold nothing to edit, so the focus goes to the use column of the same
    // row. An active row below 1 is left alone.
    if (g->ActiveCol() <= M::ColName && g->ActiveRow() >= 1) g->SetActiveCell(M::ColUse, g->ActiveRow());
    g->SetOperationMode(spread::OperationModeNormal);
    g->SetSelectBlockOptions(0);
    g->SetEditModeReplace(M::ReplacesOnTyping(g->ActiveCol()));
}

// ---- window ----

void frmShituKakunin::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Placed again here, as the grid's final column positions are known only once the window is
    // laid out.
    PlaceCaptions();
    StartWorkWindow(this, loadFailed_);
}

void frmShituKakunin::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A minimized window has no useful height to fit rows to, and before BuildWindow has run there
    // is nothing to lay out.
    if (isMinimized() || !client_) return;
    const int w = client_->width();
    pnlToolBar_->setGeometry(0, 0, w, Py(kToolBarTwips));
    linToolBar_->setGeometry(0, pnlToolBar_->y() + pnlToolBar_->height(), w, 2);
    vaSpread* g = ssShituList;
    if (g->MaxRows() >= 1) {
        // Whole rows only, ending at least the margin above the window's edge.
        const int height = client_->height() - g->y() - Py(kBottomMargin);
        // At least one row and no more than there are: with 30 rooms and space for 12 it shows 12,
        // with 5 rooms it shows 5, and with space for none still 1.
        g->SetVisibleRows(std::max(1, std::min(g->MaxRows(), g->RowsThatFit(height))));
    }
    PlaceCaptions();
}

void frmShituKakunin::CloseWindow()
{
    CloseWorkWindow(this);
}

void frmShituKakunin::closeEvent(QCloseEvent* event)
{
    // True after a failed opening or a finished close, so a repeated close event does not save
    // twice.
    if (unloaded_) {
        event->accept();
        return;
    }
    vaSpread* g = ssShituList;
    if (g->EditMode()) g->SetEditMode(false);
    try {
        // Asked and collected before Close, as in PlanChanged. The notice on settings not kept
        // follows only when Close has succeeded; a VrkError skips it.
        const bool mend = MendAsShown(model_);
        const std::string notKept = NotKeptText(model_);
        {
            BusyCursor busy;
            model_.Close(mend);
        }
        if (!notKept.empty()) MsgBox(notKept, vb::vbInformation, M::kCaption);
    } catch (const VrkError& e) {
        // The window never refuses to close; the failure is told.
        MsgBox(e.what(), vb::vbCritical, M::kCaption);
    }
    // Set after a failure too, so the next close event passes without another attempt to save.
    unloaded_ = true;
    event->accept();
}
