// The five-storey office moved to Sapporo, plan 2 (a gas absorption
// chiller-heater, an air handler on each row) with each humidifier method
// the air-conditioning window offers it, as a user sets it, run to its
// estimate and its running cost by both methods and set against the same
// office without humidifiers: the humidification is counted once. January
// is worked by hand by reference/humidifier_steam.py.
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

// The humidifiers' own generator in RCCBLIST, as the estimate lists it: a
// "0051" holder of the whole plan, on no floor, system or room.
bool IsOwnGeneratorHolder(const RccbListRecord& r)
{
    return r.BunruiCode.Text().compare(0, 4, "0051") == 0 && r.FloorID.Int() == -1 && r.SlotNo.Int() == 0 &&
           r.KeitouID.Int() == 0 && r.ShituNo.Int() == 0;
}

class SteamHumidifierTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
    }
    // By method (0 annual loads, 1 full-load hours): plan 2's main system by
    // month and January's charges; by the annual method what the day's mode
    // left and the run's remarks; the year's energy charges of plan 2.
    struct Figures {
        std::array<std::array<TukiEnergy, 12>, 2> Plan2{};
        vrktest::HandMonth January;
        std::array<double, 2> YearYen{};
        PlanDayLoad::ModeLoads Left;
        std::string Remarks;
    };
    // The office in region `chiku` (1 Sapporo, 5 Osaka), in a fresh work
    // folder, plan 2's method (and 単独設置 for 蒸気式, the only source its
    // absorber leaves) chosen in the air-conditioning window, through its
    // estimate; then the running cost by each method.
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
        for (int method : {1, 2}) {
            Build().CostHouhou(method, vrktest::kOfficeZenfukaHours);
            ScriptedMessages anyPrompt([](const std::string&) {});
            RunNotices notices;
            clsCalcRunningCost engine(nullptr, nullptr, &notices);
            EXPECT_TRUE(vrktest::RunAndCommit(engine));
            const std::size_t m = std::size_t(method - 1);
            f.Plan2[m] = engine.Energy()[1][0];
            f.January.Energy[m] = engine.Energy()[1][0][0];
            f.January.Charged[m] = Read<EnergyTukiRecord>("ENERGY.WK2", 3);
            f.YearYen[m] = Read<EnergyNenkanRecord>("ENERGY.WK2", 1).NenkanRyoukinGoukei.Value();
            if (method == 1) {
                f.Left = engine.ModeYear()[1];
                for (const std::string& r : notices.Remarks()) f.Remarks += r;
            }
        }
        return f;
    }
    // The rows' air handlers that humidify, each with its design steam and,
    // for electrode humidifiers, its units from the estimate's list.
    std::vector<vrktest::HandSteamSystem> Systems(bool electrode) const
    {
        std::vector<vrktest::HandSteamSystem> systems;
        const char* const labels[] = {"1F", "2～4F", "5F"};
        const char* const headings[] = {"101", "201", "501"};
        for (int row : {1, 2, 3}) {
            vrktest::HandSteamSystem s{{std::string("［室: ") + labels[row - 1] + " - 事務室］"}, row == 2 ? 3 : 1,
                                       vrktest::HandDesignSteam(2, row, 1)};
            s.Heading = headings[row - 1];
            EXPECT_GT(s.Design, 0) << row;
            if (electrode) {
                const vrktest::HandSteamBoiler units = vrktest::HandBoilerRating(
                    2, MasterPath(),
                    [&](const RccbListRecord& x) {
                        return x.BunruiCode.Text() == "030400" && x.FloorID.Int() == row && x.KeitouID.Int() == 1;
                    },
                    false);
                s.ElectrodeOutput = units.Steam / 1000;
                s.ElectrodeInput = units.Input[0];
            }
            systems.push_back(s);
        }
        return systems;
    }
    double JanuaryDays() const
    {
        return std::stod(SqlRows(MasterPath(), "SELECT KuucyouNissuu1 FROM Kyuujitu WHERE KyuujituID = 1").at(0));
    }
};

// January by hand: each hour's steam of the three rows' air handlers (the
// office's outdoor-air latent heating load of the annual listing, at most
// its design steam, 2～4F three times), from the generator at its rated gas
// and electricity per kg of its rated steam, or from the electrode units in
// proportion to their output, on the 19 working days of January; by the
// full-load method their design steam over January's 112.5 heating hours.
// The absorber, staged by the script from the heat-source listing on its
// heating rating and part-load curve, gives up that steam's heat; vaporizing
// humidifiers move nothing. The month's charges priced by hand.
TEST_F(SteamHumidifierTest, TheOfficesHumidificationIsCountedOnceByBothMethods)
{
    const Figures none = Run(kashituki::kNone);
    // January is a heating month of the plant in Sapporo.
    ASSERT_GT(none.Plan2[0][0].UntenJikan[0][1], 0);
    vrktest::HandPlant absorber;
    absorber.Plan = 2;
    absorber.C401 = std::stod(SqlRows(MasterPath(), "SELECT Value FROM CalcKeisuu WHERE ID = 401").at(0));
    absorber.C106 = std::stod(SqlRows(MasterPath(), "SELECT Value FROM CalcKeisuu WHERE ID = 106").at(0));
    for (int method : {kashituki::kKika, kashituki::kDenkyoku, kashituki::kJouki}) {
        SCOPED_TRACE(kashituki::kNames[std::size_t(method)]);
        const Figures with = Run(method);
        vrktest::CountedOnceCell cell;
        cell.Method = method;
        cell.Own = method == kashituki::kJouki;
        cell.Generator = vrktest::HandBoilerRating(2, MasterPath(), IsOwnGeneratorHolder, true);
        EXPECT_EQ(cell.Generator.Steam > 0, cell.Own);
        cell.Systems = Systems(method == kashituki::kDenkyoku);
        absorber.Units = vrktest::HandPlantUnits(
            2, MasterPath(),
            [](const RccbListRecord& r) {
                return r.NetugenSystemNo.Int() == 1 && r.BunruiCode.Text().compare(0, 4, "0000") == 0 &&
                       r.KeitouID.Int() == 0;
            },
            false, 2, false);
        ASSERT_EQ(absorber.Units.size(), 1u);
        absorber.AuxKw = vrktest::HandAuxKw(2, 1, MasterPath());
        cell.Plant = absorber;
        const vrktest::HandSteamFigures hand =
            vrktest::ExpectCountedOnce(cell, with.January, none.January, JanuaryDays(), 112.5,
                                       WorkPath(clsCalcNetuFuka::kNenkanListings[0]), MasterPath());
        vrktest::PrintCountedOnce(std::string("office, plan 2, ") + kashituki::kNames[std::size_t(method)],
                                  with.January, hand, with.YearYen, none.YearYen);
    }
}

// In Osaka the office's absorber cools on many days its air handlers'
// outdoor air would still be humidified: the day's mode leaves that
// humidification uncharged with the heating, and the notice names its
// electricity under plan 2's heating line. What the electrode units are
// charged and what is left make together their input for the steam of every
// calculation day of the year, worked by hand as in January.
TEST_F(SteamHumidifierTest, TheDaysModeLeavesTheHumidificationWithTheHeatingAndSaysSo)
{
    const Figures none = Run(kashituki::kNone, 5);
    const Figures electrode = Run(kashituki::kDenkyoku, 5);
    std::vector<double> months;
    for (int m = 1; m <= 12; ++m)
        months.push_back(std::stod(
            SqlRows(MasterPath(), "SELECT KuucyouNissuu" + std::to_string(m) + " FROM Kyuujitu WHERE KyuujituID = 1")
                .at(0)));
    const vrktest::HandSteamFigures hand =
        vrktest::HandSteam(2257.0, 1, months[0], 112.5, Systems(true), vrktest::HandSteamBoiler{},
                           WorkPath(clsCalcNetuFuka::kNenkanListings[0]), {-1, -1}, months);

    double charged = 0;  // kWh of the secondary side over the year
    for (std::size_t m = 0; m < 12; ++m) charged += electrode.Plan2[0][m].Denki[2] - none.Plan2[0][m].Denki[2];
    const std::array<double, 3>& left = electrode.Left.UnchargedKashitu;
    std::printf("Osaka, the year by hand: %.1f kg of steam, %.1f kWh; charged %.1f kWh, left with the heating %.1f "
                "kWh\n%s\n",
                hand.Kg[2], hand.Energy[2][0], charged, left[0], electrode.Remarks.c_str());
    ASSERT_GT(left[0], 0);
    ASSERT_GT(charged, 0);
    EXPECT_NEAR(charged + left[0], hand.Energy[2][0], 1e-6);
    EXPECT_EQ(left[1], 0);
    EXPECT_EQ(none.Left.UnchargedKashitu, (std::array<double, 3>{0, 0, 0}));
    // Under the heating line of plan 2, in its words.
    const std::string heating = "\r\nプラン2 暖房負荷 ";
    const std::string said = "\r\nプラン2 暖房とともに加湿 電力 " + FormatNumber(left[0], "#,##0") + " kWh";
    const std::size_t at = electrode.Remarks.find(heating);
    ASSERT_NE(at, std::string::npos) << electrode.Remarks;
    EXPECT_EQ(electrode.Remarks.find(said, at), electrode.Remarks.find("\r\n", at + 2)) << electrode.Remarks;
    EXPECT_EQ(none.Remarks.find("加湿"), std::string::npos);
}

}  // namespace
