#pragma once
// Page templates: rows of the character grid, held as UTF-8 text whose CP932
// bytes are the grid's columns. Rows are written with the byte helpers, so a
// full-width character takes two columns and a byte written into half of one
// survives as that byte.
#include <string>
#include <string_view>
#include <vector>

namespace reporttemplate {

// rows rows of cols half-width blanks.
std::vector<std::string> Blank(int rows, int cols = 180);

// Writes text over grid row `row` (from 1) from byte `byte` (from 1), within
// the row's bytes; a position outside the template raises VrkError.
void Put(std::vector<std::string>& rows, int row, long byte, std::string_view text);
// Writes text at every step-th byte from `from` to `to` (the last start).
void PutEvery(std::vector<std::string>& rows, int row, long from, long to, long step, std::string_view text);

// A border across a 180-column row: left at byte 1, fill at every odd byte
// from 3 to 177, right at 179.
void PutBorder(std::vector<std::string>& rows, int row, std::string_view left, std::string_view fill,
               std::string_view right);

// The numbered rows, one a line: "  1|<row>|". The golden character grid.
std::string DumpTemplate(const std::vector<std::string>& rows);

}  // namespace reporttemplate
