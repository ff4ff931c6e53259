#pragma once
// The frame the result review windows share (the heat-load review and the
// two capacity windows): the opening checks, the plan list, the page chosen
// by plan, main/sub system and list entry, when a page is filled and when the
// page being left is saved, the stepping arrows, and for the capacity windows
// the design temperatures and the floor list their pages use. Plain C++: the
// windows mirror its state into their controls and hand every choice over.
#include "core/records/TatemonoRecords.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

// Which rules a window follows: the review only reads; a capacity window
// saves the page it leaves and keeps its page when the same plan is chosen;
// a cost view has no list, fills its page by plan alone, refills nothing
// when the plan on screen is chosen again and saves nothing.
enum class ResultFrameKind { Review, Capacity, Cost };

// An entry of the plan combo: "プラン１" … with its plan number.
struct ResultPlanEntry {
    std::string Text;
    int Plan = 0;
};

// "プラン" and the full-width digit of the plan (1 to 3).
std::string ResultPlanText(int plan);

class ResultFrame {
public:
    // What the content of a window supplies. BuildList fills the list combo
    // for SelectedPlan() and SelectedNetugen() and returns its entry count
    // (a cost view has none); FillPage shows the page of the current
    // selection; SavePage (capacity windows) writes the page given by plan,
    // main/sub index and list index.
    struct Hooks {
        std::function<int()> BuildList;
        std::function<void()> FillPage;
        std::function<void(int plan, int netugen, int index)> SavePage;
    };

    // Where a window opens: a plan entry, the main (0) or sub (1) system and
    // a list entry (past the list's end: its first entry). The review always
    // opens on the main system.
    struct Start {
        int PlanIndex = 0;
        int Netugen = 0;
        int Entry = 0;
    };

    // resultFile: the work file that must exist for a plan ("MAXFUKA2.WK" …).
    ResultFrame(ResultFrameKind kind, std::string resultFile, Hooks hooks);

    // For a list that names the same things for every plan and system: the
    // entry chosen stays chosen when the list is made again for another plan
    // or system (the first entry when the new list is shorter; none stays
    // none). Otherwise a new list starts on its first entry.
    void KeepEntry(bool on) { keepEntry_ = on; }

    // The opening checks on WorkDir and, when they pass, the plan list with
    // its first entry chosen. Returns the warning to show; empty when the
    // window opens. No plan with its result file: the step to take, or, once
    // the run that makes the file is complete, that the file is missing and
    // that run. A failed check leaves CancelOpen() set.
    std::string Open();
    // The same with the plans given as bits (bit p - 1 for plan p) and the
    // test for a plan's result file.
    std::string Open(int planBits, const std::function<bool(int plan)>& hasResult);
    // The same, opening on `start`: only that page is filled, and nothing is
    // saved on the way to it.
    std::string Open(int planBits, const std::function<bool(int plan)>& hasResult, const Start& start);
    // Whether the plan's result file is in WorkDir.
    bool HasResult(int plan) const;

    // The selectors, as their Click events reach the window.
    void ChoosePlan(int index);
    void ChooseNetugen(int netugen);
    void ChooseEntry(int index);
    // Steps the plan combo (0 previous, 1 next) or the list combo (2, 3);
    // false when the end was reached and nothing changed.
    bool Step(int arrow);
    // The window closes: a capacity window saves the page on screen.
    void Unload();

    bool CancelOpen() const { return cancelOpen_; }
    int PlanBits() const { return planBits_; }
    const std::vector<ResultPlanEntry>& Plans() const { return plans_; }
    int PlanIndex() const { return planIndex_; }
    int SelectedPlan() const { return selectedPlan_; }
    int SelectedNetugen() const { return selectedNetugen_; }
    int ShownPlan() const { return shownPlan_; }
    int ShownNetugen() const { return shownNetugen_; }
    int ShownIndex() const { return shownIndex_; }
    int ListIndex() const { return listIndex_; }
    int ListCount() const { return listCount_; }

    // The arrows of the plan pair (true) or the list pair (false).
    bool PreviousEnabled(bool planPair) const;
    bool NextEnabled(bool planPair) const;

    // The texts of the opening warnings.
    static std::string NoPlanText();
    static std::string NoResultText(ResultFrameKind kind);

private:
    void RebuildList();

    ResultFrameKind kind_;
    std::string resultFile_;
    Hooks hooks_;
    bool keepEntry_ = false;
    int startEntry_ = -1;  // the entry the opening chooses, -1 once it is open
    bool cancelOpen_ = false;
    int planBits_ = 0;
    std::vector<ResultPlanEntry> plans_;
    int planIndex_ = -1;
    int selectedPlan_ = 0;
    int selectedNetugen_ = 0;
    int shownPlan_, shownNetugen_ = 0, shownIndex_;
    int listIndex_ = -1;
    int listCount_ = 0;
};

// ---- what the capacity windows read at load ----

// A floor group of the capacity pages: entry 0 (0, 0, 0) stands for the roof.
struct ResultFloor {
    int FloorID = 0, FloorFrom = 0, FloorTo = 0;
};

struct CapacityBasis {
    std::array<double, 2> SekkeiOndo{};  // design outdoor dry bulb: 0 cooling, 1 heating
    int ReikyakuOndo = 0;                // coefficient 106, nearest whole degree
    std::vector<ResultFloor> FloorList;  // entry 0 the roof group
    // Where the master no longer holds the project's region: the refusal
    // that names it; the design temperatures are then unknown (0).
    std::string ClimateRefusal;
};

// The roof group and the floor rows of "TATEMONO.WK$" up to the first with FloorID 0.
std::vector<ResultFloor> ReadResultFloors();
// The design temperatures of the project's region, the floor list and
// coefficient 106. A region the master no longer holds leaves the
// temperatures unknown and its refusal in ClimateRefusal; the floors and the
// coefficient are read all the same. Master failures raise VrkError.
CapacityBasis ReadCapacityBasis();
// The same, the region's refusal raised (MissingClimateRegionError).
CapacityBasis ReadSekkeiOndo();
// The position of floorId in the floor list, searched from the last entry
// down to entry 1; 0 when none matches.
int FindKeitouIndex(const std::vector<ResultFloor>& floors, int floorId);

// The grid rows a capacity page shows between the grid's top and the note
// label, all in twips: the space left after the heading row and a margin,
// divided by the row pitch; never more than the rows the grid has.
int ResultVisibleRows(double noteTop, double gridTop, double headingHeight, double rowHeight, double pixelTwips,
                      int gridRows);
