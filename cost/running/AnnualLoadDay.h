#pragma once
// One calculation day of the annual heat-load method: the hourly loads of
// every plan's systems, piping groups and heat-source systems, filled room
// by room and then summed up. Reset at the start of every day.
#include "calc/loads/LoadRecords.h"
#include "calc/loads/SekkeiKishou.h"
#include "core/records/CostResultRecords.h"
#include "cost/running/RunningCostModel.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

using HourlySum = std::array<std::array<int32_t, 24>, 2>;  // [0 cooling, 1 heating][hour]

// What a room of floor row Floor (its place Room in the row's list) brought
// to a holder's loads in a day: its day sums (Wh) [0 cooling, 1 heating], as
// the holder's units see them (an AC system's a storey, a plant's all
// storeys), each hour's part as the sums add it.
struct RoomShare {
    int Floor = 0, Room = 0;
    std::array<double, 2> Wh{};
    // Of it, what came through a system other than the room's own AC system
    // (its outdoor-air system, or the one that treats its system's outdoor
    // air), and of that the latter. A room moved to a copy of its system
    // keeps both where they are; moved to a system on another heat source it
    // takes the latter along, as no system there may treat it.
    std::array<double, 2> Other{}, Link{};
};

// A holder of units (a heat-source system's plant, or an AC system's own
// units) on one calculation day, enough to run the day's mode again on any
// part of its rooms: the rooms' shares scaled so that all of them give the
// day sums that chose its mode; the share of each mode's sum its units
// stage (the steam made apart from them taken off); the days the day stands
// for times the storeys its units stand for; the modes its units can serve,
// and those a unit serves every day whatever the day's mode (a cooling or
// heating unit beside a source of the other mode, or alone).
struct HolderDay {
    std::vector<RoomShare> Rooms;
    bool Plant = false;  // a heat-source system's plant, else an AC system's own units
    std::array<double, 2> Staged{1, 1};
    double Weight = 0;
    std::array<bool, 2> CanServe{}, EveryDay{};
};
struct KeitouDayLoad {
    // One unit's load: the rooms of the system's own row, and after the day's
    // sums also its share of Others.
    std::array<ShituFukaBlock, 2> Fuka{};
    // Rooms counted another number of times than the system's row has
    // storeys (a room of another row, a room's storeys without its roof or
    // ground), by those counts; the system carries them count / storeys times.
    std::vector<std::pair<int, std::array<ShituFukaBlock, 2>>> Others;
    KisyouTen ShitunaiHeikin;  // running mean of the rooms' indoor conditions
    int ShitunaiHeikinCount = 0;
    // The day's run of the system's own heat-source unit: its mode (-1 none
    // ran) and weighted hours (0 direct, 1 storage charging).
    int UntenMode = -1;
    std::array<double, 2> UntenJikan{};
    // Of its own units' heating load a storey, W in each hour: the heat of
    // the steam its humidifiers' own maker makes (HumidifierSteam.h).
    std::array<int64_t, 24> SteamOff{};
    // Room by room, what each brought to the unit's load today (Rooms).
    std::vector<RoomShare> Rooms;
};

struct PlanDayLoad {
    std::vector<std::vector<KeitouDayLoad>> Keitou;  // [floor row][system], as the model's lists
    std::array<std::vector<HourlySum>, 2> Haikan;    // [heat source 0 main, 1 sub][piping group]
    // [heat source 0 main, 1 sub]; after the day's energy, the heating as
    // the plant met it (HumidifierSteam.h).
    std::array<HourlySum, 2> Netugen{};
    // [heat source][mode]: the day's sums of those loads as the rooms gave
    // them, before the humidifiers' steam moved any (W).
    std::array<std::array<double, 2>, 2> RoomDaySum{};
    // In a plan whose sub runs together with the main: the heat of the
    // steam the plant's steam boiler makes for the humidifiers in each hour
    // (W, over the days the plan's load stands for), which the boiler meets
    // whatever mode the plant runs that day (HumidifierSteam.h).
    std::array<int64_t, 24> BoilerSteam{};
    // [heat source 0 main, 1 sub]: of its heating in each hour, what the
    // hot water carries: the rooms' heating less the heat of the steam the
    // humidifiers take, whoever makes it (W). The steam goes by its own
    // pipe, so the water's pumps run only while this is above zero.
    std::array<std::array<int64_t, 24>, 2> HotWater{};
    // What the heat-source units of each heat-source system did today.
    struct NetugenRun {
        std::array<bool, 2> ReiDanFLG{};       // served cooling, heating
        double UntenJikan[2][2] = {};          // [mode][0 direct, 1 storage]: hours × day weight
        std::array<double, 2> UntenJikanGoukei{};  // [mode]: hours for the equipment running with them
        // In combined operation: the load the system's units carried, W.
        HourlySum FutanFuka{};
        // [mode][hour]: a unit of the system ran in that hour of the mode.
        std::array<std::array<bool, 24>, 2> Ran{};
    };
    std::array<NetugenRun, 2> Run{};
    // Of the day's loads that the plan's heat-source units could serve, by
    // mode (the heating what the humidifiers' steam made apart from them
    // leaves): all of them and the part the day's mode left uncharged (Wh ×
    // the days the calculation day stands for, × the storeys of a row's
    // own units), and those days (the largest of the holders that left any).
    struct ModeLoads {
        std::array<double, 2> Total{}, Uncharged{}, Days{};
    };
    ModeLoads Modes;
    // [heat source 0 main, 1 sub]: of a water loop, the heat its heat pumps
    // took from it in each hour less what they gave it, W × the days each
    // stands for: above zero what its boiler makes, below what its tower
    // rejects (WaterLoop.h).
    std::array<std::array<double, 24>, 2> LoopHeat{};
    // The same holder by holder: (-1, 1 main or 2 sub) a heat-source
    // system's plant, (floor row, position) an AC system's own units.
    std::map<std::pair<int, int>, ModeLoads> HolderModes;
    // The same holders' days, to try the steps that would charge what they left.
    std::map<std::pair<int, int>, HolderDay> HolderDays;
};

struct AnnualLoadDay {
    std::array<PlanDayLoad, kPlanCount> Plans;
};

// Every accumulator of every existing plan sized to the model and zeroed.
void ResetAnnualLoadDay(const RunningCostModel& model, AnnualLoadDay& day);

// Room `room` of floor row `floor` into the systems that serve it in `plan`
// (1..3): its AC system, the system linked to that, and its outdoor-air
// system; the outdoor-air parts reduced on a copy when a total heat
// exchanger is on the room's path.
void AddShituFuka(const RunningCostModel& model, int floor, int room, const std::array<ShituFukaBlock, 2>& work,
                  int plan, const KisyouTen& indoor, AnnualLoadDay& day);
// The same for a room whose storeys load differently: each part's loads
// with the storeys of its row it stands for (StoreyParts).
using StoreyLoads = std::vector<std::pair<int, const std::array<ShituFukaBlock, 2>*>>;
void AddShituFuka(const RunningCostModel& model, int floor, int room, const StoreyLoads& parts, int plan,
                  const KisyouTen& indoor, AnnualLoadDay& day);

// The plan's systems, after outdoor-air cooling, into their piping groups
// and heat-source systems: positive hourly totals times the storeys, each
// room counted as many times as its own row has storeys.
void SumKeitouFuka(const RunningCostModel& model, int plan, const SekkeiKishou& weather, AnnualLoadDay& day);

// Fails, naming the room, when a room's use lies beyond the project's
// room-use table; run before the first day.
void CheckShituYouto(const RunningCostModel& model);

// The room input of room `room` of floor row `floor` (1..).
FukaShitu MakeRunningFukaShitu(const RunningCostModel& model, std::size_t floor, std::size_t room);

// A room's loads of the day, kept to be summed class by class
// (DayClasses.h): each part with the storeys of its row it stands for
// (StoreyParts), and the room's indoor condition.
struct DayShituLoad {
    std::vector<std::pair<int, std::array<ShituFukaBlock, 2>>> Parts;
    KisyouTen Indoor;
};
using DayShituLoads = std::vector<std::vector<DayShituLoad>>;  // [floor row][room]

// The day's loads: every air-conditioned room on the day's weather, cooling
// and heating, into every existing plan, then each plan's sums. `stop` is
// asked between rooms; on a stop the remaining rooms are left out, the sums
// still run and false is returned. `onRoom` sees each room's own loads.
// With `keep`, the rooms' loads go there instead, none summed.
using RoomLoadSink = std::function<void(std::size_t floor, std::size_t room, const std::array<ShituFukaBlock, 2>&)>;
bool CalcNitijiFuka(const RunningCostModel& model, int season, const SekkeiKishou& weather, AnnualLoadDay& day,
                    const std::function<bool()>& stop, const RoomLoadSink& onRoom = {}, DayShituLoads* keep = nullptr);
// The kept loads of the rooms `open` says into every existing plan, then
// each plan's sums, the day's accumulators reset first.
void SumDayShituLoads(const RunningCostModel& model, const SekkeiKishou& weather, const DayShituLoads& loads,
                      const std::function<bool(std::size_t floor, std::size_t room)>& open, AnnualLoadDay& day);

// NENFUKA records 1 (main) and 2 (sub) of each plan.
using NenfukaTable = std::array<std::array<NenfukaRecord, 2>, kPlanCount>;
// Adds calculation day k (month index `month`) to every existing plan's
// monthly heat-source totals, both records also without a sub system.
void AddNenfuka(const RunningCostModel& model, const AnnualLoadDay& day, int k, int month, NenfukaTable& nenfuka);
