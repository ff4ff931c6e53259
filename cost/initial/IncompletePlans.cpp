#include "cost/initial/IncompletePlans.h"

#include "calc/capacity/UnitPlace.h"

#include <exception>

bool IsPlanIncomplete(int plan)
{
    try {
        return !UncountedUnits(plan).empty();
    } catch (const std::exception&) {
        return false;
    }
}

std::string WithIncompleteTag(const std::string& name, int plan)
{
    return IsPlanIncomplete(plan) ? name + kIncompleteTag : name;
}
