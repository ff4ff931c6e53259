#include "cost/running/AnnualEnergy.h"

#include "cost/running/HumidifierSteam.h"
#include "cost/running/UnitStaging.h"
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

std::string EntryName(const RccbBuzai& e, int plan) { return "プラン" + std::to_string(plan) + " 分類 " + e.BunruiCode; }

[[noreturn]] void FailModel(const char* text, const RccbBuzai& e, int plan, std::size_t model)
{
    throw VrkError(std::string(text) + "\n" + EntryName(e, plan) + " 規格 " + std::to_string(model + 1));
}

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
    double daySum[2] = {0, 0};   // what its units stage
    double roomSum[2] = {0, 0};  // as the rooms gave it, which chose the day's mode
    double wt = 0;
    int storeys = 1;
    bool canServe[2] = {false, false};
    bool served[2] = {false, false};
    bool everyDay[2] = {false, false};
};

void AddModeLoads(const ModeHolder& h, PlanDayLoad::ModeLoads& modes)
{
    for (std::size_t m = 0; m < 2; ++m) {
        if (!h.canServe[m] || h.daySum[m] <= 0) continue;
        const double load = h.daySum[m] * h.wt * h.storeys;
        modes.Total[m] += load;
        if (h.served[m]) continue;
        modes.Uncharged[m] += load;
        modes.Days[m] = std::max(modes.Days[m], h.wt);
    }
}

// The holder's day for trying steps on its rooms: their shares scaled so
// that all of them give the sums that chose its mode.
HolderDay MakeHolderDay(std::vector<RoomShare> rooms, const ModeHolder& h)
{
    HolderDay d;
    for (std::size_t m = 0; m < 2; ++m) {
        double total = 0;
        for (const RoomShare& r : rooms) total += r.Wh[m];
        const double scale = total > 0 ? h.roomSum[m] / total : 0;
        for (RoomShare& r : rooms) r.Wh[m] *= scale;
        d.Staged[m] = h.roomSum[m] > 0 ? h.daySum[m] / h.roomSum[m] : 1;
        d.CanServe[m] = h.canServe[m];
        d.EveryDay[m] = h.everyDay[m];
    }
    d.Rooms = std::move(rooms);
    d.Weight = h.wt * h.storeys;
    return d;
}

// The rooms' shares of heat-source system g's loads: every AC system of it
// for all its storeys, as the plant's loads add them.
std::vector<RoomShare> PlantRooms(const RunningCostModel& model, int plan, int g, const PlanDayLoad& day)
{
    // Each room's shares in the order met, then summed room by room in that
    // order: a day's thousands of rooms are sorted once, not kept in a tree.
    std::vector<RoomShare> met;
    const std::size_t p = std::size_t(plan - 1);
    for (std::size_t f = 0; f < model.Plans.size() && f < day.Keitou.size(); ++f) {
        const std::vector<CalcKeitou>& list = model.Plans[f].Keitou[p];
        for (std::size_t i = 0; i < list.size() && i < day.Keitou[f].size(); ++i) {
            if (list[i].NetugenSystemNo != g) continue;
            for (const RoomShare& r : day.Keitou[f][i].Rooms) {
                RoomShare share{r.Floor, r.Room, {}};
                for (std::size_t m = 0; m < 2; ++m) share.Wh[m] = r.Wh[m] * model.Floor[f].FloorCount;
                met.push_back(share);
            }
        }
    }
    std::stable_sort(met.begin(), met.end(), [](const RoomShare& a, const RoomShare& b) {
        return std::make_pair(a.Floor, a.Room) < std::make_pair(b.Floor, b.Room);
    });
    std::vector<RoomShare> out;
    for (const RoomShare& r : met) {
        if (out.empty() || out.back().Floor != r.Floor || out.back().Room != r.Room) out.push_back({r.Floor, r.Room, {}});
        for (std::size_t m = 0; m < 2; ++m) out.back().Wh[m] += r.Wh[m];
    }
    return out;
}

// The rated electricity of a model in mode m: its input, or where that is
// 0 its transport input.
double Rated(const RccbKikakuData& x, int m)
{
    const double v = x.EnergySyouhiryou[0][m];
    return v == 0 ? x.EnergySyouhiryou13 : v;
}

// After the heat pumps of calculation day l: each water loop's boiler
// meets what its loop lacks (WaterLoop.h), by its curves; its hours go to
// the day's run of its heat-source system.
void StageLoopHeaters(const RunningCostModel& model, int plan, int l, int month, const SekkeiKishou& weather,
                      const AnnualEnergyKeisuu& keisuu, PlanDayLoad& day, TukiEnergyTable& energy)
{
    const RccbBuzai* steamBoiler = PlantSteamBoilerOf(model, plan);
    for (int g = 1; g <= 2; ++g) {
        if (!IsWaterLoop(model, plan, g)) continue;
        const LoopBoilerDay boiler = LoopBoilerLoad(model, plan, g, l, steamBoiler, day);
        if (boiler.Heater) {
            const HeatingDayRun ran =
                StageHeatingDay(*boiler.Heater, plan, l, month, boiler.Load, boiler.Days, weather, model, keisuu, energy);
            PlanDayLoad::NetugenRun& run = day.Run[std::size_t(g - 1)];
            double sec = 0;
            for (std::size_t h = 0; h < 24; ++h) {
                if (!ran.Ran[h]) continue;
                sec += boiler.Days;
                run.ReiDanFLG[1] = true;
                run.Ran[1][h] = true;
            }
            run.UntenJikan[1][0] = std::max(run.UntenJikan[1][0], ran.Hours);
            run.UntenJikanGoukei[1] = std::max(run.UntenJikanGoukei[1], sec);
            // What it ran for the loop's heat, for the notes that speak of its fuel.
            double& made = energy[std::size_t(plan - 1)][std::size_t(g - 1)][std::size_t(month)].LoopBoilerHeat;
            for (std::size_t h = 0; h < 24; ++h)
                if (ran.Ran[h] && day.LoopHeat[std::size_t(g - 1)][h] > 0) made += day.LoopHeat[std::size_t(g - 1)][h];
        }
        // The heat the plant is charged for: the steam on its boiler's heating.
        if (steamBoiler && steamBoiler->NetugenSystemNo == g)
            for (std::size_t h = 0; h < 24; ++h) {
                int32_t& w = day.Netugen[std::size_t(g - 1)][1][h];
                w = int32_t(std::clamp<int64_t>(int64_t(w) + day.BoilerSteam[h], 0, std::numeric_limits<int32_t>::max()));
            }
    }
}

void SetMaxDay(int plan, int group, int month, const PlanDayLoad::NetugenRun& run, TukiEnergyTable& hours)
{
    for (int e = 0; e < 2; ++e)
        for (int d = 0; d < 2; ++d) SetMaxUntenJikan(plan, group, month, d, e, run.UntenJikan[e][d], hours);
}

}  // namespace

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
    const auto holderOf = [](const RccbBuzai& e) {
        return e.ShozokuKubun == 3 ? std::pair{e.FloorIndex, e.ShozokuIndex} : std::pair{-1, e.NetugenSystemNo};
    };
    // The modes each holder's units can serve: one that serves a single
    // mode has no other to choose by the day's loads.
    std::map<std::pair<int, int>, std::array<bool, 2>> holderModes;
    for (const RccbBuzai& e : model.Rccb[p])
        if (e.NetugenKikiFLG && !IsLoopHeater(model, plan, e))
            for (int m = 0; m < 2; ++m) holderModes[holderOf(e)][std::size_t(m)] |= ServesMode(e, m);
    for (const RccbBuzai& e : model.Rccb[p]) {
        // A water loop's boiler meets the loop's load, once its heat pumps
        // have run. A holder none of whose rooms is open in the day's class
        // runs nothing and chooses no mode.
        if (!e.NetugenKikiFLG || IsLoopHeater(model, plan, e) || e.Pattern.Shut) continue;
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
        const bool everyDay = (e.ReiDanKubunID == 1 || e.ReiDanKubunID == 2) &&
                              (SeparateSources(model, plan, e.NetugenSystemNo) || !holderModes[where][std::size_t(2 - e.ReiDanKubunID)]);
        if (everyDay && daySum[e.ReiDanKubunID - 1] > 0) dm = e.ReiDanKubunID - 1;
        const bool tank = HasChikunetusou(model, plan, e.NetugenSystemNo);
        const bool storage = (tank || Storage(e)) && !(Val(s.ChikunetuReiDanKubun.Text()) == 1 && dm == 1);
        KeitouDayLoad* keitou =
            e.ShozokuKubun == 3 ? &day.Keitou.at(std::size_t(e.FloorIndex)).at(std::size_t(e.ShozokuIndex)) : nullptr;
        if (keitou) keitou->UntenMode = dm;
        run.ReiDanFLG[std::size_t(dayMode)] = true;
        run.ReiDanFLG[std::size_t(dm)] = true;
        ModeHolder& holder = holders[where];
        holder.storeys = keitou ? e.Kaisuu : 1;
        for (int m = 0; m < 2; ++m) {
            holder.daySum[m] = daySum[m];
            holder.roomSum[m] = roomSum[m];
            holder.canServe[m] = holder.canServe[m] || ServesMode(e, m);
        }
        if (everyDay) holder.everyDay[e.ReiDanKubunID - 1] = true;
        holder.wt = std::max(holder.wt, wt);
        if (!ServesMode(e, dm)) continue;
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
                const UnitHosei c = HourHosei(model, e, dm, weather.JikokuKisyou[h].DB);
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
                if (loopHeatPump && ran)
                    AddLoopHeat(e, dm, h, double(due - carry), kw, LoopDays(model, plan, e.NetugenSystemNo, l), day);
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
            const auto charge = [&](int index, const UnitHosei& c, double frac) {
                for (const RccbKikakuData& k : e.KikakuList)
                    AddEnergy(1, plan, e.NetugenSystemNo, month, index,
                              c.rIn * k.EnergySyouhiryou[0][dm] * pf1 * double(k.Suuryou) * e.Kaisuu * frac * wt,
                              energy);
            };
            const auto capacity = [&](const UnitHosei& c) {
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
                const UnitHosei c = HourHosei(model, e, dm, weather.JikokuKisyou[h].DB);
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
                const UnitHosei c = HourHosei(model, e, dm, weather.JikokuKisyou[h].DB);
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
    day.HolderDays.clear();
    for (const auto& [where, holder] : holders) {
        AddModeLoads(holder, day.Modes);
        AddModeLoads(holder, day.HolderModes[where]);
        day.HolderDays[where] = MakeHolderDay(
            where.first < 0 ? PlantRooms(model, plan, where.second, day)
                            : day.Keitou.at(std::size_t(where.first)).at(std::size_t(where.second)).Rooms,
            holder);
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
        for (int m = 0; m < 2; ++m) {
            holder.daySum[m] = daySum[m];
            holder.roomSum[m] = day.RoomDaySum[0][std::size_t(m)];
        }
        for (const RccbBuzai* u : unit) {
            if (!u) continue;
            for (int m = 0; m < 2; ++m) holder.canServe[m] = holder.canServe[m] || ServesMode(*u, m);
            holder.wt = std::max(holder.wt, u->Pattern.UntenNissuu[std::size_t(l)]);
        }
        holder.served[dm] = holder.canServe[dm];
        AddModeLoads(holder, day.Modes);
        AddModeLoads(holder, day.HolderModes[{-1, 1}]);
        day.HolderDays.clear();
        day.HolderDays[{-1, 1}] = MakeHolderDay(PlantRooms(model, plan, 1, day), holder);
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
            UnitHosei c[2];
            for (int s = 0; s < 2; ++s)
                if (unit[s]) c[s] = HourHosei(model, *unit[s], dm, db);
            // The steam a unit makes with its share of the plan's load.
            const auto steamOf = [&](int s) { return unit[s] == boiler && dm == 1 ? due : 0; };
            int first = 1;
            if (modCalcFuka::IsUntenJikan(from, to, h)) {
                int64_t sub = 0;
                if (unit[1] && ServesMode(*unit[1], dm))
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
                if (!u || !ServesMode(*u, dm)) continue;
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
            const UnitHosei c = HourHosei(model, *boiler, 1, db);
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
            // Nothing of a holder whose rooms are all shut in the day's class runs.
            if (e.Pattern.Shut) continue;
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
                    if (!flag[m] || !ServesMode(e, m)) continue;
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
                    if (!flag[m] || !ServesMode(e, m) || total[m] == 0) continue;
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
                        SeparateSources(model, plan, g)) {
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
