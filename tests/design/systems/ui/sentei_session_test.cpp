// Whole sessions with the program's own windows: the project is opened, the
// heat-source systems window is opened from the menu, a plan is chosen or
// deleted, and the window is closed.
#include "core/ProjectFile.h"
#include "core/modVrkBukkenUtilities.h"
#include "design/systems/StoredClassCheck.h"
#include "design/systems/frmSecchiFloorDlg.h"
#include "design/systems/frmSystemSentei.h"
#include "platform/qt/vaSpread.h"
#include "shell/ShellDialogs.h"
#include "shell/ProjectOpenChecks.h"
#include "shell/ShellState.h"
#include "shell/WorkFormRegistry.h"
#include "shell/frmMain.h"
#include "shell/frmProject.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QAction>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QRadioButton>

namespace {

using namespace shelltest;

// Fixture for a whole session. A test first writes work files with build, then OpenProject packs
// and opens them, then OpenSystems shows the window and sets w and grid. Grid cells are addressed
// as plan, then row, so (2, 7) is row 7 of plan 2.
class SenteiSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearWorkForms();
        RegisterWorkForm("F02", [] { return new frmSystemSentei; });
        RegisterProjectOpenCheck(&AskStoredClassDifferences);
    }
    void TearDown() override
    {
        // The windows go first, while folder and prompts still stand. The dialog is then replaced
        // because its lambda holds this fixture, and the registries are emptied because they
        // outlive the test.
        main.reset();
        SetFileManagerDialog({});
        ClearWorkForms();
        ClearProjectOpenChecks();
    }
    // Packs what the builder wrote into WorkDir as the project file and opens it.
    void OpenProject()
    {
        WorkFileList list;
        InitWorkFileList(list, 0);
        path = folder.Project("本社ビル.vrk");
        ASSERT_TRUE(WriteBukkenFile(path, list));
        // With the builder's work files gone, whatever the windows show later must have come out
        // of the packed project file.
        ASSERT_TRUE(DeleteWorkFiles(list));
        SetFileManagerDialog([this](QWidget*, const std::string&) { return FileManagerAnswer{2, path}; });
        main = std::make_unique<frmMain>();
        ShowWindow(main.get());
        main->FirstActivation();
        main->FileManage();
        // The open checks have run by here, so a test that expects their boxes must script the
        // answers before calling OpenProject.
        ASSERT_EQ(App().CurrentBukkenFile, path);
    }
    void OpenSystems()
    {
        main->ProjectWindow()->ShowWorkForm("F02");
        ProcessEvents();
        // The cast gives null when no form or one of another class is current, which stops the
        // helper before grid is taken from it.
        w = qobject_cast<frmSystemSentei*>(CurrentWorkForm().data());
        ASSERT_NE(w, nullptr);
        grid = w->ssSystem;
    }
    bool Enabled(const char* item) const { return main->MenuItem(QString::fromLatin1(item))->isEnabled(); }
    bool Exists(const std::string& name) const { return fs::exists(folder.Work(name)); }
    // Reads the header from disk at each call, by zero-based byte. The seven digits given to
    // Header start at byte 190, so 191 is the second: '0' in "1000000", '1' in "1100000".
    char Flag(int at) const { return ReadFile(folder.Work("HEADER.WK$"))[at]; }

    ShellFolder folder;
    ScriptedPrompts prompts;
    vrktest::ProjectBuilder build;
    std::string path;
    std::unique_ptr<frmMain> main;
    // Borrowed from the open form: valid only until UnloadWorkForm succeeds.
    frmSystemSentei* w = nullptr;
    vaSpread* grid = nullptr;
};

}  // namespace

// Starts with only the first digit set and the air-conditioning menu item disabled; completing
// plan 1 must set the second digit and enable the item.
TEST_F(SenteiSession, AChosenPlanWithItsPositionCompletesTheStep)
{
    build.Header("1000000").Building(5, 1).Floor(4, -1, -1).Floor(1, 1, 1).Floor(2, 2, 2).Floor(3, 3, 5);
    OpenProject();
    EXPECT_TRUE(Enabled("mnuSekkeiNetugenSystem"));
    EXPECT_FALSE(Enabled("mnuSekkeiKuucyouSystem"));
    OpenSystems();
    auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isMaximized());

    const auto types = grid->ComboItems(1, 1);
    // The entry is found by its text, and its distance from the start of the list is the index to
    // pick.
    const auto chiller = std::find(types.begin(), types.end(), "空冷ヒートポンプチラー");
    ASSERT_NE(chiller, types.end());
    PickComboEntry(grid, 1, 1, static_cast<int>(chiller - types.begin()));
    EXPECT_EQ(grid->GetText(1, 1), "空冷ヒートポンプチラー");

    // The position in the dialog: the last floor it offers.
    std::string chosen;
    // Set up before the double click, since the dialog has come and gone by the time
    // DoubleClickCell returns; chosen carries the floor's text out of it.
    WhenModalShown([&](QWidget* d) {
        auto* dlg = qobject_cast<frmSecchiFloorDlg*>(d);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8("設置位置"));
        dlg->optFloor[0]->click();
        // With more than one entry, the last one differs from the first, so picking it is a real
        // choice.
        ASSERT_GT(dlg->cmbFloor->count(), 1);
        const int last = dlg->cmbFloor->count() - 1;
        dlg->cmbFloor->setCurrentIndex(last);
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test emits
        // it itself.
        emit dlg->cmbFloor->activated(last);
        chosen = dlg->cmbFloor->currentText().toStdString();
        ClickButton(dlg, "OK");
    });
    DoubleClickCell(grid, 1, 3);
    ASSERT_FALSE(chosen.empty());
    EXPECT_NE(grid->GetText(1, 3).find(" " + chosen), std::string::npos) << grid->GetText(1, 3);
    // Row 6 takes the same position without being edited.
    EXPECT_EQ(grid->GetText(1, 6), grid->GetText(1, 3));

    ASSERT_TRUE(main->ProjectWindow()->UnloadWorkForm()) << "a complete plan closes without asking";
    EXPECT_TRUE(CurrentWorkForm().isNull());
    EXPECT_EQ(Flag(191), '1');
    EXPECT_TRUE(Exists("SYSTEM.WK1"));
    EXPECT_TRUE(Enabled("mnuSekkeiKuucyouSystem"));
}

TEST_F(SenteiSession, AnIncompleteCloseAsksAndADeletedPlanGoesAtOnce)
{
    build.SmallProject().Header("1100000");
    // Plan 2 was saved with an ice tank that its heat source no longer offers.
    NetugenSystemRecord stale = vrktest::ProjectBuilder::Read<NetugenSystemRecord>("SYSTEM.WK1", 1);
    stale.ChikunetusouTypeID.SetInt(2);
    build.NetugenSystem(2, 1, stale);
    build.KuucyouSystem(2, 1, vrktest::ProjectBuilder::Read<KuucyouSystemRecord>("SYSTEM.WK1", 3));
    OpenProject();
    OpenSystems();
    // The stored tank is not among those offered, so the cell comes up empty and plan 2 counts as
    // incomplete, which makes the close ask.
    EXPECT_TRUE(grid->GetText(2, 7).empty());

    // No keeps the window: the unload reports false and the same form stays current.
    prompts.AnswerMsgBox("確定できないデータがあります。\r\n再編集せずに終了しますか?", vb::vbNo);
    EXPECT_FALSE(main->ProjectWindow()->UnloadWorkForm());
    EXPECT_EQ(CurrentWorkForm().data(), w);
    EXPECT_EQ(Flag(191), '1') << "nothing edited, nothing written";

    // The click makes plan 2 the active column, the one the Delete key then removes.
    ClickCell(grid, 2, 3);
    prompts.AnswerMsgBox("このプランを削除します。", vb::vbYes);
    PressKey(grid, Qt::Key_Delete);
    // The plan's file goes on the Yes itself, before the window is closed.
    EXPECT_FALSE(Exists("SYSTEM.WK2"));
    EXPECT_TRUE(Exists("SYSTEM.WK1"));

    // No answer is scripted here: with plan 2 gone, the complete plan 1 closes without a question.
    ASSERT_TRUE(main->ProjectWindow()->UnloadWorkForm());
    EXPECT_EQ(Flag(191), '1');
    EXPECT_FALSE(Exists("SYSTEM.WK2"));
    EXPECT_TRUE(Enabled("mnuSekkeiKuucyouSystem"));
}

// The five-storey office saved while the sample master gave its multi-split
// pair class 3 (today 5), opened as the user opens it.
TEST_F(SenteiSession, AProjectWithAnEarlierClassIsToldAtOpenAndNoChangesNothing)
{
    build.FiveStoreyOfficeProject().Header("1111111");
    prompts.AnswerMsgBox("プラン3 メインシステム (ビル用マルチ): 物件 3、マスター 5", vb::vbNo);
    OpenProject();
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    // The same single box also says that the results keep the earlier class.
    EXPECT_NE(prompts.ShownPrompts()[0].prompt.find("計算結果は以前の区分のままです。"), std::string::npos);
    // Read after the open, so the comparison covers the visit to the systems window and the close.
    const std::string packed = ReadFile(path);
    OpenSystems();
    EXPECT_EQ(grid->GetText(3, 1), "ビル用マルチ");
    ASSERT_TRUE(main->ProjectWindow()->UnloadWorkForm());
    ASSERT_TRUE(main->CloseBukkenFile());
    EXPECT_EQ(ReadFile(path), packed) << "the project file is not rewritten";
}

// Yes writes the master's class 5 over the stored 3 in plan 3's main system and clears the sixth
// header digit, turning "1111111" into "1111101".
TEST_F(SenteiSession, YesTakesTheClassAndResetsTheInitialCost)
{
    build.FiveStoreyOfficeProject().Header("1111111");
    prompts.AnswerMsgBox("マスターの区分に合わせますか?", vb::vbYes)
        .AnswerMsgBox("「イニシャルコスト計算」から計算をやり直してください。", vb::vbOK);
    OpenProject();
    EXPECT_EQ(vrktest::ProjectBuilder::Read<NetugenSystemRecord>("SYSTEM.WK3", 1).NetugenSystemKubunID.Int(), 5);
    EXPECT_EQ(ReadFile(folder.Work("HEADER.WK$")).substr(190, 7), "1111101");
    // The menu follows: the run is offered again, its results wait for it.
    EXPECT_TRUE(Enabled("mnuCostInitialCalc"));
    EXPECT_FALSE(Enabled("mnuCostInitial"));
    // Opened again, the project differs no more.
    ASSERT_TRUE(main->CloseBukkenFile());
    // The file dialog still answers with the same path. The count stays at two, the question and
    // the notice, only if the new class reached the project file.
    main->FileManage();
    EXPECT_EQ(prompts.ShownPrompts().size(), 2u);
}
