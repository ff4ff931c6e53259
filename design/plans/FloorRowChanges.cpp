#include "design/plans/FloorRowChanges.h"

#include "base/ByteLength.h"
#include "core/FloorList.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/modVrkBukkenUtilities.h"
#include "core/records/HeimenzuRecords.h"
#include "core/records/SystemRecords.h"
#include "design/plans/HeimenzuCopy.h"
#include "design/plans/HeimenzuOption.h"
#include "design/plans/KeitouList.h"
#include "design/plans/PlanCanvas.h"
#include "design/plans/PlanEditorModel.h"
#include "design/plans/RowPlace.h"
#include "platform/MessageLists.h"
#include "platform/MessageService.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <optional>

namespace {

namespace HR = HeimenzuRecords;
using SystemRecords::KeitouPerFloor;

constexpr int kPlans = 3;

std::string PlanFile(const char* name, int plan)
{
    return App().WorkDir + GetPlanFileName(name, plan);
}

bool ValidRow(int floorId)
{
    return floorId >= 1 && floorId <= kMaxFloorID;
}

std::vector<KeitouRecord> ReadGroup(int16_t file, int floorId)
{
    std::vector<KeitouRecord> group;
    for (int k = 0; k < KeitouPerFloor; ++k) {
        KeitouRecord r;
        GetRecord(file, SystemRecords::Keitou(floorId, k), r);
        if (r.KeitouID.Int() == 0) break;
        group.push_back(r);
    }
    return group;
}

// The next member number of the piping system among the plan's systems of
// the heat-source system, so that the copied system stands last in it.
int16_t NextPipingMember(int16_t file, const std::vector<FloorGroup>& floors, int system, int piping)
{
    int last = 0;
    for (const FloorGroup& g : floors)
        for (const KeitouRecord& r : ReadGroup(file, g.FloorID))
            if (r.NetugenSystemNo.Int() == system && r.HaikanKeitou1.Int() == piping)
                last = std::max(last, r.HaikanKeitou2.Int());
    return static_cast<int16_t>(last + 1);
}

bool Offered(const std::vector<KeitouListEntry>& entries, int16_t floorId, int16_t keitouId)
{
    const int32_t key = MakeLong(floorId, keitouId);
    return std::any_of(entries.begin(), entries.end(), [&](const KeitouListEntry& e) { return e.Key() == key; });
}

// Whether the room dialog offers the room of the row its system and its
// outdoor-air system.
bool OfferedToRoom(const PlanKeitouList& list, const std::vector<FloorGroup>& floors, int floorId,
                   const ShituKeitouDefault& room)
{
    const int32_t key = MakeLong(room.KuucyoukiKeitouFloorID, room.KuucyoukiKeitouID);
    for (const KeitouListEntry& system : KuucyoukiChoices(list, floors, floorId))
        if (system.Key() == key)
            return Offered(GaicyoukiChoicesFor(list, floors, floorId, system).Items, room.GaicyoukiKeitouFloorID,
                           room.GaicyoukiKeitouID);
    return false;
}

const FloorGroup* GroupOf(const std::vector<FloorGroup>& floors, int floorId)
{
    for (const FloorGroup& g : floors)
        if (g.FloorID == floorId) return &g;
    return nullptr;
}

int LowestStorey(const FloorGroup& g) { return std::min(g.FloorFrom, g.FloorTo); }

bool HoldsStorey(const FloorGroup& g, int storey)
{
    return LowestStorey(g) <= storey && storey <= std::max(g.FloorFrom, g.FloorTo);
}

// A pilotis floor lies under the storey that was the lowest of its row
// among the rows `before`. A row made from `from` keeps it only where it
// holds that storey; a saved row keeps it unless that storey now stands in
// another row (split off it), whose copy of the plan then has it.
bool CopyStandsOverPilotis(const std::vector<FloorGroup>& floors, int floorId, const std::vector<FloorGroup>& before,
                           int from)
{
    const FloorGroup* was = GroupOf(before, from);
    const FloorGroup* now = GroupOf(floors, floorId);
    return !was || !now || HoldsStorey(*now, LowestStorey(*was));
}

bool PilotisSplitOff(const std::vector<FloorGroup>& floors, const FloorGroup& row, const std::vector<FloorGroup>& before)
{
    const FloorGroup* was = GroupOf(before, row.FloorID);
    if (!was || HoldsStorey(row, LowestStorey(*was))) return false;
    return std::any_of(floors.begin(), floors.end(), [&](const FloorGroup& g) {
        return g.FloorID != row.FloorID && ValidRow(g.FloorID) && HoldsStorey(g, LowestStorey(*was));
    });
}

// The row holding the storey, among the rows.
const FloorGroup* RowHolding(const std::vector<FloorGroup>& floors, int storey)
{
    for (const FloorGroup& g : floors)
        if (ValidRow(g.FloorID) && HoldsStorey(g, storey)) return &g;
    return nullptr;
}

// The building's highest (or lowest) storey among the rows.
int EndStorey(const std::vector<FloorGroup>& floors, bool highest)
{
    int end = highest ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    for (const FloorGroup& g : floors) {
        if (!ValidRow(g.FloorID)) continue;
        end = highest ? std::max<int>(end, std::max(g.FloorFrom, g.FloorTo)) : std::min(end, LowestStorey(g));
    }
    return end;
}

// What setting the room's ticks by its row's place does, tick by tick, in
// the words of the question; `moves` whether every tick it loses lies now
// on a row drawn from its own, and it gains none.
struct TickChanges {
    std::string Words;
    bool Moves = true;
};

TickChanges DescribeTickChanges(const std::vector<FloorGroup>& floors, const FloorGroup& row,
                                const std::vector<FloorGroup>& before, const std::vector<EmptyCopiedRow>& drawn,
                                const KuucyouShituCommon& now, const KuucyouShituCommon& fitted)
{
    TickChanges c;
    const bool several = row.FloorFrom != row.FloorTo;
    // A roof lies on its row's top storey, a slab and a pilotis on the lowest.
    auto on = [&](int storey) { return several ? GetFloorRangeText(int16_t(storey), int16_t(storey)) + " の" : std::string(); };
    auto add = [&](const std::string& words, bool moves) {
        c.Words += (c.Words.empty() ? "" : "・") + words;
        c.Moves = c.Moves && moves;
    };
    // A tick the room loses, moved where a row drawn from its own now holds the storey it goes with.
    auto lose = [&](const char* name, int storey, int goesWith) {
        const FloorGroup* to = RowHolding(floors, goesWith);
        const bool moves = to && to->FloorID != row.FloorID && std::any_of(drawn.begin(), drawn.end(), [&](const EmptyCopiedRow& d) {
                               return d.FloorID == to->FloorID && d.Source == row.FloorID;
                           });
        if (moves) add(std::string(name) + "を " + GetFloorRangeText(to->FloorFrom, to->FloorTo) + " へ移す", true);
        else add(on(storey) + name + "を外す", false);
    };
    auto gain = [&](const char* name, int storey) { add(on(storey) + name + "を付ける", false); };
    auto flag = [](const Field<1>& f) { return f.Int() != 0; };
    const int top = std::max(row.FloorFrom, row.FloorTo), low = LowestStorey(row);
    if (flag(now.YaneFLG) && !flag(fitted.YaneFLG)) lose("屋根", top, EndStorey(floors, true));
    if (!flag(now.YaneFLG) && flag(fitted.YaneFLG)) gain("屋根", top);
    if (flag(now.DomayukaFLG) && !flag(fitted.DomayukaFLG)) lose("土間床", low, EndStorey(floors, false));
    if (!flag(now.DomayukaFLG) && flag(fitted.DomayukaFLG)) gain("土間床", low);
    if (flag(now.ChikahekiFLG) != flag(fitted.ChikahekiFLG)) add(flag(now.ChikahekiFLG) ? "地下壁を外す" : "地下壁を付ける", false);
    if (flag(now.PirotyFLG) && !flag(fitted.PirotyFLG)) {
        // Split off: the pilotis lies under the storey that was the row's lowest.
        const FloorGroup* was = GroupOf(before, row.FloorID);
        if (was && !HoldsStorey(row, LowestStorey(*was))) lose("ピロティ", low, LowestStorey(*was));
        else add(on(low) + "ピロティを外す", false);
    }
    return c;
}

bool SameTicks(const KuucyouShituCommon& a, const KuucyouShituCommon& b)
{
    return a.YaneFLG.Int() == b.YaneFLG.Int() && a.DomayukaFLG.Int() == b.DomayukaFLG.Int() &&
           a.ChikahekiFLG.Int() == b.ChikahekiFLG.Int() && a.PirotyFLG.Int() == b.PirotyFLG.Int();
}

RoomTicks TicksOf(const KuucyouShituCommon& c)
{
    return {c.YaneFLG.Int() != 0, c.DomayukaFLG.Int() != 0, c.ChikahekiFLG.Int() != 0, c.PirotyFLG.Int() != 0};
}

}  // namespace

bool CopyFloorRowSystems(const std::vector<CopiedFloorRow>& copied)
{
    bool written = false;
    const std::vector<FloorGroup> floors = ReadFloorGroups();
    for (int plan = 1; plan <= kPlans; ++plan) {
        if (!ExistsPlan(plan)) continue;
        WorkFileHandle file(PlanFile("KEITOU.WK", plan), false, KeitouRecord::Length);
        for (const CopiedFloorRow& c : copied) {
            const int16_t row = c.first, from = c.second;
            if (!ValidRow(row) || !ValidRow(from) || row == from) continue;
            if (!ReadGroup(file, row).empty()) continue;
            const std::vector<KeitouRecord> source = ReadGroup(file, from);
            for (std::size_t k = 0; k < source.size(); ++k) {
                KeitouRecord r = source[k];
                if (r.GaikiSyoriFloorID.Int() == from) r.GaikiSyoriFloorID.SetInt(row);
                r.KikaishituNo.SetInt(0);
                r.ShaftNo.SetInt(0);
                if (r.HaikanKeitou1.Int() > 0)
                    r.HaikanKeitou2.SetInt(
                        NextPipingMember(file, floors, r.NetugenSystemNo.Int(), r.HaikanKeitou1.Int()));
                PutRecord(file, SystemRecords::Keitou(row, static_cast<int>(k)), r);
                written = true;
            }
        }
    }
    return written;
}

bool FitRoomSystemsToRows(const std::vector<FloorGroup>& before)
{
    bool written = false;
    const std::vector<FloorGroup> floors = ReadFloorGroups();
    for (int plan = 1; plan <= kPlans; ++plan) {
        if (!ExistsPlan(plan)) continue;
        const PlanKeitouList list = ReadPlanKeitouList(plan, floors, {}, KeitouLabelForm::RoomReview);
        const PlanKeitouList listBefore = ReadPlanKeitouList(plan, before, {}, KeitouLabelForm::RoomReview);
        const std::array<int16_t, 2> unitTypes = SchemeUnitTypes(plan);
        WorkFileHandle rooms(App().WorkDir + "HEIMENZ1.WK$", true, ShituRecord::Length);
        WorkFileHandle assignments(PlanFile("HEIMENZ3.WK", plan), false, KuucyouShituPlan::Length);
        for (const FloorGroup& g : floors) {
            if (!ValidRow(g.FloorID) || !GroupOf(before, g.FloorID)) continue;
            for (int n = 0; n < HR::RoomsPerFloor; ++n) {
                ShituRecord r;
                GetRecord(rooms, HR::Shitu(g.FloorID, n), r);
                if (r.ShituNo.Int() == 0) break;
                if (r.ShituType.Int() != 0) continue;
                KuucyouShituPlan p;
                GetRecord(assignments, HR::Shitu(g.FloorID, n), p);
                const ShituKeitouDefault room = ShituKeitouOf(p);
                if (room.KuucyoukiKeitouID == 0) continue;
                // Only what the change of rows took away: an assignment the
                // lists never offered may be the user's own.
                if (OfferedToRoom(list, floors, g.FloorID, room) ||
                    !OfferedToRoom(listBefore, before, g.FloorID, room))
                    continue;
                bool whole = false;
                const std::optional<ShituKeitouDefault> mapped =
                    MapShituKeitou(list, floors, room.KuucyoukiKeitouFloorID, g.FloorID, room, whole);
                SetShituKeitou(p, mapped ? *mapped : DefaultShituKeitou(plan, g.FloorID, unitTypes));
                PutRecord(assignments, HR::Shitu(g.FloorID, n), p);
                written = true;
            }
        }
    }
    return written;
}

std::vector<TickOutOfPlace> FindTicksOutOfPlace(const std::vector<FloorGroup>& before,
                                                const std::vector<EmptyCopiedRow>& drawn,
                                                const std::vector<int16_t>& deletedWithRooms)
{
    std::vector<TickOutOfPlace> found;
    const std::vector<FloorGroup> floors = ReadFloorGroups();
    WorkFileHandle rooms(App().WorkDir + "HEIMENZ1.WK$", true, ShituRecord::Length);
    const std::vector<FloorGroup> standing = RowsWithRooms(floors, rooms);
    // The building as it stood: the rows that held rooms before this change
    // (a deleted row's rooms are blanked by then, a drawn row's new).
    std::vector<FloorGroup> stood;
    for (const FloorGroup& g : before) {
        const bool deleted = !GroupOf(floors, g.FloorID) && std::find(deletedWithRooms.begin(), deletedWithRooms.end(),
                                                                      g.FloorID) != deletedWithRooms.end();
        const bool wasDrawn =
            std::any_of(drawn.begin(), drawn.end(), [&](const EmptyCopiedRow& d) { return d.FloorID == g.FloorID; });
        if (deleted || (!wasDrawn && FloorHoldsRooms(rooms, g.FloorID))) stood.push_back(g);
    }
    // In the building's order, top down, as the heat-load listing names floors.
    std::vector<FloorGroup> rows;
    for (const FloorGroup& g : floors)
        if (ValidRow(g.FloorID)) rows.push_back(g);
    std::stable_sort(rows.begin(), rows.end(), [](const FloorGroup& a, const FloorGroup& b) {
        return std::max(a.FloorFrom, a.FloorTo) > std::max(b.FloorFrom, b.FloorTo);
    });
    for (const FloorGroup& g : rows) {
        const RowPlace place = PlaceOf(floors, g.FloorID);
        const FloorGroup* old = GroupOf(before, g.FloorID);
        const bool pilotisGone = PilotisSplitOff(floors, g, before);
        // A row whose place is the same among all rows and among those with
        // rooms keeps what the user drew: an empty row above or below it is
        // the user's own (a penthouse row not drawn yet).
        if (old && PlaceOf(before, g.FloorID) == place && PlaceOf(stood, g.FloorID) == PlaceOf(standing, g.FloorID) &&
            !pilotisGone)
            continue;
        for (int n = 0; n < HR::RoomsPerFloor; ++n) {
            ShituRecord r;
            GetRecord(rooms, HR::Shitu(g.FloorID, n), r);
            if (r.ShituNo.Int() == 0) break;
            if (r.ShituType.Int() != 0) continue;
            const bool pilotis = pilotisGone && r.KuucyouShitu.PirotyFLG.Int() != 0;
            KuucyouShituCommon fitted = r.KuucyouShitu;
            TickByPlace(fitted, place);
            if (pilotis) fitted.PirotyFLG.SetInt(0);
            // The building as it will stand: its roof and its slab where the rows holding rooms end.
            RowPlace stands = PlaceOf(standing, g.FloorID);
            // A room over a pilotis is the lowest as it is: no slab goes under it.
            if (stands.Lowest && !pilotis && r.KuucyouShitu.PirotyFLG.Int() != 0) stands.Lowest = false;
            KuucyouShituCommon standsSo = r.KuucyouShitu;
            TickByPlace(standsSo, stands);
            if (pilotis) standsSo.PirotyFLG.SetInt(0);
            const bool asStands = SameTicks(r.KuucyouShitu, standsSo);
            if (asStands && SameTicks(r.KuucyouShitu, fitted)) continue;
            // Ticks the building as it will stand does not have are set so;
            // ticks that fit it stay unless the user sets them by the row's place.
            const KuucyouShituCommon& set = asStands ? fitted : standsSo;
            const std::string label = GetFloorRangeText(g.FloorFrom, g.FloorTo) + ": [" +
                                      std::to_string(r.ShituNo.Int()) + "]" + RTrim(r.ShituName.Text());
            const TickChanges changes = DescribeTickChanges(floors, g, before, drawn, r.KuucyouShitu, set);
            TickOutOfPlace t{g.FloorID, n, label + " (" + changes.Words + ")", pilotis, changes.Moves && !asStands,
                             !asStands, TicksOf(set)};
            found.push_back(std::move(t));
        }
    }
    return found;
}

namespace {

std::vector<std::string> RoomLines(const std::vector<TickOutOfPlace>& rooms)
{
    std::vector<std::string> lines;
    for (const TickOutOfPlace& t : rooms) lines.push_back(t.Room);
    return lines;
}

}  // namespace

std::string TicksMoveQuestion(const std::vector<TickOutOfPlace>& rooms)
{
    return "階の構成が変わったため、次の室の屋根・土間床・ピロティは、平面図を複写した階へ移ります。" +
           ListedLines(RoomLines(rooms), "    ") + "\r\n\r\n元の階の室の指定を移しますか? (いいえ: 元の階にも残します)";
}

std::string TicksStandQuestion(const std::vector<TickOutOfPlace>& rooms)
{
    bool pilotis = false;
    for (const TickOutOfPlace& t : rooms) pilotis = pilotis || t.ClearPilotis;
    return std::string("階の構成が変わったため、次の室の屋根・土間床・地下壁") + (pilotis ? "・ピロティ" : "") +
           "の指定が建物の最上階・最下階と合っていません。" + ListedLines(RoomLines(rooms), "    ") +
           "\r\n\r\n建物の最上階に屋根、最下階に土間床が付くように指定し直しますか? (いいえ: 今の指定のままにします)";
}

std::string TicksOutOfPlaceQuestion(const std::vector<TickOutOfPlace>& rooms)
{
    std::vector<std::string> lines;
    bool pilotis = false;
    for (const TickOutOfPlace& t : rooms) {
        lines.push_back(t.Room);
        pilotis = pilotis || t.ClearPilotis;
    }
    return std::string("階の構成が変わったため、次の室の屋根・土間床・地下壁") + (pilotis ? "・ピロティ" : "") +
           "の指定が階の位置と合っていません。" +
           ListedLines(lines, "    ") + "\r\n\r\n階の位置に合わせて指定し直しますか?";
}

void SetTicksByPlace(const std::vector<TickOutOfPlace>& rooms)
{
    if (rooms.empty()) return;
    WorkFileHandle file(App().WorkDir + "HEIMENZ1.WK$", false, ShituRecord::Length);
    for (const TickOutOfPlace& t : rooms) {
        if (!ValidRow(t.FloorID) || t.Slot < 0 || t.Slot >= HR::RoomsPerFloor) continue;
        ShituRecord r;
        GetRecord(file, HR::Shitu(t.FloorID, t.Slot), r);
        if (r.ShituNo.Int() == 0 || r.ShituType.Int() != 0) continue;
        r.KuucyouShitu.YaneFLG.SetInt(t.Set.Roof ? 1 : 0);
        r.KuucyouShitu.DomayukaFLG.SetInt(t.Set.Slab ? 1 : 0);
        r.KuucyouShitu.ChikahekiFLG.SetInt(t.Set.Underground ? 1 : 0);
        r.KuucyouShitu.PirotyFLG.SetInt(t.Set.Pilotis ? 1 : 0);
        PutRecord(file, HR::Shitu(t.FloorID, t.Slot), r);
    }
}

namespace {

// A source row's plan as the plan editor would show it, for its floor copy.
class SourcePlan {
public:
    SourcePlan() { editor_.Load(); }
    // Reads the row's plan; false when it cannot be read whole.
    bool Read(int16_t floorId)
    {
        editor_.SelectedFloor = -1;
        for (std::size_t i = 0; i < editor_.Floors.size(); ++i)
            if (editor_.Floors[i].FloorID == floorId) editor_.SelectedFloor = int(i);
        std::string message;
        return editor_.SelectedFloor >= 0 && shown_.ReadHeimenzu(floorId, message) == HeimenzuReadResult::Ok;
    }
    FloorCopyPlan Plan(int16_t dest) const { return PlanFloorCopy(editor_, shown_, dest); }
    void CopyTo(int16_t dest, const HeimenzuOption& option) { CopyHeimenzu(editor_, shown_, canvas_, option, dest, false); }

private:
    FixedPlanCanvas canvas_;
    clsHeimenzuDrawObject shown_;
    PlanEditorModel editor_{shown_, canvas_};
};

// Whether the floor's plan holds anything: a room, a wall or split line, a
// text or a general line.
bool PlanDrawn(int16_t rooms, int16_t lines, int floorId)
{
    ShituRecord room;
    GetRecord(rooms, HR::Shitu(floorId, 0), room);
    HeimenzuLineRecord line;
    GetRecord(lines, HR::Line(floorId, 0), line);
    HeimenzuTextRecord text;
    GetRecord(lines, HR::Text(floorId, 0), text);
    HeimenzuFreeLineRecord free;
    GetRecord(lines, HR::FreeLine(floorId, 0), free);
    return room.ShituNo.Int() != 0 || line.LineNo.Int() != 0 || text.TextNo.Int() != 0 || free.LineNo.Int() != 0;
}

}  // namespace

std::vector<EmptyCopiedRow> FindEmptyCopiedRows(const std::vector<CopiedFloorRow>& copied,
                                                const std::vector<FloorGroup>& before)
{
    std::vector<EmptyCopiedRow> found;
    const std::vector<FloorGroup> floors = ReadFloorGroups();
    WorkFileHandle rooms(App().WorkDir + "HEIMENZ1.WK$", true, ShituRecord::Length);
    WorkFileHandle lines(App().WorkDir + "HEIMENZ2.WK$", true, HeimenzuLineRecord::Length);
    for (const CopiedFloorRow& c : copied) {
        const int16_t row = c.first, from = c.second;
        const FloorGroup* g = GroupOf(floors, row);
        const FloorGroup* s = GroupOf(floors, from);
        if (!ValidRow(row) || !ValidRow(from) || row == from || !g || !s) continue;
        // Whatever the user drew on the row stays; a source without a room has nothing to give.
        ShituRecord first;
        GetRecord(rooms, HR::Shitu(from, 0), first);
        if (PlanDrawn(rooms, lines, row) || first.ShituNo.Int() == 0) continue;
        found.push_back({row, from, GetFloorRangeText(g->FloorFrom, g->FloorTo),
                         GetFloorRangeText(s->FloorFrom, s->FloorTo), CopyStandsOverPilotis(floors, row, before, from)});
    }
    return found;
}

std::string CopyRowPlansQuestion(const std::vector<EmptyCopiedRow>& rows)
{
    std::vector<std::string> lines;
    FloorCopyPlan all;
    SourcePlan source;
    for (const EmptyCopiedRow& r : rows) {
        lines.push_back(r.Label + " ← " + r.SourceLabel);
        if (!source.Read(r.Source)) continue;
        const FloorCopyPlan plan = source.Plan(r.FloorID);
        all.Changed.insert(all.Changed.end(), plan.Changed.begin(), plan.Changed.end());
    }
    return "次の階は他の階の複写または分割で作られたため、平面図がありません "
           "(空調室のない階の熱負荷は計算されません)。" +
           ListedLines(lines, "    ") + "\r\n\r\n元の階の平面図 (壁・室・空調系統) を複写しますか?" +
           FloorCopyChanges(all);
}

std::vector<EmptyCopiedRow> CopyRowPlans(const std::vector<EmptyCopiedRow>& rows)
{
    std::vector<EmptyCopiedRow> drawn;
    if (rows.empty()) return drawn;
    HeimenzuOption option;
    LoadHeimenzuOption(option);
    for (const EmptyCopiedRow& r : rows) {
        SourcePlan source;
        if (!source.Read(r.Source)) continue;
        source.CopyTo(r.FloorID, option);
        drawn.push_back(r);
        if (r.Pilotis) continue;
        // The copy does not stand over the source's pilotis, which stays with the storey it lies under.
        WorkFileHandle file(App().WorkDir + "HEIMENZ1.WK$", false, ShituRecord::Length);
        for (int n = 0; n < HR::RoomsPerFloor; ++n) {
            ShituRecord room;
            GetRecord(file, HR::Shitu(r.FloorID, n), room);
            if (room.ShituNo.Int() == 0) break;
            if (room.KuucyouShitu.PirotyFLG.Int() == 0) continue;
            room.KuucyouShitu.PirotyFLG.SetInt(0);
            PutRecord(file, HR::Shitu(r.FloorID, n), room);
        }
    }
    return drawn;
}

FloorRowFollowUps FollowFloorRowChanges(const std::vector<FloorGroup>& before, const std::vector<CopiedFloorRow>& copied,
                                        const std::string& caption, const std::vector<int16_t>& deletedWithRooms)
{
    FloorRowFollowUps done;
    const std::vector<FloorGroup> after = ReadFloorGroups();
    const bool same = std::equal(before.begin(), before.end(), after.begin(), after.end(),
                                 [](const FloorGroup& a, const FloorGroup& b) {
                                     return a.FloorID == b.FloorID && a.FloorFrom == b.FloorFrom && a.FloorTo == b.FloorTo;
                                 });
    if (same) return done;
    done.Systems = CopyFloorRowSystems(copied);
    done.Assignments = FitRoomSystemsToRows(before);
    // A row made from another starts with an empty plan, which no load counts.
    const std::vector<EmptyCopiedRow> empty = FindEmptyCopiedRows(copied, before);
    std::vector<EmptyCopiedRow> drawn;
    if (!empty.empty() && MsgBox(CopyRowPlansQuestion(empty), vb::vbYesNo + vb::vbQuestion, caption) == vb::vbYes) {
        drawn = CopyRowPlans(empty);
        done.Plans = !drawn.empty();
    }
    // Ticks that move with a row drawn from theirs are set by the place
    // unless the user says otherwise; every other stays as drawn unless the user says so.
    std::vector<TickOutOfPlace> moving, standing, staying;
    for (TickOutOfPlace& t : FindTicksOutOfPlace(before, drawn, deletedWithRooms))
        (t.Moves ? moving : t.Stands ? standing : staying).push_back(std::move(t));
    if (!moving.empty() && MsgBox(TicksMoveQuestion(moving), vb::vbYesNo + vb::vbQuestion, caption) == vb::vbYes) {
        SetTicksByPlace(moving);
        done.Ticks = true;
    }
    if (!standing.empty() && MsgBox(TicksStandQuestion(standing), vb::vbYesNo + vb::vbQuestion, caption) == vb::vbYes) {
        SetTicksByPlace(standing);
        done.Ticks = true;
    }
    if (!staying.empty() &&
        MsgBox(TicksOutOfPlaceQuestion(staying), vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, caption) == vb::vbYes) {
        SetTicksByPlace(staying);
        done.Ticks = true;
    }
    return done;
}
