#include "cost/initial/KashitsukiPhase.h"

#include "base/ByteLength.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "calc/capacity/KikakuSelection.h"
#include "calc/loads/ShituFuka.h"
#include "core/HumidifierMethods.h"
#include "core/ProjectFile.h"
#include "core/StoredSteamSources.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "cost/initial/HaikanPhase.h"
#include "cost/initial/InitialWorkData.h"
#include "cost/initial/PhaseSources.h"
#include "cost/initial/clsInitialBuzai.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace initialcost {

namespace {

using Key = std::pair<int, int>;  // a system's floor row and ID

// Every system of the plan, of either heat-source system, read once for the
// phase, a floor row's when first asked for: the rooms ask for theirs by
// floor row and ID, the steam walk for a floor's in slot order (up to the
// first empty slot).
class PlanKeitou {
public:
    explicit PlanKeitou(PhaseSources& src) : src_(src) {}

    const std::vector<InitialWorkData::KeitouData>& OnFloor(int floorId) const
    {
        auto [it, added] = floors_.try_emplace(floorId);
        if (added)
            for (int slot = 0; slot < SystemRecords::KeitouPerFloor; ++slot) {
                InitialWorkData::KeitouData k;
                if (!src_.KeitouData(floorId, slot, k)) break;
                it->second.push_back(k);
            }
        return it->second;
    }
    // The first system of the floor row with that ID.
    const InitialWorkData::KeitouData* Find(int floorId, int keitouId) const
    {
        if (keitouId <= 0) return nullptr;
        for (const auto& k : OnFloor(floorId))
            if (k.KeitouID == keitouId) return &k;
        return nullptr;
    }

private:
    PhaseSources& src_;
    mutable std::map<int, std::vector<InitialWorkData::KeitouData>> floors_;
};

// The systems of this heat-source system that humidify rooms (`held`), and
// those whose rooms no system can humidify (`unheld`): an outdoor-air unit
// humidifies the air it treats, else the room's air handler does; a
// distributed unit and a total heat exchanger hold none. A system that serves
// no room, or only rooms that need no humidity, is in neither.
void ServedSystems(const InitialWorkData& data, PhaseSources& src, const PlanKeitou& systems, std::set<Key>& held,
                   std::set<Key>& unheld)
{
    for (const auto& floor : data.Floors)
        for (std::size_t j = 0; j < floor.ShituKeitou.size() && j < floor.Shitu.size(); ++j) {
            const ShituKeitouData& s = floor.ShituKeitou[j];
            const InitialWorkData::KeitouData* unit = systems.Find(s.KuucyoukiKeitouFloorID, s.KuucyoukiKeitouID);
            const InitialWorkData::KeitouData* outdoor = systems.Find(s.GaicyoukiKeitouFloorID, s.GaicyoukiKeitouID);
            // A room that asks for no humidity asks for no humidifier.
            if (!unit && !outdoor) continue;
            if (!(src.ShituFuka(floor.FloorID, floor.Shitu[j].ShituNo)[1].KashituRyou > 0)) continue;
            const InitialWorkData::KeitouData* provider =
                unit && unit->Kubun1 == 1 ? systems.Find(unit->Kubun2, unit->Kubun3) : nullptr;
            const InitialWorkData::KeitouData* holder = nullptr;
            Key at;
            if (outdoor && outdoor->Kubun1 == 3) {
                holder = outdoor;
                at = {s.GaicyoukiKeitouFloorID, s.GaicyoukiKeitouID};
            } else if (provider && provider->Kubun1 == 3) {
                holder = provider;
                at = {unit->Kubun2, unit->Kubun3};
            } else if (unit && (unit->Kubun1 == 1 || unit->Kubun1 == 3)) {
                holder = unit;
                at = {s.KuucyoukiKeitouFloorID, s.KuucyoukiKeitouID};
            }
            if (holder) {
                if (holder->NetugenSystemNo == data.CurrentSystem) held.insert(at);
            } else if (unit) {
                if (unit->NetugenSystemNo == data.CurrentSystem)
                    unheld.insert({s.KuucyoukiKeitouFloorID, s.KuucyoukiKeitouID});
            } else if (outdoor && outdoor->NetugenSystemNo == data.CurrentSystem) {
                unheld.insert({s.GaicyoukiKeitouFloorID, s.GaicyoukiKeitouID});
            }
        }
}

double HumidifierNeed(PhaseSources& src, int floorId, const InitialWorkData::KeitouData& k, int method)
{
    if (!k.Umu1) return 0;
    const double h = src.KeitouFuka(floorId, k.KeitouID)[1].KashituRyou;
    if (h <= 0) return 0;
    // The loads carry the water the humidifier is fed; its catalogue rates
    // the humidity it gives, a share of that water.
    return h * modCalcFuka::KashituKouritu(k.Kubun1, method) / 100;
}

// The steam the plan's humidifiers take on each storey (kg/h): the
// humidifying water the heat-load run gives each system with a humidifier,
// of either heat-source system, on the storey's floor row.
// With `netugen` 1 or 2, only the systems of that heat-source system.
double StoreySteam(const InitialWorkData& data, PhaseSources& src, const PlanKeitou& systems, int g, int netugen = 0)
{
    const auto& floor = data.Floors[std::size_t(g)];
    double amount = 0;
    for (const InitialWorkData::KeitouData& k : systems.OnFloor(floor.FloorID)) {
        if (!k.Umu1 || (netugen != 0 && k.NetugenSystemNo != netugen)) continue;
        const double h = src.KeitouFuka(floor.FloorID, k.KeitouID)[1].KashituRyou;
        if (h > 0) amount += h;
    }
    return amount;
}

OwnSteamGenerator OwnSteamGeneratorOf(const InitialWorkData& data, PhaseSources& src, const PlanKeitou& systems)
{
    const KuucyouSystemRecord& scheme = data.KuucyouSystem[0];
    if (scheme.KashitukiHoushiki.Value() != kashituki::kJouki || scheme.KashitukiNetugen.Value() != 0) return {};
    // Once per plan, whatever the heat source: with the main system where
    // its systems humidify, else with the sub (whose rooms then hold all the
    // humidifiers, and the main may have no unit to price); sized on the
    // humidifiers' design steam, every storey of both systems.
    OwnSteamGenerator own;
    double main = 0;
    const int top = data.FloorRange[1] + 1;
    for (int w = data.FloorRange[0]; w <= top; ++w)
        if (const int g = w == top ? 0 : data.GetFloorIndexByStorey(w); g >= 0) {
            own.Water += StoreySteam(data, src, systems, g);
            main += StoreySteam(data, src, systems, g, 1);
        }
    if (!(own.Water > 0) || (data.CurrentSystem == 1) != (main > 0)) return {};

    // The first gas- or oil-fired source chooses the generator's fuel and
    // floor, those of the system it goes with first: its equipment holds
    // the generator of its own fuel.
    own.Code = "005100";
    bool found = false;
    for (int i = 0; i < 2 && !found; ++i)
        for (int n = 0; n < 2 && !found; ++n) {
            const int l = data.CurrentSystem == 2 ? 1 - i : i;
            const NetugenSource& s = data.NetugenSystem[std::size_t(l)].Source[n];
            const double energy = s.NetugenEnergyID.Value();
            if (energy != 2 && energy != 3) continue;
            found = true;
            if (energy == 3) own.Code = "005101";
            if (s.Secchi.SecchiIchiID2.Value() == 1)
                own.Floor = data.GetFloorIndex(CInt(s.Secchi.SecchiFloorID.Value()));
        }
    return own;
}

}  // namespace

Humidifiers HumidifiersOf(const InitialWorkData& data, const clsInitialBuzai& buzai, PhaseSources& src)
{
    const int method = int(data.KuucyouSystem[0].KashitukiHoushiki.Value());
    Humidifiers plan;
    if (method == 0 || !buzai.ExistsBuzai(kashituki::BunruiCode(method))) return plan;
    plan.Code = kashituki::BunruiCode(method);
    for (std::size_t f = 0; f < data.Floors.size(); ++f)
        for (const auto& k : data.Floors[f].Keitou)
            if (const double need = HumidifierNeed(src, data.Floors[f].FloorID, k, method); need > 0)
                plan.Systems.push_back({int(f), k.KeitouID, need});
    const PlanKeitou systems(src);
    plan.Generator = OwnSteamGeneratorOf(data, src, systems);
    std::set<Key> held, unheld;
    ServedSystems(data, src, systems, held, unheld);
    plan.HeldByNone.assign(unheld.begin(), unheld.end());
    return plan;
}

void CalcKashitsuki(const InitialWorkData& data, clsInitialBuzai& buzai, PhaseSources& src)
{
    const KuucyouSystemRecord& scheme = data.KuucyouSystem[0];
    const double method = scheme.KashitukiHoushiki.Value();
    if (method == 0) return;
    const char* humidifier = kashituki::BunruiCode(int(method));

    const PlanKeitou systems(src);
    std::set<Key> held, unheld;
    ServedSystems(data, src, systems, held, unheld);
    auto label = [&](const Key& k) {
        const int f = data.GetFloorIndex(k.first);
        const bool found = f >= 0 && std::size_t(f) < data.Floors.size() && data.Floors[std::size_t(f)].FloorID == k.first;
        return (found ? FloorLabel(data.Floors[std::size_t(f)]) : std::to_string(k.first)) + " 系統" +
               std::to_string(k.second);
    };

    if (!buzai.ExistsBuzai(humidifier)) {
        // A kind the heat source's equipment (a user's own master, or a
        // project stored before the window offered only what it prices)
        // cannot price: each system it would humidify is named with it.
        const int m = int(method);
        const std::string name = src.BunruiExists(humidifier)
                                     ? src.BunruiName(humidifier)
                                     : std::string(kashituki::kNames[std::size_t(m >= 1 && m <= 3 ? m : 1)]) + "加湿器";
        std::set<Key> named = held;
        named.insert(unheld.begin(), unheld.end());
        for (const Key& k : named)
            src.Notice(label(k), name + "はこの熱源の組み合わせでは計上できないため計上されていません (空調システムで加湿器の方式を選び直してください)");
        return;
    }

    for (const auto& floor : data.Floors)
        for (const auto& k : floor.Keitou) {
            const Key key{floor.FloorID, k.KeitouID};
            if (!k.Umu1 && held.count(key))
                src.Notice(label(key), "加湿器なし (系統の編集で加湿器をありにすると計上されます)");
        }
    const Humidifiers plan = HumidifiersOf(data, buzai, src);
    for (const Humidifiers::At& at : plan.Systems) {
        buzai.SelectBuzai(humidifier);
        int16_t model = 0;
        int32_t units = 0;
        modCalc::SelectKikakuDaisuu(buzai.GetKikakuTable().Rows, 1, 1.0, at.Need, 1, model, units);
        buzai.AddKikaku(at.Floor, 0, 0, at.KeitouID, 0);
        buzai.AddSuuryou(model, units);
    }
    const bool outdoorChosen =
        !Trim(data.KuucyouSystem[std::size_t(data.CurrentSystem - 1)].GaicyoukiCode.Text()).empty();
    for (const Key& k : unheld)
        src.Notice(label(k), "加湿器を設けられる空調機・外調機がないため計上されていません (" +
                                 kashituki::HeldByNoneStep(outdoorChosen, buzai.HoldsFamily("0201")) + ")");

    // Steam from a generator of the plan's own.
    const OwnSteamGenerator& own = plan.Generator;
    if (own.Code.empty()) return;
    const std::string& generator = own.Code;
    const int b = own.Floor;

    // A category the heat source's equipment lacks (a user's own master) is
    // named, never left out unseen.
    auto lacking = [&](const std::string& code) {
        const std::string name = src.BunruiExists(code) ? src.BunruiName(code) : "分類 " + code;
        src.Notice("蒸気式加湿器の単独設置", name + "はこの熱源の組み合わせでは計上できないため計上されていません");
    };
    if (!buzai.ExistsBuzai(generator)) lacking(generator);
    if (buzai.ExistsBuzai(generator)) {
        buzai.SelectBuzai(generator);
        int16_t model = 0;
        int32_t units = 0;
        // The generators' capacities are t/h, the humidifying water kg/h.
        modCalc::SelectKikakuDaisuu(buzai.GetKikakuTable().Rows, 1, 1.0, own.Water / 1000, 1, model, units);
        buzai.AddKikaku(-1, 0, 0, 0, 0);
        buzai.AddSuuryou(model, units);
    }

    const char* steam = "040009";
    if (!buzai.ExistsBuzai(steam)) {
        lacking(steam);
        return;
    }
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
            for (const InitialWorkData::KeitouData& k : systems.OnFloor(floor.FloorID)) {
                if (!k.Umu1) continue;
                const double h = src.KeitouFuka(floor.FloorID, k.KeitouID)[1].KashituRyou;
                if (h <= 0 || k.KikaishituIndex < 0) continue;
                int shaft = data.FindShitu(g, 2, k.ShaftNo);
                if (shaft < 0) shaft = data.FindFarthestShitu(g, k.KikaishituIndex, 2);
                const double length = shaft >= 0 ? CLng(data.GetShituKyori(g, shaft, k.KikaishituIndex)) : 0;
                add(g, size(h), length);
            }
            // A storey the main only passes on its way to the storeys
            // beyond still takes the section carrying their steam; the
            // generator's own storey only for steam of its own.
            const double amount = StoreySteam(data, src, systems, g);
            if (amount <= 0 && (carried <= 0 || w == s)) continue;
            carried += amount;
            add(-1, size(carried), CLng(floor.Kaidaka));
        }
    }
}

bool IsOwnSteamGeneratorEntry(const std::string& code, int floor, int position)
{
    return kashituki::IsWholeSystemSteamBoiler(code, floor) && position == 0;
}

std::string OwnSteamGeneratorLineName(const std::string& bunruiName) { return "加湿用" + bunruiName; }

}  // namespace initialcost

std::string SteamSourceRefusal()
{
    const std::vector<std::string> lost = SteamSourcesNotOffered();
    return lost.empty() ? std::string() : lost.front() + "「空調システム」で加湿熱源を選び直してください。";
}
