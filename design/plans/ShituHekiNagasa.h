#pragma once
// Wall lengths of a room by plan orientation: the lengths that face outside
// (group 0) or a courtyard (group 1), orientation 0 up, 1 right, 2 down,
// 3 left on the drawing, and the partitions towards unset rooms, machine
// rooms and shafts; metres with one decimal.
#include "design/plans/clsHeimenzuDrawObject.h"

struct ShituHekiNagasa {
    double HekiNagasa[4][2] = {};  // (orientation k, group g)
    double ShikiriNagasa = 0;
};

ShituHekiNagasa GetShituHekiNagasa(const clsHeimenzuDrawObject& plan, int16_t room);

// A length in mm as stored: whole millimetres (halves to even), then metres
// with one decimal.
double HekiNagasaMeters(double mm);
