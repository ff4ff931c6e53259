// The running cost's check of the energy list's counts against a current
// estimate, on the office after its chain: what the estimate's own phases
// list without writing anything, the check's progress and its stop.
#include "core/ScriptedProgress.h"
#include "cost/initial/WholeInputs.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "cost/running/RunningCostRun.h"
#include "platform/ScriptedMessages.h"
#include "tests/support/OfficeChain.h"
#include "tests/support/WorkFolderBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kChecking = "機器台数の確認";
constexpr int kRooms = 3 * 20;  // the office's air-conditioned rooms

// The office; with a water tank on plan 1's main, whose works the estimate
// prices on the volume its heat-source phase works out.
class CountCheckTest : public vrktest::OfficeChainFixture, public ::testing::WithParamInterface<bool> {
protected:
    void ChangePlant() override
    {
        if (!GetParam()) return;
        NetugenSystemRecord main = Read<NetugenSystemRecord>("SYSTEM.WK1", SystemRecords::NetugenMain);
        main.ChikunetusouTypeID.SetInt(1);
        main.ChikunetuReiDanKubun.SetInt(3);
        Build().NetugenSystem(1, SystemRecords::NetugenMain, main);
    }
};

// The estimate's listing is byte for byte the list its run committed, made
// with one gauge step a phase and nothing in the work folder written.
TEST_P(CountCheckTest, TheEstimatesListingIsTheListItsRunWroteAndWritesNothing)
{
    const auto before = vrktest::WorkFolderBytes();
    clsCalcInitialCost estimate;
    ScriptedProgress progress;
    int16_t position = 1;
    std::array<std::string, 3> lists;
    const int16_t steps = clsCalcInitialCost::ListingGaugeCount();
    EXPECT_EQ(steps, 2 * clsCalcInitialCost::kPhaseCount);  // the main and the sub
    ASSERT_TRUE(estimate.ListEnergyUsers(progress, steps, position, lists));
    EXPECT_EQ(lists[0], ReadFile(WorkPath("RCCBLIST.WK1")));
    EXPECT_EQ(lists[1], "");
    EXPECT_EQ(lists[2], "");
    EXPECT_EQ(progress.GaugeCalls(), steps);
    EXPECT_EQ(vrktest::ChangedWorkFiles(before, vrktest::WorkFolderBytes()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Plants, CountCheckTest, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "WithATank" : "Office");
});

class CountCheckProgressTest : public vrktest::OfficeChainFixture {};

// The check shows each system's phases in turn, a gauge step each, and asks
// for the stop before each phase and before each room of the duct walk, so
// that no more than one phase or one room's ducts pass unasked. A stop at
// its first poll, in the walk or at its last ends the run with no word but
// the stop's and nothing committed.
TEST_F(CountCheckProgressTest, TheCheckShowsEachPhaseAndAStopAtAnyOfItsPollsCommitsNothing)
{
    const auto before = vrktest::WorkFolderBytes();
    // The message shown at each poll of a whole run.
    std::vector<std::string> polled;
    {
        RunningCostRun run;
        ScriptedProgress progress;
        progress.OnEvents([&] { polled.push_back(progress.Message()); });
        int16_t position = 1;
        const int16_t maximum = run.GetGaugeCount();
        ASSERT_TRUE(run.Calc(progress, maximum, position));
        run.FixResultFiles(false);
        // A gauge step for each of the check's phases, where none of its own was before.
        int steps = 0;
        std::string shown;
        for (const ScriptedProgress::Call& c : progress.Calls()) {
            if (c.kind == ScriptedProgress::Kind::Message) shown = c.text;
            if (c.kind == ScriptedProgress::Kind::Gauge && shown.rfind(kChecking, 0) == 0) ++steps;
        }
        EXPECT_EQ(steps, 2 * clsCalcInitialCost::kPhaseCount);
        EXPECT_EQ(EstimateCountsGaugeCount(), steps) << "the run's gauge counts them";
        std::vector<std::string> phases;
        for (const std::string& text : progress.Texts(ScriptedProgress::Kind::Message))
            if (text.rfind(std::string(kChecking) + " ", 0) == 0 && (phases.empty() || phases.back() != text))
                phases.push_back(text);
        std::vector<std::string> expected;
        for (const char* system : {"ﾒｲﾝ", "ｻﾌﾞ"})
            for (const char* phase : {"データ読込", "熱源機器", "空調機", "配管", "冷却塔", "ポンプ", "ダクト", "加湿器",
                                      "その他機器", "連動資材", "付帯工事", "データ書込"})
                expected.push_back(std::string(kChecking) + " プラン1, " + system + ": " + phase);
        EXPECT_EQ(phases, expected);
    }
    std::vector<int> checking;  // the check's polls, from 1
    int walk = 0;               // those in the main's duct walk
    for (std::size_t i = 0; i < polled.size(); ++i) {
        if (polled[i].rfind(kChecking, 0) != 0) continue;
        checking.push_back(int(i + 1));
        walk += polled[i] == std::string(kChecking) + " プラン1, ﾒｲﾝ: ダクト";
    }
    ASSERT_FALSE(checking.empty());
    EXPECT_GE(walk, kRooms);
    EXPECT_GE(checking.size(), std::size_t(2 * 2 * clsCalcInitialCost::kPhaseCount + kRooms));

    const struct {
        const char* what;
        int poll;
    } stops[] = {
        {"at the check's first poll", checking.front()},
        {"in the duct walk", checking[checking.size() / 4]},
        {"at the check's last poll", checking.back()},
    };
    for (const auto& stop : stops) {
        SCOPED_TRACE(stop.what);
        ScriptedMessages said([](const std::string&) {});
        RunningCostRun run;
        ScriptedProgress progress;
        progress.StopAtPoll(stop.poll);
        int16_t position = 1;
        EXPECT_FALSE(run.Calc(progress, run.GetGaugeCount(), position));
        EXPECT_FALSE(run.FixResultFiles(false));
        // Ended where it was asked, without going on to the next phase.
        EXPECT_EQ(progress.Message(), polled[std::size_t(stop.poll - 1)]);
        EXPECT_TRUE(said.ShownPrompts().empty());
        EXPECT_EQ(vrktest::ChangedWorkFiles(before, vrktest::WorkFolderBytes()), std::vector<std::string>{});
    }
}

}  // namespace
