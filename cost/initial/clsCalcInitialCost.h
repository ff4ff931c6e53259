#pragma once
// The initial-cost engine: for every plan, for its main and then its sub
// heat-source system, the bill of materials of the system's equipment set
// filled by twelve phases in a fixed order, then the plan's construction-type
// totals and comparison figures, all written to the plan's temporaries. One
// instance per run; FixResultFiles commits the five results and NETUYOU of
// every plan together (stage 5 done, 6 not done) or discards them.
//
// A phase with a title handles its own errors: the message shows under that
// title with the exclamation icon, the phase ends with what it added and the
// run goes on (a failed heat-source phase ends its system). Any other error,
// among them every failure to write a result (the data writing and the
// construction-type totals), leaves Calc: the run frame reports it and
// nothing is committed.
#include "calc/frame/CalcRun.h"
#include "calc/frame/ResultCommit.h"
#include "core/SteadyReads.h"
#include "core/modFileBukken.h"
#include "cost/initial/InitialResultWriter.h"
#include "cost/initial/InitialWorkData.h"
#include "cost/initial/RunNotices.h"
#include "cost/initial/clsInitialBuzai.h"

#include <array>
#include <optional>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace dao {
class Database;
}
class clsCalcKeisuu;
class ShituStoreyRecords;
struct UncountedUnit;
struct InitialMasterTables;
namespace initialcost {
class PlanSources;
}

class clsCalcInitialCost : public CalcEngine {
public:
    static constexpr const char* kTitle = "【イニシャルコスト計算】";
    // What the progress shows while the run only lists, before each plan's phases.
    static constexpr const char* kListingText = "機器台数の確認";
    static constexpr int kPhaseCount = 12;
    // The plan results, in commit order ("SYUKIKI.WK" goes after SYUKIKIC,
    // only for a plan that has none yet).
    static constexpr const char* kResults[] = {"INITIAL.WK", "RCCBLIST.WK", "SOUGOUP.WK", "SYUKIKIC.WK",
                                               "COSTJYOP.WK", "NETUYOU.WK"};

    // notices: where the run's notices go (kept by the caller); ops: the
    // commit's file operations (tests).
    explicit clsCalcInitialCost(RunNotices* notices = nullptr, ResultFileOps* ops = nullptr);
    ~clsCalcInitialCost() override;

    // 1, plus per existing plan 1 and 12 for each defined heat-source system.
    int16_t GetGaugeCount() override;
    // True when every existing plan was calculated to its end; False for a
    // stop or a project without plans.
    bool CalcInitialCost(CalcProgress& dialog, int16_t maximum, int16_t& position);
    bool Calc(CalcProgress& progress, int16_t maximum, int16_t& position) override
    {
        return CalcInitialCost(progress, maximum, position);
    }
    bool FixResultFiles(bool ok) override;

    // What the run would now list in each plan's RCCBLIST (by plan - 1;
    // empty for a plan the project lacks), made by its own phases with
    // nothing written: no line priced into a file, no temporary, no total.
    // For the running cost, which has checked the inputs the two runs share
    // (the coefficients, MAXFUKA2, NETUYOU) and the stored models; those
    // only this run reads (MAXFUKA1, KUUYOU, the cost conditions' rates) are
    // checked here. Raises where the run would fail; False on a stop. The
    // progress shows each plan's systems and phases under the caller's title.
    bool ListEnergyUsers(CalcProgress& dialog, int16_t maximum, int16_t& position, std::array<std::string, 3>& lists);
    // The gauge steps ListEnergyUsers takes: 12 for each defined heat-source system.
    static int16_t ListingGaugeCount();

    // What leaving units out takes with it: the estimate's lines priced
    // with the units counted and not without them (Gone: "開放式冷却塔 1台
    // (1,200,000円)"), and those priced smaller without them (Fewer: "機器基礎
    // 60 → 44m2 (400,000円減)"), each with its quantities and yen as the
    // breakdown shows them, in the order the estimate prices them.
    // Lump sums (式) count as lines: "搬入据付費 1式 (300,000円)", and
    // priced smaller "電気設備工事 (120,000円減)". Total: what the
    // estimate of the system loses in all, the units' own lines included.
    struct LeftOutWith {
        std::vector<std::string> Gone, Fewer;
        double Total = 0;
        bool Empty() const { return Gone.empty() && Fewer.empty(); }
        // Nothing lost at all: nothing to say.
        bool Nothing() const { return Empty() && Total < 0.5; }
    };
    // Set against each other by line name (the quantities of a name summed
    // over its models), the units' own lines (`own`) aside.
    static LeftOutWith CompareLines(const std::vector<PricedLine>& counted, const std::vector<PricedLine>& priced,
                                    const std::vector<std::string>& own);
    // What leaving the plan's units out (none in F15/F16, or a model with no
    // units) leaves out with them, for each system (0 main, 1 sub): the
    // estimate with those units counted (one unit each, of its model, or of
    // the kind's first where it has none) set against the estimate as it
    // stands. Made by the run's own phases with nothing written; empty when
    // no unit of the plan is left out, or when it cannot be made (the runs
    // name what they cannot read).
    static std::array<LeftOutWith, 2> LeftOutWithUnits(int plan);
    // What a run says of them: "水冷チラーが計上されていないため、開放式冷却塔 1台
    // (1,200,000円)・冷却水ポンプ 2台 (800,000円)も計上されていません。機器基礎
    // 60 → 44m2 (400,000円減)に減っています。見積は合わせて 12,345,000円少なくなっています。".
    static std::string LeftOutWithText(const std::vector<std::string>& units, const LeftOutWith& with);
    // What the runs say of the plan's units left out, as the estimate's and
    // the running cost's notices say it: each unit by its kind and place
    // (Where) with why (What, UncountedText), then, for each system whose
    // units take more with them, what goes with them (Where "熱源機器" or
    // "空調機", What LeftOutWithText). Empty where no unit is left out.
    struct LeftOutSaid {
        int System = 1;  // 1 main, 2 sub
        std::string Where, What;
    };
    static std::vector<LeftOutSaid> LeftOutSays(int plan);
    // Everything the plan's estimate leaves out, as its run names it: what
    // its phases say of the plan (each unit left out with why, a humidifier
    // no unit can carry, …) and what goes with its units left out, made by
    // the run's own phases with nothing written. Empty where the estimate
    // leaves nothing out; where the phases cannot run (the runs name what
    // they cannot read), the units alone with the run that says the rest
    // (System 0).
    static std::vector<RunNotices::Notice> LeftOutNotices(int plan);

    // Called after each step of a system with the step (0-11) and the
    // system's bill of materials as it stands.
    std::function<void(int step, const clsInitialBuzai& buzai)> AfterStep;
    // A run made only to see what it would write shows no box: a phase's
    // error is the estimate's own run to show.
    bool Quiet = false;

    const InitialWorkData& Data() const { return data_; }
    // The piping groups' largest losses of the plan's systems (by system - 1).
    const std::vector<InitialWorkData::HaikanKeitouData>& Haikan() const { return haikan_; }

private:
    // The codes of the categories each system of the plan just calculated
    // priced, as they stood after its last phase before the writing.
    using PricedCodes = std::array<std::set<std::string>, 2>;
    // The detail lines each system of the plan priced, by system - 1.
    using PricedLines = std::array<std::vector<PricedLine>, 2>;
    // Lists plan `plan` alone, with its units left out counted when `standIns`;
    // what the listing's phases said of the plan goes to `said`, where given.
    static bool ListPricedCodes(int plan, bool standIns, PricedCodes& codes, PricedLines& lines,
                                std::vector<RunNotices::Notice>* said = nullptr);
    // LeftOutWithUnits on the lines the estimate prices as it stands (`priced`).
    static std::array<LeftOutWith, 2> LeftOutWithUnits(int plan, const std::vector<UncountedUnit>& units,
                                                       const PricedLines& priced);
    // Names what the plan's units left out take with them (after the plan
    // was calculated, `priced` the lines it priced).
    void NameLeftOutWithUnits(const PricedLines& priced);
    // A row left out counted for the listing of what goes with it: its model
    // and units, by (KUUYOU, record); none when the row is as stored.
    bool StandIn(bool airSide, int32_t record, double& model, double& count) const;
    // How a row of a unit left out is counted in that listing: as it was
    // when the page left it out, where its record keeps that (Model, Count);
    // else one unit of its own model, or of the kind's first (Model 0).
    struct StandInRow {
        int Netugen = 0;
        double Model = 0, Count = 1;
        bool NoModel = false;
    };
    static std::map<std::pair<bool, int32_t>, StandInRow> StandInRows(int plan, dao::Database& master);

    // The open files of the plan being calculated.
    struct PlanFiles {
        std::unique_ptr<WorkFileHandle> System, Keitou, Heimenz3, Heimenz4, Maxfuka2, Netuyou, Kuuyou;
        std::unique_ptr<WorkFileHandle> Initial, SougouP, Syukikic, RccbList, CostJyoP;
    };
    // What a phase is given besides the engine.
    struct PhaseArgs {
        CalcProgress& Dialog;
        int SystemType;
        std::vector<InitialWorkData::HaikanKeitouData>& Haikan;  // by system - 1
    };
    // One step of a system: the progress text, the title of its own error
    // handling (none: its errors end the run) and the procedure; False from
    // step 0 is a stop, from step 1 the end of the system.
    struct Phase {
        const char* Text;
        const char* Title;
        bool (clsCalcInitialCost::*Run)(PhaseArgs&);
    };
    static const std::array<Phase, kPhaseCount> kPhases;

    // Every plan, with the master, the coefficients and the rooms read.
    bool CalcPlans(CalcProgress& dialog, int16_t maximum, int16_t& position);
    bool CalcPlan(CalcProgress& dialog, int16_t maximum, int16_t& position);
    bool RunPhase(const Phase& phase, PhaseArgs& args);
    void WriteSougouP();
    // The plan's lump-sum lines, as its totals add them, after each
    // system's detail lines in lines_.
    void AddLumpSumsToLines();
    std::string PlanName(const char* base) const;
    // Something the run leaves out without failing, under the current plan and system.
    void AddNotice(const std::string& where, const std::string& what);

    // ---- phases ----
    bool ReadData(PhaseArgs& a);
    bool NetugenKiki(PhaseArgs& a);
    bool Kuuchouki(PhaseArgs&)
    {
        CalcKuuchouki();
        return true;
    }
    bool Reikyakutou(PhaseArgs& a);
    bool SonotaKiki(PhaseArgs& a);
    bool RendouShizai(PhaseArgs& a);
    bool FutaiKouji(PhaseArgs& a);
    bool Haikan(PhaseArgs& a);
    bool Pump(PhaseArgs& a);
    bool Duct(PhaseArgs& a);
    bool Kashitsuki(PhaseArgs& a);
    // What the piping and humidifier phases read, from the plan being calculated.
    initialcost::PlanSources Sources();
    bool DataWrite(PhaseArgs& a)
    {
        WriteInitial(a.Dialog);
        return true;
    }
    bool CalcNetugenKiki(int systemType);
    void CalcKuuchouki();
    // A row of KUUYOU serving a system whose own heat-source units are all
    // left out (InitialWorkData::SourcelessSystems): by its system, or by
    // its room's.
    bool ServedBySourceless(const KuuyouRecord& r) const;
    void WriteInitial(CalcProgress& dialog);
    // The thermal-storage figures of NETUYOU record 1 from the chosen units'
    // capacity sum (kW).
    // The tank's volume, m³, as written to NETUYOU record 1.
    int32_t RecalcChikunetu(double capacitySum);
    // NETUYOU record 1 as a system without a tank holds it.
    void ClearChikunetu();
    void CalcKoujiGoukei();
    InitialResultWriter Writer();

    ResultCommit commit_;
    // The reads of the run's checks, kept from the count of its steps to
    // their end: each file is judged once a run.
    std::optional<SteadyReads> steady_;
    // Where the run's notices go: the caller's, or its own, so that what a
    // plan's estimate leaves out is recorded with its totals either way.
    std::unique_ptr<RunNotices> ownNotices_;
    RunNotices* notices_;
    std::array<bool, 3> plans_{};
    std::array<bool, 3> newSyukiki_{};  // plans without an edited main-equipment text

    InitialWorkData data_;
    clsInitialBuzai buzai_;
    dao::Database* master_ = nullptr;
    InitialMasterTables* tables_ = nullptr;
    const clsCalcKeisuu* keisuu_ = nullptr;
    ShituStoreyRecords* storeys_ = nullptr;  // the storeys of rooms whose storeys differ, for the run
    PlanFiles* files_ = nullptr;
    int16_t maxfuka1_ = 0;  // MAXFUKA1.WK$, open for the whole run
    std::vector<InitialWorkData::HaikanKeitouData> haikan_;
    int onlyPlan_ = 0;        // a listing of this plan alone (0: every plan)
    bool standIns_ = false;   // the listing counts the units left out (StandIn)
    PricedCodes priced_;      // of the plan being calculated, by system - 1
    PricedLines lines_;       // likewise
    // With standIns_: the rows of the plan's units left out, by (KUUYOU, record).
    std::map<std::pair<bool, int32_t>, StandInRow> standInRows_;
    // Listing only: each plan's RCCBLIST records, by plan - 1.
    std::array<std::vector<RccbListRecord>, 3>* listings_ = nullptr;
};
