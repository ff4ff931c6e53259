#pragma once
// Every number cell and box a window shows, typed past its range as a user
// does and typed on after the key that took it past: more digits, ".",
// "-", Backspace, a paste and full-width digits through the input method,
// then Enter, Tab or leaving it (a decimal the cell does not hold, too).
// Each must keep what it showed, say its range at the commit and keep the
// focus: no number made of the keys around the one past the range is ever
// entered. A cell or box is a number one when its key filter is a number
// filter (the rule it notes, platform/KeyRefusal.h), found from the window as
// it runs; the sequences are built from that rule.
#include <string>
#include <vector>

class QWidget;

struct NumberEntryMet {
    std::string name;  // "grid (col, row)" or the box's object name
    std::string word;  // the range as said at the commit
};

// The cells and boxes met; fails the test where one enters a number
// nobody typed, says nothing or lets the focus go.
std::vector<NumberEntryMet> TypePastEveryRange(QWidget* window);

// "name: word" lines of what was met, for the test's log.
std::string NumberEntryTable(const std::vector<NumberEntryMet>& met);
