// One recorded page replayed into the preview's view at 2.4 times: what every
// scroll step and page step costs. The page is the initial-cost total of the
// builder's cost project (a ruled table of figures), recorded once from a
// project in a temporary folder, which is removed at the end.
#include "core/ScriptedProgress.h"
#include "core/modGlobal.h"
#include "platform/qt/VrkFonts.h"
#include "reports/engine/modPrinterUtility.h"
#include "reports/menu/frmPrintPreview.h"
#include "reports/pages/PageKinds.h"
#include "reports/qt/QtTextMetrics.h"
#include "tests/support/ProjectBuilder.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

PageRecording g_page;

void BM_ReplayPageAt24(benchmark::State& state)
{
    QImage view(1200, 900, QImage::Format_RGB32);
    const PreviewSheet sheet = PreviewSheetFor(g_page.Metrics, 2, view.width(), view.height(), 200, 300);
    for (auto _ : state) {
        QPainter painter(&view);
        PaintPreview(painter, view.size(), &g_page, sheet);
    }
}
BENCHMARK(BM_ReplayPageAt24)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    std::string work = (std::filesystem::temp_directory_path() / "vrk-preview-bench-XXXXXX").string();
    if (!mkdtemp(work.data())) return 1;
    std::filesystem::create_directories(work + "/work");
    std::filesystem::create_directories(work + "/master");
    App().WorkDir = work + "/work/";
    App().MasterDir = work + "/master/";
    std::filesystem::copy_file(std::string(VRK_BINARY_DIR) + "/bin/Vrk33.mdb", work + "/master/Vrk33.mdb");
    vrktest::ProjectBuilder().CostProject().BukkenName("ベンチマーク物件");
    {
        QtTextMetrics metrics;
        RecordingDevice device(A4PageMetrics(), metrics, [](PageRecording&& p) { g_page = std::move(p); });
        modPrinterUtility::SetPrintTarget(&device, modPrinterUtility::PreviewMode);
        ScriptedProgress progress;
        PrintChoices choices;
        choices.Today = ReportToday();
        CreatePageKind(4)->PrintOut(choices, progress, 0);
        modPrinterUtility::SetPrintTarget(nullptr, modPrinterUtility::PreviewMode);
    }
    std::filesystem::remove_all(work);
    if (g_page.Ops.empty()) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
