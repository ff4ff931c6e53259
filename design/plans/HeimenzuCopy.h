#pragma once
// Floor copy and reference floor: writing the plan shown onto other floors,
// giving a copied floor its own default systems, machine rooms and shafts,
// and the reference floor that follows a floor change. Plain C++.
#include "design/plans/DrawnBuilding.h"
#include "design/plans/FloorGroups.h"
#include "design/plans/KeitouList.h"
#include "design/plans/PlanEditorModel.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct HeimenzuOption;

// The entry of "(All)" in the copy dialog's list.
inline constexpr int16_t kAllFloors = -1;
inline constexpr const char* kCopyAskMessage = "平面図の複写を実行します。\r\nよろしいですか?";

// Per room slot of the plan shown, per plan 1 to 3 ([0] to [2]): the systems
// the copied room keeps on one destination; none takes the floor's default.
using KeptShituKeitou = std::map<int16_t, std::array<std::optional<ShituKeitouDefault>, 3>>;

// A copied room whose systems of a plan the destination does not have, and
// what it gets there: the floor's default systems, or, when only its
// outdoor-air system is missing, the row's own outdoor-air unit (else the
// first the room dialog offers). Given is empty when the room is left
// without a system.
struct FloorCopyChange {
    std::string FloorLabel;
    std::string ShituName;
    int Plan = 0;
    std::string Given;
};

// A room of another row whose roof, slab or pilotis the copy covers (a
// copied room now stands over or under it at its place) or uncovers (the
// destination's room there is replaced by none).
struct CoveredTick {
    int16_t FloorID = 0;
    int Slot = 0;
    std::string Room;  // "2～3F: [1]室1 (屋根を 4F へ移す)"
    RoomTicks Set;     // what it gets
    bool Gains = false;
};

// What a copy of the plan shown onto destFloorId (kAllFloors: every other
// floor but the roof) will do to the air-conditioned rooms: the systems each
// gets per destination, and the rooms that do not keep theirs.
struct FloorCopyPlan {
    std::vector<int16_t> Destinations;
    std::map<int16_t, KeptShituKeitou> Kept;  // by destination FloorID
    std::vector<FloorCopyChange> Changed;     // by destination, then room
    std::vector<CoveredTick> Covered;          // the rooms of other rows whose ticks the copy changes
    std::vector<CoveredTick> Copied;           // the partly covered copies their storeys give other ticks than the source's
};
FloorCopyPlan PlanFloorCopy(const PlanEditorModel& editor, const clsHeimenzuDrawObject& shown, int16_t destFloorId);

// A room's systems of one plan as floor `dest` offers them to a room coming
// from floor `source`: a system of the source's own row becomes the
// destination's of the same heat source and unit kind at the same place
// among its row's, any other stays where it is offered; none when the
// destination has no counterpart of the room's system. The outdoor-air
// system follows the same way, else the row's own outdoor-air unit, else
// the first offered; `whole` tells whether it was kept.
std::optional<ShituKeitouDefault> MapShituKeitou(const PlanKeitouList& list, const std::vector<FloorGroup>& floors,
                                                 int source, int dest, const ShituKeitouDefault& room, bool& whole);

// The copy's question, followed by the rooms that do not keep their systems
// with what each gets, those left without a system (FloorCopyChanges), the
// rooms of other rows whose roof, slab or pilotis the copy moves, and the
// copied rooms partly under (or over) the destination's storeys that those
// give other ticks than the source's.
std::string FloorCopyQuestion(const FloorCopyPlan& plan);
std::string FloorCopyChanges(const FloorCopyPlan& plan);

// Writes the editor's plan shown onto floor destFloorId, or with kAllFloors
// onto every entry of the editor's floor list but the one shown and the roof,
// with blank system assignments; then gives each destination its wall
// lengths, its rooms their own systems where the destination has them and
// the floor's defaults elsewhere (PlanFloorCopy), and the roof, slab,
// pilotis and underground-wall ticks drawn at the destination's storeys and
// places (FollowDrawnTicks, the destination's earlier rooms as drawn). Onto
// the roof the air-conditioned rooms are written unset, and that is said
// once. With `cover`, the rooms of other rows the copy covers or uncovers
// (FloorCopyPlan::Covered) are set so, on the plan shown too; otherwise the
// plan shown and its floor are not changed. The first work-file failure
// raises VrkError with the message to show; floors written before it stay.
void CopyHeimenzu(PlanEditorModel& editor, clsHeimenzuDrawObject& shown, PlanCanvas& canvas,
                  const HeimenzuOption& option, int16_t destFloorId, bool cover = true);

// For every existing plan: the floor's stored air-conditioned rooms get the
// systems `kept` names for their slot, the others the floor's default
// systems; the floor's systems the floor's first machine room (none
// for distributed units) and first shaft, and its machine-room and duct
// cells that name a room the floor lacks take that first room (0 when none).
void InitCopiedFloorKeitou(const PlanEditorModel& editor, int16_t floorId, const KeptShituKeitou& kept = {});

// The reference floor becomes the entry after the floor shown, or the floor
// shown itself on the last entry (which draws nothing). RefDraw is kept.
void SetDefaultRefFloor(PlanEditorModel& editor);
