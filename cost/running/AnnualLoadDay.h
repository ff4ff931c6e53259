#pragma once
// One calculation day of the annual heat-load method: the hourly loads of
// every plan's systems, piping groups and heat-source systems, filled room
// by room and then summed up. Reset at the start of every day.
#include "calc/loads/LoadRecords.h"
#include "calc/loads/SekkeiKishou.h"
#include "cost/running/RunningCostModel.h"

#include <array>
#include <cstdint>
#include <vector>

using HourlySum = std::array<std::array<int32_t, 24>, 2>;  // [0 cooling, 1 heating][hour]

struct KeitouDayLoad {
    std::array<ShituFukaBlock, 2> Fuka{};
    KisyouTen ShitunaiHeikin;  // running mean of the rooms' indoor conditions
    int ShitunaiHeikinCount = 0;
};

struct PlanDayLoad {
    std::vector<std::vector<KeitouDayLoad>> Keitou;  // [floor row][system], as the model's lists
    std::array<std::vector<HourlySum>, 2> Haikan;    // [heat source 0 main, 1 sub][piping group]
    std::array<HourlySum, 2> Netugen{};              // [heat source 0 main, 1 sub]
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

// The plan's systems, after outdoor-air cooling, into their piping groups
// and heat-source systems: positive hourly totals times the storeys.
void SumKeitouFuka(const RunningCostModel& model, int plan, const SekkeiKishou& weather, AnnualLoadDay& day);
