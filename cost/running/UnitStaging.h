#pragma once
// How a heat-source unit meets an hour's load by the annual heat-load
// method: its models in order at their capacity, input-ratio and part-load
// curves, and below every model's start limit the smallest model running
// part of the hour. The plant's units, a system's own units, a water loop's
// boiler and the humidifiers' own generator are all staged so.
#include "calc/loads/SekkeiKishou.h"
#include "cost/running/RunningCostModel.h"

#include <array>
#include <cstdint>
#include <vector>

// Whether a unit serves mode 0 (cooling) or 1 (heating).
bool ServesMode(const RccbBuzai& e, int mode);

// A unit's capacity factor and input ratio in an hour of outdoor dry bulb
// `db`, by its characteristic in mode 0 (cooling) or 1 (heating); a unit
// of no or negative capacity at those conditions fails.
struct UnitHosei {
    double fCap = 1, rIn = 1;
};
UnitHosei HourHosei(const RunningCostModel& model, const RccbBuzai& e, int mode, double db);

// A model's corrected unit capacity in mode `mode`, W; steam units are
// rated in t/h.
int64_t UnitCapacity(const RccbBuzai& e, const RccbKikakuData& k, int mode, double fCap, double c102);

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

