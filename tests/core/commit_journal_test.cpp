// The result commit's journal: its text, a damaged journal, and the load
// listings and left-overs going with the project's work files.
#include "core/CommitJournal.h"
#include "base/FileIO.h"
#include "base/VrkError.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The two flags differ from each other, as do the two old flags, so a journal read back with a
// pair swapped would show in the round trip below.
CommitJournal ExampleJournal()
{
    CommitJournal journal;
    journal.Flag = 3;
    journal.NextFlag = 4;
    journal.OldFlag = '1';
    journal.OldNextFlag = ' ';
    // The tests below rely on the second entry: they rename Files[1] and search the text for
    // MAXFUKA2, so keep its place and name.
    journal.Files = {{"MAXFUKA1.WK$", false, true},
                     {"MAXFUKA2.WK1", false, false},
                     {"最大熱負荷(室).txt", false, true},
                     {"年間熱負荷(室).txt", true, true}};
    return journal;
}

class WorkFolderTest : public vrktest::ProjectFixture {
protected:
    // Reads every entry of the work folder as a file and skips no directory, so take it before a
    // recovery puts a folder there. The map sorts by name, so the order in which the directory is
    // walked does not matter.
    std::map<std::string, std::string> Snapshot() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(Root() / "work"))
            files[entry.path().filename().string()] = ReadFile(entry.path());
        return files;
    }
    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (const auto& [name, bytes] : Snapshot()) names.insert(name);
        return names;
    }
};

}  // namespace

TEST(CommitJournalText, ReadsBackWhatItWrote)
{
    const CommitJournal journal = ExampleJournal();
    const auto read = CommitJournal::Parse(journal.Text());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Flag, 3);
    EXPECT_EQ(read->NextFlag, 4);
    EXPECT_EQ(read->OldFlag, '1');
    EXPECT_EQ(read->OldNextFlag, ' ');
    // An ASSERT, not an EXPECT, because the loop indexes both lists by the written journal's size.
    ASSERT_EQ(read->Files.size(), journal.Files.size());
    for (std::size_t i = 0; i < journal.Files.size(); ++i) {
        EXPECT_EQ(read->Files[i].Name, journal.Files[i].Name);
        EXPECT_EQ(read->Files[i].Derived, journal.Files[i].Derived);
        EXPECT_EQ(read->Files[i].HadOld, journal.Files[i].HadOld);
    }
}

TEST(CommitJournalText, AJournalNotWholeOrNamingAnotherFileIsRefused)
{
    const std::string text = ExampleJournal().Text();
    std::string altered = text;
    // One letter changes and the length stays, so only a check of the content can notice it.
    altered[text.find("MAXFUKA2")] = 'N';
    // This journal and the next two are written by Text() itself and not edited afterwards, so
    // each refusal must come from the value in it and not from a broken text.
    CommitJournal outside = ExampleJournal();
    outside.Files[1].Name = "../MAXFUKA2.WK1";
    CommitJournal plain = ExampleJournal();
    plain.Files[1].Name = "TATEMONO.DAT";
    CommitJournal badFlag = ExampleJournal();
    badFlag.Flag = 7;
    // The cut at a line's end stops before the first "result 0", so no half line gives it away.
    // The example needs at least one such entry: without it find gives npos, substr returns the
    // whole text and the case would fail.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"cut short", text.substr(0, text.size() - 5)},
        {"cut at a line's end", text.substr(0, text.find("result 0"))},
        {"a byte altered", altered},
        {"a name outside the work folder", outside.Text()},
        {"a name that is no result", plain.Text()},
        {"a flag out of range", badFlag.Text()},
        {"a line added after the check", text + "result 1 MAXFUKA2.WK3\n"},
    };
    for (const auto& c : cases) EXPECT_FALSE(CommitJournal::Parse(c.text)) << c.what;
}

TEST_F(WorkFolderTest, ADamagedJournalKeepsEveryBackupAndTheStageAndSaysWhere)
{
    const std::string text = ExampleJournal().Text();
    WorkFileList list;
    InitWorkFileList(list, 0);
    for (const char* journal : {kCommitJournal, kCommitJournalDone}) {
        SCOPED_TRACE(journal);
        // Each pass starts from an empty folder. The kept folder of the first pass would otherwise
        // be counted again in the second, where exactly one is expected.
        fs::remove_all(Root() / "work");
        fs::create_directories(Root() / "work");
        // A commit half way: one result replaced, one waiting in its temporary,
        // the stage the commit had marked not done.
        Build().Header("1110100");
        WriteFile(WorkPath("MAXFUKA1.WK$"), "new");
        WriteFile(WorkPath("MAXFUKA1.BK$"), "old");
        WriteFile(WorkPath("MAXFUKA2.WK1"), "old 1");
        WriteFile(WorkPath("MAXFUKA2.TM1"), "new 1");
        WriteFile(WorkPath("年間熱負荷(室).bak"), "old annual");
        // The last three bytes are missing, so the journal is there but cannot be read as a whole
        // one.
        WriteFile(WorkPath(journal), text.substr(0, text.size() - 3));
        const auto before = Snapshot();
        const std::string header = ReadFile(WorkPath(kHeaderWorkFile));

        ScriptedPrompts prompts;
        // The scripted text is only part of the message; the folder and the count that it also
        // carries are looked for further down.
        prompts.AnswerMsgBox(WorkPath(journal) + "\r\n\r\n計算結果の入替えの記録が壊れているため", vb::vbOK);
        EXPECT_EQ(RecoverWorkFolder(), CommitRecovery::Damaged);
        ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
        EXPECT_EQ(prompts.ShownPrompts()[0].style, vb::vbExclamation);
        std::vector<fs::path> kept;
        for (const auto& entry : fs::directory_iterator(Root() / "work"))
            if (entry.is_directory()) kept.push_back(entry.path());
        ASSERT_EQ(kept.size(), 1u);
        const std::string folder = kept[0].string() + "/";
        // rfind with position 0 matches at the start only, so this asks whether the folder's name
        // begins with kDamagedCommitFolder; what follows it is left open.
        EXPECT_EQ(kept[0].filename().string().rfind(kDamagedCommitFolder, 0), 0u);
        // The message names the folder and how many files it holds; every file is there as it was.
        const std::string& said = prompts.ShownPrompts()[0].prompt;
        EXPECT_NE(said.find(folder), std::string::npos) << said;
        // The three are the two backups and the waiting temporary. The journal is moved into the
        // same folder, as checked below, but is not in the count.
        EXPECT_NE(said.find("(3 個)"), std::string::npos) << said;
        for (const char* name : {"MAXFUKA1.BK$", "MAXFUKA2.TM1", "年間熱負荷(室).bak"}) {
            EXPECT_EQ(said.find(name), std::string::npos) << "named by the folder, not the file: " << name;
            EXPECT_EQ(ReadFile(folder + name), before.at(name)) << name;
        }
        EXPECT_EQ(ReadFile(folder + journal), before.at(journal));
        // Without a readable journal the commit is neither finished nor undone: the replaced
        // result stays new although its backup was there, and the waiting one stays old.
        EXPECT_EQ(ReadFile(WorkPath("MAXFUKA1.WK$")), "new");
        EXPECT_EQ(ReadFile(WorkPath("MAXFUKA2.WK1")), "old 1");
        EXPECT_EQ(ReadFile(WorkPath(kHeaderWorkFile)), header) << "the stage stays not done";

        // Told once; later uses, the project's close included, leave the kept files.
        EXPECT_EQ(RecoverWorkFolder(), CommitRecovery::None);
        EXPECT_EQ(ReadFile(WorkPath(kHeaderWorkFile)), header);
        ASSERT_TRUE(DeleteWorkFiles(list));
        // Still the one prompt from the first recovery: neither the second recovery nor the
        // deletion asked again.
        EXPECT_EQ(prompts.ShownPrompts().size(), 1u);
        for (const char* name : {"MAXFUKA1.BK$", "MAXFUKA2.TM1", "年間熱負荷(室).bak"})
            EXPECT_EQ(ReadFile(folder + name), before.at(name)) << name;
    }
}

TEST_F(WorkFolderTest, ALeftOverThatCannotBeDeletedIsNamedWithWhatToDo)
{
    WorkFileList list;
    InitWorkFileList(list, 0);
    Build().Header("1110000");
    // A directory with a file in it, under a backup's name: a plain remove fails on it whatever
    // rights the test runs with, so the failure does not depend on file permissions.
    fs::create_directory(WorkPath("MAXFUKA1.BK$"));
    WriteFile(WorkPath("MAXFUKA1.BK$") + "/inside", "kept");
    const std::string said = WorkPath("MAXFUKA1.BK$") + " を削除できません。";
    try {
        RecoverWorkFolder();
        // Reached only when nothing was thrown. It records the failure and lets the rest of the
        // test run.
        ADD_FAILURE() << "the folder was passed over";
    } catch (const VrkError& error) {
        const std::string text = error.what();
        EXPECT_EQ(text.rfind(said, 0), 0u) << text;
        EXPECT_NE(text.find("別の場所へ移すか削除してから"), std::string::npos) << text;
    }
    // The same obstacle met from DeleteWorkFiles is not thrown on to the caller: it is shown as a
    // message with the same beginning, and the call returns false.
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox(said, vb::vbOK);
    EXPECT_FALSE(DeleteWorkFiles(list));
    EXPECT_EQ(ReadFile(WorkPath("MAXFUKA1.BK$") + "/inside"), "kept");
}

TEST_F(WorkFolderTest, ListingsAndLeftOversGoWithTheWorkFilesAndNeverReachAnotherProject)
{
    WorkFileList list;
    InitWorkFileList(list, 0);
    Build().Header("1111000");
    WriteFile(WorkPath("MAXFUKA1.WK$"), "results");
    for (const char* listing : kLoadListingFiles) WriteFile(WorkPath(listing), "first project's listing");
    // One left-over of each kind: numbered and plain temporaries, a numbered backup and a
    // journal's own temporary name.
    for (const char* leftover : {"MAXFUKA2.TM1", "NETUYOU.BK3", "最大熱負荷(系統).tmp", "COMMIT.JT$"})
        WriteFile(WorkPath(leftover), "left over");
    ASSERT_TRUE(DeleteWorkFiles(list));
    EXPECT_EQ(Names(), std::set<std::string>{});

    // Listings a crash left beside no project, then another project opened.
    const std::string other = (Root() / "other.vrk").string();
    // The order matters: the project is saved and its work files cleared first, so the listings
    // planted next belong to no project when the other one is opened.
    Build().Header("1110000");
    ASSERT_TRUE(WriteBukkenFile(other, list));
    ASSERT_TRUE(DeleteWorkFiles(list));
    for (const char* listing : kLoadListingFiles) WriteFile(WorkPath(listing), "first project's listing");
    ScriptedPrompts prompts;
    std::string notice;
    ASSERT_TRUE(ReadBukkenFile(other, list, notice));
    EXPECT_EQ(Names(), std::set<std::string>{kHeaderWorkFile});
}

namespace {

// Runs work in a child traced by this process and kills it as it enters its
// system call number killAt (from 1). False when work ended before; nothing
// when the system refuses tracing.
std::optional<bool> KilledAtSystemCall(int killAt, const std::function<void()>& work)
{
    // The child has its own copy of the test's memory but works on the same folder on disk, so
    // what it leaves there is seen by the parent. It leaves through _exit, so the test program's
    // exit handlers do not run a second time.
    const pid_t child = ::fork();
    if (child == 0) {
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(3);
        ::raise(SIGSTOP);
        work();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that could not be traced has ended with code 3 instead of stopping at its SIGSTOP.
    if (!WIFSTOPPED(status)) return std::nullopt;  // tracing refused
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
    // The signal starts at 0, so the SIGSTOP the child raised for the handshake is not delivered
    // to it when it is resumed.
    int calls = 0, signal = 0;
    bool entering = true;
    for (;;) {
        ::ptrace(PTRACE_SYSCALL, child, nullptr, reinterpret_cast<void*>(static_cast<long>(signal)));
        signal = 0;
        ::waitpid(child, &status, 0);
        if (WIFEXITED(status) || WIFSIGNALED(status)) return false;
        // PTRACE_O_TRACESYSGOOD sets bit 0x80 on system call stops, which tells them from a real
        // SIGTRAP. The continue below also skips the flip of entering, since a signal's stop is no
        // half of a call.
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            signal = WSTOPSIG(status);  // the child's own signal goes through
            continue;
        }
        // Each call stops the child twice, on entry and on return, and only entries are counted.
        // With killAt 2 the stops are entry 1, return 1, entry 2, and the kill falls on the third.
        if (entering && ++calls == killAt) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return true;
        }
        entering = !entering;
    }
}

TEST_F(WorkFolderTest, AKillWhileAResultIsCopiedToItsTemporaryLeavesNothingAfterTheNextUse)
{
    // The copies the initial-cost and running-cost runs start their temporaries with.
    Build().Header("1111110");
    WriteFile(WorkPath("NETUYOU.WK1"), std::string(400, 'n'));
    WriteFile(WorkPath("SOUGOUP.WK2"), std::string(460, 's'));
    // A user's files that merely look alike.
    const std::map<std::string, std::string> alike = {{".notes.~txt", "notes"},
                                                      {".NETUYOU.TM1.~abc", "short"},
                                                      {".report.txt.~Ab12Cd", "not ours"},
                                                      {"NETUYOU.TM1.~Ab12Cd", "not hidden"},
                                                      {".NETUYOU.TM1.~Ab12Cd.old", "longer"}};
    for (const auto& [name, bytes] : alike) WriteFile(WorkPath(name), bytes);
    // Finds the hidden files named after the temporary: a dot, its name, ".~" and exactly six
    // characters more. The exact length keeps out the planted ".~abc" and ".~Ab12Cd.old".
    auto hidden = [&](const std::string& temporary) {
        std::vector<std::string> found;
        const std::string prefix = "." + temporary + ".~";
        for (const auto& entry : fs::directory_iterator(Root() / "work")) {
            const std::string name = entry.path().filename().string();
            if (name.size() == prefix.size() + 6 && name.rfind(prefix, 0) == 0) found.push_back(name);
        }
        return found;
    };
    for (const char* result : {"NETUYOU.WK1", "SOUGOUP.WK2"}) {
        const std::string temporary = TemporaryName(result);
        int left = 0, k = 1;
        // Kills one call later each time, until a child gets through its work; that run ends the
        // loop. Every step of the copy is so interrupted once, without knowing how many calls it
        // makes.
        for (;; ++k) {
            SCOPED_TRACE(std::string(result) + " killed at system call " + std::to_string(k));
            const auto killed = KilledAtSystemCall(k, [&] {
                fileio::ReplaceFile(WorkPath(temporary), fileio::ReadAll(WorkPath(result)));
            });
            if (!killed) GTEST_SKIP() << "this system does not allow tracing a child";
            if (!*killed) break;
            // Counted before the recovery, which has to remove these files.
            if (!hidden(temporary).empty()) ++left;
            EXPECT_EQ(RecoverWorkFolder(), CommitRecovery::None);
            EXPECT_EQ(hidden(temporary), std::vector<std::string>{});
            EXPECT_FALSE(fs::exists(WorkPath(temporary)));
            for (const auto& [name, bytes] : alike) EXPECT_EQ(ReadFile(WorkPath(name)), bytes) << name;
        }
        // Guards against a loop that proves nothing: were the copy never caught with its hidden
        // file on disk, the checks above would pass without testing the clean-up.
        EXPECT_GT(left, 2) << result << ": the kills never caught the copy half way";
        EXPECT_GT(k, 10);
        // The last child was not killed, so its finished temporary is still there.
        fs::remove(WorkPath(temporary));
    }
}

}  // namespace
