#include "calc/loads/Psychrometrics.h"

#include "base/VrkError.h"

#include <cmath>

namespace modCalcFuka {

namespace {
double Log10(double x) { return std::log(x) / std::log(10.0); }
}  // namespace

double CalcHouwaSuijoukiAtu(double t)
{
    double T = t + 273.16;
    if (!(T > 0)) Fail(RuntimeError::InvalidArgument, "温度 " + std::to_string(t));
    double L;
    if (t >= 0) {
        double z = 373.16 / T;
        L = -7.90298 * (z - 1) + 5.02808 * Log10(z) - 1.3816e-7 * (std::pow(10.0, 11.344 * (z - 1) / z) - 1) +
            8.1328e-3 * (std::pow(10.0, -3.49149 * (z - 1)) - 1);
    } else {
        double z = 273.16 / T;
        L = -9.09718 * (z - 1) - 3.56654 * Log10(z) + 0.876793 * (z - 1) / z - 2.21988;
    }
    return 760 * std::pow(10.0, L);
}

double CalcZettaiSitudo(double t, double rh)
{
    double pw = CalcHouwaSuijoukiAtu(t) * rh * 0.01;
    if (760 - pw == 0) Fail(RuntimeError::DivisionByZero, "温度 " + std::to_string(t));
    double x = 622 * pw / (760 - pw);
    // Past the boiling point the formula turns negative; the clamps keep it in range.
    if (x < 0) return 0;
    if (x > 99.9) return 99.9;
    return std::trunc(x * 10 + 0.5) / 10;
}

void GetShitunaiJouken(const std::array<KisyouTen, 2>& states, int season, int mode, KisyouTen& result)
{
    if (season == kSeasonReibou) {
        result = states[0];
    } else if (season == kSeasonDanbou) {
        result = states[1];
    } else {
        result.DB = (states[0].DB + states[1].DB) / 2;
        result.X = (states[0].X + states[1].X) / 2;
    }
}

}  // namespace modCalcFuka
