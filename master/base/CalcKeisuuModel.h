#pragma once
// The calculation coefficients and the monthly atmospheric-transmittance
// coefficients as the coefficient editor shows them (its pages in
// core/CalcKeisuuPages.h), with their ranges and formats. Values are held as
// numbers; texts are only their display. Qt-free.
#include "core/CalcKeisuuPages.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace dao {
class Database;
}

namespace vrkm {

using ::CalcKeisuuBlock;
using ::CalcKeisuuPage;
using ::CalcKeisuuPages;
using ::CalcKeisuuRowDef;
using ::kCalcKeisuuPages;

// One CalcKeisuu entry as loaded.
struct CalcKeisuuEntry {
    bool found = false;
    double stored = 0;  // Value as read
    double value = 0;   // Value as now
    std::string format;
    double min = 0;
    double max = 0;
};

// The range text: Format(min, "0" when min is 0, else the format) + "～" +
// Format(max, format); empty for a missing entry.
std::string CalcKeisuuRangeText(const CalcKeisuuEntry& entry);
// Its two ends as that text shows them.
std::pair<std::string, std::string> CalcKeisuuRangeEnds(const CalcKeisuuEntry& entry);
// v forced into the entry's range and rounded to its format's decimals.
double CalcKeisuuClamp(const CalcKeisuuEntry& entry, double v);
// The number of decimals a display format shows.
int FormatDecimals(const std::string& format);

// Monthly grid: columns 1 SekkeiPo, 2 HeikinPo, 3 A.
struct CalcKeisuuMonthColumn {
    const char* field;
    const char* format;      // display
    const char* keyFormat;   // key filter template
    double min;
    double max;
    int maxLength;
};
const std::array<CalcKeisuuMonthColumn, 3>& CalcKeisuuMonthColumns();

class CalcKeisuuModel {
public:
    void Load(dao::Database& db);
    // Writes changed values only; a missing entry is never added; a missing
    // month is created, a changed one rewritten.
    void Save(dao::Database& db) const;

    // page 0..4, row 1..n; heating: the "暖房時" value (ID + 1) of page 1.
    const CalcKeisuuEntry& Entry(int page, int row, bool heating = false) const;
    std::string ValueText(int page, int row, bool heating = false) const;
    // A value typed by the user, in its format. True when it lay outside the
    // range: refused, the entry keeps what it held.
    bool SetValue(int page, int row, bool heating, double v);

    // month 1..12, col 1..3
    std::string MonthText(int month, int col) const;
    // The same for a month's coefficient.
    bool SetMonth(int month, int col, double v);
    // The ends of a month column's range, in its display format.
    static std::pair<std::string, std::string> MonthRangeEnds(int col);
    bool MonthFound(int month) const { return months_.at(size_t(month - 1)).found; }

private:
    struct Month {
        bool found = false;
        bool changed = false;
        std::array<double, 3> values{};
    };
    CalcKeisuuEntry& At(int page, int row, bool heating);

    // [page][row - 1][0 value, 1 heating]
    std::array<std::vector<std::array<CalcKeisuuEntry, 2>>, kCalcKeisuuPages> entries_{};
    std::array<Month, 12> months_{};
};

}  // namespace vrkm
