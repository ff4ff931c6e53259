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
#include "core/records/LoadResultRecords.h"
#include "cost/running/clsCalcRunningCost.h"
#include "design/systems/KuuchouHoushikiModel.h"
#include "platform/ScriptedMessages.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/RunEngine.h"
#include "tests/support/RunToEstimate.h"
#include "tests/support/SampleTariffs.h"
#include "tests/support/SqlRows.h"
#include "tests/support/WaterLoopHand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using K = KuuchouHoushikiModel;

// The plan's own steam boiler in RCCBLIST: the heat-source system's.
bool IsPlantBoiler(const RccbListRecord& r)
{
    return r.BunruiCode.Text().compare(0, 4, "0051") == 0 && r.FloorID.Int() != -1 && r.KeitouID.Int() == 0;
}

// Water-source heat pumps of each system "001200" with a gas steam boiler
// "005100" in the machine room (pair 7, 1, 4, 2, class 6), an open tower on
// the roof.
NetugenSystemRecord WaterLoop()
{
    NetugenSystemRecord r = vrktest::ProjectBuilder::AirCooledChiller();
    vrktest::ProjectBuilder::SetSource(r.Source[0], 7, 1, {2, 2, 0}, "001200");
    vrktest::ProjectBuilder::SetSource(r.Source[1], 4, 2, {2, 1, 1}, "005100");
    r.NetugenSystemKubunID.SetInt(6);
    r.ReikyakutouType.SetInt(1);
    r.ReikyakuSecchi.SecchiIchiID1.SetInt(1);
    r.ReikyakuSecchi.SecchiIchiID2.SetInt(1);
    r.ReikyakuSecchi.SecchiFloorID.SetInt(0);
    return r;
}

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
        Build().PlantInMachineRoom(2, WaterLoop());
        Build().NetugenSystem(3, SystemRecords::NetugenMain, vrktest::ProjectBuilder::AirCooledChiller());
        {
            K window;
            window.LoadPlans();
            for (int plan : {1, 2, 3}) {
                EXPECT_TRUE(window.ChooseCode(plan, K::kHumidifierRow, method)) << plan;
                // The heat-pump chiller has no boiler: its steam is its own.
                if (source >= 0 && !window.ChooseCode(plan, K::kHumidifierSourceRow, source)) {
                    EXPECT_EQ(plan, 3);
                }
            }
            EXPECT_FALSE(window.FindIncomplete());
            window.DetectSystemChanges();
            window.SavePlans();
        }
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
            for (int plan = 1; plan <= 3; ++plan)
                f.Yen[std::size_t(plan - 1)][m] =
                    Read<EnergyNenkanRecord>("ENERGY.WK" + std::to_string(plan), 1).NenkanRyoukinGoukei.Value();
        }
        f.Job = Job(method, source);
        return f;
    }
    // What the script works of plan 2.
    vrktest::HandLoopJob Job(int method, int source) const
    {
        vrktest::HandLoopJob j;
        j.Master = MasterPath();
        j.Listing = App().WorkDir + clsCalcNetuFuka::kNenkanListings[0];
        j.Plan = 2;
        for (int m = 1; m <= 12; ++m) j.Months.push_back(m);
        j.Hours = vrktest::kOfficeZenfukaHours;
        const bool makes = method == kashituki::kDenkyoku || method == kashituki::kJouki;
        j.Maker = !makes                             ? vrktest::HandLoopJob::None
                  : method == kashituki::kDenkyoku   ? vrktest::HandLoopJob::ByElectrode
                  : source == kashituki::kOwnSteam ? vrktest::HandLoopJob::ByGenerator
                                                     : vrktest::HandLoopJob::ByPlant;
        for (std::size_t k = 1; k <= std::size(kRooms); ++k) {
            vrktest::HandLoopSystem s;
            s.Steam.Rooms = {"［室: 1F - " + kRooms[k - 1].Name + "］"};
            s.Steam.Design = makes ? vrktest::HandDesignSteam(2, 1, int(k)) : 0;
            s.Steam.Heading = "10" + std::to_string(k);
            s.Steam.Days = vrktest::HandPatternDays(j.Master, kRooms[k - 1].Pattern);
            s.Steam.Hours = kRooms[k - 1].Hours;
            for (std::size_t t = 0; t < 12; ++t) j.PlantDays[t] = std::max(j.PlantDays[t], s.Steam.Days[t]);
            if (j.Maker == vrktest::HandLoopJob::ByElectrode) {
                const vrktest::HandSteamBoiler units = vrktest::HandBoilerRating(2, j.Master, [&](const RccbListRecord& x) {
                    return x.BunruiCode.Text() == "030400" && x.KeitouID.Int() == int(k);
                });
                s.Steam.ElectrodeOutput = units.Steam / 1000;
                s.Steam.ElectrodeInput = units.Input[0];
            }
            s.Units = vrktest::HandHeatPumpsOf(2, j.Master, 1, int(k));
            j.Systems.push_back(s);
        }
        if (j.Maker == vrktest::HandLoopJob::ByGenerator)
            j.Generator = vrktest::HandBoilerRating(2, j.Master, vrktest::IsOwnGeneratorHolder);
        j.Boiler = vrktest::HandPlantUnits(2, j.Master, IsPlantBoiler, true, 1);
        j.Tower = vrktest::HandTowersOf(2, j.Master);
        j.GasMJ = vrktest::HandKeisuu(j.Master, 406);
        j.OilMJ = vrktest::HandKeisuu(j.Master, 407);
        return j;
    }
    // The peak of season s of MAXFUKA2.WK2 record `record` (W).
    static double Peak(int record, int s)
    {
        const Maxfuka2Record r = Read<Maxfuka2Record>("MAXFUKA2.WK2", record);
        double peak = 0;
        for (int h = 0; h < 24; ++h) peak = std::max(peak, r.ReiDan[s].Jikoku[h].Goukei.Value());
        return peak;
    }
    // The fewest units of one of `rows` [capacity, capacity 2] meeting both
    // loads (kW), then the smallest such model: {model from 1, count}.
    static std::pair<int, int> Fewest(const std::vector<std::vector<double>>& rows, double a, double b)
    {
        std::pair<int, int> best{0, 0};
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const int n = int(std::max({1.0, std::ceil(a / rows[i][0] - 1e-12), std::ceil(b / rows[i][1] - 1e-12)}));
            if (best.second == 0 || n < best.second) best = {int(i) + 1, n};
        }
        return best;
    }
    std::vector<std::vector<double>> Rows(const std::string& sql) const
    {
        std::vector<std::vector<double>> rows;
        for (const std::string& r : SqlRows(MasterPath(), sql)) rows.push_back(vrktest::HandNumbers(r));
        return rows;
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
        const std::string label = std::string(kashituki::kNames[std::size_t(method)]) +
                                  (source < 0 ? "" : std::string(" ") + kashituki::kSourceNames[std::size_t(source)]);
        SCOPED_TRACE(label);
        const Figures f = Run(method, source);
        ASSERT_FALSE(HasFatalFailure());

        // The heat pumps, by hand on the systems' peaks.
        const auto pumps = Rows("SELECT Kikaku1, Kikaku2, EnergySyouhiryou11, EnergySyouhiryou12 FROM BuzaiKikaku "
                                "WHERE BuzaiIDL = 161 ORDER BY KikakuID");
        double cooling = 0, heatingKw = 0, coolingInput = 0, heatingInput = 0;
        for (std::size_t k = 1; k <= std::size(kRooms); ++k) {
            const int record = LoadResultRecords::Maxfuka2Keitou(1, int(k));
            const auto [model, count] = Fewest(pumps, Peak(record, 0) / 1000, Peak(record, 1) / 1000);
            const std::vector<vrktest::HandHeatPump>& units = f.Job.Systems[k - 1].Units;
            ASSERT_EQ(units.size(), 1u) << k;
            EXPECT_EQ(units[0].Cool, pumps[std::size_t(model - 1)][0]) << k;
            EXPECT_EQ(units[0].Count, count) << k;
            cooling += units[0].Cool * units[0].Count;
            heatingKw += units[0].Heat * units[0].Count;
            coolingInput += units[0].Input[0] * units[0].Count;
            heatingInput += units[0].Input[1] * units[0].Count;
        }
        // The boiler: the heating peak less its share the heat pumps' input
        // makes, as steam (kg/h, whole) at 2,257 kJ/kg; the first model
        // whose t/h carries it.
        const double heating = Peak(1, 1);
        const double loop = heating - std::floor(heatingInput * 1000 * heating / (heatingKw * 1000) + 0.5);
        const double kg = std::trunc(loop * 3.6 / 2257 + 0.5);
        ASSERT_EQ(f.Job.Boiler.size(), 1u);
        EXPECT_EQ(f.Job.Boiler[0].Count, 1);
        EXPECT_EQ(f.Job.Boiler[0].SteamTph,
                  std::stod(SqlRows(MasterPath(), "SELECT min(CAST(Kikaku1 AS REAL)) FROM BuzaiKikaku WHERE BuzaiIDL "
                                                  "= 131 AND CAST(Kikaku1 AS REAL) * 1000 >= " +
                                                      std::to_string(kg))
                                .at(0)));
        // The tower: the cooling peak with the heat pumps' input, kW.
        const double rejected = Peak(1, 0) / 1000 * (1 + coolingInput / cooling);
        const auto towers = Rows("SELECT Kikaku1, Kikaku1 FROM BuzaiKikaku WHERE BuzaiIDL = 201 ORDER BY KikakuID");
        const auto [tower, towerCount] = Fewest(towers, rejected, 0);
        ASSERT_EQ(f.Job.Tower.size(), 1u);
        EXPECT_EQ(f.Job.Tower[0].Cap, towers[std::size_t(tower - 1)][0]);
        EXPECT_EQ(f.Job.Tower[0].Count, towerCount);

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
        for (std::size_t m = 0; m < 2; ++m)
            std::printf("hospital, %s, %s: heat pumps %.0f kWh, boiler %.1f m³, tower %.0f kWh and %.1f m³ of water, "
                        "generator %.1f m³; a year's charges: chiller and boiler %.0f, water loop %.0f, heat-pump "
                        "chiller %.0f yen\n",
                        label.c_str(), m == 0 ? "annual loads" : "full-load hours", year[m][0], year[m][1],
                        year[m][2], year[m][3], year[m][4], f.Yen[0][m], f.Yen[1][m], f.Yen[2][m]);
        std::printf("hospital loop: cooling peak %.0f W, heating peak %.0f W, heat pumps %.1f / %.1f kW, tower %.0f "
                    "kW x %d for %.1f kW rejected, boiler %.2f t/h for %.0f kg/h\n",
                    Peak(1, 0), heating, cooling, heatingKw, f.Job.Tower[0].Cap, f.Job.Tower[0].Count, rejected,
                    f.Job.Boiler[0].SteamTph, kg);
    }
}

}  // namespace
