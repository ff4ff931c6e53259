#pragma once
// The tariffs a project takes from the sample master, as the running-cost
// window copies them: サンプル電力, サンプルガス district 1, oil and water.
#include "core/records/CostResultRecords.h"
#include "cost/running/TariffCopy.h"
#include "tests/support/ProjectBuilder.h"

#include <array>
#include <string>

namespace vrktest {

// The sample master's 事務所 full-load hours [cooling, heating], January first.
inline constexpr std::array<std::array<double, 2>, 12> kOfficeZenfukaHours = {
    {{0.0, 112.5}, {0.0, 99.0}, {7.0, 63.0}, {21.0, 18.0}, {56.0, 0.0}, {105.0, 0.0}, {154.0, 0.0}, {168.0, 0.0},
     {119.0, 0.0}, {56.0, 4.5}, {14.0, 40.5}, {0.0, 112.5}}};

inline void CopySampleTariffs()
{
    CopyDenkiRyoukin(1);
    CopyGasRyoukin(1, 1);
    CopyAburaRyoukin();
    CopyMizuRyoukin();
}

// The sample master's 事務所 full-load hours [cooling, heating], January first.
inline constexpr std::array<std::array<double, 2>, 12> kJimushoZenfukaHours = {
    {{0.0, 112.5}, {0.0, 99.0}, {7.0, 63.0}, {21.0, 18.0}, {56.0, 0.0}, {105.0, 0.0}, {154.0, 0.0}, {168.0, 0.0},
     {119.0, 0.0}, {56.0, 4.5}, {14.0, 40.5}, {0.0, 112.5}}};

// The running-cost window's choices on the office, its tariffs copied: the
// sample suppliers, oil and water kinds, and in plan 1 the first electricity
// contract and the sub's first gas contract kind at a contract rate of
// 100 %. The rest of COSTJYOP.WK1 stays as the runs before left it.
inline void OfficeRunningCostChoices(ProjectBuilder& build)
{
    build.CostJyouken(1, 1, 1, 1, 2);
    CopySampleTariffs();
    CostJyoukenPlanRecord plan = ProjectBuilder::Read<CostJyoukenPlanRecord>("COSTJYOP.WK1", 1);
    plan.KeiyakuRitu.SetInt(100);
    plan.DenkiKeiyakuIndex.SetInt(1);
    plan.Keiyaku[1].GasKeiyakuIndex.SetInt(1);
    build.Write("COSTJYOP.WK1", 1, plan);
}

// The running-cost window's choices after the estimate: the sample
// suppliers and the first electricity and gas contracts of plans 1 to
// `plans` at 100 %; the annual method over a building air-conditioned all
// year.
inline void SampleContracts(ProjectBuilder& b, int plans)
{
    b.CostJyouken(1, 1, 1, 1, 2).CostHouhou(1).KuucyouMonths("111111111111");
    CopySampleTariffs();
    for (int p = 1; p <= plans; ++p) {
        const std::string file = "COSTJYOP.WK" + std::to_string(p);
        CostJyoukenPlanRecord plan = ProjectBuilder::Read<CostJyoukenPlanRecord>(file, 1);
        plan.KeiyakuRitu.SetInt(100);
        plan.DenkiKeiyakuIndex.SetInt(1);
        plan.Keiyaku[0].GasKeiyakuIndex.SetInt(1);
        ProjectBuilder::Write(file, 1, plan);
    }
}

// SampleContracts with the floor slab between storeys whose response the
// annual method needs.
inline void AnnualMethodOnSampleContracts(ProjectBuilder& b, int plans)
{
    b.CeilingFloorLayers();
    SampleContracts(b, plans);
}

}  // namespace vrktest
