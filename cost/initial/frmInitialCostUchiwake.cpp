/*
 * Binds a grid of cost lines to an in-memory block, with a one-cell strip below for the block's
 * sum. The base frame supplies the page: ListEntries gives it the construction types, FillPage
 * reads the block for the chosen one and SavePage stores it. An edit goes from the cell to block_,
 * which accepts or refuses it, and the cell is then rewritten from the block, so the grid holds no
 * data of its own. currentRow_ and the enabled state of the edit actions follow the cursor and
 * decide what the delete and insert commands do. On closing, plan, type and system go back to the
 * view.
 */
#include "cost/initial/frmInitialCostUchiwake.h"

#include "base/VrkError.h"
#include "core/modUtilitiesSettings.h"
#include "cost/initial/InitialCostView.h"
#include "platform/KeyCodes.h"
#include "platform/MessageService.h"
#include "platform/qt/ChildMenus.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/GridFit.h"
#include "platform/qt/vaSpread.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace {

using dialogunits::Px;
using dialogunits::Py;
using dialogunits::Q;
using dialogunits::TwipsRect;
using B = InitialUchiwakeBlock;

const QColor kLockColor(255, 255, 225);
// Measures are in twips, 1440 to the inch: at 96 dpi a row of 225 is 15 pixels.
constexpr int kGridLeft = 120, kGridTop = 1200, kMargin = 120;
constexpr int kRowTwips = 225, kHeadingTwips = 420;
// Columns 2 and 3 keep the grid's own width (0).
constexpr int kColTwips[B::ColCount] = {405, 3720, 0, 0, 630, 465, 1110, 1380, 7290};
// The same figures as the starting widths of the price and amount columns, under which Layout puts
// the strip.
constexpr int kGoukeiHeadTwips = 1110, kGoukeiTwips = 1380;

ResultFrameConfig Config()
{
    ResultFrameConfig c;
    c.Kind = ResultFrameKind::Capacity;
    c.Caption = frmInitialCostUchiwake::kCaption;
    c.ResultFile = "INITIAL.WK";
    c.ListName = "cmbKouji";
    c.KeepEntry = true;  // the construction types are the same for both systems
    return c;
}

// Where the view's selection opens the editor: its plan entry, the sub
// system for the sub column, the construction type of its row.
ResultFrame::Start StartOf(const InitialCostViewHost& view)
{
    // The view counts rows from 1 and the frame's list from 0, so row 3 opens entry 2. A column
    // other than the sub column opens the main system.
    return {view.SelectedEntry(), view.ActiveCol() == InitialCostView::ColSub ? 1 : 0, view.ActiveRow() - 1};
}

int PlanBits(const InitialCostViewHost& view)
{
    int bits = 0;
    // One bit per plan: plans 1 and 3 give 1 + 4 = 5. Numbers outside 1 to 3 are passed over,
    // which also keeps the shift from going negative.
    for (const ResultPlanEntry& e : view.PlanEntries())
        if (e.Plan >= 1 && e.Plan <= 3) bits |= 1 << (e.Plan - 1);
    return bits;
}

}  // namespace

frmInitialCostUchiwake::frmInitialCostUchiwake(InitialCostViewHost& view, QWidget* parent)
    : frmResultFrame(Config(), parent), view_(view)
{
    setObjectName(QStringLiteral("frmInitialCostUchiwake"));
    // The content must stand before OpenFrame, because ListEntries and FillPage write straight
    // into the grid, the strip and the edit actions.
    BuildContent();
    resize(Px(12000), Py(8400));
    OpenFrame(PlanBits(view), StartOf(view));
}

frmInitialCostUchiwake::~frmInitialCostUchiwake() = default;

QWidget* frmInitialCostUchiwake::ShowFor(InitialCostViewHost& view)
{
    auto* editor = new frmInitialCostUchiwake(view);
    if (editor->Frame().CancelOpen()) {
        delete editor;  // the message has been shown
        return nullptr;
    }
    QMdiArea* area = nullptr;
    // The host interface is not a widget itself, so the cast crosses over to the window that
    // implements it. If that window does not sit in an MDI frame, area stays null and the editor
    // opens as a window of its own.
    if (auto* viewWindow = dynamic_cast<QWidget*>(&view))
        if (auto* frame = qobject_cast<QMdiSubWindow*>(viewWindow->parentWidget())) area = frame->mdiArea();
    if (area) {
        QMdiSubWindow* frame = area->addSubWindow(editor);
        // The MDI frame owns the editor, so deleting the frame on close takes the editor with it;
        // without an area the editor carries the attribute itself.
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->show();
    } else {
        editor->setAttribute(Qt::WA_DeleteOnClose);
        editor->show();
    }
    // The window deletes itself on closing, so a caller that keeps this pointer needs one that
    // clears itself, such as a QPointer.
    return editor;
}

// ---- building ----

void frmInitialCostUchiwake::BuildContent()
{
    QWidget* bar = cmdClose->parentWidget();
    const char* texts[] = {"削除", "挿入"};
    const char* names[] = {"cmdDelete", "cmdInsert"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(Q(texts[i]), bar);
        b->setObjectName(QString::fromLatin1(names[i]));
        b->setGeometry(TwipsRect(915 + i * 795, 60, 735, 375));
        // A click leaves the focus in the grid, so the grid does not drop to read-only and a cell
        // may still be in edit mode when the command starts.
        b->setFocusPolicy(Qt::NoFocus);
        (i == 0 ? cmdDelete : cmdInsert) = b;
    }

    mnuEdit = new QMenu(Q("編集(&E)"), this);
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    mnuEditDelete = mnuEdit->addAction(Q("削除(&D)"));
    mnuEditDelete->setObjectName(QStringLiteral("mnuEditDelete"));
    mnuEditInsert = mnuEdit->addAction(Q("挿入(&I)"));
    mnuEditInsert->setObjectName(QStringLiteral("mnuEditInsert"));
    SetChildMenus(this, {mnuFile, mnuEdit});

    lblTani = new QLabel(Q("単位 [円]"), Content());
    lblTani->setObjectName(QStringLiteral("lblTani"));
    lblTani->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    BuildGrid();
    BuildGoukei();

    connect(cmdDelete, &QPushButton::clicked, this, &frmInitialCostUchiwake::DeleteCommand);
    connect(mnuEditDelete, &QAction::triggered, this, &frmInitialCostUchiwake::DeleteCommand);
    connect(cmdInsert, &QPushButton::clicked, this, &frmInitialCostUchiwake::InsertCommand);
    connect(mnuEditInsert, &QAction::triggered, this, &frmInitialCostUchiwake::InsertCommand);
    SetEditMenu(1);
}

void frmInitialCostUchiwake::BuildGrid()
{
    auto* g = ssInitialCostUchiwake = new vaSpread(Content());
    g->setObjectName(QStringLiteral("ssInitialCostUchiwake"));
    g->SetMaxCols(B::ColShiyou);
    g->SetMaxRows(B::Lines);
    g->SetRowHeight(-1, kRowTwips);
    g->SetRowHeight(0, kHeadingTwips);
    for (int c = 0; c < B::ColCount; ++c)
        if (kColTwips[c] > 0) g->SetColWidth(c, kColTwips[c]);
    const char* headings[B::ColCount] = {"No", "名称", "規格", "呼称", "数量", "単位", "複合単価", "金額", "仕様"};
    for (int c = 0; c < B::ColCount; ++c)
        g->SetText(c, 0, c == B::ColShiyou ? std::string(headings[c]) + std::string(56, ' ') : headings[c]);
    for (int r = 1; r <= B::Lines; ++r) g->SetText(0, r, std::to_string(r));
    for (int c = B::ColName; c <= B::ColShiyou; ++c) {
        // Row -1 addresses the whole column for the cell settings that follow.
        g->SetCol(c), g->SetRow(-1), g->SetBlockMode(false);
        g->SetCellType(spread::CellType::Edit);
        const bool right = c == B::ColKikaku || c == B::ColSuuryou || c == B::ColTanka || c == B::ColKingaku;
        g->SetTypeHAlign(right ? spread::HAlign::Right : spread::HAlign::Left);
        g->SetTypeMaxEditLen(B::MaxBytes[c]);
        // The amount is locked because it comes from the block; OnEditMode rewrites it after a
        // changed edit.
        g->SetLock(c == B::ColKingaku);
    }
    g->SetLockBackColor(kLockColor);
    g->SetSelectBlockOptions(0);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    g->move(Px(kGridLeft), Py(kGridTop));
    // Read-only until the grid has the focus.
    g->SetOperationMode(spread::OperationModeRead);

    connect(g, &vaSpread::LeaveCell, this, &frmInitialCostUchiwake::OnLeaveCell);
    connect(g, &vaSpread::EditModeChanged, this,
            [this](int col, int row, int mode, bool changeMade) { OnEditMode(col, row, mode, changeMade); });
    connect(g, &vaSpread::KeyDown, this, &frmInitialCostUchiwake::OnKeyDown);
    connect(g, &vaSpread::KeyPress, this, &frmInitialCostUchiwake::OnKeyPress);
    // Button 2 is the right mouse button.
    connect(g, &vaSpread::MouseUp, this, [this](int button, int, QPoint at) {
        if (button == 2) mnuEdit->popup(at);
    });
    // The focus can come back without a cell move, so the current row and the type-over setting
    // for quantity and price are worked out here as well as in OnLeaveCell.
    connect(g, &vaSpread::GotFocus, this, [this] {
        vaSpread* grid = ssInitialCostUchiwake;
        grid->SetOperationMode(spread::OperationModeNormal);
        grid->SetSelectBlockOptions(0);
        SetCurrentRow(grid->ActiveRow());
        grid->SetEditModeReplace(grid->ActiveCol() == B::ColSuuryou || grid->ActiveCol() == B::ColTanka);
    });
    connect(g, &vaSpread::LostFocus, this, [this] {
        ssInitialCostUchiwake->SetOperationMode(spread::OperationModeRead);
        SetCurrentRow(ssInitialCostUchiwake->ActiveRow());
    });
}

void frmInitialCostUchiwake::BuildGoukei()
{
    auto* s = ssGoukei = new vaSpread(Content());
    s->setObjectName(QStringLiteral("ssGoukei"));
    s->SetMaxCols(1);
    s->SetMaxRows(1);
    // Height 0 hides the heading row; the label stands in the row heading, column 0.
    s->SetRowHeight(0, 0);
    s->SetRowHeight(-1, kRowTwips);
    s->SetColWidth(0, kGoukeiHeadTwips);
    s->SetColWidth(1, kGoukeiTwips);
    s->SetText(0, 1, "小  計");
    s->SetCol(1), s->SetRow(1), s->SetBlockMode(false);
    s->SetCellType(spread::CellType::StaticText);
    s->SetTypeHAlign(spread::HAlign::Right);
    s->SetLock(true);
    s->SetLockBackColor(kLockColor);
    s->SetOperationMode(spread::OperationModeRead);
    s->SetSelectBlockOptions(0);
    s->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    s->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    s->SetAutoSize(true);
    s->SetVisibleRows(1);
    // Never takes the focus or a click, and still reads as plainly as the grid.
    s->setFocusPolicy(Qt::NoFocus);
    s->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Each widget has its own focus policy, so the strip's inner parts have to be set one by one.
    for (QWidget* part : s->findChildren<QWidget*>()) {
        part->setFocusPolicy(Qt::NoFocus);
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

// ---- the frame's content ----

std::vector<std::string> frmInitialCostUchiwake::ListEntries()
{
    // The grid empties first: a plan without types shows nothing.
    block_ = InitialUchiwakeBlock();
    ShowBlock();
    InitialCostView types;
    // Opens only the frame's plan: plan 3 gives 1 << 2 = 4. The names keep the order of the view's
    // rows, which is why FillPage can use the list index plus 1 as the type's number.
    types.Open(1 << (Frame().SelectedPlan() - 1), [](int) { return true; });
    std::vector<std::string> names;
    for (int k = 1; k <= types.KoujiCount(); ++k) names.push_back(types.RowAt(k).Name);
    return names;
}

void frmInitialCostUchiwake::FillPage()
{
    try {
        block_.Read(Frame().SelectedPlan(), ListIndex() + 1, Frame().SelectedNetugen());
    } catch (const VrkError&) {
        // Nothing half read is ever stored back.
        block_ = InitialUchiwakeBlock();
        ShowBlock();
        // The grid is already empty when the frame gets the error, so the screen and the block
        // agree.
        throw;
    }
    ShowBlock();
}

void frmInitialCostUchiwake::SavePage(int, int, int)
{
    // A cell still being edited belongs to the block.
    if (ssInitialCostUchiwake->EditMode()) ssInitialCostUchiwake->SetEditMode(false);
    // Must come after the edit is ended: the typed text reaches the block through OnEditMode, and
    // an earlier Store would miss it.
    block_.Store();
}

QWidget* frmInitialCostUchiwake::FocusTarget()
{
    return ssInitialCostUchiwake;
}

// ---- showing ----

void frmInitialCostUchiwake::ShowBlock()
{
    vaSpread* g = ssInitialCostUchiwake;
    g->SetReDraw(false);
    for (int r = 1; r <= B::Lines; ++r) ShowRow(r);
    ShowGoukei();
    // The cursor goes back to the first name cell, and what OnLeaveCell would set on a move (row,
    // type-over, edit actions) is set by hand to match.
    g->SetActiveCell(B::ColName, 1);
    SetCurrentRow(1);
    g->SetEditModeReplace(false);
    SetEditMenu(1);
    // Every column but the last is fitted to its text. This comes before Layout, which adds up the
    // column widths.
    gridfit::WidenToText(*g, {0, 1, 2, 3, 4, 5, 6, 7});
    Layout();
    g->SetReDraw(true);
}

void frmInitialCostUchiwake::ShowRow(int row)
{
    // Mind the argument order: the grid takes column before row, the block row before column.
    for (int c = B::ColName; c <= B::ColShiyou; ++c) ssInitialCostUchiwake->SetText(c, row, block_.Text(row, c));
}

void frmInitialCostUchiwake::ShowGoukei()
{
    ssGoukei->SetText(1, 1, B::AmountText(block_.Subtotal()));
}

void frmInitialCostUchiwake::SetCurrentRow(int row)
{
    // Row 0 or below is no line, so the last real row stays current and the commands still have
    // one to act on.
    if (row >= 1) currentRow_ = row;
}

void frmInitialCostUchiwake::SetEditMenu(int row)
{
    // The block alone decides what is allowed. OnKeyDown reads the enabled state set here, so a
    // change to the block or the row must be followed by this call.
    const bool del = block_.CanDelete(row), ins = block_.CanInsert(row);
    mnuEditDelete->setEnabled(del);
    mnuEditInsert->setEnabled(ins);
    mnuEdit->menuAction()->setEnabled(del || ins);
    cmdDelete->setEnabled(del);
    cmdInsert->setEnabled(ins);
}

// ---- commands ----

void frmInitialCostUchiwake::DeleteCommand()
{
    vaSpread* g = ssInitialCostUchiwake;
    if (g->EditMode()) g->SetEditMode(false);
    // Kept in a local because the message box moves the focus, and the focus handlers set
    // currentRow_ again.
    const int r = currentRow_;
    // Asked again because ending the edit may have changed the block since the actions were last
    // enabled.
    if (!block_.CanDelete(r)) return;
    g->SelectBlock(B::ColName, r, B::ColShiyou, r);
    // The second button, No, is the default, so pressing Enter at once keeps the line.
    const int answer = MsgBox(kDeleteQuestion, vb::vbYesNo | vb::vbDefaultButton2 | vb::vbExclamation, kCaption);
    g->setFocus();
    g->DeselectBlock();
    if (answer == vb::vbYes) {
        block_.DeleteLine(r);
        g->SetReDraw(false);
        // Rows above the deleted one are unchanged; for row 3 the redraw runs from 3 to the last
        // line.
        for (int n = r; n <= B::Lines; ++n) ShowRow(n);
        ShowGoukei();
        g->SetReDraw(true);
    }
    SetEditMenu(r);
}

void frmInitialCostUchiwake::InsertCommand()
{
    vaSpread* g = ssInitialCostUchiwake;
    g->setFocus();
    if (g->EditMode()) g->SetEditMode(false);
    const int r = currentRow_;
    if (!block_.CanInsert(r)) return;
    block_.InsertLine(r);
    g->SetReDraw(false);
    // The subtotal is not redrawn here, so InsertLine has to leave the sum as it was.
    for (int n = r; n <= B::Lines; ++n) ShowRow(n);
    g->SetReDraw(true);
    SetEditMenu(r);
}

// ---- the grid's rules ----

void frmInitialCostUchiwake::OnLeaveCell(int, int, int newCol, int newRow, bool* cancel)
{
    // A negative target is no cell of the grid, so there is no move to check.
    if (newCol < 0 || newRow < 0) return;
    vaSpread* g = ssInitialCostUchiwake;
    switch (block_.CheckMove(newCol, newRow)) {
    case B::Move::Refuse:
        *cancel = true;
        return;
    case B::Move::ToName:
        // A new line always begins with its name.
        *cancel = true;
        // The requested move is cancelled and the cursor placed here instead. newCol is changed
        // too, so that the type-over setting below is made for the name and not for the cell first
        // asked for.
        g->SetActiveCell(B::ColName, newRow);
        newCol = B::ColName;
        break;
    case B::Move::Accept:
        break;
    }
    SetCurrentRow(newRow);
    g->SetEditModeReplace(newCol == B::ColSuuryou || newCol == B::ColTanka);
    SetEditMenu(newRow);
}

void frmInitialCostUchiwake::OnEditMode(int col, int row, int mode, bool changeMade)
{
    vaSpread* g = ssInitialCostUchiwake;
    // Mode 1 is the start of an edit; any other value is handled as its end.
    if (mode == 1) {
        // A price is edited without its separators; typing over starts empty.
        if (col == B::ColTanka && !g->EditText().empty()) g->SetText(col, row, block_.BeginEdit(row, col));
        return;
    }
    if (!changeMade) {
        // Cancelled, refused or left as it was: the block keeps its value,
        // and the cell shows it again as the block formats it.
        g->SetText(col, row, block_.Text(row, col));
        return;
    }
    std::string kept;
    std::string refused;
    try {
        // The block parses the text and returns it as it is to be shown. A refusal arrives as
        // VrkError, and the cell then gets the block's kept value back.
        kept = block_.EndEdit(row, col, g->GetText(col, row));
    } catch (const VrkError& e) {
        refused = e.what();
        kept = block_.Text(row, col);
    }
    g->SetText(col, row, kept);
    // Quantity and price both feed the amount, so it is refreshed whichever column was edited.
    g->SetText(B::ColKingaku, row, block_.Text(row, B::ColKingaku));
    ShowGoukei();
    // Uses currentRow_, the row the commands act on, and not the row just edited.
    SetEditMenu(currentRow_);
    // Shown last, since the box takes the focus: by then cell, amount, subtotal and actions
    // already agree with the block.
    if (!refused.empty()) MsgBox(refused, vb::vbExclamation, kCaption);
}

void frmInitialCostUchiwake::OnKeyDown(int* keyCode, int shift)
{
    if (CancelShiftSpace(*keyCode, shift)) return;
    // Inside a cell, Delete and Insert belong to the text being edited.
    if (ssInitialCostUchiwake->EditMode()) return;
    // The key is set to 0 before the command runs, so the grid does not act on it as well.
    if (*keyCode == vbKeyDelete && mnuEditDelete->isEnabled()) {
        *keyCode = 0;
        DeleteCommand();
    } else if (*keyCode == vbKeyInsert && mnuEditInsert->isEnabled()) {
        *keyCode = 0;
        InsertCommand();
    }
}

void frmInitialCostUchiwake::OnKeyPress(int* keyAscii)
{
    vaSpread* g = ssInitialCostUchiwake;
    const int col = g->ActiveCol();
    if (!g->EditMode() || (col != B::ColSuuryou && col != B::ColTanka)) return;
    // The selection goes along because a key replaces what is selected: 5 typed over a fully
    // selected 99999 makes 5, not a six-digit number.
    const TextEditState edit{g->EditText(), g->EditSelStart(), g->EditSelLength()};
    if (col == B::ColSuuryou)
        NumericKeyPress(edit, *keyAscii, "#####", 99999, 0);
    else
        NumericKeyPress(edit, *keyAscii, "###,###,###", 999999999, 0);  // shown with its grouping commas
}

// ---- layout and closing ----

// The grid takes the rows that fit above the subtotal strip (at least one,
// at most the block's 50) and no more width than its columns need.
void frmInitialCostUchiwake::Layout()
{
    QWidget* client = Content();
    vaSpread* g = ssInitialCostUchiwake;
    // The strip is built last, so once it exists the grid and the unit label do too.
    if (!g || !ssGoukei) return;
    const int frame = 2 * g->frameWidth();
    const int bar = g->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    int columns = g->verticalHeader()->width();
    // Column c of the spread is section c - 1 in Qt's count, as column 0 is the vertical header,
    // already counted above.
    for (int c = 1; c <= B::ColShiyou; ++c) columns += g->columnWidth(c - 1);
    const int width = std::max(Px(600), std::min(client->width() - g->x() - Px(kMargin), columns + frame + bar));
    // When the columns do not fit, a horizontal scroll bar appears and its height has to come off
    // the space for rows.
    const bool across = width < columns + frame + bar;
    const int heading = g->horizontalHeader()->height();
    // At least 1, as it divides the space below.
    const int rowPx = std::max(1, g->rowHeight(0));
    const int space = client->height() - g->y() - heading - frame - ssGoukei->height() - Py(kMargin) -
                      (across ? bar : 0);
    // With 15-pixel rows, 200 pixels of space give 13 rows, 900 give 60 cut to 50, and a negative
    // space still gives 1.
    const int rows = std::clamp(space / rowPx, 1, B::Lines);
    g->SetVisibleRows(0);
    // The height is a whole number of rows, so none is cut off at the bottom edge.
    g->setFixedSize(width, frame + heading + rows * rowPx + (across ? bar : 0));
    // The strip stands under the price and amount columns.
    int left = g->x() + g->frameWidth() + g->verticalHeader()->width();
    for (int c = 1; c < B::ColTanka; ++c) left += g->columnWidth(c - 1);
    // The strip's row heading ends where the price column ends, which puts its one cell under the
    // amount column.
    left += g->columnWidth(B::ColTanka - 1) - ssGoukei->verticalHeader()->width();
    ssGoukei->move(left, g->y() + g->height());
    // The unit label ends at the grid's visible right edge, but not beyond the client area, and
    // does not start left of 0.
    const int right = g->x() + std::min(g->width(), frame + columns);
    lblTani->setGeometry(std::max(0, std::min(right, client->width()) - Px(1500)), Py(840), Px(1500), Py(240));
}

void frmInitialCostUchiwake::resizeEvent(QResizeEvent* event)
{
    frmResultFrame::resizeEvent(event);
    // A minimized window has no useful size; laying out for it would shrink the grid to one row.
    if (!isMinimized()) Layout();
}

void frmInitialCostUchiwake::showEvent(QShowEvent* event)
{
    frmResultFrame::showEvent(event);
    Layout();
    // Taking the focus also switches the grid out of read-only mode, through its GotFocus handler.
    ssInitialCostUchiwake->setFocus();
}

void frmInitialCostUchiwake::closeEvent(QCloseEvent* event)
{
    frmResultFrame::closeEvent(event);
    // The base class goes first because it may refuse the close, and then the editor stays and
    // hands nothing back. The flag keeps a second close event from handing back twice.
    if (!event->isAccepted() || handedBack_) return;
    handedBack_ = true;
    // The view shows the plan and the cell this window was on.
    const int col = Frame().SelectedNetugen() == 1 ? InitialCostView::ColSub : InitialCostView::ColMain;
    // Undoes StartOf: entry 2 returns as row 3. An editor opened from a column other than main or
    // sub returns to the main column unless the system was switched to sub.
    view_.ReturnSelection(Frame().PlanIndex(), ListIndex() + 1, col);
    view_.TerminateChild();
}
