#pragma once
// Every number cell and box a window shows, typed past its range as a user
// does and typed on after the key that took it past: more digits, ".",
// "-", Backspace, a paste and full-width digits through the input method
// (a decimal the cell does not hold, too), then each way out: Enter, Tab, an
// arrow, a click on a button of the window (OK, 計算実行, 閉じる), on another
// cell or on another box, and once a window its close box and the ways out
// the test names (the quit menu, the menu window's items). Each must keep
// what it showed: no number made of the keys around the one past the range
// is ever entered. A key or an action stops there, says the range and keeps
// the focus; a click onto another cell or box goes there and says the
// figure refused and the value kept. A cell or box is a number one when its key filter is a number
// filter (the rule it notes, platform/KeyRefusal.h), found from the window as
// it runs; the sequences are built from that rule.
#include <functional>
#include <string>
#include <vector>

class QWidget;

struct NumberEntryMet {
    std::string name;  // "grid (col, row)" or the box's object name
    std::string word;  // the range as said at the commit
};

// A way out of the window besides its close box, taken once with a figure
// past its range typed in an entry of the window: it must stop there.
struct NumberEntryExit {
    std::string name;
    std::function<void()> take;
};

// The cells and boxes met; fails the test where one enters a number
// nobody typed, says nothing, lets an action go on or the focus go astray.
std::vector<NumberEntryMet> TypePastEveryRange(QWidget* window, const std::vector<NumberEntryExit>& exits = {});

// "name: word" lines of what was met, for the test's log.
std::string NumberEntryTable(const std::vector<NumberEntryMet>& met);
