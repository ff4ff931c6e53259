// The office's four runs, each started again on a full disk as a user meets
// it: the run frame shows the one error box, which names the file the run
// could not write and its folder; nothing is committed.
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "cost/initial/RunNotices.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "cost/running/RunningCostRun.h"
#include "tests/support/FailingDisk.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/RunEngine.h"
#include "tests/support/SampleTariffs.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WorkFolderBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Runs the four calculations once on a working disk, in the order heat load, capacity, initial
// cost, running cost, so that the work folder holds their results before the test body starts. The
// test then repeats each run under a simulated full disk, checking the error prompt and comparing
// the folder's bytes before and after. Engines come from factories because each calculation is run
// twice, with a new engine each time.
class FullDiskRunTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        Build().OfficeProject();
        // A fatal failure here ends SetUp, and gtest then skips the test body.
        ASSERT_TRUE(vrktest::RunThroughFrame(Heatload()));
        ASSERT_TRUE(vrktest::RunThroughFrame(Capacity()));
        ASSERT_TRUE(vrktest::RunThroughFrame(Initial()));
        vrktest::OfficeRunningCostChoices(Build());
        ASSERT_TRUE(vrktest::RunThroughFrame(Running()));
    }

    using MakeEngine = std::function<std::unique_ptr<CalcEngine>()>;
    static MakeEngine Heatload()
    {
        return [] { return std::make_unique<clsCalcNetuFuka>(); };
    }
    static MakeEngine Capacity()
    {
        return [] { return std::make_unique<clsCalcKikiYouryou>(); };
    }
    MakeEngine Initial()
    {
        // Captures this for notices_, so unlike the other factories it is not static and must not
        // outlive the fixture.
        return [this] { return std::make_unique<clsCalcInitialCost>(&notices_); };
    }
    static MakeEngine Running()
    {
        return [] { return std::make_unique<RunningCostRun>(); };
    }

    RunNotices notices_;
};

TEST_F(FullDiskRunTest, EachRunNamesTheFileItCouldNotWriteAndItsFolder)
{
    // The first temporary each run writes.
    const struct {
        const char* run;
        MakeEngine make;
        // Two runs share NETUYOU.TM1, so the trace with the run's name tells their failures apart.
        const char* file;
    } cases[] = {
        {"heat load", Heatload(), "MAXFUKA1.TM$"},
        {"capacity", Capacity(), "NETUYOU.TM1"},
        {"initial cost", Initial(), "NETUYOU.TM1"},
        {"running cost", Running(), "SOUGOUP.TM1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.run);
        // Taken afresh for each case, so a leftover from one run is not blamed on the next.
        const auto before = vrktest::WorkFolderBytes();
        ScriptedPrompts prompts;
        // Gives only the message's first sentence; the whole text is compared below.
        prompts.AnswerMsgBox("ディスクの空き容量が不足しています。", vb::vbOK);
        {
            // The inner scope ends the full disk before the folder is compared and the next case
            // starts.
            vrktest::FullWorkDisk full;
            EXPECT_FALSE(vrktest::RunThroughFrame(c.make));
        }
        // Fatal, because the checks below index the first prompt.
        ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
        EXPECT_EQ(prompts.ShownPrompts()[0].prompt, "ディスクの空き容量が不足しています。\r\n\r\nファイル: " +
                                                        WorkPath(c.file) + "\r\nフォルダー: " + App().WorkDir);
        EXPECT_EQ(prompts.ShownPrompts()[0].style, vb::vbCritical);
        EXPECT_EQ(vrktest::ChangedWorkFiles(before, vrktest::WorkFolderBytes()), std::vector<std::string>{})
            << "nothing committed, no temporary left";
    }
}

}  // namespace
