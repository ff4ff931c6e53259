#pragma once
// Where a floor row stands in the building and the room ticks that follow
// from it: the lowest row stands on the ground, the highest carries the
// roof, a row below ground has underground walls. The floor copy ticks the
// rooms it writes so, and the building overview offers the same when the
// rows change under rooms already drawn.
#include "design/plans/FloorGroups.h"

#include <cstdint>
#include <vector>

struct KuucyouShituCommon;

struct RowPlace {
    bool Lowest = false, Highest = false, Underground = false;
    friend bool operator==(const RowPlace&, const RowPlace&) = default;
};

// The place of the row among the building's rows (the roof group is no
// row); all false when no row has the FloorID.
RowPlace PlaceOf(const std::vector<FloorGroup>& floors, int16_t floorId);

// True when the air-conditioned room's roof, slab-on-ground and
// underground-wall ticks are those its row's place gives.
bool TicksFitPlace(const KuucyouShituCommon& room, const RowPlace& place);

// Sets those ticks by the place (and clears the tick each of them excludes
// in the room dialog). A room without outer walls has no slab-on-ground
// perimeter, nor underground walls without exterior ones.
void TickByPlace(KuucyouShituCommon& room, const RowPlace& place);

// The rows of `floors` whose plan holds a room (`rooms`: the open room file,
// "HEIMENZ1.WK$"): the building as it stands, whose roof lies on the top
// storey of these rows and whose slab under the lowest.
std::vector<FloorGroup> RowsWithRooms(const std::vector<FloorGroup>& floors, int16_t rooms);
