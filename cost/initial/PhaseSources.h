#pragma once
// What the piping, pump, duct and humidifier phases read besides the engine's working
// data and the bill of materials: the loads of rooms, systems and heat-source
// systems, every system of a floor, the machine rooms of the heat sources,
// the shafts of the plan, the duct sizes, the catalogue's categories and
// linked materials, the coefficients, and
// where to leave a notice. The run reads them from the plan's files and the
// master; tests give them directly.
#include "cost/initial/InitialWorkData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace initialcost {

class PhaseSources {
public:
    virtual ~PhaseSources() = default;

    // A system's loads at its peak hours (one storey of its row, the mean).
    virtual InitialWorkData::FukaPair KeitouFuka(int floorId, int keitouId) = 0;
    // Those of the storey of a system's row that needs the most; zeros
    // where its storeys are alike or the row has one storey.
    virtual InitialWorkData::FukaPair KeitouStoreyFuka(int floorId, int keitouId) = 0;
    // A room's loads at its peak hours: its record as the heat-load run keeps it.
    virtual InitialWorkData::FukaPair ShituFuka(int floorId, int shituNo) = 0;
    // A room's loads on storey `at` of its row where its storeys load
    // differently (a roof, a slab on ground or a pilotis floor on a row of
    // several storeys, on one storey alone); its record's where they load
    // alike or `at` is Every.
    virtual InitialWorkData::FukaPair ShituFuka(int floorId, int shituNo, modCalcFuka::RowStorey at) = 0;
    // True when the room's storeys load differently.
    virtual bool ShituStoreysDiffer(int floorId, int shituNo) = 0;
    // The peak loads of heat-source system 1 or 2.
    virtual InitialWorkData::FukaPair NetugenFuka(int system) = 0;
    // The system in a floor's slot, of either heat-source system; False for an empty slot.
    virtual bool KeitouData(int floorId, int slot, InitialWorkData::KeitouData& d) = 0;
    // The ShituNo of the machine room that houses source `source` (0 cooling,
    // 1 heating) of heat-source system `system` on the floor; 0 for none.
    virtual int KikaishituNo(int floorId, int system, int source) = 0;
    // The shaft through which system `keitouId` of floor row `systemFloorId`
    // reaches floor row `floorId` (a shaft's TypeID); 0 for none.
    virtual int ShaftNo(int floorId, int systemFloorId, int keitouId) = 0;
    // The circular duct (mm) of the master's size table for an air volume
    // (m³/h): the first row of a volume not below it, the last row beyond
    // them all, 100 when the table is empty.
    virtual int32_t MaruDuctSize(int32_t volume) = 0;
    // True when the catalogue has the category.
    virtual bool BunruiExists(const std::string& code) = 0;
    // The category's name in the catalogue (the code when it has none).
    virtual std::string BunruiName(const std::string& code) = 0;
    // The value linked to model `kikakuId` of `code` for the category
    // `rendouCode`; False when there is no such row.
    virtual bool RendouValue(const std::string& code, int kikakuId, const std::string& rendouCode, double& value) = 0;
    virtual double Keisuu(int id) = 0;
    // Something the run leaves out without failing.
    virtual void Notice(const std::string& where, const std::string& what) = 0;
};

// The storeys of floor index f laid out alike in its rooms: all of them in
// one group where no air-conditioned room's storeys load differently; else
// the row's top storey, those between (where there are) and its lowest.
inline std::vector<StoreyGroup> RoomStoreyGroups(const InitialWorkData& data, PhaseSources& src, int f)
{
    const InitialWorkData::FloorData& floor = data.Floors[std::size_t(f)];
    bool differ = false;
    for (const ShituData& room : floor.Shitu)
        if (room.ShituType == 0 && data.Storeys(f) > 1 && src.ShituStoreysDiffer(floor.FloorID, room.ShituNo)) {
            differ = true;
            break;
        }
    return StoreyGroups(data.Storeys(f), differ);
}

}  // namespace initialcost
