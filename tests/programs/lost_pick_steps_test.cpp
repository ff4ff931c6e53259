// A model the engineer picked in 空調機能力 that another plan's unit was
// given by the capacity run, deleted from the master: the estimate refuses,
// naming both units. The capacity run refuses while the pick is lost, so the
// words send the user to the pick first and to the capacity run after it;
// taken in that order, from the windows, every run commits.
#include "calc/capacity/LostModels.h"
#include "calc/capacity/frmKikiYouryou.h"
#include "tests/support/MainProgramFixture.h"
#include "tests/support/MasterRenumbering.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kAirHandler = 301;  // 020000, 空調機: 10, 20, 35, 50, 75, 100, 125, 150 kW

class LostPickStepsTest : public vrktest::MainProgramFixture {
protected:
    // The first row of 空調機能力's first page given the model of entry `entry` of its list, as a user picks it.
    void Pick(int entry)
    {
        ScriptedMessages answers([](const std::string&) {});
        auto* f16 = dynamic_cast<frmKikiYouryou*>(OpenedWorkForm("F16"));
        ASSERT_NE(f16, nullptr);
        ASSERT_GT(f16->Page().RowCount(), 0);
        ASSERT_TRUE(TryPickComboEntry(f16->Grid(), 3, 1, entry));
        ASSERT_TRUE(ClosedByItsButton());
    }
};

TEST_F(LostPickStepsTest, ThePickComesFirstAndTheStepsInThatOrderCure)
{
    OpenFieldProject("sendai-school-3f.vrk");
    ShowWindow(main.get());
    ASSERT_TRUE(EachRunFrom("D11", [&](const char* item, std::string& said) { return RunItem(item, said); }));
    Pick(5);  // 75 kW, the model plan 2's 1F unit has by its load
    Sql(vrktest::DeleteKikakuSql(kAirHandler, 5));

    // The models deleted after theirs move up: the question to bring them back, answered yes.
    std::string said;
    ASSERT_FALSE(RunItemAnswering("D21", said, "選んだ機種に戻しますか", vb::vbYes));
    const std::size_t lost = said.find(kLostModelsRefused);
    ASSERT_NE(lost, std::string::npos) << said;
    const std::string refusal = said.substr(lost);
    EXPECT_NE(refusal.find("「空調機能力」で入力した 75kW × 1 は、いまのマスターにありません"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("機器容量計算で選んだ 75kW × 1 は、いまのマスターにありません"), std::string::npos) << refusal;
    const std::size_t pick = refusal.find("「空調機能力」で、入力した機器の機種を選び直してください");
    const std::size_t run = refusal.find("そのあと「機器容量計算」から計算をやり直してください");
    ASSERT_NE(pick, std::string::npos) << refusal;
    ASSERT_NE(run, std::string::npos) << refusal;
    EXPECT_LT(pick, run) << refusal;
    // The capacity run first would refuse, naming the pick alone.
    ASSERT_FALSE(RunItem("D14", said));
    EXPECT_NE(said.find("「空調機能力」で、入力した機器の機種を選び直してください"), std::string::npos) << said;
    EXPECT_EQ(said.find("「機器容量計算」から"), std::string::npos) << said;

    // As worded: the pick (the 100 kW now at the deleted model's place), then the runs from the capacity run.
    Pick(5);
    EXPECT_TRUE(EachRunFrom("D14", [&](const char* item, std::string& s) { return RunItem(item, s); }));
    EXPECT_EQ(vrktest::StageFlags(), "1111111");
}

}  // namespace
