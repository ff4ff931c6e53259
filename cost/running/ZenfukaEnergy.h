#pragma once
// The running cost by the full-load-equivalent-hours method: each unit at
// its rating over the project's monthly full-load hours of its mode, the
// humidifiers' makers on their design steam, a water loop's boiler on what
// its heat pumps take at their rating.
#include "cost/running/RunningCostModel.h"

// The energy of calculation day k (month index `month`) of every existing
// plan by the full-load-equivalent-hours method. Where a plan's main and sub
// run together and both have units serving a mode, each system runs the
// mode's hours for its part of the design load (HeiyouFuka) at the rated
// capacity of its units, so that together they carry the plan's load once.
// The humidifiers that make their own steam are charged by
// ChargeHumidifiersZenfuka, and the units heating their systems give up
// that steam's heat.
void CalcZenfukaEnergy(const RunningCostModel& model, int k, int month, const ZenfukaKeisuu& keisuu,
                       TukiEnergyTable& energy);
