#include "cost/running/AnnualEnergy.h"

#include "cost/running/HumidifierSteam.h"
#include "cost/running/WaterLoop.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "calc/capacity/KikakuSelection.h"
#include "calc/loads/LoadRecords.h"
#include "core/SteamConversion.h"
#include "core/modVrkBukkenUtilities.h"
#include "core/modVrkUtilities.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>

namespace {

std::string Family(const std::string& code) { return code.substr(0, std::min<std::size_t>(4, code.size())); }

bool OneOf(const std::string& s, std::initializer_list<const char*> list)
{
    return std::any_of(list.begin(), list.end(), [&](const char* x) { return s == x; });
}

bool Serves(const RccbBuzai& e, int mode)
{
    return e.ReiDanKubunID == mode + 1 || e.ReiDanKubunID == 0 || e.ReiDanKubunID == 3;
}

std::string EntryName(const RccbBuzai& e, int plan) { return "プラン" + std::to_string(plan) + " 分類 " + e.BunruiCode; }

[[noreturn]] void FailModel(const char* text, const RccbBuzai& e, int plan, std::size_t model)
{
    throw VrkError(std::string(text) + "\n" + EntryName(e, plan) + " 規格 " + std::to_string(model + 1));
}

const NouryokuTokusei* Tokusei(const RunningCostModel& model, int id)
{
    if (id == 0) return nullptr;
    if (id < 0 || std::size_t(id) > model.CalcNouryokuTokusei.size())
        modCalcFuka::Fail(RuntimeError::OutOfRange, "能力特性 " + std::to_string(id));
    model.TakeTokusei(id);
    return &model.CalcNouryokuTokusei[std::size_t(id - 1)];
}

double Quadratic(const std::array<double, 3>& c, double x) { return (x * c[1] + x * x * c[0]) + c[2]; }

// The load of mode m in hour h that a unit serves: its AC system's total, or
// its heat-source system's.
int64_t Load(const RccbBuzai& e, const PlanDayLoad& day, int m, int h)
{
    if (e.ShozokuKubun == 3)
        return day.Keitou.at(std::size_t(e.FloorIndex))
            .at(std::size_t(e.ShozokuIndex))
            .Fuka[std::size_t(m)]
            .Jikoku[std::size_t(h)]
            .Goukei;
    return day.Netugen[std::size_t(e.NetugenSystemNo - 1)][std::size_t(m)][std::size_t(h)];
}

// The load a unit stages: in heating, what the heat of the steam its
// systems' humidifiers make apart from it leaves (HumidifierSteam.h). A heat
// source's own loads already are what its units stage.
int64_t Staged(const RccbBuzai& e, const PlanDayLoad& day, int m, int h)
{
    const int64_t q = Load(e, day, m, h);
    if (m != 1 || e.ShozokuKubun != 3) return q;
    return q - day.Keitou.at(std::size_t(e.FloorIndex)).at(std::size_t(e.ShozokuIndex)).SteamOff[std::size_t(h)];
}

struct Hosei {
    double fCap = 1, rIn = 1;
};

Hosei HourHosei(const RunningCostModel& model, const RccbBuzai& e, int mode, double db)
{
    Hosei c;
    if (const NouryokuTokusei* t = Tokusei(model, e.NouryokuTokuseiID)) {
        c.fCap = modCalc::NouryokuHoseiKeisuu(*t, mode + 1, db, model.ReikyakutouDeguchiSuion);
        // A unit of no or negative capacity at the hour's conditions meets no load.
        modCalc::CheckCapacityRatio(*t, e.NouryokuTokuseiID, mode + 1, c.fCap,
                                    t->KubunID == 1 ? db : double(model.ReikyakutouDeguchiSuion));
    }
    c.rIn = GetNyuuryokuhiHosei(model, e.NouryokuTokuseiID, mode,
                                GetTokuseiX(model, e.NouryokuTokuseiID, db, model.ReikyakutouDeguchiSuion));
    return c;
}

// A model's corrected unit capacity in W; steam units are rated in t/h.
int64_t UnitCapacity(const RccbBuzai& e, const RccbKikakuData& k, int mode, double fCap, double c102)
{
    const double spec = k.Kikaku.at(std::size_t(e.NouryokuKikakuNo[std::size_t(mode)]));
    const double n = std::floor(spec * 1000 * fCap + 0.5);
    if (Family(e.BunruiCode) == "0051") return int64_t(std::nearbyint(SteamWatts(n, c102)));
    return int64_t(n);
}

// A plant whose cooling and heating sources differ runs them side by side.
bool SeparateSources(const NetugenSystemRecord& s)
{
    const int cooling = CInt(Val(s.Source[0].NetugenSystemID.Text()));
    const int heating = CInt(Val(s.Source[1].NetugenSystemID.Text()));
    return cooling != 0 && heating != 0 && cooling != heating;
}

bool Storage(const RccbBuzai& e) { return e.BunruiCode == "000700" || e.BunruiCode == "001000"; }

// The walk of a storage day: from `from` − 1 down to `to`, hours taken
// modulo 24, at most 24 of them.
template <class Visit>
void WalkBack(int from, int to, Visit visit)
{
    int h = ((from - 1) % 24 + 24) % 24;
    const int last = ((to % 24) + 24) % 24;
    for (int i = 0; i < 24; ++i) {
        if (!visit(h)) return;
        if (h == last) return;
        h = h == 0 ? 23 : h - 1;
    }
}

// A holder of loads (a heat-source system, or an AC system with its own
// unit) on one day: which modes its units can serve and served. An AC
// system's load is one storey's; its units stand for its row's storeys.
struct ModeHolder {
    double daySum[2] = {0, 0};
    double wt = 0;
    int storeys = 1;
    bool canServe[2] = {false, false};
    bool served[2] = {false, false};
    bool sharesRoundTheClock = false;
    // An AC system's: of each mode's day sum a storey, what its rooms
    // leaning to that mode carry (KeitouDayLoad::Leaning).
    double leaning[2] = {0, 0};
};

void AddModeLoads(const ModeHolder& h, PlanDayLoad::ModeLoads& modes)
{
    for (std::size_t m = 0; m < 2; ++m) {
        if (!h.canServe[m] || h.daySum[m] <= 0) continue;
        const double load = h.daySum[m] * h.wt * h.storeys;
        modes.Total[m] += load;
        if (h.served[m]) continue;
        modes.Uncharged[m] += load;
        if (h.sharesRoundTheClock) modes.UnchargedShared[m] += load;
        modes.Splittable[m] += std::min(h.leaning[m], h.daySum[m]) * h.wt * h.storeys;
        modes.Days[m] = std::max(modes.Days[m], h.wt);
    }
}

// The holders whose units serve a round-the-clock room together with a
// room that is not: AC systems (floor row, position) and, as (-1, 1 main or
// 2 sub), heat-source systems through any of their systems. A room counts
// for the systems its loads go to: its AC system, the system that one is
// linked to, its outdoor-air system.
std::set<std::pair<int, int>> RoundTheClockSharers(const RunningCostModel& model, int plan)
{
    const std::size_t p = std::size_t(plan - 1);
    std::map<std::pair<int, int>, std::array<bool, 2>> kinds;  // [round the clock, other]
    for (std::size_t f = 0; f < model.Plans.size(); ++f) {
        const CalcFloorPlans& row = model.Plans[f];
        for (std::size_t j = 0; j < row.Shitu.size() && j < row.ShituKeitou[p].size(); ++j) {
            const ShituKeitouData& k = row.ShituKeitou[p][j];
            const ShituData& room = row.Shitu[j];
            const std::size_t kind =
                modCalcFuka::UntenJikanPerDay(room.UntenJikan[0], room.UntenJikan[1]) == 24 ? 0 : 1;
            std::pair<int, int> targets[3] = {{k.KuucyoukiKeitouFloorID, k.KuucyoukiKeitouID},
                                              {0, 0},
                                              {k.GaicyoukiKeitouFloorID, k.GaicyoukiKeitouID}};
            for (std::size_t t = 0; t < 3; ++t) {
                const int fi = FindFloorIndex(model.Floor, targets[t].first);
                const int i = FindKeitou(model.Floor, plan, fi, targets[t].second);
                if (i < 0) continue;
                const CalcKeitou& sys = model.Plans[std::size_t(fi)].Keitou[p][std::size_t(i)];
                if (t == 0) targets[1] = {sys.SetuzokuFloorID, sys.SetuzokuKeitouID};
                kinds[{fi, i}][kind] = true;
                kinds[{-1, sys.NetugenSystemNo}][kind] = true;
            }
        }
    }
    std::set<std::pair<int, int>> sharers;
    for (const auto& [holder, served] : kinds)
        if (served[0] && served[1]) sharers.insert(holder);
    return sharers;
}

// The rated electricity of a model in mode m: its input, or where that is
// 0 its transport input.
double Rated(const RccbKikakuData& x, int m)
{
    const double v = x.EnergySyouhiryou[0][m];
    return v == 0 ? x.EnergySyouhiryou13 : v;
}

void SetMaxDay(int plan, int group, int month, const PlanDayLoad::NetugenRun& run, TukiEnergyTable& hours)
{
    for (int e = 0; e < 2; ++e)
        for (int d = 0; d < 2; ++d) SetMaxUntenJikan(plan, group, month, d, e, run.UntenJikan[e][d], hours);
}

}  // namespace

double GetBubunFukaHosei(const RunningCostModel& model, int id, int mode, double x)
{
    const NouryokuTokusei* t = Tokusei(model, id);
    if (!t) return 1.0;
    if (mode != 0 && mode != 1) modCalcFuka::Fail(RuntimeError::OutOfRange, "部分負荷特性 " + std::to_string(mode));
    const double f = Quadratic(t->BubunFukaOf(mode), x);
    modCalc::CheckPartLoadRatio(*t, id, mode, f, x);
    return f;
}

double GetNyuuryokuhiHosei(const RunningCostModel& model, int id, int mode, double x)
{
    const NouryokuTokusei* t = Tokusei(model, id);
    if (!t || t->KubunID < 1 || t->KubunID > 3) return 1.0;
    if (mode != 0 && mode != 1) modCalcFuka::Fail(RuntimeError::OutOfRange, "入力比 " + std::to_string(mode));
    const double f = Quadratic(t->Nyuuryokuhi[std::size_t(mode)], x);
    modCalc::CheckInputRatio(*t, id, mode, f, x);
    return f;
}

double GetTokuseiX(const RunningCostModel& model, int id, double real, int integer)
{
    const NouryokuTokusei* t = Tokusei(model, id);
    if (!t) return 0;
    if (t->KubunID == 1) return real;
    if (t->KubunID == 2 || t->KubunID == 3) return integer;
    return 0;
}

int64_t StageNetugenKiki(const RccbBuzai& e, int plan, int month, int mode, int64_t r, double fCap, double rIn,
                         double wt, bool fullUnit, const RunningCostModel& model, const AnnualEnergyKeisuu& keisuu,
                         bool& ran, TukiEnergyTable& energy, double* electricity)
{
    ran = false;
    double pf = 0;
    for (const RccbKikakuData& k : e.KikakuList) {
        if (r < 1) break;
        if (k.Suuryou <= 0) continue;
        const int64_t n1 = UnitCapacity(e, k, mode, fCap, keisuu.c102);
        const int64_t total = n1 * k.Suuryou;
        int64_t n = 0, extra = 0;
        if (total < r) {
            n = fullUnit ? k.Suuryou - 1 : k.Suuryou;
            extra = fullUnit ? 1 : 0;
            pf = GetBubunFukaHosei(model, e.NouryokuTokuseiID, mode, 1.0);
            r -= total;
        } else {
            const double ratio = double(r) / double(n1);
            if (keisuu.c401 / 100 >= ratio) continue;
            if (fullUnit) {
                n = r / n1;
                extra = r % n1 != 0 ? 1 : 0;
            } else {
                n = (n1 + r - 1) / n1;
            }
            if (n != 0) pf = GetBubunFukaHosei(model, e.NouryokuTokuseiID, mode, double(r) / (double(n1) * double(n)));
            r = 0;
        }
        if (n <= 0 && extra <= 0) continue;
        for (int kind = 0; kind < 3; ++kind) {
            const double p = k.EnergySyouhiryou[kind][mode];
            double amount = (pf * p * double(n) + double(extra) * p) * e.Kaisuu * wt;
            if (kind + 1 == e.MainEnergyID) amount *= rIn;
            AddEnergy(kind + 1, plan, e.NetugenSystemNo, month, 0, amount, energy);
            if (electricity && kind == 0)
                *electricity += (pf * p * double(n) + double(extra) * p) * (e.MainEnergyID == 1 ? rIn : 1);
        }
        ran = true;
    }
    return r;
}

IntermittentRun MeetBelowStartLimit(const std::vector<IntermittentUnit>& units, int plan, int l, int month, int mode,
                                    int64_t r, const RunningCostModel& model, const AnnualEnergyKeisuu& keisuu,
                                    TukiEnergyTable& energy, double days, double* electricity)
{
    int best = -1;
    const RccbKikakuData* smallest = nullptr;
    int64_t n1 = 0;
    for (std::size_t u = 0; u < units.size(); ++u) {
        const RccbBuzai& e = *units[u].Unit;
        if (!Serves(e, mode)) continue;
        for (const RccbKikakuData& k : e.KikakuList) {
            if (k.Suuryou <= 0) continue;
            const int64_t n = UnitCapacity(e, k, mode, units[u].fCap, keisuu.c102);
            if (n > 0 && (!smallest || n < n1)) {
                best = int(u);
                smallest = &k;
                n1 = n;
            }
        }
    }
    if (!smallest || r < 1) return {};
    const IntermittentUnit& c = units[std::size_t(best)];
    const RccbBuzai& e = *c.Unit;
    // The share of the hour the unit runs at its start-limit load.
    const double x = keisuu.c401 / 100;
    if (x <= 0) modCalcFuka::Fail(RuntimeError::DivisionByZero, "熱源機器の稼働限界負荷率 " + EntryName(e, plan));
    const double share = double(r) / (x * double(n1));
    const double pf = c.fullUnit ? 1.0 : GetBubunFukaHosei(model, e.NouryokuTokuseiID, mode, x);
    const double wt = days >= 0 ? days : e.Pattern.UntenNissuu.at(std::size_t(l));
    for (int kind = 0; kind < 3; ++kind) {
        double amount = pf * smallest->EnergySyouhiryou[kind][mode] * share * e.Kaisuu * wt;
        if (kind + 1 == e.MainEnergyID) amount *= c.rIn;
        AddEnergy(kind + 1, plan, e.NetugenSystemNo, month, 0, amount, energy);
        if (electricity && kind == 0)
            *electricity += pf * smallest->EnergySyouhiryou[kind][mode] * share * (e.MainEnergyID == 1 ? c.rIn : 1);
    }
    return {best, std::min(share, 1.0)};
}

HeatingDayRun StageHeatingDay(const RccbBuzai& e, int plan, int l, int month, const std::array<int64_t, 24>& load,
                              double wt, const SekkeiKishou& weather, const RunningCostModel& model,
                              const AnnualEnergyKeisuu& keisuu, TukiEnergyTable& energy)
{
    HeatingDayRun run;
    if (!(wt > 0)) return run;
    int64_t carry = 0;
    for (int h = 0; h < 24; ++h) {
        const int64_t q = load[std::size_t(h)];
        if (q <= 0) continue;
        const Hosei c = HourHosei(model, e, 1, weather.JikokuKisyou[h].DB);
        const bool fullUnit = Family(e.BunruiCode) == "0004";
        bool ran = false;
        carry = StageNetugenKiki(e, plan, month, 1, q + carry, c.fCap, c.rIn, wt, fullUnit, model, keisuu, ran, energy);
        double share = ran ? 1 : 0;
        if (!ran && carry > 0) {
            const IntermittentRun part =
                MeetBelowStartLimit({{&e, c.fCap, c.rIn, fullUnit}}, plan, l, month, 1, carry, model, keisuu, energy, wt);
            if (part.Unit >= 0) {
                carry = 0;
                share = part.Share;
            }
        }
        run.Hours += share * wt;
        run.Ran[std::size_t(h)] = share > 0;
    }
    return run;
}

void CalcNetugenEnergy(const RunningCostModel& model, int plan, int l, int month, const SekkeiKishou& weather,
                       const AnnualEnergyKeisuu& keisuu, PlanDayLoad& day, TukiEnergyTable& energy,
                       TukiEnergyTable& hours)
{
    const std::size_t p = std::size_t(plan - 1);
    for (PlanDayLoad::NetugenRun& run : day.Run) run = {};
    day.Modes = {};
    day.LoopHeat = {};
    day.HolderModes.clear();
    // By heat-source system (floor -1) or AC system with units of its own.
    std::map<std::pair<int, int>, ModeHolder> holders;
    const std::set<std::pair<int, int>> sharers = RoundTheClockSharers(model, plan);
    const auto holderOf = [](const RccbBuzai& e) {
        return e.ShozokuKubun == 3 ? std::pair{e.FloorIndex, e.ShozokuIndex} : std::pair{-1, e.NetugenSystemNo};
    };
    // The modes each holder's units can serve: one that serves a single
    // mode has no other to choose by the day's loads.
    std::map<std::pair<int, int>, std::array<bool, 2>> holderModes;
    for (const RccbBuzai& e : model.Rccb[p])
        if (e.NetugenKikiFLG && !IsLoopHeater(model, plan, e))
            for (int m = 0; m < 2; ++m) holderModes[holderOf(e)][std::size_t(m)] |= Serves(e, m);
    for (const RccbBuzai& e : model.Rccb[p]) {
        // A water loop's boiler meets the loop's load, once its heat pumps have run.
        if (!e.NetugenKikiFLG || IsLoopHeater(model, plan, e)) continue;
        const bool loopHeatPump = IsLoopHeatPump(model, plan, e);
        const std::size_t g = std::size_t(e.NetugenSystemNo - 1);
        const NetugenSystemRecord& s = model.NetugenSystem[p][g];
        PlanDayLoad::NetugenRun& run = day.Run[g];
        const double wt = e.Pattern.UntenNissuu[std::size_t(l)];
        double out[2] = {0, 0}, sec = 0;

        // The day's mode follows the loads the rooms give, whatever makes
        // the humidifiers' steam: a humidifier method never turns the
        // plant to the other mode. The units meet what is theirs of the
        // loads (daySum): the heating the steam made apart from them leaves,
        // with the steam their own boiler makes.
        double roomSum[2] = {0, 0}, daySum[2] = {0, 0};
        for (int m = 0; m < 2; ++m) {
            for (int h = 0; h < 24; ++h) daySum[m] += double(std::max<int64_t>(0, Staged(e, day, m, h)));
            if (e.ShozokuKubun == 3)
                for (int h = 0; h < 24; ++h) roomSum[m] += double(std::max<int64_t>(0, Load(e, day, m, h)));
            else
                roomSum[m] = day.RoomDaySum[std::size_t(e.NetugenSystemNo - 1)][std::size_t(m)];
        }
        const int dayMode = roomSum[0] >= roomSum[1] ? 0 : 1;
        // A plant with separate cooling and heating sources runs them side
        // by side: a unit of one mode meets its own mode's load every day,
        // whichever mode the day's loads lean to. So does a unit with no
        // unit of the other mode beside it (a chiller or a boiler alone).
        const std::pair<int, int> where = holderOf(e);
        int dm = dayMode;
        if ((e.ReiDanKubunID == 1 || e.ReiDanKubunID == 2) && daySum[e.ReiDanKubunID - 1] > 0 &&
            (SeparateSources(s) || !holderModes[where][std::size_t(2 - e.ReiDanKubunID)]))
            dm = e.ReiDanKubunID - 1;
        const bool tank = HasChikunetusou(model, plan, e.NetugenSystemNo);
        const bool storage = (tank || Storage(e)) && !(Val(s.ChikunetuReiDanKubun.Text()) == 1 && dm == 1);
        KeitouDayLoad* keitou =
            e.ShozokuKubun == 3 ? &day.Keitou.at(std::size_t(e.FloorIndex)).at(std::size_t(e.ShozokuIndex)) : nullptr;
        if (keitou) keitou->UntenMode = dm;
        run.ReiDanFLG[std::size_t(dayMode)] = true;
        run.ReiDanFLG[std::size_t(dm)] = true;
        const auto [at, added] = holders.try_emplace(where);
        ModeHolder& holder = at->second;
        if (added) holder.sharesRoundTheClock = sharers.count(where) != 0;
        holder.storeys = keitou ? e.Kaisuu : 1;
        for (int m = 0; m < 2; ++m) {
            holder.daySum[m] = daySum[m];
            holder.leaning[m] = keitou ? keitou->Leaning[std::size_t(m)] : 0;
            holder.canServe[m] = holder.canServe[m] || Serves(e, m);
        }
        holder.wt = std::max(holder.wt, wt);
        if (!Serves(e, dm)) continue;
        holder.served[dm] = true;
        // What circulates with the unit (its water's pumps) runs the hours
        // its water carries the load: in heating never an hour the boiler
        // makes the humidifiers' steam alone, which goes by its own pipe. A
        // unit of an air-conditioning system stages its water's load alone.
        const auto water = [&](int h) {
            return dm == 0 || e.ShozokuKubun == 3 || day.HotWater[g][std::size_t(h)] > 0;
        };

        if (!storage) {
            int64_t carry = 0;
            for (int h = 0; h < 24; ++h) {
                const int64_t q = Staged(e, day, dm, h);
                if (q <= 0) continue;
                const Hosei c = HourHosei(model, e, dm, weather.JikokuKisyou[h].DB);
                bool ran = false;
                const bool fullUnit = Family(e.BunruiCode) == "0004";
                const int64_t due = q + carry;
                double kw = 0;
                carry = StageNetugenKiki(e, plan, month, dm, due, c.fCap, c.rIn, wt, fullUnit, model, keisuu, ran,
                                         energy, loopHeatPump ? &kw : nullptr);
                // The machine's hours: what runs only with it (its cooling
                // water, its tower) follows them. The circulation runs the hour.
                double share = 1;
                if (!ran && carry > 0) {
                    const IntermittentRun part =
                        MeetBelowStartLimit({{&e, c.fCap, c.rIn, fullUnit}}, plan, l, month, dm, carry, model, keisuu,
                                            energy, -1, loopHeatPump ? &kw : nullptr);
                    if (part.Unit >= 0) {
                        ran = true;
                        carry = 0;
                        share = part.Share;
                    }
                }
                if (loopHeatPump && ran) AddLoopHeat(e, dm, h, double(due - carry), kw, wt, day);
                if (ran) {
                    out[0] += share * wt;
                    if (!water(h)) continue;
                    sec += wt;
                    run.Ran[std::size_t(dm)][std::size_t(h)] = true;
                }
            }
        } else {
            double q = 0;
            if (tank) {
                q = std::min(model.ChikunetuData[p][std::size_t(dm)], daySum[dm]);
            } else {
                const std::size_t column = Family(e.BunruiCode) == "0007" ? 4 : 3;
                for (const RccbKikakuData& k : e.KikakuList)
                    q += std::floor(k.Kikaku[column] * 1000 / 3.6) * double(k.Suuryou);
                if (dm == 1) q = q / 40 * keisuu.c105;
                q = std::min(q, daySum[dm]);
            }
            const double pf1 = GetBubunFukaHosei(model, e.NouryokuTokuseiID, dm, 1.0);
            const auto charge = [&](int index, const Hosei& c, double frac) {
                for (const RccbKikakuData& k : e.KikakuList)
                    AddEnergy(1, plan, e.NetugenSystemNo, month, index,
                              c.rIn * k.EnergySyouhiryou[0][dm] * pf1 * double(k.Suuryou) * e.Kaisuu * frac * wt,
                              energy);
            };
            const auto capacity = [&](const Hosei& c) {
                double cap = 0;
                for (const RccbKikakuData& k : e.KikakuList)
                    cap += k.Kikaku.at(std::size_t(e.NouryokuKikakuNo[std::size_t(dm)])) * 1000 * c.fCap *
                           double(k.Suuryou);
                return cap;
            };
            // The night: charged backwards from the end of the discount hours.
            double stored = 0;
            WalkBack(model.YakanWaribikiJikan[1], model.YakanWaribikiJikan[0], [&](int h) {
                if (stored >= q) return false;
                const Hosei c = HourHosei(model, e, dm, weather.JikokuKisyou[h].DB);
                const double cap = capacity(c) * keisuu.c103;
                double frac = 1;
                if (cap + stored > q) {
                    frac = (q - stored) / cap;
                    stored = q;
                } else {
                    stored += cap;
                }
                charge(1, c, frac);
                out[1] += frac * wt;
                run.Ran[std::size_t(dm)][std::size_t(h)] = true;
                return true;
            });
            // The rest of the day at full capacity, from its last hour with load backwards.
            double rest = daySum[dm] - stored;
            WalkBack(model.YakanWaribikiJikan[0], model.YakanWaribikiJikan[1], [&](int h) {
                if (rest <= 0) return false;
                if (Staged(e, day, dm, h) <= 0) return true;
                const Hosei c = HourHosei(model, e, dm, weather.JikokuKisyou[h].DB);
                const double cap = capacity(c);
                const double frac = cap >= rest ? rest / cap : 1;
                charge(0, c, frac);
                rest -= cap;
                out[0] += frac * wt;
                run.Ran[std::size_t(dm)][std::size_t(h)] = true;
                return true;
            });
            for (int h = 0; h < 24; ++h)
                if (Staged(e, day, dm, h) > 0 && water(h)) sec += wt;
        }
        if (keitou)
            for (int i = 0; i < 2; ++i) keitou->UntenJikan[std::size_t(i)] = out[i];
        for (int i = 0; i < 2; ++i) run.UntenJikan[dm][i] = std::max(run.UntenJikan[dm][i], out[i]);
        run.UntenJikanGoukei[std::size_t(dm)] = std::max(run.UntenJikanGoukei[std::size_t(dm)], sec);
    }
    StageLoopHeaters(model, plan, l, month, weather, keisuu, day, energy);
    for (const auto& [where, holder] : holders) {
        AddModeLoads(holder, day.Modes);
        AddModeLoads(holder, day.HolderModes[where]);
    }
    for (int s = 1; s <= 2; ++s) SetMaxDay(plan, s, month, day.Run[std::size_t(s - 1)], hours);
}

void CalcNetugenEnergyHeiyou(const RunningCostModel& model, int plan, int l, int month, const SekkeiKishou& weather,
                             const AnnualEnergyKeisuu& keisuu, PlanDayLoad& day, TukiEnergyTable& energy,
                             TukiEnergyTable& hours)
{
    const std::size_t p = std::size_t(plan - 1);
    for (PlanDayLoad::NetugenRun& run : day.Run) run = {};
    // Each group's unit: its last heat-source entry; a group without one serves nothing.
    const RccbBuzai* unit[2] = {nullptr, nullptr};
    for (const RccbBuzai& e : model.Rccb[p])
        if (e.NetugenKikiFLG && (e.NetugenSystemNo == 1 || e.NetugenSystemNo == 2)) unit[e.NetugenSystemNo - 1] = &e;
    const NetugenSystemRecord& main = model.NetugenSystem[p][0];
    const int from = CInt(Val(main.HeiyouJikan[0].Text())), to = CInt(Val(main.HeiyouJikan[1].Text()));

    // The mode of the rooms' loads; the units meet the plant's own.
    const HourlySum& load = day.Netugen[0];
    double daySum[2] = {0, 0};
    for (int m = 0; m < 2; ++m)
        for (int h = 0; h < 24; ++h) daySum[m] += std::max<int32_t>(0, load[std::size_t(m)][std::size_t(h)]);
    const int dm = day.RoomDaySum[0][0] >= day.RoomDaySum[0][1] ? 0 : 1;
    for (PlanDayLoad::NetugenRun& run : day.Run) run.ReiDanFLG[std::size_t(dm)] = true;
    day.Modes = {};
    day.HolderModes.clear();
    {
        // The plan's load is the main system's: its units and the sub's serve the day's mode.
        ModeHolder holder;
        for (int m = 0; m < 2; ++m) holder.daySum[m] = daySum[m];
        for (const RccbBuzai* u : unit) {
            if (!u) continue;
            for (int m = 0; m < 2; ++m) holder.canServe[m] = holder.canServe[m] || Serves(*u, m);
            holder.wt = std::max(holder.wt, u->Pattern.UntenNissuu[std::size_t(l)]);
        }
        holder.served[dm] = holder.canServe[dm];
        holder.sharesRoundTheClock = RoundTheClockSharers(model, plan).count({-1, 1}) != 0;
        AddModeLoads(holder, day.Modes);
        AddModeLoads(holder, day.HolderModes[{-1, 1}]);
    }

    // The steam boiler that makes the humidifiers' steam meets it every hour
    // whatever the day's mode: first of its load where it serves the plan's
    // heating in the hour, else alone; what it cannot make is carried into
    // its next hour with steam, as a unit carries its load.
    const RccbBuzai* boiler = PlantSteamBoilerOf(model, plan);
    int64_t carry = 0, steamCarry = 0;
    for (int h = 0; h < 24; ++h) {
        const int64_t q = load[std::size_t(dm)][std::size_t(h)];
        const int64_t steam = boiler ? day.BoilerSteam[std::size_t(h)] : 0;
        int64_t due = steam > 0 ? steam + steamCarry : 0;
        const double db = weather.JikokuKisyou[h].DB;
        bool boilerRan = false;
        if (q > 0) {
            int64_t r = q + carry;
            Hosei c[2];
            for (int s = 0; s < 2; ++s)
                if (unit[s]) c[s] = HourHosei(model, *unit[s], dm, db);
            // The steam a unit makes with its share of the plan's load.
            const auto steamOf = [&](int s) { return unit[s] == boiler && dm == 1 ? due : 0; };
            int first = 1;
            if (modCalcFuka::IsUntenJikan(from, to, h)) {
                int64_t sub = 0;
                if (unit[1] && Serves(*unit[1], dm))
                    for (const RccbKikakuData& k : unit[1]->KikakuList)
                        sub += UnitCapacity(*unit[1], k, dm, c[1].fCap, keisuu.c102) * k.Suuryou;
                first = sub >= r + steamOf(1) ? 1 : 0;
            }
            // The machine runs `share` of the hour; the circulation the hour.
            const auto ranHour = [&](int s, int64_t carried, double share) {
                PlanDayLoad::NetugenRun& run = day.Run[std::size_t(s)];
                int32_t& futan = run.FutanFuka[std::size_t(dm)][std::size_t(h)];
                futan = int32_t(std::min<int64_t>(futan + carried, std::numeric_limits<int32_t>::max()));
                const double wt = unit[s]->Pattern.UntenNissuu[std::size_t(l)];
                run.UntenJikan[dm][0] += share * wt;
                run.UntenJikanGoukei[std::size_t(dm)] += wt;
                run.Ran[std::size_t(dm)][std::size_t(h)] = true;
            };
            bool anyRan = false;
            std::vector<IntermittentUnit> tried;
            std::vector<int> triedSystem;
            for (int s = first; s <= 1; ++s) {
                const RccbBuzai* u = unit[s];
                if (!u || !Serves(*u, dm)) continue;
                const double wt = u->Pattern.UntenNissuu[std::size_t(l)];
                bool ran = false;
                const int64_t made = steamOf(s);
                const int64_t before = r + made;
                const int64_t left =
                    StageNetugenKiki(*u, plan, month, dm, before, c[s].fCap, c[s].rIn, wt, false, model, keisuu, ran, energy);
                // The steam first: the plan's load keeps what is left beyond it.
                const int64_t steamMet = std::min(made, before - left);
                due -= steamMet;
                boilerRan = boilerRan || (made > 0 && ran);
                const int64_t shared = before - left - steamMet;
                r -= shared;
                tried.push_back({u, c[s].fCap, c[s].rIn, false});
                triedSystem.push_back(s);
                if (ran) {
                    ranHour(s, shared, 1);
                    anyRan = true;
                }
            }
            if (!anyRan && r > 0) {
                const IntermittentRun part = MeetBelowStartLimit(tried, plan, l, month, dm, r, model, keisuu, energy);
                if (part.Unit >= 0) {
                    ranHour(triedSystem[std::size_t(part.Unit)], r, part.Share);
                    r = 0;
                }
            }
            carry = r;
        }
        if (steam <= 0) continue;
        if (!boilerRan && due > 0) {
            // The boiler alone for the steam (on a day the plant cools, or an
            // hour the plan's load leaves it).
            const Hosei c = HourHosei(model, *boiler, 1, db);
            const double wt = boiler->Pattern.UntenNissuu[std::size_t(l)];
            bool ran = false;
            due = StageNetugenKiki(*boiler, plan, month, 1, due, c.fCap, c.rIn, wt, false, model, keisuu, ran, energy);
            double share = ran ? 1 : 0;
            if (!ran && due > 0) {
                const IntermittentRun part =
                    MeetBelowStartLimit({{boiler, c.fCap, c.rIn, false}}, plan, l, month, 1, due, model, keisuu, energy);
                if (part.Unit >= 0) {
                    due = 0;
                    share = part.Share;
                }
            }
            // Its hours are the boiler's own: the plan's mode is not heating
            // for them, and no hot water circulates with the steam.
            if (share > 0) day.Run[std::size_t(boiler->NetugenSystemNo - 1)].UntenJikan[1][0] += share * wt;
        }
        steamCarry = due;
    }
    // The heat the plant is charged for: the steam on its boiler's heating.
    if (boiler)
        for (std::size_t h = 0; h < 24; ++h) {
            int32_t& w = day.Netugen[std::size_t(boiler->NetugenSystemNo - 1)][1][h];
            w = int32_t(std::clamp<int64_t>(int64_t(w) + day.BoilerSteam[h], 0, std::numeric_limits<int32_t>::max()));
        }
    for (int s = 1; s <= 2; ++s) SetMaxDay(plan, s, month, day.Run[std::size_t(s - 1)], hours);
}

namespace {

// The storeys of the rooms whose loads go to heat-source system g of the
// plan (through their AC or outdoor-air system): "1～6F", "B1～6F"; "RF"
// where only the roof's are.
std::string PlantStoreys(const RunningCostModel& model, int plan, int g)
{
    const std::size_t p = std::size_t(plan - 1);
    int low = 0, high = 0;
    bool floors = false, roof = false;
    for (std::size_t f = 0; f < model.Plans.size() && f < model.Floor.size(); ++f) {
        const CalcFloorPlans& row = model.Plans[f];
        bool serves = false;
        for (std::size_t j = 0; j < row.ShituKeitou[p].size() && !serves; ++j) {
            const ShituKeitouData& k = row.ShituKeitou[p][j];
            for (const auto& [floorId, keitouId] : {std::pair{k.KuucyoukiKeitouFloorID, k.KuucyoukiKeitouID},
                                                    std::pair{k.GaicyoukiKeitouFloorID, k.GaicyoukiKeitouID}}) {
                const int fi = FindFloorIndex(model.Floor, floorId);
                const int i = FindKeitou(model.Floor, plan, fi, keitouId);
                serves = serves || (i >= 0 && model.Plans[std::size_t(fi)].Keitou[p][std::size_t(i)].NetugenSystemNo == g);
            }
        }
        if (!serves) continue;
        const FloorData& storeys = model.Floor[f];
        if (f == 0 || storeys.FloorFrom == 0) {
            roof = true;
            continue;
        }
        const int a = std::min(storeys.FloorFrom, storeys.FloorTo), b = std::max(storeys.FloorFrom, storeys.FloorTo);
        low = floors ? std::min(low, a) : a;
        high = floors ? std::max(high, b) : b;
        floors = true;
    }
    if (!floors) return roof ? "RF" : "";
    const std::string range = GetFloorRangeText(int16_t(low), int16_t(high));
    return roof ? range + "・RF" : range;
}

// A holder as the notices name it: a plant by its heat-source system and the
// storeys it serves, a system's own units by its floor row, its place there
// (as the capacity pages number it) and its name.
std::string HolderWords(const RunningCostModel& model, int plan, const std::pair<int, int>& where)
{
    if (where.first < 0) {
        const std::string storeys = PlantStoreys(model, plan, where.second);
        return std::string(where.second == 2 ? "サブシステム" : "メインシステム") +
               (storeys.empty() ? "" : " (" + storeys + ")");
    }
    const std::size_t f = std::size_t(where.first), i = std::size_t(where.second);
    const CalcKeitou& k = model.Plans.at(f).Keitou[std::size_t(plan - 1)].at(i);
    return model.Floor.at(f).Label + " 系統" + std::to_string(i + 1) + (k.Name.empty() ? "" : " " + k.Name);
}

}  // namespace

std::vector<UnchargedHolder> UnchargedHolders(const RunningCostModel& model, int plan,
                                              const std::map<std::pair<int, int>, PlanDayLoad::ModeLoads>& year)
{
    std::vector<std::pair<std::pair<int, int>, const PlanDayLoad::ModeLoads*>> order;
    for (const auto& [where, loads] : year) order.push_back({where, &loads});
    // The plants, the floor rows in their order, the roof's last.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        const auto rank = [](const std::pair<int, int>& w) { return w.first == 0 ? 1 : 0; };
        return rank(a.first) < rank(b.first);
    });
    std::vector<UnchargedHolder> out;
    for (const auto& [where, loads] : order) {
        for (std::size_t m = 0; m < 2; ++m) {
            const PlanDayLoad::ModeLoads& y = *loads;
            if (!(y.Total[m] > 0) || !(y.Uncharged[m] > kUnchargedModeShare * y.Total[m])) continue;
            UnchargedHolder h;
            const int netugen = where.first < 0 ? where.second
                                                : model.Plans.at(std::size_t(where.first))
                                                      .Keitou[std::size_t(plan - 1)]
                                                      .at(std::size_t(where.second))
                                                      .NetugenSystemNo;
            h.Line = {int(m), netugen, HolderWords(model, plan, where), y.Uncharged[m] / 1000, y.Total[m] / 1000,
                      y.Days[m]};
            h.OwnUnits = where.first >= 0;
            h.RoundTheClock = y.UnchargedShared[m] > 0;
            // Rooms on systems of their own would charge it only where
            // some rooms lean to the uncharged mode on those days.
            h.SplitHelps = y.Splittable[m] > kUnchargedModeShare * y.Total[m];
            if (h.OwnUnits)
                for (const RccbBuzai& e : model.Rccb[std::size_t(plan - 1)])
                    if (e.NetugenKikiFLG && e.ShozokuKubun == 3 && e.FloorIndex == where.first &&
                        e.ShozokuIndex == where.second) {
                        h.UnitCode = e.BunruiCode;
                        break;
                    }
            out.push_back(std::move(h));
        }
    }
    return out;
}

std::string DayModeNotice(const std::array<std::vector<UnchargedHolder>, kPlanCount>& plans,
                          const std::function<std::string(const std::string&)>& unitName)
{
    std::string lines;
    // The steps that fit the causes met.
    bool roundTheClock = false, plant = false;
    // A system's own units by their kind's name, in the order first met:
    // whether splitting rooms charges some of what any left, and the
    // holders (with their modes) for which it would not.
    struct OwnKind {
        std::string name;
        bool splitHelps = false;
        std::vector<std::string> stuck;
        bool stuckMode[2] = {false, false};
    };
    std::vector<OwnKind> kinds;
    for (std::size_t p = 0; p < plans.size(); ++p)
        for (const UnchargedHolder& h : plans[p]) {
            const std::string named = "プラン" + std::to_string(p + 1) + " " + h.Line.Holder;
            lines += "\r\nプラン" + std::to_string(p + 1) + " " + UnchargedModeText(h.Line);
            // A round-the-clock room's cooling outweighs its neighbours' heating.
            const bool clock = h.Line.Mode == 1 && h.RoundTheClock;
            roundTheClock = roundTheClock || clock;
            plant = plant || !h.OwnUnits;
            if (!h.OwnUnits || clock) continue;
            std::string name = unitName ? unitName(h.UnitCode) : std::string();
            if (name.empty()) name = "空調機";
            auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const OwnKind& k) { return k.name == name; });
            if (kind == kinds.end()) kind = kinds.insert(kinds.end(), OwnKind{name, false, {}, {false, false}});
            if (h.SplitHelps) {
                kind->splitHelps = true;
            } else {
                if (std::find(kind->stuck.begin(), kind->stuck.end(), named) == kind->stuck.end())
                    kind->stuck.push_back(named);
                kind->stuckMode[h.Line.Mode == 0 ? 0 : 1] = true;
            }
        }
    if (lines.empty()) return {};
    std::string text =
        "熱源機器は1日ごとに冷房と暖房の負荷の大きい方で運転するため、次の負荷はエネルギーに計上されていません。" +
        lines;
    if (roundTheClock)
        text +=
            "\r\n\r\n24時間運転の室などが他の室と同じ熱源にあると、その冷房負荷で1日中冷房になります。"
            "そのような室に専用の空調機 (熱源) を設けると、両方の負荷が計上されます。";
    if (plant)
        text +=
            "\r\n\r\n冷熱源と温熱源が同じ機器では、熱源は1日を冷房か暖房の一方で運転します。「熱源システム」で"
            "冷熱源と温熱源に別の機器 (水冷チラーと蒸気ボイラなど) を選ぶと、それぞれが毎日運転し、冷房と暖房の負荷がどちらも"
            "計上されます。";
    for (const OwnKind& k : kinds) {
        text += "\r\n\r\n系統ごとの" + k.name + "は1日を冷房か暖房の一方で運転します。";
        if (k.splitHelps)
            text += "冷房の多い室と暖房の多い室を「各階平面図」の「系統の編集」で別の系統に分けると、それぞれの負荷が計上されます。";
        if (k.stuck.empty()) continue;
        // The rooms themselves cool and heat on the same days: no split charges it.
        std::string who;
        for (std::size_t i = 0; i < k.stuck.size(); ++i) who += (i ? "、" : "") + k.stuck[i];
        std::string what;
        if (k.stuckMode[1]) what = "冷房の多い日の同じ室の暖房 (朝の予熱など)";
        if (k.stuckMode[0]) what += std::string(what.empty() ? "" : "と") + "暖房の多い日の同じ室の冷房";
        text += (k.splitHelps ? "\r\n" : "") + who + " で計上されていない負荷は" + what +
                "で、室を別の系統に分けても計上されません。この負荷を含めて比べるには、「エネルギー消費量の計算方法」で"
                "「全負荷相当運転時間法」を選んでください (その方法の値の限界は、エネルギーコストの画面と帳票に記載されます)。";
    }
    return text;
}

void CalcEnergySyouhiryou(const RunningCostModel& model, int l, int month, const SekkeiKishou& weather,
                          const AnnualEnergyKeisuu& keisuu, AnnualLoadDay& day, TukiEnergyTable& energy)
{
    if (l < 0 || l >= 24 || month < 0 || month > 11)
        modCalcFuka::Fail(RuntimeError::OutOfRange, "計算日 " + std::to_string(l));
    // The day's largest hours of each group; added to the month afterwards.
    TukiEnergyTable hours{};
    for (int plan = 1; plan <= kPlanCount; ++plan) {
        const std::size_t p = std::size_t(plan - 1);
        if (!model.PlanExists[p]) continue;
        PlanDayLoad& d = day.Plans[p];
        const bool heiyou = Val(model.NetugenSystem[p][0].SubRiyouKeitai.Text()) != 0;
        // The humidifiers' steam: off the heating the plant stages where the
        // humidifiers make it apart from the plant, on it where the plant's
        // boiler makes more than the heating holds.
        const std::vector<MadeSteam> made = TakeOffHumidifierSteam(model, plan, l, keisuu.c102, d);
        if (heiyou)
            CalcNetugenEnergyHeiyou(model, plan, l, month, weather, keisuu, d, energy, hours);
        else
            CalcNetugenEnergy(model, plan, l, month, weather, keisuu, d, energy, hours);

        for (const RccbBuzai& e : model.Rccb[p]) {
            if (e.NetugenKikiFLG && !e.KuucyouKikiFLG) continue;
            // What makes the humidifiers' steam is charged on the steam they take, below.
            if (e.OwnSteamSource || e.ElectrodeHumidifier) continue;
            // A water loop's tower runs on the heat the loop rejects.
            if (IsLoopTower(model, plan, e)) {
                ChargeLoopTower(model, plan, l, month, e, d, keisuu, energy);
                continue;
            }
            const int g = e.NetugenSystemNo;
            const std::size_t gi = std::size_t(g - 1);
            const PlanDayLoad::NetugenRun& n = d.Run[gi];
            const double wt = e.Pattern.UntenNissuu[std::size_t(l)];
            // A sub run together with the main serves none of its own loads:
            // its tower and its pumps follow what its units carried.
            const bool carried = heiyou && gi == 1;
            const HourlySum& groupLoad = carried ? n.FutanFuka : d.Netugen[gi];
            // The pumps' water carries the heating less the humidifiers' steam.
            HourlySum waterLoad = groupLoad;
            if (!carried)
                for (std::size_t h = 0; h < 24; ++h)
                    waterLoad[1][h] = int32_t(std::min<int64_t>(
                        std::min<int64_t>(waterLoad[1][h], d.HotWater[gi][h]), std::numeric_limits<int32_t>::max()));

            bool flag[2] = {false, false};
            double h2[2][2] = {}, total[2] = {0, 0};
            int k = -1, f = -1;
            if (e.ShozokuKubun == 4 && Val(model.NetugenSystem[p][gi].NetugenSystemKubunID.Text()) != 1) {
                const ShituKeitouData& ref =
                    model.Plans.at(std::size_t(e.FloorIndex)).ShituKeitou[p].at(std::size_t(e.ShozokuIndex));
                f = FindFloorIndex(model.Floor, ref.KuucyoukiKeitouFloorID);
                k = FindKeitou(model.Floor, plan, f, ref.KuucyoukiKeitouID);
            }
            if (k >= 0) {
                // An AC system none of whose units ran today gives no hours.
                const KeitouDayLoad& K = d.Keitou[std::size_t(f)][std::size_t(k)];
                if (K.UntenMode == 0 || K.UntenMode == 1) {
                    const std::size_t i = std::size_t(K.UntenMode);
                    flag[i] = true;
                    for (std::size_t q = 0; q < 2; ++q) {
                        h2[i][q] = K.UntenJikan[q];
                        total[i] += h2[i][q];
                    }
                }
            } else {
                for (std::size_t m = 0; m < 2; ++m) {
                    flag[m] = n.ReiDanFLG[m];
                    for (std::size_t q = 0; q < 2; ++q) h2[m][q] = n.UntenJikan[m][q];
                    total[m] = n.UntenJikanGoukei[m];
                }
            }

            const std::string& code = e.BunruiCode;
            const std::string family = Family(code);
            int kind = 2;
            if (e.KuucyouKikiFLG)
                kind = 3;
            else if (OneOf(code, {"010102", "010105", "010202", "010302", "010000", "010001", "010500", "010600"}))
                kind = 1;
            else if (OneOf(code, {"010305", "010400", "010303", "010304", "010100", "010200", "010300"}) ||
                     OneOf(family, {"0201", "0301", "0302", "0304"}))
                kind = 3;

            if (kind == 1) {
                for (int m = 0; m < 2; ++m) {
                    if (!flag[m] || !Serves(e, m)) continue;
                    for (int q = 0; q < 2; ++q) {
                        if (h2[m][q] == 0) continue;
                        double amount = 0;
                        for (const RccbKikakuData& x : e.KikakuList)
                            amount += double(x.Suuryou) * Rated(x, m) * e.Kaisuu * h2[m][q];
                        AddEnergy(1, plan, g, month, q, amount, energy);
                    }
                    if (code == "010000" && (h2[m][0] > 0 || h2[m][1] > 0)) {
                        // The tower circulates the heat it rejects, as its pump is sized.
                        const bool absorption = TowerServesAbsorption(model.Rccb[p], g);
                        for (int h = 0; h < 24; ++h) {
                            const int32_t q = groupLoad[std::size_t(m)][std::size_t(h)];
                            const double flow = CalcReikyakusuiRyuuryou(q, absorption ? keisuu.c110 : keisuu.c109,
                                                                        absorption ? keisuu.c108 : keisuu.c107);
                            const double water = keisuu.c402 / 100 * flow * 60 / 1000 * wt;
                            AddEnergy(4, plan, g, month, 0, water, energy);
                            AddEnergy(4, plan, g, month, 1, keisuu.c403 * water / 100, energy);
                        }
                    }
                }
            } else if (kind == 2) {
                for (int m = 0; m < 2; ++m) {
                    if (!flag[m] || !Serves(e, m) || total[m] == 0) continue;
                    double amount = 0;
                    for (const RccbKikakuData& x : e.KikakuList)
                        amount += double(x.Suuryou) * Rated(x, m) * e.Kaisuu * total[m];
                    // Its hours are the heat source's circulation, not a
                    // machine's: the machine hours stay the units' own.
                    AddEnergy(1, plan, g, month, 0, amount, energy);
                }
            } else {
                const bool runs = e.KuucyouKikiFLG || (e.ReiDanKubunID != 1 && e.ReiDanKubunID != 2) ||
                                  flag[e.ReiDanKubunID - 1];
                if (!runs) continue;
                const int m = flag[0] ? 0 : 1;
                const bool pump = OneOf(code, {"010303", "010304", "010305"});
                const KuucyouSystemRecord& scheme = model.KuucyouSystem[p][gi];
                const NetugenSystemRecord& source = model.NetugenSystem[p][gi];
                const int pumpSeigyo = CInt(Val(source.PumpSeigyo.Text()));
                int counted = -1;
                if (!pump && e.KuucyouKikiFLG && e.ShozokuKubun == 3 &&
                    family == Family(Trim(scheme.KuucyoukiCode.Text())) && Val(scheme.VavSeigyo.Text()) != 0) {
                    // The air handler's inverter fan follows its system's load.
                    const KeitouDayLoad& K = d.Keitou.at(std::size_t(e.FloorIndex)).at(std::size_t(e.ShozokuIndex));
                    const CalcKeitou& sys =
                        model.Plans[std::size_t(e.FloorIndex)].Keitou[p][std::size_t(e.ShozokuIndex)];
                    counted = 0;
                    for (int h = 0; h < 24; ++h) {
                        if (!sys.Pattern.UntenFLG[std::size_t(h)]) continue;
                        const double q = K.Fuka[std::size_t(m)].Jikoku[std::size_t(h)].Goukei;
                        for (std::size_t x = 0; x < e.KikakuList.size(); ++x) {
                            const RccbKikakuData& model1 = e.KikakuList[x];
                            const double spec = e.ReiDanKubunID != 1 && e.ReiDanKubunID != 2 ? model1.Kikaku[std::size_t(m)]
                                                                                             : model1.Kikaku[0];
                            const double cap = double(CLng(spec * 1000)) * double(model1.Suuryou);
                            if (cap == 0) FailModel("送風機の能力が 0 です。", e, plan, x);
                            const double ratio = std::max(q / cap, keisuu.c405 / 100);
                            AddEnergy(1, plan, g, month, 2,
                                      model1.EnergySyouhiryou13 * ratio * double(model1.Suuryou) * e.Kaisuu * wt,
                                      energy);
                        }
                        ++counted;
                    }
                } else if (pump && pumpSeigyo != 0) {
                    // A pump under control runs the units its group's flow needs.
                    const HourlySum* load = &waterLoad;
                    const UntenPattern* pattern = &model.Netugen[p][carried ? 0 : gi].Pattern;
                    if (e.ShozokuKubun == 2 && !carried) {
                        load = &d.Haikan[gi].at(std::size_t(e.ShozokuIndex));
                        pattern = &model.Haikan[p][gi].at(std::size_t(e.ShozokuIndex)).Pattern;
                    }
                    counted = 0;
                    for (int h = 0; h < 24; ++h) {
                        if (!pattern->UntenFLG[std::size_t(h)]) continue;
                        for (std::size_t x = 0; x < e.KikakuList.size(); ++x) {
                            const RccbKikakuData& model1 = e.KikakuList[x];
                            const double unitFlow = CInt(model1.Kikaku[1]);
                            if (unitFlow == 0) FailModel("ポンプの流量が 0 です。", e, plan, x);
                            const double required =
                                CalcMizuRyuuryou((*load)[std::size_t(m)][std::size_t(h)], int16_t(keisuu.c101));
                            double units = std::min(required / unitFlow, double(model1.Suuryou));
                            const double whole = std::floor(units), part = units - whole;
                            if (part > 0) {
                                if (pumpSeigyo == 2) units = whole + 1;
                                else if (keisuu.c404 / 100 > part) units = whole + keisuu.c404 / 100;
                            }
                            AddEnergy(1, plan, g, month, 2, units * model1.EnergySyouhiryou13 * e.Kaisuu * wt, energy);
                        }
                        ++counted;
                    }
                }
                if (counted >= 0) {
                    SetMaxUntenJikan(plan, g, month, 2, -1, counted * wt, hours);
                } else {
                    double perDay = e.UntenJikansuu;
                    if (!e.KuucyouKikiFLG && (e.ReiDanKubunID == 1 || e.ReiDanKubunID == 2) && !heiyou &&
                        SeparateSources(source)) {
                        // Beside a source of the other mode, a mode's pump runs
                        // only while a unit of its mode does.
                        const auto& ran = n.Ran[std::size_t(e.ReiDanKubunID - 1)];
                        perDay = std::min(perDay, double(std::count(ran.begin(), ran.end(), true)));
                        if (perDay <= 0) continue;
                    }
                    double amount = 0;
                    for (const RccbKikakuData& x : e.KikakuList)
                        amount += double(x.Suuryou) * x.EnergySyouhiryou13 * e.Kaisuu * perDay * wt;
                    AddEnergy(1, plan, g, month, 2, amount, energy);
                    SetMaxUntenJikan(plan, g, month, 2, -1, wt * perDay, hours);
                }
            }
        }
        ChargeHumidifiers(model, plan, l, month, made, weather, keisuu, energy);
    }
    for (std::size_t p = 0; p < 3; ++p)
        for (std::size_t g = 0; g < 2; ++g) {
            const TukiEnergy& from = hours[p][g][std::size_t(month)];
            TukiEnergy& to = energy[p][g][std::size_t(month)];
            for (int d = 0; d < 2; ++d)
                for (int e = 0; e < 2; ++e) to.UntenJikan[d][e] += from.UntenJikan[d][e];
            to.NijigawaUntenJikan += from.NijigawaUntenJikan;
        }
}
