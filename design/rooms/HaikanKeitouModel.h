#pragma once
// The piping systems of every plan: which air-conditioning systems are piped
// to a plan's main or sub heat source directly, and which by a branch at a
// pipe shaft from another system's piping system. Loaded from the work files
// when the piping window opens, kept in memory, and only the two piping
// fields of the KEITOU records are written back when it closes.
#include "design/plans/FloorGroups.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kMaxHaikanKeitou = 210;  // 21 floor groups of 10 systems
inline constexpr int kMaxPlans = 3;

struct HaikanKeitouItem {
    int16_t NetugenSystemNo = 0;  // 1 main, 2 sub
    std::string KeitouName;       // right-trimmed
    int16_t KuucyoukiKubun = 0;   // unit kind 1-4
    int16_t HaikanKeitou1 = 0;    // piping system, 0 none
    int16_t HaikanKeitou2 = 0;    // member number, 0 none
    bool Valid = true;            // heat source and unit kind in range; else shown locked, never written
    int16_t Stored1 = 0, Stored2 = 0;  // the piping fields as read
    bool Commanded = false;            // connected by one of the two commands
};

struct HaikanNetugen {
    int16_t SecchiID1 = 0, SecchiID2 = 0, SecchiFloorID = 0;  // 2 = on every floor, 0 = no position
    bool Editable = false;                                     // NetugenSystemKubunID reads 1
    std::array<std::string, 4> KikiCode, KikiName;             // unit kinds 1-4
};

struct HaikanKeitouEntry {
    float X = 0, Y = 0;      // where the riser runs and leaves the heat source (the picture's)
    int16_t KeitouSuu = 0;   // members; 0 = the number is free
};

// One grid row: floor index f (1 = the roof) and slot k (0 for a floor without systems).
struct HaikanRow {
    int Floor = 0, Slot = 0;
    bool Locked = true;
    std::string No, Name, Netugen, Kiki;
};

class HaikanKeitouModel {
public:
    // What a command did, for the window: the system beep, and whether the
    // picture must be drawn again.
    struct Outcome {
        bool Beep = false;
        bool Redraw = false;
    };

    // Reads floors, plans, heat sources, unit names and every plan's systems.
    // False when no plan exists (nothing else is read or created). File errors
    // raise VrkError; a master that cannot be opened only leaves the unit
    // names empty and its error text in UnitNameError.
    bool Load();
    // Writes the two piping fields of every system whose bytes changed,
    // deletes a KEITOU file left empty, and resets the initial-cost stage flag
    // when a record changed. True when one did.
    bool Save();

    // The systems whose stored piping the grid set otherwise than the user
    // did (unconnected systems given a piping system of their own, stored
    // values dropped where the heat source keeps none or that are out of
    // range), each as the window shows it with what becomes of it; empty
    // when there are none. Save writes them too: the window asks first.
    std::vector<std::string> Mends() const;
    // Whether the user connected a system by a command.
    bool Commanded() const;

    // The grid of CurrentPlan and CurrentNetugen: normalises and numbers the
    // piping systems. A waiting branch is cancelled.
    void BuildGrid();

    bool CanBunkiNetu(int row) const;
    bool CanBunkiPS(int row) const;
    Outcome BunkiNetu(int row);
    Outcome BunkiPS(int row);
    void CancelBunki();

    int FloorCount() const { return static_cast<int>(Floors.size()); }  // N + 1
    const HaikanKeitouItem& Item(int plan, int f, int k) const { return list_[Index(plan, f, k)]; }
    HaikanKeitouItem& Item(int plan, int f, int k) { return list_[Index(plan, f, k)]; }
    int KeitouCount(int plan, int f) const { return count_[FloorIndexOf(plan, f)]; }
    int FloorTopRow(int plan, int f) const { return topRow_[FloorIndexOf(plan, f)]; }
    const HaikanNetugen& Netugen(int plan, int s) const { return netugen_[static_cast<size_t>((plan - 1) * 2 + s)]; }
    HaikanNetugen& Netugen(int plan, int s) { return netugen_[static_cast<size_t>((plan - 1) * 2 + s)]; }
    const HaikanNetugen& Shown() const { return Netugen(CurrentPlan, CurrentNetugen); }
    // The grid row, 1-based; an empty row past the end.
    const HaikanRow& Row(int r) const;
    int RowCount() const { return static_cast<int>(Rows.size()); }

    std::vector<FloorGroup> Floors;
    std::vector<int> Plans;  // the existing plans, in order
    int CurrentPlan = 0, CurrentNetugen = 0;
    std::array<HaikanKeitouEntry, kMaxHaikanKeitou + 1> Entries{};  // 1..210
    int HaikanKeitouCount = 0;
    int BunkiMode = 0, BunkiRow = 0;
    bool BunkiHighlight = false;  // row BunkiRow is shown highlighted
    std::vector<HaikanRow> Rows;
    std::string UnitNameError;

private:
    static size_t Index(int plan, int f, int k);
    static size_t FloorIndexOf(int plan, int f);
    bool Connectable(const HaikanKeitouItem& it) const;
    int RowOf(int f, int k) const { return FloorTopRow(CurrentPlan, f) + k - 1; }
    int LowestFree() const;
    Outcome Choose(int row);
    void ReadUnitNames();

    std::array<HaikanKeitouItem, kMaxPlans * (kMaxFloorID + 1) * 10> list_{};
    std::array<int, kMaxPlans * (kMaxFloorID + 1)> count_{}, topRow_{};
    std::array<HaikanNetugen, kMaxPlans * 2> netugen_{};
};
