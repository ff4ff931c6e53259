#pragma once
// The three-storey office with every result, as a user runs the chain on the
// sample master (its comparison headings as a new project takes them): heat loads, capacities and the initial cost committed, then
// the running-cost window's choices (the sample suppliers, oil and water
// kinds, the first electricity contract and the sub's first gas contract
// kind) with the sample tariffs copied. Plan 1 runs an air-cooled heat-pump
// chiller main and a gas absorption chiller-heater sub with an open tower
// together.
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "cost/initial/RunNotices.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "cost/running/RunningCostRun.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/RunEngine.h"
#include "tests/support/SampleTariffs.h"

namespace vrktest {

class OfficeChainFixture : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        Build().OfficeProject();
        Build().SampleComparisonItems();
        ChangePlant();
        ASSERT_TRUE(RunEngine<clsCalcNetuFuka>());
        ASSERT_TRUE(RunEngine<clsCalcKikiYouryou>());
        {
            RunNotices notices;
            clsCalcInitialCost initial(&notices);
            ASSERT_TRUE(Run(initial));
        }
        OfficeRunningCostChoices(Build());
    }

    // What a test changes in the project before the chain runs.
    virtual void ChangePlant() {}

    template <class Engine>
    bool RunEngine()
    {
        Engine engine;
        return Run(engine);
    }
    static bool Run(CalcEngine& engine) { return RunAndCommit(engine); }

    // The running cost by the annual-load method, as the comparison's figures come.
    void RunTheRunningCostByAnnualLoads()
    {
        Build().CostHouhou(1);
        RunningCostRun running;
        ASSERT_TRUE(Run(running));
    }
};

}  // namespace vrktest
