// The steam generator an estimate buys for a plan's steam humidifiers burns
// its fuel for the steam they take, by both running-cost methods: the
// five-storey office moved to Sapporo, plan 2 (a gas absorption
// chiller-heater) with 蒸気式 humidifiers on a generator of their own
// (単独設置), run as a user runs it on the sample master and set against the
// same office without humidifiers. January is worked by hand by
// reference/humidifier_steam.py.
#include "core/records/CostResultRecords.h"
#include "cost/initial/RunNotices.h"
#include "cost/running/clsCalcRunningCost.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "base/NumberText.h"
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

class SteamHumidifierTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
    }
    // The office in Sapporo with plan 2's humidifier method (0 none, 3 蒸気式
    // on its own generator, every air handler with a humidifier), in a fresh
    // work folder through its estimate; then the running cost by each method
    // (1 annual loads, 2 full-load hours): plan 2's main system, by method.
    // By method: plan 2's main system by month, and January's gas charge.
    struct Figures {
        std::array<std::array<TukiEnergy, 12>, 2> Plan2{};
        std::array<double, 2> JanuaryGasYen{};
        // By the annual method: what the day's mode left and the run's remarks.
        PlanDayLoad::ModeLoads Left;
        std::string Remarks;
    };
    // In region `chiku` (1 Sapporo, 5 Osaka).
    Figures Run(int humidifier, int chiku = 1)
    {
        CloseAllWorkFiles();
        for (const auto& e : std::filesystem::directory_iterator(App().WorkDir)) std::filesystem::remove_all(e.path());
        Build() = vrktest::ProjectBuilder();
        Build().FiveStoreyOfficeProject().Site(chiku, 1);
        KuucyouSystemRecord ac = Read<KuucyouSystemRecord>("SYSTEM.WK2", 3);
        ac.KashitukiHoushiki.SetInt(humidifier);
        ac.KashitukiNetugen.SetInt(0);
        Build().KuucyouSystem(2, 1, ac);
        for (int row : {1, 2, 3}) Build().EditKeitou(2, row, 0, [](KeitouRecord& r) { r.Kashituki.SetInt(1); });
        EXPECT_TRUE(vrktest::RunToTheEstimate());
        vrktest::AnnualMethodOnSampleContracts(Build(), 3);
        Figures f;
        for (int method : {1, 2}) {
            Build().CostHouhou(method, vrktest::kOfficeZenfukaHours);
            ScriptedMessages anyPrompt([](const std::string&) {});
            RunNotices notices;
            clsCalcRunningCost engine(nullptr, nullptr, &notices);
            EXPECT_TRUE(vrktest::RunAndCommit(engine));
            f.Plan2[std::size_t(method - 1)] = engine.Energy()[1][0];
            if (method == 1) {
                f.Left = engine.ModeYear()[1];
                for (const std::string& r : notices.Remarks()) f.Remarks += r;
            }
            f.JanuaryGasYen[std::size_t(method - 1)] =
                Read<EnergyTukiRecord>("ENERGY.WK2", 3).GasRyoukinGoukei.Value();
        }
        return f;
    }
};

// January by hand: each hour's steam of the three rows' air handlers (the
// office's outdoor-air latent heating load of the annual listing, at most
// its design steam, 2～4F three times) × the generator's rated gas and
// electricity per kg of its rated steam, on the 19 working days of January;
// by the full-load method their design steam over January's 112.5 heating
// hours. The absorber's own gas and hours are those of the office without
// humidifiers: the generator never heats.

// The humidifiers' own generator in RCCBLIST, as the estimate lists it: a
// "0051" holder of the whole plan, on no floor, system or room.
bool IsOwnGeneratorHolder(const RccbListRecord& r)
{
    return r.BunruiCode.Text().compare(0, 4, "0051") == 0 && r.FloorID.Int() == -1 && r.SlotNo.Int() == 0 &&
           r.KeitouID.Int() == 0 && r.ShituNo.Int() == 0;
}
TEST_F(SteamHumidifierTest, BothMethodsBurnTheGeneratorsFuelForTheSteamTheHumidifiersTake)
{
    const Figures none = Run(0);
    const Figures steam = Run(3);

    const vrktest::HandSteamBoiler generator = vrktest::HandBoilerRating(
        2, MasterPath(),
        IsOwnGeneratorHolder,
        true);
    ASSERT_GT(generator.Steam, 0);
    ASSERT_GT(generator.Input[1], 0);
    std::vector<vrktest::HandSteamSystem> systems;
    const char* const labels[] = {"1F", "2～4F", "5F"};
    for (int row : {1, 2, 3}) {
        const double design = vrktest::HandDesignSteam(2, row, 1);
        ASSERT_GT(design, 0) << row;
        systems.push_back({{std::string("［室: ") + labels[row - 1] + " - 事務室］"}, row == 2 ? 3 : 1, design});
    }
    const double days = std::stod(SqlRows(MasterPath(), "SELECT KuucyouNissuu1 FROM Kyuujitu WHERE KyuujituID = 1").at(0));
    const vrktest::HandSteamFigures hand = vrktest::HandSteam(
        2257.0, 1, days, 112.5, systems, generator, WorkPath(clsCalcNetuFuka::kNenkanListings[0]),
        {none.Plan2[0][0].Gas, none.Plan2[1][0].Gas});

    // January is a heating month of the plant in Sapporo.
    ASSERT_GT(steam.Plan2[0][0].UntenJikan[0][1], 0);
    for (int method : {1, 2}) {
        SCOPED_TRACE("method " + std::to_string(method));
        const std::size_t m = std::size_t(method - 1);
        const TukiEnergy& with = steam.Plan2[m][0];
        const TukiEnergy& without = none.Plan2[m][0];
        std::printf("method %d, January by hand: %.1f kg of steam, %.3f m³ and %.3f kWh; %.0f yen of gas\n", method,
                    hand.Kg[m], hand.Energy[m][1], hand.Energy[m][0], hand.GasYen[m]);
        EXPECT_NEAR(with.Gas - without.Gas, hand.Energy[m][1], 1e-6);
        EXPECT_EQ(std::llround(with.Gas - without.Gas), std::llround(hand.Energy[m][1]));
        EXPECT_NEAR(with.Denki[0] - without.Denki[0], hand.Energy[m][0], 1e-6);
        EXPECT_EQ(steam.JanuaryGasYen[m], hand.GasYen[m]);
        // Never staged as a heating unit: the plant's hours are the office's own.
        for (int d = 0; d < 2; ++d)
            for (int e = 0; e < 2; ++e) EXPECT_EQ(with.UntenJikan[d][e], without.UntenJikan[d][e]);
        double added = 0;
        for (int month = 0; month < 12; ++month)
            added += steam.Plan2[m][std::size_t(month)].Gas - none.Plan2[m][std::size_t(month)].Gas;
        std::printf("method %d: the year's generator gas %.1f m³\n", method, added);
    }
}

// In Osaka the office's absorber cools on many days its air handlers'
// outdoor air would still be humidified: the day's mode leaves that
// humidification uncharged with the heating, and the notice names its gas
// and electricity under plan 2's heating line. What is charged and what is
// left make together the steam of every calculation day of the year, worked
// by hand as in January.
TEST_F(SteamHumidifierTest, TheDaysModeLeavesTheHumidificationWithTheHeatingAndSaysSo)
{
    const Figures none = Run(0, 5);
    const Figures steam = Run(3, 5);
    const vrktest::HandSteamBoiler generator = vrktest::HandBoilerRating(
        2, MasterPath(),
        IsOwnGeneratorHolder,
        true);
    ASSERT_GT(generator.Steam, 0);
    std::vector<vrktest::HandSteamSystem> systems;
    const char* const labels[] = {"1F", "2～4F", "5F"};
    for (int row : {1, 2, 3})
        systems.push_back({{std::string("［室: ") + labels[row - 1] + " - 事務室］"}, row == 2 ? 3 : 1,
                           vrktest::HandDesignSteam(2, row, 1)});
    std::vector<double> months;
    for (int m = 1; m <= 12; ++m)
        months.push_back(std::stod(
            SqlRows(MasterPath(), "SELECT KuucyouNissuu" + std::to_string(m) + " FROM Kyuujitu WHERE KyuujituID = 1")
                .at(0)));
    const vrktest::HandSteamFigures hand = vrktest::HandSteam(
        2257.0, 1, months[0], 112.5, systems, generator, WorkPath(clsCalcNetuFuka::kNenkanListings[0]), {-1, -1}, months);

    double charged[2] = {0, 0};  // m³, kWh over the year
    for (std::size_t m = 0; m < 12; ++m) {
        charged[0] += steam.Plan2[0][m].Gas - none.Plan2[0][m].Gas;
        charged[1] += steam.Plan2[0][m].Denki[0] - none.Plan2[0][m].Denki[0];
    }
    const std::array<double, 3>& left = steam.Left.UnchargedKashitu;
    std::printf("Osaka, the year by hand: %.1f kg of steam, %.1f m³ and %.1f kWh; charged %.1f m³ and %.1f kWh, "
                "left with the heating %.1f m³ and %.1f kWh\n%s\n",
                hand.Kg[2], hand.Energy[2][1], hand.Energy[2][0], charged[0], charged[1], left[1], left[0],
                steam.Remarks.c_str());
    ASSERT_GT(left[1], 0);
    ASSERT_GT(charged[0], 0);
    EXPECT_NEAR(charged[0] + left[1], hand.Energy[2][1], 1e-6);
    EXPECT_NEAR(charged[1] + left[0], hand.Energy[2][0], 1e-6);
    EXPECT_EQ(none.Left.UnchargedKashitu, (std::array<double, 3>{0, 0, 0}));
    // Under the heating line of plan 2, in its words.
    const std::string heating = "\r\nプラン2 暖房負荷 ";
    const std::string said = "\r\nプラン2 暖房とともに加湿 電力 " + FormatNumber(left[0], "#,##0") + " kWh、ガス " +
                             FormatNumber(left[1], "#,##0") + " m³";
    const std::size_t at = steam.Remarks.find(heating);
    ASSERT_NE(at, std::string::npos) << steam.Remarks;
    EXPECT_EQ(steam.Remarks.find(said, at), steam.Remarks.find("\r\n", at + 2)) << steam.Remarks;
    EXPECT_EQ(none.Remarks.find("加湿"), std::string::npos);
}

}  // namespace
