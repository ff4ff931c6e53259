#pragma once
// The layers of the building's constructions in "HEKITAIK.WK$": one record
// per layer, the layers of one construction (owner FloorID, kind) in
// consecutive records.
#include "design/building/HekitaiData.h"

#include <cstdint>
#include <vector>

// Appends the layers of (owner, kind) found in the open file, scanning from
// record 1; only the first run of records with that key counts. Returns how
// many were appended.
int16_t ReadHekitaiKousei(int16_t fileNo, int16_t owner, int16_t kind, std::vector<KouseiZairyouData>& layers);

// Writes the first count layers at record, record + 1, ..., advancing record.
// Owner 0 with kind 0 instead blanks every record from record to the end of
// the file, which keeps its length.
void WriteHekitaiKousei(int16_t fileNo, int16_t owner, int16_t kind, const std::vector<KouseiZairyouData>& layers,
                        int16_t count, int32_t& record);
