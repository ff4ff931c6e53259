#pragma once
// What the building overview's save does to the floors already drawn when
// its rows changed: a row made by copying another gets that row's systems,
// every room stays on systems its own row's lists offer, and the rooms whose
// roof, slab-on-ground or underground-wall ticks no longer fit their row's
// place are found, for the user to have them set by the place in one step.
#include "design/plans/FloorGroups.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A row the building overview's save gave a floor ID (first), and the saved
// row it was copied from (second).
using CopiedFloorRow = std::pair<int16_t, int16_t>;

// Gives each new row, in every existing plan, the systems of the row it was
// copied from: the same IDs, names, kinds and piping system, the outdoor-air
// providers of the copied row becoming the new row's own, no machine room
// or shaft yet (the floor has no rooms). A row that already has systems is
// left alone. True when a system was written.
bool CopyFloorRowSystems(const std::vector<CopiedFloorRow>& copied);

// Every air-conditioned room whose system or outdoor-air system of a plan
// its own row's lists offered under the rows `before` but no longer do gets
// the counterpart its row has (as the floor copy maps systems), else the
// row's default systems. True when an assignment was written.
bool FitRoomSystemsToRows(const std::vector<FloorGroup>& before);

// A row made by copying or splitting another whose plan is still empty,
// with the row it was made from, whose plan the user may have copied to it.
struct EmptyCopiedRow {
    int16_t FloorID = 0;
    int16_t Source = 0;
    std::string Label;        // "6F"
    std::string SourceLabel;  // "2～5F"
    // The row holds the storey that was the source's lowest among the rows
    // before the save, over which the source's pilotis lies.
    bool Pilotis = true;
};

// The roof, slab-on-ground, underground-wall and pilotis ticks a room is to get.
struct RoomTicks {
    bool Roof = false, Slab = false, Underground = false, Pilotis = false;
};

// An air-conditioned room whose ticks no longer fit its row's place.
struct TickOutOfPlace {
    int16_t FloorID = 0;
    int Slot = 0;
    // The room and what setting it by its place does to each tick, where a
    // tick lies on one storey of a multi-storey row with that storey:
    // "2F: [1]教室 (屋根を 3F へ移す)", "2～4F: [1]教室 (4F の屋根を外す)".
    std::string Room;
    // Its pilotis lies under a storey split off its row into another.
    bool ClearPilotis = false;
    // Every tick it loses now lies on a row drawn from its own row's plan by
    // this change (the roof with the top storey, the slab and the pilotis
    // with the lowest), and it gains none: set by the place, the building
    // stays as drawn.
    bool Moves = false;
    // Set so, the building stands as it will: the roof on the top storey
    // and the slab (or the pilotis) under the lowest among the rows that
    // hold rooms. False: the ticks fit the place of an empty row (a
    // penthouse row, a copy declined) and are kept unless the user says so.
    bool Stands = false;
    RoomTicks Set;  // what setting it by its place gives
};

// The rooms of the rows whose place among the rows, or among the rows that
// hold rooms, differs between `before` and the rows now stored (or that are
// new), whose ticks do not fit it; and the rooms with a pilotis of a row
// whose lowest storey was split off into another row (the pilotis lies under
// that storey). `drawn`: the rows whose source's plan was copied onto them
// by this change; `deletedWithRooms`: the rows of `before` deleted by it
// whose plans held rooms until then.
std::vector<TickOutOfPlace> FindTicksOutOfPlace(const std::vector<FloorGroup>& before,
                                                const std::vector<EmptyCopiedRow>& drawn = {},
                                                const std::vector<int16_t>& deletedWithRooms = {});

// The question naming rooms whose ticks do not all move; Yes sets them by
// the place, the default (No) keeps them as drawn.
std::string TicksOutOfPlaceQuestion(const std::vector<TickOutOfPlace>& rooms);
// The question naming rooms whose ticks, set by the place, give the building
// as it will stand (a roof on the new top storey after the top row went);
// Yes, the default, sets them.
std::string TicksStandQuestion(const std::vector<TickOutOfPlace>& rooms);
// The question naming rooms whose ticks move to the rows drawn from theirs;
// Yes, the default, sets them by the place.
std::string TicksMoveQuestion(const std::vector<TickOutOfPlace>& rooms);

// Sets the rooms' ticks by their row's place (the heat load is then stale).
void SetTicksByPlace(const std::vector<TickOutOfPlace>& rooms);

// The copied rows (as CopyFloorRowSystems takes them) whose plan holds no
// room or line while the plan of the row they were made from holds rooms;
// `before`: the rows stored until the save.
std::vector<EmptyCopiedRow> FindEmptyCopiedRows(const std::vector<CopiedFloorRow>& copied,
                                                const std::vector<FloorGroup>& before);

// The offer to copy each source row's plan: the rows, then what the rooms
// of the copy get where a row lacks their systems (as the floor copy says).
std::string CopyRowPlansQuestion(const std::vector<EmptyCopiedRow>& rows);

// The plan editor's floor copy of each source row's plan (walls, rooms,
// texts, the rooms' systems, their ticks by the new row's place) onto its
// row; a row that does not stand over the source's pilotis gets none. A work-file failure raises VrkError; rows written before it stay.
// Returns the rows drawn (a source whose plan cannot be read gives none).
std::vector<EmptyCopiedRow> CopyRowPlans(const std::vector<EmptyCopiedRow>& rows);

// What FollowFloorRowChanges wrote, for the stage flags it makes stale.
struct FloorRowFollowUps {
    bool Systems = false;      // systems of copied rows
    bool Assignments = false;  // rooms moved onto systems their row offers
    bool Plans = false;        // plans copied onto rows made from others
    bool Ticks = false;        // ticks set by the rows' places
};

// After the building overview saved its rows (`before`: the rows stored
// until then): the steps above when the rows changed; the plans of empty
// copied rows and the ticks each only after the user said Yes to its
// question (titled `caption`): first the ticks that move to the rows drawn
// from theirs, then those that give the building as it will stand, then the
// rest, each question defaulting to the building as it will stand.
// `deletedWithRooms`: the rows of `before` deleted whose plans held rooms.
FloorRowFollowUps FollowFloorRowChanges(const std::vector<FloorGroup>& before, const std::vector<CopiedFloorRow>& copied,
                                        const std::string& caption, const std::vector<int16_t>& deletedWithRooms = {});
