// The piping window at a project's limits: 21 floor groups of 10 systems
// (210 rows, each its own piping system) with 40 rows shown. The grid build
// runs at every plan or heat-source change; the full picture redraw
// (positions, drawing list, painting) at every scroll step.
#include "core/records/SystemRecords.h"
#include "design/rooms/HaikanPicture.h"
#include "design/rooms/frmHaikanKeitou.h"
#include "tests/support/ProjectBuilder.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>

namespace {

struct Project {
    std::string root;
    HaikanKeitouModel model;
    Project()
    {
        root = (std::filesystem::temp_directory_path() / "vrk-haikan-bench-XXXXXX").string();
        if (!mkdtemp(root.data())) std::abort();
        App().WorkDir = root + "/";
        App().MasterDir = root + "/";
        vrktest::ProjectBuilder b;
        b.Header("1111111").Building(20, 0);
        for (int f = 1; f <= 20; ++f) b.Floor(f, f, f);
        NetugenSystemRecord main;
        for (NetugenSource& s : main.Source) {
            s.Secchi.SecchiIchiID1.SetInt(1);
            s.Secchi.SecchiIchiID2.SetInt(1);
            s.Secchi.SecchiFloorID.SetInt(1);
        }
        main.NetugenSystemKubunID.SetInt(1);
        b.NetugenSystem(1, SystemRecords::NetugenMain, main);
        for (int g = 0; g <= 20; ++g)
            for (int id = 1; id <= 10; ++id) b.Keitou(1, g, id, 1, 1);
        if (!model.Load()) std::abort();
        model.BuildGrid();
    }
    ~Project()
    {
        CloseAllWorkFiles();
        std::filesystem::remove_all(root);
    }
};

Project& Shared()
{
    static Project p;
    return p;
}

void BM_HaikanGridBuild(benchmark::State& state)
{
    HaikanKeitouModel& m = Shared().model;
    for (auto _ : state) {
        m.BuildGrid();
        benchmark::DoNotOptimize(m.HaikanKeitouCount);
    }
    if (m.HaikanKeitouCount != 210) state.SkipWithError("expected 210 piping systems");
}
BENCHMARK(BM_HaikanGridBuild);

void BM_HaikanFullRedraw(benchmark::State& state)
{
    HaikanKeitouModel& m = Shared().model;
    const HaikanPictureGeometry g;
    QImage image(static_cast<int>(g.PictureWidth), 1 + 18 * 40, QImage::Format_RGB32);
    int top = 1;
    for (auto _ : state) {
        const HaikanPicture p = ComposeHaikanPicture(m, g, top, 40);
        PaintHaikanPicture(image, p.Ops, Qt::white, Qt::lightGray);
        top = top % 171 + 1;  // every scroll position
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_HaikanFullRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace
