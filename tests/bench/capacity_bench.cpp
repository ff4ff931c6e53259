// The equipment capacity run, whole (conditions, room list, every plan's
// heat sources, air handlers and distributed units, the commit), on one core
// with a progress dialog that does nothing, after a heat-load run of the
// same project:
//   typical: 5 floor rows of 10 x 10 rooms, 3 plans; in every plan rooms 1
//            to 99 of a floor on fan-coil units (a distributed system of the
//            main heat source), room 100 on the floor's AC unit;
//   limits:  20 floor rows of 18 x 19 rooms (342 a floor), 3 plans, rooms 1
//            to 99 of a floor on fan-coil units as above, the rest on the
//            floor's AC unit (1,980 fan-coil rows a plan).
#include "calc/capacity/clsCalcKikiYouryou.h"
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
using vrktest::ProjectBuilder;


using vrktest::RunBenchEngine;

// A project folder of its own with the sample master and its heat loads.
class Project {
public:
    Project(int floors, int cols, int rows) : folder_(VRK_BINARY_DIR, "vrk-capacity-bench")
    {
        ProjectBuilder::GridOptions o;
        o.Floors = floors;
        o.Cols = cols;
        o.Rows = rows;
        o.Plans = 3;
        ProjectBuilder b;
        b.GridProject(o);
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
        // The heat loads of the systems as the rooms are served.
        clsCalcNetuFuka heatLoad;
        if (!RunBenchEngine(heatLoad, [](clsCalcNetuFuka& e, CalcProgress& p, int16_t m, int16_t& pos) {
                return e.CalcNetuFuka(p, m, pos);
            }))
            std::abort();
    }
private:
    vrktest::BenchProjectFolder folder_;
};

void BM_CapacityTypical(benchmark::State& state)
{
    Project project(5, 10, 10);
    for (auto _ : state) {
        clsCalcKikiYouryou engine;
        if (!RunBenchEngine(engine, [](clsCalcKikiYouryou& e, CalcProgress& p, int16_t m, int16_t& pos) {
                return e.CalcKikiYouryou(p, m, pos);
            }))
            state.SkipWithError("the run failed");
    }
    state.counters["rooms"] = 5 * 100;
}

void BM_CapacityLimits(benchmark::State& state)
{
    Project project(20, 18, 19);
    for (auto _ : state) {
        clsCalcKikiYouryou engine;
        if (!RunBenchEngine(engine, [](clsCalcKikiYouryou& e, CalcProgress& p, int16_t m, int16_t& pos) {
                return e.CalcKikiYouryou(p, m, pos);
            }))
            state.SkipWithError("the run failed");
    }
    state.counters["rooms"] = 20 * 18 * 19;
}

}  // namespace

BENCHMARK(BM_CapacityTypical)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CapacityLimits)->Unit(benchmark::kMillisecond);
