#pragma once
// The specification text lines of one equipment kind (table BuzaiShiyou)
// without their window: the item list the kind offers, the five lines of the
// grid with their editing rules, the sample as the main program would print
// it for the specification editor's active row, the save and the copy of
// another kind's lines.
#include "master/equipment/EquipmentSession.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct TextEditState;

namespace dao {
class Database;
}

namespace vrkm {

// One entry of the item list: the caption padded or cut to 22 Shift-JIS
// bytes, then the item as two digits.
std::string ShiyouItemEntry(const std::string& caption, int itemID);
// The item of an entry (its last two bytes) and its caption (trimmed).
int ShiyouEntryItemID(const std::string& entry);
std::string ShiyouEntryCaption(const std::string& entry);
// The format an item receives when it is chosen.
std::string GetDefaultFormat(int itemID);
// The specification grid's column holding the item's value; 0 for none.
int GetItemCol(int itemID);

// The copy dialog's preview of a kind's stored lines: header, format and
// footer as stored, then the spacing as blanks.
std::string ShiyouPreview(dao::Database& copy, int32_t BuzaiIDL);

class ShiyouFormatModel {
public:
    static constexpr int kRows = 5;
    static constexpr int kCols = 5;
    enum Column { ColItem = 1, ColHeader = 2, ColFormat = 3, ColFutter = 4, ColSpace = 5 };
    static constexpr int kHeaderChars = 20, kFormatChars = 16, kFutterChars = 20, kSpaceChars = 2;
    static constexpr int kNoItem = -1;

    struct Line {
        int entry = kNoItem;  // index in the item list
        std::string header, format, futter, space;
        bool operator==(const Line&) const = default;
    };

    // The entries a kind offers: 0, its named values 1 to 5, 6 (7 with two
    // prices), 8 to 11, 19, 12 to 18.
    void SetItemList(dao::Database& copy, int32_t BuzaiIDL, int secchiIchi);
    const std::vector<std::string>& Entries() const { return entries_; }
    int EntryOf(int itemID) const;

    // The kind's lines; a line whose item the kind does not offer stays empty.
    void Load(dao::Database& copy, int32_t BuzaiIDL);
    // Writes the five lines: rows without an item delete theirs.
    void Save(dao::Database& copy, int32_t BuzaiIDL) const;
    // Replaces the target's lines by the source's in the copy, leaving out
    // lines whose item the target does not offer (the lines after move up).
    void Copy(dao::Database& copy, int32_t target, int32_t source) const;

    const Line& At(int row) const;
    int ItemID(int row) const;  // kNoItem without an item
    std::string Text(int row, int col) const;
    bool Locked(int row, int col) const { return col == ColFormat && ItemID(row) <= 0; }

    // A new item chosen in column 1: the header takes the caption (empty
    // for item 0), the format the item's default; footer and spacing stay.
    void ChooseItem(int row, int entry);
    // The end of an edit of columns 2 to 5: right-trimmed; a spacing whose
    // number is 0 becomes empty.
    void EndEdit(int row, int col, const std::string& text);
    // Deletes the row: the rows below move up, an empty row comes last.
    void DeleteRow(int row);
    // Lines fill from the top, the item first.
    bool CanMoveTo(int col, int row) const;

    // The key filters of columns 3 (the format) and 5 (the spacing).
    static void FormatKey(const TextEditState& edit, int& key);
    static void SpaceKey(const TextEditState& edit, int& key);

    // The joined text of the lines for the specification editor's active row.
    std::string Sample(const EquipmentSession::RowTexts& activeRow) const;

private:
    Line& Mutable(int row);

    std::vector<std::string> entries_;
    std::array<Line, kRows> lines_{};
};

}  // namespace vrkm
