#include "core/FloorList.h"

#include "core/modGlobal.h"
#include "core/modFileBukken.h"

std::vector<FloorListEntry> ReadFloorList(int16_t fileNo)
{
    std::vector<FloorListEntry> floors;
    for (int i = 0; i < TatemonoFloorRecord::MaxRows; ++i) {
        FloorListEntry e;
        e.RecordNo = TatemonoFloorRecord::FirstRecord + i;
        GetRecord(fileNo, e.RecordNo, e.Record);
        if (e.Record.FloorID.Int() == 0) break;
        if (e.Record.FloorFrom.Int() == 0) continue;
        floors.push_back(e);
    }
    return floors;
}

std::vector<FloorListEntry> ReadFloorList()
{
    WorkFileHandle file(App().WorkDir + "TATEMONO.WK$", true);
    return ReadFloorList(file);
}
