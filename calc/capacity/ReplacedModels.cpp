#include "calc/capacity/ReplacedModels.h"

#include "base/NumberText.h"
#include "calc/capacity/KikakuSelection.h"
#include "calc/capacity/UnitPlace.h"
#include "base/VrkError.h"
#include "core/HeatSourceCatalogue.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/records/SystemRecords.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <tuple>

namespace {

using UnitKey = std::tuple<int, int, std::string, int, int, int>;

const char* const kNone = "(なし)";

UnitKey KeyOf(const StoredChoice& c)
{
    return {c.File == YouryouKind::Netuyou ? 1 : 2, c.Netugen, c.Code, c.FloorID, c.KeitouID, c.ShituNo};
}

// A room's own unit (a distributed unit's row, per room) is one unit
// whatever its mounting type: its rows under another type of the family.
bool SameRoomsUnit(const UnitKey& a, const UnitKey& b)
{
    const auto family = [](const std::string& code) { return code.substr(0, 4); };
    return std::get<0>(a) == 2 && std::get<0>(a) == std::get<0>(b) && std::get<1>(a) == std::get<1>(b) &&
           std::get<4>(a) == 0 && std::get<4>(b) == 0 && std::get<5>(a) > 0 && std::get<3>(a) == std::get<3>(b) &&
           std::get<5>(a) == std::get<5>(b) && family(std::get<2>(a)) == family(std::get<2>(b));
}

// A room's own unit (one row per room), by its heat-source system, its
// family, its floor row and its room: the same unit under any mounting type.
using RoomUnit = std::tuple<int, std::string, int, int>;
bool IsRoomUnit(const StoredChoice& c) { return c.File == YouryouKind::Kuuyou && c.KeitouID == 0 && c.ShituNo > 0; }
RoomUnit RoomUnitOf(const StoredChoice& c) { return {c.Netugen, c.Code.substr(0, 4), c.FloorID, c.ShituNo}; }
RoomUnit RoomUnitOf(const ChosenModel& m) { return {m.Netugen, m.Code.substr(0, 4), m.RoomFloorID, m.RoomShituNo}; }

// Each row of `after` with the row of `before` that stood for the same unit
// (the n-th of equal keys the n-th), and which of its equal rows it is.
struct Match {
    const StoredChoice* Before;
    const StoredChoice* After;
    std::size_t Nth;
};
std::vector<Match> MatchRows(const std::vector<StoredChoice>& before, const std::vector<StoredChoice>& after)
{
    std::map<UnitKey, std::vector<const StoredChoice*>> was;
    for (const StoredChoice& c : before) was[KeyOf(c)].push_back(&c);
    std::map<UnitKey, std::size_t> seen;
    std::vector<Match> out;
    for (const StoredChoice& now : after) {
        const UnitKey key = KeyOf(now);
        const std::size_t n = seen[key]++;
        const auto at = was.find(key);
        if (at == was.end() || n >= at->second.size()) continue;
        out.push_back({at->second[n], &now, n});
    }
    return out;
}

std::string Units(double count) { return " × " + NumberText(count); }

// A central heat source's rows: its row and the spare row under it.
bool IsCentral(const StoredChoice& row)
{
    return row.File == YouryouKind::Netuyou && row.FloorID == 0 && row.KeitouID == 0;
}

std::string Line(int plan, const StoredChoice& row, const CatalogueKind& kind, const UnitPlaces& places)
{
    return UnitLine(plan, row.Netugen, kind.Name.empty() ? row.Code : kind.Name,
                    places.Of(row.Netugen, row.FloorID, row.KeitouID, row.ShituNo));
}

// The model now at the row's position, when the kind lists it and its figures can be read.
const CatalogueModel* ModelAt(const CatalogueKind& kind, int position)
{
    if (position <= 0 || position > kind.Count()) return nullptr;
    const CatalogueModel& model = kind.Models[std::size_t(position - 1)];
    return model.Readable ? &model : nullptr;
}

}  // namespace

std::vector<ChosenModel> CarriedLeftOutRecords(const std::vector<StoredChoice>& before,
                                               const std::vector<ChosenModel>& recorded,
                                               const std::vector<StoredChoice>& after)
{
    std::vector<ChosenModel> out;
    const bool kept = std::any_of(recorded.begin(), recorded.end(), [](const ChosenModel& m) { return m.Kept(); });
    std::set<int32_t> matched;
    for (const Match& m : MatchRows(before, after)) {
        const StoredChoice& now = *m.After;
        if (kept) matched.insert(now.Record);
        if (now.Blank || (now.KikakuNo > 0 && now.Suuryou > 0)) continue;
        const ChosenModel* had = LeftOutRecordOf(recorded, *m.Before);
        if (!had || (now.KikakuNo > 0 && now.KikakuNo != had->KikakuNo)) continue;
        ChosenModel carried = *had;
        carried.Record = now.Record;
        out.push_back(std::move(carried));
    }
    // A room's unit kept out while its room stood elsewhere, met again:
    // what it had when it was left out comes back with it.
    if (!kept) return out;
    for (const StoredChoice& now : after) {
        if (matched.count(now.Record) || !IsRoomUnit(now) || !IsUsersNone(now, 0) || now.File != YouryouKind::Kuuyou)
            continue;
        for (const ChosenModel& m : recorded)
            if (m.Kept() && RoomUnitOf(m) == RoomUnitOf(now) && m.EstimateUnits > 0 && m.HasFigures()) {
                ChosenModel carried = m;
                carried.Record = now.Record;
                carried.Code = now.Code;
                carried.RoomFloorID = carried.RoomShituNo = 0;
                out.push_back(std::move(carried));
                break;
            }
    }
    return out;
}

std::vector<ChosenModel> KeptRoomUnits(int plan, const std::vector<StoredChoice>& before,
                                       const std::vector<ChosenModel>& recorded, const std::vector<StoredChoice>& after)
{
    std::vector<ChosenModel> kept;
    // Most runs keep none: the rows are gone over only where one may be.
    const bool any = std::any_of(recorded.begin(), recorded.end(), [](const ChosenModel& m) { return m.Kept(); }) ||
                     std::any_of(before.begin(), before.end(),
                                 [](const StoredChoice& c) { return IsRoomUnit(c) && IsUsersNone(c, 0); });
    if (!any) return kept;
    std::set<RoomUnit> written, seen;
    for (const StoredChoice& c : after)
        if (IsRoomUnit(c)) written.insert(RoomUnitOf(c));
    std::unique_ptr<UnitPlaces> places;
    const auto keep = [&](ChosenModel m, const RoomUnit& unit) {
        if (written.count(unit) || !seen.insert(unit).second) return;
        if (!places) places = std::make_unique<UnitPlaces>(plan);
        // A room deleted takes its unit with it.
        if (!places->HasRoom(m.RoomFloorID, m.RoomShituNo)) return;
        kept.push_back(std::move(m));
    };
    for (const ChosenModel& m : recorded)
        if (m.Kept()) keep(m, RoomUnitOf(m));
    for (const StoredChoice& was : before) {
        if (!IsRoomUnit(was) || !IsUsersNone(was, 0)) continue;
        ChosenModel m;
        if (const ChosenModel* had = LeftOutRecordOf(recorded, was)) {
            m = *had;
        } else {
            // Nothing known of what it had: a record of its kind alone.
            m.KikakuNo = 1;
            m.Known = Evidence::Unidentified;
        }
        m.File = YouryouKind::Kuuyou;
        m.Record = 0;
        m.Netugen = was.Netugen;
        m.Code = was.Code;
        m.Mark = UserMark::None;
        m.RoomFloorID = was.FloorID;
        m.RoomShituNo = was.ShituNo;
        keep(std::move(m), RoomUnitOf(was));
    }
    return kept;
}

bool IsUsersNone(const StoredChoice& row, std::size_t nth)
{
    return row.KikakuNo == 0 && !row.Blank && !(IsCentral(row) && nth % 2 == 1);
}

std::vector<std::string> ReplacedModelLines(int plan, const std::vector<StoredChoice>& before,
                                            const std::vector<ChosenModel>& recorded,
                                            const std::vector<StoredChoice>& after, CatalogueKinds& kinds,
                                            bool beforeWhole)
{
    std::vector<std::string> lines;
    const UnitPlaces places(plan);
    for (const Match& m : MatchRows(before, after)) {
        const StoredChoice& was = *m.Before;
        const StoredChoice& now = *m.After;
        const CatalogueKind& kind = kinds.Of(now.Code);
        // A central unit's spare rows stand empty after a run: only the
        // first of its rows is a unit the user can have chosen as none.
        if (was.KikakuNo <= 0) {
            // Nothing chosen: the run chooses, as the user asked.
            if (!beforeWhole || was.Blank) continue;
            const bool spareRow = m.Nth > 0;
            const CatalogueModel* model = ModelAt(kind, now.KikakuNo);
            if (spareRow || !model || now.Suuryou <= 0) continue;
            lines.push_back(Line(plan, now, kind, places) + ": (なし) → " + model->Kikaku[0] + kind.Unit +
                            Units(now.Suuryou));
            continue;
        }
        const ChosenModel* chosen = RecordOf(recorded, was);
        if (!chosen) continue;
        if (now.KikakuNo <= 0) {
            // A model the user picked on a spare row, which the run leaves empty.
            lines.push_back(Line(plan, now, kind, places) + ": " + ModelTexts(*chosen, kind, 0).first +
                            Units(was.Suuryou) + " → (なし)");
            continue;
        }
        // The run takes its models from the list; a figure it cannot read gives no verdict (the run names it).
        const CatalogueModel* model = ModelAt(kind, now.KikakuNo);
        if (!model || IsChosenModel(*chosen, kind, *model)) continue;
        const auto [from, to] = ModelTexts(*chosen, kind, now.KikakuNo);
        lines.push_back(Line(plan, now, kind, places) + ": " + from + Units(was.Suuryou) + " → " + to +
                        Units(now.Suuryou));
    }
    return lines;
}

UserChoices::UserChoices(int plan, const std::vector<StoredChoice>& before, const std::vector<ChosenModel>& recorded,
                         CatalogueKinds& kinds)
    : plan_(plan), kinds_(&kinds), places_(std::make_unique<UnitPlaces>(plan))
{
    std::map<UnitKey, std::size_t> nth;
    for (const StoredChoice& c : before) {
        UserRow row;
        row.Count = c.Suuryou;
        row.None = IsUsersNone(c, nth[KeyOf(c)]++);
        if (c.KikakuNo > 0) {
            const ChosenModel* record = RecordOf(recorded, c);
            const CatalogueKind& kind = kinds.Of(c.Code);
            // The recorded model where the master lists it today: a master
            // edit may have moved it, never made it another.
            row.Position = -1;
            if (record && record->Whole() && record->HasFigures()) {
                row.Record = *record;
                row.Mark = record->Mark;
                if (const CatalogueModel* at = ModelAt(kind, c.KikakuNo); at && IsChosenModel(*record, kind, *at))
                    row.Position = c.KikakuNo;
                for (int j = 1; j <= kind.Count() && row.Position < 0; ++j)
                    if (const CatalogueModel* m = ModelAt(kind, j); m && IsChosenModel(*record, kind, *m))
                        row.Position = j;
            }
        }
        const bool none = row.None;
        std::vector<UserRow>& rows = units_[KeyOf(c)];
        rows.push_back(std::move(row));
        // A room's own unit left out, found again under another mounting type.
        if (none && rows.size() == 1 && c.File == YouryouKind::Kuuyou && c.KeitouID == 0 && c.ShituNo > 0)
            leftOutRooms_.emplace(RoomUnitKey{2, c.Netugen, c.Code.substr(0, 4), c.FloorID, c.ShituNo}, KeyOf(c));
    }
    // A room's unit kept out while its room stood on a system without one:
    // met again under its room, it is left out as before.
    for (const ChosenModel& m : recorded) {
        if (!m.Kept()) continue;
        const UnitKey key{2, m.Netugen, m.Code, m.RoomFloorID, 0, m.RoomShituNo};
        if (units_.count(key)) continue;
        UserRow row;
        row.None = true;
        units_[key].push_back(std::move(row));
        leftOutRooms_.emplace(RoomUnitKey{2, m.Netugen, m.Code.substr(0, 4), m.RoomFloorID, m.RoomShituNo}, key);
    }
}

std::vector<UserRow> UserChoices::Take(YouryouKind file, int netugen, const std::string& code, int floorId,
                                       int keitouId, int shituNo, std::size_t rows)
{
    UnitKey key{file == YouryouKind::Netuyou ? 1 : 2, netugen, code, floorId, keitouId, shituNo};
    if (!leftOutRooms_.empty() && !units_.count(key)) {
        // A room's unit left out as (なし) under another mounting type is
        // the same unit: its (なし) comes along.
        const auto others = leftOutRooms_.equal_range({std::get<0>(key), netugen, code.substr(0, 4), floorId, shituNo});
        for (auto o = others.first; o != others.second; ++o)
            if (SameRoomsUnit(key, o->second) && taken_[o->second] == 0) {
                key = o->second;
                break;
            }
    }
    const auto at = units_.find(key);
    std::size_t& first = taken_[key];
    if (at == units_.end() || first >= at->second.size()) return {};
    const std::size_t end = std::min(at->second.size(), first + rows);
    std::vector<UserRow> out(at->second.begin() + std::ptrdiff_t(first), at->second.begin() + std::ptrdiff_t(end));
    first = end;
    // A unit the user left out as (なし) is theirs as much as a model picked.
    const bool users = out.front().None ||
                       std::any_of(out.begin(), out.end(), [](const UserRow& r) { return r.Mark != UserMark::None; });
    const bool listed = std::none_of(out.begin(), out.end(), [](const UserRow& r) { return r.Position < 0; });
    if (!users || !listed) return {};
    return out;
}

std::string UserChoices::UnitText(int netugen, const std::string& code, int floorId, int keitouId, int shituNo) const
{
    const CatalogueKind& kind = kinds_->Of(code);
    return UnitLine(plan_, netugen, kind.Name.empty() ? code : kind.Name,
                    places_->Of(netugen, floorId, keitouId, shituNo));
}

std::pair<std::string, std::string> UserChoices::ModelTexts(const std::string& code, const ChosenModel& record,
                                                            int position) const
{
    return ::ModelTexts(record, kinds_->Of(code), position);
}

std::string UserChoices::ModelText(const std::string& code, int position) const
{
    const CatalogueKind& kind = kinds_->Of(code);
    const CatalogueModel* model = ModelAt(kind, position);
    return model ? model->Kikaku[0] + kind.Unit : std::string();
}

namespace {

// The rows' capacity in each season, and their rating, leaving out row `skip`.
std::array<double, 2> CapacityOf(const std::vector<UserRow>& rows, const UnitNeed& need, std::size_t skip)
{
    std::array<double, 2> sum{};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i == skip || rows[i].Position <= 0) continue;
        const std::array<double, 2> c = need.Capacity(rows[i].Position);
        for (int s = 0; s < 2; ++s) sum[std::size_t(s)] += c[std::size_t(s)] * rows[i].Count;
    }
    return sum;
}

double RatedOf(const std::vector<UserRow>& rows, const UnitNeed& need, std::size_t skip)
{
    double sum = 0;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (i != skip && rows[i].Position > 0) sum += need.Rated(rows[i].Position) * rows[i].Count;
    return sum;
}

// The fewest units of row u's model that with the other rows meet `loads`
// (each divided room alike): a season its model meets nothing in is left to
// the shortfall notices, as a pick counts it.
double UnitsOf(const std::vector<UserRow>& rows, std::size_t u, const UnitNeed& need, const std::array<double, 2>& loads)
{
    const std::array<double, 2> others = CapacityOf(rows, need, u);
    const std::array<double, 2> c = need.Capacity(rows[u].Position);
    double n = 1;
    for (int s = 0; s < 2; ++s) {
        const double load = loads[std::size_t(s)] - others[std::size_t(s)];
        if (loads[std::size_t(s)] <= 0 || c[std::size_t(s)] <= 0) continue;
        n = std::max(n, modCalc::UnitsToMeet(std::max(0.0, load) / need.Divided, c[std::size_t(s)], 1));
    }
    return n * need.Divided;
}

}  // namespace

KeptRows KeepWhileMeeting(std::vector<UserRow>& rows, const UnitNeed& need)
{
    KeptRows out;
    // Whether the rows but `skip`, with `extra` rated kW, leave the tank anything.
    const auto stores = [&](std::size_t skip, double extra) {
        return !need.Stores || need.Stores(RatedOf(rows, need, skip) + extra);
    };
    std::size_t u = 0;
    while (u < rows.size() && !(rows[u].Mark != UserMark::None && rows[u].Position > 0)) ++u;
    out.Stores = stores(rows.size(), 0);
    if (u == rows.size()) return out;  // the user left the unit none: nothing is counted for it
    out.Raised = u;
    out.From = out.To = rows[u].Count;
    // Beside a tank the units meet the cut level while they leave it
    // something to store, else the full peak.
    if (rows[u].Count >= UnitsOf(rows, u, need, out.Stores ? need.Cut : need.Full)) return out;
    // As a pick counts them: on the cut level where those units leave the
    // tank something, else on the peak.
    const double rated = need.Stores ? need.Rated(rows[u].Position) : 0;
    double n = UnitsOf(rows, u, need, need.Cut);
    if (!stores(u, rated * n)) n = UnitsOf(rows, u, need, need.Full);
    rows[u].Count = std::max(n, rows[u].Count);
    out.To = rows[u].Count;
    out.Stores = stores(rows.size(), 0);
    return out;
}

namespace {

// The seasons a row's unit serves (bit 1 cooling, bit 2 heating); a kind
// not known serves both.
int Seasons(const StoredChoice& row) { return row.Kubun == 1 ? 1 : row.Kubun == 2 ? 2 : 3; }

// What the run wrote in the place of `was`, a row it wrote no row for: the
// units of `after` that now serve its seasons where it stood (its system
// or room; a central heat source's place is the plant's), each by its kind,
// model and count; a heat source's season now met on the systems' own
// units instead of the plant's (or the other way) by those. "(なし)" where
// nothing serves them there.
std::string StandsInPlace(const StoredChoice& was, const std::vector<StoredChoice>& after, CatalogueKinds& kinds)
{
    const auto named = [&](const StoredChoice& now) -> std::string {
        const CatalogueKind& kind = kinds.Of(now.Code);
        const CatalogueModel* model = ModelAt(kind, now.KikakuNo);
        if (!model) return {};
        return (kind.Name.empty() ? now.Code : kind.Name) + " " + model->Kikaku[0] + kind.Unit + Units(now.Suuryou);
    };
    const auto serves = [&](const StoredChoice& now) {
        return now.File == was.File && now.Netugen == was.Netugen && now.Suuryou > 0 && now.KikakuNo > 0 &&
               (was.File == YouryouKind::Kuuyou || (Seasons(now) & Seasons(was)) != 0);
    };
    std::string here;
    for (const StoredChoice& now : after) {
        if (!serves(now) || now.FloorID != was.FloorID || now.KeitouID != was.KeitouID || now.ShituNo != was.ShituNo)
            continue;
        const std::string text = named(now);
        if (!text.empty()) here += (here.empty() ? "" : " + ") + text;
    }
    if (!here.empty() || was.File != YouryouKind::Netuyou) return here.empty() ? kNone : here;
    // A heat source's season now met elsewhere: the plant's unit for a
    // system's, the systems' own units for the plant's.
    std::map<std::string, double> elsewhere;  // kind: units
    std::string central;
    for (const StoredChoice& now : after) {
        if (!serves(now) || IsCentral(now) == IsCentral(was)) continue;
        if (IsCentral(now)) {
            const std::string text = named(now);
            if (!text.empty()) central += (central.empty() ? "" : " + ") + text;
        } else {
            const CatalogueKind& kind = kinds.Of(now.Code);
            elsewhere[kind.Name.empty() ? now.Code : kind.Name] += now.Suuryou;
        }
    }
    for (const auto& [name, units] : elsewhere)
        central += (central.empty() ? "" : " + ") + name + " (系統ごと 計 " + NumberText(units) + "台)";
    return central.empty() ? kNone : central;
}

}  // namespace

std::vector<std::string> LostUserRowLines(int plan, const std::vector<StoredChoice>& before,
                                          const std::vector<ChosenModel>& recorded,
                                          const std::vector<StoredChoice>& after, CatalogueKinds& kinds)
{
    std::vector<std::string> lines;
    const UnitPlaces places(plan);
    std::map<UnitKey, std::size_t> written, seen;
    for (const StoredChoice& c : after) ++written[KeyOf(c)];
    for (const StoredChoice& was : before) {
        // The n-th row of a unit stands while the run wrote as many.
        const UnitKey key = KeyOf(was);
        const std::size_t n = seen[key]++;
        if (n < written[key]) continue;
        // A unit the user left out as (なし) is a choice as much as a pick.
        const bool none = IsUsersNone(was, n);
        const ChosenModel* chosen = was.KikakuNo > 0 ? RecordOf(recorded, was) : nullptr;
        if (!none && (!chosen || !chosen->Users() || !chosen->HasFigures())) continue;
        // A room's unit left out and carried to its row under another
        // mounting type stays left out: nothing is lost.
        if (none && std::any_of(after.begin(), after.end(), [&](const StoredChoice& c) {
                return SameRoomsUnit(KeyOf(was), KeyOf(c)) && IsUsersNone(c, 0);
            }))
            continue;
        // Nor where its room now stands on a system without such a unit:
        // it is kept for the room (KeptRoomUnits), to come back (なし). A
        // unit of another kind the room now has is chosen from the loads:
        // named with it.
        if (none && IsRoomUnit(was) && places.HasRoom(was.FloorID, was.ShituNo) &&
            std::none_of(after.begin(), after.end(), [&](const StoredChoice& c) {
                return IsRoomUnit(c) && RoomUnitOf(c) == RoomUnitOf(was);
            })) {
            std::string now;
            for (const StoredChoice& c : after) {
                if (!IsRoomUnit(c) || c.FloorID != was.FloorID || c.ShituNo != was.ShituNo || c.Suuryou <= 0) continue;
                const CatalogueKind& other = kinds.Of(c.Code);
                if (const CatalogueModel* model = ModelAt(other, c.KikakuNo))
                    now += (now.empty() ? "" : " + ") + (other.Name.empty() ? c.Code : other.Name) + " " +
                           model->Kikaku[0] + other.Unit + Units(c.Suuryou);
            }
            if (!now.empty())
                lines.push_back(Line(plan, was, kinds.Of(was.Code), places) + ": " + kNone + " → " + now +
                                " (室を元の系統に戻すと (なし) に戻ります)");
            continue;
        }
        // A unit left out is lost with its kind where the row stood for no
        // unit the run sizes (a system gone, a room deleted); a room that
        // stands, on a system that gives it no such unit now, has lost it.
        if (none && !(was.ShituNo > 0 && places.HasRoom(was.FloorID, was.ShituNo)) &&
            std::any_of(after.begin(), after.end(), [&](const StoredChoice& c) {
                return c.File == was.File && c.Netugen == was.Netugen && c.Code == was.Code;
            }))
            continue;
        const CatalogueKind& kind = kinds.Of(was.Code);
        std::string now = StandsInPlace(was, after, kinds);
        // A unit left out that nothing stands in for now is gone, never
        // "(なし) → (なし)", which reads as nothing changed.
        if (none && now == kNone) now = "(この機器はなくなりました)";
        lines.push_back(Line(plan, was, kind, places) + ": " +
                        (none ? std::string(kNone) : ChosenModelText(*chosen) + Units(was.Suuryou)) + " → " + now);
    }
    return lines;
}

namespace {

// The classes the pair of the plan's heat-source system `netugen` brings;
// none where the system is not chosen.
std::vector<std::string> PairClasses(int plan, int netugen, const HeatSourceCatalogue& catalogue)
{
    WorkFileHandle system(App().WorkDir + GetPlanFileName("SYSTEM.WK", plan), true);
    NetugenSystemRecord r;
    GetNetugenSystemRec(system, netugen == 2 ? SystemRecords::NetugenSub : SystemRecords::NetugenMain, r);
    if (r.NetugenSystemKubunID.Int() == 0) return {};
    return catalogue.PairComponents({int16_t(r.Source[0].NetugenSystemID.Int()),
                                     int16_t(r.Source[0].NetugenEnergyID.Int()),
                                     int16_t(r.Source[1].NetugenSystemID.Int()),
                                     int16_t(r.Source[1].NetugenEnergyID.Int())});
}

}  // namespace

std::vector<std::string> UserRowsThePairCannotHold(int plan)
{
    std::vector<std::string> lines;
    const std::vector<StoredChoice> rows = ReadStoredChoices(plan);
    if (std::none_of(rows.begin(), rows.end(), [](const StoredChoice& r) { return r.KikakuNo > 0 || !r.Blank; }))
        return lines;
    dao::Database master = OpenChosenModelsMaster();
    CatalogueKinds kinds(master);
    std::vector<ChosenModel> models;
    try {
        models = ReadChosenModels(plan, kinds);
    } catch (const VrkError&) {
        return lines;
    }
    const HeatSourceCatalogue catalogue;
    std::map<int, std::vector<std::string>> classes;
    const UnitPlaces places(plan);
    std::map<UnitKey, std::size_t> nth;
    for (const StoredChoice& row : rows) {
        const bool none = IsUsersNone(row, nth[KeyOf(row)]++);
        const ChosenModel* chosen = row.KikakuNo > 0 ? RecordOf(models, row) : nullptr;
        if (!none && (!chosen || !chosen->Users() || !chosen->HasFigures())) continue;
        if (!classes.count(row.Netugen)) classes[row.Netugen] = PairClasses(plan, row.Netugen, catalogue);
        const std::vector<std::string>& set = classes[row.Netugen];
        if (std::find(set.begin(), set.end(), row.Code) != set.end()) continue;
        const std::string line = Line(plan, row, kinds.Of(row.Code), places) + ": ";
        if (none)
            lines.push_back(line + kNone + " (選んだ機種)");
        else
            lines.push_back(line + ChosenModelText(*chosen) + Units(row.Suuryou) + "台" +
                            (chosen->Mark == UserMark::Typed ? " (入力した台数)" : " (選んだ機種)"));
    }
    return lines;
}

std::string UserRowsLostToPairText(const std::vector<int>& plans)
{
    std::vector<std::string> lines;
    for (int plan : plans)
        for (std::string& line : UserRowsThePairCannotHold(plan)) lines.push_back(std::move(line));
    if (lines.empty()) return {};
    std::string text = "熱源を変えたため、「熱源機器容量」「空調機能力」で入力された次の機種と台数は、"
                       "新しい熱源の組み合わせでは使えなくなりました。";
    for (const std::string& line : lines) text += "\r\n    " + line;
    return text + "\r\n\r\n「機器容量計算」で負荷から選び直されます。熱源を元に戻せば、その前ならそのまま使えます。"
                  "選び直した後は「熱源機器容量」または「空調機能力」の画面で機種と台数を選んでください。";
}
