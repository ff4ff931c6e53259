#pragma once
// The load-pattern editor without its window: ten patterns, row = pattern
// number (FukaPatternID), a name and 24 hourly values each; which row may be
// entered, what the end of an edit does, the chart's bars, and the load and
// save of table FukaPattern.
#include "master/base/MasterGridCells.h"

#include <array>
#include <string>
#include <vector>

namespace vrkm {

// One box of the chart, in the chart's pixels from its top-left corner.
struct ChartBox {
    double left, top, width, height;
};

// The bars of 24 hourly values in a chart W wide and H high: slot d = W / 24,
// bar at (h - 1)·d + d/4, d/2 wide, v·H/10 high from the bottom. Each bar is
// two boxes, the outline one pixel up and right first, then the bar itself;
// hours of 0 or less have none.
std::vector<ChartBox> PatternBars(const std::array<double, 24>& values, double width, double height,
                                  double pixel = 1);

class FukaPatternModel {
public:
    static constexpr int kRows = 10;
    static constexpr int kHours = 24;
    static constexpr int kCols = 25;
    static constexpr int kNameBytes = 20;
    static const GridNumberRule& HourRule();

    // Column 1 the name, columns 2 to 25 hours 1 to 24.
    std::string Text(int row, int col) const;
    std::string Name(int row) const;
    // The first row whose trimmed name is empty (kRows + 1 when all are named).
    int FirstUnnamedRow() const;
    // Rows up to the first unnamed one can be entered; the rows below it are
    // shown and kept as stored.
    bool CanEnter(int row) const;
    // The row charted when the user tries to move to row.
    int ChartRowFor(int row) const;
    // The hour values of a row (0 for empty cells).
    std::array<double, 24> Hours(int row) const;
    // The chart's label: the row's name and ":".
    std::string ChartLabel(int row) const { return Name(row) + ":"; }

    // The user ended the edit of a name: a blank one gives the old one back.
    void EndNameEdit(int row, const std::string& text);
    // The user ended the edit of an hour cell (col 2 to 25).
    void EndHourEdit(int row, int col, const std::string& text);

    void Load(dao::Database& copy);
    // Rows 1 to the first unnamed row, each into the record of its number.
    void Save(dao::Database& copy) const;

private:
    struct Row {
        std::string name;
        bool nameChanged = false;
        std::array<GridNumber, kHours> hours;
    };
    const Row& At(int row) const;
    Row& At(int row);
    std::array<Row, kRows> rows_{};
};

}  // namespace vrkm
