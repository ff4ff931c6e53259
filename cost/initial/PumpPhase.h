#pragma once
// Phase ポンプ of the initial-cost run: every pump of the current heat-source
// system, sized by a water flow from a load (L/min) and a head (m) and chosen
// through the size of the pipe that carries the flow: the units' own pumps,
// the storage pumps, the secondary pumps of a two-pump system, the
// cooling-water pumps and the oil pumps. Heads of one-pump circuits come from
// the piping phase's friction losses (kPa, / 9.81 to metres of water).
//
// A pump is added only when its category, its pipe category and the units it
// serves are in the system's equipment set. Errors reach the caller, which
// ends the phase with what was added.
#include "cost/initial/InitialWorkData.h"

#include <cstdint>
#include <string>
#include <vector>

class clsInitialBuzai;

namespace initialcost {

class PhaseSources;

class PumpPhase {
public:
    using Haikan = InitialWorkData::HaikanKeitouData;

    PumpPhase(InitialWorkData& data, clsInitialBuzai& buzai, PhaseSources& sources)
        : data_(data), buzai_(buzai), src_(sources)
    {
    }

    // The whole phase for system type `type`; `haikan` holds the piping
    // groups of the plan's systems (by system - 1).
    void CalcPump(int type, const std::vector<Haikan>& haikan);

    // The model and number of parallel pumps of category `pump` for `flow`
    // (L/min) at `head` (m): the fewest pumps whose share of the flow
    // selects a pipe of `pipe` that a model connects to, then the first
    // model of that size with the motor output. False, with the outputs
    // untouched, when `pipe` is not in the set. A flow no pump fits even on
    // the smallest pipe fails naming both categories.
    bool SelectPump(const std::string& pump, const std::string& pipe, double flow, double head, int16_t& model,
                    int32_t& count);

    // The summed loads of the systems of piping group `g`, each floor row
    // counted for its storeys.
    InitialWorkData::FukaPair SumHaikanKeitouFuka(int g);

private:
    struct Pump {
        std::string Code, Pipe, Units;
        double Load = 0;
        double Head = 0;
        int Position = 0;
        // Cooling water through the tower rather than chilled or hot water.
        bool CoolingWater = false;
    };
    // One pump set per unit model of the served category, each sized by the
    // model's share of the load.
    void AddUnitPumps(const Pump& p);
    // One pump set for the load, under (-1, position, group).
    void AddPump(const std::string& code, const std::string& pipe, double load, double head, int position,
                 int group);
    void AddOilPumps();
    int32_t Flow(double load, const std::string& what);
    int32_t CoolingWaterFlow(double load);
    double Heights(int a, int b) const;
    int SourceFloorStorey(int source) const;
    double Keisuu(int id);

    InitialWorkData& data_;
    clsInitialBuzai& buzai_;
    PhaseSources& src_;
};

}  // namespace initialcost
