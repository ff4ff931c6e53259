/*
 * Lays a grid of text rows and byte columns over a printable page and draws it through
 * modPrinterUtility. SetPageGrid and Settings feed SetupPrintPage, which works out the cell size,
 * margins, font size and text offsets; StartPage, PrintTemplate or PrintLine with NewLine, and
 * EndPage then use them, and EndPrint finishes the run. PrintLine draws ordinary characters itself
 * and passes rows holding ruling characters on to DrawKeisen, which can gather vertical strokes
 * over several rows. The functions share one EngineState, so setup must come before printing, and
 * a stop set there makes later rows and page ends do nothing.
 */
#include "reports/engine/modPrinter.h"

#include "base/ByteLength.h"
#include "base/VrkError.h"
#include "base/cp932.h"
#include "platform/MessageService.h"
#include "platform/profile.h"
#include "reports/engine/modPrinterUtility.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace modPrinter {

namespace {

// One vertical line being collected in merge mode, per byte column.
struct VerticalRun {
    int16_t X = 0;
    int16_t YStart = 0;
    int16_t YEnd = 0;
    int16_t Width = 0;  // 1 thin, 4 thick, 0 no open line
    // Set by a stroke in the current row and cleared by CloseVerticalRuns, so it is false again
    // when the next row begins.
    bool Touched = false;
};

// PrintLine fills keisenRowHeight, charCentreDx and halfRowHeight for the row being ruled, just
// before DrawKeisen reads them. runs has one entry per grid byte column while merging and is empty
// otherwise.
struct EngineState {
    ReportSettings settings;
    GridMetrics grid;
    std::function<bool()> stopRequested;
    bool stop = false;
    std::vector<PageListEntry> pageList;
    bool keisenMergeOn = false;
    bool lastRowPending = false;
    std::vector<VerticalRun> runs;
    int16_t keisenRowHeight = 0;
    double charCentreDx = 0;
    double halfRowHeight = 0;
    PrinterPageMetrics page;
};

EngineState& S()
{
    static EngineState state;
    return state;
}

// The grid arithmetic is 16-bit, as the page designs assume; a value beyond
// it is the runtime's overflow error, never a wrapped coordinate.
int16_t Integer(double value)
{
    const double r = std::nearbyint(value);  // halves to even
    // Written as a negated range test because NaN fails both comparisons and so raises too.
    if (!(r >= -32768.0 && r <= 32767.0)) throw VrkError(RuntimeError::Overflow);
    return static_cast<int16_t>(r);
}

// Rounds down so that cells multiplied back up do not exceed the space they came from: 56.7 gives
// 56, and -70.4 gives -71.
int16_t IntFloor(double value)
{
    const double r = std::floor(value);
    if (!(r >= -32768.0 && r <= 32767.0)) throw VrkError(RuntimeError::Overflow);
    return static_cast<int16_t>(r);
}

double Divide(double a, double b)
{
    if (b == 0) throw VrkError(RuntimeError::DivisionByZero);
    return a / b;
}

// The CP932 characters of a row: bytes and the code of a double-byte one.
struct SjisChar {
    std::string bytes;
    unsigned code = 0;
};

// Walks from the start because the second byte of a pair can have the value of a lead byte or an
// ASCII character. ─ becomes one entry with bytes 84 9F and code 0x849F; a lead byte with nothing
// after it becomes a one-byte entry, so the byte lengths still add up to the whole row.
std::vector<SjisChar> SplitSjis(std::string_view utf8)
{
    const std::string sjis = cp932::ToSjis(utf8);
    std::vector<SjisChar> chars;
    for (size_t i = 0; i < sjis.size();) {
        const auto b = static_cast<unsigned char>(sjis[i]);
        SjisChar c;
        if (cp932::IsLeadByte(b) && i + 1 < sjis.size()) {
            c.bytes = sjis.substr(i, 2);
            c.code = (b << 8) | static_cast<unsigned char>(sjis[i + 1]);
            i += 2;
        } else {
            c.bytes = sjis.substr(i, 1);
            c.code = b;
            i += 1;
        }
        chars.push_back(std::move(c));
    }
    return chars;
}

// Characters that print nothing: blanks, control bytes, and bytes that are
// no character (half of a split double-byte character).
bool PrintsNothing(const SjisChar& c, const std::string& utf8)
{
    if (c.code == 0x20 || c.code == 0x8140 || c.code < 0x20) return true;
    // Undecodable bytes come back as U+F700 + byte: EF 9C 80 .. EF 9F BF.
    return utf8.size() == 3 && static_cast<unsigned char>(utf8[0]) == 0xEF &&
           static_cast<unsigned char>(utf8[1]) >= 0x9C && static_cast<unsigned char>(utf8[1]) <= 0x9F;
}

enum class Vertical { None, Full, Upper, Lower };

struct KeisenStroke {
    Vertical vertical;
    int width;  // of the vertical stroke
};

// The vertical part of each box-drawing character, 0x849F to 0x84BE.
const KeisenStroke kVertical[32] = {
    {Vertical::None, 1},  {Vertical::Full, 1},  {Vertical::Lower, 1}, {Vertical::Lower, 1},  // ─ │ ┌ ┐
    {Vertical::Upper, 1}, {Vertical::Upper, 1}, {Vertical::Full, 1},  {Vertical::Lower, 1},  // ┘ └ ├ ┬
    {Vertical::Full, 1},  {Vertical::Upper, 1}, {Vertical::Full, 1},  {Vertical::None, 4},   // ┤ ┴ ┼ ━
    {Vertical::Full, 4},  {Vertical::Lower, 4}, {Vertical::Lower, 4}, {Vertical::Upper, 4},  // ┃ ┏ ┓ ┛
    {Vertical::Upper, 4}, {Vertical::Full, 4},  {Vertical::Lower, 4}, {Vertical::Full, 4},   // ┗ ┣ ┳ ┫
    {Vertical::Upper, 4}, {Vertical::Full, 4},  {Vertical::Full, 4},  {Vertical::Lower, 1},  // ┻ ╋ ┠ ┯
    {Vertical::Full, 4},  {Vertical::Upper, 1}, {Vertical::Full, 1},  {Vertical::Full, 1},   // ┨ ┷ ┿ ┝
    {Vertical::Lower, 4}, {Vertical::Full, 1},  {Vertical::Upper, 4}, {Vertical::Full, 4},   // ┰ ┥ ┸ ╂
};

std::vector<unsigned> Codes(std::string_view utf8)
{
    std::vector<unsigned> codes;
    for (const SjisChar& c : SplitSjis(utf8)) codes.push_back(c.code);
    return codes;
}

bool In(const std::vector<unsigned>& list, unsigned code)
{
    return std::find(list.begin(), list.end(), code) != list.end();
}

// Position from 1 of code in list, 0 when absent.
int PositionIn(const std::vector<unsigned>& list, unsigned code)
{
    const auto it = std::find(list.begin(), list.end(), code);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin()) + 1;
}

void Stroke(int width, double x1, double y1, double x2, double y2)
{
    modPrinterUtility::SetDrawWidth(width);
    modPrinterUtility::DrawLine(x1, y1, x2, y2);
}

// Draws every open vertical run that the row just printed did not continue.
void CloseVerticalRuns()
{
    EngineState& s = S();
    for (VerticalRun& run : s.runs) {
        if (run.Width == 0) continue;
        // A run touched by this row stays open for the next one, with its mark cleared. On the
        // last row nothing can continue it, so touched runs are drawn as well.
        if (!s.lastRowPending && run.Touched) {
            run.Touched = false;
        } else {
            Stroke(run.Width, run.X, run.YStart, run.X, run.YEnd);
            run.Width = 0;
            run.Touched = false;
        }
    }
    s.lastRowPending = false;
}

// Places the grid along one axis: the free paper is shared in the ratio of
// the margins before and after it; equal margins (both 0 among them) split
// it in half. The unprintable strips are taken off the shares.
void Recentre(double paper, double printable, double offset, int16_t total, int before, int after, int16_t& start,
              int16_t& gap)
{
    // With paper 16838, printable 16000, offset 400, total 14000 and margins 20 and 5, free is
    // 2838 and the far share 567.6; the far unprintable strip is 438, so gap is 129 and start is
    // 1871.
    const double free = paper - total;
    const double share = before == after || before + after == 0 ? free / 2 : free / (before + after) * after;
    gap = std::max<int16_t>(0, IntFloor(share - (paper - printable - offset)));
    start = Integer(printable - total - gap);
    // Happens when the near share is smaller than the near unprintable strip; the grid then begins
    // at the printable edge and the gap takes all the rest.
    if (start < 0) {
        start = 0;
        gap = Integer(printable - total);
    }
}

// BeginPage in modPrinterUtility builds the page's font from the same settings and size; the two
// must stay alike, or the text offsets measured with this font no longer fit what is printed.
ReportFont CellFont(double points)
{
    const ReportSettings& set = S().settings;
    ReportFont font;
    font.Name = set.PrintFontName;
    font.Size = DeviceFontSize(points);
    font.Bold = set.PrintFontBold;
    font.Italic = set.PrintFontItalic;
    return font;
}

}  // namespace

ReportSettings& Settings()
{
    return S().settings;
}

ReportSettings ReadReportSettings(const std::string& iniFile)
{
    ReportSettings r;
    r.PrintFontName = GetPrivateProfileString("PrintMenu", "FontName", r.PrintFontName, 256, iniFile);
    r.PrintFontBold = GetPrivateProfileInt("PrintMenu", "FontBold", 0, iniFile) != 0;
    r.PrintFontItalic = GetPrivateProfileInt("PrintMenu", "FontItalic", 0, iniFile) != 0;
    r.MarginTopMM = GetPrivateProfileInt("PrintMenu", "Margin_Top", r.MarginTopMM, iniFile);
    r.MarginBottomMM = GetPrivateProfileInt("PrintMenu", "Margin_Bottom", r.MarginBottomMM, iniFile);
    r.MarginLeftMM = GetPrivateProfileInt("PrintMenu", "Margin_Left", r.MarginLeftMM, iniFile);
    r.MarginRightMM = GetPrivateProfileInt("PrintMenu", "Margin_Right", r.MarginRightMM, iniFile);
    return r;
}

const GridMetrics& Grid()
{
    return S().grid;
}

// A twip is a twentieth of a point: 6.16 points is 123.2 twips, rounded to 123, which gives 6.15.
double DeviceFontSize(double points)
{
    return std::round(points * 20.0) / 20.0;
}

void SetWatchForm(std::function<bool()> stopRequested)
{
    S().stopRequested = std::move(stopRequested);
    S().stop = false;
}

bool StopStatus()
{
    return S().stop;
}

// A stop is sticky: once set, the callback is not asked again and the answer stays true until
// SetStopStatus(false) or SetWatchForm clears it.
bool PollStopStatus()
{
    EngineState& s = S();
    if (!s.stop && s.stopRequested && s.stopRequested()) s.stop = true;
    return s.stop;
}

void SetStopStatus(bool stop)
{
    S().stop = stop;
}

std::vector<PageListEntry>& PageList()
{
    return S().pageList;
}

void SetPageGrid(int rows, int cols, int rowGapPercent, int colGapPercent)
{
    GridMetrics& g = S().grid;
    g.GridRows = Integer(rows);
    g.GridCols = Integer(cols);
    g.RowGapPercent = Integer(rowGapPercent);
    g.ColGapPercent = Integer(colGapPercent);
}

PrinterPageMetrics GetPrinterPage()
{
    ReportDevice& d = modPrinterUtility::Device();
    if (d.PageOpen()) d.DropPage();
    S().page = d.PageMetrics();
    return S().page;
}

bool SetupPrintPage(const std::string& caption)
{
    EngineState& s = S();
    const PrinterPageMetrics m = GetPrinterPage();
    modPrinterUtility::ClearMetaDC();
    GridMetrics& g = s.grid;
    const ReportSettings& set = s.settings;
    const double offsetX = m.OffsetX, offsetY = m.OffsetY;
    const double paperW = m.PaperWidth, paperH = m.PaperHeight;
    const double printW = m.PrintableWidth, printH = m.PrintableHeight;
    // The scales of the printable area are 16-bit too.
    Integer(printW);
    Integer(printH);

    // First margins from the paper's edges, less the unprintable strips.
    g.GridTop = std::max<int16_t>(0, Integer(set.MarginTopMM * TwipsPerMM - offsetY));
    // A margin narrower than the strip the printer cannot reach gives 0: 5 mm is 283.5 twips, and
    // with a strip of 438 the difference is negative.
    g.GridBottomGap = std::max<int16_t>(0, Integer(set.MarginBottomMM * TwipsPerMM - ((paperH - offsetY) - printH)));
    g.GridLeft = std::max<int16_t>(0, Integer(set.MarginLeftMM * TwipsPerMM - offsetX));
    g.GridRightGap = std::max<int16_t>(0, Integer(set.MarginRightMM * TwipsPerMM - ((paperW - offsetX) - printW)));

    g.RowHeight = IntFloor(Divide(printH - g.GridTop - g.GridBottomGap, g.GridRows + 1));
    // One cell more than the grid has is fitted in, which leaves a spare column. For 180 columns,
    // 10266 twips divided by 181 is 56.7, so a column is 56 wide and the total below is 10136.
    g.ColWidth = IntFloor(Divide(printW - g.GridLeft - g.GridRightGap, g.GridCols + 1));
    if (g.RowHeight <= 0 || g.ColWidth <= 0) {
        MsgBox("印刷用紙余白が大きすぎます.", vb::vbOKOnly + vb::vbCritical, caption);
        s.stop = true;
        return false;
    }
    g.GridTotalHeight = Integer(static_cast<double>(g.RowHeight) * (g.GridRows + 1));
    g.GridTotalWidth = Integer(static_cast<double>(g.ColWidth) * (g.GridCols + 1));

    Recentre(paperH, printH, offsetY, g.GridTotalHeight, set.MarginTopMM, set.MarginBottomMM, g.GridTop,
             g.GridBottomGap);
    Recentre(paperW, printW, offsetX, g.GridTotalWidth, set.MarginLeftMM, set.MarginRightMM, g.GridLeft,
             g.GridRightGap);

    // A full-width character spans two columns.
    const double h = (g.RowHeight - g.RowHeight * g.RowGapPercent / 100.0) * 72 / 1440 * 1.1;
    // Twips become points by 72 / 1440, and 10 percent is added. With no gap percentages, a row of
    // 180 gives 9.9 points and two columns of 56 give 6.16; the smaller is taken, so the tighter
    // direction decides.
    const double w = (g.ColWidth - g.ColWidth * g.ColGapPercent / 100.0) * 72 / 1440 * 2 * 1.1;
    g.CellFontSize = h < w ? h : w;

    // Offsets measured with the cell font the page will print in.
    ReportDevice& d = modPrinterUtility::Device();
    const ReportFont previous = d.Font();
    d.SetFont(CellFont(g.CellFontSize));
    const double textHeight = d.TextHeight("f");
    const double textWidth = d.TextWidth("W");
    d.SetFont(previous);
    g.TextOffsetY = textHeight < g.RowHeight ? Integer((g.RowHeight - textHeight) / 2) : 0;
    g.TextOffsetX = textWidth < g.ColWidth ? Integer((g.ColWidth - textWidth) / 2) : 0;

    g.CurRowHeight = g.RowHeight;
    g.CurColWidth = g.ColWidth;
    g.CurTextOffsetY = g.TextOffsetY;
    g.CurTextOffsetX = g.TextOffsetX;
    s.keisenMergeOn = false;
    s.lastRowPending = false;
    s.runs.clear();
    return true;
}

void StartPage()
{
    modPrinterUtility::BeginPage();
    modPrinterUtility::SetCurrentPosition(S().grid.GridLeft, S().grid.GridTop);
}

void EndPage()
{
    if (!StopStatus()) modPrinterUtility::NewPage();
}

void EndPrint()
{
    if (StopStatus())
        modPrinterUtility::KillDoc();
    else
        modPrinterUtility::EndDoc();
}

void Locate(int row, int col)
{
    const GridMetrics& g = S().grid;
    modPrinterUtility::SetCurrentPosition(Integer(g.GridLeft + (col - 1.0) * g.ColWidth),
                                          Integer(g.GridTop + (row - 1.0) * g.RowHeight));
}

void NewLine()
{
    if (StopStatus()) return;
    modPrinterUtility::SetCurrentPosition(S().grid.GridLeft,
                                          modPrinterUtility::CurrentY() + S().grid.CurRowHeight);
}

// Text and rules take two passes: the loop draws the ordinary characters and notes whether a
// ruling character was met, then DrawKeisen walks the whole row again for the lines. Both count
// bytes, so they agree on the columns.
void PrintLine(std::string_view text)
{
    EngineState& s = S();
    if (s.stop) return;
    const GridMetrics& g = s.grid;
    const double x0 = modPrinterUtility::CurrentX();
    const double y0 = modPrinterUtility::CurrentY();
    const double y = y0 + g.CurTextOffsetY;
    ReportDevice& d = modPrinterUtility::Device();
    const std::vector<SjisChar> chars = SplitSjis(text);
    bool ruled = false;
    long b = 0;
    for (const SjisChar& c : chars) {
        const auto len = static_cast<long>(c.bytes.size());
        if (IsKeisenCode(c.code)) {
            ruled = true;
        } else {
            const std::string utf8 = cp932::FromSjis(c.bytes);
            if (!PrintsNothing(c, utf8)) {
                // A full-width character is two bytes, so it gets twice the offset: at byte 4,
                // with columns of 56 and an offset of 3, it starts 230 from the row's left.
                const double x = x0 + static_cast<double>(g.CurColWidth) * b + len * g.CurTextOffsetX;
                // A character running past the printable area is left out.
                if (x + d.TextWidth(utf8) <= s.page.PrintableWidth && y + d.TextHeight(utf8) <= s.page.PrintableHeight)
                    d.DrawText(x, y, utf8);
            }
        }
        b += len;
    }
    if (ruled) {
        modPrinterUtility::SetCurrentPosition(x0, y0);
        s.keisenRowHeight = g.CurRowHeight;
        // A ruling character is two columns wide, so its centre is one column in.
        s.charCentreDx = g.CurColWidth;
        s.halfRowHeight = g.CurRowHeight / 2.0;
        DrawKeisen(text);
    }
    // Runs even when the row holds no ruling characters, as such a row ends the vertical lines
    // open above it.
    if (s.keisenMergeOn) CloseVerticalRuns();
    modPrinterUtility::SetCurrentPosition(x0 + static_cast<double>(b) * g.CurColWidth, y0);
}

// A stop in the middle leaves open vertical runs undrawn, as SetKeisenMerge(false) discards them;
// with withPage the unfinished page then stays open until EndPrint.
void PrintTemplate(const std::vector<std::string>& rows, bool withPage)
{
    if (withPage) StartPage();
    SetKeisenMerge(true);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (PollStopStatus()) break;
        // Must come before the row is printed: PrintLine closes the runs at its end, and the flag
        // makes that draw those which reach the bottom.
        if (i + 1 == rows.size()) MarkLastRow();
        PrintLine(RTrim(rows[i]));
        NewLine();
    }
    SetKeisenMerge(false);
    if (withPage) EndPage();
}

void MarkLastRow()
{
    S().lastRowPending = true;
}

// Either way the open runs are discarded without being drawn, so merging is switched off only
// after the last row has been marked and printed.
void SetKeisenMerge(bool on)
{
    EngineState& s = S();
    s.runs.assign(on ? static_cast<size_t>(std::max<int16_t>(s.grid.GridCols, 0)) : 0, VerticalRun{});
    s.keisenMergeOn = on;
}

bool IsKeisenCode(unsigned code)
{
    return code >= 0x849F && code <= 0x84BE;
}

// Walks the row once, keeping at most one horizontal run open, so that ┌─┐ gives one horizontal
// stroke rather than three. With columns of 60 and the row at 0, ┌ opens the run at its centre,
// 60, ─ continues it, and ┐ at 240 ends it at its own centre, 300. Vertical parts are drawn at
// once, or gathered in runs while merging.
void DrawKeisen(std::string_view text)
{
    static const std::vector<unsigned> thinGoesOn = Codes("─┬┰┴┸┼╂");
    static const std::vector<unsigned> thickGoesOn = Codes("━┯┳┷┻┿╋");
    static const std::vector<unsigned> thinEndsAtCentre = Codes("┐┘┤┨");
    static const std::vector<unsigned> thickEndsAtCentre = Codes("┓┛┥┫");
    // The order matters: positions 1 to 7 start a thin run at the left edge, 8 to 14 a thick one,
    // 15 to 18 a thin run at the centre and 19 to 22 a thick one there.
    static const std::vector<unsigned> starts = Codes("─┬┰┴┸┼╂━┯┳┷┻┿╋┌└├┠┏┗┝┣");

    EngineState& s = S();
    const double x0 = modPrinterUtility::CurrentX();
    const double y0 = modPrinterUtility::CurrentY();
    const double colWidth = s.grid.CurColWidth;
    const double yh = y0 + s.halfRowHeight;
    int runWidth = 0;  // open horizontal run: 0 none, 1 thin, 4 thick
    double runStart = 0;

    std::vector<SjisChar> chars = SplitSjis(text);
    chars.push_back(SjisChar{" ", 0x20});  // closes a run that reaches the row's end
    long b = 0;
    for (const SjisChar& c : chars) {
        const double x = x0 + colWidth * b;
        const auto len = static_cast<long>(c.bytes.size());
        if (!IsKeisenCode(c.code)) {
            if (runWidth != 0) Stroke(runWidth, runStart, yh, x, yh);
            runWidth = 0;
            b += len;
            continue;
        }
        // Horizontal part.
        bool goesOn = false;
        if (runWidth == 1) {
            if (In(thinGoesOn, c.code)) {
                goesOn = true;
            } else {
                // A run that meets a character whose left arm has the same weight ends at that
                // character's centre, otherwise at its left edge.
                Stroke(1, runStart, yh, In(thinEndsAtCentre, c.code) ? x + s.charCentreDx : x, yh);
                runWidth = 0;
            }
        } else if (runWidth == 4) {
            if (In(thickGoesOn, c.code)) {
                goesOn = true;
            } else {
                Stroke(4, runStart, yh, In(thickEndsAtCentre, c.code) ? x + s.charCentreDx : x, yh);
                runWidth = 0;
            }
        }
        if (!goesOn) {
            const int p = PositionIn(starts, c.code);
            if (p >= 1 && p <= 7) {
                runWidth = 1;
                runStart = x;
            } else if (p >= 8 && p <= 14) {
                runWidth = 4;
                runStart = x;
            } else if (p >= 15 && p <= 18) {
                runWidth = 1;
                runStart = x + s.charCentreDx;
            } else if (p >= 19) {
                runWidth = 4;
                runStart = x + s.charCentreDx;
            }
        }

        // Vertical part, through the character's centre.
        const KeisenStroke v = kVertical[c.code - 0x849F];
        if (v.vertical != Vertical::None) {
            const double cx = x + s.charCentreDx;
            if (!s.keisenMergeOn) {
                switch (v.vertical) {
                case Vertical::Full:
                    Stroke(v.width, cx, y0, cx, y0 + s.keisenRowHeight);
                    break;
                case Vertical::Upper:
                    Stroke(v.width, cx, y0, cx, y0 + s.halfRowHeight);
                    break;
                case Vertical::Lower:
                    Stroke(v.width, cx, y0 + s.halfRowHeight, cx, y0 + s.halfRowHeight + s.halfRowHeight);
                    break;
                case Vertical::None:
                    break;
                }
            } else if (b >= 0 && b < static_cast<long>(s.runs.size())) {
                // A stroke beyond the grid's columns has no run and is left out.
                VerticalRun& run = s.runs[static_cast<size_t>(b)];
                const auto w = static_cast<int16_t>(v.width);
                const int16_t vx = Integer(cx);
                const int16_t vyMid = Integer(y0 + s.halfRowHeight);
                const int16_t vyEnd = Integer(y0 + s.keisenRowHeight);
                switch (v.vertical) {
                case Vertical::Full:
                    // With the same weight only YEnd moves on; another weight ends the old line at
                    // this row's top and opens a new one there.
                    if (run.Width != w) {
                        if (run.Width != 0) Stroke(run.Width, run.X, run.YStart, run.X, y0);
                        run.X = vx;
                        run.YStart = Integer(y0);
                        run.Width = w;
                    }
                    run.YEnd = vyEnd;
                    run.Touched = true;
                    break;
                case Vertical::Lower:
                    // The upper half of this cell is blank, so a line still open from above stops
                    // at the row's top.
                    if (run.Width != 0) Stroke(run.Width, run.X, run.YStart, run.X, y0);
                    run.X = vx;
                    run.YStart = vyMid;
                    run.YEnd = vyEnd;
                    run.Width = w;
                    run.Touched = true;
                    break;
                case Vertical::Upper:
                    // The line ends in this cell. With rows of 180, ┌ at 1000 opens at 1090, │
                    // below it extends to 1360, and └ draws 1090 to 1450 in one stroke.
                    if (run.Width == w) {
                        Stroke(w, vx, run.YStart, vx, vyMid);
                    } else {
                        if (run.Width != 0) Stroke(run.Width, run.X, run.YStart, run.X, y0);
                        Stroke(w, vx, y0, vx, vyMid);
                    }
                    run.Width = 0;
                    run.Touched = false;
                    break;
                case Vertical::None:
                    break;
                }
            }
        }
        b += len;
    }
}

// Starts from the base values, so factors do not build up: 0.5 and then 1 gives the full size
// again. Integer rounds halves to even, so half of 57 is 28. Without a device only the metrics
// change.
void SetFontScale(double factor)
{
    GridMetrics& g = S().grid;
    if (modPrinterUtility::HasDevice()) {
        ReportDevice& d = modPrinterUtility::Device();
        ReportFont font = d.Font();
        font.Size = DeviceFontSize(g.CellFontSize * factor);
        d.SetFont(font);
    }
    g.CurRowHeight = Integer(factor * g.RowHeight);
    g.CurColWidth = Integer(factor * g.ColWidth);
    g.CurTextOffsetY = Integer(factor * g.TextOffsetY);
    g.CurTextOffsetX = Integer(factor * g.TextOffsetX);
}

void DrawUnderline(int row, int col, int n)
{
    const GridMetrics& g = S().grid;
    const double x = modPrinterUtility::CurrentX();
    const double y = modPrinterUtility::CurrentY();
    // The pen belongs to the device and is shared with the ruling code, so its width and style are
    // put back at the end.
    const int width = modPrinterUtility::DrawWidth();
    const int style = modPrinterUtility::DrawStyle();
    modPrinterUtility::SetDrawWidth(2);
    const double ly = g.GridTop + (row + 1.0) * g.CurRowHeight + 0.1 * g.CurRowHeight;
    modPrinterUtility::DrawLine(g.GridLeft + (col - 1.0) * g.CurColWidth, ly, g.GridLeft + (col + n - 1.0) * g.CurColWidth,
                                ly);
    modPrinterUtility::SetCurrentPosition(x, y);
    modPrinterUtility::SetDrawWidth(width);
    modPrinterUtility::SetDrawStyle(style);
}

}  // namespace modPrinter
