// The heat-load run, whole (inputs, every room on both design days, the
// results, the totals, the listings and the commit), on one core with a
// progress dialog that does nothing:
//   limits:  20 floor rows of an 18 x 19 grid of rooms (342 a floor, the most
//            a floor's 750 lines allow with rectangular rooms), 3 plans;
//   typical: 5 floor rows of 10 x 10 rooms, 3 plans.
#include "calc/heatload/clsCalcNetuFuka.h"

#include "core/CalcProgress.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "tests/support/ProjectBuilder.h"
#include "tests/support/BenchProject.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

using vrktest::SilentProgress;

// A project folder of its own with the sample master.
class Project {
public:
    explicit Project(const vrktest::ProjectBuilder::GridOptions& options)
        : folder_(VRK_BINARY_DIR, "vrk-heatload-bench")
    {
        vrktest::ProjectBuilder().GridProject(options);
    }

private:
    vrktest::BenchProjectFolder folder_;
};

void RunHeatLoad(benchmark::State& state, int floors, int cols, int rows)
{
    vrktest::ProjectBuilder::GridOptions o;
    o.Floors = floors;
    o.Cols = cols;
    o.Rows = rows;
    o.Plans = 3;
    o.Air = {vrktest::ProjectBuilder::GridAir::None, vrktest::ProjectBuilder::GridAir::OutdoorUnit,
             vrktest::ProjectBuilder::GridAir::RoomExchanger};
    Project project(o);
    for (auto _ : state) {
        SilentProgress progress;
        clsCalcNetuFuka engine;
        const int16_t maximum = engine.GetGaugeCount();
        int16_t position = 1;
        const bool ok = engine.CalcNetuFuka(progress, maximum, position);
        if (!engine.FixResultFiles(ok) || !ok) state.SkipWithError("the run failed");
    }
    state.counters["rooms"] = floors * cols * rows;
}

void BM_HeatLoadLimits(benchmark::State& state)
{
    RunHeatLoad(state, 20, 18, 19);
}
void BM_HeatLoadTypical(benchmark::State& state)
{
    RunHeatLoad(state, 5, 10, 10);
}

}  // namespace

BENCHMARK(BM_HeatLoadLimits)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_HeatLoadTypical)->Unit(benchmark::kMillisecond);
