#pragma once
// A calculation engine run without a window, as the run button runs it: the
// gauge, the run and the commit (or discard) of its results. True when the
// new results were committed.
#include "calc/frame/CalcRun.h"
#include "core/ScriptedProgress.h"

namespace vrktest {

inline bool RunCalcEngine(CalcEngine& engine)
{
    ScriptedProgress progress;
    const int16_t maximum = engine.GetGaugeCount();
    int16_t position = 1;
    const bool ok = engine.Calc(progress, maximum, position);
    return engine.FixResultFiles(ok) && ok;
}

// The heat loads, the capacities and the initial cost, one after the other,
// as a user runs them; notices (may be null) receives the initial cost's.
template <class NetuFuka, class KikiYouryou, class InitialCost, class Notices>
bool RunToInitialCost(Notices* notices)
{
    NetuFuka loads;
    if (!RunCalcEngine(loads)) return false;
    KikiYouryou capacity;
    if (!RunCalcEngine(capacity)) return false;
    InitialCost initial(notices);
    return RunCalcEngine(initial);
}

}  // namespace vrktest
