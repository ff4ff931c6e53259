#pragma once
// Every drop-down a window shows, its list dropped down and closed without a
// choice (Escape, a click elsewhere, Enter before any move with the list
// opened from the keyboard or by a click), as a user who changes their mind
// or walks on with Enter does: each must show what it showed before. Grid combo cells are met on
// the rows that drop their lists (the first rows of each grid).
#include <set>
#include <string>

class QComboBox;
class QWidget;

// A drop-down over a stored value its list lacks: each move key, in the open
// list and on the closed box, moves as from above the first entry (Up and
// PageUp nowhere, Down and Home to the first, PageDown a page on, End to the
// last; never the first for every key) and stores nothing; Escape then
// keeps the value as shown.
void MoveKeysOverAKeptValue(QComboBox* combo);

// The drop-downs met: combo boxes by object name, grid cells as
// "grid (col, row)". Fails the test where one shows another value after.
std::set<std::string> DropEveryListAndClose(QWidget* window);
