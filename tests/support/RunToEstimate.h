#pragma once
// The runs up to the estimate in the user's order, each with its commit:
// heat loads, equipment capacities, the initial cost. True when all three
// committed their results; a prompt a run raises is answered as shown.
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "cost/initial/RunNotices.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "platform/ScriptedMessages.h"
#include "tests/support/RunEngine.h"

#include <string>

namespace vrktest {

inline bool RunToTheEstimate()
{
    ScriptedMessages anyPrompt([](const std::string&) {});
    clsCalcNetuFuka heatLoad;
    if (!RunAndCommit(heatLoad)) return false;
    clsCalcKikiYouryou capacity;
    if (!RunAndCommit(capacity)) return false;
    RunNotices notices;
    clsCalcInitialCost initial(&notices);
    return RunAndCommit(initial);
}

}  // namespace vrktest
