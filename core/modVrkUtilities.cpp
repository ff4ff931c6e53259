#include "core/modVrkUtilities.h"

#include "core/VrkError.h"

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
