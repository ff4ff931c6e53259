#include "design/plans/HeimenzuCopy.h"

#include "base/ByteLength.h"
#include "base/VrkError.h"
#include "core/ProjectFile.h"
#include "core/ShituDetail.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/modVrkBukkenUtilities.h"
#include "core/records/HeimenzuRecords.h"
#include "core/records/SystemRecords.h"
#include "design/plans/FloorGroups.h"
#include "design/plans/HeimenzuCells.h"
#include "design/plans/HeimenzuOption.h"
#include "design/plans/KeitouList.h"
#include "platform/MessageLists.h"
#include "platform/MessageService.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace HR = HeimenzuRecords;

constexpr const char* kRoofShituMessage = "屋上に空調室は設定できません。";

std::string PlanFile(const char* name, int plan)
{
    return App().WorkDir + GetPlanFileName(name, plan);
}

// The roof takes no air-conditioned room: the editor could never open one there.
bool UnsetKuucyouShitu(clsHeimenzuDrawObject& model, PlanCanvas& canvas)
{
    bool unset = false;
    for (int16_t slot = 0; slot <= model.gloShituUBound(); ++slot) {
        if (!model.IsLiveShitu(slot) || model.ShituAt(slot).Type != 0) continue;
        model.SetShitu(canvas, slot, -1, 0, "", -1, "");
        unset = true;
    }
    return unset;
}

// The smallest number of the set above 0; 0 when none.
int16_t First(const std::set<int16_t>& numbers)
{
    return numbers.empty() ? 0 : *numbers.begin();
}

// The entries of the editor's floor list a copy writes, in list order.
std::vector<int16_t> CopyDestinations(const PlanEditorModel& editor, int16_t destFloorId)
{
    std::vector<int16_t> destinations;
    if (destFloorId == kAllFloors) {
        for (std::size_t i = 0; i < editor.Floors.size(); ++i)
            if (static_cast<int>(i) != editor.SelectedFloor && editor.Floors[i].FloorID != 0)
                destinations.push_back(editor.Floors[i].FloorID);
    } else if (destFloorId >= 0 && destFloorId <= kMaxFloorID && destFloorId != editor.CurrentFloorID()) {
        // Never onto the floor shown: its assignments would be written blank.
        destinations.push_back(destFloorId);
    }
    return destinations;
}

std::string FloorLabel(const PlanEditorModel& editor, int16_t floorId)
{
    for (const PlanFloorEntry& f : editor.Floors)
        if (f.FloorID == floorId) return f.Label;
    return std::to_string(floorId);
}

std::optional<KeitouListEntry> FindKey(const std::vector<KeitouListEntry>& entries, int32_t key)
{
    for (const KeitouListEntry& e : entries)
        if (e.Key() == key) return e;
    return std::nullopt;
}

bool SameKind(const KeitouListEntry& a, const KeitouListEntry& b)
{
    return a.NetugenSystemNo == b.NetugenSystemNo && a.KuucyoukiKubun == b.KuucyoukiKubun;
}

// What `offered` holds for the system (floorId, keitouId) of a room copied
// from floor `source` onto `dest`. A system of the source's own row becomes
// the destination's system of the same heat source and unit kind standing
// at the same place among those of its row; any other system (the roof's,
// another row's AC unit, a fixed outdoor-air item) stays where the
// destination's rooms are offered it.
std::optional<KeitouListEntry> Counterpart(const PlanKeitouList& list, const std::vector<KeitouListEntry>& offered,
                                           int source, int dest, int floorId, int keitouId)
{
    if (floorId == source) {
        const std::optional<KeitouListEntry> own = FindKey(list.Systems, MakeLong(int16_t(floorId), int16_t(keitouId)));
        if (own) {
            int rank = 0;
            for (const KeitouListEntry& e : list.Systems) {
                if (e.FloorID != source || !SameKind(e, *own)) continue;
                if (e.KeitouID == own->KeitouID) break;
                ++rank;
            }
            for (const KeitouListEntry& e : list.Systems) {
                if (e.FloorID != dest || !SameKind(e, *own)) continue;
                if (rank-- == 0) {
                    if (const auto there = FindKey(offered, e.Key())) return there;
                    break;
                }
            }
        }
    }
    return FindKey(offered, MakeLong(int16_t(floorId), int16_t(keitouId)));
}

// A system as the room review names it ("[201] FCU ﾒｲﾝ"): no unit name is needed.
std::string SystemText(const KeitouListEntry& e)
{
    std::string text;
    for (char c : RTrim(e.Label))
        if (!(c == ' ' && !text.empty() && text.back() == ' ')) text += c;
    return text;
}

// What the room gets on the destination, in words; empty for no system.
std::string GivenText(const PlanKeitouList& list, const std::vector<FloorGroup>& floors, int dest,
                      const ShituKeitouDefault& given)
{
    if (given.KuucyoukiKeitouID == 0) return {};
    const std::optional<KeitouListEntry> system =
        FindKey(list.Systems, MakeLong(given.KuucyoukiKeitouFloorID, given.KuucyoukiKeitouID));
    if (!system) return {};
    std::string text = SystemText(*system);
    const bool none = given.GaicyoukiKeitouFloorID == 0 && given.GaicyoukiKeitouID == 0;
    if (none && system->KuucyoukiKubun == 1) return text;
    const std::optional<KeitouListEntry> outdoor =
        FindKey(GaicyoukiChoicesFor(list, floors, dest, *system).Items,
                MakeLong(given.GaicyoukiKeitouFloorID, given.GaicyoukiKeitouID));
    if (outdoor) text += "、外気 " + SystemText(*outdoor);
    return text;
}

std::string PlanName(int plan)
{
    static const char* const kDigits[] = {"１", "２", "３"};
    return std::string("プラン") + kDigits[plan - 1];
}

// The building as drawn, the plan shown as the editor holds it.
DrawnBuilding DrawnWithShown(const PlanEditorModel& editor, const clsHeimenzuDrawObject& shown,
                             const std::vector<FloorGroup>& floors)
{
    DrawnBuilding building = ReadDrawnBuilding();
    for (const FloorGroup& g : floors)
        if (g.FloorID != 0 && g.FloorID == editor.CurrentFloorID()) building = WithRow(building, DrawnRowOf(g, shown));
    return building;
}

bool IsDestination(const std::vector<int16_t>& destinations, int16_t floorId)
{
    return std::find(destinations.begin(), destinations.end(), floorId) != destinations.end();
}

// The rooms whose ticks change once the destinations hold the copied rooms:
// those of other rows (covered), and the copies themselves, whose ticks are
// the source's until set by their own storeys: those partly covered, where
// the half of the room the storey above or below takes decides (copied).
void CoveredTicks(const DrawnBuilding& before, const DrawnBuilding& after, const std::vector<int16_t>& destinations,
                  std::vector<CoveredTick>& covered, std::vector<CoveredTick>& copied)
{
    for (const DrawnTickChange& c : FollowDrawnTicks(before, after)) {
        const bool copy = IsDestination(destinations, c.FloorID);
        if (copy && !c.PartlyCovered) continue;
        bool moves = false;
        // A copy's ticks are set where it stands, never moved.
        const std::string words = TickChangeWords(
            c, after, [&](int16_t row) { return !copy && IsDestination(destinations, row); }, moves);
        const bool gains = (c.Wanted.Roof && !c.Now.Roof) || (c.Wanted.Slab && !c.Now.Slab) ||
                           (c.Wanted.Pilotis && !c.Now.Pilotis);
        (copy ? copied : covered).push_back({c.FloorID, c.Slot, c.Label + " (" + words + ")", c.Wanted, gains});
    }
}

void SetRoomTicks(KuucyouShituCommon& c, const RoomTicks& t)
{
    c.YaneFLG.SetInt(t.Roof ? 1 : 0);
    c.DomayukaFLG.SetInt(t.Slab ? 1 : 0);
    c.ChikahekiFLG.SetInt(t.Underground ? 1 : 0);
    c.PirotyFLG.SetInt(t.Pilotis ? 1 : 0);
}

// The rooms' ticks as wanted, in the file, and on the plan shown for its floor's rooms.
void SetTicksDrawn(const std::vector<DrawnTickChange>& changes, int16_t shownFloor, clsHeimenzuDrawObject& shown,
                   PlanCanvas& canvas)
{
    if (changes.empty()) return;
    {
        WorkFileHandle file(App().WorkDir + "HEIMENZ1.WK$", false, ShituRecord::Length);
        for (const DrawnTickChange& t : changes) {
            ShituRecord r;
            GetRecord(file, HR::Shitu(t.FloorID, t.Slot), r);
            if (r.ShituNo.Int() == 0 || r.ShituType.Int() != 0) continue;
            SetRoomTicks(r.KuucyouShitu, t.Wanted);
            PutRecord(file, HR::Shitu(t.FloorID, t.Slot), r);
        }
    }
    // The plan shown is written from the editor when it is left.
    for (const DrawnTickChange& t : changes) {
        const int16_t slot = static_cast<int16_t>(t.Slot);
        if (t.FloorID != shownFloor || slot > shown.gloShituUBound() || !shown.IsLiveShitu(slot)) continue;
        const Shitu room = shown.ShituAt(slot);
        if (room.Type != 0) continue;
        ShituDetail d = modKakukaiHeimenzu::UnpackShituData(room.Detail);
        SetRoomTicks(d.Common, t.Wanted);
        shown.SetShitu(canvas, slot, room.Type, room.TypeID, room.Name, -1, modCalcFuka::RecordToKeyString(d));
    }
}

}  // namespace

FloorCopyPlan PlanFloorCopy(const PlanEditorModel& editor, const clsHeimenzuDrawObject& shown, int16_t destFloorId)
{
    FloorCopyPlan plan;
    plan.Destinations = CopyDestinations(editor, destFloorId);
    if (plan.Destinations.empty()) return plan;
    const int16_t source = editor.CurrentFloorID();
    const std::vector<FloorGroup> floors = ReadFloorGroups();
    // Only the systems' codes and numbers matter here: the lists need no unit names.
    std::array<std::optional<PlanKeitouList>, 3> lists;
    for (int p = 1; p <= 3; ++p)
        if (ExistsPlan(p)) lists[static_cast<size_t>(p - 1)] = ReadPlanKeitouList(p, floors, {}, KeitouLabelForm::RoomReview);
    for (int16_t dest : plan.Destinations) {
        // The roof takes no air-conditioned room.
        if (dest == 0) continue;
        KeptShituKeitou& kept = plan.Kept[dest];
        std::array<ShituKeitouDefault, 3> floorDefaults;
        for (int p = 0; p < 3; ++p)
            if (lists[static_cast<size_t>(p)]) floorDefaults[static_cast<size_t>(p)] = editor.GetDefaultShituKeitou(p + 1, dest);
        for (int16_t slot = 0; slot <= shown.gloShituUBound(); ++slot) {
            if (!shown.IsLiveShitu(slot) || shown.ShituAt(slot).Type != 0) continue;
            const ShituDetail d = modKakukaiHeimenzu::UnpackShituData(shown.ShituAt(slot).Detail);
            for (int p = 0; p < 3; ++p) {
                if (!lists[static_cast<size_t>(p)]) continue;
                const PlanKeitouList& list = *lists[static_cast<size_t>(p)];
                const ShituKeitouDefault room = ShituKeitouOf(d.Plan[p]);
                // A room without a system of its own takes the default, as a new room does.
                if (room.KuucyoukiKeitouID == 0) continue;
                bool whole = false;
                const std::optional<ShituKeitouDefault> k = MapShituKeitou(list, floors, source, dest, room, whole);
                if (k) kept[slot][static_cast<size_t>(p)] = *k;
                if (whole) continue;
                const ShituKeitouDefault given = k ? *k : floorDefaults[static_cast<size_t>(p)];
                plan.Changed.push_back(
                    {FloorLabel(editor, dest), shown.ShituAt(slot).Name, p + 1, GivenText(list, floors, dest, given)});
            }
        }
    }
    // Copied rooms stand on the destinations, the rooms drawn there before gone: the rooms of other
    // rows under (or over) them give up (or take) their roof, slab or pilotis.
    const DrawnBuilding before = DrawnWithShown(editor, shown, floors);
    DrawnBuilding after = before;
    for (const FloorGroup& g : floors)
        if (g.FloorID != 0 && IsDestination(plan.Destinations, g.FloorID)) after = WithRow(after, DrawnRowOf(g, shown));
    CoveredTicks(before, after, plan.Destinations, plan.Covered, plan.Copied);
    return plan;
}

std::optional<ShituKeitouDefault> MapShituKeitou(const PlanKeitouList& list, const std::vector<FloorGroup>& floors,
                                                 int source, int dest, const ShituKeitouDefault& room, bool& whole)
{
    whole = false;
    const std::optional<KeitouListEntry> system = Counterpart(list, KuucyoukiChoices(list, floors, dest), source, dest,
                                                              room.KuucyoukiKeitouFloorID, room.KuucyoukiKeitouID);
    if (!system) return std::nullopt;
    ShituKeitouDefault kept = room;
    kept.KuucyoukiKeitouFloorID = system->FloorID;
    kept.KuucyoukiKeitouID = system->KeitouID;
    const GaicyoukiChoices air = GaicyoukiChoicesFor(list, floors, dest, *system);
    std::optional<KeitouListEntry> outdoor =
        Counterpart(list, air.Items, source, dest, room.GaicyoukiKeitouFloorID, room.GaicyoukiKeitouID);
    whole = outdoor.has_value();
    // A row with an outdoor-air unit of its own gives the room that unit.
    if (!outdoor)
        for (const KeitouListEntry& e : air.Items)
            if (!e.Fixed && e.FloorID == dest && e.KuucyoukiKubun == 3) {
                outdoor = e;
                break;
            }
    if (!outdoor && !air.Items.empty()) outdoor = air.Items.front();
    kept.GaicyoukiKeitouFloorID = outdoor ? outdoor->FloorID : 0;
    kept.GaicyoukiKeitouID = outdoor ? outdoor->KeitouID : 0;
    return kept;
}

std::string FloorCopyQuestion(const FloorCopyPlan& plan)
{
    std::string text = kCopyAskMessage + FloorCopyChanges(plan);
    std::vector<std::string> covered, uncovered;
    for (const CoveredTick& t : plan.Covered) (t.Gains ? uncovered : covered).push_back(t.Room);
    if (!covered.empty())
        text += "\r\n\r\n次の室は複写先の階が上または下に重なるため、屋根・土間床の指定を外します。" +
                ListedLines(covered, "    ");
    if (!uncovered.empty())
        text += "\r\n\r\n次の室は複写先の階の室が上または下になくなるため、屋根・土間床・ピロティを付けます。" +
                ListedLines(uncovered, "    ");
    std::vector<std::string> copied;
    for (const CoveredTick& t : plan.Copied) copied.push_back(t.Room);
    if (!copied.empty())
        text += "\r\n\r\n複写した次の室は上または下の階と一部だけ重なります。屋根・土間床・ピロティは、その階の室が"
                "室の半分以上を覆う側で外し、半分未満の側で付けます。" +
                ListedLines(copied, "    ");
    return text;
}

std::string FloorCopyChanges(const FloorCopyPlan& plan)
{
    std::string text;
    std::vector<std::string> given, none;
    for (const FloorCopyChange& c : plan.Changed) {
        const std::string room = c.FloorLabel + ": " + c.ShituName + " (" + PlanName(c.Plan) + ")";
        if (c.Given.empty()) none.push_back(room);
        else given.push_back(room + " → " + c.Given);
    }
    if (!given.empty())
        text += "\r\n\r\n次の室は複写先の階に同じ系統がないため、その階の次の系統になります。" + ListedLines(given, "    ");
    if (!none.empty())
        text += "\r\n\r\n次の室は複写先の階に空調系統がないため、空調系統が設定されません。" + ListedLines(none, "    ");
    return text;
}

void CopyHeimenzu(PlanEditorModel& editor, clsHeimenzuDrawObject& shown, PlanCanvas& canvas,
                  const HeimenzuOption& option, int16_t destFloorId, bool cover)
{
    // Read before anything is written: the rooms' systems as the plan shown holds them.
    const FloorCopyPlan plan = PlanFloorCopy(editor, shown, destFloorId);
    if (plan.Destinations.empty()) return;

    BusyCursor busy;
    const std::vector<FloorGroup> floors = ReadFloorGroups();
    const DrawnBuilding before = DrawnWithShown(editor, shown, floors);
    // The copy is prepared once, on the first destination: written with blank
    // system assignments, read back as the files hold it, and given the wall
    // lengths of its own geometry.
    const int16_t first = plan.Destinations.front();
    shown.WriteHeimenzu(first, true);
    clsHeimenzuDrawObject copy;
    std::string message;
    if (copy.ReadHeimenzu(first, message) != HeimenzuReadResult::Ok) throw VrkError(message);
    ApplyTextFont(option, copy);
    RefreshRoomValues(copy);
    const bool roofUnset = first == 0 && UnsetKuucyouShitu(copy, canvas);
    for (int16_t floorId : plan.Destinations) {
        copy.WriteHeimenzu(floorId, true);
        const auto kept = plan.Kept.find(floorId);
        InitCopiedFloorKeitou(editor, floorId, kept == plan.Kept.end() ? KeptShituKeitou{} : kept->second);
    }
    // The copies take the ticks drawn at their storeys and places; the rooms they cover or uncover follow.
    std::vector<DrawnTickChange> ticks;
    for (const DrawnTickChange& c : FollowDrawnTicks(before, DrawnWithShown(editor, shown, floors)))
        if (cover || IsDestination(plan.Destinations, c.FloorID)) ticks.push_back(c);
    SetTicksDrawn(ticks, editor.CurrentFloorID(), shown, canvas);
    if (roofUnset) MsgBox(kRoofShituMessage, vb::vbInformation, PlanEditorModel::kCaption);
}

void InitCopiedFloorKeitou(const PlanEditorModel& editor, int16_t floorId, const KeptShituKeitou& kept)
{
    if (floorId < 0 || floorId > kMaxFloorID) return;
    for (int plan = 1; plan <= 3; ++plan) {
        if (!ExistsPlan(plan)) continue;
        const ShituKeitouDefault floorDefault = editor.GetDefaultShituKeitou(plan, floorId);
        std::set<int16_t> kikaishitu, shaft;
        {
            WorkFileHandle rooms(App().WorkDir + "HEIMENZ1.WK$", true, ShituRecord::Length);
            WorkFileHandle assignments(PlanFile("HEIMENZ3.WK", plan), false, KuucyouShituPlan::Length);
            for (int n = 0; n < HR::RoomsPerFloor; ++n) {
                ShituRecord r;
                GetRecord(rooms, HR::Shitu(floorId, n), r);
                if (r.ShituNo.Int() == 0) break;
                const int type = r.ShituType.Int();
                if (type == 0) {
                    KuucyouShituPlan p;
                    GetRecord(assignments, HR::Shitu(floorId, n), p);
                    const auto own = kept.find(static_cast<int16_t>(r.ShituNo.Int() - 1));
                    const ShituKeitouDefault d =
                        own != kept.end() && own->second[static_cast<size_t>(plan - 1)]
                            ? *own->second[static_cast<size_t>(plan - 1)]
                            : floorDefault;
                    SetShituKeitou(p, d);
                    PutRecord(assignments, HR::Shitu(floorId, n), p);
                } else if ((type == 1 || type == 2) && r.TypeID.Int() > 0) {
                    (type == 1 ? kikaishitu : shaft).insert(static_cast<int16_t>(r.TypeID.Int()));
                }
            }
        }
        const int16_t firstKikaishitu = First(kikaishitu);
        const int16_t firstShaft = First(shaft);
        {
            WorkFileHandle file(PlanFile("KEITOU.WK", plan), false, KeitouRecord::Length);
            for (int k = 0; k < SystemRecords::KeitouPerFloor; ++k) {
                KeitouRecord r;
                GetRecord(file, SystemRecords::Keitou(floorId, k), r);
                if (r.KeitouID.Int() == 0) break;
                if (!IsValidKeitou(r)) continue;
                heimenzucells::SetCellNumber(r.KikaishituNo, r.KuucyoukiKubun.Int() == 2 ? 0 : firstKikaishitu);
                heimenzucells::SetCellNumber(r.ShaftNo, firstShaft);
                PutRecord(file, SystemRecords::Keitou(floorId, k), r);
            }
        }
        // The floor's cells must not name a machine room or shaft the copied
        // plan lacks: the rule above, for the heat sources and the ducts.
        const std::string cellsPath = PlanFile("HEIMENZ4.WK", plan);
        if (!std::filesystem::exists(cellsPath)) continue;
        WorkFileHandle cells(cellsPath, false, HeimenzuFloorRecord::Length);
        HeimenzuFloorRecord r;
        GetRecord(cells, HR::Floor(floorId), r);
        for (int s = 0; s < 2; ++s)
            for (int h = 0; h < 2; ++h) {
                const int16_t n = heimenzucells::KikaishituNo(r, s, h);
                if (n > 0 && !kikaishitu.count(n)) heimenzucells::SetKikaishituNo(r, s, h, firstKikaishitu);
            }
        for (int f = 0; f <= kMaxFloorID; ++f)
            for (int k = 1; k <= kMaxKeitouID; ++k) {
                const int16_t n = heimenzucells::ShaftNo(r, f, k);
                if (n > 0 && !shaft.count(n)) heimenzucells::SetShaftNo(r, f, k, firstShaft);
            }
        PutRecord(cells, HR::Floor(floorId), r);
    }
}

void SetDefaultRefFloor(PlanEditorModel& editor)
{
    const int next = editor.SelectedFloor + 1;
    editor.RefFloorIndex = next < static_cast<int>(editor.Floors.size()) ? next : editor.SelectedFloor;
}
