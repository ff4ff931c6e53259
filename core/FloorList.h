#pragma once
// The floor rows of "TATEMONO.WK$" as every window sees them: records 2 to
// 21 in order, ended by the first row whose FloorID reads 0; a row without a
// first storey is no floor and is left out.
#include "core/records/TatemonoRecords.h"

#include <cstdint>
#include <string>
#include <vector>

struct FloorListEntry {
    int32_t RecordNo = 0;  // 2 to 21
    TatemonoFloorRecord Record;
};

// From the open TATEMONO file.
std::vector<FloorListEntry> ReadFloorList(int16_t fileNo);
// From WorkDir's "TATEMONO.WK$" (none when the file does not exist yet).
std::vector<FloorListEntry> ReadFloorList();

// Whether the plan of the floor row holds a room (`rooms`: the open room
// file, "HEIMENZ1.WK$"); a FloorID outside 1 to 20 holds none.
bool FloorHoldsRooms(int16_t rooms, int floorId);

// Whether storeys first..last (either order) are all storeys of a building
// with `above` storeys above ground and `below` below; a blank count is a
// building without such storeys.
bool StoreysInBuilding(int first, int last, int above, int below);

// A stored floor row the building cannot have: storeys past its storey
// counts, or storeys a row before it holds too.
struct FloorRowPastBuilding {
    int32_t RecordNo = 0;
    int From = 0, To = 0;
    std::string Words;  // "24～24階 (地上階数 3 階、地下階数 0 階の建物にない階)"
};
std::vector<FloorRowPastBuilding> FindFloorRowsPastBuilding(const TatemonoGaiyouRecord& building,
                                                            const std::vector<FloorListEntry>& rows);
// From WorkDir's "TATEMONO.WK$" (none when the file does not exist yet).
std::vector<FloorRowPastBuilding> FindFloorRowsPastBuilding();
// The rows named, what becomes of them and the step that mends them (in the
// building overview), after `head`.
std::string FloorRowsPastBuildingText(const std::vector<FloorRowPastBuilding>& rows);
// What a project just opened says of such rows; empty when it has none.
std::string FloorRowsPastBuildingNotice();
// Raises VrkError naming such rows, for a run that would count their storeys.
void RefuseFloorRowsPastBuilding();
