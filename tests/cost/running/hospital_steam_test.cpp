// A small hospital in Sapporo whose patient rooms run round the clock, on a
// steam-boiler plant burning gas (plan 1) and one burning oil (plan 2), with
// each humidifier method and steam source the air-conditioning window
// offers, as a user sets them, run to its estimate and its running cost by
// both methods and set against the same hospital without humidifiers: the
// humidification is counted once, charged to what makes it. Every month is
// worked by hand by reference/humidifier_steam.py, the boilers' sizes from
// the heating peaks.
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/HumidifierMethods.h"
#include "core/records/CostResultRecords.h"
#include "core/records/LoadResultRecords.h"
#include "cost/running/clsCalcRunningCost.h"
#include "design/systems/KuuchouHoushikiModel.h"
#include "platform/ScriptedMessages.h"
#include "tests/support/HumidifierSteamHand.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/RunEngine.h"
#include "tests/support/RunToEstimate.h"
#include "tests/support/SampleTariffs.h"
#include "tests/support/SqlRows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using K = KuuchouHoushikiModel;

// A plant steam boiler in RCCBLIST: the heat-source system's, on its floor.
bool IsPlantBoiler(const RccbListRecord& r)
{
    return r.BunruiCode.Text().compare(0, 4, "0051") == 0 && r.FloorID.Int() != -1 && r.KeitouID.Int() == 0;
}

class HospitalSteamTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
    }
    // Each plan's year by method, its year's charges and its boiler.
    struct Plan {
        vrktest::HandYear Year;
        std::array<double, 2> YearYen{};
        std::vector<vrktest::HandPlantUnit> Boiler;
    };
    // The hospital afresh with the method and source chosen for both plans
    // in the air-conditioning window, through its estimate and both methods.
    std::array<Plan, 2> Run(int method, int source)
    {
        CloseAllWorkFiles();
        for (const auto& e : std::filesystem::directory_iterator(App().WorkDir)) std::filesystem::remove_all(e.path());
        Build() = vrktest::ProjectBuilder();
        Build().SapporoHospitalProject();
        {
            K window;
            window.LoadPlans();
            for (int plan : {1, 2}) {
                EXPECT_TRUE(window.ChooseCode(plan, K::kHumidifierRow, method));
                if (source >= 0) {
                    EXPECT_TRUE(window.ChooseCode(plan, K::kHumidifierSourceRow, source));
                }
            }
            EXPECT_FALSE(window.FindIncomplete());
            window.DetectSystemChanges();
            window.SavePlans();
        }
        EXPECT_TRUE(vrktest::RunToTheEstimate());
        vrktest::AnnualMethodOnSampleContracts(Build(), 2);
        std::array<Plan, 2> f;
        // The annual run last: the listings by hand are its.
        for (int houhou : {2, 1}) {
            Build().CostHouhou(houhou, vrktest::kOfficeZenfukaHours);
            ScriptedMessages anyPrompt([](const std::string&) {});
            clsCalcRunningCost engine;
            EXPECT_TRUE(vrktest::RunAndCommit(engine));
            const std::size_t m = std::size_t(houhou - 1);
            for (int plan : {1, 2}) {
                Plan& p = f[std::size_t(plan - 1)];
                const std::string energy = "ENERGY.WK" + std::to_string(plan);
                for (std::size_t t = 0; t < 12; ++t) {
                    p.Year.Energy[m][t] = engine.Energy()[std::size_t(plan - 1)][0][t];
                    p.Year.Charged[m][t] = Read<EnergyTukiRecord>(energy, int(3 + t));
                }
                p.YearYen[m] = Read<EnergyNenkanRecord>(energy, 1).NenkanRyoukinGoukei.Value();
            }
        }
        for (int plan : {1, 2})
            f[std::size_t(plan - 1)].Boiler = vrktest::HandPlantUnits(plan, MasterPath(), IsPlantBoiler, true, 1);
        return f;
    }
    // The boiler the heating peak of plan `plan` takes, by hand: the peak
    // (MAXFUKA2 record 1, W) as steam, kg/h to the nearest whole, and the
    // smallest model of the master's kind whose t/h carries it.
    double BoilerByHand(int plan, int idl) const
    {
        const Maxfuka2Record r = Read<Maxfuka2Record>("MAXFUKA2.WK" + std::to_string(plan), 1);
        double peak = 0;
        for (int h = 0; h < 24; ++h) peak = std::max(peak, r.ReiDan[1].Jikoku[h].Goukei.Value());
        const double kg = std::floor(peak * 3.6 / 2257 + 0.5);
        return std::stod(SqlRows(MasterPath(), "SELECT min(CAST(Kikaku1 AS REAL)) FROM BuzaiKikaku WHERE BuzaiIDL = " +
                                                   std::to_string(idl) + " AND CAST(Kikaku1 AS REAL) * 1000 >= " +
                                                   std::to_string(kg))
                             .at(0));
    }
};

// Both plans by hand, every month by both methods (vrktest::ExpectSteamMonths):
// the boiler its heating peak takes whatever the humidifiers; vaporizing
// humidifiers and none burn alike; a generator of the humidifiers' own
// (gas beside the gas plant, oil beside the oil one) on its part-load curve
// or electrode units add their energy while the boiler, staged by the
// script from the system listing, gives up that steam's heat; the plant's
// own steam burns what the boiler makes of it, in mild hours more than the
// heating load holds; the month's gas, oil and electricity charges priced by
// hand.
TEST_F(HospitalSteamTest, EachMethodCountsTheHumidificationOnceOnGasAndOnOil)
{
    const std::array<Plan, 2> none = Run(kashituki::kNone, -1);
    ASSERT_FALSE(HasFatalFailure());
    const std::pair<int, int> cells[] = {{kashituki::kKika, -1},
                                         {kashituki::kDenkyoku, -1},
                                         {kashituki::kJouki, kashituki::kMainSteam},
                                         {kashituki::kJouki, kashituki::kOwnSteam}};
    for (const auto& [method, source] : cells) {
        const std::string label = std::string(kashituki::kNames[std::size_t(method)]) +
                                  (source < 0 ? "" : std::string(" ") + kashituki::kSourceNames[std::size_t(source)]);
        SCOPED_TRACE(label);
        const std::array<Plan, 2> with = Run(method, source);
        ASSERT_FALSE(HasFatalFailure());
        for (int plan : {1, 2}) {
            SCOPED_TRACE(plan == 1 ? "gas" : "oil");
            const Plan &w = with[std::size_t(plan - 1)], &n = none[std::size_t(plan - 1)];
            // The boiler its heating peak takes, one unit, with the humidifiers as without.
            ASSERT_EQ(w.Boiler.size(), 1u);
            EXPECT_EQ(w.Boiler[0].SteamTph, BoilerByHand(plan, plan == 1 ? 131 : 132));
            EXPECT_EQ(w.Boiler[0].Count, 1);
            EXPECT_EQ(w.Boiler[0].SteamTph, n.Boiler[0].SteamTph);
            const bool makes = method == kashituki::kDenkyoku || method == kashituki::kJouki;
            const vrktest::HandSteamJob job = vrktest::PlantRowJob(
                MasterPath(), plan, {{"病室", 3, {0, 24}}, {"診察室", 1, {9, 18}}}, makes, method == kashituki::kDenkyoku,
                source == kashituki::kOwnSteam, IsPlantBoiler, true, 1, true, vrktest::kOfficeZenfukaHours, n.Year);
            // The generator burns the plant's fuel.
            if (job.Maker == vrktest::HandSteamJob::ByGenerator) {
                EXPECT_GT(job.Generator.Input[std::size_t(plan)], 0);
            }
            const vrktest::HandSteamFigures hand = makes ? vrktest::HandSteam(job) : vrktest::HandSteamFigures{};
            if (makes) {
                EXPECT_EQ(hand.ListingMismatches, 0);
            }
            vrktest::ExpectSteamMonths(job, makes, hand, w.Year, n.Year);
            double kg = 0, moved[3] = {0, 0, 0};
            for (std::size_t t = 0; t < 12; ++t) {
                kg += hand.Months[0][t].Kg;
                moved[0] += w.Year.Energy[0][t].Denki[0] + w.Year.Energy[0][t].Denki[2] -
                            n.Year.Energy[0][t].Denki[0] - n.Year.Energy[0][t].Denki[2];
                moved[1] += w.Year.Energy[0][t].Gas - n.Year.Energy[0][t].Gas;
                moved[2] += w.Year.Energy[0][t].Abura - n.Year.Energy[0][t].Abura;
            }
            std::printf("hospital, %s, %s, boiler %.2f t/h: the year's steam %.0f kg by hand; the run moves %+.1f kWh "
                        "%+.1f m³ %+.1f L by the annual method; %.0f / %.0f yen a year (none %.0f / %.0f)\n",
                        plan == 1 ? "gas" : "oil", label.c_str(), w.Boiler[0].SteamTph, kg, moved[0], moved[1], moved[2],
                        w.YearYen[0], w.YearYen[1], n.YearYen[0], n.YearYen[1]);
        }
    }
}

}  // namespace
