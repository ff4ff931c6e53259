#pragma once
// The building overview's change marks and the stage flags of the project
// header that they set back to "0". Flags 4 and 6 are never reset from here.
#include "core/records/BukkenHeaderRecord.h"

struct StageMarks {
    bool ResetNetugen = false;      // storeys or a heat-source position: flags 1 and 3
    bool ResetKuucyou = false;      // a unit position: flags 2 and 3
    bool ResetNetuFuka = false;     // a heat-load input: flag 3
    bool ResetInitialCost = false;  // the floor area: flag 5
};

void ResetStageFlags(BukkenHeaderRecord& header, const StageMarks& marks);
// Reads WorkDir's header work file, resets the flags the marks make stale and
// writes it back (unchanged bytes are not rewritten).
void WriteStageMarks(const StageMarks& marks);
