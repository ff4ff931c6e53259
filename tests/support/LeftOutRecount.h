#pragma once
// What goes with a unit left out, recounted by hand from the estimate's own
// lines: the plan's breakdown (INITIAL.WK) read before the unit was left
// out and after, line by line, each category's quantity and its amount
// (unit price times quantity) summed over its lines of one heat-source
// system, lump sums (式) as lines of their own. The items the notice should
// name are those the estimate lost: a line priced before and not after with
// its quantity and amount, a line priced less after with both quantities
// and the amount it lost (a lump sum, one lump either way, with the amount
// alone); the unit's own category aside. And the whole the system's
// estimate lost, every line counted.
#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "core/records/CostResultRecords.h"
#include "core/records/RecordField.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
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
            if (name.empty()) continue;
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
        } else if (b.Unit == "式") {
            if (a->second.Amount < b.Amount) items.insert(name + " (" + RecountYen(b.Amount - a->second.Amount) + "減)");
        } else if (a->second.Quantity < b.Quantity || a->second.Amount < b.Amount) {
            items.insert(name + " " + NumberText(b.Quantity) + " → " + NumberText(a->second.Quantity) + b.Unit +
                         " (" + RecountYen(b.Amount - a->second.Amount) + "減)");
        }
    }
    return items;
}

// What the system's estimate lost in all, every line and lump sum counted.
inline double LostTotal(const RecountedLines& before, const RecountedLines& after)
{
    double total = 0;
    for (const auto& [name, b] : before) total += b.Amount;
    for (const auto& [name, a] : after) total -= a.Amount;
    return total;
}

// The whole a notice line says the estimate lost ("見積は合わせて 2,577,000円
// 少なくなっています"); "" where it says none.
inline std::string NamedTotal(const std::string& said, const std::string& kind)
{
    const std::string head = kind + "が計上されていないため、";
    const std::size_t at = said.find(head);
    if (at == std::string::npos) return {};
    const std::string line = said.substr(at, said.find_first_of("\r\n", at) - at);
    const std::string lead = "見積は合わせて ", tail = "少なくなっています";
    const std::size_t from = line.find(lead);
    if (from == std::string::npos) return {};
    const std::size_t to = line.find(tail, from);
    return to == std::string::npos ? std::string() : line.substr(from + lead.size(), to - from - lead.size());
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

// The same, by tests/programs/reference/left_out_recount.py, which reads the
// two breakdowns' bytes itself: the items it prints, and the whole
// ("2,577,000円").
struct ScriptedRecount {
    std::set<std::string> Items;
    std::string Total;
};
inline ScriptedRecount RecountByScript(const std::string& before, const std::string& after, int system,
                                       const std::string& own)
{
    const auto folder = std::filesystem::temp_directory_path();
    const std::string tag = std::to_string(::getpid());
    const std::string b = (folder / ("vrk_recount_before_" + tag)).string();
    const std::string a = (folder / ("vrk_recount_after_" + tag)).string();
    std::ofstream(b, std::ios::binary | std::ios::trunc) << before;
    std::ofstream(a, std::ios::binary | std::ios::trunc) << after;
    const std::string command = std::string("PYTHONIOENCODING=utf-8 python3 ") + VRK_SOURCE_DIR +
                                "/tests/programs/reference/left_out_recount.py '" + b + "' '" + a + "' " +
                                std::to_string(system) + " '" + own + "' 2>&1";
    ScriptedRecount out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
    const int status = pclose(pipe);
    std::filesystem::remove(b);
    std::filesystem::remove(a);
    if (status != 0) {
        out.Total = "script failed: " + text;
        return out;
    }
    for (std::size_t from = 0; from < text.size();) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(from, end - from);
        if (line.rfind("合計 ", 0) == 0)
            out.Total = line.substr(std::string("合計 ").size());
        else if (!line.empty())
            out.Items.insert(line);
        from = end + 1;
    }
    return out;
}

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace vrktest
