#pragma once
// Every window of both programs that builds a drop-down (a combo box, a
// drop-down list, a grid's combo cells), by the source file that builds it,
// and the way the tests open it: a work item of the project window, or the
// name of a dialog or editor the test opens as the window that owns it does.
// The files are found from the code as well, so that a drop-down added to a
// window without a row here fails the test that iterates the table.
#include "tests/support/ProgramSources.h"

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace vrktest {

struct DropDownWindow {
    const char* source;   // the file that builds the drop-down, from the tree's root
    const char* program;  // "Vrk" or "VrkM"
    const char* opener;   // work item ("F01") or the window's class name
};

inline const std::vector<DropDownWindow>& DropDownWindows()
{
    static const std::vector<DropDownWindow> table = {
        {"design/building/frmTatemonoGaiyou.cpp", "Vrk", "F01"},
        {"design/systems/frmSystemSentei.cpp", "Vrk", "F02"},
        {"design/systems/SystemGridQt.cpp", "Vrk", "F02"},
        {"design/systems/frmSecchiFloorDlg.cpp", "Vrk", "frmSecchiFloorDlg"},
        {"design/systems/frmSystemZu.cpp", "Vrk", "frmSystemZu"},
        {"design/plans/frmKakukaiHeimenzu.cpp", "Vrk", "F04"},
        {"design/plans/frmHeimenzuCopy.cpp", "Vrk", "frmHeimenzuCopy"},
        {"design/plans/frmSetKuucyoushitu.cpp", "Vrk", "frmSetKuucyoushitu"},
        {"design/rooms/frmShituKakunin.cpp", "Vrk", "F05"},
        {"design/rooms/frmEditShituYouto.cpp", "Vrk", "frmEditShituYouto"},
        {"design/rooms/frmEditKeitou.cpp", "Vrk", "frmEditKeitou"},
        {"design/rooms/frmHaikanKeitou.cpp", "Vrk", "F06"},
        {"calc/frame/frmResultFrame.cpp", "Vrk", "F12"},
        {"platform/qt/WorkToolBar.cpp", "Vrk", "F13"},
        {"calc/capacity/frmKikiYouryou.cpp", "Vrk", "F15"},
        {"cost/running/frmCalcRunningCost.cpp", "Vrk", "D23"},
        {"cost/running/frmEnergyRyoukin.cpp", "Vrk", "frmEnergyRyoukin"},
        {"cost/compare/frmIjiSyuuriHi.cpp", "Vrk", "F25"},
        {"cost/compare/frmHikakuhyou.cpp", "Vrk", "F26"},
        {"cost/compare/frmEnergyMonthly.cpp", "Vrk", "frmEnergyMonthly"},
        {"cost/compare/frmHikakuGraph.cpp", "Vrk", "frmHikakuGraph"},
        {"cost/compare/frmHikakuTokuchoubun.cpp", "Vrk", "frmHikakuTokuchoubun"},
        {"reports/menu/frmPrintMenu.cpp", "Vrk", "D31"},
        {"reports/menu/frmPrintPreview.cpp", "Vrk", "frmPrintPreview"},
        {"shell/frmFileInfoDlg.cpp", "Vrk", "frmFileInfoDlg"},
        {"master/base/frmMasterKisyouchiku.cpp", "VrkM", "mnuMasterKisyouChiku"},
        {"master/base/frmMasterKisyouchikuMeisai.cpp", "VrkM", "frmMasterKisyouchikuMeisai"},
        {"master/base/frmMasterShituyouto.cpp", "VrkM", "mnuMasterShituYouto"},
        {"master/base/frmMasterHekitaiType.cpp", "VrkM", "mnuMasterHekitai"},
        {"master/equipment/frmMasterBuzai.cpp", "VrkM", "mnuMasterBuzai"},
        {"master/equipment/frmMasterBuzaiKikaku.cpp", "VrkM", "frmMasterBuzaiKikaku"},
        {"master/equipment/frmMasterBuzaiRendou.cpp", "VrkM", "frmMasterBuzaiRendou"},
        {"master/equipment/frmMasterBuzaiShiyouFormat.cpp", "VrkM", "frmMasterBuzaiShiyouFormat"},
        {"master/equipment/frmMasterHideOptBuzaiBunrui.cpp", "VrkM", "mnuMasterHideOptBuzaiBunrui"},
        {"master/equipment/frmMasterHideOptNetugenSystemBuzai.cpp", "VrkM", "mnuMasterHideOptNSB"},
        {"master/tariffs/frmMasterEnergyGasu.cpp", "VrkM", "mnuMasterEnergyGas"},
    };
    return table;
}

// The files under the tree's program folders that build a drop-down, found
// from the code: a combo box or drop-down list made, or a grid column or cell
// made a combo. The grid and its sizing (platform/qt's vaSpread and GridFit)
// are the drop-down layer itself, met through every window above.
inline std::set<std::string> FilesBuildingDropDowns(const std::filesystem::path& root)
{
    static const std::regex builds(
        R"(new\s+(QComboBox|VrkDropDownList|SecchiFloorCombo)\b|CellType::ComboBox|SetTypeComboBoxList)");
    return ProgramSourcesMatching(root, builds, {"platform/qt/vaSpread.cpp", "platform/qt/GridFit.cpp"});
}

}  // namespace vrktest
