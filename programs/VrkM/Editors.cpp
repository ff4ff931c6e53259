/*
 * Ties menu item names of the maintenance program to small factories that make the matching
 * window. The program's main calls it once, after the QApplication exists and before VrkMMain gets
 * control. The strings are plain keys which the compiler cannot check, so a mistyped one still
 * builds.
 */
#include "programs/VrkM/Editors.h"

#include "master/base/MasterEditorRegistryQt.h"
#include "master/base/frmMasterCalcKeisuuOther.h"
#include "master/base/frmMasterFukaPattern.h"
#include "master/base/frmMasterHekitaiType.h"
#include "master/base/frmMasterImport.h"
#include "master/base/frmMasterKisyouchiku.h"
#include "master/base/frmMasterShituyouto.h"
#include "master/base/frmMasterZenfukaUntenjikan.h"
#include "master/equipment/frmMasterBuzai.h"
#include "master/equipment/frmMasterHideOptBuzaiBunrui.h"
#include "master/equipment/frmMasterHideOptNetugenSystemBuzai.h"
#include "master/equipment/frmMasterTextOutMenu.h"
#include "master/tariffs/frmMasterEnergyAbura.h"
#include "master/tariffs/frmMasterEnergyDenki.h"
#include "master/tariffs/frmMasterEnergyGasu.h"
#include "master/tariffs/frmMasterEnergyYousui.h"
#include "master/tariffs/frmMasterSystemHikakuKoumoku.h"

// Each subsystem adds its windows here, one line a menu item, e.g.
//   vrkm::RegisterMasterEditor("mnuMasterKisyouChiku", [](QWidget*) { return new frmMasterKisyouchiku; });
// Items without a line open nothing.
void RegisterMasterEditors()
{
    // The lambda takes an owner to fit the common signature but does not use it. It returns a
    // fresh window and keeps no pointer, so the code that calls the factory has to see to its
    // lifetime.
    vrkm::RegisterMasterEditor("mnuMasterShituYouto", [](QWidget*) { return new vrkm::frmMasterShituyouto; });
    vrkm::RegisterMasterEditor("mnuMasterFukaPattern", [](QWidget*) { return new vrkm::frmMasterFukaPattern; });
    vrkm::RegisterMasterEditor("mnuMasterZenfukaUntenjikan",
                               [](QWidget*) { return new vrkm::frmMasterZenfukaUntenjikan; });
    vrkm::RegisterMasterEditor("mnuMasterHekitai", [](QWidget*) { return new vrkm::frmMasterHekitaiType; });
    vrkm::RegisterMasterEditor("mnuMasterCalcKeisuuOther", [](QWidget*) { return new vrkm::frmMasterCalcKeisuuOther; });
    // Here the owner is passed on to the form and the kind is given explicitly; the plain lines
    // leave the kind at its default.
    vrkm::RegisterMasterEditor("mnuFileImport", [](QWidget* owner) { return new vrkm::frmMasterImport(owner); },
                               vrkm::EditorKind::ModalDialog);
    vrkm::RegisterMasterEditor("mnuMasterKisyouChiku", [](QWidget*) { return new vrkm::frmMasterKisyouchiku; });
    vrkm::RegisterMasterEditor("mnuMasterBuzai", [](QWidget*) { return new vrkm::frmMasterBuzai; });
    vrkm::RegisterMasterEditor("mnuMasterEnergyDenki", [](QWidget*) { return new vrkm::frmMasterEnergyDenki; });
    // Key and class need not be spelt alike (Gas and Gasu, Oil and Abura): the key follows the
    // menu item, not the form.
    vrkm::RegisterMasterEditor("mnuMasterEnergyGas", [](QWidget*) { return new vrkm::frmMasterEnergyGasu; });
    vrkm::RegisterMasterEditor("mnuMasterEnergyOil", [](QWidget*) { return new vrkm::frmMasterEnergyAbura; });
    vrkm::RegisterMasterEditor("mnuMasterEnergyWater", [](QWidget*) { return new vrkm::frmMasterEnergyYousui; });
    vrkm::RegisterMasterEditor("mnuMasterSystemHikakuKoumoku",
                               [](QWidget*) { return new vrkm::frmMasterSystemHikakuKoumoku; });
    vrkm::RegisterMasterEditor("mnuMasterHideOptBuzaiBunrui",
                               [](QWidget*) { return new vrkm::frmMasterHideOptBuzaiBunrui; });
    // The form comes from Instance, not from new, so whether a second opening meets the same
    // object is settled in the form's class.
    vrkm::RegisterMasterEditor("mnuFileTextOut",
                               [](QWidget* owner) { return vrkm::frmMasterTextOutMenu::Instance(owner); },
                               vrkm::EditorKind::ModelessDialog);
    vrkm::RegisterMasterEditor("mnuMasterHideOptNSB", [](QWidget*) { return new vrkm::frmMasterHideOptNetugenSystemBuzai; });
}
