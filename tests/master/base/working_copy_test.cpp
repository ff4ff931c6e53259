// The working copy: its opening, and the write-back at exit.
#include "master/base/WorkingCopy.h"
#include "master/base/modVrkMasterUtility.h"
#include "core/modFileBukken.h"
#include "tests/support/DatabaseHeldElsewhere.h"
#include "tests/support/MasterFolder.h"
#include "tests/support/ScriptedPrompts.h"

#include <sqlite3.h>

#include <filesystem>
#include <set>

using vrkm::WorkingCopy;

namespace {

// Nanoseconds count too, so a file rewritten within the same second is still noticed where the
// file system records such times.
bool SameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Real file steps, of which the named one fails a given number of times.
class FailingFiles : public vrkm::WorkingCopyFiles {
public:
    // Must match the name an override passes to Check letter for letter; any other text makes no
    // step fail.
    std::string failing;  // "Remove", "Rename", "RenameNoReplace", "CopyFile"
    // At 0 the object behaves like the real file steps, so a test can open the copy normally and
    // set up the failure afterwards.
    int failures = 0;

    void Remove(const std::string& path) override
    {
        // The check comes before the real step here and in the other overrides, so a step that
        // fails has changed nothing on disk.
        Check("Remove");
        WorkingCopyFiles::Remove(path);
    }
    void Rename(const std::string& from, const std::string& to) override
    {
        Check("Rename");
        WorkingCopyFiles::Rename(from, to);
    }
    void RenameNoReplace(const std::string& from, const std::string& to) override
    {
        Check("RenameNoReplace");
        WorkingCopyFiles::RenameNoReplace(from, to);
    }
    void CopyFile(const std::string& from, const std::string& to) override
    {
        Check("CopyFile");
        WorkingCopyFiles::CopyFile(from, to);
    }

private:
    void Check(const char* step)
    {
        if (failing == step && failures > 0) {
            // Counted down before the throw, so with failures at 1 the first call fails and a
            // repeated one succeeds. The Retry cases depend on this.
            --failures;
            // The text given here is expected again in the messages to the user, which shows that
            // the reason is passed on.
            throw WorkFileError(FileErrorNumber::PermissionDenied, "書き込みできません。");
        }
    }
};

// Follows the path of the file concerned: the working copy when opening or deleting fails, the
// master when it cannot be read or replaced.
const char* const kAccess = " にアクセスできません。";

}  // namespace

TEST(WorkingCopy, StartAndExitWithoutEditsLeaveTheMasterAsItWas)
{
    MasterFolder folder;
    const std::string before = MasterFolder::Bytes(folder.Master());
    const timespec time = MasterFolder::ModTime(folder.Master());
    // The second round writes a coefficient back with the value it already has. The copy has then
    // been written to, yet it holds no change, so the decision has to come from comparing values.
    for (bool storeSameValues : {false, true}) {
        SCOPED_TRACE(storeSameValues);
        ScriptedPrompts prompts;
        WorkingCopy copy(folder.Dir());
        std::string message;
        ASSERT_TRUE(copy.Open(message)) << message;
        EXPECT_TRUE(copy.IsOpen());
        // The copy takes over the master's modification time as well as its content.
        EXPECT_TRUE(SameTime(MasterFolder::ModTime(folder.Copy()), time));
        if (storeSameValues) MasterFolder::SetCoefficient(folder.Copy(), 3, MasterFolder::Coefficient(folder.Copy(), 3));
        EXPECT_TRUE(copy.WriteBack());
        EXPECT_FALSE(copy.IsOpen());
        EXPECT_FALSE(folder.Exists(folder.Copy()));
        // Checked with the time below: even a replacement by an equal file would be wrong, as it
        // would give the master a new time or other bytes.
        EXPECT_EQ(MasterFolder::Bytes(folder.Master()), before);
        EXPECT_TRUE(SameTime(MasterFolder::ModTime(folder.Master()), time));
        // The status texts of the two steps, each cleared afterwards.
        std::vector<std::string> texts;
        // Gathers the messages in the order shown, so the comparison below also proves that
        // opening and closing are each followed by an empty text.
        for (const auto& s : prompts.StatusMessages()) texts.push_back(s.text);
        EXPECT_EQ(texts, (std::vector<std::string>{"マスターデータファイルを開いています...", "",
                                                   "マスターデータファイルを閉じています...", ""}));
    }
}

TEST(WorkingCopy, AChangedCopyReplacesTheMaster)
{
    struct Case {
        const char* what;
        dao::Value value;
    };
    for (const Case& c : {Case{"a value", 1.75}, Case{"Null to a value", 2.5}}) {
        SCOPED_TRACE(c.what);
        MasterFolder folder;
        // Set in the master before the opening, so the copy starts with the same Null. The
        // comparison then meets Null on one side and 2.5 on the other, which must count as a
        // difference.
        if (std::string(c.what) == "Null to a value") MasterFolder::SetCoefficient(folder.Master(), 5, dao::Value());
        ScriptedPrompts prompts;
        WorkingCopy copy(folder.Dir());
        std::string message;
        ASSERT_TRUE(copy.Open(message)) << message;
        MasterFolder::SetCoefficient(folder.Copy(), 5, c.value);
        // Read after the edit and before the write-back. The master must equal these bytes
        // exactly, so the file is replaced whole and not updated value by value.
        const std::string edited = MasterFolder::Bytes(folder.Copy());
        EXPECT_TRUE(copy.WriteBack());
        EXPECT_FALSE(folder.Exists(folder.Copy()));
        EXPECT_EQ(MasterFolder::Bytes(folder.Master()), edited);
        EXPECT_EQ(MasterFolder::Coefficient(folder.Master(), 5), c.value);
    }
}

// A table the master lacks: the comparison's critical message, then the
// master is replaced and has the table.
TEST(WorkingCopy, ATableOnlyInTheCopyReplacesTheMasterAfterTheMessage)
{
    MasterFolder folder;
    ScriptedPrompts prompts;
    WorkingCopy copy(folder.Dir());
    std::string message;
    ASSERT_TRUE(copy.Open(message)) << message;
    {
        // Goes through SQLite directly to add a table, and closes the connection before the
        // write-back so that the file is not held open by the test itself.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(folder.Copy().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE Extra (A INTEGER)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    prompts.AnswerMsgBox("テーブルが見つかりません。", vb::vbOK);
    EXPECT_TRUE(copy.WriteBack());
    // at(0) throws if no message was shown, so a silent replacement fails the test too.
    EXPECT_EQ(prompts.ShownPrompts().at(0).style, vb::vbCritical);
    dao::Database master(folder.Master(), true, true);
    EXPECT_TRUE(master.TableExists("Extra"));
}

TEST(WorkingCopy, OpeningFailsWithTheMessageAndMakesNothing)
{
    {
        MasterFolder folder;
        // Leaves the configured folder without a master, so the message must name the path that
        // was looked for.
        std::filesystem::remove(folder.Master());
        WorkingCopy copy(folder.Dir());
        std::string message;
        EXPECT_FALSE(copy.Open(message));
        EXPECT_EQ(message, folder.Master() + "\r\n\r\nマスターファイルが見つかりません。\r\n環境設定を確認してください。");
        EXPECT_FALSE(folder.Exists(folder.Copy()));
        EXPECT_FALSE(copy.IsOpen());
        // A copy that was not opened reports success, so the exit is not held up after a failed
        // start.
        EXPECT_TRUE(copy.WriteBack());  // nothing to do
    }
    {
        // Another maintenance program, on this machine or another, has the copy.
        MasterFolder folder;
        // This copy has the master's content, and an unused one of that kind is cleared away on
        // opening. Being held by another program is what must keep it.
        std::filesystem::copy_file(folder.Master(), folder.Copy());
        const std::string theirs = MasterFolder::Bytes(folder.Copy());
        dao::Database changed(folder.Copy(), true, false);
        changed.Close();
        DatabaseHeldElsewhere other(folder.Copy(), true, false);
        // Without a real lock the refusal below would prove nothing, so the test stops here if the
        // helper did not get it.
        ASSERT_TRUE(other.Holding());
        WorkingCopy copy(folder.Dir());
        std::string message;
        EXPECT_FALSE(copy.Open(message));
        EXPECT_EQ(message, folder.Copy() + kAccess + "\r\n\r\n他のｱﾌﾟﾘｹｰｼｮﾝが使用している場合は先に終了してください。");
        EXPECT_EQ(MasterFolder::Bytes(folder.Copy()), theirs);
        // Still one such file, so the copy in use was not put aside under a dated name either.
        EXPECT_TRUE(folder.Named(".~db").size() == 1);
    }
}

// A copy left by a killed run: deleted when equal to the master, otherwise
// kept under a dated name with a word to the user; with no master, untouched.
TEST(WorkingCopy, ACopyLeftBehindIsNeverDeletedUnseen)
{
    {
        MasterFolder folder;
        std::filesystem::copy_file(folder.Master(), folder.Copy());
        ScriptedPrompts prompts;
        WorkingCopy copy(folder.Dir());
        std::string message;
        ASSERT_TRUE(copy.Open(message)) << message;
        // The leftover equalled the master, so it was dropped and no dated file remains beside the
        // new working copy.
        EXPECT_EQ(folder.Named(".~db"), std::vector<std::string>{"Vrk33.~db"});
        EXPECT_TRUE(copy.WriteBack());
    }
    {
        MasterFolder folder;
        std::filesystem::copy_file(folder.Master(), folder.Copy());
        // One differing value is enough to make the leftover worth keeping.
        MasterFolder::SetCoefficient(folder.Copy(), 4, 9.5);
        const std::string edits = MasterFolder::Bytes(folder.Copy());
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("前回のマスターメンテナンスで書き戻されなかった変更を、このファイルに残しました。", vb::vbOK);
        WorkingCopy copy(folder.Dir());
        std::string message;
        ASSERT_TRUE(copy.Open(message)) << message;
        // Two files are expected, the new working copy and the one put aside. Taking the known
        // name out of the set leaves the dated one, whose exact name depends on the clock.
        std::set<std::string> names;
        for (const auto& n : folder.Named(".~db")) names.insert(n);
        ASSERT_EQ(names.size(), 2u);
        names.erase("Vrk33.~db");
        const std::string kept = folder.Dir() + *names.begin();
        // Compares lengths only: the name in the literal is a pattern for the form of date and
        // time, and its digits do not matter.
        EXPECT_EQ(kept.size(), folder.Dir().size() + std::string("Vrk33.20261213-101500.~db").size());
        EXPECT_EQ(MasterFolder::Bytes(kept), edits);
        // rfind with position 0 tests for a prefix: the message must begin with the full path of
        // the kept file, so the user can find it.
        EXPECT_EQ(prompts.ShownPrompts().at(0).prompt.rfind(kept + "\r\n\r\n", 0), 0u);
        EXPECT_EQ(prompts.ShownPrompts().at(0).style, vb::vbInformation);
        EXPECT_NE(MasterFolder::Coefficient(folder.Copy(), 4), dao::Value(9.5));  // the new copy is the master's
        EXPECT_TRUE(copy.WriteBack());
    }
    {
        MasterFolder folder;
        // The leftover is now the sole file with the data, and there is no master to compare it
        // with. It must keep both its name and its bytes.
        std::filesystem::rename(folder.Master(), folder.Copy());
        const std::string edits = MasterFolder::Bytes(folder.Copy());
        WorkingCopy copy(folder.Dir());
        std::string message;
        EXPECT_FALSE(copy.Open(message));
        EXPECT_NE(message.find("マスターファイルが見つかりません。"), std::string::npos);
        EXPECT_EQ(MasterFolder::Bytes(folder.Copy()), edits);
    }
}

// The copy cannot be made, or a copy with unsaved edits cannot be put aside:
// the opening fails with the reason, the master and those edits stay as they
// were and no half-made copy is left.
TEST(WorkingCopy, AFailedStepOfTheOpeningLosesNothing)
{
    struct Case {
        const char* step;
        bool leftover;  // a copy with edits was left by an earlier run
    } cases[] = {{"CopyFile", false}, {"Rename", false}, {"RenameNoReplace", true}};
    // A first opening uses CopyFile and Rename, so either can stop it. RenameNoReplace comes in
    // when a leftover with edits is given its dated name, hence the one case with a leftover.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        MasterFolder folder;
        const std::string master = MasterFolder::Bytes(folder.Master());
        std::string edits;
        // The leftover must differ from the master, or it would be deleted as equal and the
        // renaming step would not be reached.
        if (c.leftover) {
            std::filesystem::copy_file(folder.Master(), folder.Copy());
            MasterFolder::SetCoefficient(folder.Copy(), 4, 9.5);
            edits = MasterFolder::Bytes(folder.Copy());
        }
        FailingFiles files;
        files.failing = c.step;
        files.failures = 1;
        ScriptedPrompts prompts;
        WorkingCopy copy(folder.Dir(), files);
        std::string message;
        EXPECT_FALSE(copy.Open(message));
        // The text thrown by the failing step has to reach the caller's message.
        EXPECT_NE(message.find("書き込みできません。"), std::string::npos) << message;
        EXPECT_FALSE(copy.IsOpen());
        EXPECT_EQ(MasterFolder::Bytes(folder.Master()), master);
        if (c.leftover)
            EXPECT_EQ(MasterFolder::Bytes(folder.Copy()), edits);
        else
            EXPECT_FALSE(folder.Exists(folder.Copy()));
        // No temporary file may stay behind, which matters for the Rename case, where the copying
        // itself had already succeeded.
        EXPECT_TRUE(folder.Named(".tmp").empty());
        // After a failed opening the write-back must do nothing, even with a leftover copy in the
        // folder.
        EXPECT_TRUE(copy.WriteBack()) << "nothing to write back";
        EXPECT_EQ(MasterFolder::Bytes(folder.Master()), master);
    }
}

// The patch tool changed the master during the session: Yes replaces it,
// No keeps the patched master and the edits under a dated name.
TEST(WorkingCopy, AMasterChangedMeanwhileIsReplacedOnlyOnYes)
{
    // Both answers run on the same starting situation, each with its own folder.
    for (int answer : {vb::vbYes, vb::vbNo}) {
        SCOPED_TRACE(answer);
        MasterFolder folder;
        ScriptedPrompts prompts;
        WorkingCopy copy(folder.Dir());
        std::string message;
        ASSERT_TRUE(copy.Open(message)) << message;
        MasterFolder::SetCoefficient(folder.Copy(), 6, 3.25);
        // The copy changes coefficient 6 and the master coefficient 7. After the write-back these
        // two show whose file survived: Yes gives 3.25 for 6 and loses the 123 in 7, No the
        // reverse. The two sets of changes are not merged.
        MasterFolder::SetCoefficient(folder.Master(), 7, 123.0);
        prompts.AnswerMsgBox(folder.Master() + "\r\n\r\nマスターメンテナンスの開始後に他のプログラムがこのファイルを変更しました。上書きしますか?",
                             answer);
        // The edits just made are not spoken of as an earlier session's.
        if (answer == vb::vbNo)
            prompts.AnswerMsgBox("今回のマスターメンテナンスの変更は書き戻さずに、このファイルに残しました。", vb::vbOK);
        EXPECT_TRUE(copy.WriteBack());
        EXPECT_FALSE(folder.Exists(folder.Copy()));
        EXPECT_EQ(MasterFolder::Coefficient(folder.Master(), 6) == dao::Value(3.25), answer == vb::vbYes);
        EXPECT_EQ(MasterFolder::Coefficient(folder.Master(), 7) == dao::Value(123.0), answer == vb::vbNo);
        // The working copy itself is gone in both cases, so the one file left after No is the
        // dated one with the edits.
        EXPECT_EQ(folder.Named(".~db").size(), answer == vb::vbNo ? 1u : 0u);
    }
}

// The main program holds the master: the comparison's error, then Abort,
// Retry, Ignore naming the master. Abort keeps the copy for a later exit.
TEST(WorkingCopy, MasterHeldByTheMainProgramAsksAndAbortKeepsTheSession)
{
    MasterFolder folder;
    ScriptedPrompts prompts;
    WorkingCopy copy(folder.Dir());
    std::string message;
    ASSERT_TRUE(copy.Open(message)) << message;
    MasterFolder::SetCoefficient(folder.Copy(), 8, 4.5);
    const std::string before = MasterFolder::Bytes(folder.Master());
    {
        // Holds the master until the end of this block. The write-back after the block then finds
        // it free.
        DatabaseHeldElsewhere vrk(folder.Master(), true, true);
        ASSERT_TRUE(vrk.Holding());
        prompts.AnswerMsgBox("ファイルは既に使用されています。", vb::vbOK);
        // Retry while the master is still held leads to the same question again, which is then
        // answered with Abort.
        prompts.AnswerMsgBox(folder.Master() + kAccess, vb::vbRetry);
        prompts.AnswerMsgBox(folder.Master() + kAccess, vb::vbAbort);
        EXPECT_FALSE(copy.WriteBack());
        const auto& shown = prompts.ShownPrompts();
        // Three and not four: Retry repeats the question about access but not the comparison's
        // error.
        ASSERT_EQ(shown.size(), 3u);
        // The second button of this set is Retry, so pressing Return without reading neither gives
        // up the write-back nor ends the session without it.
        EXPECT_EQ(shown[1].style, vb::vbAbortRetryIgnore + vb::vbCritical + vb::vbDefaultButton2);
        EXPECT_NE(shown[1].prompt.find("他のｱﾌﾟﾘｹｰｼｮﾝが使用している場合は先に終了してください。"), std::string::npos);
        EXPECT_TRUE(copy.IsOpen());
        EXPECT_TRUE(folder.Exists(folder.Copy()));
        EXPECT_EQ(MasterFolder::Bytes(folder.Master()), before);
    }
    // The same object finishes the job: after Abort it still knows its session and the edit is
    // still in the copy.
    EXPECT_TRUE(copy.WriteBack());
    EXPECT_EQ(MasterFolder::Coefficient(folder.Master(), 8), dao::Value(4.5));
}

TEST(WorkingCopy, FailedFileStepsFollowTheAnswer)
{
    struct Case {
        const char* step;
        bool edited;
        int answer;
        // True lets the program exit, also after Ignore. False keeps the session open.
        bool finished;       // WriteBack's result
        bool copyLeft;
        bool masterReplaced;
    };
    // Without edits the last step is removing the copy, with edits it is renaming the copy over
    // the master. Retry succeeds at the second attempt, Ignore ends the session and leaves the
    // copy on disk, Abort leaves the copy and stays open.
    const Case cases[] = {
        {"Remove", false, vb::vbRetry, true, false, false},
        {"Remove", false, vb::vbIgnore, true, true, false},
        {"Remove", false, vb::vbAbort, false, true, false},
        {"Rename", true, vb::vbRetry, true, false, true},
        {"Rename", true, vb::vbIgnore, true, true, false},
        {"Rename", true, vb::vbAbort, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.step) + " " + std::to_string(c.answer));
        MasterFolder folder;
        // Declared before the copy because the copy goes on using this object: the failure set
        // below, after construction, takes effect in it.
        FailingFiles files;
        ScriptedPrompts prompts;
        WorkingCopy copy(folder.Dir(), files);
        std::string message;
        ASSERT_TRUE(copy.Open(message)) << message;
        if (c.edited) MasterFolder::SetCoefficient(folder.Copy(), 9, 8.75);
        // Set after Open, since opening also renames a file and would use up the single failure.
        files.failing = c.step;
        files.failures = 1;
        // The question names the file that could not be dealt with: the master when it was to be
        // replaced, the copy when it was to be deleted.
        const std::string named = c.edited ? folder.Master() : folder.Copy();
        prompts.AnswerMsgBox(named + kAccess + "\r\n\r\n書き込みできません。", c.answer);
        EXPECT_EQ(copy.WriteBack(), c.finished);
        EXPECT_EQ(folder.Exists(folder.Copy()), c.copyLeft);
        EXPECT_EQ(MasterFolder::Coefficient(folder.Master(), 9) == dao::Value(8.75), c.masterReplaced);
        // Whatever the answer, a failed replacement must not leave the folder without a master.
        EXPECT_TRUE(folder.Exists(folder.Master()));
        EXPECT_EQ(copy.IsOpen(), !c.finished);
        if (!c.finished) {  // the next exit tries again
            // The one failure has been used up, so this attempt runs through without a question
            // and brings the edit, if there was one, into the master.
            EXPECT_TRUE(copy.WriteBack());
            EXPECT_FALSE(folder.Exists(folder.Copy()));
            EXPECT_EQ(MasterFolder::Coefficient(folder.Master(), 9) == dao::Value(8.75), c.edited);
        }
    }
}
