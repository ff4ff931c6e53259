#pragma once
// Phase 加湿器 of the initial-cost run: a humidifier per humidifying
// air-conditioning system of the current heat-source system, sized by its
// humidifying water, and, when the plan humidifies with steam from a
// generator of its own, that generator (once per plan, sized in t/h) with
// the horizontal steam pipes of every storey and the vertical steam main.
// The plan's method is always the main scheme's. Its errors end the run.
class clsInitialBuzai;
class InitialWorkData;

namespace initialcost {

class PhaseSources;

void CalcKashitsuki(const InitialWorkData& data, clsInitialBuzai& buzai, PhaseSources& sources);

}  // namespace initialcost
