// The electricity-tariff editor without its window, driven as the window
// drives it: opening, selecting suppliers, the boxes, the bands and closing.
#include "master/tariffs/DenkiModel.h"
#include "tests/support/NumberKeysAsTyped.h"
#include "tests/master/tariffs/TariffTestMaster.h"

using vrkm::DenkiModel;

namespace {

// Plays the part of the window for the electricity-tariff model: the model holds the suppliers,
// the boxes and the bands of the selected supplier, and the fixture opens the database whenever it
// has to read or write. Moving to another supplier stores the bands being left before the next
// ones are read. Supplier records are written only by Close. Tests compare the formatted text of
// the model with the raw rows that Dump reads back.
class DenkiTest : public TariffMaster {
protected:
    // Opening: the suppliers, then row 1 selected as a move into it does.
    void Open()
    {
        {
            // The inner block ends this connection before Select opens its own.
            dao::Database db(Path(), true, true);
            m.LoadSuppliers(db);
        }
        Select(1);
    }
    void Select(int r, int col = 1)
    {
        // Asked before m.Select replaces the bands in the model; afterwards the edits of the
        // supplier being left would be lost.
        if (m.SelectStores(r)) {
            dao::Database db(Path(), true, false);
            m.SaveBands(db);
            db.Close();
        }
        dao::Database db(Path(), true, true);
        // Reads only after the save above, so a supplier selected again shows its stored rows.
        m.Select(r, m.ReadBands(db, r));
        // Enters the name cell as well, so Name can end an edit in this row without a further
        // call.
        m.EnterSupplier(col, r);
    }
    // The user types a supplier name and ends the edit.
    void Name(int r, const std::string& text)
    {
        // The model only reports what the edit meant. Deleting the stored bands needs a database
        // and is left to the caller.
        const DenkiModel::NameEdit edit = m.EndSupplierEdit(r, text);
        if (edit == DenkiModel::NameEdit::Cleared) {
            dao::Database db(Path(), true, false);
            DenkiModel::DeleteBands(db, r);
            db.Close();
            m.ClearSupplier(r);
        }
        // A cleared or a new supplier changes what the row holds, so it is selected again; other
        // outcomes leave the selection alone.
        if (edit == DenkiModel::NameEdit::Cleared || edit == DenkiModel::NameEdit::Created) Select(r);
    }
    void Band(int col, int row, const std::string& text)
    {
        m.BeginBandEdit(col, row);
        m.EndBandEdit(col, row, text);
    }
    void Box(int box, const std::string& text)
    {
        // Focus comes before the new text, because LeaveBox may have to bring back the old value,
        // as it does for a rate of 0.
        m.FocusBox(box);
        m.SetBoxText(box, text);
        m.LeaveBox(box);
    }
    void Close()
    {
        dao::Database db(Path(), true, false);
        // Closing saves the bands on show without asking SelectStores, as no move to another row
        // follows.
        m.SaveBands(db);
        m.SaveSuppliers(db);
        db.Close();
    }
    std::string Boxes() const
    {
        std::string out;
        // Boxes 0 and 1 are the summer months, 2 and 3 those of the other season, 4 and 5 hours, 6
        // and 7 rates with three decimals.
        for (int b = 0; b < DenkiModel::kBoxes; ++b) out += m.BoxText(b) + "|";
        return out;
    }
    DenkiModel m;
};

}  // namespace

TEST_F(DenkiTest, SampleOpensAndClosesUnchanged)
{
    const std::string suppliers = Dump("DenkiGaisya"), bands = Dump("DenkiRyoukin");
    Open();
    EXPECT_EQ(m.SupplierText(1, 1), "サンプル電力");
    EXPECT_EQ(Boxes(), "7|9|10|6|22|8|0.250|0.200|");
    EXPECT_EQ(m.BandText(2, 3), "99,999,999");
    EXPECT_EQ(m.BandText(4, 1), "18.50");
    Select(2);
    EXPECT_TRUE(m.WholeYear());
    EXPECT_STREQ(m.SeasonCaption(), "通年");
    // Column 5, the other-season charge, shows a dash and is locked for a whole-year supplier; the
    // dash must not change the stored number at closing.
    EXPECT_EQ(m.BandText(5, 1), "－     ");
    EXPECT_TRUE(m.BandLocked(5));
    Close();
    EXPECT_EQ(Dump("DenkiGaisya"), suppliers);
    EXPECT_EQ(Dump("DenkiRyoukin"), bands);
}

TEST_F(DenkiTest, EmptyTablesOpenWholeYearAndDisabled)
{
    Sql("DELETE FROM DenkiGaisya; DELETE FROM DenkiRyoukin;");
    Open();
    EXPECT_FALSE(m.DetailsEnabled());
    EXPECT_TRUE(m.WholeYear());
    EXPECT_EQ(Boxes(), " 1|12|0|0|0|0|0.000|0.000|");
    Close();
    // A row without a name gives no record, although its boxes show defaults.
    EXPECT_EQ(Dump("DenkiGaisya"), "");
}

TEST_F(DenkiTest, SuppliersOutsideTheGridStayAndNewOnesTakeTheRowAbove)
{
    // IDs 0 and 21 have no row in the grid and must survive the save; supplier 4 supplies the
    // values that row 5 takes over.
    Sql("DELETE FROM DenkiGaisya; INSERT INTO DenkiGaisya VALUES (0, 'ゼロ', 1, 12, 0, 0, 0, 0, 0, 0), "
        "(21, '二十一', 1, 12, 0, 0, 0, 0, 0, 0), (4, '四', 7, 9, 10, 6, 22, 8, 0.2, 0.1);");
    Open();
    Name(1, "一電力");  // nothing above row 1 to take
    EXPECT_EQ(Boxes(), " 1|12|0|0|0|0|0.000|0.000|");
    Select(5);
    EXPECT_FALSE(m.DetailsEnabled());
    Name(5, "五電力");
    EXPECT_TRUE(m.DetailsEnabled());
    // The new supplier 5 starts with the months, hours and rates of supplier 4 above it: the
    // stored 0.2 shows as 0.200.
    EXPECT_EQ(Boxes(), "7|9|10|6|22|8|0.200|0.100|");
    Close();
    EXPECT_EQ(Dump("DenkiGaisya", "DenkiGaisyaID IN (0, 5, 21)"),
              "0|ゼロ|1|12|0|0|0|0|0.0|0.0|\n5|五電力|7|9|10|6|22|8|0.2|0.1|\n21|二十一|1|12|0|0|0|0|0.0|0.0|\n");
    EXPECT_EQ(Dump("DenkiGaisya", "DenkiGaisyaID = 1"), "1|一電力|0|0|0|0|0|0|0.0|0.0|\n");
}

TEST_F(DenkiTest, ClearingANameDeletesItsCommercialBandsAtOnce)
{
    // A row of contract kind 2 for the same supplier, which the deletion has to spare.
    Sql("INSERT INTO DenkiRyoukin VALUES (1, 2, 300, '他種', 1, 1, 1);");
    Open();
    Name(1, "");
    // Checked before Close, since the bands go during the name edit itself.
    EXPECT_EQ(Dump("DenkiRyoukin", "DenkiGaisyaID = 1"), "1|2|300|他種|1.0|1.0|1.0|\n");
    EXPECT_EQ(m.SupplierText(1, 1), "");
    EXPECT_EQ(m.SupplierText(2, 1), "");
    EXPECT_EQ(m.BandText(1, 1), "");
    EXPECT_FALSE(m.DetailsEnabled());
    EXPECT_NE(Dump("DenkiGaisya", "DenkiGaisyaID = 1"), "");  // the record goes at closing
    Close();
    EXPECT_EQ(Dump("DenkiGaisya", "DenkiGaisyaID = 1"), "");
}

TEST_F(DenkiTest, BandsComeBackSortedAndUnseenBandsStay)
{
    std::string sql = "DELETE FROM DenkiRyoukin;";
    // Eleven bands from 10000 to 110000, one more than the grid shows.
    for (int i = 1; i <= 11; ++i)
        sql += "INSERT INTO DenkiRyoukin VALUES (2, 1, " + std::to_string(i * 10000) + ", 'B" + std::to_string(i) +
               "', 1000, 10, 0);";
    sql += "INSERT INTO DenkiRyoukin VALUES (2, 2, 100, '他種', 1, 1, 1);";
    Sql(sql);
    Open();
    // A name in an empty row fills its numbers with zeros in the format of each column.
    Band(1, 1, "高圧");
    EXPECT_EQ(m.BandText(2, 1), "0");
    EXPECT_EQ(m.BandText(5, 1), "0.00");
    // The three bands are entered as 2000, 500 and 6000, so their return as 500, 2,000 and 6,000
    // shows the sorting.
    Band(2, 1, "2000");
    Band(1, 2, "低圧");
    Band(2, 2, "500");
    Band(1, 3, "特高");
    Band(2, 3, "6,000");
    // Rounded to two decimals when the edit ends: 12.346 becomes 12.35, which is also the value
    // stored.
    Band(4, 3, "12.346");
    EXPECT_EQ(m.BandText(4, 3), "12.35");
    EXPECT_EQ(m.BandText(2, 3), "6,000");
    Select(2);  // stores supplier 1's bands
    EXPECT_EQ(m.BandText(1, 10), "B10");
    Band(1, 10, "");  // clearing a name empties its row
    EXPECT_EQ(m.BandText(2, 10), "");
    Select(1);
    EXPECT_EQ(m.BandText(2, 1), "500");
    EXPECT_EQ(m.BandText(2, 2), "2,000");
    EXPECT_EQ(m.BandText(2, 3), "6,000");
    EXPECT_EQ(m.BandText(4, 3), "12.35");
    Close();
    EXPECT_EQ(Dump("DenkiRyoukin", "DenkiGaisyaID = 1 AND TekiyouKeiyakuDenryoku = 6000"),
              "1|1|6000|特高|0.0|12.35|0.0|\n");
    // Band 10 went with the save; the 11th, never shown, and kind 2 stay.
    EXPECT_EQ(Dump("DenkiRyoukin", "DenkiGaisyaID = 2 AND TekiyouKeiyakuDenryoku >= 100000"),
              "2|1|110000|B11|1000.0|10.0|0.0|\n");
    EXPECT_EQ(Dump("DenkiRyoukin", "DenkiGaisyaID = 2 AND DenkiKeiyakuID = 2"), "2|2|100|他種|1.0|1.0|1.0|\n");
}

TEST_F(DenkiTest, BandMovesAndWholeYearBands)
{
    Open();
    Select(2);  // the whole-year supplier with two bands
    int col = 5, row = 1;
    // BandMoveTarget takes the cell by reference and overwrites it with the cell to go to; false
    // means there is no such move.
    ASSERT_TRUE(m.BandMoveTarget(col, row));  // locked: on to the name below
    EXPECT_EQ(std::pair(col, row), std::pair(1, 2));
    col = 3, row = 3;
    ASSERT_TRUE(m.BandMoveTarget(col, row));  // the first empty row: its name only
    EXPECT_EQ(std::pair(col, row), std::pair(1, 3));
    // Row 8 lies beyond the first empty row, so the move is led back to the name in row 3 and no
    // gap arises.
    col = 2, row = 8;
    ASSERT_TRUE(m.BandMoveTarget(col, row));
    EXPECT_EQ(std::pair(col, row), std::pair(1, 3));
    // Row 10 is the last one: its locked column has no name below to move on to.
    col = 5, row = 10;
    EXPECT_FALSE(m.BandMoveTarget(col, row));
    col = -1, row = 2;
    EXPECT_FALSE(m.BandMoveTarget(col, row));
    Band(1, 3, "特別高圧");
    EXPECT_EQ(m.BandText(5, 3), "－    ");
    Band(2, 3, "9000");
    Close();
    EXPECT_EQ(Dump("DenkiRyoukin", "DenkiGaisyaID = 2 AND TekiyouKeiyakuDenryoku = 9000"),
              "2|1|9000|特別高圧|0.0|0.0|0.0|\n");
}

TEST_F(DenkiTest, TheBoxes)
{
    Open();
    Box(0, "12");
    Box(1, "1");  // summer 12 to 1: other season 2 to 11
    // The other season fills the rest of the year: it starts at 1 + 1 = 2 and ends at 12 - 1 = 11,
    // with summer running across the year's end.
    EXPECT_EQ(Boxes(), "12|1|2|11|22|8|0.250|0.200|");
    Box(6, "0");  // a rate of 0 brings the old one back
    EXPECT_EQ(m.BoxText(6), "0.250");
    Box(7, ".2");
    EXPECT_EQ(m.BoxText(7), "0.200");
    Box(5, "");  // a cleared hour shows 0
    EXPECT_EQ(m.BoxText(5), "0");
    Box(3, "");  // the other season cleared: whole year
    EXPECT_TRUE(m.WholeYear());
    // Clearing one month of the other season empties both and sets the summer to 1 and 12; the
    // hours and rates stay.
    EXPECT_EQ(Boxes(), " 1|12|||22|0|0.250|0.200|");
    EXPECT_EQ(m.SupplierText(2, 1), " 1");
    Close();
    // The two empty month boxes are stored as 0, and so is the cleared hour.
    EXPECT_EQ(Dump("DenkiGaisya", "DenkiGaisyaID = 1"), "1|サンプル電力|1|12|0|0|22|0|0.25|0.2|\n");
    // The bands of a whole-year supplier are written with no other-season charge.
    EXPECT_EQ(Dump("DenkiRyoukin", "DenkiGaisyaID = 1 AND TekiyouKeiyakuDenryoku = 500"),
              "1|1|500|高圧小口|1800.0|18.5|0.0|\n");
}

TEST(DenkiKeys, TheFiltersRefuseWhatCannotBeStored)
{
    // Each case is a text already in the cell, the key typed next and whether it may enter. For
    // rule 4 a second decimal passes, 9999.99, but a sixth whole digit, 999999, does not.
    struct Case {
        const vrkm::GridNumberRule& rule;
        const char* text;
        int key;
        bool passes;
    } cases[] = {
        {DenkiModel::BoxRule(0), "1", '3', false},  // month 13
        {DenkiModel::BoxRule(0), "1", '2', true},
        {DenkiModel::BoxRule(4), "2", '5', false},  // hour 25
        {DenkiModel::BoxRule(4), "2", '4', true},
        {DenkiModel::BoxRule(6), "0.2", '.', false},  // a second "."
        {DenkiModel::BoxRule(6), "0", '.', true},
        {DenkiModel::BoxRule(6), "1.", '5', false},  // a discount is a share: 1.5 would pay back
        {DenkiModel::BoxRule(6), "", '2', false},
        {DenkiModel::BoxRule(6), "0.", '5', true},
        {DenkiModel::BoxRule(0), "", '.', false},
        {DenkiModel::BandRule(2), "1", '.', false},
        {DenkiModel::BandRule(4), "9999.9", '9', true},
        {DenkiModel::BandRule(4), "99999", '9', false},
    };
    for (const Case& c : cases) {
        // The caret stands behind the text with nothing selected, so the key is tried as an
        // addition at the end.
        const bool entered = vrktest::EntersAsTyped(
            [&c](const TextEditState& e, int& k) { vrkm::FilterGridKey(c.rule, e, k); },
            {c.text, int(std::string(c.text).size()), 0}, c.key);
        EXPECT_EQ(entered, c.passes) << c.text << " " << char(c.key);
    }
}

TEST_F(DenkiTest, NamesKeepToTheWidthsTheMainProgramCopies)
{
    Open();
    Band(1, 4, "特別高圧電力契約");  // 16 bytes: cut to 10
    EXPECT_EQ(m.BandText(1, 4), "特別高圧電");
    // The text is 1 + 5 × 2 = 11 bytes; ten would end inside 電, so 9 bytes remain.
    Band(1, 5, "a特別高圧電");  // 電 would be split by the cut: dropped
    EXPECT_EQ(m.BandText(1, 5), "a特別高圧");
    m.EnterSupplier(1, 3);
    // Supplier names hold 20 bytes: of these 14 two-byte characters the first 10 stay. The edit
    // goes straight to the model, so no database is touched.
    m.EndSupplierEdit(3, "とても長い名前の電力会社です");
    EXPECT_EQ(m.SupplierText(1, 3), "とても長い名前の電力");
}
