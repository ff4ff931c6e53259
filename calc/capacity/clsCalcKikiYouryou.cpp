#include "calc/capacity/clsCalcKikiYouryou.h"

#include "core/DesignCopies.h"
#include "core/FloorList.h"
#include "calc/capacity/KikiYouryouPage.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "calc/capacity/ChosenModels.h"
#include "calc/capacity/PlanLayout.h"
#include "calc/capacity/LostModels.h"
#include "calc/capacity/ReplacedModels.h"
#include "calc/loads/LoadRecords.h"
#include "calc/loads/ShituFuka.h"
#include "calc/heatload/ShituStoreyRecords.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/ClimateRegion.h"
#include "core/MasterReads.h"
#include "core/ProjectFile.h"
#include "core/StageSteps.h"
#include "core/SteamConversion.h"
#include "core/clsCalcKeisuu.h"
#include "core/modFileBukken.h"
#include "core/modFileMaster.h"
#include "core/modGlobal.h"
#include "core/modVrkBukkenUtilities.h"
#include "core/records/HeimenzuRecords.h"
#include "core/records/TatemonoRecords.h"
#include "platform/dao_reads.h"
#include "platform/MasterValue.h"
#include "platform/MessageService.h"
#include "platform/dao.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

using modCalcFuka::Fail;

std::string Work(const std::string& name) { return App().WorkDir + name; }

std::string Prefix(const std::string& code) { return code.substr(0, 4); }

// The family's first category: the first four characters and "00".
std::string FamilyCode(const std::string& stored)
{
    std::string code = stored.substr(0, 4);
    code.resize(4, ' ');
    return code + "00";
}

// The category code stored in a record field, without trailing blanks.
std::string CodeOf(const std::string& field)
{
    const std::size_t end = field.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : field.substr(0, end + 1);
}

// A notice after a run: the heading, a line each (at most 20, then how many
// more), and what the engineer can do.
std::string ListText(const std::string& heading, const std::vector<std::string>& lines, const std::string& remedy)
{
    constexpr std::size_t kShown = 20;
    std::string text = heading + "\r\n";
    for (std::size_t i = 0; i < lines.size() && i < kShown; ++i) text += "\r\n" + lines[i];
    if (lines.size() > kShown) text += "\r\nほか " + std::to_string(lines.size() - kShown) + " 件";
    return text + "\r\n\r\n" + remedy;
}

using modCalc::IsSelectionPass;

// A heat source (j: 0 cooling, 1 heating) as F02 names it ("蒸気ボイラの暖房熱源"),
// its role alone where the master has no name for it.
std::string SourceText(dao::Database& master, int id, int j)
{
    const std::string role = j == 0 ? "冷房熱源" : "暖房熱源";
    try {
        dao::Recordset rs = master.OpenTable("NetugenSystem");
        rs.SetIndex("MainKey");
        rs.Seek("=", {dao::Value(id)});
        if (!rs.NoMatch() && !rs.Get("NetugenSystemName").IsNull()) {
            const std::string name = Trim(rs.Get("NetugenSystemName").ToString());
            if (!name.empty()) return name + "の" + role;
        }
    } catch (const dao::Error&) {
    }
    return role;
}

// A kind rated for heating: one of its models carries a heating figure (Kikaku2).
bool HeatingRated(const BuzaiKikakuTable& table)
{
    return std::any_of(table.Rows.begin(), table.Rows.end(), [](const BuzaiKikakuRow& r) { return r.Rated(2); });
}

// A number into a fixed field; a number wider than the field fails the run
// naming the plan, the window that shows the result, what the figure is and
// the figure, never cut.
template <std::size_t N>
void PutNumber(Field<N>& field, int64_t value, const std::string& file, const char* caption)
{
    const std::string text = std::to_string(value);
    if (text.size() > N) {
        const bool kuuyou = file.rfind("KUUYOU", 0) == 0;
        const bool model = std::string(caption) == "機種";
        const std::string window = std::string("プラン") + file.back() + " 「" + (kuuyou ? "空調機能力" : "熱源機器容量") + "」";
        // A model is recorded by its place in the kind's list: a list longer than the field holds cannot be.
        if (model)
            throw VrkError("選ばれた機種を記録できません。" + window + "の部材の機種が " +
                           std::to_string(static_cast<long long>(std::pow(10, N)) - 1) +
                           " 件を超えています。\nマスターメンテナンスの「部材」の「規格設定...」で、この部材の機種を " +
                           std::to_string(static_cast<long long>(std::pow(10, N)) - 1) +
                           " 件までにしてから、この計算をやり直してください。");
        throw VrkError("計算結果が記録できる桁を超えています。\n" + window + "の" + caption + ": " + text +
                       "\n負荷と機種を確かめてから、この計算をやり直してください。");
    }
    field.SetInt(value);
}

// The hour of a season's peak in a MAXFUKA2 record; outside 0-23 fails.
int PeakHour(const Maxfuka2Record& r, int s, const std::string& what)
{
    const int p = r.ReiDan[s].SaidaiJikoku.Int();
    if (p < 0 || p > 23) Fail(RuntimeError::OutOfRange, what + " 最大負荷時刻 " + std::to_string(p));
    return p;
}

// The season's peak: Goukei at the peak hour.
int32_t Peak(const Maxfuka2Record& r, int s, const std::string& what)
{
    return modCalcFuka::ToLong(r.ReiDan[s].Jikoku[PeakHour(r, s, what)].Goukei.Value(), what);
}

dao::Recordset OpenKeyed(dao::Database& db, const char* table)
{
    try {
        dao::Recordset rs = db.OpenTable(table);
        rs.SetIndex("MainKey");
        return rs;
    } catch (const dao::Error& e) {
        Fail(e.what(), std::string("マスター ") + table);
    }
}

}  // namespace

// The files of the plan being sized.
struct clsCalcKikiYouryou::PlanFiles {
    int Plan = 0;
    std::unique_ptr<WorkFileHandle> System, Keitou, Heimenz3, Maxfuka2, Netuyou, Kuuyou;
    std::string Maxfuka2Name, NetuyouName, KuuyouName;
    int32_t NetuyouNext = LoadResultRecords::NetuyouKikiFirst;
    int32_t KuuyouNext = LoadResultRecords::KuuyouFirst;

    Maxfuka2Record ReadMaxfuka2(int32_t n) const
    {
        Maxfuka2Record r;
        GetMaxfuka2Rec1(*Maxfuka2, n, r);
        if (WorkFileEOF(*Maxfuka2)) r = Maxfuka2Record{};
        return r;
    }
    std::string Maxfuka2What(int32_t n) const { return Maxfuka2Name + " レコード " + std::to_string(n); }
    // A system's loads at each season's peak (Goukei, or GaikiGoukei for
    // `outdoor`). A unit placed on every storey of a row of several storeys
    // is chosen for its storey that needs the most, never below the mean
    // storey the system's record holds for the totals.
    std::array<int32_t, 2> UnitLoads(const FloorEntry& e, const KeitouData& k, bool outdoor) const
    {
        std::array<int32_t, 2> load{};
        const bool severalStoreys = e.FloorFrom != e.FloorTo;
        const int32_t records[2] = {LoadResultRecords::Maxfuka2Keitou(e.FloorID, k.KeitouID),
                                    LoadResultRecords::Maxfuka2KeitouStorey(e.FloorID, k.KeitouID)};
        for (int n = 0; n < (severalStoreys ? 2 : 1); ++n) {
            const Maxfuka2Record r = ReadMaxfuka2(records[n]);
            const std::string what = Maxfuka2What(records[n]);
            for (int s = 0; s < 2; ++s) {
                const FukaValues& v = r.ReiDan[s].Jikoku[PeakHour(r, s, what)];
                const int32_t x = modCalcFuka::ToLong(outdoor ? v.GaikiGoukei.Value() : v.Goukei.Value(), what);
                load[std::size_t(s)] = n == 0 ? x : std::max(load[std::size_t(s)], x);
            }
        }
        return load;
    }
    void AppendNetuyou(const NetuyouKikiRecord& r) { PutNetuyouKikiRec(*Netuyou, NetuyouNext++, r); }
    void AppendKuuyou(const KuuyouRecord& r) { PutKuuyouRec(*Kuuyou, KuuyouNext++, r); }
};

struct clsCalcKikiYouryou::PlanChoices {
    std::vector<StoredChoice> Before;
    std::vector<ChosenModel> Recorded;
    bool Readable = true;     // the record of the choices could be read
    bool BeforeWhole = true;  // the rows could: a garbled model reads as none, no choice of the user's
    UserChoices Users;
    UserMarks Marks;          // the rows written that stay the user's
};

clsCalcKikiYouryou::clsCalcKikiYouryou(CalcStage stage, ResultFileOps* ops) : commit_(kTitle, stage, ops)
{
    bool exists[3];
    for (int p = 1; p <= kPlanCount; ++p) exists[p - 1] = plans_[std::size_t(p - 1)] = ExistsPlan(p);
    commit_.AddPlanResults(kNetuyou, exists);
    commit_.AddPlanResults(kKuuyou, exists);
    commit_.AddPlanResults(kChosenModelsFile, exists);
}

clsCalcKikiYouryou::~clsCalcKikiYouryou() = default;

int16_t clsCalcKikiYouryou::GetGaugeCount()
{
    // The systems counted are read whole or named (the run's window shows
    // it), and what is read is kept for the run's checks.
    return CountSteadily(steady_, [this] { return CountSteps(); });
}

int16_t clsCalcKikiYouryou::CountSteps()
{
    RequireWholeDesignCopies({DesignCopy::System});
    int count = 1;
    for (int p = 1; p <= kPlanCount; ++p) {
        if (!ExistsPlan(p)) continue;
        WorkFileHandle system(Work(GetPlanFileName("SYSTEM.WK", p)), true);
        for (int32_t i : {SystemRecords::NetugenMain, SystemRecords::NetugenSub}) {
            NetugenSystemRecord r;
            GetNetugenSystemRec(system, i, r);
            if (r.NetugenSystemKubunID.Int() != 0) count += 5;
        }
    }
    return int16_t(count);
}

bool clsCalcKikiYouryou::FixResultFiles(bool ok)
{
    const bool fixed = commit_.FixResultFiles(ok);
    // New rooms take the main system, so a sub system may serve none and
    // get no equipment; the engineer is told which once the results are in
    // place, never before a commit that may still fail.
    if (fixed && ok && !unused_.empty()) {
        std::string names;
        for (const std::string& u : unused_) names += "\r\n" + u;
        MsgBox(std::string(kUnusedSystems) + "\r\n" + names, vb::vbInformation, kCaption);
    }
    if (fixed && ok && !replaced_.empty())
        MsgBox(ListText(kReplacedModels, replaced_, kReplacedModelsRemedy), vb::vbExclamation, kCaption);
    if (fixed && ok && !raised_.empty())
        MsgBox(ListText(kRaisedCounts, raised_, kRaisedCountsRemedy), vb::vbExclamation, kCaption);
    if (fixed && ok && !lost_.empty())
        MsgBox(ListText(kLostUserRows, lost_, kLostUserRowsRemedy), vb::vbExclamation, kCaption);
    if (fixed && ok && !kept_.empty())
        MsgBox(ListText(kKeptChoices, kept_, kKeptChoicesRemedy), vb::vbInformation, kCaption);
    if (fixed && ok && !leftOut_.empty())
        MsgBox(ListText(kKeptNone, leftOut_, kKeptNoneRemedy), vb::vbInformation, kCaption);
    if (fixed && ok) TellHeatingShortfalls();
    if (fixed && ok && !classes_.empty()) MsgBox(StoredClassRunRemark(classes_), vb::vbExclamation, kCaption);
    return fixed;
}

// Heat sources are chosen on their cooling load alone, and an air handler
// may need more heating than any listed model gives; where a unit's
// corrected heating capacity stays below its heating load, the engineer is
// told which, as the capacity windows then mark them.
void clsCalcKikiYouryou::TellHeatingShortfalls() const
{
    std::vector<std::string> lines;
    // After the commit nothing moves while the plans are looked at: the
    // design is judged once for all of them.
    SteadyReads steady;
    try {
        const CapacityBasis basis = ReadSekkeiOndo();
        for (int p = 1; p <= kPlanCount; ++p) {
            if (!plans_[std::size_t(p - 1)]) continue;
            for (std::string& line : HeatingShortfalls(p, basis)) lines.push_back(std::move(line));
        }
    } catch (const VrkError&) {
        // The results are committed; the windows report what cannot be read.
        return;
    }
    if (lines.empty()) return;
    MsgBox(ListText(kHeatingShortfall, lines, kHeatingShortfallRemedy), vb::vbExclamation, kCaption);
}

bool clsCalcKikiYouryou::CalcKikiYouryou(CalcProgress& dialog, int16_t maximum, int16_t& position)
{
    // What the count of steps and the checks read is kept to the run's end:
    // the classes stored and the user's choices are judged on the same reads.
    const SteadyRun run{steady_};
    dialog.SetMessageTitle(kTitle);
    dialog.SetMessage("処理中");
    dialog.DrawGauge(maximum, position);
    if (dialog.StopStatus()) return false;

    const bool checked = CheckSteadily(steady_, dialog, [&] {
        // A commit of this run that a kill cut short is finished before the
        // heat loads are looked at.
        commit_.DeleteLeftovers();
        // A storey the building does not have is never counted.
        RefuseFloorRowsPastBuilding();
        // The building, its plans and systems, and what the heat loads were
        // made from, are read whole or named, never as blanks.
        RequireWholeDesignForRun(4);
        // Sized from heat loads that are not whole (missing once made, cut, a
        // system's or a room's record gone), no unit would be chosen for them.
        for (int n = 0; n <= kPlanCount; ++n) {
            if (n > 0 && !plans_[std::size_t(n - 1)]) continue;
            const std::string damaged = NotWholeLoadFile(n);
            if (!damaged.empty()) throw VrkError(NotWholeResultFileText(damaged, 3));
        }
    });
    if (!checked) return false;
    // Sized on the class the project stores, as the open said; the run says so too.
    classes_ = FindStoredClassDifferences();
    std::erase_if(classes_, [this](const StoredClassDifference& d) { return !plans_[std::size_t(d.Plan - 1)]; });
    // The coefficient store opens the master itself: before the run holds it.
    clsCalcKeisuu keisuu;
    dao::Database master = OpenMaster();
    dao::Recordset bunrui = OpenKeyed(master, "BuzaiBunrui");
    dao::Recordset buzai = OpenKeyed(master, "Buzai");
    dao::Recordset kikaku = OpenKeyed(master, "BuzaiKikaku");
    ShituStoreyRecords storeys(master, keisuu);
    master_ = &master;
    bunrui_ = &bunrui;
    buzai_ = &buzai;
    kikaku_ = &kikaku;
    keisuu_ = &keisuu;
    storeys_ = &storeys;
    struct Release {
        clsCalcKikiYouryou& e;
        ~Release()
        {
            e.master_ = nullptr, e.bunrui_ = e.buzai_ = e.kikaku_ = nullptr, e.keisuu_ = nullptr, e.storeys_ = nullptr;
        }
    } release{*this};

    ReadKeisanJyouken(master, keisuu);
    bool anyPlan = false;
    for (bool p : plans_) anyPlan = anyPlan || p;
    if (!anyPlan) throw VrkError(kNoPlan);
    if (!CheckCombinations()) return false;

    WorkFileHandle rooms(Work("HEIMENZ1.WK$"), true);
    WorkFileHandle lines(Work("HEIMENZ2.WK$"), true);
    WorkFileHandle maxfuka1(Work("MAXFUKA1.WK$"), true);
    rooms1_ = rooms;
    lines_ = lines;
    maxfuka1_ = maxfuka1;
    SetShituList();

    // Nothing the plans' choices are settled against moves until the
    // commit: each stored file is judged once for all plans.
    SteadyReads steady;
    // What each row's position names now is recorded with the rows.
    CatalogueKinds kinds(master);
    bool result = false;
    for (int n = 1; n <= kPlanCount; ++n) {
        if (dialog.StopStatus()) return false;
        if (!plans_[std::size_t(n - 1)]) continue;
        PlanFiles files;
        files.Plan = n;
        files.System = std::make_unique<WorkFileHandle>(Work(GetPlanFileName("SYSTEM.WK", n)), true);
        files.Keitou = std::make_unique<WorkFileHandle>(Work(GetPlanFileName("KEITOU.WK", n)), true);
        files.Heimenz3 = std::make_unique<WorkFileHandle>(Work(GetPlanFileName("HEIMENZ3.WK", n)), true);
        files.Maxfuka2Name = GetPlanFileName("MAXFUKA2.WK", n);
        files.Maxfuka2 = std::make_unique<WorkFileHandle>(Work(files.Maxfuka2Name), true);
        files.NetuyouName = GetPlanFileName(kNetuyou, n);
        files.KuuyouName = GetPlanFileName(kKuuyou, n);
        files.Netuyou = std::make_unique<WorkFileHandle>(ResultCommit::TemporaryPath(files.NetuyouName), false);
        files.Kuuyou = std::make_unique<WorkFileHandle>(ResultCommit::TemporaryPath(files.KuuyouName), false);
        ReadChoices(n, kinds);
        try {
            result = CalcPlan(dialog, maximum, position, n, files);
        } catch (const MasterValueError& e) {
            FailMasterValueAt(e, sizing_);
        }
        if (!result) break;
        files.Netuyou.reset();
        files.Kuuyou.reset();
        SettleChoices(n, files, kinds);
    }
    // Nor on results computed on master values since changed: judged after
    // the checks that name a value's own fault, before the commit.
    if (result) RequireMasterReadsHeld(4);
    return result;
}

// What the user left in F15/F16 before this run: the rows and their records.
void clsCalcKikiYouryou::ReadChoices(int plan, CatalogueKinds& kinds)
{
    choices_ = std::make_unique<PlanChoices>();
    PlanChoices& c = *choices_;
    try {
        c.Recorded = ReadChosenModels(plan, kinds);
    } catch (const VrkError&) {
        c.Readable = false;
        replaced_.push_back("プラン" + std::to_string(plan) + ": " + kRecordUnreadable);
    }
    c.Before = ReadStoredChoices(plan);
    c.BeforeWhole =
        AreYouryouRowsReadable(YouryouKind::Netuyou, plan) && AreYouryouRowsReadable(YouryouKind::Kuuyou, plan);
    // A model and count the user entered that the master no longer holds are
    // never replaced from the loads: the user picks again, or the keeper
    // mends the master. The run's own choices it makes again.
    if (c.Readable && c.BeforeWhole) {
        std::vector<LostModel> lost = FindLostModels(plan, c.Before, c.Recorded, kinds, *master_);
        std::erase_if(lost, [](const LostModel& m) { return m.Mark == UserMark::None; });
        if (!lost.empty()) throw VrkError(LostModelsText(lost, kLostModelsRefused));
    }
    // A unit left out as (なし) is told by its row alone: kept out whatever
    // the record of the picks says.
    if (c.BeforeWhole) c.Users = UserChoices(plan, c.Before, c.Readable ? c.Recorded : std::vector<ChosenModel>{}, kinds);
}

std::vector<UserRow> clsCalcKikiYouryou::KeepUsers(YouryouKind file, int32_t record, int i, const std::string& code,
                                                   int floorId, int keitouId, int shituNo, int16_t model,
                                                   int32_t count, const UnitNeed& need, std::size_t rows,
                                                   bool* stores)
{
    if (!choices_) return {};
    UserChoices& users = choices_->Users;
    std::vector<UserRow> kept = users.Take(file, i, code, floorId, keitouId, shituNo, rows);
    if (kept.empty()) return kept;
    const KeptRows k = KeepWhileMeeting(kept, need);
    if (stores) *stores = k.Stores;
    for (std::size_t n = 0; n < kept.size(); ++n)
        if (kept[n].Mark != UserMark::None && kept[n].Position > 0)
            choices_->Marks[{file, record + int32_t(n)}] = kept[n].Mark;
    const std::string unit = users.UnitText(i, code, floorId, keitouId, shituNo);
    if (std::none_of(kept.begin(), kept.end(), [](const UserRow& r) { return r.Position > 0; })) {
        // Left out by the user: kept out, with what the loads would choose.
        const std::string runs = users.ModelText(code, model);
        leftOut_.push_back(unit + ": (なし)" +
                           (runs.empty() ? std::string() : " (負荷から選ぶと " + runs + " × " + NumberText(count) + ")"));
        return kept;
    }
    if (k.To > k.From) {
        // The same model on both sides: its rating tells it.
        const std::string text = ChosenModelText(kept[k.Raised].Record);
        raised_.push_back(unit + ": " + text + " × " + NumberText(k.From) + " → " + text + " × " + NumberText(k.To));
        return kept;
    }
    // The run's own choice where it differs: a row and its empty spares.
    bool own = kept[0].Position == model && kept[0].Count == count;
    for (std::size_t n = 1; n < kept.size(); ++n) own = own && kept[n].Position <= 0;
    if (own) return kept;
    std::string text, runs;
    for (const UserRow& r : kept) {
        if (r.Position <= 0) continue;
        // The user's model told from the run's where their ratings agree.
        auto [mine, theirs] = users.ModelTexts(code, r.Record, model);
        if (r.Position == model) mine = theirs = ChosenModelText(r.Record);
        if (runs.empty()) runs = theirs;
        text += (text.empty() ? "" : " + ") + mine + " × " + NumberText(r.Count);
    }
    kept_.push_back(unit + ": " + text + " (負荷から選ぶと " + runs + " × " + NumberText(count) + ")");
    return kept;
}

// The choices are recorded with the rows, those the user left marked as
// theirs; every model the run chose in place of the recorded one is named
// once the results are committed.
void clsCalcKikiYouryou::SettleChoices(int plan, const PlanFiles& files, CatalogueKinds& kinds)
{
    const std::string netuyou = ResultCommit::TemporaryPath(files.NetuyouName);
    const std::string kuuyou = ResultCommit::TemporaryPath(files.KuuyouName);
    const PlanChoices& c = *choices_;
    const std::vector<StoredChoice> after = ReadStoredChoices(ReadWorkFileIfThere(netuyou), ReadWorkFileIfThere(kuuyou));
    // A unit kept out keeps what it had when it was left out.
    RecordChoices(netuyou, kuuyou, ResultCommit::TemporaryPath(GetPlanFileName(kChosenModelsFile, plan)), kinds,
                  c.Marks, c.Readable ? CarriedLeftOutRecords(c.Before, c.Recorded, after) : std::vector<ChosenModel>{},
                  c.Readable && c.BeforeWhole ? KeptRoomUnits(plan, c.Before, c.Recorded, after)
                                              : std::vector<ChosenModel>{});
    if (!c.Readable) return;
    for (std::string& line : ReplacedModelLines(plan, c.Before, c.Recorded, after, kinds, c.BeforeWhole))
        replaced_.push_back(std::move(line));
    if (c.BeforeWhole)
        for (std::string& line : LostUserRowLines(plan, c.Before, c.Recorded, after, kinds))
            lost_.push_back(std::move(line));
}

// A combined plan shares its central load by what the combination window
// saved in both records, each system sized on its own; read blank, a share
// is 0 and its system would take nothing of the load: a sub made combined
// in the heat-source window before the combination was saved takes none
// beside a main the window left at 0 %.
bool clsCalcKikiYouryou::CheckCombinations() const
{
    std::string unset, doubtful;
    for (int n = 1; n <= kPlanCount; ++n) {
        if (!plans_[std::size_t(n - 1)]) continue;
        WorkFileHandle system(Work(GetPlanFileName("SYSTEM.WK", n)), true);
        NetugenSystemRecord main, sub;
        GetNetugenSystemRec(system, SystemRecords::NetugenMain, main);
        GetNetugenSystemRec(system, SystemRecords::NetugenSub, sub);
        if (main.NetugenSystemKubunID.Int() == 0 || main.SubRiyouKeitai.Int() == 0) continue;
        const std::string name = "プラン" + std::to_string(n);
        const auto blank = [](const NetugenSystemRecord& r) {
            return r.HeiyouRitu.IsBlank() || r.HeiyouJikan[0].IsBlank() || r.HeiyouJikan[1].IsBlank();
        };
        if (blank(main) || (sub.NetugenSystemKubunID.Int() != 0 && sub.SubRiyouKeitai.Int() != 0 && blank(sub)))
            unset += (unset.empty() ? "" : ", ") + name;
        else if (main.HeiyouRitu.Int() == 0 || (main.HeiyouJikan[0].Int() == 0 && main.HeiyouJikan[1].Int() == 0))
            doubtful += (doubtful.empty() ? "" : ", ") + name;
    }
    if (!unset.empty())
        throw VrkError(unset + " のシステム併用形態が設定されていません。\r\n" + kSetCombination);
    if (doubtful.empty()) return true;
    return MsgBox(doubtful + " のシステム併用形態はメインの負担率が 0 % か、併用時間が 0～0 です。" + kCombinationStep +
                      "\r\n計算を続けますか?",
                  vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2, kCaption) == vb::vbYes;
}

void clsCalcKikiYouryou::ReadKeisanJyouken(dao::Database& master, const clsCalcKeisuu& keisuu)
{
    int chiku = 0;
    {
        WorkFileHandle tatemono(Work("TATEMONO.WK$"), true);
        TatemonoGaiyouRecord gaiyou;
        GetTatemonoGaiyouRec(tatemono, 1, gaiyou);
        chiku = gaiyou.ChikuID.Int();
        floors_.assign(1, FloorEntry{});
        for (int i = 0; i < TatemonoFloorRecord::MaxRows; ++i) {
            TatemonoFloorRecord floor;
            GetTatemonoFloorRec(tatemono, TatemonoFloorRecord::FirstRecord + i, floor);
            if (floor.FloorID.Int() == 0) break;
            FloorEntry e;
            e.FloorID = modCalcFuka::ToInteger(floor.FloorID.Value(), "TATEMONO.WK$ FloorID");
            e.FloorFrom = modCalcFuka::ToInteger(floor.FloorFrom.Value(), "TATEMONO.WK$ FloorFrom");
            e.FloorTo = modCalcFuka::ToInteger(floor.FloorTo.Value(), "TATEMONO.WK$ FloorTo");
            floors_.push_back(std::move(e));
        }
    }
    std::string where = MasterRow("KisyouChiku", "ChikuID " + std::to_string(chiku));
    try {
        // Named with the region, as the maintenance program lists it.
        regionName_ = ClimateRegionName(master, chiku);
        where = MasterRow("KisyouChiku", "ChikuID " + std::to_string(chiku), regionName_);
        dao::Recordset region = OpenKeyed(master, "KisyouChiku");
        region.Seek("=", {dao::Value(chiku)});
        RequireClimateRegion(master, chiku);
        // Temperatures the earth has (as the heat-load run reads them).
        sekkeiOndo_ = {MasterNumberWithin(region, "SekkeiOndoMaxDB1", where, -90, 60),
                       MasterNumberWithin(region, "SekkeiOndoMinDB2", where, -90, 60)};
    } catch (const dao::Error& e) {
        Fail(e.what(), where);
    }
    reikyakuOndo_ = CInt(keisuu.GetValue(106));
    zennetuKoukanKouritu_ = {keisuu.GetValue(3), keisuu.GetValue(4)};
}

void clsCalcKikiYouryou::SetShituList()
{
    for (FloorEntry& e : floors_) {
        e.Shitu.clear();
        const FloorLines lines = modCalcFuka::ReadFloorLines(lines_, e.FloorID);
        for (int slot = 0; slot < HeimenzuRecords::RoomsPerFloor; ++slot) {
            ShituData d;
            if (!modCalcFuka::ReadShituData(rooms1_, lines, slot, d)) break;
            if (d.ShituType == 0) e.Shitu.push_back(std::move(d));
        }
    }
}

void clsCalcKikiYouryou::SetShituKeitouList(int16_t heimenz3)
{
    for (FloorEntry& e : floors_) {
        e.ShituPlan.assign(e.Shitu.size(), ShituKeitouData{});
        for (std::size_t j = 0; j < e.Shitu.size(); ++j)
            modCalcFuka::ReadShituKeitou(heimenz3, e.FloorID, e.Shitu[j].ShituIndex, e.ShituPlan[j]);
    }
}

void clsCalcKikiYouryou::SetKeitouList(int16_t keitouFile, int i)
{
    for (FloorEntry& e : floors_) {
        e.Keitou.clear();
        for (int k = 0; k < SystemRecords::KeitouPerFloor; ++k) {
            KeitouData d;
            if (!clsCalcNetuFuka::ReadKeitou(keitouFile, e.FloorID, k, d)) break;
            if (d.NetugenSystemNo == i) e.Keitou.push_back(d);
        }
    }
}

std::optional<clsCalcKikiYouryou::Category> clsCalcKikiYouryou::SeekBuzai(const std::string& code)
{
    const std::string where = MasterRow("BuzaiBunrui", "BunruiCode " + code);
    try {
        bunrui_->Seek("=", {dao::Value(code)});
        if (bunrui_->NoMatch()) return std::nullopt;
        // A category without a kind is a gap in the catalogue, passed over.
        const dao::Value idl = bunrui_->Get("BuzaiIDL");
        if (idl.IsNull()) return std::nullopt;
        Category c;
        c.BunruiCode = CodeOf(bunrui_->Get("BunruiCode").ToString());
        c.ReiDanKubunID = int16_t(MasterWhole(*bunrui_, "ReiDanKubunID", where, 0, 3));
        // Sized in neither season, the unit would be left out of the results
        // without a word, and the next run would blame the file it reads.
        if (c.ReiDanKubunID == 0) {
            ValueWords words = MasterValueWords(where + " ReiDanKubunID");
            words.window = "部材分類";
            words.row = MasterText(*bunrui_, "BunruiName", where, MasterBlank::IsEmpty) + " (分類コード " + code + ")";
            words.caption = "冷暖区分";
            words.step = "冷暖区分が 0 で、冷房にも暖房にも機器を選べません。冷暖区分を 1 (冷房)、2 (暖房) か 3 (冷暖房) "
                         "にした正しいマスターを入れ直してから、機器容量計算をやり直してください。";
            throw MasterValueError(words, sizing_ + " " + where + " ReiDanKubunID 値 \"0\"");
        }
        c.BuzaiIDL = int32_t(MasterWhole(*bunrui_, "BuzaiIDL", where, 0, 2147483647));
        buzai_->Seek("=", {dao::Value(int64_t(c.BuzaiIDL))});
        if (buzai_->NoMatch()) return std::nullopt;
        const std::string key = "BunruiCode " + code + ", BuzaiIDL " + std::to_string(c.BuzaiIDL);
        c.BuzaiName = [&] {
            const dao::UnrecordedReads naming;  // for words: a kind renamed is the same kind
            return MasterText(*buzai_, "BuzaiName", MasterRow("Buzai", key), MasterBlank::IsEmpty);
        }();
        const std::string kind = MasterRow("Buzai", key, Trim(c.BuzaiName));
        c.NouryokuTokuseiID = int16_t(MasterWhole(*buzai_, "NouryokuTokuseiID", kind, 0, 32767));
        c.SecchiIchi = MasterWhole(*buzai_, "SecchiIchi", kind, 0, 65535);
        kikaku_->Seek("=", {dao::Value(int64_t(c.BuzaiIDL)), dao::Value(1)});
        if (kikaku_->NoMatch()) return std::nullopt;
        return c;
    } catch (const dao::Error& e) {
        Fail(e.what(), where);
    }
}

bool clsCalcKikiYouryou::ReadBuzai(const std::string& code, Category& category, BuzaiKikakuTable& table)
{
    std::optional<Category> c = SeekBuzai(code);
    if (!c) return false;
    category = *c;
    auto kind = labels_.find(c->BuzaiIDL);
    if (kind == labels_.end()) kind = labels_.emplace(c->BuzaiIDL, modCalc::ReadKindLabels(*master_, c->BuzaiIDL)).first;
    modCalc::ReadBuzaiKikaku(*kikaku_, c->BuzaiIDL, table, "BunruiCode " + code, kind->second);
    if (sized_) {
        const auto chosen = stored_.find(c->BunruiCode);
        for (int j = 0; j < table.Count(); ++j)
            table.Rows[std::size_t(j)].Passable = chosen == stored_.end() || chosen->second.count(j + 1) == 0;
    }
    return true;
}

double clsCalcKikiYouryou::Hosei(int season, int id)
{
    if (id == 0) return 1;
    auto it = tokusei_.find(id);
    if (it == tokusei_.end()) it = tokusei_.emplace(id, modCalc::ReadNouryokuTokusei(*master_, id)).first;
    const double f =
        modCalc::NouryokuHoseiKeisuu(it->second, season + 1, sekkeiOndo_[std::size_t(season)], reikyakuOndo_);
    try {
        modCalc::CheckCapacityRatio(it->second, id, season + 1, f,
                                    it->second.KubunID == 1 ? sekkeiOndo_[std::size_t(season)] : double(reikyakuOndo_));
    } catch (const modCalc::TokuseiConditionError& e) {
        // Sized at the region's design temperature, or at the cooling water's.
        if (e.Kubun() != 1)
            modCalc::NameTokuseiCondition(e, "機器容量計算", "計算条件", "冷却塔出口水温", std::to_string(reikyakuOndo_),
                                          modCalc::WaterStep(), -1);
        const std::string caption = season == 0 ? "夏期設計温度の日最高" : "冬期設計温度の日最低";
        // The heat loads were computed at the same design temperature.
        modCalc::NameTokuseiCondition(e, "気象地区", regionName_, caption, NumberText(sekkeiOndo_[std::size_t(season)]),
                                      modCalc::ClimateStep(regionName_ + " の" + caption),
                                      EarliestRunReading("KisyouChiku", "",
                                                         season == 0 ? "SekkeiOndoMaxDB1" : "SekkeiOndoMinDB2"));
    }
    return f;
}

bool clsCalcKikiYouryou::CalcPlan(CalcProgress& dialog, int16_t maximum, int16_t& position, int n, PlanFiles& files)
{
    sizing_ = "プラン" + std::to_string(n);
    stored_.clear();
    sized_ = false;
    for (const StoredChoice& row : ReadStoredChoices(n)) {
        if (row.KikakuNo <= 0) continue;
        stored_[row.Code].insert(row.KikakuNo);
        sized_ = true;
    }
    NetuyouChikunetuRecord first;
    first.ChikunetusouYouryou.SetInt(0);
    PutNetuyouChikunetuRec(*files.Netuyou, LoadResultRecords::NetuyouChikunetu, first);
    kakukaiDanbouNouryoku_ = 0;
    kakukaiDanbouDenryoku_ = 0;
    for (int i = 0; i < 2; ++i) {
        GetNetugenSystemRec(*files.System, SystemRecords::NetugenMain + i, netugen_[std::size_t(i)]);
        GetKuucyouSystemRec(*files.System, SystemRecords::KuucyouMain + i, kuucyou_[std::size_t(i)]);
    }
    // The rooms' assignments serve both heat-source systems: loaded before either.
    SetShituKeitouList(*files.Heimenz3);

    for (int i = 1; i <= 2; ++i) {
        const NetugenSystemRecord& sys = netugen_[std::size_t(i - 1)];
        if (sys.NetugenSystemKubunID.Int() == 0) continue;
        dialog.SetMessage("プラン" + std::to_string(n) + ", " + (i == 1 ? "ﾒｲﾝ" : "ｻﾌﾞ"));
        sizing_ = "プラン" + std::to_string(n) + " " + (i == 1 ? "ﾒｲﾝ" : "ｻﾌﾞ");
        SetKeitouList(*files.Keitou, i);
        if (i == 2 && sys.SubRiyouKeitai.Int() == 0 && !AnyRoomUsesTheSystems())
            unused_.push_back("プラン" + std::to_string(n) + " サブシステム");

        for (int j = 0; j < 2; ++j) {
            dialog.DrawGauge(maximum, position);
            if (dialog.StopStatus()) return false;
            if (j == 1 && sys.Source[1].NetugenSystemID.Bytes() == sys.Source[0].NetugenSystemID.Bytes()) break;
            const std::string code = CodeOf(sys.Source[j].BunruiCode.Text());
            std::optional<Category> c = SeekBuzai(code);
            if (!c) {
                if (code.empty()) continue;
                // Sizing nothing for a source the catalogue cannot serve
                // would report a plant without its boiler or chiller.
                Fail("熱源機器がマスターにありません。",
                     "プラン" + std::to_string(n) + " " + (i == 1 ? "メイン" : "サブ") + "システム (" +
                         SourceText(*master_, sys.Source[j].NetugenSystemID.Int(), j) +
                         ")。「熱源システム」で熱源を選び直すか、その熱源の機器を含むマスターを入れ直してください");
            }
            if (c->NouryokuTokuseiID == 0) {
                const int answer = MsgBox("熱源機器に能力特性が設定されていません。\r\n計算を続けますか?\r\n\r\n【" +
                                              c->BuzaiName + "】",
                                          vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2, kCaption);
                if (answer == vb::vbNo) return false;
            }
            if ((c->SecchiIchi & 32) == 0)
                CalcChuuouNetugen(i, *c, files);
            else
                CalcKakukaiNetugen(i, *c, files);
        }

        const KuucyouSystemRecord& scheme = kuucyou_[std::size_t(i - 1)];
        for (int j = 1; j <= 3; ++j) {
            dialog.DrawGauge(maximum, position);
            if (dialog.StopStatus()) return false;
            const std::string code = FamilyCode(j == 1   ? scheme.KuucyoukiCode.Text()
                                                : j == 2 ? scheme.BunsankiCode.Text()
                                                         : scheme.GaicyoukiCode.Text());
            std::optional<Category> c = SeekBuzai(code);
            if (!c) continue;
            if (j == 2)
                CalcBunsanki(i, code, files);
            else
                CalcKeitouKuucyouki(i, *c, j, files);
        }
    }
    return true;
}

void clsCalcKikiYouryou::CalcKakukaiNetugen(int i, const Category& seek, PlanFiles& files)
{
    Category c = seek;
    BuzaiKikakuTable table;
    ReadBuzai(seek.BunruiCode, c, table);
    const bool kind6 = netugen_[std::size_t(i - 1)].NetugenSystemKubunID.Int() == 6;
    for (const FloorEntry& e : floors_) {
        for (const KeitouData& k : e.Keitou) {
            const std::array<int32_t, 2> load = files.UnitLoads(e, k, false);
            int16_t model = 1;
            int32_t count = 0;
            for (int s = 0; s < 2; ++s) {
                if (!IsSelectionPass(c.ReiDanKubunID, s)) continue;
                if (load[std::size_t(s)] < 1) {
                    model = 1;
                    count = 0;
                    continue;
                }
                const bool uncorrected = Prefix(c.BunruiCode) == "0010";
                const double f = uncorrected ? 1 : Hosei(s, c.NouryokuTokuseiID);
                if (c.ReiDanKubunID == 3) {
                    // An outdoor unit rated both ways is chosen on both loads,
                    // as the capacity window compares them (its heating rating
                    // the third value of a "0010" kind).
                    const double heating = load[1] < 1 ? 0 : load[1] / 1000.0;
                    modCalc::SelectKikakuDaisuuBoth(table.Rows, f, load[0] / 1000.0, Hosei(1, c.NouryokuTokuseiID),
                                                    heating, 1, model, count, uncorrected ? 3 : 2);
                } else {
                    modCalc::SelectKikakuDaisuu(table.Rows, 1, f, load[std::size_t(s)] / 1000.0, 1, model, count);
                }
            }
            if (count <= 0) continue;
            // What the user left for the system, while it meets its loads.
            const bool uncorrected = Prefix(c.BunruiCode) == "0010";
            UnitNeed need;
            for (int s = 0; s < 2; ++s)
                if (IsSelectionPass(c.ReiDanKubunID, s) || (c.ReiDanKubunID == 3 && s == 1))
                    need.Full[std::size_t(s)] = load[std::size_t(s)] < 1 ? 0 : load[std::size_t(s)] / 1000.0;
            need.Cut = need.Full;
            need.Capacity = [&](int p) {
                const BuzaiKikakuRow& m = table.Rows[std::size_t(p - 1)];
                std::array<double, 2> cap{};
                const int pass = IsSelectionPass(c.ReiDanKubunID, 0) ? 0 : 1;
                cap[std::size_t(pass)] = HoseiNouryoku(m.Capacity(1), uncorrected ? 1 : Hosei(pass, c.NouryokuTokuseiID));
                const int heating = uncorrected ? 3 : 2;
                if (c.ReiDanKubunID == 3 && need.Full[1] > 0 && m.Rated(heating))
                    cap[1] = HoseiNouryoku(m.Capacity(heating), Hosei(1, c.NouryokuTokuseiID));
                return cap;
            };
            need.Rated = [&](int p) { return table.Rows[std::size_t(p - 1)].Capacity(1); };
            const std::vector<UserRow> users = KeepUsers(YouryouKind::Netuyou, files.NetuyouNext, i, c.BunruiCode,
                                                         e.FloorID, k.KeitouID, 0, model, count, need, 1);
            const bool none = !users.empty() && users[0].Position <= 0;
            if (!users.empty()) {
                model = int16_t(std::max(0, users[0].Position));
                count = none ? 0 : int32_t(users[0].Count);
                if (!none && count <= 0) continue;
            }
            // The heating units of a kind-6 system relieve its central heating
            // source, and so do units of the loop that cool and heat: they draw
            // from the loop their heating less their input. A kind rated both
            // ways holds its heating rating in kW, taken to W beside the input in kW.
            const bool both = c.ReiDanKubunID == 3;
            if (kind6 && (both || IsSelectionPass(c.ReiDanKubunID, 1)) && model >= 1 && model <= table.Count()) {
                const BuzaiKikakuRow& row = table.Rows[std::size_t(model - 1)];
                kakukaiDanbouNouryoku_ = modCalcFuka::ToLong(row.Capacity(2) * (both ? 1000 : 1) * count + kakukaiDanbouNouryoku_,
                                                            c.BunruiCode);
                kakukaiDanbouDenryoku_ += count * row.Input(1);
            }
            NetuyouKikiRecord row;
            row.NetugenSystemNo.SetInt(i);
            row.BunruiCode.SetText(c.BunruiCode);
            row.ReiDanKubunID.SetInt(c.ReiDanKubunID);
            PutNumber(row.FloorID, e.FloorID, files.NetuyouName, "フロア");
            PutNumber(row.KeitouID, k.KeitouID, files.NetuyouName, "系統");
            PutNumber(row.KikakuNo, model, files.NetuyouName, "機種");
            // (なし) is written as the capacity page writes it: no units.
            if (!none) PutNumber(row.Suuryou, count, files.NetuyouName, "台数");
            for (int s = 0; s < 2; ++s) PutNumber(row.Fuka[s], load[std::size_t(s)], files.NetuyouName, "負荷");
            files.AppendNetuyou(row);
        }
    }
}

void clsCalcKikiYouryou::CalcChuuouNetugen(int i, const Category& seek, PlanFiles& files)
{
    Category c = seek;
    BuzaiKikakuTable table;
    ReadBuzai(seek.BunruiCode, c, table);
    const NetugenSystemRecord& sys = netugen_[std::size_t(i - 1)];
    // A steam boiler is sized on its heating peak as steam. The steam its
    // plan's humidifiers take is not added: the heating peak already holds
    // the outdoor air's latent heating, which is that humidification.
    const bool steam = Prefix(c.BunruiCode) == "0051";

    // The load record: the system's own totals, or its part of the main totals.
    int32_t recNo = i;
    Maxfuka2Record r;
    if (sys.SubRiyouKeitai.Int() == 0) {
        r = files.ReadMaxfuka2(i);
    } else {
        recNo = LoadResultRecords::NetugenMain;
        r = files.ReadMaxfuka2(recNo);
        modCalcFuka::TakeHeiyouPart(r, i, sys.HeiyouRitu.Int(),
                                    {int16_t(sys.HeiyouJikan[0].Int()), int16_t(sys.HeiyouJikan[1].Int())},
                                    files.Maxfuka2What(recNo));
    }
    const std::string what = files.Maxfuka2What(recNo);

    // A tank charged for cooling only leaves the heating to be met at its
    // peak; one that serves heating too shaves the heating day as well.
    const bool storage = sys.ChikunetusouTypeID.Int() != 0;
    const bool storedHeating = storage && sys.ChikunetuReiDanKubun.Int() != 1;
    // A unit that is the heating source too, rated both ways, is chosen on
    // both loads, count and model together, as the air side is.
    const bool heats = Prefix(CodeOf(sys.Source[1].BunruiCode.Text())) == Prefix(c.BunruiCode);
    const bool bothRatings = c.ReiDanKubunID == 3 && heats;
    const int heatingColumn = Prefix(c.BunruiCode) == "0010" ? 3 : 2;
    // The load of season s as the unit is sized for it, in its own unit (W,
    // a day's kJ, a steam boiler's kg/h); beside a tank that serves heating
    // too, the heating day's cut unless the tank stores nothing.
    const auto seasonLoad = [&](int s, bool tankStoresNothing) {
        int32_t l = 0;
        const bool daily = Prefix(CodeOf(sys.Source[s].BunruiCode.Text())) == "0007";
        if (daily) {
            // A daily-heat source: the day's heat in kJ.
            double sum = 0;
            for (const FukaValues& h : r.ReiDan[s].Jikoku)
                if (h.Goukei.Value() > 0) sum += h.Goukei.Value();
            l = modCalcFuka::ToLong(std::floor(3.6 * sum + 0.5), what);
        } else {
            l = Peak(r, s, what);
        }
        if (sys.NetugenSystemKubunID.Int() == 6 && s == 1 && kakukaiDanbouNouryoku_ != 0) {
            l = modCalcFuka::ToLong(
                l - std::floor(kakukaiDanbouDenryoku_ * 1000.0 * l / kakukaiDanbouNouryoku_ + 0.5), what);
        }
        if (s == 1 && storedHeating && !daily && !tankStoresNothing) {
            int32_t volume = 0, volume2 = 0;
            double stored = 0, tank = 0;
            l = 0;
            CalcChikunetuPeakCut(*keisuu_, r, l, volume, volume2, stored, tank, 1);
        }
        if (steam) l = modCalcFuka::ToLong(std::trunc(SteamKgPerHour(l, keisuu_->GetValue(102)) + 0.5), what);
        return l;
    };
    std::array<int32_t, 2> load{};
    int16_t model = 1;
    int32_t count = 0;
    // Units chosen on the cut level that meet the peak by themselves leave
    // the tank nothing to store: the system is sized, and its loads shown,
    // as one without a tank.
    bool tankStoresNothing = false;
    // The cooling peak and, beside a tank, the level the units are sized on.
    int32_t coolPeak = 0, coolCut = 0;
    for (int s = 0; s < 2; ++s) {
        int32_t& l = load[std::size_t(s)];
        l = seasonLoad(s, tankStoresNothing);
        if (!IsSelectionPass(c.ReiDanKubunID, s)) continue;
        if (l <= 0) {
            model = 1;
            count = 0;
            continue;
        }
        const bool daily = Prefix(c.BunruiCode) == "0007";
        const double f = daily ? 1 : Hosei(s, c.NouryokuTokuseiID);
        // `heating` the heating load the units must meet too (0: none).
        const auto select = [&](int32_t heating) {
            const BuzaiKikakuRow& first = table.Rows.front();
            const double fHeat = bothRatings && heating > 0 ? (daily ? 1 : Hosei(1, c.NouryokuTokuseiID)) : 0;
            // The first model alone, when it meets the load (and the heating
            // it must meet too); one whose figures cannot be read is left to
            // the choice, which names it only where it could be the one chosen.
            double cool = 0, heat = 0;
            if (first.Countable(1, cool) && cool * f >= l / 1000.0 &&
                (fHeat == 0 || (first.Rated(heatingColumn) && first.Readable(heatingColumn, heat) &&
                                heat * fHeat >= heating / 1000.0))) {
                first.NoteUse(1);
                if (fHeat != 0) first.NoteUse(heatingColumn);
                model = 1;
                count = 1;
            } else if (fHeat != 0) {
                modCalc::SelectKikakuDaisuuBoth(table.Rows, f, l / 1000.0, fHeat, heating / 1000.0, 1, model, count,
                                                heatingColumn);
            } else {
                modCalc::SelectKikakuDaisuu(table.Rows, 1, f, l / 1000.0, 1, model, count);
            }
        };
        if (s == 0) coolPeak = coolCut = l;
        if (storage && s == 0) {
            const int32_t peak = l;
            l = 0;
            int32_t volume = 0, volume2 = 0;
            double stored = 0, tank = 0;
            CalcChikunetuPeakCut(*keisuu_, r, l, volume, volume2, stored, tank);
            coolCut = l;
            select(bothRatings ? seasonLoad(1, false) : 0);
            if (model >= 1 && model <= table.Count() &&
                CalcChikunetuYouryou(*keisuu_, r, table.Rows[std::size_t(model - 1)].Capacity(1) * count, f, stored,
                                     tank) <= 0) {
                tankStoresNothing = true;
                l = peak;
            }
        }
        select(bothRatings ? seasonLoad(1, tankStoresNothing) : 0);
    }
    if (count < 1) return;
    // A unit chosen on its cooling rating meets the heating load with its
    // heating rating: a blank, 0 or unreadable one is named, never left to
    // the notices and the running cost as a unit of no heat.
    if (bothRatings && load[1] > 0 && model >= 1 && model <= table.Count())
        table.Rows[std::size_t(model - 1)].Capacity(heatingColumn);

    // What the user left for the unit (its row and the spare under it),
    // while it meets the loads: beside a tank the cut level as long as the
    // units leave the tank something to store, else the peak.
    const int pass = IsSelectionPass(c.ReiDanKubunID, 0) ? 0 : 1;
    const bool daily = Prefix(c.BunruiCode) == "0007";
    const double f = daily ? 1 : Hosei(pass, c.NouryokuTokuseiID);
    const double fHeat = bothRatings ? (daily ? 1 : Hosei(1, c.NouryokuTokuseiID)) : 0;
    const bool cutsCooling = storage && pass == 0;
    UnitNeed need;
    if (pass == 0) {
        need.Full = {coolPeak / 1000.0, bothRatings ? seasonLoad(1, true) / 1000.0 : 0};
        need.Cut = {coolCut / 1000.0, bothRatings ? seasonLoad(1, false) / 1000.0 : 0};
    } else {
        need.Full = need.Cut = {0, load[1] / 1000.0};
    }
    for (double& x : need.Full) x = std::max(0.0, x);
    for (double& x : need.Cut) x = std::max(0.0, x);
    if (cutsCooling)
        need.Stores = [&](double rated) {
            // Units left out (none, or no units) charge nothing: the tank
            // stores nothing, as the page and the estimate judge it, not the
            // level the peak cut finds for no capacity.
            if (rated <= 0) return false;
            double stored = 0, tank = 0;
            return CalcChikunetuYouryou(*keisuu_, r, rated, f, stored, tank) > 0;
        };
    need.Capacity = [&](int p) {
        const BuzaiKikakuRow& m = table.Rows[std::size_t(p - 1)];
        std::array<double, 2> cap{};
        cap[std::size_t(pass)] = HoseiNouryoku(m.Capacity(1), f);
        if (fHeat > 0 && need.Full[1] > 0 && m.Rated(heatingColumn))
            cap[1] = HoseiNouryoku(m.Capacity(heatingColumn), fHeat);
        return cap;
    };
    need.Rated = [&](int p) { return table.Rows[std::size_t(p - 1)].Capacity(1); };
    bool stores = !tankStoresNothing;
    std::vector<UserRow> users = KeepUsers(YouryouKind::Netuyou, files.NetuyouNext, i, c.BunruiCode, 0, 0, 0, model,
                                           count, need, 2, &stores);
    if (!users.empty() && cutsCooling && stores == tankStoresNothing) {
        // The loads written follow what the units kept leave the tank.
        tankStoresNothing = !stores;
        load[0] = tankStoresNothing ? coolPeak : coolCut;
        load[1] = seasonLoad(1, tankStoresNothing);
    }
    users.resize(2);
    if (users[0].Position == 0 && users[1].Position == 0 && users[0].Mark == UserMark::None && !users[0].None) {
        users[0].Position = model;
        users[0].Count = count;
    }
    for (int copy = 0; copy < 2; ++copy) {
        const UserRow& u = users[std::size_t(copy)];
        NetuyouKikiRecord row;
        row.NetugenSystemNo.SetInt(i);
        row.BunruiCode.SetText(c.BunruiCode);
        row.ReiDanKubunID.SetInt(c.ReiDanKubunID);
        row.FloorID.SetInt(0);
        row.KeitouID.SetInt(0);
        PutNumber(row.KikakuNo, std::max(0, u.Position), files.NetuyouName, "機種");
        // The unit's row left out as (なし) is written as the capacity page
        // writes it (no units); the spare row under it as the run's own.
        if (!(copy == 0 && u.None && u.Position <= 0))
            PutNumber(row.Suuryou, u.Position > 0 ? int64_t(u.Count) : 0, files.NetuyouName, "台数");
        for (int s = 0; s < 2; ++s) PutNumber(row.Fuka[s], load[std::size_t(s)], files.NetuyouName, "負荷");
        files.AppendNetuyou(row);
    }
}

void clsCalcKikiYouryou::CalcKeitouKuucyouki(int i, const Category& seek, int kind, PlanFiles& files)
{
    Category c = seek;
    BuzaiKikakuTable table;
    ReadBuzai(seek.BunruiCode, c, table);
    for (const FloorEntry& e : floors_) {
        for (const KeitouData& k : e.Keitou) {
            if (k.KikiKubun != kind) continue;
            const std::array<int32_t, 2> load = files.UnitLoads(e, k, kind != 1);
            int16_t model = 1;
            int32_t count = 0;
            for (int s = 0; s < 2; ++s) {
                if (!IsSelectionPass(c.ReiDanKubunID, s)) continue;
                if (load[std::size_t(s)] <= 0) {
                    model = 1;
                    count = 0;
                    continue;
                }
                const double f = Hosei(s, c.NouryokuTokuseiID);
                if (c.ReiDanKubunID == 3) {
                    // A unit rated both ways must not be left short on heating
                    // where a listed model would meet both loads.
                    modCalc::SelectKikakuDaisuuBoth(table.Rows, f, load[0] / 1000.0, Hosei(1, c.NouryokuTokuseiID),
                                                    load[1] / 1000.0, 1, model, count);
                } else {
                    modCalc::SelectKikakuDaisuu(table.Rows, s + 1, f, load[std::size_t(s)] / 1000.0, 1, model, count);
                }
            }
            if (count <= 0) continue;
            // What the user left for the system, while it meets its loads.
            UnitNeed need;
            for (int s = 0; s < 2; ++s)
                if (IsSelectionPass(c.ReiDanKubunID, s) || (c.ReiDanKubunID == 3 && s == 1))
                    need.Full[std::size_t(s)] = std::max(0.0, load[std::size_t(s)] / 1000.0);
            need.Cut = need.Full;
            need.Capacity = [&](int p) {
                const BuzaiKikakuRow& m = table.Rows[std::size_t(p - 1)];
                std::array<double, 2> cap{};
                for (int s = 0; s < 2; ++s) {
                    // A heating category by its heating figure; one rated both ways by both.
                    const int column = c.ReiDanKubunID == 3 ? s + 1 : IsSelectionPass(c.ReiDanKubunID, s) ? s + 1 : 0;
                    if (column == 0 || need.Full[std::size_t(s)] <= 0 || (s == 1 && !m.Rated(column))) continue;
                    cap[std::size_t(s)] = HoseiNouryoku(m.Capacity(column), Hosei(s, c.NouryokuTokuseiID));
                }
                return cap;
            };
            need.Rated = [&](int p) { return table.Rows[std::size_t(p - 1)].Capacity(1); };
            const std::vector<UserRow> users = KeepUsers(YouryouKind::Kuuyou, files.KuuyouNext, i, c.BunruiCode,
                                                         e.FloorID, k.KeitouID, 0, model, count, need, 1);
            const bool none = !users.empty() && users[0].Position <= 0;
            if (!users.empty()) {
                model = int16_t(std::max(0, users[0].Position));
                count = int32_t(users[0].Count);
            }
            KuuyouRecord row;
            row.NetugenSystemNo.SetInt(i);
            row.BunruiCode.SetText(c.BunruiCode);
            row.ReiDanKubunID.SetInt(c.ReiDanKubunID);
            PutNumber(row.FloorID, e.FloorID, files.KuuyouName, "フロア");
            PutNumber(row.KeitouID, k.KeitouID, files.KuuyouName, "系統");
            row.ShituNo.SetInt(0);
            PutNumber(row.KikakuNo, model, files.KuuyouName, "機種");
            if (!none) PutNumber(row.Suuryou, count, files.KuuyouName, "台数");
            for (int s = 0; s < 2; ++s) PutNumber(row.Fuka[s], load[std::size_t(s)], files.KuuyouName, "負荷");
            files.AppendKuuyou(row);
        }
    }
}

int clsCalcKikiYouryou::FindFloorIndex(int floorId) const
{
    for (int e = int(floors_.size()) - 1; e >= 1; --e)
        if (floors_[std::size_t(e)].FloorID == floorId) return e;
    return 0;
}

int clsCalcKikiYouryou::FindKeitou(int entry, int keitouId) const
{
    if (entry < 0 || entry >= int(floors_.size())) return -1;
    const std::vector<KeitouData>& list = floors_[std::size_t(entry)].Keitou;
    for (int p = int(list.size()) - 1; p >= 0; --p)
        if (list[std::size_t(p)].KeitouID == keitouId) return p;
    return -1;
}

bool clsCalcKikiYouryou::AnyRoomUsesTheSystems() const
{
    for (const FloorEntry& e : floors_)
        for (const ShituKeitouData& k : e.ShituPlan)
            if ((k.KuucyoukiKeitouID > 0 && FindSystem(k.KuucyoukiKeitouFloorID, k.KuucyoukiKeitouID)) ||
                (k.GaicyoukiKeitouID > 0 && FindSystem(k.GaicyoukiKeitouFloorID, k.GaicyoukiKeitouID)))
                return true;
    return false;
}

const KeitouData* clsCalcKikiYouryou::FindSystem(int floorId, int keitouId) const
{
    const int e = FindFloorIndex(floorId);
    const int p = FindKeitou(e, keitouId);
    return p < 0 ? nullptr : &floors_[std::size_t(e)].Keitou[std::size_t(p)];
}

int32_t clsCalcKikiYouryou::GetGaikiKeiro(int sF, int sK, int oF, int oK) const
{
    const bool nested = sK == -99;
    int32_t flags = 0;
    if (sK > 0) {
        if (const KeitouData* s = FindSystem(sF, sK)) {
            if (s->KikiKubun == 1)
                flags = 0x001 | GetGaikiKeiro(1, -99, s->GaicyouFloorID, s->GaicyouKeitouID);
            else
                flags = 0x002;
        }
    }
    if (oK == -1) {
        if (!nested) return flags | 0x200;
        return flags | (sF == 1 ? 0x020 : 0x080);
    }
    if (oK <= 0) return flags;
    if (const KeitouData* o = FindSystem(oF, oK)) {
        if (o->KikiKubun == 3) {
            if (!nested)
                flags |= 0x004 | GetGaikiKeiro(3, -99, o->GaicyouFloorID, o->GaicyouKeitouID);
            else
                flags |= 0x010;
        } else if (o->KikiKubun == 4) {
            if (!nested)
                flags |= 0x008;
            else
                flags |= sF == 1 ? 0x040 : 0x100;
        }
    }
    return flags;
}

void clsCalcKikiYouryou::CalcBunsanki(int i, const std::string& code, PlanFiles& files)
{
    std::string loaded;
    Category c;
    BuzaiKikakuTable table;
    // Placement spacings (m), whole metres as the layout counts them.
    const int16_t ceiling = CInt(keisuu_->GetValue(114));
    const int16_t floorStanding = CInt(keisuu_->GetValue(115));

    for (const FloorEntry& e : floors_) {
        for (std::size_t r = 0; r < e.Shitu.size(); ++r) {
            const ShituData& d = e.Shitu[r];
            const ShituKeitouData& a = e.ShituPlan[r];
            if (a.KuucyoukiKeitouID == 0) continue;
            const KeitouData* system = FindSystem(a.KuucyoukiKeitouFloorID, a.KuucyoukiKeitouID);
            if (!system || system->KikiKubun != 2) continue;

            char suffix[3] = {'0', '0', 0};
            if (a.BunsankiKeishikiID != 0) {
                const int t = a.BunsankiKeishikiID - 1;
                if (t < 0 || t > 99) continue;  // no category has such a code
                suffix[0] = char('0' + t / 10);
                suffix[1] = char('0' + t % 10);
            }
            const std::string roomCode = code.substr(0, 4) + suffix;
            if (roomCode != loaded && ReadBuzai(roomCode, c, table)) loaded = roomCode;
            if (roomCode != loaded) continue;

            const std::string label =
                GetFloorRangeText(e.FloorFrom, e.FloorTo) + " " + modCalcFuka::ShituLabel(d);
            Maxfuka1Record m;
            GetMaxfuka1Rec(maxfuka1_, modCalcFuka::ToLong(500.0 * e.FloorID + d.ShituNo, label), m);
            const bool none = WorkFileEOF(maxfuka1_);
            if (none) m = Maxfuka1Record{};
            const int32_t flags =
                GetGaikiKeiro(a.KuucyoukiKeitouFloorID, a.KuucyoukiKeitouID, a.GaicyoukiKeitouFloorID, a.GaicyoukiKeitouID);
            const bool sensible = Prefix(roomCode) == "0202";
            // The units' load of a peak record in season s: the room's, with some or all of its outdoor air.
            const auto unitLoad = [&](const Maxfuka1Record& record, int s) {
                const FukaValues& v = record.ReiDan[s].Fuka;
                const double room = sensible ? v.ShitunaiKennetu.Value() : v.ShitunaiGoukei.Value();
                const double outdoor = sensible ? v.GaikiKennetu.Value() : v.GaikiGoukei.Value();
                double l;
                if (flags & 0x014)
                    l = room;
                else if (flags & 0x3E8)
                    l = room + modCalcFuka::ApplyGenshouRitu(modCalcFuka::ToLong(outdoor, label),
                                                             zennetuKoukanKouritu_[std::size_t(s)]);
                else
                    l = sensible ? room + outdoor : v.Goukei.Value();
                return modCalcFuka::ToLong(l, label);
            };
            // The room's units stand on every storey of its row, chosen for the
            // storey that needs the most in each season where its storeys load
            // differently (its roof on the top storey alone, its slab or pilotis
            // on the lowest), else for its record.
            std::vector<const Maxfuka1Record*> records{&m};
            if (!none) {
                const auto& parts = storeys_->Parts(e.FloorID, std::abs(e.FloorTo - e.FloorFrom) + 1, d);
                if (!parts.empty()) records.clear();
                for (const ShituStoreyRecords::Part& part : parts) records.push_back(&part.Record);
            }

            std::array<int32_t, 2> load{};
            int16_t model = 1;
            int32_t count = 0;
            const int divided = d.ShituCount < 1 ? 1 : d.ShituCount;
            for (int s = 0; s < 2; ++s) {
                load[std::size_t(s)] = unitLoad(*records.front(), s);
                for (const Maxfuka1Record* record : records)
                    load[std::size_t(s)] = std::max(load[std::size_t(s)], unitLoad(*record, s));
            }
            for (int s = 0; s < 2; ++s) {
                if (!IsSelectionPass(c.ReiDanKubunID, s)) continue;
                const int32_t L = load[std::size_t(s)];
                if (L < 1) {
                    model = 1;
                    count = 0;
                    continue;
                }
                const double f = Hosei(s, c.NouryokuTokuseiID);
                const bool standing = a.BunsankiKeishikiID == 4;
                const int16_t spacing = standing ? floorStanding : ceiling;
                if (spacing == 0)
                    Fail(RuntimeError::DivisionByZero,
                         std::string(standing ? "分散型空調機配置間隔(床置型)" : "分散型空調機配置間隔(天井型)") +
                             " " + label);
                const int per = CInt(d.BunkatuChouhen) / spacing;
                const int rows = standing ? 1 : CInt(d.BunkatuTanpen) / spacing;
                int64_t n = int64_t(rows) * per;
                if (n == 0) n = 1;
                // A unit rated both ways (a fan coil, a multi-split indoor
                // unit) meets the room's heating load too, as every kind
                // rated both ways: a count taken from cooling alone left
                // heating-bound rooms short.
                const int32_t Lh = load[1];
                const bool both = c.ReiDanKubunID == 3 && s == 0 && Lh >= 1 && HeatingRated(table);
                const double fHeat = both ? Hosei(1, c.NouryokuTokuseiID) : 0;
                model = modCalc::SelectKikaku(table.Rows, 1, f, L / 1000.0 / divided / double(n));
                const int32_t cap = CLng(table.Rows[std::size_t(model - 1)].Capacity(1) * 1000.0 * f);
                if (double(L) / divided / double(n) > cap) {
                    // No model carries a unit's share of the layout: count and model together.
                    if (both)
                        modCalc::SelectKikakuDaisuuBoth(table.Rows, f, L / 1000.0 / divided, fHeat,
                                                        Lh / 1000.0 / divided, 1, model, count);
                    else
                        modCalc::SelectKikakuDaisuu(table.Rows, 1, f, L / 1000.0 / divided, 1, model, count);
                } else {
                    count = CLng(double(L) / divided + cap - 1) / cap;
                    if (both) {
                        // The fewest units of the layout's model that meet the heating load as well.
                        const int32_t heat = CLng(table.Rows[std::size_t(model - 1)].Capacity(2) * 1000.0 * fHeat);
                        if (heat <= 0)
                            Fail(RuntimeError::DivisionByZero, "暖房能力 " + label);
                        count = std::max(count, CLng(double(Lh) / divided + heat - 1) / heat);
                    }
                }
                count = modCalcFuka::ToLong(double(count) * divided, label);
            }
            if (count <= 0) continue;
            // What the user left for the room, while each divided room's
            // units meet its loads.
            UnitNeed need;
            need.Divided = divided;
            const bool heatsToo = c.ReiDanKubunID == 3 && load[1] >= 1 && HeatingRated(table);
            for (int s = 0; s < 2; ++s)
                if (IsSelectionPass(c.ReiDanKubunID, s) || (heatsToo && s == 1))
                    need.Full[std::size_t(s)] = std::max(0.0, load[std::size_t(s)] / 1000.0);
            need.Cut = need.Full;
            need.Capacity = [&](int p) {
                const BuzaiKikakuRow& m = table.Rows[std::size_t(p - 1)];
                std::array<double, 2> cap{};
                const int pass = IsSelectionPass(c.ReiDanKubunID, 0) ? 0 : 1;
                cap[std::size_t(pass)] = HoseiNouryoku(m.Capacity(1), Hosei(pass, c.NouryokuTokuseiID));
                if (heatsToo && m.Rated(2)) cap[1] = HoseiNouryoku(m.Capacity(2), Hosei(1, c.NouryokuTokuseiID));
                return cap;
            };
            need.Rated = [&](int p) { return table.Rows[std::size_t(p - 1)].Capacity(1); };
            const std::vector<UserRow> users = KeepUsers(YouryouKind::Kuuyou, files.KuuyouNext, i, c.BunruiCode,
                                                         e.FloorID, 0, d.ShituNo, model, count, need, 1);
            const bool leftOut = !users.empty() && users[0].Position <= 0;
            if (!users.empty()) {
                model = int16_t(std::max(0, users[0].Position));
                count = int32_t(users[0].Count);
            }
            if (d.ShituNo >= 100)
                throw VrkError("室番号が100以上の室の分散機器は記録できません。\n" + label);
            KuuyouRecord row;
            row.NetugenSystemNo.SetInt(i);
            row.BunruiCode.SetText(c.BunruiCode);
            row.ReiDanKubunID.SetInt(c.ReiDanKubunID);
            PutNumber(row.FloorID, e.FloorID, files.KuuyouName, "フロア");
            row.KeitouID.SetInt(0);
            PutNumber(row.ShituNo, d.ShituNo, files.KuuyouName, "室");
            PutNumber(row.KikakuNo, model, files.KuuyouName, "機種");
            if (!leftOut) PutNumber(row.Suuryou, count, files.KuuyouName, "台数");
            for (int s = 0; s < 2; ++s) PutNumber(row.Fuka[s], load[std::size_t(s)], files.KuuyouName, "負荷");
            files.AppendKuuyou(row);
        }
    }
}
