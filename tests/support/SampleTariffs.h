#pragma once
// The tariffs a project takes from the sample master, as the running-cost
// window copies them: サンプル電力, サンプルガス district 1, oil and water.
#include "core/records/SettingsRecords.h"
#include "cost/running/TariffCopy.h"
#include "tests/support/ProjectBuilder.h"

namespace vrktest {

inline void CopySampleTariffs()
{
    CopyDenkiRyoukin(1);
    CopyGasRyoukin(1, 1);
    CopyAburaRyoukin();
    CopyMizuRyoukin();
}

// The running-cost window's choices on the office (plan 1: electricity, a gas
// sub): the sample suppliers, oil and water kinds, the first electricity
// contract at 100 % and the sub's first gas contract kind.
inline void ChooseOfficeRunningCost(ProjectBuilder& build)
{
    build.CostJyouken(1, 1, 1, 1, 2);
    CopySampleTariffs();
    CostJyoukenPlanRecord plan = ProjectBuilder::Read<CostJyoukenPlanRecord>("COSTJYOP.WK1", 1);
    plan.KeiyakuRitu.SetInt(100);
    plan.DenkiKeiyakuIndex.SetInt(1);
    plan.Keiyaku[1].GasKeiyakuIndex.SetInt(1);
    build.Write("COSTJYOP.WK1", 1, plan);
}

}  // namespace vrktest
