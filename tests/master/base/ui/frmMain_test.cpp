// The maintenance program's main window: menus, placement, the working copy's
// life and the editors.
#include "core/modGlobal.h"
#include "master/base/MasterEditorRegistryQt.h"
#include "master/base/frmMain.h"
#include "master/base/modVrkMasterControlsQt.h"
#include "platform/profile.h"
#include "platform/qt/frmAbout.h"
#include "tests/master/base/ui/StubEditor.h"
#include "tools/patch/PatchMaster.h"
#include "tests/support/DatabaseHeldElsewhere.h"
#include "tests/support/MasterFolder.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QGuiApplication>
#include <QScreen>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

using vrkm::frmMain;

namespace {

// Gives UTF-8, so Qt's texts compare with the literals in the tests and stay readable in a failure
// message.
std::string Text(const QString& s)
{
    return s.toStdString();
}

// Lists what a user would see in a menu, in order: hidden actions are left out, separators become
// "-", and a submenu counts as one entry with its title.
std::vector<std::string> Items(QMenu* menu)
{
    std::vector<std::string> items;
    for (QAction* action : menu->actions())
        if (action->isVisible()) items.push_back(action->isSeparator() ? "-" : Text(action->text()));
    return items;
}

// A master folder whose settings name it as MasterDir, and a stub editor
// registered for the coefficient item.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WritePrivateProfileString("Main", "MasterDir", folder.Dir(), App().IniFile);
        // The stub's counters and failure switches are static and outlive a test, so they are
        // reset before each one. The editor registry is shared in the same way.
        StubEditor::Reset();
        vrkm::ClearMasterEditors();
        vrkm::RegisterMasterEditor("mnuMasterCalcKeisuuOther", [](QWidget*) { return new StubEditor; });
    }
    void TearDown() override { vrkm::ClearMasterEditors(); }

    // Shown and activated: the working copy is made.
    void Start(frmMain& main)
    {
        ShowWindow(&main);
        main.FirstActivation();
        // An ASSERT in a helper returns from the helper alone; the calling test is marked as
        // failed but goes on. The panel's text is the sign that the working copy was made.
        ASSERT_EQ(Text(main.CopyPanelText()), "Vrk33.mdb");
    }

    MasterFolder folder;
};

// The main window takes its command line as a string, so the extra menu items can be checked in
// one process by constructing windows with different lines.
TEST_F(MainWindowTest, CaptionMenusAndTheHiddenOptions)
{
    frmMain main("");
    EXPECT_EQ(Text(main.windowTitle()), "Tellavo ﾏｽﾀｰﾒﾝﾃﾅﾝｽ");
    std::vector<std::string> tops;
    for (QAction* action : main.menuBar()->actions()) tops.push_back(Text(action->text()));
    EXPECT_EQ(tops, (std::vector<std::string>{"ファイル(&F)", "マスターメンテナンス(&M)", "ヘルプ(&H)"}));
    EXPECT_EQ(Items(main.TopMenu("mnuFile")),
              (std::vector<std::string>{"テキストファイル出力(&T)...", "データ取込(I)...", "-",
                                        "マスターメンテナンスの終了(&X)"}));
    const std::vector<std::string> master{"気象地区(&C)", "壁体(&H)", "室用途(&S)", "室内発熱負荷パターン(&F)",
                                          "全負荷相当運転時間(&T)", "-", "部材(&B)", "-", "エネルギー料金(&E)", "-",
                                          "各種計算係数(&K)", "-", "システム比較項目(&I)"};
    EXPECT_EQ(Items(main.TopMenu("mnuMaster")), master);
    EXPECT_EQ(Items(main.TopMenu("mnuMasterEnergy")),
              (std::vector<std::string>{"電気(&E)", "ガス(&G)", "油(&O)", "水(&W)"}));
    EXPECT_EQ(Items(main.TopMenu("mnuHelp")), (std::vector<std::string>{"バージョン情報(&A)"}));

    for (const char* line : {"/v", " /V more words", "/vx", "x /v"}) {
        SCOPED_TRACE(line);
        frmMain other(line);
        // The option counts when it stands first as a whole word, in either case and after leading
        // spaces. So "/v" and " /V more words" show the extra items, while "/vx" is another word
        // and "x /v" has it in second place.
        const bool shown = std::string(line).find("/vx") == std::string::npos && line[0] != 'x';
        std::vector<std::string> expected = master;
        if (shown) expected.insert(expected.end(), {"-", "部材分類", "熱源システム部材"});
        EXPECT_EQ(Items(other.TopMenu("mnuMaster")), expected);
    }
}

TEST_F(MainWindowTest, TheVersionWindowShowsTheMaintenanceTitle)
{
    frmMain main("");
    QString shown;
    // The handler is set up before the menu item is triggered, because a modal window keeps
    // trigger() from returning until it is closed. Its last step clicks OK for that reason. If
    // some other window came up, the text would stay empty and the comparison fail.
    WhenModalShown([&](QWidget* dialog) {
        if (auto* about = qobject_cast<frmAbout*>(dialog)) shown = about->AppNameText();
        ClickButton(dialog, QStringLiteral("OK"));
    });
    main.MenuItem("mnuHelpAbout")->trigger();
    EXPECT_EQ(Text(shown), "Tellavo ﾏｽﾀｰﾒﾝﾃﾅﾝｽ");
}

// The ticks are called directly, so the test does not wait for a timer. The marker starts at "2"
// and alternates with "1"; an empty message without the busy flag clears both marker and text.
TEST_F(MainWindowTest, BusyPictureAlternatesByItsTag)
{
    frmMain main("");
    main.SetStatusMessage("処理中", 48, true);
    EXPECT_EQ(Text(main.StatusText()), "処理中");
    EXPECT_EQ(Text(main.StatusMarker()), "2");
    main.StatusBarTimerTick();
    EXPECT_EQ(Text(main.StatusMarker()), "1");
    main.StatusBarTimerTick();
    EXPECT_EQ(Text(main.StatusMarker()), "2");
    main.SetStatusMessage("", 0, false);
    EXPECT_EQ(Text(main.StatusMarker()), "");
    EXPECT_EQ(Text(main.StatusText()), "");
}

TEST_F(MainWindowTest, SavedPlacementIsRaisedToTheMinimumAndNeverMinimised)
{
    // The saved text is left, top, width, height and window state. The size of 300 by 200 is below
    // the minimum and comes back as 800 by 600; the state of 1 asks for a minimised window and is
    // not followed.
    WritePrivateProfileString("Main", "Window", "10,10,300,200,1", App().IniFile);
    frmMain main("");
    // At (10, 10), moved only as far as the work area needs.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // QRect::right() is the last column inside the area, hence the + 1. On an area from 0 that is
    // 800 wide, right() is 799, so min(10, 0) gives x = 0; with a width of 1024 it is min(10, 224)
    // and x stays 10.
    const int x = std::max(area.left(), std::min(10, area.right() + 1 - 800));
    const int y = std::max(area.top(), std::min(10, area.bottom() + 1 - 600));
    EXPECT_EQ(main.pos(), QPoint(x, y)) << area.width() << "x" << area.height();
    EXPECT_EQ(main.size(), QSize(800, 600));
    EXPECT_EQ(main.minimumSize(), QSize(800, 600));
    EXPECT_FALSE(main.windowState() & Qt::WindowMinimized);
}

// The stamp and bytes are taken before the main window exists and compared after it is destroyed.
// The time shows a rewrite even when the contents are the same.
TEST_F(MainWindowTest, StartAndExitWithoutEditorsLeaveTheMasterUntouched)
{
    const std::string before = MasterFolder::Bytes(folder.Master());
    const timespec time = MasterFolder::ModTime(folder.Master());
    {
        ScriptedPrompts prompts;
        frmMain main("");
        Start(main);
        EXPECT_TRUE(folder.Exists(folder.Copy()));
        EXPECT_TRUE(CloseWindow(&main));
    }
    EXPECT_FALSE(folder.Exists(folder.Copy()));
    EXPECT_EQ(MasterFolder::Bytes(folder.Master()), before);
    EXPECT_EQ(MasterFolder::ModTime(folder.Master()).tv_nsec, time.tv_nsec);
    EXPECT_EQ(MasterFolder::ModTime(folder.Master()).tv_sec, time.tv_sec);
    // The placement is saved at the end.
    EXPECT_FALSE(GetPrivateProfileString("Main", "Window", "", 256, App().IniFile).empty());
}

TEST_F(MainWindowTest, MissingMasterShowsThePartsMessageAndEnds)
{
    // The master is removed before the start, so the message comes up in FirstActivation, and its
    // answer has to be queued by then.
    std::filesystem::remove(folder.Master());
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("マスターファイルが見つかりません。\r\n環境設定を確認してください。", vb::vbOK);
    frmMain main("");
    bool exited = false;
    QObject::connect(&main, &frmMain::exited, [&] { exited = true; });
    ShowWindow(&main);
    main.FirstActivation();
    // Pending events are run before the check, so that an end which is merely posted during
    // FirstActivation counts as well.
    ProcessEvents();
    EXPECT_TRUE(exited);
    EXPECT_EQ(prompts.ShownPrompts().at(0).style, vb::vbCritical);
    EXPECT_EQ(prompts.ShownPrompts().at(0).title, "Tellavo ﾏｽﾀｰﾒﾝﾃﾅﾝｽ");
    // No working copy may be left behind under a kept name when the start failed.
    EXPECT_TRUE(folder.Named(".~db").empty());
}

// Runs the same session without and with an edit. The stub saves on closing in both, so what
// decides whether the master is replaced is the stored data, not the fact that a save took place.
TEST_F(MainWindowTest, AnEditorChosenTwiceOpensOnceAndItsStoreDecidesTheWriteBack)
{
    for (bool edit : {false, true}) {
        SCOPED_TRACE(edit);
        // Each pass has a folder of its own, set as MasterDir in place of the fixture's, and
        // resets the counters, so that loads and saves count for one session.
        MasterFolder own;
        WritePrivateProfileString("Main", "MasterDir", own.Dir(), App().IniFile);
        StubEditor::Reset();
        const std::string before = MasterFolder::Bytes(own.Master());
        ScriptedPrompts prompts;
        frmMain main("");
        Start(main);
        main.MenuItem("mnuMasterCalcKeisuuOther")->trigger();
        main.MenuItem("mnuMasterCalcKeisuuOther")->trigger();
        // Choosing the item a second time neither adds a window nor loads again, which would throw
        // away what the user had typed.
        EXPECT_EQ(main.MdiArea()->subWindowList().size(), 1);
        EXPECT_EQ(StubEditor::loads, 1);
        QMdiSubWindow* frame = main.EditorWindow("mnuMasterCalcKeisuuOther");
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->isMaximized());
        EXPECT_FALSE(frame->windowFlags() & Qt::WindowSystemMenuHint);
        // A static_cast, since the stub has no Q_OBJECT macro and qobject_cast needs one.
        auto* editor = static_cast<StubEditor*>(frame->widget());
        EXPECT_EQ(Text(editor->value->text()), "1.1");
        if (edit) editor->value->setText("1.35");
        // Items nobody registered open nothing.
        main.MenuItem("mnuMasterKisyouChiku")->trigger();
        EXPECT_EQ(main.MdiArea()->subWindowList().size(), 1);

        EXPECT_TRUE(CloseWindow(&main));
        EXPECT_EQ(StubEditor::saves, 1);
        EXPECT_FALSE(own.Exists(own.Copy()));
        // Without an edit the stub writes 1.1 over 1.1, and the master keeps its bytes; with 1.35
        // it must differ. The comparison on the left is therefore true exactly when edit is false.
        EXPECT_EQ(MasterFolder::Bytes(own.Master()) == before, !edit);
        EXPECT_EQ(MasterFolder::Coefficient(own.Master(), 1), edit ? dao::Value(1.35) : dao::Value(1.1));
    }
}

// The current editor's file menu joins the main window's in the bar; its close
// button stores and closes it, and the bar shows the main menus alone again.
TEST_F(MainWindowTest, EditorMenusInTheBarAndItsCloseButton)
{
    // Hidden actions are skipped, so this compares what the bar shows and not all that it holds.
    auto tops = [](frmMain& main) {
        std::vector<std::string> texts;
        for (QAction* action : main.menuBar()->actions())
            if (action->isVisible()) texts.push_back(Text(action->text()));
        return texts;
    };
    ScriptedPrompts prompts;
    frmMain main("");
    Start(main);
    main.ShowEditor("mnuMasterCalcKeisuuOther");
    // Lets the activation of the editor's window take effect before the menus are read.
    ProcessEvents();
    auto* editor = static_cast<StubEditor*>(main.EditorWindow("mnuMasterCalcKeisuuOther")->widget());
    // Merged: the editor's items join the main window's, which stay in reach.
    EXPECT_EQ(tops(main), (std::vector<std::string>{"ファイル(&F)", "マスターメンテナンス(&M)", "ヘルプ(&H)"}));
    EXPECT_EQ(Items(main.menuBar()->actions().at(0)->menu()),
              (std::vector<std::string>{"閉じる(&C)", "-", "テキストファイル出力(&T)...", "データ取込(I)...", "-",
                                        "マスターメンテナンスの終了(&X)"}));
    // The merging leaves the editor's own menu as it was, with its single item; the longer list
    // belongs to the bar's menu.
    EXPECT_EQ(Items(editor->FileMenu()), std::vector<std::string>{"閉じる(&C)"});
    editor->value->setText("1.5");
    ClickButton(editor, QStringLiteral("閉じる"));
    ProcessEvents();
    EXPECT_EQ(StubEditor::saves, 1);
    EXPECT_EQ(main.EditorWindow("mnuMasterCalcKeisuuOther"), nullptr);
    EXPECT_EQ(tops(main), (std::vector<std::string>{"ファイル(&F)", "マスターメンテナンス(&M)", "ヘルプ(&H)"}));
    // The close button stores into the working copy. The master gets the value when the main
    // window closes, so the copy is what is checked here.
    EXPECT_EQ(MasterFolder::Coefficient(folder.Copy(), 1), dao::Value(1.5));
    EXPECT_TRUE(CloseWindow(&main));
}

// A save that fails must lose nothing: the editor stays with its text, the main window stays open
// and the working copy stays on disk. The user can then try the exit again.
TEST_F(MainWindowTest, AFailedSaveKeepsTheEditorAndCancelsTheExit)
{
    ScriptedPrompts prompts;
    frmMain main("");
    Start(main);
    main.ShowEditor("mnuMasterCalcKeisuuOther");
    auto* editor = static_cast<StubEditor*>(main.EditorWindow("mnuMasterCalcKeisuuOther")->widget());
    editor->value->setText("2.5");
    // The stub first updates the record and then opens a table that does not exist, which is the
    // error 3078 in the message. The failure thus comes after a write, so the value in the copy
    // tells whether that write was undone.
    StubEditor::failSave = true;
    prompts.AnswerMsgBox("各種計算係数の保存でエラーが発生しました。\r\n3078:", vb::vbOK);
    EXPECT_FALSE(CloseWindow(&main));
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(Text(editor->value->text()), "2.5");
    EXPECT_TRUE(folder.Exists(folder.Copy()));
    // Rolled back: the copy still holds the old value.
    EXPECT_EQ(MasterFolder::Coefficient(folder.Copy(), 1), dao::Value(1.1));
    // With the failure gone, the same window closes without anything typed again, and 2.5 goes
    // through the copy into the master.
    StubEditor::failSave = false;
    EXPECT_TRUE(CloseWindow(&main));
    EXPECT_EQ(MasterFolder::Coefficient(folder.Master(), 1), dao::Value(2.5));
}

// The main program holds the master at the exit after an edit: the
// comparison's error, then Abort/Retry/Ignore naming the master. Abort keeps
// the program open; Retry once the main program has let go replaces it.
TEST_F(MainWindowTest, ExitWhileTheMainProgramHoldsTheMaster)
{
    // Lets go of the master at the moment the user would answer Retry. The release runs after the
    // scripted answer is taken but before it is returned, so the master is free when the exit
    // tries again. With no callback set it acts like its base class.
    class ReleasingPrompts : public ScriptedPrompts {
    public:
        std::function<void()> beforeRetry;
        int MsgBox(const std::string& prompt, int style, const std::string& title) override
        {
            const int answer = ScriptedPrompts::MsgBox(prompt, style, title);
            if (answer == vb::vbRetry && beforeRetry) beforeRetry();
            return answer;
        }
    } prompts;
    frmMain main("");
    Start(main);
    main.ShowEditor("mnuMasterCalcKeisuuOther");
    static_cast<StubEditor*>(main.EditorWindow("mnuMasterCalcKeisuuOther")->widget())->value->setText("3.75");
    // The hold begins after Start, so the working copy was made while the master was still free,
    // and the conflict arises at the exit.
    DatabaseHeldElsewhere vrk(folder.Master(), true, true);
    ASSERT_TRUE(vrk.Holding());
    const std::string access = folder.Master() + " にアクセスできません。";
    // The answers are used in the order queued: first the comparison's error, then the question
    // about the master.
    prompts.AnswerMsgBox("ファイルは既に使用されています。", vb::vbOK);
    prompts.AnswerMsgBox(access, vb::vbAbort);
    EXPECT_FALSE(CloseWindow(&main));
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(Text(main.CopyPanelText()), "Vrk33.mdb");
    // By the time of the Abort the editors have already been stored and closed, so none is
    // visible. The edit is not lost: it is in the working copy, and the second exit brings 3.75
    // into the master.
    EXPECT_TRUE(main.MdiArea()->subWindowList().isEmpty() || !main.MdiArea()->subWindowList()[0]->isVisible());

    prompts.AnswerMsgBox("ファイルは既に使用されています。", vb::vbOK);
    prompts.AnswerMsgBox(access, vb::vbRetry);
    prompts.beforeRetry = [&] { vrk.Release(); };
    EXPECT_TRUE(CloseWindow(&main));
    EXPECT_EQ(MasterFolder::Coefficient(folder.Master(), 1), dao::Value(3.75));
    EXPECT_FALSE(folder.Exists(folder.Copy()));
}

// The patch tool changes the master while the maintenance program is open.
// Without an edit the exit leaves the patched master alone; with one, the
// question names the changed table and defaults to No, which keeps the patch
// and the edits under a dated name.
TEST_F(MainWindowTest, APatchMadeDuringTheSessionIsNeverUndoneUnasked)
{
    for (bool edited : {false, true}) {
        SCOPED_TRACE(edited);
        // Both coefficients are put back to values the patch changes, since the first pass leaves
        // them at 100. This happens before Start, so that the working copy holds the state before
        // the patch.
        MasterFolder::SetCoefficient(folder.Master(), 706, 95.0);
        MasterFolder::SetCoefficient(folder.Master(), 707, 90.0);
        ScriptedPrompts prompts;
        frmMain main("");
        Start(main);
        main.ShowEditor("mnuMasterCalcKeisuuOther");
        auto* editor = static_cast<StubEditor*>(main.EditorWindow("mnuMasterCalcKeisuuOther")->widget());
        // The patch is applied once the working copy exists and the editor has loaded, so the copy
        // is now older than the master. Writing it back whole would undo the patch.
        ASSERT_TRUE(PatchMaster(App().AppPath).ok);
        if (edited) {
            editor->value->setText("1.5");
            prompts.AnswerMsgBox("上書きしますか?\r\n\r\n変更されたデータ: 「各種計算係数」", vb::vbNo);
            prompts.AnswerMsgBox("このファイルに残しました。", vb::vbOK);
        }
        EXPECT_TRUE(CloseWindow(&main));
        // These hold in both passes: the patched values stay at 100, and coefficient 1 stays at
        // 1.1 in the master, because the answer No keeps the edit out of it.
        EXPECT_EQ(MasterFolder::Coefficient(folder.Master(), 706).ToDouble(), 100);
        EXPECT_EQ(MasterFolder::Coefficient(folder.Master(), 707).ToDouble(), 100);
        EXPECT_EQ(MasterFolder::Coefficient(folder.Master(), 1).ToDouble(), 1.1);
        EXPECT_FALSE(folder.Exists(folder.Copy()));
        const auto kept = folder.Named(".~db");
        // An ASSERT, because kept[0] is read below. The pass without an edit ends here, having
        // neither a kept file nor a prompt to look at.
        ASSERT_EQ(kept.size(), edited ? 1u : 0u);
        if (!edited) continue;
        // The second button of a Yes/No box is No, so pressing Enter without reading does not
        // overwrite the patch.
        EXPECT_EQ(prompts.ShownPrompts().at(0).style, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2);
        // Named() gives bare file names, so the folder is put in front. The kept file must hold
        // the 1.5 typed in the editor.
        EXPECT_EQ(MasterFolder::Coefficient(folder.Dir() + kept[0], 1).ToDouble(), 1.5);
    }
}

TEST_F(MainWindowTest, AFailedLoadClosesTheEditorUnwritten)
{
    ScriptedPrompts prompts;
    frmMain main("");
    Start(main);
    // Makes the stub read a field that does not exist, which is the error 3265 in the message. The
    // main window has started by then, so the failure belongs to the editor alone.
    StubEditor::failLoad = true;
    prompts.AnswerMsgBox("各種計算係数の読込でエラーが発生しました。\r\n3265:", vb::vbOK);
    main.ShowEditor("mnuMasterCalcKeisuuOther");
    EXPECT_TRUE(main.MdiArea()->subWindowList().isEmpty());
    // An editor whose load failed shows nothing valid, and storing it on closing would overwrite
    // good data; the count of 0 shows that its save was not called.
    EXPECT_EQ(StubEditor::saves, 0);
    EXPECT_TRUE(CloseWindow(&main));
}

TEST(GetTreeNodeLevel, CountsParentsNotSeparators)
{
    // A tree without a current item has level -1, as has a null tree at the end. The items are
    // made with a parent, so the tree deletes them.
    QTreeWidget tree;
    EXPECT_EQ(vrkm::GetTreeNodeLevel(&tree), -1);
    auto* top = new QTreeWidgetItem(&tree, {QStringLiteral("空調\\熱源")});
    // The backslashes are part of the node's text. A level worked out by counting them in a joined
    // path would be too high; counting parents gives 1 here.
    auto* child = new QTreeWidgetItem(top, {QStringLiteral("a\\b\\c")});
    auto* grandchild = new QTreeWidgetItem(child, {QStringLiteral("d")});
    struct Case {
        QTreeWidgetItem* item;
        int level;
    };
    for (const Case& c : {Case{top, 0}, Case{child, 1}, Case{grandchild, 2}}) {
        tree.setCurrentItem(c.item);
        EXPECT_EQ(vrkm::GetTreeNodeLevel(&tree), c.level);
    }
    EXPECT_EQ(vrkm::GetTreeNodeLevel(nullptr), -1);
}

// The arguments are the active cell's row and column, then the view's top row and left column. Row
// 3 is above top row 10, and column 1 is left of column 2, so both need a refresh. A cell exactly
// at the corner does not, nor does one further down or right, such as row 40, column 9.
TEST(ActivateSpreadCell, RefreshOnlyWhenTheActiveCellIsAboveOrLeftOfTheView)
{
    EXPECT_TRUE(vrkm::ActiveCellOutOfView(3, 5, 10, 1));
    EXPECT_TRUE(vrkm::ActiveCellOutOfView(12, 1, 10, 2));
    EXPECT_FALSE(vrkm::ActiveCellOutOfView(10, 2, 10, 2));
    EXPECT_FALSE(vrkm::ActiveCellOutOfView(40, 9, 10, 2));
}

}  // namespace
