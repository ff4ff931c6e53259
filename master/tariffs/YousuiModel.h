#pragma once
// The water-tariff editor without its window: the base charges (row =
// KihonRyoukinID, 1 to 15) and the volume brackets (rows in the order of
// their volume), each with a water-supply and a sewerage charge; what an edit
// shows, where a move may go, and the load and save of MizuKihonRyoukin and
// MizuJyuuryouRyoukin.
#include "master/base/MasterGridCells.h"

#include <array>
#include <string>
#include <vector>

namespace vrkm {

class YousuiModel {
public:
    static constexpr int kRows = 15;
    static constexpr int kNameBytes = 22;  // the base-charge name of the project's tariff copy
    enum Grid { Kihon = 0, Jyuuryou = 1 };
    static const GridNumberRule& Rule(Grid grid, int col);

    std::string Text(Grid grid, int col, int row) const;
    // The user begins editing: the text the cell is edited as (charges without
    // digit grouping); the text it had is remembered.
    std::string BeginEdit(Grid grid, int col, int row);
    // The user ended the edit: a cleared name or volume gets its old text
    // back; a charge of 0 empties its cell.
    void EndEdit(Grid grid, int col, int row, const std::string& text);
    // Where a move to (col, row) ends: an unfilled row is entered at the first
    // column of the first unfilled row. False: refused.
    bool MoveTarget(Grid grid, int& col, int& row) const;
    // Enter on the last row and column passes to the other grid.
    static bool EnterPasses(int col, int row) { return col == 3 && row == kRows; }

    // Why the volume brackets shown cannot be stored (a volume not above the
    // bracket above it): the next sitting would show them in another order;
    // "" when they can. Refused before the close stores them.
    std::string BracketRefusal() const;

    void Load(dao::Database& copy);
    // Base charges with a name into the record of their number (a row without
    // one is skipped); the brackets shown replace the brackets loaded, so a
    // bracket the grid could not show stays.
    void Save(dao::Database& copy) const;

private:
    struct Row {
        std::string name;  // the base charge's name; unused for brackets
        bool nameChanged = false;
        GridNumber key;  // the bracket's volume; unused for base charges
        GridNumber charge[2];
    };
    Row& At(Grid grid, int row);
    const Row& At(Grid grid, int row) const;
    bool Filled(Grid grid, int row) const;
    void SaveKihon(dao::Database& copy) const;
    void SaveJyuuryou(dao::Database& copy) const;

    std::array<std::array<Row, kRows>, 2> rows_{};
    std::vector<dao::Value> loadedBrackets_;
    std::string atEdit_;
};

}  // namespace vrkm
