#pragma once
// The ten-byte floor-range text of a floor row: first storey right-aligned in
// bytes 1 to 3, "～", last storey in bytes 6 to 8, "階".
#include <string>
#include <string_view>

inline constexpr int kLowestStorey = -9;
inline constexpr int kHighestStorey = 60;

std::string FloorRangeText(int first, int last);
// The storeys read back from bytes 1 to 3 and 6 to 8; 0 for a blank text.
int FloorRangeFirst(std::string_view text);
int FloorRangeLast(std::string_view text);
