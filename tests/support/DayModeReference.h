#pragma once
// What the day's mode leaves uncharged by reference: the figures
// tests/cost/running/reference/day_mode.py works out from the runs' listings
// (day_mode.txt beside it), and the notice's line for a plan's mode.
#include "base/NumberText.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace vrktest {

// A plan's or a holder's mode over the year: the load its units can serve,
// what the day's mode left uncharged (kWh) and the days it left some.
struct DayModeFigures {
    double Total = 0, Uncharged = 0, Days = 0;
};

// The script's figures: by "case plan mode" (mode "cooling" or "heating")
// for the plans, or with `holders` by "case plan label mode" (label メイン
// for the plant, a system's own units by their label in the system listing).
inline std::map<std::string, DayModeFigures> ReadDayModeReference(bool holders = false)
{
    std::map<std::string, DayModeFigures> r;
    std::ifstream in(std::string(VRK_SOURCE_DIR) + "/tests/cost/running/reference/day_mode.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string key, part, word;
        // A holder's line starts with "holder" and has its label after the plan.
        s >> part;
        if ((part == "holder") != holders) continue;
        if (holders) s >> part;
        key = part;
        for (int i = holders ? 3 : 2; i > 0; --i) s >> part, key += " " + part;
        DayModeFigures f;
        s >> word >> f.Total >> word >> f.Uncharged >> word >> f.Days;
        if (s) r[key] = f;
    }
    return r;
}
inline std::map<std::string, DayModeFigures> ReadDayModeHolders() { return ReadDayModeReference(true); }

// Each holder of the script's cases that leaves more than the notice's
// share as the notice names it, with its storeys (a system's own units by
// their row, place and name), by "case plan label".
inline const std::map<std::string, std::string> kDayModeHolderWords = {
    {"osaka 1 メイン", "メインシステム (1～5F)"},
    {"osaka 2 メイン", "メインシステム (1～5F)"},
    {"osaka 3 101", "1F 系統1 マルチ 1F"},
    {"osaka 3 201", "2～4F 系統1 マルチ 2～4F"},
    {"osaka 3 501", "5F 系統1 マルチ 5F"},
    {"osaka_chiller 1 メイン", "メインシステム (1～5F)"},
    {"osaka_chiller 3 101", "1F 系統1 マルチ 1F"},
    {"osaka_chiller 3 201", "2～4F 系統1 マルチ 2～4F"},
    {"osaka_chiller 3 501", "5F 系統1 マルチ 5F"},
    {"nagoya 1 メイン", "メインシステム (1F)"},
    {"nagoya 2 メイン", "メインシステム (1F)"},
    {"nagoya 3 メイン", "メインシステム (1F)"},
    {"office 1 メイン", "メインシステム (1～3F)"},
    {"clock 1 101", "1F 系統1"},
    {"clock 1 201", "2～4F 系統1"},
    {"niigata 1 メイン", "メインシステム (1～6F)"},
    {"niigata 3 メイン", "メインシステム (1～6F)"},
};

// The notice's line for plan `plan`'s holder, named as the notice names it
// ("メインシステム (1～5F)"), in mode 0 (cooling) or 1 (heating).
inline std::string DayModeNoticeLine(int plan, const std::string& holder, int mode, const DayModeFigures& f)
{
    const char* name = mode == 0 ? "冷房" : "暖房";
    return "プラン" + std::to_string(plan) + " " + holder + " " + name + "負荷 " + FormatNumber(f.Uncharged, "#,##0") +
           " kWh (年間の" + name + "負荷の " + FormatNumber(100 * f.Uncharged / f.Total, "0.0") + " %、" +
           FormatNumber(f.Days, "#,##0") + " 日)";
}

}  // namespace vrktest
