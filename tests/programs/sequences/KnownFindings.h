#pragma once
// The kept cases not mended yet, by name, which are skipped; and the rules
// a finding may break without failing the generated sequences. Every rule
// holds now: any finding fails CI.
#include <algorithm>
#include <array>
#include <iterator>
#include <string>

namespace sequences {

inline constexpr std::array<const char*, 0> kKnownFindings{};

inline constexpr const char* kKnownCases[] = {
    // A floor plan's line with a byte inverted that no figure holds: named by the readers with the work folder's path.
    "FlippedFloorPlan",
};

inline bool IsKnownCase(const std::string& name)
{
    return std::find(std::begin(kKnownCases), std::end(kKnownCases), name) != std::end(kKnownCases);
}

}  // namespace sequences
