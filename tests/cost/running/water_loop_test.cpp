// A small hospital in Sapporo (a round-the-clock ward beside an outpatients'
// room, each on an air handler of its own) on three plants: plan 1 a water
// chiller with a gas steam boiler, plan 2 water-source heat pumps of each
// system on a water loop with a gas steam boiler keeping the loop warm and
// an open cooling tower on the roof taking its heat away, plan 3 an
// air-cooled heat-pump chiller. With each humidifier method and steam
// source the air-conditioning window offers, run to its estimate and its
// running cost by both methods: the loop's heat pumps, boiler and tower
// sized as an engineer sizes them and charged month by month as
// reference/water_loop.py works them by hand.
#include "core/HumidifierMethods.h"
#include "core/records/CostResultRecords.h"
#include "cost/running/clsCalcRunningCost.h"
#include "platform/ScriptedMessages.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/RunEngine.h"
#include "tests/support/RunToEstimate.h"
#include "tests/support/SampleTariffs.h"
#include "tests/support/WaterLoopHand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

const vrktest::PlantRowRoom kRooms[] = {{"病室", 3, {0, 24}}, {"診察室", 1, {9, 18}}};

class WaterLoopTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
    }
    struct Figures {
        vrktest::HandYear Loop;                     // plan 2's main system
        std::array<std::array<double, 2>, 3> Yen{};  // [plan][method]
        // [plan][method]: the year's kWh, m³ of gas and m³ of water, all systems.
        std::array<std::array<std::array<double, 3>, 2>, 3> Year{};
        vrktest::HandLoopJob Job;
    };
    // The hospital afresh with the method and source chosen for every plan
    // that offers it, through its estimate and both methods.
    Figures Run(int method, int source)
    {
        CloseAllWorkFiles();
        for (const auto& e : std::filesystem::directory_iterator(App().WorkDir)) std::filesystem::remove_all(e.path());
        Build() = vrktest::ProjectBuilder();
        Build().SapporoHospitalRooms(3);
        Build().ChillerWithGasBoiler();
        Build().PlantInMachineRoom(2, vrktest::ProjectBuilder::WaterLoopPlant());
        Build().NetugenSystem(3, SystemRecords::NetugenMain, vrktest::ProjectBuilder::AirCooledChiller());
        // The heat-pump chiller has no boiler: its steam is its own.
        vrktest::ChooseHandHumidifiers(method, source, {1, 2});
        EXPECT_TRUE(vrktest::RunToTheEstimate());
        vrktest::AnnualMethodOnSampleContracts(Build(), 3);
        Figures f;
        // The annual run last: the listings by hand are its.
        for (int houhou : {2, 1}) {
            Build().CostHouhou(houhou, vrktest::kOfficeZenfukaHours);
            ScriptedMessages anyPrompt([](const std::string&) {});
            clsCalcRunningCost engine;
            EXPECT_TRUE(vrktest::RunAndCommit(engine));
            const std::size_t m = std::size_t(houhou - 1);
            for (std::size_t t = 0; t < 12; ++t) {
                f.Loop.Energy[m][t] = engine.Energy()[1][0][t];
                f.Loop.Charged[m][t] = Read<EnergyTukiRecord>("ENERGY.WK2", int(3 + t));
            }
            for (int plan = 1; plan <= 3; ++plan) {
                const EnergyNenkanRecord y = Read<EnergyNenkanRecord>("ENERGY.WK" + std::to_string(plan), 1);
                f.Yen[std::size_t(plan - 1)][m] = y.NenkanRyoukinGoukei.Value();
                f.Year[std::size_t(plan - 1)][m] = {y.DenkiShiyouryouGoukei.Value(), y.GasShiyouryouGoukei.Value(),
                                                    y.MizuShiyouryou[0].Value()};
            }
        }
        f.Job = Job(method, source);
        return f;
    }
    // What the script works of plan 2: the rooms' systems (1, k) of 1F.
    vrktest::HandLoopJob Job(int method, int source) const
    {
        vrktest::HandLoopJob j = vrktest::HandLoopJobOf(MasterPath(), 2, method, source);
        for (int m = 1; m <= 12; ++m) j.Months.push_back(m);
        j.Hours = vrktest::kOfficeZenfukaHours;
        for (std::size_t k = 1; k <= std::size(kRooms); ++k) {
            vrktest::HandLoopSystem s;
            s.Steam.Rooms = {"［室: 1F - " + kRooms[k - 1].Name + "］"};
            s.Steam.Heading = "10" + std::to_string(k);
            s.Steam.Days = vrktest::HandPatternDays(j.Master, kRooms[k - 1].Pattern);
            s.Steam.Hours = kRooms[k - 1].Hours;
            vrktest::AddHandLoopSystem(j, s, 1, 1, int(k));
        }
        vrktest::AddHandLoopPlant(j);
        return j;
    }
};

// The loop sized by hand: each system's heat pump the fewest units of one
// model meeting its cooling and heating peaks; the boiler on the heating
// peak less what the heat pumps' input makes of it (heating less input,
// their ratings), as steam; the tower on the cooling peak with the heat
// pumps' input (the rooms' heat and the compressors', no chiller factor on
// top). Then, with every humidifier method, each month by both methods:
// the heat pumps on their own ratings, the boiler on what the loop lacks
// (hour by hour what heating systems take less what cooling ones give),
// the tower's fan and make-up water on what it has left over, and the
// charges; the plan set against the chiller with a boiler and the
// heat-pump chiller of the same hospital.
TEST_F(WaterLoopTest, TheLoopRejectsItsHeatAndItsBoilerMakesWhatTheHeatPumpsDraw)
{
    const std::pair<int, int> cells[] = {{kashituki::kNone, -1},
                                         {kashituki::kKika, -1},
                                         {kashituki::kDenkyoku, -1},
                                         {kashituki::kJouki, kashituki::kOwnSteam},
                                         {kashituki::kJouki, kashituki::kMainSteam}};
    for (const auto& [method, source] : cells) {
        const std::string label = vrktest::HandMethodLabel(method, source);
        SCOPED_TRACE(label);
        const Figures f = Run(method, source);
        ASSERT_FALSE(HasFatalFailure());

        const auto [rejected, kg] = vrktest::ExpectLoopSizedByHand(f.Job, 201, 131);
        ASSERT_FALSE(HasFatalFailure());

        // Every month by both methods.
        const vrktest::HandLoopYear hand = vrktest::HandLoop(f.Job);
        vrktest::ExpectLoopMonths(f.Job, hand, f.Loop);
        double year[2][5] = {};
        for (std::size_t m = 0; m < 2; ++m)
            for (const vrktest::HandLoopMonth& x : hand[m]) {
                year[m][0] += x.HeatPumps;
                year[m][1] += x.Boiler[1];
                year[m][2] += x.Tower;
                year[m][3] += x.Water;
                year[m][4] += x.Maker[1];
            }
        for (std::size_t m = 0; m < 2; ++m) {
            std::printf("hospital, %s, %s: heat pumps %.0f kWh, boiler %.1f m³, tower %.0f kWh and %.1f m³ of water, "
                        "generator %.1f m³ by hand; a year's charges: chiller and boiler %.0f, water loop %.0f, "
                        "heat-pump chiller %.0f yen\n",
                        label.c_str(), m == 0 ? "annual loads" : "full-load hours", year[m][0], year[m][1],
                        year[m][2], year[m][3], year[m][4], f.Yen[0][m], f.Yen[1][m], f.Yen[2][m]);
            for (std::size_t p = 0; p < 3; ++p)
                std::printf("  plan %zu: %.0f kWh, %.0f m³ of gas, %.0f m³ of water\n", p + 1, f.Year[p][m][0],
                            f.Year[p][m][1], f.Year[p][m][2]);
        }
        std::printf("hospital loop: cooling peak %.0f W, heating peak %.0f W; tower %.0f kW x %d for %.1f kW "
                    "rejected, boiler %.2f t/h for %.0f kg/h\n",
                    vrktest::HandPeak(2, 1, 0), vrktest::HandPeak(2, 1, 1), f.Job.Tower[0].Cap, f.Job.Tower[0].Count,
                    rejected, f.Job.Boiler[0].SteamTph, kg);
    }
}

}  // namespace
