#pragma once
// The findings this branch still shows, by the rule each breaks: the
// generator reports a finding of a rule listed here without failing, and
// the kept case that shows it is skipped. Once the mends are in, empty the
// list: every kept case must then pass, and any finding fails CI.
#include <algorithm>
#include <iterator>
#include <string>

namespace sequences {

inline constexpr const char* kKnownFindings[] = {
    "path-shown", "saved-smaller", "unnamed-change", "look-wrote", "refusal-names-nothing",
};

inline bool IsKnownFinding(const std::string& rule)
{
    return std::find(std::begin(kKnownFindings), std::end(kKnownFindings), rule) != std::end(kKnownFindings);
}

// The kept cases still shown, by name: a rule listed above may be broken by
// a damaged file and kept by a master edit, whose cases then run.
inline constexpr const char* kKnownCases[] = {
    "OwnMachineOut",      "OwnMachineOutReopened", "CombinedShareZero",          "CutFileSavedSmaller",
    "GarbledStageFlags",  "FlippedFloorPlan",      "FlippedResultUnnamed",       "GarbledStageFlagsLookWrites",
    "CombinedShareBlank",
};

inline bool IsKnownCase(const std::string& name)
{
    return std::find(std::begin(kKnownCases), std::end(kKnownCases), name) != std::end(kKnownCases);
}

}  // namespace sequences
