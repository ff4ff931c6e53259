// A small hospital in Sapporo whose patient rooms run round the clock, on a
// steam-boiler plant burning gas (plan 1) and one burning oil (plan 2), with
// each humidifier method and steam source the air-conditioning window
// offers, as a user sets them, run to its estimate and its running cost by
// both methods and set against the same hospital without humidifiers: the
// humidification is counted once. January is worked by hand by
// reference/humidifier_steam.py, the boilers' sizes from the heating peaks.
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

bool IsOwnGeneratorHolder(const RccbListRecord& r)
{
    return r.BunruiCode.Text().compare(0, 4, "0051") == 0 && r.FloorID.Int() == -1 && r.KeitouID.Int() == 0;
}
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
    // Each plan's January by method, its year's charges and its boiler.
    struct Plan {
        vrktest::HandMonth January;
        std::array<double, 2> YearYen{};
        std::vector<vrktest::HandPlantUnit> Boiler;
        vrktest::HandSteamBoiler Generator;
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
        for (int houhou : {1, 2}) {
            Build().CostHouhou(houhou, vrktest::kOfficeZenfukaHours);
            ScriptedMessages anyPrompt([](const std::string&) {});
            clsCalcRunningCost engine;
            EXPECT_TRUE(vrktest::RunAndCommit(engine));
            const std::size_t m = std::size_t(houhou - 1);
            for (int plan : {1, 2}) {
                Plan& p = f[std::size_t(plan - 1)];
                const std::string energy = "ENERGY.WK" + std::to_string(plan);
                p.January.Energy[m] = engine.Energy()[std::size_t(plan - 1)][0][0];
                p.January.Charged[m] = Read<EnergyTukiRecord>(energy, 3);
                p.YearYen[m] = Read<EnergyNenkanRecord>(energy, 1).NenkanRyoukinGoukei.Value();
            }
        }
        for (int plan : {1, 2}) {
            Plan& p = f[std::size_t(plan - 1)];
            p.Boiler = vrktest::HandPlantUnits(plan, MasterPath(), IsPlantBoiler, true, 1, true);
            p.Generator = vrktest::HandBoilerRating(plan, MasterPath(), IsOwnGeneratorHolder, true);
        }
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
    // January's days of a holiday pattern of the master.
    double JanuaryDays(int pattern) const
    {
        return std::stod(SqlRows(MasterPath(), "SELECT KuucyouNissuu1 FROM Kyuujitu WHERE KyuujituID = " +
                                                   std::to_string(pattern))
                             .at(0));
    }
    // The two rooms' air handlers, each with its design steam, its days in
    // January (the patient room's every day, the consulting room's the
    // working days) and, for electrode humidifiers, its units from the
    // estimate's list.
    std::vector<vrktest::HandSteamSystem> Systems(int plan, bool electrode) const
    {
        std::vector<vrktest::HandSteamSystem> systems;
        const char* const rooms[] = {"病室", "診察室"};
        for (int k : {1, 2}) {
            vrktest::HandSteamSystem s{{std::string("［室: 1F - ") + rooms[k - 1] + "］"}, 1,
                                       vrktest::HandDesignSteam(plan, 1, k)};
            s.Heading = "10" + std::to_string(k);
            s.Days = JanuaryDays(k == 1 ? 3 : 1);
            EXPECT_GT(s.Design, 0) << rooms[k - 1];
            if (electrode) {
                const vrktest::HandSteamBoiler units = vrktest::HandBoilerRating(
                    plan, MasterPath(),
                    [&](const RccbListRecord& x) { return x.BunruiCode.Text() == "030400" && x.KeitouID.Int() == k; },
                    false);
                s.ElectrodeOutput = units.Steam / 1000;
                s.ElectrodeInput = units.Input[0];
            }
            systems.push_back(s);
        }
        return systems;
    }
};

// Both plans by hand, January by both methods (vrktest::ExpectCountedOnce):
// the boiler its heating peak takes whatever the humidifiers; the plant's
// own steam, vaporizing humidifiers and none burn alike; a generator of the
// humidifiers' own (gas beside the gas plant, oil beside the oil one) or
// electrode units add their energy while the boiler, staged by the script
// from the heat-source listing, gives up that steam's heat; the month's gas,
// oil and electricity charges priced by hand.
TEST_F(HospitalSteamTest, EachMethodCountsTheHumidificationOnceOnGasAndOnOil)
{
    const std::array<Plan, 2> none = Run(kashituki::kNone, -1);
    ASSERT_FALSE(HasFatalFailure());
    // The plant carries the day's loads on the patient room's days.
    const double days = JanuaryDays(3);
    const double c401 = std::stod(SqlRows(MasterPath(), "SELECT Value FROM CalcKeisuu WHERE ID = 401").at(0));
    const double c106 = std::stod(SqlRows(MasterPath(), "SELECT Value FROM CalcKeisuu WHERE ID = 106").at(0));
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
            vrktest::CountedOnceCell cell;
            cell.Method = method;
            cell.Own = source == kashituki::kOwnSteam;
            cell.Generator = w.Generator;
            EXPECT_EQ(w.Generator.Steam > 0, cell.Own);
            // The generator burns the plant's fuel.
            if (cell.Own) {
                EXPECT_GT(w.Generator.Input[std::size_t(plan)], 0);
            }
            cell.Systems = Systems(plan, method == kashituki::kDenkyoku);
            vrktest::HandPlant boiler;
            boiler.Plan = plan;
            boiler.C401 = c401;
            boiler.C106 = c106;
            boiler.Units = w.Boiler;
            boiler.AuxKw = vrktest::HandAuxKw(plan, 1, MasterPath());
            cell.Plant = boiler;
            const vrktest::HandSteamFigures hand =
                vrktest::ExpectCountedOnce(cell, w.January, n.January, days, 112.5,
                                           WorkPath(clsCalcNetuFuka::kNenkanListings[0]), MasterPath());
            vrktest::PrintCountedOnce(std::string("hospital, ") + (plan == 1 ? "gas, " : "oil, ") + label +
                                          ", boiler " + std::to_string(w.Boiler[0].SteamTph).substr(0, 4) + " t/h",
                                      w.January, hand, w.YearYen, n.YearYen);
        }
    }
}

}  // namespace
