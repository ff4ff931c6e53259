// The load-pattern, room-use and full-load hours windows on the offscreen
// platform: what the user can type and enter, the chart, and a whole session
// of the maintenance program whose edits reach the master and a new project.
#include "core/modFileBukkenInit.h"
#include "core/modGlobal.h"
#include "master/base/MasterEditorRegistryQt.h"
#include "master/base/frmMain.h"
#include "master/base/frmMasterFukaPattern.h"
#include "master/base/frmMasterShituyouto.h"
#include "master/base/frmMasterZenfukaUntenjikan.h"
#include "platform/profile.h"
#include "platform/qt/vaSpread.h"
#include "tests/support/MasterFolder.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

using vrkm::frmMasterFukaPattern;
using vrkm::frmMasterShituyouto;
using vrkm::frmMasterZenfukaUntenjikan;

namespace {

// A working copy of the sample master, as the main window makes it.
class BuildingMastersWindowTest : public ::testing::Test {
protected:
    // The editors are opened here without the main window, so the fixture has to make the copy
    // itself. This form of copy_file throws if the target already exists.
    void SetUp() override { std::filesystem::copy_file(folder.Master(), folder.Copy()); }

    // Loads the editor from the working copy before showing it, at a fixed size so that the layout
    // does not hang on a default. The test owns the result, and as a local of the test body it is
    // destroyed before the fixture's folder.
    template <typename Editor>
    std::unique_ptr<Editor> Open()
    {
        auto editor = std::make_unique<Editor>();
        EXPECT_TRUE(editor->LoadEditor());
        editor->resize(1200, 800);
        ShowWindow(editor.get());
        return editor;
    }

    MasterFolder folder;
    ScriptedPrompts prompts;
};

// A picture of the window when VRK_SHOT_DIR names a folder (run by hand under Xvfb).
void Shot(QWidget* window, const char* name)
{
    if (const char* dir = std::getenv("VRK_SHOT_DIR")) {
        // Pending layout and paint events are run first, so that the picture shows the window's
        // latest state.
        ProcessEvents();
        window->grab().save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
    }
}

// Ends the edit of the active cell by Return, after which the grid accepts or refuses the typed
// text. Return may also move the active cell, so tests that go on by key must not assume the old
// position.
void Commit(vaSpread* grid)
{
    PressKey(grid, Qt::Key_Return);
}

// Grid rows and columns count from 1 and column 1 holds the name, so hour n stands in column n +
// 1: column 2 is hour 1 and column 25 is hour 24.
TEST_F(BuildingMastersWindowTest, PatternKeysRowsAndChart)
{
    auto editor = Open<frmMasterFukaPattern>();
    vaSpread* g = editor->Grid();
    EXPECT_EQ(editor->NameLabel()->text().toStdString(), "事務所:");
    EXPECT_EQ(editor->ChartedRow(), 1);

    // "11" is past the pattern's 10: refused whole, never its first "1"; a letter as the first key is refused.
    const std::string hour1 = g->GetText(2, 1);
    TypeIntoCell(g, 2, 1, "11");
    Commit(g);
    EXPECT_EQ(g->GetText(2, 1), hour1);
    TypeIntoCell(g, 2, 1, "1");
    Commit(g);
    EXPECT_EQ(g->GetText(2, 1), "1");
    TypeIntoCell(g, 3, 1, "a");
    Commit(g);
    EXPECT_EQ(g->GetText(3, 1), "0");
    TypeIntoCell(g, 14, 1, "8");
    Commit(g);
    // Column 14 is hour 13, which is index 12 in the model's zero-based hours and the field
    // Jikoku13 in the table read below.
    EXPECT_EQ(editor->Model().Hours(1)[12], 8);

    // The sample has eight patterns: row 9 can be entered, row 10 cannot.
    ClickCell(g, 1, 10);
    EXPECT_EQ(g->ActiveRow(), 1);
    ClickCell(g, 1, 9);
    EXPECT_EQ(g->ActiveRow(), 9);
    EXPECT_EQ(editor->NameLabel()->text().toStdString(), "外来診療:");
    ClickCell(g, 1, 3);
    EXPECT_EQ(editor->NameLabel()->text().toStdString(), "終日:");

    // The chart stands under the hour columns.
    const QRect chart = editor->Chart()->geometry();
    // CellRect is relative to the grid, so the grid's own x is added before comparing with the
    // chart's geometry. The edges are those of columns 2 and 25, the first and last hour.
    EXPECT_EQ(chart.left(), g->x() + g->CellRect(2, 1).left());
    EXPECT_EQ(chart.right(), g->x() + g->CellRect(25, 1).right());

    // Closing is what stores the edits, so the copy is opened for checking after it. Key 1 is the
    // pattern of grid row 1; its hour 1 was typed as 1 and its hour 13 as 8.
    EXPECT_TRUE(CloseWindow(editor.get()));
    dao::Database copy(folder.Copy(), true, true);
    dao::Recordset rs = copy.OpenTable("FukaPattern");
    rs.SetIndex("MainKey");
    rs.Seek("=", {1});
    EXPECT_EQ(rs.Get("Jikoku1").ToDouble(), 1);
    EXPECT_EQ(rs.Get("Jikoku13").ToDouble(), 8);
}

TEST_F(BuildingMastersWindowTest, RoomUseKeysRowsAndLists)
{
    auto editor = Open<frmMasterShituyouto>();
    vaSpread* g = editor->Grid();
    EXPECT_EQ(g->GetText(4, 1), "26");
    EXPECT_EQ(g->RowHeight(0), 540);
    EXPECT_EQ(g->ColWidth(9), 2580);
    // A number whose digit was refused is refused whole: never the digits before it.
    const std::string col2 = g->GetText(2, 1), col8 = g->GetText(8, 1);
    TypeIntoCell(g, 2, 1, "25");
    Commit(g);
    EXPECT_EQ(g->GetText(2, 1), col2);
    TypeIntoCell(g, 8, 1, "1..5");
    Commit(g);
    EXPECT_EQ(g->GetText(8, 1), col8);  // the "5" after a refused "." is refused with it: never 1
    TypeIntoCell(g, 4, 1, "2.7");
    Commit(g);
    EXPECT_EQ(g->GetText(4, 1), "26");  // never 27, nor 2

    // Row 15 lies beyond the rows that can be entered. The check says just that the click did not
    // land there; where the active cell stays is left open.
    ClickCell(g, 1, 15);
    EXPECT_NE(g->ActiveRow(), 15);
    // A name typed into the blank row 13 makes a new room use and fills its other cells with
    // defaults: "0", "0.00" and, in the list columns, entry 0, which is the first.
    TypeIntoCell(g, 1, 13, "倉庫");
    Commit(g);
    EXPECT_EQ(g->GetText(3, 13), "0");
    EXPECT_EQ(g->GetText(8, 13), "0.00");
    EXPECT_EQ(g->ComboCurSel(9, 13), 0);
    EXPECT_EQ(g->ComboCurSel(13, 13), 0);

    // Enter on a list cell opens its list.
    ClickCell(g, 12, 2);
    // The list cell is reached by the arrow key from its neighbour, so that it is active but not
    // being edited. The two assertions stop the test if that fails, since Return would then act on
    // another cell or state.
    PressKey(g, Qt::Key_Right);
    ASSERT_EQ(g->ActiveCol(), 13);
    ASSERT_FALSE(g->EditMode());
    PressKey(g, Qt::Key_Return);
    ProcessEvents();
    ASSERT_TRUE(g->ComboListOpen());
    // Return on a list cell opens the list instead of moving on, so the active row is still 2.
    EXPECT_EQ(g->ActiveRow(), 2);
    // Escape goes to the popup, not to the grid, and closes the list without a choice. The next
    // step then picks entry 2, counted from 0, through a fresh opening.
    PressKey(OpenComboPopup(g), Qt::Key_Escape);
    ProcessEvents();
    PickComboEntry(g, 13, 2, 2);
    EXPECT_EQ(editor->Model().Selected(2, 13), 2);
    EXPECT_TRUE(CloseWindow(editor.get()));
}

// With numbers 1 to 99 all taken, row 100 is the blank row after them. A name typed there brings
// up one message and the cell is emptied again, so no hundredth use comes about.
TEST_F(BuildingMastersWindowTest, RowHundredRefusesANewName)
{
    std::string sql = "DELETE FROM ShituYouto; INSERT INTO ShituYouto (ShituYoutoID, ShituYoutoName) VALUES ";
    // Builds one INSERT with 99 value groups: the first is "(1, 'u1')", and the later ones start
    // with a comma, as in ",(2, 'u2')". The rows must be in the copy before Open, because the
    // editor reads them when it loads.
    for (int id = 1; id <= 99; ++id) sql += (id > 1 ? ",(" : "(") + std::to_string(id) + ", 'u" + std::to_string(id) + "')";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(folder.Copy().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, (sql + ";").c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    auto editor = Open<frmMasterShituyouto>();
    vaSpread* g = editor->Grid();
    // The answer is queued before the typing, since the message comes up while Commit is still
    // running.
    prompts.AnswerMsgBox("室用途は99件まで登録できます。", vb::vbOK);
    TypeIntoCell(g, 1, 100, "倉庫");
    Commit(g);
    EXPECT_EQ(g->GetText(1, 100), "");
    EXPECT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_TRUE(CloseWindow(editor.get()));
}

// The hour grid has a value row for each of 12 rows and a locked total in row 13. Raising row 7
// from 154 to 160 adds 6, so the total goes from 700.0 to 706.0.
TEST_F(BuildingMastersWindowTest, HoursEnterTotalsAndUses)
{
    auto editor = Open<frmMasterZenfukaUntenjikan>();
    vaSpread* u = editor->UseGrid();
    vaSpread* h = editor->HourGrid();
    EXPECT_EQ(h->GetText(1, 7), "154.0");
    EXPECT_EQ(h->GetText(1, 13), "700.0");
    EXPECT_TRUE(h->LockedAt(1, 13));

    ClickCell(h, 2, 12);
    // Row 12 of column 2 is the last cell that takes input, so Return there goes round to the
    // first one. The locked total in row 13 cannot be made active by a click, so the active row
    // stays 1.
    PressKey(h, Qt::Key_Return);
    EXPECT_EQ(h->ActiveCol(), 1);
    EXPECT_EQ(h->ActiveRow(), 1);
    ClickCell(h, 1, 13);
    EXPECT_EQ(h->ActiveRow(), 1);
    TypeIntoCell(h, 1, 7, "160");
    PressKey(h, Qt::Key_Return);
    EXPECT_EQ(h->GetText(1, 7), "160.0");
    EXPECT_EQ(h->GetText(1, 13), "706.0");
    // Within a column Return moves down one row, from 7 to 8.
    EXPECT_EQ(h->ActiveRow(), 8);

    // Another use: the office's hours are stored first.
    ClickCell(u, 1, 2);
    EXPECT_EQ(editor->Model().ShownUse(), 2);
    EXPECT_EQ(h->GetText(1, 1), "0.0");
    {
        // The editor is still open here, so finding 160 in the copy proves that the change of use
        // stored it, not the closing. The key is use 1, row 7, and UntenJikan1 is the grid's first
        // column. The block closes the database before the editor is used again.
        dao::Database copy(folder.Copy(), true, true);
        dao::Recordset rs = copy.OpenTable("ZenfukaSoutouUntenJikan");
        rs.SetIndex("MainKey");
        rs.Seek("=", {1, 7});
        EXPECT_EQ(rs.Get("UntenJikan1").ToDouble(), 160);
    }
    // The sample has eight uses: row 9 can be entered (hours disabled), row 10 not.
    ClickCell(u, 1, 10);
    EXPECT_EQ(u->ActiveRow(), 2);
    ClickCell(u, 1, 9);
    EXPECT_EQ(u->ActiveRow(), 9);
    // Row 9 has no use yet that hours could belong to, so the hour grid is disabled. Once row 9
    // has a name, returning to it enables the grid with totals of zero.
    EXPECT_FALSE(h->isEnabled());
    TypeIntoCell(u, 1, 9, "倉庫");
    Commit(u);  // on to the first blank row, which now is row 10
    EXPECT_EQ(u->ActiveRow(), 10);
    EXPECT_FALSE(h->isEnabled());
    ClickCell(u, 1, 9);
    EXPECT_TRUE(h->isEnabled());
    EXPECT_EQ(h->GetText(2, 13), "0.0");
    EXPECT_TRUE(CloseWindow(editor.get()));
}

// ---- a whole session through the main window -----------------------------------

class BuildingMastersSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings must name this folder before a main window is started, since it finds its
        // master through them. The registry is shared by the whole process, so it is emptied
        // before this fixture adds its three editors.
        WritePrivateProfileString("Main", "MasterDir", folder.Dir(), App().IniFile);
        vrkm::ClearMasterEditors();
        vrkm::RegisterMasterEditor("mnuMasterShituYouto", [](QWidget*) { return new frmMasterShituyouto; });
        vrkm::RegisterMasterEditor("mnuMasterFukaPattern", [](QWidget*) { return new frmMasterFukaPattern; });
        vrkm::RegisterMasterEditor("mnuMasterZenfukaUntenjikan",
                                   [](QWidget*) { return new frmMasterZenfukaUntenjikan; });
    }
    void TearDown() override { vrkm::ClearMasterEditors(); }

    // Opens an item's editor and returns the widget inside its MDI frame, or nullptr when no
    // window opened or it holds another type. The pointer is borrowed: the main window's frame
    // holds the editor, so it must not be used after that window closes.
    template <typename Editor>
    Editor* Show(vrkm::frmMain& main, const char* item)
    {
        main.ShowEditor(item);
        QMdiSubWindow* frame = main.EditorWindow(item);
        return frame ? qobject_cast<Editor*>(frame->widget()) : nullptr;
    }

    MasterFolder folder;
    ScriptedPrompts prompts;
};

// Opening and closing without an edit must not even rewrite the master with the same contents.
// Equal bytes would not show that, so the modification time is compared too, down to the
// nanoseconds.
TEST_F(BuildingMastersSessionTest, OpeningAndClosingEveryWindowLeavesTheMaster)
{
    const std::string before = MasterFolder::Bytes(folder.Master());
    const timespec time = MasterFolder::ModTime(folder.Master());
    {
        vrkm::frmMain main("");
        ShowWindow(&main);
        main.FirstActivation();
        for (const char* item : {"mnuMasterShituYouto", "mnuMasterFukaPattern", "mnuMasterZenfukaUntenjikan"}) {
            main.ShowEditor(item);
            ASSERT_NE(main.EditorWindow(item), nullptr) << item;
            EXPECT_TRUE(main.EditorWindow(item)->close()) << item;
        }
        EXPECT_TRUE(CloseWindow(&main));
    }
    EXPECT_EQ(MasterFolder::Bytes(folder.Master()), before);
    EXPECT_EQ(MasterFolder::ModTime(folder.Master()).tv_sec, time.tv_sec);
    EXPECT_EQ(MasterFolder::ModTime(folder.Master()).tv_nsec, time.tv_nsec);
}

// Follows three edits from the grids through the exit into the master, then one of them further
// into a new project's work file. All three editors stay open together, so the exit has to store
// them all.
TEST_F(BuildingMastersSessionTest, EditsReachTheMasterAndANewProject)
{
    {
        vrkm::frmMain main("");
        ShowWindow(&main);
        main.FirstActivation();
        auto* rooms = Show<frmMasterShituyouto>(main, "mnuMasterShituYouto");
        ASSERT_NE(rooms, nullptr);
        TypeIntoCell(rooms->Grid(), 4, 1, "27");
        Commit(rooms->Grid());
        PickComboEntry(rooms->Grid(), 13, 2, 2);  // 終日
        auto* patterns = Show<frmMasterFukaPattern>(main, "mnuMasterFukaPattern");
        ASSERT_NE(patterns, nullptr);
        TypeIntoCell(patterns->Grid(), 14, 1, "8");
        Commit(patterns->Grid());
        // Committing may have moved the active cell, so this click returns to pattern 1 before the
        // picture is taken.
        ClickCell(patterns->Grid(), 1, 1);
        Shot(&main, "fukapattern");
        // The room-use window is still open, so choosing its item again brings it back for the
        // picture instead of loading a second one.
        main.ShowEditor("mnuMasterShituYouto");
        Shot(&main, "shituyouto");
        auto* hours = Show<frmMasterZenfukaUntenjikan>(main, "mnuMasterZenfukaUntenjikan");
        ASSERT_NE(hours, nullptr);
        TypeIntoCell(hours->HourGrid(), 1, 7, "160");
        PressKey(hours->HourGrid(), Qt::Key_Return);
        Shot(&main, "zenfuka");
        // The program's end closes, and so stores, every window.
        EXPECT_TRUE(CloseWindow(&main));
    }
    // The working copy is gone after a completed exit, so from here the values can be read from
    // the master alone.
    EXPECT_FALSE(folder.Exists(folder.Copy()));
    {
        dao::Database master(folder.Master(), true, true);
        // Reads one field of the record with the given key. A missing record gives -1, which none
        // of the expected values is, so the check fails with a plain mismatch.
        auto value = [&](const char* table, std::vector<dao::Value> key, const char* field) {
            dao::Recordset rs = master.OpenTable(table);
            rs.SetIndex("MainKey");
            rs.Seek("=", key);
            return rs.NoMatch() ? -1.0 : rs.Get(field).ToDouble();
        };
        EXPECT_EQ(value("ShituYouto", {1}, "SekkeiShitunaiDB1"), 27);
        // The list entry picked was number 2 counted from 0, the third pattern, so the stored ID
        // is 3.
        EXPECT_EQ(value("ShituYouto", {2}, "FukaPatternID"), 3);
        EXPECT_EQ(value("FukaPattern", {1}, "Jikoku13"), 8);
        EXPECT_EQ(value("ZenfukaSoutouUntenJikan", {1, 7}, "UntenJikan1"), 160);
    }
    // The main program's new project copies the room uses.
    App().WorkDir = folder.Dir() + "work/";
    std::filesystem::create_directories(App().WorkDir);
    InitNewBukken();
    std::ifstream in(App().WorkDir + "SHITUYOU.WK$", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // Stops the test on a short file, where substr could throw. In the next line the first 27 is a
    // byte offset and the last one is the temperature typed above; that they are equal is chance.
    ASSERT_GE(bytes.size(), 60u);
    EXPECT_EQ(bytes.substr(27, 2), "27");
}

}  // namespace
