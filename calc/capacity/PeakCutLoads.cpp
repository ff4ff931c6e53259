#include "calc/capacity/PeakCutLoads.h"

#include "base/ByteLength.h"
#include "base/VrkError.h"
#include "core/clsCalcKeisuu.h"
#include "core/modVrkBukkenUtilities.h"
#include "core/records/NumberFields.h"

#include <algorithm>
#include <utility>

namespace {

// The day's largest hourly total of a season (0 cooling, 1 heating), W.
double DayPeak(const Maxfuka2Record& day, int season)
{
    double peak = 0;
    for (const FukaValues& h : day.ReiDan[season].Jikoku) peak = std::max(peak, h.Goukei.Value());
    return peak;
}

// The level the capacity run cuts a season's peak at, W.
double CutLevel(const clsCalcKeisuu& keisuu, const Maxfuka2Record& day, int season)
{
    int32_t level = 0, volume = 0, volume2 = 0;
    double stored = 0, tank = 0;
    CalcChikunetuPeakCut(keisuu, day, level, volume, volume2, stored, tank, season);
    return level;
}

}  // namespace

PeakCutLoads MakePeakCutLoads(const NetugenSystemRecord& system, const Maxfuka2Record& day,
                              const std::array<double, 2>& stored, std::shared_ptr<const clsCalcKeisuu> keisuu)
{
    PeakCutLoads p;
    if (!keisuu) return p;
    for (const Maxfuka2Day& season : day.ReiDan)
        for (const FukaValues& h : season.Jikoku)
            if (!AreNumberFields(h.Goukei)) return p;
    // The heating day is cut as the capacity run cuts it: where the tank
    // serves heating and the heating source is not sized on the day's heat.
    const bool heatingCut = system.ChikunetuReiDanKubun.Int() != 1 &&
                            LeftB(Trim(system.Source[1].BunruiCode.Text()), 4) != "0007";
    try {
        const std::array<double, 2> peak{DayPeak(day, 0), DayPeak(day, 1)};
        if (stored[0] < peak[0]) {
            // The run left the tank something to store: its loads are the cut ones.
            p.Cut = stored;
            p.Full = {peak[0], heatingCut ? peak[1] : stored[1]};
        } else {
            p.Full = stored;
            p.Cut = {CutLevel(*keisuu, day, 0), heatingCut ? CutLevel(*keisuu, day, 1) : stored[1]};
        }
    } catch (const VrkError&) {
        return PeakCutLoads{};
    }
    p.Day = day;
    p.Keisuu = std::move(keisuu);
    p.Tank = true;
    return p;
}

bool TankStores(const PeakCutLoads& loads, double capacityKw, double factor)
{
    if (!loads.Tank || !loads.Keisuu) return true;
    double stored = 0, tank = 0;
    try {
        return CalcChikunetuYouryou(*loads.Keisuu, loads.Day, capacityKw, factor, stored, tank) > 0;
    } catch (const VrkError&) {
        return true;
    }
}
