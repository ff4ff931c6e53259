#pragma once
// The running-cost engine: reads the conditions, the calendar, the building
// and every plan's systems and equipment once, walks the calculation days
// adding each day's energy to the monthly accumulator, and prices it into
// the plans' temporaries ENERGY, NENFUKA and SOUGOUP. One instance per run.
// Any error ends the run with its text shown critical under the progress
// dialog's title; the temporaries are then discarded by FixResultFiles.
#include "core/SteadyReads.h"
#include "calc/frame/CalcRun.h"
#include "calc/frame/ResultCommit.h"
#include "cost/initial/RunNotices.h"
#include "cost/running/AnnualEnergy.h"
#include "cost/running/DayModeSteps.h"
#include "cost/running/AnnualLoadDay.h"
#include "cost/running/RunningCostModel.h"

#include <array>
#include <optional>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace dao {
class Database;
class Recordset;
}  // namespace dao
class clsCalcKeisuu;

class clsCalcRunningCost : public CalcEngine {
public:
    static constexpr const char* kTitle = "【ランニングコスト計算】";
    // The plan results, in commit order.
    static constexpr const char* kResults[] = {"ENERGY.WK", "NENFUKA.WK", "SOUGOUP.WK"};

    // shared: the commit of the whole run (the totals' results join it and
    // its owner commits once); without it the engine commits its own.
    // notices: where a run's remarks go (the load the day's mode left
    // uncharged), cleared at its start; none: not said.
    explicit clsCalcRunningCost(ResultCommit* shared = nullptr, ResultFileOps* ops = nullptr,
                                RunNotices* notices = nullptr);
    ~clsCalcRunningCost() override;

    // The days and the writing, after the check of the energy list's counts
    // against a current estimate.
    int16_t GetGaugeCount() override;
    // True when every calculation day was done and the results written to
    // the temporaries; False on a stop or a failure (already shown).
    bool CalcRunningCost(CalcProgress& dialog, int16_t maximum, int16_t& position);
    bool Calc(CalcProgress& progress, int16_t maximum, int16_t& position) override
    {
        return CalcRunningCost(progress, maximum, position);
    }
    // Commits or discards the engine's own commit; with a shared commit its
    // owner does that and this returns ok.
    bool FixResultFiles(bool ok) override;

    // Everything the day loop reads, from WorkDir and the open master: the
    // conditions and calendar, the building, the rooms and each existing
    // plan's systems, patterns and equipment. Errors raise.
    void ReadModel(dao::Database& master, const clsCalcKeisuu& keisuu);
    const RunningCostModel& Model() const { return model_; }
    const TukiEnergyTable& Energy() const { return energy_; }
    // By the annual method, per plan: the loads the units could serve and
    // what the day's mode left uncharged over the year.
    const std::array<PlanDayLoad::ModeLoads, kPlanCount>& ModeYear() const { return modeYear_; }
    // The same holder by holder, and those whose uncharged load is told
    // (UnchargedHolders), as the run keeps them in ENERGY.
    using HolderYear = std::map<std::pair<int, int>, PlanDayLoad::ModeLoads>;
    const std::array<HolderYear, kPlanCount>& HolderModeYear() const { return holderYear_; }
    const std::array<std::vector<UnchargedHolder>, kPlanCount>& Uncharged() const { return uncharged_; }
    // Their days, on which the steps are tried.
    const std::array<std::map<std::pair<int, int>, HolderYearDays>, kPlanCount>& HolderDays() const
    {
        return holderDays_;
    }

private:
    struct Tables;
    void ReadKeisanJyouken(dao::Database& master, const clsCalcKeisuu& keisuu);
    void ReadShituYouto(int houiID, const clsCalcKeisuu& keisuu);
    void ReadBuilding();
    void MakeShituList();
    void PreparePlan(int plan, Tables& tables, const clsCalcKeisuu& keisuu);
    void MakeKeitouList(int plan, int16_t keitouFile, int16_t maxfuka2File, const clsCalcKeisuu& keisuu);
    // A combined plan's split of the main heat source's design loads.
    void ReadHeiyouFuka(int plan, int16_t maxfuka2File);
    void MakeShituKeitouList(int plan);
    void ReadRccbList(int plan, Tables& tables);
    bool CalcNenkan(CalcProgress& dialog, int16_t maximum, int16_t& position, const clsCalcKeisuu& keisuu);
    // The annual heat-load method: climate, every room on every day, sums,
    // listings, monthly load totals and the day's energy.
    bool CalcNenkanFuka(CalcProgress& dialog, int16_t maximum, int16_t& position, const clsCalcKeisuu& keisuu);

    ResultCommit own_;
    ResultCommit* commit_;
    // The reads of the run's checks, kept from the count of its steps to
    // their end: each file is judged once a run.
    std::optional<SteadyReads> steady_;
    RunningCostModel model_;
    std::string regionName_;  // the project's climate region, as the maintenance program lists it
    TukiEnergyTable energy_{};
    std::array<PlanDayLoad::ModeLoads, kPlanCount> modeYear_{};
    std::array<HolderYear, kPlanCount> holderYear_{};
    // The same holders' days, to try the steps that charge what they left.
    std::array<std::map<std::pair<int, int>, HolderYearDays>, kPlanCount> holderDays_{};
    std::array<std::vector<UnchargedHolder>, kPlanCount> uncharged_{};
    // The names of the kinds of the systems' own heat-source units, by code,
    // as the master reads them when the run begins: the day's-mode notice
    // calls the units by them.
    std::map<std::string, std::string> unitNames_;
    RunNotices* notices_ = nullptr;
};
