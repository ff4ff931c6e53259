/*
 * Keeps ten load patterns in memory between Load and Save, with the row number serving as the
 * record number. Patterns are filled from the top: the first row without a name limits both which
 * rows can be entered and which are saved. Edits go through the End functions, which drop unusable
 * input and keep the old content. Hours supplies the numbers that PatternBars turns into chart
 * boxes.
 */
#include "master/base/FukaPatternModel.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "base/VrkError.h"

namespace vrkm {

// A value of 10 fills the full height. For a 240 × 100 chart and one pixel, hour 3 with value 5
// has d = 10 and x = 22.5: the outline is at 23.5, 49 and the bar at 22.5, 50, both 5 wide and 50
// high. The outline must come first so that the bar is drawn over it.
std::vector<ChartBox> PatternBars(const std::array<double, 24>& values, double width, double height,
                                  double pixel)
{
    std::vector<ChartBox> boxes;
    const double d = width / 24;
    for (int h = 1; h <= 24; ++h) {
        const double v = values[h - 1];
        // The negated test skips NaN along with zero and negative values.
        if (!(v > 0)) continue;
        const double x = (h - 1) * d + d / 4;
        const double barHeight = v * height / 10;
        boxes.push_back({x + pixel, height - pixel - barHeight, d / 2, barHeight});
        boxes.push_back({x, height - barHeight, d / 2, barHeight});
    }
    return boxes;
}

const GridNumberRule& FukaPatternModel::HourRule()
{
    static const GridNumberRule rule{"##", 10, 0, 2, ""};
    return rule;
}

const FukaPatternModel::Row& FukaPatternModel::At(int row) const
{
    if (row < 1 || row > kRows) throw VrkError(RuntimeError::OutOfRange);
    return rows_[row - 1];
}

FukaPatternModel::Row& FukaPatternModel::At(int row)
{
    // The const overload does the range check; removing const is allowed because this overload is
    // called on a non-const object.
    return const_cast<Row&>(static_cast<const FukaPatternModel*>(this)->At(row));
}

std::string FukaPatternModel::Text(int row, int col) const
{
    if (col == 1) return At(row).name;
    if (col < 2 || col > kCols) throw VrkError(RuntimeError::OutOfRange);
    return At(row).hours[col - 2].text;
}

std::string FukaPatternModel::Name(int row) const
{
    // Trimmed, so a name of spaces counts as no name in the row rules below.
    return Trim(At(row).name);
}

// Stops at the first gap; named rows further down do not count.
int FukaPatternModel::FirstUnnamedRow() const
{
    for (int r = 1; r <= kRows; ++r)
        if (Name(r).empty()) return r;
    return kRows + 1;
}

bool FukaPatternModel::CanEnter(int row) const
{
    // With rows 1 to 3 named, row 4 can be entered and row 5 cannot.
    return row >= 1 && row <= kRows && row <= FirstUnnamedRow();
}

// An unnamed row has no pattern to chart, so the row above it is used: with rows 1 to 3 named, 4
// gives 3. Row 1 stands for itself even without a name, and a row outside the grid gives -1.
int FukaPatternModel::ChartRowFor(int row) const
{
    if (row < 1 || row > kRows) return -1;
    if (!Name(row).empty() || row == 1) return row;
    return row - 1;
}

std::array<double, 24> FukaPatternModel::Hours(int row) const
{
    std::array<double, 24> values{};
    const Row& r = At(row);
    for (int h = 0; h < kHours; ++h) {
        const dao::Value& v = r.hours[h].value;
        // A cell whose value is not a number is read from its text instead.
        values[h] = v.IsNumber() ? v.ToDouble() : Val(r.hours[h].text);
    }
    return values;
}

void FukaPatternModel::EndNameEdit(int row, const std::string& text)
{
    Row& r = At(row);
    const std::string name = GridName(text, kNameBytes);
    // An unchanged name does not set the flag, so Save leaves the stored name as it is.
    if (name.empty() || name == r.name) return;
    r.name = name;
    r.nameChanged = true;
}

void FukaPatternModel::EndHourEdit(int row, int col, const std::string& text)
{
    if (col < 2 || col > kCols) throw VrkError(RuntimeError::OutOfRange);
    double value = 0;
    // Text that fails the rule leaves the cell unchanged.
    if (GridValueWithin(HourRule(), text, value)) At(row).hours[col - 2].Take(value, "");
}

void FukaPatternModel::Load(dao::Database& copy)
{
    rows_ = {};
    dao::Recordset rs = copy.OpenTable("FukaPattern");
    rs.SetIndex("MainKey");
    // Starting at number 1 keeps the index id - 1 below from going negative.
    rs.Seek(">=", {1});
    // Row = number: a gap stays a gap, numbers above the grid are not shown.
    while (!rs.NoMatch() && !rs.Eof()) {
        const int64_t id = rs.Get("FukaPatternID").ToLong();
        // The records come in ascending key order, so the first number past the grid ends the
        // reading.
        if (id > kRows) break;
        Row& r = rows_[id - 1];
        r.name = rs.Get("FukaPatternName").ToString();
        for (int h = 1; h <= kHours; ++h) r.hours[h - 1].Show(rs.Get("Jikoku" + std::to_string(h)), "");
        rs.MoveNext();
    }
    rs.Close();
}

void FukaPatternModel::Save(dao::Database& copy) const
{
    dao::Recordset rs = copy.OpenTable("FukaPattern");
    rs.SetIndex("MainKey");
    // The first unnamed row and the rows below it are not written, so their records stay as they
    // are.
    const int last = FirstUnnamedRow() - 1;
    for (int i = 1; i <= last; ++i) {
        const Row& r = rows_[i - 1];
        rs.Seek("=", {i});
        const bool adding = rs.NoMatch();
        if (adding) {
            rs.AddNew();
            rs.Set("FukaPatternID", i);
        } else {
            rs.Edit();
        }
        // A new record needs its name in any case; an existing one gets it only after an edit.
        if (adding || r.nameChanged) rs.Set("FukaPatternName", Name(i));
        for (int h = 1; h <= kHours; ++h) SetIfWritten(rs, "Jikoku" + std::to_string(h), r.hours[h - 1], adding);
        rs.Update();
    }
    rs.Close();
}

}  // namespace vrkm
