#include "cost/running/clsCalcRunningCost.h"

#include "core/ClimateRegion.h"
#include "core/MasterReads.h"

#include "core/FloorList.h"
#include "cost/running/TariffCopy.h"

#include "base/ByteLength.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "calc/capacity/ChosenModels.h"
#include "calc/capacity/KikakuSelection.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "cost/initial/KashitsukiPhase.h"
#include "cost/initial/NetugenSystemBuzai.h"
#include "cost/initial/SizedHolders.h"
#include "cost/initial/clsInitialBuzai.h"
#include "cost/initial/StoredModels.h"
#include "cost/initial/SystemsLeftOut.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "cost/initial/WholeInputs.h"
#include "cost/running/AnnualEnergy.h"
#include "cost/running/AnnualLoadDay.h"
#include "cost/running/AnnualLoadListing.h"
#include "cost/running/ClimateSpline.h"
#include "cost/running/DayClasses.h"
#include "cost/running/WaterLoop.h"
#include "cost/running/ZenfukaEnergy.h"
#include "cost/running/TariffCopy.h"
#include "calc/loads/LoadRecords.h"
#include "calc/loads/SekkeiKishou.h"
#include "calc/loads/ShituFuka.h"
#include "core/CalcProgress.h"
#include "core/HumidifierMethods.h"
#include "core/ProjectFile.h"
#include "core/DesignCopies.h"
#include "core/SteadyReads.h"
#include "core/SteamConversion.h"
#include "core/clsCalcKeisuu.h"
#include "core/modFileBukken.h"
#include "core/modFileMaster.h"
#include "core/modGlobal.h"
#include "core/modVrkBukkenUtilities.h"
#include "core/modVrkUtilities.h"
#include "core/records/HeimenzuRecords.h"
#include "core/records/SettingsRecords.h"
#include "core/records/TatemonoRecords.h"
#include "platform/dao_reads.h"
#include "platform/MessageService.h"
#include "platform/MasterValue.h"
#include "platform/dao.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <memory>
#include <utility>

namespace {

using modCalcFuka::Fail;

std::string Work(const std::string& name) { return App().WorkDir + name; }

constexpr double kWhPerKcal = 1.163;

std::string PlanText(int plan) { return "プラン" + std::to_string(plan); }

double Number(const dao::Value& v) { return v.IsNull() ? 0.0 : v.ToDouble(); }

void OpenKeyed(dao::Database& db, const char* table, dao::Recordset& rs)
{
    try {
        rs = db.OpenTable(table);
        rs.SetIndex("MainKey");
    } catch (const dao::Error& e) {
        Fail(e.what(), std::string("マスター ") + table);
    }
}

// Humidifiers the estimate leaves out, where their heat source's equipment
// lacks the plan's method: they are charged nothing and make no steam, and
// the run names each system as the estimate does.
void NameHumidifiersLeftOut(const RunningCostModel& model, dao::Database& master,
                            const std::function<std::string(const std::string&)>& name, RunNotices& notices)
{
    InitialMasterTables tables;
    tables.Open(master);
    for (int plan = 1; plan <= kPlanCount; ++plan) {
        const std::size_t p = std::size_t(plan - 1);
        if (!model.PlanExists[p]) continue;
        const int method = CInt(Val(model.KuucyouSystem[p][0].KashitukiHoushiki.Text()));
        if (method < kashituki::kDenkyoku || method > kashituki::kJouki) continue;
        const std::string code = kashituki::BunruiCode(method);
        // The rooms no system of the plan can hold a humidifier for: the
        // estimate names their systems and prices no humidifier, so their
        // humidification is charged nowhere.
        std::vector<initialcost::HeldByNone> unheld;
        initialcost::SizedHolders(plan, &unheld);
        for (const initialcost::HeldByNone& u : unheld) {
            const int f = FindFloorIndex(model.Floor, u.FloorID);
            // The step by what the system's pair and scheme hold: an
            // outdoor-air unit chosen, one the pair offers, or none at all.
            const std::size_t g = std::size_t(u.Netugen == 2 ? 1 : 0);
            clsInitialBuzai set;
            NoProgressDialog progress;
            ListNetugenSystemCategories(progress, model.NetugenSystem[p][g], tables, set);
            const bool outdoorChosen = !Trim(model.KuucyouSystem[p][g].GaicyoukiCode.Text()).empty();
            notices.Add(plan, u.Netugen,
                        (f >= 0 ? model.Floor[std::size_t(f)].Label : std::to_string(u.FloorID)) + " 系統" +
                            std::to_string(u.KeitouID),
                        "加湿器を設けられる空調機・外調機がないため、加湿器は見積にもランニングコストにも計上されていません (" +
                            kashituki::HeldByNoneStep(outdoorChosen, set.HoldsFamily("0201")) + ")");
        }
        for (int g = 1; g <= 2; ++g) {
            const NetugenSystemRecord& system = model.NetugenSystem[p][std::size_t(g - 1)];
            if (Val(system.NetugenSystemKubunID.Text()) == 0) continue;
            clsInitialBuzai set;
            NoProgressDialog progress;
            ListNetugenSystemCategories(progress, system, tables, set);
            AddOwnSteamCategories(model.KuucyouSystem[p][0], tables, set);
            if (set.ExistsBuzai(code)) continue;
            for (std::size_t f = 0; f < model.Plans.size(); ++f)
                for (const CalcKeitou& k : model.Plans[f].Keitou[p])
                    if (k.Kashituki && k.NetugenSystemNo == g)
                        notices.Add(plan, g, model.Floor[f].Label + " 系統" + std::to_string(k.KeitouID),
                                    name(code) + "は見積に計上されていないため、ランニングコストにも計上されていません "
                                                 "(空調システムで加湿器の方式を選び直してください)");
        }
    }
}

}  // namespace

// The catalogue tables the equipment lists are looked up in, open for the run.
struct clsCalcRunningCost::Tables {
    dao::Recordset BuzaiBunrui, Buzai, BuzaiKikaku;
    // What the lists looked up already: a list names the same few categories
    // and models again and again.
    struct Bunrui {
        int64_t Idl = 0;
        int ReiDanKubunID = 0, MainEnergyID = 0, NouryokuTokuseiID = 0;
        std::string Name;  // the kind's name, as the maintenance program lists it
    };
    std::map<std::string, Bunrui> Bunruis;
    std::map<std::pair<int64_t, int>, RccbKikakuData> Kikakus;
    // Which energy inputs each kind uses.
    std::map<int64_t, std::array<bool, 7>> KindInputs;
    // Each kind's models as the windows tell them, with the largest figures they may hold.
    std::map<int64_t, modCalc::KindCatalogue> Kinds;
    dao::Database* Master = nullptr;
    const modCalc::KindCatalogue& Kind(int64_t idl)
    {
        auto it = Kinds.find(idl);
        if (it == Kinds.end()) it = Kinds.emplace(idl, modCalc::ReadKindCatalogue(*Master, idl)).first;
        return it->second;
    }
    explicit Tables(dao::Database& master) : Master(&master)
    {
        OpenKeyed(master, "BuzaiBunrui", BuzaiBunrui);
        OpenKeyed(master, "Buzai", Buzai);
        OpenKeyed(master, "BuzaiKikaku", BuzaiKikaku);
    }
};

clsCalcRunningCost::clsCalcRunningCost(ResultCommit* shared, ResultFileOps* ops, RunNotices* notices)
    : own_(kTitle, CalcStage{6, -1}, ops), commit_(shared ? shared : &own_), notices_(notices)
{
    bool exists[3];
    for (int p = 1; p <= kPlanCount; ++p) exists[p - 1] = model_.PlanExists[std::size_t(p - 1)] = ExistsPlan(p);
    for (const char* name : kResults) commit_->AddPlanResults(name, exists);
}

clsCalcRunningCost::~clsCalcRunningCost() = default;

int16_t clsCalcRunningCost::GetGaugeCount()
{
    // What the count reads is kept for the run's checks.
    steady_.emplace();
    return int16_t(14 + EstimateCountsGaugeCount());  // reads nothing that raises
}

bool clsCalcRunningCost::FixResultFiles(bool ok)
{
    if (commit_ != &own_) return ok;
    return own_.FixResultFiles(ok);
}

bool clsCalcRunningCost::CalcRunningCost(CalcProgress& dialog, int16_t maximum, int16_t& position)
{
    // What the count of steps and the checks read is kept to the run's end:
    // what a unit left out takes with it is judged on the same reads.
    const SteadyRun run{steady_};
    if (notices_) notices_->Clear();
    dialog.SetMessageTitle(kTitle);
    dialog.SetMessage("処理中");
    dialog.DrawGauge(maximum, position);
    if (dialog.StopStatus()) return false;
    try {
        // The charges come from the estimate's list of energy users, its
        // energy flags and contract figures, the heat loads and the storage
        // figures, and the totals from the estimate and the figures the
        // totals carry over: none is priced from a file not whole, or
        // missing once made.
        // A commit of this run that a kill cut short is finished first: its
        // inputs are then as the user left them, not half moved.
        commit_->DeleteLeftovers();
        // Until the run holds the master, nothing writes: the checks below
        // read each file and catalogue kind once between them (and with the
        // count of the run's steps), and look at the stop as they go.
        if (!steady_) steady_.emplace();
        CalcProgress* const watched = steady_->Watch(&dialog);
        // A storey the building does not have is never counted: named before the results it would have fed.
        RefuseFloorRowsPastBuilding();
        // The design is read whole or named, never as blanks; before the
        // results made from it (the estimate's, which the counts' check
        // below runs again, included).
        RequireWholeDesignForRun(6);
        RequireWholeInputs({WholeInput::CalcKeis, WholeInput::CostJyo, WholeInput::Maxfuka2, WholeInput::Netuyou,
                            WholeInput::Initial, WholeInput::RccbList, WholeInput::CostJyoP, WholeInput::SougouP});
        RequireTariffSet();
        // The tariff copy's records; a value in them it cannot use the run names by tariff, band and field.
        if (const std::string path = NotWholeTariffCopyShape(); !path.empty())
            throw VrkError(NotWholeInputText(WholeInput::EnergyRy, path));
        // A unit is never left out of the charges nor charged as another model.
        std::set<int64_t> unitKinds;
        if (const std::string refusal = StoredModelsRefusal(&unitKinds); !refusal.empty()) throw VrkError(refusal);
        // A refusal of a model's figure names the run that first takes it:
        // the estimate, but for the kinds the capacity run chose models of.
        const CapacityRunKinds chosenKinds(std::move(unitKinds));
        // Nor is a plant the estimate left out whole for want of its machine
        // in the master; where the master changed since, that change is
        // named first, with its own step.
        if (const std::string refusal = SystemsLeftOutRefusal(); !refusal.empty()) {
            RequireMasterReadsHeld(6);
            throw VrkError(refusal);
        }
        // Nor are humidifiers charged on a steam source the plan's heat source cannot give.
        if (const std::string refusal = SteamSourceRefusal(); !refusal.empty()) throw VrkError(refusal);
        // Every holder's units are those the estimate gives it, the units it sizes itself included.
        std::string refusal;
        if (!CheckEstimateCounts(dialog, maximum, position, refusal)) {
            steady_.reset();
            return false;
        }
        if (!refusal.empty()) {
            // Counts the estimate no longer writes, where the results it was
            // made from stand on master values since changed: that is the
            // cause, unless a value it would read cannot be used at all,
            // which is named first, as every run names it.
            if (refusal.rfind(kBadMasterValue, 0) != 0) RequireMasterReadsHeld(6);
            throw VrkError(refusal);
        }
        dialog.SetMessage("処理中");
        // The coefficient store reads the master itself: before the run holds it.
        clsCalcKeisuu keisuu;
        dao::Database master = OpenMaster();
        // The run answers its stop itself from here.
        steady_->Watch(watched);
        Tables tables(master);
        ReadKeisanJyouken(master, keisuu);
        if (model_.CalcHouhou == 1) {
            // Only this method writes the listings: the other leaves the
            // committed ones of an earlier run as they are. Their left-overs
            // go like the other results'.
            for (const char* name : clsCalcNetuFuka::kNenkanListings) commit_->AddResult(name);
            commit_->DeleteLeftovers();
        }
        MakeShituList();
        for (int n = 1; n <= kPlanCount; ++n) {
            if (!model_.PlanExists[std::size_t(n - 1)]) continue;
            WorkFileHandle(ResultCommit::TemporaryPath(GetPlanFileName("ENERGY.WK", n)), false);
            WorkFileHandle(ResultCommit::TemporaryPath(GetPlanFileName("NENFUKA.WK", n)), false);
            const std::string sougou = GetPlanFileName("SOUGOUP.WK", n);
            const std::string temporary = ResultCommit::TemporaryPath(sougou);
            if (fileio::Exists(Work(sougou))) fileio::ReplaceFile(temporary, fileio::ReadAll(Work(sougou)));
            WorkFileHandle(temporary, false);
        }
        // Each plan reads the estimate's list of its energy users: the stop
        // is answered between them.
        for (int n = 1; n <= kPlanCount; ++n) {
            if (!model_.PlanExists[std::size_t(n - 1)]) continue;
            if (dialog.StopStatus()) return false;
            PreparePlan(n, tables, keisuu);
        }
        const auto name = [&](const std::string& code) {
            tables.BuzaiBunrui.Seek("=", {dao::Value(code)});
            if (tables.BuzaiBunrui.NoMatch() || tables.BuzaiBunrui.Get("BunruiName").IsNull()) return code;
            const std::string text = Trim(tables.BuzaiBunrui.Get("BunruiName").ToString());
            return text.empty() ? code : text;
        };
        unitNames_.clear();
        for (const std::vector<RccbBuzai>& list : model_.Rccb)
            for (const RccbBuzai& e : list)
                if (e.NetugenKikiFLG && e.ShozokuKubun == 3 && !unitNames_.count(e.BunruiCode))
                    if (const std::string n = name(e.BunruiCode); n != e.BunruiCode) unitNames_[e.BunruiCode] = n;
        // A unit with no units or no model is charged nothing: named, as the
        // estimate names it, and the run is incomplete.
        if (notices_) {
            // What the estimate left out with them is charged nothing either.
            for (int n = 1; n <= kPlanCount; ++n)
                if (model_.PlanExists[std::size_t(n - 1)])
                    for (const auto& said : clsCalcInitialCost::LeftOutSays(n))
                        notices_->Add(n, said.System, said.Where, said.What);
            NameHumidifiersLeftOut(model_, master, name, *notices_);
        }
        const bool done = CalcNenkan(dialog, maximum, position, keisuu);
        // Nor on results computed on master values since changed: judged
        // after the checks that name a value's own fault, before the commit.
        if (done) RequireMasterReadsHeld(6);
        return done;
    } catch (const RunStopped&) {
        steady_.reset();
        return false;  // stopped during the checks: nothing written
    } catch (const std::exception& e) {
        steady_.reset();
        MsgBox(e.what(), vb::vbCritical, dialog.MessageTitle());
        dialog.NoteRefused();
        return false;
    }
}

void clsCalcRunningCost::ReadModel(dao::Database& master, const clsCalcKeisuu& keisuu)
{
    Tables tables(master);
    ReadKeisanJyouken(master, keisuu);
    MakeShituList();
    for (int n = 1; n <= kPlanCount; ++n)
        if (model_.PlanExists[std::size_t(n - 1)]) PreparePlan(n, tables, keisuu);
}

// ---------------------------------------------------------------- conditions

void clsCalcRunningCost::ReadKeisanJyouken(dao::Database& master, const clsCalcKeisuu& keisuu)
{
    RunningCostModel& m = model_;
    {
        WorkFileHandle file(Work("COSTJYO.WK$"), true);
        CostJyoukenRecord r;
        GetCostJyoRec(file, 1, r);
        m.DenkiGaisyaIndex = r.DenkiGaisyaIndex.Int();
        m.GasGaisyaIndex = r.GasGaisyaIndex.Int();
        m.GasChikuIndex = r.GasChikuIndex.Int();
        m.AburaIndex = r.AburaIndex.Int();
        m.MizuKihonIndex = r.MizuKihonIndex.Int();
        m.CalcHouhou = r.CalcHouhou.Int();
        for (int t = 0; t < 12; ++t)
            for (int k = 0; k < 2; ++k) m.ZenfukaUntenJikan[t][k] = r.ZenfukaUntenJikan[k][t].Value();
    }
    TatemonoGaiyouRecord gaiyou;
    {
        WorkFileHandle tatemono(Work("TATEMONO.WK$"), true);
        GetTatemonoGaiyouRec(tatemono, 1, gaiyou);
    }
    const int chiku = gaiyou.ChikuID.Int();
    ReadKisyouData(master, chiku, m.Kisyou, false);
    regionName_ = ClimateRegionName(master, chiku);
    ReadShituYouto(modCalcFuka::CheckHouiID(gaiyou.HouiID.Int()), keisuu);

    std::array<int, 12> seasons{};
    std::array<bool, 12> kuucyou{};
    try {
        dao::Recordset meisai = master.OpenTable("KisyouChikuMeisai");
        meisai.SetIndex("MainKey");
        for (int t = 1; t <= 12; ++t) {
            meisai.Seek("=", {dao::Value(chiku), dao::Value(t)});
            if (!meisai.NoMatch())
                seasons[std::size_t(t - 1)] = MasterWhole(
                    meisai, "KisetuID",
                    MasterRow("KisyouChikuMeisai", "ChikuID " + std::to_string(chiku) + ", Tuki " + std::to_string(t),
                              ClimateRegionName(master, chiku)),
                    0, 32767);
            kuucyou[std::size_t(t - 1)] = gaiyou.KuucyouFLG[t - 1].Int() != 0;
        }
    } catch (const dao::Error& e) {
        Fail(e.what(), "マスター KisyouChikuMeisai");
    }
    m.Days = MakeKeisanBi(m.CalcHouhou, seasons, kuucyou);

    ReadBuilding();

    for (int p = 1; p <= kPlanCount; ++p) {
        if (!m.PlanExists[std::size_t(p - 1)]) continue;
        WorkFileHandle file(Work(GetPlanFileName("NETUYOU.WK", p)), true);
        NetuyouChikunetuRecord r;
        GetNetuyouChikunetuRec(file, 1, r);
        m.ChikunetusouYouryou[p - 1] = r.ChikunetusouYouryou.Value();
        m.ChikunetuData[p - 1][0] = r.ChikunetuRyou.Value();
        // The tank's heat is stored in kcal; the loads it meets are in Wh.
        m.ChikunetuData[p - 1][1] = r.ChikunetusouNetsuryou.Value() * kWhPerKcal;
    }

    try {
        // Every characteristic into its slot; the run takes those its units name.
        const dao::ProvisionalReads slots(dao::ProvisionalReads::Walk::Never);
        dao::Recordset t = master.OpenTable("NouryokuTokusei");
        for (; !t.Eof(); t.MoveNext()) {
            const int id = int(Number(t.Get("NouryokuTokuseiID")));
            if (id < 1) Fail(RuntimeError::OutOfRange, "マスター NouryokuTokusei " + std::to_string(id));
            if (int(m.CalcNouryokuTokusei.size()) < id) m.CalcNouryokuTokusei.resize(std::size_t(id));
            if (int(m.NouryokuTokuseiRow.size()) < id) m.NouryokuTokuseiRow.resize(std::size_t(id));
            m.NouryokuTokuseiRow[std::size_t(id - 1)] = t.Mark();
            try {
                m.CalcNouryokuTokusei[std::size_t(id - 1)] = modCalc::ReadNouryokuTokuseiRow(
                    t, MasterRow("NouryokuTokusei", "NouryokuTokuseiID " + std::to_string(id)), true);
            } catch (const MasterValueError& e) {
                m.UnusableTokusei[id] = e.Details();
            }
        }
    } catch (const dao::Error& e) {
        Fail(e.what(), "マスター NouryokuTokusei");
    }

    try {
        // Every pattern into its slot; the run takes those its rooms name.
        const dao::ProvisionalReads slots(dao::ProvisionalReads::Walk::Never);
        dao::Recordset t = master.OpenTable("Kyuujitu");
        for (; !t.Eof(); t.MoveNext()) {
            const int id = int(Number(t.Get("KyuujituID")));
            if (id < 1) Fail(RuntimeError::OutOfRange, "マスター Kyuujitu " + std::to_string(id));
            if (int(m.Kyuujitu.size()) < id) m.Kyuujitu.resize(std::size_t(id));
            if (int(m.KyuujituRow.size()) < id) m.KyuujituRow.resize(std::size_t(id));
            m.KyuujituRow[std::size_t(id - 1)] = t.Mark();
            const dao::Value name = [&] {
                const dao::UnrecordedReads naming;  // for words: a pattern renamed is the same pattern
                return t.Get("KyuujituName");
            }();
            const std::string where =
                MasterRow("Kyuujitu", "KyuujituID " + std::to_string(id), name.IsNull() ? "" : Trim(name.ToString()));
            // A month has no more air-conditioned days than it has days (February
            // 29, for a leap year). A pattern no room uses stops nothing: its
            // value is named when a room asks for it.
            static constexpr int kMonthDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
            try {
                std::array<double, 12> days{};
                for (int t2 = 1; t2 <= 12; ++t2)
                    days[std::size_t(t2 - 1)] =
                        MasterNumberWithin(t, "KuucyouNissuu" + std::to_string(t2), where, 0, kMonthDays[t2 - 1]);
                m.Kyuujitu[std::size_t(id - 1)] =
                    MakeCalcKyuujitu(days, MasterWhole(t, "NenkanKuucyouNissuu", where, 0, 366), m.CalcHouhou, m.Days);
            } catch (const MasterValueError& e) {
                m.Kyuujitu[std::size_t(id - 1)].Unusable = e.Details();
            }
        }
    } catch (const dao::Error& e) {
        Fail(e.what(), "マスター Kyuujitu");
    }

    // The night-discount hours are the project's own, as the tariff dialog
    // edits them: a supplier since deleted from the master does not matter.
    {
        WorkFileHandle file(Work("ENERGYRY.WK$"), true);
        DenkiGaisyaRecord r;
        GetEnergyRyoRec1(file, EnergyRyoRecords::DenkiGaisya, r);
        m.YakanWaribikiJikan = {r.YakanWaribikiJikan1.Int(), r.YakanWaribikiJikan2.Int()};
    }

    m.ReikyakutouDeguchiSuion = CInt(keisuu.GetValue(106));
    m.ZennetuKoukanKouritu = {keisuu.GetValue(3), keisuu.GetValue(4)};
}

void clsCalcRunningCost::ReadShituYouto(int houiID, const clsCalcKeisuu& keisuu)
{
    FukaCalcJouken& j = model_.Jouken;
    clsCalcNetuFuka::ReadShituYoutoData(houiID, j);
    // The annual loads: watts, no allowance, heating outdoor air kept
    // negative, the project's usage shares and transport efficiencies.
    j.TaniFLG = 0;
    j.KennetuWarimashi = {1.0, 1.0};
    j.MinusCutFLG = 0;
    for (int kind = 0; kind < 3; ++kind)
        j.HatunetuKiyoRitu[std::size_t(kind)] = {CInt(keisuu.GetValue(9 + 2 * kind)),
                                                 CInt(keisuu.GetValue(10 + 2 * kind))};
    j.HansouKouritu = {keisuu.GetValue(7) / 100 * (keisuu.GetValue(5) / 100),
                       keisuu.GetValue(8) / 100 * (keisuu.GetValue(6) / 100)};
    j.HouiID = int16_t(houiID);
    j.ChikunetuFLG = 1;
}

void clsCalcRunningCost::ReadBuilding()
{
    RunningCostModel& m = model_;
    WorkFileHandle tatemono(Work("TATEMONO.WK$"), true);
    WorkFileHandle hekitaik(Work("HEKITAIK.WK$"), true);
    TatemonoGaiyouRecord gaiyou;
    GetTatemonoGaiyouRec(tatemono, 1, gaiyou);

    clsCalcNetuFuka::ReadFloorRows(tatemono, hekitaik, gaiyou, m.Floor, m.Hekitai);
    modCalcFuka::CalcHekitaiOutouKeisuu(m.Hekitai);
    m.Plans.assign(m.Floor.size(), CalcFloorPlans{});
}

void clsCalcRunningCost::MakeShituList()
{
    WorkFileHandle rooms(Work("HEIMENZ1.WK$"), true);
    WorkFileHandle lines(Work("HEIMENZ2.WK$"), true);
    for (std::size_t f = 0; f < model_.Floor.size(); ++f) {
        std::vector<ShituData>& list = model_.Plans[f].Shitu;
        list.clear();
        FloorLines floorLines = modCalcFuka::ReadFloorLines(lines, model_.Floor[f].FloorID);
        floorLines.Label = model_.Floor[f].Label;
        for (int slot = 0; slot < HeimenzuRecords::RoomsPerFloor; ++slot) {
            ShituData room;
            if (!modCalcFuka::ReadShituData(rooms, floorLines, slot, room)) break;
            if (room.ShituType == 0) list.push_back(room);
        }
    }
}

// --------------------------------------------------------------- plans

void clsCalcRunningCost::PreparePlan(int plan, Tables& tables, const clsCalcKeisuu& keisuu)
{
    const std::size_t p = std::size_t(plan - 1);
    {
        WorkFileHandle system(Work(GetPlanFileName("SYSTEM.WK", plan)), true);
        GetNetugenSystemRec(system, 1, model_.NetugenSystem[p][0]);
        GetNetugenSystemRec(system, 2, model_.NetugenSystem[p][1]);
        GetKuucyouSystemRec(system, 3, model_.KuucyouSystem[p][0]);
        GetKuucyouSystemRec(system, 4, model_.KuucyouSystem[p][1]);
    }
    model_.Netugen[p] = {};
    {
        WorkFileHandle keitou(Work(GetPlanFileName("KEITOU.WK", plan)), true);
        WorkFileHandle maxfuka2(Work(GetPlanFileName("MAXFUKA2.WK", plan)), true);
        MakeKeitouList(plan, keitou, maxfuka2, keisuu);
        ReadHeiyouFuka(plan, maxfuka2);
    }
    MakeShituKeitouList(plan);
    SetUntenPattern(model_, plan);
    ReadRccbList(plan, tables);
}

void clsCalcRunningCost::MakeKeitouList(int plan, int16_t keitouFile, int16_t maxfuka2File,
                                        const clsCalcKeisuu& keisuu)
{
    const std::size_t p = std::size_t(plan - 1);
    std::array<std::vector<int>, 2> codes;
    for (std::size_t f = 0; f < model_.Floor.size(); ++f) {
        FloorData& floor = model_.Floor[f];
        std::vector<CalcKeitou>& list = model_.Plans[f].Keitou[p];
        floor.KeitouList[p].clear();
        list.clear();
        for (int slot = 0; slot < SystemRecords::KeitouPerFloor; ++slot) {
            KeitouRecord r;
            GetKeitouRec(keitouFile, SystemRecords::Keitou(floor.FloorID, slot), r);
            if (WorkFileEOF(keitouFile) || r.KeitouID.Int() == 0) break;
            CalcKeitou k;
            k.KeitouID = r.KeitouID.Int();
            k.Name = Trim(r.KeitouName.Text());
            k.NetugenSystemNo = r.NetugenSystemNo.Int();
            k.KikiKubun = r.KuucyoukiKubun.Int();
            k.SetuzokuFloorID = r.GaikiSyoriFloorID.Int();
            k.SetuzokuKeitouID = r.GaikiSyoriKeitouID.Int();
            k.GaikiReibouFLG = r.GaikiReibou.Int() != 0;
            k.KikaishituNo = r.KikaishituNo.Int();
            k.ShaftNo = r.ShaftNo.Int();
            k.HaikanIndex = r.HaikanKeitou1.Int();
            const std::string where = PlanText(plan) + " " + floor.Label + " 系統 " + std::to_string(k.KeitouID);
            if (k.NetugenSystemNo != 1 && k.NetugenSystemNo != 2)
                throw VrkError("系統の熱源システム番号が正しくありません。\n" + where + " (熱源システム番号 " +
                               std::to_string(k.NetugenSystemNo) + ")");
            if (k.GaikiReibouFLG) {
                Maxfuka2Record load;
                GetMaxfuka2Rec2(maxfuka2File, LoadResultRecords::Maxfuka2Keitou(floor.FloorID, k.KeitouID), load);
                int32_t peak[2];
                for (int s = 0; s < 2; ++s) {
                    const int h = load.ReiDan[s].SaidaiJikoku.Int();
                    if (h < 0 || h > 23) Fail(RuntimeError::OutOfRange, where + " 最大負荷時刻 " + std::to_string(h));
                    peak[s] = load.ReiDan[s].Jikoku[h].ShitunaiGoukei.Int();
                }
                k.Fuuryou = CalcFuuryou(std::max(peak[0], peak[1]), CInt(keisuu.GetValue(112)));
            }
            if (r.Kashituki.Int() != 0) {
                // The estimate gives a humidifier to a system that has one
                // and humidifying water at its heating peak.
                Maxfuka2Record load;
                GetMaxfuka2Rec2(maxfuka2File, LoadResultRecords::Maxfuka2Keitou(floor.FloorID, k.KeitouID), load);
                const int h = load.ReiDan[1].SaidaiJikoku.Int();
                if (h < 0 || h > 23) Fail(RuntimeError::OutOfRange, where + " 最大負荷時刻 " + std::to_string(h));
                k.KashituRyou = std::max(0.0, load.ReiDan[1].Jikoku[h].KashituRyou.Value());
                k.Kashituki = k.KashituRyou > 0;
            }
            KeitouData lookup;
            lookup.KeitouID = int16_t(k.KeitouID);
            lookup.NetugenSystemNo = int16_t(k.NetugenSystemNo);
            lookup.KikiKubun = int16_t(k.KikiKubun);
            lookup.GaicyouFloorID = int16_t(k.SetuzokuFloorID);
            lookup.GaicyouKeitouID = int16_t(k.SetuzokuKeitouID);
            lookup.ReidanKubun = int16_t(r.ReidanKubun.Int());
            lookup.KashitukiFLG = r.Kashituki.Int() != 0;
            lookup.GaikiReibouFLG = k.GaikiReibouFLG;
            floor.KeitouList[p].push_back(lookup);
            std::vector<int>& c = codes[std::size_t(k.NetugenSystemNo - 1)];
            if (std::find(c.begin(), c.end(), k.HaikanIndex) == c.end()) c.push_back(k.HaikanIndex);
            list.push_back(k);
        }
    }
    // A piping value's position among its heat-source system's groups.
    for (CalcFloorPlans& floor : model_.Plans)
        for (CalcKeitou& k : floor.Keitou[p]) {
            const std::vector<int>& c = codes[std::size_t(k.NetugenSystemNo - 1)];
            k.HaikanIndex = int(std::find(c.begin(), c.end(), k.HaikanIndex) - c.begin());
        }
    for (std::size_t s = 0; s < 2; ++s) model_.Haikan[p][s].assign(codes[s].size(), CalcHaikanKeitou{});
}

void clsCalcRunningCost::ReadHeiyouFuka(int plan, int16_t maxfuka2File)
{
    const std::size_t p = std::size_t(plan - 1);
    const NetugenSystemRecord& main = model_.NetugenSystem[p][0];
    for (auto& g : model_.HeiyouFuka[p])
        for (double& v : g) v = 0;
    if (Val(main.SubRiyouKeitai.Text()) == 0) return;
    // The main heat source's design loads, split at their peak hour as the
    // capacity calculation splits them.
    Maxfuka2Record r;
    GetMaxfuka2Rec1(maxfuka2File, LoadResultRecords::NetugenMain, r);
    const std::string what = GetPlanFileName("MAXFUKA2.WK", plan) + " レコード 1";
    const int share = CInt(Val(main.HeiyouRitu.Text()));
    const std::array<int16_t, 2> window{int16_t(CInt(Val(main.HeiyouJikan[0].Text()))),
                                        int16_t(CInt(Val(main.HeiyouJikan[1].Text())))};
    for (std::size_t m = 0; m < 2; ++m) {
        int peak = 0;
        int32_t load = 0;
        for (int h = 0; h < 24; ++h) {
            const int32_t q = modCalcFuka::ToLong(r.ReiDan[m].Jikoku[h].Goukei.Value(), what);
            if (q > load) {
                load = q;
                peak = h;
            }
        }
        const int32_t part = modCalcFuka::CalcHeiyouBunpai(1, share, window, load, peak, load);
        model_.HeiyouFuka[p][0][m] = part;
        model_.HeiyouFuka[p][1][m] = double(load) - part;
    }
}

void clsCalcRunningCost::MakeShituKeitouList(int plan)
{
    const std::size_t p = std::size_t(plan - 1);
    WorkFileHandle file(Work(GetPlanFileName("HEIMENZ3.WK", plan)), true);
    for (std::size_t f = 0; f < model_.Floor.size(); ++f) {
        CalcFloorPlans& floor = model_.Plans[f];
        floor.ShituKeitou[p].assign(floor.Shitu.size(), ShituKeitouData{});
        for (std::size_t j = 0; j < floor.Shitu.size(); ++j)
            modCalcFuka::ReadShituKeitou(file, model_.Floor[f].FloorID, floor.Shitu[j].ShituIndex,
                                         floor.ShituKeitou[p][j]);
    }
}

void clsCalcRunningCost::ReadRccbList(int plan, Tables& t)
{
    const std::size_t p = std::size_t(plan - 1);
    std::vector<RccbBuzai>& list = model_.Rccb[p];
    list.clear();
    const std::string fileName = GetPlanFileName("RCCBLIST.WK", plan);
    WorkFileHandle file(Work(fileName), true);
    RecordPosition(file, RccbListRecord::Length, 1);
    for (int n = 1;; ++n) {
        RccbListRecord r;
        GetNextRccbListRec(file, r);
        if (WorkFileEOF(file)) break;
        RccbBuzai e;
        e.BunruiCode = Trim(r.BunruiCode.Text());
        // The estimate's list of the plan's units, as the user knows it, and the step that makes it again.
        const std::string where = "\n" + PlanText(plan) + " の前回のイニシャルコストの機器\n"
                                  "「イニシャルコスト計算」から計算をやり直してください。";
        auto fail = [&](const char* text) { throw VrkError(text + where); };

        e.NetugenSystemNo = CInt(r.NetugenSystemNo.Value());
        if (e.NetugenSystemNo != 1 && e.NetugenSystemNo != 2) fail("機器の熱源システム番号が正しくありません。");
        auto known = t.Bunruis.find(e.BunruiCode);
        if (known == t.Bunruis.end()) {
            Tables::Bunrui b;
            try {
                t.BuzaiBunrui.Seek("=", {dao::Value(e.BunruiCode)});
                if (t.BuzaiBunrui.NoMatch() || t.BuzaiBunrui.Get("BuzaiIDL").IsNull())
                    fail("機器の分類がマスターにありません。");
                // Read as every run reads the master: a blank or a text is named, never taken as 0.
                const std::string at = PlanText(plan) + " " + (e.NetugenSystemNo == 2 ? "ｻﾌﾞ" : "ﾒｲﾝ") + " " +
                                       fileName + " レコード " + std::to_string(n) + " ";
                const std::string category = at + MasterRow("BuzaiBunrui", "BunruiCode " + e.BunruiCode);
                b.Idl = MasterWhole(t.BuzaiBunrui, "BuzaiIDL", category, 0, 2147483647);
                b.ReiDanKubunID = MasterWhole(t.BuzaiBunrui, "ReiDanKubunID", category, 0, 3);
                t.Buzai.Seek("=", {dao::Value(static_cast<long long>(b.Idl))});
                if (t.Buzai.NoMatch()) fail("機器の部材がマスターにありません。");
                b.Name = [&] {
                    const dao::UnrecordedReads naming;  // for words: a kind renamed is the same kind
                    return Trim(t.Buzai.Get("BuzaiName").ToString());
                }();
                const std::string kind =
                    at + MasterRow("Buzai", "BunruiCode " + e.BunruiCode + ", BuzaiIDL " + std::to_string(b.Idl), b.Name);
                b.MainEnergyID = MasterWhole(t.Buzai, "MainEnergyID", kind, 0, 32767);
                b.NouryokuTokuseiID = MasterWhole(t.Buzai, "NouryokuTokuseiID", kind, 0, 32767);
            } catch (const dao::Error& x) {
                throw VrkError(x.what() + where);
            }
            known = t.Bunruis.emplace(e.BunruiCode, b).first;
        }
        const int64_t idl = known->second.Idl;
        e.ReiDanKubunID = known->second.ReiDanKubunID;
        e.MainEnergyID = known->second.MainEnergyID;
        e.NouryokuTokuseiID = known->second.NouryokuTokuseiID;
        if (const auto bad = model_.UnusableTokusei.find(e.NouryokuTokuseiID); bad != model_.UnusableTokusei.end())
            FailMasterValue(bad->second);
        e.FloorIndex = CInt(r.FloorID.Value());
        const std::size_t g = std::size_t(e.NetugenSystemNo - 1);
        const NetugenSystemRecord& netugen = model_.NetugenSystem[p][g];
        const KuucyouSystemRecord& kuucyou = model_.KuucyouSystem[p][g];
        const bool onFloor = e.FloorIndex >= 0 && e.FloorIndex < int(model_.Floor.size());

        CalcKeitou* holderKeitou = nullptr;
        CalcNetugenSystem* holderNetugen = nullptr;
        if (Val(r.ShituNo.Text()) > 0) {
            e.ShozokuKubun = 4;
            e.ShozokuIndex = onFloor ? FindShituIndex(model_, e.FloorIndex, CInt(Val(r.ShituNo.Text()))) : -1;
            if (e.ShozokuIndex < 0) fail("機器の所属する室がありません。");
            e.Kaisuu = model_.Floor[std::size_t(e.FloorIndex)].FloorCount;
            const ShituData& room = model_.Plans[std::size_t(e.FloorIndex)].Shitu[std::size_t(e.ShozokuIndex)];
            for (int h = 0; h < 24; ++h)
                e.Pattern.UntenFLG[std::size_t(h)] = modCalcFuka::IsUntenJikan(room.UntenJikan[0], room.UntenJikan[1], h);
            if (room.ShituYoutoID > 0 && room.KyuujituID > 0) {
                const std::string label = model_.Floor[std::size_t(e.FloorIndex)].Label + " " + modCalcFuka::ShituLabel(room);
                for (int l = 0; l < 24; ++l) e.Pattern.UntenNissuu[std::size_t(l)] = model_.KuucyouNissuu(room.KyuujituID, l, label);
            }
        } else if (Val(r.KeitouID.Text()) > 0) {
            e.ShozokuKubun = 3;
            e.ShozokuIndex = onFloor ? FindKeitou(model_.Floor, plan, e.FloorIndex, CInt(Val(r.KeitouID.Text()))) : -1;
            if (e.ShozokuIndex < 0) fail("機器の所属する系統がありません。");
            e.Kaisuu = model_.Floor[std::size_t(e.FloorIndex)].FloorCount;
            holderKeitou = &model_.Plans[std::size_t(e.FloorIndex)].Keitou[p][std::size_t(e.ShozokuIndex)];
            e.Pattern = holderKeitou->Pattern;
        } else if (Val(r.SlotNo.Text()) > 0) {
            e.ShozokuKubun = 2;
            e.ShozokuIndex = CInt(Val(r.SlotNo.Text())) - 1;
            e.Kaisuu = 1;
            const std::vector<CalcHaikanKeitou>& groups = model_.Haikan[p][g];
            if (e.ShozokuIndex >= int(groups.size())) fail("機器の所属する配管系統がありません。");
            e.Pattern = groups[std::size_t(e.ShozokuIndex)].Pattern;
        } else {
            e.ShozokuKubun = 1;
            e.ShozokuIndex = -1;
            e.Kaisuu = 1;
            // A sub system used together with the main one runs in the main hours.
            const std::size_t from = Val(netugen.SubRiyouKeitai.Text()) != 0 ? 0 : g;
            e.Pattern = model_.Netugen[p][from].Pattern;
            holderNetugen = &model_.Netugen[p][g];
        }
        for (bool on : e.Pattern.UntenFLG) e.UntenJikansuu += on ? 1 : 0;
        e.NouryokuKikakuNo = NouryokuKikakuNo(e.BunruiCode, e.ReiDanKubunID);
        const std::string family = LeftWide(e.BunruiCode, 2);
        const std::string at = PlanText(plan) + " " + (e.NetugenSystemNo == 2 ? "ｻﾌﾞ" : "ﾒｲﾝ") + " " + fileName +
                               " レコード " + std::to_string(n) + " ";
        // The humidifiers' own steam generator is known by the holder the
        // estimate gives it, whatever its category: beside a steam-boiler
        // plant it shares the boiler's family, yet it never heats.
        const KuucyouSystemRecord& plan1 = model_.KuucyouSystem[p][0];
        const int method = CInt(Val(plan1.KashitukiHoushiki.Text()));
        e.OwnSteamSource = kashituki::IsOwnSteamSourceHolder(method, CInt(Val(plan1.KashitukiNetugen.Text())),
                                                             e.BunruiCode, e.FloorIndex, CInt(Val(r.SlotNo.Text())),
                                                             CInt(Val(r.KeitouID.Text())), CInt(Val(r.ShituNo.Text())));
        e.ElectrodeHumidifier = method == kashituki::kDenkyoku &&
                                e.BunruiCode == kashituki::BunruiCode(kashituki::kDenkyoku) && e.ShozokuKubun == 3;
        // The modes a heat-source unit meets: its capacity in each is what
        // its loads are shared by, so a blank or 0 is never a unit of no size.
        std::vector<int> sourceModes;
        for (int m = 0; m < 2; ++m)
            if (!e.OwnSteamSource && family == LeftWide(Trim(netugen.Source[m].BunruiCode.Text()), 2) &&
                (e.ReiDanKubunID == 0 || e.ReiDanKubunID == 3 || e.ReiDanKubunID == m + 1))
                sourceModes.push_back(m);
        if (!sourceModes.empty() && (e.MainEnergyID < 1 || e.MainEnergyID > 3))
            FailMasterValue(at + MasterRow("Buzai", "BunruiCode " + e.BunruiCode + ", BuzaiIDL " + std::to_string(idl),
                                           known->second.Name) +
                                " MainEnergyID",
                            MasterValueText(dao::Value(e.MainEnergyID)));

        // The columns the charges scale the unit by: a heat source's
        // capacity in each mode it meets (a storage unit's storage too), the
        // steam a humidifiers' maker makes, a tower's capacity, an inverter
        // fan's capacity, a controlled pump's flow.
        std::set<int> figures;
        for (int m : sourceModes) figures.insert(e.NouryokuKikakuNo[std::size_t(m)]);
        if (!sourceModes.empty() && (e.BunruiCode == "000700" || e.BunruiCode == "001000"))
            figures.insert(e.BunruiCode == "000700" ? 4 : 3);
        if (e.OwnSteamSource || e.ElectrodeHumidifier || e.BunruiCode == "010000" || e.BunruiCode == "010001")
            figures.insert(0);
        const bool controlledPump = (e.BunruiCode == "010303" || e.BunruiCode == "010304" || e.BunruiCode == "010305");
        if (controlledPump && Val(netugen.PumpSeigyo.Text()) != 0) figures.insert(1);
        if (!controlledPump && e.ShozokuKubun == 3 && Val(kuucyou.VavSeigyo.Text()) != 0 &&
            family == LeftWide(Trim(kuucyou.KuucyoukiCode.Text()), 2)) {
            figures.insert(0);
            if (e.ReiDanKubunID != 1 && e.ReiDanKubunID != 2) figures.insert(1);
        }
        for (int i = 0; i < RccbListRecord::KikakuCount; ++i) {
            const int id = CInt(Val(r.Kikaku[i].KikakuID.Text()));
            if (id == 0) break;
            auto cached = t.Kikakus.find({idl, id});
            const modCalc::KindCatalogue& catalogue = t.Kind(idl);
            const std::string model =
                at + MasterRow("BuzaiKikaku",
                               "BunruiCode " + e.BunruiCode + ", BuzaiIDL " + std::to_string(idl) + ", KikakuID " +
                                   std::to_string(id),
                               id >= 1 && id <= int(catalogue.Names.size()) ? catalogue.Names[std::size_t(id - 1)]
                                                                            : known->second.Name);
            if (cached == t.Kikakus.end()) {
                RccbKikakuData k;
                try {
                    const int energy = e.MainEnergyID >= 0 && e.MainEnergyID <= 3 ? e.MainEnergyID : -1;
                    auto kind = t.KindInputs.find(idl);
                    if (kind == t.KindInputs.end()) {
                        // Which energies the kind's models carry: judged among them, none of
                        // their figures is computed on here.
                        const dao::ProvisionalReads judging(dao::ProvisionalReads::Walk::Never);
                        kind = t.KindInputs.emplace(idl, modCalc::KindInputs(t.BuzaiKikaku, idl, energy)).first;
                    }
                    t.BuzaiKikaku.Seek("=", {dao::Value(static_cast<long long>(idl)), dao::Value(id)});
                    if (t.BuzaiKikaku.NoMatch())
                        throw VrkError("機器の規格がマスターにありません (" + known->second.Name + ")。" + where);
                    // The figures the charges scale by; a column the kind leaves blank (a
                    // fan's capacity, a chiller's storage) is 0, a text or a figure far
                    // beyond the kind's is named.
                    for (int j = 0; j < 5; ++j) {
                        const std::string field = "Kikaku" + std::to_string(j + 1);
                        double x = 0;
                        const dao::Value v = t.BuzaiKikaku.Get(field);
                        if (MasterUseHeard()) NoteMasterUse(model + " " + field);
                        const bool figure =
                            v.IsNumber() ? (x = v.ToDouble(), std::isfinite(x)) : IsWholeNumber(v.ToString(), x);
                        if (!(v.IsNull() || (!v.IsNumber() && Trim(v.ToString()).empty())) && !(figure && x >= 0))
                            modCalc::FailKikaku(model, j + 1, MasterValueText(v),
                                                catalogue.Labels.Captions[std::size_t(j)]);
                        if (figure) catalogue.RequireInLine(id, field, x, model);
                        k.Kikaku[std::size_t(j)] = x;
                    }
                    // An input of an energy the kind uses: never blank nor 0 (a blank
                    // would drop the model from the energy and the contract without a
                    // word), but where the model may go without it. Another energy's
                    // input is never read.
                    const auto input = [&](int f) {
                        const char* field = kInputFields[f];
                        if (!modCalc::EnergyRunsOn(energy, f)) return 0.0;
                        // The model's own figure counts where the kind leaves the energy out as well:
                        // a figure typed there makes the kind carry it.
                        t.BuzaiKikaku.Get(field);
                        if (!kind->second[std::size_t(f)]) return 0.0;
                        const double x = MasterNumberWithin(t.BuzaiKikaku, field, model, 0, kLargestRate);
                        catalogue.RequireInLine(id, field, x, model);
                        return x;
                    };
                    for (int en = 0; en < 3; ++en)
                        for (int mode = 0; mode < 2; ++mode)
                            k.EnergySyouhiryou[en][mode] = input(en == 0 ? mode : 1 + 2 * en + mode);
                    k.EnergySyouhiryou13 = input(2);
                    // An input of 0 is none: refused where it is the gas or oil the
                    // kind burns (and, below, where the unit runs on no electricity in
                    // a mode it serves, or is charged by it).
                    for (int f = 3; f < 7; ++f) {
                        const double x = k.EnergySyouhiryou[std::size_t((f - 1) / 2)][std::size_t((f - 1) % 2)];
                        if (!kind->second[std::size_t(f)] || x > 0 || modCalc::MayRunWithout(e.BunruiCode)) continue;
                        FailMasterValue(model + " " + kInputFields[f], MasterValueText(t.BuzaiKikaku.Get(kInputFields[f])));
                    }
                } catch (const dao::Error& x) {
                    throw VrkError(x.what() + where);
                }
                cached = t.Kikakus.emplace(std::make_pair(idl, id), k).first;
            }
            RccbKikakuData k = cached->second;
            k.KikakuID = id;
            // In each mode it serves the unit runs on electricity, where its kind
            // does: its input of the mode, or its transport input standing for it.
            const auto& uses = t.KindInputs[idl];
            for (int m = 0; m < 2 && !modCalc::MayRunWithout(e.BunruiCode); ++m) {
                if (e.ReiDanKubunID != 0 && e.ReiDanKubunID != 3 && e.ReiDanKubunID != m + 1) continue;
                if (k.EnergySyouhiryou[0][std::size_t(m)] > 0 || k.EnergySyouhiryou13 > 0) continue;
                const int f = uses[std::size_t(m)] ? m : uses[2] ? 2 : -1;
                if (f < 0) continue;
                t.BuzaiKikaku.Seek("=", {dao::Value(static_cast<long long>(idl)), dao::Value(id)});
                FailMasterValue(model + " " + kInputFields[f], MasterValueText(t.BuzaiKikaku.Get(kInputFields[f])));
            }
            // The figures the charges scale by are never blank nor 0.
            for (int column : figures) {
                if (k.Kikaku.at(std::size_t(column)) > 0) continue;
                t.BuzaiKikaku.Seek("=", {dao::Value(static_cast<long long>(idl)), dao::Value(id)});
                const std::string field = "Kikaku" + std::to_string(column + 1);
                modCalc::FailKikaku(model, column + 1, MasterValueText(t.BuzaiKikaku.Get(field)),
                                    catalogue.Labels.Captions.at(std::size_t(column)));
            }
            k.Suuryou = CLng(Val(r.Kikaku[i].Suuryou.Text()));
            e.KikakuList.push_back(k);
        }

        const int position = int(list.size());
        int source = -1;
        if (e.OwnSteamSource) source = -1;
        else if (family == LeftWide(Trim(netugen.Source[0].BunruiCode.Text()), 2)) source = 0;
        else if (family == LeftWide(Trim(netugen.Source[1].BunruiCode.Text()), 2)) source = 1;
        e.NetugenKikiFLG = source >= 0;
        if (source >= 0) {
            if (holderKeitou) holderKeitou->NetugenKikiIndex[std::size_t(source)] = position;
            if (holderNetugen) holderNetugen->NetugenKikiIndex[std::size_t(source)] = position;
        }
        e.KuucyouKikiFLG = family == LeftWide(Trim(kuucyou.KuucyoukiCode.Text()), 2) ||
                           family == LeftWide(Trim(kuucyou.BunsankiCode.Text()), 2);
        // What the unit is charged it has, whatever its kind's other models hold:
        // a fan's, pump's or AC unit's transport input, a heat source's input
        // of its main energy in each mode it meets.
        const std::array<bool, 7> due =
            modCalc::ChargedInputs(e.BunruiCode, e.KuucyouKikiFLG, e.MainEnergyID, sourceModes);
        for (int i = 0; i < RccbListRecord::KikakuCount; ++i) {
            const int id = CInt(Val(r.Kikaku[i].KikakuID.Text()));
            if (id == 0) break;
            for (int f = 0; f < 7; ++f) {
                if (!due[std::size_t(f)] || modCalc::MayRunWithout(e.BunruiCode)) continue;
                const modCalc::KindCatalogue& catalogue = t.Kind(idl);
                const std::string model =
                    at + MasterRow("BuzaiKikaku",
                                   "BunruiCode " + e.BunruiCode + ", BuzaiIDL " + std::to_string(idl) +
                                       ", KikakuID " + std::to_string(id),
                                   id >= 1 && id <= int(catalogue.Names.size()) ? catalogue.Names[std::size_t(id - 1)]
                                                                                : known->second.Name);
                t.BuzaiKikaku.Seek("=", {dao::Value(static_cast<long long>(idl)), dao::Value(id)});
                if (t.BuzaiKikaku.NoMatch()) continue;
                // Whatever the kind's other models carry, the unit runs on it.
                if (!(MasterNumberWithin(t.BuzaiKikaku, kInputFields[f], model, 0, kLargestRate) > 0))
                    FailMasterValue(model + " " + kInputFields[f], MasterValueText(t.BuzaiKikaku.Get(kInputFields[f])));
            }
        }
        list.push_back(std::move(e));
    }
}

// ---------------------------------------------------------------- day loop

bool clsCalcRunningCost::CalcNenkanFuka(CalcProgress& dialog, int16_t maximum, int16_t& position,
                                        const clsCalcKeisuu& keisuu)
{
    AnnualEnergyKeisuu ek;
    ek.c101 = CInt(keisuu.GetValue(101));
    ek.c102 = keisuu.GetValue(102);
    ek.c103 = keisuu.GetValue(103);
    ek.c105 = keisuu.GetValue(105);
    ek.c107 = keisuu.GetValue(107);
    ek.c108 = keisuu.GetValue(108);
    ek.c109 = keisuu.GetValue(109);
    ek.c110 = keisuu.GetValue(110);
    ek.c401 = keisuu.GetValue(401);
    ek.c402 = keisuu.GetValue(402);
    ek.c403 = keisuu.GetValue(403);
    ek.c404 = keisuu.GetValue(404);
    ek.c405 = keisuu.GetValue(405);
    CheckShituYouto(model_);
    const TukiClimate climate = MakeTukiClimate(model_.Kisyou);
    std::array<std::string, 3> paths;
    for (std::size_t i = 0; i < paths.size(); ++i)
        paths[i] = ResultCommit::TemporaryPath(clsCalcNetuFuka::kNenkanListings[i]);
    AnnualLoadListing listing(paths);
    AnnualLoadDay loads;
    NenfukaTable nenfuka;
    for (auto& plan : nenfuka)
        for (NenfukaRecord& r : plan) ClearRecord(r);
    bool anyDay = false;
    const auto stop = [&dialog] { return dialog.StopStatus(); };
    const auto onRoom = [&](std::size_t f, std::size_t j, const std::array<ShituFukaBlock, 2>& work) {
        listing.Shitu(model_.Floor[f], model_.Plans[f].Shitu[j], work);
    };
    // Each day is worked class by class where its rooms keep different
    // counts of days: every holder carries each room on the room's own days.
    DayClassPatterns classes(model_);
    DayShituLoads kept;
    const auto add = [](const PlanDayLoad::ModeLoads& d, PlanDayLoad::ModeLoads& year) {
        for (std::size_t m = 0; m < 2; ++m) {
            year.Total[m] += d.Total[m];
            year.Uncharged[m] += d.Uncharged[m];
            year.Days[m] += d.Days[m];
        }
    };
    for (std::size_t k = 0; k < model_.Days.size(); ++k) {
        const KeisanBi& day = model_.Days[k];
        const int m = day.Tuki + 1;
        dialog.SetMessage("年間熱負荷計算:  " + std::to_string(m) + "月" + std::to_string(day.Hi) + "日");
        dialog.DrawGauge(maximum, position);
        if (dialog.StopStatus()) return false;
        if (!day.KuucyouFLG) continue;
        listing.Day(m, day.Hi);
        const DayClimate c = GetDayClimate(climate, double(GetTuusanbi(m, day.Hi)));
        SekkeiKishou weather;
        // The day's sun from its month's sunshine, the ground from its month's mean minimum.
        UseMonth(model_.Kisyou, m, {"NissyouRitu", "TukiHeikinMinDB"});
        modCalcFuka::MakeSekkeiKishou(m, day.Hi, day.KisetuID, KisyouTen{c.MinDB, c.ZettaiSitudo},
                                      KisyouTen{c.MaxDB, c.ZettaiSitudo}, model_.Kisyou, weather, model_.Hekitai);
        const std::vector<int> counts = classes.Counts(int(k));
        const bool split = counts.size() > 1;
        if (!CalcNitijiFuka(model_, day.KisetuID, weather, loads, stop, onRoom, split ? &kept : nullptr)) return false;
        if (dialog.StopStatus()) return false;
        std::array<std::vector<AnnualLoadListing::DayClass>, kPlanCount> listed;
        for (std::size_t n = 0; n < std::max<std::size_t>(1, counts.size()); ++n) {
            if (!counts.empty()) classes.Apply(int(k), counts[n]);
            if (split)
                SumDayShituLoads(model_, weather, kept,
                                 [&](std::size_t f, std::size_t j) { return classes.RoomOpen(f, j, int(k), counts[n]); },
                                 loads);
            try {
                CalcEnergySyouhiryou(model_, int(k), day.Tuki, weather, ek, loads, energy_);
            } catch (const modCalc::TokuseiConditionError& e) {
                if (e.Kubun() != 1) throw;
                // The day's outdoor air comes from the region's monthly figures around it.
                const auto& point = model_.Kisyou.TukiTen[std::size_t(day.Tuki)];
                modCalc::NameTokuseiCondition(
                    e, "地区明細", regionName_ + " " + std::to_string(m) + " 月", "最低気温・最高気温",
                    NumberText(point[0].DB) + " ℃ ・ " + NumberText(point[1].DB) + " ℃ (" + std::to_string(m) +
                        " 月 " + std::to_string(day.Hi) + " 日の計算)",
                    modCalc::ClimateStep(regionName_ + " の「地区明細...」で " + std::to_string(m) + " 月の気温"),
                    std::min(EarliestRunReading("KisyouChikuMeisai", "Tuki " + std::to_string(m), "TukiHeikinMinDB"),
                             EarliestRunReading("KisyouChikuMeisai", "Tuki " + std::to_string(m), "TukiHeikinMaxDB")));
            }
            // The heat sources' loads as their units met them: the heat the plant is charged for.
            for (int p = 1; p <= kPlanCount; ++p) {
                const std::size_t i = std::size_t(p - 1);
                if (!model_.PlanExists[i]) continue;
                if (split) listed[i].push_back(AnnualLoadListing::ClassOf(model_, p, int(k), loads.Plans[i]));
                else listing.Plan(model_, p, loads.Plans[i]);
            }
            for (std::size_t p = 0; p < modeYear_.size(); ++p) {
                add(loads.Plans[p].Modes, modeYear_[p]);
                for (const auto& [where, d] : loads.Plans[p].HolderModes) add(d, holderYear_[p][where]);
                // A class a holder stands for no days in adds nothing to try its steps on.
                for (const auto& [where, d] : loads.Plans[p].HolderDays)
                    if (d.Weight > 0) holderDays_[p][where].Add(d);
            }
            AddNenfuka(model_, loads, int(k), day.Tuki, nenfuka);
        }
        classes.Restore();
        if (split)
            for (int p = 1; p <= kPlanCount; ++p)
                if (model_.PlanExists[std::size_t(p - 1)]) listing.Plan(model_, p, listed[std::size_t(p - 1)]);
        listing.EndDay();
        anyDay = true;
    }
    listing.Close();
    for (int n = 1; n <= kPlanCount; ++n)
        if (model_.PlanExists[std::size_t(n - 1)])
            uncharged_[std::size_t(n - 1)] =
                UnchargedHolders(model_, n, holderYear_[std::size_t(n - 1)], holderDays_[std::size_t(n - 1)]);
    if (notices_)
        if (const std::string text = DayModeNotice(uncharged_,
                                                   [this](const std::string& code) {
                                                       const auto found = unitNames_.find(code);
                                                       return found == unitNames_.end() ? std::string() : found->second;
                                                   });
            !text.empty())
            notices_->AddRemark(text);
    // Both records of every plan once a day was air-conditioned; none else.
    if (anyDay) {
        for (int n = 1; n <= kPlanCount; ++n) {
            if (!model_.PlanExists[std::size_t(n - 1)]) continue;
            WorkFileHandle file(ResultCommit::TemporaryPath(GetPlanFileName("NENFUKA.WK", n)), false);
            for (int j = 0; j < 2; ++j) PutNenfukaRec(file, j + 1, nenfuka[std::size_t(n - 1)][std::size_t(j)]);
        }
    }
    return true;
}

bool clsCalcRunningCost::CalcNenkan(CalcProgress& dialog, int16_t maximum, int16_t& position,
                                    const clsCalcKeisuu& keisuu)
{
    energy_ = {};
    modeYear_ = {};
    holderYear_ = {};
    holderDays_ = {};
    uncharged_ = {};
    if (model_.CalcHouhou == 1) {
        if (!CalcNenkanFuka(dialog, maximum, position, keisuu)) return false;
    } else {
        const ZenfukaKeisuu c{keisuu.GetValue(107), keisuu.GetValue(108), keisuu.GetValue(402),
                              keisuu.GetValue(403), keisuu.GetValue(102)};
        for (std::size_t k = 0; k < model_.Days.size(); ++k) {
            const KeisanBi& day = model_.Days[k];
            dialog.SetMessage("全負荷相当運転時間計算:  " + std::to_string(day.Tuki + 1) + "月" +
                              std::to_string(day.Hi) + "日");
            dialog.DrawGauge(maximum, position);
            if (dialog.StopStatus()) return false;
            if (!day.KuucyouFLG) continue;
            CalcZenfukaEnergy(model_, int(k), day.Tuki, c, energy_);
        }
    }
    dialog.SetMessage("データ書き込み");
    dialog.DrawGauge(maximum, position);

    std::vector<int> plans;
    for (int n = 1; n <= kPlanCount; ++n)
        if (model_.PlanExists[std::size_t(n - 1)]) plans.push_back(n);
    EnergyPricing pricing;
    pricing.gasNetsuryou = keisuu.GetValue(406);
    pricing.aburaNetsuryou = keisuu.GetValue(407);
    pricing.keiyakuYouryouRitu = keisuu.GetValue(602);
    pricing.gasGaisyaID = model_.GasGaisyaIndex;
    pricing.aburaIndex = model_.AburaIndex;
    pricing.mizuKihonIndex = model_.MizuKihonIndex;
    WriteEnergyCost(energy_, plans, pricing);
    // After the plan's energy figures, what the day's mode left uncharged
    // (nothing by the full-load hours), the method and the water loops, for
    // every view, page and export to say the limits of what they show.
    for (int n : plans) {
        RunningCostRemarks remarks;
        for (const UnchargedHolder& h : uncharged_[std::size_t(n - 1)]) remarks.Lines.push_back(h.Line);
        remarks.Method = model_.CalcHouhou == 1 ? 1 : 2;
        for (int g = 1; g <= 2; ++g) {
            remarks.Loop[std::size_t(g - 1)] = IsWaterLoop(model_, n, g);
            remarks.FullLoadLoop[std::size_t(g - 1)] = model_.CalcHouhou != 1 && remarks.Loop[std::size_t(g - 1)];
            // The loop's notes speak of its boiler only where the estimate priced one.
            const std::vector<RccbBuzai>& listed = model_.Rccb[std::size_t(n - 1)];
            remarks.LoopHeaterLeftOut[std::size_t(g - 1)] =
                remarks.Loop[std::size_t(g - 1)] && std::none_of(listed.begin(), listed.end(), [&](const RccbBuzai& e) {
                    return e.NetugenSystemNo == g && IsLoopHeater(model_, n, e);
                });
            // And of fuel only where its boiler burned some for the loop.
            if (remarks.Loop[std::size_t(g - 1)] && !remarks.LoopHeaterLeftOut[std::size_t(g - 1)]) {
                double made = 0;
                for (const TukiEnergy& m : energy_[std::size_t(n - 1)][std::size_t(g - 1)]) made += m.LoopBoilerHeat;
                remarks.LoopBoilerFuel[std::size_t(g - 1)] = made > 0 ? 1 : 0;
            }
        }
        const std::string name = GetPlanFileName("ENERGY.TM", n);
        WorkFileHandle file(ResultCommit::TemporaryPath(GetPlanFileName("ENERGY.WK", n)), false);
        PutRunningCostRemarks(file, name, remarks);
    }
    return true;
}
