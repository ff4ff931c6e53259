/*
 * Keeps the editable table of one plan's systems, with a row for each system in floor order and
 * one empty row for a floor without systems. LoadFloors has to run before Load, which walks the
 * floor list and turns the KEITOU records into rows. An edit changes one row, re-derives the
 * columns that depend on it and then refreshes what other rows take from it; Save numbers new
 * systems and writes the file. Rows refer to one another by Serial, because row positions shift
 * and a new system has KeitouID -1 until it is saved.
 */
#include "design/rooms/KeitouTableModel.h"

#include "base/ByteLength.h"
#include "base/VrkError.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/modVrkBukkenUtilities.h"
#include "core/modVrkUtilities.h"
#include "core/records/SystemRecords.h"
#include "design/plans/PlanEditorServices.h"
#include "design/plans/PlanUnits.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace {

// Provider keys above 0 are the Serial of the providing row, so the entries that stand for no row
// need keys of 0 and below.
constexpr int kProviderNone = 0, kProviderBuiltIn = -1;

std::string NumberOrDash(int n) { return n == 0 ? std::string("-") : std::to_string(n); }

// A text of column 9 or 10 as a number: "-" and empty are 0.
int16_t CellNumber(const std::string& text)
{
    const std::string t = Trim(text);
    if (t.empty() || t == "-") return 0;
    // Text that does not begin with a number also gives 0, so it shows as a dash through
    // NumberOrDash.
    return static_cast<int16_t>(std::atoi(t.c_str()));
}

// "keep, else e; open"
void OpenKeep(KeitouChoice& c, int fallback)
{
    c.Open = true;
    if (c.Index < 0) c.Index = fallback;
}

void LockNone(KeitouChoice& c) { c = KeitouChoice{}; }

bool SameChoice(const KeitouChoice& a, const KeitouChoice& b) { return a.Open == b.Open && a.Index == b.Index; }

// What the user sees of a row and the save writes; the provider list and the
// cyan mark follow from other rows.
bool SameCells(const KeitouRow& a, const KeitouRow& b)
{
    return a.FloorID == b.FloorID && a.KeitouID == b.KeitouID && a.Name == b.Name && a.HeatSource == b.HeatSource &&
           SameChoice(a.Unit, b.Unit) && a.ProviderOpen == b.ProviderOpen && a.Provider == b.Provider &&
           SameChoice(a.Reidan, b.Reidan) && SameChoice(a.Kashituki, b.Kashituki) &&
           a.KashitukiInherited == b.KashitukiInherited && SameChoice(a.GaikiReibou, b.GaikiReibou) &&
           SameChoice(a.Haikan, b.Haikan) && a.MachineRoom == b.MachineRoom && a.Shaft == b.Shaft;
}

std::string PathOf(int plan) { return App().WorkDir + "KEITOU.WK" + std::to_string(plan); }

}  // namespace

// Reads the heat source and air-conditioning records of main and sub and closes the file before
// looking up unit names. A set with a UnitCount of 0 is not offered as a heat source by
// HeatSources.
std::array<KeitouUnitSet, 2> ReadKeitouUnitSets(int plan)
{
    std::array<NetugenSystemRecord, 2> netugen;
    std::array<KuucyouSystemRecord, 2> kuucyou;
    {
        WorkFileHandle file(App().WorkDir + "SYSTEM.WK" + std::to_string(plan), true);
        for (int s = 0; s < 2; ++s) {
            GetRecord(file, SystemRecords::NetugenMain + s, netugen[static_cast<size_t>(s)]);
            GetRecord(file, SystemRecords::KuucyouMain + s, kuucyou[static_cast<size_t>(s)]);
        }
    }
    BunruiNames names;
    std::array<KeitouUnitSet, 2> sets;
    for (size_t s = 0; s < 2; ++s) {
        const NetugenSystemRecord& n = netugen[s];
        const KuucyouSystemRecord& k = kuucyou[s];
        KeitouUnitSet& u = sets[s];
        u.NetugenKubun1 = n.NetugenSystemKubunID.Int() == 1;
        // The sub heat source takes this setting from the main one, so the main set has to be
        // filled first.
        u.GaikiSyori = s == 0 ? k.KashitukiHoushiki.Int() != 0 : sets[0].GaikiSyori;
        u.Kuucyouki0200 = k.KuucyoukiCode.Text().substr(0, 4) == "0200";
        if (s == 1 && n.SubRiyouKeitai.Int() != 0) continue;  // combined with the main: no units of its own
        // The order fixes the unit kinds: code j becomes kind j + 1 in UnitEntries, and
        // KuucyoukiKubun stores that number.
        const std::string codes[4] = {k.KuucyoukiCode.Text(), k.BunsankiCode.Text(), k.GaicyoukiCode.Text(),
                                      k.ZennetuKoukankiCode.Text()};
        for (size_t j = 0; j < 4; ++j) {
            if (Trim(codes[j]).empty()) continue;
            u.UnitName[j] = names.Lookup(codes[j], UnitNameLookup::Family).Name;
            ++u.UnitCount;
        }
    }
    return sets;
}

void KeitouTableModel::LoadFloors() { floors_ = ReadFloorGroups(); }

KeitouRow& KeitouTableModel::At(int r)
{
    CheckRow(r);
    return rows_[static_cast<size_t>(r)];
}

void KeitouTableModel::CheckRow(int r) const
{
    if (r < 0 || r >= RowCount()) throw VrkError("系統の編集: 行 " + std::to_string(r + 1) + " がありません");
}

// The FloorID is itself the index into groups_, so it is checked here before use.
KeitouGroup& KeitouTableModel::GroupOf(int floorId)
{
    if (floorId < 0 || floorId > kMaxFloorID) throw VrkError("系統の編集: 階 " + std::to_string(floorId));
    return groups_[static_cast<size_t>(floorId)];
}

// RefreshGaikiLists asks this to decide whether a system may provide for other floors. Index 0 and
// a position outside the list also count as a single storey.
bool KeitouTableModel::SingleStorey(int floorId) const
{
    const int i = FloorIndexFromLast(floors_, floorId);
    if (i <= 0 || i >= static_cast<int>(floors_.size())) return true;  // the roof
    const FloorGroup& f = floors_[static_cast<size_t>(i)];
    return f.FloorFrom == f.FloorTo;
}

// The unit sets are read before the other overload touches the table, so a failure here leaves the
// loaded plan in place too.
int KeitouTableModel::Load(int plan, int showFloorId)
{
    const std::array<KeitouUnitSet, 2> units = ReadKeitouUnitSets(plan);
    return Load(plan, showFloorId, units);
}

int KeitouTableModel::Load(int plan, int showFloorId, const std::array<KeitouUnitSet, 2>& units)
{
    // Read every record first, so that a file that cannot be read leaves the table as it was.
    std::vector<std::vector<KeitouRecord>> stored;
    {
        WorkFileHandle file(PathOf(plan), true);
        for (const FloorGroup& f : floors_) {
            std::vector<KeitouRecord> group;
            for (int s = 0; s < kMaxPerGroup; ++s) {
                KeitouRecord r;
                GetKeitouRec(file, SystemRecords::Keitou(f.FloorID, s), r);
                // A floor's records stand without gaps from slot 0, and a number of 0 ends them.
                // Save keeps this true by blanking the slots behind the last system.
                if (r.KeitouID.Int() == 0) break;
                group.push_back(r);
            }
            stored.push_back(std::move(group));
        }
    }

    plan_ = plan;
    units_ = units;
    // Numbers, links and rows start afresh from here, while nextSerial_ runs on, so a Serial from
    // an earlier load does not come back for another row.
    groups_ = {};
    rows_.clear();
    int top = 0;
    struct Pending {
        int Serial;
        int FloorID, KeitouID;
    };
    std::vector<Pending> pending;
    std::vector<std::pair<int, KeitouRecord>> records;
    for (size_t fi = 0; fi < floors_.size(); ++fi) {
        const int16_t g = floors_[fi].FloorID;
        KeitouGroup& group = GroupOf(g);
        group.FloorIndex = static_cast<int>(fi);
        const int first = RowCount();
        for (const KeitouRecord& rec : stored[fi]) {
            KeitouRow row;
            row.FloorID = g;
            row.Serial = nextSerial_++;
            int id = rec.KeitouID.Int();
            // A number outside 1-10 or used twice loads as a new system, so nothing is dropped.
            if (id < 1 || id > kMaxPerGroup || FindIdInList(0, group.KeitouIDList, IdToChar(int16_t(id))) >= 0) {
                id = -1;
            } else {
                AddIdToList(group.KeitouIDList, static_cast<int16_t>(id));
                // The piping, machine room and shaft numbers are kept by system number. A row
                // loaded as new has no entry here and gets one in Save.
                KeitouLinks& l = group.Links[static_cast<size_t>(id)];
                l.HaikanKeitou1 = static_cast<int16_t>(rec.HaikanKeitou1.Int());
                l.HaikanKeitou2 = static_cast<int16_t>(rec.HaikanKeitou2.Int());
                l.KikaishituNo = CellNumber(rec.KikaishituNo.Text());
                l.ShaftNo = CellNumber(rec.ShaftNo.Text());
            }
            row.KeitouID = static_cast<int16_t>(id);
            if (id > 0) records.emplace_back(row.Serial, rec);
            row.Name = RTrim(LeftB(rec.KeitouName.Text(), 20));
            const std::vector<int> sources = HeatSources();
            const int hs = rec.NetugenSystemNo.Int();
            // A heat source the plan no longer offers becomes 0, which ApplyHeatSource replaces
            // with the first one offered.
            row.HeatSource = std::find(sources.begin(), sources.end(), hs) != sources.end() ? hs : 0;
            ApplyHeatSource(row);
            const int kind = rec.KuucyoukiKubun.Int();
            // ApplyHeatSource has preset the first unit kind, so the stored kind is put back here.
            // If it is not offered, 0 stays and ApplyUnitKind picks the first kind again.
            row.Unit.Index = 0;
            for (const UnitEntry& e : UnitEntries(row.HeatSource))
                if (e.Kind == kind) row.Unit.Index = kind;
            ApplyUnitKind(row);
            if (row.Reidan.Open) {
                const int e = rec.ReidanKubun.Int() - 1;
                // Stored values 1 to 3 are indexes 0 to 2, and Save adds the 1 again. A stored 2
                // gives 1; a stored 0 gives -1 and therefore falls to 2.
                row.Reidan.Index = e < 0 || e > 2 ? 2 : e;
            }
            if (row.Kashituki.Open) row.Kashituki.Index = rec.Kashituki.Int() != 0 ? 1 : 0;
            if (row.GaikiReibou.Open) row.GaikiReibou.Index = rec.GaikiReibou.Int() != 0 ? 1 : 0;
            if (row.Haikan.Open) row.Haikan.Index = rec.HaikanHoushiki.Int() == 1 ? 1 : 0;
            if (row.ProviderOpen) {
                const int pf = rec.GaikiSyoriFloorID.Int(), pk = rec.GaikiSyoriKeitouID.Int();
                // A floor of 0 with number -1 means the built-in entry. A real system may stand on
                // a floor whose rows are not made yet, so it is looked up after the loop.
                if (pk == -1 && pf == 0) row.Provider = kProviderBuiltIn;
                else if (pk > 0) pending.push_back({row.Serial, pf, pk});
            }
            row.MachineRoom = kind == 2 ? std::string() : NumberOrDash(CellNumber(rec.KikaishituNo.Text()));
            row.Shaft = NumberOrDash(CellNumber(rec.ShaftNo.Text()));
            ++group.KeitouCount;
            rows_.push_back(std::move(row));
        }
        // The empty row gives the floor a place in the grid, from which Add and Insert learn the
        // FloorID. It does not count in KeitouCount.
        if (group.KeitouCount == 0) {
            KeitouRow row;
            row.FloorID = g;
            row.Serial = nextSerial_++;
            rows_.push_back(std::move(row));
        }
        if (g == showFloorId) top = first;
    }
    // Stored providers name a system by (FloorID, number); the rows name it by its row.
    for (const Pending& p : pending) {
        for (const KeitouRow& row : rows_) {
            if (row.FloorID == p.FloorID && row.KeitouID == p.KeitouID) {
                At(RowOfSerial(p.Serial)).Provider = row.Serial;
                break;
            }
        }
    }
    RefreshGaikiLists();
    // The snapshot is taken after the refresh, so that inherited humidifiers and dropped providers
    // do not look like edits. The stored record of such a row stays as read until the user changes
    // the row.
    RememberLoaded(std::move(records));
    reshaped_ = false;
    return top;
}

void KeitouTableModel::RememberLoaded(std::vector<std::pair<int, KeitouRecord>> records)
{
    loaded_.clear();
    for (const auto& entry : records) {
        const int r = RowOfSerial(entry.first);
        if (r >= 0) loaded_.push_back({Row(r), entry.second});
    }
}

// Compares the row with its snapshot, so an edit that is taken back counts as none. The pointer
// leads into loaded_ and ends with the next RememberLoaded.
const KeitouRecord* KeitouTableModel::Unedited(const KeitouRow& row) const
{
    if (row.KeitouID <= 0) return nullptr;
    for (const LoadedRow& l : loaded_)
        if (l.Row.Serial == row.Serial) return SameCells(l.Row, row) ? &l.Record : nullptr;
    return nullptr;
}

std::vector<int> KeitouTableModel::HeatSources() const
{
    std::vector<int> codes;
    for (int s = 0; s < 2; ++s)
        if (units_[static_cast<size_t>(s)].UnitCount > 0) codes.push_back(s + 1);
    return codes;
}

// The kind follows the position of the name, not its place in the result. With only the first and
// third names filled, the entries have kinds 1 and 3.
std::vector<KeitouTableModel::UnitEntry> KeitouTableModel::UnitEntries(int heatSource) const
{
    std::vector<UnitEntry> entries;
    if (heatSource < 1 || heatSource > 2) return entries;
    const KeitouUnitSet& u = units_[static_cast<size_t>(heatSource - 1)];
    for (int j = 0; j < 4; ++j)
        if (!u.UnitName[static_cast<size_t>(j)].empty()) entries.push_back({j + 1, u.UnitName[static_cast<size_t>(j)]});
    return entries;
}

// Sets the unit back to the first kind of the heat source, even if the source did not change, and
// lets ApplyUnitKind derive the rest. A caller that wants another kind has to set it afterwards,
// as Load does.
void KeitouTableModel::ApplyHeatSource(KeitouRow& row)
{
    const std::vector<int> sources = HeatSources();
    if (row.HeatSource == 0 && !sources.empty()) row.HeatSource = sources.front();
    const std::vector<UnitEntry> units = UnitEntries(row.HeatSource);
    row.Unit.Open = true;
    row.Unit.Index = units.empty() ? 0 : units.front().Kind;
    ApplyUnitKind(row);
    if (row.Shaft.empty()) row.Shaft = "-";
}

// Opens or locks the columns that depend on heat source and unit kind. It also clears the
// provider, and it leaves the list of an open provider cell to RefreshGaikiLists, which callers
// must run afterwards.
void KeitouTableModel::ApplyUnitKind(KeitouRow& row)
{
    const bool hasSource = row.HeatSource == 1 || row.HeatSource == 2;
    if (row.Unit.Index <= 0) {
        const std::vector<UnitEntry> units = UnitEntries(row.HeatSource);
        row.Unit.Index = units.empty() ? 0 : units.front().Kind;
    }
    const int k = hasSource ? row.UnitKind() : 0;
    // Stands in for a row without a heat source, so that the conditions below need no case of
    // their own. It is a named object because u is a reference to it.
    const KeitouUnitSet none{};
    const KeitouUnitSet& u = hasSource ? units_[static_cast<size_t>(row.HeatSource - 1)] : none;
    const bool n1 = u.NetugenKubun1;

    row.Provider = kProviderNone;
    row.ProviderOpen = n1 && (k == 1 || k == 3);
    if (!row.ProviderOpen) row.Providers.clear();

    if (k == 1 || (n1 && k == 2)) OpenKeep(row.Reidan, 2);
    else LockNone(row.Reidan);

    ApplyHumidifier(row);

    if (n1 && k == 1 && u.Kuucyouki0200) OpenKeep(row.GaikiReibou, 0);
    else LockNone(row.GaikiReibou);

    if (n1 && k >= 1 && k <= 3) OpenKeep(row.Haikan, 0);
    else LockNone(row.Haikan);

    if (k == 2) {
        row.MachineRoom.clear();
    } else {
        int m = 0;
        // A new system has no links yet, so the editor proposes a number for its floor. A stored
        // one shows the number kept in Links.
        if (row.KeitouID < 0) {
            m = editor_.GetMinTypeID(row.FloorID, 1);
        } else if (row.KeitouID > 0) {
            m = GroupOf(row.FloorID).Links[static_cast<size_t>(row.KeitouID)].KikaishituNo;
        }
        row.MachineRoom = NumberOrDash(m);
    }
}

void KeitouTableModel::ApplyHumidifier(KeitouRow& row)
{
    // An inherited humidifier was the provider's, not the row's own choice.
    if (row.KashitukiInherited) row.Kashituki.Index = 0;
    row.KashitukiInherited = false;
    // The kind counts as 0 without a heat source of 1 or 2, so the index into units_ below is 0 or
    // 1.
    const int k = row.HeatSource == 1 || row.HeatSource == 2 ? row.UnitKind() : 0;
    if (k == 1 || k == 3) {
        // A system made in a plan that humidifies starts with a humidifier; a stored one keeps its own.
        if (units_[static_cast<size_t>(row.HeatSource - 1)].GaikiSyori) OpenKeep(row.Kashituki, row.KeitouID < 0 ? 1 : 0);
        else row.Kashituki = KeitouChoice{false, 0};
    } else {
        LockNone(row.Kashituki);
    }
}

// Gives -1 when the row has been deleted, and callers have to test for that before using the
// result as an index.
int KeitouTableModel::RowOfSerial(int serial) const
{
    for (int r = 0; r < RowCount(); ++r)
        if (rows_[static_cast<size_t>(r)].Serial == serial) return r;
    return -1;
}

// Walks up while the FloorID stays the same, which works because the rows of a floor stand
// together.
int KeitouTableModel::GroupTopRow(int r) const
{
    CheckRow(r);
    const int16_t g = rows_[static_cast<size_t>(r)].FloorID;
    while (r > 0 && rows_[static_cast<size_t>(r - 1)].FloorID == g) --r;
    return r;
}

bool KeitouTableModel::IsGroupLastRow(int r) const
{
    CheckRow(r);
    return r + 1 == RowCount() || rows_[static_cast<size_t>(r + 1)].FloorID != rows_[static_cast<size_t>(r)].FloorID;
}

std::string KeitouTableModel::Label(int r) const
{
    const int16_t g = Row(r).FloorID;
    const int fi = groups_[static_cast<size_t>(g)].FloorIndex;
    const int16_t storey = fi >= 0 && fi < static_cast<int>(floors_.size()) ? floors_[static_cast<size_t>(fi)].FloorFrom
                                                                             : int16_t(0);
    // The label counts the row's place on its floor, not its KeitouID, so it changes when a system
    // is inserted or deleted above. The third row of a floor gets 3.
    return GetShituNoText(storey, static_cast<int16_t>(r - GroupTopRow(r) + 1));
}

KeitouButtons KeitouTableModel::Buttons(int r) const
{
    KeitouButtons b;
    if (r < 0 || r >= RowCount()) return b;
    const KeitouRow& row = Row(r);
    const int count = groups_[static_cast<size_t>(row.FloorID)].KeitouCount;
    // Without a heat source a new system could be given no unit.
    const bool room = count < kMaxPerGroup && !HeatSources().empty();
    b.Delete = row.IsSystem();
    b.Copy = row.IsSystem() && room;
    b.Insert = room;
    b.Add = room;
    return b;
}

void KeitouTableModel::SetNewRowDefaults(KeitouRow& row, int16_t floorId)
{
    row = KeitouRow{};
    row.FloorID = floorId;
    // The -1 has to be set before ApplyHeatSource, which reads it through ApplyUnitKind to choose
    // the machine room and the humidifier of a new system.
    row.KeitouID = -1;
    row.Serial = nextSerial_++;
    ++GroupOf(floorId).KeitouCount;
    ApplyHeatSource(row);
}

int KeitouTableModel::Add(int r)
{
    if (!Buttons(r).Add) throw VrkError("系統の編集: 追加できません");
    const int16_t g = Row(r).FloorID;
    int at = r;
    if (GroupOf(g).KeitouCount > 0) {
        // A new system goes behind the last one of its floor: with the top row at 4 and 3 systems,
        // it gets row 7. On a floor without systems the empty row itself is filled, and nothing is
        // inserted.
        at = GroupTopRow(r) + GroupOf(g).KeitouCount;
        rows_.insert(rows_.begin() + at, KeitouRow{});
    }
    SetNewRowDefaults(At(at), g);
    reshaped_ = true;
    RefreshGaikiLists();
    return at;
}

// The new system takes row r and pushes the system there down, or fills the empty row of a floor
// without systems.
int KeitouTableModel::Insert(int r)
{
    if (!Buttons(r).Insert) throw VrkError("系統の編集: 挿入できません");
    const int16_t g = Row(r).FloorID;
    if (GroupOf(g).KeitouCount > 0) rows_.insert(rows_.begin() + r, KeitouRow{});
    SetNewRowDefaults(At(r), g);
    reshaped_ = true;
    RefreshGaikiLists();
    return r;
}

int KeitouTableModel::Copy(int r)
{
    if (!Buttons(r).Copy) throw VrkError("系統の編集: 複写できません");
    const int at = Add(r);
    KeitouRow& copy = At(at);
    // Row r still holds the source, because Add put the new row below it. The references are taken
    // only now, since inserting can move the rows in memory.
    const KeitouRow& source = Row(r);
    const int16_t floorId = copy.FloorID, id = copy.KeitouID;
    const int serial = copy.Serial;
    copy = source;
    // The copy is a new system: it gets its own number at saving.
    copy.FloorID = floorId;
    copy.KeitouID = id;
    copy.Serial = serial;
    copy.Cyan = false;
    RefreshGaikiLists();
    return at;
}

// A system with a number is deleted through the editor at once, not at Save, and its number
// becomes free for a new system. Returns the row to activate afterwards.
int KeitouTableModel::Delete(int r)
{
    KeitouRow& row = At(r);
    if (!row.IsSystem()) throw VrkError("系統の編集: 削除する系統がありません");
    // Floor and number are copied out because the row is erased or reset below.
    const int16_t g = row.FloorID, id = row.KeitouID;
    KeitouGroup& group = GroupOf(g);
    if (id > 0) {
        editor_.DeleteKeitou(static_cast<int16_t>(plan_), g, id);
        RemoveIdFromList(group.KeitouIDList, id);
        group.Links[static_cast<size_t>(id)] = {};
    }
    --group.KeitouCount;
    reshaped_ = true;
    int active = r;
    if (group.KeitouCount > 0) {
        // The rows below move up; the active row keeps its place.
        rows_.erase(rows_.begin() + r);
        // Only deleting the table's last row moves the active row up: of rows 0 to 4, deleting 4
        // makes 3 active.
        if (active >= RowCount()) --active;
    } else {
        // The floor's last system leaves an empty row in its place, as Load makes one for a floor
        // without systems.
        const int serial = row.Serial;
        row = KeitouRow{};
        row.FloorID = g;
        row.Serial = serial;
    }
    RefreshGaikiLists();
    return active;
}

std::vector<std::string> KeitouTableModel::RoomsOf(int r) const
{
    const KeitouRow& row = Row(r);
    // A system added since loading has no number yet, so no room can be looked up by it.
    if (row.KeitouID <= 0) return {};
    return editor_.KeitouRooms(static_cast<int16_t>(plan_), row.FloorID, row.KeitouID);
}

void KeitouTableModel::SetName(int r, const std::string& name)
{
    KeitouRow& row = At(r);
    if (row.IsSystem()) row.Name = RTrim(LeftB(name, 20));
}

// Ignores a code that HeatSources does not offer. The unit kind and the provider are chosen anew,
// and the lists of other rows follow, since they depend on this row's heat source.
void KeitouTableModel::SetHeatSource(int r, int code)
{
    KeitouRow& row = At(r);
    const std::vector<int> sources = HeatSources();
    if (!row.IsSystem() || std::find(sources.begin(), sources.end(), code) == sources.end()) return;
    row.HeatSource = code;
    ApplyHeatSource(row);
    RefreshGaikiLists();
}

void KeitouTableModel::SetUnitKind(int r, int kind)
{
    KeitouRow& row = At(r);
    if (!row.IsSystem() || !row.Unit.Open) return;
    bool offered = false;
    for (const UnitEntry& e : UnitEntries(row.HeatSource)) offered = offered || e.Kind == kind;
    if (!offered) return;
    row.Unit.Index = kind;
    ApplyUnitKind(row);
    RefreshGaikiLists();
}

// Accepts only keys in the row's own list; another key leaves the row without a provider. The
// lists do not depend on the choice, so refreshing the humidifier cells is enough.
void KeitouTableModel::SetProvider(int r, int key)
{
    KeitouRow& row = At(r);
    if (!row.ProviderOpen) return;
    row.Provider = kProviderNone;
    for (const KeitouProvider& p : row.Providers)
        if (p.Key == key) row.Provider = key;
    RefreshKashitukiCells();
}

void KeitouTableModel::SetKashituki(int r, int index)
{
    KeitouRow& row = At(r);
    if (!row.Kashituki.Open || index < 0 || index > 1) return;
    row.Kashituki.Index = index;
    // Rows that have this system as provider show its humidifier, so they are refreshed too.
    RefreshKashitukiCells();
}

void KeitouTableModel::SetGaikiReibou(int r, int index)
{
    KeitouRow& row = At(r);
    if (row.GaikiReibou.Open && index >= 0 && index <= 1) row.GaikiReibou.Index = index;
}

// Collects the possible providers once, then gives each row with an open provider cell those that
// fit it. It has to run after a change of rows, units or heat sources, since the texts contain the
// row labels.
void KeitouTableModel::RefreshGaikiLists()
{
    struct Entry {
        KeitouProvider Item;
        int FloorID, KeitouID, HeatSource, Kind;
    };
    std::vector<Entry> entries{{{kProviderNone, "(なし)"}, 0, 0, 0, 0},
                               {{kProviderBuiltIn, "組込全熱交換器"}, 0, -1, 0, -1}};
    for (int r = 0; r < RowCount(); ++r) {
        const KeitouRow& row = rows_[static_cast<size_t>(r)];
        const int k = row.UnitKind();
        if (!row.Unit.Open || (k != 3 && k != 4)) continue;
        std::string unit;
        for (const UnitEntry& e : UnitEntries(row.HeatSource))
            if (e.Kind == k) unit = Trim(LeftB(e.Name, 10));
        entries.push_back({{row.Serial, PadByteLength(Label(r) + " " + unit, 20)}, row.FloorID, row.KeitouID,
                           row.HeatSource, k});
    }
    for (KeitouRow& row : rows_) {
        if (!row.ProviderOpen) continue;
        const int g = row.FloorID, h = row.HeatSource, k = row.UnitKind();
        row.Providers.clear();
        bool kept = false;
        for (const Entry& e : entries) {
            // Systems added since loading are judged by their floor and heat source like stored
            // ones: a choice saved here must still be offered when the table is next loaded.
            const bool fixed = e.Item.Key <= 0;
            // A system provides for its own floor, and for other floors only if its own is a
            // single storey. Both must share the heat source.
            const bool reachable = fixed || (e.HeatSource == h && (e.FloorID == g || SingleStorey(e.FloorID)));
            // Kind 1 takes the whole list, kind 3 no other kind 3. Since kind 4 has no provider
            // cell, a chain ends after two steps and cannot lead back to its start.
            const bool kindFits = k == 1 || (k == 3 && e.Kind != 3);
            if (!reachable || !kindFits) continue;
            row.Providers.push_back(e.Item);
            kept = kept || e.Item.Key == row.Provider;
        }
        // A provider that was deleted or no longer fits is dropped here, before the humidifier
        // cells are derived from it.
        if (!kept) row.Provider = kProviderNone;
    }
    RefreshKashitukiCells();
}

// Marks the rows in use as providers and passes their humidifier on. Only kind 1 inherits and
// providers are of kind 3 or 4, so a single pass in row order is enough.
void KeitouTableModel::RefreshKashitukiCells()
{
    for (KeitouRow& row : rows_) row.Cyan = false;
    for (KeitouRow& row : rows_) {
        if (!row.ProviderOpen) continue;
        int e = -1;
        if (row.Provider > 0) {
            const int d = RowOfSerial(row.Provider);
            if (d >= 0) {
                KeitouRow& provider = rows_[static_cast<size_t>(d)];
                provider.Cyan = true;
                e = provider.Kashituki.Index;
            }
        }
        if (row.UnitKind() == 1 && e >= 0) {
            row.Kashituki = KeitouChoice{false, e};
            row.KashitukiInherited = true;
        } else if (row.KashitukiInherited) {
            // The provider is gone: the cell is the row's own again, as its unit kind allows.
            ApplyHumidifier(row);
        } else if (row.Kashituki.Open && row.Kashituki.Index < 0) {
            row.Kashituki.Index = 0;
        }
    }
}

// Writes the plan's systems if a row was edited, added or deleted, and returns the rooms found
// under numbers now given to new systems. Numbering works on a copy of the groups, so running out
// of numbers leaves both file and table as they were.
std::vector<std::string> KeitouTableModel::Save()
{
    std::vector<std::string> unset;
    if (plan_ == 0) return unset;
    bool edited = reshaped_;
    for (const KeitouRow& row : rows_) edited = edited || (row.IsSystem() && Unedited(row) == nullptr);
    if (!edited) return unset;
    // New systems get their numbers first, in grid order, so that a provider
    // added in the same session is stored with its real number.
    std::array<KeitouGroup, kMaxFloorID + 1> groups = groups_;
    std::vector<int16_t> ids(rows_.size());
    for (size_t r = 0; r < rows_.size(); ++r) {
        const KeitouRow& row = rows_[r];
        ids[r] = row.KeitouID;
        if (row.KeitouID >= 0) continue;
        KeitouGroup& group = groups[static_cast<size_t>(row.FloorID)];
        const int16_t id = NewIdInList(group.KeitouIDList, kMaxPerGroup);
        if (id == 0) throw VrkError("系統の編集: 系統番号が足りません");
        group.Links[static_cast<size_t>(id)] = KeitouLinks{0, 0, CellNumber(row.MachineRoom), 0};
        ids[r] = id;
    }
    for (size_t r = 0; r < rows_.size(); ++r) {
        if (rows_[r].KeitouID >= 0) continue;
        const int16_t g = rows_[r].FloorID;
        // Rooms may still carry a number that is now given to a new system and would silently join
        // it. They are handed to DeleteKeitou and reported to the caller.
        const std::vector<std::string> rooms = editor_.KeitouRooms(static_cast<int16_t>(plan_), g, ids[r]);
        if (rooms.empty()) continue;
        editor_.DeleteKeitou(static_cast<int16_t>(plan_), g, ids[r]);
        unset.insert(unset.end(), rooms.begin(), rooms.end());
    }

    bool changed = reshaped_;
    std::vector<std::pair<int, KeitouRecord>> written;
    {
        WorkFileHandle file(PathOf(plan_), false);
        int previous = -1, s = 0;
        for (size_t r = 0; r < rows_.size(); ++r) {
            const KeitouRow& row = rows_[r];
            const int g = row.FloorID;
            // The slot counts from 0 again on each floor, which relies on the rows of a floor
            // standing together.
            if (g != previous) s = 0;
            previous = g;
            const KeitouGroup& group = groups[static_cast<size_t>(g)];
            if (const KeitouRecord* kept = row.IsSystem() ? Unedited(row) : nullptr) {
                // Unchanged by the user: written back as read, wherever its slot now is.
                PutKeitouRec(file, SystemRecords::Keitou(g, s), *kept);
                written.emplace_back(row.Serial, *kept);
                ++s;
            } else if (row.IsSystem()) {
                const int16_t id = ids[r];
                KeitouRecord w;
                GetKeitouRec(file, SystemRecords::Keitou(g, s), w);
                // A stored system starts from its own record, not from whatever now holds its slot.
                for (const LoadedRow& l : loaded_)
                    if (l.Row.Serial == row.Serial) w = l.Record;
                // A field is written whole, 0 included where a column does not
                // apply; a blank that reads as the same figure is no change.
                auto setInt = [&changed](auto& field, int value) {
                    if (field.Int() == value && !field.IsBlank()) return;
                    if (field.Int() != value) changed = true;
                    field.SetInt(value);
                };
                if (w.KeitouID.Int() != id) {
                    w.KeitouID.SetInt(id);
                    changed = true;
                }
                // The name does not touch changed, so a new name alone leaves the header flag as
                // it is.
                w.KeitouName.SetText(row.Name);
                // A row without a choice (the plan offers no unit) keeps what was stored.
                if (row.HeatSource > 0) setInt(w.NetugenSystemNo, row.HeatSource);
                if (row.UnitKind() > 0) setInt(w.KuucyoukiKubun, row.UnitKind());
                int pf = 0, pk = 0;
                if (row.ProviderOpen && row.Provider == kProviderBuiltIn) {
                    pk = -1;
                } else if (row.ProviderOpen && row.Provider > 0) {
                    const int d = RowOfSerial(row.Provider);
                    if (d >= 0) {
                        pf = rows_[static_cast<size_t>(d)].FloorID;
                        // Taken from ids, because the row of a provider added in this session
                        // still has -1. If it stands on FloorID 3 and was given number 2, then 3
                        // and 2 are stored.
                        pk = ids[static_cast<size_t>(d)];
                    }
                }
                setInt(w.GaikiSyoriFloorID, pf);
                setInt(w.GaikiSyoriKeitouID, pk);
                setInt(w.ReidanKubun, row.Reidan.Open ? row.Reidan.Index + 1 : 0);
                // An inherited humidifier is the provider's and is stored as none.
                setInt(w.Kashituki, row.Kashituki.Open ? row.Kashituki.Index : 0);
                setInt(w.GaikiReibou, row.GaikiReibou.Open ? row.GaikiReibou.Index : 0);
                setInt(w.HaikanHoushiki, row.Haikan.Open ? row.Haikan.Index : 0);
                // These numbers are carried along by system number. They do not count as a change,
                // since the table offers no way to edit them.
                const KeitouLinks& l = group.Links[static_cast<size_t>(id)];
                w.KikaishituNo.SetInt(l.KikaishituNo);
                w.ShaftNo.SetInt(l.ShaftNo);
                w.HaikanKeitou1.SetInt(l.HaikanKeitou1);
                w.HaikanKeitou2.SetInt(l.HaikanKeitou2);
                PutKeitouRec(file, SystemRecords::Keitou(g, s), w);
                written.emplace_back(row.Serial, w);
                ++s;
            }
            // Reached at the floor's last system, or at once for its empty row. With 3 systems,
            // slots 3 to 9 are blanked, so that Load stops there and does not read leftovers of
            // deleted systems.
            if (s == group.KeitouCount) {
                KeitouRecord blank;
                for (; s < kMaxPerGroup; ++s) PutKeitouRec(file, SystemRecords::Keitou(g, s), blank);
            }
        }
    }
    if (changed) SetHeaderFlag3(0);
    // The table takes over the new numbers only after the file is written. An exception before
    // this point leaves the new rows at -1, and the next Save numbers them again.
    groups_ = groups;
    for (size_t r = 0; r < rows_.size(); ++r) rows_[r].KeitouID = ids[r];
    // Follows the numbering, because the snapshot includes KeitouID and would otherwise differ
    // from the rows at once.
    RememberLoaded(std::move(written));
    reshaped_ = false;
    return unset;
}
