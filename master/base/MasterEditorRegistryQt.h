#pragma once
// The windows of the maintenance program's menus, by menu item name
// ("mnuMasterKisyouChiku" ...). Each subsystem registers its windows when the
// program starts; an item nobody registered opens nothing.
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

namespace vrkm {

enum class EditorKind {
    Child,           // a maximised child window of the main window (a MasterEditor)
    ModelessDialog,  // a dialog owned by the main window, shown modeless
    ModalDialog,     // a dialog owned by the main window, shown modal
};

// Makes the window; owner is the main window (a dialog's parent).
using MasterEditorFactory = std::function<QWidget*(QWidget* owner)>;

struct MasterEditorEntry {
    MasterEditorFactory factory;
    EditorKind kind = EditorKind::Child;
};

// Registers (or replaces) the window of a menu item.
void RegisterMasterEditor(const std::string& menuItem, MasterEditorFactory factory,
                          EditorKind kind = EditorKind::Child);
std::optional<MasterEditorEntry> FindMasterEditor(const std::string& menuItem);
// Forgets every registration (tests).
void ClearMasterEditors();

}  // namespace vrkm
