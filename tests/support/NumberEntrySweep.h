#pragma once
// Every number cell and box a window shows, typed past its range as a user
// does: "1" and then nines until the box refuses a digit (after "-" where
// its range reaches below 0), then Enter, and again with Tab. Each must
// keep what it showed, say its range again and keep the focus; the number
// made of the digits before the refused one is never entered. A cell or box
// is a number one when its key filter is a number filter (the key-filter
// note of platform/KeyRefusal.h), found from the window as it runs.
#include <string>
#include <vector>

class QWidget;

struct NumberEntryMet {
    std::string name;  // "grid (col, row)" or the box's object name
    std::string word;  // the refusal as told: what the cell or box takes
};

// The cells and boxes met; fails the test where one enters a number
// nobody typed, says nothing or lets the focus go.
std::vector<NumberEntryMet> TypePastEveryRange(QWidget* window);

// "name: word" lines of what was met, for the test's log.
std::string NumberEntryTable(const std::vector<NumberEntryMet>& met);
