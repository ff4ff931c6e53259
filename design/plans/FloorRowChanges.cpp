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
#include "platform/MessageLists.h"
#include "platform/MessageService.h"

#include <algorithm>
#include <array>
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

namespace {

std::vector<std::string> RoomLines(const std::vector<TickOutOfPlace>& rooms)
{
    std::vector<std::string> lines;
    for (const TickOutOfPlace& t : rooms) lines.push_back(t.Room);
    return lines;
}

}  // namespace

std::vector<TickOutOfPlace> FindTicksOutOfPlace(const DrawnBuilding& before, const std::vector<EmptyCopiedRow>& drawn)
{
    std::vector<TickOutOfPlace> found;
    const DrawnBuilding after = ReadDrawnBuilding();
    for (const DrawnTickChange& c : FollowDrawnTicks(before, after)) {
        // A tick moves where the row now over (or under) the room was drawn from the room's own by this change.
        bool moves = false;
        const std::string words = TickChangeWords(
            c, after,
            [&](int16_t row) {
                return std::any_of(drawn.begin(), drawn.end(),
                                   [&](const EmptyCopiedRow& d) { return d.FloorID == row && d.Source == c.FloorID; });
            },
            moves);
        found.push_back({c.FloorID, c.Slot, c.Label + " (" + words + ")", moves, c.Wanted});
    }
    return found;
}

std::string TicksMoveQuestion(const std::vector<TickOutOfPlace>& rooms)
{
    return "階の構成が変わったため、次の室の屋根・土間床・ピロティは、平面図を複写した階へ移ります。" +
           ListedLines(RoomLines(rooms), "    ") + "\r\n\r\n元の階の室の指定を移しますか? (いいえ: 元の階にも残します)";
}

std::string TicksStandQuestion(const std::vector<TickOutOfPlace>& rooms)
{
    const bool underground = std::any_of(rooms.begin(), rooms.end(),
                                         [](const TickOutOfPlace& t) { return t.Room.find("地下壁") != std::string::npos; });
    return std::string("階の構成が変わったため、次の室の屋根・土間床・ピロティ") + (underground ? "・地下壁" : "") +
           "の指定が、上下の階に描かれた室と合っていません。" + ListedLines(RoomLines(rooms), "    ") +
           "\r\n\r\n描かれた階と場所に合わせて指定し直しますか? (いいえ: 今の指定のままにします)";
}

void SetTicks(const std::vector<TickOutOfPlace>& rooms)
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

std::vector<EmptyCopiedRow> FindEmptyCopiedRows(const std::vector<CopiedFloorRow>& copied)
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
        found.push_back(
            {row, from, GetFloorRangeText(g->FloorFrom, g->FloorTo), GetFloorRangeText(s->FloorFrom, s->FloorTo)});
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
    }
    return drawn;
}

FloorRowFollowUps FollowFloorRowChanges(const std::vector<FloorGroup>& before, const std::vector<CopiedFloorRow>& copied,
                                        const std::string& caption, const DrawnBuilding& drawnBefore)
{
    FloorRowFollowUps done;
    const std::vector<FloorGroup> after = ReadFloorGroups();
    const bool same = std::equal(before.begin(), before.end(), after.begin(), after.end(),
                                 [](const FloorGroup& a, const FloorGroup& b) {
                                     return a.FloorID == b.FloorID && a.FloorFrom == b.FloorFrom && a.FloorTo == b.FloorTo;
                                 });
    if (same) return done;
    done.RowsChanged = true;
    done.Systems = CopyFloorRowSystems(copied);
    done.Assignments = FitRoomSystemsToRows(before);
    // A row made from another starts with an empty plan, which no load counts.
    const std::vector<EmptyCopiedRow> empty = FindEmptyCopiedRows(copied);
    std::vector<EmptyCopiedRow> drawn;
    if (!empty.empty() && MsgBox(CopyRowPlansQuestion(empty), vb::vbYesNo + vb::vbQuestion, caption) == vb::vbYes) {
        drawn = CopyRowPlans(empty);
        done.Plans = !drawn.empty();
    }
    // A plan this change drew takes the ticks drawn at its storeys and places
    // at once; the rest are asked, Enter setting them so.
    std::vector<TickOutOfPlace> fresh, moving, standing;
    for (TickOutOfPlace& t : FindTicksOutOfPlace(drawnBefore, drawn)) {
        const bool copy = std::any_of(drawn.begin(), drawn.end(), [&](const EmptyCopiedRow& d) { return d.FloorID == t.FloorID; });
        (copy ? fresh : t.Moves ? moving : standing).push_back(std::move(t));
    }
    SetTicks(fresh);
    if (!moving.empty() && MsgBox(TicksMoveQuestion(moving), vb::vbYesNo + vb::vbQuestion, caption) == vb::vbYes) {
        SetTicks(moving);
        done.Ticks = true;
    }
    if (!standing.empty() && MsgBox(TicksStandQuestion(standing), vb::vbYesNo + vb::vbQuestion, caption) == vb::vbYes) {
        SetTicks(standing);
        done.Ticks = true;
    }
    return done;
}
