#include "cost/running/WaterLoop.h"

#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/modVrkBukkenUtilities.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// A model's rated electricity in mode m: its input, or where that is 0 its
// transport input.
double RatedKw(const RccbKikakuData& x, int m)
{
    const double v = x.EnergySyouhiryou[0][m];
    return v == 0 ? x.EnergySyouhiryou13 : v;
}

bool Tower(const std::string& code) { return code == "010000" || code == "010001"; }

}  // namespace

bool IsWaterLoop(const RunningCostModel& model, int plan, int group)
{
    if (plan < 1 || plan > kPlanCount || group < 1 || group > 2) return false;
    return CInt(Val(model.NetugenSystem[std::size_t(plan - 1)][std::size_t(group - 1)].NetugenSystemKubunID.Text())) ==
           6;
}

bool IsLoopHeater(const RunningCostModel& model, int plan, const RccbBuzai& e)
{
    return e.NetugenKikiFLG && !e.OwnSteamSource && e.ShozokuKubun != 3 && e.ReiDanKubunID == 2 &&
           IsWaterLoop(model, plan, e.NetugenSystemNo);
}

bool IsLoopHeatPump(const RunningCostModel& model, int plan, const RccbBuzai& e)
{
    return e.NetugenKikiFLG && e.ShozokuKubun == 3 && IsWaterLoop(model, plan, e.NetugenSystemNo);
}

bool IsLoopTower(const RunningCostModel& model, int plan, const RccbBuzai& e)
{
    return Tower(e.BunruiCode) && IsWaterLoop(model, plan, e.NetugenSystemNo);
}

double LoopDays(const RunningCostModel& model, int plan, int group, int l)
{
    if (plan < 1 || plan > kPlanCount || group < 1 || group > 2 || l < 0 || l >= 24) return 0;
    return model.Netugen[std::size_t(plan - 1)][std::size_t(group - 1)].Pattern.UntenNissuu[std::size_t(l)];
}

void AddLoopHeat(const RccbBuzai& e, int mode, int hour, double delivered, double kw, double wt, PlanDayLoad& day)
{
    if (e.NetugenSystemNo < 1 || e.NetugenSystemNo > 2 || hour < 0 || hour > 23) return;
    const double input = kw * 1000;
    // In heating the unit takes from the loop what its input does not make;
    // in cooling it gives the loop the rooms' heat and its input.
    const double heat = mode == 1 ? delivered - input : -(delivered + input);
    day.LoopHeat[std::size_t(e.NetugenSystemNo - 1)][std::size_t(hour)] += heat * e.Kaisuu * wt;
}

LoopBoilerDay LoopBoilerLoad(const RunningCostModel& model, int plan, int group, int l, const RccbBuzai* steamBoiler,
                             PlanDayLoad& day)
{
    LoopBoilerDay boiler;
    if (!IsWaterLoop(model, plan, group)) return boiler;
    const std::size_t p = std::size_t(plan - 1);
    std::array<double, 24>& loop = day.LoopHeat[std::size_t(group - 1)];
    // A system without a heat pump of its own takes its heating, less the
    // steam made for it, from the loop's boiler as it is.
    for (std::size_t f = 0; f < model.Plans.size() && f < day.Keitou.size(); ++f) {
        const std::vector<CalcKeitou>& list = model.Plans[f].Keitou[p];
        for (std::size_t i = 0; i < list.size() && i < day.Keitou[f].size(); ++i) {
            if (list[i].NetugenSystemNo != group || OwnUnits(model, plan, f, i)) continue;
            const KeitouDayLoad& k = day.Keitou[f][i];
            const double days = LoopDays(model, plan, group, l);
            for (std::size_t h = 0; h < 24; ++h)
                loop[h] += double(std::max<int64_t>(0, int64_t(k.Fuka[1].Jikoku[h].Goukei) - k.SteamOff[h])) *
                           model.Floor[f].FloorCount * days;
        }
    }
    // The loop's boiler (its heating source: one kind) meets what the loop
    // lacks, with the steam where it makes the humidifiers'.
    for (const RccbBuzai& e : model.Rccb[p])
        if (!boiler.Heater && e.NetugenSystemNo == group && IsLoopHeater(model, plan, e)) boiler.Heater = &e;
    if (!boiler.Heater) return boiler;
    boiler.Days = boiler.Heater->Pattern.UntenNissuu[std::size_t(l)];
    if (boiler.Days > 0)
        for (std::size_t h = 0; h < 24; ++h)
            boiler.Load[h] = std::llround(std::max(0.0, loop[h]) / boiler.Days) +
                             (boiler.Heater == steamBoiler ? day.BoilerSteam[h] : 0);
    return boiler;
}

void ChargeLoopTower(const RunningCostModel& model, int plan, int l, int month, const RccbBuzai& e,
                     const PlanDayLoad& day, const AnnualEnergyKeisuu& keisuu, TukiEnergyTable& energy)
{
    (void)model;
    const int g = e.NetugenSystemNo;
    if (g < 1 || g > 2) return;
    const double wt = e.Pattern.UntenNissuu[std::size_t(l)];
    if (!(wt > 0)) return;
    // The fan cycles on the loop's temperature: it runs the share of the
    // hour that the heat to reject takes of the tower's capacity.
    double capacity = 0, input = 0;
    for (const RccbKikakuData& k : e.KikakuList) {
        if (k.Suuryou <= 0) continue;
        // The run refuses such a model as it reads the master.
        if (!(k.Kikaku[0] > 0))
            throw VrkError("冷却塔の能力が 0 です。\nプラン" + std::to_string(plan) +
                           (g == 2 ? " サブシステム" : " メインシステム"));
        capacity += k.Kikaku[0] * 1000 * double(k.Suuryou) * e.Kaisuu;
        input += double(k.Suuryou) * RatedKw(k, 0) * e.Kaisuu;
    }
    double share = 0;
    for (std::size_t h = 0; h < 24; ++h) {
        const double rejected = std::max(0.0, -day.LoopHeat[std::size_t(g - 1)][h]) / wt;
        if (!(rejected > 0)) continue;
        if (capacity > 0) share += std::min(1.0, rejected / capacity);
        const double flow = CalcReikyakusuiRyuuryou(rejected, 1.0, keisuu.c107);
        const double water = keisuu.c402 / 100 * flow * 60 / 1000 * wt;
        AddEnergy(4, plan, g, month, 0, water, energy);
        AddEnergy(4, plan, g, month, 1, keisuu.c403 * water / 100, energy);
    }
    if (share > 0) AddEnergy(1, plan, g, month, 0, input * share * wt, energy);
}

void ChargeLoopHeatersZenfuka(const RunningCostModel& model, int plan, int month, const std::array<double, 2>& plantSteam,
                              double c102, const std::function<double(const RccbBuzai&)>& hours,
                              TukiEnergyTable& energy)
{
    const std::vector<RccbBuzai>& list = model.Rccb[std::size_t(plan - 1)];
    for (int g = 1; g <= 2; ++g) {
        if (!IsWaterLoop(model, plan, g)) continue;
        // What the heat pumps take at their rating (heating less input) over
        // their hours, with the steam the boiler makes for the humidifiers.
        double heat = plantSteam[std::size_t(g - 1)];
        for (const RccbBuzai& e : list) {
            if (e.NetugenSystemNo != g || !IsLoopHeatPump(model, plan, e)) continue;
            if (!(e.ReiDanKubunID == 2 || e.ReiDanKubunID == 0 || e.ReiDanKubunID == 3)) continue;
            const double h = hours(e);
            if (!(h > 0)) continue;
            for (const RccbKikakuData& x : e.KikakuList)
                heat += (x.Kikaku.at(std::size_t(e.NouryokuKikakuNo[1])) - RatedKw(x, 1)) * 1000 * double(x.Suuryou) *
                        e.Kaisuu * h;
        }
        if (!(heat > 0)) continue;
        double rated = 0;
        for (const RccbBuzai& e : list)
            if (e.NetugenSystemNo == g && IsLoopHeater(model, plan, e)) rated += HeatingCapacity(e, c102);
        if (!(rated > 0)) continue;
        // Each boiler its share by its rating, at its rated input per unit of
        // its rated output: the equivalent hours at its rating.
        const double equivalent = heat / rated;
        energy[std::size_t(plan - 1)][std::size_t(g - 1)][std::size_t(month)].LoopBoilerHeat +=
            std::max(0.0, heat - plantSteam[std::size_t(g - 1)]);
        for (const RccbBuzai& e : list) {
            if (e.NetugenSystemNo != g || !IsLoopHeater(model, plan, e)) continue;
            for (int kind = 0; kind < 3; ++kind) {
                double amount = 0;
                for (const RccbKikakuData& x : e.KikakuList) {
                    const double input = kind == 0 ? RatedKw(x, 1) : x.EnergySyouhiryou[kind][1];
                    amount += double(x.Suuryou) * input * e.Kaisuu * equivalent;
                }
                AddEnergy(kind + 1, plan, g, month, 0, amount, energy);
            }
        }
        SetMaxUntenJikan(plan, g, month, 0, 1, equivalent, energy);
    }
}
