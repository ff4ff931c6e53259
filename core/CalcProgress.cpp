#include "core/CalcProgress.h"

#include "base/VrkError.h"

#include <algorithm>
#include <cstdint>

GaugeFill GaugeFillFor(int16_t maximum, int16_t position, int width)
{
    width = std::max(width, 0);
    if (maximum <= 0 || position >= maximum) return {100, width};
    // A position below 0 shows an empty bar rather than a negative one.
    const int32_t p = std::max<int32_t>(position, 0);
    return {static_cast<int>(p * 100 / maximum), static_cast<int>(static_cast<int64_t>(width) * p / maximum)};
}

void AdvanceGaugePosition(int16_t& position)
{
    if (position == INT16_MAX) throw VrkError(RuntimeError::Overflow);
    ++position;
}
