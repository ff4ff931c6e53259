#include "cost/running/HumidifierSteam.h"

#include "base/NumberText.h"
#include "base/VrkError.h"
#include "calc/loads/ShituFuka.h"
#include "core/HumidifierMethods.h"
#include "core/SteamConversion.h"

#include <algorithm>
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

// The steam (kg/h) a heat-source unit's model makes at its rated heating
// capacity: a steam boiler is rated in t/h, any other unit in kW.
double RatedSteam(const RccbBuzai& e, const RccbKikakuData& x, double c102)
{
    const double spec = x.Kikaku.at(std::size_t(e.NouryokuKikakuNo[1]));
    if (e.BunruiCode.compare(0, 4, "0051") == 0) return spec * 1000;
    return SteamKgPerHour(spec * 1000, c102);
}

// How a humidifying system stands on a day: its heat source heats, the
// day's mode left heating, or nothing of it can heat.
enum class Heating { Charged, LeftByDayMode, None };

// Whether a humidifying system's heat (its own units' where it has them,
// else its heat source's) can heat at all: where nothing of it heats, its
// humidifiers are charged by neither method.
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

Heating HeatingToday(const RunningCostModel& model, int plan, std::size_t f, std::size_t i, const CalcKeitou& k,
                     const PlanDayLoad& day)
{
    const SystemHeat heat = HeatOf(model, plan, f, i, k);
    if (!heat.Heats) return Heating::None;
    if (heat.Own) return day.Keitou.at(f).at(i).UntenMode == 1 ? Heating::Charged : Heating::LeftByDayMode;
    return day.Run[std::size_t(k.NetugenSystemNo - 1)].ReiDanFLG[1] ? Heating::Charged : Heating::LeftByDayMode;
}

// One humidifying system on a calculation day: its steam in each hour
// (kg/h, its row's storeys included) and the days the day stands for.
struct SystemSteam {
    std::size_t Floor = 0, Index = 0;
    int Storeys = 1;
    double Days = 0;
    Heating State = Heating::None;
    std::array<double, 24> Steam{};
};

std::vector<SystemSteam> DaySteam(const RunningCostModel& model, int plan, int l, double c102,
                                  const PlanDayLoad& day)
{
    const std::size_t p = std::size_t(plan - 1);
    std::vector<SystemSteam> out;
    for (std::size_t f = 0; f < model.Plans.size(); ++f) {
        const std::vector<CalcKeitou>& list = model.Plans[f].Keitou[p];
        for (std::size_t i = 0; i < list.size(); ++i) {
            const CalcKeitou& k = list[i];
            if (!k.Kashituki || (k.NetugenSystemNo != 1 && k.NetugenSystemNo != 2)) continue;
            SystemSteam s;
            s.Floor = f;
            s.Index = i;
            s.Storeys = model.Floor[f].FloorCount;
            s.Days = k.Pattern.UntenNissuu[std::size_t(l)];
            if (!(s.Days > 0)) continue;
            s.State = HeatingToday(model, plan, f, i, k, day);
            const KeitouDayLoad& load = day.Keitou.at(f).at(i);
            for (std::size_t h = 0; h < 24; ++h) {
                if (!k.Pattern.UntenFLG[h]) continue;
                // The outdoor air's latent heating load of every storey the system serves.
                double latent = double(load.Fuka[1].Jikoku[h].GaikiSennetu) * s.Storeys;
                for (const auto& other : load.Others) latent += double(other.first) * other.second[1].Jikoku[h].GaikiSennetu;
                if (model.Jouken.TaniFLG != 0) latent /= kKcalPerWh;
                s.Steam[h] = std::min(SteamKgPerHour(std::max(0.0, latent), c102), k.KashituRyou * s.Storeys);
            }
            out.push_back(s);
        }
    }
    return out;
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

}  // namespace

SteamMaker SteamMakerOf(const RunningCostModel& model, int plan, double c102)
{
    const std::size_t p = std::size_t(plan - 1);
    SteamMaker maker;
    if (Method(model, plan) != kashituki::kJouki) return maker;
    const int source = CInt(Val(model.KuucyouSystem[p][0].KashitukiNetugen.Text()));
    double steam = 0;
    std::array<double, 3> input{};
    for (const RccbBuzai& e : model.Rccb[p]) {
        const bool makes = source == kashituki::kOwnSteam ? e.OwnSteamSource
                                                          : e.NetugenKikiFLG && e.NetugenSystemNo == source && Heats(e);
        if (!makes) continue;
        maker.Group = e.NetugenSystemNo;
        for (const RccbKikakuData& x : e.KikakuList) {
            const double units = double(x.Suuryou) * e.Kaisuu;
            steam += units * (e.OwnSteamSource ? x.Kikaku[0] * 1000 : RatedSteam(e, x, c102));
            for (int kind = 0; kind < 3; ++kind) input[std::size_t(kind)] += units * RatedInput(x, kind);
        }
    }
    if (source != kashituki::kOwnSteam && (maker.Group == 0 || !(steam > 0)))
        throw VrkError("プラン" + std::to_string(plan) + ": 加湿器の蒸気源 (" +
                       (source == kashituki::kSubSteam ? "サブ温熱源を利用" : "メイン温熱源を利用") +
                       ") に暖房の熱源機器がありません。空調システムで加湿器の蒸気源を選び直してください。");
    // A generator the estimate did not list makes nothing to charge.
    if (maker.Group == 0 || !(steam > 0)) return {};
    for (int kind = 0; kind < 3; ++kind) maker.PerKg[std::size_t(kind)] = input[std::size_t(kind)] / steam;
    if (source == kashituki::kOwnSteam) maker.Rating = steam;
    return maker;
}

void ChargeHumidifiers(const RunningCostModel& model, int plan, int l, int month, double c102, PlanDayLoad& day,
                       TukiEnergyTable& energy)
{
    const int method = Method(model, plan);
    if (method != kashituki::kJouki && method != kashituki::kDenkyoku) return;
    const std::vector<SystemSteam> systems = DaySteam(model, plan, l, c102, day);
    if (systems.empty()) return;
    std::array<double, 3>& left = day.Modes.UnchargedKashitu;
    if (method == kashituki::kJouki) {
        const SteamMaker maker = SteamMakerOf(model, plan, c102);
        if (maker.Group == 0) return;
        for (const Heating state : {Heating::Charged, Heating::LeftByDayMode}) {
            double kg = 0;
            for (std::size_t h = 0; h < 24; ++h) {
                double hour = 0;
                for (const SystemSteam& s : systems)
                    if (s.State == state) hour += s.Steam[h];
                // A generator makes no more than its rating.
                const double share = maker.Rating > 0 && hour > maker.Rating ? maker.Rating / hour : 1;
                for (const SystemSteam& s : systems)
                    if (s.State == state) kg += s.Steam[h] * share * s.Days;
            }
            for (std::size_t kind = 0; kind < 3; ++kind) {
                const double amount = kg * maker.PerKg[kind];
                if (state == Heating::Charged) AddEnergy(int(kind) + 1, plan, maker.Group, month, 0, amount, energy);
                else left[kind] += amount;
            }
        }
        return;
    }
    for (const RccbBuzai& e : model.Rccb[std::size_t(plan - 1)]) {
        if (!e.ElectrodeHumidifier) continue;
        const auto s = std::find_if(systems.begin(), systems.end(), [&](const SystemSteam& x) {
            return int(x.Floor) == e.FloorIndex && int(x.Index) == e.ShozokuIndex;
        });
        if (s == systems.end() || s->State == Heating::None) continue;
        const Electrode u = ElectrodeOf(e);
        double kwh = 0;
        for (double steam : s->Steam) kwh += u.Input * ElectrodeShare(u, steam / s->Storeys) * e.Kaisuu * s->Days;
        if (s->State == Heating::Charged) AddEnergy(1, plan, e.NetugenSystemNo, month, 2, kwh, energy);
        else left[0] += kwh;
    }
}

void ChargeHumidifiersZenfuka(const RunningCostModel& model, int plan, int month, double c102,
                              TukiEnergyTable& energy)
{
    const double hours = model.ZenfukaUntenJikan[month][1];
    if (!(hours > 0)) return;
    const int method = Method(model, plan);
    const std::size_t p = std::size_t(plan - 1);
    if (method == kashituki::kJouki) {
        const SteamMaker maker = SteamMakerOf(model, plan, c102);
        if (maker.Group == 0) return;
        double design = 0;
        for (std::size_t f = 0; f < model.Plans.size(); ++f) {
            const std::vector<CalcKeitou>& list = model.Plans[f].Keitou[p];
            for (std::size_t i = 0; i < list.size(); ++i) {
                const CalcKeitou& k = list[i];
                if (!k.Kashituki || (k.NetugenSystemNo != 1 && k.NetugenSystemNo != 2)) continue;
                if (HeatOf(model, plan, f, i, k).Heats) design += k.KashituRyou * model.Floor[f].FloorCount;
            }
        }
        if (maker.Rating > 0) design = std::min(design, maker.Rating);
        for (std::size_t kind = 0; kind < 3; ++kind)
            AddEnergy(int(kind) + 1, plan, maker.Group, month, 0, design * hours * maker.PerKg[kind], energy);
    } else if (method == kashituki::kDenkyoku) {
        for (const RccbBuzai& e : model.Rccb[p]) {
            if (!e.ElectrodeHumidifier) continue;
            const std::size_t f = std::size_t(e.FloorIndex), i = std::size_t(e.ShozokuIndex);
            const CalcKeitou& k = model.Plans.at(f).Keitou[p].at(i);
            if (!k.Kashituki || !HeatOf(model, plan, f, i, k).Heats) continue;
            const Electrode u = ElectrodeOf(e);
            AddEnergy(1, plan, e.NetugenSystemNo, month, 2,
                      u.Input * ElectrodeShare(u, k.KashituRyou) * e.Kaisuu * hours, energy);
        }
    }
}
