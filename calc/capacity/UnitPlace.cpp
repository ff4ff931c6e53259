#include "calc/capacity/UnitPlace.h"

#include "base/ByteLength.h"
#include "calc/capacity/ChosenModels.h"
#include "core/ProjectFile.h"
#include "core/modGlobal.h"
#include "core/modVrkBukkenUtilities.h"
#include "core/records/HeimenzuRecords.h"
#include "core/records/SystemRecords.h"
#include "core/records/TatemonoRecords.h"

UnitPlaces::UnitPlaces(int plan)
    : tatemono_(ReadWorkFileIfThere(App().WorkDir + "TATEMONO.WK$")),
      keitou_(ReadWorkFileIfThere(App().WorkDir + GetPlanFileName("KEITOU.WK", plan))),
      rooms_(ReadWorkFileIfThere(App().WorkDir + "HEIMENZ1.WK$"))
{
}

std::string UnitPlaces::Of(int netugen, int floorId, int keitouId, int shituNo) const
{
    if (keitouId <= 0 && shituNo <= 0) return {};
    // The roof holds no floor row of its own.
    std::string floor = "RF";
    for (int i = 0; i < TatemonoFloorRecord::MaxRows && floorId != 0; ++i) {
        const auto r = WorkRecordAt<TatemonoFloorRecord>(tatemono_, TatemonoFloorRecord::FirstRecord + i);
        if (r.FloorID.Int() == 0) break;
        if (r.FloorID.Int() == floorId) {
            floor = GetFloorRangeText(int16_t(r.FloorFrom.Int()), int16_t(r.FloorTo.Int()));
            break;
        }
    }
    if (shituNo > 0) {
        for (int s = 0; s < HeimenzuRecords::RoomsPerFloor; ++s) {
            const auto room = WorkRecordAt<ShituRecord>(rooms_, HeimenzuRecords::Shitu(floorId, s));
            if (room.ShituNo.Int() == 0) break;
            if (room.ShituNo.Int() == shituNo) return floor + " " + RTrim(room.ShituName.Text());
        }
        return floor + " 室" + std::to_string(shituNo);
    }
    std::string name;
    bool found = false;
    const int slot = FindKeitouSlot(keitou_, floorId, netugen, keitouId, name, found);
    return floor + " 系統" + std::to_string(found ? slot : keitouId);
}

int FindKeitouSlot(const std::string& keitou, int floorId, int netugen, int keitouId, std::string& name, bool& found)
{
    name.clear();
    found = false;
    int slot = 1;
    for (; slot <= SystemRecords::KeitouPerFloor; ++slot) {
        const auto k = WorkRecordAt<KeitouRecord>(keitou, SystemRecords::Keitou(floorId, slot - 1));
        if (k.KeitouID.Int() == 0 || k.NetugenSystemNo.Int() == 0) break;
        if (k.NetugenSystemNo.Int() == netugen && k.KeitouID.Int() == keitouId) {
            name = RTrim(LeftB(k.KeitouName.Text(), 20));
            found = true;
            break;
        }
    }
    return slot;
}

std::string UnitLine(int plan, int netugen, const std::string& name, const std::string& place)
{
    std::string text = "プラン" + std::to_string(plan) + " " + (netugen == 2 ? "ｻﾌﾞ" : "ﾒｲﾝ") + " " + name;
    if (!place.empty()) text += " " + place;
    return text;
}
