#pragma once
// The pages of the maintenance program's coefficient editor: which
// coefficient IDs each offers, under which captions and units. The editor
// shows them; a run names a coefficient it cannot use by them.
#include <array>
#include <string>
#include <vector>

struct CalcKeisuuRowDef {
    const char* caption;
    int id;
    const char* unit;
};

// A title block beside rows first..last (from 1).
struct CalcKeisuuBlock {
    const char* title;
    int first;
    int last;
};

struct CalcKeisuuPage {
    const char* tab;
    std::vector<CalcKeisuuRowDef> rows;
    std::vector<CalcKeisuuBlock> blocks;
    bool heating;  // a second value column holding ID + 1
};

inline constexpr int kCalcKeisuuPages = 5;
const std::array<CalcKeisuuPage, kCalcKeisuuPages>& CalcKeisuuPages();

// A coefficient as the editor shows it: its page's tab and its caption
// ("暖房時" for the heating value of a page holding two); empty for an ID
// no page offers.
std::string CalcKeisuuCaption(int id);
