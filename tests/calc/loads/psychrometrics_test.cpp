// Saturation pressure and absolute humidity against references that never
// call the library: the IAPWS-IF97 saturation line (water) and the IAPWS
// 2011 sublimation line (ice), coded below from their published equations.
#include "calc/loads/Psychrometrics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kPaPerMmHg = 101325.0 / 760;

// IAPWS-IF97 region 4, saturation pressure in Pa of T in K.
double If97SaturationPa(double T)
{
    const double n[11] = {0, 0.11670521452767e4, -0.72421316703206e6, -0.17073846940092e2, 0.12020824702470e5,
                          -0.32325550322333e7, 0.14915108613530e2, -0.48232657361591e4, 0.40511340542057e6,
                          -0.23855557567849, 0.65017534844798e3};
    const double th = T + n[9] / (T - n[10]);
    const double A = th * th + n[1] * th + n[2];
    const double B = n[3] * th * th + n[4] * th + n[5];
    const double C = n[6] * th * th + n[7] * th + n[8];
    return std::pow(2 * C / (-B + std::sqrt(B * B - 4 * A * C)), 4) * 1e6;
}

// IAPWS 2011 sublimation pressure in Pa of T in K.
double SublimationPa(double T)
{
    const double th = T / 273.16;
    const double a[3] = {-0.212144006e2, 0.273203819e2, -0.610598130e1};
    const double b[3] = {0.333333333e-2, 0.120666667e1, 0.170333333e1};
    double s = 0;
    for (int i = 0; i < 3; ++i) s += a[i] * std::pow(th, b[i]);
    return 611.657 * std::exp(s / th);
}

TEST(Psychrometrics, ReferenceEquationsReproducePublishedTableValues)
{
    // Spot values of the IAPWS tables, so the coded references are right.
    EXPECT_NEAR(If97SaturationPa(293.15), 2339.2, 1.0);
    EXPECT_NEAR(If97SaturationPa(323.15), 12352.0, 5.0);
    EXPECT_NEAR(SublimationPa(263.15), 259.9, 0.2);
    EXPECT_NEAR(SublimationPa(243.15), 38.0, 0.1);
}

TEST(Psychrometrics, SaturationPressureWithinTwoTenthsOfAPercentOfIapws)
{
    double worst = 0;
    for (int t10 = 0; t10 <= 500; t10 += 5) {  // water 0..50 °C
        double t = t10 / 10.0;
        double ref = If97SaturationPa(t + 273.15) / kPaPerMmHg;
        double dev = modCalcFuka::CalcHouwaSuijoukiAtu(t) / ref - 1;
        EXPECT_LT(std::fabs(dev), 0.002) << t;
        worst = std::max(worst, std::fabs(dev));
    }
    for (int t10 = -300; t10 < 0; t10 += 5) {  // ice -30..0 °C
        double t = t10 / 10.0;
        double ref = SublimationPa(t + 273.15) / kPaPerMmHg;
        double dev = modCalcFuka::CalcHouwaSuijoukiAtu(t) / ref - 1;
        EXPECT_LT(std::fabs(dev), 0.002) << t;
    }
    EXPECT_GT(worst, 0.0003);  // a real comparison, not an identity
}

TEST(Psychrometrics, WaterFormulaFromZeroIceBelow)
{
    // The two lines meet at the triple point but their slopes differ by
    // about 12 %: d ln p / dT is 0.0823 /K over ice and 0.0731 /K over water.
    auto slope = [](double t0, double t1) {
        return std::log(modCalcFuka::CalcHouwaSuijoukiAtu(t1) / modCalcFuka::CalcHouwaSuijoukiAtu(t0)) / (t1 - t0);
    };
    auto refSlope = [](double (*p)(double), double t0, double t1) {
        return std::log(p(t1 + 273.15) / p(t0 + 273.15)) / (t1 - t0);
    };
    EXPECT_NEAR(slope(0, 0.1), refSlope(If97SaturationPa, 0, 0.1), 0.001);
    EXPECT_NEAR(slope(-0.2, -0.1), refSlope(SublimationPa, -0.2, -0.1), 0.001);
    EXPECT_NEAR(modCalcFuka::CalcHouwaSuijoukiAtu(0), If97SaturationPa(273.15) / kPaPerMmHg, 0.01);
    EXPECT_NEAR(modCalcFuka::CalcHouwaSuijoukiAtu(-0.1), SublimationPa(273.05) / kPaPerMmHg, 0.005);
}

TEST(Psychrometrics, AbsoluteHumidityOfPsychrometricChartPoints)
{
    // Read off the psychrometric chart at 101.325 kPa, g/kg(DA).
    struct {
        double t, rh, x;
    } cases[] = {{26, 50, 10.5}, {22, 40, 6.6}, {25, 70, 13.9}};
    for (auto c : cases) EXPECT_DOUBLE_EQ(modCalcFuka::CalcZettaiSitudo(c.t, c.rh), c.x) << c.t << " " << c.rh;
}

TEST(Psychrometrics, AbsoluteHumidityClampsAndRoundsHalfUp)
{
    EXPECT_EQ(modCalcFuka::CalcZettaiSitudo(20, 0), 0);
    EXPECT_EQ(modCalcFuka::CalcZettaiSitudo(20, -10), 0);
    EXPECT_EQ(modCalcFuka::CalcZettaiSitudo(60, 100), 99.9);   // far above: cut
    EXPECT_EQ(modCalcFuka::CalcZettaiSitudo(105, 100), 0);     // past boiling the formula turns negative
    // Find an rh where the raw value is 10.25 and 99.9 exactly: X = 622 pw / (760 - pw).
    auto rhFor = [](double t, double x) {
        double pw = 760 * x / (622 + x);
        return pw / modCalcFuka::CalcHouwaSuijoukiAtu(t) * 100;
    };
    EXPECT_DOUBLE_EQ(modCalcFuka::CalcZettaiSitudo(26, rhFor(26, 10.25 + 1e-9)), 10.3);
    EXPECT_DOUBLE_EQ(modCalcFuka::CalcZettaiSitudo(60, rhFor(60, 99.9)), 99.9);
}

TEST(Psychrometrics, IndoorStateBySeason)
{
    std::array<KisyouTen, 2> s{{{26, 10.5}, {22, 6.6}}};
    KisyouTen r;
    modCalcFuka::GetShitunaiJouken(s, 2, 0, r);
    EXPECT_EQ(r.DB, 26);
    modCalcFuka::GetShitunaiJouken(s, 4, 0, r);
    EXPECT_EQ(r.X, 6.6);
    for (int season : {1, 3}) {
        modCalcFuka::GetShitunaiJouken(s, season, 1, r);
        EXPECT_DOUBLE_EQ(r.DB, 24);
        EXPECT_DOUBLE_EQ(r.X, 8.55);
    }
}

}  // namespace
