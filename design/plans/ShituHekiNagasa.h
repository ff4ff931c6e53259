#pragma once
// Wall lengths of a room by plan orientation: the lengths that face outside
// (group 0) or a courtyard (group 1), orientation 0 up, 1 right, 2 down,
// 3 left on the drawing, and the partitions towards unset rooms, machine
// rooms and shafts; metres with one decimal. A wall is what lies beyond it:
// the room its line is shared with, or, where a line has no room beyond
// (an earlier release drew each room with lines of its own), the rooms whose
// own lines run along it there; only what has nothing beyond faces outside.
#include "design/plans/clsHeimenzuDrawObject.h"

#include <memory>

struct ShituHekiNagasa {
    double HekiNagasa[4][2] = {};  // (orientation k, group g)
    double ShikiriNagasa = 0;
    // False where the lines cannot tell what lies beyond a wall (another
    // room's lines run inside this room): the lengths are then not to be
    // offered or stored over what the room holds.
    bool Known = true;
};

// The floor's room outlines, read at the first wall that needs them and kept
// for the other rooms of one pass over the floor (their lines must not change
// meanwhile): a border room looks along every other room's lines.
class FloorOutlines {
public:
    FloorOutlines();
    ~FloorOutlines();
    FloorOutlines(const FloorOutlines&) = delete;
    FloorOutlines& operator=(const FloorOutlines&) = delete;
    struct Rooms;
    std::unique_ptr<Rooms> rooms;
};

ShituHekiNagasa GetShituHekiNagasa(const clsHeimenzuDrawObject& plan, int16_t room);
ShituHekiNagasa GetShituHekiNagasa(const clsHeimenzuDrawObject& plan, int16_t room, FloorOutlines& outlines);

// A length in mm as stored: whole millimetres (halves to even), then metres
// with one decimal.
double HekiNagasaMeters(double mm);
