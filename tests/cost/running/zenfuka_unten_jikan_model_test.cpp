// The full-load hours dialog's model on the sample master's office hours.
#include "cost/running/ZenfukaUntenJikanModel.h"

#include "base/ByteLength.h"
#include "base/VrkError.h"
#include "core/modFileBukken.h"
#include "core/modFileMaster.h"
#include "tests/support/DatabaseHeldElsewhere.h"
#include "tests/support/ProjectFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the hours grid against real work files: each test loads the model, edits or resets cells,
// and compares the grid, the cost file's bytes and the header flag with what is expected. Rows 0
// to 11 are the months and row 12 the totals, with two columns of hours. SetUp must write the
// header and cost record before a model loads them. File and Flag6 reread the disk on each call,
// so they show what Save left there and not what the model holds.
class ZenfukaUntenJikanModelTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        vrktest::ProjectFixture::SetUp();
        Build().Header("1111111").BuildingUse(1, "事務所");
        CostJyoukenRecord c;
        // This field and the next lie beside the hours, which stay unset. With values in them, a
        // Save that rebuilt the record instead of patching it would show up in the byte
        // comparison.
        c.CalcHouhou.SetInt(2);
        c.Yobi.SetText("YB");
        ProjectBuilder::Write("COSTJYO.WK$", 1, c);
    }
    std::string File() { return ReadFile(WorkPath("COSTJYO.WK$")); }
    std::string Flag6()
    {
        BukkenHeaderRecord h;
        ReadHeaderFile(WorkPath("HEADER.WK$"), h);
        return h.StageFlag6.Text();
    }
    using ProjectBuilder = vrktest::ProjectBuilder;
};

TEST_F(ZenfukaUntenJikanModelTest, NeverSetHoursShowEmptyAndStoreBlanks)
{
    const std::string before = File();
    ZenfukaUntenJikanModel m;
    m.Load();
    EXPECT_EQ(m.youtoName, "事務所");
    // The joined text is empty only if both columns of the month are empty. Unset months show
    // nothing, while the totals below still show 0.0.
    for (int r = 0; r < 12; ++r) EXPECT_EQ(m.Cell(r, 0) + m.Cell(r, 1), "") << r;
    EXPECT_EQ(m.Cell(12, 0), "0.0");
    EXPECT_EQ(m.Cell(12, 1), "0.0");
    // Nothing was edited, so Save reports no change, leaves the bytes alone and keeps the stage
    // flag at 1.
    EXPECT_FALSE(m.Save());
    EXPECT_EQ(File(), before);
    EXPECT_EQ(Flag6(), "1");
}

TEST_F(ZenfukaUntenJikanModelTest, TypedHoursAreFormattedTotalledAndOnlyTheBlockIsSaved)
{
    CostJyoukenRecord c = Read<CostJyoukenRecord>("COSTJYO.WK$", 1);
    // The record is indexed by column and then month, the reverse of Cell(row, column), so this is
    // Cell(2, 0).
    c.ZenfukaUntenJikan[0][2].SetRightText("7");
    ProjectBuilder::Write("COSTJYO.WK$", 1, c);
    const std::string before = File();

    ZenfukaUntenJikanModel m;
    m.Load();
    EXPECT_EQ(m.Cell(2, 0), "7");  // as stored until edited
    EXPECT_EQ(m.Cell(12, 0), "7.0");
    m.SetCell(6, 0, "12");
    EXPECT_EQ(m.Cell(6, 0), "12.0");
    EXPECT_EQ(m.Cell(12, 0), "19.0");
    m.SetCell(0, 1, "3.25");
    EXPECT_EQ(m.Cell(12, 1), "3.3");
    EXPECT_TRUE(m.Save());
    const std::string after = File();
    // Fatal on a mismatch, because the loop below indexes both strings by the same position.
    ASSERT_EQ(after.size(), before.size());
    // The block is 2 columns of 12 months at 5 bytes each, 120 bytes from offset 42 to 161. Every
    // byte outside it must survive the save.
    for (std::size_t b = 0; b < after.size(); ++b)
        if (b < 42 || b > 161) {
            EXPECT_EQ(after[b], before[b]) << b;
        }
    // Row 6 of the first column starts at 42 + 6 × 5 = 72. The second column starts at 42 + 60 =
    // 102.
    EXPECT_EQ(after.substr(42 + 30, 5), " 12.0");
    EXPECT_EQ(after.substr(102, 5), "  3.3");
    EXPECT_EQ(Flag6(), "0");
}

TEST_F(ZenfukaUntenJikanModelTest, KeyFilterLetsDigitsInAndRefusesSignsTheCommitJudgesTheNumber)
{
    struct Case {
        const char* before;
        int key;
        bool accepted;
    };
    const Case cases[] = {
        {"100", '0', true}, {"99", '9', true}, {"999", '.', true}, {"12.5", '.', false},
        {"", '-', false},    {"12", 'a', false}, {"12", 8, true},    {"12", 27, true},
    };
    for (const Case& c : cases) {
        const std::string text = c.before;
        // The position given is the end of the text, so each key is judged as if typed after the
        // last character.
        EXPECT_EQ(ZenfukaUntenJikanModel::KeyAccepted({text, int(text.size()), 0}, c.key), c.accepted)
            << c.before << " + " << c.key;
    }
}

TEST_F(ZenfukaUntenJikanModelTest, ResetTakesTheMasterHoursOfTheUseAndCancelLeavesTheFile)
{
    UseSampleMaster();
    const std::string before = File();
    ZenfukaUntenJikanModel m;
    m.Load();
    // The master holds 0 for this month, so the reset must replace the typed 5 with 0.0.
    m.SetCell(0, 0, "5");
    m.ResetToMaster();
    EXPECT_EQ(m.Cell(6, 0), "154.0");
    EXPECT_EQ(m.Cell(0, 0), "0.0");
    EXPECT_EQ(m.Cell(12, 0), "700.0");
    EXPECT_EQ(m.Cell(12, 1), "450.0");
    // The model is dropped without Save: the file stays as it was.
    EXPECT_EQ(File(), before);
}

TEST_F(ZenfukaUntenJikanModelTest, ResetChangesOnlyTheMonthsTheMasterHolds)
{
    // Use 2 has a row for month 1, so a reset that ignored the building use would put 99 over the
    // typed 5.
    MakeMaster("INSERT INTO TatemonoYouto (TatemonoYoutoID, TatemonoYoutoName) VALUES (1, 'OFFICE'), (2, 'OTHER');\n"
               "INSERT INTO ZenfukaSoutouUntenJikan VALUES (1, 7, 150, 0), (1, 8, 160.25, 0), (2, 1, 99, 99);");
    ZenfukaUntenJikanModel m;
    m.Load();
    m.SetCell(0, 0, "5");
    m.ResetToMaster();
    EXPECT_EQ(m.Cell(0, 0), "5.0");
    EXPECT_EQ(m.Cell(6, 0), "150.0");
    EXPECT_EQ(m.Cell(7, 0), "160.3");
    EXPECT_EQ(m.Cell(7, 1), "0.0");
    EXPECT_EQ(m.Cell(8, 0), "");
    // 5 + 150 + 160.25 = 315.25, shown as 315.3.
    EXPECT_EQ(m.Cell(12, 0), "315.3");
    // A blank building use finds no rows.
    m.youtoID = 0;
    m.ResetToMaster();
    EXPECT_EQ(m.Cell(12, 0), "315.3");
}

TEST_F(ZenfukaUntenJikanModelTest, AMasterHeldElsewhereGivesTheEngineTextAndKeepsTheGrid)
{
    UseSampleMaster();
    ZenfukaUntenJikanModel m;
    m.Load();
    m.SetCell(3, 1, "42");
    // Stays in scope to the end of the test, so the master is still held when the reset tries to
    // read it.
    DatabaseHeldElsewhere other(MasterPath(), true, false);
    ASSERT_TRUE(other.Holding());
    try {
        m.ResetToMaster();
        FAIL();
    } catch (const VrkError& e) {
        EXPECT_FALSE(std::string(e.what()).empty());
    }
    EXPECT_EQ(m.Cell(3, 1), "42.0");
    EXPECT_EQ(m.Cell(6, 0), "");
}

TEST_F(ZenfukaUntenJikanModelTest, AnUnreadableCostFileNamesItsPath)
{
    std::filesystem::remove(WorkPath("COSTJYO.WK$"));
    // A directory under the file's name exists but cannot be read as a record file.
    std::filesystem::create_directory(WorkPath("COSTJYO.WK$"));
    ZenfukaUntenJikanModel m;
    try {
        m.Load();
        FAIL();
    } catch (const VrkError& e) {
        EXPECT_EQ(std::string(e.what()), WorkPath("COSTJYO.WK$") + " にアクセスできません。");
    }
}

}  // namespace
