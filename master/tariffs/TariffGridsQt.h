#pragma once
// Grid set-up and events the tariff windows share.
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QRect;
class QWidget;
class vaSpread;

namespace vrkm {

struct TariffColumn {
    const char* heading;
    int twips;     // width
    bool right;    // right-aligned
    int maxChars;  // longest text (bytes)
};

// A grid of rows by the columns given, with row numbers, "No" in the corner,
// locked cells on the lock colour and no block selection.
vaSpread* MakeTariffGrid(QWidget* parent, const char* name, int rows, const std::vector<TariffColumn>& columns);

// Puts the grid at (left, top) twips with every row visible below a heading
// row of that height (0 hides it).
void PlaceTariffGrid(vaSpread* grid, int left, int top, int headingTwips);

// Read-only operation without the focus, normal with it, block selection off
// either way; with highlight, the active cell keeps the highlight colours
// while the grid has no focus.
void FollowFocus(vaSpread* grid, bool highlight);

// Typing replaces the text of the cells from column firstNumber on (the
// number cells) and edits the others at the caret.
void ReplaceNumbersFrom(vaSpread* grid, int firstNumber);

// As many rows as fit between the grid's top and 120 twips above the bottom
// of area, each a row's height and one pixel.
void FitTariffRows(vaSpread* grid, const QWidget* area);

// A label and a right-aligned number box placed in twips.
QLabel* MakeTariffLabel(QWidget* parent, const char* name, const char* text, const QRect& twips);
QLineEdit* MakeTariffBox(QWidget* parent, const char* name, const QRect& twips, int maxBytes);

}  // namespace vrkm
