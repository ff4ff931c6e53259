#include "cost/running/ZenfukaEnergy.h"

#include "cost/running/HumidifierSteam.h"
#include "cost/running/WaterLoop.h"

#include "base/NumberText.h"
#include "base/VrkError.h"
#include "calc/loads/LoadRecords.h"
#include "core/SteamConversion.h"
#include "core/modVrkBukkenUtilities.h"

#include <algorithm>
#include <cmath>

namespace {

std::string Family(const std::string& code) { return code.substr(0, std::min<std::size_t>(4, code.size())); }

bool OneOf(const std::string& s, std::initializer_list<const char*> list)
{
    return std::any_of(list.begin(), list.end(), [&](const char* x) { return s == x; });
}

// The share of a mode's full-load hours each system of a plan runs
// [0 main, 1 sub][mode]: 1, except where the main and the sub run together
// and both have units serving the mode.
std::array<std::array<double, 2>, 2> ZenfukaShare(const RunningCostModel& model, int plan, double c102)
{
    std::array<std::array<double, 2>, 2> share{{{1, 1}, {1, 1}}};
    const std::size_t p = std::size_t(plan - 1);
    if (Val(model.NetugenSystem[p][0].SubRiyouKeitai.Text()) == 0) return share;
    for (std::size_t m = 0; m < 2; ++m) {
        double capacity[2] = {0, 0};  // kW of the units serving the mode
        for (const RccbBuzai& e : model.Rccb[p]) {
            if (!e.NetugenKikiFLG || (e.NetugenSystemNo != 1 && e.NetugenSystemNo != 2)) continue;
            if (!(e.ReiDanKubunID == int(m) + 1 || e.ReiDanKubunID == 0 || e.ReiDanKubunID == 3)) continue;
            for (const RccbKikakuData& x : e.KikakuList) {
                double kw = x.Kikaku.at(std::size_t(e.NouryokuKikakuNo[m]));
                if (Family(e.BunruiCode) == "0051") kw = SteamWatts(kw * 1000, c102) / 1000;
                capacity[e.NetugenSystemNo - 1] += kw * double(x.Suuryou) * e.Kaisuu;
            }
        }
        if (capacity[0] <= 0 || capacity[1] <= 0) continue;
        for (std::size_t g = 0; g < 2; ++g) share[g][m] = model.HeiyouFuka[p][g][m] / 1000 / capacity[g];
    }
    return share;
}

bool ServesHeating(const RccbBuzai& e) { return e.ReiDanKubunID == 2 || e.ReiDanKubunID == 0 || e.ReiDanKubunID == 3; }

// The heating full-load hours a heat-source unit gives up for the heat of
// the steam its systems' humidifiers make apart from it: that heat over the
// rated heating capacity of the units holding those systems' loads with it
// (a system's own units; its heat source's central units, of a plan whose
// main and sub run together both, each for its share of the load), so
// that its charge gives up the same heat the makers are charged for.
double HeatingHoursOff(const RunningCostModel& model, int plan, const RccbBuzai& e,
                       const std::array<std::array<double, 2>, 2>& share, const ZenfukaSteamHeat& steam, double c102)
{
    if (!e.NetugenKikiFLG || !ServesHeating(e)) return 0;
    const std::vector<RccbBuzai>& list = model.Rccb[std::size_t(plan - 1)];
    if (e.ShozokuKubun == 3) {
        const auto held = steam.Keitou.find({e.FloorIndex, e.ShozokuIndex});
        if (held == steam.Keitou.end()) return 0;
        double capacity = 0;
        for (const RccbBuzai& u : list)
            if (u.NetugenKikiFLG && ServesHeating(u) && u.ShozokuKubun == 3 && u.FloorIndex == e.FloorIndex &&
                u.ShozokuIndex == e.ShozokuIndex)
                capacity += HeatingCapacity(u, c102);
        return capacity > 0 ? held->second / capacity : 0;
    }
    const bool heiyou = Val(model.NetugenSystem[std::size_t(plan - 1)][0].SubRiyouKeitai.Text()) != 0;
    const std::size_t g = std::size_t(e.NetugenSystemNo - 1);
    const double heat = heiyou ? steam.Group[0] + steam.Group[1] : steam.Group[g];
    double carried = 0;  // the rated heat of the units sharing it, each at its share
    for (const RccbBuzai& u : list)
        if (u.NetugenKikiFLG && ServesHeating(u) && u.ShozokuKubun != 3 && (u.NetugenSystemNo == e.NetugenSystemNo || heiyou))
            carried += HeatingCapacity(u, c102) * share[std::size_t(u.NetugenSystemNo - 1)][1];
    return carried > 0 ? heat * share[g][1] / carried : 0;
}

}  // namespace

void CalcZenfukaEnergy(const RunningCostModel& model, int k, int month, const ZenfukaKeisuu& keisuu,
                       TukiEnergyTable& energy)
{
    if (k < 0 || k >= 24 || month < 0 || month > 11)
        modCalcFuka::Fail(RuntimeError::OutOfRange, "計算日 " + std::to_string(k));
    for (int plan = 1; plan <= kPlanCount; ++plan) {
        if (!model.PlanExists[std::size_t(plan - 1)]) continue;
        const std::vector<RccbBuzai>& list = model.Rccb[std::size_t(plan - 1)];
        const std::array<std::array<double, 2>, 2> share = ZenfukaShare(model, plan, keisuu.c102);
        // The humidifiers' own makers, and the heat of their steam the units give up.
        const ZenfukaSteamHeat steam = ChargeHumidifiersZenfuka(model, plan, month, keisuu.c102, energy);
        for (const RccbBuzai& e : list) {
            const int g = e.NetugenSystemNo;
            const double days = e.Pattern.UntenNissuu[std::size_t(k)];
            const bool secondary = e.KuucyouKikiFLG || OneOf(Family(e.BunruiCode), {"0201", "0301", "0302", "0304"}) ||
                                   OneOf(e.BunruiCode, {"010100", "010200", "010300", "010305", "010400"});
            if (secondary) {
                // Cooling-only or heating-only fans and pumps run only in months
                // with full-load hours of their mode; AC units run in every
                // air-conditioned month.
                const bool idle = !e.KuucyouKikiFLG && (e.ReiDanKubunID == 1 || e.ReiDanKubunID == 2) &&
                                  !(model.ZenfukaUntenJikan[month][e.ReiDanKubunID - 1] > 0);
                if (!idle) {
                    // An electrode humidifier draws for the steam it makes, below.
                    double kwh = 0;
                    if (!e.ElectrodeHumidifier)
                        for (const RccbKikakuData& m : e.KikakuList)
                            kwh += double(m.Suuryou) * m.EnergySyouhiryou13 * e.Kaisuu * e.UntenJikansuu * days;
                    AddEnergy(1, plan, g, month, 2, kwh, energy);
                    SetMaxUntenJikan(plan, g, month, 2, -1, days * e.UntenJikansuu, energy);
                }
            }
            if (!(e.NetugenKikiFLG || !secondary) || e.OwnSteamSource) continue;
            // A water loop's boiler makes what the loop's heat pumps take, below.
            if (IsLoopHeater(model, plan, e)) continue;
            for (int m = 0; m < 2; ++m) {
                if (!(e.ReiDanKubunID == m + 1 || e.ReiDanKubunID == 0 || e.ReiDanKubunID == 3)) continue;
                double hours = model.ZenfukaUntenJikan[month][m] * share[std::size_t(g - 1)][std::size_t(m)];
                if (m == 1 && hours > 0)
                    hours = std::max(0.0, hours - HeatingHoursOff(model, plan, e, share, steam, keisuu.c102));
                // The plant's boiler making the steam its systems' own units
                // gave up makes it over their hours, at its rating.
                if (m == 1 && hours > 0 && steam.Plant[std::size_t(g - 1)] > 0 && PlantSteamBoilerOf(model, plan) == &e)
                    hours += steam.Plant[std::size_t(g - 1)] / HeatingCapacity(e, keisuu.c102);
                if (hours == 0) continue;
                for (int kind = 0; kind < 3; ++kind) {
                    double amount = 0;
                    for (const RccbKikakuData& x : e.KikakuList) {
                        double input = x.EnergySyouhiryou[kind][m];
                        if (kind == 0 && input == 0) input = x.EnergySyouhiryou13;
                        amount += double(x.Suuryou) * input * e.Kaisuu * hours;
                    }
                    AddEnergy(kind + 1, plan, g, month, 0, amount, energy);
                }
                if (e.BunruiCode == "010000" || IsLoopTower(model, plan, e)) {
                    // The tower's own water range, as the annual method and the
                    // cooling-water pump take it (6.5 K for an absorber, not 6).
                    const double dT = TowerServesAbsorption(list, g) ? keisuu.c108 : keisuu.c107;
                    double water = 0;
                    for (const RccbKikakuData& x : e.KikakuList) {
                        const double flow = CalcReikyakusuiRyuuryou(CLng(x.Kikaku[0] * 1000), 1.0, dT) * 60.0 / 1000.0;
                        water += double(x.Suuryou) * flow * e.Kaisuu * hours;
                    }
                    const double makeUp = keisuu.c402 * water / 100;
                    AddEnergy(4, plan, g, month, 0, makeUp, energy);
                    AddEnergy(4, plan, g, month, 1, keisuu.c403 * makeUp / 100, energy);
                }
                SetMaxUntenJikan(plan, g, month, 0, m, hours, energy);
            }
        }
        ChargeLoopHeatersZenfuka(
            model, plan, month, steam.Plant, keisuu.c102,
            [&](const RccbBuzai& e) {
                const double hours = model.ZenfukaUntenJikan[month][1] * share[std::size_t(e.NetugenSystemNo - 1)][1];
                return hours > 0 ? std::max(0.0, hours - HeatingHoursOff(model, plan, e, share, steam, keisuu.c102)) : 0.0;
            },
            energy);
    }
}
