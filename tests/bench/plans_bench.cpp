// The floor-plan model on a floor at its limits: a 15 x 15 grid of 3 m cells
// drawn as 32 long walls and 225 diagonals (705 lines, 450 rooms), then 40
// dangling walls (745 lines). Building it from empty, one wall added and
// deleted on it, and reading it back from the work files.
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "design/plans/FloorMends.h"
#include "design/plans/PlanCanvasQt.h"
#include "design/plans/clsHeimenzuDrawObject.h"
#include "platform/qt/VrkFonts.h"

#include <QGuiApplication>
#include <QPainter>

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

// The save's refresh of that floor's stored values, every room
// air-conditioned: each room's area and wall lengths from its outline, the
// border rooms' outer walls looked along the other rooms' own lines.
void BM_RefreshFullFloor(benchmark::State& state)
{
    FixedPlanCanvas canvas;
    clsHeimenzuDrawObject plan = FullFloor();
    for (int16_t s = 0; s <= plan.gloShituUBound(); ++s)
        if (plan.IsLiveShitu(s)) plan.SetShitu(canvas, s, 0, 1, "室", -1, "");
    for (auto _ : state) {
        RefreshRoomValues(plan);
        benchmark::DoNotOptimize(plan.gloShituUBound());
    }
}
BENCHMARK(BM_RefreshFullFloor)->Unit(benchmark::kMillisecond);

// The full redraw of that floor with every room typed and named (450
// labels), 50 free texts and 50 general lines, grid on, into a 1600 x 1131
// picture at zoom step 0 (the whole floor in view) and 3.
void BM_RedrawFullFloor(benchmark::State& state)
{
    const int16_t zoom = static_cast<int16_t>(state.range(0));
    PlanView::WindowMetrics m;
    m.ScreenWidth = m.MainWidth = m.ClientWidth = 1600 + 16;
    m.ScreenHeight = m.MainHeight = m.ClientHeight = 1131 + 16;
    m.FrameX = m.FrameY = 0;
    const PlanView::Viewport view = PlanView::ResizeDrawArea(m, 60, zoom, {});
    PlanCanvasQt canvas;
    canvas.SetViewport(view);
    clsHeimenzuDrawObject plan = FullFloor();
    plan.SetLineStyle({0x000080, 0x008000, 0x800000}, {0, 2, 0}, {2, 1, 1});
    plan.SetShituColor({0xC0FFFF, 0xC0C0FF, 0xFFC0C0, 0xC0FFC0, 0x40A0A0});
    plan.SetTextFont({0x0000FF, 0xFF0000}, "ＭＳ Ｐ明朝", 9, false, false);
    plan.SetFontScale(1 << zoom);
    int n = 0;
    for (int16_t s = 0; s <= plan.gloShituUBound(); ++s)
        if (plan.IsLiveShitu(s)) {
            plan.SetShitu(canvas, s, int16_t(n % 5), 1, "室" + std::to_string(n + 1), -1, "");
            ++n;
        }
    for (int k = 0; k < 50; ++k) {
        const int16_t t = plan.GetFreeTextIndex();
        plan.SetText(t, 1, 1000 + (k % 10) * 4000, 46000 + (k / 10) * 800, "メモ" + std::to_string(k), -1);
        plan.AddLine(2, k * 900, 50000, k * 900 + 800, 52000);
    }
    const PlanDrawSettings settings{0xFFFFFF, 0xC0C0C0, 5, PlanView::SnapInterval(view.PixelsPerMmX(), 5, 1000), 1};
    for (auto _ : state) {
        DrawPlanObject(canvas, settings, plan, nullptr);
        benchmark::DoNotOptimize(canvas.Image().constBits());
    }
    state.counters["labels"] = n;
}
BENCHMARK(BM_RedrawFullFloor)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

// A rubber band moved over that floor's picture in the editor: the band
// taken off and put on again as an overlay, then the window's paint (the
// picture copied, the band over it). The plan itself is not drawn.
void BM_MoveBandOverFullFloor(benchmark::State& state)
{
    PlanView::WindowMetrics m;
    m.ScreenWidth = m.MainWidth = m.ClientWidth = 1600 + 16;
    m.ScreenHeight = m.MainHeight = m.ClientHeight = 1131 + 16;
    m.FrameX = m.FrameY = 0;
    const PlanView::Viewport view = PlanView::ResizeDrawArea(m, 60, 0, {});
    PlanCanvasQt canvas;
    canvas.SetViewport(view);
    const PlanDrawSettings settings{0xFFFFFF, 0xC0C0C0, 5, PlanView::SnapInterval(view.PixelsPerMmX(), 5, 1000), 1};
    DrawPlanObject(canvas, settings, FullFloor(), nullptr);
    QImage screen(canvas.Image().size(), QImage::Format_RGB32);
    PlanOverlay band;
    band.Dotted = true;
    int32_t x = 1000;
    canvas.ToggleOverlay(band);
    for (auto _ : state) {
        canvas.ToggleOverlay(band);
        x = x % 40000 + 300;
        band.Lines = {{1000, 1000, x, 1000}, {x, 1000, x, x}, {x, x, 1000, x}, {1000, x, 1000, 1000}};
        canvas.ToggleOverlay(band);
        QPainter painter(&screen);
        canvas.Paint(painter);
    }
}
BENCHMARK(BM_MoveBandOverFullFloor)->Unit(benchmark::kMillisecond);

}  // namespace

// The canvas measures and draws text, which needs the font database.
int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    InstallFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
