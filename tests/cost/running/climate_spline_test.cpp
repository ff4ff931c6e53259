// The day's climate splines: coefficients against a dense cyclic solve coded
// here, the evaluation's periodicity and smoothness, the monthly knots.
#include "base/VrkError.h"
#include "cost/running/ClimateSpline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

const std::vector<double> kKnots = {16, 45, 75, 105, 136, 166, 197, 228, 258, 289, 319, 350, 381};

// Tokyo-like monthly means with a closing value equal to the first.
std::vector<double> Series()
{
    return {9.8, 10.9, 14.2, 19.4, 23.6, 26.1, 29.9, 31.3, 27.5, 22.0, 16.7, 12.0, 9.8};
}

// The periodic spline's second derivatives / 6 by Gaussian elimination with
// partial pivoting on the full n x n system (unknowns z(1..n), z(0) = z(n)).
std::vector<double> DenseSolve(const std::vector<double>& x, const std::vector<double>& y)
{
    const int n = int(x.size()) - 1;
    auto h = [&](int i) { i = (i % n + n) % n; return x[i + 1] - x[i]; };
    auto s = [&](int i) { i = (i % n + n) % n; return (y[i + 1] - y[i]) / h(i); };
    std::vector<std::vector<double>> a(n, std::vector<double>(n + 1, 0.0));
    for (int i = 1; i <= n; ++i) {
        auto col = [&](int k) { return ((k - 1) % n + n) % n; };  // z(k) -> column
        a[i - 1][col(i - 1)] += h(i - 1);
        a[i - 1][col(i)] += 2 * (h(i - 1) + h(i));
        a[i - 1][col(i + 1)] += h(i);
        a[i - 1][n] = s(i) - s(i - 1);
    }
    for (int c = 0; c < n; ++c) {
        int p = c;
        for (int r = c + 1; r < n; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
        std::swap(a[c], a[p]);
        for (int r = 0; r < n; ++r) {
            if (r == c) continue;
            const double f = a[r][c] / a[c][c];
            for (int k = c; k <= n; ++k) a[r][k] -= f * a[c][k];
        }
    }
    std::vector<double> z(n + 1);
    for (int i = 1; i <= n; ++i) z[i] = a[i - 1][n] / a[i - 1][i - 1];
    z[0] = z[n];
    return z;
}

// Slope and curvature of the cubic of interval i at offset dt.
double Slope(const std::vector<double>& x, const std::vector<double>& y, const std::vector<double>& z, int i, double dt)
{
    const double h = x[i + 1] - x[i];
    return (y[i + 1] - y[i]) / h - h * (2 * z[i] + z[i + 1]) + 6 * z[i] * dt + 3 * (z[i + 1] - z[i]) / h * dt * dt;
}
double Curvature(const std::vector<double>& x, const std::vector<double>& z, int i, double dt)
{
    const double h = x[i + 1] - x[i];
    return 6 * z[i] + 6 * (z[i + 1] - z[i]) / h * dt;
}

TEST(ClimateSpline, CoefficientsMatchADenseCyclicSolve)
{
    const std::vector<double> y = Series();
    std::vector<double> z(13);
    SplineSetup(kKnots, y, z, 12);
    const std::vector<double> ref = DenseSolve(kKnots, y);
    for (int i = 0; i <= 12; ++i) EXPECT_NEAR(z[i], ref[i], 1e-12) << i;
    EXPECT_EQ(z[0], z[12]);
}

TEST(ClimateSpline, ConstantSeriesGivesZerosAndTheConstant)
{
    const std::vector<double> y(13, 7.25);
    std::vector<double> z(13, 99.0);
    SplineSetup(kKnots, y, z, 12);
    for (double v : z) EXPECT_EQ(v, 0.0);
    for (double t : {1.0, 16.0, 100.5, 365.0, 381.0, 400.0}) EXPECT_EQ(SplineValue(t, kKnots, y, z, 12), 7.25) << t;
}

TEST(ClimateSpline, KnotsPeriodAndSmoothness)
{
    const std::vector<double> y = Series();
    std::vector<double> z(13);
    SplineSetup(kKnots, y, z, 12);
    // Knot values after the day's rounding to tenths.
    for (int i = 0; i <= 12; ++i) {
        const double v = SplineValue(kKnots[i], kKnots, y, z, 12);
        EXPECT_NEAR(v, y[i], 1e-12) << i;
        EXPECT_EQ(std::round(v * 10), std::round(y[i] * 10)) << i;
    }
    EXPECT_EQ(SplineValue(1, kKnots, y, z, 12), SplineValue(366, kKnots, y, z, 12));
    EXPECT_EQ(SplineValue(15, kKnots, y, z, 12), SplineValue(380, kKnots, y, z, 12));
    // Value, slope and curvature agree on both sides of every inner knot and
    // across the year's end (the end of December's interval against the
    // start of January's).
    for (int i = 1; i <= 12; ++i) {
        const int left = i - 1, right = i % 12;
        const double hl = kKnots[left + 1] - kKnots[left];
        EXPECT_NEAR(Slope(kKnots, y, z, left, hl), Slope(kKnots, y, z, right, 0), 1e-12) << i;
        EXPECT_NEAR(Curvature(kKnots, z, left, hl), Curvature(kKnots, z, right, 0), 1e-12) << i;
        const double t = kKnots[i];
        EXPECT_NEAR(SplineValue(t - 1e-6, kKnots, y, z, 12), SplineValue(t + 1e-6, kKnots, y, z, 12), 1e-6) << i;
    }
}

TEST(ClimateSpline, BadKnotsFailWithAMessage)
{
    std::vector<double> x = kKnots;
    x[3] = x[2];
    std::vector<double> z(13);
    EXPECT_THROW(SplineSetup(x, Series(), z, 12), VrkError);
    std::vector<double> shortZ(5);
    EXPECT_THROW(SplineSetup(kKnots, Series(), shortZ, 12), VrkError);
}

TEST(ClimateSpline, MonthlyClimateTakesTheMidMonthKnotsAndRoundsTheDay)
{
    KisyouData k;
    const std::vector<double> y = Series();
    for (std::size_t m = 0; m < 12; ++m) {
        k.TukiTen[m][1].DB = y[m];
        k.TukiTen[m][0].DB = y[m] - 8;
        k.TukiTen[m][0].X = 0.4 * y[m] + 0.12345;
    }
    const TukiClimate c = MakeTukiClimate(k);
    EXPECT_EQ(c.Tuusanbi, kKnots);
    // The intervals are the months' lengths in order from January.
    const int lengths[12] = {29, 30, 30, 31, 30, 31, 31, 30, 31, 30, 31, 31};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(c.Tuusanbi[i + 1] - c.Tuusanbi[i], lengths[i]) << i;
    // 8 April is day 98 of the year.
    const DayClimate d = GetDayClimate(c, 98);
    const double rawMax = SplineValue(98, c.Tuusanbi, c.MaxDB, c.MaxDBKeisuu, 12);
    const double rawX = SplineValue(98, c.Tuusanbi, c.ZettaiSitudo, c.ZettaiSitudoKeisuu, 12);
    EXPECT_NEAR(d.MaxDB, rawMax, 0.05 + 1e-12);
    EXPECT_EQ(d.MaxDB * 10, std::round(d.MaxDB * 10));
    EXPECT_NEAR(d.ZettaiSitudo, rawX, 0.0005 + 1e-12);
    EXPECT_NEAR(d.MaxDB - d.MinDB, 8.0, 0.1 + 1e-9);
    // On a knot the day's value is the month's mean.
    EXPECT_EQ(GetDayClimate(c, 105).MaxDB, 19.4);
}

}  // namespace
