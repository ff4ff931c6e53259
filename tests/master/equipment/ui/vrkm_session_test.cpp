// Whole sessions of the maintenance program on a copy of the sample master:
// keys the grids refuse and editors opened and closed without an edit leave
// every table of the master as it was.
#include "core/modGlobal.h"
#include "master/base/MasterEditorRegistryQt.h"
#include "master/base/frmMain.h"
#include "master/base/frmMasterKisyouchiku.h"
#include "master/equipment/frmMasterBuzai.h"
#include "master/equipment/frmMasterBuzaiKikaku.h"
#include "platform/profile.h"
#include "platform/qt/vaSpread.h"
#include "tests/master/base/TableDump.h"
#include "tests/support/MasterFolder.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QComboBox>
#include <QMdiSubWindow>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

// Every table's rows as text, in the order of all their columns.
std::map<std::string, std::string> AllTables(const std::string& path)
{
    std::map<std::string, std::string> tables;
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &st, nullptr);
    std::vector<std::string> names;
    while (st && sqlite3_step(st) == SQLITE_ROW) names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const std::string& name : names) {
        std::vector<std::string> rows;
        sqlite3_prepare_v2(db, ("SELECT * FROM \"" + name + "\"").c_str(), -1, &st, nullptr);
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const unsigned char* text = sqlite3_column_text(st, c);
                row += (text ? reinterpret_cast<const char*>(text) : "NULL") + std::string("|");
            }
            rows.push_back(row);
        }
        sqlite3_finalize(st);
        std::sort(rows.begin(), rows.end());
        for (const std::string& row : rows) tables[name] += row + "\n";
    }
    sqlite3_close(db);
    return tables;
}

// The tables of the two files that differ, by name.
std::vector<std::string> Differing(const std::map<std::string, std::string>& a,
                                   const std::map<std::string, std::string>& b)
{
    std::vector<std::string> names;
    for (const auto& [name, rows] : a)
        if (!b.count(name) || b.at(name) != rows) names.push_back(name);
    return names;
}

}  // namespace

TEST(VrkMSession, RefusedKeysAndUneditedEditorsLeaveTheMasterAsItWas)
{
    MasterFolder folder;
    ScriptedPrompts prompts;
    WritePrivateProfileString("Main", "MasterDir", folder.Dir(), App().IniFile);
    vrkm::ClearMasterEditors();
    vrkm::RegisterMasterEditor("mnuMasterKisyouChiku", [](QWidget*) { return new vrkm::frmMasterKisyouchiku; });
    vrkm::RegisterMasterEditor("mnuMasterBuzai", [](QWidget*) { return new vrkm::frmMasterBuzai; });
    const std::string bytes = MasterFolder::Bytes(folder.Master());
    const auto before = AllTables(folder.Master());
    {
        vrkm::frmMain main("");
        ShowWindow(&main);
        main.FirstActivation();

        // Tokyo (region 3): its latitude clicked, "-" typed (refused: no
        // sign), then Enter; again after Enter came back up to it.
        main.ShowEditor("mnuMasterKisyouChiku");
        auto* climate = qobject_cast<vrkm::frmMasterKisyouchiku*>(main.EditorWindow("mnuMasterKisyouChiku")->widget());
        ASSERT_NE(climate, nullptr);
        vaSpread* g = climate->Grid();
        EXPECT_TRUE(g->hasFocus()) << "the editor opens on its grid";
        ASSERT_EQ(g->GetText(1, 3).find("東京"), 0u);
        const std::string latitude = g->GetText(2, 3);
        for (const char* key : {"-", "x"}) {
            TypeIntoCell(g, 2, 3, key);
            PressKey(g, Qt::Key_Return);
            EXPECT_EQ(g->GetText(2, 3), latitude) << key;
            PressKey(g, Qt::Key_Up);
        }
        // The months of the region, in their dialog centred over the main window.
        QPoint dialogCentre;
        WhenModalShown([&](QWidget* d) {
            dialogCentre = d->frameGeometry().center();
            ClickButton(d, QStringLiteral("閉じる"));
        });
        ClickButton(climate, QStringLiteral("地区明細..."));
        EXPECT_LE((dialogCentre - main.frameGeometry().center()).manhattanLength(), 4);
        ClickButton(climate, QStringLiteral("閉じる"));
        ProcessEvents();

        main.ShowEditor("mnuMasterBuzai");
        ASSERT_NE(main.EditorWindow("mnuMasterBuzai"), nullptr);
        ClickButton(main.EditorWindow("mnuMasterBuzai")->widget(), QStringLiteral("閉じる"));
        ProcessEvents();

        // Both editors have stored their rows: the copy holds what the master does.
        EXPECT_EQ(Differing(before, AllTables(folder.Copy())), std::vector<std::string>{});
        EXPECT_TRUE(CloseWindow(&main));
    }
    vrkm::ClearMasterEditors();
    EXPECT_FALSE(folder.Exists(folder.Copy()));
    EXPECT_EQ(DumpTable(folder.Master(), "KisyouChiku", "ChikuID = 3").rfind("3|東京|35.69|", 0), 0u);
    EXPECT_TRUE(MasterFolder::Bytes(folder.Master()) == bytes) << "the master was replaced";
}

// Every kind's specifications viewed, one after the other, and no cell
// edited: blanks stay blank (a one-price kind's second price among them) and
// the master keeps its bytes and its time.
TEST(VrkMSession, SteppingThroughEveryKindsSpecificationsChangesNothing)
{
    MasterFolder folder;
    ScriptedPrompts prompts;
    WritePrivateProfileString("Main", "MasterDir", folder.Dir(), App().IniFile);
    vrkm::ClearMasterEditors();
    vrkm::RegisterMasterEditor("mnuMasterBuzai", [](QWidget*) { return new vrkm::frmMasterBuzai; });
    const std::string bytes = MasterFolder::Bytes(folder.Master());
    const timespec time = MasterFolder::ModTime(folder.Master());
    const auto before = AllTables(folder.Master());
    ASSERT_NE(before.at("BuzaiKikaku").find("|NULL|"), std::string::npos);
    {
        vrkm::frmMain main("");
        main.resize(1200, 800);
        ShowWindow(&main);
        main.FirstActivation();
        main.ShowEditor("mnuMasterBuzai");
        auto* kinds = qobject_cast<vrkm::frmMasterBuzai*>(main.EditorWindow("mnuMasterBuzai")->widget());
        ASSERT_NE(kinds, nullptr);
        ClickCell(kinds->Grid(), 1, 1);
        ClickButton(kinds, QStringLiteral("規格設定..."));
        vrkm::frmMasterBuzaiKikaku* kikaku = kinds->KikakuEditor();
        ASSERT_NE(kikaku, nullptr);
        int shown = 1;
        for (; kikaku->Arrow(1)->isEnabled(); ++shown) {
            kikaku->Arrow(1)->click();
            ProcessEvents();
        }
        EXPECT_EQ(shown, kikaku->KindList()->count());
        ClickButton(kikaku, QStringLiteral("閉じる"));
        ProcessEvents();
        ClickButton(kinds, QStringLiteral("閉じる"));
        ProcessEvents();
        EXPECT_EQ(Differing(before, AllTables(folder.Copy())), std::vector<std::string>{});
        EXPECT_TRUE(CloseWindow(&main));
    }
    vrkm::ClearMasterEditors();
    EXPECT_FALSE(folder.Exists(folder.Copy()));
    EXPECT_TRUE(MasterFolder::Bytes(folder.Master()) == bytes) << "the master was replaced";
    EXPECT_EQ(MasterFolder::ModTime(folder.Master()).tv_sec, time.tv_sec);
    EXPECT_EQ(MasterFolder::ModTime(folder.Master()).tv_nsec, time.tv_nsec);
}
