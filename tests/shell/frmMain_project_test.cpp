/*
 * Drives the main window through opening, switching, closing and recovering project files, and
 * through restoring saved window placement. The fixture replaces the file manager with a callback
 * returning the answer a test set, and registers fake work windows that can refuse to close. A
 * test calls Open, which runs main->FileManage, then reads the outcome from App(), the menu items,
 * the tree's pictures and the files on disk. The replaced dialog and the registered windows are
 * shared by the whole program, so TearDown takes them out again. The plain TEST cases build their
 * own window, because what is on disk before it exists matters to them.
 */
#include "shell/ShellDialogs.h"
#include "core/ProjectFile.h"
#include "shell/ShellState.h"
#include "shell/ProjectOpenChecks.h"
#include "shell/WorkFormRegistry.h"
#include "shell/frmMain.h"
#include "shell/frmProject.h"
#include "platform/qt/modWindowPlacement.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/ScriptedPrompts.h"

#include <QAction>
#include <QCloseEvent>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

using namespace shelltest;

class FakeWorkForm : public QWidget {
public:
    bool refuse = false;

protected:
    void closeEvent(QCloseEvent* event) override { event->setAccepted(!refuse); }
};

// The main window with a file manager that hands over the file the test chose.
class MainWithProject : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Starts from an empty registry, so that the codes below are the only ones with a window.
        ClearWorkForms();
        for (const char* code : {"F01", "F02", "F03", "F22", "D31"})
            RegisterWorkForm(code, [this, code] {
                auto* form = new FakeWorkForm;
                form->setObjectName(QString::fromLatin1(code));
                last = form;
                return form;
            });
        // Notes the file the manager was asked to start on and hands back the prepared answer. The
        // callback captures this, so it must not outlive the fixture.
        SetFileManagerDialog([this](QWidget*, const std::string& openFile) {
            ++managerShown;
            startedOn = openFile;
            return answer;
        });
        main = std::make_unique<frmMain>();
        main->FirstActivation();
        project = main->ProjectWindow();
    }
    void TearDown() override
    {
        // A window still refusing would stand in the way of the shutdown below. The pointer is
        // null when the form is already gone.
        if (last) last->refuse = false;
        // The main window goes before the dialog and the factories are cleared, while the fixture
        // they capture is still whole.
        main.reset();
        SetFileManagerDialog({});
        ClearWorkForms();
    }

    // Opens a file as the user would. The answer has to be set before FileManage, which asks for
    // it during the call. A returnValue of 2 goes with a chosen file; 0 with an empty path leaves
    // the open project alone.
    void Open(const std::string& path, int returnValue = 2)
    {
        answer = {returnValue, path};
        main->FileManage();
    }
    bool Enabled(const char* item) const { return main->MenuItem(item)->isEnabled(); }

    // Declared first, so it is set up before the other members and destroyed after them.
    ShellFolder folder;
    ScriptedPrompts prompts;
    FileManagerAnswer answer;
    int managerShown = 0;
    std::string startedOn;
    // QPointer turns null by itself when the form is deleted, so tests can ask whether the window
    // still exists.
    QPointer<FakeWorkForm> last;
    std::unique_ptr<frmMain> main;
    // Borrowed from main and not to be used after main is reset.
    frmProject* project = nullptr;
};

TEST_F(MainWithProject, OpeningShowsTheTitleAndEnablesTheStepsOfItsFlags)
{
    const std::string path = folder.MakeProject("現場A.vrk", Header("事務所ビル新築工事", "1000000"));
    // Remembered as the last file, so that the manager has something to start on while no project
    // is open.
    ShellFolder::WriteMain("LastBukkenFile", path);
    Open(path);
    EXPECT_EQ(startedOn, path) << "with no project open the manager starts on the last file";
    EXPECT_EQ(App().CurrentBukkenFile, path);
    EXPECT_EQ(main->BukkenNameText().toStdString(), "事務所ビル新築工事");
    EXPECT_EQ(project->windowTitle().toStdString(), "ﾒﾆｭｰｳｨﾝﾄﾞｳ - 現場A");
    // Flags "1000000" complete the first stage only: rows 1 and 2 are on and the item of row 3 is
    // off. The tree agrees, with picture 4 for available F02 and 6 for unavailable F03.
    EXPECT_TRUE(Enabled("mnuSekkeiTatemono"));
    EXPECT_TRUE(Enabled("mnuSekkeiNetugenSystem"));
    EXPECT_FALSE(Enabled("mnuSekkeiKuucyouSystem"));
    EXPECT_EQ(project->NodeImage("F02"), 4);
    EXPECT_EQ(project->NodeImage("F03"), 6);

    // The same file again: nothing is reloaded.
    Open(path);
    EXPECT_EQ(App().CurrentBukkenFile, path);

    ASSERT_TRUE(main->CloseBukkenFile());
    EXPECT_EQ(main->BukkenNameText().toStdString(), "");
    EXPECT_EQ(project->windowTitle().toStdString(), "ﾒﾆｭｰｳｨﾝﾄﾞｳ");
    EXPECT_FALSE(Enabled("mnuSekkeiTatemono"));
}

// The checks the program registers run on every project opened, once, after
// its menus show it; the same file chosen again is not reopened nor checked.
TEST_F(MainWithProject, AnOpenedProjectGetsTheRegisteredChecksOnce)
{
    // Clears the registered checks on every way out, including the early return of a failed
    // ASSERT. They hold references to a local of this test.
    struct Forget {
        ~Forget() { ClearProjectOpenChecks(); }
    } forget;
    std::vector<std::string> seen;
    // Returns false on purpose: the second check is still expected to run after it.
    RegisterProjectOpenCheck([&seen] {
        seen.push_back("first " + App().CurrentBukkenFile);
        return false;
    });
    RegisterProjectOpenCheck([&seen] {
        seen.push_back("second");
        return true;
    });
    const std::string path = folder.MakeProject("p.vrk", Header("p", "1000000"));
    Open(path);
    ASSERT_EQ(seen.size(), 2u);
    // With no project open the entry would be exactly "first ", so any difference shows that the
    // path was already set.
    EXPECT_NE(seen[0], "first ") << "the project is open when the checks run";
    EXPECT_EQ(seen[1], "second");
    Open(path);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(MainWithProject, RowsStopAtTheFirstStageNotDone)
{
    // Flags 0 to 6: 1 1 1 1 1 0 1 with a plan: rows 1 to 6 on, 7 and 8 off.
    Open(folder.MakeProject("p.vrk", Header("p", "1111101"), true));
    for (const char* item : {"mnuSekkeiKuucyouSystem", "mnuSekkeiHaikanKeitou", "mnuSysKenNetuFukaCalc",
                             "mnuSysKenKikiYouryouCalc", "mnuSysKenKuucyoukiNouryoku", "mnuCostInitialCalc"})
        EXPECT_TRUE(Enabled(item)) << item;
    for (const char* item : {"mnuCostInitial", "mnuCostRunningCalc", "mnuCostEnergy", "mnuCostSougouHikaku",
                             "mnuFilePrint"})
        EXPECT_FALSE(Enabled(item)) << item;
    // The tree has the same cut as the menus: D21 is on row 6, the last one available, and F22
    // lies beyond it. Flag 5 is the gap, and flag 6 being done does not bridge it.
    EXPECT_EQ(project->NodeImage("D21"), 4);
    EXPECT_EQ(project->NodeImage("F22"), 6);
}

TEST_F(MainWithProject, TreeOpensAvailableItemsAndEnterOnAnUnavailableOneOnlyCloses)
{
    Open(folder.MakeProject("p.vrk", Header("p", "1100000"), true));
    project->ChooseNode("F01");
    EXPECT_EQ(project->CurrentFormIDS(), "F01");
    // Picture 5 marks the open item. It falls back to 4, available, once another window takes its
    // place.
    EXPECT_EQ(project->NodeImage("F01"), 5);
    EXPECT_FALSE(Enabled("mnuFileManage"));

    project->ChooseNode("F01");  // the open item: nothing happens
    EXPECT_EQ(CurrentWorkForm().data(), last.data());

    project->ChooseNode("F03");  // available with flag 1 and a plan
    EXPECT_EQ(project->CurrentFormIDS(), "F03");
    EXPECT_EQ(project->NodeImage("F01"), 4);

    // F22 has a registered window, so nothing opens here because of its row and not for want of a
    // form: flags "1100000" with a plan reach row 3 only.
    project->ChooseNode("F22");  // not available: closes F03, opens nothing
    EXPECT_EQ(project->CurrentFormIDS(), "");
    EXPECT_TRUE(CurrentWorkForm().isNull());
    EXPECT_TRUE(Enabled("mnuFileManage"));

    project->ChooseNode("B");  // a group: nothing
    EXPECT_EQ(project->CurrentFormIDS(), "");
}

TEST_F(MainWithProject, ClosingTheProgramClosesTheProjectUnlessTheWorkWindowRefuses)
{
    const std::string path = folder.MakeProject("p.vrk", Header("p", "1000000"));
    Open(path);
    main->show();
    main->MenuItem("mnuSekkeiTatemono")->trigger();
    ASSERT_TRUE(last);
    // Changes record 1 of a work file, not the project file. The text can reach the project file
    // only if closing saves the work back.
    ShellFolder::PutText("TATEMONO.WK$", 260, 1, "EDITED");
    last->refuse = true;
    EXPECT_FALSE(main->close());
    EXPECT_TRUE(IsBukkenOpen()) << "the project stays open under the refusing window";
    EXPECT_EQ(App().CurrentBukkenFile, path);

    last->refuse = false;
    // Blanked so that the value read after the close must have been written by the close itself.
    ShellFolder::WriteMain("LastBukkenFile", "");
    EXPECT_TRUE(main->close());
    EXPECT_FALSE(IsBukkenOpen());
    EXPECT_EQ(ShellFolder::ReadSetting("Main", "LastBukkenFile"), path);
    EXPECT_NE(ReadFile(path).find("EDITED"), std::string::npos);
    EXPECT_NE(ShellFolder::ReadSetting("Main", "Window"), "");
    EXPECT_EQ(ShellFolder::ReadSetting("Project", "Visible"), "1");
}

// Switching projects must save the old one before the new one is unpacked, since both use the same
// work files. "FROM A" is therefore looked for in the first file after the second has opened.
TEST_F(MainWithProject, AnotherFileClosesTheOldOneFirst)
{
    const std::string first = folder.MakeProject("a.vrk", Header("A", "1000000"));
    const std::string second = folder.MakeProject("b.vrk", Header("B", "0000000"));
    Open(first);
    ShellFolder::PutText("TATEMONO.WK$", 260, 1, "FROM A");
    Open(second);
    EXPECT_EQ(startedOn, first) << "the manager starts on the open file";
    EXPECT_EQ(App().CurrentBukkenFile, second);
    EXPECT_EQ(main->BukkenNameText().toStdString(), "B");
    EXPECT_NE(ReadFile(first).find("FROM A"), std::string::npos);
    // Project B has no stage done, so the row that A had enabled goes off again and only the first
    // stays on.
    EXPECT_FALSE(Enabled("mnuSekkeiNetugenSystem"));
    EXPECT_TRUE(Enabled("mnuSekkeiTatemono"));

    // A cancelled manager: the project already open stays.
    answer = {0, ""};
    main->FileManage();
    EXPECT_EQ(App().CurrentBukkenFile, second);
}

// The old project is closed before the new file is read and is not brought back when the read
// fails, so the program ends up with none open.
TEST_F(MainWithProject, AFileThatCannotBeReadReportsAndLeavesNoProject)
{
    Open(folder.MakeProject("a.vrk", Header("A", "1000000")));
    const std::string bad = folder.Project("bad.vrk");
    std::ofstream(bad, std::ios::binary) << "not a project";
    prompts.AnswerMsgBox("ファイルが読み込めませんでした。", vb::vbOK);
    Open(bad);
    EXPECT_EQ(App().CurrentBukkenFile, "");
    EXPECT_FALSE(IsBukkenOpen());
    EXPECT_FALSE(Enabled("mnuSekkeiTatemono"));
}

TEST_F(MainWithProject, NoFileManagerWithoutAUsableMaster)
{
    // Without this database FileManage stops with a critical box before it reaches the file
    // manager, hence the count of 0 below.
    std::filesystem::remove(folder.Folder("master") + "Vrk33.mdb");
    prompts.AnswerMsgBox("マスターファイルが見つかりません。", vb::vbOK);
    Open(folder.MakeProject("a.vrk", Header("A", "1000000")));
    EXPECT_EQ(managerShown, 0);
    EXPECT_EQ(prompts.ShownPrompts().back().style, vb::vbCritical);
    EXPECT_EQ(App().CurrentBukkenFile, "");
}

// A header work file on disk before start-up stands for work left by an earlier run. It is saved
// to a new project file, 0001.vrk, but not opened, so the items stay off although all seven flags
// are done.
TEST(MainStart, LeftWorkFilesAreRecoveredBeforeTheMenuWindowAndEveryItemStartsOff)
{
    ShellFolder folder;
    ScriptedPrompts prompts;
    WriteHeaderFile(folder.Work(kHeaderWorkFile), Header("left", "1111111"));
    ShellFolder::PutText("TATEMONO.WK$", 260, 1, "LEFT");
    prompts.AnswerMsgBox("次のファイルに保存しました。", vb::vbOK);
    frmMain main;
    main.FirstActivation();
    EXPECT_EQ(main.RecoveredBukkenFile(), folder.Project("0001.vrk"));
    EXPECT_FALSE(IsBukkenOpen());
    EXPECT_FALSE(main.MenuItem("mnuSekkeiTatemono")->isEnabled());
    EXPECT_EQ(main.ProjectWindow()->NodeImage("F01"), 6);
}

TEST(MainStart, PlacementComesBackAtLeast800By600AndNeverMinimised)
{
    ShellFolder folder;
    // The saved size of 500 by 300 has to grow to 800 by 600, and the final 1 must not bring the
    // window up minimised.
    WritePrivateProfileString("Main", "Window", "30,40,500,300,1", App().IniFile);
    WritePrivateProfileString("Project", "Visible", "0", App().IniFile);
    frmMain main;
    EXPECT_EQ(main.size(), QSize(800, 600));
    EXPECT_FALSE(main.isMinimized());
    // Kept inside the work area.
    const QRect area = main.screen()->availableGeometry();
    // QRect::right() is left + width - 1, hence the + 1. On an area 1280 wide from 0 the limit is
    // 480 and x stays 30; on one 820 wide the limit is 20 and x becomes 20.
    EXPECT_EQ(main.x(), std::max(area.left(), std::min(30, area.right() + 1 - 800)));
    main.FirstActivation();
    EXPECT_FALSE(main.ProjectWindow()->isVisible()) << "Visible=0 starts with the menu window hidden";
    main.MenuItem("mnuViewProject")->trigger();
    EXPECT_TRUE(main.ProjectWindow()->isVisible());
    main.show();
    EXPECT_TRUE(main.close());
    // The 0 written at the start is replaced, because the menu window was visible when the program
    // closed.
    EXPECT_EQ(ShellFolder::ReadSetting("Project", "Visible"), "1");
}

TEST(WindowPlacement, SavedAndRestoredForSizableWindowsPositionOnlyForFixedOnes)
{
    ShellFolder folder;
    QWidget sizable;
    sizable.setGeometry(20, 30, 300, 200);
    // Writes left, top, width, height and a state under "Test"; the two loads below read this
    // entry.
    SaveFormPlacement(&sizable, App().IniFile, "Test");
    EXPECT_EQ(ShellFolder::ReadSetting("Test", "Window"), "20,30,300,200,0");

    QWidget restored;
    restored.setGeometry(0, 0, 100, 100);
    LoadFormPlacement(&restored, App().IniFile, "Test", true);
    EXPECT_EQ(restored.geometry(), QRect(20, 30, 300, 200));

    QWidget fixed;
    fixed.setFixedSize(120, 80);
    // With false only the position is taken: the window moves to 20,30 and keeps its 120 by 80
    // instead of the saved 300 by 200.
    LoadFormPlacement(&fixed, App().IniFile, "Test", false);
    EXPECT_EQ(fixed.geometry(), QRect(20, 30, 120, 80));

    QWidget untouched;
    untouched.setGeometry(5, 6, 70, 80);
    // A section without a saved entry leaves the window exactly as it was.
    LoadFormPlacement(&untouched, App().IniFile, "Missing", false);
    EXPECT_EQ(untouched.geometry(), QRect(5, 6, 70, 80));

    // A window larger than the work area goes to its top left corner.
    QWidget large;
    const QRect area = large.screen()->availableGeometry();
    large.setGeometry(area.left() + 50, area.top() + 50, area.width() + 10, 100);
    FitFormToWorkArea(&large);
    // Only the axis that does not fit moves: the width is 10 too large, so x goes to the left
    // edge, while the height of 100 fits and y keeps its offset of 50.
    EXPECT_EQ(large.pos(), QPoint(area.left(), area.top() + 50));
}

}  // namespace
