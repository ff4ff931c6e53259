#include "programs/Vrk/WorkForms.h"

#include "calc/capacity/ChosenModels.h"
#include "calc/capacity/ReplacedModels.h"
#include "core/DesignCopies.h"
#include "calc/capacity/frmCalcKikiYouryou.h"
#include "calc/capacity/frmKuuchoukiNouryokuSettei.h"
#include "calc/capacity/frmNetugenYouryouSettei.h"
#include "calc/capacity/frmSystemHeiyouKeitai.h"
#include "calc/heatload/frmCalcNetuFuka.h"
#include "calc/heatload/frmNetuFukaKakunin.h"
#include "cost/compare/frmEnergyHi.h"
#include "cost/compare/frmHikakuhyou.h"
#include "cost/compare/frmIjiSyuuriHi.h"
#include "cost/initial/frmCalcInitialCost.h"
#include "cost/initial/frmInitialCost.h"
#include "cost/initial/frmInitialCostUchiwake.h"
#include "cost/initial/StoredModels.h"
#include "cost/running/frmCalcRunningCost.h"
#include "design/building/ClimateRegionCheck.h"
#include "design/building/FloorRowsCheck.h"
#include "design/building/frmTatemonoGaiyou.h"
#include "design/plans/frmKakukaiHeimenzu.h"
#include "design/rooms/frmEditKeitou.h"
#include "design/rooms/frmHaikanKeitou.h"
#include "design/rooms/frmShituKakunin.h"
#include "design/systems/frmKuuchouHoushikiSettei.h"
#include "design/systems/frmSystemSentei.h"
#include "design/systems/StoredClassCheck.h"
#include "design/systems/frmSystemZu.h"
#include "reports/menu/frmPrintMenu.h"
#include "reports/qt/ReportSystemZu.h"
#include "platform/MessageService.h"
#include "shell/ProjectOpenChecks.h"
#include "shell/modBukkenFile.h"
#include "shell/WorkFormRegistry.h"

// Each subsystem adds its windows here, one line an item code, e.g.
//   RegisterWorkForm("F01", [] { return new frmTatemonoGaiyou; });
void RegisterWorkForms()
{
    InstallPlanTableEditors();
    // First of the open's checks: a project saved before chosen models were
    // recorded gets its record from its last estimate, before any question
    // resets a stage. Only what an earlier release left out is added, so the
    // project does not count as changed for it: opened and closed, its file
    // stays as it was. Rows no estimate tells anything of are named in one
    // notice, with where to look, at each open until the record is saved
    // with the project.
    // First of all: a design file the runs read that is not whole is named
    // at once, with its window and step; every reader names it again until
    // it is mended (the comparison headings, by the page and the window
    // that show them).
    RegisterProjectOpenCheck([] {
        try {
            const std::string text = NotWholeDesignText(
                {DesignCopy::Tatemono, DesignCopy::Hekitaik, DesignCopy::Shituyou, DesignCopy::Heimenz1,
                 DesignCopy::Heimenz2, DesignCopy::System, DesignCopy::Keitou, DesignCopy::Heimenz3,
                 DesignCopy::Heimenz4});
            if (!text.empty()) MsgBox(text, vb::vbExclamation);
        } catch (const std::exception& e) {
            MsgBox(e.what(), vb::vbExclamation);
        }
        return false;
    });
    RegisterProjectOpenCheck([] {
        try {
            WorkFileList list;
            InitWorkFileList(list, 0);
            const bool unchanged = !modBukkenFile::IsWorkFileChanged(list);
            const OldChoices old = RecordOldChoices();
            if (old.Made && unchanged)
                modBukkenFile::WriteWorkBukkenFileDateTime(modBukkenFile::GetWorkFileDateTime(list));
            if (!old.Unchecked.empty()) MsgBox(UncheckedModelsText(old.Unchecked), vb::vbInformation);
        } catch (const std::exception& e) {
            MsgBox(e.what(), vb::vbExclamation);
        }
        return false;
    });
    // A damaged record of chosen models never keeps the project from being
    // saved; a failure here is the save's own to name.
    RegisterProjectSaveStep([] {
        try {
            BlankUncarriableChosenModels();
        } catch (const std::exception&) {
        }
    });
    RegisterWorkForm("F01", [] { return new frmTatemonoGaiyou; });
    // A climate region the master lacks is named before anything is run on it.
    RegisterProjectOpenCheck(&TellMissingClimateRegion);
    // Its region recorded whole (name and climate) as each save finds it the project's.
    RegisterProjectSaveStep(&RecordProjectsClimateRegion);
    // So are floor rows whose storeys the building does not have.
    RegisterProjectOpenCheck(&TellFloorRowsPastBuilding);
    RegisterWorkForm("F02", [] { return new frmSystemSentei; });
    // Its close names the models and counts typed in F15/F16 a new pair cannot hold.
    frmSystemSentei::SetUserRowsCheck([](const std::vector<int>& plans) {
        try {
            return UserRowsLostToPairText(plans);
        } catch (const std::exception&) {
            // What cannot be read is named by the runs that read it.
            return std::string();
        }
    });
    RegisterProjectOpenCheck(&AskStoredClassDifferences);
    RegisterWorkForm("F03", [] { return new frmKuuchouHoushikiSettei; });
    RegisterWorkForm("F04", [] { return new frmKakukaiHeimenzu; });
    RegisterWorkForm("F05", []() -> QWidget* {
        auto* form = new frmShituKakunin;
        if (!form->LoadFailed()) return form;
        delete form;  // the message has been shown; nothing opens
        return nullptr;
    });
    RegisterWorkForm("F06", [] { return new frmHaikanKeitou; });
    RegisterWorkForm("D11", [] { return new frmCalcNetuFuka; });
    RegisterWorkForm("D14", [] { return new frmCalcKikiYouryou; });
    RegisterWorkForm("D21", [] { return new frmCalcInitialCost; });
    RegisterWorkForm("D23", [] { return new frmCalcRunningCost; });
    RegisterWorkForm("F12", [] { return new frmNetuFukaKakunin; });
    RegisterWorkForm("F13", [] { return new frmSystemHeiyouKeitai; });
    RegisterWorkForm("F15", [] { return new frmNetugenYouryouSettei; });
    RegisterWorkForm("F16", [] { return new frmKuuchoukiNouryokuSettei; });
    frmInitialCost::SetUchiwakeFactory(&frmInitialCostUchiwake::ShowFor);
    RegisterWorkForm("F22", []() -> QWidget* {
        auto* form = new frmInitialCost;
        if (!form->Refused()) return form;
        delete form;  // the message has been shown; nothing opens
        return nullptr;
    });
    RegisterWorkForm("F24", [] { return new frmEnergyHi; });
    RegisterWorkForm("F25", [] { return new frmIjiSyuuriHi; });
    // The comparison page's system diagrams are drawn with Qt.
    InstallReportSystemZu();
    RegisterWorkForm("D31", [] { return new frmPrintMenu; });
    // The comparison table opens the diagram dialog of the design layer through this.
    frmHikakuhyou::SetSystemZuDialog([](QWidget* owner, int plan) {
        frmSystemZu dialog(owner);
        dialog.SelectPlan(plan);
        dialog.exec();
        std::array<bool, 3> changed{};
        for (int p = 1; p <= 3; ++p) changed[std::size_t(p - 1)] = dialog.EditFLG(p);
        return changed;
    });
    // A chosen model the master re-pointed is told at open; the cost runs ask
    // again before they start. One the master no longer holds is named with
    // the step that cures it.
    RegisterProjectOpenCheck([] {
        ConfirmAndTellStoredModels();
        return true;  // a yes may reset stages: the menu is drawn again
    });
    RegisterWorkForm("F26", []() -> QWidget* {
        auto* form = new frmHikakuhyou;
        if (!form->Refused()) return form;
        delete form;  // the message has been shown; nothing opens
        return nullptr;
    });
}
