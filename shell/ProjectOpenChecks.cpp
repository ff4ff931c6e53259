#include "shell/ProjectOpenChecks.h"

#include <utility>
#include <vector>

namespace {

std::vector<ProjectOpenCheck>& Checks()
{
    static std::vector<ProjectOpenCheck> checks;
    return checks;
}

}  // namespace

void RegisterProjectOpenCheck(ProjectOpenCheck check)
{
    if (check) Checks().push_back(std::move(check));
}

bool RunProjectOpenChecks()
{
    bool changed = false;
    for (const ProjectOpenCheck& check : Checks()) changed = check() || changed;
    return changed;
}

void ClearProjectOpenChecks()
{
    Checks().clear();
}
