// The annual running-cost page and the energy-cost total page: stored
// totals shown as stored, figures in thousand yen rounded half away from
// zero, the total block summed from the main and sub records, and an absent
// plan that keeps only its name.
#include "tests/reports/pages/PagesFixture.h"

#include "base/ByteLength.h"
#include "core/modFileBukken.h"
#include "core/records/CostResultRecords.h"
#include "reports/pages/clsPrintEnergyCostTotal.h"
#include "reports/pages/clsPrintNenkanKeijyouhi.h"

#include <functional>

namespace {

using pagestest::PagesTest;
using vrktest::ProjectBuilder;
namespace C = CostResultRecords;

class CostTotalsTest : public PagesTest {
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        Build().Header().BukkenName("経常費試験");
        UpdateHeader([](BukkenHeaderRecord& h) {
            h.PlanName[0].SetText("案Ａ");
            h.PlanName[1].SetText("PLAN");
            h.PlanName[2].SetText("案Ｃ");
        });
    }
    void Plan(int p) { Build().NetugenSystem(p, 1, ProjectBuilder::AirCooledChiller()); }
    // With a lump-sum line for each amount, so that the estimate is whole.
    void Kouji(int p, int type, const std::string& name, double main, double sub)
    {
        Build().InitialKouji(p, type, name, main, sub);
        for (int s = 0; s < 2; ++s)
            if ((s == 0 ? main : sub) != 0)
                Build().InitialUchiwake(p, type, s + 1, 0, "工事一式", 1, s == 0 ? main : sub, 0, -1);
    }
    // The year of a system's charges, in a file that reads whole around it.
    void Nenkan(int p, int system, const std::function<void(EnergyNenkanRecord&)>& edit)
    {
        EnergyNenkanRecord r;
        edit(r);
        Build().EnergyYear(p, system, r);
    }
    // The plan's totals, with the floor areas the estimate writes.
    static void SougouP(int p, const std::function<void(SougouPRecord&)>& edit)
    {
        SougouPRecord r;
        r.NobeYukaMenseki.SetInt(0);
        r.SecchiMenseki.SetInt(0);
        edit(r);
        ProjectBuilder::Write(ProjectBuilder::PlanFile("SOUGOUP.WK", p), 1, r);
    }
};

TEST_F(CostTotalsTest, RunningCostShowsTheStoredTotalsAndSumsOnlyTheInitialCost)
{
    Plan(1);
    Kouji(1, 1, "空調機器設備工事", 2500, 499);
    Kouji(1, 2, "配管工事", 1000000, 0);
    Kouji(1, 3, "ダクト工事", 500, 0);
    Kouji(1, 5, "自動制御工事", 9000000, 0);  // after the blank record 4
    Nenkan(1, 0, [](EnergyNenkanRecord& r) { r.NenkanRyoukinGoukei.SetNumber(1234567); });
    Nenkan(1, 1, [](EnergyNenkanRecord& r) { r.NenkanRyoukinGoukei.SetNumber(0); });
    SougouP(1, [](SougouPRecord& r) {
        r.EnergyHi.SetNumber(7000000);  // not 1,234,567 + 0
        r.JinkenHi.SetNumber(6000000);
        r.SyuuriHi.SetNumber(800000);
        r.IjiHi.SetNumber(6800000);
        r.SozeiKouka.SetNumber(2000);
        r.Hokenryou.SetNumber(500);
        r.SozeiHokenGoukei.SetNumber(2500);
        r.IjiKanriHi.SetNumber(1000);  // not their sum
        r.ShokiHiyou.SetNumber(1003499);
        r.ShihonHi.SetNumber(499);
        r.NenkanGoukei.SetNumber(7001499);  // with the capital cost, which the page leaves out
    });
    const std::vector<std::string> rows = clsPrintNenkanKeijyouhi::Template(pagestest::FixedDate());
    auto cell = [&](int row, int p) { return Trim(MidB(rows[std::size_t(row)], 71 + 40 * (p - 1), 13)); };
    EXPECT_EQ(cell(11, 1), "1,003");  // 2,500 + 1,000,000 + 500
    EXPECT_EQ(cell(13, 1), "0");      // 499
    EXPECT_EQ(cell(15, 1), "1,003");  // 1,003,499
    EXPECT_EQ(cell(17, 1), "1,235");
    EXPECT_EQ(cell(19, 1), "0");
    EXPECT_EQ(cell(21, 1), "7,000");
    EXPECT_EQ(cell(23, 1), "6,000");
    EXPECT_EQ(cell(25, 1), "800");
    EXPECT_EQ(cell(27, 1), "3");
    EXPECT_EQ(cell(29, 1), "1");
    EXPECT_EQ(cell(33, 1), "7,001");
    // Plan 3 absent: its name heads an empty block.
    EXPECT_EQ(MidB(rows[8], 158, 4), "案Ｃ");
    for (int r : {11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 33}) {
        EXPECT_EQ(cell(r, 2), "") << r;
        EXPECT_EQ(cell(r, 3), "") << r;
    }
    EXPECT_EQ(MidB(rows[8], 118, 4), "PLAN");
    EXPECT_EQ(MidB(rows[27], 36, 14), "税 金･保 険 料");
}

TEST_F(CostTotalsTest, EnergyTotalRoundsChargesSumsTheBlocksAndShowsTheStoredEnergyCost)
{
    Plan(1);
    Nenkan(1, 0, [](EnergyNenkanRecord& r) {
        r.DenkiShiyouryouKikan1[0].SetNumber(12345);
        r.DenkiRyoukinKikan1[0].SetNumber(1234499);
        r.DenkiShiyouryouKikan2[0].SetNumber(60000000);
        r.DenkiRyoukinKikan2[0].SetNumber(1234500);
        r.DenkiRyoukinGoukei.SetNumber(2468999);
        r.AburaShiyouryou.SetNumber(100);
        r.AburaRyoukin.SetNumber(11000);
        r.NenkanRyoukinGoukei.SetNumber(2479999);
    });
    Nenkan(1, 1, [](EnergyNenkanRecord& r) {
        r.DenkiShiyouryouKikan2[0].SetNumber(40000000);
        r.DenkiRyoukinKikan2[0].SetNumber(1000);
        r.DenkiRyoukinGoukei.SetNumber(0);  // the stored totals, not the period's sum
        r.NenkanRyoukinGoukei.SetNumber(0);
    });
    SougouP(1, [](SougouPRecord& r) { r.EnergyHi.SetNumber(0); });
    const std::vector<std::string> rows = clsPrintEnergyCostTotal::Template(pagestest::FixedDate());
    const long p = 61;
    auto quantity = [&](int row) { return MidB(rows[std::size_t(row)], p + 1, 13); };
    auto charge = [&](int row) { return MidB(rows[std::size_t(row)], p + 20, 13); };
    // Main block.
    EXPECT_EQ(quantity(11), "    12,345kWh");
    EXPECT_EQ(charge(11), "        1,234");
    EXPECT_EQ(charge(13), "        1,235");
    EXPECT_EQ(charge(15), "        2,469");
    EXPECT_EQ(quantity(21), "       100L  ");
    EXPECT_EQ(charge(27), "        2,480");
    // Sub block: zeros leave only the units.
    EXPECT_EQ(quantity(29), "          kWh");
    EXPECT_EQ(charge(29), "             ");
    EXPECT_EQ(quantity(39), "          L  ");
    EXPECT_EQ(charge(45), "             ");
    // Total block: the sum of 60,000,000 and 40,000,000 kWh does not fit.
    EXPECT_EQ(quantity(47), "    12,345kWh");
    EXPECT_EQ(quantity(49), "<<<<<<<<<<kWh");
    EXPECT_EQ(charge(49), "        1,236");
    EXPECT_EQ(charge(51), "        2,469");
    // Row 63: the stored energy cost, 0 as "0".
    EXPECT_EQ(charge(63), "            0");
    // Plans 2 and 3 absent: their value cells stay blank.
    for (int base : {11, 29, 47})
        for (int i : {0, 1, 2, 3, 4, 6, 7, 8, 10, 12, 13, 14, 16})
            for (long c : {101L, 121L, 141L, 161L}) {
                const int r = base + i;
                EXPECT_EQ(MidB(rows[std::size_t(r)], c, 18), std::string(18, ' ')) << r << " " << c;
            }
    EXPECT_EQ(MidB(rows[7], 118, 4), "PLAN");
}

}  // namespace
