// The initial-cost view's model: the opening checks, the plan list, the
// amounts of a plan with the total line, and the active cell's rule.
#include "InitialCostFixture.h"

#include "base/FileErrorText.h"
#include "base/VrkError.h"
#include "cost/initial/InitialCostView.h"

namespace initialtest {
namespace {

using V = InitialCostView;

class InitialCostViewTest : public vrktest::ProjectFixture {
protected:
    // Writes one heat-source system record so that the plan counts as set. It writes no estimate;
    // a test adds that separately, which lets a plan be listed without one.
    void Plan(int plan)
    {
        NetugenSystemRecord r;
        r.NetugenSystemKubunID.SetInt(1);
        Build().NetugenSystem(plan, 1, r);
    }
    V view;
};

TEST(InitialCostViewChecks, RefusalsAndThePlanList)
{
    // In both masks bit p - 1 stands for plan p, so 0b101 means plans 1 and 3.
    struct Case {
        int bits;
        int initialBits;
        std::string warning;
        std::vector<int> plans;
    };
    // In the second case plans 1 and 2 are set but only plan 3 has an estimate. An estimate of a
    // plan that is not set does not count, so the view refuses and lists nothing.
    const Case cases[] = {
        {0, 0, "熱源システム選定でプランが設定されていません。\r\nプランを設定してから処理を行って下さい。", {}},
        {0b011, 0b100, V::NoInitialText(), {}},
        {0b101, 0b001, "", {1, 3}},  // a plan without its estimate is listed too
        {0b111, 0b110, "", {1, 2, 3}},
    };
    for (const Case& c : cases) {
        V view;
        // No file is read: the first plan's estimate is missing on disk.
        EXPECT_EQ(view.Open(c.bits, [&](int p) { return (c.initialBits >> (p - 1)) & 1; }), c.warning) << c.bits;
        EXPECT_EQ(view.Refused(), !c.warning.empty());
        std::vector<int> plans;
        for (const ResultPlanEntry& e : view.Plans()) plans.push_back(e.Plan);
        EXPECT_EQ(plans, c.plans) << c.bits;
    }
    EXPECT_EQ(V::NoInitialText(), "コスト計算処理がされていません。\r\nコスト計算を行ってから処理を行って下さい。");
}

TEST(InitialCostViewChecks, AmountsShowThousandsAndZeroEmpty)
{
    struct Case {
        double value;
        const char* text;
    };
    // The twelve-digit amount does not fit a 32-bit integer, so the text has to be made from the
    // double without narrowing it.
    for (const Case c : {Case{0, ""}, Case{999, "999"}, Case{1234567, "1,234,567"}, Case{999999999999, "999,999,999,999"},
                         Case{-2500, "-2,500"}})
        EXPECT_EQ(V::AmountText(c.value), c.text) << c.value;
}

TEST_F(InitialCostViewTest, HandWorkedEstimateWithItsTotalLine)
{
    Plan(1);
    Build().InitialCostResults(1);
    Build().InitialKouji(1, 2, "配管設備工事", 1075000, 250000);  // a sub system's share
    Build().InitialUchiwake(1, 2, 2, 0, "工事一式", 1, 250000, 0, -1);
    ASSERT_EQ(view.Open(), "");
    EXPECT_EQ(view.KoujiCount(), 5);
    EXPECT_TRUE(view.UchiwakeEnabled());
    EXPECT_EQ(view.Plans().at(0).Text, "プラン１");
    // A sub amount of 0 shows as empty text, while the row's total still repeats the main amount.
    const std::vector<std::vector<std::string>> expected = {
        {"機器設備工事", "13,566,000", "", "13,566,000"},
        {"配管設備工事", "1,075,000", "250,000", "1,325,000"},
        {"ダクト設備工事", "1,980,000", "", "1,980,000"},
        {"自動制御設備工事", "1,330,000", "", "1,330,000"},
        {"電気設備工事", "831,000", "", "831,000"},
    };
    // View rows and columns count from 1 and the table from 0, hence the - 1 on both.
    for (int row = 1; row <= 5; ++row)
        for (int col = V::ColName; col <= V::ColTotal; ++col)
            EXPECT_EQ(view.CellText(row, col), expected[std::size_t(row - 1)][std::size_t(col - 1)]) << row << "," << col;
    for (int col = V::ColMain; col <= V::ColTotal; ++col) EXPECT_EQ(view.CellText(6, col), "") << col;
    EXPECT_EQ(view.CellText(V::TotalRow, V::ColName), "                 合  計");
    // 13,566,000 + 1,075,000 + 1,980,000 + 1,330,000 + 831,000 = 18,782,000; the single sub amount
    // of 250,000 brings the whole to 19,032,000.
    EXPECT_EQ(view.CellText(V::TotalRow, V::ColMain), "18,782,000");
    EXPECT_EQ(view.CellText(V::TotalRow, V::ColSub), "250,000");
    EXPECT_EQ(view.CellText(V::TotalRow, V::ColTotal), "19,032,000");

    // The active cell: main or sub amount of a construction type only.
    struct Move {
        int col, row;
        bool allowed;
    };
    // Row 6 is refused because only five types are loaded. A row of -1 means no cell and is
    // allowed whatever the column, whereas row 0 is refused.
    for (const Move m : {Move{2, 1, true}, Move{3, 5, true}, Move{1, 1, false}, Move{4, 1, false}, Move{2, 6, false},
                         Move{3, V::TotalRow, false}, Move{2, 0, false}, Move{-1, -1, true}, Move{2, -1, true}})
        EXPECT_EQ(view.CanMoveTo(m.col, m.row), m.allowed) << m.col << "," << m.row;
}

// Stepping goes from five types to none and then to one, so any row kept from the plan shown
// before would appear in a cell expected to be empty.
TEST_F(InitialCostViewTest, PlansWithFewerTypesOrNoEstimateShowNoLeftOvers)
{
    Plan(1);
    Plan(2);
    Plan(3);
    Build().InitialCostResults(1);
    Build().InitialKoujiWithLumps(3, 1, "機器設備工事", 500000, 0);
    ASSERT_EQ(view.Open(), "");
    EXPECT_EQ(view.KoujiCount(), 5);

    ASSERT_TRUE(view.Step(1));  // plan 2: no estimate
    EXPECT_EQ(view.ShownPlan(), 2);
    EXPECT_EQ(view.KoujiCount(), 0);
    EXPECT_FALSE(view.UchiwakeEnabled());
    EXPECT_EQ(view.CellText(1, V::ColName), "");
    EXPECT_EQ(view.CellText(V::TotalRow, V::ColTotal), "") << "no total line without types";
    EXPECT_FALSE(std::filesystem::exists(WorkPath("INITIAL.WK2"))) << "never an empty file that looks calculated";

    ASSERT_TRUE(view.Step(1));  // plan 3: one type
    EXPECT_EQ(view.KoujiCount(), 1);
    EXPECT_EQ(view.CellText(2, V::ColName), "");
    EXPECT_EQ(view.CellText(2, V::ColMain), "");
    EXPECT_EQ(view.CellText(V::TotalRow, V::ColTotal), "500,000");
    EXPECT_FALSE(view.NextEnabled());
    EXPECT_FALSE(view.Step(1));
    EXPECT_TRUE(view.PreviousEnabled());

    // No choice (the breakdown editor is open): the plan is read again on return.
    view.ChoosePlan(-1);
    EXPECT_EQ(view.SelectedPlan(), 0);
    EXPECT_EQ(view.ShownPlan(), -1);
    // The amount changes while no plan is shown, so 600,000 can only come from a new read; a kept
    // copy would still give 500,000.
    Build().InitialKoujiWithLumps(3, 1, "機器設備工事", 600000, 0);
    // The argument is a position in the plan list counted from 0, so 2 picks plan 3.
    view.ChoosePlan(2);
    EXPECT_EQ(view.CellText(V::TotalRow, V::ColTotal), "600,000");
}

TEST_F(InitialCostViewTest, AnEstimateThatCannotBeReadIsNamed)
{
    Plan(1);
    // A directory under the estimate's name exists but cannot be read as a file. That is an error,
    // unlike a missing estimate, which just shows an empty plan.
    std::filesystem::create_directory(WorkPath("INITIAL.WK1"));
    try {
        view.Open();
        FAIL() << "no error";
    } catch (const VrkError& e) {
        // The folder in the file's place, with its folder.
        EXPECT_EQ(std::string(e.what()), NotRegularFileText(WorkPath("INITIAL.WK1")) +
                                             "そのあと「イニシャルコスト計算」から計算をやり直してください。");
    }
    // The plan list is filled before the estimate is read, so it survives the exception, and a
    // failed read is not counted as a refusal.
    EXPECT_FALSE(view.Refused());
    EXPECT_EQ(view.Plans().size(), 1u);
    EXPECT_EQ(view.KoujiCount(), 0);
}

}  // namespace
}  // namespace initialtest
