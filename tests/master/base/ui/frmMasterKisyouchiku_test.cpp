// The climate-region editor and its monthly dialog inside the maintenance
// program, driven as the user drives them, on a copy of the sample master.
#include "core/modGlobal.h"
#include "design/building/TatemonoGaiyouModel.h"
#include "master/base/MasterEditorRegistryQt.h"
#include "master/base/frmMain.h"
#include "master/base/frmMasterKisyouchiku.h"
#include "master/base/frmMasterKisyouchikuMeisai.h"
#include "platform/profile.h"
#include "platform/qt/vaSpread.h"
#include "tests/support/DatabaseHeldElsewhere.h"
#include "tests/master/base/TableDump.h"
#include "tests/support/MasterFolder.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMdiSubWindow>
#include <QPushButton>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using vrkm::frmMain;
using vrkm::frmMasterKisyouchiku;

namespace {

std::pair<int, int> Active(vaSpread* g)
{
    return {g->ActiveCol(), g->ActiveRow()};
}

const char* const kRegionColumns =
    "SELECT ChikuID, ChikuName, Ido, Keido, SekkeiOndoMinDB1, SekkeiOndoMaxDB1, SekkeiOndoX1, SekkeiOndoMinDB2, "
    "SekkeiOndoMaxDB2, SekkeiOndoX2, HendourituID1, HendourituID2 FROM KisyouChiku";

class KisyouchikuWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        WritePrivateProfileString("Main", "MasterDir", folder.Dir(), App().IniFile);
        vrkm::ClearMasterEditors();
        vrkm::RegisterMasterEditor("mnuMasterKisyouChiku", [](QWidget*) { return new frmMasterKisyouchiku; });
    }
    void TearDown() override { vrkm::ClearMasterEditors(); }

    // The program started and the editor opened from its menu item.
    frmMasterKisyouchiku* Open(frmMain& main)
    {
        ShowWindow(&main);
        main.FirstActivation();
        main.MenuItem("mnuMasterKisyouChiku")->trigger();
        QMdiSubWindow* frame = main.EditorWindow("mnuMasterKisyouChiku");
        if (!frame) return nullptr;
        ProcessEvents();
        return static_cast<frmMasterKisyouchiku*>(frame->widget());
    }
    // Pastes the text into the cell's editor with Ctrl+V and ends the edit with Enter.
    static void Paste(vaSpread* g, int col, int row, const QString& text)
    {
        ClickCell(g, col, row);
        PressKey(g, Qt::Key_F2);
        PressKey(g, Qt::Key_A, Qt::ControlModifier);
        QApplication::clipboard()->setText(text);
        PressKey(g, Qt::Key_V, Qt::ControlModifier);
        PressKey(g, Qt::Key_Return);
    }
    // Enter on a list cell reached by the arrow keys from a number cell, not
    // being edited: its list opens.
    static bool EnterOpensList(vaSpread* g, int from, int col, int row)
    {
        ClickCell(g, from, row);
        for (int c = from; c < col; ++c) PressKey(g, Qt::Key_Right);
        if (g->ActiveCol() != col || g->ComboListOpen()) return false;
        PressKey(g, Qt::Key_Return);
        ProcessEvents();  // the list opens once the key has been handled
        const bool open = g->ComboListOpen();
        if (open) PressKey(OpenComboPopup(g), Qt::Key_Escape);
        ProcessEvents();
        return open && g->ActiveRow() == row;
    }
    // Opens the monthly dialog of the row's region, runs the action on its grid, closes it.
    static void InMonths(frmMasterKisyouchiku* editor, int row, const std::function<void(vaSpread*)>& action)
    {
        ClickCell(editor->Grid(), 1, row);
        WhenModalShown([&](QWidget* dialog) {
            ShowWindow(dialog);
            action(static_cast<vrkm::frmMasterKisyouchikuMeisai*>(dialog)->Grid());
            ClickButton(dialog, QStringLiteral("閉じる"));
        });
        editor->ChikuMeisai();
    }
    // Types into a cell and ends the edit with Enter.
    static void Enter(vaSpread* g, int col, int row, const QString& text)
    {
        TypeIntoCell(g, col, row, text);
        PressKey(g, Qt::Key_Return);
    }

    MasterFolder folder;
};

}  // namespace

// The session of the issue: a new region typed in, its values and one
// month, then the exit; the main program's building overview offers it.
TEST_F(KisyouchikuWindow, ANewRegionFromNameToMasterAndIntoTheBuildingOverview)
{
    ScriptedPrompts prompts;
    frmMain main("");
    frmMasterKisyouchiku* editor = Open(main);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->windowTitle().toStdString(), "気象地区");
    vaSpread* g = editor->Grid();
    for (int row = 1; row <= 7; ++row) EXPECT_FALSE(g->GetText(1, row).empty()) << row;
    EXPECT_EQ(g->GetText(2, 3), "35.69");
    EXPECT_EQ(g->GetText(1, 8), "");

    ClickCell(g, 1, 10);
    EXPECT_EQ(Active(g), std::make_pair(1, 8));
    ClickCell(g, 3, 8);
    EXPECT_EQ(Active(g), std::make_pair(1, 8));
    EXPECT_FALSE(editor->ChikuMeisaiButton()->isEnabled());

    Enter(g, 1, 8, QStringLiteral("金沢"));
    const std::string copy = folder.Copy();
    EXPECT_EQ(SqlRows(copy, "SELECT ChikuName FROM KisyouChiku WHERE ChikuID = 8"), std::vector<std::string>{"金沢"});
    EXPECT_EQ(SqlRows(copy, "SELECT COUNT(*), MIN(KuucyouFLG), MAX(KuucyouFLG), MAX(KisetuID) FROM KisyouChikuMeisai "
                         "WHERE ChikuID = 8"),
              std::vector<std::string>{"12|1|1|0"});
    EXPECT_EQ(g->GetText(4, 8), "0.0");
    EXPECT_EQ(g->ComboCurSel(10, 8), 0);
    EXPECT_EQ(g->ComboCurSel(11, 8), 0);

    Enter(g, 2, 8, QStringLiteral("36.56"));
    Enter(g, 3, 8, QStringLiteral("136.66"));
    Enter(g, 4, 8, QStringLiteral("25.0"));
    Enter(g, 5, 8, QStringLiteral("33.5"));
    Enter(g, 6, 8, QStringLiteral("19.0"));
    EXPECT_EQ(g->GetText(6, 8), "19.0");

    // 地区明細: August's maximum and season.
    ClickCell(g, 1, 8);
    EXPECT_TRUE(editor->ChikuMeisaiButton()->isEnabled());
    bool shown = false;
    WhenModalShown([&](QWidget* dialog) {
        shown = true;
        ShowWindow(dialog);
        auto* d = static_cast<vrkm::frmMasterKisyouchikuMeisai*>(dialog);
        vaSpread* m = d->Grid();
        EXPECT_EQ(Active(m), std::make_pair(1, 1));
        EXPECT_EQ(m->GetText(1, 1), "0.0");
        EXPECT_EQ(m->GetText(6, 1), "0");
        EXPECT_EQ(m->ComboCurSel(5, 1), 1);
        Enter(m, 2, 8, QStringLiteral("31.5"));
        PickComboEntry(m, 4, 8, 1);
        ClickButton(dialog, QStringLiteral("閉じる"));
    });
    ClickButton(editor, QStringLiteral("地区明細..."));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(editor->MonthlyDialog()->isVisible());
    EXPECT_EQ(SqlRows(copy, "SELECT TukiHeikinMaxDB, KisetuID FROM KisyouChikuMeisai WHERE ChikuID = 8 AND Tuki = 8"),
              std::vector<std::string>{"31.5|2"});

    EXPECT_TRUE(CloseWindow(&main));
    EXPECT_FALSE(folder.Exists(folder.Copy()));
    EXPECT_EQ(SqlRows(folder.Master(), kRegionColumns + std::string(" WHERE ChikuID = 8")),
              std::vector<std::string>{"8|金沢|36.56|136.66|25.0|33.5|19.0|0.0|0.0|0.0|1|1"});
    EXPECT_EQ(SqlRows(folder.Master(), "SELECT TukiHeikinMaxDB, KisetuID FROM KisyouChikuMeisai WHERE ChikuID = 8 AND "
                                    "Tuki = 8"),
              std::vector<std::string>{"31.5|2"});
    // Tokyo, never edited, keeps its two decimals.
    EXPECT_EQ(SqlRows(folder.Master(), "SELECT Ido FROM KisyouChiku WHERE ChikuID = 3"), std::vector<std::string>{"35.69"});

    TatemonoGaiyouModel overview;
    overview.LoadMasterLists();
    std::vector<std::string> names;
    for (const MasterListEntry& e : overview.KisyouChikuList) names.push_back(e.Name);
    EXPECT_NE(std::find(names.begin(), names.end(), "金沢"), names.end());
}

TEST_F(KisyouchikuWindow, OpeningAndClosingWithoutAChangeLeavesTheMasterAlone)
{
    const std::string before = MasterFolder::Bytes(folder.Master());
    const timespec time = MasterFolder::ModTime(folder.Master());
    {
        ScriptedPrompts prompts;
        frmMain main("");
        frmMasterKisyouchiku* editor = Open(main);
        ASSERT_TRUE(editor);
        ClickCell(editor->Grid(), 1, 3);
        WhenModalShown([](QWidget* dialog) { EXPECT_TRUE(CloseWindow(dialog) || !dialog->isVisible()); });
        editor->ChikuMeisai();
        EXPECT_TRUE(CloseWindow(&main));
    }
    EXPECT_EQ(MasterFolder::Bytes(folder.Master()), before);
    EXPECT_EQ(MasterFolder::ModTime(folder.Master()).tv_sec, time.tv_sec);
    EXPECT_EQ(MasterFolder::ModTime(folder.Master()).tv_nsec, time.tv_nsec);
}

TEST_F(KisyouchikuWindow, KeysAndPastesPassTheColumnFilters)
{
    ScriptedPrompts prompts;
    frmMain main("");
    frmMasterKisyouchiku* editor = Open(main);
    ASSERT_TRUE(editor);
    vaSpread* g = editor->Grid();
    struct Case {
        int col;
        const char* typed;
        const char* shown;
    } cases[] = {
        // null: the cell as it was, the digits typed on after a refused
        // first key refused with it (never 3 or 35), and a number whose
        // digit was refused never entered as the digits before it
        {2, "-3.5", nullptr},   // latitude: no minus
        {2, "38.26", "38.26"},  // with the decimals the master holds
        {3, "140.9", "140.90"},
        {3, "193", nullptr},    // never 19
        {4, "999", nullptr},    // the second 9 would pass 60 ℃, a temperature the earth has had: never 9
        {4, "1-2", nullptr},    // minus only at the start; the "2" typed on is refused with it: never 1
        {5, "-999", nullptr},   // the second 9 would pass -90 ℃: refused as typed, never -9 nor a limit
        {5, "1.2.3", nullptr},  // a second point, and the 3 after it: never 1.2
        {5, "1.2", "1.2"},
        {6, "-5", nullptr},     // humidity: no minus
    };
    for (const Case& c : cases) {
        const std::string before = g->GetText(c.col, 2);
        Enter(g, c.col, 2, QString::fromUtf8(c.typed));
        EXPECT_EQ(g->GetText(c.col, 2), c.shown ? c.shown : before) << c.col << " " << c.typed;
    }
    // A paste is filtered as if typed, and one refused character refuses it
    // whole (null: the cell as it was).
    const Case pastes[] = {
        {2, "12a", nullptr},
        {3, "-1.5", nullptr},
        {7, "-12.5x", nullptr},
        {9, "-3", nullptr},
        {7, "-12.5", "-12.5"},
    };
    for (const Case& c : pastes) {
        const std::string before = g->GetText(c.col, 2);
        Paste(g, c.col, 2, QString::fromUtf8(c.typed));
        EXPECT_EQ(g->GetText(c.col, 2), c.shown ? c.shown : before) << "pasted " << c.col << " " << c.typed;
    }
    // The monthly grid: humidity and sunshine take no minus; the text stays as typed.
    InMonths(editor, 2, [&](vaSpread* m) {
        const Case months[] = {
            {1, "-5.5", "-5.5"}, {1, "5-", "5"},       {3, "-50", nullptr}, {3, "101", nullptr}, {6, "-45", nullptr},
            {2, "1.2.3", nullptr}, {1, "-500", nullptr}, {3, "150", nullptr}, {1, "-500.5", nullptr},
            {1, "-119.5", nullptr}, {3, "150.5", nullptr}, {3, "150.0", nullptr},
        };
        for (const Case& c : months) {
            const std::string before = m->GetText(c.col, 3);
            Enter(m, c.col, 3, QString::fromUtf8(c.typed));
            EXPECT_EQ(m->GetText(c.col, 3), c.shown ? c.shown : before) << "month " << c.col << " " << c.typed;
        }
        const std::string before = m->GetText(6, 4);
        Paste(m, 6, 4, QStringLiteral("-4a5"));
        EXPECT_EQ(m->GetText(6, 4), before) << "refused whole";
    });
    EXPECT_TRUE(CloseWindow(&main));
}

TEST_F(KisyouchikuWindow, EnterOnAListCellOpensItsList)
{
    ScriptedPrompts prompts;
    frmMain main("");
    frmMasterKisyouchiku* editor = Open(main);
    ASSERT_TRUE(editor);
    vaSpread* g = editor->Grid();
    // Whole rows only, above the margin.
    EXPECT_LE(g->geometry().bottom(), editor->Body()->height() - 8);
    EXPECT_EQ((g->height() - 2 * g->frameWidth()) % g->rowHeight(0), 0);
    EXPECT_TRUE(EnterOpensList(g, 9, 10, 3));
    EXPECT_TRUE(EnterOpensList(g, 9, 11, 4));
    // Elsewhere Enter moves on.
    ClickCell(g, 4, 2);
    PressKey(g, Qt::Key_Return);
    ProcessEvents();
    EXPECT_FALSE(g->ComboListOpen());
    EXPECT_EQ(Active(g), std::make_pair(4, 3));
    InMonths(editor, 1, [](vaSpread* m) {
        EXPECT_TRUE(EnterOpensList(m, 3, 4, 6));
        EXPECT_TRUE(EnterOpensList(m, 3, 5, 7));
    });
    EXPECT_TRUE(CloseWindow(&main));
}

// The working copy held by another program while the editor stores: the
// message, the window stays with its edits; once released the close stores.
// (Inside VrkM nobody else can take the copy, which the program holds for its
// whole life: the editor runs here on its own.)
TEST_F(KisyouchikuWindow, ASaveRefusedByAnotherProgramKeepsTheEdits)
{
    ScriptedPrompts prompts;
    std::filesystem::copy_file(folder.Master(), folder.Copy());
    frmMasterKisyouchiku window;
    frmMasterKisyouchiku* editor = &window;
    ASSERT_TRUE(editor->LoadEditor());
    ShowWindow(editor);
    vaSpread* g = editor->Grid();
    const char* const refused = "気象地区の保存でエラーが発生しました。";
    Enter(g, 2, 1, QStringLiteral("44"));
    std::optional<DatabaseHeldElsewhere> other;
    // Taken while region 1's months are on show: they cannot be stored.
    InMonths(editor, 1, [&](vaSpread* m) {
        Enter(m, 1, 2, QStringLiteral("7.5"));
        other.emplace(folder.Copy(), true, false);
        prompts.AnswerMsgBox(refused, vb::vbOK);
    });
    ASSERT_TRUE(other && other->Holding());
    // A region named meanwhile cannot be stored at once either.
    prompts.AnswerMsgBox(refused, vb::vbOK);
    Enter(g, 1, 8, QStringLiteral("金沢"));
    prompts.AnswerMsgBox(refused, vb::vbOK);
    editor->CloseEditor();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(g->GetText(2, 1), "44.00");
    EXPECT_EQ(g->GetText(1, 8), "金沢");

    other.reset();
    // Stored at once now, without touching the months still held for region 1.
    Enter(g, 1, 9, QStringLiteral("福井"));
    EXPECT_EQ(SqlRows(folder.Copy(), "SELECT COUNT(*) FROM KisyouChikuMeisai WHERE ChikuID = 9"),
              std::vector<std::string>{"12"});
    editor->CloseEditor();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(SqlRows(folder.Copy(), "SELECT Ido FROM KisyouChiku WHERE ChikuID = 1"), std::vector<std::string>{"44.0"});
    EXPECT_EQ(SqlRows(folder.Copy(), "SELECT TukiHeikinMinDB FROM KisyouChikuMeisai WHERE ChikuID = 1 AND Tuki = 2"),
              std::vector<std::string>{"7.5"});
    EXPECT_EQ(SqlRows(folder.Copy(), "SELECT ChikuName, Ido FROM KisyouChiku WHERE ChikuID = 8"),
              std::vector<std::string>{"金沢|0.0"});
    EXPECT_EQ(SqlRows(folder.Copy(), "SELECT COUNT(*), MIN(KuucyouFLG), MAX(TukiHeikinMaxDB) FROM KisyouChikuMeisai "
                                  "WHERE ChikuID = 8"),
              std::vector<std::string>{"12|1|0.0"});
}

TEST_F(KisyouchikuWindow, ABlankedNameComesBackAndARenameWaitsForTheClose)
{
    ScriptedPrompts prompts;
    frmMain main("");
    frmMasterKisyouchiku* editor = Open(main);
    ASSERT_TRUE(editor);
    vaSpread* g = editor->Grid();
    auto retype = [&](const QString& text) {
        ClickCell(g, 1, 3);
        PressKey(g, Qt::Key_F2);
        PressKey(g, Qt::Key_A, Qt::ControlModifier);
        PressKey(g, Qt::Key_Backspace);
        if (!text.isEmpty()) CommitInput(g, text);
        PressKey(g, Qt::Key_Return);
    };
    retype(QString());
    EXPECT_EQ(g->GetText(1, 3), "東京");
    retype(QStringLiteral("江戸"));
    EXPECT_EQ(g->GetText(1, 3), "江戸");
    EXPECT_EQ(SqlRows(folder.Copy(), "SELECT ChikuName FROM KisyouChiku WHERE ChikuID = 3"),
              std::vector<std::string>{"東京"});
    editor->CloseEditor();
    EXPECT_EQ(SqlRows(folder.Copy(), "SELECT ChikuName FROM KisyouChiku WHERE ChikuID = 3"),
              std::vector<std::string>{"江戸"});
    EXPECT_TRUE(CloseWindow(&main));
}

TEST_F(KisyouchikuWindow, RegionsBehindAGapAreShownButKeptAsStored)
{
    ExecSql(folder.Master(), "DELETE FROM KisyouChiku WHERE ChikuID IN (3, 5, 6, 7);"
                          "INSERT INTO KisyouChiku VALUES (31, '外', 1.25, 1, 1, 1, 1, 1, 1, 1, 9, 9);");
    const auto before = SqlRows(folder.Master(), kRegionColumns + std::string(" WHERE ChikuID > 2"));
    ScriptedPrompts prompts;
    frmMain main("");
    frmMasterKisyouchiku* editor = Open(main);
    ASSERT_TRUE(editor);
    vaSpread* g = editor->Grid();
    EXPECT_EQ(g->GetText(1, 4), "名古屋");
    ClickCell(g, 2, 4);
    EXPECT_EQ(Active(g), std::make_pair(1, 3));
    Enter(g, 2, 1, QStringLiteral("44"));
    editor->CloseEditor();
    EXPECT_EQ(SqlRows(folder.Copy(), kRegionColumns + std::string(" WHERE ChikuID > 2")), before);
    EXPECT_EQ(SqlRows(folder.Copy(), "SELECT Ido FROM KisyouChiku WHERE ChikuID = 1"), std::vector<std::string>{"44.0"});
    EXPECT_TRUE(CloseWindow(&main));
}

TEST_F(KisyouchikuWindow, TheMonthlyDialogWrapsAndStoresOnTheCloseBox)
{
    ScriptedPrompts prompts;
    frmMain main("");
    frmMasterKisyouchiku* editor = Open(main);
    ASSERT_TRUE(editor);
    ClickCell(editor->Grid(), 1, 1);
    WhenModalShown([&](QWidget* dialog) {
        ShowWindow(dialog);
        vaSpread* m = static_cast<vrkm::frmMasterKisyouchikuMeisai*>(dialog)->Grid();
        struct Wrap {
            int col, key, toCol;
        } wraps[] = {{3, Qt::Key_Return, 3}, {6, Qt::Key_Return, 1}, {6, Qt::Key_Down, 1}, {6, Qt::Key_Tab, 1}};
        for (const Wrap& w : wraps) {
            ClickCell(m, w.col, 12);
            PressKey(m, w.key);
            EXPECT_EQ(Active(m), std::make_pair(w.toCol, 1)) << w.col << " " << w.key;
        }
        Enter(m, 1, 5, QStringLiteral("7.5"));
        EXPECT_TRUE(CloseWindow(dialog) || !dialog->isVisible());
    });
    editor->ChikuMeisai();
    EXPECT_FALSE(editor->MonthlyDialog()->isVisible());
    EXPECT_EQ(SqlRows(folder.Copy(), "SELECT TukiHeikinMinDB FROM KisyouChikuMeisai WHERE ChikuID = 1 AND Tuki = 5"),
              std::vector<std::string>{"7.5"});
    EXPECT_TRUE(CloseWindow(&main));
}
