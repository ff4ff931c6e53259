// The energy-cost breakdown: a page per defined system, main before sub,
// the contract texts, the monthly rows of the energies a system uses, the
// base charge on the main system's page only, and tariff indexes outside
// their ranges read as no tariff.
#include "tests/reports/pages/PagesFixture.h"

#include "base/ByteLength.h"
#include "core/modFileBukken.h"
#include "core/records/CostResultRecords.h"
#include "core/records/SettingsRecords.h"
#include "reports/pages/clsPrintEnergyCost.h"

#include <algorithm>
#include <functional>

namespace {

using pagestest::PagesTest;
using vrktest::ProjectBuilder;
namespace C = CostResultRecords;
namespace R = EnergyRyoRecords;

class EnergyCostTest : public PagesTest {
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        Build().Header().BukkenName("内訳試験");
        UpdateHeader([](BukkenHeaderRecord& h) {
            h.PlanName[0].SetText("案Ａ");
            h.PlanName[2].SetText("案Ｃ");
        });
        DenkiGaisyaRecord d;
        d.DenkiGaisyaName.SetText("試験電力");
        ProjectBuilder::Write("ENERGYRY.WK$", R::DenkiGaisya, d);
        DenkiKeiyakuRecord k;
        k.DenkiKeiyakuName.SetText("高圧小口");
        k.KihonRyoukin.SetNumber(1800);
        ProjectBuilder::Write("ENERGYRY.WK$", R::DenkiKeiyakuFirst, k);
        GasGaisyaRecord g;
        g.GasGaisyaName.SetText("試験ガス");
        g.GasChiku.SetNumber(46.04655);
        ProjectBuilder::Write("ENERGYRY.WK$", R::GasGaisya, g);
        GasKeiyakuRecord gk;
        gk.GasKeiyakuName.SetText("空調用契約");
        ProjectBuilder::Write("ENERGYRY.WK$", R::GasKeiyakuFirst, gk);
        AburaRyoukinRecord a;
        a.AburaName.SetText("Ａ重油");
        a.Tanka.SetNumber(65.5);
        ProjectBuilder::Write("ENERGYRY.WK$", R::AburaFirst, a);
        MizuKihonRecord m;
        m.KihonRyoukinName.SetText("口径20mm");
        m.KihonRyoukin[0].SetNumber(2300);
        m.KihonRyoukin[1].SetNumber(960);
        ProjectBuilder::Write("ENERGYRY.WK$", R::MizuKihonFirst, m);
        // The copy's blank rows to the water's end, as the copies write them.
        WorkFileHandle f(App().WorkDir + "ENERGYRY.WK$", false);
        ExtendWithBlankRecords(f, R::MizuJyuuryouFirst + R::MizuJyuuryouCount - 1, 100);
        CostJyoukenRecord c;
        c.AburaIndex.SetInt(1);
        c.MizuKihonIndex.SetInt(1);
        ProjectBuilder::Write("COSTJYO.WK$", 1, c);
    }
    // Plan p with its main system and, when `sub`, a sub system.
    void Plan(int p, bool sub)
    {
        Build().NetugenSystem(p, 1, ProjectBuilder::AirCooledChiller());
        if (sub) Build().NetugenSystem(p, 2, ProjectBuilder::AirCooledChiller());
    }
    // COSTJYOP of plan p: the energies of each system ("1111" all four),
    // the electricity contract and the gas contract of both systems.
    static void Conditions(int p, const std::string& main, const std::string& sub, int denki = 1, int gas = 1)
    {
        ProjectBuilder().CostJyoukenPlan(p, {main, sub}, {0, 0}, {gas, gas}, 0, denki);
    }
    // ENERGY of plan p, system (0 main, 1 sub): the contract demand and
    // every month's figures as `fill` sets them for month m (0-11), in a
    // file that reads whole around them.
    static void Energy(int p, int system, double demand, const std::function<void(EnergyTukiRecord&, int)>& fill)
    {
        ProjectBuilder().EnergyMonths(p, system, demand, fill);
    }
    static PrintChoices Chosen(std::array<int, 3> plans)
    {
        PrintChoices c = pagestest::FixedDate();
        c.Plans[1] = plans;
        return c;
    }
};

std::string Month(const std::vector<std::string>& rows, int row, int m)
{
    return MidB(rows[std::size_t(row)], 37 + 12 * (m - 1), 10);
}

TEST_F(EnergyCostTest, PagesComePlanByPlanMainBeforeSub)
{
    Plan(1, true);
    Plan(2, true);
    Plan(3, false);
    for (int p : {1, 3}) {
        Conditions(p, "1000", "1000");
        Energy(p, 0, 10, [](EnergyTukiRecord& t, int m) { t.TukiRyoukinGoukei.SetNumber(1000 * (m + 1)); });
        Energy(p, 1, 10, [](EnergyTukiRecord&, int) {});
    }
    clsPrintEnergyCost page;
    page.GetPageList(Chosen({1, 0, 1}));
    EXPECT_EQ(modPrinter::PageList(),
              (std::vector<modPrinter::PageListEntry>{{"プラン１", 1}, {"プラン３", 3}}));
    EXPECT_EQ(clsPrintEnergyCost::DefinedSystems(1), (std::vector<int>{1, 2}));
    EXPECT_EQ(clsPrintEnergyCost::DefinedSystems(3), (std::vector<int>{1}));
    // Plan 2 is not chosen and has no result files: it is never opened.
    ASSERT_TRUE(Print(page, Chosen({1, 0, 1}), -1));
    ASSERT_EQ(pages.size(), 3u);
    // Plan 1 main, plan 1 sub, plan 3 main: only a main page prints "メインシステム".
    std::vector<bool> main;
    for (const PageRecording& p : pages)
        main.push_back(std::any_of(p.Ops.begin(), p.Ops.end(), [](const RecordedOp& op) { return op.Text == "メ"; }));
    EXPECT_EQ(main, (std::vector<bool>{true, false, true}));
    pages.clear();
    ASSERT_TRUE(Print(page, Chosen({1, 0, 1}), 3));
    EXPECT_EQ(pages.size(), 1u);

    const std::vector<std::string> sub = clsPrintEnergyCost::SystemPage(Chosen({1, 0, 1}), 1, 2);
    EXPECT_EQ(MidB(sub[7], 1, 30), "│案Ａ      サブシステム│    ");
    EXPECT_EQ(MidB(sub[6], 1, 30), "┌───────────┐    ");
    const std::vector<std::string> third = clsPrintEnergyCost::SystemPage(Chosen({1, 0, 1}), 3, 1);
    EXPECT_EQ(MidB(third[7], 1, 28), "│案Ｃ      メインシステム│");
    EXPECT_EQ(Month(third, 74, 1), "     1,000");
    EXPECT_EQ(Month(third, 74, 12), "    12,000");
}

TEST_F(EnergyCostTest, ContractTextsMonthlyRowsAndTheBaseChargeOfTheMainSystem)
{
    Plan(1, true);
    Conditions(1, "1110", "1000");
    Energy(1, 0, 1250, [](EnergyTukiRecord& t, int m) {
        t.DenkiShiyouryou[0].SetNumber(100 + m);
        t.DenkiShiyouryou[2].SetNumber(1000);
        t.DenkiShiyouryou[1].SetNumber(50);
        t.DenkiRyoukin[0].SetNumber(1850);
        t.DenkiRyoukin[2].SetNumber(150);
        t.DenkiRyoukinGoukei.SetNumber(2252000);
        t.AburaShiyouryou.SetNumber(10);
        t.AburaRyoukin.SetNumber(655);
        t.TukiRyoukinGoukei.SetNumber(123456789);  // wider than its column with its commas
    });
    Energy(1, 1, 300, [](EnergyTukiRecord& t, int) { t.DenkiShiyouryou[0].SetNumber(7); });
    const std::vector<std::string> rows = clsPrintEnergyCost::SystemPage(Chosen({1, 0, 0}), 1, 1);
    EXPECT_EQ(MidB(rows[11], 19, 8), "試験電力");
    EXPECT_EQ(MidB(rows[13], 19, 19), "業務用電力 高圧小口");
    EXPECT_EQ(MidB(rows[15], 19, 8), "1,250kW ");
    EXPECT_EQ(MidB(rows[17], 19, 8), "試験ガス");
    EXPECT_EQ(MidB(rows[19], 19, 13), "46.04655MJ/h ");
    EXPECT_EQ(MidB(rows[21], 19, 10), "空調用契約");
    EXPECT_EQ(MidB(rows[23], 19, 6), "Ａ重油");
    EXPECT_EQ(MidB(rows[25], 19, 8), "        ");  // no water
    EXPECT_EQ(Month(rows, 31, 1), "     1,100");
    EXPECT_EQ(Month(rows, 31, 12), "     1,111");
    EXPECT_EQ(Month(rows, 33, 7), "        50");
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(Month(rows, 35, m), " 2,250,000") << m;
        EXPECT_EQ(Month(rows, 55, m), "        66") << m;
        EXPECT_EQ(Month(rows, 74, m), "<<<<<<<<<<") << m;
        EXPECT_EQ(Month(rows, 43, m), "         0") << m;  // gas in use, none burnt
        EXPECT_EQ(Month(rows, 59, m), "          ") << m;  // no water
    }
    EXPECT_EQ(Month(rows, 37, 3), "     2,000");

    // The sub system's page: its own contract demand, a base charge of 0,
    // and no gas or oil rows.
    const std::vector<std::string> sub = clsPrintEnergyCost::SystemPage(Chosen({1, 0, 0}), 1, 2);
    EXPECT_EQ(MidB(sub[15], 19, 6), "300kW ");
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(Month(sub, 35, m), "         0") << m;
        EXPECT_EQ(Month(sub, 31, m), "         7") << m;
        for (int r : {43, 45, 47, 49, 51, 53, 55, 57}) EXPECT_EQ(Month(sub, r, m), "          ") << r;
        EXPECT_EQ(Month(sub, 74, m), "         0") << m;
    }
    EXPECT_EQ(MidB(sub[17], 19, 8), "        ");
    EXPECT_EQ(MidB(sub[19], 19, 8), "        ");
    EXPECT_EQ(MidB(sub[21], 19, 8), "        ");
}

TEST_F(EnergyCostTest, TariffIndexesOutsideTheirRangesReadAsNoTariff)
{
    Plan(1, false);
    // Contract 11 would read the gas supplier (record 12), gas contract 0
    // the gas supplier too, oil 4 and water 16 the records after their blocks.
    Conditions(1, "1111", "0000", 11, 0);
    CostJyoukenRecord c;
    c.AburaIndex.SetInt(4);
    c.MizuKihonIndex.SetInt(16);
    ProjectBuilder::Write("COSTJYO.WK$", 1, c);
    // The record after the water base charges, a volume bracket as the copy
    // writes one: read as a base charge, its figures would show as a name.
    MizuJyuuryouRecord after;
    after.ShiyouryouKukaku.SetText("9999");
    after.JyuuryouRyoukin[0].SetInt(1234);
    after.JyuuryouRyoukin[1].SetInt(5678);
    ProjectBuilder::Write("ENERGYRY.WK$", R::MizuKihonFirst + 15, after);
    Energy(1, 0, 1250, [](EnergyTukiRecord&, int) {});
    const std::vector<std::string> rows = clsPrintEnergyCost::SystemPage(Chosen({1, 0, 0}), 1, 1);
    EXPECT_EQ(MidB(rows[13], 19, 20), "業務用電力          ");
    EXPECT_EQ(MidB(rows[21], 19, 10), "          ");
    EXPECT_EQ(MidB(rows[23], 19, 10), "          ");
    EXPECT_EQ(MidB(rows[25], 19, 10), "          ");
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(Month(rows, 35, m), "         0") << m;
        EXPECT_EQ(Month(rows, 55, m), "         0") << m;
        EXPECT_EQ(Month(rows, 63, m), "         0") << m;
    }
}

}  // namespace
