/*
 * Fills two grids from model_ for one plan at a time and lets the user give rows to the room.
 * SetRoom has to run before Run, because BeginShowing reads the room number back from lblTypeID. A
 * tab change goes through PlanTabChanged to ShowPlan and FillGrid; a button or a double click goes
 * through AssignActive, which changes the model first and then repaints one row. Grid rows count
 * from 1 and model rows from 0, so the calls to CanAssign and Assign pass row - 1.
 */
#include "design/plans/frmRoomAssign.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "design/plans/PlanEditorServices.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/TextBoxKeys.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/vaSpread.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTabBar>

using dialogunits::Q;
using dialogunits::TwipsRect;

namespace {

// Lower limit of the row count: shorter lists are padded with blank rows, which the LeaveCell
// handler keeps the active cell out of.
constexpr int kVisibleRows = 5;

// Asked of the application palette at each call, so the next fill follows a changed colour scheme.
QColor GreyText()
{
    return QPalette().color(QPalette::Disabled, QPalette::Text);
}

}  // namespace

frmRoomAssign::frmRoomAssign(QWidget* owner, PlanEditorServices& editor, RoomAssignModel::Kind kind, const char* name,
                             const char* caption, const char* button, const std::array<GridSpec, 2>& specs)
    : frmRoomDialog(owner, name, caption, 7530, 5700), editor_(editor), model_(kind)
{
    auto* nameLabel = new QLabel(Q("室名:"), this);
    nameLabel->setGeometry(TwipsRect(120, 180, 600, 240));
    txtShituName = new QLineEdit(this);
    txtShituName->setObjectName(QStringLiteral("txtShituName"));
    txtShituName->setGeometry(TwipsRect(780, 120, 2535, 285));
    txtShituName->setFont(VrkFont("ＭＳ ゴシック", 9));
    SetMaxByteLength(txtShituName, 20);
    CaretAtEndOnFocus(txtShituName);
    auto* numberLabel = new QLabel(Q("番号:"), this);
    numberLabel->setGeometry(TwipsRect(3540, 180, 600, 240));
    lblTypeID = new QLabel(this);
    lblTypeID->setObjectName(QStringLiteral("lblTypeID"));
    lblTypeID->setGeometry(TwipsRect(4140, 180, 735, 240));
    cmdOk = MakeButton("cmdOk", "OK", 6060, 120, 1335, 375);
    cmdOk->setDefault(true);
    cmdCancel = MakeButton("cmdCancel", "ｷｬﾝｾﾙ", 6060, 600, 1335, 375);

    tabPlan = new QTabBar(this);
    tabPlan->setObjectName(QStringLiteral("tabPlan"));
    tabPlan->setGeometry(TwipsRect(120, 600, 5775, 360));
    tabPlan->setDrawBase(false);
    FillPlanTabs(tabPlan);
    connect(tabPlan, &QTabBar::currentChanged, this, &frmRoomAssign::PlanTabChanged);

    for (int g = 0; g < 2; ++g) {
        const GridSpec& spec = specs[static_cast<size_t>(g)];
        const int top = g == 0 ? 1020 : 3300;
        fram[static_cast<size_t>(g)] = new QGroupBox(Q(spec.frame), this);
        fram[static_cast<size_t>(g)]->setGeometry(TwipsRect(120, top, 7275, 2160));
        auto* grid = new vaSpread(fram[static_cast<size_t>(g)]);
        grid->setObjectName(QStringLiteral("grid%1").arg(g));
        grid->setGeometry(TwipsRect(120, 300, 5775, 1740));
        // An empty heading is not counted, so cols is 3 or 4 and is also the number column, the
        // last visible one. With four headings and hidden = 2 the grid gets 6 columns, the number
        // stands in column 4, and columns 5 and 6 are hidden.
        int cols = 0;
        for (const char* h : spec.headings)
            if (*h) ++cols;
        numberCols_[static_cast<size_t>(g)] = cols;
        grid->SetMaxCols(cols + spec.hidden);
        grid->SetMaxRows(kVisibleRows);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Both sets add up to 5235, so the three-column and the four-column grid come out equally
        // wide.
        const int widths[2][4] = {{2400, 600, 1500, 735}, {3900, 600, 735, 0}};
        for (int c = 1; c <= cols; ++c) {
            grid->SetText(c, 0, spec.headings[static_cast<size_t>(c - 1)]);
            grid->SetColWidth(c, widths[cols == 4 ? 0 : 1][c - 1]);
        }
        for (int c = cols + 1; c <= cols + spec.hidden; ++c) {
            grid->SetText(c, 0, "内部情報");
            grid->SetColHidden(c, true);
        }
        grid->SetColWidth(0, 300);
        // Nothing is typed here: OK reads the number column back.
        grid->SetCol(-1);
        // Column and row -1 address the whole sheet, so the lock below covers all cells at once.
        grid->SetRow(-1);
        grid->SetLock(true);
        grid->SetLockBackColor(QColor(255, 255, 225));
        grids[static_cast<size_t>(g)] = grid;
        auto* b = new QPushButton(Q(button), fram[static_cast<size_t>(g)]);
        b->setObjectName(QStringLiteral("cmdAssign%1").arg(g));
        b->setGeometry(TwipsRect(6015, 300, 1155, 375));
        // Qt makes dialog buttons auto-default; with focus on this one, Enter would assign a row
        // instead of pressing OK.
        b->setAutoDefault(false);
        buttons[static_cast<size_t>(g)] = b;
        connect(b, &QPushButton::clicked, this, [this, g] { AssignActive(g); });
        // The cell clicked is ignored: AssignActive works on the active row, and the button's
        // state tells whether that row may be assigned.
        connect(grid, &vaSpread::DblClick, this, [this, g](int, int) {
            if (buttons[static_cast<size_t>(g)]->isEnabled()) AssignActive(g);
        });
        connect(grid, &vaSpread::LeaveCell, this, [this, g](int, int row, int newCol, int newRow, bool* cancel) {
            vaSpread* s = grids[static_cast<size_t>(g)];
            // The active cell stays in the number column and off the padding. With 3 items in 5
            // rows, a move to row 4 is cancelled because its name is blank; a move within the
            // current row is let through.
            const bool allowed = newCol == NumberCol(g) && newRow >= 1 &&
                                 (newRow == row || !Trim(s->GetText(1, newRow)).empty());
            if (!allowed) {
                *cancel = true;
                return;
            }
            // The move is not finished while it can still be cancelled, so the target row is
            // passed instead of asking the grid for its active row.
            UpdateButton(g, newRow);
        });
    }
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        try {
            model_.Save();
        } catch (const VrkError& e) {
            // A failed save leaves the dialog open with ReturnValue still false, so the user can
            // try again or cancel.
            ShowError(e.what());
            return;
        }
        // Must come before HideDialog, which picks Accepted or Rejected from it.
        ReturnValue = true;
        HideDialog();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &frmRoomDialog::reject);
}

// The label is where this class keeps the number: TypeID parses it, and AssignActive copies its
// text into the grid.
void frmRoomAssign::SetRoom(int16_t typeId, const std::string& name)
{
    lblTypeID->setText(QString::number(typeId));
    txtShituName->setText(Q(name));
}

int16_t frmRoomAssign::TypeID() const
{
    return CInt(Val(lblTypeID->text().toStdString()));
}

// Blanks at the end are dropped, those at the front stay.
std::string frmRoomAssign::ShituName() const
{
    return RTrim(txtShituName->text().toStdString());
}

void frmRoomAssign::BeginShowing()
{
    // loaded_ is set only after Load returns. If Load throws, Run reports the error and the next
    // showing loads again.
    if (!loaded_) {
        model_.Load();
        loaded_ = true;
    }
    model_.BeginShowing(TypeID(), editor_.CurrentFloorID());
    const int plan = editor_.CurrentPlanNum();
    const int tab = TabOfPlan(tabPlan, plan);
    {
        // Without the block the index change would run PlanTabChanged, which could fill the grids
        // ahead of ShowPlan below and would catch a VrkError that is meant for Run.
        const QSignalBlocker block(tabPlan);
        if (tab >= 0) tabPlan->setCurrentIndex(tab);
    }
    editor_.SetCurrentPlanNum(static_cast<int16_t>(plan));
    ShowPlan(plan);
    txtShituName->setFocus();
}

void frmRoomAssign::PlanTabChanged(int index)
{
    const int plan = PlanOfTab(tabPlan, index);
    // 0 means a tab without a key, as with index -1 when the bar is empty.
    if (plan == 0) return;
    editor_.SetCurrentPlanNum(static_cast<int16_t>(plan));
    // The editor has been told already; a plan that is on show needs no second fill.
    if (plan == model_.ShownPlan()) return;
    try {
        ShowPlan(plan);
    } catch (const VrkError& e) {
        ShowError(e.what());
        // The plan shown stays, and so does the editor's.
        const QSignalBlocker block(tabPlan);
        // Relies on ShownPlan() still giving the former plan after a failed model_.ShowPlan. The
        // block keeps this step back from calling PlanTabChanged again.
        tabPlan->setCurrentIndex(TabOfPlan(tabPlan, model_.ShownPlan()));
        editor_.SetCurrentPlanNum(static_cast<int16_t>(model_.ShownPlan()));
    }
}

// The model goes first: if it throws, neither grid has been touched.
void frmRoomAssign::ShowPlan(int plan)
{
    model_.ShowPlan(plan);
    for (int g = 0; g < 2; ++g) FillGrid(g);
}

void frmRoomAssign::FillGrid(int g)
{
    vaSpread* s = grids[static_cast<size_t>(g)];
    const std::vector<AssignRow>& rows = model_.Rows(g);
    const int cols = NumberCol(g);
    s->SetReDraw(false);
    // 3 items give 5 rows, 8 items give 8. The clearing comes after the resize so that it reaches
    // the last row and the hidden columns too.
    s->SetMaxRows(std::max<int>(kVisibleRows, static_cast<int>(rows.size())));
    s->ClearText(1, 1, s->MaxCols(), s->MaxRows());
    for (size_t i = 0; i < rows.size(); ++i) {
        const AssignRow& r = rows[i];
        const int row = static_cast<int>(i) + 1;
        s->SetText(1, row, r.Name);
        s->SetText(2, row, r.MainSub);
        // Three-column grids have no unit; there column 3 is the number column, written next.
        if (cols == 4) s->SetText(3, row, r.Unit);
        s->SetText(cols, row, RoomAssignModel::NumberText(r.Number));
        s->SetRow(row);
        s->SetCol(-1);
        s->SetForeColor(r.Number == model_.TypeID() ? QColor(Qt::black) : GreyText());
    }
    const bool any = !rows.empty();
    // An empty grid is disabled and gets no active cell.
    s->SetOperationMode(any ? spread::OperationModeNormal : spread::OperationModeRead);
    s->setEnabled(any);
    if (any) s->SetActiveCell(cols, 1);
    s->SetReDraw(true);
    // Without rows the button asks about row 0, index -1 in the model, and relies on CanAssign to
    // refuse it.
    UpdateButton(g, any ? 1 : 0);
}

void frmRoomAssign::UpdateButton(int g, int row)
{
    buttons[static_cast<size_t>(g)]->setEnabled(model_.CanAssign(g, row - 1));
}

// Repaints the one row instead of calling FillGrid, which would send the active cell back to row
// 1.
void frmRoomAssign::AssignActive(int g)
{
    vaSpread* s = grids[static_cast<size_t>(g)];
    const int row = s->ActiveRow();
    if (!model_.CanAssign(g, row - 1)) return;
    model_.Assign(g, row - 1);
    s->SetText(NumberCol(g), row, lblTypeID->text().toStdString());
    s->SetRow(row);
    s->SetCol(-1);
    s->SetForeColor(Qt::black);
    buttons[static_cast<size_t>(g)]->setEnabled(false);
}
