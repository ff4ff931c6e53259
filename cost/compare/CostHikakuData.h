#pragma once
// The cumulative cost of a plan year by year: the initial cost at year 0,
// renewals of equipment whose whole service life fits inside the period at
// the start of their year, and the rest of n × the annual total spread
// evenly, so that the last year ends exactly at n × the annual total.
#include <cstdint>
#include <vector>

class clsCalcKeisuu;

struct CostHikakuValue {
    double KishuRuikei = 0;    // at the start of the year, its renewals included
    double KimatsuRuikei = 0;  // at the end of the year
};
// Plan slot × year 0 … n - 1; the caller sizes it.
using CostHikakuData = std::vector<std::vector<CostHikakuValue>>;

// One service life found in the breakdown, in the order first found, with
// the summed renewal cost of its lines and its renewal count in n years.
struct CostRenewalGroup {
    int16_t Life = 0;
    double Sum = 0;
    int16_t Count = 0;
};

// The renewal groups of an open INITIAL work file (detail lines with a
// quantity, a unit price or removal cost and a life of 0 or more; life 0 is
// 15 years), counted over n years.
std::vector<CostRenewalGroup> CostRenewalGroups(int16_t initialFile, int16_t years, const clsCalcKeisuu& keisuu);

// The series of n years from the initial cost I0, the annual total A and the
// groups, floored to whole yen. n below 1 fails as a division by zero.
std::vector<CostHikakuValue> CostHikakuSeries(double initialCost, double annualTotal, int16_t years,
                                              const std::vector<CostRenewalGroup>& groups);

// Fills row planNo - 1 of series (years 0 … n - 1) from the plan's open
// INITIAL and SOUGOUP work files; other rows are untouched. The row must
// exist; it is resized to n.
void MakeCostHikakuData(int16_t initialFile, int16_t sougoupFile, int16_t years, int16_t planNo,
                        const clsCalcKeisuu& keisuu, CostHikakuData& series);
