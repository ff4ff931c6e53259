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
    "path-shown",     "saved-smaller", "unnamed-change",    "step-not-cured",
    "slip-taken",     "slip-unasked",  "look-wrote",        "link-not-put-back", "refusal-names-nothing",
};

inline bool IsKnownFinding(const std::string& rule)
{
    return std::find(std::begin(kKnownFindings), std::end(kKnownFindings), rule) != std::end(kKnownFindings);
}

}  // namespace sequences
