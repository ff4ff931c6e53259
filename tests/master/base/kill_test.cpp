// A maintenance session killed at every step of its opening, store and
// write-back, and at random over 200 sessions in one folder: the master is
// always whole, the old or the new one, and edits never written back come
// back at the next start as a kept copy.
#include "core/modFileMaster.h"
#include "master/base/WorkingCopy.h"
#include "master/base/modVrkMasterUtility.h"
#include "platform/ScriptedMessages.h"
#include "tests/support/MasterFolder.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

namespace {

const char* const kHelper = VRK_BINARY_DIR "/tests/vrkm_kill_helper";

struct HelperRun {
    bool killed = false;
    int code = -1;
    std::string out;
};

HelperRun RunHelper(const std::string& dir, int killAt, int id, double value)
{
    HelperRun run;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return run;
    const std::string k = std::to_string(killAt), i = std::to_string(id), v = std::to_string(value);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], 1);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execl(kHelper, kHelper, dir.c_str(), k.c_str(), i.c_str(), v.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    char buffer[256];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) run.out.append(buffer, size_t(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The value of a coefficient, or a text when the file cannot be read.
dao::Value ValueIn(const std::string& path, int id)
{
    try {
        return MasterFolder::Coefficient(path, id);
    } catch (const dao::Error&) {
        return dao::Value("unreadable");
    }
}

std::set<std::string> KeptCopies(const MasterFolder& folder)
{
    std::set<std::string> kept;
    for (const std::string& name : folder.Named(".~db"))
        if (name != "Vrk33.~db") kept.insert(name);
    return kept;
}

// The master is whole: it passes the check.
void ExpectWholeMaster(const MasterFolder& folder)
{
    ASSERT_TRUE(folder.Exists(folder.Master()));
    std::string message;
    EXPECT_TRUE(CheckMasterFile(folder.Master(), message)) << message;
}

// Many runs flush many files: on a memory file system when there is one.
std::filesystem::path FastBase()
{
    std::error_code error;
    return std::filesystem::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0
               ? std::filesystem::path("/dev/shm")
               : std::filesystem::temp_directory_path();
}

int StepCount()
{
    MasterFolder folder(FastBase());
    const HelperRun run = RunHelper(folder.Dir(), -1, 1, 2.5);
    EXPECT_EQ(run.code, 0);
    return std::atoi(run.out.c_str());
}

}  // namespace

TEST(KilledSession, AtEveryStepTheMasterIsOldOrNewAndTheEditsComeBack)
{
    const int steps = StepCount();
    ASSERT_GT(steps, 15);
    const double edited = 7.75;
    for (int k = 0; k < steps; ++k) {
        SCOPED_TRACE("killed at step " + std::to_string(k));
        MasterFolder folder(FastBase());
        const std::string old = MasterFolder::Bytes(folder.Master());
        const HelperRun run = RunHelper(folder.Dir(), k, 1, edited);
        ASSERT_TRUE(run.killed) << run.code;

        ExpectWholeMaster(folder);
        const bool replaced = MasterFolder::Bytes(folder.Master()) != old;
        if (replaced) {
            // The new master: the old one with the one edit, nothing else.
            const std::string expected = folder.Dir() + "expected.db";
            std::ofstream(expected, std::ios::binary) << old;
            MasterFolder::SetCoefficient(expected, 1, edited);
            ScriptedMessages quiet([](const std::string&) {});
            EXPECT_TRUE(vrkm::CompareMasterDatabases(expected, folder.Master()));
        }
        // Edits stored in the copy but not written back.
        const bool pending = !replaced && folder.Exists(folder.Copy()) && ValueIn(folder.Copy(), 1) == dao::Value(edited);

        ScriptedMessages prompts([](const std::string&) {});
        vrkm::WorkingCopy next(folder.Dir());
        std::string message;
        ASSERT_TRUE(next.Open(message)) << message;
        const std::set<std::string> kept = KeptCopies(folder);
        EXPECT_EQ(kept.size(), pending ? 1u : 0u);
        if (pending && !kept.empty()) {
            EXPECT_EQ(ValueIn(folder.Dir() + *kept.begin(), 1), dao::Value(edited));
            ASSERT_FALSE(prompts.ShownPrompts().empty());
            EXPECT_NE(prompts.ShownPrompts().back().prompt.find("このファイルに残しました。"), std::string::npos);
        }
        const std::string before = MasterFolder::Bytes(folder.Master());
        EXPECT_TRUE(next.WriteBack());
        EXPECT_FALSE(folder.Exists(folder.Copy()));
        EXPECT_EQ(MasterFolder::Bytes(folder.Master()), before);
    }
}

TEST(KilledSession, TwoHundredRandomKillsInOneFolder)
{
    const int steps = StepCount();
    MasterFolder folder(FastBase());
    folder.UseSmallMaster();
    std::vector<int> ids;
    {
        dao::Database db(folder.Master(), true, true);
        dao::Recordset rs = db.OpenTable("CalcKeisuu");
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) ids.push_back(int(rs.Get("ID").ToLong()));
    }
    // What the master must hold: this file, or it with the last run's edit.
    const std::string reference = folder.Dir() + "reference.db";
    std::filesystem::copy_file(folder.Master(), reference);

    std::string masterBytes = MasterFolder::Bytes(folder.Master());
    std::mt19937 random(38);
    ScriptedMessages quiet([](const std::string&) {});
    // The edits of the runs so far that may sit in a copy not written back.
    std::vector<std::pair<int, double>> unsaved;
    int replaced = 0, kept = 0;
    for (int run = 0; run < 200; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const int id = ids[random() % ids.size()];
        const double value = double(random() % 100000) / 100;
        const int killAt = int(random() % (steps + 2));
        const std::set<std::string> keptBefore = KeptCopies(folder);

        const HelperRun result = RunHelper(folder.Dir(), killAt, id, value);
        ASSERT_TRUE(result.killed || result.code == 0) << result.code;
        const std::string bytes = MasterFolder::Bytes(folder.Master());
        if (bytes != masterBytes) {
            // Replaced: whole, and the reference with this run's edit.
            masterBytes = bytes;
            ExpectWholeMaster(folder);
            MasterFolder::SetCoefficient(reference, id, value);
            ASSERT_TRUE(vrkm::CompareMasterDatabases(reference, folder.Master()));
            ++replaced;
        }
        // A copy kept by this start holds the edit of an earlier run.
        for (const std::string& name : KeptCopies(folder))
            if (!keptBefore.count(name)) {
                const bool holdsAnEdit = std::any_of(unsaved.begin(), unsaved.end(), [&](const auto& edit) {
                    return ValueIn(folder.Dir() + name, edit.first) == dao::Value(edit.second);
                });
                EXPECT_TRUE(holdsAnEdit) << name;
                ++kept;
            }
        unsaved.emplace_back(id, value);
    }
    // Both outcomes happened, so the runs covered the write-back and the kept copies.
    EXPECT_GT(replaced, 0);
    EXPECT_GT(kept, 0);
    EXPECT_TRUE(quiet.ShownPrompts().empty());
}
