/*
 * Turns what a user types into tariff grid cells into stored values, and writes supplier rows back
 * to their table. The number helpers compare a typed number with the number shown, so a stored
 * value finer than its display survives an edit that changes nothing. The changed flags of the
 * cells then decide whether SaveSupplierRecord touches an existing record.
 */
#include "master/tariffs/TariffCells.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/TariffPeriods.h"

namespace vrkm {

void ShowTariffNumber(GridNumber& cell, const dao::Value& stored, const char* format, bool blankZero)
{
    cell.Show(stored, format);
    if (blankZero && stored.IsNumber() && stored.ToDouble() == 0) cell.text.clear();
}

void TakeTariffNumber(GridNumber& cell, double v, const char* format)
{
    // An edit that leaves the shown number as it was keeps the stored value.
    if (!cell.value.IsNull() && v == TariffNumber(cell.text)) {
        // A stored 12.34 shown as 12.3 and confirmed as 12.3 stays 12.34; only a shown 0 is
        // blanked.
        if (v == 0) cell.text.clear();
        return;
    }
    cell.Take(v, format);
    if (v == 0) cell.text.clear();
}

void KeepOrTakeNumber(GridNumber& cell, double v, const char* format)
{
    if (!cell.value.IsNull() && v == TariffNumber(cell.text)) {
        cell.text = FormatNumber(v, format);
        return;
    }
    cell.Take(v, format);
}

void SetHeldNumber(GridNumber& cell, const std::string& text)
{
    const double v = TariffNumber(text);
    // A null value counts as unchanged only for blank text, so typing 0 into a null cell stores a
    // 0 and marks the change.
    const bool same = cell.value.IsNull() ? Trim(text).empty() : cell.value.IsNumber() && cell.value.ToDouble() == v;
    if (!same) {
        cell.value = dao::Value(v);
        cell.changed = true;
    }
    cell.text = text;
}

void SaveSupplierRecord(dao::Recordset& rs, const char* idField, const char* nameField, int id,
                        const std::string& name, bool nameChanged, const GridNumber* values,
                        const char* const* fields, size_t count)
{
    rs.Seek("=", {id});
    const bool found = !rs.NoMatch();
    if (Trim(name).empty()) {
        if (found) rs.Delete();
        return;
    }
    bool changed = nameChanged;
    for (size_t i = 0; i < count; ++i) changed = changed || values[i].changed;
    if (found && !changed) return;
    if (found) {
        rs.Edit();
    } else {
        rs.AddNew();
        rs.Set(idField, id);
    }
    if (!found || nameChanged) rs.Set(nameField, Trim(name));
    for (size_t i = 0; i < count; ++i) SetIfWritten(rs, fields[i], values[i], !found);
    rs.Update();
}

bool FilledRowsMove(int& col, int& row, int rows, const std::function<bool(int row)>& filled)
{
    if (col < 0 || row < 0) return false;
    // The heading row and rows past the end pass unchanged; only an unfilled row within the grid
    // is redirected.
    if (row < 1 || row > rows || filled(row)) return true;
    // The target row is itself unfilled, so the scan stops there at the latest. With rows 1 and 2
    // filled, a move to column 3 of row 5 ends in column 1 of row 3.
    int first = 1;
    while (first <= rows && filled(first)) ++first;
    col = 1;
    row = first;
    return true;
}

void CheckCell(int col, int row, int cols, int rows)
{
    if (col < 1 || col > cols || row < 1 || row > rows) throw VrkError(RuntimeError::OutOfRange);
}

}  // namespace vrkm
