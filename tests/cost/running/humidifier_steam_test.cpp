// The steam generator an estimate buys for a plan's steam humidifiers burns
// its fuel by both running-cost methods: the five-storey office moved to
// Sapporo, plan 2 (a gas absorption chiller-heater) with 蒸気式 humidifiers
// on a generator of their own (単独設置), run as a user runs it on the sample
// master and set against the same office without humidifiers.
#include "core/records/CostResultRecords.h"
#include "cost/running/clsCalcRunningCost.h"
#include "platform/ScriptedMessages.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/RunEngine.h"
#include "tests/support/RunToEstimate.h"
#include "tests/support/SampleTariffs.h"
#include "tests/support/SqlRows.h"

#include <gtest/gtest.h>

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
    std::array<std::array<TukiEnergy, 12>, 2> Run(int humidifier)
    {
        CloseAllWorkFiles();
        for (const auto& e : std::filesystem::directory_iterator(App().WorkDir)) std::filesystem::remove_all(e.path());
        Build() = vrktest::ProjectBuilder();
        Build().FiveStoreyOfficeProject().Site(1, 1);
        KuucyouSystemRecord ac = Read<KuucyouSystemRecord>("SYSTEM.WK2", 3);
        ac.KashitukiHoushiki.SetInt(humidifier);
        ac.KashitukiNetugen.SetInt(0);
        Build().KuucyouSystem(2, 1, ac);
        for (int row : {1, 2, 3}) Build().EditKeitou(2, row, 0, [](KeitouRecord& r) { r.Kashituki.SetInt(1); });
        EXPECT_TRUE(vrktest::RunToTheEstimate());
        vrktest::AnnualMethodOnSampleContracts(Build(), 3);
        std::array<std::array<TukiEnergy, 12>, 2> plan2;
        for (int method : {1, 2}) {
            Build().CostHouhou(method, vrktest::kOfficeZenfukaHours);
            ScriptedMessages anyPrompt([](const std::string&) {});
            clsCalcRunningCost engine;
            EXPECT_TRUE(vrktest::RunAndCommit(engine));
            plan2[std::size_t(method - 1)] = engine.Energy()[1][0];
        }
        return plan2;
    }
};

// By hand for January: the generator's models and units as the estimate
// listed them, the master's rated gas and electricity of each in heating,
// and the hours its humidifiers run: their air handlers' 8 to 18 h on the
// 19 working days of January (holiday pattern 1), every one a heating day
// in Sapporo; by the full-load method the month's 112.5 heating hours.
TEST_F(SteamHumidifierTest, BothMethodsBurnTheGeneratorsGasForTheHumidifiers)
{
    const auto none = Run(0);
    const auto steam = Run(3);

    // The generator the estimate listed: a gas steam boiler of the plan's own.
    double gas = 0, electricity = 0;  // m³/h and kW of all its units
    bool listed = false;
    const auto records = int32_t(std::filesystem::file_size(WorkPath("RCCBLIST.WK2")) / sizeof(RccbListRecord));
    for (int32_t n = 1; n <= records; ++n) {
        const RccbListRecord r = Read<RccbListRecord>("RCCBLIST.WK2", n);
        if (r.BunruiCode.Text().substr(0, 6) != "005100") continue;
        listed = true;
        for (const RccbKikaku& k : r.Kikaku) {
            if (k.KikakuID.IsBlank() || k.KikakuID.Int() == 0) break;
            const std::vector<std::string> rated =
                SqlRows(MasterPath(),
                        "SELECT EnergySyouhiryou22, EnergySyouhiryou12 FROM BuzaiKikaku WHERE BuzaiIDL = 131 "
                        "AND KikakuID = " +
                            std::to_string(k.KikakuID.Int()));
            ASSERT_EQ(rated.size(), 1u);
            const std::size_t bar = rated[0].find('|');
            gas += k.Suuryou.Value() * std::stod(rated[0].substr(0, bar));
            electricity += k.Suuryou.Value() * std::stod(rated[0].substr(bar + 1));
        }
    }
    ASSERT_TRUE(listed);
    ASSERT_GT(gas, 0);

    // January is a heating month of the plant in Sapporo, 190 h of its air handlers.
    ASSERT_GT(steam[0][0].UntenJikan[0][1], 0);
    ASSERT_EQ(steam[0][0].UntenJikan[0][0], 0);
    const double hours[2] = {19 * 10, 112.5};
    for (int method : {1, 2}) {
        SCOPED_TRACE("method " + std::to_string(method));
        const TukiEnergy& with = steam[std::size_t(method - 1)][0];
        const TukiEnergy& without = none[std::size_t(method - 1)][0];
        std::printf("method %d, January by hand: %.2f m³/h and %.2f kW × %.1f h = %.1f m³ and %.1f kWh\n", method, gas,
                    electricity, hours[method - 1], gas * hours[method - 1], electricity * hours[method - 1]);
        EXPECT_NEAR(with.Gas - without.Gas, gas * hours[method - 1], 1e-6);
        EXPECT_NEAR(with.Denki[0] - without.Denki[0], electricity * hours[method - 1], 1e-6);
        // And over the year, beside the absorber's own gas.
        double added = 0;
        for (int m = 0; m < 12; ++m)
            added +=
                steam[std::size_t(method - 1)][std::size_t(m)].Gas - none[std::size_t(method - 1)][std::size_t(m)].Gas;
        EXPECT_GT(added, gas * hours[method - 1]);
    }
}

}  // namespace
