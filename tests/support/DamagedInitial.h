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

namespace vrktest {

// The shapes of a whole INITIAL file (200-byte records) that are not a file a
// run or the breakdown editor wrote whole: every field blank, cut at each
// record boundary (or at the boundaries listed in `cuts`, when given), the
// last breakdown line dropped, construction type 1's first line blanked, a construction
// type's total changed and an amount changed.
inline std::vector<std::pair<std::string, std::string>> DamagedInitialShapes(const std::string& whole,
                                                                             const std::vector<std::size_t>& cuts = {})
{
    constexpr std::size_t kRecord = 200;
    const std::size_t records = whole.size() / kRecord;
    std::vector<std::pair<std::string, std::string>> shapes;
    shapes.emplace_back("every field blank", std::string(whole.size(), ' '));
    std::vector<std::size_t> at = cuts;
    if (at.empty())
        for (std::size_t n = 1; n < records; ++n) at.push_back(n);
    for (std::size_t n : at)
        if (n < records) shapes.emplace_back("cut after record " + std::to_string(n), whole.substr(0, n * kRecord));
    // The last record is a breakdown line: dropped, the file ends before it
    // at the previous record that is not blank.
    std::size_t end = records - 1;
    while (end > 0 && whole.find_first_not_of(' ', (end - 1) * kRecord) >= end * kRecord) --end;
    shapes.emplace_back("the last line dropped", whole.substr(0, end * kRecord));
    if (records > 11) {
        std::string blanked = whole;
        blanked.replace(10 * kRecord, kRecord, std::string(kRecord, ' '));  // type 1's first main line
        shapes.emplace_back("a line blanked", blanked);
    }
    std::string total = whole;
    total.replace(64, 12, "    99999999");  // type 1's total
    shapes.emplace_back("a total changed", total);
    std::string amount = whole;
    amount.replace(40, 12, "    99999999");  // type 1's main-system amount
    shapes.emplace_back("an amount changed", amount);
    return shapes;
}

}  // namespace vrktest
