#pragma once
// The floor rows of "TATEMONO.WK$" as every window sees them: records 2 to
// 21 in order, ended by the first row whose FloorID reads 0; a row without a
// first storey is no floor and is left out.
#include "core/records/TatemonoRecords.h"

#include <cstdint>
#include <vector>

struct FloorListEntry {
    int32_t RecordNo = 0;  // 2 to 21
    TatemonoFloorRecord Record;
};

// From the open TATEMONO file.
std::vector<FloorListEntry> ReadFloorList(int16_t fileNo);
// From WorkDir's "TATEMONO.WK$" (none when the file does not exist yet).
std::vector<FloorListEntry> ReadFloorList();
