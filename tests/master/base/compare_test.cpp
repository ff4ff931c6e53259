// The comparison of the working copy with the master.
#include "master/base/modVrkMasterUtility.h"
#include "master/base/WorkingCopyFiles.h"
#include "tests/master/base/TableDump.h"
#include "tests/support/DatabaseHeldElsewhere.h"
#include "tests/support/MasterFolder.h"
#include "tests/support/ScriptedPrompts.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

using vrkm::CompareMasterDatabases;

namespace {

void SetTime(const std::string& path, const timespec& time)
{
    // utimensat takes the access time first and the modification time second; both get the same
    // value, down to the nanosecond.
    const timespec times[2] = {time, time};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

}  // namespace

TEST(CompareMasterDatabases, CopiesAndChangesTable)
{
    struct Case {
        const char* what;
        std::function<void(const std::string& copy)> change;
        bool equal;
        bool criticalMessage;
    };
    const int id = 1;
    // Rows decide, not file times: storing the same values again or moving the time alone leaves
    // the copies equal. An added index is a difference although no row changed, and a table found
    // just in the copy also brings up a message.
    const Case cases[] = {
        {"untouched copy", [](const std::string&) {}, true, false},
        {"same values stored again", [&](const std::string& c) { MasterFolder::SetCoefficient(c, id, MasterFolder::Coefficient(c, id)); }, true, false},
        {"same rows, a later time", [](const std::string& c) { SetTime(c, timespec{2000000000, 5}); }, true, false},
        {"one value changed", [&](const std::string& c) { MasterFolder::SetCoefficient(c, id, 1.25); }, false, false},
        {"value to Null", [&](const std::string& c) { MasterFolder::SetCoefficient(c, id, dao::Value()); }, false, false},
        {"one row added", [](const std::string& c) { ExecSql(c, "INSERT INTO CalcKeisuu (ID, Value) VALUES (99999, 1)"); }, false, false},
        {"index added", [](const std::string& c) { ExecSql(c, "CREATE INDEX \"CalcKeisuu.ByValue\" ON CalcKeisuu (Value)"); }, false, false},
        {"table only in the copy", [](const std::string& c) { ExecSql(c, "CREATE TABLE Extra (A INTEGER)"); }, false, true},
        {"table only in the master", [](const std::string&) {}, true, false},
        {"a change with the master's time and size", [&](const std::string& c) {
             // The time is read before the change and put back after it, so a comparison that
             // trusted time and size alone would miss the new 7.5.
             const timespec before = MasterFolder::ModTime(c);
             MasterFolder::SetCoefficient(c, id, 7.5);
             SetTime(c, before);
         }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a folder of its own, so no change carries over into the next.
        MasterFolder folder;
        if (std::string(c.what) == "table only in the master") ExecSql(folder.Master(), "CREATE TABLE Extra (A INTEGER)");
        vrkm::RealWorkingCopyFiles().CopyFile(folder.Master(), folder.Copy());
        c.change(folder.Copy());
        ScriptedPrompts prompts;
        // The answer is lined up before the comparison, because the box comes up while that call
        // is running.
        if (c.criticalMessage) prompts.AnswerMsgBox("テーブルが見つかりません。", vb::vbOK);
        EXPECT_EQ(CompareMasterDatabases(folder.Copy(), folder.Master()), c.equal);
        if (c.criticalMessage) {
            // ASSERT guards the reads of the first prompt below, which need one to exist.
            ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
            EXPECT_EQ(prompts.ShownPrompts()[0].style, vb::vbCritical);
            EXPECT_EQ(prompts.ShownPrompts()[0].title, vrkm::kMasterTitle);
        }
    }
}

// Null against a value differs either way; Null against Null does not.
TEST(CompareMasterDatabases, NullEqualsOnlyNull)
{
    MasterFolder folder;
    // The Null goes in before the copy is made, so both files hold it in entry 1.
    MasterFolder::SetCoefficient(folder.Master(), 1, dao::Value());
    vrkm::RealWorkingCopyFiles().CopyFile(folder.Master(), folder.Copy());
    MasterFolder::SetCoefficient(folder.Copy(), 2, 2.0);  // another field, so the times differ
    // Writing 2.0 and then the old value back leaves equal rows in a file that was touched, so the
    // rows themselves have to be compared.
    MasterFolder::SetCoefficient(folder.Copy(), 2, MasterFolder::Coefficient(folder.Master(), 2));
    EXPECT_TRUE(CompareMasterDatabases(folder.Copy(), folder.Master()));
    // The copy now has 0 where the master has Null; the two must not be taken for the same.
    MasterFolder::SetCoefficient(folder.Copy(), 1, 0.0);
    EXPECT_FALSE(CompareMasterDatabases(folder.Copy(), folder.Master()));
}

// Equal stamps decide without opening either file: a master held by another
// program does not matter then; otherwise it is an error and a difference.
TEST(CompareMasterDatabases, HeldMasterIsADifferenceUnlessTheStampsAgree)
{
    MasterFolder folder;
    vrkm::RealWorkingCopyFiles().CopyFile(folder.Master(), folder.Copy());
    DatabaseHeldElsewhere vrk(folder.Master(), true, true);
    // Without the hold the checks below would say nothing about a master in use, so the test stops
    // here.
    ASSERT_TRUE(vrk.Holding());
    EXPECT_TRUE(CompareMasterDatabases(folder.Copy(), folder.Master()));

    // The edit makes the stamps differ, so now the held master has to be opened, which fails with
    // the message lined up below.
    MasterFolder::SetCoefficient(folder.Copy(), 1, 5.5);
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("ファイルは既に使用されています。", vb::vbOK);
    EXPECT_FALSE(CompareMasterDatabases(folder.Copy(), folder.Master()));

    // The master is still held, but the message expected is the one for a file not found, so the
    // missing copy is what gets reported.
    std::filesystem::remove(folder.Copy());
    prompts.AnswerMsgBox("ファイルが見つかりません。", vb::vbOK);
    EXPECT_FALSE(CompareMasterDatabases(folder.Copy(), folder.Master()));
}
