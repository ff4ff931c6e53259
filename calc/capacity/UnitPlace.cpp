/*
 * Turns rows of the plan's work files into the words a notice needs: where a unit stands, and why
 * a row of equipment is left out of the count. UncountedUnits reads the NETUYOU and KUUYOU bytes,
 * AddUncounted picks out the rows without a model or a quantity, UnitPlaces::Of then fills in each
 * place, and UncountedText gives the reason and the window to open. The floor, room and system
 * lookups walk fixed slots and stop at the first empty one, so an entry behind a gap is not found.
 */
#include "calc/capacity/UnitPlace.h"

#include <algorithm>

#include "base/ByteLength.h"
#include "calc/capacity/ChosenModels.h"
#include "core/ProjectFile.h"
#include "core/SteadyReads.h"
#include "core/modGlobal.h"
#include "core/modVrkBukkenUtilities.h"
#include "core/records/HeimenzuRecords.h"
#include "core/records/LoadResultRecords.h"
#include "core/records/SystemRecords.h"
#include "core/records/TatemonoRecords.h"

// Three files are held as bytes from construction on, so a later write to them shows only in a new
// object. HEIMENZ3 waits until RoomsSystem first needs it.
UnitPlaces::UnitPlaces(int plan)
    : tatemono_(ReadWorkFileIfThere(App().WorkDir + "TATEMONO.WK$")),
      keitou_(ReadWorkFileIfThere(App().WorkDir + GetPlanFileName("KEITOU.WK", plan))),
      rooms_(ReadWorkFileIfThere(App().WorkDir + "HEIMENZ1.WK$")), plan_(plan)
{
}

std::string UnitPlaces::Of(int netugen, int floorId, int keitouId, int shituNo) const
{
    if (keitouId <= 0 && shituNo <= 0) return {};
    // The roof holds no floor row of its own.
    std::string floor = "RF";
    // Floor 0 skips the search and keeps "RF"; so does an ID that no row carries.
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
        // A room that is no longer listed is still named, by its bare number.
        return floor + " 室" + std::to_string(shituNo);
    }
    std::string name;
    bool found = false;
    const int slot = FindKeitouSlot(keitou_, floorId, netugen, keitouId, name, found);
    // The number shown is the position on the floor, not the ID: with systems 3 and 5 stored in
    // that order, ID 5 reads "系統2". When the search fails, the slot is only where it stopped, so
    // the ID is shown instead.
    return floor + " 系統" + std::to_string(found ? slot : keitouId);
}

bool UnitPlaces::HasRoom(int floorId, int shituNo) const
{
    for (int s = 0; s < HeimenzuRecords::RoomsPerFloor && shituNo > 0; ++s) {
        const auto room = WorkRecordAt<ShituRecord>(rooms_, HeimenzuRecords::Shitu(floorId, s));
        if (room.ShituNo.Int() == 0) break;
        // The first room with the number decides; a room of another type than 0 answers false.
        if (room.ShituNo.Int() == shituNo) return room.ShituType.Int() == 0;
    }
    return false;
}

std::pair<int, int> UnitPlaces::RoomsSystem(int floorId, int shituNo) const
{
    for (int s = 0; s < HeimenzuRecords::RoomsPerFloor && shituNo > 0; ++s) {
        const auto room = WorkRecordAt<ShituRecord>(rooms_, HeimenzuRecords::Shitu(floorId, s));
        if (room.ShituNo.Int() == 0) break;
        if (room.ShituNo.Int() != shituNo) continue;
        // Read only where a notice asks which system a room is on.
        if (!plansRead_) plans_ = ReadWorkFileIfThere(App().WorkDir + GetPlanFileName("HEIMENZ3.WK", plan_));
        // A flag of its own is needed because a missing file also reads as empty, and testing the
        // string would read it again on every call.
        plansRead_ = true;
        // Slot s found in HEIMENZ1 addresses the same room's record in HEIMENZ3, so both files
        // must keep one slot order.
        const auto a = WorkRecordAt<KuucyouShituPlan>(plans_, HeimenzuRecords::Shitu(floorId, s));
        return {a.KuucyoukiKeitouFloorID.Int(), a.KuucyoukiKeitouID.Int()};
    }
    return {0, 0};
}

// Systems of both heat sources share the numbering: after one main and one sub system, the next
// main system is number 3. If every slot is filled without a match, the result is KeitouPerFloor +
// 1, so callers must check `found` before using it.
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
    // A central unit's rows (its row and the spare rows under it) by system
    // and category: named as none only when none of them holds units or a
    // model named for its count.
    struct Central {
        int Netugen = 0;
        std::string Code;
        bool Accounted = false;  // a row with a model: counted, or named for its count
    };
    std::vector<Central> centrals;
    std::vector<std::pair<UncountedUnit, int>> named;  // with its central group + 1, or 0
    // Record numbers start at 1, so record n ends at byte n * sizeof(Record); a cut record at the
    // end of the file is not read.
    for (int32_t n = first; std::size_t(n) * sizeof(Record) <= bytes.size(); ++n) {
        const auto r = WorkRecordAt<Record>(bytes, n);
        if (r.NetugenSystemNo.IsBlank()) continue;
        int room = 0;
        // A record type without a room field compiles with room 0, so its rows are told apart by
        // floor and system alone.
        if constexpr (requires { r.ShituNo; }) room = r.ShituNo.Int();
        const bool model = !r.KikakuNo.IsBlank() && r.KikakuNo.Value() > 0, counted = model && r.Suuryou.Value() > 0;
        // The values follow the field order of UncountedUnit, so a field added or moved there must
        // be matched here. The empty braces are Place, filled in later by UncountedUnits.
        UncountedUnit unit{r.NetugenSystemNo.Int(), airSide, !model, r.KikakuNo.IsBlank(), Trim(r.BunruiCode.Text()),
                           r.FloorID.Int(),        r.KeitouID.Int(), room, {}, n};
        if (model && !counted) named.emplace_back(unit, 0);
        if (r.FloorID.Int() != 0 || r.KeitouID.Int() != 0 || room != 0) {
            if (!model) named.emplace_back(unit, 0);
            continue;
        }
        auto c = std::find_if(centrals.begin(), centrals.end(),
                              [&](const Central& g) { return g.Netugen == unit.Netugen && g.Code == unit.Code; });
        if (c == centrals.end()) {
            // The first row of a central group enters one provisional "no model" notice for the
            // whole group; the last loop drops it if any row proves to have a model. With a model
            // at quantity 0 and an empty spare row, only the quantity notice remains; with two
            // rows without a model, one notice remains, not two.
            c = centrals.insert(centrals.end(), Central{unit.Netugen, unit.Code, false});
            UncountedUnit none = unit;
            none.NoModel = true;
            named.emplace_back(none, int(centrals.size()));
        }
        // A model is enough even at quantity 0, since that row has already been named above for
        // its count.
        c->Accounted = c->Accounted || model;
    }
    for (const auto& [unit, central] : named)
        if (central == 0 || !centrals[std::size_t(central - 1)].Accounted) out.push_back(unit);
}

}  // namespace

std::vector<UncountedUnit> UncountedUnits(int plan)
{
    // Asked for each system and side of a plan by the estimate's notices:
    // the files read once while nothing moves.
    return SteadyReads::Kept<std::vector<UncountedUnit>>("UncountedUnits " + std::to_string(plan), [&] {
        std::vector<UncountedUnit> units;
        AddUncounted<NetuyouKikiRecord>(ReadWorkFileIfThere(App().WorkDir + GetPlanFileName("NETUYOU.WK", plan)),
                                        LoadResultRecords::NetuyouKikiFirst, false, units);
        AddUncounted<KuuyouRecord>(ReadWorkFileIfThere(App().WorkDir + GetPlanFileName("KUUYOU.WK", plan)),
                                   LoadResultRecords::KuuyouFirst, true, units);
        // The place as the capacity pages name it.
        const UnitPlaces places(plan);
        // Places are looked up after both files are collected, so one UnitPlaces serves all the
        // units.
        for (UncountedUnit& u : units) u.Place = places.Of(u.Netugen, u.FloorID, u.KeitouID, u.ShituNo);
        return units;
    });
}

std::string UncountedText(const UncountedUnit& unit)
{
    // Blank matters only together with NoModel; a unit without NoModel is taken to have a model
    // and no quantity, as AddUncounted leaves it.
    const char* window = unit.AirSide ? "「空調機能力」" : "「熱源機器容量」";
    if (unit.NoModel && unit.Blank)
        return std::string("機種が選ばれていないため計上していません。「機器容量計算」で負荷から選ぶか、") + window +
               "の画面で機種を選んでください。";
    if (unit.NoModel)
        return std::string("機種が (なし) のため計上していません。") + window + "の画面で機種を選んでください。";
    return std::string("数量が 0 のため計上していません。") + window + "の画面で数量を入力してください。";
}
