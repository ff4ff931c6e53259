// The result commit's journal: its text, a damaged journal, and the load
// listings and left-overs going with the project's work files.
#include "core/CommitJournal.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

CommitJournal ExampleJournal()
{
    CommitJournal journal;
    journal.Flag = 3;
    journal.NextFlag = 4;
    journal.OldFlag = '1';
    journal.OldNextFlag = ' ';
    journal.Files = {{"MAXFUKA1.WK$", false, true},
                     {"MAXFUKA2.WK1", false, false},
                     {"最大熱負荷(室).txt", false, true},
                     {"年間熱負荷(室).txt", true, true}};
    return journal;
}

class WorkFolderTest : public vrktest::ProjectFixture {
protected:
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
    altered[text.find("MAXFUKA2")] = 'N';
    CommitJournal outside = ExampleJournal();
    outside.Files[1].Name = "../MAXFUKA2.WK1";
    CommitJournal plain = ExampleJournal();
    plain.Files[1].Name = "TATEMONO.DAT";
    CommitJournal badFlag = ExampleJournal();
    badFlag.Flag = 7;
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

TEST_F(WorkFolderTest, ADamagedJournalMovesNothingAndIsReportedOnce)
{
    const std::string text = ExampleJournal().Text();
    for (const char* journal : {kCommitJournal, kCommitJournalDone}) {
        SCOPED_TRACE(journal);
        for (const auto& entry : fs::directory_iterator(Root() / "work")) fs::remove(entry.path());
        // A commit half way: one result replaced, one waiting in its temporary.
        Build().Header("1110100");
        WriteFile(WorkPath("MAXFUKA1.WK$"), "new");
        WriteFile(WorkPath("MAXFUKA1.BK$"), "old");
        WriteFile(WorkPath("MAXFUKA2.WK1"), "old 1");
        WriteFile(WorkPath("MAXFUKA2.TM1"), "new 1");
        WriteFile(WorkPath("年間熱負荷(室).bak"), "old annual");
        WriteFile(WorkPath(journal), text.substr(0, text.size() - 3));
        auto expected = Snapshot();
        expected.erase(journal);

        ScriptedPrompts prompts;
        prompts.AnswerMsgBox(WorkPath(journal) + "\r\n\r\n計算結果の入替えの記録が壊れているため", vb::vbOK);
        EXPECT_EQ(RecoverWorkFolder(), CommitRecovery::Damaged);
        EXPECT_EQ(Snapshot(), expected);
        ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
        EXPECT_EQ(prompts.ShownPrompts()[0].style, vb::vbExclamation);
        // Told once: the next use finds nothing to finish.
        EXPECT_EQ(RecoverWorkFolder(), CommitRecovery::None);
        EXPECT_EQ(prompts.ShownPrompts().size(), 1u);
    }
}

TEST_F(WorkFolderTest, ListingsAndLeftOversGoWithTheWorkFilesAndNeverReachAnotherProject)
{
    WorkFileList list;
    InitWorkFileList(list, 0);
    Build().Header("1111000");
    WriteFile(WorkPath("MAXFUKA1.WK$"), "results");
    for (const char* listing : kLoadListingFiles) WriteFile(WorkPath(listing), "first project's listing");
    for (const char* leftover : {"MAXFUKA2.TM1", "NETUYOU.BK3", "最大熱負荷(系統).tmp", "COMMIT.JT$"})
        WriteFile(WorkPath(leftover), "left over");
    ASSERT_TRUE(DeleteWorkFiles(list));
    EXPECT_EQ(Names(), std::set<std::string>{});

    // Listings a crash left beside no project, then another project opened.
    const std::string other = (Root() / "other.vrk").string();
    Build().Header("1110000");
    ASSERT_TRUE(WriteBukkenFile(other, list));
    ASSERT_TRUE(DeleteWorkFiles(list));
    for (const char* listing : kLoadListingFiles) WriteFile(WorkPath(listing), "first project's listing");
    ScriptedPrompts prompts;
    std::string notice;
    ASSERT_TRUE(ReadBukkenFile(other, list, notice));
    EXPECT_EQ(Names(), std::set<std::string>{kHeaderWorkFile});
}
