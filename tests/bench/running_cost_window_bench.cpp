// The running-cost window (offscreen) on a project at its limits: 20 floor
// rows of rooms in 3 plans, every plan on electricity, gas, oil and water,
// the sample tariffs. Measured: opening the window to its drawn grids, and
// a change of the electricity supplier (its tariffs copied into the project
// and every plan's contract recomputed).
#include "cost/running/TariffCopy.h"
#include "cost/running/frmCalcRunningCost.h"

#include "platform/ScriptedMessages.h"
#include "platform/qt/vaSpread.h"
#include "tests/support/BenchProject.h"
#include "tests/support/ProjectBuilder.h"
#include "tests/support/SampleTariffs.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

using vrktest::ProjectBuilder;

class Project {
public:
    Project() : folder_(VRK_BINARY_DIR, "vrk-running-window-bench")
    {
        ProjectBuilder::GridOptions o;
        o.Floors = 20;
        o.Cols = 4;
        o.Rows = 4;
        o.Plans = 3;
        ProjectBuilder b;
        b.GridProject(o).KuucyouMonths("111111111111");
        b.CostJyouken(1, 1, 1, 1, 1);
        for (int plan = 1; plan <= 3; ++plan) b.CostJyoukenPlan(plan, {"1111", "1111"}, {20, 20}, {1, 1}, 500, 1);
        vrktest::CopySampleTariffs();
    }

private:
    vrktest::BenchProjectFolder folder_;
};

void BM_OpenWindow(benchmark::State& state)
{
    Project project;
    for (auto _ : state) {
        frmCalcRunningCost window;
        window.show();
        QApplication::processEvents();
        window.ssEnergyDenki->repaint();
        state.PauseTiming();
        window.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond);

void BM_SupplierChange(benchmark::State& state)
{
    Project project;
    frmCalcRunningCost window;
    window.show();
    QApplication::processEvents();
    int supplier = 0;
    for (auto _ : state) {
        supplier ^= 1;
        window.ssEnergy->SetComboCurSel(1, 1, supplier);
        emit window.ssEnergy->Change(1, 1);
        if (window.ssEnergyDenki->GetText(4, 1).empty()) state.SkipWithError("no contract chosen");
    }
    window.close();
}
BENCHMARK(BM_SupplierChange)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScriptedMessages quiet([](const std::string&) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
