#pragma once
// The running-cost run without a window: the engine and its commit, in a
// project's work folder and master folder, as the run button makes them.
// True when the new results were committed.
#include "core/CalcProgress.h"
#include "core/modGlobal.h"
#include "cost/running/clsCalcRunningCost.h"

#include <string>

namespace vrktest {

inline bool RunRunningCost(const std::string& workDir, const std::string& masterDir, CalcProgress& progress)
{
    const std::string work = App().WorkDir, master = App().MasterDir;
    App().WorkDir = workDir;
    App().MasterDir = masterDir;
    bool ok = false;
    {
        clsCalcRunningCost engine;
        int16_t position = 1;
        ok = engine.CalcRunningCost(progress, engine.GetGaugeCount(), position);
        ok = engine.FixResultFiles(ok) && ok;
    }
    App().WorkDir = work;
    App().MasterDir = master;
    return ok;
}

}  // namespace vrktest
