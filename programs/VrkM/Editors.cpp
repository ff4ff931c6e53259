#include "programs/VrkM/Editors.h"

#include "master/base/MasterEditorRegistry.h"

// Each subsystem adds its windows here, one line a menu item, e.g.
//   vrkm::RegisterMasterEditor("mnuMasterKisyouChiku", [](QWidget*) { return new frmMasterKisyouchiku; });
// Items without a line open nothing.
void RegisterMasterEditors()
{
}
