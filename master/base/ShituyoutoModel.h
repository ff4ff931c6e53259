#pragma once
// The room-use editor without its window: 100 rows, row = ShituYoutoID, 13
// columns (name, ten numbers, the activity and the load pattern as lists);
// which row may be entered, the key filter and the end of an edit of each
// column, a new use's defaults, and the load and save of table ShituYouto.
#include "master/base/MasterGridCells.h"

#include <array>
#include <string>

namespace vrkm {

class ShituyoutoModel {
public:
    static constexpr int kRows = 100;
    static constexpr int kCols = 13;
    static constexpr int kNameBytes = 20;
    // A project's room keeps the use's number in two bytes.
    static constexpr int kLastNewRow = 99;
    static constexpr long kActivityBytes = 30;
    static constexpr long kPatternBytes = 20;
    enum Column { ColName = 1, ColDensity = 8, ColActivity = 9, ColPattern = 13 };

    static bool IsNumber(int col) { return col >= 2 && col <= 12 && col != ColActivity; }
    static bool IsList(int col) { return col == ColActivity || col == ColPattern; }
    // Number columns only.
    static const GridNumberRule& Rule(int col);
    // The field of a column.
    static const char* Field(int col);

    const GridEntries& Activities() const { return activities_; }
    const GridEntries& Patterns() const { return patterns_; }
    const GridEntries& List(int col) const { return col == ColActivity ? activities_ : patterns_; }

    std::string Text(int row, int col) const;
    // The selected entry of a list cell, -1 when none.
    int Selected(int row, int col) const;
    // The stored code of a list cell its list lacks (GridChoice::Kept).
    long KeptCode(int row, int col) const;
    std::string Name(int row) const;
    int FirstUnnamedRow() const;
    bool CanEnter(int row) const;

    enum class NameEdit { Kept, Renamed, Created, Refused };
    // The user ended the edit of a name. A blank name gives the old one back;
    // a first name fills the row with zeros and the first entries; row 100
    // takes no new name (Refused: the caller shows NewRowRefusedText()).
    NameEdit EndNameEdit(int row, const std::string& text);
    static const char* NewRowRefusedText() { return "室用途は99件まで登録できます。"; }
    // The user ended the edit of a number cell.
    void EndEdit(int row, int col, const std::string& text);
    // The user chose an entry of a list cell.
    void Select(int row, int col, int index);

    // The two lists, then the room uses 1 to 100.
    void Load(dao::Database& copy);
    // Rows 1 to the first unnamed row, each into the record of its number.
    void Save(dao::Database& copy) const;

private:
    struct Row {
        std::string name;
        bool nameChanged = false;
        std::array<GridNumber, 10> numbers;  // columns 2 to 8, 10 to 12
        GridChoice activity, pattern;
    };
    static int NumberSlot(int col);
    const Row& At(int row) const;
    Row& At(int row);
    const GridChoice& ChoiceAt(int row, int col) const;

    GridEntries activities_, patterns_;
    std::array<Row, kRows> rows_{};
};

}  // namespace vrkm
