#pragma once
// The ten-byte floor-range text of a floor row: first storey right-aligned in
// bytes 1 to 3, "～", last storey in bytes 6 to 8, "階".
#include <optional>
#include <string>
#include <string_view>

inline constexpr int kLowestStorey = -9;
inline constexpr int kHighestStorey = 60;

std::string FloorRangeText(int first, int last);
// The storeys read back from bytes 1 to 3 and 6 to 8; 0 for a blank text.
int FloorRangeFirst(std::string_view text);
int FloorRangeLast(std::string_view text);

// A storey as a user may write it: "3", "-1", "地下1", "B1", "3階", "地下1階",
// with full-width digits, minus and "Ｂ" as an input method gives them;
// nothing when the text is none of these (it is never read as another storey).
std::optional<int> ReadStoreyText(std::string_view text);
