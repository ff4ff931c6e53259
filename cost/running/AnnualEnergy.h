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

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// The calculation coefficients the energy reads.
struct AnnualEnergyKeisuu {
    int c101 = 0;        // chilled-water temperature difference, ℃ (nearest integer)
    double c102 = 0;     // latent heat of saturated steam, kJ/kg
    double c103 = 0;     // storage efficiency, share of the output stored
    double c105 = 0;     // hot-water temperature difference of storage built into a unit, ℃
    double c401 = 0;     // load ratio below which a unit does not start, %
    double c107 = 0;     // cooling-tower water temperature difference, compression, ℃
    double c108 = 0;     // the same, absorption
    double c109 = 0;     // heat a tower rejects per unit of cooling, compression
    double c110 = 0;     // the same, absorption
    double c402 = 0;     // make-up water of an open cooling tower, % of its circulating water
    double c403 = 0;     // share of the make-up water discharged to the sewer, %
    double c404 = 0;     // lowest running share of an inverter pump, %
    double c405 = 0;     // lowest load ratio of an inverter fan, %
};

// Part-load factor of characteristic id in mode 0 (cooling) or 1 (heating)
// at load ratio x (1.0 full load): heating on its own curve where the
// characteristic has one; 1.0 for id 0.
double GetBubunFukaHosei(const RunningCostModel& model, int id, int mode, double x);
// Input-ratio correction of characteristic id for mode 0 (cooling) or 1
// (heating) at x; 1.0 for id 0 and for a characteristic whose kind names no
// variable, otherwise the curve (also at x = 0).
double GetNyuuryokuhiHosei(const RunningCostModel& model, int id, int mode, double x);
// The x of characteristic id: the real value (kind 1), the integer value
// (kinds 2 and 3), else 0; 0 for id 0.
double GetTokuseiX(const RunningCostModel& model, int id, double real, int integer);

// One unit's hour: its models in order take the load r (W) at capacity
// factor fCap and input ratio rIn, charging the unit's group of `plan` in
// `month`, weighted by wt days; with `fullUnit` (family "0004") one running
// unit is always charged at its full rated input. Returns the load left
// over (carried into the unit's next hour with load); `ran` tells whether
// any unit ran. `electricity`, where given, gets the hour's electric input
// of the units running (kW, one storey, unweighted).
int64_t StageNetugenKiki(const RccbBuzai& unit, int plan, int month, int mode, int64_t r, double fCap, double rIn,
                         double wt, bool fullUnit, const RunningCostModel& model, const AnnualEnergyKeisuu& keisuu,
                         bool& ran, TukiEnergyTable& energy, double* electricity = nullptr);

// Where no unit could start on load r (W; every model below its start
// limit), the smallest model of the candidates serving `mode` meets it
// running intermittently: the hour's input is the load over the model's
// efficiency at the start-limit part load, and the machine runs the share
// of the hour that the load over its start-limit output gives. Each
// candidate comes with its hour's capacity factor and input ratio. Returns
// the candidate that ran (Unit -1 when none has a model with units) and its
// share of the hour; amounts are weighted by `days`, or where that is below
// 0 by the days the unit's entry stands for on calculation day l.
struct IntermittentUnit {
    const RccbBuzai* Unit = nullptr;
    double fCap = 1, rIn = 1;
    bool fullUnit = false;  // charged at its full rated input while it runs, as StageNetugenKiki
};
struct IntermittentRun {
    int Unit = -1;
    double Share = 0;  // of the hour, at most 1
};
IntermittentRun MeetBelowStartLimit(const std::vector<IntermittentUnit>& units, int plan, int l, int month, int mode,
                                    int64_t r, const RunningCostModel& model, const AnnualEnergyKeisuu& keisuu,
                                    TukiEnergyTable& energy, double days = -1, double* electricity = nullptr);

// A heating unit of its own loads on calculation day l: each hour it meets
// `load` (W) with what the hour before left, by its capacity, input-ratio
// and part-load curves, below its start limit running part of the hour, as
// the plant's units meet theirs; amounts weighted by wt days. Returns its
// machine hours (a share of an hour where it ran part of it), weighted, and
// the hours in which it ran.
struct HeatingDayRun {
    double Hours = 0;
    std::array<bool, 24> Ran{};
};
HeatingDayRun StageHeatingDay(const RccbBuzai& e, int plan, int l, int month, const std::array<int64_t, 24>& load,
                              double wt, const SekkeiKishou& weather, const RunningCostModel& model,
                              const AnnualEnergyKeisuu& keisuu, TukiEnergyTable& energy);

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

// What the day's mode (the larger of the day's cooling and heating sums)
// left uncharged over the year of one holder of units and mode, as the
// running cost keeps it (UnchargedModeLoads.h), with what caused it.
struct UnchargedHolder {
    UnchargedModeLoad Line;
    bool OwnUnits = false;       // a system's own units; else a heat-source system's plant
    bool RoundTheClock = false;  // its units serve a round-the-clock room together with other rooms
    // Its rooms on systems of their own would charge more than a small share
    // of the mode's year: some of its rooms lean to that mode on those days.
    bool SplitHelps = false;
    std::string UnitCode;        // a system's own units: their kind's code
};
// The holders of `plan` and modes whose uncharged load over the year
// (`year`, holder by holder) exceeds kUnchargedModeShare of that mode's
// year, each named with its storeys: the plants first, then the systems'
// own units by floor row. The heating is the plant's own: the humidifiers'
// steam is charged whatever the day's mode.
std::vector<UnchargedHolder> UnchargedHolders(const RunningCostModel& model, int plan,
                                              const std::map<std::pair<int, int>, PlanDayLoad::ModeLoads>& year);
// The run's notice of them, plan by plan (index plan − 1), with the step
// that fits each cause, a system's own units called by `unitName` of their
// kind's code; empty when no plan has any.
std::string DayModeNotice(const std::array<std::vector<UnchargedHolder>, kPlanCount>& plans,
                          const std::function<std::string(const std::string&)>& unitName);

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
