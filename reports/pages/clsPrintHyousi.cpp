/*
 * Prints the report's cover: a template with the border, the name box and the date line, then the
 * title, project name, author and addressee at double size over it. Template settles the date and
 * throws on one that is not in the calendar, which happens before the page is opened. The font
 * scale belongs to the engine, so it is raised only after the template is printed and lowered
 * again before the underline. A last look at the stop decides whether the document is finished or
 * dropped.
 */
#include "reports/pages/clsPrintHyousi.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/modPrinter.h"
#include "reports/engine/ReportTemplate.h"
#include "reports/engine/modPrinter.h"
#include "reports/engine/modPrinterUtility.h"

namespace {

// The date of the cover: today, or the three typed numbers, which must make a date.
void CoverDate(const PrintChoices& choices, int& year, int& month, int& day)
{
    if (choices.DateMode == 0) {
        // tm counts years from 1900 and months from 0.
        year = choices.Today.tm_year + 1900;
        month = choices.Today.tm_mon + 1;
        day = choices.Today.tm_mday;
        return;
    }
    const double y = Val(choices.DateTexts[0]), m = Val(choices.DateTexts[1]), d = Val(choices.DateTexts[2]);
    // A date the calendar lacks, as the print menu refuses one.
    const char* const bad = "日付が正しくありません。\r\n正しい日付を入力して下さい。";
    // Year and month are checked before DaysInMonth gets them. The casts below cut fractions, so a
    // typed 2.9 counts as 2.
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) throw VrkError(bad);
    year = static_cast<int>(y);
    month = static_cast<int>(m);
    day = static_cast<int>(d);
    // 2023, 2 and 29 pass the ranges above and are refused here, as that February has 28 days.
    if (day > DaysInMonth(year, month)) throw VrkError(bad);
}

// Centred at double size: each byte covers two base columns.
int CentredColumn(const std::string& text)
{
    // With 180 columns, a text of 13 bytes covers 26 and starts at column (180 - 26) / 2 + 1 = 78.
    return static_cast<int>((modPrinter::Grid().GridCols - 2 * GetByteLength(text)) / 2 + 1);
}

void PrintAt(int row, int col, const std::string& text)
{
    modPrinter::Locate(row, col);
    modPrinter::PrintLine(text);
}

}  // namespace

EraYear JapaneseEra(int year, int month, int day)
{
    // As one number the date compares in calendar order, newest era first, so a change of era
    // within a year is kept: 1989-01-07 is 昭和64 and the next day 平成1, 2019-04-30 is 平成31 and the
    // next day 令和1.
    const long ymd = year * 10000L + month * 100L + day;
    if (ymd >= 20190501) return {"令和", year - 2018};
    if (ymd >= 19890108) return {"平成", year - 1988};
    return {"昭和", year - 1925};
}

std::vector<std::string> clsPrintHyousi::Template(const PrintChoices& choices)
{
    using reporttemplate::Put;
    using reporttemplate::PutEvery;
    // The size has to match the grid that PrintPages sets.
    std::vector<std::string> rows = reporttemplate::Blank(65, 180);
    reporttemplate::PutBorder(rows, 1, "┌", "─", "┐");
    for (int r = 2; r <= 64; ++r) {
        Put(rows, r, 1, "│");
        Put(rows, r, 179, "│");
    }
    Put(rows, 25, 38, "┌");
    PutEvery(rows, 25, 40, 56, 2, "─");
    Put(rows, 25, 58, "┬");
    PutEvery(rows, 25, 60, 140, 2, "─");
    Put(rows, 25, 142, "┐");
    for (int r = 26; r <= 31; ++r)
        for (long b : {38L, 58L, 142L}) Put(rows, r, b, "│");
    Put(rows, 32, 38, "└");
    PutEvery(rows, 32, 40, 56, 2, "─");
    Put(rows, 32, 58, "┴");
    PutEvery(rows, 32, 60, 140, 2, "─");
    Put(rows, 32, 142, "┘");
    Put(rows, 50, 77, "平成");
    Put(rows, 50, 87, "年");
    Put(rows, 50, 95, "月");
    Put(rows, 50, 103, "日");
    reporttemplate::PutBorder(rows, 65, "└", "─", "┘");

    int year = 0, month = 0, day = 0;
    CoverDate(choices, year, month, day);
    // The era comes from the date; the fixed "平成" would be wrong since 2019.
    const EraYear era = JapaneseEra(year, month, day);
    Put(rows, 50, 77, era.Name);
    Put(rows, 50, 84, FormatFixed(era.Year % 100, "#0"));
    Put(rows, 50, 92, FormatFixed(month, "#0"));
    Put(rows, 50, 100, FormatFixed(day, "#0"));
    return rows;
}

void clsPrintHyousi::PrintPages(const PrintChoices& choices, long)
{
    // CentredColumn reads the grid's width, so the grid is set before any text is placed.
    modPrinter::SetPageGrid(65, 180, 0, 0);
    const std::vector<std::string> rows = Template(choices);
    modPrinter::SetupPrintPage(choices.Caption);
    modPrinter::StartPage();
    modPrinter::PrintTemplate(rows, false);

    modPrinter::SetFontScale(2);
    const std::string title = "Tellavo計算書";
    PrintAt(16, CentredColumn(title), title);
    PrintAt(28, 43, "件  名");
    PrintAt(28, 61, ReportBukkenName());
    const std::string author = Trim(choices.Author);
    PrintAt(53, CentredColumn(author), author);
    std::string addressee = Trim(choices.Addressee);
    // With no addressee neither the honorific nor the underline is printed; both tests see the
    // same string.
    if (!addressee.empty()) {
        addressee += " 御中";
        PrintAt(5, 10, addressee);
    }
    modPrinter::SetFontScale(1);
    // The scale is 1 again, so the length counts base columns, two for each byte: an addressee of
    // 8 bytes gets 16.
    if (!addressee.empty()) modPrinter::DrawUnderline(6, 10, CInt(2.0 * GetByteLength(addressee)));

    if (modPrinter::PollStopStatus())
        modPrinterUtility::KillDoc();
    else
        modPrinter::EndPrint();
}
