// "イニシャルコスト" (F22) offscreen: refusals, the plan list and arrows, the
// grid and its active cell, the hand-over to the breakdown editor, and the
// annual totals recomputed on close.
#include "cost/initial/frmInitialCost.h"

#include "base/FileErrorText.h"
#include "calc/frame/ResultFrame.h"
#include "core/clsCalcKeisuu.h"
#include "core/modFileBukken.h"
#include "core/records/CostResultRecords.h"
#include "platform/MessageService.h"
#include "platform/qt/vaSpread.h"
#include "tests/support/DamagedInitial.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <filesystem>
#include <memory>
#include <set>

namespace {

using V = InitialCostView;

// Fixture for the view alone: each test writes the project's files by hand, opens frmInitialCost
// over them and reads grid and files back. Message boxes are answered through prompts, so each
// expected answer has to be queued before the step that shows the box.
class InitialCostWindowTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        // The base comes first, because the master and header set up below belong to the project
        // it prepares.
        ProjectFixture::SetUp();
        UseSampleMaster();
        // The estimate not made yet, as these projects are built by hand.
        Build().Header("1111100");
    }
    void TearDown() override
    {
        // The factory is set on the class, not on one window, so it would outlive the test. The
        // lambda set by the last test captures a local by reference and must not be left for the
        // next test to call.
        frmInitialCost::SetUchiwakeFactory({});
        ProjectFixture::TearDown();
    }
    // Gives the plan one system record, which is enough to put it in the plan list. No estimate is
    // written, so a test can have a plan that is listed but has no INITIAL file.
    void Plan(int plan)
    {
        NetugenSystemRecord r;
        r.NetugenSystemKubunID.SetInt(1);
        Build().NetugenSystem(plan, 1, r);
    }
    // Column first, then row, in the order GetText takes them.
    static std::string Cell(frmInitialCost& w, int col, int row) { return w.ssInitialCost->GetText(col, row); }
    ScriptedPrompts prompts;
};

TEST_F(InitialCostWindowTest, RefusedWithoutPlansOrEstimatesAndNothingRecomputed)
{
    struct Case {
        bool plans;
        std::string message;
    };
    // The order of the cases matters: both run on the same project, and plan 1 added by the second
    // is not taken away again. The prompts add up too, hence one shown after the first round and
    // two after the second.
    for (const Case& c : {Case{false, ResultFrame::NoPlanText()}, Case{true, V::NoInitialText()}}) {
        if (c.plans) Plan(1);
        // Queued before the window is made, because the constructor itself shows the message.
        prompts.AnswerMsgBox(c.message, vb::vbOK);
        auto w = std::make_unique<frmInitialCost>();
        ASSERT_EQ(prompts.ShownPrompts().size(), c.plans ? 2u : 1u);
        EXPECT_EQ(prompts.ShownPrompts().back().prompt, c.message);
        EXPECT_EQ(prompts.ShownPrompts().back().title, "イニシャルコスト");
        // Masked, so that other style bits may be set beside the icon.
        EXPECT_EQ(prompts.ShownPrompts().back().style & vb::vbExclamation, vb::vbExclamation);
        EXPECT_TRUE(w->Refused());
        ShowWindow(w.get());
        ProcessEvents();
        EXPECT_FALSE(w->isVisible()) << "closes itself at once";
    }
    EXPECT_FALSE(std::filesystem::exists(WorkPath("SOUGOUP.WK1"))) << "a refused view recomputes nothing";
    EXPECT_FALSE(std::filesystem::exists(WorkPath("INITIAL.WK1")));

    // Once the estimate is complete, its file is missing: said so, with the run that makes it.
    UpdateHeader([](BukkenHeaderRecord& h) { h.StageFlag(5).SetText("1"); });
    const std::string missing = WorkPath("INITIAL.WK1") + "\r\n\r\nファイルが見つかりません。「イニシャルコスト計算」から計算をやり直してください。";
    prompts.AnswerMsgBox(missing, vb::vbOK);
    // Plan 1 is still there from the loop above, so the view gets past the check for plans and
    // reaches the missing file.
    auto w = std::make_unique<frmInitialCost>();
    EXPECT_EQ(prompts.ShownPrompts().back().prompt, missing);
    EXPECT_TRUE(w->Refused());
    // Looking for the file must not create it, or the next opening would find an empty estimate
    // instead of reporting a missing one.
    EXPECT_FALSE(std::filesystem::exists(WorkPath("INITIAL.WK1")));
}

TEST_F(InitialCostWindowTest, PlansOneAndThreeWithTheArrowsAndTheGrid)
{
    Plan(1);
    // Plan 2 is left out so that list index and plan number differ: index 1 is plan 3, which is
    // why the number is read from the item data.
    Plan(3);
    Build().InitialCostResults(1);
    // One type against the five of plan 1, so that switching plans has rows to clear; 400,000 +
    // 100,000 gives the 500,000 expected in the total row.
    Build().InitialKoujiWithLumps(3, 1, "機器設備工事", 400000, 100000);
    frmInitialCost w;
    ShowWindow(&w);
    ASSERT_EQ(w.cmbPlan->count(), 2);
    EXPECT_EQ(w.cmbPlan->itemText(0), QStringLiteral("プラン１"));
    EXPECT_EQ(w.cmbPlan->itemText(1), QStringLiteral("プラン３"));
    EXPECT_EQ(w.cmbPlan->itemData(1).toInt(), 3);
    EXPECT_FALSE(w.cmdArrow[0]->isEnabled());
    EXPECT_TRUE(w.cmdArrow[1]->isEnabled());
    EXPECT_EQ(Cell(w, 1, 1), "機器設備工事");
    EXPECT_EQ(Cell(w, 2, 1), "13,566,000");
    EXPECT_EQ(Cell(w, 3, 1), "") << "zero shows empty";
    EXPECT_EQ(Cell(w, 1, 11), "                 合  計");
    EXPECT_EQ(Cell(w, 4, 11), "18,782,000");
    EXPECT_TRUE(w.cmdUchiwake->isEnabled());
    EXPECT_TRUE(w.mnuFileUchiwake->isEnabled());
    EXPECT_EQ(w.ssInitialCost->ActiveCol(), 2);
    EXPECT_EQ(w.ssInitialCost->ActiveRow(), 1);
    // Cells that can be made active are locked as well: the amounts are only shown here, and
    // changed in the breakdown editor.
    EXPECT_TRUE(w.ssInitialCost->LockedAt(3, 4));
    EXPECT_TRUE(w.ssInitialCost->LockedAt(1, 11));

    // The active cell never reaches the name, the total column or rows past the types.
    for (const auto& [col, row] : std::vector<std::pair<int, int>>{{1, 2}, {4, 2}, {2, 6}, {3, 11}}) {
        // The active cell stands on column 2, row 1 throughout the loop, so a refused click shows
        // as no move at all.
        ClickCell(w.ssInitialCost, col, row);
        EXPECT_EQ(w.ssInitialCost->ActiveCol(), 2) << col << "," << row;
        EXPECT_EQ(w.ssInitialCost->ActiveRow(), 1) << col << "," << row;
    }
    // Row 5 is the last type of plan 1 and row 6 was refused above, so both sides of the limit are
    // tried.
    ClickCell(w.ssInitialCost, 3, 5);
    EXPECT_EQ(w.ssInitialCost->ActiveCol(), 3);
    EXPECT_EQ(w.ssInitialCost->ActiveRow(), 5);

    w.cmdArrow[1]->click();
    EXPECT_EQ(w.cmbPlan->currentIndex(), 1);
    EXPECT_TRUE(w.cmdArrow[0]->isEnabled());
    EXPECT_FALSE(w.cmdArrow[1]->isEnabled());
    EXPECT_EQ(Cell(w, 3, 1), "100,000");
    EXPECT_EQ(Cell(w, 1, 2), "") << "rows of the plan with more types are cleared";
    EXPECT_EQ(Cell(w, 2, 2), "");
    EXPECT_EQ(Cell(w, 4, 11), "500,000");
    // The active row was 5, which plan 3 does not have; the change of plan brings it back to row
    // 1.
    EXPECT_EQ(w.ssInitialCost->ActiveRow(), 1);
    EXPECT_TRUE(CloseWindow(&w));
}

TEST_F(InitialCostWindowTest, ClosingBringsEveryEstimatedPlansTotalsUpToDate)
{
    Plan(1);
    Plan(2);
    Build().InitialCostResults(1);
    clsCalcKeisuu keisuu;  // the project's coefficients, as a project has them
    // Only file names are collected. Closing may change what a file holds, but the set must come
    // out the same.
    const std::set<std::string> before = [&] {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(App().WorkDir)) names.insert(e.path().filename());
        return names;
    }();
    {
        frmInitialCost w;
        ShowWindow(&w);
        EXPECT_FALSE(w.cmbPlan->itemText(1).isEmpty()) << "plan 2 listed without its estimate";
        w.cmdArrow[1]->click();
        EXPECT_FALSE(w.cmdUchiwake->isEnabled());
        EXPECT_EQ(Cell(w, 1, 1), "");
        // Still blank while the window is open, which shows that the totals found below come from
        // the close.
        EXPECT_TRUE(Read<SougouPRecord>("SOUGOUP.WK1", 1).ShokiHiyou.IsBlank());
        EXPECT_TRUE(CloseWindow(&w));
    }
    EXPECT_EQ(Read<SougouPRecord>("SOUGOUP.WK1", 1).ShokiHiyou.Value(), 18782000);
    EXPECT_FALSE(Read<SougouPRecord>("SOUGOUP.WK1", 1).ShihonHi.IsBlank());
    std::set<std::string> after;
    for (const auto& e : std::filesystem::directory_iterator(App().WorkDir)) after.insert(e.path().filename());
    // Plan 2 has no estimate, so the close must pass it over without making files for it.
    EXPECT_EQ(after, before) << "no file is created";
}

TEST_F(InitialCostWindowTest, AnEstimateThatCannotBeReadKeepsTheWindowOpen)
{
    Plan(1);
    Plan(2);
    // A folder under the file's name exists but cannot be read as an estimate, which is a
    // different case from a missing file.
    std::filesystem::create_directory(WorkPath("INITIAL.WK1"));
    Build().InitialKoujiWithLumps(2, 1, "機器設備工事", 300000, 0);
    // The folder in the file's place, with its folder.
    prompts.AnswerMsgBox(NotRegularFileText(WorkPath("INITIAL.WK1")), vb::vbOK);
    frmInitialCost w;
    ShowWindow(&w);
    // Unlike a missing estimate, this is no refusal: plan 2 has a file of its own and can still be
    // shown.
    EXPECT_FALSE(w.Refused());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(Cell(w, 1, 1), "");
    w.cmdArrow[1]->click();
    EXPECT_EQ(Cell(w, 2, 1), "300,000");
    prompts.AnswerMsgBox("INITIAL.WK1", vb::vbOK);  // the totals cannot read plan 1 either
    EXPECT_TRUE(CloseWindow(&w));
}

TEST_F(InitialCostWindowTest, ClosingOverAnEstimateThatCannotBeReadWholeLeavesItsPlansTotals)
{
    Plan(1);
    Build().InitialCostResults(1);
    // The estimate done, as its run leaves it: its file not whole is damaged, not stale.
    UpdateHeader([](BukkenHeaderRecord& h) {
        for (int s : {3, 4, 5}) h.StageFlag(s).SetText("1");
    });
    clsCalcKeisuu keisuu;
    {
        // A first pass over the whole estimate: its close writes the totals that every damaged
        // round is compared with.
        frmInitialCost w;
        ShowWindow(&w);
        EXPECT_TRUE(CloseWindow(&w));
    }
    const std::string totals = ReadFile(WorkPath("SOUGOUP.WK1"));
    const std::string header = ReadFile(WorkPath("HEADER.WK$"));
    // Makes sure the reference holds real totals; otherwise the comparisons below could pass on a
    // file that was never filled in.
    ASSERT_EQ(Read<SougouPRecord>("SOUGOUP.WK1", 1).ShokiHiyou.Value(), 18782000);
    // Every damaged shape is made from this whole copy, so the damage does not build up from round
    // to round.
    const std::string initial = ReadFile(WorkPath("INITIAL.WK1"));
    // Also blank fields, cuts at record boundaries, a line dropped, a total changed.
    std::vector<std::pair<std::string, std::string>> shapes;
    for (const auto& [what, damaged] : vrktest::DamagedInitialFiles(initial)) shapes.emplace_back(what, damaged);
    for (auto& shape : vrktest::DamagedInitialShapes(initial, {1, 5, 10, 11, 13, 111, 300})) shapes.push_back(shape);
    for (const auto& [what, damaged] : shapes) {
        SCOPED_TRACE(what);
        WriteFile(WorkPath("INITIAL.WK1"), damaged);
        // Named as the view opens on it, and again as its totals are left.
        prompts.AnswerMsgBox(WorkPath("INITIAL.WK1") + "\r\n\r\nファイルが壊れているため読み込めません。「", vb::vbOK);
        // Two answers a round, in the order the boxes appear: one for the opening, one for the
        // close. This text stops earlier than the first and leaves the rest of the message open.
        prompts.AnswerMsgBox(WorkPath("INITIAL.WK1") + "\r\n\r\nファイルが壊れているため", vb::vbOK);
        {
            frmInitialCost w;
            ShowWindow(&w);
            EXPECT_TRUE(CloseWindow(&w));
        }
        EXPECT_EQ(ReadFile(WorkPath("SOUGOUP.WK1")), totals);
        EXPECT_EQ(ReadFile(WorkPath("HEADER.WK$")), header);
        // The damaged file itself must stay byte for byte, neither repaired nor rewritten by the
        // view.
        EXPECT_EQ(ReadFile(WorkPath("INITIAL.WK1")), damaged);
    }
}

// A stand-in for the breakdown editor: it notes what the view offered and,
// when it closes, stores a changed amount and hands the selection back.
class FakeUchiwake : public QWidget {
public:
    // The selection is copied at once, because the view's plan list stands on no entry while the
    // editor is open.
    explicit FakeUchiwake(InitialCostViewHost& host) : host_(host)
    {
        entry = host.SelectedEntry();
        row = host.ActiveRow();
        col = host.ActiveCol();
        plans = host.PlanEntries().size();
    }
    int entry, row, col;
    std::size_t plans;
    // By default the editor hands back entry 1 (plan 3 in the test below), row 1 and the main
    // column; a test may change these before closing it.
    int returnEntry = 1, returnRow = 1, returnCol = 2;

protected:
    // The order counts: the amount is stored first, because the view reads the plan afresh when it
    // comes back, then the selection is returned, and then the host is told that the child is
    // gone.
    void closeEvent(QCloseEvent* event) override
    {
        vrktest::ProjectBuilder().InitialKoujiWithLumps(3, 1, "機器設備工事", 450000, 100000);
        host_.ReturnSelection(returnEntry, returnRow, returnCol);
        host_.TerminateChild();
        event->accept();
    }

private:
    // Not owned: the view has to be alive when the editor closes, since closeEvent calls it.
    InitialCostViewHost& host_;
};

TEST_F(InitialCostWindowTest, TheBreakdownEditorGetsTheCellAndHandsItBack)
{
    Plan(1);
    Plan(3);
    Build().InitialCostResults(1);
    Build().InitialKoujiWithLumps(3, 1, "機器設備工事", 400000, 100000);
    Build().InitialKoujiWithLumps(3, 2, "配管設備工事", 0, 20000);
    // The floor areas plan 3's estimate wrote into its totals.
    Build().EditSougouP(3, [](SougouPRecord& r) {
        r.NobeYukaMenseki.SetInt(0);
        r.SecchiMenseki.SetInt(0);
    });
    // Declared before the window, so it outlives it. The view gets a plain pointer and the test
    // keeps ownership; opening a second editor replaces the first, which is closed by then.
    std::unique_ptr<FakeUchiwake> editor;
    frmInitialCost::SetUchiwakeFactory([&](InitialCostViewHost& host) -> QWidget* {
        editor = std::make_unique<FakeUchiwake>(host);
        editor->show();
        return editor.get();
    });
    frmInitialCost w;
    ShowWindow(&w);
    w.cmdArrow[1]->click();
    ClickCell(w.ssInitialCost, 3, 2);
    PressKey(w.ssInitialCost, Qt::Key_Return);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->entry, 1);
    EXPECT_EQ(editor->row, 2);
    EXPECT_EQ(editor->col, 3) << "the sub system";
    EXPECT_EQ(editor->plans, 2u);
    EXPECT_FALSE(w.isVisible()) << "the view hides while the editor is open";
    // With no entry selected, going back to entry 1 is a change of index even though it is the
    // same plan.
    EXPECT_EQ(w.cmbPlan->currentIndex(), -1);
    EXPECT_EQ(w.Uchiwake(), editor.get());

    // Back on plan 3, row 1, sub: the plan is read afresh.
    editor->returnCol = 3;
    editor->close();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Uchiwake(), nullptr);
    EXPECT_EQ(w.cmbPlan->currentIndex(), 1);
    // The file held 400,000 when the editor opened; 450,000 is what its close stored, so the grid
    // was really read again.
    EXPECT_EQ(Cell(w, 2, 1), "450,000");
    EXPECT_EQ(w.ssInitialCost->ActiveRow(), 1);
    EXPECT_EQ(w.ssInitialCost->ActiveCol(), 3);

    // Closing the view with the editor open stores the editor's block before the totals run.
    w.ssInitialCost->SetActiveCell(2, 1);
    DoubleClickCell(w.ssInitialCost, 2, 1);
    ASSERT_TRUE(w.Uchiwake());
    EXPECT_EQ(editor->col, 2);
    // Puts 1 yen in the file so that only a store by the second editor can bring 450,000 back.
    vrktest::ProjectBuilder().InitialKoujiWithLumps(3, 1, "機器設備工事", 1, 0);  // changed again by the editor's close
    EXPECT_TRUE(CloseWindow(&w));
    // 570,000 in all. Had the totals run before the editor stored its block, they would have come
    // to 1 + 0 + 20,000 = 20,001.
    EXPECT_EQ(Read<SougouPRecord>("SOUGOUP.WK3", 1).ShokiHiyou.Value(), 450000 + 100000 + 20000);
}

}  // namespace

