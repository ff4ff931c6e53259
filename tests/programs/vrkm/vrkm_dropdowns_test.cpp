// The maintenance program's windows, each opened from its menu item (and the
// windows those open) over master rows whose codes the lists lack, as a
// user's own master may hold them: every drop-down dropped down and closed
// without a choice leaves the master's bytes as they were when the program
// ends.
#include "master/base/frmMain.h"
#include "master/base/frmMasterKisyouchiku.h"
#include "master/equipment/frmMasterBuzai.h"
#include "master/equipment/frmMasterBuzaiKikaku.h"
#include "platform/profile.h"
#include "programs/VrkM/Editors.h"
#include "tests/support/DropDownSweep.h"
#include "tests/support/DropDownWindows.h"
#include "tests/support/MasterFolder.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

void Sql(const std::string& path, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Sweeps the modal window the next statement opens, then closes it.
void SweepModal(std::set<std::string>& opened, const char* name)
{
    WhenModalShown([&opened, name](QWidget* dialog) {
        SCOPED_TRACE(name);
        opened.insert(name);
        DropEveryListAndClose(dialog);
        dialog->close();
    });
}

}  // namespace

TEST(VrkMDropDowns, ListsClosedWithoutAChoiceStoreNothingInAnyWindow)
{
    MasterFolder folder;
    // Codes the lists lack: a daily profile and a load schedule the user's master had.
    Sql(folder.Master(), "UPDATE KisyouChiku SET HendourituID1 = 9 WHERE ChikuID = 1;"
               "UPDATE ShituYouto SET FukaPatternID = 99 WHERE ShituYoutoID = 1;");
    ScriptedMessages anyPrompt([](const std::string&) {});
    WritePrivateProfileString("Main", "MasterDir", folder.Dir(), App().IniFile);
    RegisterMasterEditors();
    const std::string bytes = MasterFolder::Bytes(folder.Master());
    std::set<std::string> opened;
    {
        vrkm::frmMain main("");
        main.resize(1200, 800);
        ShowWindow(&main);
        main.FirstActivation();
        for (const char* item : {"mnuMasterShituYouto", "mnuMasterFukaPattern", "mnuMasterZenfukaUntenjikan",
                                 "mnuMasterHekitai", "mnuMasterCalcKeisuuOther", "mnuMasterKisyouChiku",
                                 "mnuMasterBuzai", "mnuMasterEnergyDenki", "mnuMasterEnergyGas", "mnuMasterEnergyOil",
                                 "mnuMasterEnergyWater", "mnuMasterSystemHikakuKoumoku", "mnuMasterHideOptBuzaiBunrui",
                                 "mnuMasterHideOptNSB"}) {
            SCOPED_TRACE(item);
            main.ShowEditor(item);
            QMdiSubWindow* sub = main.EditorWindow(item);
            ASSERT_NE(sub, nullptr);
            opened.insert(item);
            DropEveryListAndClose(sub->widget());
            if (std::string(item) == "mnuMasterKisyouChiku") {
                // 札幌's months, the region whose daily profile the list lacks.
                auto* climate = qobject_cast<vrkm::frmMasterKisyouchiku*>(sub->widget());
                ASSERT_NE(climate, nullptr);
                ClickCell(climate->Grid(), 1, 1);
                SweepModal(opened, "frmMasterKisyouchikuMeisai");
                ClickButton(sub->widget(), QStringLiteral("地区明細..."));
            }
            if (std::string(item) == "mnuMasterBuzai") {
                auto* kinds = qobject_cast<vrkm::frmMasterBuzai*>(sub->widget());
                ASSERT_NE(kinds, nullptr);
                ClickCell(kinds->Grid(), 1, 1);
                ClickButton(kinds, QStringLiteral("規格設定..."));
                vrkm::frmMasterBuzaiKikaku* kikaku = kinds->KikakuEditor();
                ASSERT_NE(kikaku, nullptr);
                opened.insert("frmMasterBuzaiKikaku");
                DropEveryListAndClose(kikaku);
                SweepModal(opened, "frmMasterBuzaiShiyouFormat");
                ClickButton(kikaku, QStringLiteral("仕様設定..."));
                SweepModal(opened, "frmMasterBuzaiRendou");
                ClickButton(kikaku, QStringLiteral("資材設定..."));
                ClickButton(kikaku, QStringLiteral("閉じる"));
                ProcessEvents();
            }
            sub->close();
            ProcessEvents();
        }
        EXPECT_TRUE(CloseWindow(&main));
    }
    for (const vrktest::DropDownWindow& w : vrktest::DropDownWindows())
        if (std::string(w.program) == "VrkM") {
            EXPECT_TRUE(opened.count(w.opener)) << w.source << " not opened";
        }
    EXPECT_TRUE(MasterFolder::Bytes(folder.Master()) == bytes) << "the master was replaced";
}
