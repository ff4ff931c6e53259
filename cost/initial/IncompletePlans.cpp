#include "cost/initial/IncompletePlans.h"

#include "calc/capacity/UnitPlace.h"
#include "cost/initial/WholeInputs.h"

#include <exception>

bool IsPlanIncomplete(int plan)
{
    try {
        // Read whole or not at all, as every reader of the files.
        if (!NotWholeInput(WholeInput::Netuyou, plan).empty() || !NotWholeInput(WholeInput::Kuuyou, plan).empty())
            return false;
        return !UncountedUnits(plan).empty();
    } catch (const std::exception&) {
        return false;
    }
}

std::string WithIncompleteTag(const std::string& name, int plan)
{
    return IsPlanIncomplete(plan) ? name + kIncompleteTag : name;
}
