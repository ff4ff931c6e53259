#pragma once
// Checked access to the machine-room and shaft cells of a floor's
// "HEIMENZ4.WK<plan>" record and to a system's machine-room and shaft
// numbers. A cell holds a room number; blank, "-" and 0 all read as none (0).
// A cell named by numbers outside their ranges reads as none and is never
// written.
#include "core/records/HeimenzuRecords.h"
#include "core/records/SystemRecords.h"

#include <cstdint>

namespace heimenzucells {

// The number a 3-byte cell reads as; 0 for none or anything below 1.
int16_t CellNumber(const Field<3>& cell);
// The number right-aligned in the cell (0 written as "  0"); false and
// nothing written outside 0 to 999.
bool SetCellNumber(Field<3>& cell, int number);

// Heat-source system s (0 main, 1 sub), source h (0 cooling, 1 heating).
int16_t KikaishituNo(const HeimenzuFloorRecord& r, int s, int h);
bool SetKikaishituNo(HeimenzuFloorRecord& r, int s, int h, int number);
// The duct of system (floorId 0 to 20, keitouId 1 to 10) on this record's floor.
int16_t ShaftNo(const HeimenzuFloorRecord& r, int floorId, int keitouId);
bool SetShaftNo(HeimenzuFloorRecord& r, int floorId, int keitouId, int number);

}  // namespace heimenzucells
