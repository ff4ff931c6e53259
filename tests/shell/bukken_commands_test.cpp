/*
 * Runs the project-file commands on real files: a packed project is unpacked into the work folder,
 * its records are edited directly, and the commands compare a signature of the work files to
 * decide whether to pack them again. The tests share the program-wide state in App(), the settings
 * file and the work folder, which a fresh ShellFolder sets up for each test. A killed run is
 * imitated by clearing CurrentBukkenFile while the work files stay behind, after which
 * DeleteLeftWorkFiles plays the next start. Answers to message boxes are scripted before the
 * command that shows them. A project must be made before it is opened, because MakeProject packs
 * through the same work folder and empties it.
 */
#include "shell/modBukkenFile.h"
#include "core/CommitJournal.h"
#include "core/ProjectFile.h"
#include "core/WorkFolderLock.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/FailingDisk.h"
#include "tests/support/ScriptedPrompts.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace {

using namespace shelltest;
namespace mb = modBukkenFile;

// Sets a file's modification time.
void SetModTime(const std::string& path, time_t seconds, long nanoseconds)
{
    // The first entry is the access time, the second the modification time; both get the same
    // value.
    const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    // A failed ASSERT leaves only this helper, so the calling test runs on, already marked as
    // failed.
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// An old time for a project file, so that any rewrite shows in its time.
void Age(const std::string& path)
{
    // This moment lies in 2001 with no nanoseconds, so a file written during the test cannot carry
    // it by chance. Tests compare with {1000000000, 0} to prove that a file was not rewritten.
    SetModTime(path, 1000000000, 0);
}

// Members are destroyed in reverse order, so folder goes last: it closes the work files, restores
// App() and deletes the folder tree after the prompts and the list are gone.
class BukkenCommands : public ::testing::Test {
protected:
    BukkenCommands() { InitWorkFileList(list, 0); }

    // Reads record 1 back and strips the spaces PutText padded it with, so "CHANGED" comes back
    // without the 253 blanks after it. For an all-blank record find_last_not_of gives npos, and
    // npos + 1 wraps to 0, which yields an empty string.
    std::string Building() const
    {
        int16_t f = OpenWorkFile(App().WorkDir + "TATEMONO.WK$", true, 260);
        std::string record;
        record.resize(260);
        GetRecordBytes(f, 1, record);
        CloseWorkFile(f);
        return record.substr(0, record.find_last_not_of(' ') + 1);
    }

    ShellFolder folder;
    WorkFileList list;
    ScriptedPrompts prompts;
};

TEST_F(BukkenCommands, SignatureCountsNonEmptyFilesPerGroupWithNanosecondTimes)
{
    WriteHeaderFile(folder.Work(kHeaderWorkFile), Header("t", "0000000"));
    ShellFolder::PutText("TATEMONO.WK$", 260, 1, "A");
    ShellFolder::PutText("SYSTEM.WK2", 50, 1, "P");
    // The times are set after all the writing, since a later write would replace them. The
    // different nanosecond parts tell the groups apart in the signature.
    SetModTime(folder.Work(kHeaderWorkFile), 1700000000, 5);
    SetModTime(folder.Work("TATEMONO.WK$"), 1700000000, 100);
    SetModTime(folder.Work("SYSTEM.WK2"), 1700000000, 7);

    const std::string first = mb::GetWorkFileDateTime(list);
    const std::string empty = "----/--/-- --:--:--.---------, 00, 0";
    // One building record of 260 bytes shows as count 01 and size 260. Only the fraction of the
    // time is compared, so the result does not depend on the time zone.
    EXPECT_NE(first.find(".000000100, 01, 260, " + empty + ", "), std::string::npos) << first;
    EXPECT_NE(first.find(".000000007, 01, 50, " + empty), std::string::npos) << first;

    // A rewrite within the same second as the remembered time still shows.
    SetModTime(folder.Work("TATEMONO.WK$"), 1700000000, 101);
    const std::string second = mb::GetWorkFileDateTime(list);
    EXPECT_NE(second, first);

    // An emptied file stops counting.
    std::filesystem::resize_file(folder.Work("SYSTEM.WK2"), 0);
    EXPECT_NE(mb::GetWorkFileDateTime(list).find(empty + ", " + empty + ", " + empty), std::string::npos);
}

TEST_F(BukkenCommands, OpeningAndClosingUnchangedDoesNotRewriteTheFileButRemembersIt)
{
    const std::string path = folder.MakeProject("site.vrk", Header("現場", "1000000"));
    // Aging comes after packing, which has just given the file a current time.
    Age(path);
    const std::string before = ReadFile(path);

    std::string notice;
    ASSERT_TRUE(mb::OpenBukkenFile(path, 2, list, notice));
    EXPECT_EQ(notice, "");
    EXPECT_EQ(App().CurrentBukkenFile, path);
    EXPECT_EQ(ShellFolder::ReadSetting("Main", "LastBukkenFile"), path);
    // Unpacking writes every work file anew, yet that must not count as a change; the signature to
    // compare with has to be taken after it.
    EXPECT_FALSE(mb::IsWorkFileChanged(list));

    // Opening has already stored the path, so the setting is blanked to prove that closing stores
    // it again.
    ShellFolder::WriteMain("LastBukkenFile", "");
    ASSERT_TRUE(mb::CloseBukkenFile(list));
    EXPECT_TRUE(SameTime(ModTime(path), {1000000000, 0})) << "an unchanged project is not packed";
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_EQ(ShellFolder::ReadSetting("Main", "LastBukkenFile"), path);
    EXPECT_EQ(App().CurrentBukkenFile, "");
    EXPECT_FALSE(IsBukkenOpen());
    EXPECT_FALSE(std::filesystem::exists(folder.Work("TATEMONO.WK$")));
}

// A work folder missing when the program started is held from its first use:
// the project opened there takes it, so that another copy is refused. When
// another copy took it first, this one unpacks nothing there and neither
// packs nor deletes anything of the other's.
TEST_F(BukkenCommands, AWorkFolderMissingAtStartIsHeldFromItsFirstUse)
{
    const std::string path = folder.MakeProject("site.vrk", Header("現場", "1000000"));
    const std::string work = App().WorkDir;
    std::filesystem::remove_all(work);
    // Hold succeeds on a missing folder without locking anything, which leaves the lock to be
    // taken when the project is opened.
    ASSERT_TRUE(ProgramWorkFolderLock().Hold(work)) << "missing at start: nothing to hold yet";
    std::filesystem::create_directory(work);  // made again while the program runs

    std::string notice;
    ASSERT_TRUE(mb::OpenBukkenFile(path, 2, list, notice));
    // A second lock object in the same process plays the other copy of the program.
    WorkFolderLock other;
    EXPECT_FALSE(other.Hold(work)) << "another copy is refused";
    ASSERT_TRUE(mb::CloseBukkenFile(list));
    // Released by hand so that the second half starts with no lock held on the folder.
    ProgramWorkFolderLock().Release();

    std::filesystem::remove_all(work);
    ASSERT_TRUE(ProgramWorkFolderLock().Hold(work));
    std::filesystem::create_directory(work);
    // The other copy takes the folder after it is made again and before this one first uses it; in
    // the reverse order this copy would win, as in the first half.
    ASSERT_TRUE(other.Hold(work));
    WriteHeaderFile(work + kHeaderWorkFile, Header("他の物件", "1000000"));  // the other copy's project
    ShellFolder::PutText("TATEMONO.WK$", 260, 1, "THEIRS");
    const std::string theirs = ReadFile(work + kHeaderWorkFile);
    const std::string before = ReadFile(path);
    prompts.AnswerMsgBox(WorkFolderInUseText(work), vb::vbOK);
    EXPECT_FALSE(mb::OpenBukkenFile(path, 2, list, notice));
    EXPECT_EQ(App().CurrentBukkenFile, "");
    EXPECT_TRUE(mb::CloseBukkenFile(list)) << "nothing of this copy's to close";
    // The notice is scripted once for the open and once for the clean-up, with none for the close
    // between them, which has nothing to report.
    prompts.AnswerMsgBox(WorkFolderInUseText(work), vb::vbOK);
    EXPECT_EQ(mb::DeleteLeftWorkFiles(list), "");
    EXPECT_EQ(ReadFile(work + kHeaderWorkFile), theirs);
    EXPECT_EQ(Building(), "THEIRS");
    EXPECT_EQ(ReadFile(path), before);
    // The program's lock outlives the test, and ShellFolder does not release it, so both locks are
    // let go here.
    other.Release();
    ProgramWorkFolderLock().Release();
}

TEST_F(BukkenCommands, AChangedRecordIsPackedAtClose)
{
    const std::string path = folder.MakeProject("site.vrk", Header("現場", "1000000"));
    Age(path);
    std::string notice;
    ASSERT_TRUE(mb::OpenBukkenFile(path, 2, list, notice));
    // The record keeps its length of 260 bytes, so count and size stay the same and only the
    // modification time can give the change away.
    ShellFolder::PutText("TATEMONO.WK$", 260, 1, "CHANGED");
    EXPECT_TRUE(mb::IsWorkFileChanged(list));
    ASSERT_TRUE(mb::CloseBukkenFile(list));
    EXPECT_FALSE(SameTime(ModTime(path), {1000000000, 0}));

    // Closing deleted the work files, so the text read after this reopening can only come from the
    // packed project.
    ASSERT_TRUE(mb::OpenBukkenFile(path, 2, list, notice));
    EXPECT_EQ(Building(), "CHANGED");
    ASSERT_TRUE(mb::CloseBukkenFile(list));
}

TEST_F(BukkenCommands, SaveWritesOnlyWhenChangedAndTakesTheNewSignature)
{
    const std::string path = folder.MakeProject("site.vrk", Header("現場", "1000000"));
    std::string notice;
    ASSERT_TRUE(mb::OpenBukkenFile(path, 2, list, notice));
    // Aged after the open, so both saves are judged against the same known time: the first must
    // leave it, the second must replace it.
    Age(path);
    EXPECT_TRUE(mb::SaveBukkenFile(list));
    EXPECT_TRUE(SameTime(ModTime(path), {1000000000, 0}));
    // Writing record 2 lengthens the file from 260 to 520 bytes.
    ShellFolder::PutText("TATEMONO.WK$", 260, 2, "FLOOR");
    EXPECT_TRUE(mb::SaveBukkenFile(list));
    EXPECT_FALSE(SameTime(ModTime(path), {1000000000, 0}));
    // A save must make the present signature the new reference; otherwise the project would go on
    // counting as changed and be packed again at close.
    EXPECT_FALSE(mb::IsWorkFileChanged(list));
    EXPECT_TRUE(IsBukkenOpen()) << "saving keeps the project open";
}

TEST_F(BukkenCommands, ANewProjectGetsTheMastersRoomUsesAndIsPackedEvenWithoutAnEdit)
{
    // A new project file is its header alone.
    const std::string path = folder.Project("0001.vrk");
    std::ofstream(path, std::ios::binary) << std::string(RecordImage(Header("新規", "0000000")));
    Age(path);
    std::string notice;
    // Passes 1 for a new project, where the tests of existing projects pass 2. Opening then also
    // fills in the room uses from the master.
    ASSERT_TRUE(mb::OpenBukkenFile(path, 1, list, notice));
    EXPECT_GT(std::filesystem::file_size(folder.Work("SHITUYOU.WK$")), 0u);
    // The filled-in room uses count as a change although nobody edited anything, so that closing
    // packs them into the project file.
    EXPECT_TRUE(mb::IsWorkFileChanged(list));
    ASSERT_TRUE(mb::CloseBukkenFile(list));
    // The packed file holds the names of its work files as plain text, so finding the name shows
    // that the room uses were stored.
    EXPECT_NE(ReadFile(path).find("SHITUYOU.WK$"), std::string::npos);
}

TEST_F(BukkenCommands, ANewProjectWhoseSetUpFailsStaysOpenAfterTheMessage)
{
    // Without the master the room uses cannot be fetched, while the project file itself is still
    // readable.
    std::filesystem::remove(folder.Folder("master") + "Vrk33.mdb");
    const std::string path = folder.Project("0001.vrk");
    std::ofstream(path, std::ios::binary) << std::string(RecordImage(Header("新規", "0000000")));
    prompts.AnswerMsgBox("", vb::vbOK);
    std::string notice;
    // The open still reports success: a failed set-up costs a message, not the project.
    ASSERT_TRUE(mb::OpenBukkenFile(path, 1, list, notice));
    EXPECT_EQ(prompts.ShownPrompts().back().style, vb::vbCritical);
    EXPECT_TRUE(IsBukkenOpen());
    EXPECT_EQ(App().CurrentBukkenFile, path);
}

TEST_F(BukkenCommands, AFailedPackKeepsTheProjectOpenAndChanged)
{
    const std::string path = folder.MakeProject("site.vrk", Header("現場", "1000000"));
    std::string notice;
    ASSERT_TRUE(mb::OpenBukkenFile(path, 2, list, notice));
    ShellFolder::PutText("TATEMONO.WK$", 260, 1, "CHANGED");
    // Pointing the open project at a folder that does not exist makes the packing fail while the
    // work files stay intact.
    App().CurrentBukkenFile = folder.Folder("projects") + "missing/site.vrk";

    // Two boxes follow each other: the write error, answered with Abort, and then the notice that
    // the file was not saved.
    prompts.AnswerMsgBox("", vb::vbAbort);
    prompts.AnswerMsgBox("ファイルが保存できませんでした。", vb::vbOK);
    EXPECT_FALSE(mb::CloseBukkenFile(list));
    EXPECT_TRUE(IsBukkenOpen());
    // The reference signature must not move on a failed save, or a later close would take the edit
    // for saved and delete it.
    EXPECT_TRUE(mb::IsWorkFileChanged(list));
    EXPECT_EQ(Building(), "CHANGED");
    EXPECT_EQ(prompts.ShownPrompts().back().prompt,
              App().CurrentBukkenFile + "\r\n\r\nファイルが保存できませんでした。");
}

// A save onto a full disk: the first box names the project file and its
// folder, not only the title; the earlier file stays whole, no temporary is
// left, and the project stays changed so that a later save packs it.
TEST_F(BukkenCommands, ASaveOntoAFullDiskNamesTheProjectFileAndItsFolderInItsFirstBox)
{
    const std::string path = folder.MakeProject("site.vrk", Header("現場", "1000000"));
    const std::string packed = ReadFile(path);
    std::string notice;
    ASSERT_TRUE(mb::OpenBukkenFile(path, 2, list, notice));
    ShellFolder::PutText("TATEMONO.WK$", 260, 1, "CHANGED");

    prompts.AnswerMsgBox("ディスクの空き容量が不足しています。", vb::vbAbort);
    prompts.AnswerMsgBox("ファイルが保存できませんでした。", vb::vbOK);
    {
        // The full disk lasts only for this block, so the save further down can succeed.
        vrktest::FullWorkDisk full;
        EXPECT_FALSE(mb::SaveBukkenFile(list));
    }
    const auto& shown = prompts.ShownPrompts();
    // ASSERT rather than EXPECT, since the lines below index the list and would read past its end
    // if a box were missing.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, "site.vrkの保存");
    EXPECT_EQ(shown[0].prompt, "ディスクの空き容量が不足しています。\r\n\r\nファイル: " + path +
                                   "\r\nフォルダー: " + App().BukkenDir);
    EXPECT_EQ(ReadFile(path), packed);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(App().BukkenDir), {}), 1) << "no temporary left";
    EXPECT_TRUE(mb::IsWorkFileChanged(list));

    ASSERT_TRUE(mb::SaveBukkenFile(list));
    ASSERT_TRUE(mb::CloseBukkenFile(list));
    ASSERT_TRUE(mb::OpenBukkenFile(path, 2, list, notice));
    EXPECT_EQ(Building(), "CHANGED");
}

TEST_F(BukkenCommands, AFileThatCannotBeReadLeavesNoProjectOpen)
{
    const std::string path = folder.Project("foreign.vrk");
    // The bytes hold no valid project header, so reading is refused.
    std::ofstream(path, std::ios::binary) << std::string(256, 'x');
    prompts.AnswerMsgBox("ファイルが読み込めませんでした。", vb::vbOK);
    std::string notice;
    EXPECT_FALSE(mb::OpenBukkenFile(path, 2, list, notice));
    EXPECT_FALSE(IsBukkenOpen());
    EXPECT_EQ(App().CurrentBukkenFile, "");
    EXPECT_EQ(prompts.ShownPrompts().back().style, vb::vbExclamation);
}

TEST_F(BukkenCommands, UnsavedWorkLeftByAKilledRunComesBackAsARecoveryFile)
{
    const std::string path = folder.MakeProject("site.vrk", Header("現場", "1000000"));
    const std::string packed = ReadFile(path);
    std::string notice;
    ASSERT_TRUE(mb::OpenBukkenFile(path, 2, list, notice));
    ShellFolder::PutText("TATEMONO.WK$", 260, 1, "UNSAVED");
    // The run ends here without closing; the next start knows no open file.
    App().CurrentBukkenFile.clear();

    prompts.AnswerMsgBox("次のファイルに保存しました。", vb::vbOK);
    const std::string recovered = mb::DeleteLeftWorkFiles(list);
    // A name without a trailing number gets ~2, so site.vrk leads to site~2.vrk in the same
    // folder.
    EXPECT_EQ(recovered, folder.Project("site~2.vrk"));
    EXPECT_NE(prompts.ShownPrompts().back().prompt.find(recovered), std::string::npos);
    EXPECT_FALSE(IsBukkenOpen());
    EXPECT_FALSE(std::filesystem::exists(folder.Work("TATEMONO.WK$")));
    EXPECT_EQ(ReadFile(path), packed) << "the project file itself is left as it was";

    ASSERT_TRUE(mb::OpenBukkenFile(recovered, 2, list, notice));
    EXPECT_EQ(Building(), "UNSAVED");
}

TEST_F(BukkenCommands, ACalculationKilledWhileReplacingItsResultsIsUndoneBeforeTheWorkIsKept)
{
    const std::string path = folder.MakeProject("site.vrk", Header("現場", "1111100"));
    std::string notice;
    ASSERT_TRUE(mb::OpenBukkenFile(path, 2, list, notice));
    // This result exists only in the work folder; it is the state that the undo has to bring back.
    ShellFolder::PutText("MAXFUKA1.WK$", 110, 1, "OLD LOADS");
    const std::string old = ReadFile(folder.Work("MAXFUKA1.WK$"));
    // Killed half way: the old result moved aside, the new one in its place,
    // the stage marked not done.
    std::filesystem::rename(folder.Work("MAXFUKA1.WK$"), folder.Work("MAXFUKA1.BK$"));
    ShellFolder::PutText("MAXFUKA1.WK$", 110, 1, "NEW LOADS");
    CommitJournal journal;
    // Stages count from 0: "1111100" has stages 3 and 4 done. The journal keeps their old value
    // '1', while the header written below, "1110000", shows both as not done, so the undo has to
    // set them from the journal.
    journal.Flag = 3;
    journal.NextFlag = 4;
    journal.OldFlag = journal.OldNextFlag = '1';
    journal.Files = {{"MAXFUKA1.WK$", false, true}};
    std::ofstream(folder.Work(kCommitJournal), std::ios::binary) << journal.Text();
    WriteHeaderFile(folder.Work(kHeaderWorkFile), Header("現場", "1110000"));
    App().CurrentBukkenFile.clear();

    // The undo is announced before the recovery file, as the restored results are what gets
    // packed.
    prompts.AnswerMsgBox("計算結果を計算前の状態に戻しました。", vb::vbOK);
    prompts.AnswerMsgBox("次のファイルに保存しました。", vb::vbOK);
    const std::string recovered = mb::DeleteLeftWorkFiles(list);
    ASSERT_NE(recovered, "");
    // No entry may remain, which covers the set-aside .BK$ file and the journal as well as the
    // ordinary work files.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Folder("work")), {}), 0);

    ASSERT_TRUE(mb::OpenBukkenFile(recovered, 2, list, notice));
    EXPECT_EQ(ReadFile(folder.Work("MAXFUKA1.WK$")), old);
    BukkenHeaderRecord header;
    ReadHeaderFile(folder.Work(kHeaderWorkFile), header);
    EXPECT_EQ(header.StageFlag(3).Text(), "1");
    EXPECT_EQ(header.StageFlag(4).Text(), "1");
}

TEST_F(BukkenCommands, UnsavedWorkThatCannotBeRecoveredStaysInTheWorkFolder)
{
    const std::string path = folder.MakeProject("site.vrk", Header("現場", "1000000"));
    std::string notice;
    ASSERT_TRUE(mb::OpenBukkenFile(path, 2, list, notice));
    ShellFolder::PutText("TATEMONO.WK$", 260, 1, "UNSAVED");
    ShellFolder::PutText("SYSTEM.WK1", 50, 1, "PLAN");
    App().CurrentBukkenFile.clear();
    // Maps each file name to its contents, so the comparison at the end catches a lost, added or
    // altered file.
    std::map<std::string, std::string> before;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Folder("work")))
        before[entry.path().filename().string()] = ReadFile(entry.path().string());

    // A project folder nobody can write into, even the superuser: a file stands where it should be.
    std::ofstream(folder.Folder("app") + "blocked") << "x";
    App().BukkenDir = folder.Folder("app") + "blocked/";
    prompts.AnswerMsgBox("パスが見つかりません。", vb::vbAbort);
    prompts.AnswerMsgBox("保存できませんでした。", vb::vbOK);
    EXPECT_EQ(mb::DeleteLeftWorkFiles(list), "");
    EXPECT_NE(prompts.ShownPrompts().back().prompt.find(App().WorkDir), std::string::npos) << "the user is told where";

    std::map<std::string, std::string> after;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Folder("work")))
        after[entry.path().filename().string()] = ReadFile(entry.path().string());
    EXPECT_EQ(after, before);
    // The work files stay the only copy of the unsaved edit, so the project must still count as
    // open.
    EXPECT_TRUE(IsBukkenOpen());
}

TEST_F(BukkenCommands, WorkFilesLeftUnchangedAreDeletedWithoutAWord)
{
    const std::string path = folder.MakeProject("site.vrk", Header("現場", "1000000"));
    std::string notice;
    ASSERT_TRUE(mb::OpenBukkenFile(path, 2, list, notice));
    // Nothing was edited after the open, so the work files still match the remembered signature
    // and may go without a recovery file.
    App().CurrentBukkenFile.clear();
    EXPECT_EQ(mb::DeleteLeftWorkFiles(list), "");
    EXPECT_FALSE(IsBukkenOpen());
    // The single entry is site.vrk itself.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Folder("projects")), {}), 1);
}

TEST_F(BukkenCommands, RecoveryFilesAreNamedOnFromTheLastFileAndNeverTakeAnExistingName)
{
    const struct {
        const char* last;
        const char* taken;
        const char* expected;
    } cases[] = {
        {"", "", "0001.vrk"},
        {"Proj009.vrk", "", "Proj010.vrk"},
        {"0001.vrk", "0002.vrk", "0003.vrk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last);
        WriteHeaderFile(folder.Work(kHeaderWorkFile), Header("t", "0000000"));
        // Clearing the remembered signature makes the lone header count as unsaved work, so each
        // case leads to a recovery file.
        ShellFolder::WriteMain("WorkBukkenFileDateTime", "");
        ShellFolder::WriteMain("LastBukkenFile", c.last[0] ? folder.Project(c.last) : "");
        if (c.taken[0]) std::ofstream(folder.Project(c.taken)) << "x";
        prompts.AnswerMsgBox("次のファイルに保存しました。", vb::vbOK);
        EXPECT_EQ(mb::DeleteLeftWorkFiles(list), folder.Project(c.expected));
        // Empties the project folder so that a file from one case cannot occupy a name in the
        // next.
        for (const auto& entry : std::filesystem::directory_iterator(folder.Folder("projects")))
            std::filesystem::remove(entry.path());
    }
}

TEST_F(BukkenCommands, SameFileMeansTheSameFileNotTheSameLetters)
{
    const std::string path = folder.MakeProject("site.vrk", Header("現場", "1000000"));
    EXPECT_TRUE(mb::IsSameBukkenFile(path, path));
    // The detour through ".." spells the path differently but leads to the same file.
    EXPECT_TRUE(mb::IsSameBukkenFile(path, folder.Folder("projects") + "../projects/site.vrk"));
    // Names that differ only in case are different files here, so the comparison may not ignore
    // case.
    EXPECT_FALSE(mb::IsSameBukkenFile(path, folder.Project("SITE.vrk")));
    EXPECT_FALSE(mb::IsSameBukkenFile(path, ""));
}

}  // namespace
