#include "core/modVrkUtilities.h"

#include "core/VrkError.h"

#include <cstdlib>

int WideCount(int levels)
{
    if (levels > 16383 || levels < -16384) throw VrkError(RuntimeError::Overflow);
    return 2 * levels;
}

std::string LeftWide(std::string_view code, int levels)
{
    int n = WideCount(levels);
    if (n < 0) throw VrkError(RuntimeError::InvalidArgument);
    // Item codes are ASCII digits, so characters and bytes agree.
    return std::string(code.substr(0, static_cast<size_t>(n)));
}

std::string GetSecchiIchiText(int indoorOutdoor, int kind, int floor)
{
    std::string text = indoorOutdoor == 1 ? "屋外" : indoorOutdoor == 2 ? "屋内" : "";
    switch (kind) {
    case 1:
        if (floor == 0) text += " 屋上";
        else {
            text += floor < 0 ? " B" : " ";
            text += std::to_string(std::labs(floor));
            text += 'F';
        }
        break;
    case 2: text += " 各階"; break;
    case 3: text += " 各室"; break;
    default: break;
    }
    return text;
}
