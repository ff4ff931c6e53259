// The running-cost run, whole (conditions, calendar, building, every plan's
// systems, patterns and equipment list, the days, the charges, the commit),
// on one core with a progress dialog that does nothing, by the
// full-load-equivalent-hours method (twelve days) and by the annual
// heat-load method (every room on each day, listings, energy; Tokyo's 16
// days, or 24 on a master whose region has spring in every month):
//   limits:  20 floor rows of 18 x 19 rooms, 3 plans;
//   typical: 5 floor rows of 10 x 10 rooms, 3 plans.
// In every plan rooms 1 to 99 of a floor are on fan-coil units (a distributed
// system of the main heat source), the rest on the floor's AC unit; the
// equipment list holds the chillers and pumps, each floor's AC unit and
// outdoor-air unit and the fan-coil units of each of rooms 1 to 99.
// Then the same runs, the totals included, after a real estimate, so that
// the check of the energy list's counts against it does its work (see
// EstimatedProject), and that check alone; and each run of the chain again on
// that project, with the longest wait a stop would have from the run's start;
// and the gate every run passes before it computes, alone; and the open of
// the finished project, its results judged against the master.
// tests/bench/paired_runs.py runs these against a build of an earlier
// commit, alternating.
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "cost/initial/StoredModels.h"
#include "cost/initial/WholeInputs.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "cost/running/RunningCostRun.h"
#include "cost/running/TariffCopy.h"
#include "cost/running/clsCalcRunningCost.h"

#include "core/CalcProgress.h"
#include "core/MasterReads.h"
#include "core/ProjectFile.h"
#include "core/StageSteps.h"
#include "core/modFileMaster.h"
#include "core/records/CostResultRecords.h"
#include "platform/ScriptedMessages.h"
#include "tests/support/BenchProject.h"
#include "tests/support/ProjectBuilder.h"
#ifndef VRK_BENCH_WHOLE_RUNS_ONLY
#include "core/DesignCopies.h"  // the checks alone, of this tree only
#include "core/SteadyReads.h"
#endif

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using vrktest::ProjectBuilder;
using vrktest::RunBenchEngine;

class Project {
public:
    Project(int floors, int cols, int rows, int houhou = 2, bool springAllYear = false)
        : folder_(VRK_BINARY_DIR, "vrk-running-cost-bench")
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
        ProjectBuilder b;
        // The annual loads count storage: the floors and ceilings need layers too.
        b.GridProject(o).CeilingFloorLayers().KuucyouMonths("111111111111");
        b.CostJyouken(1, 1, 1, 0, 0);
        b.CostHouhou(2, {{{0, 112.5}, {0, 99}, {7, 63}, {21, 18}, {56, 0}, {105, 0},
                          {154, 0}, {168, 0}, {119, 0}, {56, 4.5}, {14, 40.5}, {0, 112.5}}});
        if (houhou == 1) b.CostHouhou(1);
        for (int plan = 1; plan <= 3; ++plan) {
            KuucyouSystemRecord scheme = ProjectBuilder::Read<KuucyouSystemRecord>("SYSTEM.WK" + std::to_string(plan), 3);
            scheme.BunsankiCode.SetText("0202");
            b.KuucyouSystem(plan, 1, scheme);
            std::vector<ProjectBuilder::RccbRow> list = {{.netugen = 1, .code = "000100", .models = {{1, 4}}},
                                                         {.netugen = 1, .code = "010100", .models = {{1, 4}}}};
            for (int f = 1; f <= floors; ++f) {
                b.Keitou(plan, f, 3, 1, 2);
                list.push_back({.netugen = 1, .code = "020000", .floorIndex = f, .keitouId = 1, .models = {{1, 1}}});
                list.push_back({.netugen = 2, .code = "020100", .floorIndex = f, .keitouId = 2, .models = {{1, 1}}});
                for (int n = 0; n < cols * rows && n < 99; ++n) {
                    b.RoomPlan(plan, f, n, {f, 3}, 1);
                    list.push_back({.netugen = 1, .code = "020200", .floorIndex = f, .shituNo = n + 1, .models = {{1, 1}}});
                }
            }
            b.RccbList(plan, list);
            b.CostJyoukenPlan(plan, {"1000", "1000"}, {0, 0}, {0, 0}, 500, 1);
            // The floor areas the estimate writes; its totals come later.
            b.EditSougouP(plan, [&](SougouPRecord& r) {
                r.NobeYukaMenseki.SetInt(floors * cols * rows * 100);
                r.SecchiMenseki.SetInt(200);
            });
        }
        CopyDenkiRyoukin(1);
        CopyGasRyoukin(1, 1);
    }

private:
    vrktest::BenchProjectFolder folder_;
};

void Run(benchmark::State& state, int floors, int cols, int rows, int houhou = 2, bool springAllYear = false)
{
    Project project(floors, cols, rows, houhou, springAllYear);
    // A box the run shows is printed: a failed run then says why.
    ScriptedMessages said([](const std::string& w) { std::fprintf(stderr, "unexpected: %s\n", w.c_str()); });
    for (auto _ : state) {
        clsCalcRunningCost engine;
        if (!RunBenchEngine(engine, [](clsCalcRunningCost& e, CalcProgress& p, int16_t m, int16_t& pos) {
                return e.CalcRunningCost(p, m, pos);
            }))
            state.SkipWithError("the run failed");
    }
    state.counters["rooms"] = floors * cols * rows;
}

// A project after its heat loads, capacities and estimate, so that the
// estimate is current and the running cost's check of the energy list's
// counts against it does its work; then the running-cost window's choices
// on the sample tariffs (full-load hours, or the annual loads).
//   limits: the initial-cost benchmark's limits project, 20 floor rows of
//           18 x 19 rooms, 3 plans, 10 AC-unit systems a floor; with fan
//           coils, 9 AC-unit systems and a fan-coil system of the main heat
//           source serving rooms 1 to 99 of every floor (1,980 units a plan,
//           each room also with its ceiling fan);
//   office: the three-storey office of the tests' cost chain.
enum class Estimated { Limits, LimitsWithFanCoils, Office };

class EstimatedProject {
public:
    EstimatedProject(Estimated kind, int houhou) : folder_(VRK_BINARY_DIR, "vrk-count-check-bench")
    {
        ProjectBuilder b;
        if (kind == Estimated::Office) {
            b.OfficeProject();
            rooms = 60;
        } else {
            const bool fanCoils = kind == Estimated::LimitsWithFanCoils;
            ProjectBuilder::GridOptions o;
            o.Floors = 20;
            o.Cols = 18;
            o.Rows = 19;
            o.Plans = 3;
            o.Systems = fanCoils ? 9 : 10;
            // The annual loads count storage: the floors and ceilings need layers too.
            b.GridProject(o).CeilingFloorLayers().KuucyouMonths("111111111111");
            rooms = o.Floors * o.Cols * o.Rows;
            for (int plan = 1; fanCoils && plan <= 3; ++plan) {
                KuucyouSystemRecord scheme =
                    ProjectBuilder::Read<KuucyouSystemRecord>("SYSTEM.WK" + std::to_string(plan), 3);
                scheme.BunsankiCode.SetText("0202");
                b.KuucyouSystem(plan, 1, scheme);
                for (int f = 1; f <= o.Floors; ++f) {
                    b.Keitou(plan, f, 10, 1, 2);
                    for (int n = 0; n < 99; ++n) b.RoomPlan(plan, f, n, {f, 10}, 1);
                }
            }
        }
        clsCalcNetuFuka heatLoad;
        clsCalcKikiYouryou capacity;
        clsCalcInitialCost estimate;
        ok = RunBenchEngine(heatLoad, [](clsCalcNetuFuka& e, CalcProgress& p, int16_t m, int16_t& pos) {
                 return e.CalcNetuFuka(p, m, pos);
             }) &&
             RunBenchEngine(capacity, [](clsCalcKikiYouryou& e, CalcProgress& p, int16_t m, int16_t& pos) {
                 return e.CalcKikiYouryou(p, m, pos);
             }) &&
             RunBenchEngine(estimate, [](clsCalcInitialCost& e, CalcProgress& p, int16_t m, int16_t& pos) {
                 return e.CalcInitialCost(p, m, pos);
             });
        ok = ok && IsStageComplete(3) && IsStageComplete(4) && IsStageComplete(5);
        b.CostJyouken(1, 1, 1, 1, 2);
        b.CostHouhou(houhou, {{{0, 112.5}, {0, 99}, {7, 63}, {21, 18}, {56, 0}, {105, 0},
                               {154, 0}, {168, 0}, {119, 0}, {56, 4.5}, {14, 40.5}, {0, 112.5}}});
        for (int plan = 1; plan <= 3; ++plan) {
            if (!ExistsPlan(plan)) continue;
            const std::string file = "COSTJYOP.WK" + std::to_string(plan);
            CostJyoukenPlanRecord r = ProjectBuilder::Read<CostJyoukenPlanRecord>(file, 1);
            r.KeiyakuRitu.SetInt(100);
            r.DenkiKeiyakuIndex.SetInt(1);
            r.Keiyaku[0].GasKeiyakuIndex.SetInt(1);
            r.Keiyaku[1].GasKeiyakuIndex.SetInt(1);
            ProjectBuilder::Write(file, 1, r);
        }
        CopyDenkiRyoukin(1);
        CopyGasRyoukin(1, 1);
        CopyAburaRyoukin();
        CopyMizuRyoukin();
    }

    bool ok = false;
    int rooms = 0;

private:
    vrktest::BenchProjectFolder folder_;
};

// Whether the estimated project stands ready for a bench; skips it if not.
bool Ready(const EstimatedProject& project, benchmark::State& state)
{
    if (!project.ok) state.SkipWithError("the runs before it failed, or the estimate is not current");
    return project.ok;
}

// A progress that notes the longest stretch without a look at the stop
// (from the start, between two looks, and to the end): how long a click on
// the stop may wait to be answered.
class PollGaps : public vrktest::SilentProgress {
public:
    using Clock = std::chrono::steady_clock;
    bool StopStatus() override
    {
        Note();
        return false;
    }
    void Note()
    {
        const Clock::time_point now = Clock::now();
        longest_ = std::max(longest_, now - last_);
        last_ = now;
    }
    double LongestMs() const { return std::chrono::duration<double, std::milli>(longest_).count(); }

private:
    Clock::time_point last_ = Clock::now();
    Clock::duration longest_{};
};

#ifndef VRK_BENCH_WHOLE_RUNS_ONLY
// The check alone; its counter `longest_stop_wait_ms` is the longest
// stretch of any round between two looks at the stop. Cold: on its own, every
// file and catalogue kind read afresh; in the run: as the run makes it, after
// the run's checks of its inputs (untimed) have read them in the same scope.
void CheckAlone(benchmark::State& state, Estimated kind, bool inRun)
{
    ScriptedMessages said([](const std::string& w) { std::fprintf(stderr, "unexpected: %s\n", w.c_str()); });
    EstimatedProject project(kind, 2);
    if (!Ready(project, state)) return;
    double longest = 0;
    for (auto _ : state) {
        std::optional<SteadyReads> steady;
        if (inRun) {
            state.PauseTiming();
            steady.emplace();
            RequireWholeInputs({WholeInput::Tatemono, WholeInput::Hekitaik, WholeInput::Shituyou, WholeInput::Heimenz1,
                                WholeInput::Heimenz2, WholeInput::System, WholeInput::Keitou, WholeInput::Heimenz3,
                                WholeInput::Heimenz4});
            RequireWholeInputs({WholeInput::CalcKeis, WholeInput::CostJyo, WholeInput::Maxfuka2, WholeInput::Netuyou,
                                WholeInput::Initial, WholeInput::RccbList, WholeInput::CostJyoP, WholeInput::SougouP});
            if (!StoredModelsRefusal().empty()) state.SkipWithError("the stored models are refused");
            state.ResumeTiming();
        }
        PollGaps progress;
        int16_t position = 1;
        std::string refusal;
        if (!CheckEstimateCounts(progress, EstimateCountsGaugeCount(), position, refusal) || !refusal.empty())
            state.SkipWithError(refusal.empty() ? "stopped" : refusal.c_str());
        progress.Note();
        longest = std::max(longest, progress.LongestMs());
    }
    state.counters["rooms"] = project.rooms;
    state.counters["longest_stop_wait_ms"] = longest;
}
void BM_EstimateCountCheckLimits(benchmark::State& state) { CheckAlone(state, Estimated::Limits, false); }
void BM_EstimateCountCheckFanCoilsLimits(benchmark::State& state)
{
    CheckAlone(state, Estimated::LimitsWithFanCoils, false);
}
void BM_EstimateCountCheckOffice(benchmark::State& state) { CheckAlone(state, Estimated::Office, false); }
void BM_EstimateCountCheckInRunLimits(benchmark::State& state) { CheckAlone(state, Estimated::Limits, true); }
void BM_EstimateCountCheckInRunFanCoilsLimits(benchmark::State& state)
{
    CheckAlone(state, Estimated::LimitsWithFanCoils, true);
}
void BM_EstimateCountCheckInRunOffice(benchmark::State& state) { CheckAlone(state, Estimated::Office, true); }

// The gate alone, as the running cost asks it (the design, then every input
// the runs before it wrote), each file read and judged once in one steady
// scope: what every run pays for its checks before it computes anything.
void GateAlone(benchmark::State& state, Estimated kind)
{
    ScriptedMessages said([](const std::string& w) { std::fprintf(stderr, "unexpected: %s\n", w.c_str()); });
    EstimatedProject project(kind, 2);
    if (!Ready(project, state)) return;
    for (auto _ : state) {
        SteadyReads steady;
        RequireWholeDesignForRun(6);
        RequireWholeInputs({WholeInput::CalcKeis, WholeInput::CostJyo, WholeInput::Maxfuka1, WholeInput::Maxfuka2,
                            WholeInput::Netuyou, WholeInput::Kuuyou, WholeInput::Initial, WholeInput::RccbList,
                            WholeInput::CostJyoP, WholeInput::SougouP});
    }
    state.counters["rooms"] = project.rooms;
}
void BM_GateLimits(benchmark::State& state) { GateAlone(state, Estimated::Limits); }
void BM_GateFanCoilsLimits(benchmark::State& state) { GateAlone(state, Estimated::LimitsWithFanCoils); }
void BM_GateOffice(benchmark::State& state) { GateAlone(state, Estimated::Office); }
#endif

// The whole running cost (the totals too, as the window runs it) on the
// same project, the check included.
void AfterEstimate(benchmark::State& state, Estimated kind, int houhou)
{
    ScriptedMessages said([](const std::string& w) { std::fprintf(stderr, "unexpected: %s\n", w.c_str()); });
    EstimatedProject project(kind, houhou);
    if (!Ready(project, state)) return;
    for (auto _ : state) {
        RunningCostRun engine;
        if (!RunBenchEngine(engine, [](RunningCostRun& e, CalcProgress& p, int16_t m, int16_t& pos) {
                return e.Calc(p, m, pos);
            }))
            state.SkipWithError("the run failed");
    }
    state.counters["rooms"] = project.rooms;
}
void BM_RunningCostAfterEstimateLimits(benchmark::State& state) { AfterEstimate(state, Estimated::Limits, 2); }
void BM_RunningCostAfterEstimateFanCoilsLimits(benchmark::State& state)
{
    AfterEstimate(state, Estimated::LimitsWithFanCoils, 2);
}
void BM_RunningCostAnnualAfterEstimateLimits(benchmark::State& state) { AfterEstimate(state, Estimated::Limits, 1); }
void BM_RunningCostAnnualAfterEstimateFanCoilsLimits(benchmark::State& state)
{
    AfterEstimate(state, Estimated::LimitsWithFanCoils, 1);
}
void BM_RunningCostAfterEstimateOffice(benchmark::State& state) { AfterEstimate(state, Estimated::Office, 2); }
void BM_RunningCostAnnualAfterEstimateOffice(benchmark::State& state) { AfterEstimate(state, Estimated::Office, 1); }

// The open of the finished project (its heat loads, capacities and
// estimate done): the file unpacked into the work folder and the results
// judged against the master as it is, as the file manager's open does;
// its counter `file_bytes` is the size of the project file.
void OpenFinished(benchmark::State& state, Estimated kind)
{
    ScriptedMessages said([](const std::string& w) { std::fprintf(stderr, "unexpected: %s\n", w.c_str()); });
    EstimatedProject project(kind, 2);
    if (!Ready(project, state)) return;
    WorkFileList list;
    InitWorkFileList(list, 0);
    const std::string path = App().WorkDir + "../finished.vrk";
    if (!WriteBukkenFile(path, list)) {
        state.SkipWithError("the project was not saved");
        return;
    }
    for (auto _ : state) {
        std::string notice;
        if (!ReadBukkenFile(path, list, notice)) state.SkipWithError("the project did not open");
        dao::Database master = OpenMaster();
        if (!MasterReadsChangedText(master, ChangedMasterReads(master, 7)).empty())
            state.SkipWithError("a master value is called changed");
    }
    state.counters["rooms"] = project.rooms;
    state.counters["file_bytes"] = double(std::filesystem::file_size(path));
}
void BM_OpenFinishedLimits(benchmark::State& state) { OpenFinished(state, Estimated::Limits); }
void BM_OpenFinishedOffice(benchmark::State& state) { OpenFinished(state, Estimated::Office); }

// Each run of the chain again on the same estimated project, as the window
// starts it (the count of its steps included), with a progress that notes
// the longest stretch without a look at the stop: its counter
// `longest_stop_wait_ms` is how long a click on the stop may wait, from the
// run's start, in any round.
enum class Stage { HeatLoad, Capacity, Estimate, RunningCost };
template <class Engine, class Call>
bool Once(PollGaps& progress, Call call)
{
    Engine engine;
    const int16_t maximum = engine.GetGaugeCount();
    int16_t position = 1;
    const bool ok = call(engine, progress, maximum, position);
    progress.Note();
    return engine.FixResultFiles(ok) && ok;
}
void StageRun(benchmark::State& state, Estimated kind, Stage stage, int houhou = 2)
{
    ScriptedMessages said([](const std::string& w) { std::fprintf(stderr, "unexpected: %s\n", w.c_str()); });
    EstimatedProject project(kind, houhou);
    if (!Ready(project, state)) return;
    double longest = 0;
    for (auto _ : state) {
        PollGaps progress;
        bool ok = false;
        switch (stage) {
        case Stage::HeatLoad:
            ok = Once<clsCalcNetuFuka>(progress, [](clsCalcNetuFuka& e, CalcProgress& p, int16_t m, int16_t& pos) {
                return e.CalcNetuFuka(p, m, pos);
            });
            break;
        case Stage::Capacity:
            ok = Once<clsCalcKikiYouryou>(progress, [](clsCalcKikiYouryou& e, CalcProgress& p, int16_t m, int16_t& pos) {
                return e.CalcKikiYouryou(p, m, pos);
            });
            break;
        case Stage::Estimate:
            ok = Once<clsCalcInitialCost>(progress, [](clsCalcInitialCost& e, CalcProgress& p, int16_t m, int16_t& pos) {
                return e.CalcInitialCost(p, m, pos);
            });
            break;
        case Stage::RunningCost:
            ok = Once<RunningCostRun>(progress, [](RunningCostRun& e, CalcProgress& p, int16_t m, int16_t& pos) {
                return e.Calc(p, m, pos);
            });
            break;
        }
        if (!ok) state.SkipWithError("the run failed");
        longest = std::max(longest, progress.LongestMs());
    }
    state.counters["rooms"] = project.rooms;
    state.counters["longest_stop_wait_ms"] = longest;
}
void BM_HeatLoadRunLimits(benchmark::State& state) { StageRun(state, Estimated::Limits, Stage::HeatLoad); }
void BM_HeatLoadRunOffice(benchmark::State& state) { StageRun(state, Estimated::Office, Stage::HeatLoad); }
void BM_CapacityRunLimits(benchmark::State& state) { StageRun(state, Estimated::Limits, Stage::Capacity); }
void BM_CapacityRunOffice(benchmark::State& state) { StageRun(state, Estimated::Office, Stage::Capacity); }
void BM_EstimateRunLimits(benchmark::State& state) { StageRun(state, Estimated::Limits, Stage::Estimate); }
void BM_EstimateRunOffice(benchmark::State& state) { StageRun(state, Estimated::Office, Stage::Estimate); }
void BM_StopWaitHeatLoadFanCoilsLimits(benchmark::State& state)
{
    StageRun(state, Estimated::LimitsWithFanCoils, Stage::HeatLoad);
}
void BM_StopWaitCapacityFanCoilsLimits(benchmark::State& state)
{
    StageRun(state, Estimated::LimitsWithFanCoils, Stage::Capacity);
}
void BM_StopWaitEstimateFanCoilsLimits(benchmark::State& state)
{
    StageRun(state, Estimated::LimitsWithFanCoils, Stage::Estimate);
}
void BM_StopWaitRunningCostFanCoilsLimits(benchmark::State& state)
{
    StageRun(state, Estimated::LimitsWithFanCoils, Stage::RunningCost);
}
void BM_StopWaitRunningCostAnnualFanCoilsLimits(benchmark::State& state)
{
    StageRun(state, Estimated::LimitsWithFanCoils, Stage::RunningCost, 1);
}

void BM_RunningCostLimits(benchmark::State& state) { Run(state, 20, 18, 19); }
void BM_RunningCostTypical(benchmark::State& state) { Run(state, 5, 10, 10); }
void BM_RunningCostAnnualLimits(benchmark::State& state) { Run(state, 20, 18, 19, 1, true); }
void BM_RunningCostAnnualTypical(benchmark::State& state) { Run(state, 5, 10, 10, 1); }

}  // namespace

#ifndef VRK_BENCH_WHOLE_RUNS_ONLY
BENCHMARK(BM_EstimateCountCheckLimits)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EstimateCountCheckFanCoilsLimits)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EstimateCountCheckOffice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EstimateCountCheckInRunLimits)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EstimateCountCheckInRunFanCoilsLimits)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EstimateCountCheckInRunOffice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GateLimits)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GateFanCoilsLimits)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GateOffice)->Unit(benchmark::kMillisecond);
#endif
BENCHMARK(BM_RunningCostAfterEstimateLimits)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RunningCostAfterEstimateFanCoilsLimits)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RunningCostAnnualAfterEstimateLimits)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RunningCostAnnualAfterEstimateFanCoilsLimits)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RunningCostAfterEstimateOffice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunningCostAnnualAfterEstimateOffice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeatLoadRunLimits)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HeatLoadRunOffice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CapacityRunLimits)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CapacityRunOffice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EstimateRunLimits)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EstimateRunOffice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFinishedLimits)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenFinishedOffice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StopWaitHeatLoadFanCoilsLimits)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_StopWaitCapacityFanCoilsLimits)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_StopWaitEstimateFanCoilsLimits)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_StopWaitRunningCostFanCoilsLimits)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_StopWaitRunningCostAnnualFanCoilsLimits)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RunningCostLimits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunningCostTypical)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunningCostAnnualLimits)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RunningCostAnnualTypical)->Unit(benchmark::kMillisecond);
