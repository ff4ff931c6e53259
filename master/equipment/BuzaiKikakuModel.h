#pragma once
// The specification and price editor without its window: 100 rows of one
// equipment kind, 19 columns (five specification texts, one or two composite
// prices, three costs, area, rated output and seven consumption rates). Each
// row carries a tag: 0 empty, -1 started here and not saved, n the stored
// specification n. The headers and locks the kind decides, the key filter
// and the end of an edit of each column, inserting and removing rows, and
// the load and save of the kind's BuzaiKikaku records.
#include "master/base/MasterGridCells.h"
#include "master/equipment/EquipmentSession.h"

#include <array>
#include <cstdint>
#include <string>

namespace vrkm {

class BuzaiKikakuModel {
public:
    static constexpr int kRows = 100;
    static constexpr int kCols = 19;
    static constexpr int kTextCols = 5;
    enum Column { ColTanka1 = 6, ColTanka2 = 7, ColLastPrice = 10, ColFirstRate = 11 };
    static constexpr double kMaxPrice = 999999999;
    static constexpr double kMaxRate = 999.99;

    static bool IsText(int col) { return col >= 1 && col <= kTextCols; }
    static bool IsPrice(int col) { return col >= ColTanka1 && col <= ColLastPrice; }
    static bool IsRate(int col) { return col >= ColFirstRate && col <= kCols; }
    // The BuzaiKikaku field of a column.
    static const char* Field(int col);

    // Headers use CR LF between their lines; columns 8 to 19 never change.
    const std::string& Header(int col) const;
    bool Locked(int col) const;
    // The defined size of field Kikaku<col> (text columns only).
    int MaxEditLen(int col) const;

    int Tag(int row) const;
    std::string Text(int row, int col) const;
    EquipmentSession::RowTexts RowTexts(int row) const;

    // A new row is started in column 1 only: the column a move into the row
    // may reach.
    int EnterColumn(int row, int col) const;
    // Filters a typed character of a number cell (key 0 when refused);
    // grouping commas count for nothing.
    static void FilterKey(int col, const TextEditState& edit, int& key);
    // Where `text`, ended in a column of the row, is a figure a keeper's
    // slip would make: ten times or more, or a tenth or less, of the figure
    // the cell held, or out of line with the rows listed beside it in that
    // column (FigureBounds): the question that names the figures before and
    // typed and those beside it, with what entering it anyway does, for the
    // keeper to enter it or keep the cell as it was; empty where it is none.
    std::string OutOfLineQuestion(int row, int col, const std::string& text) const;
    // The user ended the edit of a cell with a changed text. True when other
    // cells of the row were filled (a new row began).
    bool EndEdit(int row, int col, const std::string& text);

    // While row 100 is empty.
    bool CanInsert() const;
    // A blank row above the row; row 100 drops out.
    void Insert(int row);
    // Takes the row out of the grid (an empty row comes in at the bottom).
    // lowered: its specification was deleted from the copy, so the tags
    // above it come one down as the stored numbers did.
    void Remove(int row, bool lowered);

    // The kind's captions, units and prices (secchiIchi decides one or two),
    // then its specifications 1 to 100, each in the row of its number.
    void Load(dao::Database& copy, int32_t buzaiIDL, int secchiIchi);
    // Writes every row with a tag as specification 1, 2, 3 ... in row order,
    // then renumbers the linked materials; tags become the new numbers. The
    // cells of a loaded row the user did not edit keep their stored values.
    void Save(dao::Database& copy, int32_t buzaiIDL);

private:
    static constexpr int kNumbers = kCols - kTextCols;
    // A cell's text as a figure a model is known by (above 0), 0 where none;
    // and a figure as the column shows it, with its unit; the column's caption.
    double FigureOf(int col, const std::string& text) const;
    std::string FigureText(int col, double x, const std::string& text) const;
    std::string Caption(int col) const;
    struct Row {
        int tag = 0;
        std::array<std::string, kTextCols> texts;
        std::array<GridNumber, kNumbers> numbers;  // columns 6 to 19
        // What the row's record holds; a cell the user has not edited is
        // written back as it was, an empty one included.
        bool stored = false;
        std::array<dao::Value, kTextCols> storedTexts;
        std::array<bool, kTextCols> textEdited{};
    };
    Row& At(int row);
    const Row& At(int row) const;
    static void CheckCol(int col);

    std::array<Row, kRows> rows_{};
    std::array<std::string, kCols + 1> headers_{};
    // The specification columns' captions and units, as the headers show them.
    std::array<std::string, kTextCols + 1> captions_{}, units_{};
    std::array<bool, kCols + 1> locked_{};
    std::array<int, kTextCols + 1> maxLen_{};
};

}  // namespace vrkm
