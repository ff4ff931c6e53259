/*
 * Gives the tests a table from dialog class name to a function that builds that dialog. Nothing is
 * built until an entry is called, and each call makes a new dialog. Most entries only construct
 * it, while two also load it or open its data first, so that the caller receives it already
 * filled.
 */
#include "tests/programs/DropDownDialogs.h"

#include "cost/compare/frmEnergyMonthly.h"
#include "cost/compare/frmHikakuGraph.h"
#include "cost/compare/frmHikakuTokuchoubun.h"
#include "cost/running/frmEnergyRyoukin.h"
#include "design/plans/frmHeimenzuCopy.h"
#include "design/plans/frmSetKuucyoushitu.h"
#include "design/rooms/frmEditKeitou.h"
#include "design/rooms/frmEditShituYouto.h"
#include "design/systems/frmSecchiFloorDlg.h"
#include "design/systems/frmSystemZu.h"
#include "shell/frmFileInfoDlg.h"

// The entries keep the owner pointer and a reference to the editor, so both must outlive the
// returned map. frmSecchiFloorDlg gets no owner, so nothing here frees it.
std::map<std::string, std::function<QWidget*()>> VrkDropDownDialogs(QWidget* owner, PlanEditorServices& editor)
{
    return {
        {"frmSecchiFloorDlg", [] { return new frmSecchiFloorDlg; }},
        {"frmSystemZu", [owner] { return new frmSystemZu(owner); }},
        {"frmHeimenzuCopy", [owner] { return new frmHeimenzuCopy(owner); }},
        {"frmSetKuucyoushitu",
         [owner, &editor]() -> QWidget* {
             // A room whose use its user's table had (99): the list lacks it.
             auto* d = new frmSetKuucyoushitu(editor, owner);
             d->Load();
             // Chosen after Load, so that loading cannot replace the choice.
             d->SelectShituYouto(99);
             return d;
         }},
        {"frmEditShituYouto", [owner, &editor] { return new frmEditShituYouto(editor, owner); }},
        {"frmEditKeitou", [owner, &editor] { return new frmEditKeitou(editor, owner); }},
        {"frmEnergyRyoukin",
         [owner]() -> QWidget* {
             // Loaded from the project's tariff copy, as the running-cost window opens it.
             auto* d = new frmEnergyRyoukin(owner);
             d->Open();
             return d;
         }},
        {"frmEnergyMonthly", [owner] { return new frmEnergyMonthly(owner); }},
        {"frmHikakuGraph", [owner] { return new frmHikakuGraph(owner); }},
        {"frmHikakuTokuchoubun", [owner] { return new frmHikakuTokuchoubun(owner); }},
        {"frmFileInfoDlg", [owner] { return new frmFileInfoDlg(owner); }},
    };
}
