// The loads of the annual heat-load method on every calculation day (the
// day's climate and weather, every room cooling and heating into every plan,
// the sums, the three listings and the monthly totals), on one core, from
// the model the engine reads (read once, outside the timing):
//   typical: 5 floor rows of 10 x 10 rooms, 3 plans, Tokyo's 16 days;
//   limits:  20 floor rows of 18 x 19 rooms, 3 plans, 24 days (a master
//            whose region has spring in every month).
// The counter "us_per_room_day" compares with the heat-load run's time per
// room and design day (heatload_bench).
#include "calc/heatload/clsCalcNetuFuka.h"
#include "calc/frame/ResultCommit.h"
#include "core/clsCalcKeisuu.h"
#include "core/modFileMaster.h"
#include "cost/running/AnnualLoadDay.h"
#include "cost/running/AnnualLoadListing.h"
#include "cost/running/ClimateSpline.h"
#include "cost/running/TariffCopy.h"
#include "cost/running/clsCalcRunningCost.h"
#include "platform/dao.h"

#include "tests/support/BenchProject.h"
#include "tests/support/ProjectBuilder.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <string>

namespace {

using vrktest::ProjectBuilder;

class Project {
public:
    Project(int floors, int cols, int rows, bool springAllYear) : folder_(VRK_BINARY_DIR, "vrk-annual-load-bench")
    {
        if (springAllYear) {
            sqlite3* db = nullptr;
            if (sqlite3_open((App().MasterDir + "Vrk33.mdb").c_str(), &db) != SQLITE_OK ||
                sqlite3_exec(db, "UPDATE KisyouChikuMeisai SET KisetuID = 1 WHERE ChikuID = 3", nullptr, nullptr,
                             nullptr) != SQLITE_OK)
                std::abort();
            sqlite3_close(db);
        }
        ProjectBuilder::GridOptions o;
        o.Floors = floors;
        o.Cols = cols;
        o.Rows = rows;
        o.Plans = 3;
        o.Air = {ProjectBuilder::GridAir::None, ProjectBuilder::GridAir::OutdoorUnit,
                 ProjectBuilder::GridAir::RoomExchanger};
        ProjectBuilder b;
        // The annual loads count storage: the floors and ceilings need layers too.
        b.GridProject(o).CeilingFloorLayers().KuucyouMonths("111111111111");
        b.CostJyouken(1, 1, 1, 0, 0);
        b.CostHouhou(1);
        for (int plan = 1; plan <= 3; ++plan) b.NetuyouStorage(plan, 0, 0, 0, 0);
        CopyDenkiRyoukin(1);
        clsCalcKeisuu keisuu;
        dao::Database master = OpenMaster();
        clsCalcRunningCost engine;
        engine.ReadModel(master, keisuu);
        model_ = engine.Model();
    }
    const RunningCostModel& Model() const { return model_; }

private:
    vrktest::BenchProjectFolder folder_;
    RunningCostModel model_;
};

void Run(benchmark::State& state, int floors, int cols, int rows, bool springAllYear)
{
    Project project(floors, cols, rows, springAllYear);
    const RunningCostModel& model = project.Model();
    std::array<std::string, 3> paths;
    for (std::size_t i = 0; i < 3; ++i) paths[i] = ResultCommit::TemporaryPath(clsCalcNetuFuka::kNenkanListings[i]);
    int days = 0;
    for (auto _ : state) {
        const TukiClimate climate = MakeTukiClimate(model.Kisyou);
        AnnualLoadListing listing(paths);
        AnnualLoadDay loads;
        NenfukaTable nenfuka{};
        const auto onRoom = [&](std::size_t f, std::size_t j, const std::array<ShituFukaBlock, 2>& work) {
            listing.Shitu(model.Floor[f], model.Plans[f].Shitu[j], work);
        };
        days = 0;
        for (std::size_t k = 0; k < model.Days.size(); ++k) {
            const KeisanBi& day = model.Days[k];
            if (!day.KuucyouFLG) continue;
            const int m = day.Tuki + 1;
            listing.Day(m, day.Hi);
            const DayClimate c = GetDayClimate(climate, double(GetTuusanbi(m, day.Hi)));
            SekkeiKishou weather;
            modCalcFuka::MakeSekkeiKishou(m, day.Hi, day.KisetuID, KisyouTen{c.MinDB, c.ZettaiSitudo},
                                          KisyouTen{c.MaxDB, c.ZettaiSitudo}, model.Kisyou, weather, model.Hekitai);
            CalcNitijiFuka(model, day.KisetuID, weather, loads, {}, onRoom);
            for (int n = 1; n <= 3; ++n) listing.Plan(model, n, loads.Plans[std::size_t(n - 1)]);
            AddNenfuka(model, loads, int(k), day.Tuki, nenfuka);
            listing.EndDay();
            ++days;
        }
        listing.Close();
    }
    const int rooms = floors * cols * rows;
    state.counters["rooms"] = rooms;
    state.counters["days"] = days;
    state.counters["us_per_room_day"] =
        benchmark::Counter(double(rooms) * days * 1e-6, benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}

void BM_AnnualLoadsTypical(benchmark::State& state) { Run(state, 5, 10, 10, false); }
void BM_AnnualLoadsLimits(benchmark::State& state) { Run(state, 20, 18, 19, true); }

}  // namespace

BENCHMARK(BM_AnnualLoadsTypical)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnnualLoadsLimits)->Unit(benchmark::kMillisecond)->Iterations(1);
