// Each room carried on its own days by every holder above it, by the annual
// method: the five-storey office with its rows on three holiday patterns
// (1F 年中無休, 2～4F 日祝日休, 5F 土日祝日休), run as the user runs it
// through its estimate. A plant's loads are the rooms', each on its days:
// changing one row's pattern moves a plant's year by what that row's loads
// move, whatever the other rows keep (a plant that took the most days of
// its rooms for all of them moved by far more), and the plant whose
// systems each serve one row carries each system's loads, as the run's
// listing gives them, on that system's days (reference/own_days.py).
#include "core/records/CostResultRecords.h"
#include "cost/running/clsCalcRunningCost.h"
#include "platform/ScriptedMessages.h"
#include "tests/support/HumidifierSteamHand.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/RunEngine.h"
#include "tests/support/RunToEstimate.h"
#include "tests/support/SampleTariffs.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

namespace {

class OwnDaysTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        Build().FiveStoreyOfficeProject();
        ASSERT_TRUE(vrktest::RunToTheEstimate());
        vrktest::AnnualMethodOnSampleContracts(Build(), 3);
    }
    // The plans' main heat sources' year, [plan][cooling, heating] kWh as
    // NENFUKA holds it, with the rows on `patterns`.
    std::array<std::array<double, 2>, 3> Year(const std::array<int, 3>& patterns)
    {
        Build().FiveStoreyOfficeOwnDays(patterns);
        ScriptedMessages anyPrompt([](const std::string&) {});
        clsCalcRunningCost engine;
        EXPECT_TRUE(vrktest::RunAndCommit(engine));
        std::array<std::array<double, 2>, 3> year{};
        for (int plan = 1; plan <= 3; ++plan) {
            const NenfukaRecord r = Read<NenfukaRecord>("NENFUKA.WK" + std::to_string(plan), 1);
            for (int mode = 0; mode < 2; ++mode)
                for (int m = 0; m < 12; ++m) year[std::size_t(plan - 1)][std::size_t(mode)] += r.ReiDan[mode].Tuki[m].Value();
        }
        return year;
    }
};

TEST_F(OwnDaysTest, ARowsPatternMovesAPlantByThatRowsLoadsAlone)
{
    // f(3, 2, 1) against f(3, 1, 1) + f(1, 2, 1) − f(1, 1, 1): with each room
    // on its own days the same; with the plant on its rooms' most days 1F's
    // 365 would stand for every row in three of the four.
    const auto all = Year({3, 2, 1});
    const auto first = Year({3, 1, 1}), second = Year({1, 2, 1}), none = Year({1, 1, 1});
    for (std::size_t p : {0, 1}) {
        const double sum = first[p][0] + second[p][0] - none[p][0];
        std::printf("plan %zu cooling: f(3,2,1) %.0f, f(3,1,1) + f(1,2,1) - f(1,1,1) %.0f kWh\n", p + 1, all[p][0], sum);
        EXPECT_NEAR(sum, all[p][0], 0.01 * all[p][0]) << "plan " << p + 1;
        EXPECT_GT(all[p][0], none[p][0]);
    }
}

TEST_F(OwnDaysTest, APlantCarriesEachSystemOnItsOwnDays)
{
    const auto year = Year({3, 2, 1});
    // Plan 2: an air handler and a fan-coil system on each row, the rows'
    // storeys 1, 3 and 1.
    std::string job = "{\"listing\": " + vrktest::HandJsonText(App().WorkDir + "年間熱負荷(系統).txt") +
                      ", \"plan\": 2, \"systems\": [";
    const struct {
        const char* heading;
        int storeys, pattern;
    } systems[] = {{"101", 1, 3}, {"102", 1, 3}, {"201", 3, 2}, {"202", 3, 2}, {"501", 1, 1}, {"502", 1, 1}};
    for (std::size_t i = 0; i < std::size(systems); ++i)
        job += std::string(i ? ", " : "") + "{\"heading\": \"" + systems[i].heading +
               "\", \"storeys\": " + std::to_string(systems[i].storeys) +
               ", \"pattern\": " + std::to_string(systems[i].pattern) + "}";
    job += "]}";
    std::istringstream hand(vrktest::HandScriptOutput("own_days", job));
    std::array<double, 2> expected{};
    hand >> expected[0] >> expected[1];
    for (std::size_t m = 0; m < 2; ++m) {
        SCOPED_TRACE(m == 0 ? "cooling" : "heating");
        ASSERT_GT(expected[m], 0);
        // Each class of a day made whole: at most half a kWh each.
        EXPECT_NEAR(year[1][m], expected[m], 48);
    }
}

}  // namespace
