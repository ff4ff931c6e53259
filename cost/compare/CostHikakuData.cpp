/*
 * Builds a plan's cumulative cost curve from its work files. The breakdown lines are first
 * gathered into renewal groups by service life, then the groups, the initial cost and the annual
 * total are turned into start and end values for each year. The group counts and the series must
 * use the same number of years, or the curve misses its end value.
 */
#include "cost/compare/CostHikakuData.h"

#include "base/VrkError.h"
#include "core/modFileBukken.h"
#include "core/modVrkBukkenUtilities.h"
#include "core/records/CostResultRecords.h"
#include "cost/initial/CostFinance.h"

#include <cmath>
#include <string>

namespace {

constexpr int32_t kFirstLine = 11, kLastLine = 1010, kLinesPerType = 100;
constexpr int16_t kDefaultLife = 15;

}  // namespace

std::vector<CostRenewalGroup> CostRenewalGroups(int16_t initialFile, int16_t years, const clsCalcKeisuu& keisuu)
{
    double factor[CostResultRecords::KoujiTypes + 1];
    for (int16_t k = 1; k <= CostResultRecords::KoujiTypes; ++k) factor[k] = GetRateFactor(keisuu, k);
    std::vector<CostRenewalGroup> groups;
    for (int32_t r = kFirstLine; r <= kLastLine; ++r) {
        InitialUchiwakeRecord line;
        GetInitialUchiwakeRec(initialFile, r, line);
        const double q = line.Suuryou.Value();
        if (q == 0) continue;
        const double tanka = line.Tanka.Value(), tekkyo = line.TekkyoHi.Value();
        if (tanka + tekkyo == 0) continue;
        // Rounded before the tests, so a life of 0.4 becomes 0 and takes the default life.
        const double life = std::nearbyint(line.KoushinNensuu.Value());
        if (life < 0) continue;
        const int16_t L = life == 0 ? kDefaultLife : int16_t(life);
        const int k = (r - kFirstLine) / kLinesPerType + 1;
        CostRenewalGroup* group = nullptr;
        for (CostRenewalGroup& g : groups)
            if (g.Life == L) group = &g;
        if (!group) group = &groups.emplace_back(CostRenewalGroup{L, 0, 0});
        // The rate factor applies to the unit price only; painting and removal are added at their
        // stored price, and the quantity multiplies all three.
        group->Sum += (tanka * factor[k] + line.HoonTosouHi.Value() + tekkyo) * q;
    }
    if (years < 1) throw VrkError(RuntimeError::DivisionByZero);
    for (CostRenewalGroup& g : groups) g.Count = modCalc::GetKoushinKaisuu(years, g.Life);
    return groups;
}

std::vector<CostHikakuValue> CostHikakuSeries(double initialCost, double annualTotal, int16_t years,
                                              const std::vector<CostRenewalGroup>& groups)
{
    if (years < 1) throw VrkError(RuntimeError::DivisionByZero);
    const int n = years;
    // Summed from the last group found to the first, as the renewals are added below.
    double total = initialCost;
    for (auto g = groups.rbegin(); g != groups.rend(); ++g) total += g->Count * g->Sum;
    // Example: initial cost 1000, annual total 300, 10 years and one renewal of 500 give (3000 -
    // 1500) / 10 = 150 a year. A renewal at year 5 starts it at 1750 + 500 = 2250, and year 9 ends
    // at 3000. The share is negative when the costs exceed n × the annual total.
    const double d = (n * annualTotal - total) / n;

    std::vector<CostHikakuValue> row(static_cast<std::size_t>(n));
    row[0].KishuRuikei = initialCost;
    row[0].KimatsuRuikei = initialCost + d;
    for (int y = 1; y < n; ++y) {
        // A renewal falls on each multiple of the life, up to the group's count, so no more is
        // added here than was taken off in d.
        double start = row[std::size_t(y - 1)].KimatsuRuikei;
        for (auto g = groups.rbegin(); g != groups.rend(); ++g)
            if (g->Count > 0 && g->Life > 0 && y % g->Life == 0 && y / g->Life <= g->Count) start += g->Sum;
        row[std::size_t(y)].KishuRuikei = start;
        row[std::size_t(y)].KimatsuRuikei = start + d;
    }
    // Floored only after the whole chain is summed; flooring inside the loop would carry the lost
    // fractions into later years.
    for (CostHikakuValue& v : row) {
        v.KishuRuikei = std::floor(v.KishuRuikei);
        v.KimatsuRuikei = std::floor(v.KimatsuRuikei);
    }
    return row;
}

void MakeCostHikakuData(int16_t initialFile, int16_t sougoupFile, int16_t years, int16_t planNo,
                        const clsCalcKeisuu& keisuu, CostHikakuData& series)
{
    if (planNo < 1 || std::size_t(planNo) > series.size()) throw VrkError(std::string(RuntimeError::OutOfRange));
    const std::vector<CostRenewalGroup> groups = CostRenewalGroups(initialFile, years, keisuu);
    SougouPRecord totals;
    GetSougouPRec(sougoupFile, 1, totals);
    // Assigned last, so a failure while reading or calculating leaves the old row in place.
    series[std::size_t(planNo - 1)] =
        CostHikakuSeries(totals.ShokiHiyou.Value(), totals.NenkanGoukei.Value(), years, groups);
}
