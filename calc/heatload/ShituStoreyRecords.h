#pragma once
// The peak records of the storeys of a room on a floor row of several
// storeys. The heat-load run keeps one record for such a room: the room as
// entered, its roof, slab on ground and pilotis floor together, as the
// heat-load review shows it; no storey of the row has them all. What is laid
// out in the room on every storey (outlets, grilles and their ducts, the
// floor's branches, room units and their pipes) is sized on each storey's
// own loads: the room without its roof below the top storey and without its
// slab or pilotis above the lowest (StoreyParts), worked out from the same
// inputs and by the same routine as the run works them out for its totals.
#include "calc/heatload/MaxFukaResult.h"
#include "calc/heatload/NetuFukaInput.h"
#include "calc/loads/ShituReader.h"
#include "core/records/LoadResultRecords.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace dao {
class Database;
}
class clsCalcKeisuu;

// A room's loads on both design days (0 cooling, 1 heating) as the heat-load
// run works them out; the storage load's response factors only where the
// conditions ask for storage.
void CalcShituDesignDays(const NetuFukaInput& input, const HekitaiSet& hekitai, FukaShitu& shitu,
                         ShituFukaResult& result);

class ShituStoreyRecords {
public:
    struct Part {
        int Count = 0;                  // the storeys of the row the part stands for
        bool Top = true, Bottom = true; // it holds the row's top / lowest storey
        Maxfuka1Record Record;          // the peak record of one of those storeys
    };

    // The heat-load inputs are read from the open master and the project's
    // work files at the first room whose storeys differ, and only then.
    ShituStoreyRecords(dao::Database& master, const clsCalcKeisuu& keisuu);
    ~ShituStoreyRecords();

    // True when room `room` of floor row `floorId`, standing for `storeys`
    // storeys, loads differently on some of them: a roof, a slab on ground
    // or a pilotis floor on a row of several storeys. Reads nothing.
    static bool Differ(int storeys, const ShituData& room);

    // The room's parts, each with the record of one of its storeys; empty
    // where its storeys load alike (its own record holds for each) or the
    // floor row is not in the building. Worked out once per room.
    const std::vector<Part>& Parts(int floorId, int storeys, const ShituData& room);

private:
    dao::Database& master_;
    const clsCalcKeisuu& keisuu_;
    std::unique_ptr<NetuFukaInput> input_;
    std::map<std::pair<int, int>, std::vector<Part>> parts_;  // by FloorID and ShituNo
};
