// The result-view frame as the cost views use it: refusals, plan list and fills.
#include "calc/frame/ResultFrame.h"

#include "tests/support/ProjectFixture.h"

#include <filesystem>
#include <vector>

namespace {

class CostFrameTest : public vrktest::ProjectFixture {};

TEST_F(CostFrameTest, RefusalsNameWhatIsMissing)
{
    struct Case {
        bool plans;
        const char* warning;
    };
    const Case cases[] = {
        {false, "熱源システム選定でプランが設定されていません。\r\nプランを設定してから処理を行って下さい。"},
        {true, "コスト計算処理がされていません。\r\nコスト計算を行ってから処理を行って下さい。"},
    };
    for (const Case& c : cases) {
        if (c.plans) Build().CostProject();
        for (int p : {1, 3}) std::filesystem::remove(WorkPath("ENERGY.WK" + std::to_string(p)));
        int fills = 0;
        ResultFrame f(ResultFrameKind::Cost, "ENERGY.WK", {nullptr, [&] { ++fills; }, nullptr});
        EXPECT_EQ(f.Open(), c.warning);
        EXPECT_TRUE(f.CancelOpen());
        EXPECT_EQ(fills, 0);
    }
}

TEST_F(CostFrameTest, APlanWithResultsOpensTheViewAndEveryExistingPlanIsListed)
{
    // Plans 1 and 3 exist and only plan 3 has its results: the view opens on plan 1.
    Build().CostProject();
    std::filesystem::remove(WorkPath("ENERGY.WK1"));
    std::vector<int> fills;
    ResultFrame* frame = nullptr;
    ResultFrame f(ResultFrameKind::Cost, "ENERGY.WK", {nullptr, [&] { fills.push_back(frame->SelectedPlan()); }, nullptr});
    frame = &f;
    EXPECT_EQ(f.Open(), "");
    ASSERT_EQ(f.Plans().size(), 2u);
    EXPECT_EQ(f.Plans()[1].Text, "プラン３");
    EXPECT_EQ(f.Plans()[1].Plan, 3);
    EXPECT_EQ(fills, std::vector<int>{1});
    // The plan on screen chosen again refills nothing; another plan refills once.
    f.ChoosePlan(0);
    EXPECT_EQ(fills, std::vector<int>{1});
    EXPECT_TRUE(f.Step(1));
    EXPECT_EQ(fills, (std::vector<int>{1, 3}));
    EXPECT_FALSE(f.NextEnabled(true));
    EXPECT_TRUE(f.PreviousEnabled(true));
    EXPECT_FALSE(f.Step(1));
    f.ChoosePlan(1);
    EXPECT_EQ(fills, (std::vector<int>{1, 3}));
}

}  // namespace
