/*
 * Holds the room-use table of SHITUYOU.WK$ as editable rows and writes it back as a whole. The
 * name lists must be set before LoadTable, which turns each stored code into a list position. A
 * row's tag carries its state through every step: 0 is an empty row, -1 a new use without an id,
 * and a positive number the id of a stored use. Edits touch only the rows and the id list; Save
 * gives new uses their ids, lays out the records, writes them and resets a header flag when a
 * figure changed.
 */
#include "design/rooms/ShituYoutoTableModel.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/DesignCopies.h"
#include "core/modFileBukken.h"
#include "core/modFileMaster.h"
#include "core/modGlobal.h"
#include "core/modUtilitiesSettings.h"
#include "design/plans/PlanEditorServices.h"

#include <algorithm>
#include <utility>

namespace {

const char* const kTableFile = "SHITUYOU.WK$";

// The record field behind a value column (2 to 13).
template <class Record>
auto& FieldOf(Record& r, int col)
{
    // Only columns 2 to 7 are answered here, since one auto& return needs a single field type. The
    // helpers below handle the differently typed columns first and fall back to this one, so a
    // column neither knows raises OutOfRange.
    switch (col) {
    case 2: return r.UntenJikan1;
    case 3: return r.UntenJikan2;
    case 4: return r.SekkeiShitunaiDB1;
    case 5: return r.SekkeiShitunaiRH1;
    case 6: return r.SekkeiShitunaiDB2;
    case 7: return r.SekkeiShitunaiRH2;
    default: break;
    }
    throw VrkError(RuntimeError::OutOfRange);
}

std::vector<std::string> MasterNames(dao::Database& db, const char* table, const char* nameField)
{
    std::vector<std::string> names;
    dao::Recordset rs = db.OpenTable(table);
    rs.SetIndex("MainKey");
    // Starts at the first key above 0 and follows the index. The order matters: the rest of the
    // model takes a name's position plus 1 as its stored code.
    rs.Seek(">", {0});
    if (!rs.NoMatch())
        for (; !rs.Eof(); rs.MoveNext()) names.push_back(rs.Get(nameField).ToString());
    rs.Close();
    return names;
}

// Fields of different widths share no type, so they are read and set through these.
double FieldValue(const ShituYoutoRecord& r, int col)
{
    switch (col) {
    case 8: return r.JininMitudo.Value();
    case 9: return r.JininSagyouJyoutaiID.Value();
    case 10: return r.SyoumeiHatunetu.Value();
    case 11: return r.KikiHatunetu.Value();
    case 12: return r.GaikiRyou.Value();
    case 13: return r.FukaPatternID.Value();
    default: return FieldOf(r, col).Value();
    }
}

void SetFieldText(ShituYoutoRecord& r, int col, const std::string& text)
{
    switch (col) {
    case 8: r.JininMitudo.SetRightText(text); return;
    case 9: r.JininSagyouJyoutaiID.SetRightText(text); return;
    case 10: r.SyoumeiHatunetu.SetRightText(text); return;
    case 11: r.KikiHatunetu.SetRightText(text); return;
    case 12: r.GaikiRyou.SetRightText(text); return;
    case 13: r.FukaPatternID.SetRightText(text); return;
    default: FieldOf(r, col).SetRightText(text); return;
    }
}

// Tells an empty field from a stored 0, which a comparison of values alone cannot do; Save relies
// on the difference.
bool FieldBlank(const ShituYoutoRecord& r, int col)
{
    switch (col) {
    case 8: return r.JininMitudo.IsBlank();
    case 9: return r.JininSagyouJyoutaiID.IsBlank();
    case 10: return r.SyoumeiHatunetu.IsBlank();
    case 11: return r.KikiHatunetu.IsBlank();
    case 12: return r.GaikiRyou.IsBlank();
    case 13: return r.FukaPatternID.IsBlank();
    default: return FieldOf(r, col).IsBlank();
    }
}

// Columns 9 and 13 have no case and would raise OutOfRange through FieldOf, so LoadTable asks for
// text only where IsNumber holds and reads codes through FieldValue.
std::string FieldText(const ShituYoutoRecord& r, int col)
{
    switch (col) {
    case 8: return Trim(r.JininMitudo.Text());
    case 10: return Trim(r.SyoumeiHatunetu.Text());
    case 11: return Trim(r.KikiHatunetu.Text());
    case 12: return Trim(r.GaikiRyou.Text());
    default: return Trim(FieldOf(r, col).Text());
    }
}

}  // namespace

// The comparisons rely on the column order: hours up to ColEnd, then the climate columns, then
// density, then the loads. A column inserted between them takes its neighbours' range and format.
const ShituYoutoTableModel::NumberRule& ShituYoutoTableModel::Rule(int col)
{
    static const NumberRule hours{"##", 24, 2, "0"};
    static const NumberRule climate{"##", 99, 2, "0"};
    static const NumberRule density{"#.##", 9.99, 4, "0.00"};
    static const NumberRule loads{"###", 999, 3, "0"};
    if (!IsNumber(col)) throw VrkError(RuntimeError::OutOfRange);
    if (col <= ColEnd) return hours;
    if (col < ColDensity) return climate;
    return col == ColDensity ? density : loads;
}

// The slot is the common index into lists_, selected and storedCode, so all three must keep
// activities at 0 and load patterns at 1.
int ShituYoutoTableModel::ListSlot(int col)
{
    if (!IsList(col)) throw VrkError(RuntimeError::OutOfRange);
    return col == ColActivity ? 0 : 1;
}

// Rows count from 1 for callers and from 0 in rows_. Methods that go through here share this range
// check.
const ShituYoutoTableModel::Row& ShituYoutoTableModel::At(int row) const
{
    if (row < 1 || row > kRows) throw VrkError(RuntimeError::OutOfRange);
    return rows_[size_t(row - 1)];
}

ShituYoutoTableModel::Row& ShituYoutoTableModel::At(int row)
{
    return const_cast<Row&>(std::as_const(*this).At(row));
}

// ---- Loading ----------------------------------------------------------------

void ShituYoutoTableModel::LoadLists()
{
    dao::Database db = OpenMaster();
    std::vector<std::string> activities = MasterNames(db, "SagyouJyoutai", "SagyouJyoutaiName");
    std::vector<std::string> patterns = MasterNames(db, "FukaPattern", "FukaPatternName");
    db.Close();
    SetLists(std::move(activities), std::move(patterns));
}

// Positions already held in the rows are not worked out again, so lists replaced after LoadTable
// need the table loaded again.
void ShituYoutoTableModel::SetLists(std::vector<std::string> activities, std::vector<std::string> patterns)
{
    lists_[0] = std::move(activities);
    lists_[1] = std::move(patterns);
}

const std::vector<std::string>& ShituYoutoTableModel::List(int col) const
{
    return lists_[size_t(ListSlot(col))];
}

void ShituYoutoTableModel::LoadTable()
{
    // Everything is gathered in locals and moved into the members after the last read. A read that
    // raises leaves the rows, ids and records of the previous load intact.
    std::array<Row, kRows> rows{};
    CodeList ids;
    std::map<int32_t, ShituYoutoRecord> loaded;
    {
        WorkFileHandle file(App().WorkDir + kTableFile, true, ShituYoutoRecord::Length);
        for (int n = 1; n <= kRows; ++n) {
            ShituYoutoRecord rec;
            GetShituyouRec(file, n, rec);
            Row& r = rows[size_t(n - 1)];
            r.tag = rec.ShituYoutoID.IsBlank() ? 0 : rec.ShituYoutoID.Int();
            AddIdToList(ids, int16_t(r.tag));
            // emplace keeps the first record when two rows carry the same id; the later one still
            // gets its row but not its own entry here.
            if (r.tag != 0) loaded.emplace(r.tag, rec);
            r.text[ColName] = RTrim(rec.ShituYoutoName.Text());
            for (int col = 2; col <= kCols; ++col)
                if (IsNumber(col)) r.text[size_t(col)] = FieldText(rec, col);
            for (int col : {int(ColActivity), int(ColPattern)}) {
                const int slot = ListSlot(col);
                // Codes count from 1 and positions from 0. With five names, code 5 selects
                // position 4, while codes 0 and 6 select -1.
                const int code = int(FieldValue(rec, col));
                r.storedCode[size_t(slot)] = code;
                // A code beyond the list shows nothing and stays until an entry is picked.
                r.selected[size_t(slot)] = code >= 1 && code <= int(lists_[size_t(slot)].size()) ? code - 1 : -1;
            }
        }
    }
    rows_ = std::move(rows);
    loadedRows_ = rows_;
    idList_ = std::move(ids);
    loaded_ = std::move(loaded);
    loadNotice_ = NotWholeDesignText({DesignCopy::Shituyou});
}

// Compares with the rows as last loaded or saved, so an edit taken back counts as none, while a
// use moved to another row counts even if its figures are the same.
bool ShituYoutoTableModel::Edited() const
{
    for (int i = 0; i < kRows; ++i) {
        const Row& a = rows_[size_t(i)];
        const Row& b = loadedRows_[size_t(i)];
        if (a.tag != b.tag || a.text != b.text || a.selected != b.selected || a.storedCode != b.storedCode) return true;
    }
    return false;
}

// ---- Cells ------------------------------------------------------------------

int32_t ShituYoutoTableModel::Tag(int row) const
{
    return At(row).tag;
}

std::string ShituYoutoTableModel::Text(int row, int col) const
{
    const Row& r = At(row);
    if (col < 1 || col > kCols) throw VrkError(RuntimeError::OutOfRange);
    if (!IsList(col)) return r.text[size_t(col)];
    const int selected = r.selected[size_t(ListSlot(col))];
    return selected < 0 ? std::string() : List(col)[size_t(selected)];
}

int ShituYoutoTableModel::Selected(int row, int col) const
{
    return At(row).selected[size_t(ListSlot(col))];
}

// Reports a code the list cannot show, for example 7 with five names. Once an entry is selected
// the answer is 0, although storedCode itself still holds the 7.
int ShituYoutoTableModel::KeptCode(int row, int col) const
{
    const Row& r = At(row);
    const size_t slot = size_t(ListSlot(col));
    return r.selected[slot] < 0 ? r.storedCode[slot] : 0;
}

// ---- Editing ----------------------------------------------------------------

int ShituYoutoTableModel::FreeIds() const
{
    int free = 0;
    for (int16_t id = 1; id <= kLastNewId; ++id)
        if (FindIdInList(0, idList_, IdToChar(id)) < 0) ++free;
    for (const Row& r : rows_)
        if (r.tag == -1) --free;
    return free;
}

// The name is left to the caller. List cells take the first entry, which saves as code 1; with an
// empty list nothing is selected and the cleared storedCode makes it 0.
void ShituYoutoTableModel::SetNewRowDefaults(Row& r) const
{
    static const char* const defaults[kCols + 1] = {"",   "",  "1", "24", "26", "50", "24",
                                                    "50", "0.10", "", "0", "0", "0", ""};
    r.tag = -1;
    for (int col = 2; col <= kCols; ++col) {
        if (IsList(col)) {
            const int slot = ListSlot(col);
            r.selected[size_t(slot)] = lists_[size_t(slot)].empty() ? -1 : 0;
            r.storedCode[size_t(slot)] = 0;
        } else {
            r.text[size_t(col)] = defaults[col];
        }
    }
}

ShituYoutoTableModel::Edit ShituYoutoTableModel::CellChanged(int row, int col, const std::string& text)
{
    Row& r = At(row);
    if (col == ColName) {
        const std::string name = CutByteLength(text, kNameBytes);
        // Naming an empty row is what creates a use. The opposite does not hold: clearing the name
        // of a use keeps its tag, and only Delete empties the row.
        if (r.tag == 0 && !Trim(name).empty()) {
            // Asked before the row is tagged -1, because FreeIds would otherwise already count
            // this row against itself.
            if (FreeIds() <= 0) {
                r.text[ColName].clear();
                return Edit::Refused;
            }
            r.text[ColName] = name;
            SetNewRowDefaults(r);
            return Edit::NewUse;
        }
        r.text[ColName] = name;
        return Edit::Kept;
    }
    const NumberRule& rule = Rule(col);
    // Values the filter let through are whole or two-place numbers within the
    // column's range; anything else that arrives is brought into the field.
    const double v = std::clamp(Val(text), 0.0, rule.maximum);
    r.text[size_t(col)] = FormatNumber(v, rule.format);
    return Edit::Kept;
}

void ShituYoutoTableModel::ChooseEntry(int row, int col, int index)
{
    Row& r = At(row);
    const int slot = ListSlot(col);
    const int count = int(lists_[size_t(slot)].size());
    // An index outside the list falls back to the first entry. With an empty list it becomes -1,
    // which leaves the stored code in force.
    if (index < 0 || index >= count) index = count > 0 ? 0 : -1;
    r.selected[size_t(slot)] = index;
}

void ShituYoutoTableModel::FilterKey(int col, const TextEditState& edit, int& key)
{
    if (!IsNumber(col)) return;
    const NumberRule& rule = Rule(col);
    NumericKeyPress(edit, key, rule.mask, rule.maximum, 0);
}

int ShituYoutoTableModel::EnterColumn(int col, int row) const
{
    // The figures of an empty row cannot be entered before its name, since the name brings the
    // defaults that would overwrite them.
    if (col > ColName && row >= 1 && row <= kRows && Tag(row) == 0) return ColName;
    return col;
}

bool ShituYoutoTableModel::InsertEnabled() const
{
    // Insert pushes the last row out of the table, so that row must be empty.
    return Tag(kRows) == 0;
}

bool ShituYoutoTableModel::CopyEnabled(int row) const
{
    if (row < 1 || row > kRows || Tag(row) == 0) return false;
    return std::any_of(rows_.begin(), rows_.end(), [](const Row& r) { return r.tag == 0; });
}

ShituYoutoTableModel::Copied ShituYoutoTableModel::Copy(int row)
{
    // CopyEnabled is where the source row is checked to be in use; here only an empty row and a
    // free id are looked for. The copy goes to the first empty row, which may lie above the
    // source.
    const Row source = At(row);
    auto empty = std::find_if(rows_.begin(), rows_.end(), [](const Row& r) { return r.tag == 0; });
    if (empty == rows_.end()) return Copied::NoEmptyRow;
    if (FreeIds() <= 0) return Copied::NoFreeId;
    *empty = source;
    // The copy must not share the source's id. With -1 it gets its own in Save and starts from a
    // blank record there.
    empty->tag = -1;
    return Copied::Done;
}

bool ShituYoutoTableModel::Insert(int row)
{
    At(row);
    if (!InsertEnabled()) return false;
    // The ranges overlap, so the rows are moved from the end upwards. The row at the gap has been
    // moved from and is replaced by a fresh one.
    std::move_backward(rows_.begin() + (row - 1), rows_.end() - 1, rows_.end());
    rows_[size_t(row - 1)] = Row{};
    return true;
}

bool ShituYoutoTableModel::MayDelete(int row, PlanEditorServices& editor) const
{
    const int32_t id = Tag(row);
    // Empty and unsaved rows have no id that a room could refer to, and an id beyond 16 bits
    // cannot be passed on, so the editor is asked only about the rest.
    return id <= 0 || id > INT16_MAX || !editor.IsUsedShituYouto(int16_t(id));
}

void ShituYoutoTableModel::Delete(int row)
{
    const int32_t id = Tag(row);
    // Gives the id back at once, so a new use may receive it in the next Save. An unsaved row has
    // none to return.
    if (id > 0) RemoveIdFromList(idList_, int16_t(id));
    // The index row is already the one after the deleted row, as rows count from 1. For the last
    // row the range is empty and only the clearing below takes effect.
    std::move(rows_.begin() + row, rows_.end(), rows_.begin() + (row - 1));
    rows_.back() = Row{};
}

// ---- Saving -----------------------------------------------------------------

int ShituYoutoTableModel::Code(const Row& r, int col) const
{
    const int slot = ListSlot(col);
    const int selected = r.selected[size_t(slot)];
    return selected >= 0 ? selected + 1 : r.storedCode[size_t(slot)];
}

// Compares figures as numbers, so "0.1" equals a stored 0.10. The name is not compared.
bool ShituYoutoTableModel::ValuesDiffer(const Row& r, const ShituYoutoRecord& record) const
{
    for (int col = 2; col <= kCols; ++col) {
        const double cell = IsList(col) ? Code(r, col) : Val(r.text[size_t(col)]);
        if (cell != FieldValue(record, col)) return true;
    }
    return false;
}

bool ShituYoutoTableModel::Save()
{
    const std::string path = App().WorkDir + kTableFile;
    // The file read whole first: one that cannot be read is not written over.
    std::array<ShituYoutoRecord, kRows> before;
    {
        WorkFileHandle file(path, true, ShituYoutoRecord::Length);
        for (int n = 1; n <= kRows; ++n) GetShituyouRec(file, n, before[size_t(n - 1)]);
    }

    // The whole table is laid out before a byte is written.
    std::array<ShituYoutoRecord, kRows> after;  // blank records
    std::array<int32_t, kRows> ids{};
    // Ids are handed out from a copy. If anything raises before the file is written, idList_ and
    // the -1 tags are unchanged and Save can be repeated.
    CodeList idList = idList_;
    bool changed = false;
    // Records are packed while the grid keeps its gaps: uses in rows 1 and 3 become records 1 and
    // 2. Hence after is indexed by next, but ids by row.
    int next = 0;
    for (int i = 0; i < kRows; ++i) {
        const Row& r = rows_[size_t(i)];
        if (r.tag == 0) continue;
        // A stored use starts from its own record wherever its row now is (the
        // record at its row's place may be another use's); a new one from none.
        const auto own = loaded_.find(r.tag);
        ShituYoutoRecord work = own != loaded_.end() ? own->second : ShituYoutoRecord{};
        int32_t id = r.tag;
        if (id == -1) {
            id = NewIdInList(idList, kLastNewId);
            // Raised while the records are still being laid out, so the file has not been touched.
            if (id == 0) throw VrkError(kNewUseRefused);
        }
        work.ShituYoutoID.SetInt(id);
        work.ShituYoutoName.SetText(r.text[ColName]);
        for (int col = 2; col <= kCols; ++col) {
            // A figure the row holds is written, 0 included, so that a 0
            // is never left blank (the record at the row's place may be
            // another use's or none). A cell shown blank, a 0 an earlier
            // release left blank, stays as it was: a look writes nothing.
            if (IsList(col)) {
                const int code = Code(r, col);
                if (FieldValue(work, col) != code || (code != 0 && FieldBlank(work, col))) {
                    if (FieldValue(work, col) != code) changed = true;
                    SetFieldText(work, col, std::to_string(code));
                }
                continue;
            }
            const std::string& text = r.text[size_t(col)];
            const bool blankCell = Trim(text).empty();
            // Skips a cell that already matches its field, both blank or both holding the same
            // figure. A "0" over a blank field passes on and is written, but where that field
            // reads as 0 it does not count as a change.
            if (blankCell ? FieldBlank(work, col) : !FieldBlank(work, col) && Val(text) == FieldValue(work, col))
                continue;
            if (Val(text) != FieldValue(work, col)) changed = true;
            SetFieldText(work, col,
                         blankCell ? std::string() : col == ColDensity ? FormatNumber(Val(text), "0.00") : Trim(text));
        }
        work.Filler.Clear();
        // A use's own earlier values count too: after a move the record at its
        // new place may hold values that happen to equal its new ones.
        if (const auto old = loaded_.find(r.tag); old != loaded_.end() && ValuesDiffer(r, old->second)) changed = true;
        after[size_t(next)] = work;
        ids[size_t(i)] = id;
        ++next;
    }

    {
        WorkFileHandle file(path, false, ShituYoutoRecord::Length);
        // Every record is written, so the blank ones behind the last use overwrite what stood
        // there before.
        for (int n = 1; n <= kRows; ++n) PutShituyouRec(file, n, after[size_t(n - 1)]);
    }
    // Whatever a kill or a stray write left after the table goes.
    TrimDesignCopy(path, ShituYoutoRecord::Length, kRows);
    loadNotice_.clear();

    // What the file now holds is what a later save compares with.
    idList_ = std::move(idList);
    loaded_.clear();
    // New uses trade -1 for their id, the key under which the next Save finds their record in
    // loaded_.
    for (int i = 0; i < kRows; ++i)
        if (rows_[size_t(i)].tag != 0) rows_[size_t(i)].tag = ids[size_t(i)];
    for (int n = 0; n < next; ++n) loaded_.emplace(after[size_t(n)].ShituYoutoID.Int(), after[size_t(n)]);

    // A header that could not be written is marked at the next save, which
    // no longer sees the change in the table.
    changed = changed || flagPending_;
    // Set before the header is written: if UpdateHeader raises, the flag stays true and the next
    // Save tries again.
    flagPending_ = changed;
    // Only figures lead here. Renaming a stored use or moving its row rewrites the table but
    // leaves StageFlag3 alone, and Save then returns false although it wrote the file.
    if (changed) UpdateHeader([](BukkenHeaderRecord& h) { h.StageFlag3.SetText("0"); });
    flagPending_ = false;
    // Comes after the header update, so a failure there leaves the old snapshot and Edited still
    // reports the edits.
    loadedRows_ = rows_;
    return changed;
}
