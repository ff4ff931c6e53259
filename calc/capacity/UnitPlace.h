#pragma once
// Where the unit of a NETUYOU or KUUYOU row stands, as a notice names it
// beside the equipment's name and plan, so that two units of one kind can be
// told apart: a system's unit by its floor row and its number there, as the
// capacity pages number it ([ 201] is "2～4F 系統1"); a room's unit by its
// floor row and room ("2～4F 会議室"); a central unit has no place.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class UnitPlaces {
public:
    // The plan's floor rows, systems and rooms; a file that is not there reads as empty.
    explicit UnitPlaces(int plan);
    // netugen 1 main, 2 sub; "" for a central unit (no system, no room).
    std::string Of(int netugen, int floorId, int keitouId, int shituNo) const;
    // The floor row holds an air-conditioned room of that number.
    bool HasRoom(int floorId, int shituNo) const;
    // The room's air-conditioning system (its floor row and number); 0, 0 none.
    std::pair<int, int> RoomsSystem(int floorId, int shituNo) const;

private:
    std::string tatemono_, keitou_, rooms_;
    int plan_ = 0;
    mutable std::string plans_;
    mutable bool plansRead_ = false;
};

// The number (from 1) at which the capacity pages find system `keitouId` of
// heat-source system `netugen` (1 or 2) among the floor row's systems in the
// bytes of "KEITOU.WK" & plan, with its name; not found: the number where
// the look stopped, `found` false and the name empty.
int FindKeitouSlot(const std::string& keitou, int floorId, int netugen, int keitouId, std::string& name, bool& found);

// "プラン1 ﾒｲﾝ 空冷ヒートポンプチラー", with the place after a blank when there is one.
std::string UnitLine(int plan, int netugen, const std::string& name, const std::string& place);

// A unit of the plan's NETUYOU or KUUYOU that no run prices or charges:
// a row with a model and no units (a quantity of 0 or cleared), or a unit
// chosen as none ("(なし)": no model) on a system's or room's row, or on
// every row of a central unit (its spare rows under it are no unit of their
// own). Every run that meets one names it, with the step that mends it.
struct UncountedUnit {
    int Netugen = 0;   // 1 main, 2 sub
    bool AirSide = false;  // a row of KUUYOU (F16)
    bool NoModel = false;  // chosen as none
    bool Blank = false;    // nothing chosen (its model blank): the capacity run's to choose
    std::string Code;  // its category
    int FloorID = 0, KeitouID = 0, ShituNo = 0;
    std::string Place; // UnitPlaces::Of
    int32_t Record = 0;  // its row in NETUYOU or KUUYOU (a central unit's first row)
};
// The plan's uncounted units in file order, NETUYOU first; a file that is
// not there has none.
std::vector<UncountedUnit> UncountedUnits(int plan);
// What a run says of one: "数量が 0 のため計上していません" or "機種が (なし) のため
// 計上していません", and the window to pick it in.
std::string UncountedText(const UncountedUnit& unit);
