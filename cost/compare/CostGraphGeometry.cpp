/*
 * Turns the cost series into pixel positions for the comparison graph. A caller takes the maximum
 * of the shown plans first and passes it on as ymax, which scales the value lines and the curves
 * alike. Nothing is stored between calls, so a new scale or size needs a new layout.
 */
#include "cost/compare/CostGraphGeometry.h"

#include "base/NumberText.h"

#include <algorithm>

namespace {

constexpr double kGraphWidthPx = 480;  // the years shown always span this
constexpr double kTopMarginPx = 27;    // between the top and the maximum at full scale
constexpr const char* kValueFormat = "###,###,###,###";

}  // namespace

std::vector<int> CostGraphScaleEntries(int years)
{
    // The last entry is the year count itself, so 20 years give 5, 10, 15, 20 without a second 20.
    std::vector<int> entries;
    if (years <= 0) return entries;
    const int marks = years / 5 + (years % 5 != 0 ? 1 : 0);
    for (int i = 1; i <= marks; ++i) entries.push_back(i == marks ? years : 5 * i);
    return entries;
}

double CostGraphMaximum(const CostHikakuData& series, const std::array<bool, 3>& plans)
{
    // Starting from 0 means that no plan, or only negative values, gives 0, which LayoutCostGraph
    // answers with an undrawn graph.
    double ymax = 0;
    for (std::size_t p = 0; p < 3 && p < series.size(); ++p) {
        if (!plans[p]) continue;
        for (const CostHikakuValue& v : series[p]) ymax = std::max({ymax, v.KishuRuikei, v.KimatsuRuikei});
    }
    return ymax;
}

CostGraphGeometry LayoutCostGraph(const CostHikakuData& series, const std::array<bool, 3>& plans, int years, int scale,
                                  double ymax, int width, int height)
{
    CostGraphGeometry geo;
    if (years <= 0 || ymax <= 0 || scale <= 0) return geo;
    geo.Drawn = true;
    const double H = height;
    geo.PixelsPerYear = float(kGraphWidthPx / scale);
    const double w = geo.PixelsPerYear;
    // The height grows with years / scale. With H 300 and 20 years, scale 20 puts the maximum at
    // 27; scale 10 puts it at 300 - 273 × 2 = -246, hidden, and the half line at 27.
    geo.Top = H - (H - kTopMarginPx) * years / scale;
    const double g = geo.Top;

    geo.Max.Text = FormatNumber(ymax / 1000, kValueFormat);
    geo.Half.Text = FormatNumber(ymax / 2 / 1000, kValueFormat);
    geo.Max.Y = g;
    geo.Max.Shown = g >= 0;
    geo.Half.Y = g + (H - g) / 2;
    geo.Half.Shown = geo.Half.Y >= 0;

    for (int v : CostGraphScaleEntries(years)) {
        const double x = w * v;
        geo.YearMarks.push_back({v, x < width, x});
    }

    // The value ymax falls on g and 0 on the bottom edge; a negative value lands below it.
    auto y = [&](double value) { return g + (1 - value / ymax) * (H - g); };
    for (std::size_t p = 0; p < 3 && p < series.size(); ++p) {
        if (!plans[p]) continue;
        std::vector<CostGraphPoint>& curve = geo.Curves[p];
        const std::vector<CostHikakuValue>& row = series[p];
        // Two points a year: a renewal makes the next start differ from this end at the same x,
        // which draws the vertical step.
        for (std::size_t j = 0; j < row.size() && j < std::size_t(years); ++j) {
            curve.push_back({w * double(j), y(row[j].KishuRuikei)});
            curve.push_back({w * double(j + 1), y(row[j].KimatsuRuikei)});
        }
    }
    return geo;
}

double CostGraphLegendCentre(double legendHeight, int plan)
{
    // With a height of 90, plan 2 is centred at 15 + 30 = 45.
    const double band = legendHeight / 3;
    return band / 2 + (plan - 1) * band;
}
