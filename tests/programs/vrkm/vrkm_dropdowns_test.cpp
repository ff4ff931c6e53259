// The maintenance program's windows, each opened from its menu item (and the
// windows those open) over master rows whose codes the lists lack, as a
// user's own master may hold them: every drop-down dropped down and closed
// without a choice leaves the master's bytes as they were when the program
// ends.
#include "master/base/frmMain.h"
#include "master/base/KisyouchikuModel.h"
#include "master/base/ShituyoutoModel.h"
#include "master/base/frmMasterKisyouchiku.h"
#include "master/base/frmMasterKisyouchikuMeisai.h"
#include "master/base/frmMasterShituyouto.h"
#include "master/equipment/BuzaiModel.h"
#include "master/equipment/frmMasterBuzai.h"
#include "master/equipment/frmMasterBuzaiKikaku.h"
#include "platform/profile.h"
#include "platform/qt/vaSpread.h"
#include "programs/VrkM/Editors.h"
#include "tests/support/DropDownSweep.h"
#include "tests/support/DropDownWindows.h"
#include "tests/support/MasterFolder.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QComboBox>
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

// Codes the editors' lists lack, in every row: each grid shows the stored
// code by its number where no entry stands for it, dropped and closed
// without a choice (Enter without a move among them) it still does, and the
// master keeps its bytes.
TEST(VrkMDropDowns, StoredCodesTheListsLackAreShownByTheirNumbers)
{
    MasterFolder folder;
    Sql(folder.Master(), "UPDATE KisyouChiku SET HendourituID1 = 9;"
                         "UPDATE KisyouChikuMeisai SET KisetuID = 9, KuucyouFLG = 9 WHERE ChikuID = 1;"
                         "UPDATE ShituYouto SET JininSagyouJyoutaiID = 99;"
                         "UPDATE Buzai SET MainEnergyID = 9;"
                         "UPDATE GasKeiyaku SET ShiyouryouTaniID1 = 5;"
                         "UPDATE Hekitai SET TypeID = 3 WHERE HekitaiTypeID = 1 AND HekitaiID = 1;");
    ScriptedMessages anyPrompt([](const std::string&) {});
    WritePrivateProfileString("Main", "MasterDir", folder.Dir(), App().IniFile);
    RegisterMasterEditors();
    const std::string bytes = MasterFolder::Bytes(folder.Master());
    struct Case {
        const char* item;  // the editor's menu item
        int col;           // the column of row 1
        std::string shown;
        bool months = false;  // in the region's monthly dialog
        const char* box = nullptr;  // a combo box instead of the grid
    };
    const Case cases[] = {
        {"mnuMasterKisyouChiku", vrkm::KisyouchikuModel::ColCooling, "(9) 一覧にありません"},
        {"mnuMasterKisyouChiku", vrkm::KisyouchikuMeisaiModel::Season, "(9) 一覧にありません", true},
        // An air-conditioning flag an earlier master held: never shown as 空調する nor written back as 1.
        {"mnuMasterKisyouChiku", vrkm::KisyouchikuMeisaiModel::Kuucyou, "(9) 一覧にありません", true},
        {"mnuMasterShituYouto", vrkm::ShituyoutoModel::ColActivity, "(99) 一覧にありません"},
        {"mnuMasterBuzai", vrkm::BuzaiModel::ColEnergy, "(9) 一覧にありません"},
        {"mnuMasterEnergyGas", 0, "(5) 一覧にありません", false, "cmbShiyouryouTani"},
        // A glass kind an earlier master held: never shown as 透明ｶﾞﾗｽ nor written back as 1.
        {"mnuMasterHekitai", 5, "(3) 一覧にありません"},
    };
    auto check = [](vaSpread* grid, const Case& c) {
        ASSERT_NE(grid, nullptr);
        for (CloseList how : kEveryCloseList) {
            SCOPED_TRACE(CloseListName(how));
            EXPECT_EQ(grid->ComboCurSel(c.col, 1), -1);
            EXPECT_EQ(grid->GetText(c.col, 1), c.shown);
            DropDownCellAndClose(grid, c.col, 1, how);
        }
    };
    {
        vrkm::frmMain main("");
        main.resize(1200, 800);
        ShowWindow(&main);
        main.FirstActivation();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.item) + " column " + std::to_string(c.col));
            main.ShowEditor(c.item);
            QMdiSubWindow* sub = main.EditorWindow(c.item);
            ASSERT_NE(sub, nullptr);
            if (c.months) {
                auto* climate = qobject_cast<vrkm::frmMasterKisyouchiku*>(sub->widget());
                ASSERT_NE(climate, nullptr);
                ClickCell(climate->Grid(), 1, 1);
                bool shown = false;
                WhenModalShown([&](QWidget* dialog) {
                    shown = true;
                    check(qobject_cast<vrkm::frmMasterKisyouchikuMeisai*>(dialog)->Grid(), c);
                    dialog->close();
                });
                ClickButton(sub->widget(), QStringLiteral("地区明細..."));
                EXPECT_TRUE(shown);
            } else if (c.box) {
                auto* box = sub->widget()->findChild<QComboBox*>(QString::fromLatin1(c.box));
                ASSERT_NE(box, nullptr);
                for (CloseList how : kEveryCloseList) {
                    SCOPED_TRACE(CloseListName(how));
                    EXPECT_EQ(box->currentIndex(), -1);
                    EXPECT_EQ(box->placeholderText().toStdString(), c.shown);
                    if (box->isEnabled()) DropDownAndClose(box, how);
                }
            } else {
                check(sub->widget()->findChild<vaSpread*>(), c);
            }
            sub->close();
            ProcessEvents();
        }
        EXPECT_TRUE(CloseWindow(&main));
    }
    EXPECT_TRUE(MasterFolder::Bytes(folder.Master()) == bytes) << "the master was replaced";
}
