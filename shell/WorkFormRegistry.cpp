#include "shell/WorkFormRegistry.h"

#include <map>

namespace {
std::map<std::string, WorkFormFactory>& Registry()
{
    static std::map<std::string, WorkFormFactory> registry;
    return registry;
}
}  // namespace

void RegisterWorkForm(const std::string& formIDS, WorkFormFactory factory)
{
    Registry()[formIDS] = std::move(factory);
}

WorkFormFactory FindWorkForm(const std::string& formIDS)
{
    auto it = Registry().find(formIDS);
    return it == Registry().end() ? WorkFormFactory{} : it->second;
}

void ClearWorkForms()
{
    Registry().clear();
}
