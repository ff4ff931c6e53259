/*
 * Applies the capital recovery factor r(1+r)^n / ((1+r)^n - 1) in double precision, rounding down
 * and then capping both yearly amounts.
 */
#include "cost/initial/CostFinance.h"

#include "base/VrkError.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int16_t kDefaultLife = 15;

double Divide(double a, double b)
{
    if (b == 0) throw VrkError(RuntimeError::DivisionByZero);
    return a / b;
}

double Capped(double value)
{
    return value > modCalc::kNenkinGakuMax ? modCalc::kNenkinGakuMax : value;
}

// An Integer product, which the runtime checked for overflow.
int16_t IntegerProduct(int16_t a, int16_t b)
{
    const int32_t p = int32_t(a) * int32_t(b);
    if (p < std::numeric_limits<int16_t>::min() || p > std::numeric_limits<int16_t>::max())
        throw VrkError(RuntimeError::Overflow);
    return int16_t(p);
}

}  // namespace

namespace modCalc {

double CalcNenkinGaku(int16_t n, double i, double amount)
{
    // At 0 % the factor would be 0 / 0, so the amount is simply spread over the years.
    if (i == 0) return Capped(Divide(amount, n));
    const double r = i / 100;
    const double gn = std::pow(1 + r, n);
    return Capped(std::floor(Divide(r * gn, gn - 1) * amount));
}

double CalcKoushinNenkinGaku(int16_t n, double i, int16_t k, int16_t L, double amount)
{
    if (L == 0) L = kDefaultLife;
    if (k == 0) k = GetKoushinKaisuu(n, L);
    if (i == 0) return Capped(Divide(double(k) * amount, n));
    const double r = i / 100;
    const double g = 1 + r;
    const double gn = std::pow(g, n);
    const double c = Divide(r * gn, gn - 1);
    const double gkl = std::pow(g, IntegerProduct(k, L));
    // The powers of g reduce to the present value of k payments at years L, 2L to kL, which c then
    // spreads over n years. With k still 0, gkl is 1 and the result 0.
    return Capped(std::floor(Divide(Divide(amount * c * (gkl - 1), std::pow(g, L) - 1), gkl)));
}

int16_t GetKoushinKaisuu(int16_t n, int16_t L)
{
    // A renewal falling on the last year is not counted: 30 years at a life of 15 gives 2 - 1 = 1.
    if (L == 0)
        L = kDefaultLife;
    else if (L > n)
        L = n;
    // A default life of 15 years in a shorter period renews never, not -1 times.
    return int16_t(std::max(0.0, std::floor(Divide(n, L)) - 1));
}

}  // namespace modCalc
