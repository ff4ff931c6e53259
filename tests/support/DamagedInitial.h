#pragma once
// An initial-cost result file ("INITIAL.WK"n) as a kill, a full disk or a bad
// sector leaves it: empty, cut inside a record, and with a figure garbled.
#include <string>
#include <utility>
#include <vector>

namespace vrktest {

inline std::vector<std::pair<const char*, std::string>> DamagedInitialFiles(const std::string& whole)
{
    std::string garbled = whole;
    garbled.replace(40, 12, "  12#4?6 8x0");  // the first type's main-system amount
    return {{"empty", ""}, {"cut inside a record", whole.substr(0, 300)}, {"a figure garbled", garbled}};
}

}  // namespace vrktest
