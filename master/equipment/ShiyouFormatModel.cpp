/*
 * Edits up to five text lines that describe an equipment kind, each made of an item, header,
 * format, footer and spacing. SetItemList has to run first: it builds the entries a kind offers,
 * and each line refers to its item by index into that list. Load then fills the lines, the grid
 * calls change them under the rules kept here, and Save writes them back by position. Copy works
 * directly on the stored lines and uses the model only for its item list, while Sample joins the
 * lines in memory with the values of one grid row.
 */
#include "master/equipment/ShiyouFormatModel.h"

#include "core/modPrinter.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/TariffPeriods.h"
#include "core/modUtilitiesSettings.h"
#include "platform/KeyCodes.h"
#include "platform/dao.h"

#include <algorithm>

namespace vrkm {

namespace {

// ShiyouItemEntry pads to this width and ShiyouEntryCaption cuts at it; both have to agree, since
// the two digits of the item follow directly.
constexpr long kCaptionBytes = 22;

struct FixedItem {
    int id;
    const char* caption;
};
// In list order after the specification values and the prices.
const FixedItem kFixedItems[] = {
    {8, "保温塗装費"},           {9, "撤去費"},           {10, "修繕費"},
    {11, "設置面積"},            {19, "定格出力"},        {12, "電気消費量(冷房熱源)"},
    {13, "電気消費量(暖房熱源)"}, {14, "電気消費量(搬送)"}, {15, "ガス消費量(冷房)"},
    {16, "ガス消費量(暖房)"},     {17, "油消費量(冷房)"},   {18, "油消費量(暖房)"},
};

dao::Recordset Keyed(dao::Database& copy, const char* table)
{
    dao::Recordset rs = copy.OpenTable(table);
    rs.SetIndex("MainKey");
    return rs;
}

// Writes a line's fields from a grid line.
void SetFields(dao::Recordset& rs, int itemID, const ShiyouFormatModel::Line& line)
{
    rs.Set("ItemID", dao::Value(itemID));
    rs.Set("Header", dao::Value(RTrim(line.header)));
    rs.Set("Format", dao::Value(RTrim(line.format)));
    rs.Set("Futter", dao::Value(RTrim(line.futter)));
    // An empty spacing is stored as 0, which Load turns back into an empty text.
    rs.Set("Space", dao::Value(long(Val(line.space))));
}

}  // namespace

std::string ShiyouItemEntry(const std::string& caption, int itemID)
{
    // A cut never splits a double-byte character: the entry stays 24 bytes.
    return PadByteLength(caption, kCaptionBytes) + FormatNumber(itemID, "00");
}

int ShiyouEntryItemID(const std::string& entry)
{
    // The item ID travels inside the entry text itself, so the last two bytes have to stay digits;
    // an ID above 99 would not fit.
    return int(Val(RightB(entry, 2)));
}

std::string ShiyouEntryCaption(const std::string& entry)
{
    return Trim(LeftB(entry, kCaptionBytes));
}

std::string GetDefaultFormat(int itemID)
{
    if (itemID >= 1 && itemID <= 5) return "##########";
    if (itemID >= 6 && itemID <= 10) return "########0";
    if (itemID >= 11 && itemID <= 19) return "##0.00";
    return "";
}

// Item 19 has its column between those of items 11 and 12, so items 12 to 18 sit one column
// further right: 11 gives 11, 19 gives 12, 12 gives 13 and 18 gives 19.
int GetItemCol(int itemID)
{
    if (itemID >= 1 && itemID <= 11) return itemID;
    if (itemID >= 12 && itemID <= 18) return itemID + 1;
    if (itemID == 19) return 12;
    return 0;
}

std::string ShiyouPreview(dao::Database& copy, int32_t BuzaiIDL)
{
    std::string text;
    dao::Recordset rs = Keyed(copy, "BuzaiShiyou");
    for (int i = 1; i <= ShiyouFormatModel::kRows; ++i) {
        rs.Seek("=", {dao::Value(long(BuzaiIDL)), dao::Value(i)});
        // A missing line adds nothing, not even a blank, and the lines after it are still read.
        if (rs.NoMatch()) continue;
        text += rs.Get("Header").ToString() + rs.Get("Format").ToString() + rs.Get("Futter").ToString();
        const dao::Value space = rs.Get("Space");
        const long spaces = space.IsNull() ? 0 : long(space.ToLong());
        // Zero and negative spacings add nothing, and larger ones stop at 99 blanks. Sample
        // applies the same limits.
        if (spaces > 0) text.append(size_t(std::min(spaces, 99L)), ' ');
    }
    return text;
}

void ShiyouFormatModel::SetItemList(dao::Database& copy, int32_t BuzaiIDL, int secchiIchi)
{
    entries_.clear();
    // The lines hold indexes into the list being rebuilt, so they are cleared with it; Load has to
    // follow to bring the stored lines back.
    lines_ = {};
    entries_.push_back(ShiyouItemEntry("－", 0));
    dao::Recordset kinds = Keyed(copy, "Buzai");
    kinds.Seek("=", {dao::Value(long(BuzaiIDL))});
    if (!kinds.NoMatch()) {
        dao::Recordset names = Keyed(copy, "KikakuName");
        for (int n = 1; n <= 5; ++n) {
            const dao::Value id = kinds.Get("KikakuNameID" + std::to_string(n));
            // A value without a name is not offered, but the others keep their numbers: with names
            // for 1 and 3 only, the entries carry items 1 and 3.
            if (id.IsNull() || id.ToLong() == 0) continue;
            names.Seek("=", {id});
            if (!names.NoMatch()) entries_.push_back(ShiyouItemEntry(Trim(names.Get("KikakuName").ToString()), n));
        }
    }
    // Item 7 exists only with two prices. With a single price, a stored line that uses it finds no
    // entry in Load.
    if (HasTwoPrices(secchiIchi)) {
        entries_.push_back(ShiyouItemEntry("複合単価(屋外)", 6));
        entries_.push_back(ShiyouItemEntry("複合単価(屋内)", 7));
    } else {
        entries_.push_back(ShiyouItemEntry("複合単価", 6));
    }
    for (const FixedItem& item : kFixedItems) entries_.push_back(ShiyouItemEntry(item.caption, item.id));
}

// Returns the position in the list, not the item: the two differ as soon as a value is left out or
// item 19 comes before 12. Item 0 is found at position 0.
int ShiyouFormatModel::EntryOf(int itemID) const
{
    for (size_t i = 0; i < entries_.size(); ++i)
        if (ShiyouEntryItemID(entries_[i]) == itemID) return int(i);
    return kNoItem;
}

void ShiyouFormatModel::Load(dao::Database& copy, int32_t BuzaiIDL)
{
    lines_ = {};
    dao::Recordset rs = Keyed(copy, "BuzaiShiyou");
    for (int i = 1; i <= kRows; ++i) {
        rs.Seek("=", {dao::Value(long(BuzaiIDL)), dao::Value(i)});
        if (rs.NoMatch()) continue;
        const dao::Value item = rs.Get("ItemID");
        // A null item is read as item 0, the entry without a value, and so still makes a line.
        const int entry = EntryOf(item.IsNull() ? 0 : int(item.ToLong()));
        // The row stays empty in memory, and a later Save deletes the stored line for it, because
        // a row without an item has none.
        if (entry == kNoItem) continue;
        Line& line = lines_[size_t(i - 1)];
        line.entry = entry;
        line.header = RTrim(rs.Get("Header").ToString());
        line.format = RTrim(rs.Get("Format").ToString());
        line.futter = RTrim(rs.Get("Futter").ToString());
        const dao::Value space = rs.Get("Space");
        const long spaces = space.IsNull() ? 0 : long(space.ToLong());
        line.space = spaces == 0 ? std::string() : std::to_string(spaces);
    }
}

void ShiyouFormatModel::Save(dao::Database& copy, int32_t BuzaiIDL) const
{
    dao::Recordset rs = Keyed(copy, "BuzaiShiyou");
    for (int i = 1; i <= kRows; ++i) {
        const Line& line = lines_[size_t(i - 1)];
        rs.Seek("=", {dao::Value(long(BuzaiIDL)), dao::Value(i)});
        const bool found = !rs.NoMatch();
        if (line.entry == kNoItem) {
            if (found) rs.Delete();
            continue;
        }
        if (found) {
            rs.Edit();
        } else {
            rs.AddNew();
            rs.Set("BuzaiIDL", dao::Value(long(BuzaiIDL)));
            rs.Set("ShiyouID", dao::Value(i));
        }
        // The item is stored by its ID, not by its list position, so the stored line does not
        // depend on the order or length of the list.
        SetFields(rs, ItemID(i), line);
        rs.Update();
    }
}

void ShiyouFormatModel::Copy(dao::Database& copy, int32_t target, int32_t source) const
{
    // Two recordsets on the same table keep separate positions, so seeking the target line does
    // not move the source line being read.
    dao::Recordset from = Keyed(copy, "BuzaiShiyou");
    dao::Recordset to = Keyed(copy, "BuzaiShiyou");
    int t = 1;
    for (int j = 1; j <= kRows; ++j) {
        from.Seek("=", {dao::Value(long(source)), dao::Value(j)});
        to.Seek("=", {dao::Value(long(target)), dao::Value(t)});
        const bool targetFound = !to.NoMatch();
        if (from.NoMatch()) {
            // A gap in the source keeps its place.
            if (targetFound) {
                to.Delete();
                ++t;
            }
            continue;
        }
        const dao::Value item = from.Get("ItemID");
        if (EntryOf(item.IsNull() ? 0 : int(item.ToLong())) == kNoItem) {
            if (targetFound) to.Delete();
            continue;
        }
        if (targetFound) {
            to.Edit();
        } else {
            to.AddNew();
            to.Set("BuzaiIDL", dao::Value(long(target)));
            to.Set("ShiyouID", dao::Value(t));
        }
        for (const char* field : {"ItemID", "Header", "Format", "Futter", "Space"}) to.Set(field, from.Get(field));
        to.Update();
        ++t;
    }
    // Deletes what the target still has behind the last place used, so none of its old lines
    // follow the copied ones.
    for (; t <= kRows; ++t) {
        to.Seek("=", {dao::Value(long(target)), dao::Value(t)});
        if (!to.NoMatch()) to.Delete();
    }
}

const ShiyouFormatModel::Line& ShiyouFormatModel::At(int row) const
{
    if (row < 1 || row > kRows) throw VrkError(RuntimeError::OutOfRange);
    return lines_[size_t(row - 1)];
}

ShiyouFormatModel::Line& ShiyouFormatModel::Mutable(int row)
{
    // Shares the range check of At. The cast is sound because this method is not const, so the
    // model it is called on can be changed.
    return const_cast<Line&>(At(row));
}

int ShiyouFormatModel::ItemID(int row) const
{
    const Line& line = At(row);
    return line.entry == kNoItem ? kNoItem : ShiyouEntryItemID(entries_[size_t(line.entry)]);
}

std::string ShiyouFormatModel::Text(int row, int col) const
{
    const Line& line = At(row);
    switch (col) {
    case ColItem: return line.entry == kNoItem ? std::string() : entries_[size_t(line.entry)];
    case ColHeader: return line.header;
    case ColFormat: return line.format;
    case ColFutter: return line.futter;
    case ColSpace: return line.space;
    default: throw VrkError(RuntimeError::OutOfRange);
    }
}

void ShiyouFormatModel::ChooseItem(int row, int entry)
{
    if (entry < 0 || entry >= int(entries_.size())) throw VrkError(RuntimeError::OutOfRange);
    Line& line = Mutable(row);
    // Choosing the same entry again keeps a header and format the user has edited; a different one
    // overwrites both.
    if (line.entry == entry) return;
    line.entry = entry;
    const int id = ShiyouEntryItemID(entries_[size_t(entry)]);
    line.header = id == 0 ? std::string() : ShiyouEntryCaption(entries_[size_t(entry)]);
    line.format = GetDefaultFormat(id);
}

void ShiyouFormatModel::EndEdit(int row, int col, const std::string& text)
{
    Line& line = Mutable(row);
    const std::string trimmed = RTrim(text);
    switch (col) {
    case ColHeader: line.header = trimmed; break;
    case ColFormat: line.format = trimmed; break;
    case ColFutter: line.futter = trimmed; break;
    // A text without a number counts as 0 and becomes empty. Any other text is kept as typed, and
    // Save stores its number.
    case ColSpace: line.space = Val(trimmed) == 0 ? std::string() : trimmed; break;
    default: throw VrkError(RuntimeError::OutOfRange);
    }
}

void ShiyouFormatModel::DeleteRow(int row)
{
    // Called only for its range check, before anything moves. Deleting row 2 then copies rows 3 to
    // 5 into 2 to 4 and empties row 5; deleting row 5 only empties it.
    At(row);
    for (int r = row; r < kRows; ++r) lines_[size_t(r - 1)] = lines_[size_t(r)];
    lines_[kRows - 1] = Line{};
}

bool ShiyouFormatModel::CanMoveTo(int col, int row) const
{
    if (col < 0 || row < 0) return false;
    if (row < 1 || row > kRows) return true;  // the headings
    // A row opens only once the one above has an item, which keeps the lines free of gaps while
    // they are filled in. In a row without an item, only the columns before the header can be
    // reached.
    if (row >= 2 && ItemID(row - 1) == kNoItem) return false;
    if (ItemID(row) == kNoItem && col >= 2) return false;
    return true;
}

void ShiyouFormatModel::FormatKey(const TextEditState& edit, int& key)
{
    if (key == '#' || key == '0' || key == ' ' || key == vbKeyBack || key == vbKeyEscape) return;
    if (key == '.') {
        // The start is limited to the text length because substr throws beyond it; a selection
        // reaching past the end is cut by substr itself.
        const std::string selected = edit.Text.substr(
            std::min(size_t(std::max(edit.SelStart, 0)), edit.Text.size()), size_t(std::max(edit.SelLength, 0)));
        // A second point is accepted only if the selection about to be replaced contains the
        // first, so "##0.00" with ".00" selected can take a new one.
        if (edit.Text.find('.') == std::string::npos || selected.find('.') != std::string::npos) return;
    }
    // Setting the key to 0 discards it.
    key = 0;
}

void ShiyouFormatModel::SpaceKey(const TextEditState& edit, int& key)
{
    NumericKeyPress(edit, key, "##", 99, 0);
}

std::string ShiyouFormatModel::Sample(const EquipmentSession::RowTexts& activeRow) const
{
    std::string text;
    for (int row = 1; row <= kRows; ++row) {
        const int id = ItemID(row);
        if (id == kNoItem) continue;
        const Line& line = lines_[size_t(row - 1)];
        text += Trim(line.header);
        // Item 0 prints its header and footer without a figure.
        if (id != 0) {
            const int col = GetItemCol(id);
            // Grid columns count from 1 and the row texts from 0: item 19 has column 12 and reads
            // activeRow[11]. An item without a column prints as 0 in its format.
            const double value = col >= 1 && col <= EquipmentSession::kRowTexts
                                     ? TariffNumber(activeRow[size_t(col - 1)])
                                     : 0.0;
            // As the estimate prints it: a figure too wide shows "<" marks, never its last digits.
            text += FormatFixed(value, line.format);
        }
        text += line.futter;
        const double spaces = Val(line.space);
        if (spaces > 0) text.append(size_t(std::min(spaces, 99.0)), ' ');
    }
    return text;
}

}  // namespace vrkm
