#include "cost/running/RunningCostModel.h"

#include "cost/running/HumidifierSteam.h"
#include "cost/running/WaterLoop.h"

#include "base/NumberText.h"
#include "base/VrkError.h"
#include "calc/capacity/KikakuSelection.h"
#include "calc/loads/LoadRecords.h"
#include "core/SteamConversion.h"
#include "core/modVrkBukkenUtilities.h"
#include "platform/MasterValue.h"

#include <algorithm>
#include <cmath>

namespace {

std::string Family(const std::string& code) { return code.substr(0, std::min<std::size_t>(4, code.size())); }

bool OneOf(const std::string& s, std::initializer_list<const char*> list)
{
    return std::any_of(list.begin(), list.end(), [&](const char* x) { return s == x; });
}

TukiEnergy& Entry(int plan, int group, int month, TukiEnergyTable& energy)
{
    if (plan < 1 || plan > 3 || group < 1 || group > 2 || month < 0 || month > 11)
        modCalcFuka::Fail(RuntimeError::OutOfRange, "プラン" + std::to_string(plan) + " 熱源システム " +
                                                        std::to_string(group) + " " + std::to_string(month + 1) +
                                                        "月");
    return energy[std::size_t(plan - 1)][std::size_t(group - 1)][std::size_t(month)];
}

}  // namespace

void MergeUntenPattern(const UntenPattern& from, UntenPattern& into)
{
    for (std::size_t h = 0; h < 24; ++h) into.UntenFLG[h] = into.UntenFLG[h] || from.UntenFLG[h];
    for (std::size_t l = 0; l < 24; ++l) {
        const double days = CInt(from.UntenNissuu[l]);
        if (days > into.UntenNissuu[l]) into.UntenNissuu[l] = days;
    }
}

int GetTukiNissuu(int month)
{
    switch (month) {
    case 2: return 28;
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    default: return 31;
    }
}

int GetTuusanbi(int month, int day)
{
    int sum = 0;
    for (int m = 1; m < month; ++m) sum += GetTukiNissuu(m);
    return sum + day;
}

std::vector<KeisanBi> MakeKeisanBi(int calcHouhou, const std::array<int, 12>& seasons,
                                   const std::array<bool, 12>& kuucyou)
{
    std::vector<KeisanBi> days;
    for (int m = 1; m <= 12; ++m) {
        const int d = GetTukiNissuu(m);
        KeisanBi b;
        b.Tuki = m - 1;
        b.Hi = CInt(d / 2.0);
        b.KisetuID = seasons[std::size_t(m - 1)];
        b.KuucyouFLG = kuucyou[std::size_t(m - 1)];
        if (calcHouhou == 1 && (b.KisetuID == 1 || b.KisetuID == 3)) {
            b.Hi = CInt(d / 4.0);
            days.push_back(b);
            b.Hi = CInt(d / 4.0 * 3);
        }
        days.push_back(b);
    }
    return days;
}

CalcKyuujitu MakeCalcKyuujitu(const std::array<double, 12>& monthDays, int nenkan, int calcHouhou,
                              const std::vector<KeisanBi>& days)
{
    CalcKyuujitu k;
    for (std::size_t l = 0; l < days.size() && l < k.KuucyouNissuu.size(); ++l) {
        double v = monthDays[std::size_t(days[l].Tuki)];
        if (calcHouhou == 1 && (days[l].KisetuID == 1 || days[l].KisetuID == 3)) {
            // Whole halves (n and n + 1 for an odd count): the runs round a
            // half day to even, which would lose or gain a day of the month.
            const bool first = l + 1 < days.size() && days[l + 1].Tuki == days[l].Tuki;
            const double half = std::floor(v / 2);
            v = first ? half : v - half;
        }
        k.KuucyouNissuu[l] = v;
    }
    k.NenkanKuucyouNissuu = nenkan;
    return k;
}

std::array<int, 2> NouryokuKikakuNo(const std::string& bunruiCode, int reiDanKubunID)
{
    if (bunruiCode == "000700") return {2, 3};
    if (bunruiCode == "001000") return {1, 2};
    if (reiDanKubunID == 3) return {0, 1};
    return {0, 0};
}

double RunningCostModel::KuucyouNissuu(int kyuujituID, int k, const std::string& room) const
{
    if (kyuujituID == 0) return 0;
    if (kyuujituID < 0 || kyuujituID > int(Kyuujitu.size()))
        throw VrkError("休日パターンがマスターにありません。\n" + room + " (休日パターン " +
                       std::to_string(kyuujituID) + ")");
    if (k < 0 || k >= 24) modCalcFuka::Fail(RuntimeError::OutOfRange, room);
    const CalcKyuujitu& pattern = Kyuujitu[std::size_t(kyuujituID - 1)];
    if (!pattern.Unusable.empty()) FailMasterValue(pattern.Unusable);
    TakeKyuujitu(kyuujituID);
    return pattern.KuucyouNissuu[std::size_t(k)];
}

int FindShituIndex(const RunningCostModel& model, int floorIndex, int shituNo)
{
    if (floorIndex < 0 || floorIndex >= int(model.Plans.size())) return -1;
    const std::vector<ShituData>& rooms = model.Plans[std::size_t(floorIndex)].Shitu;
    for (std::size_t j = rooms.size(); j-- > 0;)
        if (rooms[j].ShituNo == shituNo) return int(j);
    return -1;
}

namespace {

CalcKeitou* FindCalcKeitou(RunningCostModel& model, int plan, int floorId, int keitouId)
{
    const int f = FindFloorIndex(model.Floor, floorId);
    const int k = FindKeitou(model.Floor, plan, f, keitouId);
    if (k < 0) return nullptr;
    return &model.Plans[std::size_t(f)].Keitou[std::size_t(plan - 1)][std::size_t(k)];
}

}  // namespace

void SetUntenPattern(RunningCostModel& model, int plan)
{
    const std::size_t p = std::size_t(plan - 1);
    // Rooms to the systems that serve them.
    for (std::size_t f = 0; f < model.Plans.size(); ++f) {
        const CalcFloorPlans& floor = model.Plans[f];
        for (std::size_t j = 0; j < floor.Shitu.size() && j < floor.ShituKeitou[p].size(); ++j) {
            const ShituData& room = floor.Shitu[j];
            const ShituKeitouData& ref = floor.ShituKeitou[p][j];
            const std::pair<int, int> targets[2] = {{ref.KuucyoukiKeitouFloorID, ref.KuucyoukiKeitouID},
                                                    {ref.GaicyoukiKeitouFloorID, ref.GaicyoukiKeitouID}};
            for (const auto& [floorId, keitouId] : targets) {
                CalcKeitou* k = FindCalcKeitou(model, plan, floorId, keitouId);
                if (!k) continue;
                for (int h = 0; h < 24; ++h)
                    if (modCalcFuka::IsUntenJikan(room.UntenJikan[0], room.UntenJikan[1], h))
                        k->Pattern.UntenFLG[std::size_t(h)] = true;
                const std::string label = model.Floor[f].Label + " " + modCalcFuka::ShituLabel(room);
                for (int l = 0; l < 24; ++l) {
                    const double days = CInt(model.KuucyouNissuu(room.KyuujituID, l, label));
                    double& into = k->Pattern.UntenNissuu[std::size_t(l)];
                    into = std::max(into, days);
                }
            }
        }
    }
    // Linked systems, in one pass: a system passes on what it holds when visited.
    for (std::size_t f = 0; f < model.Plans.size(); ++f) {
        for (CalcKeitou& k : model.Plans[f].Keitou[p]) {
            if (k.SetuzokuKeitouID <= 0) continue;
            CalcKeitou* to = FindCalcKeitou(model, plan, k.SetuzokuFloorID, k.SetuzokuKeitouID);
            if (!to) continue;
            const UntenPattern from = k.Pattern;
            MergeUntenPattern(from, to->Pattern);
        }
    }
    // Systems to their piping groups, piping groups to their heat sources.
    for (const CalcFloorPlans& floor : model.Plans)
        for (const CalcKeitou& k : floor.Keitou[p]) {
            std::vector<CalcHaikanKeitou>& groups = model.Haikan[p][std::size_t(k.NetugenSystemNo - 1)];
            MergeUntenPattern(k.Pattern, groups.at(std::size_t(k.HaikanIndex)).Pattern);
        }
    for (std::size_t s = 0; s < 2; ++s)
        for (const CalcHaikanKeitou& g : model.Haikan[p][s]) MergeUntenPattern(g.Pattern, model.Netugen[p][s].Pattern);
}

void AddEnergy(int kind, int plan, int group, int month, int index, double amount, TukiEnergyTable& energy)
{
    if (kind < 1 || kind > 4) return;
    // Only a capacity or input curve that turns negative gives a negative
    // amount (every input is read as a figure of 0 or more): never charged.
    if (amount < 0 || !std::isfinite(amount))
        throw VrkError(std::string("エネルギー消費量が負になりました。マスターの能力特性 (NouryokuTokusei) の係数が、"
                                   "この計算の条件で負の能力比・入力比・部分負荷率を与えています。\n"
                                   "マスターメンテナンスでは直せない値です。正しいマスターを入れ直してから、この計算をやり直してください。\n") +
                       "プラン" + std::to_string(plan) + (group == 2 ? " ｻﾌﾞ " : " ﾒｲﾝ ") + std::to_string(month + 1) + " 月 " +
                       (kind == 1 ? "電気" : kind == 2 ? "ガス" : kind == 3 ? "油" : "水") + " " + NumberText(amount));
    TukiEnergy& e = Entry(plan, group, month, energy);
    switch (kind) {
    case 1:
        if (index < 0 || index > 2) modCalcFuka::Fail(RuntimeError::OutOfRange, "電力 " + std::to_string(index));
        e.Denki[index] += amount;
        break;
    case 2: e.Gas += amount; break;
    case 3: e.Abura += amount; break;
    case 4:
        if (index < 0 || index > 1) modCalcFuka::Fail(RuntimeError::OutOfRange, "水 " + std::to_string(index));
        e.Mizu[index] += amount;
        break;
    }
}

void SetMaxUntenJikan(int plan, int group, int month, int d, int e, double hours, TukiEnergyTable& energy)
{
    TukiEnergy& t = Entry(plan, group, month, energy);
    double* field = nullptr;
    if (d == 2) field = &t.NijigawaUntenJikan;
    else if ((d == 0 || d == 1) && (e == 0 || e == 1)) field = &t.UntenJikan[d][e];
    else modCalcFuka::Fail(RuntimeError::OutOfRange, "運転時間 " + std::to_string(d) + ", " + std::to_string(e));
    if (hours > *field) *field = hours;
}

namespace {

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

double HeatingCapacity(const RccbBuzai& e, double c102)
{
    double w = 0;
    for (const RccbKikakuData& x : e.KikakuList) {
        const double spec = x.Kikaku.at(std::size_t(e.NouryokuKikakuNo[1]));
        w += (Family(e.BunruiCode) == "0051" ? SteamWatts(spec * 1000, c102) : spec * 1000) * double(x.Suuryou) *
             e.Kaisuu;
    }
    return w;
}

bool HasChikunetusou(const RunningCostModel& model, int plan, int group)
{
    if (plan < 1 || plan > kPlanCount || group < 1 || group > 2)
        modCalcFuka::Fail(RuntimeError::OutOfRange, "プラン" + std::to_string(plan) + " 熱源システム " +
                                                        std::to_string(group));
    const std::size_t p = std::size_t(plan - 1);
    return Val(model.NetugenSystem[p][std::size_t(group - 1)].ChikunetusouTypeID.Text()) != 0 &&
           model.ChikunetusouYouryou[p] > 0;
}

bool TowerServesAbsorption(const std::vector<RccbBuzai>& plan, int group)
{
    for (const RccbBuzai& e : plan)
        if (e.NetugenKikiFLG && e.NetugenSystemNo == group && e.ReiDanKubunID != 2)
            return Family(e.BunruiCode) == "0000";
    return false;
}

bool ChargedByTransport(const RccbBuzai& e) { return modCalc::ChargedByTransport(e.BunruiCode, e.KuucyouKikiFLG); }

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
            model, plan, month, steam, keisuu.c102,
            [&](const RccbBuzai& e) {
                const double hours = model.ZenfukaUntenJikan[month][1] * share[std::size_t(e.NetugenSystemNo - 1)][1];
                return hours > 0 ? std::max(0.0, hours - HeatingHoursOff(model, plan, e, share, steam, keisuu.c102)) : 0.0;
            },
            energy);
    }
}
