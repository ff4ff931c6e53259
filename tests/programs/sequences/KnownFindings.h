#pragma once
// The kept cases not mended yet, by name, which are skipped; and the rules
// a finding of the CI seeds may break without failing: none, any finding
// fails CI.
#include <algorithm>
#include <array>
#include <iterator>
#include <string>

namespace sequences {

inline constexpr std::array<const char*, 0> kKnownFindings{};

inline constexpr std::array<const char*, 0> kKnownCases{};

inline bool IsKnownCase(const std::string& name)
{
    return std::find(std::begin(kKnownCases), std::end(kKnownCases), name) != std::end(kKnownCases);
}

}  // namespace sequences
