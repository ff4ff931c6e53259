/*
 * Tests the indices of a machine-room or duct cell before the record is touched, then converts
 * between the cell's text and a number. A failed test gives 0 from the getters and false from the
 * setters, so a false can mean a bad index as well as a bad number.
 */
#include "design/plans/HeimenzuCells.h"

#include "design/plans/FloorGroups.h"
#include "design/plans/KeitouList.h"

namespace heimenzucells {

namespace {

bool HeatSourceCell(int s, int h)
{
    return s >= 0 && s <= 1 && h >= 0 && h <= 1;
}

bool SystemCell(int floorId, int keitouId)
{
    // Floors count from 0 but systems from 1: system 1 of floor 20 is the cell [20][0].
    return floorId >= 0 && floorId <= kMaxFloorID && keitouId >= 1 && keitouId <= kMaxKeitouID;
}

}  // namespace

int16_t CellNumber(const Field<3>& cell)
{
    const int32_t n = cell.Int();
    return n > 0 ? static_cast<int16_t>(n) : 0;
}

bool SetCellNumber(Field<3>& cell, int number)
{
    if (number < 0 || number > 999) return false;
    cell.SetInt(number);
    return true;
}

int16_t KikaishituNo(const HeimenzuFloorRecord& r, int s, int h)
{
    return HeatSourceCell(s, h) ? CellNumber(r.KikaishituNo[s][h]) : 0;
}

bool SetKikaishituNo(HeimenzuFloorRecord& r, int s, int h, int number)
{
    return HeatSourceCell(s, h) && SetCellNumber(r.KikaishituNo[s][h], number);
}

int16_t ShaftNo(const HeimenzuFloorRecord& r, int floorId, int keitouId)
{
    return SystemCell(floorId, keitouId) ? CellNumber(r.ShaftNo[floorId][keitouId - 1]) : 0;
}

bool SetShaftNo(HeimenzuFloorRecord& r, int floorId, int keitouId, int number)
{
    // The test must come first: a keitouId of 0 would index -1.
    return SystemCell(floorId, keitouId) && SetCellNumber(r.ShaftNo[floorId][keitouId - 1], number);
}

}  // namespace heimenzucells
