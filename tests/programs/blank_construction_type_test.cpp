// A construction type the master names blank, of which the office's
// estimate prices lines (the duct work): the estimate names the master's
// row and which master to go back to, and commits nothing, so that no
// estimate every reader then calls damaged is written and the run is never
// asked for again in a loop; the name back in the master, the estimate and
// the running cost commit the intact figures.
#include "core/records/CostResultRecords.h"
#include "cost/initial/RunNotices.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "cost/running/RunningCostRun.h"
#include "platform/ScriptedMessages.h"
#include "tests/support/OfficeChain.h"
#include "tests/support/SqlRows.h"
#include "tests/support/WorkFolderBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class BlankConstructionTypeTest : public vrktest::OfficeChainFixture {};

TEST_F(BlankConstructionTypeTest, TheEstimateNamesTheMastersRowAndCommitsNothingUntilItIsNamedAgain)
{
    RunTheRunningCostByAnnualLoads();
    ASSERT_FALSE(HasFatalFailure());
    const SougouPRecord intact = Read<SougouPRecord>("SOUGOUP.WK1", 1);
    const std::string master = App().MasterDir + "Vrk33.mdb";
    const std::vector<std::string> name = SqlRows(master, "SELECT KoujiName FROM KoujiType WHERE KoujiID = 3");
    ASSERT_EQ(name, std::vector<std::string>{"ダクト設備工事"});
    SqlExec(master, "UPDATE KoujiType SET KoujiName = '' WHERE KoujiID = 3");
    // Asked twice, as a user asks again: refused alike, the folder as it was.
    for (int asked = 0; asked < 2; ++asked) {
        const auto before = vrktest::WorkFolderBytes();
        ScriptedMessages said([](const std::string&) {});
        RunNotices notices;
        clsCalcInitialCost estimate(&notices);
        std::string error;
        EXPECT_FALSE(vrktest::RunAndCommit(estimate, error));
        for (const auto& shown : said.ShownPrompts()) error += shown.prompt;
        EXPECT_NE(error.find("マスターの工事種別 3 の名前が空欄です。"), std::string::npos) << error;
        EXPECT_NE(error.find("「イニシャルコスト計算」をやり直してください。"), std::string::npos) << error;
        EXPECT_EQ(error.find("INITIAL"), std::string::npos) << error;
        EXPECT_EQ(vrktest::ChangedWorkFiles(before, vrktest::WorkFolderBytes()), std::vector<std::string>{});
    }
    // The step: the master's name back.
    SqlExec(master, "UPDATE KoujiType SET KoujiName = 'ダクト設備工事' WHERE KoujiID = 3");
    {
        ScriptedMessages said([](const std::string&) {});
        RunNotices notices;
        clsCalcInitialCost estimate(&notices);
        EXPECT_TRUE(Run(estimate));
        RunningCostRun running;
        EXPECT_TRUE(Run(running));
    }
    const SougouPRecord after = Read<SougouPRecord>("SOUGOUP.WK1", 1);
    EXPECT_EQ(after.ShokiHiyou.Value(), intact.ShokiHiyou.Value());
    EXPECT_EQ(after.EnergyHi.Value(), intact.EnergyHi.Value());
}

}  // namespace
