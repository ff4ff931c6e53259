// The gas-tariff editor without its window, driven as the window drives it:
// moves between suppliers, regions, contract kinds and periods, the cascades,
// the blocks, the unit and the period boxes.
#include "master/tariffs/GasuModel.h"
#include "tests/master/tariffs/TariffTestMaster.h"

using vrkm::GasuModel;

namespace {

// Each test drives one GasuModel against the master file at Path(), and every helper that needs
// the database opens it for that one step. Edits go into the model first and reach the tables with
// the next Move or Close, so the tests dump the tables only after one of these. A cascade is the
// exception: it deletes from the tables directly, and the model is told afterwards.
class GasuTest : public TariffMaster {
protected:
    void Open()
    {
        dao::Database db(Path(), true, true);
        m.Load(db);
    }
    void Move(int g, int c, int k, int p)
    {
        // MoveWrites is asked before the file is opened, because its answer picks the mode:
        // read-only for a move that just reads, writable for one that has edits to store first.
        dao::Database db(Path(), true, !m.MoveWrites({g, c, k, p}));
        m.Move(db, {g, c, k, p});
        db.Close();
    }
    void Cascade(int g, int c, int k)
    {
        dao::Database db(Path(), true, false);
        // A 0 stands for all in its place: (1, 2, 0) clears region 2 for all contract kinds, (1,
        // 0, 3) clears kind 3 in all regions.
        GasuModel::DeleteGasData(db, g, c, k);
        db.Close();
        m.AfterCascade(c, k);
    }
    void Box(int box, const std::string& text)
    {
        m.FocusBox(box);
        m.SetBoxText(box, text);
        // The whole year has only period 1, so when leaving a box switches to it, the blocks of
        // period 1 must be loaded for the same supplier, region and kind. The change back needs no
        // move.
        if (m.LeaveBox(box).modeChanged && m.WholeYear()) Move(m.Loaded().g, m.Loaded().c, m.Loaded().k, 1);
    }
    void Close()
    {
        dao::Database db(Path(), true, false);
        m.Save(db);
        db.Close();
    }
    std::string Boxes() const
    {
        // Boxes 0 and 1 are the first and last month of the first period, 2 and 3 those of the
        // second: "4|11|12|3" is April to November, then December to March.
        return m.BoxText(0) + "|" + m.BoxText(1) + "|" + m.BoxText(2) + "|" + m.BoxText(3);
    }
    std::string Tables() const
    {
        return Dump("GasGaisya") + Dump("GasChiku") + Dump("GasKeiyaku") + Dump("GasRyoukin");
    }
    GasuModel m;
};

}  // namespace

TEST_F(GasuTest, SampleOpensMovesAndClosesUnchanged)
{
    const std::string before = Tables();
    Open();
    EXPECT_EQ(m.SupplierText(1, 1), "サンプルガス");
    EXPECT_EQ(Boxes(), "4|11|12|3");
    EXPECT_FALSE(m.WholeYear());
    EXPECT_EQ(m.RegionText(2), "46.04655");
    EXPECT_EQ(m.ContractText(1, 3), "大口契約");
    EXPECT_EQ(m.BlockText(2, 1), "20");
    EXPECT_EQ(m.BlockText(3, 6), "12,452");
    EXPECT_EQ(m.BlockText(5, 1), "145.31");
    EXPECT_EQ(m.BoundHeading(), "使用量 [m3/月] 以下");
    EXPECT_TRUE(m.FrameEnabled(m.Loaded()));
    Move(1, 2, 3, 2);
    EXPECT_EQ(m.BoundHeading(), "使用量 [m3/年] 以下");
    EXPECT_EQ(m.BlockText(4, 1), "850");
    Move(1, 1, 2, 2);
    Move(2, 1, 1, 1);  // an unnamed supplier
    EXPECT_FALSE(m.SupplierEnabled(2));
    Close();
    // The unnamed supplier was the one shown at closing, so this also proves that no record is
    // made for it.
    EXPECT_EQ(Tables(), before);
}

TEST_F(GasuTest, EmptyTablesOpenWholeYearAndDisabled)
{
    Sql("DELETE FROM GasGaisya; DELETE FROM GasChiku; DELETE FROM GasKeiyaku; DELETE FROM GasRyoukin;");
    Open();
    EXPECT_FALSE(m.SupplierEnabled(1));
    EXPECT_TRUE(m.WholeYear());
    EXPECT_EQ(Boxes(), "1|12|0|0");
    EXPECT_FALSE(m.FrameEnabled(m.Loaded()));
    // A name typed into the row: its record comes with the shown months.
    EXPECT_FALSE(m.EndSupplierEdit(1, "新ガス"));
    EXPECT_TRUE(m.SupplierEnabled(1));
    Close();
    EXPECT_EQ(Dump("GasGaisya"), "1|新ガス|1|12|0|0|\n");
}

TEST_F(GasuTest, AUnitChosenForAContractKindAndPeriodServesEveryRegion)
{
    const std::string before = Tables();
    Open();
    Move(1, 2, 2, 1);
    EXPECT_EQ(m.BoundHeading(), "使用量 [m3/期間] 以下");
    m.SetUnit(1);  // "m3/年"
    m.EndBlockEdit(5, 1, "96");
    Move(1, 1, 2, 1);
    EXPECT_EQ(m.BoundHeading(), "使用量 [m3/年] 以下");
    Close();
    // The unit is kept in the contract kind's own record, which both regions read. Entry 1 of the
    // unit list is stored as 2, in place of the 3 that the UPDATE below puts back.
    EXPECT_EQ(Dump("GasKeiyaku", "GasKeiyakuID = 2"), "1|NULL|2|空調用契約|冷暖房にガスを使用する場合|2|3|\n");
    EXPECT_EQ(Dump("GasRyoukin", "GasChikuID = 2 AND GasKeiyakuID = 2 AND RyoukinKikanID = 1 AND ShiyouryouKukaku = 4000"),
              "1|2|2|1|4000|A|12000.0|0.0|96.0|\n");
    // Nothing else moved.
    Sql("UPDATE GasKeiyaku SET ShiyouryouTaniID1 = 3 WHERE GasKeiyakuID = 2;"
        "UPDATE GasRyoukin SET JyuuryouRyoukin = 97.18 WHERE GasChikuID = 2 AND GasKeiyakuID = 2 AND "
        "RyoukinKikanID = 1 AND ShiyouryouKukaku = 4000;");
    // With the two edited values restored by hand, equal dumps of all four tables prove that no
    // other field was rewritten.
    EXPECT_EQ(Tables(), before);
}

TEST_F(GasuTest, BlocksComeBackSortedAndUnseenBlocksStay)
{
    std::string sql = "DELETE FROM GasRyoukin;";
    // Eleven blocks for a grid of ten rows: K11 at 1100 is not shown, and storing the visible rows
    // must not delete it.
    for (int i = 1; i <= 11; ++i)
        sql += "INSERT INTO GasRyoukin VALUES (1, 1, 1, 1, " + std::to_string(i * 100) + ", 'K" + std::to_string(i) +
               "', 0, 0, 1234.5);";
    Sql(sql);
    Open();
    EXPECT_EQ(m.BlockText(5, 1), "1234.50");
    m.EndBlockEdit(5, 1, "1234.5");
    // Thousands are grouped only once the cell has been edited; the same value as loaded has no
    // comma.
    EXPECT_EQ(m.BlockText(5, 1), "1,234.50");
    m.EndBlockEdit(2, 1, "1,000");  // K1 now above K10's bound: the later row wins
    m.EndBlockEdit(5, 2, "12.346");
    EXPECT_EQ(m.BlockText(5, 2), "12.35");
    m.EndBlockEdit(2, 3, "");  // an emptied bound shows 0 and comes first
    EXPECT_EQ(m.BlockText(2, 3), "0");
    m.EndBlockEdit(1, 4, "");  // a cleared name clears the row
    EXPECT_EQ(m.BlockText(2, 4), "");
    int col = 3, row = 4;
    ASSERT_TRUE(m.BlockMoveTarget(col, row));
    EXPECT_EQ(std::pair(col, row), std::pair(1, 4));
    m.EndBlockEdit(1, 4, "新");
    // The four cells read "0", "0", "0" and "0.00": a name typed into an empty row fills in its
    // numbers.
    EXPECT_EQ(m.BlockText(2, 4) + m.BlockText(3, 4) + m.BlockText(4, 4) + m.BlockText(5, 4), "0000.00");
    m.EndBlockEdit(2, 4, "5");
    // Leaving period 1 stores its blocks, and coming back reads them in order of their bounds.
    Move(1, 1, 1, 2);
    Move(1, 1, 1, 1);
    // Ten edited rows leave nine blocks, since K1 and K10 share the bound 1000. K3 at 0 and the
    // new block at 5 move to the top, and the row set free now shows K11.
    const char* bounds[] = {"0", "5", "200", "500", "600", "700", "800", "900", "1,000", "1,100"};
    for (int r = 1; r <= 10; ++r) EXPECT_EQ(m.BlockText(2, r), bounds[r - 1]) << r;
    EXPECT_EQ(m.BlockText(1, 9), "K10");  // row 10 came after row 1
    EXPECT_EQ(m.BlockText(5, 3), "12.35");
    EXPECT_EQ(Dump("GasRyoukin", "ShiyouryouKukaku = 1100"), "1|1|1|1|1100|K11|0.0|0.0|1234.5|\n");
}

TEST_F(GasuTest, TheCascades)
{
    Open();
    // True tells the caller that clearing the name calls for a cascade, which the test then
    // carries out as the window would.
    EXPECT_TRUE(m.EndRegionEdit(2, ""));
    Cascade(1, 2, 0);
    Move(1, 2, 1, 1);
    EXPECT_FALSE(m.FrameEnabled(m.Loaded()));
    EXPECT_EQ(Dump("GasRyoukin", "GasChikuID = 2"), "");
    EXPECT_NE(Dump("GasChiku", "GasChikuID = 2"), "");  // the region goes with the supplier's data
    EXPECT_FALSE(m.EndContractEdit(2, 3, ""));  // conditions alone delete nothing
    EXPECT_TRUE(m.EndContractEdit(1, 3, ""));
    Cascade(1, 0, 3);
    Move(1, 1, 3, 1);
    EXPECT_EQ(Dump("GasRyoukin", "GasKeiyakuID = 3"), "");
    EXPECT_NE(Dump("GasRyoukin", "GasKeiyakuID = 1"), "");
    Close();
    EXPECT_EQ(Dump("GasChiku"), "1|1|45.0|\n");
    EXPECT_EQ(Dump("GasKeiyaku", "GasKeiyakuID = 3"), "");
    // The supplier cascade takes everything of it at once; the record at closing.
    GasuModel again;
    {
        dao::Database db(Path(), true, true);
        again.Load(db);
    }
    EXPECT_TRUE(again.EndSupplierEdit(1, " "));
    {
        dao::Database db(Path(), true, false);
        GasuModel::DeleteGasData(db, 1, 0, 0);
        db.Close();
    }
    again.AfterCascade(0, 0);
    EXPECT_EQ(Dump("GasChiku") + Dump("GasKeiyaku") + Dump("GasRyoukin"), "");
    EXPECT_NE(Dump("GasGaisya"), "");
}

TEST_F(GasuTest, ThePeriodBoxes)
{
    Open();
    Move(1, 1, 1, 2);  // the winter blocks shown
    m.EndBlockEdit(5, 1, "150");
    Box(0, "1");
    Box(1, "12");  // the first period covers the year: whole year, period 1
    EXPECT_TRUE(m.WholeYear());
    EXPECT_EQ(Boxes(), "1|12||");
    EXPECT_EQ(m.Loaded().p, 1);
    EXPECT_EQ(m.BlockText(5, 1), "145.31");
    // The 150 was typed in period 2 and stored by the move to period 1 that Box made, although the
    // whole year no longer uses period 2.
    EXPECT_EQ(Dump("GasRyoukin", "GasChikuID = 1 AND GasKeiyakuID = 1 AND RyoukinKikanID = 2 AND "
                                 "ShiyouryouKukaku = 20"),
              "1|1|1|2|20|A|759.0|0.0|150.0|\n");
    Box(1, "9");  // whole year ends at 9: winter 10 to 12
    EXPECT_FALSE(m.WholeYear());
    EXPECT_EQ(Boxes(), "1|9|10|12");
    Box(0, "4");
    Box(1, "10");
    // The second period takes the months the first leaves: 4 to 10 gives 11 to 3. Starting it at
    // 12 in turn moves the first period's end to 11.
    EXPECT_EQ(Boxes(), "4|10|11|3");
    Box(2, "12");
    EXPECT_EQ(Boxes(), "4|11|12|3");
    Box(3, "");  // a cleared winter box: whole year
    EXPECT_EQ(Boxes(), " 1|12||");
    Box(0, "");  // a cleared first-period box comes back
    EXPECT_EQ(m.BoxText(0), " 1");
    Close();
    EXPECT_EQ(Dump("GasGaisya"), "1|サンプルガス|1|12|0|0|\n");
}

TEST_F(GasuTest, NamesKeepToTheWidthsTheMainProgramCopies)
{
    Open();
    // A full-width character counts as two bytes: the seven typed take 14, the five kept take 10.
    m.EndBlockEdit(1, 7, "第七段階料金表");
    EXPECT_EQ(m.BlockText(1, 7), "第七段階料");
    m.EndContractEdit(1, 4, "業務用季節別時間帯別契約");  // 24 bytes: 22 kept
    EXPECT_EQ(m.ContractText(1, 4), "業務用季節別時間帯別契");
    m.EndContractEdit(2, 4, std::string(70, 'x'));
    EXPECT_EQ(m.ContractText(2, 4), std::string(60, 'x'));
}
