#pragma once
// The report page engine: a page is a grid of text rows and byte columns
// (CP932 bytes, held as UTF-8 text) fitted to the paper within the user's
// margins; rows are printed cell by cell on the current device and their
// box-drawing characters become ruled lines. Coordinates are twips from the
// top-left corner of the printable area. The engine is one module with one
// state, as there is one printer; pages set it up afresh each time.
#include "core/modPrinter.h"
#include "reports/engine/ReportDevice.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace modPrinter {

// Millimetres are taken as 56.7 twips.
inline constexpr double TwipsPerMM = 56.7;

// The report settings the print menu loads before any output.
struct ReportSettings {
    std::string PrintFontName = "ＭＳ ゴシック";
    bool PrintFontBold = false;
    bool PrintFontItalic = false;
    int MarginTopMM = 20;
    int MarginBottomMM = 5;
    int MarginLeftMM = 20;
    int MarginRightMM = 5;
    bool operator==(const ReportSettings&) const = default;
};
ReportSettings& Settings();
// Section "PrintMenu" of the settings file, with the defaults above; bold and
// italic are on for any value but 0.
ReportSettings ReadReportSettings(const std::string& iniFile);

// The grid and its metrics in twips, as the last setup left them.
struct GridMetrics {
    int16_t GridRows = 80;
    int16_t GridCols = 180;
    int16_t RowGapPercent = 0;
    int16_t ColGapPercent = 0;
    int16_t RowHeight = 0;
    int16_t ColWidth = 0;
    int16_t GridTotalHeight = 0;
    int16_t GridTotalWidth = 0;
    int16_t GridTop = 0;
    int16_t GridLeft = 0;
    int16_t GridBottomGap = 0;
    int16_t GridRightGap = 0;
    double CellFontSize = 0;  // points
    int16_t TextOffsetY = 0;
    int16_t TextOffsetX = 0;
    // The four above times the current font scale.
    int16_t CurRowHeight = 0;
    int16_t CurColWidth = 0;
    int16_t CurTextOffsetY = 0;
    int16_t CurTextOffsetX = 0;
};
const GridMetrics& Grid();

// The size a device holds after being asked for `points`: whole twips.
double DeviceFontSize(double points);

// The user's stop, polled before every template row (it lets pending window
// events run first). Setting a new one clears a stop set by the engine.
void SetWatchForm(std::function<bool()> stopRequested);
// True once the user has stopped or the engine has stopped the run.
bool StopStatus();
// Lets pending window events run (the stop button is served there), then
// takes the user's stop: what pages do between their steps.
bool PollStopStatus();
void SetStopStatus(bool stop);

// The page list of the preview: titles and page codes of one kind's pages.
struct PageListEntry {
    std::string Title;
    long Code = 0;
    bool operator==(const PageListEntry&) const = default;
};
std::vector<PageListEntry>& PageList();
inline int PageListCount()
{
    return static_cast<int>(PageList().size());
}

// Grid size and the percentages of a row and column left free by the font.
void SetPageGrid(int rows, int cols, int rowGapPercent, int colGapPercent);
// Fits the grid to the paper. Margins that leave no room for a row or a
// column show "印刷用紙余白が大きすぎます." titled `caption`, set the stop and
// give false. Grid values beyond 16 bits raise the runtime's overflow error.
bool SetupPrintPage(const std::string& caption);
// The current device's page; a page still open is dropped.
PrinterPageMetrics GetPrinterPage();

void StartPage();
// Unless stopped: hands the page on and starts no new one.
void EndPage();
// Stopped: drops the page; else hands it on. Nothing without an open page.
void EndPrint();

// Row and column from 1, in base units whatever the font scale.
void Locate(int row, int col);
// Unless stopped: to the left edge, one current row down.
void NewLine();
// Prints one row at the current position, each character alone at its byte
// column; box-drawing characters rule the row instead. Afterwards the
// position stands at the row's right end on the same line.
void PrintLine(std::string_view text);
// Prints a template from the current position, polling the stop before each
// row, with vertical strokes merged into one line per run.
void PrintTemplate(const std::vector<std::string>& rows, bool withPage);

// Ruling (box-drawing characters to lines).
void MarkLastRow();
void SetKeisenMerge(bool on);
// Rules one row from the current position (the row's top-left).
void DrawKeisen(std::string_view text);

// Scales the font and the current cell metrics; 1 restores the base.
void SetFontScale(double factor);
// A line of width 2 under grid row `row`, n current columns from column col.
void DrawUnderline(int row, int col, int n);

// True for the 32 box-drawing characters, which rule instead of printing.
bool IsKeisenCode(unsigned code);

}  // namespace modPrinter
