// The tariff dialog's model: loading, the period and cell rules, the gas
// slices and the save in the tariff order.
#include "cost/running/EnergyRyoukinModel.h"
#include "cost/running/TariffCopy.h"

#include "base/ByteLength.h"
#include "base/VrkError.h"
#include "core/modFileBukken.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/SampleTariffs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace R = EnergyRyoRecords;

namespace {

const char* const kMaster = R"(
INSERT INTO DenkiGaisya VALUES (1, 'POWER CO', 7, 9, 10, 6, 22, 8, 0.25, 0.2), (2, 'FLAT CO', 1, 12, 0, 0, NULL, NULL, 0.2, NULL);
INSERT INTO DenkiRyoukin (DenkiGaisyaID, DenkiKeiyakuID, TekiyouKeiyakuDenryoku, DenkiKeiyakuName, KihonRyoukin, DenkiRyoukin1, DenkiRyoukin2) VALUES
  (1, 1, 2000, 'LARGE', 1950, 17.6, 16.5),
  (1, 1, 99999999, 'EXTRA', 1900, 16.8, 15.7),
  (1, 2, 500, 'SMALL', 1800, 18.5, 17.4),
  (2, 1, 500, 'FLAT', 1750, 17.9, 0);
INSERT INTO GasGaisya VALUES (1, 'GAS CO', 4, 11, 12, 3);
INSERT INTO GasChiku VALUES (1, 1, 45);
INSERT INTO GasKeiyaku (GasGaisyaID, GasKeiyakuID, GasKeiyakuName, TekiyouJyouken, ShiyouryouTaniID1, ShiyouryouTaniID2) VALUES
  (1, 1, 'GENERAL', 'ANY USE', 1, 1), (1, 3, 'LARGE', 'OVER 100000', 2, 3);
INSERT INTO GasRyoukin VALUES
  (1, 1, 1, 1, 0, 'TOP', 12452, 0, 108.46),
  (1, 1, 1, 1, 20, 'A', 759, 0, 145.31),
  (1, 1, 1, 1, 1000, 'B', 1056, 0, 12.5),
  (1, 1, 3, 1, 300000, 'A', 25000, 850, 85.4),
  (1, 1, 3, 2, 300000, 'A', 25000, 850, 95.6),
  (1, 1, 3, 2, 99999999, 'B', 25000, 780, 89.9);
INSERT INTO AburaRyoukin (AburaTypeID, AburaName, Hatuneturyou, Tanka) VALUES (1, 'KEROSENE', 37, 110), (2, 'A-OIL', 39.1, 95);
INSERT INTO MizuKihonRyoukin (KihonRyoukinID, KihonRyoukinName, KihonRyoukin1, KihonRyoukin2) VALUES
  (1, 'BORE13', 1600, 960), (2, 'BORE20', 2300, 960), (3, 'BORE25', 3400, 960);
INSERT INTO MizuJyuuryouRyoukin (ShiyouryouKukaku, JyuuryouRyoukin1, JyuuryouRyoukin2) VALUES
  (0, 500, 300), (20, 250, 150), (1000, 330, 220);
)";

class EnergyRyoukinModelTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        vrktest::ProjectFixture::SetUp();
        Build().Header("1111111");
        MakeMaster(kMaster);
        vrktest::CopySampleTariffs();
    }
    std::string Text(int n) { return RTrim(RecordOf(EnergyRyoPath(), n, 100)); }
    std::string Flag6()
    {
        BukkenHeaderRecord h;
        ReadHeaderFile(WorkPath("HEADER.WK$"), h);
        return h.StageFlag6.Text();
    }
    EnergyRyoukinModel Loaded()
    {
        EnergyRyoukinModel m;
        m.Load();
        return m;
    }
};

TEST_F(EnergyRyoukinModelTest, LoadsThePagesAndOkWithoutAChangeLeavesTheFileAlone)
{
    const std::string before = ReadFile(EnergyRyoPath());
    const auto time = std::filesystem::last_write_time(EnergyRyoPath());
    EnergyRyoukinModel m = Loaded();
    EXPECT_EQ(m.denkiGaisya, "POWER CO");
    EXPECT_EQ(m.denkiKikan.text, (std::array<std::string, 4>{"7", "9", "10", "6"}));
    EXPECT_FALSE(m.denkiKikan.wholeYear);
    EXPECT_EQ(m.yakanRitu[0], "0.250");
    EXPECT_EQ(m.denkiGrid.cells[2], (std::vector<std::string>{"EXTRA", "99,999,999", "1,900", "16.80", "15.70"}));
    EXPECT_EQ(m.gasChiku, "45 MJ/h");
    EXPECT_EQ(m.gasKinds, (std::vector<std::string>{"GENERAL", "LARGE"}));
    EXPECT_EQ(m.gasTekiyouJyouken[1], "OVER 100000");
    EXPECT_EQ(m.gasTani, 0);
    EXPECT_EQ(m.gasGrid.cells[1], (std::vector<std::string>{"B", "1,000", "1,056", "0", "12.50"}));
    EXPECT_EQ(m.gasGrid.cells[2][0], "TOP");  // stored after the bounded brackets
    EXPECT_EQ(m.aburaGrid.cells[1][0], "A-OIL");
    // The bound-0 water row is emptied when shown.
    EXPECT_EQ(m.mizuJyuuryouGrid.cells[0], (std::vector<std::string>{"20", "250", "150"}));
    EXPECT_EQ(m.mizuJyuuryouGrid.cells[2][0], "");

    EXPECT_FALSE(m.WriteEnergyRyoukin());
    EXPECT_EQ(ReadFile(EnergyRyoPath()), before);
    EXPECT_EQ(std::filesystem::last_write_time(EnergyRyoPath()), time);
    EXPECT_EQ(Flag6(), "1");
}

TEST_F(EnergyRyoukinModelTest, AnEnergyWithoutDataIsMarkedOffAndNotSaved)
{
    CopyDenkiRyoukin(9);  // no such supplier: a blank header
    CopyGasRyoukin(1, 7);  // no such district
    EnergyRyoukinModel m = Loaded();
    EXPECT_EQ(m.denkiGaisya, EnergyRyoukinModel::kOff);
    EXPECT_EQ(m.gasGaisya, "GAS CO");
    EXPECT_EQ(m.gasChiku, EnergyRyoukinModel::kOff);
    EXPECT_TRUE(m.IsOff(EnergyRyoukinModel::Denki));
    EXPECT_TRUE(m.IsOff(EnergyRyoukinModel::Gas));
    m.denkiGrid.cells[0][0] = "TYPED";
    EXPECT_FALSE(m.WriteEnergyRyoukin());
    EXPECT_EQ(Text(2), "");
}

TEST_F(EnergyRyoukinModelTest, PeriodBoxesFollowTheComplementAndWholeYearRules)
{
    struct Case {
        int box;
        const char* typed;
        std::array<std::string, 4> from;
        std::array<std::string, 4> expected;
        bool wholeYear;
    };
    const Case cases[] = {
        {1, "9", {"7", "8", "9", "6"}, {"7", "9", "10", "6"}, false},
        {1, "3", {"4", "8", "9", "3"}, {"4", "3", "", ""}, true},  // the whole year, as typed
        {1, "12", {"7", "9", "10", "6"}, {"7", "12", "1", "6"}, false},
        {0, "1", {"7", "9", "10", "6"}, {"1", "9", "10", "12"}, false},
    };
    for (const Case& c : cases) {
        EnergyRyoukinModel m = Loaded();
        m.denkiKikan.text = c.from;
        const std::string atFocus = m.denkiKikan.text[size_t(c.box)];
        m.denkiKikan.text[size_t(c.box)] = c.typed;
        m.LeaveDenkiKikan(c.box, atFocus);
        EXPECT_EQ(m.denkiKikan.text, c.expected) << c.typed;
        EXPECT_EQ(m.denkiKikan.wholeYear, c.wholeYear) << c.typed;
        // Whole-year locks the other season's charge out of sight; two periods bring back what it held.
        EXPECT_EQ(m.denkiGrid.locked[4], c.wholeYear);
        EXPECT_EQ(m.denkiGrid.cells[0][4], c.wholeYear ? "" : "17.40") << c.typed;
        if (!c.wholeYear) continue;
        m.TypeDenkiKikan(1, "9", m.denkiKikan.text[1]);
        EXPECT_FALSE(m.denkiKikan.wholeYear) << c.typed;
        EXPECT_EQ(m.denkiGrid.cells[0][4], "17.40") << c.typed;
    }
    EnergyRyoukinModel m = Loaded();
    m.yakanRitu[1] = ".2";
    m.LeaveRitu(1);
    EXPECT_EQ(m.yakanRitu[1], "0.200");
}

TEST_F(EnergyRyoukinModelTest, WholeYearElectricityOpensLockedAndSavesNoSecondPeriod)
{
    CopyDenkiRyoukin(2);
    EnergyRyoukinModel m = Loaded();
    EXPECT_TRUE(m.denkiKikan.wholeYear);
    EXPECT_EQ(m.denkiKikan.text, (std::array<std::string, 4>{"1", "12", "", ""}));
    EXPECT_TRUE(m.denkiGrid.locked[4]);
    EXPECT_EQ(m.denkiGrid.cells[0][4], "");
    m.SetCell(m.denkiGrid, 0, 4, "5");  // locked
    EXPECT_EQ(m.denkiGrid.cells[0][4], "");
    EXPECT_TRUE(m.WriteEnergyRyoukin());
    const auto r = Read<DenkiGaisyaRecord>("ENERGYRY.WK$", 1);
    EXPECT_TRUE(r.Kikan21.IsBlank());
    EXPECT_TRUE(r.Kikan22.IsBlank());
    EXPECT_EQ(Flag6(), "0");
    // Further than the header: the contract keeps its charges, the second one blank.
    EXPECT_EQ(Text(2), "FLAT           500  1750  17.90");
    // Back to two periods: the second charge column opens at "0.00".
    m.denkiKikan.text[1] = "9";
    m.LeaveDenkiKikan(1, "12");
    EXPECT_FALSE(m.denkiKikan.wholeYear);
    EXPECT_EQ(m.denkiGrid.cells[0][4], "0.00");
}

TEST_F(EnergyRyoukinModelTest, CellKeyAndLeaveCellRules)
{
    EnergyRyoukinModel m = Loaded();
    // Renaming a gas bracket keeps its values; a number cell takes separators and rounds halves away from zero.
    m.SetCell(m.gasGrid, 1, 0, "B2");
    EXPECT_EQ(m.gasGrid.cells[1], (std::vector<std::string>{"B2", "1,000", "1,056", "0", "12.50"}));
    m.SetCell(m.gasGrid, 1, 4, "1,234.565");
    EXPECT_EQ(m.gasGrid.cells[1][4], "1,234.57");
    // A price cleared stays blank, never 0: saved blank, the run refuses it by name.
    m.SetCell(m.gasGrid, 1, 3, "");
    EXPECT_EQ(m.gasGrid.cells[1][3], "");
    m.SetCell(m.gasGrid, 1, 0, "B3");
    EXPECT_EQ(m.gasGrid.cells[1][3], "");
    m.SetCell(m.gasGrid, 1, 1, "");  // the bound is no price: 0, as the rule has it
    EXPECT_EQ(m.gasGrid.cells[1][1], "0");
    // Clearing a contract name clears its row, and the demand column then sends the cursor back to the name.
    m.SetCell(m.denkiGrid, 1, 0, "  ");
    EXPECT_EQ(m.denkiGrid.cells[1], (std::vector<std::string>(5)));
    EXPECT_EQ(EnergyRyoukinModel::EnterColumn(m.denkiGrid, 1, 1), 0);
    EXPECT_EQ(EnergyRyoukinModel::EnterColumn(m.denkiGrid, 0, 3), 3);
    // A new contract fills its other cells with zeros in their formats.
    m.SetCell(m.denkiGrid, 5, 0, "NEW");
    EXPECT_EQ(m.denkiGrid.cells[5], (std::vector<std::string>{"NEW", "0", "0", "0.00", "0.00"}));
    // The water volume grid's key is its bound: 0 clears the row at once.
    m.SetCell(m.mizuJyuuryouGrid, 0, 0, "0");
    EXPECT_EQ(m.mizuJyuuryouGrid.cells[0], (std::vector<std::string>(3)));
    EXPECT_EQ(EnergyRyoukinModel::EnterColumn(m.mizuJyuuryouGrid, 0, 2), 0);
    m.SetCell(m.mizuJyuuryouGrid, 4, 0, "1500");
    EXPECT_EQ(m.mizuJyuuryouGrid.cells[4], (std::vector<std::string>{"1,500", "0", "0"}));
}

TEST_F(EnergyRyoukinModelTest, SaveKeepsTheTariffOrderAndClosesGaps)
{
    EnergyRyoukinModel m = Loaded();
    // Contracts: a demand typed between its neighbours keeps the order.
    m.SetCell(m.denkiGrid, 1, 1, "3,000");
    // Oil and water base rows with gaps.
    m.SetCell(m.aburaGrid, 0, 0, "");
    m.SetCell(m.mizuKihonGrid, 1, 0, "");
    // Water: one bound cleared, its row gone; a new bound typed last, above the others.
    m.SetCell(m.mizuJyuuryouGrid, 1, 0, "0");
    m.SetCell(m.mizuJyuuryouGrid, 14, 0, "5000");
    EXPECT_TRUE(m.WriteEnergyRyoukin());

    EXPECT_EQ(Text(2), "SMALL          500  1800  18.50  17.40");
    EXPECT_EQ(Text(3), "LARGE         3000  1950  17.60  16.50");
    EXPECT_EQ(Text(4), "EXTRA     99999999  1900  16.80  15.70");
    EXPECT_EQ(Text(5), "");
    // Kind 0 other period as loaded: TOP (no bound) already last of the used ones.
    EXPECT_EQ(Text(R::GasRyoukin(1, 1, 2)).substr(0, 3), "TOP");
    EXPECT_EQ(Text(223), "A-OIL                   39.1    95");  // an untouched cell keeps its decimals
    EXPECT_EQ(Text(224), "");
    EXPECT_EQ(Text(226), "BORE13                  1600   960");
    EXPECT_EQ(Text(227), "BORE25                  3400   960");
    EXPECT_EQ(Text(228), "");
    EXPECT_EQ(Text(241), "20       250   150");
    EXPECT_EQ(Text(242), "5000       0     0");
    EXPECT_EQ(Text(243).substr(0, 1), "0");  // the stored row of bound 0 stays, after the bounded ones
    EXPECT_EQ(Text(244), "");
    EXPECT_EQ(Flag6(), "0");
}

// Bands the user leaves out of the order of their bounds would be charged as
// other bands: a contract's demand below the one above, a contract without
// demand, a gas bracket that lost its bound, a water bound below the one
// above. OK refuses each as the maintenance program's editors do, naming the
// band, its row and (gas) its contract kind and period; nothing is written.
TEST_F(EnergyRyoukinModelTest, BandsOutOfTheirOrderAreRefusedAtOkNamingTheBand)
{
    const std::string before = ReadFile(EnergyRyoPath());
    const struct {
        const char* what;
        std::function<void(EnergyRyoukinModel&)> edit;
        std::string said;
    } cases[] = {
        {"a demand below the one above", [](EnergyRyoukinModel& m) { m.SetCell(m.denkiGrid, 1, 1, "300"); },
         "「電気」の電力料金単価の契約「LARGE」(2 行目) の適用契約電力 300 kW が、上の契約「SMALL」の 500 kW より"
         "大きくありません。\r\n契約は適用契約電力の小さい順に、上の契約より大きい適用契約電力で入力してください。"
         "使わない契約は契約種類を消してください。"},
        {"a contract without demand",
         [](EnergyRyoukinModel& m) {
             m.SetCell(m.denkiGrid, 4, 0, "NODEMAND");
             m.denkiGrid.cells[4][1].clear();
         },
         "「電気」の電力料金単価の契約「NODEMAND」(5 行目) の適用契約電力が 0 です。"},
        {"a gas bracket without its bound",
         [](EnergyRyoukinModel& m) {
             m.ChooseGasKind(1);
             m.ChooseGasPeriod(1);
             m.SetCell(m.gasGrid, 0, 1, "");
             m.ChooseGasKind(0);
         },
         "「ガス」の契約種類「LARGE」の冬期の料金の区分「A」(1 行目) の使用量が 0 です。"},
        {"a water bound below the one above", [](EnergyRyoukinModel& m) { m.SetCell(m.mizuJyuuryouGrid, 14, 0, "5"); },
         "「水」の従量料金の 15 行目の使用量 5 m3 が、上の行 (2 行目) の 1,000 m3 より大きくありません。\r\n区分は"
         "使用量の小さい順に、上の区分より大きい使用量で入力してください。使わない区分は使用量を消してください。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnergyRyoukinModel m = Loaded();
        c.edit(m);
        try {
            m.WriteEnergyRyoukin();
            ADD_FAILURE() << "written";
        } catch (const VrkError& e) {
            EXPECT_EQ(std::string(e.what()).substr(0, c.said.size()), c.said) << e.what();
        }
        EXPECT_TRUE(ReadFile(EnergyRyoPath()) == before) << "a refused OK wrote";
    }
}

TEST_F(EnergyRyoukinModelTest, GasSlicesRemovedTabsAndUnits)
{
    const std::string before = ReadFile(EnergyRyoPath());
    {
        // Winter edits survive a switch to whole-year.
        EnergyRyoukinModel m = Loaded();
        m.ChooseGasKind(1);
        m.ChooseGasPeriod(1);
        m.SetCell(m.gasGrid, 0, 4, "99");
        m.gasTani = 1;  // "m3/年"
        m.gasKikan.text[2] = "";
        m.LeaveGasKikan(2, "12");
        EXPECT_TRUE(m.gasKikan.wholeYear);
        EXPECT_EQ(m.CurrentGasPeriod(), 0);
        EXPECT_EQ(m.gasGrid.cells[0][4], "85.40");
        EXPECT_EQ(m.GasSlice(1, 1)[0].JyuuryouRyoukin.Value(), 99);
        // A removed tab is not saved even though its page was filled.
        m.EnergyTabVisible(3, false);
        m.SetCell(m.aburaGrid, 0, 0, "");
        EXPECT_TRUE(m.WriteEnergyRyoukin());
    }
    EXPECT_EQ(Text(223).substr(0, 8), "KEROSENE");
    EXPECT_EQ(Read<GasRyoukinRecord>("ENERGYRY.WK$", R::GasRyoukin(2, 2, 0)).JyuuryouRyoukin.Value(), 99);
    const auto gas = Read<GasGaisyaRecord>("ENERGYRY.WK$", R::GasGaisya);
    EXPECT_TRUE(gas.Kikan21.IsBlank());
    // The unit chosen is saved: the contract kinds differ only in bytes 22-23.
    const std::string after = ReadFile(EnergyRyoPath());
    for (int n = R::GasKeiyakuFirst; n < R::GasKeiyakuFirst + R::GasKeiyakuCount; ++n)
        for (int b = 0; b < 100; ++b)
            if (b != 22 && b != 23) {
                ASSERT_EQ(after[size_t((n - 1) * 100 + b)], before[size_t((n - 1) * 100 + b)]) << n;
            }
    EXPECT_EQ(Text(14).substr(22, 2), "22");
    EXPECT_EQ(Text(13).substr(22, 2), "11");
}

TEST_F(EnergyRyoukinModelTest, AnUnreadableTariffSetNamesItsPath)
{
    std::filesystem::remove(EnergyRyoPath());
    std::filesystem::create_directory(EnergyRyoPath());
    EnergyRyoukinModel m;
    try {
        m.Load();
        FAIL();
    } catch (const VrkError& e) {
        EXPECT_EQ(std::string(e.what()), EnergyRyoPath() + " にアクセスできません。");
    }
}

}  // namespace
