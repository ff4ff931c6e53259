// A heat-source combination's own machine taken out of its set by a keeper
// in the maintenance program's 「熱源システム部材」 (a water chiller, a
// multi-split outdoor unit, a water-source heat pump, an air-cooled
// heat-pump chiller), under a project of the users' finished on the whole
// master. The open names the row with the keeper's step, not a run; taken
// (the row put back in the same window), the project opens silent and the
// running cost commits what it did before. Run anyway, even from the heat
// loads: the estimate commits without the plant, saying why and who cures
// it, and the running cost reads what it wrote and refuses the plan with
// the same cause, never calling a file damaged or showing a path. What the
// estimate commits then is what a run from the heat loads commits, and the
// estimate's view looked at writes nothing. The keeper's step then gives
// another cause, the estimate as its step, and that taken gives the bytes
// the project gives on the whole master.
#include "tests/programs/steps/MaintenanceSteps.h"
#include "tests/support/MainProgramFixture.h"
#include "tests/support/WorkFolderBytes.h"
#include "tests/support/WindowRuns.h"
#include "tests/support/WorkFolderState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct SetCase {
    const char* name;
    const char* file;
    keeper::SetLists lists;
    const char* code;
    const char* machine;  // the category, as the catalogue names it
    int plan;
};

const SetCase kCases[] = {
    {"WaterChiller", "sendai-school-5f.vrk", {"水冷チラー", "電気", "蒸気ボイラ", "都市ガス"}, "000200", "水冷チラー", 1},
    {"MultiSplitOutdoorUnit", "fukuoka-hotel.vrk", {"ビル用マルチ", "電気", "ビル用マルチ", "電気"}, "001100",
     "ビル用マルチ室外機", 3},
    {"WaterSourceHeatPump", "niigata-office.vrk", {"水熱源ヒートポンプ", "電気", "蒸気ボイラ", "都市ガス"}, "001200",
     "水熱源ヒートポンプ", 2},
    {"AirCooledHeatPumpChiller", "sendai-school-3f.vrk",
     {"空冷ヒートポンプチラー", "電気", "空冷ヒートポンプチラー", "電気"}, "000100", "空冷ヒートポンプチラー", 1},
};

const char* const kRuns[] = {"D11", "D14", "D21", "D23"};

// The work folder but the load listings, which repeat the loads.
std::map<std::string, std::string> Results()
{
    std::map<std::string, std::string> files = vrktest::WorkFolderBytes();
    std::erase_if(files, [](const auto& f) { return f.first.find(".txt") != std::string::npos; });
    return files;
}

bool CallsAFileDamagedOrShowsAPath(const std::string& said)
{
    return said.find("壊れている") != std::string::npos || said.find(App().WorkDir) != std::string::npos;
}

class SetMachineTest : public vrktest::MainProgramFixture, public ::testing::WithParamInterface<SetCase> {
protected:
    bool Run(const char* item, std::string& said)
    {
        const bool committed = RunItemAnswering(item, said);
        EXPECT_FALSE(CallsAFileDamagedOrShowsAPath(said)) << item << ": " << said;
        return committed;
    }
    // The last boxes shown, to look at (the first case only).
    void Shots(const std::string& name) const
    {
        if (std::string(GetParam().code) == "000200") vrktest::ShotsOfBoxes(shown, name);
    }
    // From `first` on, each run in the user's order; true when all committed.
    bool RunFrom(const char* first)
    {
        return EachRunFrom(first, [this](const char* item, std::string& said) { return Run(item, said); });
    }
    // The row as the open and the runs name it.
    std::string Row() const
    {
        const SetCase& c = GetParam();
        return std::string("「熱源システム部材」 冷房 ") + c.lists[0] + " (" + c.lists[1] + ")、暖房 " + c.lists[2] + " (" +
               c.lists[3] + ") の " + c.machine;
    }
    std::string KeeperStep() const
    {
        return std::string("マスターメンテナンスを /V を付けて起動し、「熱源システム部材」でこの組合せに ") +
               GetParam().machine + " を加え直すか、この行のあるマスターに入れ替えてください。";
    }
};

TEST_P(SetMachineTest, NamedWithTheKeepersStepWhichCuresAndEveryStateTheEstimateCommitsIsReadWhole)
{
    const SetCase& c = GetParam();
    // The user's project finished on the whole master: what it holds.
    const std::string finished = CopyFieldProject(c.file, "finished.vrk");
    OpenProjectFile(finished);
    ASSERT_TRUE(RunFrom("D11"));
    const auto whole = Results();
    CloseProject();
    const std::string opened = (Root() / "projects" / "opened.vrk").string();
    const std::string ranAnyway = (Root() / "projects" / "ran-anyway.vrk").string();
    fs::copy_file(finished, opened);
    fs::copy_file(finished, ranAnyway);

    keeper::TakeOutOfSet(c.lists, c.code);

    // The open names the row and the keeper's step, and no run as the cure.
    std::string said = OpenProjectFile(opened);
    Shots("set-open");
    EXPECT_NE(said.find(Row() + ": イニシャルコスト計算で使った行が、いまのマスターにありません"), std::string::npos) << said;
    EXPECT_NE(said.find(KeeperStep()), std::string::npos) << said;
    EXPECT_EQ(said.find("から計算をやり直してください"), std::string::npos) << said;
    std::string ran;
    EXPECT_FALSE(Run("D23", ran));
    EXPECT_NE(ran.find(KeeperStep()), std::string::npos) << ran;
    CloseProject();
    // Taken: the row put back, the project opens silent and the running cost commits as before.
    keeper::PutIntoSet(c.lists, c.code);
    EXPECT_EQ(OpenProjectFile(opened), "");
    ASSERT_TRUE(RunFrom("D23"));
    EXPECT_EQ(vrktest::ChangedWorkFiles(whole, Results()), std::vector<std::string>{});
    CloseProject();

    // Run anyway on the master without it, from the estimate and then from the heat loads.
    keeper::TakeOutOfSet(c.lists, c.code);
    OpenProjectFile(ranAnyway);
    const std::string plan = "プラン" + std::to_string(c.plan) + " ﾒｲﾝ";
    std::map<std::string, std::string> fromTheEstimate;
    for (const char* first : {"D21", "D11"}) {
        SCOPED_TRACE(std::string("from ") + first);
        for (const char* item : kRuns) {
            if (std::string(item) < first) continue;
            const auto before = vrktest::WorkFolderBytes();
            const bool committed = Run(item, said);
            if (std::string(item) == "D21") {
                // Committed without the plant, saying why and who cures it.
                EXPECT_TRUE(committed) << said;
                Shots(std::string("set-d21-from-") + first);
                EXPECT_NE(said.find(plan + ": " + Row() + " がマスターにないため"), std::string::npos) << said;
                EXPECT_NE(said.find(KeeperStep()), std::string::npos) << said;
                EXPECT_NE(said.find(plan + " 熱源機 「熱源システム部材」のこの組合せに " + c.machine + " がないため"),
                          std::string::npos)
                    << said;
            } else if (std::string(item) == "D23") {
                // Read whole and refused with the same cause, writing nothing but its stage.
                EXPECT_FALSE(committed);
                Shots(std::string("set-d23-from-") + first);
                EXPECT_EQ(said, plan + " の熱源システムは、イニシャルコスト計算で機器・配管・ダクトが計上されていないため、"
                                       "ランニングコストを計算できません。\n" + Row() + " がマスターにありません。\n" +
                                    KeeperStep() + "そのあと「イニシャルコスト計算」からやり直してください。\n");
                std::vector<std::string> wrote = vrktest::ChangedWorkFiles(before, vrktest::WorkFolderBytes());
                std::erase(wrote, std::string(kHeaderWorkFile));
                EXPECT_EQ(wrote, std::vector<std::string>{});
            } else {
                EXPECT_TRUE(committed) << item << ": " << said;
            }
        }
        // The estimate's view looked at over the plant left out: its totals are those the estimate committed.
        const auto before = vrktest::WorkFolderBytes();
        {
            ScriptedPrompts quiet;
            ASSERT_NE(OpenedWorkForm("F22"), nullptr);
            EXPECT_TRUE(ClosedByItsButton());
        }
        EXPECT_EQ(vrktest::ChangedWorkFiles(before, vrktest::WorkFolderBytes()), std::vector<std::string>{});
        // What the estimate committed over the results of the whole master is what a run from the start
        // commits (no tank an earlier estimate sized stays in the capacities' file).
        if (std::string(first) == "D21") fromTheEstimate = Results();
        else EXPECT_EQ(vrktest::ChangedWorkFiles(fromTheEstimate, Results()), std::vector<std::string>{});
    }
    // Saved and opened again, nothing is named: the results are the master's.
    CloseProject();
    EXPECT_EQ(OpenProjectFile(ranAnyway), "");

    // The keeper's step: another cause, the estimate as its step, and that
    // taken gives what the whole master gives.
    keeper::PutIntoSet(c.lists, c.code);
    EXPECT_FALSE(Run("D23", said));
    Shots("set-d23-after-the-step");
    EXPECT_NE(said.find(Row() + ": イニシャルコスト計算のあとでマスターに加わった行です"), std::string::npos) << said;
    EXPECT_NE(said.find("「イニシャルコスト計算」から計算をやり直してください。"), std::string::npos) << said;
    ASSERT_TRUE(RunFrom("D21"));
    Shots("set-d23-cured");
    EXPECT_EQ(vrktest::ChangedWorkFiles(whole, Results()), std::vector<std::string>{});
    CloseProject();
}

INSTANTIATE_TEST_SUITE_P(Users, SetMachineTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SetCase>& info) { return std::string(info.param.name); });

}  // namespace
