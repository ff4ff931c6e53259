// The users' Niigata office (tests/data/projects/field): its 1F shop and
// lobby keep 日祝日休 (295 days), its offices on 2F–6F 土日祝日休 (241).
// Opened and run from the windows through the estimate, then the running
// cost by the annual loads with the 1F rooms and the offices set to the two
// patterns each way, as the room settings set them. Each room is carried on
// its own days by every holder: the central plants' (plans 1 and 3) year of
// cooling T(1F, offices) is additive in the rows, T(2,1) + T(1,2) − T(2,2)
// − T(1,1) near 0 (a plant on its rooms' most days gave 18 % of T), and it
// is what the water-source plan's units, one system a row each on its own
// days, carry for the same rooms. The load graph prints each plant's year as
// charged: the water-source plan's too.
#include "calc/capacity/frmCalcKikiYouryou.h"
#include "calc/heatload/frmCalcNetuFuka.h"
#include "cost/initial/frmCalcInitialCost.h"
#include "cost/running/clsCalcRunningCost.h"
#include "cost/running/frmCalcRunningCost.h"
#include "reports/pages/clsPrintKuucyouFukaGraph.h"
#include "tests/support/MainProgramFixture.h"
#include "tests/support/RunEngine.h"
#include "tests/support/WindowRuns.h"

#include <QRadioButton>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

class NiigataOwnDaysTest : public vrktest::MainProgramFixture {
protected:
    struct Year {
        std::array<double, 3> Plant{};   // [plan] the main heat source's cooling, kWh as the load graph prints it
        double LoopUnits = 0;            // plan 2: its systems' own units' cooling, kWh
    };
    // The 1F rooms on `first`, every other row's on `others`, then the running cost.
    Year RunWith(int first, int others)
    {
        const int oneF = vrktest::ProjectBuilder::RowOfStoreys(1, 1);
        EXPECT_GT(oneF, 0);
        for (int i = 0; i < TatemonoFloorRecord::MaxRows; ++i) {
            const TatemonoFloorRecord r =
                vrktest::ProjectBuilder::Read<TatemonoFloorRecord>("TATEMONO.WK$", TatemonoFloorRecord::FirstRecord + i);
            if (r.FloorFrom.IsBlank() || r.FloorFrom.Int() == 0) break;
            Build().RowKyuujitu(r.FloorID.Int(), r.FloorID.Int() == oneF ? first : others);
        }
        // D23 run from its window; the holders' year as the engine keeps it.
        ScriptedMessages quiet([](const std::string&) {});
        EXPECT_TRUE(vrktest::RunFromWindow([] { return new frmCalcRunningCost; }, [](frmCalcWindow& w) {
            static_cast<frmCalcRunningCost&>(w).optEnergyCostCalcType[0]->click();
        }));
        clsCalcRunningCost engine;
        EXPECT_TRUE(vrktest::RunAndCommit(engine));
        Year y;
        for (int plan = 1; plan <= 3; ++plan) {
            const clsPrintKuucyouFukaGraph::LoadTable graph = clsPrintKuucyouFukaGraph::MonthlyLoads(plan);
            for (int64_t month : graph[0][0]) y.Plant[std::size_t(plan - 1)] += double(month);
        }
        for (const auto& [where, loads] : engine.HolderModeYear()[1])
            if (where.first >= 0) y.LoopUnits += loads.Total[0] / 1000;
        return y;
    }
};

TEST_F(NiigataOwnDaysTest, EachRoomIsCarriedOnItsOwnDaysByEveryPlan)
{
    OpenFieldProject("niigata-office.vrk");
    ScriptedMessages quiet([](const std::string&) {});
    for (const auto& make : std::vector<std::function<frmCalcWindow*()>>{
             [] { return new frmCalcNetuFuka; }, [] { return new frmCalcKikiYouryou; },
             [] { return new frmCalcInitialCost; }, [] { return new frmCalcRunningCost; }})
        EXPECT_TRUE(vrktest::RunFromWindow(make, [](frmCalcWindow& w) {
            if (auto* d23 = dynamic_cast<frmCalcRunningCost*>(&w)) d23->optEnergyCostCalcType[0]->click();
        }));
    const Year t21 = RunWith(2, 1), t12 = RunWith(1, 2), t22 = RunWith(2, 2), t11 = RunWith(1, 1);
    for (std::size_t p : {0, 2}) {
        SCOPED_TRACE("plan " + std::to_string(p + 1));
        const double sum = t21.Plant[p] + t12.Plant[p] - t22.Plant[p] - t11.Plant[p];
        std::printf("plan %zu cooling T(2,1) %.0f T(1,2) %.0f T(2,2) %.0f T(1,1) %.0f: sum %.0f; the loop's units %.0f\n",
                    p + 1, t21.Plant[p], t12.Plant[p], t22.Plant[p], t11.Plant[p], sum, t21.LoopUnits);
        EXPECT_NEAR(sum, 0, 0.01 * t21.Plant[p]);
        // The rooms the water-source plan's units carry, each system on its row's days.
        EXPECT_NEAR(t21.Plant[p], t21.LoopUnits, 0.01 * t21.LoopUnits);
    }
    // The water-source plan's load graph shows what its units carry, not its
    // plant's days for every room.
    EXPECT_NEAR(t21.Plant[1], t21.LoopUnits, 0.01 * t21.LoopUnits);
}

}  // namespace
