/*
 * Keeps window factories in a map by item code and the open checks in a vector by name, as the
 * vector preserves their order.
 */
#include "shell/WorkFormRegistry.h"

#include <map>
#include <vector>

namespace {
std::map<std::string, WorkFormFactory>& Registry()
{
    static std::map<std::string, WorkFormFactory> registry;
    return registry;
}
std::vector<std::pair<std::string, ProjectOpenCheck>>& OpenChecks()
{
    static std::vector<std::pair<std::string, ProjectOpenCheck>> checks;
    return checks;
}
}  // namespace

void RegisterWorkForm(const std::string& formIDS, WorkFormFactory factory)
{
    Registry()[formIDS] = std::move(factory);
}

WorkFormFactory FindWorkForm(const std::string& formIDS)
{
    // Uses find because operator[] would add an empty factory for an unknown code.
    auto it = Registry().find(formIDS);
    return it == Registry().end() ? WorkFormFactory{} : it->second;
}

void ClearWorkForms()
{
    Registry().clear();
}

void RegisterOpenCheck(const std::string& name, ProjectOpenCheck check)
{
    for (auto& entry : OpenChecks())
        if (entry.first == name) {
            // Replaced in place, so the check keeps its position in the run order.
            entry.second = std::move(check);
            return;
        }
    OpenChecks().emplace_back(name, std::move(check));
}

void RunOpenChecks()
{
    // Runs over a copy, so a check that registers or clears checks cannot invalidate the loop.
    const auto checks = OpenChecks();
    for (const auto& entry : checks) entry.second();
}

void ClearOpenChecks()
{
    OpenChecks().clear();
}
