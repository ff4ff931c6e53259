#pragma once
// The initial-cost view by construction type (F22) as plain C++: the opening
// checks, the plan list, the amounts of the shown plan's construction types
// with their total line, and the rule of the active cell. The view reads
// "INITIAL.WK"n only; a plan without it shows an empty grid, one not whole
// is named.
#include "calc/frame/ResultFrame.h"
#include "core/records/CostResultRecords.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class InitialCostView {
public:
    static constexpr const char* kCaption = "イニシャルコスト";
    static constexpr int Rows = CostResultRecords::KoujiTypes;  // construction types; row 11 the total
    static constexpr int TotalRow = Rows + 1;
    static constexpr int ColName = 1, ColMain = 2, ColSub = 3, ColTotal = 4;
    static constexpr const char* kTotalText = "                 合  計";
    // The total line of a plan priced without a unit (IsPlanIncomplete).
    static constexpr const char* kIncompleteTotalText = "         合  計 (不完全)";

    struct Row {
        std::string Name;
        double Kingaku[3] = {};  // main, sub, total
    };

    // The opening checks on WorkDir and, when they pass, the plan list with
    // its first plan shown. Returns the warning to show; empty when the
    // window opens. A plan that cannot be read raises VrkError after the
    // list is made (the window opens all the same).
    std::string Open();
    // The same with the plans as bits (bit p - 1 for plan p) and the test
    // for a plan's "INITIAL.WK"n.
    std::string Open(int planBits, const std::function<bool(int plan)>& hasInitial);
    bool Refused() const { return refused_; }
    // What a window over the estimate says when no plan of `planBits` has
    // one (its stage not done, or done and the file missing); empty when
    // some plan has.
    static std::string NoEstimateText(int planBits, const std::function<bool(int plan)>& hasInitial);
    static std::string NoEstimateText(int planBits);

    const std::vector<ResultPlanEntry>& Plans() const { return plans_; }
    // The plan list's choice; -1 takes the choice away (the breakdown editor
    // is open) and the plan is read again when it comes back. The file's
    // failure raises VrkError with the grid left empty.
    void ChoosePlan(int index);
    // The previous (0) or next (1) entry; false at the end.
    bool Step(int arrow);
    int PlanIndex() const { return planIndex_; }
    int SelectedPlan() const { return selectedPlan_; }
    int ShownPlan() const { return shownPlan_; }
    bool PreviousEnabled() const { return planIndex_ > 0; }
    bool NextEnabled() const { return planIndex_ >= 0 && planIndex_ + 1 < int(plans_.size()); }

    // The construction types of the shown plan, 0 to 10.
    int KoujiCount() const { return count_; }
    // Row 1-10 a construction type (empty past the count), 11 the total line.
    const Row& RowAt(int row) const;
    bool UchiwakeEnabled() const { return count_ >= 1; }
    // The shown plan's estimate leaves a unit out: its total is marked.
    bool Incomplete() const { return incomplete_; }
    // The amount text of a cell, empty for a zero amount or a row not in use.
    std::string CellText(int row, int col) const;

    // Whether the active cell may move to (col, row): only to the main or
    // sub amount of a construction type. A negative row or column (the focus
    // leaves the grid) is no move.
    bool CanMoveTo(int col, int row) const;

    // "##,###,###,###": thousands separators, zero empty.
    static std::string AmountText(double value);
    static std::string NoInitialText();

private:
    void ReadInitialCost(int plan);

    bool refused_ = false;
    std::vector<ResultPlanEntry> plans_;
    int planIndex_ = -1;
    int selectedPlan_ = 0;
    int shownPlan_ = -1;
    int count_ = 0;
    bool incomplete_ = false;
    std::array<Row, TotalRow + 1> rows_{};
};
