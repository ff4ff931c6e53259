// The plans' remarks and main-equipment texts on the cost project (plans 1 and 3).
#include "cost/compare/MemoTexts.h"

#include "base/FileIO.h"
#include "tests/support/ProjectFixture.h"

#include <filesystem>
#include <map>

namespace {

// Checks the read, edit and write cycle of the plans' texts against the files in the work folder.
// Each fixture test gets its own build of the cost project, changes texts through MemoTexts and
// compares both the plan numbers that Write returns and the bytes on disk. Where the
// main-equipment files are wanted the mode is set before Read, since it decides which files are
// used. The marker test needs no project.
class MemoTextsTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        Build().CostProject();
    }
    static std::string Bytes(const std::string& name) { return fileio::ReadAll(App().WorkDir + name); }
    // Keyed by bare file name, so comparing two maps shows a file added or removed as well as one
    // rewritten with the same bytes.
    static std::map<std::string, std::filesystem::file_time_type> Times()
    {
        std::map<std::string, std::filesystem::file_time_type> t;
        for (const auto& e : std::filesystem::directory_iterator(App().WorkDir))
            t[e.path().filename().string()] = e.last_write_time();
        return t;
    }
};

TEST_F(MemoTextsTest, OnlyChangedTextsAreWrittenByteForByte)
{
    // Plan 3's text ends without a line break; plan 1's gets one byte more.
    const std::string plan3 = Bytes("TOKUCYOU.WK3");
    // Holds the sample to the case wanted here. A text under two bytes would make the subtraction
    // wrap round and substr throw.
    ASSERT_NE(plan3.substr(plan3.size() - 2), "\r\n");
    MemoTexts m;
    m.Read();
    EXPECT_EQ(m.Text(1), Bytes("TOKUCYOU.WK1"));
    EXPECT_EQ(m.Text(3), plan3);
    EXPECT_EQ(m.Text(2), "");

    const auto before = Times();
    EXPECT_TRUE(m.Write().empty());
    EXPECT_EQ(Times(), before);

    m.SetText(1, m.Text(1) + "\r\nA");
    m.SetText(2, "no plan 2");
    EXPECT_EQ(m.Write(), std::vector<int>{1});
    EXPECT_EQ(Bytes("TOKUCYOU.WK1"), m.Text(1));
    EXPECT_EQ(Bytes("TOKUCYOU.WK3"), plan3);
    EXPECT_FALSE(std::filesystem::exists(App().WorkDir + "TOKUCYOU.WK2"));
    // The write above is the new baseline, so a second one finds no difference.
    EXPECT_TRUE(m.Write().empty());
}

TEST_F(MemoTextsTest, AMissingFileReadsEmptyAndIsWrittenOnlyWhenEdited)
{
    std::filesystem::remove(App().WorkDir + "TOKUCYOU.WK3");
    MemoTexts m;
    m.Read();
    EXPECT_EQ(m.Text(3), "");
    EXPECT_TRUE(m.Write().empty());
    EXPECT_FALSE(std::filesystem::exists(App().WorkDir + "TOKUCYOU.WK3"));
    m.SetText(3, "x");
    EXPECT_EQ(m.Write(), std::vector<int>{3});
    EXPECT_EQ(Bytes("TOKUCYOU.WK3"), "x");
}

TEST_F(MemoTextsTest, TheMainEquipmentTextResetsFromTheCalculation)
{
    Build().RawText("SYUKIKI.WK1", {"手で直した仕様"});
    MemoTexts m;
    m.SetMode(7);
    // 7 is no known mode and falls back to the remarks, which have no calculated text to reset
    // from.
    EXPECT_EQ(m.Mode(), MemoTexts::kRemarks);
    EXPECT_FALSE(m.CanReset());
    m.SetMode(MemoTexts::kMainEquipment);
    EXPECT_STREQ(m.Caption(), "主要機器仕様");
    EXPECT_TRUE(m.CanReset());
    m.Read();
    m.ResetFromCalc(1);
    EXPECT_EQ(m.Text(1), Bytes("SYUKIKIC.WK1"));
    EXPECT_EQ(m.Write(), std::vector<int>{1});
    EXPECT_EQ(Bytes("SYUKIKI.WK1"), Bytes("SYUKIKIC.WK1"));
    // Plan 3's own file already holds the calculated text: nothing to write.
    m.ResetFromCalc(3);
    EXPECT_TRUE(m.Write().empty());
}

TEST(MemoMarkerTest, TheMarkerFollowsTheFirstVisibleLine)
{
    struct Case {
        int mode, first;
        std::optional<int> offset;
    };
    for (const Case c : {Case{MemoTexts::kRemarks, 0, 6}, Case{MemoTexts::kRemarks, 2, 4},
                         Case{MemoTexts::kRemarks, 5, 1}, Case{MemoTexts::kRemarks, 6, std::nullopt},
                         Case{MemoTexts::kRemarks, 9, std::nullopt}, Case{MemoTexts::kMainEquipment, 0, 8}})
        EXPECT_EQ(MemoTexts(c.mode).MarkerOffset(c.first), c.offset) << c.mode << "/" << c.first;
}

}  // namespace
