/*
 * Keeps track of which plan, heat source and entry a result window shows, and reads the building
 * and climate data the capacity windows need. Open checks the design, the plans and the results,
 * then chooses the first page. A choice of plan or heat source leads through RebuildList to
 * ChooseEntry, which fills the page through the window's hooks; a cost window fills straight from
 * ChoosePlan. The selected values change first and the shown ones follow after saving and filling,
 * so a capacity page is saved under the place it was shown for. The free functions at the end hold
 * no state.
 */
#include "calc/frame/ResultFrame.h"

#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/DesignCopies.h"
#include "core/ClimateRegion.h"
#include "core/FloorList.h"
#include "core/ProjectFile.h"
#include "core/StageSteps.h"
#include "core/clsCalcKeisuu.h"
#include "core/modFileBukken.h"
#include "core/modFileMaster.h"
#include "core/modGlobal.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "platform/MasterValue.h"
// The range check comes before the table is indexed, so plan 0 or 4 raises an error instead of
// reading outside the three digits.
std::string ResultPlanText(int plan)
{
    static const char* const digits[] = {"１", "２", "３"};
    if (plan < 1 || plan > 3) throw VrkError(RuntimeError::OutOfRange);
    return std::string("プラン") + digits[plan - 1];
}

// A shown value of -1 means that no page has been shown yet, which keeps the first choice in a
// capacity window from saving. A review starts at 0 instead.
ResultFrame::ResultFrame(ResultFrameKind kind, std::string resultFile, Hooks hooks)
    : kind_(kind), resultFile_(std::move(resultFile)), hooks_(std::move(hooks)),
      shownPlan_(kind == ResultFrameKind::Review ? 0 : -1), shownIndex_(kind == ResultFrameKind::Review ? 0 : -1)
{
}

std::string ResultFrame::NoPlanText()
{
    return "熱源システム選定でプランが設定されていません。\r\nプランを設定してから処理を行って下さい。";
}

std::string ResultFrame::NoResultText(ResultFrameKind kind)
{
    if (kind == ResultFrameKind::Review)
        return "熱負荷計算処理がされていません。\r\n熱負荷計算を行ってから処理を行って下さい。";
    if (kind == ResultFrameKind::Cost)
        return "コスト計算処理がされていません。\r\nコスト計算を行ってから処理を行って下さい。";
    return "機器容量計算処理がされていません。\r\n機器容量計算を行ってから処理を行って下さい。";
}

// The error code keeps exists from throwing: a path that cannot be examined counts as no result.
bool ResultFrame::HasResult(int plan) const
{
    std::error_code ignored;
    return std::filesystem::exists(App().WorkDir + GetPlanFileName(resultFile_, plan), ignored);
}

// Plan p sets bit p - 1, so plans 1 and 3 give 1 | 4 = 5.
std::string ResultFrame::Open()
{
    int bits = 0;
    for (int p = 1; p <= 3; ++p)
        if (ExistsPlan(p)) bits |= 1 << (p - 1);
    return Open(bits, [this](int p) { return HasResult(p); });
}

std::string ResultFrame::Open(int planBits, const std::function<bool(int plan)>& hasResult)
{
    return Open(planBits, hasResult, Start{});
}

// Returns an empty text once the first page is chosen, otherwise the message that refuses the
// window. cancelOpen_ stays set after a refusal, so that Unload saves nothing.
std::string ResultFrame::Open(int planBits, const std::function<bool(int plan)>& hasResult, const Start& start)
{
    cancelOpen_ = false;
    planBits_ = planBits;
    plans_.clear();
    // The floors, rooms and systems the pages are shown with: never read as
    // blanks; a plan whose systems are lost is named, never left out.
    const std::string design =
        kind_ != ResultFrameKind::Cost
            ? NotWholeDesignText({DesignCopy::Tatemono, DesignCopy::Heimenz1, DesignCopy::System, DesignCopy::Keitou,
                                  DesignCopy::Heimenz3})
            : LostPlanSystemsText();
    if (!design.empty()) {
        cancelOpen_ = true;
        return design;
    }
    if (planBits == 0) {
        cancelOpen_ = true;
        return NoPlanText();
    }
    // One plan with a result is enough to open. first keeps the lowest existing plan, whose file
    // the message names when none has a result.
    int results = 0, first = 0;
    for (int p = 1; p <= 3; ++p) {
        if (!(planBits & (1 << (p - 1)))) continue;
        if (hasResult(p)) ++results;
        if (first == 0) first = p;
    }
    if (results == 0) {
        cancelOpen_ = true;
        // Once its run stands done the file is missing; else not made yet,
        // or stale.
        const int stage = ResultFileStage(resultFile_);
        if (IsStageStanding(stage))
            return MissingResultFileText(App().WorkDir + GetPlanFileName(resultFile_, first), stage);
        return NoResultText(kind_);
    }
    // The position in plans_ is not the plan number: with bits 5, index 1 is plan 3. planIndex_
    // holds the position, selectedPlan_ the number.
    for (int p = 1; p <= 3; ++p)
        if (planBits & (1 << (p - 1))) plans_.push_back({ResultPlanText(p), p});
    // Nothing is on screen yet: the system is set before the first page.
    if (kind_ != ResultFrameKind::Review && (start.Netugen == 0 || start.Netugen == 1))
        selectedNetugen_ = shownNetugen_ = start.Netugen;
    // A start index outside the list falls back to the first existing plan.
    const int plan = start.PlanIndex >= 0 && start.PlanIndex < int(plans_.size()) ? start.PlanIndex : 0;
    startEntry_ = std::max(0, start.Entry);
    try {
        ChoosePlan(plan);
    } catch (...) {
        // The start entry holds for this opening alone; left set, it would override the entry in
        // later rebuilds too.
        startEntry_ = -1;
        throw;
    }
    startEntry_ = -1;
    return {};
}

// Fills the list anew and chooses an entry: the start entry while opening, else the former one if
// keepEntry_ is set, else the first. A former entry 5 in a new list of 3 becomes entry 0; a former
// -1 chooses nothing.
void ResultFrame::RebuildList()
{
    const int kept = listIndex_;
    listIndex_ = -1;
    listCount_ = 0;
    // With no shown entry, ChooseEntry neither saves the old page a second time under the new
    // selection nor takes the new page for the one on screen.
    shownIndex_ = -1;
    listCount_ = hooks_.BuildList ? hooks_.BuildList() : 0;
    const int entry = startEntry_ >= 0 ? startEntry_ : keepEntry_ ? kept : 0;
    if (listCount_ > 0 && entry >= 0) ChooseEntry(entry < listCount_ ? entry : 0);
}

void ResultFrame::ChoosePlan(int index)
{
    if (index < 0 || index >= static_cast<int>(plans_.size())) return;
    planIndex_ = index;
    selectedPlan_ = plans_[std::size_t(index)].Plan;
    if (kind_ == ResultFrameKind::Review) {
        // The review always starts the plan over on the main system, also
        // when the plan on screen is chosen again.
        ChooseNetugen(0);
        shownPlan_ = selectedPlan_;
        return;
    }
    if (selectedPlan_ == shownPlan_) return;
    if (kind_ == ResultFrameKind::Cost) {
        // A page that failed to fill is filled again when its plan is chosen.
        if (hooks_.FillPage) hooks_.FillPage();
        shownPlan_ = selectedPlan_;
        return;
    }
    // listIndex_ still belongs to the old plan's list here, so the save has to come before
    // RebuildList.
    if (shownPlan_ != -1 && listIndex_ >= 0 && hooks_.SavePage) {
        try {
            hooks_.SavePage(shownPlan_, selectedNetugen_, listIndex_);
        } catch (...) {
            // The page could not be saved: the selector returns to it.
            for (std::size_t i = 0; i < plans_.size(); ++i)
                if (plans_[i].Plan == shownPlan_) planIndex_ = static_cast<int>(i);
            selectedPlan_ = shownPlan_;
            throw;
        }
    }
    RebuildList();
    shownPlan_ = selectedPlan_;
}

// In a capacity window, choosing the heat source already shown does nothing. A review rebuilds its
// list even then, which ChoosePlan relies on to start a plan over.
void ResultFrame::ChooseNetugen(int netugen)
{
    if (netugen != 0 && netugen != 1) return;
    selectedNetugen_ = netugen;
    if (kind_ == ResultFrameKind::Capacity) {
        if (netugen == shownNetugen_) return;
        if (listIndex_ >= 0 && hooks_.SavePage) {
            try {
                hooks_.SavePage(selectedPlan_, shownNetugen_, listIndex_);
            } catch (...) {
                // The old page is still on screen, so the selection returns to it before the error
                // goes on.
                selectedNetugen_ = shownNetugen_;
                throw;
            }
        }
    }
    RebuildList();
    shownNetugen_ = netugen;
}

// An index of -1 clears the choice: a shown capacity page is still saved, but none is filled.
// Choosing the shown entry again neither saves nor fills.
void ResultFrame::ChooseEntry(int index)
{
    if (index < -1 || index >= listCount_) return;
    listIndex_ = index;
    if (kind_ == ResultFrameKind::Capacity && index != shownIndex_ && shownIndex_ != -1 && hooks_.SavePage) {
        try {
            hooks_.SavePage(selectedPlan_, selectedNetugen_, shownIndex_);
        } catch (...) {
            listIndex_ = shownIndex_;
            throw;
        }
    }
    const bool differs = selectedNetugen_ != shownNetugen_ || selectedPlan_ != shownPlan_ || index != shownIndex_;
    if (differs && index >= 0 && hooks_.FillPage) hooks_.FillPage();
    shownIndex_ = index;
}

// Arrows 0 and 1 step the plan back and forward, 2 and 3 the entry: arrow 3 gives 3 % 2 = 1, the
// next entry. False means that there was nowhere to step.
bool ResultFrame::Step(int arrow)
{
    const bool planPair = arrow < 2;
    const bool next = arrow % 2 == 1;
    if (!(next ? NextEnabled(planPair) : PreviousEnabled(planPair))) return false;
    if (planPair)
        ChoosePlan(planIndex_ + (next ? 1 : -1));
    else
        ChooseEntry(listIndex_ + (next ? 1 : -1));
    return true;
}

// The last page has no later choice that would save it, so it is saved here; an error from the
// hook reaches the caller.
void ResultFrame::Unload()
{
    if (kind_ == ResultFrameKind::Capacity && !cancelOpen_ && listIndex_ >= 0 && hooks_.SavePage)
        hooks_.SavePage(selectedPlan_, selectedNetugen_, listIndex_);
}

bool ResultFrame::PreviousEnabled(bool planPair) const
{
    const int index = planPair ? planIndex_ : listIndex_;
    return index != -1 && index != 0;
}

bool ResultFrame::NextEnabled(bool planPair) const
{
    const int index = planPair ? planIndex_ : listIndex_;
    const int count = planPair ? static_cast<int>(plans_.size()) : listCount_;
    // With nothing chosen (-1) in a list of 3, 3 != 0 lets the arrow step to entry 0; at index 2
    // it is off. The count test covers an empty list.
    return count != index + 1 && count > 0;
}

// ---- capacity windows ----

std::vector<ResultFloor> ReadResultFloors()
{
    // A blank floor takes index 0, so that real floors start at 1 and FindKeitouIndex can return 0
    // for a floor it does not find.
    std::vector<ResultFloor> floors{ResultFloor{}};
    WorkFileHandle file(App().WorkDir + "TATEMONO.WK$", true);
    for (int32_t n = TatemonoFloorRecord::FirstRecord; n < TatemonoFloorRecord::FirstRecord + 20; ++n) {
        TatemonoFloorRecord r;
        GetTatemonoFloorRec(file, n, r);
        const int id = static_cast<int>(r.FloorID.Value());
        // The first record with floor ID 0 ends the list, even if fewer than 20 were read.
        if (id == 0) break;
        floors.push_back({id, static_cast<int>(r.FloorFrom.Value()), static_cast<int>(r.FloorTo.Value())});
    }
    return floors;
}

// A missing climate region is noted in ClimateRefusal rather than thrown, so the caller still gets
// the floors and the other values; ReadSekkeiOndo turns the note into an error.
CapacityBasis ReadCapacityBasis()
{
    CapacityBasis basis;
    // The inner block ends this file handle before ReadResultFloors opens the same file again.
    TatemonoGaiyouRecord gaiyou;
    {
        WorkFileHandle file(App().WorkDir + "TATEMONO.WK$", true);
        GetTatemonoGaiyouRec(file, 1, gaiyou);
    }
    try {
        dao::Database db = OpenMaster();
        dao::Recordset region = db.OpenTable("KisyouChiku");
        region.SetIndex("MainKey");
        region.Seek("=", {static_cast<int>(gaiyou.ChikuID.Value())});
        // The capacities are corrected at the region's design temperatures, never at 0 °C unsaid.
        bool refused = false;
        if (gaiyou.ChikuID.Int() != 0) {
            try {
                RequireClimateRegion(db, gaiyou.ChikuID.Int());
            } catch (const MissingClimateRegionError& e) {
                basis.ClimateRefusal = e.what();
                refused = true;
            }
        }
        if (!refused && !region.NoMatch()) {
            const dao::Value cool = region["SekkeiOndoMaxDB1"], heat = region["SekkeiOndoMinDB2"];
            basis.SekkeiOndo[0] = cool.IsNull() ? 0 : cool.ToDouble();
            basis.SekkeiOndo[1] = heat.IsNull() ? 0 : heat.ToDouble();
        }
    } catch (const dao::Error& e) {
        throw VrkError(MasterFilePath() + " にアクセスできません。\r\n\r\n" + MasterErrorWords(e.what()));
    }
    // The storeys each unit stands on, whatever the region.
    basis.FloorList = ReadResultFloors();
    clsCalcKeisuu keisuu;
    basis.ReikyakuOndo = CInt(keisuu.GetValue(106));
    return basis;
}

CapacityBasis ReadSekkeiOndo()
{
    CapacityBasis basis = ReadCapacityBasis();
    if (!basis.ClimateRefusal.empty()) throw MissingClimateRegionError(basis.ClimateRefusal);
    return basis;
}

int FindKeitouIndex(const std::vector<ResultFloor>& floors, int floorId)
{
    // The search runs from the end, so the last of several equal floor IDs wins, and it stops
    // before the blank floor at 0.
    for (int i = static_cast<int>(floors.size()) - 1; i >= 1; --i)
        if (floors[std::size_t(i)].FloorID == floorId) return i;
    return 0;
}

// Counts the whole rows that fit between the grid's heading and the note, from 0 to gridRows. With
// a note at 5000, grid at 1000, heading 300, rows 255 and pixel 15, the space is 3565 and the
// pitch 270, so 13 rows fit; a grid of 10 rows gives 10.
int ResultVisibleRows(double noteTop, double gridTop, double headingHeight, double rowHeight, double pixelTwips,
                      int gridRows)
{
    const double space = std::nearbyint(noteTop - gridTop - headingHeight - pixelTwips - 120);
    const double pitch = std::nearbyint(rowHeight + pixelTwips);
    // A pitch of zero would divide by zero below, so the grid's own row count is returned.
    if (pitch <= 0) return gridRows;
    const int rows = static_cast<int>(std::trunc(space / pitch));
    return std::max(0, std::min(rows, gridRows));
}
