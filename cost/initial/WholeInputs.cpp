#include "cost/initial/WholeInputs.h"

#include "base/ByteLength.h"
#include "base/FileErrorText.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "calc/capacity/ChosenModels.h"
#include "calc/capacity/KikiYouryouPage.h"
#include "calc/capacity/PlanLayout.h"
#include "calc/frame/ResultFrame.h"
#include "core/CalcProgress.h"
#include "core/DesignCopies.h"
#include "core/FloorList.h"
#include "core/HumidifierMethods.h"
#include "core/ProjectFile.h"
#include "core/StageSteps.h"
#include "core/CostConditionBytes.h"
#include "core/TariffChoices.h"
#include "core/SteadyReads.h"
#include "core/clsCalcKeisuu.h"
#include "core/records/SettingsRecords.h"
#include "core/modFileBukken.h"
#include "core/modFileMaster.h"
#include "core/modGlobal.h"
#include "core/modVrkBukkenUtilities.h"
#include "core/UnchargedModeLoads.h"
#include "core/records/CostResultRecords.h"
#include "core/records/LoadResultRecords.h"
#include "core/records/NumberFields.h"
#include "cost/initial/InitialResultWriter.h"
#include "cost/initial/KashitsukiPhase.h"
#include "cost/initial/NetugenSystemBuzai.h"
#include "cost/initial/SizedHolders.h"
#include "cost/initial/SystemsLeftOut.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "cost/initial/clsCalcTotalCost.h"
#include "cost/initial/clsInitialBuzai.h"
#include "platform/dao.h"
#include "platform/dao_reads.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>
#include <vector>

#include <sys/stat.h>

namespace {

// A work file's bytes as the run keeps them (core/DesignCopies.h); null for
// no regular file there.
using Bytes = std::shared_ptr<const std::string>;

// The bytes, or none where no regular file is there.
const std::string& OrNone(const Bytes& bytes)
{
    static const std::string none;
    return bytes ? *bytes : none;
}

// Whether the file is one the design's gate judges: the header and the design.
bool IsDesign(WholeInput file)
{
    return file == WholeInput::Header || IsDesignFile(file);
}

int StageOf(WholeInput file) { return ResultFileStage(KindOf(file).Name); }

std::string PathOf(WholeInput file, int plan) { return WorkFilePath(file, plan); }

// A unit row of NETUYOU or KUUYOU with what the estimate's list of energy
// users takes from it.
struct UnitRow {
    int Netugen = 0;
    std::string Code;
    int FloorID = 0, KeitouID = 0, ShituNo = 0;
    double KikakuNo = 0, Suuryou = 0;
};

template <class Record>
std::vector<UnitRow> UnitRows(const std::string& bytes, std::size_t first)
{
    std::vector<UnitRow> rows;
    for (std::size_t at = first * sizeof(Record); at + sizeof(Record) <= bytes.size(); at += sizeof(Record)) {
        Record r;
        std::memcpy(&r, bytes.data() + at, sizeof r);
        UnitRow u{r.NetugenSystemNo.Int(), Trim(r.BunruiCode.Text()), r.FloorID.Int(), r.KeitouID.Int(), 0,
                  r.KikakuNo.Value(), r.Suuryou.Value()};
        if constexpr (requires { r.ShituNo; }) u.ShituNo = r.ShituNo.Int();
        rows.push_back(u);
    }
    return rows;
}

// An RCCBLIST holder: heat-source system, category, floor position (-1 the
// whole system), piping group, system and room, and the models listed with
// their units.
struct Holder {
    int Netugen = 0;
    std::string Code;
    int Floor = 0, Slot = 0, Keitou = 0, Room = 0;
    std::map<int, double> Models;

    // What a holder is found by: a list of a plan's rooms is long, and each
    // holder is looked for in it.
    using KeyType = std::tuple<int, std::string, int, int, int, int>;
    KeyType Key() const { return {Netugen, Code, Floor, Slot, Keitou, Room}; }
};

// The first holder of each key, as a walk from the list's start finds it.
std::map<Holder::KeyType, const Holder*> ByKey(const std::vector<Holder>& holders)
{
    std::map<Holder::KeyType, const Holder*> byKey;
    for (const Holder& h : holders) byKey.emplace(h.Key(), &h);
    return byKey;
}

std::vector<Holder> Holders(const std::string& bytes)
{
    std::vector<Holder> holders;
    for (std::size_t at = 0; at + sizeof(RccbListRecord) <= bytes.size(); at += sizeof(RccbListRecord)) {
        RccbListRecord r;
        std::memcpy(&r, bytes.data() + at, sizeof r);
        Holder h{r.NetugenSystemNo.Int(), Trim(r.BunruiCode.Text()), r.FloorID.Int(), r.SlotNo.Int(),
                 r.KeitouID.Int(), r.ShituNo.Int(), {}};
        for (const RccbKikaku& k : r.Kikaku)
            if (!k.KikakuID.IsBlank()) h.Models[k.KikakuID.Int()] += k.Suuryou.Value();
        holders.push_back(std::move(h));
    }
    return holders;
}

// The holder the estimate lists a unit under, without its models.
Holder HolderOf(const PlanLayout& layout, const UnitRow& u)
{
    return {u.Netugen, u.Code, layout.GroupOf(u.FloorID), 0, u.KeitouID, u.ShituNo, {}};
}

double Number(const dao::Value& v) { return v.IsNull() ? 0 : v.ToDouble(); }

// Whether the current model of BuzaiKikaku is listed among the energy users
// (an input of an energy its kind, on the current row of `buzai`, runs on).
bool UsesEnergy(const dao::Recordset& kikaku, const dao::Recordset& buzai)
{
    return modCalc::RunsOnEnergy(kikaku, modCalc::MainEnergyOf(buzai));
}

// Whether the estimate is that of the plan as it stands: the heat loads,
// the capacities and the estimate done (a change of the building, the
// rooms or the systems undoes the heat loads; a run undoes the step after
// it). Otherwise the list is the last estimate's, stale rather than
// damaged: what the plan now has is not asked of it.
bool IsEstimateCurrent()
{
    return IsStageComplete(3) && IsStageComplete(4) && IsStageComplete(5);
}

// The holders the estimate lists for the units of NETUYOU and KUUYOU: each
// unit with units chosen of a category in its system's equipment set (none
// of a system with a heat-source unit outside it), of
// a construction type, whose model is listed and uses energy; with the
// units of each model the capacity rows give it.
std::vector<Holder> UnitHolders(const PlanLayout& layout, const std::vector<UnitRow>& netuyou,
                                const std::vector<UnitRow>& kuuyou)
{
    dao::Database master = OpenMaster();
    InitialMasterTables t;
    t.Open(master);
    std::vector<Holder> due;
    std::map<Holder::KeyType, std::size_t> dueAt;
    // Whether a model of a category is listed, looked up in the catalogue
    // once for all the units of it.
    std::map<std::pair<std::string, double>, bool> listed;
    std::set<std::string> modelsRead;
    const auto lists = [&](const std::string& code, double model) {
        const auto [at, added] = listed.emplace(std::make_pair(code, model), false);
        if (!added) return at->second;
        if (!SeekBuzai(code, t.BuzaiBunrui, t.Buzai, t.BuzaiKikaku)) return false;
        // A unit's models are judged only where the estimate could read them.
        if (modelsRead.insert(code).second) ReadCategoryModels(code, t);
        const int type = int(std::lround(Number(t.BuzaiBunrui["KoujiID"])));
        if (type < 1 || type > CostResultRecords::KoujiTypes || model < 1 || model != std::trunc(model)) return false;
        t.BuzaiKikaku.Seek("=", {dao::Value(int64_t(Number(t.BuzaiBunrui["BuzaiIDL"]))), dao::Value(int(model))});
        if (t.BuzaiKikaku.NoMatch()) return false;
        return at->second = UsesEnergy(t.BuzaiKikaku, t.Buzai);
    };
    for (int i = 1; i <= 2; ++i) {
        if (!layout.Defined(i)) continue;
        // A system the estimate leaves out whole (no plant) holds nothing.
        const bool counted =
            std::any_of(netuyou.begin(), netuyou.end(), [&](const UnitRow& u) { return u.Netugen == i && u.Suuryou > 0; });
        if (!SystemIsPriced(layout.Netugen[std::size_t(i - 1)], counted)) continue;
        clsInitialBuzai set;
        NoProgressDialog progress;
        ListNetugenSystemCategories(progress, layout.Netugen[std::size_t(i - 1)], t, set);
        auto add = [&](const UnitRow& u) {
            const double model = u.KikakuNo;
            if (!lists(u.Code, model)) return;
            Holder h = HolderOf(layout, u);
            const auto [at, added] = dueAt.emplace(h.Key(), due.size());
            (added ? due.emplace_back(std::move(h)) : due[at->second]).Models[int(model)] += u.Suuryou;
        };
        // A unit outside the set stops the phase that adds the units: the
        // estimate leaves the system out whole (SystemsLeftOutRefusal).
        if (std::any_of(netuyou.begin(), netuyou.end(),
                        [&](const UnitRow& u) { return u.Netugen == i && u.Suuryou > 0 && !set.ExistsBuzai(u.Code); }))
            continue;
        for (const UnitRow& u : netuyou)
            if (u.Netugen == i && u.Suuryou > 0) add(u);
        // A system whose own heat-source units (a multi-split outdoor unit's)
        // are all left out takes its room units with it, as the estimate does.
        std::map<std::pair<int, int>, bool> own;
        for (const UnitRow& u : netuyou)
            if (u.Netugen == i && u.KeitouID != 0) own[{u.FloorID, u.KeitouID}] |= u.Suuryou > 0;
        const auto sourceless = [&](const UnitRow& u) {
            std::pair<int, int> system{u.FloorID, u.KeitouID};
            if (u.KeitouID == 0) {
                const PlanLayout::Room* room = u.ShituNo > 0 ? layout.FindRoom(layout.GroupOf(u.FloorID), u.ShituNo) : nullptr;
                if (!room) return false;
                system = {room->Assigned.KuucyoukiKeitouFloorID.Int(), room->Assigned.KuucyoukiKeitouID.Int()};
            }
            const auto at = own.find(system);
            return at != own.end() && !at->second;
        };
        for (const UnitRow& u : kuuyou)
            if (u.Netugen == i && u.Suuryou > 0 && set.ExistsBuzai(u.Code) && !sourceless(u)) add(u);
    }
    return due;
}

// The steam source the estimate sizes for the plan's humidifiers itself
// (蒸気式, 単独設置): a generator of the family "0051" held by the whole
// heat-source system, never a unit of NETUYOU, whose boiler may be of the
// same category on a floor.
bool IsOwnSteamSource(const PlanLayout& layout, const Holder& h)
{
    const KuucyouSystemRecord& scheme = layout.Scheme[0];
    return kashituki::IsOwnSteamSourceHolder(scheme.KashitukiHoushiki.Int(), scheme.KashitukiNetugen.Int(), h.Code,
                                             h.Floor, h.Slot, h.Keitou, h.Room);
}

// Whether the holders of a whole RCCBLIST are those of the plan: each names
// a heat-source system the plan defines and a floor, system or room it has;
// and, when NETUYOU and KUUYOU read whole, no holder of a unit's category
// names a unit that is not there (the humidifiers' own steam source aside).
// While the estimate stands done, which holders and units it would list now
// is not asked here: a list an earlier build wrote holds fewer (a room's
// units, the fans it sized), and one made on a master since changed holds
// others; whole as their writers wrote them, they are stale, and the
// running cost names what differs with the estimate as the step
// (CheckEstimateCounts). While it does not stand, a unit picked since
// without its model among the list's is what makes the list stale, called
// not done.
bool AreHoldersThoseOfThePlan(int plan, const std::vector<Holder>& listed)
{
    const PlanLayout layout = ReadPlanLayout(plan);
    for (const Holder& h : listed) {
        if (!layout.Defined(h.Netugen) || h.Floor < -1 || h.Floor >= int(layout.Floors.size())) return false;
        if ((h.Keitou > 0 || h.Room > 0) && h.Floor < 0) return false;
        if (h.Keitou > 0 && !layout.FindSystem(h.Floor, h.Keitou)) return false;
        if (h.Room > 0 && !layout.FindRoom(h.Floor, h.Room)) return false;
    }
    if (!NotWholeInput(WholeInput::Netuyou, plan).empty() || !NotWholeInput(WholeInput::Kuuyou, plan).empty())
        return true;
    const Bytes bytesN = SteadyWorkFileBytes(PathOf(WholeInput::Netuyou, plan));
    const Bytes bytesK = SteadyWorkFileBytes(PathOf(WholeInput::Kuuyou, plan));
    const std::vector<UnitRow> netuyou =
        UnitRows<NetuyouKikiRecord>(OrNone(bytesN), LoadResultRecords::NetuyouKikiFirst - 1);
    const std::vector<UnitRow> kuuyou = UnitRows<KuuyouRecord>(OrNone(bytesK), LoadResultRecords::KuuyouFirst - 1);
    // The holders of the units with units chosen.
    std::set<Holder::KeyType> units;
    std::set<std::pair<int, std::string>> unitCategories;
    for (const std::vector<UnitRow>* rows : {&netuyou, &kuuyou})
        for (const UnitRow& u : *rows)
            if (u.Suuryou > 0) {
                const Holder h = HolderOf(layout, u);
                units.insert(h.Key());
                unitCategories.emplace(h.Netugen, h.Code);
            }
    for (const Holder& h : listed) {
        const bool unitCategory = unitCategories.count({h.Netugen, h.Code}) > 0;
        if (unitCategory && !IsOwnSteamSource(layout, h) && units.count(h.Key()) == 0) return false;
    }
    if (IsEstimateCurrent()) return true;
    std::vector<Holder> due;
    try {
        due = UnitHolders(layout, netuyou, kuuyou);
    } catch (const std::exception&) {
        return true;  // a catalogue that cannot be read (the estimate's run would say so) asks for nothing
    }
    const std::map<Holder::KeyType, const Holder*> listedByKey = ByKey(listed);
    for (const Holder& d : due) {
        const auto found = listedByKey.find(d.Key());
        if (found == listedByKey.end() ||
            !std::all_of(d.Models.begin(), d.Models.end(), [&](const auto& m) { return found->second->Models.count(m.first); }))
            return false;
    }
    return true;
}

// A detail line's construction type and name as the estimate writes them
// for a category of the catalogue.
std::string LineName(int type, const std::string& name)
{
    InitialUchiwakeRecord line;
    line.BunruiName.SetText(name);
    return std::to_string(type) + ":" + std::string(line.BunruiName.b, sizeof line.BunruiName.b);
}

// The same with the rating, for a model of the category.
std::string LineKey(int type, const std::string& name, const std::string& kikaku1)
{
    InitialUchiwakeRecord line;
    line.Kikaku1.SetRightText(RightAligned(kikaku1, long(line.Kikaku1.Width)));
    return LineName(type, name) + std::string(line.Kikaku1.b, sizeof line.Kikaku1.b);
}

struct CatalogueModel {
    std::string Code;
    bool Energy = false;
};

// Every model of the catalogue under the line it would be priced on, of the
// categories whose lines are among `names` (LineName): a catalogue holds far
// more than one estimate's lines name.
std::map<std::string, std::vector<CatalogueModel>> CatalogueLines(const std::set<std::string>& names)
{
    // The catalogue as the estimate's lines are checked against it: no figure a result is computed on.
    const dao::UnrecordedReads judging;
    auto text = [](const dao::Value& v) { return v.IsNull() ? std::string() : v.ToString(); };
    dao::Database master = OpenMaster();
    dao::Recordset bunrui = master.OpenTable("BuzaiBunrui");
    dao::Recordset kikaku = master.OpenTable("BuzaiKikaku");
    dao::Recordset buzai = master.OpenTable("Buzai");
    kikaku.SetIndex("MainKey");
    buzai.SetIndex("MainKey");
    std::map<std::string, std::vector<CatalogueModel>> lines;
    if (bunrui.Eof()) return lines;
    for (bunrui.MoveFirst(); !bunrui.Eof(); bunrui.MoveNext()) {
        if (bunrui["BuzaiIDL"].IsNull() || bunrui["KoujiID"].IsNull()) continue;
        const int64_t idl = int64_t(Number(bunrui["BuzaiIDL"]));
        const int type = int(std::lround(Number(bunrui["KoujiID"])));
        const std::string code = Trim(text(bunrui["BunruiCode"]));
        const std::string name = text(bunrui["BunruiName"]);
        const bool generator = code.compare(0, 4, "0051") == 0 &&
                               names.count(LineName(type, initialcost::OwnSteamGeneratorLineName(name))) > 0;
        if (!generator && names.count(LineName(type, name)) == 0) continue;
        buzai.Seek("=", {dao::Value(idl)});
        const int energy = buzai.NoMatch() ? 0 : modCalc::MainEnergyOf(buzai);
        kikaku.Seek("=", {dao::Value(idl)});
        for (; !kikaku.NoMatch() && !kikaku.Eof() && kikaku["BuzaiIDL"].ToLong() == idl; kikaku.MoveNext()) {
            lines[LineKey(type, name, text(kikaku["Kikaku1"]))].push_back({code, modCalc::RunsOnEnergy(kikaku, energy)});
            // The humidifiers' own generator is priced on lines named for them.
            if (code.compare(0, 4, "0051") == 0)
                lines[LineKey(type, initialcost::OwnSteamGeneratorLineName(name), text(kikaku["Kikaku1"]))].push_back(
                    {code, modCalc::RunsOnEnergy(kikaku, energy)});
        }
    }
    return lines;
}

// Whether the list holds every energy user the estimate priced: each line
// the run wrote (a service life of a year or more: the breakdown editor's
// own lines have none) whose name and rating, in its construction type,
// are those of energy-using models only has a holder of their category in
// its system. A line given another name or rating in the editor names no
// model and asks for nothing; a quantity changed there changes nothing
// asked; a model the master has numbered anew since is the chosen-model
// check's to name. A pump's or a tower's holder dropped would leave it
// uncharged.
bool ListsTheEstimatesEnergyUsers(int plan, const std::vector<Holder>& listed)
{
    namespace C = CostResultRecords;
    if (!NotWholeInput(WholeInput::Initial, plan).empty()) return true;  // named as itself
    const Bytes read = SteadyWorkFileBytes(PathOf(WholeInput::Initial, plan));
    if (!read) return true;
    const std::string& initial = *read;
    // The lines with units, each system's construction types in turn up to a blank name.
    struct Line {
        int System = 0;
        std::string Key;  // as LineKey makes it
    };
    std::vector<Line> lines;
    std::set<std::string> names;
    for (int system = 1; system <= 2; ++system) {
        for (int type = 1; type <= C::KoujiTypes; ++type) {
            for (int n = 0; n < C::UchiwakeLines; ++n) {
                const std::size_t at = std::size_t(C::InitialUchiwake(type, system, n) - 1) * sizeof(InitialUchiwakeRecord);
                if (at + sizeof(InitialUchiwakeRecord) > initial.size()) break;
                InitialUchiwakeRecord line;
                std::memcpy(&line, initial.data() + at, sizeof line);
                if (line.BunruiName.IsBlank()) break;
                if (line.KoushinNensuu.Value() < 1 || line.Suuryou.Value() <= 0) continue;
                const std::string name =
                    std::to_string(type) + ":" + std::string(line.BunruiName.b, sizeof line.BunruiName.b);
                names.insert(name);
                lines.push_back({system, name + std::string(line.Kikaku1.b, sizeof line.Kikaku1.b)});
            }
        }
    }
    std::map<std::string, std::vector<CatalogueModel>> catalogue;
    try {
        catalogue = CatalogueLines(names);
    } catch (const std::exception&) {
        return true;  // a catalogue that cannot be read (the estimate's run would say so) asks for nothing
    }
    for (const Line& line : lines) {
        const auto models = catalogue.find(line.Key);
        const auto energy = [](const CatalogueModel& m) { return m.Energy; };
        if (models == catalogue.end() || !std::all_of(models->second.begin(), models->second.end(), energy)) continue;
        const bool held = std::any_of(listed.begin(), listed.end(), [&](const Holder& h) {
            return h.Netugen == line.System && std::any_of(models->second.begin(), models->second.end(),
                                                           [&](const CatalogueModel& m) { return h.Code == m.Code; });
        });
        if (!held) return false;
    }
    return true;
}

// The heat-source systems (0 main, 1 sub) of a whole NETUYOU with a unit
// chosen: the estimate lists each such unit among the energy users.
std::array<bool, 2> SystemsWithUnits(int plan)
{
    std::array<bool, 2> with{};
    if (!NotWholeInput(WholeInput::Netuyou, plan).empty()) return with;
    const Bytes bytes = SteadyWorkFileBytes(PathOf(WholeInput::Netuyou, plan));
    if (!bytes) return with;
    for (const UnitRow& u : UnitRows<NetuyouKikiRecord>(*bytes, LoadResultRecords::NetuyouKikiFirst - 1))
        if ((u.Netugen == 1 || u.Netugen == 2) && u.KikakuNo > 0 && u.Suuryou > 0)
            with[std::size_t(u.Netugen - 1)] = true;
    return with;
}

// A figure read from a field, with how far its text may be off the figure
// written: a text shortened to fit its field keeps fewer decimals.
struct Figure {
    double Value = 0, Slack = 0;
};

template <std::size_t N>
Figure FigureOf(const Field<N>& field)
{
    if (field.IsBlank()) return {};
    const std::string text = Trim(field.Text());
    const double value = field.Value();
    if (text.size() < N) return {value, 1e-9 * std::max(1.0, std::fabs(value))};
    const std::size_t point = text.find('.');
    const int decimals = point == std::string::npos ? 0 : int(text.size() - point - 1);
    return {value, 0.5 * std::pow(10.0, -decimals)};
}

// Whether a total is the sum of its parts, as far as their texts tell.
bool AddsUp(Figure total, std::initializer_list<Figure> parts)
{
    double sum = 0, slack = total.Slack + 1e-6;
    for (const Figure& p : parts) sum += p.Value, slack += p.Slack;
    return std::fabs(total.Value - sum) <= slack;
}

// A number as the runs write it: blank, or right-aligned in its field (a
// figure cut short by blanks would read as another figure).
template <std::size_t N>
bool IsWrittenNumber(const Field<N>& field)
{
    return IsNumberField(field) && (field.IsBlank() || field.b[N - 1] != ' ');
}

template <class... Fields>
bool AreWrittenNumbers(const Fields&... fields)
{
    return (IsWrittenNumber(fields) && ...);
}

// Every field listed holds a figure as the runs write it.
template <class... Fields>
bool AreWrittenFigures(const Fields&... fields)
{
    return ((IsWrittenNumber(fields) && !fields.IsBlank()) && ...);
}

// Every field listed is blank or a figure of 0 or more.
template <class... Fields>
bool AreBlankOrNotBelowZero(const Fields&... fields)
{
    return ((IsWrittenNumber(fields) && fields.Value() >= 0) && ...);
}

// Whether a month's charge less its parts (the base charge the run adds to
// every month) is the same in every month that shows it.
struct SameEveryMonth {
    bool Seen = false;
    Figure First;
    bool Take(const Figure& rest)
    {
        if (!Seen) {
            Seen = true;
            First = rest;
            return true;
        }
        return std::fabs(rest.Value - First.Value) <= rest.Slack + First.Slack + 1e-6;
    }
};

// The path when the plan's file is not whole by `whole`, "" when it is.
// Missing, it is not whole once its run has made it, unless `missingWhole`.
template <class Judge>
std::string NotWholeBytes(WholeInput file, int plan, bool missingWhole, Judge whole)
{
    const std::string path = PathOf(file, plan);
    try {
        const std::shared_ptr<const SteadyFile> read = ReadSteadyWorkFile(path);
        if (!read->There) return missingWhole || !IsStageComplete(StageOf(file)) ? std::string() : path;
        if (!read->Regular) return path;
        return whole(read->Bytes) ? std::string() : path;
    } catch (const std::exception&) {
        return path;
    }
}

// The running cost's method in COSTJYO: only the annual-load method (1)
// writes NENFUKA's records; the full-load-hours method leaves it empty.
bool ByAnnualLoads()
{
    const std::string path = App().WorkDir + "COSTJYO.WK$";
    if (!fileio::IsRegularOrMissing(path) || !fileio::Exists(path)) return false;
    WorkFileHandle file(path, true);
    CostJyoukenRecord r;
    GetCostJyoRec(file, 1, r);
    return r.CalcHouhou.Int() == 1;
}

// Whether the building overview air-conditions a month: the annual-load
// run then writes its loads.
bool AnyAirConditionedMonth()
{
    const std::string path = App().WorkDir + "TATEMONO.WK$";
    if (!fileio::IsRegularOrMissing(path)) return false;
    WorkFileHandle file(path, true);
    TatemonoGaiyouRecord r;
    GetTatemonoGaiyouRec(file, 1, r);
    for (const auto& flag : r.KuucyouFLG)
        if (flag.Int() != 0) return true;
    return false;
}

std::string NotWholeSougouP(int plan)
{
    const bool running = IsStageComplete(6);
    return NotWholeBytes(WholeInput::SougouP, plan, false,
                         [&](const std::string& bytes) { return IsSougouPWhole(bytes, running); });
}

std::string NotWholeEnergy(int plan)
{
    return NotWholeBytes(WholeInput::Energy, plan, false, IsEnergyWhole);
}

std::string NotWholeNenfuka(int plan)
{
    bool annual = true, empty = false;
    try {
        annual = ByAnnualLoads();
        empty = !annual || !IsStageComplete(6) || !AnyAirConditionedMonth();
    } catch (const std::exception&) {
        // Settings that cannot be read are named by the run that reads them.
    }
    return NotWholeBytes(WholeInput::Nenfuka, plan, !annual,
                         [&](const std::string& bytes) { return IsNenfukaWhole(bytes, empty); });
}

// The plans' electricity contract choices, of each plan whose COSTJYOP reads whole.
std::vector<double> ChosenDenkiKeiyaku()
{
    std::vector<double> chosen;
    for (int plan = 1; plan <= 3; ++plan) {
        if (!ExistsPlan(plan) || !NotWholeInput(WholeInput::CostJyoP, plan).empty()) continue;
        const Bytes bytes = SteadyWorkFileBytes(PathOf(WholeInput::CostJyoP, plan));
        if (!bytes || bytes->size() != sizeof(CostJyoukenPlanRecord)) continue;
        CostJyoukenPlanRecord r;
        std::memcpy(&r, bytes->data(), sizeof r);
        if (!r.DenkiKeiyakuIndex.IsBlank()) chosen.push_back(r.DenkiKeiyakuIndex.Value());
    }
    return chosen;
}

// The project's choices that name rows of the tariff copy, as the cost
// conditions and each plan's record whose bytes read whole hold them.
// Kept for the run: each file read once.
TariffChoices StoredTariffChoices()
{
    return SteadyReads::Kept<TariffChoices>("StoredTariffChoices", [] {
        CostConditionFiles files;
        if (const Bytes cost = SteadyWorkFileBytes(PathOf(WholeInput::CostJyo, 0))) files.CostJyo = *cost;
        for (int plan = 1; plan <= 3; ++plan) {
            files.Plans[std::size_t(plan - 1)] = ExistsPlan(plan);
            if (!files.Plans[std::size_t(plan - 1)]) continue;
            if (const Bytes p = SteadyWorkFileBytes(PathOf(WholeInput::CostJyoP, plan))) files.CostJyoP[std::size_t(plan - 1)] = *p;
        }
        return TariffChoicesOf(files);
    });
}

// What the tariff copy lacks of the rows and bands the project's choices
// refer to, in the tariff dialog's words ("" nothing): the copy writes each
// group whole (the supplier and its contracts, the gas supplier, its kinds
// and their bands of each period, the oils, the water's base charges and
// its bands), and the dialog keeps what the choices name, so a row a
// choice names, or a period's bands, missing where an energy is charged is
// a loss of the copy. The run would charge nothing for it.
std::string LostTariffRows(const TariffLack& lack)
{
    using W = TariffLack::What;
    const std::string place = TariffPlace(lack.Plan, lack.System);
    switch (lack.Lacks) {
    case W::None: return {};
    case W::DenkiGaisya: return "料金単価の「電気」に電力会社がありません。";
    case W::DenkiPeriods: return "料金単価の「電気」の夏季・他季の月が正しくありません。" + lack.Why;
    case W::DenkiKeiyaku: return "料金単価の「電気」に、プラン" + std::to_string(lack.Plan) + "で選ばれている契約がありません。";
    case W::GasGaisya: return "料金単価の「ガス」にガス会社がありません。";
    case W::GasPeriods: return "料金単価の「ガス」の他期・冬期の月が正しくありません。" + lack.Why;
    case W::GasKeiyaku: return "料金単価の「ガス」に、" + place + "で選ばれている契約種類がありません。";
    case W::GasBands:
        return "料金単価の「ガス」に、" + place + "で選ばれている契約種類「" + lack.KindName + "」の" +
               GasPeriodName(lack.Period, lack.TwoPeriods) + "の料金の区分がありません。";
    case W::Abura: return "料金単価の「油」に、選ばれている油がありません。";
    case W::MizuKihon: return "料金単価の「水」に、選ばれている基本料金がありません。";
    case W::MizuBands: return "料金単価の「水」に従量料金の区分がありません。";
    }
    return {};
}

std::string LostTariffRows(const std::string& bytes)
{
    return LostTariffRows(LackedTariffRows(bytes, StoredTariffChoices()));
}

// The project's copies (tariffs, cost conditions): missing, not whole once
// the running cost, which cannot run without them, is complete.
std::string NotWholeCopy(WholeInput file)
{
    const bool running = IsStageComplete(6);
    struct stat st {};
    if (::lstat(PathOf(file, 0).c_str(), &st) != 0) return running ? PathOf(file, 0) : std::string();
    return NotWholeBytes(file, 0, true, [&](const std::string& bytes) {
        return file == WholeInput::EnergyRy ? IsEnergyRyWhole(bytes, running) && LostTariffRows(NulsAsBlanks(bytes)).empty()
                                            : IsCostJyoWhole(bytes, running);
    });
}

// The tariff copy at its place, NULs as blanks ("" none, or no regular file).
std::string TariffCopyNow()
{
    Bytes bytes;
    try {
        bytes = SteadyWorkFileBytes(PathOf(WholeInput::EnergyRy, 0));
    } catch (const std::exception&) {
        return {};
    }
    if (!bytes) return {};
    return NulsAsBlanks(*bytes);
}

std::string NotWholeCopyText(WholeInput file, const std::string& path)
{
    struct stat st {};
    const bool missing = ::lstat(path.c_str(), &st) != 0;
    const bool regular = fileio::IsRegularOrMissing(path);
    std::string text = !regular ? NotRegularFileText(path)
                       : missing ? path + "\r\n\r\nファイルが見つかりません。"
                                 : path + "\r\n\r\nファイルが壊れているため読み込めません。";
    if (file == WholeInput::EnergyRy && regular && !missing) {
        const std::string bytes = TariffCopyNow();
        // Cut at a record: what followed is lost, whatever it held.
        if (IsTariffCopyCut(bytes)) text = path + "\r\n\r\n料金単価のファイルが途中で切れています。";
        else if (const TariffLack lack = LackedTariffRows(bytes, StoredTariffChoices()); lack)
            // Months no window writes are the copy's shape, not records lost.
            return path + "\r\n\r\n" +
                   (lack.Lacks == TariffLack::What::DenkiPeriods || lack.Lacks == TariffLack::What::GasPeriods
                        ? "料金単価のファイルの月が、どの画面も書かない形になっています。"
                        : "料金単価のファイルから記録がなくなっています。") +
                   LostTariffRows(lack) +
                   "\r\n「ランニングコスト計算」の「" + kTakeMasterTariffs +
                   "」で料金単価をマスターから写し直すか、「料金単価...」で入れ直してから、「ランニングコスト計算」をやり直してください。";
    }
    if (file == WholeInput::EnergyRy)
        return text + (missing || !regular ? "" : "このファイルを別の場所へ移動し、") +
               "「ランニングコスト計算」を開くと、選ばれている供給会社と地区の料金単価がマスターから写されます。"
               "料金単価を「料金単価...」で変えていた場合は入れ直し、「ランニングコスト計算」をやり直してください。";
    return text + (missing || !regular ? "" : "このファイルを別の場所へ移動し、") +
           "「ランニングコスト計算」を開いて、電力会社・ガス会社・地区・計算方法を選び直してから、"
           "「イニシャルコスト計算」から計算をやり直してください。";
}

// Whether the bytes of the plan's RCCBLIST read whole and hold the plan's
// holders, every energy user the estimate priced among them.
bool IsRccbListHeldWhole(int plan, const std::string& bytes)
{
    if (!IsRccbListWhole(bytes)) return false;
    // The holders, read once for every check of them.
    const std::vector<Holder> holders = Holders(bytes);
    // What the plan has comes from its other files: one that cannot be
    // read is named by the run that reads it, not blamed on this list.
    bool plans = true;
    try {
        plans = AreHoldersThoseOfThePlan(plan, holders);
    } catch (const std::exception&) {
    }
    if (!plans || !ListsTheEstimatesEnergyUsers(plan, holders)) return false;
    // A system with units chosen and no energy user listed would be charged
    // nothing, unless the estimate left it out whole (no line of it priced),
    // which the running cost names itself (SystemsLeftOutRefusal).
    const std::array<bool, 2> units = SystemsWithUnits(plan);
    std::array<bool, 2> listed{};
    for (std::size_t at = 0; at < bytes.size(); at += sizeof(RccbListRecord))
        listed[std::size_t(bytes[at] == '2')] = true;
    for (std::size_t i = 0; i < 2; ++i) {
        if (!units[i] || listed[i]) continue;
        const Bytes initial = SteadyWorkFileBytes(PathOf(WholeInput::Initial, plan));
        if (!initial || EstimateHasLinesOf(*initial, int(i + 1))) return false;
    }
    return true;
}

}  // namespace

bool IsSougouPWhole(const std::string& bytes, bool runningCostComplete)
{
    if (bytes.size() != sizeof(SougouPRecord)) return false;
    SougouPRecord r;
    std::memcpy(&r, bytes.data(), sizeof r);
    for (const auto& row : r.Seinou)
        for (const SougouSeinou& cell : row)
            if (!IsWrittenNumber(cell.Hyouka)) return false;
    if (!IsWrittenNumber(r.SougouHyouka)) return false;
    if (!AreBlankOrNotBelowZero(r.NenkanGoukei, r.ShihonHi, r.EnergyHi, r.IjiKanriHi, r.ShokiHiyou, r.NobeYukaMenseki,
                                r.SecchiMenseki, r.JininMode, r.Jinin, r.JinkenHi, r.SyuuriHi, r.IjiHi, r.SozeiKouka,
                                r.Hokenryou, r.SozeiHokenGoukei))
        return false;
    // The estimate writes the floor areas; the staff mode is one of three.
    if (!AreWrittenFigures(r.NobeYukaMenseki, r.SecchiMenseki)) return false;
    const double mode = r.JininMode.Value();
    if (mode != 0 && mode != 1 && mode != 2) return false;
    // Each total, once written, adds up. The maintenance-cost window writes
    // the staff's and repair's upkeep just before the totals are made again,
    // so the whole upkeep is held only to the annual total.
    const Figure energy = FigureOf(r.EnergyHi), shihon = FigureOf(r.ShihonHi), ijiKanri = FigureOf(r.IjiKanriHi);
    if (!r.IjiHi.IsBlank() && !AddsUp(FigureOf(r.IjiHi), {FigureOf(r.JinkenHi), FigureOf(r.SyuuriHi)})) return false;
    if (!r.SozeiHokenGoukei.IsBlank() &&
        !AddsUp(FigureOf(r.SozeiHokenGoukei), {FigureOf(r.SozeiKouka), FigureOf(r.Hokenryou)}))
        return false;
    // The totals are written together, or not yet at all.
    if (!r.NenkanGoukei.IsBlank()) {
        if (!AreWrittenFigures(r.ShihonHi, r.ShokiHiyou, r.JinkenHi, r.SyuuriHi, r.IjiHi, r.SozeiKouka, r.Hokenryou,
                               r.SozeiHokenGoukei, r.IjiKanriHi))
            return false;
        if (!AddsUp(FigureOf(r.NenkanGoukei), {energy, shihon, ijiKanri})) return false;
    } else if (!r.ShihonHi.IsBlank() || !r.ShokiHiyou.IsBlank() || !r.SozeiKouka.IsBlank() || !r.Hokenryou.IsBlank() ||
               !r.SozeiHokenGoukei.IsBlank() || !r.IjiKanriHi.IsBlank()) {
        return false;
    }
    // The running cost writes the energy cost.
    return !runningCostComplete || !r.EnergyHi.IsBlank();
}

bool IsEnergyWhole(const std::string& bytes)
{
    namespace C = CostResultRecords;
    constexpr std::size_t length = sizeof(EnergyNenkanRecord);
    static_assert(sizeof(EnergyTukiRecord) == length);
    const std::size_t records = std::size_t(C::EnergyTuki(1, 11));
    // After the months, what the day's mode left uncharged (none in an
    // earlier release's file).
    RunningCostRemarks remarks;
    if (bytes.size() < records * length || !ReadRunningCostRecords(bytes, remarks)) return false;
    for (std::size_t g = 0; g < 2; ++g) {
        EnergyNenkanRecord y;
        std::memcpy(&y, bytes.data() + std::size_t(C::EnergyNenkan(int(g)) - 1) * length, length);
        if (!AreWrittenFigures(y.KeiyakuDenryoku, y.DenkiShiyouryouKikan1[0], y.DenkiShiyouryouKikan1[1],
                               y.DenkiShiyouryouKikan2[0], y.DenkiShiyouryouKikan2[1], y.DenkiShiyouryouGoukei,
                               y.DenkiRyoukinKikan1[0], y.DenkiRyoukinKikan1[1], y.DenkiRyoukinKikan2[0],
                               y.DenkiRyoukinKikan2[1], y.DenkiRyoukinGoukei, y.GasSaidaiRyuuryou, y.GasShiyouryou[0],
                               y.GasShiyouryou[1], y.GasShiyouryouGoukei, y.GasRyoukin[0], y.GasRyoukin[1],
                               y.GasRyoukinGoukei, y.AburaShiyouryou, y.AburaRyoukin, y.MizuShiyouryou[0],
                               y.MizuShiyouryou[1], y.MizuRyoukin[0], y.MizuRyoukin[1], y.MizuRyoukinGoukei,
                               y.NenkanRyoukinGoukei))
            return false;
        const Figure denki = FigureOf(y.DenkiRyoukinGoukei), gas = FigureOf(y.GasRyoukinGoukei);
        const Figure mizu = FigureOf(y.MizuRyoukinGoukei);
        if (!AddsUp(FigureOf(y.DenkiShiyouryouGoukei),
                    {FigureOf(y.DenkiShiyouryouKikan1[0]), FigureOf(y.DenkiShiyouryouKikan1[1]),
                     FigureOf(y.DenkiShiyouryouKikan2[0]), FigureOf(y.DenkiShiyouryouKikan2[1])}) ||
            !AddsUp(FigureOf(y.GasShiyouryouGoukei), {FigureOf(y.GasShiyouryou[0]), FigureOf(y.GasShiyouryou[1])}) ||
            !AddsUp(gas, {FigureOf(y.GasRyoukin[0]), FigureOf(y.GasRyoukin[1])}) ||
            !AddsUp(mizu, {FigureOf(y.MizuRyoukin[0]), FigureOf(y.MizuRyoukin[1])}))
            return false;

        // The months: a figure of an energy the system does not use stays blank.
        struct Sums {
            Figure charge, denkiQty, denkiCharge, gasQty, gasCharge, aburaQty, aburaCharge, mizuQty[2];
            bool gas = false;
        } m;
        auto add = [](Figure& sum, const Figure& f) { sum.Value += f.Value, sum.Slack += f.Slack; };
        SameEveryMonth denkiBase, mizuBase;
        for (int month = 0; month < 12; ++month) {
            EnergyTukiRecord t;
            std::memcpy(&t, bytes.data() + std::size_t(C::EnergyTuki(int(g), month) - 1) * length, length);
            if (!AreWrittenNumbers(t.DenkiShiyouryou[0], t.DenkiShiyouryou[1], t.DenkiShiyouryou[2],
                                   t.DenkiShiyouryouGoukei, t.DenkiRyoukin[0], t.DenkiRyoukin[1], t.DenkiRyoukin[2],
                                   t.DenkiRyoukinGoukei, t.GasShiyouryou, t.TeigakuKihonRyoukin, t.RyuuryouKihonRyoukin,
                                   t.JyuuryouRyoukin, t.GasRyoukinGoukei, t.AburaShiyouryou, t.AburaRyoukin,
                                   t.MizuShiyouryou[0], t.MizuShiyouryou[1], t.MizuRyoukin[0], t.MizuRyoukin[1],
                                   t.MizuRyoukinGoukei) ||
                !AreWrittenFigures(t.TukiRyoukinGoukei, t.UntenJikan[0][0], t.UntenJikan[0][1], t.UntenJikan[1][0],
                                   t.UntenJikan[1][1], t.NijigawaUntenJikan))
                return false;
            const Figure tukiDenki = FigureOf(t.DenkiRyoukinGoukei), tukiGas = FigureOf(t.GasRyoukinGoukei);
            if (!t.DenkiShiyouryouGoukei.IsBlank() &&
                !AddsUp(FigureOf(t.DenkiShiyouryouGoukei), {FigureOf(t.DenkiShiyouryou[0]), FigureOf(t.DenkiShiyouryou[1]),
                                                            FigureOf(t.DenkiShiyouryou[2])}))
                return false;
            if (!t.GasRyoukinGoukei.IsBlank() &&
                !AddsUp(tukiGas, {FigureOf(t.TeigakuKihonRyoukin), FigureOf(t.RyuuryouKihonRyoukin),
                                  FigureOf(t.JyuuryouRyoukin)}))
                return false;
            // The base charges of electricity and water, the same every month.
            auto rest = [](const Figure& total, std::initializer_list<Figure> parts) {
                Figure r = total;
                for (const Figure& p : parts) r.Value -= p.Value, r.Slack += p.Slack;
                return r;
            };
            if (!t.DenkiRyoukinGoukei.IsBlank() &&
                !denkiBase.Take(rest(tukiDenki, {FigureOf(t.DenkiRyoukin[0]), FigureOf(t.DenkiRyoukin[1]),
                                                 FigureOf(t.DenkiRyoukin[2])})))
                return false;
            if (!t.MizuRyoukinGoukei.IsBlank() &&
                !mizuBase.Take(rest(FigureOf(t.MizuRyoukinGoukei), {FigureOf(t.MizuRyoukin[0]), FigureOf(t.MizuRyoukin[1])})))
                return false;
            add(m.charge, FigureOf(t.TukiRyoukinGoukei));
            add(m.denkiQty, FigureOf(t.DenkiShiyouryouGoukei));
            add(m.denkiCharge, tukiDenki);
            add(m.gasQty, FigureOf(t.GasShiyouryou));
            m.gas = m.gas || !t.GasShiyouryou.IsBlank();
            add(m.gasCharge, tukiGas);
            add(m.aburaQty, FigureOf(t.AburaShiyouryou));
            add(m.aburaCharge, FigureOf(t.AburaRyoukin));
            add(m.mizuQty[0], FigureOf(t.MizuShiyouryou[0]));
            add(m.mizuQty[1], FigureOf(t.MizuShiyouryou[1]));
        }
        // The year is the sum of its months (its gas counted only where the
        // months show it).
        if (!AddsUp(FigureOf(y.NenkanRyoukinGoukei), {m.charge}) ||
            !AddsUp(FigureOf(y.DenkiShiyouryouGoukei), {m.denkiQty}) || !AddsUp(denki, {m.denkiCharge}) ||
            (m.gas && !AddsUp(FigureOf(y.GasShiyouryouGoukei), {m.gasQty})) || !AddsUp(gas, {m.gasCharge}) ||
            !AddsUp(FigureOf(y.AburaShiyouryou), {m.aburaQty}) || !AddsUp(FigureOf(y.AburaRyoukin), {m.aburaCharge}) ||
            !AddsUp(FigureOf(y.MizuShiyouryou[0]), {m.mizuQty[0]}) ||
            !AddsUp(FigureOf(y.MizuShiyouryou[1]), {m.mizuQty[1]}))
            return false;
    }
    return true;
}

bool IsNenfukaWhole(const std::string& bytes, bool emptyWhole)
{
    if (bytes.empty()) return emptyWhole;
    if (bytes.size() != 2 * sizeof(NenfukaRecord)) return false;
    NenfukaRecord r[2];
    std::memcpy(static_cast<void*>(r), bytes.data(), bytes.size());
    bool any = false;
    for (int m = 0; m < 12; ++m) {
        int written = 0;
        for (const NenfukaRecord& system : r)
            for (const NenfukaDay& mode : system.ReiDan) {
                const Field<8>& load = mode.Tuki[m];
                if (!IsWrittenNumber(load)) return false;
                if (!load.IsBlank()) ++written;
            }
        if (written != 0 && written != 4) return false;
        any = any || written == 4;
    }
    return any;
}


bool IsEnergyRyWhole(const std::string& bytes, bool runningCostComplete)
{
    return IsEnergyRyWhole(bytes, runningCostComplete, ChosenDenkiKeiyaku());
}

std::string NotWholeTariffCopyShape()
{
    return SteadyReads::Kept<std::string>("NotWholeTariffCopyShape", [] {
        return NotWholeBytes(WholeInput::EnergyRy, 0, true, [](const std::string& raw) {
            const std::string bytes = NulsAsBlanks(raw);
            return IsTariffCopyExtent(bytes) && TariffListsInPlace(bytes) && LostTariffRows(bytes).empty();
        });
    });
}

std::string NotWholeCostJyoForEstimate()
{
    // No record is no rate: every type at 100 %, as when the file is not there.
    return NotWholeBytes(WholeInput::CostJyo, 0, true,
                         [](const std::string& bytes) { return bytes.empty() || IsCostJyoWhole(bytes, false); });
}

bool IsRccbListWhole(const std::string& bytes)
{
    constexpr std::size_t length = sizeof(RccbListRecord);
    if (bytes.size() % length != 0) return false;
    // System, category and holder: the first 16 bytes of each record, as written.
    std::vector<std::string_view> holders;
    holders.reserve(bytes.size() / length);
    for (std::size_t at = 0; at < bytes.size(); at += length) {
        RccbListRecord r;
        std::memcpy(&r, bytes.data() + at, length);
        if (!AreFilledNumbers(r.NetugenSystemNo, r.FloorID, r.SlotNo, r.KeitouID, r.ShituNo) || r.BunruiCode.IsBlank())
            return false;
        // A holder's floor is -1 for a unit of the whole system.
        const int netugen = r.NetugenSystemNo.Int();
        if (netugen < 1 || netugen > 2) return false;
        // The models written, then blank entries only.
        int models = 0;
        bool ended = false;
        for (const RccbKikaku& k : r.Kikaku) {
            if (ended || (k.KikakuID.IsBlank() && k.Suuryou.IsBlank())) {
                if (!k.KikakuID.IsBlank() || !k.Suuryou.IsBlank()) return false;
                ended = true;
                continue;
            }
            // The estimate lists a model only with units of it.
            if (!AreFilledNumbers(k.KikakuID, k.Suuryou) || k.KikakuID.Value() < 1 || k.Suuryou.Value() < 1)
                return false;
            ++models;
        }
        if (models == 0) return false;
        holders.push_back(std::string_view(bytes).substr(at, 16));
    }
    // Each holder's category once.
    std::sort(holders.begin(), holders.end());
    return std::adjacent_find(holders.begin(), holders.end()) == holders.end();
}

namespace {

// What NotWholeInput answers, judged from the files.
std::string JudgeWholeInput(WholeInput file, int plan)
{
    // The header first: nothing is judged by stages it cannot tell.
    if (IsDesign(file)) return NotWholeDesignCopy(file, plan);
    if (std::string header = NotWholeDesignCopy(WholeInput::Header, 0); !header.empty()) return header;
    if (file == WholeInput::Sentei) return UnreadableChosenModels(plan);
    if (file == WholeInput::Netuyou) return UnreadableYouryouFile(YouryouKind::Netuyou, plan);
    if (file == WholeInput::Kuuyou) return UnreadableYouryouFile(YouryouKind::Kuuyou, plan);
    if (file == WholeInput::Maxfuka1) return NotWholeLoadFile(0);
    if (file == WholeInput::Maxfuka2) return NotWholeLoadFile(plan);
    if (file == WholeInput::SougouP) return NotWholeSougouP(plan);
    if (file == WholeInput::Energy) return NotWholeEnergy(plan);
    if (file == WholeInput::Nenfuka) return NotWholeNenfuka(plan);
    if (file == WholeInput::CalcKeis) return clsCalcKeisuu::NotWholeFile();
    if (file == WholeInput::EnergyRy || file == WholeInput::CostJyo) return NotWholeCopy(file);
    const std::string path = PathOf(file, plan);
    try {
        const std::shared_ptr<const SteadyFile> read = ReadSteadyWorkFile(path);
        if (!read->There && !IsStageComplete(StageOf(file))) return {};
        if (read->There && !read->Regular) return path;
        const std::string& bytes = read->Bytes;  // none when missing
        if (file == WholeInput::Initial) return clsCalcTotalCost::IsInitialWhole(bytes) ? std::string() : path;
        if (file == WholeInput::CostJyoP) return IsCostJyoPWhole(bytes) ? std::string() : path;
        if (!IsRccbListHeldWhole(plan, bytes)) return path;
    } catch (const std::exception&) {
        return path;
    }
    return {};
}

}  // namespace

std::string NotWholeInput(WholeInput file, int plan)
{
    const SteadyReads call{SteadyReads::Call{}};
    return SteadyReads::Kept<std::string>("NotWholeInput " + std::to_string(int(file)) + " " + std::to_string(plan),
                                          [&] { return JudgeWholeInput(file, plan); });
}

int16_t EstimateCountsGaugeCount()
{
    try {
        return IsEstimateCurrent() ? clsCalcInitialCost::ListingGaugeCount() : int16_t(0);
    } catch (const std::exception&) {
        return 0;  // the run names what it cannot read
    }
}

bool CheckEstimateCounts(CalcProgress& progress, int16_t maximum, int16_t& position, std::string& refusal)
{
    refusal.clear();
    if (!IsEstimateCurrent()) return true;
    // The estimate's own phases list what it would write now, without pricing into its files.
    std::array<std::string, 3> made;
    try {
        clsCalcInitialCost estimate;
        estimate.Quiet = true;
        if (!estimate.ListEnergyUsers(progress, maximum, position, made)) return false;
    } catch (const std::exception&) {
        return true;  // it cannot be made now: its own run says why
    }
    for (int plan = 1; plan <= 3; ++plan) {
        if (!ExistsPlan(plan)) continue;
        const Bytes bytes = SteadyWorkFileBytes(PathOf(WholeInput::RccbList, plan));
        if (!bytes) continue;
        const std::vector<Holder> listed = Holders(*bytes), due = Holders(made[std::size_t(plan - 1)]);
        // A holder is found by its key, never by a walk over the other list.
        const std::map<Holder::KeyType, const Holder*> listedByKey = ByKey(listed), dueByKey = ByKey(due);
        // Where the units stand, as the windows show it: the plan, its main
        // or sub, the storeys of the floor row, the system and room. Read
        // only when a count differs, so a run that agrees pays nothing.
        std::optional<std::vector<FloorListEntry>> floors;
        auto where = [&](const Holder& h) {
            if (!floors) floors = ReadFloorList();
            std::string text = "プラン" + std::to_string(plan) + (h.Netugen == 2 ? " ｻﾌﾞ" : " ﾒｲﾝ");
            if (h.Floor == 0) text += " 屋上";
            for (const FloorListEntry& f : *floors)
                if (h.Floor > 0 && f.Record.FloorID.Int() == h.Floor)
                    text += " " + GetFloorRangeText(int16_t(f.Record.FloorFrom.Int()), int16_t(f.Record.FloorTo.Int()));
            if (h.Slot > 0) text += " 配管系統 " + std::to_string(h.Slot);
            if (h.Keitou > 0) text += " 系統 " + std::to_string(h.Keitou);
            if (h.Room > 0) text += " 室 " + std::to_string(h.Room);
            return text;
        };
        // The unit by its kind and rating, as the capacity pages show it;
        // where the catalogue cannot be read, by its codes.
        std::optional<dao::Database> master;
        std::optional<CatalogueKinds> kinds;
        bool kindsTried = false;
        auto unit = [&](const Holder& h, int model) {
            if (!kindsTried) {
                kindsTried = true;
                try {
                    master.emplace(OpenChosenModelsMaster());
                    kinds.emplace(*master);
                } catch (const std::exception&) {
                    kinds.reset();
                }
            }
            if (kinds) {
                const CatalogueKind& kind = kinds->Of(h.Code);
                if (kind.Listed && model >= 1 && model <= kind.Count())
                    return kind.Name + " " + kind.Models[std::size_t(model - 1)].Kikaku[0] + kind.Unit;
                if (kind.Listed) return kind.Name + " (マスターにない機種)";
            }
            return std::string("マスターにない機器");
        };
        auto refused = [&](const std::string& what) {
            refusal = "プラン" + std::to_string(plan) +
                      " の前回のイニシャルコストの機器の台数が、イニシャルコスト計算がいま書く台数と異なります。\n" + what +
                      "\n「イニシャルコスト計算」をやり直してから、この計算をやり直してください。";
            return true;
        };
        auto units = [](const Holder* h, int model) {
            if (!h) return 0.0;
            const auto it = h->Models.find(model);
            return it == h->Models.end() ? 0.0 : it->second;
        };
        for (const std::vector<Holder>* side : {&due, &listed}) {
            for (const Holder& h : *side) {
                const auto find = [&](const std::map<Holder::KeyType, const Holder*>& in) -> const Holder* {
                    const auto it = in.find(h.Key());
                    return it == in.end() ? nullptr : it->second;
                };
                const Holder* l = find(listedByKey);
                const Holder* d = find(dueByKey);
                for (const auto& [model, n] : h.Models) {
                    (void)n;
                    if (units(l, model) != units(d, model))
                        return refused(where(h) + " " + unit(h, model) + ": " +
                                       NumberText(units(l, model)) + " 台 (イニシャルコスト計算では " +
                                       NumberText(units(d, model)) + " 台)");
                }
            }
        }
    }
    return true;
}

std::string NotWholeInputText(WholeInput file, const std::string& path)
{
    const SteadyReads call{SteadyReads::Call{}};
    // The path names the file: another's (the header's) where that is the one not whole.
    WorkFile named = file;
    int plan = 0;
    if (WorkFileOfPath(path, named, plan) && IsDesign(named)) return NotWholeDesignCopyText(named, path);
    if (IsDesign(file)) return NotWholeDesignCopyText(file, path);
    if (file == WholeInput::Sentei) return ChosenModelsNotWholeText(path);
    if (file == WholeInput::CalcKeis) return clsCalcKeisuu::NotWholeFileText(path);
    if (file == WholeInput::EnergyRy || file == WholeInput::CostJyo) return NotWholeCopyText(file, path);
    // The running-cost window's contract choices live in the same record:
    // the estimate writes it anew without them.
    if (file == WholeInput::CostJyoP)
        return NotWholeResultFileText(path, StageOf(file)) +
               "そのあと「ランニングコスト計算」で、各プランの「契約電力」と「契約種類」を選び直してください。";
    return NotWholeResultFileText(path, StageOf(file));
}

const std::vector<WholeInput>& WholeInputList() { return AllWorkFiles(); }

std::string WholeInputName(WholeInput file) { return KindOf(file).Name; }

bool IsProjectWholeInput(WholeInput file) { return KindOf(file).Common; }

std::string WholeInputPath(WholeInput file, int plan) { return PathOf(file, plan); }

void RequireWholeInput(WholeInput file, int plan)
{
    const std::string path = NotWholeInput(file, plan);
    if (!path.empty()) throw VrkError(NotWholeInputText(file, path));
}

void RequireWholeInputs(std::initializer_list<WholeInput> files)
{
    const SteadyReads call{SteadyReads::Call{}};
    // The header and the design first, in the list's order: a result is judged against them.
    std::vector<WholeInput> ordered = {WholeInput::Header};
    for (WholeInput file : WholeInputList())
        if (IsDesign(file) && std::find(files.begin(), files.end(), file) != files.end()) ordered.push_back(file);
    for (WholeInput file : files)
        if (!IsDesign(file)) ordered.push_back(file);
    for (WholeInput file : ordered)
        if (KindOf(file).Common) RequireWholeInput(file, 0);
    for (int plan = 1; plan <= 3; ++plan) {
        // A plan whose systems are lost is named by them.
        if (!ExistsPlan(plan) &&
            !(std::find(files.begin(), files.end(), WholeInput::System) != files.end() &&
              !NotWholeDesignCopy(DesignCopy::System, plan).empty()))
            continue;
        for (WholeInput file : ordered)
            if (!KindOf(file).Common) RequireWholeInput(file, plan);
    }
}

void RequireWholeInputNamed(const std::string& name, int plan)
{
    for (WholeInput file : WholeInputList())
        if (name == KindOf(file).Name) RequireWholeInput(file, plan);
}
