// Electrode humidifiers as the user meets them: the five-storey office's
// plan 2 (a gas absorption chiller-heater, an air handler on each row) with
// the humidifier method chosen in the air-conditioning window, then heat
// loads, capacities, the estimate and the running cost by full-load hours.
// Against the same plan with vaporizing humidifiers, which draw nothing of
// their own, each electrode unit draws its rated input in the proportion of
// its system's design steam to its rated output, over the month's heating
// full-load hours, on the secondary side; by the annual method, in the
// proportion of each hour's steam (January worked by hand).
#include "base/ByteLength.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/modFileBukken.h"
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

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <vector>
#include <string>

namespace {

namespace cr = CostResultRecords;

// Full-load hours by month (January first), cooling and heating: heating
// from November to March only.
const std::array<std::array<double, 2>, 12> kHours = {{{0, 110}, {0, 95}, {10, 60}, {20, 0}, {50, 0}, {100, 0},
                                                       {150, 0}, {160, 0}, {110, 0}, {50, 0}, {10, 40}, {0, 100}}};

class HumidifierEnergyTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
    }

    struct Figures {
        std::array<double, 12> Secondary{}, Hours{};  // the main system's months, January first (kWh unrounded)
        std::array<bool, 12> Heats{};
        double ElectrodeKw = 0;  // the estimate's electrode humidifiers: units × input
        // Each unit's input in the proportion of its system's design steam
        // (the heat loads' humidifying water at the heating peak, a storey)
        // to its rated output, all storeys: kW drawn per full-load hour.
        double SteamKw = 0;
        // By the annual method: January's secondary kWh, and each row's
        // air handler with its design steam for the hand figure.
        double JanuaryAnnual = 0;
        std::vector<vrktest::HandSteamSystem> Systems;
        double UnitsOutput = 0;  // kg/h of every electrode unit, all storeys
    };

    Figures Run(int method)
    {
        CloseAllWorkFiles();
        for (const auto& e : std::filesystem::directory_iterator(App().WorkDir)) std::filesystem::remove_all(e.path());
        Build() = vrktest::ProjectBuilder();
        Build().FiveStoreyOfficeProject().KoujiKakeritu({100, 100, 100, 100, 100, 100, 100, 100, 100, 100});
        {
            KuuchouHoushikiModel window;
            window.LoadPlans();
            EXPECT_TRUE(window.ChooseCode(2, KuuchouHoushikiModel::kHumidifierRow, method));
            window.SavePlans();
        }
        EXPECT_TRUE(vrktest::RunToTheEstimate());
        vrktest::AnnualMethodOnSampleContracts(Build(), 3);
        Figures f;
        {
            ScriptedMessages anyPrompt([](const std::string& what) { ADD_FAILURE() << what; });
            clsCalcRunningCost annual;
            EXPECT_TRUE(vrktest::RunAndCommit(annual));
            f.JanuaryAnnual = annual.Energy()[1][0][0].Denki[2];
        }
        Build().CostHouhou(2, kHours);
        ScriptedMessages anyPrompt([](const std::string& what) { ADD_FAILURE() << what; });
        clsCalcRunningCost running;
        EXPECT_TRUE(vrktest::RunAndCommit(running));

        // The sample's electrode humidifiers by humidifying capacity (kg/h):
        // their input, about 0.75 kW for each kg/h.
        const std::map<std::string, double> kw = {{"2", 1.5}, {"5", 3.8}, {"10", 7.5}, {"20", 15}, {"30", 22.5}};
        {
            WorkFileHandle initial(WorkPath("INITIAL.WK2"), true);
            for (int t = 1; t <= cr::KoujiTypes; ++t)
                for (int k = 0; k < cr::UchiwakeLines; ++k) {
                    InitialUchiwakeRecord r;
                    GetInitialUchiwakeRec(initial, cr::InitialUchiwake(t, 1, k), r);
                    if (r.BunruiName.IsBlank()) break;
                    if (Trim(r.BunruiName.Text()) != "電極式加湿器") continue;
                    f.ElectrodeKw += r.Suuryou.Value() * kw.at(Trim(r.Kikaku1.Text()));
                }
        }
        const auto records = int32_t(std::filesystem::file_size(WorkPath("RCCBLIST.WK2")) / sizeof(RccbListRecord));
        for (int32_t n = 1; n <= records; ++n) {
            const RccbListRecord r = Read<RccbListRecord>("RCCBLIST.WK2", n);
            if (Trim(r.BunruiCode.Text()) != "030400") continue;
            const int row = r.FloorID.Int();
            const Maxfuka2Record load =
                Read<Maxfuka2Record>("MAXFUKA2.WK2", LoadResultRecords::Maxfuka2Keitou(row, r.KeitouID.Int()));
            const double design = load.ReiDan[1].Jikoku[load.ReiDan[1].SaidaiJikoku.Int()].KashituRyou.Value();
            double output = 0, input = 0;
            for (const RccbKikaku& k : r.Kikaku) {
                if (k.KikakuID.IsBlank() || k.KikakuID.Int() == 0) break;
                const double kgPerHour[] = {0, 2, 5, 10, 20, 30};
                output += k.Suuryou.Value() * kgPerHour[k.KikakuID.Int()];
                input += k.Suuryou.Value() * kw.at(std::to_string(int(kgPerHour[k.KikakuID.Int()])));
            }
            const int storeys = row == 2 ? 3 : 1;
            f.SteamKw += input * std::min(1.0, design / output) * storeys;
            f.UnitsOutput += output * storeys;
            const char* const labels[] = {"", "1F", "2～4F", "5F"};
            vrktest::HandSteamSystem s{{std::string("［室: ") + labels[row] + " - 事務室］"}, storeys, design};
            s.ElectrodeOutput = output;
            s.ElectrodeInput = input;
            s.Days = vrktest::HandPatternDays(MasterPath(), 1);
            s.Hours = {8, 18};
            f.Systems.push_back(s);
        }
        for (int m = 0; m < 12; ++m) {
            const auto r = Read<EnergyTukiRecord>("ENERGY.WK2", 3 + m);
            f.Secondary[std::size_t(m)] = running.Energy()[1][0][std::size_t(m)].Denki[2];
            f.Hours[std::size_t(m)] = r.NijigawaUntenJikan.Value();
            f.Heats[std::size_t(m)] = r.UntenJikan[kUntenDanbou][kUntenHiruma].Value() > 0;
        }
        return f;
    }
};

TEST_F(HumidifierEnergyTest, ElectrodeHumidifiersDrawForTheSteamTheyMakeByBothMethods)
{
    const Figures electrode = Run(1), vaporizing = Run(2);
    // One 10 kg/h unit (7.5 kW) on each of the five storeys' air handlers.
    EXPECT_DOUBLE_EQ(electrode.ElectrodeKw, 5 * 7.5);
    EXPECT_EQ(vaporizing.ElectrodeKw, 0);
    EXPECT_GT(electrode.SteamKw, 0);
    EXPECT_LE(electrode.SteamKw, electrode.ElectrodeKw);
    int heating = 0;
    for (std::size_t m = 0; m < 12; ++m) {
        ASSERT_EQ(electrode.Heats[m], vaporizing.Heats[m]) << m;
        ASSERT_EQ(electrode.Hours[m], vaporizing.Hours[m]) << m;
        const double expected = electrode.SteamKw * kHours[m][1];
        EXPECT_NEAR(electrode.Secondary[m] - vaporizing.Secondary[m], expected, 1e-6) << "month record " << m;
        if (kHours[m][1] > 0) {
            ++heating;
            EXPECT_GT(expected, 0) << m;
        }
    }
    EXPECT_EQ(heating, 5);

    // By the annual method, January: each hour's steam of the rows' air
    // handlers (reference/humidifier_steam.py) draws 0.75 kWh a kg, every
    // unit's design steam being below its 10 kg/h.
    ASSERT_LT(electrode.SteamKw, electrode.ElectrodeKw);
    vrktest::HandSteamJob job;
    job.Master = MasterPath();
    job.Listing = WorkPath(clsCalcNetuFuka::kNenkanListings[0]);
    job.Months = {1};
    job.Hours = kHours;
    job.Systems = electrode.Systems;
    const vrktest::HandSteamFigures hand = vrktest::HandSteam(job);
    ASSERT_TRUE(electrode.Heats[0]);
    ASSERT_GT(hand.Months[0][0].Energy[0], 0);
    EXPECT_NEAR(electrode.JanuaryAnnual - vaporizing.JanuaryAnnual, hand.Months[0][0].Energy[0], 1e-6);
}

}  // namespace
