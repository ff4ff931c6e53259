#pragma once
// What the building overview's save does to the floors already drawn when
// its rows changed: a row made by copying another gets that row's systems,
// every room stays on systems its own row's lists offer, and the rooms whose
// roof, slab, pilotis or underground-wall ticks no longer follow the storeys
// and places they were drawn on are found, for the user to have them set so
// in one step.
#include "design/plans/DrawnBuilding.h"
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
};

// An air-conditioned room whose ticks are not those the building drawn so
// gives it (FollowDrawnTicks).
struct TickOutOfPlace {
    int16_t FloorID = 0;
    int Slot = 0;
    // The room and what setting it so does to each tick, where a tick lies
    // on one storey of a multi-storey row with that storey:
    // "2F: [1]教室 (屋根を 3F へ移す)", "2～5F: [1]事務室 (5F の屋根を付ける)".
    std::string Room;
    // Every tick it loses now lies on a row drawn from its own row's plan by
    // this change (the roof over it, the slab or pilotis under it), and it
    // gains none.
    bool Moves = false;
    RoomTicks Set;  // what setting it so gives
};

// The rooms of the building as now stored whose ticks are not those that
// follow from `before`, the building as drawn before this change (its
// deleted rows with the rooms they held); `drawn`: the rows whose source's
// plan was copied onto them by this change.
std::vector<TickOutOfPlace> FindTicksOutOfPlace(const DrawnBuilding& before,
                                                const std::vector<EmptyCopiedRow>& drawn = {});

// The question naming rooms whose ticks move to the rows drawn from theirs;
// Yes, the default, sets them.
std::string TicksMoveQuestion(const std::vector<TickOutOfPlace>& rooms);
// The question naming the other rooms, what each gets as the building drawn
// so; Yes, the default, sets them.
std::string TicksStandQuestion(const std::vector<TickOutOfPlace>& rooms);

// Sets the rooms' ticks as named (the heat load is then stale).
void SetTicks(const std::vector<TickOutOfPlace>& rooms);

// The copied rows (as CopyFloorRowSystems takes them) whose plan holds no
// room or line while the plan of the row they were made from holds rooms;
std::vector<EmptyCopiedRow> FindEmptyCopiedRows(const std::vector<CopiedFloorRow>& copied);

// The offer to copy each source row's plan: the rows, then what the rooms
// of the copy get where a row lacks their systems (as the floor copy says).
std::string CopyRowPlansQuestion(const std::vector<EmptyCopiedRow>& rows);

// The plan editor's floor copy of each source row's plan (walls, rooms,
// texts, the rooms' systems and ticks) onto its row. A work-file failure
// raises VrkError; rows written before it stay.
// Returns the rows drawn (a source whose plan cannot be read gives none).
std::vector<EmptyCopiedRow> CopyRowPlans(const std::vector<EmptyCopiedRow>& rows);

// What FollowFloorRowChanges wrote, for the stage flags it makes stale.
struct FloorRowFollowUps {
    bool RowsChanged = false;  // the rows' storeys differ from those stored before
    bool Systems = false;      // systems of copied rows
    bool Assignments = false;  // rooms moved onto systems their row offers
    bool Plans = false;        // plans copied onto rows made from others
    bool Ticks = false;        // ticks set by the rows' places
};

// After the building overview saved its rows (`before`: the rows stored
// until then; `drawnBefore`: the building as drawn until the window's first
// change, its deleted rows included): the steps above when the rows changed;
// the plans of empty copied rows only after the user said Yes to its
// question (titled `caption`), those plans then taking the ticks drawn at
// their storeys and places; then the ticks that move to the rows drawn from
// theirs, then the others, each question's default setting them as the
// building drawn so has them.
FloorRowFollowUps FollowFloorRowChanges(const std::vector<FloorGroup>& before, const std::vector<CopiedFloorRow>& copied,
                                        const std::string& caption, const DrawnBuilding& drawnBefore);
