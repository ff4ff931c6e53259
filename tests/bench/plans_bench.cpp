// The floor-plan model on a floor at its limits: a 15 x 15 grid of 3 m cells
// drawn as 32 long walls and 225 diagonals (705 lines, 450 rooms), then 40
// dangling walls (745 lines). Building it from empty, one wall added and
// deleted on it, and reading it back from the work files.
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "design/plans/clsHeimenzuDrawObject.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

constexpr int kCell = 3000, kCells = 15;

void Add(clsHeimenzuDrawObject& plan, PlanCanvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (plan.AddShituLine(canvas, 0, x1, y1, x2, y2, 1) != 0) std::abort();
    plan.AddShituLine(canvas, 0, x1, y1, x2, y2, 0);
}

void BuildFloor(clsHeimenzuDrawObject& plan, PlanCanvas& canvas)
{
    const int32_t end = kCell * kCells;
    for (int i = 0; i <= kCells; ++i) Add(plan, canvas, 0, i * kCell, end, i * kCell);
    for (int i = 0; i <= kCells; ++i) Add(plan, canvas, i * kCell, 0, i * kCell, end);
    for (int i = 0; i < kCells; ++i)
        for (int j = 0; j < kCells; ++j)
            Add(plan, canvas, i * kCell, j * kCell, (i + 1) * kCell, (j + 1) * kCell);
    // Into the upper triangle of a cell from its top-right corner.
    for (int k = 0; k < 40; ++k) {
        const int32_t x = (k % kCells + 1) * kCell, y = (k / kCells) * kCell;
        Add(plan, canvas, x, y, x - 500, y + 200);
    }
}

const clsHeimenzuDrawObject& FullFloor()
{
    static const clsHeimenzuDrawObject plan = [] {
        FixedPlanCanvas canvas;
        clsHeimenzuDrawObject p;
        BuildFloor(p, canvas);
        int lines = 0, rooms = 0;
        for (int16_t s = 0; s <= p.gloShituLineUBound(); ++s) lines += p.IsLiveShituLine(s);
        for (int16_t s = 0; s <= p.gloShituUBound(); ++s) rooms += p.IsLiveShitu(s);
        if (lines != 745 || rooms != 450 || !p.CheckIntegrity().empty()) std::abort();
        return p;
    }();
    return plan;
}

void BM_BuildFloorFromEmpty(benchmark::State& state)
{
    FixedPlanCanvas canvas;
    for (auto _ : state) {
        clsHeimenzuDrawObject plan;
        BuildFloor(plan, canvas);
        benchmark::DoNotOptimize(plan.gloShituUBound());
    }
}
BENCHMARK(BM_BuildFloorFromEmpty)->Unit(benchmark::kMillisecond);

// One wall across a cell's lower triangle, added (check and add) and deleted:
// two edits a round.
void BM_AddAndDeleteOneWall(benchmark::State& state)
{
    FixedPlanCanvas canvas;
    clsHeimenzuDrawObject plan = FullFloor();
    const int32_t x = 7 * kCell, y = 7 * kCell;
    for (auto _ : state) {
        Add(plan, canvas, x, y + 1000, x + 1000, y + kCell);  // from the left wall to the bottom wall
        int16_t slot = -1;
        for (int16_t s = plan.gloShituLineUBound(); s >= 0 && slot < 0; --s)
            if (plan.IsLiveShituLine(s) && plan.ShituLineAt(s).Start() == PlanPoint{x, y + 1000} &&
                plan.ShituLineAt(s).End() == PlanPoint{x + 1000, y + kCell})
                slot = s;
        plan.DeleteShituLine(canvas, slot);
    }
    state.counters["edits"] = benchmark::Counter(2.0 * state.iterations(), benchmark::Counter::kIsRate |
                                                                            benchmark::Counter::kInvert);
}
BENCHMARK(BM_AddAndDeleteOneWall)->Unit(benchmark::kMillisecond);

void BM_ReadFloor(benchmark::State& state)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vrk-plans-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    App().WorkDir = pattern + "/";
    WriteHeaderFile(App().WorkDir + "HEADER.WK$", BukkenHeaderRecord{});
    clsHeimenzuDrawObject plan = FullFloor();
    plan.WriteHeimenzu(3, false);
    for (auto _ : state) {
        clsHeimenzuDrawObject back;
        std::string message;
        if (back.ReadHeimenzu(3, message) != HeimenzuReadResult::Ok) std::abort();
        benchmark::DoNotOptimize(back.gloShituUBound());
    }
    std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_ReadFloor)->Unit(benchmark::kMillisecond);

}  // namespace

