// A floor's glass left open in the building overview while the row has
// windows: the overview used to accept it as complete and save the glass's
// kind as 0, and the heat-load run then stopped on it in runtime words. The
// overview now names it at its close with the step (the glass picked, or
// the windows taken away), and a project saved so before is named by the
// run in the windows' words with the same step; taken, the step cures.
#include "calc/heatload/frmCalcNetuFuka.h"
#include "tests/design/building/ui/RowChangeFixture.h"
#include "tests/support/WindowRuns.h"

#include <tuple>

namespace {

class GlassLeftOpenTest : public FloorRowsTest {
protected:
    // The school with 2F's glass left open, its windows kept (40 % south), as the overview saved it.
    void SchoolWithGlassLeftOpen()
    {
        School(2);
        Complete();
        Build().Header("1111000");
        const int n = TatemonoFloorRecord::FirstRecord + 1;
        TatemonoFloorRecord r = Read<TatemonoFloorRecord>("TATEMONO.WK$", n);
        ASSERT_EQ(r.FloorID.Int(), 2);
        r.Glass.HekitaiID.SetInt(0);
        r.Glass.HekitaiKigou.SetText("");
        r.Glass.K.SetText("");
        r.GlassName.SetText("");
        r.GlassSC.SetText("");
        r.GlassTypeID.SetText("");
        ProjectBuilder::Write("TATEMONO.WK$", n, r);
    }
    // The heat-load run from its window: whether it committed, what it said, the files it changed.
    static std::tuple<bool, std::string, std::vector<std::string>> HeatLoadRun()
    {
        return vrktest::RunFromWindowSaying([] { return new frmCalcNetuFuka; });
    }
    // What the close of the overview asks when it finds the overview incomplete.
    static std::string Unfinished(const std::string& field)
    {
        return "入力が確定していない所がありますが、終了しますか?\r\n\r\n" + field;
    }
};

constexpr const char* kGlassWanting =
    "フロア 2行目 (2～  2階) ガラス (窓面積率が入っていますが、ガラスが選ばれていません。"
    "ガラスの記号をダブルクリックしてガラスを選ぶか、窓面積率をすべて 0 にしてください)";

// Saved so by the earlier overview: the run names the room and its windows
// with the step, commits nothing and leaves its stage undone; the overview
// names the glass at its close; the glass picked there (G-1, the figures the
// school was built with), the run gives the school's loads.
TEST_F(GlassLeftOpenTest, TheRunNamesTheRoomWithItsStepAndTheGlassPickedCuresIt)
{
    School(2);
    Complete();
    const auto withGlass = HeatLoads();
    StartAgain();
    SchoolWithGlassLeftOpen();

    const auto [committed, said, changed] = HeatLoadRun();
    EXPECT_FALSE(committed);
    EXPECT_EQ(said.rfind("窓があるのにガラスが選ばれていない室があります。\n2F 室 ", 0), 0u) << said;
    EXPECT_NE(said.find("(窓面積率 40%)\n「建物概要」でこの室のフロアの行のガラスの記号をダブルクリックしてガラスを選ぶか、"
                        "窓面積率をすべて 0 にして保存してから、「熱負荷計算」からやり直してください。"),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find(RuntimeError::OutOfRange), std::string::npos) << said;
    EXPECT_EQ(changed, std::vector<std::string>{"HEADER.WK$"}) << "the heat-load stage undone alone";
    EXPECT_EQ(StageFlags(), "1110000");

    // The step: the overview closed, it names the glass; staying, the glass cell is where the user is.
    Open();
    prompts.AnswerMsgBox(Unfinished(kGlassWanting), vb::vbNo);
    EXPECT_FALSE(CloseWindow(w));
    EXPECT_EQ(prompts.ShownPrompts().back().prompt, Unfinished(kGlassWanting));
    EXPECT_EQ(Floor()->ActiveRow(), RowOf(2));
    EXPECT_EQ(Floor()->ActiveCol(), colGlassKigou);
    // Enter on it opens the picker; G-1 chosen.
    AnswerPicker(1);
    PickByEnter(Floor());
    EXPECT_EQ(Floor()->GetText(colGlassKigou, RowOf(2)), "G-1");
    EXPECT_TRUE(w->Model().CheckTatemonoEntry());
    Close(-1);
    EXPECT_EQ(Read<TatemonoFloorRecord>("TATEMONO.WK$", TatemonoFloorRecord::FirstRecord + 1).GlassTypeID.Int(), 1);

    const auto [cured, nothing, results] = HeatLoadRun();
    EXPECT_TRUE(cured) << nothing;
    ExpectSameLoads({ReadFile(WorkPath("MAXFUKA1.WK$")), ReadFile(WorkPath("MAXFUKA2.WK1"))}, withGlass);
}

// Typed so in the overview (a window ratio on a row whose glass is open):
// the close names it; the other way the step offers, the windows set to 0,
// closes complete, and the run takes the row without windows.
TEST_F(GlassLeftOpenTest, WindowsTypedWithoutGlassAreNamedAtTheCloseAndNoWindowsAreTaken)
{
    SchoolWithGlassLeftOpen();
    // The earlier overview's save, undone: the row without windows, as a user leaves it at first.
    const int n = TatemonoFloorRecord::FirstRecord + 1;
    TatemonoFloorRecord r = Read<TatemonoFloorRecord>("TATEMONO.WK$", n);
    for (auto& ratio : r.GlassMensekiRitu) ratio.SetText("");
    ProjectBuilder::Write("TATEMONO.WK$", n, r);

    Open();
    const int row = RowOf(2);
    TypeCell(Floor(), colMadoRitu + 2, row, "40");
    prompts.AnswerMsgBox(Unfinished(kGlassWanting), vb::vbNo);
    EXPECT_FALSE(CloseWindow(w));
    EXPECT_EQ(prompts.ShownPrompts().back().prompt, Unfinished(kGlassWanting));
    TypeCell(Floor(), colMadoRitu + 2, row, "0");
    EXPECT_TRUE(w->Model().CheckTatemonoEntry());
    Close(-1);
    EXPECT_EQ(Read<TatemonoFloorRecord>("TATEMONO.WK$", n).GlassTypeID.Int(), 0);

    const auto [committed, said, results] = HeatLoadRun();
    EXPECT_TRUE(committed) << said;
}

}  // namespace
