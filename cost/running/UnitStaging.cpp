/*
 * Stages heat-source units against an hour's load and charges the energy they use to the monthly
 * table. HourHosei gives the hour's capacity factor and input ratio, UnitCapacity turns a model's
 * rating into watts with that factor, and StageNetugenKiki loads the models in list order and
 * returns what they could not take. Where nothing started, MeetBelowStartLimit runs the smallest
 * model for part of the hour. StageHeatingDay chains these steps over 24 hours for one heating
 * unit, carrying unmet load forward.
 */
#include "cost/running/UnitStaging.h"

#include "base/VrkError.h"
#include "calc/capacity/KikakuSelection.h"
#include "calc/loads/LoadRecords.h"
#include "core/SteamConversion.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

std::string Family(const std::string& code) { return code.substr(0, std::min<std::size_t>(4, code.size())); }

std::string EntryName(const RccbBuzai& e, int plan) { return "プラン" + std::to_string(plan) + " 分類 " + e.BunruiCode; }

// Ids count from 1, so id 5 is element 4. Id 0 means no characteristic and gives null, which the
// callers turn into a neutral value; an id outside the table fails. The pointer refers into the
// model's own table.
const NouryokuTokusei* Tokusei(const RunningCostModel& model, int id)
{
    if (id == 0) return nullptr;
    if (id < 0 || std::size_t(id) > model.CalcNouryokuTokusei.size())
        modCalcFuka::Fail(RuntimeError::OutOfRange, "能力特性 " + std::to_string(id));
    model.TakeTokusei(id);
    return &model.CalcNouryokuTokusei[std::size_t(id - 1)];
}

// The coefficients run from the square term down: c = {-0.5, 1.4, 0.1} at x = 0.5 gives 0.7 -
// 0.125 + 0.1 = 0.675.
double Quadratic(const std::array<double, 3>& c, double x) { return (x * c[1] + x * x * c[0]) + c[2]; }

}  // namespace

bool ServesMode(const RccbBuzai& e, int mode)
{
    // ReiDanKubunID 1 serves cooling only and 2 heating only, one above the mode number; 0 and 3
    // serve both.
    return e.ReiDanKubunID == mode + 1 || e.ReiDanKubunID == 0 || e.ReiDanKubunID == 3;
}

UnitHosei HourHosei(const RunningCostModel& model, const RccbBuzai& e, int mode, double db)
{
    UnitHosei c;
    // Without a characteristic fCap keeps its 1, and the input ratio below comes out as 1 too.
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

int64_t UnitCapacity(const RccbBuzai& e, const RccbKikakuData& k, int mode, double fCap, double c102)
{
    const double spec = k.Kikaku.at(std::size_t(e.NouryokuKikakuNo[std::size_t(mode)]));
    // The rating times 1000 is in watts, rounded with halves up: 35.5 at a factor of 0.9 gives
    // 31950. For steam units the same product goes through SteamWatts first and is rounded
    // afterwards.
    const double n = std::floor(spec * 1000 * fCap + 0.5);
    if (Family(e.BunruiCode) == "0051") return int64_t(std::nearbyint(SteamWatts(n, c102)));
    return int64_t(n);
}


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
    // A kind outside 1 to 3 has no x to put into the curve, so the ratio stays neutral; this is
    // settled before the mode is checked.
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
    // Cleared first, so a result left in the caller's variable from an earlier hour cannot pass
    // for this one.
    ran = false;
    double pf = 0;
    for (const RccbKikakuData& k : e.KikakuList) {
        if (r < 1) break;
        if (k.Suuryou <= 0) continue;
        const int64_t n1 = UnitCapacity(e, k, mode, fCap, keisuu.c102);
        const int64_t total = n1 * k.Suuryou;
        int64_t n = 0, extra = 0;
        // The whole model is too small for the load: all its units run at full load and the next
        // model gets the rest. With fullUnit one of them is counted apart in extra, which the
        // part-load factor does not touch.
        if (total < r) {
            n = fullUnit ? k.Suuryou - 1 : k.Suuryou;
            extra = fullUnit ? 1 : 0;
            pf = GetBubunFukaHosei(model, e.NouryokuTokuseiID, mode, 1.0);
            r -= total;
        } else {
            // n1 is above 0 here: with r at least 1, a capacity of 0 makes total smaller than r
            // and takes the branch above.
            const double ratio = double(r) / double(n1);
            // The load is compared with a single unit's capacity. At or below the start limit
            // (c401, in %) this model stays off and r is kept for a later model, or returned if
            // none takes it.
            if (keisuu.c401 / 100 >= ratio) continue;
            if (fullUnit) {
                n = r / n1;
                extra = r % n1 != 0 ? 1 : 0;
            } else {
                // Rounds up to the units needed: 25000 W on units of 10000 W gives 34999 / 10000 =
                // 3, each running at a ratio of 0.83.
                n = (n1 + r - 1) / n1;
            }
            // With n at 0 the factor is not worked out; it only ever multiplies n below, so it
            // drops out.
            if (n != 0) pf = GetBubunFukaHosei(model, e.NouryokuTokuseiID, mode, double(r) / (double(n1) * double(n)));
            r = 0;
        }
        if (n <= 0 && extra <= 0) continue;
        for (int kind = 0; kind < 3; ++kind) {
            const double p = k.EnergySyouhiryou[kind][mode];
            double amount = (pf * p * double(n) + double(extra) * p) * e.Kaisuu * wt;
            // The input ratio corrects the unit's main energy only; its other energies are charged
            // without it.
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
        if (!ServesMode(e, mode)) continue;
        for (const RccbKikakuData& k : e.KikakuList) {
            if (k.Suuryou <= 0) continue;
            const int64_t n = UnitCapacity(e, k, mode, units[u].fCap, keisuu.c102);
            // Models without capacity are passed over, as n1 is a divisor below. On a tie the
            // earlier candidate stays.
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
    // A start limit of 0 gives no load to run at and would divide by 0 in the next step.
    if (x <= 0) modCalcFuka::Fail(RuntimeError::DivisionByZero, "熱源機器の稼働限界負荷率 " + EntryName(e, plan));
    // With a limit of 20 %, a unit of 10000 W and a load of 1500 W the share is 1500 / 2000 = 0.75
    // of the hour.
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
    // Only the reported running time is capped at 1; the energy above is charged on the share as
    // computed.
    return {best, std::min(share, 1.0)};
}

HeatingDayRun StageHeatingDay(const RccbBuzai& e, int plan, int l, int month, const std::array<int64_t, 24>& load,
                              double wt, const SekkeiKishou& weather, const RunningCostModel& model,
                              const AnnualEnergyKeisuu& keisuu, TukiEnergyTable& energy)
{
    HeatingDayRun run;
    // With no days to weight by, the day has no hours and charges nothing.
    if (!(wt > 0)) return run;
    int64_t carry = 0;
    for (int h = 0; h < 24; ++h) {
        const int64_t q = load[std::size_t(h)];
        // An hour without load is skipped whole, so what was carried over waits for the next hour
        // with load.
        if (q <= 0) continue;
        const UnitHosei c = HourHosei(model, e, 1, weather.JikokuKisyou[h].DB);
        const bool fullUnit = Family(e.BunruiCode) == "0004";
        bool ran = false;
        carry = StageNetugenKiki(e, plan, month, 1, q + carry, c.fCap, c.rIn, wt, fullUnit, model, keisuu, ran, energy);
        double share = ran ? 1 : 0;
        // Reached only when every model stayed off. If some ran and load is left, that is a
        // shortage and goes on to the next hour instead.
        if (!ran && carry > 0) {
            const IntermittentRun part =
                MeetBelowStartLimit({{&e, c.fCap, c.rIn, fullUnit}}, plan, l, month, 1, carry, model, keisuu, energy, wt);
            if (part.Unit >= 0) {
                // The intermittent run met the whole load, so nothing may pass to the next hour,
                // or it would be charged twice.
                carry = 0;
                share = part.Share;
            }
        }
        // An hour in which a model started counts in full, however small its load; a share of 0.75
        // over 20 days adds 15 hours.
        run.Hours += share * wt;
        run.Ran[std::size_t(h)] = share > 0;
    }
    return run;
}
