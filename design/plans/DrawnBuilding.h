#pragma once
// The building as drawn, storey by storey: each floor row's rooms at their
// places on the plan (their outlines) with their roof, slab, pilotis and
// underground-wall ticks. A roof tick speaks of its row's top storey and a
// slab or pilotis tick of its lowest, at the room's place; storeys of rows
// without rooms are no storeys of the building as drawn.
//
// When the rows or a row's plan change, each room's ticks follow from its
// own outline against the storeys drawn next above and below it: covered
// where their rooms take half its area or more. The roof where the storey
// above does not cover it; where the storey below does not, the slab under
// storey 1, a basement or the lowest storey drawn, a pilotis under a higher
// storey. A room keeps a tick drawn on itself (the same outline at the same
// storey) while what covers it is unchanged, or while it stays partly
// covered on the same side of half; a room that only stood at another's
// place takes nothing of that room's. Plain C++.
#include "core/PlanGeometry.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class clsHeimenzuDrawObject;
struct FloorGroup;
struct KuucyouShituCommon;

// The roof, slab-on-ground, underground-wall and pilotis ticks of a room.
struct RoomTicks {
    bool Roof = false, Slab = false, Underground = false, Pilotis = false;
    friend bool operator==(const RoomTicks&, const RoomTicks&) = default;
};

struct DrawnRoom {
    int Slot = 0;                    // in the row's block of rooms
    int16_t Type = -1;               // as the room record: 0 air-conditioned, 4 a courtyard, …
    std::string Label;               // "[1]事務室"
    std::vector<PlanPoint> Outline;  // its corners in order; empty where the plan gives none
    double Area = 0;                 // mm² the outline encloses
    bool Walls = false;              // some wall length: a slab on ground has a perimeter
    bool OuterWalls = false;         // exterior walls, which a storey below ground has in the soil
    RoomTicks Ticks;
};

struct DrawnRow {
    int16_t FloorID = 0;
    int16_t Lowest = 0, Top = 0;  // its storeys
    std::vector<DrawnRoom> Rooms;
};

using DrawnBuilding = std::vector<DrawnRow>;

// A room of a row with its record's settings (`c`, air-conditioned rooms
// only) and the outline of its place.
DrawnRoom MakeDrawnRoom(int slot, int shituNo, const std::string& name, int16_t type, const KuucyouShituCommon& c,
                        std::vector<PlanPoint> outline);

// The floor rows of "TATEMONO.WK$" with their rooms from "HEIMENZ1.WK$" and
// "HEIMENZ2.WK$" in WorkDir. A room whose outline the lines do not close has
// none (its place is then its slot). A file that cannot be read raises VrkError.
DrawnBuilding ReadDrawnBuilding();
// The rooms of a floor row as the plan editor holds them (the plan shown).
DrawnRow DrawnRowOf(const FloorGroup& row, const clsHeimenzuDrawObject& plan);

// An air-conditioned room of the building whose ticks are not those the
// building drawn so gives it.
struct DrawnTickChange {
    int16_t FloorID = 0;
    int Slot = 0;
    std::string Label;  // "2～5F: [1]事務室"
    int16_t Lowest = 0, Top = 0;
    RoomTicks Now, Wanted;
    // The rows of the storeys drawn next above and below the room's row (0: none).
    int16_t Above = 0, Below = 0;
    // Some of the room's place, not all, lies under the storey drawn above or over the one below.
    bool PartlyCovered = false;
};

// The rooms of `after` whose ticks differ from those that follow from their
// outlines and from what `before` drew on them (see the top of this file),
// in the building's order, top down.
std::vector<DrawnTickChange> FollowDrawnTicks(const DrawnBuilding& before, const DrawnBuilding& after);

// What setting the room's ticks as wanted does, tick by tick, where a tick
// lies on one storey of a multi-storey row with that storey: "5F の屋根を付ける",
// "4F の屋根を外す", or "屋根を 5F へ移す" where the row now over the room
// (under it, for a slab or pilotis) is one `takesIt` names; `moves`: every
// tick lost goes so and none is gained.
std::string TickChangeWords(const DrawnTickChange& change, const DrawnBuilding& after,
                            const std::function<bool(int16_t)>& takesIt, bool& moves);

// `building` with the row's rooms as `row` holds them (the row added when
// the building lacks it).
DrawnBuilding WithRow(DrawnBuilding building, const DrawnRow& row);

// The storey text of the row holding a storey: "5F", "2～4F"; empty when none.
std::string RowLabel(const DrawnBuilding& building, int16_t floorId);
