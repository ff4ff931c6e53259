/*
 * Draws the cumulative cost curves of up to three plans on one printed page, with axes, year
 * marks, a maximum line and a legend. PrintPages composes the text pages and loads the figures,
 * then opens the page, draws the graph and prints the framed template over it, followed by pages
 * for the rest of the note. Lines are placed in printer coordinates and text by grid row and
 * column; both depend on the engine's page grid, which has to be set first. The drawing shares the
 * engine's one pen, brush and position, saved on entry and put back on leaving.
 */
#include "reports/pages/clsPrintCostHikakuGraph.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/ProjectFile.h"
#include "core/UnchargedModeLoads.h"
#include "core/clsCalcKeisuu.h"
#include "core/modFileBukken.h"
#include "core/modPrinter.h"
#include "core/records/CostResultRecords.h"
#include "cost/compare/CostGraphGeometry.h"
#include "cost/initial/IncompletePlans.h"
#include "reports/engine/modPrinter.h"
#include "reports/engine/modPrinterUtility.h"
#include "reports/pages/PageRows.h"
#include "reports/pages/PlanPages.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Plans 1 to 3: solid blue, dash-dot green, dotted red.
constexpr int kPlanStyle[3] = {DrawStyle::Solid, DrawStyle::DashDot, DrawStyle::Dot};
// Blue is the high byte and red the low one, so 0xFF0000 is blue and 0x0000FF is red.
constexpr long kPlanColor[3] = {0xFF0000, 0x00FF00, 0x0000FF};
constexpr long kBackground = 0xFFFFFF;

// X0 and Y0 are the graph's lower left corner; y grows down the page, so heights are subtracted
// from Y0. Left and Top are the grid's own corner, from which the legend is placed.
struct Geometry {
    double X0, Y0, W, H, Row, Col;
    double Left, Top;
};

Geometry Measure()
{
    const modPrinter::GridMetrics& g = modPrinter::Grid();
    // The plot area spans columns 20 to 160 and rows 20 to 70 off the grid's corner. The fixed
    // text rows in DrawGraph, 72 for the years and 20 for the maximum, follow from these numbers
    // and have to move with them.
    return {g.GridLeft + 20.0 * g.ColWidth, g.GridTop + 70.0 * g.RowHeight, 140.0 * g.ColWidth,
            50.0 * g.RowHeight,             double(g.RowHeight),           double(g.ColWidth),
            double(g.GridLeft),             double(g.GridTop)};
}

// The text at grid row `row` with its left edge at x.
void PrintAt(int row, double x, const std::string& text)
{
    // Locate supplies the height of the row; its column is then replaced by x, because a year mark
    // need not fall on a whole column.
    modPrinter::Locate(row, 1);
    modPrinterUtility::SetCurrentPosition(x, modPrinterUtility::CurrentY());
    modPrinter::PrintLine(text);
}

// The printer's drawing state, put back as it was when it goes.
class SavedSettings {
public:
    SavedSettings()
        : x_(modPrinterUtility::CurrentX()), y_(modPrinterUtility::CurrentY()), style_(modPrinterUtility::DrawStyle()),
          width_(modPrinterUtility::DrawWidth()), color_(modPrinterUtility::ForeColor()),
          fill_(modPrinterUtility::FillBrush())
    {
    }
    ~SavedSettings()
    {
        // An exception leaving a destructor during unwinding would end the program, so a failing
        // restore is swallowed and the first error goes on to the caller.
        try {
            Restore();
        } catch (...) {
        }
    }
    SavedSettings(const SavedSettings&) = delete;
    SavedSettings& operator=(const SavedSettings&) = delete;

    long ForeColor() const { return color_; }
    void Restore() const
    {
        modPrinterUtility::SetDrawStyle(style_);
        modPrinterUtility::SetDrawWidth(width_);
        modPrinterUtility::SetForeColor(color_);
        modPrinterUtility::SetFillBrush(fill_);
        modPrinterUtility::SetCurrentPosition(x_, y_);
    }

private:
    double x_, y_;
    int style_, width_;
    long color_;
    std::optional<ReportBrush> fill_;
};

// Each year is a segment from its opening total at x(j) to its closing total at x(j + 1); where a
// year opens at another value than the last one closed, the curve takes a vertical step. With 20
// years, the segment for j = 5 starts a quarter of the way along the axis. years and ymax are
// divisors and must be above 0, which LoadGraphData and the test in DrawGraph see to.
void DrawCurve(const Geometry& geo, const std::vector<CostHikakuValue>& values, int years, double ymax, double dy)
{
    auto x = [&](int year) { return geo.X0 + geo.W * year / years; };
    // Rounded down before dy is added, so the second pass lies exactly dy below the first.
    auto y = [&](double v) { return std::floor(geo.Y0 - geo.H * v / ymax) + dy; };
    for (int j = 0; j < years && j < int(values.size()); ++j) {
        const CostHikakuValue& v = values[std::size_t(j)];
        if (j == 0)
            modPrinterUtility::SetCurrentPosition(x(j), y(v.KishuRuikei));
        else
            modPrinterUtility::DrawLineTo(x(j), y(v.KishuRuikei));
        modPrinterUtility::DrawLineTo(x(j + 1), y(v.KimatsuRuikei));
    }
}

}  // namespace

clsPrintCostHikakuGraph::GraphData clsPrintCostHikakuGraph::LoadGraphData()
{
    GraphData data;
    const clsCalcKeisuu keisuu;
    data.Years = CInt(keisuu.GetValue(601));
    if (data.Years < 1) throw VrkError(RuntimeError::DivisionByZero);
    // A missing plan keeps an empty slot, so slot p - 1 belongs to plan p whichever plans exist.
    data.Series.assign(3, {});
    double largestAnnual = 0;
    for (int p = 1; p <= 3; ++p) {
        if (!ExistsPlan(p)) continue;
        data.Plans[std::size_t(p - 1)] = true;
        WorkFileHandle initial(PlanResultFile("INITIAL.WK", p), true, 200);
        WorkFileHandle sougoup(PlanResultFile("SOUGOUP.WK", p), true, SougouPRecord::Length);
        SougouPRecord s;
        GetSougouPRec(sougoup, 1, s);
        largestAnnual = std::max(largestAnnual, s.NenkanGoukei.Value());
        MakeCostHikakuData(initial, sougoup, int16_t(data.Years), int16_t(p), keisuu, data.Series);
    }
    // With 20 years and a largest annual total of 3,000,000 yen the maximum is at least
    // 60,000,000; a series that climbs higher raises it, so the curves stay under the line.
    data.Ymax = std::max(data.Years * largestAnnual, CostGraphMaximum(data.Series, data.Plans));
    return data;
}

namespace {

// The rows over the graph that hold the note: under the frame's top, above
// the maximum's label.
constexpr int kNoteFirst = 8, kNoteLast = 18;

NotedPage MakePage(const PrintChoices& choices)
{
    PageRows t;
    PutPageHeader(t.Rows(), "コスト比較グラフ", ReportHeader().BukkenName.Text(), choices);
    t.Rule(6, {{1, "┌"}, {179, "┐"}});
    for (int r = 7; r <= 78; ++r) t.Marks(r, {1, 179});
    t.Rule(79, {{1, "└"}, {179, "┘"}});
    // Items that do not fit these rows come back as the rest: Pages passes them on to further
    // pages, while Template drops them.
    NoteItems rest = PutRunningCostNote(t, kNoteFirst, kNoteLast);
    return {std::move(t.Rows()), std::move(rest), {}};
}

}  // namespace

std::vector<std::string> clsPrintCostHikakuGraph::Template(const PrintChoices& choices)
{
    return MakePage(choices).Rows;
}

std::vector<std::vector<std::string>> clsPrintCostHikakuGraph::Pages(const PrintChoices& choices)
{
    return NotedPages("コスト比較グラフ", choices, MakePage(choices));
}

void clsPrintCostHikakuGraph::DrawGraph(const GraphData& data, const BukkenHeaderRecord& header)
{
    // Its destructor restores the engine's state on every way out, including an exception half way
    // through the drawing.
    const SavedSettings saved;
    const bool colour = modPrinterUtility::Device().ColorMode() == 2;
    const Geometry geo = Measure();
    const int n = data.Years;

    // Axes, one row above the maximum and two columns past the period.
    modPrinterUtility::SetDrawStyle(DrawStyle::Solid);
    modPrinterUtility::SetDrawWidth(2);
    modPrinterUtility::DrawLineStep(geo.X0, geo.Y0, 0, -(geo.H + geo.Row));
    modPrinterUtility::DrawLineStep(geo.X0, geo.Y0, geo.W + 2 * geo.Col, 0);

    modPrinterUtility::SetDrawWidth(1);
    modPrinterUtility::SetDrawStyle(DrawStyle::Dot);
    modPrinterUtility::DrawLineStep(geo.X0, geo.Y0 - geo.H, geo.W, 0);
    // The end of the period has its own line and label below, so the loop stops at n - 1: 12 years
    // give marks at 0, 5 and 10, then 12年後 at the right edge. Year 0 needs no dotted line, as the
    // axis stands there.
    for (int y = 0; y <= n - 1; y += 5) {
        const double x = geo.X0 + geo.W * y / n;
        if (y > 0) modPrinterUtility::DrawLine(x, geo.Y0 - geo.H, x, geo.Y0);
        PrintAt(72, x, std::to_string(y) + "年");
    }
    modPrinterUtility::DrawLine(geo.X0 + geo.W, geo.Y0 - geo.H, geo.X0 + geo.W, geo.Y0);
    PrintAt(72, geo.X0 + geo.W, std::to_string(n) + "年後");

    // The maximum's label, centred on the height of its line.
    modPrinter::Locate(20, 6);
    modPrinterUtility::SetCurrentPosition(modPrinterUtility::CurrentX(),
                                          modPrinterUtility::CurrentY() + geo.Row / 2);
    modPrinter::PrintLine(FormatFixed(data.Ymax / 1000, "###,###,###") + "千円");

    // The legend box covers the grid beneath it.
    modPrinterUtility::SetDrawStyle(DrawStyle::Solid);
    modPrinterUtility::SetDrawWidth(2);
    // Drawn after the year lines, the filled box hides them; drawn before the curves, it lets them
    // run across it.
    modPrinterUtility::SetFillBrush(ReportBrush{false, 0, kBackground});
    modPrinterUtility::DrawLine(geo.Left + 27 * geo.Col, geo.Top + 23 * geo.Row, geo.Left + 47 * geo.Col,
                                geo.Top + 30 * geo.Row, "B");
    modPrinterUtility::SetDrawWidth(1);

    for (int p = 1; p <= 3; ++p) {
        if (!data.Plans[std::size_t(p - 1)]) continue;
        // Rows 25, 27 and 29, each with the row below kept for the incomplete tag. A missing plan
        // leaves its gap, so the others do not move up.
        const int band = 2 * p + 23;
        const std::string name = ReportPlanName(header, p - 1);
        if (!name.empty()) {
            modPrinter::Locate(band, 30);
            // Eight bytes from column 30 end just where the sample line starts, 37 columns in.
            modPrinter::PrintLine(CutByteLength(name, 8));
        }
        // A plan whose figures have limits the note over the graph says.
        if (HasRunningCostLimits(p)) {
            modPrinter::Locate(band, 28);
            modPrinter::PrintLine(kUnchargedModeMark);
        }
        // A plan priced or charged without a unit: marked under its name.
        if (IsPlanIncomplete(p)) {
            modPrinter::Locate(band + 1, 30);
            modPrinter::PrintLine(kIncompleteTag);
        }
        modPrinterUtility::SetDrawStyle(kPlanStyle[p - 1]);
        if (colour) modPrinterUtility::SetForeColor(kPlanColor[p - 1]);
        const double sx = geo.Left + 37 * geo.Col, sy = geo.Top + (band - 1) * geo.Row + geo.Row / 2;
        // Two passes one printer pixel apart thicken the line while the draw width stays 1.
        for (double dy : {0.0, kTwipsPerPrinterPixel}) modPrinterUtility::DrawLineStep(sx, sy + dy, 8 * geo.Col, 0);
        // Every annual total 0: the frame and labels without curves.
        if (data.Ymax > 0)
            for (double dy : {0.0, kTwipsPerPrinterPixel})
                DrawCurve(geo, data.Series[std::size_t(p - 1)], n, data.Ymax, dy);
        // Without this the next plan's name and marks would print in this plan's colour.
        modPrinterUtility::SetForeColor(saved.ForeColor());
    }
}

void clsPrintCostHikakuGraph::PrintPages(const PrintChoices& choices, long)
{
    modPrinter::SetPageGrid(80, 180, 0, 0);
    std::vector<std::vector<std::string>> pages = Pages(choices);
    // Read before the page opens, so an unreadable plan file or a period below 1 fails with no
    // half-drawn page.
    const GraphData data = LoadGraphData();
    const BukkenHeaderRecord header = ReportHeader();
    modPrinter::SetupPrintPage(choices.Caption);
    modPrinter::StartPage();
    DrawGraph(data, header);
    modPrinter::PrintTemplate(pages.front(), false);
    modPrinter::EndPrint();
    // The first page went out together with the graph; only the note's further pages are left.
    pages.erase(pages.begin());
    PrintPageTemplates(pages, choices);
}
