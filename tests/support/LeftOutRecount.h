#pragma once
// What goes with a unit left out, recounted by hand from the estimate's own
// lines: the plan's breakdown (INITIAL.WK) read before the unit was left
// out and after, line by line, each category's quantity and its amount
// (unit price times quantity) summed over its lines of one heat-source
// system, lump sums (式) aside. The items the notice should name are those
// the estimate lost: a category priced before and not after with its
// quantity and amount, a category priced less after with both quantities
// and the amount it lost; the unit's own category aside.
#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "core/records/CostResultRecords.h"
#include "core/records/RecordField.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

namespace vrktest {

struct RecountedLine {
    std::string Unit;
    double Quantity = 0, Amount = 0;
};
using RecountedLines = std::map<std::string, RecountedLine>;

// The breakdown's lines of heat-source system `system` (1 main, 2 sub) by
// category name, from the bytes of the plan's INITIAL.WK.
inline RecountedLines RecountLines(const std::string& initial, int system)
{
    RecountedLines out;
    for (int type = 1; type <= CostResultRecords::KoujiTypes; ++type)
        for (int line = 0; line < CostResultRecords::UchiwakeLines; ++line) {
            const int32_t n = CostResultRecords::InitialUchiwake(type, system, line);
            if (std::size_t(n) * sizeof(InitialUchiwakeRecord) > initial.size()) continue;
            InitialUchiwakeRecord r;
            std::memcpy(&r, initial.data() + std::size_t(n - 1) * sizeof r, sizeof r);
            const std::string name = Trim(r.BunruiName.Text());
            const std::string unit = Trim(r.SuuryouTani.Text());
            if (name.empty() || unit == "式") continue;
            RecountedLine& sum = out[name];
            sum.Unit = unit;
            sum.Quantity += r.Suuryou.Value();
            sum.Amount += r.Suuryou.Value() * r.Tanka.Value();
        }
    return out;
}

// "12,400,000円", counted here digit by digit.
inline std::string RecountYen(double yen)
{
    std::string digits = std::to_string(static_cast<long long>(yen + (yen < 0 ? -0.5 : 0.5)));
    std::string out;
    const bool minus = !digits.empty() && digits[0] == '-';
    if (minus) digits.erase(0, 1);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return (minus ? "-" : "") + out + "円";
}

// The items the estimate lost from `before` to `after`, as the notice words
// them: "開放式冷却塔 2台 (12,400,000円)" and "機器基礎 58 → 38m2 (500,000円減)".
inline std::set<std::string> LostItems(const RecountedLines& before, const RecountedLines& after,
                                       const std::string& own)
{
    std::set<std::string> items;
    for (const auto& [name, b] : before) {
        if (name == own) continue;
        const auto a = after.find(name);
        if (a == after.end()) {
            items.insert(name + " " + NumberText(b.Quantity) + b.Unit + " (" + RecountYen(b.Amount) + ")");
        } else if (a->second.Quantity < b.Quantity || a->second.Amount < b.Amount) {
            items.insert(name + " " + NumberText(b.Quantity) + " → " + NumberText(a->second.Quantity) + b.Unit +
                         " (" + RecountYen(b.Amount - a->second.Amount) + "減)");
        }
    }
    return items;
}

// The items a notice line names after "<kind>が計上されていないため、": those
// "も計上されていません" and those "に減っています", split at "・".
inline std::set<std::string> NamedItems(const std::string& said, const std::string& kind)
{
    const std::string head = kind + "が計上されていないため、";
    const std::size_t at = said.find(head);
    if (at == std::string::npos) return {};
    std::string line = said.substr(at + head.size());
    line = line.substr(0, line.find_first_of("\r\n"));
    std::set<std::string> items;
    for (const char* end : {"も計上されていません", "に減っています"}) {
        const std::size_t to = line.find(end);
        if (to == std::string::npos) continue;
        std::string part = line.substr(0, to);
        if (const std::size_t stop = part.rfind("。"); stop != std::string::npos) part.erase(0, stop + 3);
        for (std::size_t from = 0; from < part.size();) {
            std::size_t dot = part.find("・", from);
            if (dot == std::string::npos) dot = part.size();
            items.insert(part.substr(from, dot - from));
            from = dot + 3;
        }
    }
    return items;
}

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace vrktest
