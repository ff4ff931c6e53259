#pragma once
// What the day's mode leaves uncharged, and the step that would charge it.
// The annual method runs each holder of units (a plan's plant, or an AC
// system's own units) in one mode a day, that of its larger day sum; the
// other mode's load that day is charged to nothing. A step offered for a
// holder is worked by the same rule on the change it names, room by room
// as the run kept the holder's days: the rooms it names on a system of
// their own (a split, or round-the-clock rooms on units of their own), or
// a plant whose cooling and heating sources are separate machines, each of
// which then runs every day. A step is offered only where, so taken, it
// charges more than a small share of what the holder's year holds.
#include "core/UnchargedModeLoads.h"
#include "cost/running/AnnualLoadDay.h"
#include "cost/running/RunningCostModel.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

// A holder's calculation days over the year, its rooms numbered once
// (floor row, place in the row's list), as HolderDay gives them.
struct HolderYearDays {
    std::vector<std::pair<int, int>> Rooms;
    std::map<std::pair<int, int>, std::size_t> RoomAt;  // each room's number in Rooms
    // A room a move takes some of its share along with: one on the holder
    // through its own AC system. One there only as another room's
    // outdoor-air system is no room a move of the holder's rooms moves.
    std::vector<bool> Movable;
    struct Day {
        // By room number (a room not yet met has none): its share, and the
        // part of it that stays with the holder when the room is moved to a
        // copy of its system (on a plant's sub heat source for a plant).
        std::vector<std::array<double, 2>> Wh, Stays;
        std::array<double, 2> Staged{1, 1};
        double Weight = 0;
        std::array<bool, 2> CanServe{}, EveryDay{};
    };
    std::vector<Day> Days;
    void Add(const HolderDay& day);
};

// What the day's mode leaves uncharged of each mode over the year (kWh)
// where the rooms numbered i with group[i] == 1 are moved to a holder of
// their own, `which` 0 the holder left (its rooms, and what stays of those
// moved), 1 the new one: each day its mode is that of its larger day sum
// (cooling on a tie), and the other mode's load, as its units would stage
// it, is left unless a unit serves that mode every day.
std::array<double, 2> LeftByDayMode(const HolderYearDays& year, const std::vector<int>& group, int which);

// The step for a holder: what it is, the rooms it moves (a split, or
// round-the-clock rooms), by their words, and what taking it charges of
// each mode over the year, kWh (below 0: what it leaves that was charged).
// Among the moves the rule can test (each room alone, the rooms of one
// name, the round-the-clock rooms, a split bettered room by room) it is
// the one that charges most, net of what it leaves. A room moved goes to
// a copy of its system, or for a plant's rooms to the system of its kind
// that a new sub heat source brings to its floor, keeping its unit type and
// outdoor-air system: what reaches the holder through those stays there.
struct DayModeStep {
    enum class Kind { None, Sources, RoundTheClock, Split } What = Kind::None;
    std::vector<std::string> Rooms;
    std::array<double, 2> Charged{};
    // A plant's rooms moved whose system's outdoor air another system of
    // the plant treats: no system on the sub may, so the sub's treats it.
    bool OutdoorAirMoves = false;
    // No step: the plant's main and sub run together (one mode for both),
    // else the holder's own rooms cool and heat on the same days.
    bool Combined = false;
    // A plant's rooms moved go onto a sub heat source of their own.
    bool ThroughSub = false;
    // A plant: separate cooling and heating machines as well, with what
    // they charge.
    bool AlsoSources = false;
    std::array<double, 2> SourcesCharged{};
    // Every room of the holder runs round the clock.
    bool AllRoundTheClock = false;
    // No step, where the best move charges a share of one mode and leaves
    // about as much of the other: what it would charge and leave, said.
    std::array<double, 2> Traded{};
};

// A holder line of what the day's mode left, the holder it is of, and the
// step that charges it (the same for each mode of one holder).
struct UnchargedHolder {
    UnchargedModeLoad Line;
    std::pair<int, int> Where;   // (-1, 1 main or 2 sub) a plant; (floor row, place) a system's own units
    bool OwnUnits = false;
    std::string UnitCode;        // a system's own units: their kind's code
    DayModeStep Step;
};

// The holders of `plan` and modes whose uncharged load over the year
// (`year`, holder by holder) exceeds kUnchargedModeShare of that mode's
// year, each named with its storeys: the plants first, then the systems'
// own units by floor row; each with the step that charges what it left,
// tried on its days (`days`). The heating is the plant's own: the
// humidifiers' steam is charged whatever the day's mode.
std::vector<UnchargedHolder> UnchargedHolders(const RunningCostModel& model, int plan,
                                              const std::map<std::pair<int, int>, PlanDayLoad::ModeLoads>& year,
                                              const std::map<std::pair<int, int>, HolderYearDays>& days);

// The run's notice of them: the lines plan by plan (index plan − 1), then
// one sentence a holder with its step, a system's own units called by
// `unitName` of their kind's code; empty when no plan has any.
std::string DayModeNotice(const std::array<std::vector<UnchargedHolder>, kPlanCount>& plans,
                          const std::function<std::string(const std::string&)>& unitName);
