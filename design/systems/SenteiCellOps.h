#pragma once
// What both system windows' grid models (heat source, air conditioning) do
// to one cell: read its code, find an entry by code, open a list on its first
// entry, lock it, and show or empty a position cell.
#include "design/systems/SenteiCell.h"

#include <string>

// The value of a code text: blanks skipped, digits up to the first other
// character; 0 when there are none or the value would overflow.
int CodeValue(const std::string& code);

// The selected entry's code as a number: 0 without selection or code.
int CellCode(const SenteiCell& cell);
// The first entry whose code has that value; -1 when none.
int IndexOfCode(const SenteiCell& cell, int code);
// An entry above the first ("なし") is selected.
inline bool Chosen(const SenteiCell& cell) { return cell.selection > 0; }

void SelectFirstIfNone(SenteiCell& cell);
void LockCell(SenteiCell& cell, bool clearSelection = true);
// A position cell holding its text: open, on the position colour.
void ShowPositionCell(SenteiCell& cell, const std::string& positionText);
// A position cell without a position: empty and locked.
void EmptyPositionCell(SenteiCell& cell);
