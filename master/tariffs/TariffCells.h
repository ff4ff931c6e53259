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

// Stores the supplier of row id in a table keyed by its ID alone: a blank
// name deletes its record; otherwise the record is added, or edited when the
// name or a value changed (values the user did not change keep their stored
// form).
void SaveSupplierRecord(dao::Recordset& rs, const char* idField, const char* nameField, int id,
                        const std::string& name, bool nameChanged, const GridNumber* values,
                        const char* const* fields, size_t count);

// Where a move to (col, row) ends when rows 1..rows fill in order: on the
// first column of the first unfilled row when the target row is unfilled.
// False when the target lies before the grid (the move is refused).
bool FilledRowsMove(int& col, int& row, int rows, const std::function<bool(int row)>& filled);

// A cell index checked against the grid's shape.
void CheckCell(int col, int row, int cols, int rows);

}  // namespace vrkm
