#include "calc/capacity/KikiYouryouPage.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "calc/capacity/ChosenModels.h"
#include "calc/capacity/KikakuSelection.h"
#include "calc/capacity/PlanLayout.h"
#include "calc/capacity/UnitPlace.h"
#include "calc/loads/ShituFuka.h"
#include "core/DesignCopies.h"
#include "core/ProjectFile.h"
#include "core/StageSteps.h"
#include "core/SteadyReads.h"
#include "core/clsCalcKeisuu.h"
#include "core/modFileBukken.h"
#include "core/modFileMaster.h"
#include "core/modGlobal.h"
#include "core/modVrkBukkenUtilities.h"
#include "core/records/HeimenzuRecords.h"
#include "core/records/LoadResultRecords.h"
#include "core/records/NumberFields.h"
#include "core/records/SystemRecords.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include "platform/MasterValue.h"
namespace {

// A category's group: the first four characters of its code.
std::string Group(const std::string& code)
{
    return LeftB(code, 4);
}

// ---- the twins' differences ----

struct KindRules {
    const char* File;
    int32_t FirstRecord;
    // F16 ends a page at the first record of another group; F15 passes over it.
    bool StopAtOtherGroup;
};

KindRules Rules(YouryouKind kind)
{
    if (kind == YouryouKind::Netuyou) return {"NETUYOU.WK", LoadResultRecords::NetuyouKikiFirst, false};
    return {"KUUYOU.WK", LoadResultRecords::KuuyouFirst, true};
}

// The fields of an equipment row both files share.
struct RowView {
    int Netugen = 0;
    std::string Code;
    int Kubun = 0, FloorID = 0, KeitouID = 0, ShituNo = 0;
    bool KikakuBlank = true;
    int KikakuNo = 0;
    double Suuryou = 0;
    std::array<double, 2> Fuka{};
};

template <class Record>
RowView View(const Record& r)
{
    RowView v;
    v.Netugen = r.NetugenSystemNo.Int();
    v.Code = Trim(r.BunruiCode.Text());
    v.Kubun = r.ReiDanKubunID.Int();
    v.FloorID = r.FloorID.Int();
    v.KeitouID = r.KeitouID.Int();
    if constexpr (requires { r.ShituNo; }) v.ShituNo = r.ShituNo.Int();
    v.KikakuBlank = r.KikakuNo.IsBlank();
    v.KikakuNo = r.KikakuNo.Int();
    v.Suuryou = r.Suuryou.Value();
    v.Fuka = {r.Fuka[0].Value(), r.Fuka[1].Value()};
    return v;
}

// Whether every equipment row of the file reads whole: whole records only,
// each a row as the run or a save writes it (a heat-source system 1 or 2,
// a category, a kind 1 to 3, numbers where numbers belong, none below 0; a
// blank model or quantity is a row cleared on the page) and the rows of a
// heat-source system, and of a category within it, one after the other. A
// damaged row would read as another model or quantity, and the page's save
// would write that over it. A key (system, category, kind, group and system
// or room served) is written once, a central unit's twice (its row and the
// spare row under it): a row repeated would be sized, priced and charged
// twice. An air-side row serves a system or a room. The spare row (no
// model, no units) is never written without its unit's row above it: left
// alone, it would price the system as one without that unit.
template <class Record>
bool AreRowsWhole(const std::string& bytes, int32_t first)
{
    if (bytes.size() % sizeof(Record) != 0) return false;
    int lastNetugen = 0;
    std::string lastGroup;
    std::vector<std::string> groupsDone;
    std::map<std::string, int> keys;
    std::set<std::string> spares;
    for (std::size_t at = std::size_t(first - 1) * sizeof(Record); at < bytes.size(); at += sizeof(Record)) {
        Record r;
        std::memcpy(&r, bytes.data() + at, sizeof r);
        bool whole = AreFilledNumbers(r.NetugenSystemNo, r.ReiDanKubunID, r.FloorID, r.KeitouID, r.Fuka[0], r.Fuka[1]) &&
                     AreNumberFields(r.KikakuNo, r.Suuryou) && !r.BunruiCode.IsBlank();
        if constexpr (requires { r.ShituNo; }) whole = whole && AreFilledNumbers(r.ShituNo);
        if (!whole) return false;
        const int netugen = r.NetugenSystemNo.Int(), kubun = r.ReiDanKubunID.Int();
        if (netugen < 1 || netugen > 2 || kubun < 1 || kubun > 3) return false;
        if (r.FloorID.Value() < 0 || r.KeitouID.Value() < 0 || r.KikakuNo.Value() < 0 || r.Suuryou.Value() < 0)
            return false;
        if constexpr (requires { r.ShituNo; })
            if (r.ShituNo.Value() < 0) return false;
        // A system's rows, and a category's, are written in one stretch.
        if (netugen < lastNetugen) return false;
        if (netugen != lastNetugen) groupsDone.clear(), lastGroup.clear();
        const std::string group = LeftB(Trim(r.BunruiCode.Text()), 4);
        if (group != lastGroup) {
            if (std::find(groupsDone.begin(), groupsDone.end(), group) != groupsDone.end()) return false;
            groupsDone.push_back(group);
            lastGroup = group;
        }
        lastNetugen = netugen;
        std::string key(reinterpret_cast<const char*>(&r), 12);  // system, category, kind, group, system served
        int room = 0;
        if constexpr (requires { r.ShituNo; }) room = r.ShituNo.Int(), key += r.ShituNo.Text();
        const bool central = r.FloorID.Int() == 0 && r.KeitouID.Int() == 0 && room == 0;
        // An air-side row serves a system or a room.
        if (central && requires { r.ShituNo; }) return false;
        if (++keys[key] > (central ? 2 : 1)) return false;
        if (central && r.KikakuNo.Value() == 0 && r.Suuryou.Value() == 0 && !r.KikakuNo.IsBlank()) spares.insert(key);
    }
    return std::none_of(spares.begin(), spares.end(), [&](const std::string& key) { return keys[key] == 1; });
}

// The heat-source systems (0 main, 1 sub) that have rows in the file.
template <class Record>
std::array<bool, 2> SystemsWithRows(const std::string& bytes, int32_t first)
{
    std::array<bool, 2> with{};
    for (std::size_t at = std::size_t(first - 1) * sizeof(Record); at + sizeof(Record) <= bytes.size();
         at += sizeof(Record)) {
        Record r;
        std::memcpy(&r, bytes.data() + at, sizeof r);
        const int netugen = r.NetugenSystemNo.Int();
        if (netugen == 1 || netugen == 2) with[std::size_t(netugen - 1)] = true;
    }
    return with;
}

bool AnyRoomUses(int plan, int netugen);

// The plan's heat-source systems (0 main, 1 sub) that call for NETUYOU rows:
// a defined system with a source that an air-conditioned room uses (a sub run
// with the main shares the main's rooms for its sources).
std::array<bool, 2> SystemsCallingForUnits(int plan, const PlanLayout& layout)
{
    std::array<bool, 2> defined{};
    bool together = false;  // the sub runs with the main, on the main's rooms
    for (int i = 0; i < 2; ++i) {
        const NetugenSystemRecord& netugen = layout.Netugen[std::size_t(i)];
        if (!layout.Defined(i + 1)) continue;
        together = together || netugen.SubRiyouKeitai.Int() != 0;
        defined[std::size_t(i)] = !netugen.Source[0].BunruiCode.IsBlank() || !netugen.Source[1].BunruiCode.IsBlank();
    }
    const std::array<bool, 2> used{AnyRoomUses(plan, 0), AnyRoomUses(plan, 1)};
    return {defined[0] && used[0], defined[1] && (used[1] || (together && used[0]))};
}

// Whether every row names what the plan has: a heat-source system it
// defines, a floor group, and on it the system or the air-conditioned room
// it serves (a system of the row's heat-source system).
bool RowsNameThePlan(const std::vector<RowView>& rows, const PlanLayout& layout)
{
    for (const RowView& v : rows) {
        if (!layout.Defined(v.Netugen)) return false;
        const int floor = layout.FloorAt(v.FloorID);
        if (floor < 0) return false;
        if (v.KeitouID > 0 && !layout.FindSystem(floor, v.KeitouID, v.Netugen)) return false;
        if (v.ShituNo > 0 && !layout.FindRoom(floor, v.ShituNo)) return false;
    }
    return true;
}

// A row the capacity run writes for what the plan has: heat-source system,
// category, floor group, and the system or room served.
struct DueRow {
    int Netugen = 0;
    std::string Code;
    int FloorID = 0, KeitouID = 0, ShituNo = 0;
};

// The catalogue as the capacity run finds a category in it (the category,
// its material and the material's first model), with what decides its rows.
class CategoryLookup {
public:
    struct Facts {
        int ReiDanKubunID = 0;
        int64_t SecchiIchi = 0;
    };
    CategoryLookup()
        : db_(OpenMaster()), bunrui_(Keyed("BuzaiBunrui")), buzai_(Keyed("Buzai")), kikaku_(Keyed("BuzaiKikaku"))
    {
    }

    // Each category is looked up once: a plan's rooms ask the same few.
    std::optional<Facts> Find(const std::string& code)
    {
        if (const auto known = found_.find(code); known != found_.end()) return known->second;
        return found_[code] = Seek(code);
    }

private:
    std::optional<Facts> Seek(const std::string& code)
    {
        bunrui_.Seek("=", {dao::Value(code)});
        if (bunrui_.NoMatch() || bunrui_["BuzaiIDL"].IsNull()) return std::nullopt;
        const int64_t idl = int64_t(bunrui_["BuzaiIDL"].ToDouble());
        buzai_.Seek("=", {dao::Value(idl)});
        if (buzai_.NoMatch()) return std::nullopt;
        kikaku_.Seek("=", {dao::Value(idl), dao::Value(1)});
        if (kikaku_.NoMatch()) return std::nullopt;
        return Facts{Int(bunrui_["ReiDanKubunID"]), int64_t(Number(buzai_["SecchiIchi"]))};
    }
    static int Int(const dao::Value& v) { return v.IsNull() ? 0 : int(v.ToDouble()); }
    static double Number(const dao::Value& v) { return v.IsNull() ? 0 : v.ToDouble(); }
    dao::Recordset Keyed(const char* table)
    {
        dao::Recordset rs = db_.OpenTable(table);
        rs.SetIndex("MainKey");
        return rs;
    }
    dao::Database db_;
    dao::Recordset bunrui_, buzai_, kikaku_;
    std::map<std::string, std::optional<Facts>> found_;
};

// Whether a category of ReiDanKubunID r is sized on the loads: a season it is
// sized in with a load of at least `least`.
bool SizedOn(int r, const std::array<double, 2>& load, double least)
{
    return (modCalc::IsSelectionPass(r, 0) && load[0] >= least) || (modCalc::IsSelectionPass(r, 1) && load[1] >= least);
}

// Whether heat-source system i of a plan whose sub runs together with its
// main takes any of the main totals by its share and hours, in a season one
// of its sources is sized in: at a main share of 0 % the main takes none, and
// at 100 % round the clock the sub none; the run then writes it no row. A
// steam source's load asks for a row only where it cannot round to no steam.
bool TakesItsPart(int plan, const PlanLayout& layout, int i, CategoryLookup& catalogue)
{
    const NetugenSystemRecord& sys = layout.Netugen[std::size_t(i - 1)];
    WorkFileHandle maxfuka2(App().WorkDir + GetPlanFileName("MAXFUKA2.WK", plan), true);
    Maxfuka2Record r;
    GetMaxfuka2Rec1(maxfuka2, LoadResultRecords::NetugenMain, r);
    if (WorkFileEOF(maxfuka2)) return true;
    modCalcFuka::TakeHeiyouPart(r, i, sys.HeiyouRitu.Int(),
                                {int16_t(sys.HeiyouJikan[0].Int()), int16_t(sys.HeiyouJikan[1].Int())}, "MAXFUKA2");
    std::array<double, 2> part{};
    for (int s = 0; s < 2; ++s) part[std::size_t(s)] = r.ReiDan[s].Jikoku[r.ReiDan[s].SaidaiJikoku.Int()].Goukei.Value();
    for (int j = 0; j < 2; ++j) {
        if (j == 1 && sys.Source[1].NetugenSystemID.Bytes() == sys.Source[0].NetugenSystemID.Bytes()) break;
        const std::string code = Trim(sys.Source[j].BunruiCode.Text());
        const auto c = code.empty() ? std::nullopt : catalogue.Find(code);
        if (c && SizedOn(c->ReiDanKubunID, part, Group(code) == "0051" ? 10000 : 1)) return true;
    }
    return false;
}

// A system's loads at each season's peak hour from its own MAXFUKA2 record
// (Goukei, or GaikiGoukei for an outdoor-air unit); 0 for a season whose
// peak hour is no hour (the run stops on such a record).
std::array<double, 2> SystemPeaks(int16_t maxfuka2, int floorId, int keitouId, bool outdoor)
{
    Maxfuka2Record r;
    GetMaxfuka2Rec1(maxfuka2, LoadResultRecords::Maxfuka2Keitou(floorId, keitouId), r);
    if (WorkFileEOF(maxfuka2)) return {};
    std::array<double, 2> load{};
    for (int s = 0; s < 2; ++s) {
        const int p = r.ReiDan[s].SaidaiJikoku.Int();
        if (p < 0 || p > 23) continue;
        const FukaValues& v = r.ReiDan[s].Jikoku[p];
        load[std::size_t(s)] = outdoor ? v.GaikiGoukei.Value() : v.Goukei.Value();
    }
    return load;
}

// The rows the capacity run writes for what the plan has and its loads call
// for: a unit on every storey for each system of its heat-source system
// (NETUYOU), an air-conditioning or outdoor-air unit for each system of
// that kind and distributed units for each room they serve (KUUYOU), of a
// category the catalogue has, where a season the category is sized in has
// a load. A load that might round to none asks for no row, so a file the run
// wrote always has them. Central heat-source units are judged by
// SystemsCallingForUnits. A catalogue that cannot be read raises.
std::vector<DueRow> RowsDue(YouryouKind kind, int plan, const PlanLayout& layout)
{
    std::vector<DueRow> due;
    CategoryLookup catalogue;
    WorkFileHandle maxfuka2(App().WorkDir + GetPlanFileName("MAXFUKA2.WK", plan), true);
    std::optional<WorkFileHandle> maxfuka1;
    if (kind == YouryouKind::Kuuyou) maxfuka1.emplace(App().WorkDir + "MAXFUKA1.WK$", true);
    // Every system of the heat-source system (of one kind, when given) whose unit is sized on its loads.
    auto eachSystem = [&](int i, const std::string& code, int r, int kiki) {
        for (const PlanLayout::Floor& f : layout.Floors)
            for (const PlanLayout::System& k : f.Systems)
                if (k.Netugen == i && (kiki == 0 || k.KikiKubun == kiki) &&
                    SizedOn(r, SystemPeaks(maxfuka2, f.FloorID, k.KeitouID, kiki == 3), 1))
                    due.push_back({i, code, f.FloorID, k.KeitouID, 0});
    };
    for (int i = 1; i <= 2; ++i) {
        if (!layout.Defined(i)) continue;
        const NetugenSystemRecord& sys = layout.Netugen[std::size_t(i - 1)];
        const KuucyouSystemRecord& scheme = layout.Scheme[std::size_t(i - 1)];
        if (kind == YouryouKind::Netuyou) {
            for (int j = 0; j < 2; ++j) {
                if (j == 1 && sys.Source[1].NetugenSystemID.Bytes() == sys.Source[0].NetugenSystemID.Bytes()) break;
                const std::string code = Trim(sys.Source[j].BunruiCode.Text());
                const auto c = code.empty() ? std::nullopt : catalogue.Find(code);
                // Installed on every storey: a unit for each system.
                if (c && (c->SecchiIchi & 32) != 0) eachSystem(i, code, c->ReiDanKubunID, 0);
            }
            continue;
        }
        for (int kiki : {1, 3}) {
            const std::string stored = Trim((kiki == 1 ? scheme.KuucyoukiCode : scheme.GaicyoukiCode).Text());
            if (stored.empty()) continue;
            const std::string code = Group(stored + "    ") + "00";
            if (const auto c = catalogue.Find(code)) eachSystem(i, code, c->ReiDanKubunID, kiki);
        }
        if (scheme.BunsankiCode.IsBlank()) continue;
        const std::string family = Group(scheme.BunsankiCode.Text());
        for (const PlanLayout::Floor& f : layout.Floors) {
            for (const PlanLayout::Room& room : f.Rooms) {
                const KuucyouShituPlan& a = room.Assigned;
                if (a.KuucyoukiKeitouID.Int() == 0 || room.ShituNo >= 100) continue;
                // The room's system as the run finds it: a group it does not know is the roof's.
                const int at = layout.FloorAt(a.KuucyoukiKeitouFloorID.Int());
                const PlanLayout::System* k = layout.FindSystem(at < 0 ? 0 : at, a.KuucyoukiKeitouID.Int(), i);
                const int type = a.BunsankiKeishikiID.Int();
                if (!k || k->KikiKubun != 2 || type < 0 || type > 100) continue;
                // Unit type k is the family's category ending k - 1; none chosen, "00".
                const int t = type == 0 ? 0 : type - 1;
                const char suffix[3] = {char('0' + t / 10), char('0' + t % 10), 0};
                const std::string code = family + suffix;
                const auto c = catalogue.Find(code);
                if (!c) continue;
                Maxfuka1Record m;
                GetMaxfuka1Rec(*maxfuka1, HeimenzuRecords::RoomsPerFloor * f.FloorID + room.ShituNo, m);
                if (WorkFileEOF(*maxfuka1)) continue;
                // The units carry the room's load, with some or all of its outdoor
                // air: the least of those for each room of a divided one.
                const bool sensible = Group(code) == "0202";
                std::array<double, 2> least{};
                for (int s = 0; s < 2; ++s) {
                    const FukaValues& v = m.ReiDan[s].Fuka;
                    const double inner = sensible ? v.ShitunaiKennetu.Value() : v.ShitunaiGoukei.Value();
                    const double outdoor = sensible ? v.GaikiKennetu.Value() : v.GaikiGoukei.Value();
                    const double whole = sensible ? inner + outdoor : v.Goukei.Value();
                    least[std::size_t(s)] = outdoor < 0 ? 0 : std::min(inner, whole) / room.ShituCount;
                }
                if (SizedOn(c->ReiDanKubunID, least, 1)) due.push_back({i, code, f.FloorID, 0, room.ShituNo});
            }
        }
    }
    return due;
}

// Where the rows stand, by system, category, floor, system and room: a
// plan's rooms are many, each asked for once.
using RowKey = std::tuple<int, std::string, int, int, int>;
std::set<RowKey> RowKeys(const std::vector<RowView>& rows)
{
    std::set<RowKey> keys;
    for (const RowView& v : rows) keys.emplace(v.Netugen, v.Code, v.FloorID, v.KeitouID, v.ShituNo);
    return keys;
}

bool HasRow(const std::set<RowKey>& rows, const DueRow& d)
{
    return rows.count(RowKey{d.Netugen, d.Code, d.FloorID, d.KeitouID, d.ShituNo}) > 0;
}

}  // namespace

namespace {

// A work file's bytes, read at once; "" for a file that is not there.
std::string ReadWorkFile(const std::string& path)
{
    // A folder, a FIFO or a link in a file's place is never read: the window
    // names it (UnreadableYouryouFile) and writes nothing.
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    WorkFileHandle file(path, true);  // not being written
    return fileio::ReadAll(path);
}

bool AreRowsWhole(YouryouKind kind, const std::string& bytes)
{
    if (kind == YouryouKind::Kuuyou) return AreRowsWhole<KuuyouRecord>(bytes, Rules(kind).FirstRecord);
    // The storage figures of record 1 are read by the cost runs too.
    if (bytes.size() >= sizeof(NetuyouChikunetuRecord)) {
        NetuyouChikunetuRecord r;
        std::memcpy(&r, bytes.data(), sizeof r);
        if (!AreNumberFields(r.ChikunetusouYouryou, r.ChikunetusouYouryou2, r.ChikunetuRyou, r.ChikunetusouNetsuryou))
            return false;
    }
    return AreRowsWhole<NetuyouKikiRecord>(bytes, Rules(kind).FirstRecord);
}

// Record n of a file's bytes as a record read would give it: false, and
// blanks, past the last whole record.
template <class Record>
bool RecordAt(const std::string& bytes, int32_t n, Record& r)
{
    const std::size_t at = std::size_t(n - 1) * sizeof(Record);
    if (n < 1 || at + sizeof(Record) > bytes.size()) {
        std::memset(static_cast<void*>(&r), ' ', sizeof(Record));
        return false;
    }
    std::memcpy(static_cast<void*>(&r), bytes.data() + at, sizeof(Record));
    return true;
}

// The equipment rows of a file from its first row on, in record order.
std::vector<RowView> ReadRows(YouryouKind kind, const std::string& bytes)
{
    std::vector<RowView> rows;
    for (int32_t n = Rules(kind).FirstRecord;; ++n) {
        if (kind == YouryouKind::Netuyou) {
            NetuyouKikiRecord r;
            if (!RecordAt(bytes, n, r)) break;
            rows.push_back(View(r));
        } else {
            KuuyouRecord r;
            if (!RecordAt(bytes, n, r)) break;
            rows.push_back(View(r));
        }
    }
    return rows;
}

// What UnreadableYouryouFile answers, judged from the files.
std::string JudgeYouryouFile(YouryouKind kind, int plan)
{
    const std::string path = App().WorkDir + GetPlanFileName(Rules(kind).File, plan);
    // Read once a run, shared with the run's other checks of the units.
    std::shared_ptr<const SteadyFile> read;
    try {
        read = ReadSteadyWorkFile(path);
    } catch (const std::exception&) {
        return path;
    }
    // Missing once the capacity run has made it, the file is read as the
    // empty one a run would take it for; so an empty file is judged the same
    // before and after the project is saved and opened again.
    if (!read->There && !IsStageComplete(4)) return {};
    // A folder, a FIFO or a link in the file's place is no file the run wrote.
    if (read->There && !read->Regular) return path;
    const std::string& bytes = read->Bytes;  // none when missing
    if (!bytes.empty() && !AreRowsWhole(kind, bytes)) return path;
    // NETUYOU holds its first record whenever the run wrote it.
    if (kind == YouryouKind::Netuyou && bytes.empty()) return path;
    // What the plan has comes from its other files and the catalogue: one
    // that cannot be read (a master value a run names itself) is no fault of
    // this file, which is then judged on its own rows.
    try {
        const std::vector<RowView> rows = ReadRows(kind, bytes);
        const PlanLayout layout = ReadPlanLayout(plan);
        // A row for a floor, system or room the plan lacks would be priced
        // and charged for nothing there.
        if (!RowsNameThePlan(rows, layout)) return path;
        // A system the rooms use without a row (NETUYOU holding only its
        // first record) would be priced and charged as if it had no units.
        if (kind == YouryouKind::Netuyou) {
            const std::array<bool, 2> with = SystemsWithRows<NetuyouKikiRecord>(bytes, Rules(kind).FirstRecord);
            const std::array<bool, 2> due = SystemsCallingForUnits(plan, layout);
            std::optional<CategoryLookup> catalogue;
            for (std::size_t i = 0; i < 2; ++i) {
                if (!due[i] || with[i]) continue;
                // A system run together with the other takes its part of the main totals.
                if (layout.Netugen[i].SubRiyouKeitai.Int() == 0) return path;
                if (!catalogue) catalogue.emplace();
                if (TakesItsPart(plan, layout, int(i + 1), *catalogue)) return path;
            }
        }
        // So would a floor's systems, or rooms, without theirs.
        const std::set<RowKey> keys = RowKeys(rows);
        for (const DueRow& d : RowsDue(kind, plan, layout))
            if (!HasRow(keys, d)) return path;
    } catch (const std::exception&) {
    }
    return {};
}

}  // namespace

bool AreYouryouRowsReadable(YouryouKind kind, int plan)
{
    const std::string path = App().WorkDir + GetPlanFileName(Rules(kind).File, plan);
    try {
        const std::shared_ptr<const SteadyFile> read = ReadSteadyWorkFile(path);
        if (!read->There) return true;
        if (!read->Regular) return false;
        return read->Bytes.empty() || AreRowsWhole(kind, read->Bytes);
    } catch (const std::exception&) {
        return false;
    }
}

std::string UnreadableYouryouFile(YouryouKind kind, int plan)
{
    return SteadyReads::Kept<std::string>(
        "UnreadableYouryouFile " + std::to_string(int(kind)) + " " + std::to_string(plan),
        [&] { return JudgeYouryouFile(kind, plan); });
}

namespace {

// The records of a page in grid-row order, as the fill and the save walk them.
std::vector<std::pair<int32_t, RowView>> PageRecords(YouryouKind kind, const std::vector<RowView>& all,
                                                     const std::string& group, int32_t first, int netugen)
{
    const KindRules rules = Rules(kind);
    std::vector<std::pair<int32_t, RowView>> rows;
    if (first < rules.FirstRecord) return rows;
    for (int32_t n = first; std::size_t(n - rules.FirstRecord) < all.size(); ++n) {
        const RowView& v = all[std::size_t(n - rules.FirstRecord)];
        if (v.Netugen == 0) break;
        const bool otherGroup = !group.empty() && Group(v.Code) != group;
        if (otherGroup && rules.StopAtOtherGroup) break;
        if (otherGroup || v.Netugen - 1 != netugen) continue;
        rows.emplace_back(n, v);
    }
    return rows;
}

}  // namespace

std::string YouryouListName(const YouryouListEntry& entry)
{
    return RTrim(LeftB(entry.Text, 40));
}

namespace {

std::string EntryGroup(const YouryouListEntry& entry)
{
    return GetByteLength(entry.Text) >= 52 ? Trim(MidB(entry.Text, 52)) : std::string();
}

std::string EntryDigit(const YouryouListEntry& entry)
{
    return GetByteLength(entry.Text) >= 51 ? MidB(entry.Text, 51, 1) : std::string("0");
}

[[noreturn]] void MasterFailed(const std::exception& e)
{
    throw VrkError(MasterFilePath() + " にアクセスできません。\r\n\r\n" + MasterErrorWords(e.what()));
}

std::string Text(const dao::Value& v)
{
    return v.IsNull() ? std::string() : v.ToString();
}

int Int(const dao::Value& v)
{
    return v.IsNull() ? 0 : static_cast<int>(v.ToDouble());
}

// ---- the list ----

// What the page of plan's heat-source system `netugen` (0 main, 1 sub)
// shows beside its tank, `stored` the loads on its first row; no tank where
// the day's totals cannot be read (the note then stays, as the run left it).
PeakCutLoads ReadPeakCutLoads(int plan, int netugen, const std::array<double, 2>& stored)
{
    NetugenSystemRecord system;
    {
        WorkFileHandle file(App().WorkDir + GetPlanFileName("SYSTEM.WK", plan), true);
        GetNetugenSystemRec(file, SystemRecords::NetugenMain + netugen, system);
    }
    Maxfuka2Record day;
    const std::string bytes = ReadWorkFile(App().WorkDir + GetPlanFileName("MAXFUKA2.WK", plan));
    if (!RecordAt(bytes, LoadResultRecords::NetugenMain + netugen, day)) return {};
    return MakePeakCutLoads(system, day, stored, std::make_shared<const clsCalcKeisuu>());
}

// The list from the file's rows, `bunrui` the catalogue's categories by MainKey.
std::vector<YouryouListEntry> MakeList(YouryouKind kind, int plan, int netugen, const std::vector<RowView>& rows,
                                       dao::Recordset& bunrui)
{
    const KindRules rules = Rules(kind);
    // Nothing is read from what is not a regular file: the window names it.
    {
        const std::string path = App().WorkDir + GetPlanFileName(rules.File, plan);
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return {};
    }
    int storage = 0;
    if (kind == YouryouKind::Netuyou) {
        WorkFileHandle system(App().WorkDir + GetPlanFileName("SYSTEM.WK", plan), true);
        NetugenSystemRecord s;
        GetNetugenSystemRec(system, netugen + 1, s);
        storage = s.ChikunetusouTypeID.Int();
    }
    std::vector<YouryouListEntry> list;
    try {
        std::string last;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const RowView& v = rows[i];
            const int32_t n = rules.FirstRecord + int32_t(i);
            if (v.Netugen - 1 != netugen) continue;
            const std::string group = Group(v.Code);
            if (!list.empty() && group == last) continue;
            last = group;
            std::string name = group;
            bunrui.Seek(">=", {kind == YouryouKind::Netuyou ? v.Code : group});
            const bool found = !bunrui.NoMatch();
            if (found && Group(Text(bunrui["BunruiCode"])) == group) name = Text(bunrui["BunruiName"]);
            char digit = '0';
            if (kind == YouryouKind::Netuyou) {
                // A code past the catalogue's last has no kind to tell; it
                // shows no note. The page shows it only while its units leave
                // the tank something to store.
                if (storage != 0 && found && Int(bunrui["ReiDanKubunID"]) != 2) digit = char('0' + storage % 10);
            } else if (group == "0202") {
                digit = '1';
            }
            list.push_back({PadByteLength(name, 40) + std::string(10, ' ') + digit + group, n});
        }
    } catch (const dao::Error& e) {
        MasterFailed(e);
    }
    return list;
}

std::vector<YouryouListEntry> MakeList(YouryouKind kind, int plan, int netugen)
{
    const std::vector<RowView> rows =
        ReadRows(kind, ReadWorkFile(App().WorkDir + GetPlanFileName(Rules(kind).File, plan)));
    try {
        dao::Database db = OpenMaster();
        dao::Recordset bunrui = db.OpenTable("BuzaiBunrui");
        bunrui.SetIndex("MainKey");
        return MakeList(kind, plan, netugen, rows, bunrui);
    } catch (const dao::Error& e) {
        MasterFailed(e);
    }
}

// ---- the catalogue ----

struct Catalogue {
    dao::Database Db;
    dao::Recordset Bunrui, Buzai, Kikaku;
};

struct KikakuList {
    std::string Name;
    std::array<double, 2> Hosei{1, 1};
    std::vector<std::string> Models;
};

std::string Field20(const std::string& text)
{
    return PadByteLength(text, 20);
}

KikakuList ReadKikakuList(YouryouKind kind, Catalogue& c, const std::string& code, int kubun, const CapacityBasis& basis)
{
    KikakuList list;
    int tokusei = 0;
    c.Bunrui.Seek("=", {code});
    if (!c.Bunrui.NoMatch()) {
        list.Name = Text(c.Bunrui["BunruiName"]);
        const int idl = Int(c.Bunrui["BuzaiIDL"]);
        c.Buzai.Seek("=", {idl});
        if (!c.Buzai.NoMatch()) tokusei = Int(c.Buzai["NouryokuTokuseiID"]);
        const bool kikaku3 = kind == YouryouKind::Netuyou && code.rfind("0010", 0) == 0;
        c.Kikaku.Seek(">", {idl, 0});
        for (; !c.Kikaku.NoMatch() && !c.Kikaku.Eof() && Int(c.Kikaku["BuzaiIDL"]) <= idl; c.Kikaku.MoveNext()) {
            const std::string first = Trim(Text(c.Kikaku["Kikaku1"]));
            const std::string second = Trim(Text(c.Kikaku[kikaku3 ? "Kikaku3" : "Kikaku2"]));
            list.Models.push_back(Field20(FormatNumber(Val(first), "#,##0.00")) + Field20(first) + Field20(second));
        }
    }
    auto f = [&](int mode) {
        return modCalc::GetNouryokuHoseiKeisuu(c.Db, mode, tokusei, basis.SekkeiOndo[std::size_t(mode - 1)],
                                              basis.ReikyakuOndo);
    };
    const std::string group = Group(code);
    if (kind == YouryouKind::Netuyou && group == "0007")
        list.Hosei = {1, 1};
    else if (kind == YouryouKind::Netuyou && group == "0010")
        list.Hosei = {1, f(2)};
    else if (kubun == 1)
        list.Hosei = {f(1), 1};
    else if (kubun == 2)
        list.Hosei = {f(2), 1};
    else
        list.Hosei = {f(1), f(2)};
    return list;
}

// The catalogue headings of columns 3, 4 and 6 to 9 (F15).
void SetKikakuTitle(Catalogue* c, const std::string& code, YouryouPage& page)
{
    int kind = 0;
    std::array<std::string, 2> name, unit;
    if (c && !code.empty()) {
        c->Bunrui.Seek("=", {code});
        if (!c->Bunrui.NoMatch()) {
            kind = Int(c->Bunrui["ReiDanKubunID"]);
            c->Buzai.Seek("=", {Int(c->Bunrui["BuzaiIDL"])});
            if (!c->Buzai.NoMatch()) {
                const bool third = code.rfind("0010", 0) == 0;
                dao::Recordset names = c->Db.OpenTable("KikakuName");
                names.SetIndex("MainKey");
                dao::Recordset units = c->Db.OpenTable("KikakuTani");
                units.SetIndex("MainKey");
                for (int k = 0; k < 2; ++k) {
                    const std::string n = std::to_string(k == 0 ? 1 : (third ? 3 : 2));
                    const int nameId = Int(c->Buzai["KikakuNameID" + n]);
                    if (nameId == 0) continue;
                    names.Seek("=", {nameId});
                    if (names.NoMatch()) continue;
                    name[std::size_t(k)] = Text(names["KikakuName"]);
                    units.Seek("=", {Int(c->Buzai["KikakuTaniID" + n])});
                    if (!units.NoMatch()) unit[std::size_t(k)] = "[" + Text(units["KikakuTani"]) + "]";
                }
            }
        }
    }
    if (kind == 0) kind = 3;  // no category: the last column with empty captions
    const std::string nl = "\r\n", minus = "－";
    auto& h = page.Heading;
    h[3] = name[0] + nl + "(定格)" + nl + unit[0];
    h[4] = name[0] + nl + "(実能力)" + nl + unit[0];
    if (kind == 1) {
        h[6] = name[0] + nl + "(合計)" + nl + unit[0];
        h[7] = "冷房負荷" + nl + unit[0];
        h[8] = h[9] = minus;
    } else if (kind == 2) {
        h[6] = h[7] = minus;
        h[8] = name[0] + nl + "(合計)" + nl + unit[0];
        h[9] = "暖房負荷" + nl + unit[0];
    } else if (kind == 3) {
        h[6] = name[0] + nl + "(合計)" + nl + unit[0];
        h[7] = "冷房負荷" + nl + unit[0];
        h[8] = name[1] + nl + "(合計)" + nl + unit[1];
        h[9] = "暖房負荷" + nl + unit[1];
    } else {
        h[6] = h[7] = h[8] = h[9] = minus;
    }
}

// ---- cell values ----

std::string Capacity(double v)
{
    return FormatNumber(v, "#,##0.00");
}

std::string Load(double watts)
{
    return FormatNumber(watts / 1000, "#,##0.000");
}

// The number a cell shows: separators allowed, the placeholder and empty 0.
double CellValue(const std::string& text)
{
    std::string digits;
    for (char ch : text)
        if (ch != ',') digits += ch;
    return Val(digits);
}

double ModelValue(const std::string& entry, long at)
{
    return GetByteLength(entry) >= at ? Val(MidB(entry, at, 20)) : 0;
}

// Columns 6 and 8 for a quantity and the per-unit capacities.
void FillTotals(YouryouRow& row, double q, double c0, double c1)
{
    auto product = [](double v) { return v == 0 ? std::string() : Capacity(v); };
    const int k = row.Kubun;
    row.Text[6] = (k == 1 || k == 3) ? product(q * c0) : kNotApplicable;
    row.Text[8] = k == 2 ? product(q * c0) : k == 3 ? product(q * c1) : kNotApplicable;
}

int Bunkatsu(const YouryouRow& row)
{
    return std::max(1, row.Bunkatsu);
}

YouryouRow* DataRow(YouryouPage& page, int row)
{
    if (row < 1 || row > page.RowCount()) return nullptr;
    return &page.Rows[std::size_t(row - 1)];
}

// ---- the page fill ----

Catalogue OpenCatalogue()
{
    Catalogue c{OpenMaster(), {}, {}, {}};
    c.Bunrui = c.Db.OpenTable("BuzaiBunrui");
    c.Buzai = c.Db.OpenTable("Buzai");
    c.Kikaku = c.Db.OpenTable("BuzaiKikaku");
    for (dao::Recordset* t : {&c.Bunrui, &c.Buzai, &c.Kikaku}) t->SetIndex("MainKey");
    return c;
}

// Whether an air-conditioned room of the plan is served by an air-conditioning
// or outdoor-air system of the heat-source system, read as the capacity run
// reads the rooms: each floor's slots up to the first empty one.
bool AnyRoomUses(int plan, int netugen)
{
    WorkFileHandle rooms(App().WorkDir + "HEIMENZ1.WK$", true);
    WorkFileHandle assigned(App().WorkDir + GetPlanFileName("HEIMENZ3.WK", plan), true);
    WorkFileHandle keitou(App().WorkDir + GetPlanFileName("KEITOU.WK", plan), true);
    const auto ofNetugen = [&](int floorId, int keitouId) {
        if (keitouId <= 0) return false;
        for (int k = 0; k < SystemRecords::KeitouPerFloor; ++k) {
            KeitouRecord r;
            GetKeitouRec(keitou, SystemRecords::Keitou(floorId, k), r);
            if (r.KeitouID.Int() == 0 || r.NetugenSystemNo.Int() == 0) return false;
            if (r.NetugenSystemNo.Int() == netugen + 1 && r.KeitouID.Int() == keitouId) return true;
        }
        return false;
    };
    for (const ResultFloor& f : ReadResultFloors())
        for (int slot = 0; slot < HeimenzuRecords::RoomsPerFloor; ++slot) {
            ShituRecord room;
            GetHeimenzu1Rec(rooms, HeimenzuRecords::Shitu(f.FloorID, slot), room);
            if (WorkFileEOF(rooms) || room.ShituNo.Int() == 0) break;
            if (room.ShituType.Int() != 0) continue;
            KuucyouShituPlan a;
            GetHeimenzu3Rec(assigned, HeimenzuRecords::Shitu(f.FloorID, slot), a);
            if (ofNetugen(a.KuucyoukiKeitouFloorID.Int(), a.KuucyoukiKeitouID.Int()) ||
                ofNetugen(a.GaicyoukiKeitouFloorID.Int(), a.GaicyoukiKeitouID.Int()))
                return true;
        }
    return false;
}

// What the pages of one plan's file are filled from, each file read once:
// its rows, the plan's systems, the rooms, and the catalogue with the model
// lists already looked up. A run that fills every page of a plan reads the
// files once, not once a record.
struct PageSource {
    YouryouKind Kind;
    int Plan;
    std::string Path;
    std::vector<RowView> Rows;
    bool Whole = true;
    std::string Keitou;   // KEITOU.WKn
    std::string Rooms;    // HEIMENZ1.WK$, for F16 only
    std::array<NetugenSystemRecord, 2> Netugen;  // the plan's heat-source systems, main and sub
    Catalogue Cat;
    std::map<std::pair<std::string, int>, KikakuList> Lists;
    std::map<int32_t, RowMark> Repointed;  // by record: rows whose position does not name the recorded model
    std::map<int32_t, UserMark> Marks;     // by record: rows whose model and count are the user's

    // `judged`: whether the page says a file that is not whole (a window's
    // page); what reads the rows alone leaves that to the windows.
    PageSource(YouryouKind kind, int plan, bool judged = true) : Kind(kind), Plan(plan), Cat(OpenCheckedCatalogue())
    {
        Path = App().WorkDir + GetPlanFileName(Rules(kind).File, plan);
        const std::string bytes = ReadWorkFile(Path);
        Rows = ReadRows(kind, bytes);
        Whole = !judged || UnreadableYouryouFile(kind, plan).empty();
        Keitou = ReadWorkFile(App().WorkDir + GetPlanFileName("KEITOU.WK", plan));
        if (kind == YouryouKind::Kuuyou) Rooms = ReadWorkFile(App().WorkDir + "HEIMENZ1.WK$");
        const std::string system = ReadWorkFile(App().WorkDir + GetPlanFileName("SYSTEM.WK", plan));
        for (int i = 0; i < 2; ++i) RecordAt(system, SystemRecords::NetugenMain + i, Netugen[std::size_t(i)]);
    }

    // Whether the central unit of category `code` is heat-source system
    // `netugen`'s (0 main, 1 sub) heating source too, as the capacity run
    // tells it: then a cooling-and-heating one is sized on both loads.
    bool Heats(int netugen, const std::string& code) const
    {
        return Group(Trim(Netugen[std::size_t(netugen)].Source[1].BunruiCode.Text())) == Group(code);
    }

    static Catalogue OpenCheckedCatalogue()
    {
        try {
            return OpenCatalogue();
        } catch (const dao::Error& e) {
            MasterFailed(e);
        }
    }

    // A floor's rooms, read up to its first empty slot once, by ShituNo;
    // the first of equal numbers is the one a page names.
    struct Room {
        std::string Name;
        int Count = 0;
    };
    std::map<int, std::map<int, Room>> RoomsByFloor;
    const Room* FindRoom(int floorId, int shituNo)
    {
        auto floor = RoomsByFloor.find(floorId);
        if (floor == RoomsByFloor.end()) {
            std::map<int, Room>& rooms = RoomsByFloor[floorId];
            for (int s = 0; s < HeimenzuRecords::RoomsPerFloor; ++s) {
                ShituRecord r;
                RecordAt(Rooms, HeimenzuRecords::Shitu(floorId, s), r);
                const int no = r.ShituNo.Int();
                if (no == 0) break;
                rooms.emplace(no, Room{RTrim(r.ShituName.Text()), r.KuucyouShitu.ShituCount.Int()});
            }
            floor = RoomsByFloor.find(floorId);
        }
        const auto at = floor->second.find(shituNo);
        return at == floor->second.end() ? nullptr : &at->second;
    }

    const KikakuList& List(const std::string& code, int kubun, const CapacityBasis& basis)
    {
        const auto key = std::make_pair(code, kubun);
        auto at = Lists.find(key);
        if (at == Lists.end()) at = Lists.emplace(key, ReadKikakuList(Kind, Cat, code, kubun, basis)).first;
        return at->second;
    }
};

YouryouPage FillPage(PageSource& src, int netugen, const YouryouListEntry& entry, const CapacityBasis& basis)
{
    const YouryouKind kind = src.Kind;
    YouryouPage page = EmptyYouryouPage(kind);
    page.HasGrid = true;
    const std::string group = EntryGroup(entry);
    const std::string digit = EntryDigit(entry);
    page.NoteVisible = kind == YouryouKind::Netuyou ? digit != "0" && digit != " " : digit == "1";
    page.Unreadable = src.Whole ? std::string() : src.Path;
    std::optional<std::array<double, 2>> firstLoads;
    try {
        Catalogue& c = src.Cat;
        std::string previousName;
        for (const auto& [n, v] : PageRecords(kind, src.Rows, group, entry.ItemData, netugen)) {
            if (!firstLoads) firstLoads = v.Fuka;
            if (page.Rows.empty()) {
                if (kind == YouryouKind::Netuyou) {
                    page.Layout = v.KeitouID > 0 ? YouryouLayout::PerSystem : YouryouLayout::Central;
                    page.Heading[2] = page.Layout == YouryouLayout::PerSystem ? "系統名" : "熱源機器名";
                    SetKikakuTitle(&c, v.Code, page);
                } else {
                    page.Layout = v.ShituNo == 0 ? YouryouLayout::PerSystem : YouryouLayout::PerRoom;
                    const bool room = page.Layout == YouryouLayout::PerRoom;
                    page.Heading[0] = room ? "フロア" : "No";
                    page.Heading[2] = room ? "室名" : "系統名";
                }
            }
            YouryouRow row;
            const int r = page.RowCount() + 1;
            row.Kubun = v.Kubun;
            // As the capacity run sizes it: a unit rated both ways on both
            // loads, a system's and a room's, a central one where it heats too.
            row.Heats = v.Kubun != 3 || page.Layout != YouryouLayout::Central || src.Heats(netugen, v.Code);
            row.BothRatings = v.Kubun == 3 && row.Heats;
            const KikakuList& list = src.List(v.Code, v.Kubun, basis);
            row.Hosei = list.Hosei;
            row.Models.push_back(kNashi);
            row.Models.insert(row.Models.end(), list.Models.begin(), list.Models.end());

            const ResultFloor& floor = basis.FloorList.empty()
                                           ? ResultFloor{}
                                           : basis.FloorList[std::size_t(FindKeitouIndex(basis.FloorList, v.FloorID))];
            const int floors = std::abs(floor.FloorTo - floor.FloorFrom) + 1;
            const bool cool = v.Kubun == 1 || v.Kubun == 3, heat = v.Kubun == 2 || v.Kubun == 3;
            bool ditto = false;
            if (page.Layout == YouryouLayout::PerSystem) {
                std::string name;
                bool found = false;
                const int slot = FindKeitouSlot(src.Keitou, v.FloorID, netugen + 1, v.KeitouID, name, found);
                row.Text[0] = GetShituNoText(int16_t(floor.FloorFrom), int16_t(slot));
                row.Text[1] = std::to_string(floors);
                row.Text[2] = name;
            } else if (page.Layout == YouryouLayout::PerRoom) {
                row.Text[0] = GetFloorRangeText(int16_t(floor.FloorFrom), int16_t(floor.FloorTo));
                row.Text[1] = std::to_string(floors);
                row.Bunkatsu = 0;
                if (const PageSource::Room* room = src.FindRoom(v.FloorID, v.ShituNo)) {
                    row.Text[2] = room->Name;
                    row.Bunkatsu = room->Count;
                }
                // A room counted as none still stands for one.
                row.Bunkatsu = std::max(1, row.Bunkatsu);
            } else {
                row.Text[0] = std::to_string(r);
                row.Text[1] = "1";
                ditto = r >= 2 && list.Name == previousName;
                row.Text[2] = ditto ? kDitto : list.Name;
            }
            previousName = list.Name;
            row.Text[7] = cool ? (ditto ? std::string() : Load(v.Fuka[0])) : kNotApplicable;
            row.Text[9] = heat ? (ditto ? std::string() : Load(v.Fuka[1])) : kNotApplicable;

            const int model = v.KikakuBlank ? 0 : v.KikakuNo;
            row.Model = model >= 0 && model <= static_cast<int>(row.Models.size()) - 1 ? model : -1;
            // Nothing chosen: the next capacity run chooses it (a spare row,
            // which the run leaves (なし), shows so).
            if (v.KikakuBlank && !row.Spare()) {
                row.Model = -1;
                row.FromLoads = true;
                row.Text[3] = kFromLoads;
            }
            const auto mark = src.Repointed.find(n);
            if (model > 0 && mark != src.Repointed.end() && mark->second.Repointed) {
                // Kept as stored until the user picks or says yes to the open's question.
                row.Model = -1;
                row.NotListed = model;
                row.Repointed = true;
                row.Text[3] = mark->second.Text;
                row.Text[5] = NumberText(v.Suuryou);
            } else if (row.Model < 0 && model > 0) {
                row.NotListed = model;
                row.Text[3] = mark != src.Repointed.end() ? mark->second.Text : NotListedText(model);
            }
            if (const auto mark = src.Marks.find(n); mark != src.Marks.end()) {
                row.Typed = mark->second == UserMark::Typed;
                row.UsersModel = true;
            }
            double c0 = 0, c1 = 0;
            if (row.Model > 0) {
                const std::string& m = row.Models[std::size_t(row.Model)];
                if (v.Kubun >= 1 && v.Kubun <= 3) c0 = ModelValue(m, 21);
                if (v.Kubun == 3) c1 = ModelValue(m, 41);
                row.Text[5] = NumberText(v.Suuryou);
                row.QuantityLocked = false;
            }
            if (c0 != 0) {
                c0 = HoseiNouryoku(c0, row.Hosei[0]);
                c1 = v.Kubun == 3 ? HoseiNouryoku(c1, row.Hosei[1]) : 0;
                row.Text[4] = Capacity(c0);
                row.Text[10] = v.Kubun == 3 ? Capacity(c1) : std::string();
            }
            if (row.Typed && row.Model > 0) {
                row.TypedModel = row.Model;
                row.TypedCount = row.Text[5];
            }
            FillTotals(row, CellValue(row.Text[5]), c0, c1);
            page.Rows.push_back(std::move(row));
        }
        if (page.Rows.empty() && kind == YouryouKind::Netuyou) SetKikakuTitle(nullptr, {}, page);
    } catch (const dao::Error& e) {
        MasterFailed(e);
    }
    if (kind == YouryouKind::Netuyou && page.NoteVisible && page.Layout == YouryouLayout::Central && firstLoads) {
        // Beside a tank the page shows the day's cut of the plan's heat loads:
        // loads that are not whole are named, and the page is never saved.
        if (const std::string loads = NotWholeLoadFile(src.Plan); !loads.empty())
            page.Unreadable = loads;
        else
            page.PeakCut = ReadPeakCutLoads(src.Plan, netugen, *firstLoads);
    }
    CalcGoukei(page);
    return page;
}

YouryouPage ShowPage(YouryouKind kind, int plan, int netugen, const YouryouListEntry& entry,
                     const CapacityBasis& basis)
{
    PageSource src(kind, plan);
    src.Repointed = RepointedRows(kind, plan, src.Cat.Db);
    CatalogueKinds kinds(src.Cat.Db);
    src.Marks = UserMarkedRows(kind, ReadStoredChoices(plan), ReadChosenModels(plan, kinds));
    return FillPage(src, netugen, entry, basis);
}

bool SavePage(YouryouKind kind, int plan, int netugen, const YouryouListEntry& entry, const YouryouPage& page)
{
    // What was shown of a damaged file is no ground to write on; a page only
    // looked at leaves its records as they are, a model no longer listed too.
    if (!page.Unreadable.empty() || !page.Edited) return false;
    // The choices as recorded before the rows change: a model the user picks
    // is recorded as what its position names now.
    dao::Database master = OpenChosenModelsMaster();
    CatalogueKinds kinds(master);
    std::vector<ChosenModel> recorded = ReadChosenModels(plan, kinds);
    // The rows as stored, which a unit left out is counted from: as the
    // last estimate priced it where that estimate no longer stands on them.
    const std::vector<StoredChoice> storedRows = ReadStoredChoices(plan);
    const bool estimateStands = IsStageComplete(5);
    std::vector<int32_t> remodelled;
    std::map<int32_t, UserMark> marks;  // every row of the page: whose its model and count are
    std::map<int32_t, LeftOutRow> leftOut;  // rows counted before and left out now: what they had
    bool changed = false;
    bool fromLoads = false;  // a row given back to the capacity run
    // Beside a tank the loads a central unit is sized on follow what its
    // units leave the tank to store, as the capacity run writes them on the
    // unit's row and the spare under it: a pick that changes that changes
    // the loads the estimate and every later run read.
    std::optional<std::array<double, 2>> tankLoads;
    if (kind == YouryouKind::Netuyou && page.PeakCut.Tank)
        tankLoads = page.NoteVisible ? page.PeakCut.Cut : page.PeakCut.Full;
    {
        const std::string path = App().WorkDir + GetPlanFileName(Rules(kind).File, plan);
        const std::vector<RowView> rows = ReadRows(kind, ReadWorkFile(path));
        WorkFileHandle file(path, false);
        int g = 0;
        for (const auto& record : PageRecords(kind, rows, EntryGroup(entry), entry.ItemData, netugen)) {
            if (g >= page.RowCount()) break;
            // Named, not bound: the lambda below captures them.
            const int32_t n = record.first;
            const RowView& v = record.second;
            const YouryouRow& row = page.Rows[std::size_t(g++)];
            marks[n] = row.Model <= 0         ? UserMark::None
                       : row.Typed                ? UserMark::Typed
                       : row.UsersModel || row.Picked ? UserMark::Picked
                                                      : UserMark::None;
            // A row whose model and quantity are as stored keeps its bytes,
            // also the forms the page shows them in (a blank quantity for 0).
            bool rowChanged = false;
            const RowView& stored = v;  // a lambda may not capture a structured binding (clang)
            auto write = [&](auto& r) {
                const auto storedRecord = r;
                if (row.Model >= 0) {
                    if (stored.KikakuNo != row.Model) rowChanged = true;
                    if (stored.KikakuNo != row.Model || row.Picked) remodelled.push_back(n);
                    r.KikakuNo.SetRightText(std::to_string(row.Model));
                } else if (row.Repointed) {
                    // Left to the user's yes or to a model picked here.
                } else {
                    // A model cleared (one the list does not reach), or the
                    // row given back to the run, takes its record with it.
                    if (!stored.KikakuBlank) {
                        rowChanged = true;
                        remodelled.push_back(n);
                        if (row.FromLoads) fromLoads = true;
                    }
                    r.KikakuNo.SetText("");
                }
                const std::string q = Trim(row.Text[5]);
                if (CellValue(q) != stored.Suuryou) rowChanged = true;
                const bool none = row.Model == 0 || (row.Model < 0 && !row.Repointed && !row.FromLoads);
                if (rowChanged && stored.KikakuNo > 0 && stored.Suuryou > 0 && (none || CellValue(q) <= 0)) {
                    leftOut[n] = {stored.KikakuNo, stored.Suuryou, std::nullopt};
                    const auto self = std::find_if(storedRows.begin(), storedRows.end(), [&](const StoredChoice& c) {
                        return c.File == kind && c.Record == n;
                    });
                    if (!estimateStands && self != storedRows.end())
                        if (const auto held = EstimateHeld(plan, *self, storedRows, kinds))
                            leftOut[n] = {held->Position, held->Units, held->Model};
                }
                if (q.empty())
                    r.Suuryou.SetText("");
                else
                    r.Suuryou.SetRightText(NumberText(CellValue(q)));
                // A row whose loads alone change keeps its other bytes as stored.
                if (!rowChanged) r = storedRecord;
                if (tankLoads)
                    for (std::size_t s = 0; s < 2; ++s)
                        if (stored.Fuka[s] != (*tankLoads)[s]) {
                            r.Fuka[s].SetInt(WholeUnits((*tankLoads)[s]));
                            rowChanged = true;
                        }
            };
            if (kind == YouryouKind::Netuyou) {
                NetuyouKikiRecord r;
                GetNetuyouKikiRec(file, n, r);
                write(r);
                if (rowChanged) PutNetuyouKikiRec(file, n, r);
            } else {
                KuuyouRecord r;
                GetKuuyouRec(file, n, r);
                write(r);
                if (rowChanged) PutKuuyouRec(file, n, r);
            }
            changed = changed || rowChanged;
        }
    }
    // The model now at a position picked again may be another than the one
    // the estimate priced: the record changes, and so does what is to be priced.
    if (RecordEditedChoices(plan, kind, remodelled, std::move(recorded), kinds, marks, leftOut)) changed = true;
    if (changed) SetHeaderFlag5(0);
    // A unit with nothing chosen is the capacity run's to choose: its stage
    // stands undone until then, so no estimate is made without it.
    if (fromLoads) SetHeaderFlag4(0);
    // A typed count the capacity run would raise: its results no longer
    // stand as that run makes them, and no estimate is made on them.
    if (page.CountShort) SetHeaderFlag4(0);
    return changed;
}

}  // namespace

// ---- public ----

std::vector<YouryouListEntry> MakeNetugenList(int plan, int netugen)
{
    return MakeList(YouryouKind::Netuyou, plan, netugen);
}

std::vector<YouryouListEntry> MakeKuuchoukiList(int plan, int netugen)
{
    return MakeList(YouryouKind::Kuuyou, plan, netugen);
}

bool YouryouPage::Unlocked(int row, int col) const
{
    if (row < 1 || row > RowCount()) return false;
    if (col == 3) return true;
    return col == 5 && !Rows[std::size_t(row - 1)].QuantityLocked;
}

const std::string& YouryouPage::Cell(int row, int col) const
{
    static const std::string none;
    if (col < 0 || col > kYouryouLastCol) return none;
    if (row == 0) return Heading[std::size_t(col)];
    if (row >= 1 && row <= RowCount()) {
        const YouryouRow& r = Rows[std::size_t(row - 1)];
        if (col == 3) return r.Model >= 0 ? r.Models[std::size_t(r.Model)] : r.Text[3];
        return r.Text[std::size_t(col)];
    }
    if (row == RowCount() + 1 && HasGrid) return Total[std::size_t(col)];
    return none;
}

YouryouPage EmptyYouryouPage(YouryouKind kind)
{
    YouryouPage page;
    page.Kind = kind;
    auto& h = page.Heading;
    h[0] = "No";
    h[1] = "フロア数";
    h[5] = "数量 [台]";
    h[10] = "実能力2";
    if (kind == YouryouKind::Netuyou) {
        page.Layout = YouryouLayout::Central;
        h[2] = "熱源系統";
        SetKikakuTitle(nullptr, {}, page);
    } else {
        page.Layout = YouryouLayout::PerSystem;
        h[2] = "空調機系統名";
        h[3] = "定格 [kW]";
        h[4] = "実能力 [kW]";
        h[6] = "冷房能力 [kW]";
        h[7] = "冷房負荷 [kW]";
        h[8] = "暖房能力 [kW]";
        h[9] = "暖房負荷 [kW]";
    }
    return page;
}

YouryouPage EmptyNetugenPage(int plan, int netugen)
{
    YouryouPage page = EmptyYouryouPage(YouryouKind::Netuyou);
    NetugenSystemRecord sys;
    {
        WorkFileHandle system(App().WorkDir + GetPlanFileName("SYSTEM.WK", plan), true);
        GetNetugenSystemRec(system, SystemRecords::NetugenMain + netugen, sys);
    }
    if (sys.NetugenSystemKubunID.Int() == 0 || AnyRoomUses(plan, netugen)) return page;
    std::string code = Trim(sys.Source[0].BunruiCode.Text());
    if (code.empty()) code = Trim(sys.Source[1].BunruiCode.Text());
    try {
        Catalogue c = OpenCatalogue();
        SetKikakuTitle(&c, code, page);
    } catch (const dao::Error& e) {
        MasterFailed(e);
    }
    page.Notice = kNoRoomUsesTheSystem;
    return page;
}

YouryouPage ShowNetuyou(int plan, int netugen, const YouryouListEntry& entry, const CapacityBasis& basis)
{
    return ShowPage(YouryouKind::Netuyou, plan, netugen, entry, basis);
}

YouryouPage ShowKuuyou(int plan, int netugen, const YouryouListEntry& entry, const CapacityBasis& basis)
{
    return ShowPage(YouryouKind::Kuuyou, plan, netugen, entry, basis);
}

double HoseiNouryoku(double c, double f)
{
    if (f == 1) return c;
    return std::floor((f * c) * 100) / 100;
}

namespace {

// The cooling correction the tank is judged with: the page's first cooling unit's.
double CoolingFactor(const YouryouPage& page)
{
    for (const YouryouRow& row : page.Rows)
        if (row.Kubun != 2) return row.Hosei[0];
    return 1;
}

// The loads and the note of a page beside a tank, by what the units chosen
// on it leave the tank to store: the cut values with the note, or the full
// peaks without it.
void ShowPeakCut(YouryouPage& page)
{
    if (!page.PeakCut.Tank) return;
    double capacity = 0;
    for (const YouryouRow& row : page.Rows)
        if (row.Kubun != 2 && row.Model > 0)
            capacity += ModelValue(row.Models[std::size_t(row.Model)], 21) * CellValue(row.Text[5]);
    // Without a cooling unit on the page nothing charges the tank.
    const bool stores = capacity > 0 && TankStores(page.PeakCut, capacity, CoolingFactor(page));
    page.NoteVisible = stores;
    const std::array<double, 2>& loads = stores ? page.PeakCut.Cut : page.PeakCut.Full;
    for (YouryouRow& row : page.Rows) {
        if (row.Text[2] == kDitto) continue;
        if (row.Kubun == 1 || row.Kubun == 3) row.Text[7] = Load(loads[0]);
        if (row.Kubun == 3) row.Text[9] = Load(loads[1]);
    }
}

}  // namespace

void MarkLeftOut(YouryouPage& page)
{
    page.LeftOut = false;
    page.FromLoads = false;
    for (std::size_t i = 0; i < page.Rows.size(); ++i) {
        YouryouRow& row = page.Rows[i];
        // Given back to the run: chosen by it, not left out.
        if (row.FromLoads) {
            row.LeftOut = false;
            page.FromLoads = true;
            continue;
        }
        const bool unit = row.Model > 0 || row.NotListed > 0;
        row.LeftOut = row.Model > 0 && CellValue(row.Text[5]) <= 0;
        if (page.Layout != YouryouLayout::Central) {
            row.LeftOut = row.LeftOut || !unit;
        } else if (row.Text[2] != kDitto) {
            // A central unit and the spare rows under it are one unit: left
            // out when none of them holds a model.
            bool any = unit;
            for (std::size_t j = i + 1; j < page.Rows.size() && page.Rows[j].Text[2] == kDitto; ++j)
                any = any || page.Rows[j].Model > 0 || page.Rows[j].NotListed > 0;
            row.LeftOut = row.LeftOut || !any;
        }
        page.LeftOut = page.LeftOut || row.LeftOut;
    }
}

namespace {
void MarkCountShort(YouryouPage& page);
}  // namespace

void CalcGoukei(YouryouPage& page)
{
    MarkLeftOut(page);
    MarkCountShort(page);
    ShowPeakCut(page);
    page.Total.fill(std::string());
    MarkHeatingShortfall(page);
    if (!page.HasGrid) return;
    page.Total[0] = " ";
    page.Total[2] = "建物合計";
    for (int c : {3, 5, 6, 7, 8, 9}) {
        double s = 0;
        for (const YouryouRow& row : page.Rows) {
            const double floors = std::trunc(CellValue(row.Text[1]));
            double v = 0;
            if (c == 3)
                v = row.Model > 0 ? ModelValue(row.Models[std::size_t(row.Model)], 21) * CellValue(row.Text[5]) : 0;
            else
                v = CellValue(row.Text[std::size_t(c)]);
            s += floors * v;
        }
        const char* format = c == 5 ? "#,##0" : (c == 7 || c == 9) ? "#,##0.000" : "#,##0.00";
        page.Total[std::size_t(c)] = s == 0 ? std::string(kNotApplicable) : FormatNumber(s, format);
    }
    // A load no unit meets (its units chosen as none) shows the capacity it
    // has, none, not a column that does not apply.
    const bool cooling = page.Total[7] != kNotApplicable, heating = page.Total[9] != kNotApplicable;
    auto none = [&](int c, const char* zero) {
        if (page.Total[std::size_t(c)] == kNotApplicable) page.Total[std::size_t(c)] = zero;
    };
    if (cooling || heating) none(3, "0.00"), none(5, "0");
    if (cooling) none(6, "0.00");
    if (heating) none(8, "0.00");
    MarkHeatingShortfall(page);
}

void MarkHeatingShortfall(YouryouPage& page)
{
    page.TotalHeatingShort = false;
    for (std::size_t i = 0; i < page.Rows.size(); ++i) {
        YouryouRow& row = page.Rows[i];
        row.HeatingShort = false;
        const std::string& load = row.Text[9];
        // A ditto row's load is the one of the row above it.
        if ((row.Kubun != 2 && row.Kubun != 3) || !row.Heats || Trim(load).empty() || load == kNotApplicable)
            continue;
        double capacity = CellValue(row.Text[8]);
        for (std::size_t j = i + 1; j < page.Rows.size() && page.Rows[j].Text[2] == kDitto; ++j)
            capacity += CellValue(page.Rows[j].Text[8]);
        row.HeatingShort = capacity < CellValue(load);
    }
    const bool heats = std::any_of(page.Rows.begin(), page.Rows.end(), [](const YouryouRow& r) { return r.Heats; });
    if (page.HasGrid && heats && page.Total[9] != kNotApplicable && !Trim(page.Total[9]).empty())
        page.TotalHeatingShort = CellValue(page.Total[8]) < CellValue(page.Total[9]);
}

void WithoutClimate(YouryouPage& page)
{
    auto blank = [](std::string& cell) {
        if (cell != kNotApplicable) cell.clear();
    };
    for (YouryouRow& row : page.Rows) {
        for (std::size_t c : {4u, 6u, 8u, 10u}) blank(row.Text[c]);
        row.HeatingShort = false;
        row.CountShort = false;
    }
    for (std::size_t c : {6u, 8u}) blank(page.Total[c]);
    page.TotalHeatingShort = false;
    page.CountShort = false;
}

namespace {

// The unit of the heating-load heading: "[kW]" of "暖房負荷\r\n[kW]" or "暖房負荷 [kW]".
std::string HeadingUnit(const std::string& heading)
{
    const std::size_t at = heading.rfind('[');
    return at == std::string::npos ? std::string() : " " + heading.substr(at);
}

}  // namespace

std::vector<std::string> HeatingShortfalls(int plan, const CapacityBasis& basis)
{
    std::vector<std::string> lines;
    std::optional<PageSource> files[2];
    for (int netugen = 0; netugen < 2; ++netugen) {
        for (YouryouKind kind : {YouryouKind::Netuyou, YouryouKind::Kuuyou}) {
            std::optional<PageSource>& src = files[kind == YouryouKind::Netuyou ? 0 : 1];
            // The rows the run has just written: the shortfalls, not the file's state.
            if (!src) src.emplace(kind, plan, false);
            for (const YouryouListEntry& entry : MakeList(kind, plan, netugen, src->Rows, src->Cat.Bunrui)) {
                const YouryouPage page = FillPage(*src, netugen, entry, basis);
                const std::string unit = HeadingUnit(page.Heading[9]);
                for (const YouryouRow& row : page.Rows) {
                    // A unit left out is named by the run as kept out; a
                    // shortfall of a unit that is not there says nothing more.
                    if (!row.HeatingShort || row.LeftOut) continue;
                    std::string what = YouryouListName(entry);
                    if (page.Layout != YouryouLayout::Central)
                        what += " " + Trim(row.Text[0]) + " " + row.Text[2];
                    const std::string capacity = Trim(row.Text[8]).empty() ? "0.00" : Trim(row.Text[8]);
                    lines.push_back("プラン" + std::to_string(plan) + " " + (netugen == 0 ? "ﾒｲﾝ" : "ｻﾌﾞ") + " " +
                                    what + ": 暖房能力 " + capacity + unit + ", 暖房負荷 " + Trim(row.Text[9]) +
                                    unit);
                }
            }
        }
    }
    return lines;
}

namespace {

// The load a central unit's group of rows (the row and the ditto rows under
// it) carries in the season column `col` (7 or 9), and what the group's
// other rows than `rowNo` already give of it (their column 6 or 8).
std::pair<double, double> GroupLoad(const YouryouPage& page, int rowNo, int col)
{
    std::size_t top = std::size_t(rowNo - 1);
    if (page.Layout != YouryouLayout::Central) return {CellValue(page.Rows[top].Text[std::size_t(col)]), 0};
    while (top > 0 && page.Rows[top].Text[2] == kDitto) --top;
    double others = 0;
    for (std::size_t i = top; i < page.Rows.size() && (i == top || page.Rows[i].Text[2] == kDitto); ++i)
        if (int(i) != rowNo - 1) others += CellValue(page.Rows[i].Text[std::size_t(col - 1)]);
    return {CellValue(page.Rows[top].Text[std::size_t(col)]), others};
}

// The units of the model picked on row `rowNo` (rated `rated`, corrected
// `perUnit` a unit, above 0, and `perUnitHeating` its corrected heating
// capacity), counted as the capacity run counts a model for its load: in the
// row's own unit (kW, a steam boiler's t/h, a day's MJ), never rounded to
// another, per divided room on a room's row, and at least one; a row sized
// on both ratings the fewest that meet both its loads. Beside a tank the load is the peak-cut level while the units on the
// page leave the tank something to store, else the full peak, as the run
// sizes them; the page's loads and note follow the same judgement.
double PickedUnits(const YouryouPage& page, int rowNo, double rated, double perUnit, double perUnitHeating)
{
    const YouryouRow& row = page.Rows[std::size_t(rowNo - 1)];
    const int d = Bunkatsu(row);
    const bool cooling = row.Kubun == 1 || row.Kubun == 3;
    // A row sized on both ratings meets its heating load too (a model
    // without a heating rating meets none, and is counted on cooling).
    const bool both = row.BothRatings && cooling && perUnitHeating > 0;
    const std::pair<double, double> group = GroupLoad(page, rowNo, cooling ? 7 : 9);
    const std::pair<double, double> heatingGroup = both ? GroupLoad(page, rowNo, 9) : std::pair<double, double>{};
    auto count = [&](double load, double heating) {
        const double n = modCalc::UnitsToMeet(std::max(0.0, load - group.second) / d, perUnit, 1);
        if (!both) return n;
        return std::max(n, modCalc::UnitsToMeet(std::max(0.0, heating - heatingGroup.second) / d, perUnitHeating, 1));
    };
    if (!page.PeakCut.Tank || !cooling) return count(group.first, heatingGroup.first);
    // The other cooling units of the page, rated, as the tank is judged on them.
    double otherRated = 0;
    for (int i = 0; i < page.RowCount(); ++i) {
        const YouryouRow& r = page.Rows[std::size_t(i)];
        if (i == rowNo - 1 || r.Kubun == 2 || r.Model <= 0) continue;
        otherRated += ModelValue(r.Models[std::size_t(r.Model)], 21) * CellValue(r.Text[5]);
    }
    const double onCut = count(page.PeakCut.Cut[0] / 1000, page.PeakCut.Cut[1] / 1000);
    if (TankStores(page.PeakCut, otherRated + rated * onCut, CoolingFactor(page))) return onCut;
    return count(page.PeakCut.Full[0] / 1000, page.PeakCut.Full[1] / 1000);
}

// A typed count below the units its model needs for the row's loads, counted
// as a pick counts them (as the capacity run raises a typed count).
void MarkCountShort(YouryouPage& page)
{
    page.CountShort = false;
    for (int r = 1; r <= page.RowCount(); ++r) {
        YouryouRow& row = page.Rows[std::size_t(r - 1)];
        row.CountShort = false;
        if (!row.Typed || row.LeftOut || row.Model <= 0 || row.Model >= static_cast<int>(row.Models.size())) continue;
        const std::string& m = row.Models[std::size_t(row.Model)];
        const int k = row.Kubun;
        if (k < 1 || k > 3) continue;
        const double c0 = HoseiNouryoku(ModelValue(m, 21), row.Hosei[0]);
        const double c1 = k == 3 ? HoseiNouryoku(ModelValue(m, 41), row.Hosei[1]) : 0;
        if (c0 <= 0) continue;
        row.CountShort = CellValue(row.Text[5]) < Bunkatsu(row) * PickedUnits(page, r, ModelValue(m, 21), c0, c1);
        page.CountShort = page.CountShort || row.CountShort;
    }
}

}  // namespace

std::string ChangeModel(YouryouPage& page, int rowNo, int entry)
{
    YouryouRow* p = DataRow(page, rowNo);
    if (!p) return {};
    YouryouRow row = *p;
    if (entry < 0 || entry >= static_cast<int>(row.Models.size())) entry = 0;
    if (entry > 99) return "機種の番号が 99 を超えるため、この機種は選べません。";
    const int k = row.Kubun;
    row.Model = entry;
    row.FromLoads = false;
    row.NotListed = 0;
    row.Repointed = false;
    row.Picked = entry > 0;
    // The count of a pick is counted, not typed; the model is the user's.
    row.Typed = false;
    row.UsersModel = entry > 0;
    row.Text[3].clear();
    if (entry == 0) {
        row.Text[4].clear();
        row.Text[5].clear();
        row.QuantityLocked = true;
        if (k == 1 || k == 3) row.Text[6].clear();
        if (k == 2 || k == 3) row.Text[8].clear();
        *p = std::move(row);
        page.Edited = true;
        CalcGoukei(page);
        return {};
    }
    const std::string& m = row.Models[std::size_t(entry)];
    double c0 = ModelValue(m, 21), c1 = ModelValue(m, 41);
    row.QuantityLocked = false;
    if (k == 1 || k == 2) {
        c0 = HoseiNouryoku(c0, row.Hosei[0]);
        c1 = 0;
        row.Text[4] = Capacity(c0);
    } else if (k == 3) {
        c0 = HoseiNouryoku(c0, row.Hosei[0]);
        c1 = HoseiNouryoku(c1, row.Hosei[1]);
        row.Text[4] = Capacity(c0);
        row.Text[10] = Capacity(c1);
    }
    const int d = Bunkatsu(row);
    // The model whose count the user typed, picked back: that count again.
    const bool typedBack = entry == row.TypedModel && !Trim(row.TypedCount).empty();
    const double q =
        typedBack ? CellValue(row.TypedCount) : d * (c0 > 0 ? PickedUnits(page, rowNo, ModelValue(m, 21), c0, c1) : 0);
    if (q > 99999) return "台数が 99,999 を超えるため、この機種は選べません。";
    row.Typed = typedBack;
    row.Text[5] = NumberText(q);
    FillTotals(row, q, c0, c1);
    *p = std::move(row);
    page.Edited = true;
    CalcGoukei(page);
    return {};
}

void TakeFromLoads(YouryouPage& page, int rowNo)
{
    YouryouRow* p = DataRow(page, rowNo);
    if (!p || p->Spare()) return;
    const auto clear = [](YouryouRow& row) {
        row.NotListed = 0;
        row.Repointed = false;
        row.Picked = false;
        row.Typed = false;
        row.UsersModel = false;
        row.TypedModel = -1;
        row.TypedCount.clear();
        row.QuantityLocked = true;
        for (int c : {3, 4, 5, 10}) row.Text[std::size_t(c)].clear();
        const int k = row.Kubun;
        if (k == 1 || k == 3) row.Text[6].clear();
        if (k == 2 || k == 3) row.Text[8].clear();
    };
    clear(*p);
    p->Model = -1;
    p->FromLoads = true;
    p->Text[3] = kFromLoads;
    // The run chooses a central unit on its row alone and leaves the spare
    // rows under it (なし).
    for (std::size_t i = std::size_t(rowNo); i < page.Rows.size() && page.Rows[i].Spare(); ++i) {
        clear(page.Rows[i]);
        page.Rows[i].Model = 0;
        page.Rows[i].FromLoads = false;
    }
    page.Edited = true;
    CalcGoukei(page);
}

std::string BunkatsuQuestion(const std::string& enterText, int64_t quantity, int bunkatsu)
{
    return "数量が分割室数の倍数ではありません。よろしいですか?\r\n\r\n数量: " + enterText + " → " +
           std::to_string(quantity) + "\r\n分割室数: " + std::to_string(bunkatsu);
}

void ChangeQuantity(YouryouPage& page, int rowNo, const std::string& typed, const std::string& enterText,
                    const std::function<bool(const std::string&)>& ask)
{
    YouryouRow* row = DataRow(page, rowNo);
    if (!row) return;
    const double v = CellValue(typed);
    const int d = Bunkatsu(*row);
    if (v != 0) {
        const int64_t q = WholeUnits(v);
        if (q > 99999 || q < 0) {
            row->Text[5] = enterText;
            return;
        }
        row->Text[5] = std::to_string(q);
        if (page.Kind == YouryouKind::Kuuyou && q % d != 0) {
            if (!ask || !ask(BunkatsuQuestion(enterText, q, d))) {
                row->Text[5] = enterText;
                return;
            }
        }
    } else {
        row->Text[5] = page.Kind == YouryouKind::Kuuyou ? std::to_string(d) : "1";
    }
    // Kept by later capacity runs unless the loads call for more.
    row->Typed = true;
    row->TypedModel = row->Model;
    row->TypedCount = row->Text[5];
    page.Edited = true;
    FillTotals(*row, CellValue(row->Text[5]), CellValue(row->Text[4]), CellValue(row->Text[10]));
    CalcGoukei(page);
}

void FindUnlockedCell(const YouryouPage& page, int row, int col, int newRow, int newCol, int& targetRow,
                      int& targetCol)
{
    const int lastRow = page.RowCount() + 1;
    targetRow = row;
    targetCol = col;
    int probeRow = newRow;
    if (newRow < row) {
        for (int r = newRow; r >= 1; --r) {
            probeRow = r;
            if (page.Unlocked(r, newCol)) {
                targetRow = r;
                break;
            }
        }
    } else if (newRow > row) {
        for (int r = newRow; r <= lastRow; ++r) {
            probeRow = r;
            if (page.Unlocked(r, newCol)) {
                targetRow = r;
                break;
            }
        }
    }
    if (targetRow != row) probeRow = targetRow;
    if (newCol < col) {
        for (int c = newCol; c >= 1; --c)
            if (page.Unlocked(probeRow, c)) {
                targetCol = c;
                break;
            }
    } else if (newCol > col) {
        for (int c = newCol; c <= kYouryouLastCol; ++c)
            if (page.Unlocked(probeRow, c)) {
                targetCol = c;
                break;
            }
    }
}

bool SaveNetuyou(int plan, int netugen, const YouryouListEntry& entry, const YouryouPage& page)
{
    return SavePage(YouryouKind::Netuyou, plan, netugen, entry, page);
}

bool SaveKuuyou(int plan, int netugen, const YouryouListEntry& entry, const YouryouPage& page)
{
    return SavePage(YouryouKind::Kuuyou, plan, netugen, entry, page);
}
