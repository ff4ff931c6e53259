/*
 * Holds the small rules by which a cell's code, selection, lock and colour change together.
 * CellCode and IndexOfCode both compare codes through CodeValue, so blanks and leading zeros make
 * no difference between them.
 */
#include "design/systems/SenteiCellOps.h"

#include "core/modUtilities.h"

int CodeValue(const std::string& s)
{
    int v = 0;
    bool any = false;
    for (char c : s) {
        if (c == ' ') continue;
        // "12A" gives 12, while "A12" gives 0.
        if (c < '0' || c > '9') return any ? v : 0;
        v = v * 10 + (c - '0');
        any = true;
        // Checked after each digit, so v cannot overflow: 99999 passes and 100000 gives 0.
        if (v > 99999) return 0;
    }
    return v;
}

int CellCode(const SenteiCell& cell) { return CodeValue(GetComboCode(cell.Text())); }

int IndexOfCode(const SenteiCell& cell, int code)
{
    for (std::size_t i = 0; i < cell.entries.size(); ++i)
        if (CodeValue(GetComboCode(cell.entries[i])) == code) return static_cast<int>(i);
    return -1;
}

void SelectFirstIfNone(SenteiCell& cell)
{
    if (cell.selection < 0 && !cell.entries.empty()) cell.selection = 0;
}

void LockCell(SenteiCell& cell, bool clearSelection)
{
    cell.locked = true;
    if (clearSelection) cell.selection = -1;
}

void ShowPositionCell(SenteiCell& cell, const std::string& positionText)
{
    cell.kind = SenteiCell::Static;
    cell.text = positionText;
    cell.locked = false;
    cell.background = kSenteiPositionBack;
}

void EmptyPositionCell(SenteiCell& cell)
{
    cell.kind = SenteiCell::Edit;
    cell.text.clear();
    cell.locked = true;
    cell.background = 0;
}
