#include "cost/initial/IncompletePlans.h"

#include "calc/capacity/UnitPlace.h"
#include "core/DesignCopies.h"
#include "core/ProjectFile.h"
#include "core/records/CostResultRecords.h"
#include "cost/initial/WholeInputs.h"

#include <cstring>
#include <exception>
#include <memory>

namespace {

// What the plan's last estimate recorded with its totals.
bool EstimateLeftOut(int plan)
{
    if (!NotWholeInput(WholeInput::SougouP, plan).empty()) return false;
    // The bytes its judge read, where it kept them.
    const std::shared_ptr<const std::string> bytes = SteadyWorkFileBytes(WholeInputPath(WholeInput::SougouP, plan));
    if (!bytes || bytes->size() < sizeof(SougouPRecord)) return false;
    SougouPRecord r;
    std::memcpy(&r, bytes->data(), sizeof r);
    return r.FukanzenFLG.Text() == "1";
}

}  // namespace

bool IsPlanIncomplete(int plan)
{
    try {
        if (EstimateLeftOut(plan)) return true;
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

int FirstCompletePlan()
{
    for (int p = 1; p <= 3; ++p)
        if (ExistsPlan(p) && !IsPlanIncomplete(p)) return p;
    return 0;
}
