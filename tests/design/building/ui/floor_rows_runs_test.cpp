// A project of an earlier release whose floor rows hold storeys the building
// does not have: every run refuses to count them, naming the rows as the
// open does, before it reads any result; with the rows mended they run.
#include "base/VrkError.h"
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/FloorList.h"
#include "design/building/FloorDeletion.h"
#include "core/ScriptedProgress.h"
#include "cost/initial/RunNotices.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "cost/running/clsCalcRunningCost.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/RunToEstimate.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class FloorRowsRunsTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        Build().OfficeProject();
        ASSERT_TRUE(vrktest::RunToTheEstimate());
    }
};

// What the run said when it stopped, or that it went on.
std::string Refusal(CalcEngine& engine)
{
    ScriptedProgress progress;
    int16_t position = 1;
    try {
        engine.Calc(progress, 10, position);
    } catch (const VrkError& e) {
        return e.what();
    }
    return "(counted)";
}

TEST_F(FloorRowsRunsTest, NoRunCountsAStoreyTheBuildingDoesNotHave)
{
    // The 3-storey office with a 9F row drawn with rooms (a phantom from an
    // earlier release) and 2F stored a second time.
    Build().Floor(4, 9, 9).Floor(5, 2, 2);
    for (int n = 0; n < 3; ++n) Build().Room(4, 0, 1, "室" + std::to_string(n + 1));
    const std::string named = FloorRowsPastBuildingText(FindFloorRowsPastBuilding());
    EXPECT_EQ(named,
              "建物概要のフロアに、この建物にない階または他の行と重なる階の行があります。\r\n"
              "\r\n    9F (地上階数 3 階、地下階数 0 階の建物にない階)"
              "\r\n    2F (2F と重なっています)"
              "\r\n\r\nこれらの行を直すまで、熱負荷・機器容量・コストの計算はできません。"
              "「建物概要」で行の階を直すか行を削除するか、地上階数・地下階数を直してください。");
    const std::string results = ReadFile(WorkPath("MAXFUKA1.WK$")) + ReadFile(WorkPath("INITIAL.WK1"));

    clsCalcNetuFuka heatLoad;
    EXPECT_EQ(Refusal(heatLoad), named);
    clsCalcKikiYouryou capacity;
    EXPECT_EQ(Refusal(capacity), named);
    RunNotices notices;
    clsCalcInitialCost initial(&notices);
    EXPECT_EQ(Refusal(initial), named);
    {
        // The running cost shows what stopped it itself.
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox(named, vb::vbOK);
        clsCalcRunningCost running;
        EXPECT_EQ(Refusal(running), "(counted)");
        EXPECT_EQ(prompts.ShownPrompts().size(), 1u);
    }
    EXPECT_EQ(ReadFile(WorkPath("MAXFUKA1.WK$")) + ReadFile(WorkPath("INITIAL.WK1")), results) << "nothing written";

    // The rows gone (as the overview's deletion leaves the table, the 9F
    // row's rooms with it), every run counts the office's own storeys again.
    DeleteFloorInWorkFiles(4);
    TatemonoFloorRecord blank;
    ClearRecord(blank);
    for (int k = 3; k < 5; ++k) vrktest::ProjectBuilder::Write("TATEMONO.WK$", TatemonoFloorRecord::FirstRecord + k, blank);
    // Its save records the storeys the rows then span.
    TatemonoGaiyouRecord g = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
    g.MinFloor.SetInt(1);
    g.MaxFloor.SetInt(3);
    vrktest::ProjectBuilder::Write("TATEMONO.WK$", 1, g);
    EXPECT_TRUE(FindFloorRowsPastBuilding().empty());
    EXPECT_TRUE(vrktest::RunToTheEstimate());
}

}  // namespace
