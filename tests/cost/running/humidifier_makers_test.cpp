// The humidifiers' steam charged to whatever makes it, on every day their
// systems run, whatever mode the plant runs that day. Three buildings in
// Sapporo as a user makes them (the Sapporo clinic, a hospital whose patient
// rooms run round the clock, a hotel open round the clock every day), each
// with three plans side by side: a water chiller with a gas steam boiler,
// a gas absorption chiller-heater and an air-cooled heat-pump chiller. Each
// humidifier method the air-conditioning window offers is chosen for all
// three plans (蒸気式 on the plant's steam for the boiler plant alone),
// then heat loads, capacities, the estimate and the running cost by both
// methods, every month set against the same building without humidifiers
// and worked by hand by reference/humidifier_steam.py: the steam and what
// makes it, the plant staged with and without that steam, the charges; the
// heat-source listing and NENFUKA hold the heat the plant meets; the
// day's-mode notice names what the plant's own heating leaves, and never
// the humidification.
#include "base/NumberText.h"
#include "core/HumidifierMethods.h"
#include "core/records/CostResultRecords.h"
#include "cost/initial/RunNotices.h"
#include "cost/running/AnnualEnergy.h"
#include "cost/running/clsCalcRunningCost.h"
#include "design/systems/KuuchouHoushikiModel.h"
#include "platform/ScriptedMessages.h"
#include "tests/support/DayModeReference.h"
#include "tests/support/HumidifierSteamHand.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/RunEngine.h"
#include "tests/support/RunToEstimate.h"
#include "tests/support/SampleTariffs.h"
#include "tests/support/SqlRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using K = KuuchouHoushikiModel;

enum class Building { Clinic, Hospital, Hotel };

// The rooms of a building: the k-th on system (1, k), with its holiday
// pattern and hours.
std::vector<vrktest::PlantRowRoom> RoomsOf(Building b)
{
    switch (b) {
    case Building::Clinic: return {{"診察室", 1, {9, 18}}};
    case Building::Hospital: return {{"病室", 3, {0, 24}}, {"診察室", 1, {9, 18}}};
    case Building::Hotel: return {{"客室", 3, {0, 24}}, {"ロビー", 3, {0, 24}}, {"レストラン", 3, {7, 22}}};
    }
    return {};
}
const char* NameOf(Building b)
{
    return b == Building::Clinic ? "clinic" : b == Building::Hospital ? "hospital" : "hotel";
}

// A humidifier method and steam source as the air-conditioning window offers them.
struct Method {
    int Code = kashituki::kNone;
    int Source = -1;  // -1: the row is locked
    std::string Label() const
    {
        return std::string(kashituki::kNames[std::size_t(Code)]) +
               (Source < 0 ? "" : std::string(" ") + kashituki::kSourceNames[std::size_t(Source)]);
    }
};

class HumidifierMakersTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
    }

    // One run of the building: each plan's year by both methods, its year's
    // charges, and the annual run's modes and remarks.
    struct Plan {
        vrktest::HandYear Year;
        std::array<double, 2> YearYen{};
        PlanDayLoad::ModeLoads Modes;
        std::array<double, 12> Nenfuka{};  // NENFUKA's heating of the main, kWh
    };
    struct Run {
        std::array<Plan, 3> Plans;
        std::string Remarks;
    };

    // The building afresh, the methods chosen in the air-conditioning window
    // as a user chooses them, through the estimate and both methods.
    Run RunWith(Building b, const std::array<Method, 3>& methods)
    {
        CloseAllWorkFiles();
        for (const auto& e : std::filesystem::directory_iterator(App().WorkDir)) std::filesystem::remove_all(e.path());
        Build() = vrktest::ProjectBuilder();
        switch (b) {
        case Building::Clinic: Build().ClinicRoom(1, 3); break;
        case Building::Hospital: Build().SapporoHospitalRooms(3); break;
        case Building::Hotel: Build().SapporoHotelRooms(3); break;
        }
        Build().ThreePlants();
        {
            K window;
            window.LoadPlans();
            for (int plan = 1; plan <= 3; ++plan) {
                const Method& m = methods[std::size_t(plan - 1)];
                EXPECT_TRUE(window.ChooseCode(plan, K::kHumidifierRow, m.Code)) << plan << " " << m.Label();
                if (m.Source >= 0) {
                    EXPECT_TRUE(window.ChooseCode(plan, K::kHumidifierSourceRow, m.Source)) << plan << " " << m.Label();
                }
            }
            EXPECT_FALSE(window.FindIncomplete());
            window.DetectSystemChanges();
            window.SavePlans();
        }
        EXPECT_TRUE(vrktest::RunToTheEstimate());
        vrktest::AnnualMethodOnSampleContracts(Build(), 3);
        Run r;
        for (int houhou : {2, 1}) {
            Build().CostHouhou(houhou, vrktest::kOfficeZenfukaHours);
            ScriptedMessages anyPrompt([](const std::string&) {});
            RunNotices notices;
            clsCalcRunningCost engine(nullptr, nullptr, &notices);
            EXPECT_TRUE(vrktest::RunAndCommit(engine));
            const std::size_t m = std::size_t(houhou - 1);
            for (int plan = 1; plan <= 3; ++plan) {
                Plan& p = r.Plans[std::size_t(plan - 1)];
                const std::string energy = "ENERGY.WK" + std::to_string(plan);
                for (std::size_t t = 0; t < 12; ++t) {
                    p.Year.Energy[m][t] = engine.Energy()[std::size_t(plan - 1)][0][t];
                    p.Year.Charged[m][t] = Read<EnergyTukiRecord>(energy, int(3 + t));
                }
                p.YearYen[m] = Read<EnergyNenkanRecord>(energy, 1).NenkanRyoukinGoukei.Value();
                if (houhou == 1) {
                    p.Modes = engine.ModeYear()[std::size_t(plan - 1)];
                    const NenfukaRecord n = Read<NenfukaRecord>("NENFUKA.WK" + std::to_string(plan), 1);
                    for (std::size_t t = 0; t < 12; ++t)
                        p.Nenfuka[t] = n.ReiDan[1].Tuki[t].IsBlank() ? 0 : n.ReiDan[1].Tuki[t].Value();
                }
            }
            if (houhou == 1)
                for (const std::string& x : notices.Remarks()) r.Remarks += x;
        }
        return r;
    }

    // The job of plan `plan` by hand, on the listings the last run left:
    // its humidifying systems, what makes their steam and the plant.
    vrktest::HandSteamJob Job(Building b, int plan, const Method& method, const vrktest::HandYear& none)
    {
        const std::vector<vrktest::PlantRowRoom> rooms = RoomsOf(b);
        const char* family = plan == 1 ? "0051" : plan == 2 ? "0000" : "0001";
        return vrktest::PlantRowJob(
            MasterPath(), plan, rooms, method.Code == kashituki::kDenkyoku || method.Code == kashituki::kJouki,
            method.Code == kashituki::kDenkyoku, method.Source == kashituki::kOwnSteam,
            [&](const RccbListRecord& r) {
                return r.NetugenSystemNo.Int() == 1 && r.BunruiCode.Text().compare(0, 4, family) == 0 &&
                       !vrktest::IsOwnGeneratorHolder(r);
            },
            plan == 1, plan == 1 ? 1 : 2, plan == 1, vrktest::kOfficeZenfukaHours, none);
    }

    // Every plan of one building, each method against なし, by hand.
    void ExpectBuilding(Building b)
    {
        const std::vector<Method> methods = {{kashituki::kNone, -1},
                                             {kashituki::kKika, -1},
                                             {kashituki::kDenkyoku, -1},
                                             {kashituki::kJouki, kashituki::kOwnSteam},
                                             {kashituki::kJouki, kashituki::kMainSteam}};
        std::array<Run, 5> runs;
        std::array<std::array<double, 2>, 3> noneYen{};
        for (std::size_t c = 0; c < methods.size(); ++c) {
            const Method& method = methods[c];
            SCOPED_TRACE(std::string(NameOf(b)) + ", " + method.Label());
            // The plant's steam is the boiler plant's alone.
            const bool plantSteam = method.Source == kashituki::kMainSteam;
            std::array<Method, 3> chosen{method, method, method};
            if (plantSteam) chosen[1] = chosen[2] = Method{kashituki::kNone, -1};
            runs[c] = RunWith(b, chosen);
            ASSERT_FALSE(HasFatalFailure());
            const Run& run = runs[c];
            // The day's-mode notice never speaks of the humidification.
            EXPECT_EQ(run.Remarks.find("加湿"), std::string::npos) << run.Remarks;
            for (int plan = 1; plan <= 3; ++plan) {
                if (plantSteam && plan != 1) continue;
                SCOPED_TRACE("plan " + std::to_string(plan));
                const Plan& with = run.Plans[std::size_t(plan - 1)];
                const Plan& none = runs[0].Plans[std::size_t(plan - 1)];
                if (c == 0) noneYen[std::size_t(plan - 1)] = with.YearYen;
                const bool makes = method.Code == kashituki::kDenkyoku || method.Code == kashituki::kJouki;
                const vrktest::HandSteamJob job = Job(b, plan, method, none.Year);
                vrktest::HandSteamFigures hand;
                if (makes || c == 0) {
                    hand = vrktest::HandSteam(job);
                    // The heat-source listing and NENFUKA: the heat the plant meets.
                    EXPECT_EQ(hand.ListingMismatches, 0);
                    for (std::size_t t = 0; t < 12; ++t) EXPECT_EQ(with.Nenfuka[t], hand.Months[0][t].Nenfuka) << t + 1;
                    // The boiler plant's gas is its boiler's, the hand's to the m³.
                    if (plan == 1) {
                        for (std::size_t t = 0; t < 12; ++t) {
                            const vrktest::HandSteamMonth& h = hand.Months[0][t];
                            const bool generator = job.Maker == vrktest::HandSteamJob::ByGenerator;
                            EXPECT_NEAR(with.Year.Energy[0][t].Gas, h.Plant[1] + (generator ? h.Energy[1] : 0), 1e-6)
                                << "month " << t + 1;
                        }
                    }
                    // What the day's mode leaves of the plant's own heating, and the notice saying so.
                    for (std::size_t mode = 0; mode < 2; ++mode) {
                        const double total = with.Modes.Total[mode] / 1000, left = with.Modes.Uncharged[mode] / 1000;
                        EXPECT_NEAR(total, hand.ModeTotal[mode], 1e-6) << "mode " << mode;
                        EXPECT_NEAR(left, hand.ModeUncharged[mode], 1e-6) << "mode " << mode;
                        EXPECT_EQ(with.Modes.Days[mode], hand.ModeDays[mode]) << "mode " << mode;
                        // The plant is the plan's one holder, on the ground floor.
                        const std::string line = vrktest::DayModeNoticeLine(
                            plan, "メインシステム (1F)", int(mode),
                            {hand.ModeTotal[mode], hand.ModeUncharged[mode], hand.ModeDays[mode]});
                        const bool told = hand.ModeUncharged[mode] > kUnchargedModeShare * hand.ModeTotal[mode];
                        EXPECT_EQ(run.Remarks.find("\r\n" + line) != std::string::npos, told) << line << "\n" << run.Remarks;
                    }
                }
                vrktest::ExpectSteamMonths(job, makes, hand, with.Year, none.Year);
                // The Kushiro-like case: on the days the heat pump cools, the
                // electrode units still draw for their steam (each month above).
                if (b == Building::Hospital && plan == 3 && method.Code == kashituki::kDenkyoku) {
                    EXPECT_GT(hand.ModeDays[1], 0) << "the heat pump never left heating";
                }
                if (makes) PrintYear(b, plan, method, hand, with, none);
            }
        }
        // The steam goes to the humidifiers by its own pipe: the boiler
        // plant's water pumps run the same hours whether the plant's boiler
        // or the humidifiers' own generator makes it.
        {
            const HumidifierMakersTest::Plan &own = runs[3].Plans[0], &plant = runs[4].Plans[0];
            for (std::size_t m = 0; m < 2; ++m)
                for (std::size_t t = 0; t < 12; ++t)
                    EXPECT_NEAR(plant.Year.Energy[m][t].Denki[2], own.Year.Energy[m][t].Denki[2], 1e-6)
                        << (m == 0 ? "annual" : "full-load") << ", month " << t + 1;
        }
        // The methods side by side: the year's charges and what each moves from なし.
        for (int plan = 1; plan <= 3; ++plan) {
            std::printf("%s, plan %d (%s), the year's energy charges:", NameOf(b), plan,
                        plan == 1 ? "chiller + gas steam boiler" : plan == 2 ? "gas absorber" : "air-source heat pump");
            for (std::size_t c = 0; c < methods.size(); ++c) {
                if (methods[c].Source == kashituki::kMainSteam && plan != 1) continue;
                const std::array<double, 2>& y = runs[c].Plans[std::size_t(plan - 1)].YearYen;
                std::printf(" %s %.0f / %.0f (%+.0f / %+.0f)", methods[c].Label().c_str(), y[0], y[1],
                            y[0] - noneYen[std::size_t(plan - 1)][0], y[1] - noneYen[std::size_t(plan - 1)][1]);
            }
            std::printf("\n");
        }
    }

    // What a cell moves from なし over the year, by hand and by the run, printed for the record.
    static void PrintYear(Building b, int plan, const Method& method, const vrktest::HandSteamFigures& hand,
                          const Plan& with, const Plan& none)
    {
        for (std::size_t m = 0; m < 2; ++m) {
            double kg = 0, maker[3] = {0, 0, 0}, change[3] = {0, 0, 0}, moved[4] = {0, 0, 0, 0};
            for (std::size_t t = 0; t < 12; ++t) {
                const vrktest::HandSteamMonth& h = hand.Months[m][t];
                kg += h.Kg;
                for (std::size_t k = 0; k < 3; ++k) {
                    maker[k] += h.Energy[k];
                    change[k] += h.Plant[k] - h.PlantWithout[k];
                }
                const TukiEnergy &a = with.Year.Energy[m][t], &n = none.Year.Energy[m][t];
                moved[0] += a.Denki[0] - n.Denki[0];
                moved[1] += a.Denki[2] - n.Denki[2];
                moved[2] += a.Gas - n.Gas;
                moved[3] += a.Abura - n.Abura;
            }
            std::printf("%s, plan %d, %s, %s: steam %.0f kg; its maker %.1f kWh %.1f m³ %.1f L; the plant's heating "
                        "%+.1f kWh %+.1f m³ %+.1f L; the run moves %+.1f + %+.1f kWh %+.1f m³ %+.1f L; %.0f yen a year "
                        "(なし %.0f)\n",
                        NameOf(b), plan, method.Label().c_str(), m == 0 ? "annual" : "full-load", kg, maker[0], maker[1],
                        maker[2], change[0], change[1], change[2], moved[0], moved[1], moved[2], moved[3],
                        with.YearYen[m], none.YearYen[m]);
        }
    }
};

TEST_F(HumidifierMakersTest, TheClinic) { ExpectBuilding(Building::Clinic); }
TEST_F(HumidifierMakersTest, TheHospitalWithRoundTheClockWards) { ExpectBuilding(Building::Hospital); }
TEST_F(HumidifierMakersTest, TheHotel) { ExpectBuilding(Building::Hotel); }

}  // namespace
