#include "cost/running/HumidifierSteam.h"

#include "cost/running/UnitStaging.h"
#include "cost/running/WaterLoop.h"

#include "base/NumberText.h"
#include "calc/loads/ShituFuka.h"
#include "core/HumidifierMethods.h"
#include "core/SteamConversion.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

bool Heats(const RccbBuzai& e) { return e.ReiDanKubunID == 0 || e.ReiDanKubunID == 2 || e.ReiDanKubunID == 3; }

// A model's rated input of energy `kind` in heating: electricity is its
// input, or where that is 0 its transport input.
double RatedInput(const RccbKikakuData& x, int kind)
{
    const double v = x.EnergySyouhiryou[kind][1];
    return kind == 0 && v == 0 ? x.EnergySyouhiryou13 : v;
}

int Method(const RunningCostModel& model, int plan)
{
    return CInt(Val(model.KuucyouSystem[std::size_t(plan - 1)][0].KashitukiHoushiki.Text()));
}

int SteamSourceCode(const RunningCostModel& model, int plan)
{
    return CInt(Val(model.KuucyouSystem[std::size_t(plan - 1)][0].KashitukiNetugen.Text()));
}

// The plan's humidifying systems, each with `visit`(floor row, position,
// system): whatever heats them, or nothing does.
template <class Visit>
void HumidifyingSystems(const RunningCostModel& model, int plan, Visit visit)
{
    const std::size_t p = std::size_t(plan - 1);
    for (std::size_t f = 0; f < model.Plans.size(); ++f) {
        const std::vector<CalcKeitou>& list = model.Plans[f].Keitou[p];
        for (std::size_t i = 0; i < list.size(); ++i) {
            const CalcKeitou& k = list[i];
            if (!k.Kashituki || (k.NetugenSystemNo != 1 && k.NetugenSystemNo != 2)) continue;
            visit(f, i, k);
        }
    }
}

// An electrode unit's rated output (kg/h) and input (kW), all its models.
struct Electrode {
    double Output = 0, Input = 0;
};
Electrode ElectrodeOf(const RccbBuzai& e)
{
    Electrode u;
    for (const RccbKikakuData& x : e.KikakuList) {
        u.Output += double(x.Suuryou) * x.Kikaku[0];
        u.Input += double(x.Suuryou) * RatedInput(x, 0);
    }
    return u;
}

// The share of an electrode unit's input that `steam` kg/h a storey takes.
double ElectrodeShare(const Electrode& u, double steam)
{
    return u.Output > 0 ? std::min(1.0, steam / u.Output) : 0;
}

// The humidifier of category `code` the estimate lists for a system; none
// where it left the system's humidifier out.
const RccbBuzai* HumidifierUnitOf(const RunningCostModel& model, int plan, std::size_t f, std::size_t i,
                                  const char* code)
{
    for (const RccbBuzai& e : model.Rccb[std::size_t(plan - 1)])
        if (e.BunruiCode == code && e.ShozokuKubun == 3 && std::size_t(e.FloorIndex) == f &&
            std::size_t(e.ShozokuIndex) == i)
            return &e;
    return nullptr;
}

// `watts` off (or, below 0, onto) an hour's load of a heat source, kept
// within what a load can hold.
void AddToLoad(int32_t& load, int64_t watts)
{
    const int64_t v = int64_t(load) + watts;
    load = int32_t(std::clamp<int64_t>(v, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace

SteamMaker SteamMakerOf(const RunningCostModel& model, int plan)
{
    const std::size_t p = std::size_t(plan - 1);
    SteamMaker maker;
    if (Method(model, plan) != kashituki::kJouki || SteamSourceCode(model, plan) != kashituki::kOwnSteam) return maker;
    double steam = 0;
    std::array<double, 3> input{};
    for (const RccbBuzai& e : model.Rccb[p]) {
        if (!e.OwnSteamSource) continue;
        maker.Entry = &e;
        maker.Group = e.NetugenSystemNo;
        for (const RccbKikakuData& x : e.KikakuList) {
            const double units = double(x.Suuryou) * e.Kaisuu;
            steam += units * x.Kikaku[0] * 1000;
            for (int kind = 0; kind < 3; ++kind) input[std::size_t(kind)] += units * RatedInput(x, kind);
        }
    }
    // A generator the estimate did not list makes nothing to charge.
    if (maker.Group == 0 || !(steam > 0)) return {};
    for (int kind = 0; kind < 3; ++kind) maker.PerKg[std::size_t(kind)] = input[std::size_t(kind)] / steam;
    maker.Rating = steam;
    return maker;
}

SteamSource SteamSourceOf(const RunningCostModel& model, int plan)
{
    const int method = Method(model, plan);
    if (method == kashituki::kDenkyoku) return {SteamSource::Electrode, 0};
    if (method != kashituki::kJouki) return {};
    const int source = SteamSourceCode(model, plan);
    if (source == kashituki::kOwnSteam) return SteamMakerOf(model, plan).Group != 0 ? SteamSource{SteamSource::Generator, 0}
                                                                                   : SteamSource{};
    if (const RccbBuzai* boiler = PlantSteamBoilerOf(model, plan)) return {SteamSource::Plant, boiler->NetugenSystemNo};
    return {};
}

const RccbBuzai* PlantSteamBoilerOf(const RunningCostModel& model, int plan)
{
    if (Method(model, plan) != kashituki::kJouki) return nullptr;
    const int source = SteamSourceCode(model, plan);
    if (source != kashituki::kMainSteam && source != kashituki::kSubSteam) return nullptr;
    // The plant's steam boiler of that heat-source system makes it.
    for (const RccbBuzai& e : model.Rccb[std::size_t(plan - 1)])
        if (e.NetugenKikiFLG && !e.OwnSteamSource && e.NetugenSystemNo == source && Heats(e) &&
            e.BunruiCode.compare(0, 4, "0051") == 0)
            return &e;
    return nullptr;
}

std::vector<MadeSteam> TakeOffHumidifierSteam(const RunningCostModel& model, int plan, int l, double c102,
                                              PlanDayLoad& day)
{
    std::vector<MadeSteam> made;
    for (auto& row : day.Keitou)
        for (KeitouDayLoad& k : row) k.SteamOff = {};
    day.BoilerSteam = {};
    for (std::size_t g = 0; g < 2; ++g)
        for (std::size_t m = 0; m < 2; ++m) {
            day.RoomDaySum[g][m] = 0;
            for (int32_t w : day.Netugen[g][m]) day.RoomDaySum[g][m] += std::max<int32_t>(0, w);
        }
    for (std::size_t g = 0; g < 2; ++g)
        for (std::size_t h = 0; h < 24; ++h) day.HotWater[g][h] = std::max<int32_t>(0, day.Netugen[g][1][h]);
    const SteamSource source = SteamSourceOf(model, plan);
    if (source.Kind == SteamSource::None) return made;
    const bool electrode = source.Kind == SteamSource::Electrode;
    const SteamMaker maker = source.Kind == SteamSource::Generator ? SteamMakerOf(model, plan) : SteamMaker{};

    // The steam each system takes in each hour it runs: its outdoor air's
    // latent heating load of every storey it serves, at most its design steam.
    HumidifyingSystems(model, plan, [&](std::size_t f, std::size_t i, const CalcKeitou& k) {
        MadeSteam s;
        s.Floor = f;
        s.Index = i;
        s.Storeys = model.Floor[f].FloorCount;
        s.Days = k.Pattern.UntenNissuu[std::size_t(l)];
        // A system takes steam on the days its rooms are open: in a class of
        // the day whose days it does not stand for (DayClasses.h) it is open
        // all the same, and its steam comes off the loads of its heat
        // source where they stand for days.
        const std::size_t g = std::size_t(k.NetugenSystemNo - 1);
        const bool heiyou = Val(model.NetugenSystem[std::size_t(plan - 1)][0].SubRiyouKeitai.Text()) != 0;
        const double carried = model.Netugen[std::size_t(plan - 1)][heiyou ? 0 : g].Pattern.UntenNissuu[std::size_t(l)];
        if (!(s.Days > 0) && (!(carried > 0) || k.Pattern.Shut)) return;
        // An electrode unit the estimate left out makes nothing (steam
        // humidifiers draw nothing of their own and are not listed).
        if (electrode && !(s.Electrode = HumidifierUnitOf(model, plan, f, i, kashituki::BunruiCode(kashituki::kDenkyoku))))
            return;
        const KeitouDayLoad& load = day.Keitou.at(f).at(i);
        for (std::size_t h = 0; h < 24; ++h) {
            if (!k.Pattern.UntenFLG[h]) continue;
            double latent = double(load.Fuka[1].Jikoku[h].GaikiSennetu) * s.Storeys;
            for (const auto& other : load.Others) latent += double(other.first) * other.second[1].Jikoku[h].GaikiSennetu;
            if (model.Jouken.TaniFLG != 0) latent /= kKcalPerWh;
            s.Kg[h] = std::min(SteamKgPerHour(std::max(0.0, latent), c102), k.KashituRyou * s.Storeys);
        }
        made.push_back(s);
    });

    // What each maker makes of it: an electrode unit no more than its
    // output, the generator no more than its rating, shared by the systems.
    if (electrode) {
        for (MadeSteam& s : made) {
            const Electrode u = ElectrodeOf(*s.Electrode);
            for (double& kg : s.Kg) kg = std::min(kg / s.Storeys, u.Output) * s.Storeys;
        }
    } else if (source.Kind == SteamSource::Generator) {
        for (std::size_t h = 0; h < 24; ++h) {
            double hour = 0;
            for (const MadeSteam& s : made) hour += s.Kg[h];
            if (!(hour > maker.Rating)) continue;
            for (MadeSteam& s : made) s.Kg[h] *= maker.Rating / hour;
        }
    }

    // The steam's heat off every load that holds the system's: its own
    // units', and its heat source's, which central units stage (a water
    // loop's boiler beside the heat pumps); never more than the system
    // brings to that load in the hour. Where the plant's boiler makes the
    // steam for a system of its own central load, that load holds it: it
    // gets what the system brings short of the steam's heat (mild hours).
    // The loads a heat source carries in the day's class hold the system's
    // whole: its steam's heat comes off them whole. Where the sub runs
    // together with the main, their units share the
    // plan's load in an order of their own: the boiler meets the steam
    // apart from it (day.BoilerSteam), as an own maker would. So does a
    // water loop's boiler, which meets the loop's load, not the rooms': the
    // heat pumps, and a system without one that it heats, give the steam's
    // heat up.
    const std::size_t p = std::size_t(plan - 1);
    const bool heiyou = Val(model.NetugenSystem[p][0].SubRiyouKeitai.Text()) != 0;
    for (const MadeSteam& s : made) {
        const CalcKeitou& k = model.Plans[s.Floor].Keitou[p][s.Index];
        KeitouDayLoad& load = day.Keitou.at(s.Floor).at(s.Index);
        const bool own = OwnUnits(model, plan, s.Floor, s.Index);
        const std::size_t g = std::size_t(k.NetugenSystemNo - 1);
        const bool plant = source.Kind == SteamSource::Plant;
        const std::size_t gm = plant ? std::size_t(source.PlantGroup - 1) : g;
        const bool loop = IsWaterLoop(model, plan, int(g) + 1);
        const bool loopBoiler = plant && IsWaterLoop(model, plan, int(gm) + 1);
        for (std::size_t h = 0; h < 24; ++h) {
            const double watts = SteamWatts(s.Kg[h], c102);
            const double storey = std::max(0.0, double(load.Fuka[1].Jikoku[h].Goukei));
            int64_t& water = day.HotWater[g][h];
            water = std::max<int64_t>(0, water - std::llround(std::min(watts, storey * s.Storeys)));
            if (plant && !own && gm == g && !heiyou && !loop) {
                AddToLoad(day.Netugen[g][1][h], std::llround(std::max(0.0, watts - storey * s.Storeys)));
                continue;
            }
            if (own || loop) load.SteamOff[h] += std::llround(std::min(watts / s.Storeys, storey));
            AddToLoad(day.Netugen[g][1][h], -std::llround(std::min(watts, storey * s.Storeys)));
            if (plant && (heiyou || loopBoiler))
                day.BoilerSteam[h] += std::llround(watts);
            else if (plant)
                AddToLoad(day.Netugen[gm][1][h], std::llround(watts));
        }
    }
    return made;
}

void ChargeHumidifiers(const RunningCostModel& model, int plan, int l, int month, const std::vector<MadeSteam>& made,
                       const SekkeiKishou& weather, const AnnualEnergyKeisuu& keisuu, TukiEnergyTable& energy)
{
    if (made.empty()) return;
    const SteamSource source = SteamSourceOf(model, plan);
    if (source.Kind == SteamSource::Generator) {
        const SteamMaker maker = SteamMakerOf(model, plan);
        // It makes the steam of the systems open in the day's class, on the
        // days its humidifiers' rooms stand for there (DayClasses.h).
        std::array<int64_t, 24> load{};
        for (std::size_t h = 0; h < 24; ++h) {
            double watts = 0;
            for (const MadeSteam& s : made) watts += SteamWatts(s.Kg[h], keisuu.c102);
            load[h] = std::llround(watts);
        }
        StageHeatingDay(*maker.Entry, plan, l, month, load, maker.Entry->Pattern.UntenNissuu[std::size_t(l)], weather,
                        model, keisuu, energy);
        return;
    }
    if (source.Kind != SteamSource::Electrode) return;
    for (const MadeSteam& s : made) {
        const Electrode u = ElectrodeOf(*s.Electrode);
        double kwh = 0;
        for (double kg : s.Kg) kwh += u.Input * ElectrodeShare(u, kg / s.Storeys) * s.Electrode->Kaisuu * s.Days;
        AddEnergy(1, plan, s.Electrode->NetugenSystemNo, month, 2, kwh, energy);
    }
}

ZenfukaSteamHeat ChargeHumidifiersZenfuka(const RunningCostModel& model, int plan, int month, double c102,
                                          TukiEnergyTable& energy)
{
    ZenfukaSteamHeat heat;
    const double hours = model.ZenfukaUntenJikan[month][1];
    const SteamSource source = SteamSourceOf(model, plan);
    if (!(hours > 0) || source.Kind == SteamSource::None) return heat;
    if (source.Kind == SteamSource::Plant) {
        // The plant's boiler makes it. A central heating it meets holds the
        // steam's heat already; units of a system's own give it up, and the
        // boiler makes it beside what it meets: a water loop's boiler, which
        // meets the loop's load, makes every system's.
        const bool loopBoiler = IsWaterLoop(model, plan, source.PlantGroup);
        HumidifyingSystems(model, plan, [&](std::size_t f, std::size_t i, const CalcKeitou& k) {
            const bool own = OwnUnits(model, plan, f, i);
            if (!own && !loopBoiler) return;
            const double wh = SteamWatts(k.KashituRyou * model.Floor[f].FloorCount, c102) * hours;
            if (own) heat.Keitou[{int(f), int(i)}] += wh;
            heat.Plant[std::size_t(source.PlantGroup - 1)] += wh;
        });
        return heat;
    }
    // Given up by every holder of the system's load: its own units and its heat source.
    const auto giveUp = [&](std::size_t f, std::size_t i, const CalcKeitou& k, double kg) {
        const double wh = SteamWatts(kg, c102) * hours;
        if (OwnUnits(model, plan, f, i)) heat.Keitou[{int(f), int(i)}] += wh;
        heat.Group[std::size_t(k.NetugenSystemNo - 1)] += wh;
    };
    if (source.Kind == SteamSource::Generator) {
        const SteamMaker maker = SteamMakerOf(model, plan);
        double design = 0;
        HumidifyingSystems(model, plan, [&](std::size_t f, std::size_t, const CalcKeitou& k) {
            design += k.KashituRyou * model.Floor[f].FloorCount;
        });
        // The generator makes no more than its rating, shared by the systems.
        const double share = design > maker.Rating ? maker.Rating / design : 1;
        HumidifyingSystems(model, plan, [&](std::size_t f, std::size_t i, const CalcKeitou& k) {
            giveUp(f, i, k, k.KashituRyou * model.Floor[f].FloorCount * share);
        });
        for (std::size_t kind = 0; kind < 3; ++kind)
            AddEnergy(int(kind) + 1, plan, maker.Group, month, 0, design * share * hours * maker.PerKg[kind], energy);
        return heat;
    }
    HumidifyingSystems(model, plan, [&](std::size_t f, std::size_t i, const CalcKeitou& k) {
        const RccbBuzai* e = HumidifierUnitOf(model, plan, f, i, kashituki::BunruiCode(kashituki::kDenkyoku));
        if (!e) return;
        const Electrode u = ElectrodeOf(*e);
        AddEnergy(1, plan, e->NetugenSystemNo, month, 2, u.Input * ElectrodeShare(u, k.KashituRyou) * e->Kaisuu * hours,
                  energy);
        giveUp(f, i, k, std::min(k.KashituRyou, u.Output) * model.Floor[f].FloorCount);
    });
    return heat;
}
