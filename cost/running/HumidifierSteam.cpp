#include "cost/running/HumidifierSteam.h"

#include "base/NumberText.h"
#include "calc/loads/ShituFuka.h"
#include "core/HumidifierMethods.h"
#include "core/SteamConversion.h"

#include <algorithm>
#include <cmath>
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

// Whether the plan's humidifiers make their steam apart from the plant.
bool MakesOwnSteam(const RunningCostModel& model, int plan)
{
    const int method = Method(model, plan);
    if (method == kashituki::kDenkyoku) return true;
    return method == kashituki::kJouki &&
           CInt(Val(model.KuucyouSystem[std::size_t(plan - 1)][0].KashitukiNetugen.Text())) == kashituki::kOwnSteam;
}

// How a humidifying system stands on a day: its heat heats, the day's mode
// left heating, or nothing of it can heat.
enum class Heating { Charged, LeftByDayMode, None };

// What heats a humidifying system (its own units where it has them, else
// its heat source) and whether any of that can heat at all: where nothing
// of it heats, its humidifiers are charged by neither method and nothing
// is taken off.
struct SystemHeat {
    bool Own = false, Heats = false;
};
SystemHeat HeatOf(const RunningCostModel& model, int plan, std::size_t f, std::size_t i, const CalcKeitou& k)
{
    const std::size_t p = std::size_t(plan - 1);
    const bool heiyou = Val(model.NetugenSystem[p][0].SubRiyouKeitai.Text()) != 0;
    bool own = false, ownHeats = false, sourceHeats = false;
    for (const RccbBuzai& e : model.Rccb[p]) {
        if (!e.NetugenKikiFLG) continue;
        if (e.ShozokuKubun == 3) {
            if (std::size_t(e.FloorIndex) != f || std::size_t(e.ShozokuIndex) != i) continue;
            own = true;
            ownHeats = ownHeats || Heats(e);
        } else if (e.NetugenSystemNo == k.NetugenSystemNo || heiyou) {
            sourceHeats = sourceHeats || Heats(e);
        }
    }
    return {own, own ? ownHeats : sourceHeats};
}

Heating HeatingToday(const RunningCostModel& model, int plan, std::size_t f, std::size_t i, const PlanDayLoad& day)
{
    const CalcKeitou& k = model.Plans[f].Keitou[std::size_t(plan - 1)][i];
    const SystemHeat heat = HeatOf(model, plan, f, i, k);
    if (!heat.Heats) return Heating::None;
    if (heat.Own) return day.Keitou.at(f).at(i).UntenMode == 1 ? Heating::Charged : Heating::LeftByDayMode;
    return day.Run[std::size_t(k.NetugenSystemNo - 1)].ReiDanFLG[1] ? Heating::Charged : Heating::LeftByDayMode;
}

// The plan's humidifying systems whose heat can heat, each with `visit`(floor
// row, position, system).
template <class Visit>
void HumidifyingSystems(const RunningCostModel& model, int plan, Visit visit)
{
    const std::size_t p = std::size_t(plan - 1);
    for (std::size_t f = 0; f < model.Plans.size(); ++f) {
        const std::vector<CalcKeitou>& list = model.Plans[f].Keitou[p];
        for (std::size_t i = 0; i < list.size(); ++i) {
            const CalcKeitou& k = list[i];
            if (!k.Kashituki || (k.NetugenSystemNo != 1 && k.NetugenSystemNo != 2)) continue;
            if (!HeatOf(model, plan, f, i, k).Heats) continue;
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

// The electrode unit the estimate lists for a system; none where it left
// the system's humidifier out.
const RccbBuzai* ElectrodeUnitOf(const RunningCostModel& model, int plan, std::size_t f, std::size_t i)
{
    for (const RccbBuzai& e : model.Rccb[std::size_t(plan - 1)])
        if (e.ElectrodeHumidifier && std::size_t(e.FloorIndex) == f && std::size_t(e.ShozokuIndex) == i) return &e;
    return nullptr;
}

}  // namespace

SteamMaker SteamMakerOf(const RunningCostModel& model, int plan)
{
    const std::size_t p = std::size_t(plan - 1);
    SteamMaker maker;
    if (Method(model, plan) != kashituki::kJouki || !MakesOwnSteam(model, plan)) return maker;
    double steam = 0;
    std::array<double, 3> input{};
    for (const RccbBuzai& e : model.Rccb[p]) {
        if (!e.OwnSteamSource) continue;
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

std::vector<MadeSteam> TakeOffHumidifierSteam(const RunningCostModel& model, int plan, int l, double c102,
                                              PlanDayLoad& day)
{
    std::vector<MadeSteam> made;
    day.SteamOff = {};
    for (auto& row : day.Keitou)
        for (KeitouDayLoad& k : row) k.SteamOff = {};
    if (!MakesOwnSteam(model, plan)) return made;
    const bool electrode = Method(model, plan) == kashituki::kDenkyoku;
    const SteamMaker maker = electrode ? SteamMaker{} : SteamMakerOf(model, plan);
    if (!electrode && maker.Group == 0) return made;

    // The steam each system takes in each hour it runs: its outdoor air's
    // latent heating load of every storey it serves, at most its design steam.
    HumidifyingSystems(model, plan, [&](std::size_t f, std::size_t i, const CalcKeitou& k) {
        MadeSteam s;
        s.Floor = f;
        s.Index = i;
        s.Storeys = model.Floor[f].FloorCount;
        s.Days = k.Pattern.UntenNissuu[std::size_t(l)];
        if (!(s.Days > 0)) return;
        if (electrode && !(s.Electrode = ElectrodeUnitOf(model, plan, f, i))) return;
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
    } else {
        for (std::size_t h = 0; h < 24; ++h) {
            double hour = 0;
            for (const MadeSteam& s : made) hour += s.Kg[h];
            if (!(hour > maker.Rating)) continue;
            for (MadeSteam& s : made) s.Kg[h] *= maker.Rating / hour;
        }
    }

    // Its heat off every load that holds the system's: its own units', and
    // its heat source's, which central units stage (a water loop's boiler
    // beside the heat pumps); never more than the system brings to that
    // load in the hour. A heat source carries the day's loads on the most
    // days any of its systems runs: over those it gives up the heat its
    // makers make on the system's own days.
    const std::size_t p = std::size_t(plan - 1);
    const bool heiyou = Val(model.NetugenSystem[p][0].SubRiyouKeitai.Text()) != 0;
    for (const MadeSteam& s : made) {
        const CalcKeitou& k = model.Plans[s.Floor].Keitou[p][s.Index];
        KeitouDayLoad& load = day.Keitou.at(s.Floor).at(s.Index);
        const bool own = HeatOf(model, plan, s.Floor, s.Index, k).Own;
        const std::size_t g = std::size_t(k.NetugenSystemNo - 1);
        const double carried = model.Netugen[p][heiyou ? 0 : g].Pattern.UntenNissuu[std::size_t(l)];
        const double share = carried > s.Days ? s.Days / carried : 1;
        for (std::size_t h = 0; h < 24; ++h) {
            const double watts = SteamWatts(s.Kg[h], c102);
            const double storey = std::max(0.0, double(load.Fuka[1].Jikoku[h].Goukei));
            if (own) load.SteamOff[h] += std::llround(std::min(watts / s.Storeys, storey));
            day.SteamOff[g][h] += std::llround(std::min(watts * share, storey * s.Storeys));
        }
    }
    return made;
}

void ChargeHumidifiers(const RunningCostModel& model, int plan, int month, const std::vector<MadeSteam>& made,
                       PlanDayLoad& day, TukiEnergyTable& energy)
{
    if (made.empty()) return;
    std::array<double, 3>& left = day.Modes.UnchargedKashitu;
    if (Method(model, plan) == kashituki::kJouki) {
        const SteamMaker maker = SteamMakerOf(model, plan);
        std::array<double, 2> kg{};  // charged, left by the day's mode
        for (const MadeSteam& s : made) {
            const Heating state = HeatingToday(model, plan, s.Floor, s.Index, day);
            if (state == Heating::None) continue;
            double sum = 0;
            for (double x : s.Kg) sum += x;
            kg[state == Heating::Charged ? 0 : 1] += sum * s.Days;
        }
        for (std::size_t kind = 0; kind < 3; ++kind) {
            AddEnergy(int(kind) + 1, plan, maker.Group, month, 0, kg[0] * maker.PerKg[kind], energy);
            left[kind] += kg[1] * maker.PerKg[kind];
        }
        return;
    }
    for (const MadeSteam& s : made) {
        const Heating state = HeatingToday(model, plan, s.Floor, s.Index, day);
        if (state == Heating::None) continue;
        const Electrode u = ElectrodeOf(*s.Electrode);
        double kwh = 0;
        for (double kg : s.Kg) kwh += u.Input * ElectrodeShare(u, kg / s.Storeys) * s.Electrode->Kaisuu * s.Days;
        if (state == Heating::Charged) AddEnergy(1, plan, s.Electrode->NetugenSystemNo, month, 2, kwh, energy);
        else left[0] += kwh;
    }
}

ZenfukaSteamHeat ChargeHumidifiersZenfuka(const RunningCostModel& model, int plan, int month, double c102,
                                          TukiEnergyTable& energy)
{
    ZenfukaSteamHeat heat;
    const double hours = model.ZenfukaUntenJikan[month][1];
    if (!(hours > 0) || !MakesOwnSteam(model, plan)) return heat;
    // Given up by every holder of the system's load: its own units and its heat source.
    const auto giveUp = [&](std::size_t f, std::size_t i, const CalcKeitou& k, double kg) {
        const double wh = SteamWatts(kg, c102) * hours;
        if (HeatOf(model, plan, f, i, k).Own) heat.Keitou[{int(f), int(i)}] += wh;
        heat.Group[std::size_t(k.NetugenSystemNo - 1)] += wh;
    };
    if (Method(model, plan) == kashituki::kJouki) {
        const SteamMaker maker = SteamMakerOf(model, plan);
        if (maker.Group == 0) return heat;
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
        const RccbBuzai* e = ElectrodeUnitOf(model, plan, f, i);
        if (!e) return;
        const Electrode u = ElectrodeOf(*e);
        AddEnergy(1, plan, e->NetugenSystemNo, month, 2, u.Input * ElectrodeShare(u, k.KashituRyou) * e->Kaisuu * hours,
                  energy);
        giveUp(f, i, k, std::min(k.KashituRyou, u.Output) * model.Floor[f].FloorCount);
    });
    return heat;
}
