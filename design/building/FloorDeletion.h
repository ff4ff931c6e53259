#pragma once
// Removing a saved floor row's data from the other work files.
#include "design/building/StageMarks.h"

#include <cstdint>

// Blanks the floor's rooms (HEIMENZ1), drawing (HEIMENZ2), and in every plan
// its systems (KEITOU, with every room assignment and shaft cell naming
// them), its room assignments (HEIMENZ3) and cells (HEIMENZ4), and clears the
// installation positions in SYSTEM that stand on that floor. Writes at once,
// stage flags included, and returns the marks the overview's save applies too.
StageMarks DeleteFloorInWorkFiles(int16_t floorId);
