#pragma once
// The oil-price editor without its window: three oil kinds (row = AburaTypeID)
// with name, heating value and unit price; what an edit shows, where a move
// may go, and the load and save of AburaRyoukin.
#include "master/base/MasterGridCells.h"

#include <array>
#include <string>

namespace vrkm {

class AburaModel {
public:
    static constexpr int kRows = 3;
    static constexpr int kNameBytes = 22;  // the oil name of the project's tariff copy
    // Column 2 heating value, 3 unit price.
    static const GridNumberRule& Rule(int col);

    std::string Text(int col, int row) const;
    // The user begins editing a cell: the text it is edited as (numbers
    // without digit grouping); the text it had is remembered.
    std::string BeginEdit(int col, int row);
    // The user ended the edit: a cleared name gets its old text back, a number
    // of 0 empties its cell.
    void EndEdit(int col, int row, const std::string& text);
    // The cell a move to (col, row) ends on: a row without a name is entered
    // at the name of the first such row. False: the move is refused.
    bool MoveTarget(int& col, int& row) const;

    void Load(dao::Database& copy);
    // Rows with a name into the record of their number; a row without one is
    // skipped. Values the user did not change keep their stored form.
    void Save(dao::Database& copy) const;

private:
    struct Row {
        std::string name;
        bool nameChanged = false;
        GridNumber heat, price;
    };
    Row& At(int row);
    const Row& At(int row) const;
    int FirstUnnamed() const;

    std::array<Row, kRows> rows_{};
    std::string atEdit_;
};

}  // namespace vrkm
