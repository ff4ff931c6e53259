/*
 * Supplies the hour-window, orientation and rounding rules that the load routines share, so that
 * they agree on which hours run, which wall faces where and how figures round. The window
 * functions work on whole hours, and the wall length lookup goes through the orientation check
 * first. Values that cannot be represented end in Fail, which throws a VrkError, so callers get no
 * substitute number.
 */
#include "calc/loads/LoadRecords.h"

#include "base/NumberText.h"
#include "base/VrkError.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace modCalcFuka {

void Fail(const char* runtimeText, const std::string& what)
{
    throw VrkError(what.empty() ? std::string(runtimeText) : std::string(runtimeText) + "\n" + what);
}

bool IsUntenJikan(int from, int to, int h)
{
    if (from == to) return true;
    if (from < to) return from <= h && h < to;
    return from <= h || h < to;
}

int UntenJikanPerDay(int from, int to)
{
    int hours = 0;
    for (int h = 0; h < 24; ++h)
        if (IsUntenJikan(from, to, h)) ++hours;
    return hours;
}

// A window that wraps or spans the whole day starts on the previous day as a negative hour, so one
// ascending loop covers it: 22-6 starts at -2 and runs to 5, 8-8 runs from -16 to 7.
int16_t GetKaishiJikoku(int from, int to)
{
    return int16_t(from < to ? from : from - 24);
}

int16_t NormalizeJikoku(int k)
{
    return int16_t(k < 0 ? k + 24 : k);
}

std::vector<int> UntenJikoku(int from, int to)
{
    std::vector<int> hours;
    for (int k = GetKaishiJikoku(from, to); k <= to - 1; ++k) hours.push_back(NormalizeJikoku(k));
    return hours;
}

int16_t CheckHouiID(int houiID)
{
    if (houiID == 0) return 1;
    if (houiID < 1 || houiID > 8) Fail(RuntimeError::OutOfRange, "方位 " + std::to_string(houiID));
    return int16_t(houiID);
}

// Each two orientation steps turn the plan by one quadrant: with houiID 3, quadrant 0 gives -1,
// which wraps to wall 3.
int GetHekiMuki(int houiID, int quadrant)
{
    int c = quadrant - (CheckHouiID(houiID) - 1) / 2;
    return c < 0 ? c + 4 : c;
}

// Even orientation IDs shift all four quadrants onto the odd surfaces: ID 2, quadrant 1 gives 3.
int GetHouiMen(int houiID, int quadrant)
{
    return 2 * quadrant + (CheckHouiID(houiID) - 1) % 2;
}

double GetHekiNagasa(const FukaShitu& shitu, int houiID, int quadrant)
{
    int c = GetHekiMuki(houiID, quadrant);
    if (shitu.FloorNo >= 0 && !shitu.ChikahekiFLG) return shitu.HekiNagasa[0][c] + shitu.HekiNagasa[1][c];
    return shitu.HekiNagasa[1][c];
}

namespace {
double Rounded(double value, const char* format)
{
    if (!std::isfinite(value)) Fail(RuntimeError::Overflow, "");
    return Val(FormatNumber(value, format));
}
}  // namespace

// Both forms round the shortest decimal text of the value, half away from
// zero. Below 2^52 every half unit is itself a double, so the text and the
// binary value lie on the same side of it and std::round agrees; tenths are
// rounded on the shortest text directly. The general path stays for the rest.
constexpr double kFastLimit = 4.0e15;

double ToWholeUnits(double value)
{
    if (std::fabs(value) < kFastLimit) {
        const double r = std::round(value);
        return r == 0 ? 0.0 : r;
    }
    return Rounded(value, "0");
}

double ToTenths(double value)
{
    // Negated so that NaN also leaves here and fails in Rounded.
    if (!(std::fabs(value) < 1.0e14)) return Rounded(value, "0.0");
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    if (ec != std::errc()) return Rounded(value, "0.0");
    const std::string_view text(buffer, std::size_t(end - buffer));
    const std::size_t dot = text.find('.');
    int64_t tenths = 0;
    for (std::size_t i = 0; i < (dot == std::string_view::npos ? text.size() : dot); ++i)
        tenths = tenths * 10 + (text[i] - '0');
    tenths *= 10;
    if (dot != std::string_view::npos) {
        if (dot + 1 < text.size()) tenths += text[dot + 1] - '0';
        // Deciding on the decimal digit keeps 1.15, stored slightly below that, rounding to 1.2.
        if (dot + 2 < text.size() && text[dot + 2] >= '5') ++tenths;
    }
    // Returned before the sign is applied, so -0.04 gives plain zero, not -0.0.
    if (tenths == 0) return 0.0;
    const double r = double(tenths) / 10;
    return value < 0 ? -r : r;
}
double HalfUp(double value)
{
    return std::trunc(value + 0.5);
}

int32_t ToLong(double value, const std::string& what)
{
    double r = std::nearbyint(value);
    // Tested after rounding, so 2147483647.4 still fits; NaN fails both comparisons and is
    // refused.
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) Fail(RuntimeError::Overflow, what);
    return int32_t(r);
}

int16_t ToInteger(double value, const std::string& what)
{
    double r = std::nearbyint(value);
    if (!(r >= -32768.0 && r <= 32767.0)) Fail(RuntimeError::Overflow, what);
    return int16_t(r);
}

}  // namespace modCalcFuka
