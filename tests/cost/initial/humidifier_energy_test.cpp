// Electrode humidifiers as the user meets them: the five-storey office's
// plan 2 (a gas absorption chiller-heater, an air handler on each row) with
// the humidifier method chosen in the air-conditioning window, then heat
// loads, capacities, the estimate and the running cost by full-load hours.
// Against the same plan with vaporizing humidifiers, which draw nothing of
// their own, the electrode units' input is charged on the secondary side in
// every month that heats, for as many hours as the air side runs.
#include "base/ByteLength.h"
#include "core/modFileBukken.h"
#include "core/records/CostResultRecords.h"
#include "cost/running/clsCalcRunningCost.h"
#include "design/systems/KuuchouHoushikiModel.h"
#include "platform/ScriptedMessages.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/RunEngine.h"
#include "tests/support/RunToEstimate.h"
#include "tests/support/SampleTariffs.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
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
        std::array<double, 12> Secondary{}, Hours{};  // the main system's months, record order
        std::array<bool, 12> Heats{};
        double ElectrodeKw = 0;  // the estimate's electrode humidifiers: units × input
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
        Build().CostHouhou(2, kHours);
        ScriptedMessages anyPrompt([](const std::string& what) { ADD_FAILURE() << what; });
        clsCalcRunningCost running;
        EXPECT_TRUE(vrktest::RunAndCommit(running));

        Figures f;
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
        for (int m = 0; m < 12; ++m) {
            const auto r = Read<EnergyTukiRecord>("ENERGY.WK2", 3 + m);
            f.Secondary[std::size_t(m)] = r.DenkiShiyouryou[2].Value();
            f.Hours[std::size_t(m)] = r.NijigawaUntenJikan.Value();
            f.Heats[std::size_t(m)] = r.UntenJikan[kUntenDanbou][kUntenHiruma].Value() > 0;
        }
        return f;
    }
};

TEST_F(HumidifierEnergyTest, ElectrodeHumidifiersAreChargedInTheMonthsThatHeat)
{
    const Figures electrode = Run(1), vaporizing = Run(2);
    // One 10 kg/h unit (7.5 kW) on each of the five storeys' air handlers.
    EXPECT_DOUBLE_EQ(electrode.ElectrodeKw, 5 * 7.5);
    EXPECT_EQ(vaporizing.ElectrodeKw, 0);
    int heating = 0;
    for (std::size_t m = 0; m < 12; ++m) {
        ASSERT_EQ(electrode.Heats[m], vaporizing.Heats[m]) << m;
        ASSERT_EQ(electrode.Hours[m], vaporizing.Hours[m]) << m;
        const double expected = electrode.Heats[m] ? electrode.ElectrodeKw * electrode.Hours[m] : 0;
        EXPECT_NEAR(electrode.Secondary[m] - vaporizing.Secondary[m], expected, 1.0) << "month record " << m;
        if (electrode.Heats[m]) {
            ++heating;
            EXPECT_GT(expected, 0) << m;
        }
    }
    EXPECT_EQ(heating, 5);
}

}  // namespace
