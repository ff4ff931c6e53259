/*
 * Builds room and floor labels, packs pairs of 16-bit values, sets the header's stage flags and
 * computes water and air flows. The flow formulas share RoundUp, which throws when a result does
 * not fit 32 bits.
 */
#include "core/modVrkBukkenUtilities.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/modFileBukken.h"

#include <cmath>
#include <cstdio>

namespace {

// f rounded up to a whole number (its whole part + 1 unless it is whole).
int32_t RoundUp(double f)
{
    // 28 stays 28 and 28.6 becomes 29; a negative value moves towards zero, so -1.5 gives -1.
    double r = (f == std::floor(f)) ? f : std::floor(f) + 1;
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw VrkError(RuntimeError::Overflow);
    return static_cast<int32_t>(r);
}

}  // namespace

std::string GetShituNoText(int16_t floor, int16_t room)
{
    std::string text = "[";
    if (floor == 0) {
        text += "RF";
    } else if (floor < 0) {
        text += 'B';
        // Floor -12 gives "B2".
        text += std::to_string(-static_cast<int>(floor) % 10);  // only the last digit
    } else {
        std::string number = std::to_string(floor);
        if (number.size() == 1) text += ' ';
        // Keeps the last two digits, so floor 123 shows as "23".
        text.append(number, number.size() - std::min<size_t>(2, number.size()));
    }
    text += FormatNumber(room, "00");
    text += ']';
    return text;
}

namespace {

// The storey as a floor-range part: "B" and the depth for a basement.
std::string StoreyText(int16_t value)
{
    // A 0 would read "B0"; GetFloorRangeText returns "RF" before it passes one here.
    if (value > 0) return std::to_string(value);
    std::string text = "B";
    text += std::to_string(-static_cast<int>(value));
    return text;
}

}  // namespace

std::string GetFloorRangeText(int16_t first, int16_t last)
{
    if (first == 0) return "RF";
    std::string text = StoreyText(first);
    if (first != last) {
        if (last == 0) return "RF";
        text += "～" + StoreyText(last);
    }
    return text + "F";
}

std::string GetMainSubText(int16_t index) { return index == 1 ? "ﾒｲﾝ" : "ｻﾌﾞ"; }

int32_t MakeLong(int16_t high, int16_t low)
{
    // The cast to uint16_t stops a negative low from spreading its sign over the high half: high 1
    // and low -1 give 0x0001FFFF, which SplitLong takes apart again.
    uint32_t bits = (static_cast<uint32_t>(static_cast<uint16_t>(high)) << 16) | static_cast<uint16_t>(low);
    return static_cast<int32_t>(bits);
}

void SplitLong(int32_t value, int16_t& high, int16_t& low)
{
    uint32_t bits = static_cast<uint32_t>(value);
    high = static_cast<int16_t>(static_cast<uint16_t>(bits >> 16));
    low = static_cast<int16_t>(static_cast<uint16_t>(bits & 0xFFFF));
}

namespace {

void SetHeaderFlag(int stage, int16_t value)
{
    UpdateHeader([&](BukkenHeaderRecord& header) {
        header.StageFlag(stage).SetText(std::to_string(value).substr(0, 1));
    });
}

}  // namespace

void SetHeaderFlag3(int16_t value) { SetHeaderFlag(3, value); }
void SetHeaderFlag4(int16_t value) { SetHeaderFlag(4, value); }
void SetHeaderFlag5(int16_t value) { SetHeaderFlag(5, value); }

int32_t CalcMizuRyuuryou(int32_t q, int16_t dT)
{
    if (dT == 0) return 0;
    // 10000 W at 5 K gives 10 * 14.3 / 5 = 28.6, so 29.
    double f = q / 1000.0 * 14.3 / dT;
    return RoundUp(f);
}

int32_t CalcReikyakusuiRyuuryou(double load, double factor, double dT)
{
    if (dT == 0) return 0;
    return RoundUp(load * factor / 1000.0 * 14.3 / dT);
}

int32_t CalcFuuryou(int32_t q, int16_t dT)
{
    if (dT == 0) return 0;
    // The constants come to 0.335 per K: 1000 W at 10 K gives 1000 / 3.35, about 298.5, so 299.
    double f = q / (1005.0 / 3600.0 * 1.2 * dT);
    return RoundUp(f);
}

// The floating-point divisor keeps the fraction: 1500 gives 1.5.
double WattToKilowatt(int32_t q) { return q / 1000.0; }
