#pragma once
// The raised heading panels the cost windows draw around their grids, placed
// on the grid's own rows and columns (a row grows with the font).
#include "platform/qt/ClickLabel.h"

#include <string>
#include <vector>

class QLabel;
class QScrollArea;
class QWidget;
class vaSpread;

// A panel with its text at the rectangle (pixels of the parent); a click on
// it calls Clicked when set.
ClickLabel* HeadingPanel(QWidget* parent, const std::string& text, const QRect& rect,
                         Qt::Alignment align = Qt::AlignCenter);

// Where the grid's row r (1 to MaxRows + 1, the last the bottom edge) starts
// in its parent, and where column c (1 to MaxCols + 1) starts.
int GridRowTop(const vaSpread* grid, int row);
int GridColLeft(const vaSpread* grid, int col);
// The parent's rectangle of rows first to last from x to x + width (pixels).
QRect GridRows(const vaSpread* grid, int first, int last, int x, int width);
// The rectangle of columns first to last from y, height high (pixels).
QRect GridCols(const vaSpread* grid, int first, int last, int y, int height);

// The red note of what the plan's running cost leaves to be said
// (RunningCostNote's rows), in a frame that scrolls where the rows outgrow
// the place the window gives it (PlaceUnchargedNote), hidden until
// SetUnchargedNote gives it rows.
QLabel* UnchargedNoteLabel(QWidget* parent);
// The frame the note scrolls in.
QScrollArea* UnchargedNoteArea(const QLabel* label);
// Places the frame at `rect`'s left, top and width, as tall as `rows`
// whole lines of the note's text, which it scrolls line by line; returns
// where it stands.
QRect PlaceUnchargedNote(QLabel* label, const QRect& rect, int rows);
// Shows every row, one a line (a long one wrapped), or hides the note
// where there are none.
void SetUnchargedNote(QLabel* label, const std::vector<std::string>& rows);
