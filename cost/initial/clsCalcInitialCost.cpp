#include "cost/initial/clsCalcInitialCost.h"

#include "base/ByteLength.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "calc/capacity/ChosenModels.h"
#include "calc/capacity/UnitPlace.h"
#include "calc/loads/LoadRecords.h"
#include "core/StageSteps.h"
#include "core/CalcProgress.h"
#include "core/ClimateRegion.h"
#include "core/MasterReads.h"
#include "core/DesignCopies.h"
#include "core/FloorList.h"
#include "core/ProjectFile.h"
#include "core/StoredClasses.h"
#include "core/clsCalcKeisuu.h"
#include "core/modFileMaster.h"
#include "core/modGlobal.h"
#include "core/records/NumberFields.h"
#include "cost/initial/BuzaiEntries.h"
#include "cost/initial/DuctPhase.h"
#include "cost/initial/HaikanPhase.h"
#include "cost/initial/KashitsukiPhase.h"
#include "cost/initial/NetugenSystemBuzai.h"
#include "cost/initial/PlanSources.h"
#include "cost/initial/PumpPhase.h"
#include "cost/initial/RunNotices.h"
#include "cost/initial/SystemsLeftOut.h"
#include "cost/initial/StoredModels.h"
#include "cost/initial/SupplementPhases.h"
#include "cost/initial/WholeInputs.h"
#include "cost/initial/clsCalcTotalCost.h"
#include "platform/MessageService.h"
#include "platform/dao.h"

#include <algorithm>
#include <set>
#include <cstring>

namespace {

using modCalcFuka::Fail;

std::string Work(const std::string& name) { return App().WorkDir + name; }

// A result of an earlier calculation that the run cannot do without.
std::unique_ptr<WorkFileHandle> OpenInput(const std::string& name)
{
    if (!fileio::Exists(Work(name))) {
        // A run's result is missing, or not made yet where its run does not stand.
        std::string bare = name;
        if (ResultFileStage(bare) < 0 && !bare.empty()) bare.pop_back();
        if (const int stage = ResultFileStage(bare); stage >= 0) throw VrkError(MissingResultFileText(Work(name), stage));
        Fail("ファイルが見つかりません。", name);
    }
    return std::make_unique<WorkFileHandle>(Work(name), true);
}

// A plan's temporary that starts as a copy of its result, so that the
// fields this run does not write are carried over; of a file of a fixed length,
// nothing past it (records a damaged file holds beyond its own).
std::unique_ptr<WorkFileHandle> OpenCopy(const std::string& resultName, std::size_t length = 0)
{
    const std::string temporary = ResultCommit::TemporaryPath(resultName);
    if (fileio::Exists(Work(resultName))) {
        std::string bytes = fileio::ReadAll(Work(resultName));
        if (length > 0 && bytes.size() > length) bytes.resize(length);
        fileio::ReplaceFile(temporary, bytes);
    }
    return std::make_unique<WorkFileHandle>(temporary, false);
}

// The plan's totals start as a copy of the earlier ones, which hold the
// staff and comparison entries the windows made. This run remakes them: one
// that cannot be read whole starts anew with those entries that still read
// (the totals are made again from the new estimate).
std::unique_ptr<WorkFileHandle> OpenSougouPCopy(const std::string& resultName, int plan)
{
    if (NotWholeInput(WholeInput::SougouP, plan).empty() || !fileio::Exists(Work(resultName)))
        return OpenCopy(resultName);
    std::string bytes = fileio::ReadAll(Work(resultName));
    bytes.resize(sizeof(SougouPRecord), ' ');
    SougouPRecord old, r;
    std::memcpy(&old, bytes.data(), sizeof old);
    for (std::size_t g = 0; g < 2; ++g)
        for (std::size_t i = 0; i < 4; ++i) {
            r.Seinou[g][i].Text = old.Seinou[g][i].Text;
            if (IsNumberField(old.Seinou[g][i].Hyouka)) r.Seinou[g][i].Hyouka = old.Seinou[g][i].Hyouka;
        }
    if (IsNumberField(old.SougouHyouka)) r.SougouHyouka = old.SougouHyouka;
    const double mode = IsNumberField(old.JininMode) ? old.JininMode.Value() : -1;
    if (mode == 0 || mode == 1 || mode == 2) r.JininMode = old.JininMode;
    if (mode == 1 && IsNumberField(old.Jinin) && old.Jinin.Value() >= 0) r.Jinin = old.Jinin;
    if (mode == 2 && IsNumberField(old.JinkenHi) && old.JinkenHi.Value() >= 0) r.JinkenHi = old.JinkenHi;
    recordfield::ScrubControlBytes(reinterpret_cast<char*>(&r), sizeof r);
    const std::string temporary = ResultCommit::TemporaryPath(resultName);
    fileio::ReplaceFile(temporary, RecordImage(r));
    return std::make_unique<WorkFileHandle>(temporary, false);
}

std::unique_ptr<WorkFileHandle> OpenNew(const std::string& resultName)
{
    return std::make_unique<WorkFileHandle>(ResultCommit::TemporaryPath(resultName), false);
}

// The codes of the bill's categories with a quantity above 0.
std::set<std::string> PricedCategories(clsInitialBuzai& buzai)
{
    std::vector<std::string> codes;
    const int current = buzai.GetBuzaiIndex();
    for (int i = 0; i < buzai.GetBuzaiCount(); ++i) {
        buzai.SetBuzaiIndex(i);
        codes.push_back(buzai.GetBuzaiCode());
    }
    if (current >= 0) buzai.SetBuzaiIndex(current);
    std::set<std::string> priced;
    for (const std::string& code : codes) {
        bool any = false;
        initialcost::ForEachEntry(buzai, code, false, [&](int, double q) { any = any || q > 0; });
        if (any) priced.insert(code);
    }
    return priced;
}

// The category's name in the master; its code where the master has none.
std::string BunruiName(dao::Recordset& bunrui, const std::string& code)
{
    try {
        bunrui.SetIndex("MainKey");
        bunrui.Seek("=", {dao::Value(code)});
        if (!bunrui.NoMatch() && !bunrui.Get("BunruiName").IsNull()) {
            const std::string name = Trim(bunrui.Get("BunruiName").ToString());
            if (!name.empty()) return name;
        }
    } catch (const dao::Error&) {
    }
    return code;
}

// The uncounted units of the plan, by system - 1, by category.
std::array<std::vector<std::string>, 2> LeftOutCodes(const std::vector<UncountedUnit>& units)
{
    std::array<std::vector<std::string>, 2> codes;
    for (const UncountedUnit& u : units) {
        if (u.Netugen != 1 && u.Netugen != 2) continue;
        std::vector<std::string>& list = codes[std::size_t(u.Netugen - 1)];
        if (std::find(list.begin(), list.end(), u.Code) == list.end()) list.push_back(u.Code);
    }
    return codes;
}

}  // namespace

const std::array<clsCalcInitialCost::Phase, clsCalcInitialCost::kPhaseCount> clsCalcInitialCost::kPhases = {{
    {"データ読込", nullptr, &clsCalcInitialCost::ReadData},
    {"熱源機器", "熱源機", &clsCalcInitialCost::NetugenKiki},
    {"空調機", "空調機", &clsCalcInitialCost::Kuuchouki},
    {"配管", "配管", &clsCalcInitialCost::Haikan},
    {"冷却塔", "冷却塔", &clsCalcInitialCost::Reikyakutou},
    {"ポンプ", "ポンプ", &clsCalcInitialCost::Pump},
    {"ダクト", "ダクト", &clsCalcInitialCost::Duct},
    {"加湿器", nullptr, &clsCalcInitialCost::Kashitsuki},
    {"その他機器", "その他機器", &clsCalcInitialCost::SonotaKiki},
    {"連動資材", "連動資材", &clsCalcInitialCost::RendouShizai},
    {"付帯工事", "付帯工事", &clsCalcInitialCost::FutaiKouji},
    // A result half written is no result: its errors end the run, which then commits nothing.
    {"データ書込", nullptr, &clsCalcInitialCost::DataWrite},
}};

clsCalcInitialCost::clsCalcInitialCost(RunNotices* notices, ResultFileOps* ops)
    : commit_(kTitle, {5, 6}, ops),
      ownNotices_(notices ? nullptr : std::make_unique<RunNotices>()),
      notices_(notices ? notices : ownNotices_.get())
{
    bool exists[3];
    for (int p = 1; p <= 3; ++p) {
        exists[p - 1] = plans_[std::size_t(p - 1)] = ExistsPlan(p);
        newSyukiki_[std::size_t(p - 1)] = exists[p - 1] && !fileio::Exists(Work(GetPlanFileName("SYUKIKI.WK", p)));
    }
    for (const char* name : kResults) {
        commit_.AddPlanResults(name, exists);
        if (std::string(name) == "SYUKIKIC.WK")
            for (int p = 1; p <= 3; ++p)
                commit_.AddResult(GetPlanFileName("SYUKIKI.WK", p), newSyukiki_[std::size_t(p - 1)]);
    }
}

clsCalcInitialCost::~clsCalcInitialCost() = default;

std::string clsCalcInitialCost::PlanName(const char* base) const { return GetPlanFileName(base, data_.CurrentPlan); }

int16_t clsCalcInitialCost::GetGaugeCount()
{
    // What the count reads is kept for the run's checks.
    return CountSteadily(steady_, [this] {
        int count = 1 + ListingGaugeCount();
        for (int p = 1; p <= 3; ++p) count += ExistsPlan(p) ? 1 : 0;
        return int16_t(count);
    });
}

bool clsCalcInitialCost::FixResultFiles(bool ok) { return commit_.FixResultFiles(ok); }

bool clsCalcInitialCost::CalcInitialCost(CalcProgress& dialog, int16_t maximum, int16_t& position)
{
    // What the count of steps and the checks read is kept to the run's end:
    // the classes stored and what a unit left out takes with it are judged
    // on the same reads.
    const SteadyRun run{steady_};
    dialog.SetMessageTitle(kTitle);
    dialog.SetMessage("処理中");
    dialog.DrawGauge(maximum, position);
    if (dialog.StopStatus()) return false;

    // Priced from heat loads or capacities that are not whole (or missing
    // once made), the estimate would look finished with units missing or
    // counted twice.
    std::set<int64_t> unitKinds;
    const bool checked = CheckSteadily(steady_, dialog, [&] {
        // A commit of this run that a kill cut short is finished before the
        // inputs are looked at: half moved, they would look missing.
        commit_.DeleteLeftovers();
        for (int p = 1; p <= 3; ++p) {
            const std::string syukiki = GetPlanFileName("SYUKIKI.WK", p);
            newSyukiki_[std::size_t(p - 1)] = plans_[std::size_t(p - 1)] && !fileio::Exists(Work(syukiki));
            commit_.SetCommit(syukiki, newSyukiki_[std::size_t(p - 1)]);
        }
        // A storey the building does not have is never counted: named before the results it would have fed.
        RefuseFloorRowsPastBuilding();
        // The design it and the runs before it read is read whole or named,
        // never as blanks; before the results made from it.
        RequireWholeDesignForRun(5);
        RequireWholeInputs({WholeInput::CalcKeis, WholeInput::Maxfuka1, WholeInput::Maxfuka2, WholeInput::Netuyou,
                            WholeInput::Kuuyou});
        // The construction rates of the cost conditions.
        if (const std::string path = NotWholeCostJyoForEstimate(); !path.empty())
            throw VrkError(NotWholeInputText(WholeInput::CostJyo, path));
        if (notices_) notices_->Clear();
        // Never priced as another model than the one chosen, whoever started the run.
        if (const std::string refusal = StoredModelsRefusal(&unitKinds); !refusal.empty()) throw VrkError(refusal);
        // Humidifiers are never priced on a steam source the plan's heat source cannot give.
        if (const std::string refusal = SteamSourceRefusal(); !refusal.empty()) throw VrkError(refusal);
    });
    if (!checked || dialog.StopStatus()) return false;
    // A refusal of a model's figure names this run as the one that first takes
    // it, but for the kinds the capacity run chose models of.
    const CapacityRunKinds chosenKinds(std::move(unitKinds));
    if (notices_) {
        // Priced on the class the project stores, as the open said; the run says so too.
        std::vector<StoredClassDifference> differences = FindStoredClassDifferences();
        std::erase_if(differences, [this](const StoredClassDifference& d) { return !plans_[std::size_t(d.Plan - 1)]; });
        if (!differences.empty()) notices_->AddRemark(StoredClassRunRemark(differences));
    }
    if (!CalcPlans(dialog, maximum, position)) return false;
    // Nor on results computed on master values since changed: judged after
    // the checks that name a value's own fault, before the commit.
    RequireMasterReadsHeld(5);
    return true;
}

int16_t clsCalcInitialCost::ListingGaugeCount()
{
    // The systems counted are read whole or named (the run's window shows it).
    RequireWholeDesignCopies({DesignCopy::System});
    int count = 0;
    for (int p = 1; p <= 3; ++p) {
        if (!ExistsPlan(p)) continue;
        WorkFileHandle system(Work(GetPlanFileName("SYSTEM.WK", p)), true);
        for (int32_t i : {SystemRecords::NetugenMain, SystemRecords::NetugenSub}) {
            NetugenSystemRecord r;
            GetNetugenSystemRec(system, i, r);
            if (r.NetugenSystemKubunID.Int() != 0) count += kPhaseCount;
        }
    }
    return int16_t(count);
}

bool clsCalcInitialCost::ListEnergyUsers(CalcProgress& dialog, int16_t maximum, int16_t& position,
                                         std::array<std::string, 3>& lists)
{
    RequireWholeInputs({WholeInput::Maxfuka1, WholeInput::Kuuyou});
    if (const std::string path = NotWholeCostJyoForEstimate(); !path.empty())
        throw VrkError(NotWholeInputText(WholeInput::CostJyo, path));
    dialog.SetMessage(kListingText);
    std::array<std::vector<RccbListRecord>, 3> records;
    bool listed = false;
    {
        struct Listing {
            clsCalcInitialCost& e;
            ~Listing() { e.listings_ = nullptr; }
        } scope{*this};
        newSyukiki_.fill(false);
        listings_ = &records;
        // Without a plan there is nothing to list (CalcPlans tells only a run that went to its end).
        listed = std::none_of(plans_.begin(), plans_.end(), [](bool p) { return p; }) ||
                 CalcPlans(dialog, maximum, position);
    }
    for (std::size_t p = 0; p < 3; ++p) {
        lists[p].clear();
        for (const RccbListRecord& r : records[p]) lists[p] += RecordImage(r);
    }
    return listed;
}

bool clsCalcInitialCost::CalcPlans(CalcProgress& dialog, int16_t maximum, int16_t& position)
{
    // The coefficient store reads the master itself: before the run holds it.
    clsCalcKeisuu keisuu;
    dao::Database master = OpenMaster();
    InitialMasterTables tables;
    tables.Open(master);
    ShituStoreyRecords storeys(master, keisuu);
    master_ = &master;
    tables_ = &tables;
    keisuu_ = &keisuu;
    storeys_ = &storeys;
    struct Release {
        clsCalcInitialCost& e;
        ~Release()
        {
            e.master_ = nullptr, e.tables_ = nullptr, e.keisuu_ = nullptr, e.files_ = nullptr, e.storeys_ = nullptr;
        }
    } release{*this};

    data_.ReadCostJouken(keisuu);
    {
        std::unique_ptr<WorkFileHandle> rooms = OpenInput("HEIMENZ1.WK$");
        WorkFileHandle lines(Work("HEIMENZ2.WK$"), true);
        data_.ReadShituList(*rooms, lines);
    }
    const std::unique_ptr<WorkFileHandle> maxfuka1 = OpenInput("MAXFUKA1.WK$");
    maxfuka1_ = *maxfuka1;

    bool result = false;
    for (int n = 1; n <= 3; ++n) {
        if (dialog.StopStatus()) return false;
        if (!plans_[std::size_t(n - 1)] || (onlyPlan_ != 0 && n != onlyPlan_)) continue;
        data_.CurrentPlan = int16_t(n);
        priced_ = {};
        lines_ = {};
        standInRows_.clear();
        if (standIns_) standInRows_ = StandInRows(n, master);
        // What the plan's last estimate priced tells the models the project uses.
        tables.Last = ReadLastEstimate(master, n);
        {
            PlanFiles plan;
            plan.System = std::make_unique<WorkFileHandle>(Work(PlanName("SYSTEM.WK")), true);
            plan.Keitou = std::make_unique<WorkFileHandle>(Work(PlanName("KEITOU.WK")), true);
            plan.Heimenz3 = std::make_unique<WorkFileHandle>(Work(PlanName("HEIMENZ3.WK")), true);
            plan.Heimenz4 = std::make_unique<WorkFileHandle>(Work(PlanName("HEIMENZ4.WK")), true);
            plan.Maxfuka2 = OpenInput(PlanName("MAXFUKA2.WK"));
            plan.Kuuyou = OpenInput(PlanName("KUUYOU.WK"));
            if (listings_) {
                plan.Netuyou = OpenInput(PlanName("NETUYOU.WK"));
            } else {
                // Record 1 of NETUYOU is rewritten in the copy, which the commit puts in place.
                plan.Netuyou = OpenCopy(PlanName("NETUYOU.WK"));
                plan.Initial = OpenNew(PlanName("INITIAL.WK"));
                plan.SougouP = OpenSougouPCopy(PlanName("SOUGOUP.WK"), n);
                plan.Syukikic = OpenNew(PlanName("SYUKIKIC.WK"));
                plan.RccbList = OpenNew(PlanName("RCCBLIST.WK"));
                plan.CostJyoP = OpenCopy(PlanName("COSTJYOP.WK"), sizeof(CostJyoukenPlanRecord));
            }
            files_ = &plan;
            result = CalcPlan(dialog, maximum, position);
            files_ = nullptr;
        }
        if (!result) break;
        if (!listings_ && notices_) NameLeftOutWithUnits(lines_);
        if (newSyukiki_[std::size_t(n - 1)])
            fileio::ReplaceFile(ResultCommit::TemporaryPath(PlanName("SYUKIKI.WK")),
                                fileio::ReadAll(ResultCommit::TemporaryPath(PlanName("SYUKIKIC.WK"))));
    }
    return result;
}

bool clsCalcInitialCost::RunPhase(const Phase& phase, PhaseArgs& args)
{
    try {
        return (this->*phase.Run)(args);
    } catch (const UnusableCoefficientError&) {
        // Refused whole, as a blank master value is: never priced with a phase left out.
        throw;
    } catch (const MissingClimateRegionError&) {
        // A storage tank or the storeys of a multi-storey row are worked out
        // on the region's climate: without it the run is refused whole, never
        // priced with a phase left out.
        throw;
    } catch (const initialcost::MasterValueError& e) {
        // Named with the plan and system, then on to the run's own failure.
        FailMasterValueAt(
            e, "プラン" + std::to_string(data_.CurrentPlan) + " " + (data_.CurrentSystem == 2 ? "ｻﾌﾞ" : "ﾒｲﾝ"));
    } catch (const CategoryOutsideSetError& e) {
        // Left out as any failure of the phase is, with its cause and the keeper's step.
        if (!phase.Title) throw;
        if (!Quiet) MsgBox(e.what(), vb::vbExclamation, phase.Title);
        AddNotice(phase.Title, e.Notice());
        return false;
    } catch (const std::exception& e) {
        if (!phase.Title) throw;
        if (!Quiet) MsgBox(e.what(), vb::vbExclamation, phase.Title);
        // The estimate goes on without what the phase had still to add.
        AddNotice(phase.Title, phase.Run == &clsCalcInitialCost::NetugenKiki
                                   ? "エラーのため、このシステムの機器・配管・ダクトは計上されていません"
                                   : "エラーのため、この工程の残りは計上されていません");
        return false;
    }
}

bool clsCalcInitialCost::CalcPlan(CalcProgress& dialog, int16_t maximum, int16_t& position)
{
    PlanFiles& f = *files_;
    data_.SecchiMensekiSum = 0;
    // The rooms' assignments serve both heat-source systems: read before either.
    data_.ReadShituKeitouList(*f.Heimenz3);
    std::vector<InitialWorkData::HaikanKeitouData>& haikan = haikan_;
    haikan.clear();
    std::string prefix;
    if (!listings_) Writer().ResetCostJyoP();
    // The humidifier phase of the main system looks at the sub system's sources too.
    for (int sys = 1; sys <= 2; ++sys) {
        GetNetugenSystemRec(*f.System, sys, data_.NetugenSystem[std::size_t(sys - 1)]);
        GetKuucyouSystemRec(*f.System, sys + 2, data_.KuucyouSystem[std::size_t(sys - 1)]);
    }
    for (int sys = 1; sys <= 2; ++sys) {
        data_.CurrentSystem = int16_t(sys);
        data_.HoonTosouKingaku[std::size_t(sys - 1)].fill(0);
        data_.HaikanKingaku[std::size_t(sys - 1)].fill(0);
        GetNetugenSystemRec(*f.System, sys, data_.NetugenSystem[std::size_t(sys - 1)]);
        GetKuucyouSystemRec(*f.System, sys + 2, data_.KuucyouSystem[std::size_t(sys - 1)]);
        const int type = data_.NetugenSystem[std::size_t(sys - 1)].NetugenSystemKubunID.Int();
        if (type == 0) continue;
        prefix = (listings_ ? std::string(kListingText) + " " : std::string()) + "プラン" +
                 std::to_string(data_.CurrentPlan) + ", " + (sys == 1 ? "ﾒｲﾝ" : "ｻﾌﾞ") + ": ";
        buzai_ = clsInitialBuzai();
        for (int i = 0; i < 2; ++i)
            data_.ReadNetugenFuka(*f.Maxfuka2, PlanName("MAXFUKA2.WK"), sys, data_.NetugenFuka[std::size_t(i)],
                                  data_.NetugenFukaAve[std::size_t(i)]);
        if (int(haikan.size()) < sys) haikan.resize(std::size_t(sys));

        PhaseArgs args{dialog, type, haikan};
        for (int step = 0; step < kPhaseCount; ++step) {
            dialog.DrawGauge(maximum, position);
            if (dialog.StopStatus()) return false;
            dialog.SetMessage(prefix + kPhases[std::size_t(step)].Text);
            const bool go = RunPhase(kPhases[std::size_t(step)], args);
            if (AfterStep) AfterStep(step, buzai_);
            if (step == kPhaseCount - 2) priced_[std::size_t(sys - 1)] = PricedCategories(buzai_);
            if (step == 0 && !go) return false;
            if (step == 1 && !go) {
                // Nothing else of a system without heat-source units is priced,
                // and no tank an earlier estimate sized for it stays in the
                // capacities' file: what a run from the start would leave.
                if (data_.NetugenSystem[std::size_t(sys - 1)].ChikunetusouTypeID.Value() != 0) ClearChikunetu();
                for (int skipped = 0; skipped < kPhaseCount - 2; ++skipped) AdvanceGaugePosition(position);
                break;
            }
            if (dialog.StopStatus()) return false;
        }
    }
    // The lump sums go with the lines they are taken from: what a unit left
    // out takes with it counts them too.
    AddLumpSumsToLines();
    if (listings_) return true;
    dialog.SetMessage(prefix + "工事合計計算");
    dialog.DrawGauge(maximum, position);
    // The summary records are results too: a failure ends the run.
    CalcKoujiGoukei();
    WriteSougouP();
    // Annual totals made before (by the running cost, or the estimate's view
    // closing) are made again from this estimate, as the view makes them: what
    // the run commits is what the view and the comparisons read, and a look
    // at the view rewrites nothing. Totals never made stay unmade.
    SougouPRecord totals;
    GetSougouPRec(*files_->SougouP, 1, totals);
    if (!totals.NenkanGoukei.IsBlank())
        clsCalcTotalCost::CalcSougou(clsCalcTotalCost::ReadKeisuu(*keisuu_), data_.CurrentPlan, *files_->Initial,
                                     *files_->SougouP);
    return true;
}

void clsCalcInitialCost::AddLumpSumsToLines()
{
    InitialResultWriter writer = Writer();
    const std::array<double, 8> rates = LumpSumRates(*keisuu_);
    const int systems = data_.NetugenSystem[1].NetugenSystemKubunID.Int() != 0 ? 2 : 1;
    for (int s = 1; s <= systems; ++s)
        AddLumpSumLines(lines_[std::size_t(s - 1)], data_.HoonTosouKingaku[std::size_t(s - 1)].data(),
                        data_.HaikanKingaku[std::size_t(s - 1)].data(), rates,
                        [&](int t) { return !RTrim(writer.KoujiName(t)).empty(); });
}

void clsCalcInitialCost::AddNotice(const std::string& where, const std::string& what)
{
    if (notices_) notices_->Add(data_.CurrentPlan, data_.CurrentSystem, where, what);
}

bool clsCalcInitialCost::ReadData(PhaseArgs& a)
{
    ReadNetugenSystemBuzai(a.Dialog, data_.NetugenSystem[std::size_t(data_.CurrentSystem - 1)], *tables_, buzai_);
    if (a.Dialog.StopStatus()) return false;
    AddOwnSteamCategories(data_.KuucyouSystem[0], *tables_, buzai_);
    data_.MakeKeitouList(*files_->Keitou, PlanName("KEITOU.WK"), a.Haikan[std::size_t(data_.CurrentSystem - 1)]);
    return true;
}

bool clsCalcInitialCost::NetugenKiki(PhaseArgs& a) { return CalcNetugenKiki(a.SystemType); }

InitialResultWriter clsCalcInitialCost::Writer()
{
    InitialResultWriter::Files files;
    const auto open = [](const std::unique_ptr<WorkFileHandle>& file) { return file ? file->No() : int16_t(0); };
    files.Initial = open(files_->Initial);
    files.RccbList = open(files_->RccbList);
    files.CostJyoP = open(files_->CostJyoP);
    files.Syukikic = open(files_->Syukikic);
    InitialResultWriter writer(data_, *tables_, *keisuu_, files, notices_);
    if (listings_) writer.ListInto(&(*listings_)[std::size_t(data_.CurrentPlan - 1)]);
    if (data_.CurrentSystem == 1 || data_.CurrentSystem == 2)
        writer.CollectLines(&lines_[std::size_t(data_.CurrentSystem - 1)]);
    return writer;
}

bool clsCalcInitialCost::Reikyakutou(PhaseArgs& a)
{
    initialcost::CalcReikyakutou(data_, buzai_, *keisuu_, a.SystemType);
    return true;
}

bool clsCalcInitialCost::SonotaKiki(PhaseArgs&)
{
    initialcost::CalcSonotaKiki(data_, buzai_, *keisuu_);
    return true;
}

bool clsCalcInitialCost::RendouShizai(PhaseArgs&)
{
    initialcost::CalcRendouShizai(buzai_, tables_->BuzaiBunruiRendouShizai);
    return true;
}

bool clsCalcInitialCost::FutaiKouji(PhaseArgs&)
{
    initialcost::CalcFutaiKouji(data_, buzai_);
    return true;
}

initialcost::PlanSources clsCalcInitialCost::Sources()
{
    initialcost::PlanSources::Files files;
    files.Maxfuka1 = maxfuka1_;
    files.Maxfuka2 = *files_->Maxfuka2;
    files.Keitou = *files_->Keitou;
    files.Heimenz4 = *files_->Heimenz4;
    files.Plan = data_.CurrentPlan;
    files.Storeys = storeys_;
    return initialcost::PlanSources(data_, files, *tables_, *keisuu_,
                                    [this](const std::string& where, const std::string& what) { AddNotice(where, what); });
}

bool clsCalcInitialCost::Haikan(PhaseArgs& a)
{
    initialcost::PlanSources sources = Sources();
    initialcost::HaikanPhase(data_, buzai_, sources).CalcHaikan(a.SystemType, a.Haikan[std::size_t(data_.CurrentSystem - 1)]);
    return true;
}

bool clsCalcInitialCost::Pump(PhaseArgs& a)
{
    initialcost::PlanSources sources = Sources();
    initialcost::PumpPhase(data_, buzai_, sources).CalcPump(a.SystemType, a.Haikan);
    return true;
}

bool clsCalcInitialCost::Duct(PhaseArgs& a)
{
    initialcost::PlanSources sources = Sources();
    initialcost::DuctPhase(data_, buzai_, sources).CalcDuct([&] { return a.Dialog.StopStatus(); });
    return true;
}

bool clsCalcInitialCost::Kashitsuki(PhaseArgs&)
{
    initialcost::PlanSources sources = Sources();
    initialcost::CalcKashitsuki(data_, buzai_, sources);
    return true;
}

void clsCalcInitialCost::WriteInitial(CalcProgress& dialog) { Writer().WriteInitial(dialog, buzai_); }

void clsCalcInitialCost::CalcKoujiGoukei() { Writer().CalcKoujiGoukei(); }

void clsCalcInitialCost::WriteSougouP()
{
    const int16_t file = *files_->SougouP;
    const std::string what = PlanName("SOUGOUP.WK") + " レコード 1";
    SougouPRecord r;
    GetSougouPRec(file, 1, r);
    try {
        r.NobeYukaMenseki.SetInt(data_.NobeMenseki);
        r.SecchiMenseki.SetNumber(data_.SecchiMensekiSum, "0");
        // Whatever the plan's estimate left out marks its totals wherever they are shown.
        const auto& items = notices_->Items();
        const bool leftOut = std::any_of(items.begin(), items.end(),
                                         [this](const RunNotices::Notice& n) { return n.Plan == data_.CurrentPlan; });
        r.FukanzenFLG.SetText(leftOut ? "1" : "0");
    } catch (const VrkError& e) {
        Fail(e.what(), what);
    }
    PutSougouPRec(file, 1, r);
}

bool clsCalcInitialCost::StandIn(bool airSide, int32_t record, double& model, double& count) const
{
    const auto at = standInRows_.find({airSide, record});
    if (at == standInRows_.end() || at->second.Netugen != data_.CurrentSystem) return false;
    if (at->second.Model > 0)
        model = at->second.Model;
    else if (at->second.NoModel)
        model = 1;
    count = at->second.Count;
    return true;
}

namespace {

// The position the kind lists a recorded model at today; 0 where it lists none.
int PositionOf(const ChosenModel& had, const CatalogueKind& kind)
{
    const auto names = [&](int position) {
        if (position < 1 || position > kind.Count()) return false;
        const CatalogueModel& m = kind.Models[std::size_t(position - 1)];
        return m.Readable && IsChosenModel(had, kind, m);
    };
    if (names(had.KikakuNo)) return had.KikakuNo;
    for (int j = 1; j <= kind.Count(); ++j)
        if (names(j)) return j;
    return 0;
}

}  // namespace

std::map<std::pair<bool, int32_t>, clsCalcInitialCost::StandInRow> clsCalcInitialCost::StandInRows(int plan,
                                                                                                    dao::Database& master)
{
    std::map<std::pair<bool, int32_t>, StandInRow> out;
    const std::vector<UncountedUnit> units = UncountedUnits(plan);
    if (units.empty()) return out;
    CatalogueKinds kinds(master);
    std::vector<ChosenModel> models;
    try {
        models = ReadChosenModels(plan, kinds);
    } catch (const VrkError&) {
        // Named by the runs that read it; nothing is known of the rows then.
    }
    const std::vector<StoredChoice> rows = ReadStoredChoices(plan);
    for (const UncountedUnit& u : units) {
        const YouryouKind file = u.AirSide ? YouryouKind::Kuuyou : YouryouKind::Netuyou;
        const auto first = std::find_if(rows.begin(), rows.end(),
                                        [&](const StoredChoice& r) { return r.File == file && r.Record == u.Record; });
        bool known = false;
        // The unit's rows: a central unit's spare rows follow it under the same key.
        for (auto row = first; row != rows.end(); ++row) {
            if (row->File != file || row->Netugen != u.Netugen || row->Code != u.Code || row->FloorID != u.FloorID ||
                row->KeitouID != u.KeitouID || row->ShituNo != u.ShituNo)
                break;
            if (row != first && (u.FloorID != 0 || u.KeitouID != 0 || u.ShituNo != 0)) break;
            const ChosenModel* had = LeftOutRecordOf(models, *row);
            const int position = had ? PositionOf(*had, kinds.Of(row->Code)) : 0;
            if (position <= 0) continue;
            out[{u.AirSide, row->Record}] = {u.Netugen, double(position), double(had->EstimateUnits), false};
            known = true;
        }
        if (!known) out[{u.AirSide, u.Record}] = {u.Netugen, 0, 1, u.NoModel};
    }
    return out;
}

bool clsCalcInitialCost::ListPricedCodes(int plan, bool standIns, PricedCodes& codes, PricedLines& lines,
                                         std::vector<RunNotices::Notice>* said)
{
    clsCalcInitialCost listing;
    listing.Quiet = true;
    listing.onlyPlan_ = plan;
    listing.standIns_ = standIns;
    NoProgressDialog progress;
    int16_t position = 0;
    std::array<std::string, 3> lists;
    try {
        if (!listing.ListEnergyUsers(progress, ListingGaugeCount(), position, lists)) return false;
    } catch (const std::exception&) {
        return false;
    }
    codes = listing.priced_;
    lines = listing.lines_;
    if (said)
        for (const RunNotices::Notice& n : listing.notices_->Items())
            if (n.Plan == plan) said->push_back(n);
    return true;
}

namespace {

// The names of the master's categories of `codes`.
std::vector<std::string> CategoryNames(dao::Recordset& bunrui, const std::vector<std::string>& codes)
{
    std::vector<std::string> names;
    for (const std::string& code : codes) names.push_back(BunruiName(bunrui, code));
    return names;
}

std::string Yen(double yen) { return FormatNumber(yen, "#,##0") + "円"; }

}  // namespace

clsCalcInitialCost::LeftOutWith clsCalcInitialCost::CompareLines(const std::vector<PricedLine>& counted,
                                                                 const std::vector<PricedLine>& priced,
                                                                 const std::vector<std::string>& own)
{
    struct Sum {
        std::string Name, Unit;
        double Quantity = 0, Amount = 0;
    };
    const auto summed = [](const std::vector<PricedLine>& lines) {
        std::vector<Sum> sums;
        for (const PricedLine& l : lines) {
            auto at = std::find_if(sums.begin(), sums.end(), [&](const Sum& s) { return s.Name == l.Name; });
            if (at == sums.end()) at = sums.insert(sums.end(), Sum{l.Name, l.Unit});
            at->Quantity += l.Quantity;
            at->Amount += l.Amount;
        }
        return sums;
    };
    const std::vector<Sum> with = summed(counted), without = summed(priced);
    LeftOutWith out;
    for (const PricedLine& l : counted) out.Total += l.Amount;
    for (const PricedLine& l : priced) out.Total -= l.Amount;
    for (const Sum& w : with) {
        if (std::find(own.begin(), own.end(), w.Name) != own.end()) continue;
        const auto at = std::find_if(without.begin(), without.end(), [&](const Sum& s) { return s.Name == w.Name; });
        if (at == without.end()) {
            out.Gone.push_back(w.Name + " " + NumberText(w.Quantity) + w.Unit + " (" + Yen(w.Amount) + ")");
        } else if (w.Unit == "式" && at->Amount < w.Amount) {
            // A lump sum stays one lump: only its amount falls.
            out.Fewer.push_back(w.Name + " (" + Yen(w.Amount - at->Amount) + "減)");
        } else if (at->Quantity < w.Quantity || at->Amount < w.Amount) {
            out.Fewer.push_back(w.Name + " " + NumberText(w.Quantity) + " → " + NumberText(at->Quantity) + w.Unit + " (" +
                                Yen(w.Amount - at->Amount) + "減)");
        }
    }
    return out;
}

void clsCalcInitialCost::NameLeftOutWithUnits(const PricedLines& priced)
{
    const int plan = data_.CurrentPlan;
    const std::vector<UncountedUnit> units = UncountedUnits(plan);
    if (units.empty()) return;
    PricedCodes codes;
    PricedLines counted;
    if (!ListPricedCodes(plan, true, codes, counted)) return;
    const std::array<std::vector<std::string>, 2> own = LeftOutCodes(units);
    const int keep = data_.CurrentSystem;
    for (int sys = 1; sys <= 2; ++sys) {
        const std::vector<std::string>& left = own[std::size_t(sys - 1)];
        if (left.empty()) continue;
        const std::vector<std::string> names = CategoryNames(tables_->BuzaiBunrui, left);
        const LeftOutWith with =
            CompareLines(counted[std::size_t(sys - 1)], priced[std::size_t(sys - 1)], names);
        if (with.Nothing()) continue;
        const bool heatSource = std::any_of(units.begin(), units.end(),
                                            [&](const UncountedUnit& u) { return u.Netugen == sys && !u.AirSide; });
        data_.CurrentSystem = int16_t(sys);
        AddNotice(heatSource ? "熱源機器" : "空調機", LeftOutWithText(names, with));
    }
    data_.CurrentSystem = int16_t(keep);
}

std::array<clsCalcInitialCost::LeftOutWith, 2> clsCalcInitialCost::LeftOutWithUnits(int plan)
{
    const std::vector<UncountedUnit> units = UncountedUnits(plan);
    if (units.empty()) return {};
    PricedCodes codes;
    PricedLines priced;
    if (!ListPricedCodes(plan, false, codes, priced)) return {};
    return LeftOutWithUnits(plan, units, priced);
}

std::array<clsCalcInitialCost::LeftOutWith, 2> clsCalcInitialCost::LeftOutWithUnits(
    int plan, const std::vector<UncountedUnit>& units, const PricedLines& priced)
{
    std::array<LeftOutWith, 2> out;
    if (units.empty()) return out;
    PricedCodes codes;
    PricedLines counted;
    if (!ListPricedCodes(plan, true, codes, counted)) return out;
    const std::array<std::vector<std::string>, 2> own = LeftOutCodes(units);
    try {
        dao::Database master = OpenMaster();
        dao::Recordset bunrui = master.OpenTable("BuzaiBunrui");
        for (std::size_t s = 0; s < 2; ++s)
            out[s] = CompareLines(counted[s], priced[s], CategoryNames(bunrui, own[s]));
    } catch (const dao::Error&) {
        return {};
    }
    return out;
}

namespace {

// The units' own lines (kind and place, why) and, for each system whose
// units take more with them, what goes with them, as the runs say them.
std::vector<clsCalcInitialCost::LeftOutSaid> SaidOfUnits(const std::vector<UncountedUnit>& units,
                                                         const std::array<clsCalcInitialCost::LeftOutWith, 2>& with,
                                                         bool ownLines)
{
    std::vector<clsCalcInitialCost::LeftOutSaid> out;
    std::array<std::vector<std::string>, 2> names;
    try {
        dao::Database master = OpenMaster();
        dao::Recordset bunrui = master.OpenTable("BuzaiBunrui");
        if (ownLines)
            for (const UncountedUnit& u : units)
                out.push_back({u.Netugen, BunruiName(bunrui, u.Code) + (u.Place.empty() ? "" : " " + u.Place),
                               UncountedText(u)});
        const std::array<std::vector<std::string>, 2> own = LeftOutCodes(units);
        for (std::size_t s = 0; s < 2; ++s) names[s] = CategoryNames(bunrui, own[s]);
    } catch (const dao::Error&) {
        return {};
    }
    for (int sys = 1; sys <= 2; ++sys) {
        if (with[std::size_t(sys - 1)].Nothing()) continue;
        const bool heatSource = std::any_of(units.begin(), units.end(),
                                            [&](const UncountedUnit& u) { return u.Netugen == sys && !u.AirSide; });
        out.push_back({sys, heatSource ? "熱源機器" : "空調機",
                       clsCalcInitialCost::LeftOutWithText(names[std::size_t(sys - 1)], with[std::size_t(sys - 1)])});
    }
    return out;
}

}  // namespace

std::vector<clsCalcInitialCost::LeftOutSaid> clsCalcInitialCost::LeftOutSays(int plan)
{
    const std::vector<UncountedUnit> units = UncountedUnits(plan);
    if (units.empty()) return {};
    return SaidOfUnits(units, LeftOutWithUnits(plan), true);
}

std::vector<RunNotices::Notice> clsCalcInitialCost::LeftOutNotices(int plan)
{
    std::vector<RunNotices::Notice> said;
    PricedCodes codes;
    PricedLines priced;
    const std::vector<UncountedUnit> units = UncountedUnits(plan);
    // The phases name the units left out themselves, with all else they
    // leave out. Where they cannot run, the units alone are named, with the
    // run that says the rest.
    if (!ListPricedCodes(plan, false, codes, priced, &said)) {
        said.clear();
        for (const LeftOutSaid& s : SaidOfUnits(units, {}, true)) said.push_back({plan, s.System, s.Where, s.What});
        if (!said.empty())
            said.push_back({plan, 0, "", "それとともに計上されていないものは「イニシャルコスト計算」のお知らせで確かめてください。"});
        return said;
    }
    for (const LeftOutSaid& s : SaidOfUnits(units, LeftOutWithUnits(plan, units, priced), false))
        said.push_back({plan, s.System, s.Where, s.What});
    return said;
}

std::string clsCalcInitialCost::LeftOutWithText(const std::vector<std::string>& units, const LeftOutWith& with)
{
    const auto joined = [](const std::vector<std::string>& items) {
        std::string text;
        for (const std::string& i : items) text += (text.empty() ? "" : "・") + i;
        return text;
    };
    std::string text = joined(units) + "が計上されていないため、";
    if (!with.Gone.empty()) text += joined(with.Gone) + "も計上されていません";
    if (!with.Gone.empty() && !with.Fewer.empty()) text += "。";
    if (!with.Fewer.empty()) text += joined(with.Fewer) + "に減っています";
    // The whole the estimate loses, the units' own lines and lump sums included.
    if (with.Total >= 0.5) text += std::string(with.Empty() ? "" : "。") + "見積は合わせて " + Yen(with.Total) + "少なくなっています";
    return text + "。";
}
