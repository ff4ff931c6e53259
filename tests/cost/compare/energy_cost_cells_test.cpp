// The energy-cost table of the cost project's plans 1 and 3.
#include "cost/compare/EnergyCostCells.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "core/records/CostResultRecords.h"
#include "tests/support/ProjectFixture.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using Row = std::vector<std::string>;  // columns 1 to 6
const std::string B22(22, ' ');

class EnergyCostCellsTest : public vrktest::ProjectFixture {
protected:
    // Every file of WorkDir with its size and modification time.
    static std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> Listing()
    {
        std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> files;
        for (const auto& e : std::filesystem::directory_iterator(App().WorkDir))
            files[e.path().filename().string()] = {e.file_size(), e.last_write_time()};
        return files;
    }
    static void ExpectRows(const EnergyCostTable& t, const std::vector<Row>& rows, int plan)
    {
        for (int r = 1; r <= EnergyCostTable::Rows; ++r)
            for (int c = 1; c <= EnergyCostTable::Cols; ++c)
                EXPECT_EQ(t.At(r, c), rows[std::size_t(r - 1)][std::size_t(c - 1)])
                    << "plan " << plan << " row " << r << " column " << c;
    }
};

TEST_F(EnergyCostCellsTest, PlansOneAndThreeShowTheirSystemsAndTotals)
{
    Build().CostProject();
    const std::string contract1 = "業務用電力 高圧小口  " + std::string(30, ' ');
    const std::string contract3 = "業務用電力 高圧大口  " + std::string(30, ' ');
    const std::string kw120 = "120 kW" + std::string(16, ' ') + std::string(30, ' ');
    const std::string kw80 = "80 kW" + std::string(17, ' ') + std::string(30, ' ');
    // Plan 1: main and sub with gas; the sub has no winter gas, oil or water,
    // so those cells stay blank and the totals are the main system's.
    const std::vector<Row> plan1 = {
        {contract1, "", "", "", B22, ""},
        {kw120, "", "", "", B22, ""},
        {"24,800", "458,800", "3,600", "66,600", "28,400", "525,400"},
        {"5,100", "70,763", "", "", "5,100", "70,763"},
        {"34,400", "598,560", "1,200", "20,880", "35,600", "619,440"},
        {"6,250", "87,000", "", "", "6,250", "87,000"},
        {"70,550", "3,807,123", "4,800", "87,480", "75,350", "3,894,603"},
        {"一般契約              ", "", "空調用契約            ", "", B22, ""},
        {"35 m3/h               ", "", "12.5 m3/h             ", "", B22, ""},
        {"2,000", "258,984", "8,000", "1,031,008", "10,000", "1,289,992"},
        {"6,500", "838,618", "", "", "6,500", "838,618"},
        {"8,500", "1,097,602", "8,000", "1,031,008", "16,500", "2,128,610"},
        {"1,200", "132,000", "", "", "1,200", "132,000"},
        {"口径13mm              ", "", B22, "", B22, ""},
        {"1,320", "349,200", "", "", "1,320", "349,200"},
        {"800", "131,520", "", "", "800", "131,520"},
        {"", "480,720", "", "", "", "480,720"},
        {"", "             5,517,445", "", "             1,118,488", "", "             6,635,933"},
    };
    // Plan 3: electricity only on the main system; the gas, oil and water
    // rows stay blank (8, 9 and 14 keep their 22 blanks) and so do their totals.
    const std::vector<Row> plan3 = {
        {contract3, "", "", "", B22, ""},
        {kw80, "", "", "", B22, ""},
        {"27,800", "514,300", "", "", "27,800", "514,300"},
        {"10,200", "141,525", "", "", "10,200", "141,525"},
        {"43,400", "755,160", "", "", "43,400", "755,160"},
        {"12,500", "174,000", "", "", "12,500", "174,000"},
        {"93,900", "3,312,985", "", "", "93,900", "3,312,985"},
        {B22, "", B22, "", B22, ""},
        {B22, "", B22, "", B22, ""},
        {"", "", "", "", "", ""},
        {"", "", "", "", "", ""},
        {"", "", "", "", "", ""},
        {"", "", "", "", "", ""},
        {B22, "", B22, "", B22, ""},
        {"", "", "", "", "", ""},
        {"", "", "", "", "", ""},
        {"", "", "", "", "", ""},
        {"", "             3,312,985", "", B22, "", "             3,312,985"},
    };
    ExpectRows(EnergyCostCells(1), plan1, 1);
    ExpectRows(EnergyCostCells(3), plan3, 3);
}

TEST_F(EnergyCostCellsTest, APlanWithoutEnergyResultsIsBlankAndNoFileChanges)
{
    Build().CostProject();
    std::filesystem::remove(WorkPath("ENERGY.WK3"));
    std::filesystem::remove(WorkPath("COSTJYOP.WK3"));
    const auto before = Listing();
    for (int plan : {2, 3}) {
        const EnergyCostTable t = EnergyCostCells(plan);
        for (int r = 1; r <= EnergyCostTable::Rows; ++r)
            for (int c = 1; c <= EnergyCostTable::Cols; ++c)
                EXPECT_EQ(t.At(r, c).find_first_not_of(' '), std::string::npos) << plan << " " << r << " " << c;
    }
    EnergyCostCells(1);
    EXPECT_EQ(Listing(), before);
}

TEST_F(EnergyCostCellsTest, TariffIndexesOutsideTheirRangesGiveBlankNames)
{
    // Without the range check, contract 11 would read the gas supplier's
    // record 12 and gas contract 0 the supplier record itself.
    struct Case {
        int denki, gas, mizu;
    };
    Build().CostProject();
    for (const Case& k : {Case{11, 0, 16}, Case{0, 11, 0}, Case{-1, -1, -1}}) {
        {
            auto p = Read<CostJyoukenPlanRecord>("COSTJYOP.WK1", 1);
            p.DenkiKeiyakuIndex.SetInt(k.denki);
            p.Keiyaku[0].GasKeiyakuIndex.SetInt(k.gas);
            vrktest::ProjectBuilder::Write("COSTJYOP.WK1", 1, p);
            auto c = Read<CostJyoukenRecord>("COSTJYO.WK$", 1);
            c.MizuKihonIndex.SetInt(k.mizu);
            vrktest::ProjectBuilder::Write("COSTJYO.WK$", 1, c);
        }
        const EnergyCostTable t = EnergyCostCells(1);
        EXPECT_EQ(t.At(1, 1), "業務用電力 " + std::string(40, ' ')) << k.denki;
        EXPECT_EQ(t.At(8, 1), B22) << k.gas;
        EXPECT_EQ(t.At(14, 1), B22) << k.mizu;
        EXPECT_EQ(t.At(10, 1), "2,000");
    }
}

TEST_F(EnergyCostCellsTest, ChargesOfAnEnergyNotUsedAreLeftOutOfTheTotals)
{
    // Plan 3's sub system carries gas, oil and water charges with no
    // quantities: its rows stay blank and the totals are the main system's.
    Build().CostProject();
    auto y = Read<EnergyNenkanRecord>("ENERGY.WK3", CostResultRecords::EnergyNenkan(1));
    y.GasRyoukin[0].SetInt(15000);
    y.GasRyoukinGoukei.SetInt(15000);
    y.AburaRyoukin.SetInt(7000);
    y.MizuRyoukin[0].SetInt(19200);
    y.MizuRyoukinGoukei.SetInt(19200);
    y.NenkanRyoukinGoukei.SetInt(15000 + 7000 + 19200);
    vrktest::ProjectBuilder::Write("ENERGY.WK3", CostResultRecords::EnergyNenkan(1), y);
    // In the months, as a run writes them: the gas base and the oil in May,
    // the water's base charge of 1,600 yen every month.
    for (int month = 0; month < 12; ++month) {
        auto t = Read<EnergyTukiRecord>("ENERGY.WK3", CostResultRecords::EnergyTuki(1, month));
        if (month == 4) {
            t.TeigakuKihonRyoukin.SetInt(15000);
            t.GasRyoukinGoukei.SetInt(15000);
            t.AburaRyoukin.SetInt(7000);
        }
        t.MizuRyoukinGoukei.SetInt(1600);
        t.TukiRyoukinGoukei.SetInt(1600 + (month == 4 ? 15000 + 7000 : 0));
        vrktest::ProjectBuilder::Write("ENERGY.WK3", CostResultRecords::EnergyTuki(1, month), t);
    }
    const EnergyCostTable t = EnergyCostCells(3);
    for (int row : {10, 12, 13, 15, 17}) {
        EXPECT_EQ(t.At(row, 4), "") << row;
        EXPECT_EQ(t.At(row, 6), "") << row;
    }
}

TEST_F(EnergyCostCellsTest, AChargeInASystemsTotalHasItsRowSoTheColumnAddsUp)
{
    // Plan 1's sub system is priced for water but uses none: the engine
    // still charges it the water base charge, 12 months of 2,300 and 2,060
    // yen, and counts it in the sub's annual total.
    Build().CostProject();
    auto plan = Read<CostJyoukenPlanRecord>("COSTJYOP.WK1", 1);
    plan.EnergyFLG[1][3].SetText("1");
    vrktest::ProjectBuilder::Write("COSTJYOP.WK1", 1, plan);
    auto y = Read<EnergyNenkanRecord>("ENERGY.WK1", CostResultRecords::EnergyNenkan(1));
    y.MizuRyoukin[0].SetInt(27600);
    y.MizuRyoukin[1].SetInt(24720);
    y.MizuRyoukinGoukei.SetInt(52320);
    y.NenkanRyoukinGoukei.SetNumber(y.NenkanRyoukinGoukei.Value() + 52320);
    vrktest::ProjectBuilder::Write("ENERGY.WK1", CostResultRecords::EnergyNenkan(1), y);
    for (int month = 0; month < 12; ++month) {
        auto t = Read<EnergyTukiRecord>("ENERGY.WK1", CostResultRecords::EnergyTuki(1, month));
        t.MizuRyoukinGoukei.SetInt(2300 + 2060);
        t.TukiRyoukinGoukei.SetNumber(t.TukiRyoukinGoukei.Value() + 2300 + 2060);
        vrktest::ProjectBuilder::Write("ENERGY.WK1", CostResultRecords::EnergyTuki(1, month), t);
    }

    const EnergyCostTable t = EnergyCostCells(1);
    EXPECT_EQ(t.At(15, 3), "") << "no water used";
    EXPECT_EQ(t.At(15, 4), "27,600");
    EXPECT_EQ(t.At(16, 4), "24,720");
    EXPECT_EQ(t.At(17, 4), "52,320");
    EXPECT_EQ(t.At(17, 6), "533,040") << "480,720 of the main and the sub's 52,320";
    // Each charge column: the subtotals of electricity, gas, oil and water
    // make the annual total of row 18.
    auto value = [&t](int row, int col) {
        std::string text = Trim(t.At(row, col));
        text.erase(std::remove(text.begin(), text.end(), ','), text.end());
        return Val(text);
    };
    for (int col : {2, 4, 6}) {
        EXPECT_DOUBLE_EQ(value(7, col) + value(12, col) + value(13, col) + value(17, col), value(18, col))
            << "column " << col;
        EXPECT_DOUBLE_EQ(value(15, col) + value(16, col), value(17, col)) << "column " << col;
    }
}

}  // namespace
