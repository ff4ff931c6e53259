#pragma once
// One run of a calculation engine through its Calc entry with its commit, as
// the run button makes it, in the project the test has set up. True when the
// new results were committed.
#include "calc/frame/CalcRun.h"
#include "core/ScriptedProgress.h"

namespace vrktest {

inline bool RunAndCommit(CalcEngine& engine)
{
    ScriptedProgress progress;
    const int16_t maximum = engine.GetGaugeCount();
    int16_t position = 1;
    const bool ok = engine.Calc(progress, maximum, position);
    return engine.FixResultFiles(ok) && ok;
}

}  // namespace vrktest
