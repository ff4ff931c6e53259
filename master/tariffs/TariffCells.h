#pragma once
// What the tariff editors' grids share: number cells that show 0 as an empty
// cell, and the rule that rows are filled in order, each starting with its
// first column.
#include "master/base/MasterGridCells.h"

#include <functional>
#include <string>

namespace vrkm {

// A stored value shown in format; with blankZero a 0 shows as an empty cell.
void ShowTariffNumber(GridNumber& cell, const dao::Value& stored, const char* format, bool blankZero);

// The user's number for a cell: shown in format, or an empty cell for 0
// (which a save writes as 0).
void TakeTariffNumber(GridNumber& cell, double v, const char* format);

// The user's number for a cell shown in format; the same number as shown
// keeps the stored value.
void KeepOrTakeNumber(GridNumber& cell, double v, const char* format);

// A text held as a number beside a row (a month, a unit): the value changes
// only with the number.
void SetHeldNumber(GridNumber& cell, const std::string& text);

// Where a move to (col, row) ends when rows 1..rows fill in order: on the
// first column of the first unfilled row when the target row is unfilled.
// False when the target lies before the grid (the move is refused).
bool FilledRowsMove(int& col, int& row, int rows, const std::function<bool(int row)>& filled);

// A cell index checked against the grid's shape.
void CheckCell(int col, int row, int cols, int rows);

}  // namespace vrkm
