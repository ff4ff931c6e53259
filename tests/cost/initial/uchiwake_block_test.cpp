// The initial-cost breakdown block: reading a block with its hidden costs,
// the editing rules, insert and delete, and the store with its totals.
#include "InitialCostFixture.h"

#include "base/VrkError.h"
#include "cost/initial/InitialUchiwakeBlock.h"

#include <filesystem>

namespace initialtest {
namespace {

using B = InitialUchiwakeBlock;
using Line = ProjectBuilder::UchiwakeLine;

// Each test writes INITIAL.WK1 through Build(), reads one block from it, edits that block in
// memory and looks at the file again after Store(). Text, Subtotal and LineAt show the block's
// state, while Record and Kouji read the file anew, so an edit shows in them only once it is
// stored.
class UchiwakeBlockTest : public vrktest::ProjectFixture {
protected:
    // Type 1 of plan 1: five main lines, a sub amount of 70 000.
    void FiveLines()
    {
        Build().InitialKouji(1, 1, "機器設備工事", 0, 70000);
        // After the name come quantity, unit price, HoonTosouHi, TekkyoHi, SyuuzenHi and
        // KoushinNensuu. The last four are the hidden costs, different on each line so that a
        // mix-up shows. The amounts are 1000, 4000, 36 000, 16 000 and 25 000, together 82 000.
        Build().InitialLines(1, 1, 1,
                             {{"L1", 1, 1000, 11, 12, 13, 10},
                              {"L2", 2, 2000, 21, 22, 23, 20},
                              {"L3", 3, 12000, 31, 32, 33, 30},
                              {"L4", 4, 4000, 41, 42, 43, 40},
                              {"L5", 5, 5000, 51, 52, 53, -1}});
        // Read counts the system from 0 (0 main, 1 sub), while the builder and Record count it
        // from 1.
        block.Read(1, 1, 0);
    }
    InitialUchiwakeRecord Record(int line, int system = 1)
    {
        return Read<InitialUchiwakeRecord>("INITIAL.WK1", CostResultRecords::InitialUchiwake(1, system, line - 1));
    }
    InitialKoujiRecord Kouji() { return Read<InitialKoujiRecord>("INITIAL.WK1", 1); }
    B block;
};

TEST_F(UchiwakeBlockTest, QuantityChangeRaisesTheAmountSubtotalAndStoredTotals)
{
    FiveLines();
    EXPECT_EQ(block.LastLine(), 5);
    EXPECT_EQ(block.Text(3, B::ColKingaku), "36,000");
    EXPECT_EQ(block.Text(3, B::ColTanka), "12,000");
    const double before = block.Subtotal();
    EXPECT_EQ(block.EndEdit(3, B::ColSuuryou, "5"), "5");
    EXPECT_EQ(block.Text(3, B::ColKingaku), "60,000");
    // Two more units at 12 000 raise the subtotal from 82 000 to 106 000.
    EXPECT_EQ(block.Subtotal(), before + 24000);
    block.Store();
    const double main = 1000 + 4000 + 60000 + 16000 + 25000;
    EXPECT_EQ(Kouji().Kingaku[0].Value(), main);
    // The amount is right-aligned in 12 columns: 106000 has six digits, so six spaces come first.
    EXPECT_EQ(Kouji().Kingaku[0].Text(), std::string(12 - std::to_string(int(main)).size(), ' ') + std::to_string(int(main)));
    EXPECT_EQ(Kouji().GoukeiKingaku.Value(), main + 70000) << "the sum of both systems";
    // Storing the main block must leave the sub system's amount as it was.
    EXPECT_EQ(Kouji().Kingaku[1].Value(), 70000);
    EXPECT_EQ(Record(3).Suuryou.Text(), "    5");
    EXPECT_EQ(Record(3).SyuuzenHi.Text(), "        33") << "hidden costs carried";
}

TEST_F(UchiwakeBlockTest, EditingRulesRestoreAndReformat)
{
    FiveLines();
    struct Case {
        int col;
        const char* typed;
        const char* kept;
    };
    // The cases run in order on the same line without a reset, so each starts from what the one
    // before left. An empty name or a zero or empty quantity brings the old text back, but a price
    // may be emptied.
    const Case cases[] = {
        {B::ColName, "", "L2"},
        {B::ColName, "   ", "L2"},
        {B::ColSuuryou, "0", "2"},
        {B::ColSuuryou, "", "2"},
        {B::ColTanka, "1234567", "1,234,567"},
        {B::ColTanka, "", ""},
        {B::ColKikaku, "50", "50"},
    };
    for (const Case& c : cases) EXPECT_EQ(block.EndEdit(2, c.col, c.typed), c.kept) << c.col << " '" << c.typed << "'";
    EXPECT_EQ(block.Text(2, B::ColKingaku), "") << "an empty price counts 0";
    // The loop left the price empty, so it is typed again; editing then starts from the plain
    // digits, without the commas the cell shows.
    block.EndEdit(2, B::ColTanka, "1234567");
    EXPECT_EQ(block.BeginEdit(2, B::ColTanka), "1234567");
    block.Store();
    // A specification typed as a number is stored right-aligned, like the price.
    EXPECT_EQ(Record(2).Kikaku1.Text(), "        50");
    EXPECT_EQ(Record(2).Tanka.Text(), "   1234567");
}

TEST_F(UchiwakeBlockTest, NewLinesStartInTheirNameAndStoreZeroCosts)
{
    FiveLines();
    struct MoveCase {
        int col, row;
        B::Move move;
    };
    // With five lines, row 6 is the first free one: it takes the cursor in column 1 and sends
    // column 4 back to the name. Row 7 would leave a gap and is refused.
    for (const MoveCase m : {MoveCase{1, 6, B::Move::Accept}, MoveCase{4, 6, B::Move::ToName},
                             MoveCase{1, 7, B::Move::Refuse}, MoveCase{7, 2, B::Move::Accept},
                             MoveCase{8, 3, B::Move::Accept}, MoveCase{-1, -1, B::Move::Accept}})
        EXPECT_EQ(block.CheckMove(m.col, m.row), m.move) << m.col << "," << m.row;
    EXPECT_FALSE(block.CanDelete(6));
    EXPECT_FALSE(block.CanInsert(6));
    block.EndEdit(6, B::ColName, "新しい行");
    EXPECT_EQ(block.LastLine(), 6);
    block.Store();
    const InitialUchiwakeRecord r = Record(6);
    // The four characters take three bytes each in UTF-8, hence 12; the rest of the field is not
    // compared.
    EXPECT_EQ(r.BunruiName.Text().substr(0, 12), "新しい行");
    EXPECT_EQ(r.HoonTosouHi.Text(), "         0");
    EXPECT_EQ(r.TekkyoHi.Text(), "         0");
    EXPECT_EQ(r.SyuuzenHi.Text(), "         0");
    EXPECT_EQ(r.KoushinNensuu.Text(), " 0");
    // Unlike the hidden costs, a quantity that was not typed stays blank instead of becoming 0.
    EXPECT_TRUE(r.Suuryou.IsBlank());
}

TEST_F(UchiwakeBlockTest, DeleteAndInsertMoveTheHiddenCosts)
{
    FiveLines();
    // The deletion works on a copy, so the insertion below still starts from all five lines.
    B b = block;
    b.DeleteLine(2);
    EXPECT_EQ(b.LastLine(), 4);
    EXPECT_EQ(b.Text(2, B::ColName), "L3");
    EXPECT_EQ(b.LineAt(2).SyuuzenHi, 33);
    EXPECT_EQ(b.LineAt(4).KoushinNensuu, -1);
    // L2 was worth 2 x 2000.
    EXPECT_EQ(b.Subtotal(), block.Subtotal() - 4000);
    EXPECT_EQ(b.Text(5, B::ColName), "");

    // The new row takes position 2 and pushes L2 to L5 down to rows 3 to 6, their hidden costs
    // with them.
    block.InsertLine(2);
    EXPECT_EQ(block.LastLine(), 6);
    EXPECT_EQ(block.Text(2, B::ColName), "");
    EXPECT_EQ(block.LineAt(2).TekkyoHi, 0);
    EXPECT_EQ(block.Text(6, B::ColName), "L5");
    EXPECT_EQ(block.LineAt(6).HoonTosouHi, 51);
    EXPECT_EQ(block.LineAt(6).KoushinNensuu, -1);
    block.Store();
    EXPECT_TRUE(IsBlankRecord(Record(2))) << "an empty row between lines is stored as spaces";
    EXPECT_EQ(Record(6).TekkyoHi.Text(), "        52");
    EXPECT_EQ(Record(6).KoushinNensuu.Text(), "-1");
}

TEST_F(UchiwakeBlockTest, AnEmptyRecordBetweenLinesStaysEmptyUnlessNamed)
{
    FiveLines();
    vrktest::ProjectBuilder::Write("INITIAL.WK1", CostResultRecords::InitialUchiwake(1, 1, 1), InitialUchiwakeRecord{});
    block.Read(1, 1, 0);
    EXPECT_EQ(block.LastLine(), 5);
    EXPECT_EQ(block.Text(2, B::ColName), "");
    EXPECT_EQ(block.Text(2, B::ColKingaku), "");
    // 82 000 less the 4000 of L2.
    EXPECT_EQ(block.Subtotal(), 78000);
    // A quantity without a name makes no line.
    block.EndEdit(2, B::ColSuuryou, "3");
    block.Store();
    EXPECT_TRUE(IsBlankRecord(Record(2)));
    EXPECT_EQ(Kouji().Kingaku[0].Value(), 78000);
    EXPECT_EQ(block.LastLine(), 5);
}

TEST_F(UchiwakeBlockTest, FiftyLinesRefuseInsert)
{
    std::vector<Line> lines;
    for (int i = 0; i < 50; ++i) lines.push_back({"L", 1, 100, 0, 0, 0, 10});
    Build().InitialKouji(1, 1, "機器設備工事", 5000, 0);
    Build().InitialLines(1, 1, 1, lines);
    block.Read(1, 1, 0);
    EXPECT_EQ(block.LastLine(), 50);
    EXPECT_TRUE(block.CanDelete(50));
    // All 50 rows are taken, so even an insertion at the top has no room to push the last line
    // into.
    EXPECT_FALSE(block.CanInsert(1));
}

TEST_F(UchiwakeBlockTest, TotalsBeyondTwelveDigitsAreRefused)
{
    // The sub amount leaves the main block at most 999 999 before the type's total passes 12
    // digits. A price of 999 999 999 breaks that, while 900 x 1000 = 900 000 still fits.
    Build().InitialKouji(1, 1, "機器設備工事", 0, 999999000000);
    Build().InitialLines(1, 1, 1, {{"L1", 1, 1000, 0, 0, 0, 10}});
    block.Read(1, 1, 0);
    EXPECT_THROW(block.EndEdit(1, B::ColTanka, "999999999"), VrkError) << "the type's total would pass 12 digits";
    EXPECT_EQ(block.Text(1, B::ColTanka), "1,000") << "the cell keeps its former text";
    EXPECT_EQ(block.Text(1, B::ColKingaku), "1,000");
    EXPECT_EQ(block.EndEdit(1, B::ColSuuryou, "900"), "900");

    // A block alone: 50 lines of 99999 at 999999999 would reach 16 digits.
    Build().InitialKouji(1, 2, "配管設備工事", 0, 0);
    // 99 999 x 9 999 999 is 999 989 900 001, just within 12 digits; the price tried next would
    // make 14.
    Build().InitialLines(1, 2, 1, {{"L1", 99999, 9999999, 0, 0, 0, 10}});
    block.Read(1, 2, 0);
    EXPECT_THROW(block.EndEdit(1, B::ColTanka, "999999999"), VrkError);
    EXPECT_EQ(block.Text(1, B::ColTanka), "9,999,999");
}

TEST_F(UchiwakeBlockTest, SubBlockOfAPlanWithoutSubSystemStoresZero)
{
    Build().InitialKouji(1, 1, "機器設備工事", 5000, 0);
    {
        InitialKoujiRecord k = Kouji();
        // With the sub amount blanked in the file, the 0 found at the end can only come from
        // Store.
        k.Kingaku[1].Clear();
        vrktest::ProjectBuilder::Write("INITIAL.WK1", 1, k);
    }
    block.Read(1, 1, 1);
    EXPECT_EQ(block.LastLine(), 0);
    block.Store();
    EXPECT_EQ(Kouji().Kingaku[1].Text(), "           0");
    EXPECT_EQ(Kouji().GoukeiKingaku.Value(), 5000);
}

TEST_F(UchiwakeBlockTest, UnchangedStoreLeavesTheFileAloneAndMissingFilesAreNotMade)
{
    FiveLines();
    block.Store();  // the first store brings the records into the editor's form
    const auto time = std::filesystem::last_write_time(WorkPath("INITIAL.WK1"));
    const std::string bytes = ReadFile(WorkPath("INITIAL.WK1"));
    B again;
    again.Read(1, 1, 0);
    again.Store();
    // The time is compared besides the bytes, since rewriting the same content would leave the
    // bytes equal.
    EXPECT_EQ(std::filesystem::last_write_time(WorkPath("INITIAL.WK1")), time);
    EXPECT_EQ(ReadFile(WorkPath("INITIAL.WK1")), bytes);

    B missing;
    // Reading a plan without a file gives an empty block; only storing it fails.
    missing.Read(2, 1, 0);
    EXPECT_EQ(missing.LastLine(), 0);
    try {
        missing.Store();
        FAIL() << "stored into a missing file";
    } catch (const VrkError& e) {
        EXPECT_EQ(std::string(e.what()), WorkPath("INITIAL.WK2") + " にアクセスできません。");
    }
    EXPECT_FALSE(std::filesystem::exists(WorkPath("INITIAL.WK2")));
}

}  // namespace
}  // namespace initialtest
