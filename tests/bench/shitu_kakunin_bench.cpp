// The room settings review at a project's limits: the roof and 20 floor rows
// with 500 air-conditioned rooms each, 3 plans with 10 systems in every
// group. Measured: opening the review's model (lists, rooms, first plan) and
// a plan change (the plan left saved after an edit, the next one loaded),
// and the window from its creation to the drawn grid (offscreen).
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "design/rooms/ShituKakuninModel.h"
#include "design/rooms/frmShituKakunin.h"
#include "platform/qt/vaSpread.h"
#include "tests/support/ProjectBuilder.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Owns a temporary project folder for the life of one benchmark. The constructor points the global
// App() paths at it and fills it; the destructor deletes it, so a model or window using the
// project must be declared after it and so be destroyed first.
class FullProject {
public:
    FullProject()
    {
        std::string pattern = (fs::temp_directory_path() / "vrk-kakunin-bench-XXXXXX").string();
        // mkdtemp replaces the trailing XXXXXX in place, so root_ can only be taken from pattern
        // after this call.
        if (!mkdtemp(pattern.data())) std::abort();
        root_ = pattern;
        fs::create_directories(root_ / "work");
        fs::create_directories(root_ / "master");
        // The trailing slash is needed because file names are appended to WorkDir directly, as for
        // HEIMENZ1.WK$ below.
        App().WorkDir = (root_ / "work").string() + "/";
        App().MasterDir = (root_ / "master").string() + "/";
        App().IniFile = (root_ / "Vrk.ini").string();
        fs::copy_file(std::string(VRK_BINARY_DIR) + "/bin/Vrk33.mdb", root_ / "master" / "Vrk33.mdb");
        vrktest::ProjectBuilder b;
        b.Header().Building(20, 0).NamedShituYouto(1, 1, "事務室");
        for (int f = 1; f <= 20; ++f) b.Floor(f, f, f);
        const int kinds[10] = {1, 2, 3, 4, 1, 2, 1, 2, 3, 1};
        for (int plan = 1; plan <= 3; ++plan) {
            b.FullSchemeMain(plan);
            // Group 0 is included besides the 20 floors, giving 21 groups of 10 systems in each
            // plan, matching the floor index of the room loop below.
            for (int g = 0; g <= 20; ++g)
                for (int id = 1; id <= 10; ++id) b.Keitou(plan, g, id, 1, kinds[id - 1]);
        }
        // The rooms written record by record in one pass per file.
        WorkFileHandle rooms(App().WorkDir + "HEIMENZ1.WK$", false);
        // One handle per plan file stays open through the whole loop, so the 10,500 rooms are not
        // each paying for an open.
        WorkFileHandle plans[3] = {{App().WorkDir + "HEIMENZ3.WK1", false},
                                   {App().WorkDir + "HEIMENZ3.WK2", false},
                                   {App().WorkDir + "HEIMENZ3.WK3", false}};
        for (int f = 0; f <= 20; ++f)
            for (int d = 0; d < 500; ++d) {
                ShituRecord r;
                r.ShituNo.SetInt(d + 1);
                r.ShituType.SetInt(0);
                // Names run against the room numbers: room 1 is 室499 and room 500 is 室0, so name
                // order differs from stored order.
                r.ShituName.SetText("室" + std::to_string(499 - d));
                KuucyouShituCommon& c = r.KuucyouShitu;
                c.ShituYoutoID.SetInt(1);
                c.ShituCount.SetInt(1);
                c.KyuujituID.SetInt(1);
                c.UntenJikan[0].SetInt(8);
                c.UntenJikan[1].SetInt(18);
                PutHeimenzu1Rec(rooms, HeimenzuRecords::Shitu(f, d), r);
                KuucyouShituPlan p;
                p.KuucyoukiKeitouFloorID.SetInt(f);
                p.KuucyoukiKeitouID.SetInt(1);
                p.BunsankiKeishikiID.SetInt(1);
                p.GaicyoukiKeitouFloorID.SetInt(f);
                // System 3 has kind 3 in the kinds table, while system 1 above has kind 1; both
                // exist in every group, so each reference resolves.
                p.GaicyoukiKeitouID.SetInt(3);
                for (WorkFileHandle& h : plans) PutHeimenzu3Rec(h, HeimenzuRecords::Shitu(f, d), p);
            }
    }
    ~FullProject()
    {
        // The work files are closed before the folder that holds them is deleted.
        CloseAllWorkFiles();
        fs::remove_all(root_);
    }

private:
    fs::path root_;
};

void BM_Open(benchmark::State& state)
{
    FullProject project;
    for (auto _ : state) {
        ShituKakuninModel m;
        m.Open();
        benchmark::DoNotOptimize(m.RowCount());
        // 21 groups of 500 rooms make 10,500 rows; a smaller count would mean a faster but
        // meaningless timing.
        if (m.RowCount() != 21 * 500) state.SkipWithError("rows missing");
    }
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);

void BM_PlanChange(benchmark::State& state)
{
    FullProject project;
    ShituKakuninModel m;
    m.Open();
    // Plans count from 0 here, and the model opens on the first, so the first change goes to plan
    // 1, then 2, then 0. The edit value alternates with period 2 against the plans' 3, so each
    // plan gets the other value on its next visit: plan 0 gets 1, then 0 three rounds later.
    int next = 1, type = 0;
    for (auto _ : state) {
        // One edit, so that the plan left is written.
        m.Choose(5000, ShituKakuninModel::ColKeishiki, type ^= 1);
        m.SelectPlan(next);
        next = (next + 1) % 3;
    }
}
BENCHMARK(BM_PlanChange)->Unit(benchmark::kMillisecond);

void BM_WindowToDrawnGrid(benchmark::State& state)
{
    FullProject project;
    for (auto _ : state) {
        frmShituKakunin window;
        window.resize(1200, 800);
        window.show();
        QApplication::processEvents();
        // repaint draws at once instead of queueing a paint event, so the drawing falls inside the
        // timed part.
        window.ssShituList->repaint();
        state.PauseTiming();
        window.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowToDrawnGrid)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Must be set before the QApplication is constructed, which is when Qt picks its platform
    // plugin; no display is then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
