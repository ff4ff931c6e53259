// The annual heat-load method on the five-storey office whose 2～4F rows
// stand for three storeys, run as the user runs it: heat loads, capacities,
// the initial cost, then the running cost. Plan 1's 2～4F rooms are served
// by 1F's air handler and fan-coil system, as a floor copy of 1F leaves
// them; its figures are checked against the same building whose 2～4F rooms
// are on systems of their own row, run in the test on the same equipment.
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/modFileBukken.h"
#include "core/records/CostResultRecords.h"
#include "core/records/HeimenzuRecords.h"
#include "core/records/LoadResultRecords.h"
#include "cost/initial/RunNotices.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "cost/running/TariffCopy.h"
#include "cost/running/clsCalcRunningCost.h"
#include "platform/ScriptedMessages.h"
#include "tests/support/Golden.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/RunEngine.h"
#include "tests/support/RunToEstimate.h"
#include "tests/support/SampleTariffs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string GoldenPath(const std::string& name)
{
    return std::string(VRK_SOURCE_DIR) + "/tests/cost/running/golden/" + name;
}

// What a plan's run gave: the monthly heat-source loads of the main system
// (kWh) and, per ENERGY record, its figures.
struct PlanFigures {
    std::array<std::array<double, 12>, 2> Load{};  // [cooling, heating][month]
    std::vector<std::vector<double>> Energy;       // [record][figure]
    double Year(int mode) const
    {
        double s = 0;
        for (double v : Load[std::size_t(mode)]) s += v;
        return s;
    }
};

class StoreyAnnualTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        Build().FiveStoreyOfficeProject();
        ASSERT_TRUE(vrktest::RunToTheEstimate());
        vrktest::AnnualMethodOnSampleContracts(Build(), 3);
    }

    static bool RunRunningCost()
    {
        ScriptedMessages anyPrompt([](const std::string& what) { ADD_FAILURE() << what; });
        clsCalcRunningCost engine;
        return vrktest::RunAndCommit(engine);
    }

    PlanFigures Figures(int plan) const
    {
        PlanFigures f;
        const std::string n = std::to_string(plan);
        const NenfukaRecord main = Read<NenfukaRecord>("NENFUKA.WK" + n, 1);
        for (int mode = 0; mode < 2; ++mode)
            for (int m = 0; m < 12; ++m)
                f.Load[std::size_t(mode)][std::size_t(m)] = main.ReiDan[mode].Tuki[m].Value();
        for (int r = 1; r <= 2; ++r) {
            const EnergyNenkanRecord y = Read<EnergyNenkanRecord>("ENERGY.WK" + n, r);
            f.Energy.push_back({y.DenkiShiyouryouGoukei.Value(), y.DenkiRyoukinGoukei.Value(),
                                y.GasShiyouryouGoukei.Value(), y.GasRyoukinGoukei.Value(),
                                y.NenkanRyoukinGoukei.Value()});
        }
        for (int r = 3; r < 3 + 24; ++r) {
            const EnergyTukiRecord t = Read<EnergyTukiRecord>("ENERGY.WK" + n, r);
            f.Energy.push_back({t.TukiRyoukinGoukei.Value(), t.DenkiShiyouryouGoukei.Value(),
                                t.DenkiShiyouryou[0].Value(), t.DenkiShiyouryou[1].Value(),
                                t.DenkiShiyouryou[2].Value(), t.GasShiyouryou.Value(),
                                t.DenkiRyoukinGoukei.Value(), t.GasRyoukinGoukei.Value()});
        }
        return f;
    }
    static void Print(const char* what, const PlanFigures& f)
    {
        std::printf("%s: cooling %.0f kWh, heating %.0f kWh, electricity %.0f kWh, gas %.0f m3, charges %.0f yen\n",
                    what, f.Year(0), f.Year(1), f.Energy[0][0], f.Energy[0][2], f.Energy[0][4]);
    }
};

// Plan 2 serves every room from a system of its own row: its annual results
// stay byte for byte what they were before rooms counted their own storeys.
TEST_F(StoreyAnnualTest, ASameRowPlanKeepsItsAnnualResultFiles)
{
    ASSERT_TRUE(RunRunningCost());
    for (const char* name : {"NENFUKA.WK2", "ENERGY.WK2"}) {
        const std::string bytes = ReadFile(WorkPath(name));
        const std::string expected = vrktest::GoldenBytes(GoldenPath(std::string("office5_") + name), bytes);
        ASSERT_FALSE(expected.empty()) << name;
        EXPECT_EQ(bytes, expected) << name;
    }
}

// Plan 1's annual loads, energies and charges are those of the same
// building with the 2～4F rooms on systems of their own row: every room
// counts once for each storey of its own row, whichever system serves it.
TEST_F(StoreyAnnualTest, RoomsServedFromAnotherRowCountTheirOwnStoreys)
{
    ASSERT_TRUE(RunRunningCost());
    const PlanFigures natural = Figures(1);
    Print("plan 2, every row on its own systems", Figures(2));
    Print("plan 3, 2-4F's outdoor air on 1F's unit", Figures(3));
    Build().FiveStoreyOfficeOwnRowPlan1();
    {
        // The heat loads again, which write the records of the new systems.
        clsCalcNetuFuka loads;
        ASSERT_TRUE(vrktest::RunAndCommit(loads));
    }
    ASSERT_TRUE(RunRunningCost());
    const PlanFigures ownRows = Figures(1);
    Print("plan 1, 2-4F on 1F's systems", natural);
    Print("plan 1, every row on its own systems", ownRows);

    ASSERT_GT(ownRows.Year(0), 0);
    ASSERT_GT(ownRows.Year(1), 0);
    for (int mode = 0; mode < 2; ++mode)
        for (int m = 0; m < 12; ++m)
            EXPECT_EQ(natural.Load[std::size_t(mode)][std::size_t(m)], ownRows.Load[std::size_t(mode)][std::size_t(m)])
                << "mode " << mode << " month " << m + 1;
    ASSERT_EQ(natural.Energy.size(), ownRows.Energy.size());
    for (std::size_t r = 0; r < natural.Energy.size(); ++r)
        for (std::size_t i = 0; i < natural.Energy[r].size(); ++i)
            EXPECT_NEAR(natural.Energy[r][i], ownRows.Energy[r][i], 1.0 + 1e-4 * std::fabs(ownRows.Energy[r][i]))
                << "record " << r + 1 << " figure " << i;
}

// The heat-source totals of a building's design days and its annual loads.
struct BuildingTotals {
    std::array<std::array<double, 24>, 2> Design{};  // MAXFUKA2 heat source 1: [cooling, heating][hour], W
    std::array<std::array<double, 12>, 2> Annual{};  // NENFUKA record 1: [cooling, heating][month], kWh
};

class StoreyRowsTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
    }
    // The building of the rows in a fresh work folder, its heat loads and
    // its running cost by the annual method.
    BuildingTotals Run(const std::vector<vrktest::ProjectBuilder::StoreyRow>& rows, bool roundTheClock = false)
    {
        CloseAllWorkFiles();
        for (const auto& e : std::filesystem::directory_iterator(App().WorkDir)) std::filesystem::remove_all(e.path());
        Build() = vrktest::ProjectBuilder();
        Build().StoreyRowsProject(rows).CostJyouken(1, 1, 1, 1, 2).CostHouhou(1).KuucyouMonths("111111111111");
        if (roundTheClock) Build().StoreyRowsRoundTheClock(int(rows.size()));
        notices.Clear();
        vrktest::CopySampleTariffs();
        BuildingTotals t;
        clsCalcNetuFuka heatLoad;
        EXPECT_TRUE(vrktest::RunAndCommit(heatLoad));
        const Maxfuka2Record source = Read<Maxfuka2Record>("MAXFUKA2.WK1", LoadResultRecords::NetugenMain);
        for (int k = 0; k < 2; ++k)
            for (int h = 0; h < 24; ++h)
                t.Design[std::size_t(k)][std::size_t(h)] = source.ReiDan[k].Jikoku[h].Goukei.Value();
        ScriptedMessages anyPrompt([](const std::string& what) { ADD_FAILURE() << what; });
        clsCalcRunningCost running(nullptr, nullptr, &notices);
        EXPECT_TRUE(vrktest::RunAndCommit(running));
        const NenfukaRecord annual = Read<NenfukaRecord>("NENFUKA.WK1", 1);
        for (int k = 0; k < 2; ++k)
            for (int m = 0; m < 12; ++m) t.Annual[std::size_t(k)][std::size_t(m)] = annual.ReiDan[k].Tuki[m].Value();
        return t;
    }
    RunNotices notices;  // the last run's
    // The design days' heat-source totals hour by hour and the annual loads month by month.
    static void ExpectSameTotals(const BuildingTotals& rows, const BuildingTotals& single)
    {
        for (int k = 0; k < 2; ++k) {
            for (int h = 0; h < 24; ++h)
                EXPECT_EQ(rows.Design[std::size_t(k)][std::size_t(h)], single.Design[std::size_t(k)][std::size_t(h)])
                    << "design day " << k << " hour " << h;
            for (int m = 0; m < 12; ++m)
                EXPECT_EQ(rows.Annual[std::size_t(k)][std::size_t(m)], single.Annual[std::size_t(k)][std::size_t(m)])
                    << "mode " << k << " month " << m + 1;
        }
    }
};

// A roof counts once, on its row's top storey, and a slab on ground once,
// on the row's lowest, while underground walls stand on every storey of a
// basement row: a building entered with a multi-storey top or bottom row has
// the heat-source totals and annual loads of the same building entered with
// single-storey rows, ticked as the floor copy ticks them (every basement
// row's underground walls).
TEST_F(StoreyRowsTest, RoofAndGroundCountOnceOnRowsOfSeveralStoreys)
{
    using Row = vrktest::ProjectBuilder::StoreyRow;
    struct Case {
        const char* name;
        std::vector<Row> rows, single;
    } cases[] = {
        {"roof on a three-storey top row",
         {{1, 1, false, true}, {2, 4, true}},
         {{1, 1, false, true}, {2, 3}, {4, 4, true}}},
        {"slab on a two-storey lowest row",
         {{1, 2, false, true}, {3, 3, true}},
         {{1, 1, false, true}, {2, 2}, {3, 3, true}}},
        {"a basement's underground walls and slab on a two-storey row",
         {{-2, -1, false, true, true}, {1, 1, true}},
         {{-2, -2, false, true, true}, {-1, -1, false, false, true}, {1, 1, true}}},
        {"roof and slab on the one row of a three-storey building",
         {{1, 3, true, true}},
         {{1, 1, false, true}, {2, 2}, {3, 3, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BuildingTotals rows = Run(c.rows);
        const BuildingTotals single = Run(c.single);
        ASSERT_GT(single.Annual[0][7], 0);
        ASSERT_GT(single.Annual[1][0], 0);
        ExpectSameTotals(rows, single);
    }
}

// A floor over outdoor air (pilotis) counts once, on its row's lowest
// storey, like a slab on ground: a building entered with a 2～4F row whose
// office stands on pilotis has the design-day totals and annual loads of
// the same building entered storey by storey with pilotis under 2F alone.
TEST_F(StoreyRowsTest, PilotisCountsOnceOnTheLowestStoreyOfItsRow)
{
    using Row = vrktest::ProjectBuilder::StoreyRow;
    const Row slab{1, 1, false, true}, pilotis{2, 2, false, false, false, true};
    struct Case {
        const char* name;
        std::vector<Row> rows, single;
    } cases[] = {
        {"pilotis and roof on a three-storey top row",
         {slab, {2, 4, true, false, false, true}},
         {slab, pilotis, {3, 3}, {4, 4, true}}},
        {"pilotis on a three-storey middle row",
         {slab, {2, 4, false, false, false, true}, {5, 5, true}},
         {slab, pilotis, {3, 3}, {4, 4}, {5, 5, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BuildingTotals rows = Run(c.rows);
        const BuildingTotals single = Run(c.single);
        ASSERT_GT(single.Annual[1][0], 0);
        ExpectSameTotals(rows, single);
    }

    // One figure apart from the totals: the pilotis adds to the heat
    // source's heating peak what it adds to one storey's room (the row's
    // room record, the room as entered), not three times that.
    const auto roomPeak = [] {
        const Maxfuka1Record r = Read<Maxfuka1Record>("MAXFUKA1.WK$", HeimenzuRecords::Shitu(2, 0));
        return std::pair<int, double>{r.ReiDan[1].SaidaiJikoku.Int(), r.ReiDan[1].Fuka.Goukei.Value()};
    };
    const BuildingTotals with = Run(cases[0].rows);
    const auto [hour, withRoom] = roomPeak();
    const BuildingTotals without = Run({slab, {2, 4, true}});
    const auto [hourWithout, withoutRoom] = roomPeak();
    ASSERT_EQ(hour, hourWithout);
    const double storey = withRoom - withoutRoom;
    std::printf("heating at %d h: one storey's pilotis %.0f W; heat source %.0f W with it, %.0f W without\n", hour,
                storey, with.Design[1][std::size_t(hour)], without.Design[1][std::size_t(hour)]);
    ASSERT_GT(storey, 1000);
    EXPECT_EQ(with.Design[1][std::size_t(hour)] - without.Design[1][std::size_t(hour)], storey);
    EXPECT_GT(with.Annual[1][0], without.Annual[1][0]);
}

// The day's-mode notice counts each system's load by the storeys its own
// units stand for, as the energy does, holder by holder: a building whose
// every row holds an office and a round-the-clock computer room on the
// row's own multi-split units, entered with a 2～4F row and storey by
// storey, is told the same heating left uncharged, the monthly-load file's
// whole heating year (the computer room keeps every unit cooling all year):
// the 2～4F row's units what the three storeys' units leave together. The
// units serve the computer room together with the office, so the advice fits.
TEST_F(StoreyRowsTest, TheDaysModeNoticeCountsEveryStoreyOfARowsOwnUnits)
{
    using Row = vrktest::ProjectBuilder::StoreyRow;
    const std::vector<Row> entries[] = {{{1, 1, false, true}, {2, 4, true}},
                                        {{1, 1, false, true}, {2, 2}, {3, 3}, {4, 4, true}}};
    std::vector<std::map<std::string, double>> said;
    for (const std::vector<Row>& rows : entries) {
        SCOPED_TRACE(std::to_string(rows.size()) + " rows");
        const BuildingTotals t = Run(rows, true);
        double heating = 0;
        for (double v : t.Annual[1]) heating += v;
        ASSERT_GT(heating, 0);
        const std::string text = notices.MessageText();
        const std::regex line("\r\nプラン1 ([^\r]+) 系統1 暖房負荷 ([0-9,]+) kWh \\(年間の暖房負荷の 100\\.0 %、[0-9,]+ 日\\)");
        std::map<std::string, double> holders;
        double sum = 0;
        for (std::sregex_iterator i(text.begin(), text.end(), line), end; i != end; ++i) {
            std::string kwh = (*i)[2].str();
            kwh.erase(std::remove(kwh.begin(), kwh.end(), ','), kwh.end());
            holders[(*i)[1].str()] = std::stod(kwh);
            sum += std::stod(kwh);
        }
        ASSERT_EQ(holders.size(), rows.size()) << text;
        // The file rounds each calculation day to a kWh: at most 24 halves apart.
        EXPECT_NEAR(sum, heating, 12.0 + 0.5 * double(rows.size())) << text;
        EXPECT_NE(text.find("24時間運転の 室 2 電算室 の負荷で1日の運転モードが決まりますが、その室を「各階平面図」の"
                            "「系統の編集」で今の系統を複写した新しい系統に「室設定内容確認」で移すと、"),
                  std::string::npos)
            << text;
        said.push_back(holders);
    }
    EXPECT_EQ(said[0].at("1F"), said[1].at("1F"));
    EXPECT_NEAR(said[0].at("2～4F"), said[1].at("2F") + said[1].at("3F") + said[1].at("4F"), 1.5);
}

}  // namespace
