// The five-storey office, plan 2 (a gas absorption chiller-heater, an air
// handler on each row) with each humidifier method the air-conditioning
// window offers it, as a user sets it, run to its estimate and its running
// cost by both methods and set against the same office without
// humidifiers: the humidification is counted once and charged to what makes
// it, every month worked by hand by reference/humidifier_steam.py.
#include "core/HumidifierMethods.h"
#include "core/records/CostResultRecords.h"
#include "cost/initial/RunNotices.h"
#include "cost/running/clsCalcRunningCost.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "base/NumberText.h"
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

class SteamHumidifierTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
    }
    // Plan 2's main system by method and month, its charges and the year's;
    // by the annual method what the day's mode left and the run's remarks.
    struct Figures {
        vrktest::HandYear Year;
        std::array<double, 2> YearYen{};
        PlanDayLoad::ModeLoads Left;
        std::string Remarks;
    };
    // The office in region `chiku` (1 Sapporo, 5 Osaka), in a fresh work
    // folder, plan 2's method (and 単独設置 for 蒸気式, the only source its
    // absorber leaves) chosen in the air-conditioning window, through its
    // estimate; then the running cost by each method, the annual one last.
    Figures Run(int humidifier, int chiku = 1)
    {
        CloseAllWorkFiles();
        for (const auto& e : std::filesystem::directory_iterator(App().WorkDir)) std::filesystem::remove_all(e.path());
        Build() = vrktest::ProjectBuilder();
        Build().FiveStoreyOfficeProject().Site(chiku, 1);
        {
            K window;
            window.LoadPlans();
            EXPECT_TRUE(window.ChooseCode(2, K::kHumidifierRow, humidifier));
            if (humidifier == kashituki::kJouki) {
                EXPECT_EQ(window.Cell(2, K::kHumidifierSourceRow).entries.size(), 1u);
                EXPECT_EQ(CellCode(window.Cell(2, K::kHumidifierSourceRow)), kashituki::kOwnSteam);
            }
            window.SavePlans();
        }
        EXPECT_TRUE(vrktest::RunToTheEstimate());
        vrktest::AnnualMethodOnSampleContracts(Build(), 3);
        Figures f;
        for (int method : {2, 1}) {
            Build().CostHouhou(method, vrktest::kOfficeZenfukaHours);
            ScriptedMessages anyPrompt([](const std::string&) {});
            RunNotices notices;
            clsCalcRunningCost engine(nullptr, nullptr, &notices);
            EXPECT_TRUE(vrktest::RunAndCommit(engine));
            const std::size_t m = std::size_t(method - 1);
            for (std::size_t t = 0; t < 12; ++t) {
                f.Year.Energy[m][t] = engine.Energy()[1][0][t];
                f.Year.Charged[m][t] = Read<EnergyTukiRecord>("ENERGY.WK2", int(3 + t));
            }
            f.YearYen[m] = Read<EnergyNenkanRecord>("ENERGY.WK2", 1).NenkanRyoukinGoukei.Value();
            if (method == 1) {
                f.Left = engine.ModeYear()[1];
                for (const std::string& r : notices.Remarks()) f.Remarks += r;
            }
        }
        return f;
    }
    // Plan 2 by hand: the rows' air handlers that humidify, each with its
    // design steam and, for electrode humidifiers, its units from the
    // estimate's list; what makes their steam; the absorber on the main
    // system's load, one mode a day.
    vrktest::HandSteamJob Job(int humidifier, int chiku, const vrktest::HandYear& none) const
    {
        vrktest::HandSteamJob j;
        j.Master = MasterPath();
        j.Listing = WorkPath(clsCalcNetuFuka::kNenkanListings[0]);
        for (int m = 1; m <= 12; ++m) j.Months.push_back(m);
        j.Hours = vrktest::kOfficeZenfukaHours;
        j.Chiku = chiku;
        const bool electrode = humidifier == kashituki::kDenkyoku;
        j.Maker = electrode ? vrktest::HandSteamJob::ByElectrode : vrktest::HandSteamJob::ByGenerator;
        const std::array<double, 12> days = vrktest::HandPatternDays(MasterPath(), 1);
        const char* const labels[] = {"1F", "2～4F", "5F"};
        const char* const headings[] = {"101", "201", "501"};
        for (int row : {1, 2, 3}) {
            vrktest::HandSteamSystem s{{std::string("［室: ") + labels[row - 1] + " - 事務室］"}, row == 2 ? 3 : 1,
                                       vrktest::HandDesignSteam(2, row, 1)};
            s.Heading = headings[row - 1];
            s.Days = days;
            s.Hours = {8, 18};
            EXPECT_GT(s.Design, 0) << row;
            if (electrode) {
                const vrktest::HandSteamBoiler units = vrktest::HandBoilerRating(2, MasterPath(), [&](const RccbListRecord& x) {
                    return x.BunruiCode.Text() == "030400" && x.FloorID.Int() == row && x.KeitouID.Int() == 1;
                });
                s.ElectrodeOutput = units.Steam / 1000;
                s.ElectrodeInput = units.Input[0];
            }
            j.Systems.push_back(s);
        }
        if (!electrode) {
            j.Generator = vrktest::HandBoilerRating(2, MasterPath(), vrktest::IsOwnGeneratorHolder);
            EXPECT_GT(j.Generator.Steam, 0);
        }
        vrktest::HandPlant absorber;
        absorber.Plan = 2;
        absorber.Systems = vrktest::HandPlantSystems(2, 1);
        absorber.Days = days;
        absorber.AuxKw = vrktest::HandAuxKw(2, 1, MasterPath());
        absorber.Units = vrktest::HandPlantUnits(
            2, MasterPath(),
            [](const RccbListRecord& r) {
                return r.NetugenSystemNo.Int() == 1 && r.BunruiCode.Text().compare(0, 4, "0000") == 0 &&
                       r.KeitouID.Int() == 0;
            },
            false, 2);
        EXPECT_EQ(absorber.Units.size(), 1u);
        j.Plant = absorber;
        j.Base = vrktest::HandBaseOf(MasterPath(), none);
        return j;
    }
};

// Every month by hand: each hour's steam of the three rows' air handlers
// (the office's outdoor-air latent heating load of the annual listing, at
// most its design steam, 2～4F three times), from the generator on its
// part-load curve or from the electrode units in proportion to their
// output, on the working days; by the full-load method their design steam
// over each month's heating hours. The absorber, staged by the script on
// its heating rating and part-load curve on the days it heats, gives up
// that steam's heat; vaporizing humidifiers move nothing. The months'
// charges priced by hand.
TEST_F(SteamHumidifierTest, TheOfficesHumidificationIsCountedOnceByBothMethods)
{
    const Figures none = Run(kashituki::kNone);
    // January is a heating month of the plant in Sapporo.
    ASSERT_GT(none.Year.Energy[0][0].UntenJikan[0][1], 0);
    for (int method : {kashituki::kKika, kashituki::kDenkyoku, kashituki::kJouki}) {
        SCOPED_TRACE(kashituki::kNames[std::size_t(method)]);
        const Figures with = Run(method);
        const bool makes = method != kashituki::kKika;
        const vrktest::HandSteamJob job = makes ? Job(method, 1, none.Year) : vrktest::HandSteamJob{};
        const vrktest::HandSteamFigures hand = makes ? vrktest::HandSteam(job) : vrktest::HandSteamFigures{};
        if (makes) {
            EXPECT_EQ(hand.ListingMismatches, 0);
        }
        vrktest::HandSteamJob months = job;
        if (!makes)
            for (int m = 1; m <= 12; ++m) months.Months.push_back(m);
        vrktest::ExpectSteamMonths(months, makes, hand, with.Year, none.Year);
        std::printf("office, plan 2, %s: %.0f / %.0f yen a year (none %.0f / %.0f)\n",
                    kashituki::kNames[std::size_t(method)], with.YearYen[0], with.YearYen[1], none.YearYen[0],
                    none.YearYen[1]);
    }
}

// In Osaka the office's absorber cools on many days its air handlers'
// outdoor air is still humidified: the electrode units draw for that steam
// on every day, whatever the plant does, each month as worked by hand; the
// day's-mode notice names the absorber's own heating it leaves, never the
// humidification.
TEST_F(SteamHumidifierTest, TheHumidifiersDrawOnTheDaysThePlantCools)
{
    const Figures none = Run(kashituki::kNone, 5);
    const Figures electrode = Run(kashituki::kDenkyoku, 5);
    const vrktest::HandSteamJob job = Job(kashituki::kDenkyoku, 5, none.Year);
    const vrktest::HandSteamFigures hand = vrktest::HandSteam(job);
    EXPECT_EQ(hand.ListingMismatches, 0);
    vrktest::ExpectSteamMonths(job, true, hand, electrode.Year, none.Year);
    // The absorber left heating on some days the humidifiers ran.
    ASSERT_GT(hand.ModeDays[1], 0);
    EXPECT_NEAR(electrode.Left.Uncharged[1] / 1000, hand.ModeUncharged[1], 1e-6);
    EXPECT_NEAR(electrode.Left.Total[1] / 1000, hand.ModeTotal[1], 1e-6);
    double kwh = 0;
    for (std::size_t t = 0; t < 12; ++t) kwh += hand.Months[0][t].Energy[0];
    std::printf("Osaka, the year by hand: electrode units %.1f kWh; the absorber leaves %.1f kWh of its own heating on "
                "%.0f days\n%s\n",
                kwh, hand.ModeUncharged[1], hand.ModeDays[1], electrode.Remarks.c_str());
    EXPECT_EQ(electrode.Remarks.find("加湿"), std::string::npos) << electrode.Remarks;
    EXPECT_EQ(none.Remarks.find("加湿"), std::string::npos);
}

}  // namespace
