#pragma once
// The energy of a plan's humidifiers that make steam: 蒸気式 humidifiers fed
// by a generator of their own or by the plan's main or sub boiler, and
// electrode humidifiers. In each hour they are charged they take the steam
// their systems' outdoor-air latent heating load needs (kg/h at the latent
// heat of steam), never more than their design steam; by full-load hours,
// their design steam. The steam burns the fuel of the boiler that makes it
// at that boiler's rated input per kg of its rated steam (a generator never
// above its rating); an electrode unit draws its rated input in the
// proportion of its steam to its rated output. Vaporizing humidifiers make
// no steam and draw nothing here.
#include "cost/running/AnnualLoadDay.h"
#include "cost/running/RunningCostModel.h"

#include <array>

// The boiler that makes a 蒸気式 plan's steam: its heat-source system
// (1 main, 2 sub), each energy's rated input per kg of its rated steam
// [0 kWh, 1 m³, 2 L] and its rated steam (kg/h; a plant's boiler is not
// capped, 0). Group 0: the plan makes no steam for its humidifiers.
struct SteamMaker {
    int Group = 0;
    std::array<double, 3> PerKg{};
    double Rating = 0;
};
// Fails naming the plan when its humidifiers take steam from a heat-source
// system with no unit that heats, or from a generator the estimate did not list.
SteamMaker SteamMakerOf(const RunningCostModel& model, int plan, double c102);

// The humidifiers of `plan` on calculation day l (month index `month`) by
// the annual method, after the heat-source units set the day's modes in
// `day`: charged into `energy` on the days their systems' heat source
// heats; on the days the day's mode leaves heating uncharged, their energy
// goes to day.Modes.UnchargedKashitu instead.
void ChargeHumidifiers(const RunningCostModel& model, int plan, int l, int month, double c102, PlanDayLoad& day,
                       TukiEnergyTable& energy);

// The same by full-load hours: the design steam over the month's heating
// full-load hours.
void ChargeHumidifiersZenfuka(const RunningCostModel& model, int plan, int month, double c102,
                              TukiEnergyTable& energy);
