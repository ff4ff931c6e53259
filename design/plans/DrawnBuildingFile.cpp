#include "design/plans/DrawnBuilding.h"

#include "base/VrkError.h"
#include "calc/loads/ShituReader.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/records/HeimenzuRecords.h"
#include "design/plans/FloorGroups.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace HR = HeimenzuRecords;

DrawnBuilding ReadDrawnBuilding()
{
    DrawnBuilding building;
    const std::vector<FloorGroup> rows = ReadFloorGroups();
    const std::string roomsPath = App().WorkDir + "HEIMENZ1.WK$", linesPath = App().WorkDir + "HEIMENZ2.WK$";
    const bool plans = std::filesystem::exists(roomsPath) && std::filesystem::exists(linesPath);
    std::optional<WorkFileHandle> rooms, lines;
    if (plans) {
        rooms.emplace(roomsPath, true, ShituRecord::Length);
        lines.emplace(linesPath, true, HeimenzuLineRecord::Length);
    }
    for (const FloorGroup& g : rows) {
        if (g.FloorID < 1 || g.FloorID > kMaxFloorID) continue;
        DrawnRow row{g.FloorID, std::min(g.FloorFrom, g.FloorTo), std::max(g.FloorFrom, g.FloorTo), {}};
        if (plans) {
            const FloorLines floorLines = modCalcFuka::ReadFloorLines(*lines, g.FloorID);
            for (int n = 0; n < HR::RoomsPerFloor; ++n) {
                ShituRecord r;
                GetRecord(*rooms, HR::Shitu(g.FloorID, n), r);
                if (WorkFileEOF(*rooms) || r.ShituNo.Int() == 0) break;
                ShituData s;
                try {
                    modCalcFuka::ReadShituData(*rooms, floorLines, n, s);
                } catch (const VrkError&) {
                    // Lines that do not close its outline: the room has its slot for a place.
                }
                row.Rooms.push_back(
                    MakeDrawnRoom(n, r.ShituNo.Int(), r.ShituName.Text(), int16_t(r.ShituType.Int()), r.KuucyouShitu, s.Chouten));
            }
        }
        building.push_back(std::move(row));
    }
    return building;
}

