#pragma once
// A grid of text cells written as one tab-separated Shift-JIS file: every
// cell followed by TAB, the TABs at the end of a line that holds text
// removed, lines ended by CR LF. Rows grow as cells below the last row are
// written; the column count is fixed by Init. Cells are counted from 1.
#include <string>
#include <vector>

class clsTextOutObject {
public:
    // rows x cols empty cells, the separator TAB. Negative sizes raise VrkError.
    void Init(long rows, long cols);

    long MaxCol() const { return maxCol_; }
    long MaxRow() const { return maxRow_; }
    // Resizes the rows, keeping the cells of the rows that remain.
    void SetMaxRow(long rows);
    // Grows the grid to row rows when it has fewer.
    void EnsureRow(long row);

    // A column outside 1 to MaxCol or a row below 1 raises VrkError (the
    // runtime's subscript error); a row below MaxRow grows the grid.
    void SetCell(long row, long col, const std::string& text);
    std::string GetCell(long row, long col);

    // The current cell of Text.
    long Row = 0;
    long Col = 0;
    std::string Text() { return GetCell(Row, Col); }
    void SetText(const std::string& text) { SetCell(Row, Col, text); }

    void Clear();

    // The file's bytes, as SaveFile writes them.
    std::string FileBytes() const;
    // Writes the file through a temporary beside it renamed over path, so a
    // failed write leaves an earlier file whole; failures raise WorkFileError.
    void SaveFile(const std::string& path) const;

private:
    std::string& At(long row, long col);

    std::vector<std::string> cells_;  // row by row
    long maxRow_ = 0;
    long maxCol_ = 0;
    std::string separator_ = "\t";
};
