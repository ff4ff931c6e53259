/*
 * Keeps a fixed grid of room-use rows in memory between two passes over the ShituYouto table. Load
 * fills the two choice lists first and then the rows, because each stored code is looked up in its
 * list. Edits change only the rows and mark what they touched; Save later writes the named rows
 * back and uses those marks to leave untouched fields of existing records alone. Rows and columns
 * count from 1, and a bad index throws OutOfRange.
 */
#include "master/base/ShituyoutoModel.h"

#include "base/ByteLength.h"
#include "base/VrkError.h"

namespace vrkm {

namespace {

// Indexed directly by column number, so the empty entry 0 keeps column 1 at ShituYoutoName. The
// order must match the Column enum.
const char* const kFields[ShituyoutoModel::kCols + 1] = {
    "",
    "ShituYoutoName",
    "UntenJikan1",
    "UntenJikan2",
    "SekkeiShitunaiDB1",
    "SekkeiShitunaiRH1",
    "SekkeiShitunaiDB2",
    "SekkeiShitunaiRH2",
    "JininMitudo",
    "JininSagyouJyoutaiID",
    "SyoumeiHatunetu",
    "KikiHatunetu",
    "GaikiRyou",
    "FukaPatternID",
};

// Reads the records with an id above 0 in MainKey order. If there are none, the list keeps its
// previous contents, since Clear runs only after a hit.
void LoadEntries(dao::Database& copy, const char* table, const char* idField, const char* nameField,
                 long nameBytes, GridEntries& list)
{
    dao::Recordset rs = copy.OpenTable(table);
    rs.SetIndex("MainKey");
    rs.Seek(">", {0});
    if (!rs.NoMatch()) {
        list.Clear();
        for (; !rs.Eof(); rs.MoveNext())
            list.Add(rs.Get(nameField).ToString(), int(rs.Get(idField).ToLong()), nameBytes);
    }
    rs.Close();
}

}  // namespace

const GridNumberRule& ShituyoutoModel::Rule(int col)
{
    static const GridNumberRule hours{"##", 24, 0, 2, "0"};
    static const GridNumberRule whole{"##", 99, 0, 2, "#0"};
    static const GridNumberRule density{"#.##", 9.99, 0, 4, "0.00"};
    if (!IsNumber(col)) throw VrkError(RuntimeError::OutOfRange);
    if (col <= 3) return hours;
    return col == ColDensity ? density : whole;
}

const char* ShituyoutoModel::Field(int col)
{
    if (col < 1 || col > kCols) throw VrkError(RuntimeError::OutOfRange);
    return kFields[col];
}

// Closes the gap that the activity column leaves among the numbers: columns 2 to 8 give slots 0 to
// 6, and 10 to 12 give slots 7 to 9.
int ShituyoutoModel::NumberSlot(int col)
{
    if (!IsNumber(col)) throw VrkError(RuntimeError::OutOfRange);
    return col < ColActivity ? col - 2 : col - 3;
}

const ShituyoutoModel::Row& ShituyoutoModel::At(int row) const
{
    if (row < 1 || row > kRows) throw VrkError(RuntimeError::OutOfRange);
    return rows_[row - 1];
}

ShituyoutoModel::Row& ShituyoutoModel::At(int row)
{
    return const_cast<Row&>(static_cast<const ShituyoutoModel*>(this)->At(row));
}

const GridChoice& ShituyoutoModel::ChoiceAt(int row, int col) const
{
    if (col == ColActivity) return At(row).activity;
    if (col == ColPattern) return At(row).pattern;
    throw VrkError(RuntimeError::OutOfRange);
}

std::string ShituyoutoModel::Text(int row, int col) const
{
    if (col == ColName) return At(row).name;
    if (IsList(col)) {
        const int selected = ChoiceAt(row, col).selected;
        return selected < 0 ? std::string() : List(col).entries[size_t(selected)];
    }
    return At(row).numbers[size_t(NumberSlot(col))].text;
}

int ShituyoutoModel::Selected(int row, int col) const
{
    return ChoiceAt(row, col).selected;
}

long ShituyoutoModel::KeptCode(int row, int col) const
{
    return ChoiceAt(row, col).Kept();
}

std::string ShituyoutoModel::Name(int row) const
{
    return Trim(At(row).name);
}

// Returns kRows + 1 when every row is named, so Save's "minus one" then covers all 100 rows.
int ShituyoutoModel::FirstUnnamedRow() const
{
    for (int r = 1; r <= kRows; ++r)
        if (Name(r).empty()) return r;
    return kRows + 1;
}

// Names are filled without gaps: with rows 1 to 4 named, rows 1 to 5 can be entered and row 6
// cannot.
bool ShituyoutoModel::CanEnter(int row) const
{
    return row >= 1 && row <= kRows && row <= FirstUnnamedRow();
}

ShituyoutoModel::NameEdit ShituyoutoModel::EndNameEdit(int row, const std::string& text)
{
    Row& r = At(row);
    const std::string name = GridName(text, kNameBytes);
    if (name.empty() || name == r.name) return NameEdit::Kept;
    const bool created = Trim(r.name).empty();
    // Only a first name is refused here; a row 100 that was loaded with a name can still be
    // renamed.
    if (created && row > kLastNewRow) return NameEdit::Refused;
    r.name = name;
    r.nameChanged = true;
    if (!created) return NameEdit::Renamed;
    for (int col = 2; col <= 12; ++col)
        if (IsNumber(col)) r.numbers[size_t(NumberSlot(col))].Take(0, Rule(col).format);
    for (GridChoice* choice : {&r.activity, &r.pattern}) {
        const GridEntries& list = choice == &r.activity ? activities_ : patterns_;
        // With an empty list nothing is selected and the code becomes 0.
        choice->selected = list.codes.empty() ? -1 : 0;
        choice->code = list.codes.empty() ? dao::Value(0) : dao::Value(list.codes[0]);
        choice->changed = true;
    }
    return NameEdit::Created;
}

void ShituyoutoModel::EndEdit(int row, int col, const std::string& text)
{
    const GridNumberRule& rule = Rule(col);
    double value = 0;
    // Text that the rule does not accept leaves the old number in place.
    if (GridValueWithin(rule, text, value)) At(row).numbers[size_t(NumberSlot(col))].Take(value, rule.format);
}

void ShituyoutoModel::Select(int row, int col, int index)
{
    const GridEntries& list = List(col);
    if (index < 0 || index >= int(list.codes.size())) throw VrkError(RuntimeError::OutOfRange);
    GridChoice& choice = const_cast<GridChoice&>(ChoiceAt(row, col));
    choice.selected = index;
    choice.code = dao::Value(list.codes[size_t(index)]);
    choice.changed = true;
}

void ShituyoutoModel::Load(dao::Database& copy)
{
    rows_ = {};
    LoadEntries(copy, "SagyouJyoutai", "SagyouJyoutaiID", "SagyouJyoutaiName", kActivityBytes, activities_);
    LoadEntries(copy, "FukaPattern", "FukaPatternID", "FukaPatternName", kPatternBytes, patterns_);

    dao::Recordset rs = copy.OpenTable("ShituYouto");
    rs.SetIndex("MainKey");
    rs.Seek(">", {0});
    // The seek past 0 keeps id - 1 from going below zero, and the break keeps it inside the array.
    while (!rs.NoMatch() && !rs.Eof()) {
        const int64_t id = rs.Get("ShituYoutoID").ToLong();
        if (id > kRows) break;
        Row& r = rows_[size_t(id - 1)];
        r.name = rs.Get("ShituYoutoName").ToString();
        for (int col = 2; col <= 12; ++col)
            if (IsNumber(col)) r.numbers[size_t(NumberSlot(col))].Show(rs.Get(kFields[col]), Rule(col).format);
        // The code is kept even when the list has no entry for it, so the cell can still report
        // it.
        r.activity.code = rs.Get(kFields[ColActivity]);
        r.activity.selected = activities_.IndexOf(r.activity.code);
        r.pattern.code = rs.Get(kFields[ColPattern]);
        r.pattern.selected = patterns_.IndexOf(r.pattern.code);
        rs.MoveNext();
    }
    rs.Close();
}

void ShituyoutoModel::Save(dao::Database& copy) const
{
    dao::Recordset rs = copy.OpenTable("ShituYouto");
    rs.SetIndex("MainKey");
    // Saving ends before the first blank name: if row 4 is blank, only rows 1 to 3 are written,
    // whatever follows.
    const int last = FirstUnnamedRow() - 1;
    for (int i = 1; i <= last; ++i) {
        const Row& r = rows_[size_t(i - 1)];
        rs.Seek("=", {i});
        const bool adding = rs.NoMatch();
        if (adding) {
            rs.AddNew();
            rs.Set("ShituYoutoID", i);
        } else {
            rs.Edit();
        }
        if (adding || r.nameChanged) rs.Set("ShituYoutoName", Name(i));
        for (int col = 2; col <= 12; ++col)
            if (IsNumber(col)) SetIfWritten(rs, kFields[col], r.numbers[size_t(NumberSlot(col))], adding);
        for (int col : {int(ColActivity), int(ColPattern)}) {
            const GridChoice& choice = ChoiceAt(i, col);
            // An existing record's code is rewritten only after a choice was made; a new record
            // always gets one, with 0 in place of null.
            if (adding || choice.changed) rs.Set(kFields[col], choice.code.IsNull() ? dao::Value(0) : choice.code);
        }
        rs.Update();
    }
    rs.Close();
}

}  // namespace vrkm
