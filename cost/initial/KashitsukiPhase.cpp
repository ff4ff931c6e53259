#include "cost/initial/KashitsukiPhase.h"

#include "base/NumberText.h"
#include "calc/capacity/KikakuSelection.h"
#include "calc/loads/ShituFuka.h"
#include "cost/initial/HaikanPhase.h"
#include "cost/initial/InitialWorkData.h"
#include "cost/initial/PhaseSources.h"
#include "cost/initial/clsInitialBuzai.h"

#include <set>
#include <string>
#include <utility>

namespace initialcost {

namespace {

using Key = std::pair<int, int>;  // a system's floor row and ID

// A system of either heat-source system by its floor row and ID.
bool FindKeitou(PhaseSources& src, int floorId, int keitouId, InitialWorkData::KeitouData& k)
{
    if (keitouId <= 0) return false;
    for (int slot = 0; slot < SystemRecords::KeitouPerFloor; ++slot) {
        if (!src.KeitouData(floorId, slot, k)) return false;
        if (k.KeitouID == keitouId) return true;
    }
    return false;
}

// The systems of this heat-source system that humidify rooms (`held`), and
// those whose rooms no system can humidify (`unheld`): an outdoor-air unit
// humidifies the air it treats, else the room's air handler does; a
// distributed unit and a total heat exchanger hold none. A system that serves
// no room, or only rooms that need no humidity, is in neither.
void ServedSystems(const InitialWorkData& data, PhaseSources& src, std::set<Key>& held, std::set<Key>& unheld)
{
    for (const auto& floor : data.Floors)
        for (std::size_t j = 0; j < floor.ShituKeitou.size() && j < floor.Shitu.size(); ++j) {
            const ShituKeitouData& s = floor.ShituKeitou[j];
            InitialWorkData::KeitouData unit, outdoor, provider;
            const bool hasUnit = FindKeitou(src, s.KuucyoukiKeitouFloorID, s.KuucyoukiKeitouID, unit);
            const bool hasOutdoor = FindKeitou(src, s.GaicyoukiKeitouFloorID, s.GaicyoukiKeitouID, outdoor);
            // A room that asks for no humidity asks for no humidifier.
            if (!hasUnit && !hasOutdoor) continue;
            if (!(src.ShituFuka(floor.FloorID, floor.Shitu[j].ShituNo)[1].KashituRyou > 0)) continue;
            const InitialWorkData::KeitouData* holder = nullptr;
            Key at;
            if (hasOutdoor && outdoor.Kubun1 == 3) {
                holder = &outdoor;
                at = {s.GaicyoukiKeitouFloorID, s.GaicyoukiKeitouID};
            } else if (hasUnit && unit.Kubun1 == 1 && FindKeitou(src, unit.Kubun2, unit.Kubun3, provider) &&
                       provider.Kubun1 == 3) {
                holder = &provider;
                at = {unit.Kubun2, unit.Kubun3};
            } else if (hasUnit && (unit.Kubun1 == 1 || unit.Kubun1 == 3)) {
                holder = &unit;
                at = {s.KuucyoukiKeitouFloorID, s.KuucyoukiKeitouID};
            }
            if (holder) {
                if (holder->NetugenSystemNo == data.CurrentSystem) held.insert(at);
            } else if (hasUnit) {
                if (unit.NetugenSystemNo == data.CurrentSystem)
                    unheld.insert({s.KuucyoukiKeitouFloorID, s.KuucyoukiKeitouID});
            } else if (hasOutdoor && outdoor.NetugenSystemNo == data.CurrentSystem) {
                unheld.insert({s.GaicyoukiKeitouFloorID, s.GaicyoukiKeitouID});
            }
        }
}

}  // namespace

void CalcKashitsuki(const InitialWorkData& data, clsInitialBuzai& buzai, PhaseSources& src)
{
    const KuucyouSystemRecord& scheme = data.KuucyouSystem[0];
    const double method = scheme.KashitukiHoushiki.Value();
    if (method == 0) return;
    const char* humidifier = method == 2 ? "030401" : method == 3 ? "030402" : "030400";

    std::set<Key> held, unheld;
    ServedSystems(data, src, held, unheld);
    auto label = [&](const Key& k) {
        const int f = data.GetFloorIndex(k.first);
        const bool found = f >= 0 && std::size_t(f) < data.Floors.size() && data.Floors[std::size_t(f)].FloorID == k.first;
        return (found ? FloorLabel(data.Floors[std::size_t(f)]) : std::to_string(k.first)) + " 系統" +
               std::to_string(k.second);
    };

    if (!buzai.ExistsBuzai(humidifier)) {
        // A user's master whose set lacks the plan's kind: said, not passed over.
        if (!held.empty() || !unheld.empty())
            src.Notice("加湿器", "分類 " + std::string(humidifier) + " が熱源システムの機器構成にないため計上されていません");
        return;
    }

    for (std::size_t f = 0; f < data.Floors.size(); ++f) {
        const auto& floor = data.Floors[f];
        for (const auto& k : floor.Keitou) {
            if (!k.Umu1) {
                const Key key{floor.FloorID, k.KeitouID};
                if (held.count(key)) src.Notice(label(key), "加湿器なし (系統の編集で加湿器をありにすると計上されます)");
                continue;
            }
            const double h = src.KeitouFuka(floor.FloorID, k.KeitouID)[1].KashituRyou;
            if (h <= 0) continue;
            // The loads carry the water the humidifier is fed; its catalogue
            // rates the humidity it gives, a share of that water.
            const double need = h * modCalcFuka::KashituKouritu(k.Kubun1, int(method)) / 100;
            buzai.SelectBuzai(humidifier);
            int16_t model = 0;
            int32_t units = 0;
            modCalc::SelectKikakuDaisuu(buzai.GetKikakuTable().Rows, 1, 1.0, need, 1, model, units);
            buzai.AddKikaku(int(f), 0, 0, k.KeitouID, 0);
            buzai.AddSuuryou(model, units);
        }
    }
    for (const Key& k : unheld) src.Notice(label(k), "加湿器を設けられる空調機・外調機がないため計上されていません");

    // Steam from a generator of the plan's own.
    if (method != 3 || scheme.KashitukiNetugen.Value() != 0) return;
    // Once per plan: with the main system when it humidifies, else with the sub one.
    if (data.CurrentSystem == 1) {
        if (!(data.NetugenFuka[0][1].KashituRyou > 0)) return;
    } else if (src.NetugenFuka(1)[1].KashituRyou != 0) {
        return;
    }
    const double total = src.NetugenFuka(1)[1].KashituRyou + src.NetugenFuka(2)[1].KashituRyou;
    if (total <= 0) return;

    // The first gas- or oil-fired source chooses the generator's fuel and floor.
    std::string generator = "005100";
    int b = 0;
    bool found = false;
    for (int l = 0; l < 2 && !found; ++l)
        for (int n = 0; n < 2 && !found; ++n) {
            const NetugenSource& s = data.NetugenSystem[std::size_t(l)].Source[n];
            const double energy = s.NetugenEnergyID.Value();
            if (energy != 2 && energy != 3) continue;
            found = true;
            if (energy == 3) generator = "005101";
            if (s.Secchi.SecchiIchiID2.Value() == 1) b = data.GetFloorIndex(CInt(s.Secchi.SecchiFloorID.Value()));
        }

    if (buzai.ExistsBuzai(generator)) {
        buzai.SelectBuzai(generator);
        int16_t model = 0;
        int32_t units = 0;
        // The generators' capacities are t/h, the humidifying water kg/h.
        modCalc::SelectKikakuDaisuu(buzai.GetKikakuTable().Rows, 1, 1.0, total / 1000, 1, model, units);
        buzai.AddKikaku(-1, 0, 0, 0, 0);
        buzai.AddSuuryou(model, units);
    }

    const char* steam = "040009";
    if (!buzai.ExistsBuzai(steam)) return;
    const BuzaiKikakuTable& table = buzai.GetKikakuTable(steam);
    auto size = [&](double kgPerHour) { return modCalc::SelectKikaku(table.Rows, 4, 1.0, kgPerHour); };
    auto add = [&](int k1, int row, double length) {
        buzai.SelectBuzai(steam);
        buzai.AddKikaku(k1, 0, 0, 0, 0);
        buzai.AddSuuryou(row, length);
    };

    const int top = data.FloorRange[1] + 1;
    const int s = b != 0 ? data.Floors[std::size_t(b)].FloorFrom : top;
    // The main is sized from its far ends towards the generator.
    const struct {
        int first, last, step;
    } walks[2] = {{top, s, -1}, {data.FloorRange[0], s - 1, 1}};
    for (const auto& walk : walks) {
        double carried = 0;
        for (int w = walk.first; walk.step < 0 ? w >= walk.last : w <= walk.last; w += walk.step) {
            const int g = w == top ? 0 : data.GetFloorIndexByStorey(w);
            if (g < 0) continue;
            const auto& floor = data.Floors[std::size_t(g)];
            double amount = 0;
            for (int slot = 0; slot < 10; ++slot) {
                InitialWorkData::KeitouData k;
                if (!src.KeitouData(floor.FloorID, slot, k)) break;
                if (!k.Umu1) continue;
                const double h = src.KeitouFuka(floor.FloorID, k.KeitouID)[1].KashituRyou;
                if (h <= 0) continue;
                if (k.KikaishituIndex >= 0) {
                    int shaft = data.FindShitu(g, 2, k.ShaftNo);
                    if (shaft < 0) shaft = data.FindFarthestShitu(g, k.KikaishituIndex, 2);
                    const double length = shaft >= 0 ? CLng(data.GetShituKyori(g, shaft, k.KikaishituIndex)) : 0;
                    add(g, size(h), length);
                }
                amount += h;
            }
            if (amount > 0) {
                carried += amount;
                add(-1, size(carried), CLng(floor.Kaidaka));
            }
        }
    }
}

}  // namespace initialcost
