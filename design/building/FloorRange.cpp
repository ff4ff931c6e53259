/*
 * Writes and reads the fixed-width storey range of a floor row, the readers relying on the byte
 * positions that FloorRangeText lays down, and turns a typed storey into a number.
 */
#include "design/building/FloorRange.h"

#include "base/NumberText.h"
#include "base/ByteLength.h"
#include "core/NumberKeys.h"

namespace {

std::string LastThree(const std::string& digits)
{
    // The padding guarantees three characters to cut: "5" becomes "  5".
    std::string s = "   " + digits;
    return s.substr(s.size() - 3);
}

}  // namespace

std::string FloorRangeText(int first, int last)
{
    return LastThree(FormatNumber(first, "##0")) + "～" + LastThree(FormatNumber(last, "###")) + "階";
}

int FloorRangeFirst(std::string_view text)
{
    return CInt(Val(MidB(text, 1, 3)));
}

int FloorRangeLast(std::string_view text)
{
    return CInt(Val(MidB(text, 6, 3)));
}

std::optional<int> ReadStoreyText(std::string_view text)
{
    std::string t = Trim(HalfWidthNumberText(text));
    int sign = 1;
    for (std::string_view basement : {"地下", "B", "b", "Ｂ", "ｂ"})
        if (t.compare(0, basement.size(), basement) == 0) {
            sign = -1;
            t.erase(0, basement.size());
            break;
        }
    const std::string_view storey = "階";
    if (t.size() > storey.size() && t.compare(t.size() - storey.size(), storey.size(), storey) == 0)
        t.resize(t.size() - storey.size());
    t = Trim(t);
    std::size_t digits = 0;
    // A minus counts only without a basement mark: "-1" gives -1, "B-1" nothing.
    if (sign == 1 && !t.empty() && t[0] == '-') digits = 1;
    if (digits == t.size()) return std::nullopt;
    for (std::size_t i = digits; i < t.size(); ++i)
        if (t[i] < '0' || t[i] > '9') return std::nullopt;
    // Four digits at most keep std::stoi within range.
    if (t.size() - digits > 4) return std::nullopt;
    const int n = std::stoi(t);
    // There is no basement 0, while a plain "0" is accepted.
    if (sign == -1 && n == 0) return std::nullopt;
    return sign * n;
}
