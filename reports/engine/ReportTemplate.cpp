#include "reports/engine/ReportTemplate.h"

#include "base/ByteLength.h"
#include "base/VrkError.h"

#include <cstdio>

namespace reporttemplate {

std::vector<std::string> Blank(int rows, int cols)
{
    if (rows < 0 || cols < 0) throw VrkError(RuntimeError::OutOfRange);
    return std::vector<std::string>(static_cast<size_t>(rows), std::string(static_cast<size_t>(cols), ' '));
}

void Put(std::vector<std::string>& rows, int row, long byte, std::string_view text)
{
    if (row < 1 || row > static_cast<int>(rows.size())) throw VrkError(RuntimeError::OutOfRange);
    MidBReplace(rows[static_cast<size_t>(row - 1)], byte, text);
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
