#pragma once
// Every window of both programs with a number cell or box (a key filter of
// numbers: NumericKeyPress, NumericKeyRefusal, FilterGridKey), by the source
// file that filters its keys, and the way the tests open it: a work item of
// the project window, a maintenance menu item, or the name of a dialog the
// test opens as the window that owns it does. The files are found from the
// code as well, so that a number cell added to a window without a row here
// fails the test that iterates the table.
#include "tests/support/ProgramSources.h"

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace vrktest {

struct NumberEntryWindow {
    const char* source;   // the file that filters the keys, from the tree's root
    const char* program;  // "Vrk" or "VrkM"
    const char* opener;   // work item ("F01"), menu item, or the window's class name
};

inline const std::vector<NumberEntryWindow>& NumberEntryWindows()
{
    static const std::vector<NumberEntryWindow> table = {
        {"design/building/frmTatemonoGaiyou.cpp", "Vrk", "F01"},
        {"design/building/frmFloorDlg.cpp", "Vrk", "frmFloorDlg"},
        {"design/plans/frmSetHeimenzuOption.cpp", "Vrk", "frmSetHeimenzuOption"},
        {"design/plans/frmSetKuucyoushitu.cpp", "Vrk", "frmSetKuucyoushitu"},
        {"design/rooms/ShituKakuninModel.cpp", "Vrk", "F05"},
        {"design/rooms/ShituYoutoTableModel.cpp", "Vrk", "frmEditShituYouto"},
        {"calc/frame/frmCalcWindow.cpp", "Vrk", "D11"},
        {"calc/capacity/frmSystemHeiyouKeitai.cpp", "Vrk", "F13"},
        {"calc/capacity/frmKikiYouryou.cpp", "Vrk", "F15"},
        {"cost/initial/frmCalcInitialCost.cpp", "Vrk", "D21"},
        {"cost/initial/frmInitialCostUchiwake.cpp", "Vrk", "F22"},
        {"cost/running/frmCalcRunningCost.cpp", "Vrk", "D23"},
        {"cost/running/ZenfukaUntenJikanModel.cpp", "Vrk", "frmZenfukaSoutouUntenJikan"},
        {"cost/running/EnergyRyoukinModel.cpp", "Vrk", "frmEnergyRyoukin"},
        {"cost/compare/IjiSyuuriHiModel.cpp", "Vrk", "F25"},
        {"reports/menu/frmPrintMenu.cpp", "Vrk", "D31"},
        {"reports/menu/frmPrintOption.cpp", "Vrk", "frmPrintOption"},
        {"master/base/frmMasterKisyouchiku.cpp", "VrkM", "mnuMasterKisyouChiku"},
        {"master/base/frmMasterKisyouchikuMeisai.cpp", "VrkM", "frmMasterKisyouchikuMeisai"},
        {"master/base/frmMasterShituyouto.cpp", "VrkM", "mnuMasterShituYouto"},
        {"master/base/frmMasterFukaPattern.cpp", "VrkM", "mnuMasterFukaPattern"},
        {"master/base/frmMasterZenfukaUntenjikan.cpp", "VrkM", "mnuMasterZenfukaUntenjikan"},
        {"master/base/frmMasterHekitaiType.cpp", "VrkM", "mnuMasterHekitai"},
        {"master/base/frmMasterHekitaiTypeKouseiZairyou.cpp", "VrkM", "frmMasterHekitaiTypeKouseiZairyou"},
        {"master/base/frmMasterCalcKeisuuOther.cpp", "VrkM", "mnuMasterCalcKeisuuOther"},
        {"master/equipment/frmMasterBuzai.cpp", "VrkM", "mnuMasterBuzai"},
        {"master/equipment/BuzaiKikakuModel.cpp", "VrkM", "frmMasterBuzaiKikaku"},
        {"master/equipment/ShiyouFormatModel.cpp", "VrkM", "frmMasterBuzaiShiyouFormat"},
        {"master/equipment/frmMasterBuzaiRendou.cpp", "VrkM", "frmMasterBuzaiRendou"},
        {"master/tariffs/frmMasterEnergyDenki.cpp", "VrkM", "mnuMasterEnergyDenki"},
        {"master/tariffs/frmMasterEnergyGasu.cpp", "VrkM", "mnuMasterEnergyGas"},
        {"master/tariffs/frmMasterEnergyAbura.cpp", "VrkM", "mnuMasterEnergyOil"},
        {"master/tariffs/frmMasterEnergyYousui.cpp", "VrkM", "mnuMasterEnergyWater"},
    };
    return table;
}

// The files under the tree's program folders that filter number keys, found
// from the code. The filters themselves and the cell layer they feed (core's
// key filter, the maintenance grids' shared cells) are met through every
// window above.
inline std::set<std::string> FilesFilteringNumbers(const std::filesystem::path& root)
{
    static const std::regex filters(R"(\b(NumericKeyPress|NumericKeyRefusal|FilterGridKey)\s*\()");
    return ProgramSourcesMatching(root, filters, {"core/modUtilitiesSettings.cpp", "master/base/MasterGridCells.cpp"});
}

}  // namespace vrktest
