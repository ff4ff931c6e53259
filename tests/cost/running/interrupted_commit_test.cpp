// Every run's commit killed part way, then the same run started again in the
// same work folder, as a user does once the program is back: the run finishes
// its own interrupted commit before it looks at its inputs, so it completes
// with the results a run that was never killed makes, and leaves no journal,
// temporary or backup beside them. Looked at first, a result the commit had
// moved to its backup looked missing ("NETUYOU.WK1 ファイルが見つかりません"
// after the initial cost's commit was killed at its third step), and the
// step that refusal named could never cure it.
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/CommitJournal.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "cost/running/RunningCostRun.h"
#include "platform/ScriptedMessages.h"
#include "tests/support/KillingResultOps.h"
#include "tests/support/OfficeChain.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

struct Run {
    const char* name;
    std::function<std::unique_ptr<CalcEngine>(ResultFileOps*)> make;
};

const Run kRuns[] = {
    {"熱負荷計算", [](ResultFileOps* ops) { return std::make_unique<clsCalcNetuFuka>(CalcStage{3, 4}, ops); }},
    {"機器容量計算", [](ResultFileOps* ops) { return std::make_unique<clsCalcKikiYouryou>(CalcStage{4, 5}, ops); }},
    {"イニシャルコスト計算", [](ResultFileOps* ops) { return std::make_unique<clsCalcInitialCost>(nullptr, ops); }},
    {"ランニングコスト計算", [](ResultFileOps* ops) { return std::make_unique<RunningCostRun>(ops); }},
};

class InterruptedCommitTest : public vrktest::OfficeChainFixture {
protected:
    void SetUp() override
    {
        OfficeChainFixture::SetUp();
        ScriptedMessages quiet([](const std::string&) {});
        ASSERT_TRUE(Run(*kRuns[3].make(nullptr)));  // every stage has its results
        start_ = Snapshot();
    }
    Files Snapshot() const
    {
        Files files;
        for (const auto& e : fs::directory_iterator(App().WorkDir)) files[e.path().filename().string()] = ReadFile(e.path());
        return files;
    }
    void Restore(const Files& files) const
    {
        for (const auto& e : fs::directory_iterator(App().WorkDir)) fs::remove_all(e.path());
        for (const auto& [name, bytes] : files) WriteFile(WorkPath(name), bytes);
    }
    // The run in a child killed before its commit's operation killAt; false
    // when the run ended before (the commit had fewer operations).
    static bool KilledAt(const ::Run& run, int killAt)
    {
        const pid_t child = ::fork();
        if (child == 0) {
            ScriptedMessages quiet([](const std::string&) {});
            vrktest::KillingResultOps ops(killAt);
            const std::unique_ptr<CalcEngine> engine = run.make(&ops);
            ::_exit(vrktest::RunAndCommit(*engine) ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run failed in the child";
        return false;
    }
    Files start_;
};

TEST_F(InterruptedCommitTest, ARunKilledInItsCommitCompletesWhenStartedAgain)
{
    for (const ::Run& run : kRuns) {
        SCOPED_TRACE(run.name);
        // What the run makes when nothing stops it, and how many file operations its commit takes.
        Restore(start_);
        vrktest::KillingResultOps counting(0);
        {
            ScriptedMessages quiet([](const std::string&) {});
            ASSERT_TRUE(Run(*run.make(&counting)));
        }
        const Files made = Snapshot();
        const int steps = counting.calls;
        ASSERT_GT(steps, 6);
        // The journal half written, the third step, and points across the moves
        // and the tidying after the commit's final step.
        const std::set<int> points = {1, 3, steps / 3, steps / 2, 2 * steps / 3, steps - 1, steps};
        for (int k : points) {
            SCOPED_TRACE("killed before step " + std::to_string(k) + " of " + std::to_string(steps));
            Restore(start_);
            ASSERT_TRUE(KilledAt(run, k));
            ScriptedMessages prompts([](const std::string&) {});
            std::string error;
            EXPECT_TRUE(vrktest::RunAndCommit(*run.make(nullptr), error)) << error;
            EXPECT_EQ(error, "");
            // At most the word that the interrupted commit was undone.
            for (const auto& shown : prompts.ShownPrompts())
                EXPECT_NE(shown.prompt.find("前回の計算処理が途中で中断されていたため"), std::string::npos) << shown.prompt;
            const Files after = Snapshot();
            EXPECT_TRUE(after == made);
            for (const auto& [name, bytes] : after) {
                EXPECT_EQ(name.find("COMMIT."), std::string::npos) << name;
                EXPECT_EQ(name.find(".BK"), std::string::npos) << name;
                EXPECT_EQ(name.find(".TM"), std::string::npos) << name;
            }
            for (const auto& [name, bytes] : made)
                if (after.count(name) && after.at(name) != bytes) ADD_FAILURE() << name << " differs";
        }
    }
}

}  // namespace
