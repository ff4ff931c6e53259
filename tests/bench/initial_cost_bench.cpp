// The initial-cost run, whole (conditions, floors and rooms, every plan's
// main and sub heat-source systems through all their phases, the commit), on
// one core with a progress dialog that does nothing, after the heat-load and
// capacity runs of the same project:
//   limits: 20 floor rows of 18 x 19 rooms (342 a floor), 3 plans; on every
//           floor 10 AC-unit systems (5 on the main, 5 on the sub heat
//           source) in the floor's machine room and shaft, the rooms spread
//           over them.
//   typical: 5 floor rows of 10 x 10 rooms, 3 plans, as the capacity
//           benchmark builds it (every room also on a fan-coil system).
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "cost/initial/clsCalcInitialCost.h"

#include "core/CalcProgress.h"
#include "cost/initial/clsInitialBuzai.h"
#include "tests/support/BenchProject.h"
#include "tests/support/ProjectBuilder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

using vrktest::ProjectBuilder;

using vrktest::RunBenchEngine;

// A project folder of its own with the sample master, its heat loads and
// its equipment capacities.
class Project {
public:
    Project(int floors, int cols, int rows, bool typical = false) : folder_(VRK_BINARY_DIR, "vrk-initial-cost-bench")
    {
        ProjectBuilder::GridOptions o;
        o.Floors = floors;
        o.Cols = cols;
        o.Rows = rows;
        o.Plans = 3;
        if (!typical) o.Systems = 10;
        ProjectBuilder b;
        b.GridProject(o);
        if (typical) {
            for (int plan = 1; plan <= 3; ++plan) {
                const std::string system = "SYSTEM.WK" + std::to_string(plan);
                KuucyouSystemRecord scheme = ProjectBuilder::Read<KuucyouSystemRecord>(system, 3);
                scheme.BunsankiCode.SetText("0202");
                b.KuucyouSystem(plan, 1, scheme);
                for (int f = 1; f <= floors; ++f) {
                    b.Keitou(plan, f, 3, 1, 2);
                    for (int n = 0; n < cols * rows && n < 99; ++n) b.RoomPlan(plan, f, n, {f, 3}, 1);
                }
            }
        }
        // The heat loads of the systems as the rooms are served.
        clsCalcNetuFuka heatLoad;
        if (!RunBenchEngine(heatLoad, [](clsCalcNetuFuka& e, CalcProgress& p, int16_t m, int16_t& pos) {
                return e.CalcNetuFuka(p, m, pos);
            }))
            std::abort();
        clsCalcKikiYouryou capacity;
        if (!RunBenchEngine(capacity, [](clsCalcKikiYouryou& e, CalcProgress& p, int16_t m, int16_t& pos) {
                return e.CalcKikiYouryou(p, m, pos);
            }))
            std::abort();
    }

private:
    vrktest::BenchProjectFolder folder_;
};

// One run per iteration: the whole engine with its commit.
void RunOnce(benchmark::State& state)
{
    clsCalcInitialCost engine;
    if (!RunBenchEngine(engine, [](clsCalcInitialCost& e, CalcProgress& p, int16_t m, int16_t& pos) {
            return e.CalcInitialCost(p, m, pos);
        }))
        state.SkipWithError("the run failed");
}

void BM_InitialCostTypical(benchmark::State& state)
{
    Project project(5, 10, 10, true);
    for (auto _ : state) RunOnce(state);
    state.counters["rooms"] = 5 * 100;
}

void BM_InitialCostLimits(benchmark::State& state)
{
    Project project(20, 18, 19);
    int specs = 0;
    for (auto _ : state) {
        clsCalcInitialCost engine;
        specs = 0;
        // The specs the heat-source and air-conditioner phases recorded, all systems together.
        engine.AfterStep = [&specs](int step, const clsInitialBuzai& b) {
            if (step != 2) return;
            for (int i = 0; i < b.GetBuzaiCount(); ++i) specs += b.GetKikakuCount(i);
        };
        if (!RunBenchEngine(engine, [](clsCalcInitialCost& e, CalcProgress& p, int16_t m, int16_t& pos) {
                return e.CalcInitialCost(p, m, pos);
            }))
            state.SkipWithError("the run failed");
    }
    state.counters["rooms"] = 20 * 18 * 19;
    state.counters["specs"] = specs;
}

}  // namespace

BENCHMARK(BM_InitialCostTypical)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InitialCostLimits)->Unit(benchmark::kMillisecond);
