// The text-export grid: the bytes of the file it writes, its growth, and
// the cells it refuses.
#include "base/FileIO.h"
#include "base/VrkError.h"
#include "reports/text/clsTextOutObject.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Reads without newline translation, so CR LF pairs compare as written. A file that cannot be
// opened gives an empty string and so fails the comparison.
std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(TextOutObject, FileFormat)
{
    struct Case {
        const char* what;
        long rows, cols;
        std::vector<std::tuple<long, long, std::string>> cells;
        std::string bytes;
    };
    // Rows and columns count from 1. In the first case "a" gets no TABs for the empty columns 2 to
    // 4, row 2 is a bare CR LF, and "b" in column 2 gets one TAB for the empty column 1.
    const Case cases[] = {
        {"an empty row is an empty line; empty cells before text keep their TABs", 3, 4,
         {{1, 1, "a"}, {3, 2, "b"}}, "a\r\n\r\n\tb\r\n"},
        {"a TAB ending the last text goes too", 1, 3, {{1, 1, "x\t"}}, "x\r\n"},
        {"a TAB inside a text stays; no quoting", 1, 3, {{1, 1, "\"a\tb\""}, {1, 2, "c"}}, "\"a\tb\"\tc\r\n"},
        {"full-width characters are two Shift-JIS bytes, no byte-order mark", 1, 2, {{1, 2, "部材"}},
         "\t\x95\x94\x8d\xde\r\n"},
        {"no rows, no lines", 0, 5, {}, ""},
        {"a grid of one empty row is one CR LF", 1, 21, {}, "\r\n"},
    };
    for (const Case& c : cases) {
        clsTextOutObject grid;
        grid.Init(c.rows, c.cols);
        for (const auto& [r, col, text] : c.cells) grid.SetCell(r, col, text);
        EXPECT_EQ(grid.FileBytes(), c.bytes) << c.what;
    }
}

TEST(TextOutObject, RowsGrowAndKeepTheirCells)
{
    clsTextOutObject grid;
    grid.Init(80, 20);
    grid.SetCell(80, 20, "last");
    // Row 90 lies past the 80 rows set by Init, so the grid grows; the column count stays at 20.
    grid.SetCell(90, 1, "z");
    EXPECT_EQ(grid.MaxRow(), 90);
    EXPECT_EQ(grid.MaxCol(), 20);
    EXPECT_EQ(grid.GetCell(80, 20), "last");
    std::string expected;
    for (int row = 1; row <= 79; ++row) expected += "\r\n";
    // Nineteen TABs stand for the empty columns 1 to 19 before the text in column 20.
    expected += std::string(19, '\t') + "last\r\n";
    for (int row = 81; row <= 89; ++row) expected += "\r\n";
    expected += "z\r\n";
    EXPECT_EQ(grid.FileBytes(), expected);
    // GetCell and Text grow the grid like SetCell.
    grid.Row = 95;
    grid.Col = 3;
    EXPECT_EQ(grid.Text(), "");
    EXPECT_EQ(grid.MaxRow(), 95);
    // Shrinking keeps the rows that remain.
    grid.SetMaxRow(80);
    EXPECT_EQ(grid.GetCell(80, 20), "last");
    grid.Clear();
    // Reading can itself grow the grid, so this shows that the text is gone, not that row 80 still
    // exists.
    EXPECT_EQ(grid.GetCell(80, 20), "");
}

TEST(TextOutObject, CellsOutsideTheGridAreRefused)
{
    clsTextOutObject grid;
    grid.Init(2, 3);
    // The first pair fixes the element type as long. Column 4 of 3 is refused, whereas a row past
    // the end would grow the grid.
    for (auto [row, col] : {std::pair{0L, 1L}, {1, 0}, {1, 4}, {-1, 2}})
        EXPECT_THROW(grid.SetCell(row, col, "x"), VrkError) << row << "," << col;
    EXPECT_EQ(grid.MaxRow(), 2);
    EXPECT_THROW(grid.Init(-1, 3), VrkError);
}

TEST(TextOutObject, SaveReplacesTheFileAndLeavesNoTemporary)
{
    std::string dir = (std::filesystem::temp_directory_path() / "vrk-textout-XXXXXX").string();
    // mkdtemp replaces the XXXXXX inside dir itself, so path may only be built afterwards.
    ASSERT_TRUE(mkdtemp(dir.data()));
    const std::string path = dir + "/out.TXT";
    clsTextOutObject grid;
    grid.Init(1, 2);
    grid.SetCell(1, 1, "first");
    grid.SaveFile(path);
    grid.SetCell(1, 1, "second");
    grid.SaveFile(path);
    EXPECT_EQ(Bytes(path), "second\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    // A missing folder reaches the caller as a file error.
    EXPECT_THROW(grid.SaveFile(dir + "/missing/out.TXT"), WorkFileError);
    std::filesystem::remove_all(dir);
}

}  // namespace
