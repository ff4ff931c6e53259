#pragma once
// The run of the running-cost window: the running-cost engine, then, only
// when it succeeded, the annual-cost totals on the SOUGOUP temporaries it
// prepared; the results of both (ENERGY, NENFUKA, SOUGOUP) are committed or
// discarded together, so a failed totals step leaves every old result and
// the stage flag as they were.
#include "calc/frame/CalcRun.h"
#include "calc/frame/ResultCommit.h"
#include "core/StoredClasses.h"
#include "cost/initial/clsCalcTotalCost.h"
#include "cost/running/clsCalcRunningCost.h"

class RunningCostRun : public CalcEngine {
public:
    static constexpr const char* kCaption = "ランニングコスト計算";
    // ops: the commit's file operations (tests); notices: where the run's
    // remarks go (see clsCalcRunningCost).
    explicit RunningCostRun(ResultFileOps* ops = nullptr, RunNotices* notices = nullptr);
    ~RunningCostRun() override;

    int16_t GetGaugeCount() override;
    bool Calc(CalcProgress& progress, int16_t maximum, int16_t& position) override;
    bool FixResultFiles(bool ok) override;
    // The running-cost engine of the last run: its figures before pricing.
    const clsCalcRunningCost& Engine() const { return engine_; }

private:
    ResultCommit commit_;
    // Systems charged on a stored class that today's master does not give
    // their pair: said once the results are in place, as the open said it.
    std::vector<StoredClassDifference> classes_;
    clsCalcRunningCost engine_;
    clsCalcTotalCost totals_;
};
