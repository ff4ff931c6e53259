#include "calc/capacity/UnitPlace.h"

#include "base/ByteLength.h"
#include "calc/capacity/ChosenModels.h"
#include "core/ProjectFile.h"
#include "core/modGlobal.h"
#include "core/modVrkBukkenUtilities.h"
#include "core/records/HeimenzuRecords.h"
#include "core/records/LoadResultRecords.h"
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

namespace {

template <class Record>
void AddUncounted(const std::string& bytes, int32_t first, bool airSide, std::vector<UncountedUnit>& out)
{
    for (int32_t n = first; std::size_t(n) * sizeof(Record) <= bytes.size(); ++n) {
        const auto r = WorkRecordAt<Record>(bytes, n);
        if (r.KikakuNo.IsBlank() || r.KikakuNo.Value() <= 0 || r.Suuryou.Value() > 0) continue;
        int room = 0;
        if constexpr (requires { r.ShituNo; }) room = r.ShituNo.Int();
        out.push_back({r.NetugenSystemNo.Int(), airSide, Trim(r.BunruiCode.Text()), r.FloorID.Int(),
                       r.KeitouID.Int(), room, {}});
    }
}

}  // namespace

std::vector<UncountedUnit> UncountedUnits(int plan)
{
    std::vector<UncountedUnit> units;
    AddUncounted<NetuyouKikiRecord>(ReadWorkFileIfThere(App().WorkDir + GetPlanFileName("NETUYOU.WK", plan)),
                                    LoadResultRecords::NetuyouKikiFirst, false, units);
    AddUncounted<KuuyouRecord>(ReadWorkFileIfThere(App().WorkDir + GetPlanFileName("KUUYOU.WK", plan)),
                               LoadResultRecords::KuuyouFirst, true, units);
    // The place as the capacity pages name it.
    const UnitPlaces places(plan);
    for (UncountedUnit& u : units) u.Place = places.Of(u.Netugen, u.FloorID, u.KeitouID, u.ShituNo);
    return units;
}

std::string UncountedText(const UncountedUnit& unit)
{
    return std::string("数量が 0 のため計上していません。") + (unit.AirSide ? "「空調機能力」" : "「熱源機器容量」") +
           "の画面で数量を入力してください。";
}

std::vector<std::string> UncountedUnitLines(int plan, const std::function<std::string(const std::string&)>& name)
{
    std::vector<std::string> lines;
    for (const UncountedUnit& u : UncountedUnits(plan))
        lines.push_back(UnitLine(plan, u.Netugen, name(u.Code), u.Place) + ": " + UncountedText(u));
    return lines;
}
