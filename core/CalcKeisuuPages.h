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

// The run windows' coefficient grids: the window's caption, the grid's name
// and headings, and its rows. The windows are built from it, and a run names
// a stored coefficient it cannot use by the window, row and column that edit it.
struct CalcWindowGrid {
    const char* window;  // the window's caption
    const char* grid;    // the grid's object name
    std::array<const char*, 3> headings;
    std::vector<CalcKeisuuRowDef> rows;
    bool heating;  // column 3 holds ID + 1
};
const std::vector<CalcWindowGrid>& CalcWindowGrids();
const CalcWindowGrid& CalcWindowGridOf(const char* window, const char* grid);

// Where a run window edits a coefficient: "「機器容量計算」の係数「ポンプ効率」
// (11 行目)", with the column for a grid of two ("(2 行目, 暖房時)"); the
// maintenance program's page and caption for one no run window edits.
std::string CalcWindowCoefficientWord(int id);
// The caption of the run window that edits it; empty for none.
std::string CalcWindowOfCoefficient(int id);
