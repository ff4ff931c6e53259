// The two windows of the "/V" menu inside the maintenance program, driven as
// the user drives them, on a copy of the sample master.
#include "core/modGlobal.h"
#include "master/base/MasterEditorRegistryQt.h"
#include "master/base/frmMain.h"
#include "master/equipment/frmMasterHideOptBuzaiBunrui.h"
#include "master/equipment/frmMasterHideOptBuzaiBunruiAdd.h"
#include "master/equipment/frmMasterHideOptNetugenSystemBuzai.h"
#include "platform/profile.h"
#include "tests/support/MasterFolder.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/SqlRows.h"
#include "tests/support/WindowDriver.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vrkm;

namespace {

// Runs the real main form on a temporary master and acts on its child windows through signals,
// clicks and keys. One name serves as registry key, menu entry and window key, so Open can go from
// the entry to the editor widget. Edits pass through three stages: the window's list, the working
// copy when "登録" is clicked, and the master when the main form closes. The tests check each stage
// with SQL on the copy or the master. Answers to message boxes and handlers for modal dialogs have
// to be in place before the action that raises them.
const char* const kClasses = "mnuMasterHideOptBuzaiBunrui";
const char* const kPairs = "mnuMasterHideOptNSB";

// Each test gets a fresh fixture and so its own folder, while the editor registry is shared by the
// whole process and is therefore cleared on both sides of a test.
class HideOptWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The INI entry must point at the test folder before a test body constructs frmMain, which
        // is why it is written here and not in Open.
        WritePrivateProfileString("Main", "MasterDir", folder.Dir(), App().IniFile);
        ClearMasterEditors();
        RegisterMasterEditor(kClasses, [](QWidget*) { return new frmMasterHideOptBuzaiBunrui; });
        RegisterMasterEditor(kPairs, [](QWidget*) { return new frmMasterHideOptNetugenSystemBuzai; });
    }
    void TearDown() override { ClearMasterEditors(); }

    // Returns null when the menu entry produced no window, so callers assert on the result. The
    // cast is unchecked: T has to be the class registered for that item in SetUp.
    template <typename T>
    T* Open(frmMain& main, const char* item)
    {
        ShowWindow(&main);
        main.FirstActivation();
        main.MenuItem(item)->trigger();
        QMdiSubWindow* frame = main.EditorWindow(item);
        if (!frame) return nullptr;
        ProcessEvents();
        return static_cast<T*>(frame->widget());
    }
    static std::vector<std::string> Texts(const QListWidget* list)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < list->count(); ++i) texts.push_back(list->item(i)->text().toStdString());
        return texts;
    }
    static void Choose(QComboBox* list, int index)
    {
        list->setCurrentIndex(index);
        // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the
        // signal is raised by hand to reach the window's handler.
        emit list->activated(index);
        ProcessEvents();
    }
    static std::vector<std::string> Combos(const QComboBox* list)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < list->count(); ++i) texts.push_back(list->itemText(i).toStdString());
        return texts;
    }
    // Chooses (cooling system, energy, heating system, energy) by their texts.
    static void Pick(frmMasterHideOptNetugenSystemBuzai* w, const char* s0, const char* e0, const char* s1,
                     const char* e1)
    {
        // findText gives -1 for a text that is not in the list, which would clear the selection;
        // the texts must match the sample master exactly. Each choice is processed before the next
        // one, as it would be with a user.
        Choose(w->SystemList(0), w->SystemList(0)->findText(QString::fromUtf8(s0)));
        Choose(w->EnergyList(0), w->EnergyList(0)->findText(QString::fromUtf8(e0)));
        Choose(w->SystemList(1), w->SystemList(1)->findText(QString::fromUtf8(s1)));
        Choose(w->EnergyList(1), w->EnergyList(1)->findText(QString::fromUtf8(e1)));
    }
    // Opens the add dialog, ticks the entries whose texts begin with the codes
    // given and leaves it with OK (or the close box when ok is false).
    static std::vector<std::string> AddClasses(frmMasterHideOptNetugenSystemBuzai* w,
                                               const std::vector<std::string>& codes, bool ok = true)
    {
        std::vector<std::string> offered;
        // The handler is set before the click because the add dialog is modal and runs inside
        // ClickButton. Its captures by reference stay valid for that reason, and offered is filled
        // by the time the click returns.
        WhenModalShown([&](QWidget* d) {
            auto* dialog = static_cast<frmMasterHideOptBuzaiBunruiAdd*>(d);
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("部材分類の追加"));
            offered = Texts(dialog->List());
            // The space after the code makes the match cover the whole code: "020200 " fits
            // "020200 ファンコイル..." but no longer code that merely starts the same. A code that is
            // not offered ticks nothing and raises no failure here.
            for (int i = 0; i < dialog->List()->count(); ++i)
                for (const std::string& code : codes)
                    if (dialog->List()->item(i)->text().startsWith(QString::fromStdString(code + " ")))
                        dialog->List()->item(i)->setCheckState(Qt::Checked);
            if (ok)
                ClickButton(dialog, QStringLiteral("OK"));
            else
                CloseWindow(dialog);
        });
        ClickButton(w, QStringLiteral("追加(&A)..."));
        return offered;
    }

    // As a fixture member the folder outlives the main form and the prompts, which are locals of
    // the test bodies.
    MasterFolder folder;
};

}  // namespace

TEST_F(HideOptWindows, OnlyTheVSwitchShowsTheMenuEntries)
{
    // The switch has to stand first and start with a slash: "x /V" has it in second place and "-v"
    // has the wrong sign, so both leave the entries hidden.
    for (const char* line : {"", "/X", "-v", "x /V"}) {
        frmMain main(line);
        EXPECT_FALSE(main.MenuItem(kClasses)->isVisible()) << line;
        EXPECT_FALSE(main.MenuItem(kPairs)->isVisible()) << line;
    }
    // Case, leading blanks and further words after the switch make no difference.
    for (const char* line : {"/V", "/v", " /v other"}) {
        frmMain main(line);
        EXPECT_TRUE(main.MenuItem(kClasses)->isVisible()) << line;
        EXPECT_EQ(main.MenuItem(kClasses)->text(), QStringLiteral("部材分類"));
        EXPECT_TRUE(main.MenuItem(kPairs)->isVisible()) << line;
        EXPECT_EQ(main.MenuItem(kPairs)->text(), QStringLiteral("熱源システム部材"));
    }
}

TEST_F(HideOptWindows, TheClassTreeListsTheKindsOfAClickedClass)
{
    // Kind 99 is listed for the class but not inserted into Buzai, which sets up the gap tested
    // below. This runs before the main form exists, so the program starts from the changed master.
    SqlExec(folder.Master(), "INSERT INTO Buzai (BuzaiIDL, BuzaiName) VALUES (12, 'kind twelve'), (15, 'kind fifteen');"
                             "UPDATE BuzaiBunrui SET BuzaiIDLs = '12;99;15' WHERE BunruiCode = '010001'");
    // Taken after the SQL above, so the comparison at the end sees only what the program itself
    // wrote.
    const std::string before = MasterFolder::Bytes(folder.Master());
    // Declared before the main form and so destroyed after it; a message box raised while the form
    // goes away still finds its script.
    ScriptedPrompts prompts;
    frmMain main("/v");
    auto* w = Open<frmMasterHideOptBuzaiBunrui>(main, kClasses);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Form1"));
    QTreeWidget* tree = w->Tree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("部材分類"));
    EXPECT_TRUE(root->isExpanded());
    EXPECT_EQ(tree->currentItem(), root);
    EXPECT_FALSE(w->BuzaiNameList()->isEnabled());

    // Families below the root, their classes below them, in path order.
    QTreeWidgetItem* towers = nullptr;
    // The family is looked up by text, so the test does not depend on its position among the
    // families.
    for (int i = 0; i < root->childCount(); ++i)
        if (root->child(i)->text(0) == QStringLiteral("冷却塔")) towers = root->child(i);
    ASSERT_TRUE(towers);
    ASSERT_EQ(towers->childCount(), 2);
    EXPECT_EQ(towers->child(0)->text(0), QStringLiteral("開放式冷却塔"));
    EXPECT_EQ(root->child(0)->text(0), QStringLiteral("吸収式冷温水機"));

    emit tree->itemClicked(towers->child(1), 0);
    EXPECT_TRUE(w->BuzaiNameList()->isEnabled());
    // The number before the comma counts the kinds found, not the places in "12;99;15": 99 is
    // skipped without leaving a gap, and 15 becomes number 2. The kind's own ID travels as item
    // data.
    EXPECT_EQ(Combos(w->BuzaiNameList()), (std::vector<std::string>{"1,kind twelve", "2,kind fifteen"}));
    EXPECT_EQ(w->BuzaiNameList()->currentIndex(), 0);
    EXPECT_EQ(w->BuzaiNameList()->itemData(1).toInt(), 15);

    // The root is no class, so clicking it has to empty the list left by the class before and
    // disable it again.
    emit tree->itemClicked(root, 0);
    EXPECT_FALSE(w->BuzaiNameList()->isEnabled());
    EXPECT_EQ(w->BuzaiNameList()->count(), 0);

    EXPECT_TRUE(CloseWindow(&main));
    // Looking through the tree and closing the program leaves the master identical byte for byte.
    EXPECT_EQ(MasterFolder::Bytes(folder.Master()), before);
}

// The session: two classes added to a combination and registered; the
// program's end puts them in the master.
TEST_F(HideOptWindows, RegisteredClassesReachTheMaster)
{
    ScriptedPrompts prompts;
    frmMain main("/V");
    auto* w = Open<frmMasterHideOptNetugenSystemBuzai>(main, kPairs);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("熱源システム部材"));
    // The first entries: なし / 電気 twice, a combination without classes.
    EXPECT_EQ(w->SystemList(0)->currentText(), QStringLiteral("なし"));
    EXPECT_EQ(w->EnergyList(1)->currentText(), QStringLiteral("電気"));
    EXPECT_EQ(w->ClassList()->count(), 0);

    Pick(w, "ビル用マルチ", "電気", "ビル用マルチ", "電気");
    // The units, outdoor air and exchanger, humidifiers and pipes, and the air
    // side every pair brings.
    EXPECT_EQ(Texts(w->ClassList()),
              (std::vector<std::string>{"001100 ビル用マルチ室外機", "020100 外調機", "020500 ビル用マルチ室内機天井カセット形",
                                        "020501 ビル用マルチ室内機天井埋込形", "020502 ビル用マルチ室内機壁掛形",
                                        "030100 全熱交換器", "030200 送風機", "030201 天井扇", "030400 電極式加湿器",
                                        "030401 気化式加湿器", "030402 蒸気式加湿器", "040004 冷媒配管",
                                        "040008 ドレン配管", "040009 蒸気配管", "041000 給気ダクト",
                                        "041002 還気ダクト", "041003 外気ダクト", "041005 排気ダクト(熱交換)",
                                        "041006 外気取入ダクト", "041007 排気ダクト", "041008 天井扇排気ダクト",
                                        "041009 給気吹出口", "041010 外気吹出口", "041011 還気吸込口", "041012 排気吸込口",
                                        "041100 風量調整ダンパー"}));
    // One code sorts before the whole list and one into its middle, so the row checks below show
    // that additions are placed by code and not appended.
    const std::vector<std::string> offered = AddClasses(w, {"020200", "000700"});
    for (const std::string& text : offered) {
        EXPECT_EQ(text.find(' '), 6u) << text;  // six-digit codes only
        // A class already in the combination is not offered a second time.
        EXPECT_NE(text, "020100 外調機");
    }
    // 26 entries plus the two ticked. 000700 takes row 0 and pushes 001100 and 020100 to rows 1
    // and 2, so 020200 lands in row 3.
    EXPECT_EQ(Texts(w->ClassList()).size(), 28u);
    EXPECT_EQ(Texts(w->ClassList())[0], "000700 氷蓄熱ユニット");
    EXPECT_EQ(Texts(w->ClassList())[3], "020200 ファンコイルユニット天井カセット形");
    // The table is untouched until "登録".
    EXPECT_EQ(SqlRows(folder.Copy(), "SELECT COUNT(*) FROM NetugenSystemBuzai WHERE NetugenSystemID1 = 6"),
              std::vector<std::string>{"26"});
    ClickButton(w, QStringLiteral("登録"));
    // Closing the main form carries the working copy over to the master, so the master can be
    // queried only after this.
    EXPECT_TRUE(CloseWindow(&main));
    EXPECT_EQ(SqlRows(folder.Master(), "SELECT BunruiCode FROM NetugenSystemBuzai WHERE NetugenSystemID1 = 6 AND "
                                       "NetugenEnergyID1 = 1 AND NetugenSystemID2 = 6 AND NetugenEnergyID2 = 1 "
                                       "ORDER BY BunruiCode"),
              (std::vector<std::string>{"000700", "001100", "020100", "020200", "020500", "020501", "020502", "030100", "030200",
                                        "030201", "030400", "030401", "030402", "040004", "040008", "040009", "041000", "041002",
                                        "041003", "041005", "041006", "041007", "041008", "041009", "041010",
                                        "041011", "041012", "041100"}));
}

TEST_F(HideOptWindows, UnregisteredChangesAreDroppedAndDeletionsAsk)
{
    ScriptedPrompts prompts;
    frmMain main("/V");
    auto* w = Open<frmMasterHideOptNetugenSystemBuzai>(main, kPairs);
    ASSERT_TRUE(w);
    Pick(w, "ビル用マルチ", "電気", "ビル用マルチ", "電気");
    // The list as loaded from the table, used below as the state that every dropped change has to
    // return to.
    const std::vector<std::string> registered = Texts(w->ClassList());

    // Additions dropped by choosing another energy; the close box adds nothing.
    AddClasses(w, {"020200"});
    EXPECT_EQ(Texts(w->ClassList()).size(), registered.size() + 1);
    // Another energy makes another combination, here one without classes. The reload replaces the
    // list, and with it the addition that was not registered.
    Choose(w->EnergyList(0), 1);
    EXPECT_EQ(w->ClassList()->count(), 0);
    Choose(w->EnergyList(0), 0);
    EXPECT_EQ(Texts(w->ClassList()), registered);
    AddClasses(w, {"020200"}, false);
    EXPECT_EQ(Texts(w->ClassList()), registered);

    // Deleting: No keeps the entry; Yes removes it and selects the new last.
    QListWidget* list = w->ClassList();
    // Row 25 of 26. After one deletion 25 entries remain, and the selection moves to row 24.
    const int lastRow = int(registered.size()) - 1;
    list->setCurrentRow(lastRow);
    const std::string last = registered.back();
    // The Delete key and the button below lead to the same question, so each of the two answers
    // covers one of the ways.
    prompts.AnswerMsgBox("[" + last + "]\r\n\r\n上記の部材分類を削除します。", vb::vbNo);
    PressKey(list, Qt::Key_Delete);
    EXPECT_EQ(Texts(list), registered);
    prompts.AnswerMsgBox("[" + last + "]", vb::vbYes);
    ClickButton(w, QStringLiteral("削除(&R)"));
    EXPECT_EQ(list->count(), lastRow);
    EXPECT_EQ(list->currentRow(), lastRow - 1);
    ASSERT_EQ(prompts.ShownPrompts().size(), 2u);
    EXPECT_EQ(prompts.ShownPrompts()[0].title, "熱源システム部材");
    // No is the second button and the default, so a hasty Enter deletes nothing.
    EXPECT_EQ(prompts.ShownPrompts()[0].style, vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2);

    // "登録" with the list emptied deletes the combination's rows.
    for (int i = 0; i < lastRow; ++i) prompts.AnswerMsgBox("上記の部材分類を削除します。", vb::vbYes);
    while (list->count() > 0) {
        list->setCurrentRow(0);
        ClickButton(w, QStringLiteral("削除(&R)"));
    }
    EXPECT_EQ(list->currentRow(), -1);
    ClickButton(w, QStringLiteral("登録"));
    EXPECT_EQ(SqlRows(folder.Copy(), "SELECT COUNT(*) FROM NetugenSystemBuzai WHERE NetugenSystemID1 = 6"),
              std::vector<std::string>{"0"});
    // The neighbouring system keeps its 26 rows: registering an empty list deletes for the chosen
    // combination and not the whole table.
    EXPECT_EQ(SqlRows(folder.Copy(), "SELECT COUNT(*) FROM NetugenSystemBuzai WHERE NetugenSystemID1 = 5"),
              std::vector<std::string>{"26"});
    EXPECT_TRUE(CloseWindow(&main));
}

// An empty list left on screen by a failed load could be registered, and as the test above shows,
// that deletes the combination's rows. Closing the window removes that possibility.
TEST_F(HideOptWindows, AFailedReloadClosesTheWindowSoNothingEmptiesTheCombination)
{
    ScriptedPrompts prompts;
    frmMain main("/V");
    auto* w = Open<frmMasterHideOptNetugenSystemBuzai>(main, kPairs);
    ASSERT_TRUE(w);
    // Renaming the table makes the next read fail while its rows stay intact.
    SqlExec(folder.Copy(), "ALTER TABLE NetugenSystemBuzai RENAME TO Elsewhere");
    prompts.AnswerMsgBox("熱源システム部材の読込でエラーが発生しました。", vb::vbOK);
    Choose(w->EnergyList(0), 1);
    ProcessEvents();
    EXPECT_EQ(main.EditorWindow(kPairs), nullptr);
    // The table gets its name back before the program ends, so the close works on a complete copy.
    SqlExec(folder.Copy(), "ALTER TABLE Elsewhere RENAME TO NetugenSystemBuzai");
    EXPECT_TRUE(CloseWindow(&main));
}
