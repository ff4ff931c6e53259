/*
 * Runs the energy engine and then the yearly totals as one calculation with one commit. Calc must
 * come before FixResultFiles, which settles the results of both steps.
 */
#include "cost/running/RunningCostRun.h"

#include "platform/MessageService.h"

// The engine keeps a pointer to commit_, so commit_ must stay declared before engine_.
RunningCostRun::RunningCostRun(ResultFileOps* ops, RunNotices* notices)
    : commit_(clsCalcRunningCost::kTitle, CalcStage{6, -1}, ops), engine_(&commit_, ops, notices), totals_(ops)
{
}

RunningCostRun::~RunningCostRun() = default;

int16_t RunningCostRun::GetGaugeCount() { return int16_t(engine_.GetGaugeCount() + totals_.GetGaugeCount()); }

bool RunningCostRun::Calc(CalcProgress& progress, int16_t maximum, int16_t& position)
{
    classes_ = FindStoredClassDifferences();
    if (!engine_.CalcRunningCost(progress, maximum, position)) return false;
    return totals_.CalcTotalCost(&progress, maximum, position);
}

bool RunningCostRun::FixResultFiles(bool ok)
{
    // The totals wrote only the SOUGOUP temporaries, which the one commit holds.
    engine_.FixResultFiles(ok);
    const bool fixed = commit_.FixResultFiles(ok);
    // Shown only after a successful commit, so the remark never describes discarded results.
    if (fixed && ok && !classes_.empty()) MsgBox(StoredClassRunRemark(classes_), vb::vbExclamation, kCaption);
    return fixed;
}
