#pragma once
// The floor groups the room dialogs, the room review and the piping window
// list: the roof first, then the floor rows of "TATEMONO.WK$" as
// ReadFloorList gives them. A row whose FloorID lies outside 1 to 20 indexes
// no record and is left out.
#include <cstdint>
#include <vector>

struct FloorGroup {
    int16_t FloorID = 0;
    int16_t FloorFrom = 0;
    int16_t FloorTo = 0;
    int16_t StoreyCount = 1;  // storeys the group stands for, |FloorTo - FloorFrom| + 1
};

inline constexpr int kMaxFloorID = 20;

// The roof {0, 0, 0, 1}, then the floor rows in record order.
std::vector<FloorGroup> ReadFloorGroups();

// The position of the FloorID, searched from the last group down to group 1;
// 0 (the roof) when no floor row has it.
int FloorIndexFromLast(const std::vector<FloorGroup>& groups, int floorId);
// The 1-based number f of the first group with that FloorID (the roof is 1),
// searched from the first; 0 when there is none.
int FloorNumberFromFirst(const std::vector<FloorGroup>& groups, int floorId);
