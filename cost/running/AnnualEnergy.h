#pragma once
// The energy of one calculation day by the annual heat-load method: the
// heat-source units staged against the day's hourly loads on their capacity,
// input-ratio and part-load curves (thermal storage charged in the night
// hours, a sub system combined with the main one), then every other piece
// of equipment with the heat source's hours or on the secondary side.
// Amounts are weighted by the days each entry stands for and go to the run's
// monthly accumulator.
#include "core/UnchargedModeLoads.h"
#include "cost/running/AnnualLoadDay.h"
#include "cost/running/UnitStaging.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// The heat-source units of `plan` on calculation day l: each on its own
// loads (with storage where the plan or the unit has it), or the main and
// the sub system combined in the main system's hours. They leave the day's
// modes and hours in `day`; the hours go to `hours` (largest per day).
void CalcNetugenEnergy(const RunningCostModel& model, int plan, int l, int month, const SekkeiKishou& weather,
                       const AnnualEnergyKeisuu& keisuu, PlanDayLoad& day, TukiEnergyTable& energy,
                       TukiEnergyTable& hours);
void CalcNetugenEnergyHeiyou(const RunningCostModel& model, int plan, int l, int month, const SekkeiKishou& weather,
                             const AnnualEnergyKeisuu& keisuu, PlanDayLoad& day, TukiEnergyTable& energy,
                             TukiEnergyTable& hours);

// The whole energy of calculation day l (month index `month`) of every
// existing plan into `energy`: the units, then pumps, towers, fans and
// terminal units, then the makers of the humidifiers' steam
// (HumidifierSteam.h). The heat sources' loads in `day` are left as the
// plant met them: with the steam made apart from it taken off, and the
// steam its own boiler makes beyond its systems' heating put on.
// A month's operating hours are the largest of each day, summed over the
// month's days.
void CalcEnergySyouhiryou(const RunningCostModel& model, int l, int month, const SekkeiKishou& weather,
                          const AnnualEnergyKeisuu& keisuu, AnnualLoadDay& day, TukiEnergyTable& energy);
