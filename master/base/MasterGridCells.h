#pragma once
// Cells the maintenance grids share: a number held as the stored value with
// its shown text, a drop-down cell with the code it writes, and the list
// entries as the grids show them (the name in a fixed byte width, blanks, the
// code).
#include "core/TariffBands.h"
#include "platform/KeyCodes.h"
#include "platform/dao.h"

#include <string>
#include <vector>

namespace vrkm {

// A number cell: the stored value (Null without a record) and its text. The
// value changes only when the user ends an edit of the cell; changed tells a
// save to write it.
struct GridNumber {
    dao::Value value;
    std::string text;
    bool changed = false;

    // The stored value, shown in format (the general form when empty).
    void Show(const dao::Value& stored, const char* format);
    // The user's text read once as a number, shown in format and held as shown.
    void Take(double v, const char* format);
    // The user cleared the cell: held blank, never read as 0.
    void TakeBlank();
    // What a save writes: the stored value, 0 for a cell without one.
    dao::Value ToWrite() const;
};

// A drop-down cell: the selected entry (-1: none) and the code it stands for.
// A stored code that matches no entry stays until the user picks one.
struct GridChoice {
    int selected = -1;
    dao::Value code;
    bool changed = false;

    // The stored code its list lacks, shown in its place; 0 where an entry
    // is selected or no code is stored.
    long Kept() const;
};

// The entries of a drop-down column and their codes.
struct GridEntries {
    std::vector<std::string> entries;
    std::vector<int> codes;
    // name cut to nameWidth bytes, 10 blanks, the code in decimal.
    void Add(const std::string& name, int code, long nameWidth);
    // The first entry with this code; -1 when none has it.
    int IndexOf(const dao::Value& code) const;
    // The entries separated by tabs, as a grid's list column takes them.
    std::string Joined() const;
    void Clear() { entries.clear(), codes.clear(); }
};

// The code of a drop-down cell's text: at most 10 bytes after the name's
// nameWidth bytes and the 10 blanks; 0 for an empty text.
int GridEntryCode(const std::string& entry, long nameWidth);

// A number column's key filter, its longest text, its limits and display.
struct GridNumberRule {
    const char* keyTemplate;  // as NumericKeyPress reads it
    double maximum;
    double minimum;
    int maxChars;
    const char* format;
};

// Filters one typed character (key set to 0 when refused, with the word):
// what can never make a number of the column's form is refused; digits go in,
// and the cell refuses a number past either end of the range whole as its
// edit ends (the rule noted for it, platform/KeyRefusal.h).
void FilterGridKey(const GridNumberRule& rule, const TextEditState& edit, int& key);

// The value of a user's text: its leading number (grouping commas skipped).
// A value past either end of the column's range is never brought to it:
// false, the range told as the refused key is (the cell keeps what it held).
bool GridValueWithin(const GridNumberRule& rule, const std::string& text, double& value);

// A name typed into a name cell, trimmed and cut to the field's bytes without
// splitting a character.
std::string GridName(const std::string& text, long bytes);

// A price or figure cell's edit ended with an empty text: the cell is held
// blank and saved blank, never as 0, so that a run needing the value refuses
// it by name. A cell already shown empty (a stored 0 the column shows so, or
// a blank) keeps its stored value. False when the text is not empty.
bool TakeClearedPrice(GridNumber& cell, const std::string& text);

// A price as a save writes it: its value, a blank one (cleared, stored blank,
// or never typed) blank, never 0.
inline void SetPriceIfWritten(dao::Recordset& rs, const std::string& field, const GridNumber& cell, bool adding)
{
    if (adding || cell.changed) rs.Set(field, cell.value);
}

// Sets a field when a record is added, or when the user changed it.
inline void SetIfWritten(dao::Recordset& rs, const std::string& field, const GridNumber& cell, bool adding)
{
    if (adding || cell.changed) rs.Set(field, cell.ToWrite());
}

}  // namespace vrkm
