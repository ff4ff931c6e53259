/*
 * Holds the coefficient pages and the twelve months as numbers between Load and Save. SetValue and
 * SetMonth check and round a typed number and change memory alone; Save later writes what differs
 * or is missing among the months. The text functions format the held numbers for display. Pages
 * count from 0, while rows, months and columns count from 1 and are shifted by one at each access.
 */
#include "master/base/CalcKeisuuModel.h"

#include "core/MasterRanges.h"

#include "base/NumberText.h"
#include "master/base/CopyTransaction.h"
#include "platform/dao.h"

#include <cmath>

namespace vrkm {

namespace {

// With 2 decimals, 0.125 becomes 12.5, then 13, then 0.13; -0.125 gives -0.13.
double Round(double v, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    // Half away from zero, as the display rounds.
    return std::round(v * scale) / scale;
}

}  // namespace

// The order is part of the contract: column c here belongs to values[c] of a month in Load, Save,
// MonthText and SetMonth.
const std::array<CalcKeisuuMonthColumn, 3>& CalcKeisuuMonthColumns()
{
    // ａ takes a leading minus: the coefficients are negative.
    static const std::array<CalcKeisuuMonthColumn, 3> columns{{
        {"SekkeiPo", "0.000", "#.###", kLowestPo, kHighestPo, 5},
        {"HeikinPo", "0.000", "#.###", kLowestPo, kHighestPo, 5},
        {"A", "0.0000", "-#.####", kLowestA, kHighestA, 7},
    }};
    return columns;
}

// Looks at the first section of the format, up to a semicolon, and counts the 0 and # signs
// directly after the point: "0.000" gives 3, "-#.####" gives 4, and a format without a point gives
// 0.
int FormatDecimals(const std::string& format)
{
    const std::string first = format.substr(0, format.find(';'));
    const size_t dot = first.find('.');
    if (dot == std::string::npos) return 0;
    int decimals = 0;
    for (size_t i = dot + 1; i < first.size() && (first[i] == '0' || first[i] == '#'); ++i) ++decimals;
    return decimals;
}

std::pair<std::string, std::string> CalcKeisuuRangeEnds(const CalcKeisuuEntry& entry)
{
    if (!entry.found) return {};
    return {FormatNumber(entry.min, entry.min == 0 ? "0" : entry.format), FormatNumber(entry.max, entry.format)};
}

std::string CalcKeisuuRangeText(const CalcKeisuuEntry& entry)
{
    if (!entry.found) return {};
    const auto [low, high] = CalcKeisuuRangeEnds(entry);
    return low + "～" + high;
}

double CalcKeisuuClamp(const CalcKeisuuEntry& entry, double v)
{
    if (!entry.found) return 0.0;
    // Written as a negation so that NaN, which fails every comparison, also ends up at the
    // minimum.
    if (!(v >= entry.min))
        v = entry.min;
    else if (v > entry.max)
        v = entry.max;
    // With a range of 0 to 1 and the format "0.00", 1.5 is first cut to 1, and 0.126 is rounded to
    // 0.13.
    return Round(v, FormatDecimals(entry.format));
}

void CalcKeisuuModel::Load(dao::Database& db)
{
    dao::Recordset rs = db.OpenTable("CalcKeisuu");
    rs.SetIndex("MainKey");
    // An ID without a record gives an entry with found still false, which later shows as empty
    // text and is skipped by Save.
    auto read = [&rs](int id) {
        CalcKeisuuEntry entry;
        rs.Seek("=", {id});
        if (rs.NoMatch()) return entry;
        entry.found = true;
        entry.stored = entry.value = FieldNumber(rs, "Value");
        entry.format = rs.Get("Format").ToString();
        entry.min = FieldNumber(rs, "MinValue");
        entry.max = FieldNumber(rs, "MaxValue");
        return entry;
    };
    for (int p = 0; p < kCalcKeisuuPages; ++p) {
        const CalcKeisuuPage& page = CalcKeisuuPages()[size_t(p)];
        // Drops what an earlier Load left and sizes the page to its row definitions.
        entries_[size_t(p)].assign(page.rows.size(), {});
        for (size_t r = 0; r < page.rows.size(); ++r) {
            entries_[size_t(p)][r][0] = read(page.rows[r].id);
            // The heating value is a record of its own under the next ID; Save uses the same
            // offset.
            if (page.heating) entries_[size_t(p)][r][1] = read(page.rows[r].id + 1);
        }
    }
    rs.Close();

    // A month without a record stays at zeros with found false, which is what makes Save create
    // it.
    months_ = {};
    dao::Recordset po = db.OpenTable("TaikitoukarituKeisuu");
    po.SetIndex("MainKey");
    for (int m = 1; m <= 12; ++m) {
        po.Seek("=", {m});
        if (po.NoMatch()) continue;
        Month& month = months_[size_t(m - 1)];
        month.found = true;
        for (size_t c = 0; c < 3; ++c) month.values[c] = FieldNumber(po, CalcKeisuuMonthColumns()[c].field);
    }
    po.Close();
}

void CalcKeisuuModel::Save(dao::Database& db) const
{
    dao::Recordset rs = db.OpenTable("CalcKeisuu");
    rs.SetIndex("MainKey");
    for (int p = 0; p < kCalcKeisuuPages; ++p) {
        const CalcKeisuuPage& page = CalcKeisuuPages()[size_t(p)];
        for (size_t r = 0; r < entries_[size_t(p)].size(); ++r) {
            for (int h = 0; h < (page.heating ? 2 : 1); ++h) {
                const CalcKeisuuEntry& entry = entries_[size_t(p)][r][size_t(h)];
                // An untouched value is a copy of stored, so the exact comparison holds. Save is
                // const and leaves stored as it is, so a second Save without a new Load writes the
                // same entries again.
                if (!entry.found || entry.value == entry.stored) continue;
                rs.Seek("=", {page.rows[r].id + h});
                if (rs.NoMatch()) continue;
                rs.Edit();
                rs.Set("Value", entry.value);
                rs.Update();
            }
        }
    }
    rs.Close();

    dao::Recordset po = db.OpenTable("TaikitoukarituKeisuu");
    po.SetIndex("MainKey");
    for (int m = 1; m <= 12; ++m) {
        const Month& month = months_[size_t(m - 1)];
        // A missing month is written even if nobody typed into it. If only its first column was
        // entered, the other two go in as 0.
        if (month.found && !month.changed) continue;
        po.Seek("=", {m});
        if (po.NoMatch()) {
            po.AddNew();
            po.Set("Tuki", m);
        } else {
            po.Edit();
        }
        for (size_t c = 0; c < 3; ++c) po.Set(CalcKeisuuMonthColumns()[c].field, month.values[c]);
        po.Update();
    }
    po.Close();
}

// Row 0 turns into a huge unsigned index, so at() throws std::out_of_range for it as for a row
// past the end.
CalcKeisuuEntry& CalcKeisuuModel::At(int page, int row, bool heating)
{
    return entries_.at(size_t(page)).at(size_t(row - 1)).at(heating ? 1 : 0);
}

const CalcKeisuuEntry& CalcKeisuuModel::Entry(int page, int row, bool heating) const
{
    return entries_.at(size_t(page)).at(size_t(row - 1)).at(heating ? 1 : 0);
}

std::string CalcKeisuuModel::ValueText(int page, int row, bool heating) const
{
    const CalcKeisuuEntry& entry = Entry(page, row, heating);
    return entry.found ? FormatNumber(entry.value, entry.format) : std::string();
}

// NaN fails the range test and is refused. A missing entry has no range: its value becomes 0,
// false is returned, and Save passes over it.
bool CalcKeisuuModel::SetValue(int page, int row, bool heating, double v)
{
    CalcKeisuuEntry& entry = At(page, row, heating);
    // A value past the range is refused: the entry keeps what it held.
    if (entry.found && !(v >= entry.min && v <= entry.max)) return true;
    entry.value = CalcKeisuuClamp(entry, v);
    return false;
}

// A missing month reads as empty until one of its columns is set; from then on all three show, the
// untouched ones as 0.
std::string CalcKeisuuModel::MonthText(int month, int col) const
{
    const Month& m = months_.at(size_t(month - 1));
    if (!m.found && !m.changed) return {};
    return FormatNumber(m.values.at(size_t(col - 1)), CalcKeisuuMonthColumns().at(size_t(col - 1)).format);
}

bool CalcKeisuuModel::SetMonth(int month, int col, double v)
{
    Month& m = months_.at(size_t(month - 1));
    const CalcKeisuuMonthColumn& column = CalcKeisuuMonthColumns().at(size_t(col - 1));
    // A value past the range is refused: the month keeps what it held.
    if (!(v >= column.min && v <= column.max)) return true;
    m.values.at(size_t(col - 1)) = Round(v, FormatDecimals(column.format));
    // Set even when the same number is typed again, so that month is rewritten on Save.
    m.changed = true;
    return false;
}

std::pair<std::string, std::string> CalcKeisuuModel::MonthRangeEnds(int col)
{
    const CalcKeisuuMonthColumn& column = CalcKeisuuMonthColumns().at(size_t(col - 1));
    return {FormatNumber(column.min, column.format), FormatNumber(column.max, column.format)};
}

}  // namespace vrkm
