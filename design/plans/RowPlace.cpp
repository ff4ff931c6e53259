/*
 * Turns a floor row's position among the building's rows into a room's roof, slab and underground
 * ticks. PlaceOf finds the position, and TicksOf combines it with the room's stored wall lengths.
 * The check and the write both go through TicksOf, so a room just ticked passes the check; the
 * wall lengths must be in the room before either is called.
 */
#include "design/plans/RowPlace.h"

#include "core/FloorList.h"
#include "core/modFileBukken.h"
#include "core/records/HeimenzuRecords.h"

#include <algorithm>

namespace {

struct Ticks {
    bool Roof = false, Slab = false, Underground = false;
};

Ticks TicksOf(const KuucyouShituCommon& room, const RowPlace& place)
{
    double exterior = 0, all = 0;
    for (int g = 0; g < 2; ++g)
        for (const auto& length : room.HekiNagasa[g]) {
            all += length.Value();
            if (g == 0) exterior += length.Value();
        }
    Ticks t;
    t.Roof = place.Highest;
    // Courtyard walls (group 1) count here too, while underground walls need a length in group 0.
    t.Slab = place.Lowest && all > 0;
    // Under a roof the room dialog offers no underground walls.
    t.Underground = place.Underground && !t.Roof && exterior > 0;
    return t;
}

}  // namespace

RowPlace PlaceOf(const std::vector<FloorGroup>& floors, int16_t floorId)
{
    int lowest = 0, highest = 0;
    bool any = false;
    for (const FloorGroup& g : floors) {
        if (g.FloorID == 0) continue;
        // The two ends may come in either order. Rows -1 to -1, 1 to 3 and 4 to 4 give lowest -1
        // and highest 4.
        const int low = std::min(g.FloorFrom, g.FloorTo), high = std::max(g.FloorFrom, g.FloorTo);
        lowest = any ? std::min(lowest, low) : low;
        highest = any ? std::max(highest, high) : high;
        any = true;
    }
    RowPlace place;
    for (const FloorGroup& g : floors) {
        if (g.FloorID != floorId || floorId == 0) continue;
        place.Lowest = std::min(g.FloorFrom, g.FloorTo) == lowest;
        place.Highest = std::max(g.FloorFrom, g.FloorTo) == highest;
        // Even the upper end must be below zero: a row from -1 to 2 is not underground.
        place.Underground = std::max(g.FloorFrom, g.FloorTo) < 0;
    }
    return place;
}

bool TicksFitPlace(const KuucyouShituCommon& room, const RowPlace& place)
{
    const Ticks t = TicksOf(room, place);
    // An underground wall where the row is not below ground may be the
    // user's own (a slope); only a missing one counts against the place.
    return (room.YaneFLG.Int() != 0) == t.Roof && (room.DomayukaFLG.Int() != 0) == t.Slab &&
           (!t.Underground || room.ChikahekiFLG.Int() != 0) && !(t.Roof && room.ChikahekiFLG.Int() != 0);
}

void TickByPlace(KuucyouShituCommon& room, const RowPlace& place)
{
    const Ticks t = TicksOf(room, place);
    room.YaneFLG.SetInt(t.Roof ? 1 : 0);
    // With neither a roof nor an underground place the tick stays as it was, which TicksFitPlace
    // accepts.
    if (t.Roof) room.ChikahekiFLG.SetInt(0);
    if (t.Underground) room.ChikahekiFLG.SetInt(1);
    room.DomayukaFLG.SetInt(t.Slab ? 1 : 0);
    if (t.Slab) room.PirotyFLG.SetInt(0);
}

std::vector<FloorGroup> RowsWithRooms(const std::vector<FloorGroup>& floors, int16_t rooms)
{
    std::vector<FloorGroup> standing;
    for (const FloorGroup& g : floors)
        if (FloorHoldsRooms(rooms, g.FloorID)) standing.push_back(g);
    return standing;
}
