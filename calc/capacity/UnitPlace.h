#pragma once
// Where the unit of a NETUYOU or KUUYOU row stands, as a notice names it
// beside the equipment's name and plan, so that two units of one kind can be
// told apart: a system's unit by its floor row and its number there, as the
// capacity pages number it ([ 201] is "2～4F 系統1"); a room's unit by its
// floor row and room ("2～4F 会議室"); a central unit has no place.
#include <functional>
#include <string>
#include <vector>

class UnitPlaces {
public:
    // The plan's floor rows, systems and rooms; a file that is not there reads as empty.
    explicit UnitPlaces(int plan);
    // netugen 1 main, 2 sub; "" for a central unit (no system, no room).
    std::string Of(int netugen, int floorId, int keitouId, int shituNo) const;

private:
    std::string tatemono_, keitou_, rooms_;
};

// The number (from 1) at which the capacity pages find system `keitouId` of
// heat-source system `netugen` (1 or 2) among the floor row's systems in the
// bytes of "KEITOU.WK" & plan, with its name; not found: the number where
// the look stopped, `found` false and the name empty.
int FindKeitouSlot(const std::string& keitou, int floorId, int netugen, int keitouId, std::string& name, bool& found);

// "プラン1 ﾒｲﾝ 空冷ヒートポンプチラー", with the place after a blank when there is one.
std::string UnitLine(int plan, int netugen, const std::string& name, const std::string& place);

// A unit row of the plan's NETUYOU or KUUYOU with a model and no units (a
// quantity of 0 or cleared): no run prices or charges it, and every run
// that meets it names it, with the step that mends it.
struct UncountedUnit {
    int Netugen = 0;   // 1 main, 2 sub
    bool AirSide = false;  // a row of KUUYOU (F16)
    std::string Code;  // its category
    int FloorID = 0, KeitouID = 0, ShituNo = 0;
    std::string Place; // UnitPlaces::Of
};
// The plan's uncounted unit rows in file order, NETUYOU first; a file that
// is not there has none.
std::vector<UncountedUnit> UncountedUnits(int plan);
// What a run says of one: "数量が 0 のため計上していません" and the window to pick it in.
std::string UncountedText(const UncountedUnit& unit);
// The run's lines for the plan: UnitLine with the category named by `name`, then UncountedText.
std::vector<std::string> UncountedUnitLines(int plan, const std::function<std::string(const std::string&)>& name);
