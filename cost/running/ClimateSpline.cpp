/*
 * Turns twelve monthly means into a smooth yearly curve and reads a single day's climate from it.
 * The monthly figures are placed on mid-month knots, with the first repeated a year later, and one
 * set of coefficients is solved for each of the three series. A day's value is then evaluated from
 * knots, values and coefficients together, so these must stay as they were when solved.
 */
#include "cost/running/ClimateSpline.h"

#include "base/NumberText.h"
#include "base/VrkError.h"
#include "cost/running/RunningCostModel.h"

#include <string>

namespace {

void CheckSpline(const std::vector<double>& x, const std::vector<double>& y, std::size_t size, int n)
{
    if (n < 2 || x.size() < std::size_t(n) + 1 || y.size() < std::size_t(n) + 1 || size < std::size_t(n) + 1)
        throw VrkError("気象データの補間: 配列の大きさが不正です。(n = " + std::to_string(n) + ")");
    // The negated comparison also rejects NaN. Equal knots would give a zero interval and a
    // division by zero in the slopes.
    for (int i = 0; i < n; ++i)
        if (!(x[std::size_t(i) + 1] > x[std::size_t(i)]))
            throw VrkError("気象データの補間: 通算日が増加していません。(" + std::to_string(i + 1) + "番目)");
}

}  // namespace

// The cyclic tridiagonal system is eliminated in the fixed order below (the
// cyclic column carried in w), so that every run gives the same figures.
void SplineSetup(const std::vector<double>& x, const std::vector<double>& y, std::vector<double>& z, int n)
{
    CheckSpline(x, y, z.size(), n);
    const std::size_t N = std::size_t(n);
    std::vector<double> h(N + 1), d(N + 1), w(N + 1);
    for (std::size_t i = 0; i < N; ++i) {
        h[i] = x[i + 1] - x[i];
        w[i] = (y[i + 1] - y[i]) / h[i];
    }
    // Interval n is interval 0 again, so the last right-hand side becomes the first slope less the
    // last one.
    w[N] = w[0];
    for (std::size_t i = 1; i < N; ++i) d[i] = 2 * (x[i + 1] - x[i - 1]);
    d[N] = 2 * (h[N - 1] + h[0]);
    for (std::size_t i = 1; i <= N; ++i) z[i] = w[i] - w[i - 1];
    // The slopes in w are used up by now; from here w holds each row's coupling to the closing
    // knot.
    w[1] = h[0];
    w[N - 1] = h[N - 1];
    w[N] = d[N];
    for (std::size_t i = 2; i + 2 <= N; ++i) w[i] = 0;
    // Forward sweep: removes the coupling to the row before, up to and including row n.
    for (std::size_t i = 1; i < N; ++i) {
        const double t = h[i] / d[i];
        z[i + 1] -= z[i] * t;
        d[i + 1] -= h[i] * t;
        w[i + 1] -= w[i] * t;
    }
    // Knots 0 and n are the same unknown, so the closing row is carried to index 0 and swept back
    // towards it, leaving one equation in z(0).
    w[0] = w[N];
    z[0] = z[N];
    for (std::size_t i = N - 1; i-- > 0;) {
        const double t = h[i] / d[i + 1];
        z[i] -= z[i + 1] * t;
        w[i] -= w[i + 1] * t;
    }
    const double t = z[0] / w[0];
    z[0] = t;
    z[N] = t;
    // Each inner row now holds just its own unknown and the closing one, which is known.
    for (std::size_t i = 1; i < N; ++i) z[i] = (z[i] - w[i] * t) / d[i];
}

double SplineValue(double t, const std::vector<double>& x, const std::vector<double>& y, const std::vector<double>& z,
                   int n)
{
    CheckSpline(x, y, z.size(), n);
    const std::size_t N = std::size_t(n);
    // With knots from 16 to 381 the period is 365, so day 10 is read at 375.
    const double p = x[N] - x[0];
    while (t > x[N]) t -= p;
    while (t < x[0]) t += p;
    std::size_t i = 0, j = N;
    while (i < j) {
        const std::size_t k = (i + j) / 2;
        if (x[k] < t)
            i = k + 1;
        else
            j = k;
    }
    // The search finds the first knot not below t; stepping back gives the interval ending there.
    // At t = x(0) it stays at interval 0, and the index never exceeds n - 1.
    if (i > 0) --i;
    const double h = x[i + 1] - x[i];
    const double dt = t - x[i];
    return (((z[i + 1] - z[i]) * dt / h + 3 * z[i]) * dt + ((y[i + 1] - y[i]) / h - (2 * z[i] + z[i + 1]) * h)) * dt +
           y[i];
}

TukiClimate MakeTukiClimate(const KisyouData& kisyou)
{
    TukiClimate c;
    c.Tuusanbi.assign(13, 0);
    c.MaxDB.assign(13, 0);
    c.MinDB.assign(13, 0);
    c.ZettaiSitudo.assign(13, 0);
    int s = 0;
    for (std::size_t m = 0; m < 12; ++m) {
        const int d = GetTukiNissuu(int(m) + 1);
        c.Tuusanbi[m] = double(int(d / 2.0 + 0.5) + s);
        UseMonth(kisyou, int(m) + 1, {"TukiHeikinMinDB", "TukiHeikinMaxDB", "TukiHeikinRH"});
        c.MaxDB[m] = kisyou.TukiTen[m][1].DB;
        c.MinDB[m] = kisyou.TukiTen[m][0].DB;
        c.ZettaiSitudo[m] = kisyou.TukiTen[m][0].X;
        s += d;
    }
    // The first knot one year later closes the period.
    c.Tuusanbi[12] = double(int(31 / 2.0 + 0.5) + 365);
    // The solver takes the closing value as equal to the first without checking it.
    c.MaxDB[12] = c.MaxDB[0];
    c.MinDB[12] = c.MinDB[0];
    c.ZettaiSitudo[12] = c.ZettaiSitudo[0];
    // Sized beforehand, because the solver checks the length of its output and does not resize it.
    c.MaxDBKeisuu.assign(13, 0);
    c.MinDBKeisuu.assign(13, 0);
    c.ZettaiSitudoKeisuu.assign(13, 0);
    SplineSetup(c.Tuusanbi, c.MaxDB, c.MaxDBKeisuu, 12);
    SplineSetup(c.Tuusanbi, c.MinDB, c.MinDBKeisuu, 12);
    SplineSetup(c.Tuusanbi, c.ZettaiSitudo, c.ZettaiSitudoKeisuu, 12);
    return c;
}

DayClimate GetDayClimate(const TukiClimate& c, double dayOfYear)
{
    DayClimate d;
    d.MaxDB = Val(FormatNumber(SplineValue(dayOfYear, c.Tuusanbi, c.MaxDB, c.MaxDBKeisuu, 12), "0.0"));
    d.ZettaiSitudo =
        Val(FormatNumber(SplineValue(dayOfYear, c.Tuusanbi, c.ZettaiSitudo, c.ZettaiSitudoKeisuu, 12), "0.000"));
    d.MinDB = Val(FormatNumber(SplineValue(dayOfYear, c.Tuusanbi, c.MinDB, c.MinDBKeisuu, 12), "0.0"));
    return d;
}
