#pragma once
// The finance of the annual-cost figures: capital recovery of an amount,
// the yearly equivalent of its renewals and the number of renewals within
// the evaluation period (the cumulative-cost graph counts renewals with the
// same rule). n is in years, i in percent. A result above 9 999 999 999 is
// held there; a division by zero (0 years) raises VrkError.
#include <cstdint>

namespace modCalc {

inline constexpr double kNenkinGakuMax = 9999999999.0;

// The equal yearly payment that repays amount over n years at i %: whole
// yen (rounded down) for i not 0, amount / n with its fraction for i = 0.
double CalcNenkinGaku(int16_t n, double i, double amount);

// The yearly equivalent of paying amount again at years L, 2L … kL, spread
// over n years: whole yen (rounded down) for i not 0, k × amount / n for
// i = 0. L 0 stands for 15 years, k 0 for GetKoushinKaisuu(n, L).
double CalcKoushinNenkinGaku(int16_t n, double i, int16_t k, int16_t L, double amount);

// Renewals strictly inside n years at a service life of L (0: 15 years; a
// life longer than n counts as n): Int(n / L) - 1, never below 0.
int16_t GetKoushinKaisuu(int16_t n, int16_t L);

}  // namespace modCalc
