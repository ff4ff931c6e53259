/*
 * Computes the allowance factor of a cost category and sizes thermal storage from a day's hourly
 * loads. CalcChikunetuYouryou turns a unit capacity into a cut level and hands it to
 * CalcChikunetuPeakCut, which computes a level itself when it gets 0.
 */
#include "core/modVrkBukkenUtilities.h"

#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/clsCalcKeisuu.h"
#include "base/ByteLength.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// ---- Cost and storage formulas ------------------------------------------------

double GetRateFactor(const clsCalcKeisuu& keisuu, int16_t category)
{
    int32_t rate = 0;
    switch (category) {
    case 1: rate = CLng(keisuu.GetValue(501)); break;
    case 2:
        rate = CLng(keisuu.GetValue(502));
        // Each partial sum is made whole before the next is added, so three rates of 0.4 give 0,
        // not 1.
        rate = CLng(rate + keisuu.GetValue(503));
        rate = CLng(rate + keisuu.GetValue(504));
        break;
    case 3: rate = CLng(keisuu.GetValue(505)); break;
    default: break;
    }
    return rate / 100.0 + 1;
}

namespace {

// A field that must hold a number: blanks around it, nothing else.
double StrictNumber(std::string_view field)
{
    std::string text = Trim(field);
    if (text.empty()) throw VrkError(RuntimeError::TypeMismatch);
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot read, so "12x" ends early and throws. It also
    // reads "inf" and "nan", which isfinite turns away.
    if (end != text.c_str() + text.size() || !std::isfinite(v)) throw VrkError(RuntimeError::TypeMismatch);
    return v;
}

int32_t ToLong(double x)
{
    double r = std::nearbyint(x);
    // Written as a negated range so that NaN, which fails every comparison, throws too.
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw VrkError(RuntimeError::Overflow);
    return static_cast<int32_t>(r);
}

}  // namespace

void CalcChikunetuPeakCut(const clsCalcKeisuu& keisuu, const Maxfuka2Record& record, int32_t& cutLevel,
                          int32_t& volume, int32_t& volume2, double& storedHeat, double& tankHeat, int season)
{
    const double eta = keisuu.GetValue(103);
    const double dTc = keisuu.GetValue(104);
    const double dTh = keisuu.GetValue(105);
    volume = 0;
    volume2 = 0;
    storedHeat = 0;
    tankHeat = 0;

    if (season != 0 && season != 1) throw VrkError(RuntimeError::OutOfRange);
    const auto& hours = record.ReiDan[std::size_t(season)].Jikoku;
    int n = 0;
    double sum = 0;
    for (const FukaValues& hour : hours) {
        // Runs even when a level is given, so an hourly total that is not a number throws either
        // way.
        double total = StrictNumber(hour.Goukei.Text());
        if (total > 0) {
            ++n;
            sum += total;
        }
    }
    if (cutLevel == 0) {
        // With eta 1 and ten positive hours adding up to 200000, the level is 200000 / (10 + 10) =
        // 10000.
        double divisor = eta * 10 + std::min(n, 14);
        if (divisor == 0) throw VrkError(RuntimeError::DivisionByZero);
        cutLevel = ToLong(sum / divisor);
    }

    double stored = 0;
    for (const FukaValues& hour : hours) {
        double total = hour.Goukei.Value();
        if (total > cutLevel) stored += total - cutLevel;
    }
    const double perCubicMetre = eta * dTc * 1000;
    if (perCubicMetre == 0) throw VrkError(RuntimeError::DivisionByZero);
    // Dividing by 1.163 turns Wh into kcal. Adding 0.5 before floor rounds halves up, so 2.5 gives
    // 3.
    double v = std::floor(stored / 1.163 / perCubicMetre + 0.5);
    if (!(v >= -2147483648.0 && v <= 2147483647.0)) throw VrkError(RuntimeError::Overflow);

    volume = static_cast<int32_t>(v);
    volume2 = volume;
    storedHeat = stored;
    tankHeat = volume * (eta * dTh * 1000);
}

int32_t CalcChikunetuYouryou(const clsCalcKeisuu& keisuu, const Maxfuka2Record& record, double capacityKw,
                             double factor, double& storedHeat, double& tankHeat, int32_t* cutLevel)
{
    // The catalogue's capacities are kW; the peak cut compares with hourly loads in W.
    int32_t cut = ToLong(std::trunc(capacityKw * factor * 1000));
    int32_t volume = 0, volume2 = 0;
    CalcChikunetuPeakCut(keisuu, record, cut, volume, volume2, storedHeat, tankHeat);
    if (cutLevel) *cutLevel = cut;
    return volume;
}
