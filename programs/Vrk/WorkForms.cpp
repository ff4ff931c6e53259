#include "programs/Vrk/WorkForms.h"

#include "shell/WorkFormRegistry.h"

// Each subsystem adds its windows here, one line an item code, e.g.
//   RegisterWorkForm("F01", [] { return new frmTatemonoGaiyou; });
void RegisterWorkForms()
{
}
