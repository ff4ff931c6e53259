#pragma once
// The energy of a plan's humidifiers that make steam apart from the plant:
// 蒸気式 humidifiers fed by a generator of their own (単独設置), and
// electrode humidifiers. In each hour they are charged they take the steam
// their systems' outdoor-air latent heating load needs (kg/h at the latent
// heat of steam), never more than their design steam; by full-load hours,
// their design steam. A generator burns its fuel at its rated input per kg
// of its rated steam and makes no more than its rating; an electrode unit
// draws its rated input in the proportion of its steam to its rated output.
//
// The heating loads already hold that latent heating: the heat of the steam
// such a maker makes is taken off every heating load that holds the
// system's (its own units', its heat source's), so that it is counted once. Steam from the plan's main or sub boiler (メイン/サブ温熱源を利用) is
// in that plant's heating load already and adds nothing; vaporizing
// humidifiers make no steam and draw nothing here.
#include "cost/running/AnnualLoadDay.h"
#include "cost/running/RunningCostModel.h"

#include <array>
#include <map>
#include <utility>
#include <vector>

// The humidifiers' own generator of a 蒸気式 単独設置 plan: the heat-source
// system it is listed with (1 main, 2 sub), each energy's rated input per
// kg of its rated steam [0 kWh, 1 m³, 2 L] and its rated steam (kg/h).
// Group 0: the plan has none listed (another method, or the estimate left
// the humidifiers out).
struct SteamMaker {
    int Group = 0;
    std::array<double, 3> PerKg{};
    double Rating = 0;
};
SteamMaker SteamMakerOf(const RunningCostModel& model, int plan);

// One humidifying system whose steam a maker of its own makes: where it
// stands, the storeys of its row, its electrode unit (none for the
// generator), the days the calculation day stands for, and the steam its
// maker makes in each hour (kg/h, all its storeys).
struct MadeSteam {
    std::size_t Floor = 0, Index = 0;
    int Storeys = 1;
    const RccbBuzai* Electrode = nullptr;
    double Days = 0;
    std::array<double, 24> Kg{};
};

// By the annual method, before the heat-source units of calculation day l
// are staged: the steam the plan's own makers make for each system, whose
// heat is taken off the heating loads its own units and its heat source
// stage (day.Keitou[..].SteamOff, day.SteamOff). Empty where the plan's
// humidifiers make no steam of their own.
std::vector<MadeSteam> TakeOffHumidifierSteam(const RunningCostModel& model, int plan, int l, double c102,
                                              PlanDayLoad& day);

// After the units set the day's modes in `day`: the makers of `made`
// charged into `energy` (month index `month`) on the days their systems'
// heat heats; on the days the day's mode leaves heating uncharged, their
// energy goes to day.Modes.UnchargedKashitu instead.
void ChargeHumidifiers(const RunningCostModel& model, int plan, int month, const std::vector<MadeSteam>& made,
                       PlanDayLoad& day, TukiEnergyTable& energy);

// By full-load hours in month `month`: the makers charged their systems'
// design steam over the month's heating full-load hours, into `energy`;
// returned, the heat (Wh) of that steam each holder of the systems' loads
// gives up: by heat-source system (index 0 main, 1 sub), whose central units
// give it up, and by AC system with units of its own (floor row, position
// in its list).
struct ZenfukaSteamHeat {
    std::array<double, 2> Group{};
    std::map<std::pair<int, int>, double> Keitou;
};
ZenfukaSteamHeat ChargeHumidifiersZenfuka(const RunningCostModel& model, int plan, int month, double c102,
                                          TukiEnergyTable& energy);
