#pragma once
// The heat loads, the capacities and the initial cost, one after the other,
// as a user runs them.
#include "RunEngine.h"

#include <exception>
#include <string>

namespace vrktest {

// notices (may be null) receives the initial cost's.
template <class NetuFuka, class KikiYouryou, class InitialCost, class Notices>
bool RunToInitialCost(Notices* notices)
{
    NetuFuka loads;
    if (!RunAndCommit(loads)) return false;
    KikiYouryou capacity;
    if (!RunAndCommit(capacity)) return false;
    InitialCost initial(notices);
    return RunAndCommit(initial);
}

// What stops the initial cost, as its window would show it; "" when it ran.
template <class InitialCost, class Notices>
std::string InitialCostRefusal()
{
    try {
        Notices notices;
        InitialCost engine(&notices);
        RunAndCommit(engine);
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

}  // namespace vrktest
