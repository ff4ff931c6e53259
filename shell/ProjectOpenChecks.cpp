/*
 * Keeps two lists of callbacks in the order registered, checks and save steps, each in a
 * function-local static built on first use. Empty callbacks are dropped on registration, so the
 * run loops can call what they find untested.
 */
#include "shell/ProjectOpenChecks.h"

#include <utility>
#include <vector>

namespace {

std::vector<ProjectOpenCheck>& Checks()
{
    static std::vector<ProjectOpenCheck> checks;
    return checks;
}

std::vector<ProjectSaveStep>& SaveSteps()
{
    static std::vector<ProjectSaveStep> steps;
    return steps;
}

}  // namespace

void RegisterProjectOpenCheck(ProjectOpenCheck check)
{
    if (check) Checks().push_back(std::move(check));
}

bool RunProjectOpenChecks()
{
    bool changed = false;
    // check() stands left of the ||, so a check still runs after an earlier one has returned true.
    for (const ProjectOpenCheck& check : Checks()) changed = check() || changed;
    return changed;
}

void RegisterProjectSaveStep(ProjectSaveStep step)
{
    if (step) SaveSteps().push_back(std::move(step));
}

void RunProjectSaveSteps()
{
    for (const ProjectSaveStep& step : SaveSteps()) step();
}

void ClearProjectOpenChecks()
{
    Checks().clear();
    SaveSteps().clear();
}
