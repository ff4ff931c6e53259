/*
 * Keeps one process-wide map from menu item name to window factory and kind; lookups hand out
 * copies, so a later registration does not disturb an entry already fetched.
 */
#include "master/base/MasterEditorRegistryQt.h"

#include <map>

namespace vrkm {

namespace {
std::map<std::string, MasterEditorEntry>& Registry()
{
    static std::map<std::string, MasterEditorEntry> registry;
    return registry;
}
}  // namespace

void RegisterMasterEditor(const std::string& menuItem, MasterEditorFactory factory, EditorKind kind)
{
    Registry()[menuItem] = MasterEditorEntry{std::move(factory), kind};
}

std::optional<MasterEditorEntry> FindMasterEditor(const std::string& menuItem)
{
    auto it = Registry().find(menuItem);
    // An entry with an empty factory counts as unregistered, so a caller never receives a function
    // it cannot call.
    if (it == Registry().end() || !it->second.factory) return std::nullopt;
    return it->second;
}

void ClearMasterEditors()
{
    Registry().clear();
}

}  // namespace vrkm
