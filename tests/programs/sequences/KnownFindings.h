#pragma once
// The kept cases not mended yet, by name, which are skipped; and the rules
// a finding of the CI seeds may break without failing: none, any finding
// fails CI. A long run still finds the kept cases listed here.
#include <algorithm>
#include <array>
#include <iterator>
#include <string>

namespace sequences {

inline constexpr std::array<const char*, 0> kKnownFindings{};

inline constexpr const char* kKnownCases[] = {
    // A floor plan's line with a byte inverted that no figure holds: named by the readers with the work folder's path.
    "FlippedFloorPlan", "FlippedFloorPlanAfterPair", "FlippedLoadInputs",
    // Found by a long run after the mends of a set's own machine and of a chosen model: not mended yet.
    "CountTypedUnnamed",
    // The same family, found by a five-minute run: a pick in F15 on a row after the system's first.
    "PickedSecondRowUnnamed",
};

inline bool IsKnownCase(const std::string& name)
{
    return std::find(std::begin(kKnownCases), std::end(kKnownCases), name) != std::end(kKnownCases);
}

}  // namespace sequences
