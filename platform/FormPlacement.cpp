/*
 * Turns a window's placement into one line of text and back, and keeps that line in the settings
 * file. Loading parses the stored text as a whole and then overlays it on the current placement,
 * so one bad field discards the entire saved value and not just that field.
 */
#include "platform/FormPlacement.h"

#include "platform/profile.h"

namespace {

constexpr std::size_t kSettingBuffer = 256;
constexpr long kLargestPlacementValue = 1000000;

std::string_view TrimSpaces(std::string_view s)
{
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// An empty field counts as 0, but a sign with no digits after it is refused.
std::optional<int> ParsePlacementField(std::string_view field)
{
    field = TrimSpaces(field);
    if (field.empty()) return 0;
    bool negative = false;
    if (field.front() == '-' || field.front() == '+') {
        negative = field.front() == '-';
        field.remove_prefix(1);
    }
    if (field.empty()) return std::nullopt;
    long v = 0;
    for (char c : field) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
        // Tested after each digit, so v stays far below the limit of a long however many digits
        // follow.
        if (v > kLargestPlacementValue) return std::nullopt;
    }
    return static_cast<int>(negative ? -v : v);
}

}  // namespace

std::string FormatPlacement(const FormPlacement& p)
{
    return std::to_string(p.Left) + "," + std::to_string(p.Top) + "," + std::to_string(p.Width) + "," +
           std::to_string(p.Height) + "," + std::to_string(p.State);
}

std::optional<FormPlacement> ParsePlacement(std::string_view text)
{
    if (TrimSpaces(text).empty()) return std::nullopt;
    // Fields the text does not reach keep their 0: "12,,300" gives 12, 0, 300, 0, 0.
    int values[5] = {0, 0, 0, 0, 0};
    std::string_view rest = text;
    for (int i = 0; i < 5; ++i) {
        size_t comma = rest.find(',');
        std::optional<int> v = ParsePlacementField(rest.substr(0, comma));
        if (!v) return std::nullopt;
        values[i] = *v;
        if (comma == std::string_view::npos) {
            rest = {};
            break;
        }
        rest.remove_prefix(comma + 1);
        // Reached only when a comma follows the fifth field, so "1,2,3,4,0," is refused although
        // nothing stands after that comma.
        if (i == 4) return std::nullopt;  // a sixth field
    }
    FormPlacement p{values[0], values[1], values[2], values[3], values[4]};
    if (p.Width < 0 || p.Height < 0 || p.State < 0 || p.State > 2) return std::nullopt;
    return p;
}

void SaveFormPlacementValue(const std::string& iniFile, const std::string& section, const FormPlacement& placement)
{
    WritePrivateProfileString(section, "Window", FormatPlacement(placement), iniFile);
}

FormPlacement LoadFormPlacementValue(const std::string& iniFile, const std::string& section,
                                     const FormPlacement& current, bool sizable, bool restoreMinimizedAsNormal)
{
    // The current placement serves as the default text, so a missing key reads back as the
    // window's present place.
    std::string text = GetPrivateProfileString(section, "Window", FormatPlacement(current), kSettingBuffer, iniFile);
    std::optional<FormPlacement> saved = ParsePlacement(text);
    if (!saved) return current;
    FormPlacement result = current;
    result.Left = saved->Left;
    result.Top = saved->Top;
    // A window of fixed size takes only the position; size and state stay those of current.
    if (sizable) {
        result.Width = saved->Width;
        result.Height = saved->Height;
        result.State = saved->State;
        if (restoreMinimizedAsNormal && result.State == 1) result.State = 0;
    }
    return result;
}
