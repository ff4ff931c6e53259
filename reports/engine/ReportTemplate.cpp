#include "reports/engine/ReportTemplate.h"

#include "base/ByteLength.h"
#include "base/VrkError.h"
#include "base/cp932.h"

#include <algorithm>
#include <cstdio>

namespace reporttemplate {

std::vector<std::string> Blank(int rows, int cols)
{
    if (rows < 0 || cols < 0) throw VrkError(RuntimeError::OutOfRange);
    return std::vector<std::string>(static_cast<size_t>(rows), std::string(static_cast<size_t>(cols), ' '));
}

namespace {

// The CP932 length of UTF-8 text, and where its first n bytes end (npos
// when byte n + 1 falls inside a double-byte character).
long SjisLength(std::string_view utf8, long n, size_t* cut)
{
    long b = 0;
    size_t pos = 0;
    *cut = n == 0 ? 0 : std::string_view::npos;
    while (pos < utf8.size()) {
        size_t len = 0;
        b += cp932::CharByteWidth(utf8, pos, &len);
        pos += len;
        if (b == n) *cut = pos;
    }
    return b;
}

// Writes text over the row without converting the whole row, when both ends
// of the bytes written fall between characters; false otherwise.
bool Splice(std::string& row, long byte, std::string_view text)
{
    if (byte < 1) return false;
    size_t unused = 0;
    const long textBytes = SjisLength(text, 0, &unused);
    const long end = byte + textBytes;
    long b = 1;
    size_t pos = 0, from = byte == 1 ? 0 : std::string_view::npos, to = std::string_view::npos;
    if (textBytes == 0) to = from;
    while (pos < row.size() && b < end) {
        size_t len = 0;
        b += cp932::CharByteWidth(row, pos, &len);
        pos += len;
        if (b == byte) from = pos;
        if (b == end) to = pos;
    }
    // Past the row's end, or inside a character.
    if (from == std::string_view::npos || from >= row.size()) return false;
    long n = textBytes;
    if (to == std::string_view::npos) {
        if (b > end || pos < row.size()) return false;
        n = b - byte;  // the row ends first: the text is cut there
        to = pos;
    }
    size_t cut = text.size();
    if (n < textBytes) {
        SjisLength(text, n, &cut);
        if (cut == std::string_view::npos) return false;
    }
    row.replace(from, to - from, text.substr(0, cut));
    return true;
}

}  // namespace

void Put(std::vector<std::string>& rows, int row, long byte, std::string_view text)
{
    if (row < 1 || row > static_cast<int>(rows.size())) throw VrkError(RuntimeError::OutOfRange);
    std::string& r = rows[static_cast<size_t>(row - 1)];
    // Pages write hundreds of texts a page: most land between characters.
    if (!Splice(r, byte, text)) MidBReplace(r, byte, text);
}

void PutEvery(std::vector<std::string>& rows, int row, long from, long to, long step, std::string_view text)
{
    if (step <= 0) throw VrkError(RuntimeError::InvalidArgument);
    for (long b = from; b <= to; b += step) Put(rows, row, b, text);
}

void PutBorder(std::vector<std::string>& rows, int row, std::string_view left, std::string_view fill,
               std::string_view right)
{
    Put(rows, row, 1, left);
    PutEvery(rows, row, 3, 177, 2, fill);
    Put(rows, row, 179, right);
}

std::string DumpTemplate(const std::vector<std::string>& rows)
{
    std::string out;
    for (size_t i = 0; i < rows.size(); ++i) {
        char number[32];
        std::snprintf(number, sizeof number, "%3zu|", i + 1);
        out += number + rows[i] + "|\n";
    }
    return out;
}

}  // namespace reporttemplate
