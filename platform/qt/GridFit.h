#pragma once
// Grid column widths from the texts the grid shows, measured in the fonts in
// use: a width designed for one font cuts texts in another, or at another
// screen scale.
#include <initializer_list>

class QComboBox;
class QTreeView;
class vaSpread;

namespace gridfit {

// The pixels the column needs to show its texts whole: every cell's text, a
// combo cell's entries (trailing blanks aside) with its arrow, and each line
// of its heading.
int NeededWidth(const vaSpread& grid, int col);
// Widens each column (never narrows it) to what its texts need.
void WidenToText(vaSpread& grid, std::initializer_list<int> cols);
// The same for the columns of a list view: every row's text and icon, and
// the heading.
void WidenToText(QTreeView& list, std::initializer_list<int> cols);
// Widens a list box (never narrows it) so that any of its entries shows
// whole once chosen, but not past `maxWidth` pixels (0: no limit).
void WidenToEntries(QComboBox& box, int maxWidth = 0);

}  // namespace gridfit
