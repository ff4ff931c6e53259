#pragma once
// The day's outdoor climate of the annual heat-load method: periodic cubic
// splines through the monthly means, one knot at the middle of each month and
// the closing knot one year after the first.
#include "calc/loads/KisyouData.h"

#include <array>
#include <vector>

// Coefficients z(0..n) of the periodic spline through (x(i), y(i)), i = 0..n,
// with y(n) = y(0); 6 z(i) is the second derivative at knot i. The arrays
// must reach index n and the knots must rise strictly, else VrkError.
void SplineSetup(const std::vector<double>& x, const std::vector<double>& y, std::vector<double>& z, int n);
// The spline's value at t, moved by whole periods into [x(0), x(n)].
double SplineValue(double t, const std::vector<double>& x, const std::vector<double>& y, const std::vector<double>& z,
                   int n);

// The three monthly series of a region with their knots and coefficients.
struct TukiClimate {
    std::vector<double> Tuusanbi;  // 16, 45, ... 350, 381
    std::vector<double> MaxDB, MinDB, ZettaiSitudo;
    std::vector<double> MaxDBKeisuu, MinDBKeisuu, ZettaiSitudoKeisuu;
};
TukiClimate MakeTukiClimate(const KisyouData& kisyou);

// One calculation day: the maximum and minimum dry bulb rounded to tenths,
// the absolute humidity to thousandths, as the day's weather takes them.
struct DayClimate {
    double MaxDB = 0, MinDB = 0, ZettaiSitudo = 0;
};
DayClimate GetDayClimate(const TukiClimate& climate, double dayOfYear);
