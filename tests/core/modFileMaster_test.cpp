// The identity check of the master, on copies of the sample master.
#include "core/modFileMaster.h"

#include "core/modGlobal.h"
#include "platform/dao.h"
#include "tests/support/DatabaseHeldElsewhere.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Only ever the source of a copy, so the built sample keeps its identity record whatever a test
// does.
const std::string kSampleMaster = VRK_BINARY_DIR "/bin/Vrk33.mdb";

// Gives each test its own directory with a private copy of the master, and points the global
// App().MasterDir at it. That setting matters as much as the file, because the check looks at the
// configured master path.
class CheckMasterFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X's, so this has to be a writable array. The
        // slash is added because file names are appended to dir_ directly.
        char tmpl[] = "/tmp/vrk_master_XXXXXX";
        dir_ = std::string(mkdtemp(tmpl)) + "/";
        // Kept before the overwrite so that TearDown can give later tests the setting they started
        // with.
        saved_ = App().MasterDir;
        App().MasterDir = dir_;
        master_ = dir_ + "Vrk33.mdb";
        fs::copy_file(kSampleMaster, master_);
    }
    void TearDown() override
    {
        App().MasterDir = saved_;
        fs::remove_all(dir_);
    }

    // Changes the identity record, or removes it.
    void SetIdentity(const dao::Value& id, const dao::Value& version, bool remove = false)
    {
        dao::Database db(master_, true, false);
        auto rs = db.OpenTable("Information");
        rs.MoveFirst();
        if (remove) {
            rs.Delete();
        } else {
            rs.Edit();
            rs.Set("ID", id);
            rs.Set("Version", version);
            rs.Update();
        }
        // Closed before returning, so the check that follows meets the changed record and not this
        // handle.
        db.Close();
    }

    std::string dir_, saved_, master_;
};

TEST_F(CheckMasterFileTest, SampleMasterPasses)
{
    // Starts non-empty to show that a passing check clears the caller's message.
    std::string message = "old";
    EXPECT_TRUE(CheckMasterFile(MasterFilePath(), message));
    EXPECT_EQ(message, "");
    // The check let the file go again.
    dao::Database db(master_, true, false);
    EXPECT_TRUE(db.IsOpen());
}

TEST_F(CheckMasterFileTest, EachFailureGivesItsMessage)
{
    const std::string head = master_ + "\r\n\r\n";
    struct Case {
        const char* what;
        dao::Value id, version;
        std::string message;
    } cases[] = {
        {"ID in lower case", "vrk", "3.30.0001", head + "Tellavoが使用するファイルではありません。"},
        {"Null ID", dao::Value(), "3.30.0001", head + "Tellavoが使用するファイルではありません。"},
        {"older version", "Vrk", "3.20.0001", head + "旧バージョン用のファイルですので使用できません。"},
        {"Null version", "Vrk", dao::Value(), head + "旧バージョン用のファイルですので使用できません。"},
    };
    // The cases share one file and run in order. SetIdentity writes both fields every time, so no
    // case inherits a value from the one before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetIdentity(c.id, c.version);
        std::string message;
        EXPECT_FALSE(CheckMasterFile(master_, message));
        EXPECT_EQ(message, c.message);
    }
    // The record still holds "Vrk" and a Null version from the last case. The program name passed
    // as third argument appears in the wrong-ID message only; the old-version text stays the same.
    std::string message;
    EXPECT_FALSE(CheckMasterFile(master_, message, "Tellavo ﾏｽﾀｰﾒﾝﾃﾅﾝｽ"));
    EXPECT_EQ(message, head + "旧バージョン用のファイルですので使用できません。");
    SetIdentity("x", "3.30.0001");
    EXPECT_FALSE(CheckMasterFile(master_, message, "Tellavo ﾏｽﾀｰﾒﾝﾃﾅﾝｽ"));
    EXPECT_EQ(message, head + "Tellavo ﾏｽﾀｰﾒﾝﾃﾅﾝｽが使用するファイルではありません。");
}

TEST_F(CheckMasterFileTest, MissingMasterAsksToCheckTheSettings)
{
    const std::string other = dir_ + "Other.mdb";
    // An intact master still exists under the other name, so the second call below can fail only
    // because the master path is vacant.
    fs::rename(master_, other);
    const std::string expected = master_ + "\r\n\r\nマスターファイルが見つかりません。\r\n環境設定を確認してください。";
    std::string message;
    EXPECT_FALSE(CheckMasterFile(master_, message));
    EXPECT_EQ(message, expected);
    // The test is on the master path, whatever file the caller names.
    EXPECT_FALSE(CheckMasterFile(other, message));
    EXPECT_EQ(message, expected);
}

TEST_F(CheckMasterFileTest, EmptyIdentityTableGivesTheEngineText)
{
    // The two Null values are ignored when the record is removed.
    SetIdentity({}, {}, true);
    std::string message;
    EXPECT_FALSE(CheckMasterFile(master_, message));
    EXPECT_EQ(message, "カレント レコードがありません。");
}

TEST_F(CheckMasterFileTest, MasterHeldByAnotherProgramGivesTheEngineText)
{
    DatabaseHeldElsewhere other(master_, true, false);
    // Without a real hold the expected failure would prove nothing, so the test stops here.
    ASSERT_TRUE(other.Holding());
    std::string message;
    EXPECT_FALSE(CheckMasterFile(master_, message));
    EXPECT_EQ(message, "ファイル '" + master_ + "' は他のプログラムが使用中のため開けません。");
    // The same call passes once the hold ends, which ties the failure to the hold and not to the
    // file.
    other.Release();
    EXPECT_TRUE(CheckMasterFile(master_, message)) << message;
}

}  // namespace
