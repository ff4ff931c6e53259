#include "design/plans/FloorGroups.h"

#include "core/FloorList.h"

#include <cstdlib>

std::vector<FloorGroup> ReadFloorGroups()
{
    std::vector<FloorGroup> groups{FloorGroup{}};
    for (const FloorListEntry& e : ReadFloorList()) {
        const int id = e.Record.FloorID.Int();
        if (id < 1 || id > kMaxFloorID) continue;
        FloorGroup g;
        g.FloorID = static_cast<int16_t>(id);
        g.FloorFrom = static_cast<int16_t>(e.Record.FloorFrom.Int());
        g.FloorTo = static_cast<int16_t>(e.Record.FloorTo.Int());
        g.StoreyCount = static_cast<int16_t>(std::abs(g.FloorTo - g.FloorFrom) + 1);
        groups.push_back(g);
    }
    return groups;
}

int FloorIndexFromLast(const std::vector<FloorGroup>& groups, int floorId)
{
    for (int i = static_cast<int>(groups.size()) - 1; i >= 1; --i)
        if (groups[static_cast<size_t>(i)].FloorID == floorId) return i;
    return 0;
}

int FloorNumberFromFirst(const std::vector<FloorGroup>& groups, int floorId)
{
    for (size_t i = 0; i < groups.size(); ++i)
        if (groups[i].FloorID == floorId) return static_cast<int>(i) + 1;
    return 0;
}
