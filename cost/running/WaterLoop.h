#pragma once
// A water-source heat pump plan (a heat-source system of class 6): the heat
// pumps of its air-conditioning systems cool and heat from a water loop, a
// boiler keeps the loop warm and a cooling tower takes its heat away. The
// heat pumps meet their systems' loads on their own ratings and curves; the
// loop carries what they give and take: in heating their heating less their
// input, in cooling their cooling and their input. In each hour what the
// cooling systems give the loop meets what the heating ones take; the
// boiler makes the rest and the tower rejects what is left over. So a
// room's heating is paid once: by its heat pump's electricity and the fuel
// of the heat the heat pump takes from the loop. A system of the loop
// without a heat pump of its own (none sized, or none chosen) takes its
// heating from the loop's boiler as it is.
//
// By full-load hours, which cannot tell the hours a month cools from those
// it heats, the loop is taken mode by mode: the boiler makes what the heat
// pumps take at their rating over the heating hours they are charged for,
// the tower runs the cooling hours as every tower does (its water now also
// where it is a closed one: both evaporate the heat they reject). Where the
// plan's boiler makes the humidifiers' steam, it makes all of it, and the
// heat pumps give up its heat by both methods, as they do for steam made
// apart from the plant.
//
// The loop works on what the engines hand it (the day's loads, which
// systems have heat pumps of their own, the boiler that makes the
// humidifiers' steam); the engines stage its boiler as they stage any unit.
#include "cost/running/AnnualLoadDay.h"
#include "cost/running/RunningCostModel.h"

#include <array>
#include <functional>

// Whether heat-source system `group` (1 main, 2 sub) of `plan` is a water loop.
bool IsWaterLoop(const RunningCostModel& model, int plan, int group);
// The loop's boiler: a central heating-only unit of a water loop.
bool IsLoopHeater(const RunningCostModel& model, int plan, const RccbBuzai& e);
// A heat pump of the loop: a unit of an air-conditioning system of a water loop.
bool IsLoopHeatPump(const RunningCostModel& model, int plan, const RccbBuzai& e);
// A cooling tower of a water loop.
bool IsLoopTower(const RunningCostModel& model, int plan, const RccbBuzai& e);

// The days the loop of heat-source system `group` (1 main, 2 sub) of `plan`
// stands for on calculation day l: its heat is weighted by them, whatever
// days each heat pump's own rooms keep (DayClasses.h).
double LoopDays(const RunningCostModel& model, int plan, int group, int l);

// By the annual method, a loop heat pump's hour: it met `delivered` W of
// its mode's load a storey with `kw` kW of electricity, on `wt` days (the
// loop's); what it took from or gave to the loop goes to day.LoopHeat.
void AddLoopHeat(const RccbBuzai& e, int mode, int hour, double delivered, double kw, double wt, PlanDayLoad& day);

// After the heat pumps of calculation day l, for loop `group` (1 main, 2
// sub) of `plan`: the heating of the loop's systems without a heat pump of
// their own goes to day.LoopHeat, and what the loop lacks in each hour is
// the load of its boiler (a storey of its entry, over the days it stands
// for), with the humidifiers' steam (day.BoilerSteam) where that boiler is
// `steamBoiler`. No boiler: Heater is none and nothing is due.
struct LoopBoilerDay {
    const RccbBuzai* Heater = nullptr;
    double Days = 0;
    std::array<int64_t, 24> Load{};
};
LoopBoilerDay LoopBoilerLoad(const RunningCostModel& model, int plan, int group, int l, const RccbBuzai* steamBoiler,
                             PlanDayLoad& day);

// A loop's tower on calculation day l: in each hour the loop has heat to
// reject, its fan's rated input for the share of the hour that heat takes
// of the tower's capacity (at most the whole hour), and the make-up water
// of that heat (coefficient 402 of the water circulating it at the tower's
// range, coefficient 107), with its sewage.
void ChargeLoopTower(const RunningCostModel& model, int plan, int l, int month, const RccbBuzai& e,
                     const PlanDayLoad& day, const AnnualEnergyKeisuu& keisuu, TukiEnergyTable& energy);

// By full-load hours, month `month`: each loop boiler charged for the heat
// the loop's heat pumps take at their rating (heating less input) over the
// heating hours each is charged for (`hours`, after what the humidifiers'
// steam takes off them), with the steam it makes for the humidifiers
// (`plantSteam`, Wh by heat-source system: what no central heating the boiler
// meets holds), at its rated input per unit of its rated output; several
// boilers of a loop share it by their ratings.
void ChargeLoopHeatersZenfuka(const RunningCostModel& model, int plan, int month, const std::array<double, 2>& plantSteam,
                              double c102, const std::function<double(const RccbBuzai&)>& hours,
                              TukiEnergyTable& energy);
