// The main program reading the master while the maintenance program writes
// it back, again and again: the reader finds the old or the new master, or
// the master in use, never a missing or damaged file.
#include "core/modFileBukkenInit.h"
#include "core/modFileMaster.h"
#include "core/modGlobal.h"
#include "master/base/WorkingCopy.h"
#include "platform/ScriptedMessages.h"
#include "tests/support/MasterFolder.h"

#include <poll.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace {

struct ReaderCounts {
    int whole = 0;    // checked and read
    int inUse = 0;    // refused while the maintenance program held it
    int failed = 0;   // missing or damaged: must never happen
    char lastFailure[200] = {};
};

// In a child process, until stop is readable: what Vrk does with the master
// when it starts and when it creates a project.
ReaderCounts ReadUntilStopped(int stop, const std::string& workDir)
{
    ReaderCounts counts;
    App().WorkDir = workDir;
    for (;;) {
        pollfd p{stop, POLLIN, 0};
        if (poll(&p, 1, 0) > 0) break;
        std::string message;
        bool ok = CheckMasterFile(App().MasterDir + "Vrk33.mdb", message);
        if (ok) {
            try {
                InitNewBukken();
            } catch (const dao::Error& e) {
                ok = false;
                message = e.what();
            } catch (const std::exception& e) {
                ok = false;
                message = e.what();
            }
        }
        if (ok)
            ++counts.whole;
        else if (message.find("使用中") != std::string::npos)
            ++counts.inUse;
        else {
            ++counts.failed;
            snprintf(counts.lastFailure, sizeof counts.lastFailure, "%s", message.c_str());
        }
        sched_yield();  // a gap between two reads, as between two of Vrk's steps
    }
    return counts;
}

}  // namespace

TEST(Interlock, AReaderNeverFindsTheMasterMissingOrDamagedDuringWriteBacks)
{
    MasterFolder folder;
    const std::string work = folder.Dir() + "work/";
    std::filesystem::create_directories(work);

    const int first = folder.FirstCoefficient();
    int stop[2], result[2];
    ASSERT_EQ(pipe(stop), 0);
    ASSERT_EQ(pipe(result), 0);
    const pid_t reader = fork();
    if (reader == 0) {
        close(stop[1]);
        close(result[0]);
        const ReaderCounts counts = ReadUntilStopped(stop[0], work);
        (void)!write(result[1], &counts, sizeof counts);
        _exit(0);
    }
    close(stop[0]);
    close(result[1]);

    // The maintenance program answers every question with its default
    // button: Retry while the reader has the master.
    ScriptedMessages answers([](const std::string&) {});
    int writeBacks = 0;
    for (int session = 0; writeBacks < 100 && session < 20000; ++session) {
        vrkm::WorkingCopy copy(folder.Dir());
        std::string message;
        if (!copy.Open(message)) {
            ASSERT_NE(message.find("使用中"), std::string::npos) << message;
            continue;  // started while the reader had the master
        }
        MasterFolder::SetCoefficient(folder.Copy(), first, 1000.0 + session);
        ASSERT_TRUE(copy.WriteBack());
        ++writeBacks;
    }
    close(stop[1]);
    ReaderCounts counts;
    ASSERT_EQ(read(result[0], &counts, sizeof counts), ssize_t(sizeof counts));
    close(result[0]);
    waitpid(reader, nullptr, 0);

    EXPECT_EQ(writeBacks, 100);
    EXPECT_EQ(counts.failed, 0) << counts.lastFailure;
    EXPECT_GT(counts.whole, 0);
    std::string message;
    EXPECT_TRUE(CheckMasterFile(folder.Master(), message)) << message;
    EXPECT_FALSE(folder.Exists(folder.Copy()));
}
