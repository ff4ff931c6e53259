// Every report page kind printed at once, as the print menu does with all
// ten kinds and every plan box ticked, on one core: the time to record every
// page, and the time to write the recorded pages into one PDF file. The
// project is at the pages' limits: 3 plans with both heat-source systems,
// every initial-cost line priced (10 construction types x 2 systems x 50),
// every result file full, 30 room uses on air-conditioned rooms, six full
// lines of remarks per plan, forty lines of what the day's mode left per
// plan, and the standard system diagram of every plan drawn from the sample
// master's pictures.
#include "core/ProjectFile.h"
#include "core/ScriptedProgress.h"
#include "platform/qt/VrkFonts.h"
#include "reports/engine/PageRecording.h"
#include "reports/engine/modPrinter.h"
#include "reports/engine/modPrinterUtility.h"
#include "reports/pages/PageKinds.h"
#include "reports/qt/PagedOutput.h"
#include "reports/qt/QtTextMetrics.h"
#include "reports/qt/ReportSystemZu.h"
#include "tests/support/BenchProject.h"
#include "tests/support/ProjectBuilder.h"

#include <QGuiApplication>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using vrktest::ProjectBuilder;

class Project {
public:
    Project() : folder_(VRK_BINARY_DIR, "vrk-report-pages-bench")
    {
        App().PictureDir = std::string(VRK_BINARY_DIR) + "/bin/";
        InstallReportSystemZu();
        ProjectBuilder b;
        b.CostProject().BukkenName("ベンチマーク物件 本社ビル新築工事").Site(3, 1).BuildingUse(1, "事務所");
        for (int n = 1; n <= 30; ++n) {
            b.NamedShituYouto(n, n, "室用途" + std::to_string(n));
            int ordinal = 0;
            b.Room(2, 0, 0, "室" + std::to_string(n), &ordinal);
            b.RoomCommon(2, ordinal, n, 1, 8, 18);
        }
        // Plan 2 as plan 1, then every plan's breakdown priced line by line.
        namespace fs = std::filesystem;
        for (const fs::directory_entry& e : fs::directory_iterator(App().WorkDir)) {
            const std::string name = e.path().filename().string();
            if (name.size() > 1 && name.back() == '1') fs::copy_file(e.path(), e.path().parent_path() / (name.substr(0, name.size() - 1) + "2"));
        }
        for (int plan = 1; plan <= 3; ++plan) {
            for (int type = 1; type <= 10; ++type) {
                // Each system's amount is the sum of its lines, as a whole estimate holds.
                double amount = 0;
                for (int system = 1; system <= 2; ++system)
                    for (int line = 0; line < 50; ++line) {
                        b.InitialUchiwake(plan, type, system, line, "部材" + std::to_string(line + 1), 2,
                                          500000 + 1000 * line, 12000, 10 + line % 20);
                        if (system == 1) amount += 2 * (500000 + 1000 * line);
                    }
                b.InitialKouji(plan, type, "工事種別" + std::to_string(type), amount, amount);
            }
            b.Totals(plan, 1, vrktest::Flat(180000, 8, 18), vrktest::Flat(140000, 6, 17));
            b.Totals(plan, 2, vrktest::Flat(40000, 10, 16), vrktest::Flat(30000, 6, 12));
            b.Nenfuka(plan, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
            b.RawText("TOKUCYOU.WK" + std::to_string(plan), std::vector<std::string>(7, std::string(22, 'x') + "備考の行ですよ"));
            // What the day's mode left on twenty storeys' own units, both modes a storey: the
            // running-cost and comparison pages carry it on to pages of their own.
            std::vector<ProjectBuilder::UnchargedLine> lines;
            for (int storey = 1; storey <= 20; ++storey)
                for (int kubun : {1, 2})
                    lines.push_back({kubun, 1, std::to_string(storey) + "F 系統1 事務室", 1000.0 * storey, 5000.0 * storey, 100});
            b.UnchargedLines(plan, lines);
        }
        choices_.Kinds.fill(true);
        for (auto& row : choices_.Plans) row = {1, 1, 1};
        choices_.DateMode = 1;
        choices_.DateTexts = {"2006", "4", "1"};
    }

    // The kinds from first to last in the menu's order onto the device;
    // false when one fails.
    bool PrintAll(RecordingDevice& device, int first = 0, int last = kPageKindCount - 1) const
    {
        modPrinterUtility::SetPrintTarget(&device, modPrinterUtility::PrinterMode);
        ScriptedProgress progress;
        modPrinter::SetWatchForm([&progress] { return progress.StopStatus(); });
        bool ok = true;
        for (int k = first; k <= last; ++k)
            if (!CreatePageKind(k)->PrintOut(choices_, progress, -1)) ok = false;
        modPrinterUtility::SetPrintTarget(nullptr, modPrinterUtility::PrinterMode);
        return ok;
    }

    std::string PdfPath() const { return App().WorkDir + "../report.pdf"; }

private:
    vrktest::BenchProjectFolder folder_;
    PrintChoices choices_;
};

void BM_RecordEveryPage(benchmark::State& state)
{
    Project project;
    QtTextMetrics metrics;
    std::size_t pages = 0;
    for (auto _ : state) {
        pages = 0;
        RecordingDevice device(A4PageMetrics(), metrics, [&pages](PageRecording&&) { ++pages; });
        if (!project.PrintAll(device)) state.SkipWithError("a page kind failed");
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_RecordEveryPage)->Unit(benchmark::kMillisecond);

// One kind alone, to see where the time goes.
void BM_RecordKind(benchmark::State& state)
{
    Project project;
    QtTextMetrics metrics;
    const int kind = int(state.range(0));
    std::size_t pages = 0;
    for (auto _ : state) {
        pages = 0;
        RecordingDevice device(A4PageMetrics(), metrics, [&pages](PageRecording&&) { ++pages; });
        if (!project.PrintAll(device, kind, kind)) state.SkipWithError("the page kind failed");
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_RecordKind)->DenseRange(0, kPageKindCount - 1)->Unit(benchmark::kMillisecond);

void BM_WriteEveryPageToOnePdf(benchmark::State& state)
{
    Project project;
    QtTextMetrics metrics;
    std::vector<PageRecording> recorded;
    RecordingDevice device(A4PageMetrics(), metrics, [&recorded](PageRecording&& p) { recorded.push_back(std::move(p)); });
    if (!project.PrintAll(device)) state.SkipWithError("a page kind failed");
    std::size_t pictures = 0;
    for (const PageRecording& page : recorded)
        for (const RecordedOp& op : page.Ops) pictures += op.kind == RecordedOp::Kind::Image;
    state.counters["diagrams"] = double(pictures);
    for (auto _ : state) {
        QPdfWriter pdf(QString::fromStdString(project.PdfPath()));
        PagedOutput output(pdf);
        for (const PageRecording& page : recorded) output.Add(page);
        if (!output.Finish()) state.SkipWithError("the PDF could not be written");
    }
    state.counters["pages"] = double(recorded.size());
    std::error_code none;
    if (std::filesystem::exists(project.PdfPath(), none))
        state.counters["bytes"] = double(std::filesystem::file_size(project.PdfPath()));
    std::filesystem::remove(project.PdfPath(), none);
}
BENCHMARK(BM_WriteEveryPageToOnePdf)->Unit(benchmark::kMillisecond);

}  // namespace

// The pages measure text with the installed faces, which needs the font database.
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
