/*
 * Loads a plan's construction-type amounts for the grid and answers what a cell shows and where
 * the cursor may go. Open resets the state, refuses without a plan or an estimate, and otherwise
 * lists the plans and chooses the first. Step and the list both go through ChoosePlan, which reads
 * the file only when the plan differs from the one shown. Reading empties the grid first and fills
 * it after the last record is in; the cell rules then follow the row count it sets.
 */
#include "cost/initial/InitialCostView.h"

#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/ProjectFile.h"
#include "core/StageSteps.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "cost/initial/IncompletePlans.h"
#include "cost/initial/WholeInputs.h"

#include <exception>

namespace {

std::string InitialPath(int plan) { return App().WorkDir + GetPlanFileName("INITIAL.WK", plan); }

// The name as the grid shows it: the field's 40 bytes without trailing blanks.
std::string TrimRight(std::string text)
{
    // A name of blanks alone becomes empty, which ReadInitialCost takes as the end of the list.
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

}  // namespace

std::string InitialCostView::NoInitialText() { return ResultFrame::NoResultText(ResultFrameKind::Cost); }

std::string InitialCostView::AmountText(double value) { return FormatNumber(value, "##,###,###,###"); }

std::string InitialCostView::Open()
{
    int bits = 0;
    // Plans 1 and 3 give 1 + 4 = 5.
    for (int p = 1; p <= 3; ++p)
        if (ExistsPlan(p)) bits |= 1 << (p - 1);
    return Open(bits, [](int plan) { return fileio::Exists(InitialPath(plan)); });
}

std::string InitialCostView::NoEstimateText(int planBits, const std::function<bool(int plan)>& hasInitial)
{
    for (int p = 1; p <= 3; ++p)
        if ((planBits & (1 << (p - 1))) && hasInitial(p)) return {};
    // Once the estimate stands done its file is missing; else not made yet, or stale.
    const int stage = ResultFileStage("INITIAL.WK");
    // The message names the file of the lowest plan in the bits: for planBits 6 that is plan 2.
    if (IsStageStanding(stage))
        for (int p = 1; p <= 3; ++p)
            if (planBits & (1 << (p - 1))) return MissingResultFileText(InitialPath(p), stage);
    return NoInitialText();
}

std::string InitialCostView::NoEstimateText(int planBits)
{
    return NoEstimateText(planBits, [](int plan) { return fileio::Exists(InitialPath(plan)); });
}

std::string InitialCostView::Open(int planBits, const std::function<bool(int plan)>& hasInitial)
{
    refused_ = false;
    plans_.clear();
    planIndex_ = -1;
    selectedPlan_ = 0;
    shownPlan_ = -1;
    if (planBits == 0) {
        refused_ = true;
        return ResultFrame::NoPlanText();
    }
    if (std::string none = NoEstimateText(planBits, hasInitial); !none.empty()) {
        refused_ = true;
        return none;
    }
    // Every plan is listed, also one without its estimate (it shows empty).
    for (int p = 1; p <= 3; ++p)
        if (planBits & (1 << (p - 1))) plans_.push_back({ResultPlanText(p), p});
    ChoosePlan(0);
    return {};
}

void InitialCostView::ChoosePlan(int index)
{
    if (index < 0 || index >= int(plans_.size())) {
        planIndex_ = -1;
        selectedPlan_ = 0;
        // The rows stay as they are; dropping the shown plan lets the same plan pass the equality
        // test later and be read afresh.
        shownPlan_ = -1;
        return;
    }
    planIndex_ = index;
    selectedPlan_ = plans_[std::size_t(index)].Plan;
    if (selectedPlan_ == shownPlan_) return;
    // Set before the read, so if that throws, choosing the same plan again returns early with the
    // grid empty instead of raising the error again.
    shownPlan_ = selectedPlan_;
    ReadInitialCost(selectedPlan_);
}

bool InitialCostView::Step(int arrow)
{
    const int next = planIndex_ + (arrow == 0 ? -1 : 1);
    // Stopping here at either end matters, since ChoosePlan with an index outside the list would
    // drop the current choice.
    if (planIndex_ < 0 || next < 0 || next >= int(plans_.size())) return false;
    ChoosePlan(next);
    return true;
}

void InitialCostView::ReadInitialCost(int plan)
{
    // Rows left by a plan with more construction types go.
    rows_ = {};
    count_ = 0;
    incomplete_ = false;
    const std::string path = InitialPath(plan);
    // An estimate not whole is named and shows empty (no breakdown to
    // edit): its figures would pass for the plan's.
    RequireWholeInput(WholeInput::Initial, plan);
    // A plan without its estimate shows empty and never gets an empty file.
    if (!fileio::Exists(path)) return;
    // Filled locally so that a failure halfway leaves the cleared members untouched. The index is
    // the grid row, and element 0 stays unused.
    std::array<Row, TotalRow + 1> rows{};
    int count = 0;
    try {
        WorkFileHandle file(path, true, InitialKoujiRecord::Length);
        for (int k = 1; k <= Rows; ++k) {
            InitialKoujiRecord r;
            GetInitialKoujiRec(file, CostResultRecords::InitialKouji(k), r);
            Row& row = rows[std::size_t(k)];
            row.Name = TrimRight(r.KoujiName.Text());
            // The first blank name ends the list, with count still at the row before it.
            if (row.Name.empty()) break;
            row.Kingaku[0] = r.Kingaku[0].Value();
            row.Kingaku[1] = r.Kingaku[1].Value();
            row.Kingaku[2] = r.GoukeiKingaku.Value();
            // Columns add up separately: rows of 300, 200, 500 and 100, 0, 100 give a total line
            // of 400, 200, 600.
            for (int i = 0; i < 3; ++i) rows[TotalRow].Kingaku[i] += row.Kingaku[i];
            count = k;
        }
    } catch (const std::exception&) {
        throw VrkError(path + " にアクセスできません。");
    }
    rows_ = rows;
    count_ = count;
    incomplete_ = IsPlanIncomplete(plan);
}

const InitialCostView::Row& InitialCostView::RowAt(int row) const
{
    // Static because a reference to it is returned and must outlive the call.
    static const Row empty;
    return row >= 1 && row <= TotalRow ? rows_[std::size_t(row)] : empty;
}

std::string InitialCostView::CellText(int row, int col) const
{
    if (col == ColName) return row == TotalRow ? (incomplete_ ? kIncompleteTotalText : kTotalText) : RowAt(row).Name;
    if (col < ColMain || col > ColTotal) return {};
    // With three types, rows 4 to 10 are blank while the total line shows; with none, the total
    // line is blank too.
    if (row == TotalRow ? count_ < 1 : row > count_) return {};
    return AmountText(RowAt(row).Kingaku[col - ColMain]);
}

bool InitialCostView::CanMoveTo(int col, int row) const
{
    if (col < 0 || row < 0) return true;
    // With three types the cell may stand on rows 1 to 3 of the two amount columns; with none, no
    // cell qualifies.
    return (col == ColMain || col == ColSub) && row >= 1 && row <= count_;
}
