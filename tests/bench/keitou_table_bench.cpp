// The system table at its limit: the roof and 20 floor rows, 10 systems each
// (210 rows, outdoor-air units and heat exchangers among them). Measured: the
// provider and humidifier refresh that follows every heat-source or unit-kind
// change, in the model alone and with the grid redrawn (offscreen).
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/records/SystemRecords.h"
#include "design/rooms/KeitouTableModel.h"
#include "design/rooms/frmEditKeitou.h"
#include "tests/support/FakePlanEditor.h"
#include "platform/qt/vaSpread.h"
#include "tests/support/ProjectBuilder.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

class FullTable {
public:
    FullTable()
    {
        std::string pattern = (fs::temp_directory_path() / "vrk-keitou-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        root_ = pattern;
        fs::create_directories(root_ / "work");
        fs::create_directories(root_ / "master");
        App().WorkDir = (root_ / "work").string() + "/";
        App().MasterDir = (root_ / "master").string() + "/";
        App().IniFile = (root_ / "Vrk.ini").string();
        fs::copy_file(std::string(VRK_BINARY_DIR) + "/bin/Vrk33.mdb", root_ / "master" / "Vrk33.mdb");
        vrktest::ProjectBuilder b;
        b.Header().Building(20, 0);
        for (int f = 1; f <= 20; ++f) b.Floor(f, f, f);
        b.FullSchemeMain(1);
        const int kinds[10] = {1, 1, 3, 4, 1, 2, 1, 3, 4, 1};
        for (int g = 0; g <= 20; ++g)
            for (int id = 1; id <= 10; ++id) b.Keitou(1, g, id, 1, kinds[id - 1]);
    }
    ~FullTable()
    {
        CloseAllWorkFiles();
        fs::remove_all(root_);
    }

private:
    fs::path root_;
};

// A row of 12F: its unit kind switched between 1 and 3.
void BM_ModelUnitKindChange(benchmark::State& state)
{
    FullTable project;
    vrktest::FakePlanEditor editor;
    KeitouTableModel model(editor);
    model.LoadFloors();
    model.Load(1, 12);
    const int row = 12 * 10;
    int kind = 3;
    for (auto _ : state) {
        model.SetUnitKind(row, kind);
        kind = kind == 3 ? 1 : 3;
    }
    state.counters["rows"] = model.RowCount();
}
BENCHMARK(BM_ModelUnitKindChange)->Unit(benchmark::kMillisecond);

// The same change with the whole grid shown again, as the window does after it.
void BM_WindowUnitKindChange(benchmark::State& state)
{
    FullTable project;
    vrktest::FakePlanEditor editor;
    frmEditKeitou window(editor, nullptr);
    window.show();
    vaSpread* grid = window.ssKeitou;
    const int row = 12 * 10 + 1;
    int kind = 3;
    for (auto _ : state) {
        // The user's choice of the unit kind, as the grid reports it.
        grid->SetComboCurSel(frmEditKeitou::ColUnit, row, kind - 1);
        emit grid->Change(frmEditKeitou::ColUnit, row);
        QApplication::processEvents();
        kind = kind == 3 ? 1 : 3;
    }
    state.counters["rows"] = window.Model().RowCount();
}
BENCHMARK(BM_WindowUnitKindChange)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
