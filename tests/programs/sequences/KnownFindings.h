#pragma once
// The findings this branch still shows, by the rule each breaks: the
// generator reports a finding of a rule listed here without failing; and
// the kept cases not mended yet, by name, which are skipped. Once the mends
// are in, empty both lists: every kept case must then pass, and any finding
// fails CI.
#include <algorithm>
#include <iterator>
#include <string>

namespace sequences {

inline constexpr const char* kKnownFindings[] = {
    "unnamed-change", "step-not-cured", "slip-taken", "slip-unasked", "link-not-put-back", "refusal-names-nothing",
};

// A keeper's edits to a chosen model, a figure or a linked material.
inline constexpr const char* kKnownCases[] = {
    "ChosenModelDeleted",     "ModelFigureTimes10",        "PickedModelSlip", "PickedModelFigureUnnamed",
    "ModelAddedBeforeChosen", "ChosenModelDeletedUnnamed", "PickedModelMovedStep", "PriceTimes10", "LinkDeleted",
    // A floor plan's line with a byte inverted that no figure holds: named by the readers with the work folder's path.
    "FlippedFloorPlan",
};

inline bool IsKnownCase(const std::string& name)
{
    return std::find(std::begin(kKnownCases), std::end(kKnownCases), name) != std::end(kKnownCases);
}

inline bool IsKnownFinding(const std::string& rule)
{
    return std::find(std::begin(kKnownFindings), std::end(kKnownFindings), rule) != std::end(kKnownFindings);
}

}  // namespace sequences
