#pragma once
// One block of the initial-cost breakdown: the 50 lines of a plan's
// construction type for its main or sub heat-source system in
// "INITIAL.WK"n, as the breakdown editor shows and edits them, with the
// costs the grid does not show carried in a line table, and the store back
// into the 50 records and the construction type's totals.
#include <array>
#include <cstdint>
#include <string>

class InitialUchiwakeBlock {
public:
    static constexpr int Lines = 50;
    static constexpr int ColName = 1, ColKikaku = 2, ColKikakuTani = 3, ColSuuryou = 4, ColSuuryouTani = 5,
                         ColTanka = 6, ColKingaku = 7, ColShiyou = 8, ColCount = 9;
    // The longest text of each column in Shift-JIS bytes (0: not typed into).
    static constexpr int MaxBytes[ColCount] = {0, 40, 10, 10, 5, 4, 12, 0, 80};
    static constexpr const char* kTooLargeText = "金額が12桁を超えるため入力できません。";

    // What a line holds besides its cells.
    struct Hidden {
        double Kingaku = 0;  // quantity x unit price, column 7
        double HoonTosouHi = 0, TekkyoHi = 0, SyuuzenHi = 0;
        int16_t KoushinNensuu = 0;
    };

    // Reads the block of the plan (1-3), construction type (1-10) and system
    // (0 main, 1 sub). A missing file gives an empty block; a file that
    // cannot be read raises VrkError naming it.
    void Read(int plan, int type, int system);
    // Stores the block read: all 50 records, then the type's amount of the
    // system and its total. The file is never created; one that cannot be
    // opened or written raises VrkError naming it, and the block stays.
    void Store() const;
    bool Loaded() const { return plan_ > 0; }
    int Plan() const { return plan_; }
    int Type() const { return type_; }
    int System() const { return system_; }

    // Row 1-50, column 1-8.
    std::string Text(int row, int col) const;
    const Hidden& LineAt(int row) const;
    int LastLine() const { return lastLine_; }
    double Subtotal() const;
    // "##,###,###,###", zero empty.
    static std::string AmountText(double value);

    // The text an edit of the cell starts from (the price without separators).
    std::string BeginEdit(int row, int col) const;
    // Ends an edit with the typed text and returns what the cell keeps: an
    // erased name or a zero quantity keeps its former text, a price is
    // reformatted. A quantity or price that would take the block total or
    // the type's total past 12 digits raises VrkError (kTooLargeText) and
    // changes nothing.
    std::string EndEdit(int row, int col, const std::string& text);

    // Where the active cell may go: Refuse, Accept, or ToName (a new line
    // starts in its name column). A negative row or column is no move.
    enum class Move { Accept, Refuse, ToName };
    Move CheckMove(int col, int row) const;

    bool CanDelete(int row) const { return row >= 1 && lastLine_ >= row; }
    bool CanInsert(int row) const { return row >= 1 && lastLine_ >= row && lastLine_ < Lines; }
    // Removes or opens row r; the rows below move with their hidden costs.
    void DeleteLine(int row);
    void InsertLine(int row);

private:
    struct Row {
        std::array<std::string, ColCount> Cells;
        Hidden Line;
    };
    std::string Path() const;
    double Total(int changedRow, double kingaku) const;

    int plan_ = 0, type_ = 0, system_ = 0;
    std::array<Row, Lines + 1> rows_{};  // 1-50
    int lastLine_ = 0;
    double otherKingaku_ = 0;  // the other system's amount of the type
};
