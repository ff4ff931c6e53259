// The equipment list "部材規格一覧.TXT" of a small master against a file
// spelled out by hand (data/make_buzai_kikaku_golden.py), the stop, the empty
// catalogue and the failed write that leaves the earlier file whole.
#include "base/cp932.h"
#include "core/ScriptedProgress.h"
#include "master/equipment/clsTextOutBuzaiKikaku.h"
#include "tests/master/base/TableDump.h"
#include "tests/support/MasterFolder.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

using vrkm::clsTextOutBuzaiKikaku;

namespace {

const char* const kListName = "部材規格一覧.TXT";

class TextOutBuzaiKikaku : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.UseSmallMaster();
        // A two-price kind with a trimmed caption, a caption ID 0 under a unit,
        // an unknown caption ID and specifications 0, 1, 3 and 101; a one-price
        // kind with a second price stored; a kind without specifications.
        ExecSql(folder.Master(), R"(
            INSERT INTO "KikakuName" VALUES (1, ' 冷房能力 '), (2, '形式');
            INSERT INTO "KikakuTani" VALUES (1, 'kW'), (2, '台');
            INSERT INTO "Buzai" ("BuzaiIDL", "BuzaiName", "SecchiIchi", "KikakuNameID1", "KikakuNameID2",
                                 "KikakuNameID3", "KikakuNameID4", "KikakuNameID5", "KikakuTaniID1",
                                 "KikakuTaniID2", "KikakuTaniID3", "KikakuTaniID4", "KikakuTaniID5")
                VALUES (1, 'パッケージエアコン', 3, 1, 2, 0, 9, 0, 1, 0, 2, 9, 0),
                       (2, ' 送風機 ', 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0);
            INSERT INTO "Buzai" ("BuzaiIDL", "BuzaiName", "SecchiIchi") VALUES (3, '冷却塔', 1);
            INSERT INTO "BuzaiKikaku" VALUES
                (1, 0, 'X', '', '', '', '', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
                (1, 1, ' 22.4 ', '天井カセット', NULL, NULL, NULL, 450000, 480000, 0, 12.5, 1234, 1.5, 1234.5,
                 3.456, 2.675, 0, 0, 0, NULL, 0),
                (1, 3, '28', '', '', '', '', 520000, NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
                (1, 101, 'Y', '', '', '', '', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
                (2, 1, '1.5', '', '', '', '', 98000, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        )");
    }

    std::string Golden() const
    {
        return MasterFolder::Bytes(std::string(VRK_SOURCE_DIR) +
                                   "/tests/master/equipment/data/buzai_kikaku_golden.txt");
    }
    // Files of the folder whose names start with "." (a save's temporaries).
    int Temporaries() const
    {
        int n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Dir()))
            n += entry.path().filename().string().front() == '.';
        return n;
    }
    std::string Written() const { return MasterFolder::Bytes(folder.Dir() + kListName); }

    bool Export(ScriptedProgress& progress)
    {
        return clsTextOutBuzaiKikaku(folder.Master()).Main(progress, folder.Dir());
    }

    MasterFolder folder;
};

TEST_F(TextOutBuzaiKikaku, MatchesTheGoldenFileByteForByte)
{
    ScriptedProgress progress;
    ASSERT_TRUE(Export(progress));
    EXPECT_EQ(Written(), Golden());
    EXPECT_EQ(progress.Texts(ScriptedProgress::Kind::Title), std::vector<std::string>{"部材規格一覧"});
    EXPECT_EQ(progress.StopPolls(), 3);  // once before each kind
    // A second export replaces the first and leaves no temporary behind.
    ExecSql(folder.Master(), R"(DELETE FROM "Buzai" WHERE "BuzaiIDL" <> 3)");
    ASSERT_TRUE(Export(progress));
    const std::string second = Written();
    EXPECT_EQ(second.substr(0, second.find("\r\n")), cp932::ToSjis("冷却塔"));
    EXPECT_EQ(Temporaries(), 0);
}

TEST_F(TextOutBuzaiKikaku, AStopEndsTheListAfterTheKindInProgress)
{
    struct Case {
        int stopAtPoll;
        std::string expected;
    };
    const std::string golden = Golden();
    const size_t secondKind = golden.find(cp932::ToSjis("送風機"));
    const Case cases[] = {
        {1, "\r\n"},                            // before the first kind: one empty line
        {2, golden.substr(0, secondKind)},      // the first kind whole, nothing after it
    };
    for (const Case& c : cases) {
        ScriptedProgress progress;
        progress.StopAtPoll(c.stopAtPoll);
        EXPECT_TRUE(Export(progress)) << c.stopAtPoll;
        EXPECT_EQ(Written(), c.expected) << c.stopAtPoll;
    }
}

TEST_F(TextOutBuzaiKikaku, AnEmptyCatalogueGivesOneEmptyLine)
{
    ExecSql(folder.Master(), R"(DELETE FROM "Buzai")");
    ScriptedProgress progress;
    ASSERT_TRUE(Export(progress));
    EXPECT_EQ(Written(), "\r\n");
}

TEST_F(TextOutBuzaiKikaku, AFailedWriteIsShownAndLeavesTheEarlierFileWhole)
{
    {
        std::ofstream(folder.Dir() + kListName, std::ios::binary) << "earlier";
    }
    // The file cannot grow beyond a few bytes: the write fails part way, as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("部材規格一覧のテキスト出力でエラーが発生しました。\r\n", vb::vbOK);
    ScriptedProgress progress;
    const bool written = Export(progress);
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(written);
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    const auto& shown = prompts.ShownPrompts()[0];
    EXPECT_NE(shown.prompt.find("\r\n61:"), std::string::npos) << shown.prompt;
    EXPECT_EQ(shown.style, vb::vbExclamation);
    EXPECT_EQ(shown.title, "Tellavo ﾏｽﾀｰﾒﾝﾃﾅﾝｽ");
    EXPECT_EQ(Written(), "earlier");
    EXPECT_EQ(Temporaries(), 0);
}

TEST_F(TextOutBuzaiKikaku, AFolderThatRefusesFilesIsShown)
{
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into any folder";
    {
        std::ofstream(folder.Dir() + kListName, std::ios::binary) << "earlier";
    }
    namespace fs = std::filesystem;
    fs::permissions(folder.Dir(), fs::perms::owner_read | fs::perms::owner_exec);
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("部材規格一覧のテキスト出力でエラーが発生しました。\r\n70:", vb::vbOK);
    ScriptedProgress progress;
    EXPECT_FALSE(Export(progress));
    fs::permissions(folder.Dir(), fs::perms::owner_all);
    EXPECT_EQ(Written(), "earlier");
}

TEST_F(TextOutBuzaiKikaku, AMissingWorkingCopyIsShownAndWritesNothing)
{
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("部材規格一覧のテキスト出力でエラーが発生しました。\r\n3024:", vb::vbOK);
    ScriptedProgress progress;
    EXPECT_FALSE(clsTextOutBuzaiKikaku(folder.Copy()).Main(progress, folder.Dir()));
    EXPECT_FALSE(folder.Exists(folder.Dir() + kListName));
}

}  // namespace
