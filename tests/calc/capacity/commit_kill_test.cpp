// The heat-load and capacity commits killed before each of their file
// operations, in a child process: the next use of the work folder leaves one
// whole set of results (all old or all new) with the stage flags of that set,
// and nothing else beside it.
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/CommitJournal.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "tests/support/KillingResultOps.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using KillingOps = vrktest::KillingResultOps;

using Files = std::map<std::string, std::string>;

struct CommitCase {
    const char* name;
    const char* oldFlags;
    const char* newFlags;
    // The old files beside the header (plans 1 and 3 exist).
    Files old;
    // The temporaries the run wrote.
    Files temporaries;
    // The commit, through ops.
    std::function<bool(ResultFileOps&)> commit;
};

std::vector<CommitCase> Cases()
{
    const Files plans = {{"SYSTEM.WK1", "plan 1"}, {"SYSTEM.WK3", "plan 3"}};
    Files heatOld = plans, capacityOld = plans;
    for (const auto& [name, bytes] : Files{{"MAXFUKA1.WK$", "old rooms"},
                                           {"MAXFUKA2.WK1", "old plan 1"},
                                           {"MAXFUKA2.WK2", "old plan 2 (no plan: never touched)"},
                                           {"MAXFUKA2.WK3", "old plan 3"},
                                           {"最大熱負荷(室).txt", "old room listing"},
                                           {"最大熱負荷(系統).txt", "old system listing"},
                                           {"年間熱負荷(室).txt", "old annual listing"}})
        heatOld[name] = bytes;  // no heat-source listing yet
    for (const auto& [name, bytes] :
         Files{{"NETUYOU.WK1", "old sources 1"}, {"KUUYOU.WK1", "old handlers 1"}, {"KUUYOU.WK3", "old handlers 3"},
               {"SENTEI.WK1", "old choices 1"}})
        capacityOld[name] = bytes;  // plan 3 had no heat sources
    return {
        {"heat load", "1111100", "1111000", heatOld,
         {{"MAXFUKA1.TM$", "new rooms"},
          {"MAXFUKA2.TM1", "new plan 1"},
          {"MAXFUKA2.TM3", "new plan 3"},
          {"最大熱負荷(室).tmp", "new room listing"},
          {"最大熱負荷(系統).tmp", "new system listing"},
          {"最大熱負荷(熱源).tmp", "new source listing"}},
         [](ResultFileOps& ops) { return clsCalcNetuFuka({3, 4}, &ops).FixResultFiles(true); }},
        {"capacity", "1111110", "1111100", capacityOld,
         {{"NETUYOU.TM1", "new sources 1"},
          {"NETUYOU.TM3", "new sources 3"},
          {"KUUYOU.TM1", "new handlers 1"},
          {"KUUYOU.TM3", "new handlers 3"},
          {"SENTEI.TM1", "new choices 1"},
          {"SENTEI.TM3", "new choices 3"}},
         [](ResultFileOps& ops) { return clsCalcKikiYouryou({4, 5}, &ops).FixResultFiles(true); }},
    };
}

class CommitKillTest : public vrktest::ProjectFixture {
protected:
    // Header, old results and the run's temporaries.
    void Prepare(const CommitCase& c)
    {
        for (const auto& entry : fs::directory_iterator(Root() / "work")) fs::remove(entry.path());
        Build().Header(c.oldFlags);
        for (const auto& [name, bytes] : c.old) WriteFile(WorkPath(name), bytes);
        for (const auto& [name, bytes] : c.temporaries) WriteFile(WorkPath(name), bytes);
    }
    Files Snapshot() const
    {
        Files files;
        for (const auto& entry : fs::directory_iterator(Root() / "work"))
            files[entry.path().filename().string()] = ReadFile(entry.path());
        return files;
    }
    // Runs the commit in a child killed before operation killAt; false when
    // the commit ended before it.
    static bool KilledAt(const CommitCase& c, int killAt)
    {
        const pid_t child = ::fork();
        if (child == 0) {
            KillingOps ops(killAt);
            ::_exit(c.commit(ops) ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the commit failed in the child";
        return false;
    }
};

TEST_F(CommitKillTest, AKillBeforeAnyStepLeavesAllOldOrAllNewAfterTheNextUse)
{
    for (const CommitCase& c : Cases()) {
        Prepare(c);
        const Files before = Snapshot();
        Files old = before, renewed;
        for (const auto& [name, bytes] : c.temporaries) old.erase(name);
        {
            ScriptedPrompts prompts;
            ResultFileOps plain;
            ASSERT_TRUE(c.commit(plain));
            renewed = Snapshot();
        }
        Prepare(c);
        const std::string oldHeader = ReadFile(WorkPath(kHeaderWorkFile));
        ASSERT_NE(renewed.at(kHeaderWorkFile), oldHeader);

        int olds = 0, news = 0;
        int k = 1;
        for (; KilledAt(c, k); ++k) {
            SCOPED_TRACE(std::string(c.name) + " commit killed before step " + std::to_string(k));
            ScriptedPrompts prompts;
            // Undoing is told once; a commit past its final step ends silently.
            const bool undo = fs::exists(WorkPath(kCommitJournal));
            if (undo) prompts.AnswerMsgBox("前回の計算処理が途中で中断されていたため", vb::vbOK);
            RecoverWorkFolder();
            const Files after = Snapshot();
            if (after == old) {
                ++olds;
            } else {
                EXPECT_EQ(after, renewed);
                EXPECT_FALSE(undo);
                ++news;
            }
            Prepare(c);
        }
        // k lies past the last step: the child's commit ran to its end.
        EXPECT_EQ(Snapshot(), renewed);
        EXPECT_EQ(RecoverWorkFolder(), CommitRecovery::None);
        EXPECT_GT(olds, 10) << c.name;
        EXPECT_GT(news, 0) << c.name;
    }
}

}  // namespace
