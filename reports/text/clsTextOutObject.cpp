/*
 * Keeps the cells in one vector, row after row, and turns them into the text of the file. SetCell
 * and GetCell both go through At, which checks the position and grows the grid, so even reading
 * below the last row adds lines to the file.
 */
#include "reports/text/clsTextOutObject.h"

#include "base/FileIO.h"
#include "base/VrkError.h"
#include "base/cp932.h"

void clsTextOutObject::Init(long rows, long cols)
{
    if (rows < 0 || cols < 0) throw VrkError(RuntimeError::OutOfRange);
    separator_ = "\t";
    maxCol_ = cols;
    maxRow_ = 0;
    // Resizing keeps existing cells, so without this the old texts would turn up in the new grid.
    cells_.clear();
    SetMaxRow(rows);
}

void clsTextOutObject::SetMaxRow(long rows)
{
    if (rows < 0) throw VrkError(RuntimeError::OutOfRange);
    // Rows are added and cut at the end, so the remaining cells keep their places as long as
    // maxCol_ is unchanged.
    cells_.resize(size_t(rows) * size_t(maxCol_));
    maxRow_ = rows;
}

void clsTextOutObject::EnsureRow(long row)
{
    if (row > maxRow_) SetMaxRow(row);
}

// The reference holds until the grid next grows, which can move the cells.
std::string& clsTextOutObject::At(long row, long col)
{
    if (row < 1 || col < 1 || col > maxCol_) throw VrkError(RuntimeError::OutOfRange);
    EnsureRow(row);
    return cells_[size_t(row - 1) * size_t(maxCol_) + size_t(col - 1)];
}

void clsTextOutObject::SetCell(long row, long col, const std::string& text)
{
    At(row, col) = text;
}

std::string clsTextOutObject::GetCell(long row, long col)
{
    return At(row, col);
}

void clsTextOutObject::Clear()
{
    for (std::string& cell : cells_) cell.clear();
}

std::string clsTextOutObject::FileBytes() const
{
    std::string out;
    std::string line;
    for (long r = 0; r < maxRow_; ++r) {
        line.clear();
        bool any = false;
        for (long c = 0; c < maxCol_; ++c) {
            const std::string& cell = cells_[size_t(r) * size_t(maxCol_) + size_t(c)];
            any = any || !cell.empty();
            line += cell;
            line += separator_;
        }
        // Cells a, empty, b, empty become a, TAB, TAB, b. The loop tests for TAB itself, so
        // separator_ has to stay a TAB.
        if (any) {
            while (!line.empty() && line.back() == '\t') line.pop_back();
            out += cp932::ToSjis(line);
        }
        out += "\r\n";
    }
    return out;
}

void clsTextOutObject::SaveFile(const std::string& path) const
{
    fileio::ReplaceFile(path, FileBytes());
}
