/*
 * Converts doubles to display text and back, rounding patterns on decimal digits instead of on the
 * binary value. FormatNumber splits the pattern into sections, parses the one that applies into a
 * Pattern, expands the value into a Decimal and has ApplyPattern round and assemble them. Val
 * scans a leading number and either divides its digits by a power of ten or falls back to strtod.
 * The integer conversions share one saturating cast, and NumberText also serves FormatNumber for
 * empty patterns and non-finite values.
 */
#include "base/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

// |value| as decimal digits with the point after `point` digits.
struct Decimal {
    std::string digits;
    // The value is 0.digits times ten to this power, so it may be negative or exceed the digit
    // count: 1234.5 is "12345" with point 4, 0.05 is "5" with point -1.
    int point = 0;
    bool negative = false;
};

Decimal ToDecimal(double value)
{
    Decimal d;
    d.negative = std::signbit(value);
    char buf[64];
    // Without a precision to_chars gives the shortest digits that read back as the same double. So
    // 1.005 becomes "1005" and rounds to 1.01 at two places, though its binary value lies slightly
    // below the half.
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    std::string_view s(buf, res.ptr - buf);
    size_t e = s.find('e');
    for (char c : s.substr(0, e))
        if (c != '.') d.digits += c;
    d.point = std::atoi(std::string(s.substr(e + 1)).c_str()) + 1;
    return d;
}

// Rounds to `decimals` places, halves away from zero.
void RoundDecimal(Decimal& d, int decimals)
{
    int keep = d.point + decimals;
    if (keep >= static_cast<int>(d.digits.size())) return;
    // With a negative count the value is under a tenth of the last place and rounds to zero. A
    // count of 0 must go on, since the first digit still decides: 0.5 to no decimals becomes 1.
    if (keep < 0) {
        d.digits = "0";
        d.point = 1;
        return;
    }
    bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            // The carry ran through all kept digits: 9.99 to one place goes from "99" to "00" to
            // "100", and the point moves from 1 to 2.
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    if (d.digits.empty()) {
        d.digits = "0";
        d.point = 1;
    }
}

bool IsZero(const Decimal& d)
{
    return d.digits.find_first_not_of('0') == std::string::npos;
}

std::string IntegerDigits(const Decimal& d)
{
    std::string s;
    for (int i = 0; i < d.point; ++i) s += i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0';
    // Leading zeros go, so a value below one gives an empty string; ApplyPattern adds the zeros
    // the pattern demands. Thus "#.0" shows 0.5 as ".5".
    size_t nz = s.find_first_not_of('0');
    return nz == std::string::npos ? std::string() : s.substr(nz);
}

std::string FractionDigits(const Decimal& d, int decimals)
{
    std::string s;
    for (int i = 0; i < decimals; ++i) {
        // A negative index stands for a zero between the point and the first digit: 0.05 has point
        // -1, so two decimals read indexes -1 and 0 and give "05".
        int k = d.point + i;
        s += k >= 0 && k < static_cast<int>(d.digits.size()) ? d.digits[k] : '0';
    }
    return s;
}

std::vector<std::string> SplitSections(std::string_view format)
{
    std::vector<std::string> out(1);
    bool quoted = false;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '"') quoted = !quoted;
        // The backslash is kept for ParsePattern to resolve; here it only stops an escaped ";"
        // from splitting and an escaped quote from toggling.
        if (c == '\\' && i + 1 < format.size()) {
            out.back() += c;
            out.back() += format[++i];
            continue;
        }
        if (c == ';' && !quoted) {
            out.emplace_back();
            continue;
        }
        out.back() += c;
    }
    return out;
}

// One section of a display pattern, taken apart.
struct Pattern {
    std::string prefix, suffix;
    int intZeros = 0;       // mandatory integer digits
    bool hasInt = false;    // any integer placeholder
    bool grouping = false;  // "," among the integer placeholders
    bool hasPoint = false;
    int fracZeros = 0, fracDigits = 0;
    bool percent = false;
};

Pattern ParsePattern(std::string_view f)
{
    Pattern p;
    // Text goes to the prefix until the first placeholder; the first literal after one ends the
    // number, and everything later is suffix. In "0-00" the last two zeros are therefore plain
    // text.
    bool inDigits = false, afterDigits = false, afterPoint = false;
    for (size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        std::string literal;
        if (c == '"') {
            size_t end = f.find('"', i + 1);
            if (end == std::string_view::npos) end = f.size();
            literal = std::string(f.substr(i + 1, end - i - 1));
            i = end;
        } else if (c == '\\' && i + 1 < f.size()) {
            literal = f[++i];
        } else if ((c == '0' || c == '#') && !afterDigits) {
            inDigits = true;
            if (afterPoint) {
                ++p.fracDigits;
                // The last "0" sets the minimum, making any "#" before it mandatory too: "0.#0"
                // always shows two decimals.
                if (c == '0') p.fracZeros = p.fracDigits;
            } else {
                p.hasInt = true;
                if (c == '0') ++p.intZeros;
            }
            continue;
        } else if (c == '.' && !afterDigits && !afterPoint) {
            inDigits = true;
            afterPoint = p.hasPoint = true;
            continue;
        } else if (c == ',' && inDigits && !afterPoint && !afterDigits) {
            p.grouping = true;
            continue;
        } else {
            // The sign is both shown and noted for scaling by 100; a quoted or escaped one takes
            // the branches above and is only shown.
            if (c == '%') p.percent = true;
            literal = c;
        }
        if (inDigits) afterDigits = true;
        (afterDigits ? p.suffix : p.prefix) += literal;
    }
    return p;
}

std::string Group(const std::string& digits)
{
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string ApplyPattern(const Pattern& p, Decimal d, bool showSign)
{
    RoundDecimal(d, p.fracDigits);
    std::string integer = IntegerDigits(d);
    // Padding comes before grouping so the added zeros are grouped too: 12 under "0,000" gives
    // "0,012".
    if (static_cast<int>(integer.size()) < p.intZeros) integer.insert(0, p.intZeros - integer.size(), '0');
    if (p.grouping) integer = Group(integer);
    std::string fraction = FractionDigits(d, p.fracDigits);
    while (static_cast<int>(fraction.size()) > p.fracZeros && fraction.back() == '0') fraction.pop_back();
    std::string out;
    // The sign is judged after rounding, so -0.001 under "0.00" shows no minus.
    if (showSign && d.negative && !IsZero(d)) out += '-';
    out += p.prefix + integer;
    if (p.hasPoint) out += "." + fraction;
    return out + p.suffix;
}

template <typename T>
T Saturate(double r)
{
    // The limits are tested before the cast because converting an out-of-range double to an
    // integer is undefined; NaN would slip past both tests and is caught first.
    if (std::isnan(r)) return 0;
    if (r <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (r >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(r);
}

}  // namespace

std::string FormatNumber(double value, std::string_view format)
{
    if (format.empty() || !std::isfinite(value)) return NumberText(value);
    std::vector<std::string> sections = SplitSections(format);
    Pattern p = ParsePattern(sections[0]);
    double v = p.percent ? value * 100 : value;
    Decimal d = ToDecimal(v);
    // Rounding a copy lets the zero section apply to what would be displayed: 0.004 under
    // "0.00;;-" gives "-".
    Decimal rounded = d;
    RoundDecimal(rounded, p.fracDigits);
    if (IsZero(rounded) && sections.size() >= 3 && !sections[2].empty())
        return ApplyPattern(ParsePattern(sections[2]), ToDecimal(0.0), false);
    // The negative section gets the magnitude and supplies its own sign, so "0;(0)" shows -5 as
    // "(5)". An empty section falls back to the first.
    if (d.negative && sections.size() >= 2 && !sections[1].empty()) {
        Pattern neg = ParsePattern(sections[1]);
        return ApplyPattern(neg, ToDecimal(neg.percent ? -value * 100 : -value), false);
    }
    return ApplyPattern(p, d, true);
}

double Val(std::string_view text)
{
    const char* p = text.data();
    const char* const last = p + text.size();
    while (p < last && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')) ++p;
    const char* const start = p;
    const bool negative = p < last && *p == '-';
    if (p < last && (*p == '+' || *p == '-')) ++p;
    const char* const mant = p;
    // The digits as they are read: a number of at most 15 significant digits
    // and 22 decimals without an exponent is its digits (exact in a double)
    // over a power of ten (exact too), one division rounding it as strtod
    // does. Records hold thousands of such fields, read on every pass.
    uint64_t digits = 0;
    int significant = 0, decimals = 0;
    const auto take = [&] {
        // Leading zeros do not count: 0.00125 has 3 significant digits and 5 decimals, giving 125
        // / 1e5. Longer inputs may wrap the 64-bit total, but then the count exceeds 15 and strtod
        // rereads the text.
        if (significant > 0 || *p != '0') ++significant;
        digits = digits * 10 + uint64_t(*p - '0');
        ++p;
    };
    while (p < last && *p >= '0' && *p <= '9') take();
    if (p < last && *p == '.') {
        ++p;
        while (p < last && *p >= '0' && *p <= '9') {
            take();
            ++decimals;
        }
    }
    if (p == mant || (p == mant + 1 && *mant == '.')) return 0.0;
    const char* end = p;
    if (p < last && (*p == 'e' || *p == 'E' || *p == 'd' || *p == 'D')) {
        const char* q = p + 1;
        if (q < last && (*q == '+' || *q == '-')) ++q;
        const char* const expDigits = q;
        while (q < last && *q >= '0' && *q <= '9') ++q;
        // An exponent letter counts only with digits behind it, so "5days" reads as 5.
        if (q > expDigits) end = q;
    }
    if (end == p && significant <= 15 && decimals <= 22) {
        static constexpr double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                           1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        const double v = double(digits) / kTens[decimals];
        return negative ? -v : v;
    }
    // strtod needs a terminated string, which a view does not promise, and does not know "d" as an
    // exponent letter.
    std::string s(start, end);
    for (char& c : s)
        if (c == 'd' || c == 'D') c = 'e';
    double v = std::strtod(s.c_str(), nullptr);
    return std::isfinite(v) ? v : 0.0;
}

int16_t CInt(double value)
{
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4; 40000 saturates to 32767.
    return Saturate<int16_t>(std::nearbyint(value));
}

int32_t CLng(double value)
{
    return Saturate<int32_t>(std::nearbyint(value));
}

int64_t WholeUnits(double value)
{
    // Halves go upward, unlike in CInt and CLng: 2.5 gives 3 and -2.5 gives -2.
    return Saturate<int64_t>(std::floor(value + 0.5));
}

std::string NumberText(double value)
{
    if (std::isnan(value)) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15G", value);
    std::string s = buf;
    if (s == "-0") return "0";
    return s;
}

std::string FormatDate(const std::tm& t)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return buf;
}

std::string FormatDateTime(const std::tm& t)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return buf;
}

std::tm LocalTime(std::time_t t)
{
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}
