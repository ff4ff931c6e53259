/*
 * Converts between window pixels and a drawing measured in millimetres, and places the grid in the
 * visible part. ResizeDrawArea fixes the zoomed size of the whole drawing first, then the canvas,
 * then the bars, and the scroll methods turn the bar values into the view's origin. LayoutGrid
 * works from the finished viewport. The snap interval chosen by SnapInterval feeds the texts, the
 * snapping and the grid, so these agree on one spacing.
 */
#include "design/plans/PlanView.h"

#include "base/NumberText.h"
#include "core/PlanGeometry.h"

#include <algorithm>
#include <cmath>

namespace PlanView {

int16_t ValidGridWidth(int gridWidth)
{
    // The range is tested on the int, before the cast, so a large value cannot wrap into a valid
    // width.
    return static_cast<int16_t>(gridWidth >= 1 && gridWidth <= 100 ? gridWidth : kDefaultGridWidth);
}

double ValidDrawWidth(double drawWidth)
{
    // NaN fails both comparisons and so gives the default too.
    return drawWidth >= 1 && drawWidth <= 200 ? drawWidth : kDefaultDrawWidth;
}

namespace {

// The bar for a virtual length `virt` shown over `shown` pixels.
ScrollBar SizeBar(int32_t virt, int32_t shown, double pixelsPerMm, const ScrollBar& old)
{
    ScrollBar bar;
    // The default bar has Max 0 and Value 0, which puts the origin at 0 when the whole length
    // fits.
    if (virt == shown) return bar;
    bar.Visible = true;
    bar.SmallChange = CLng(2000 * pixelsPerMm);
    bar.LargeChange = CLng(shown / 2.0);
    bar.Max = std::max(virt - shown, 0);
    // Keeps the relative position: 50 of 100 becomes 150 when the new Max is 300. The product is
    // taken in double so that it cannot overflow.
    bar.Value = old.Max != 0 ? CLng(double(bar.Max) * old.Value / old.Max) : 0;
    bar.Value = std::clamp(bar.Value, 0, bar.Max);
    return bar;
}

}  // namespace

void Viewport::ScrollH(int32_t value)
{
    HBar.Value = std::clamp(value, 0, HBar.Max);
    // Needs D above 0, as ResizeDrawArea leaves it; the origin comes from the clamped value, not
    // the one passed in.
    ScaleLeft = HBar.Value / PixelsPerMmX();
}

void Viewport::ScrollV(int32_t value)
{
    VBar.Value = std::clamp(value, 0, VBar.Max);
    ScaleTop = VBar.Value / PixelsPerMmY();
}

Viewport ResizeDrawArea(const WindowMetrics& m, double drawWidth, int16_t scaleIndex, const Viewport& previous)
{
    Viewport v;
    v.DrawWidth = ValidDrawWidth(drawWidth);
    v.ScaleIndex = std::clamp<int16_t>(scaleIndex, 0, 3);
    const double drawHeight = v.DrawHeight();
    const int32_t availW = m.ClientWidth - m.BorderWidth;
    const int32_t availH = m.ClientHeight - m.CanvasTop - m.BorderHeight;
    // The client sizes with the main window maximised: the scale does not
    // follow the window's current size.
    const int32_t maxW = m.ScreenWidth - (m.MainWidth - availW - 2 * m.FrameX);
    // With the default metrics and a 100 m drawing, maxW is 1280 - (1280 - 800 - 8) = 808 and maxH
    // 608. The height for 808 pixels is 571, which fits, so the width decides.
    const int32_t maxH = m.ScreenHeight - (m.MainHeight - availH - 2 * m.FrameY);
    int32_t w = std::max(maxW, 1);
    int32_t h = CLng(w * drawHeight / v.DrawWidth);
    if (maxH < h) {
        h = std::max(maxH, 1);
        w = CLng(h * v.DrawWidth / drawHeight);
    }
    const double zoom = std::pow(2.0, v.ScaleIndex);
    v.D = CLng(zoom * w);
    v.E = CLng(zoom * h);
    // Each bar overlaps the picture's last pixel column or row.
    if (availH < v.E) {
        // The vertical bar takes width, so a drawing that fitted without it may now need the
        // horizontal bar as well. The other branch makes the same test for height.
        if (availW - m.VBarWidth + 1 < v.D) {
            v.Width = availW - m.VBarWidth + 1;
            v.Height = availH - m.HBarHeight + 1;
        } else {
            v.Width = v.D;
            v.Height = availH;
        }
    } else if (availW < v.D) {
        if (availH - m.HBarHeight + 1 < v.E) {
            v.Width = availW - m.VBarWidth + 1;
            v.Height = availH - m.HBarHeight + 1;
        } else {
            v.Width = availW;
            v.Height = v.E;
        }
    } else {
        v.Width = v.D;
        v.Height = v.E;
    }
    // A tiny window can make the sizes negative. D and E are at least 1 here, so the clamp's
    // bounds stay in order.
    v.Width = std::clamp(v.Width, 1, v.D);
    v.Height = std::clamp(v.Height, 1, v.E);
    v.ScaleWidth = v.DrawWidth * 1000 * v.Width / v.D;
    v.ScaleHeight = drawHeight * 1000 * v.Height / v.E;
    v.VBar = SizeBar(v.E, v.Height, v.PixelsPerMmY(), previous.VBar);
    v.HBar = SizeBar(v.D, v.Width, v.PixelsPerMmX(), previous.HBar);
    // Scrolling comes last because it needs the bars' Max and the D and E behind the pixel scale.
    v.ScrollV(v.VBar.Value);
    v.ScrollH(v.HBar.Value);
    return v;
}

int32_t SnapInterval(double pixelsPerMm, int gridWidth, int32_t previous)
{
    if (CLng(500 * pixelsPerMm) >= 8) return 500;
    // At 808 pixels for 100 m, 500 mm measures 4 pixels and 1000 mm 8, so the result is 1000.
    if (CLng(1000 * pixelsPerMm) >= 8) return 1000;
    const int16_t grid = ValidGridWidth(gridWidth);
    for (int m = 1; m <= 100; ++m) {
        const int32_t mm = modCalc::MeterToMilli(double(m * grid));
        if (CLng(mm * pixelsPerMm) >= 8) return mm;
    }
    return previous;
}

std::string GridWidthText(int32_t kenchiKankaku, int gridWidth)
{
    const int16_t grid = ValidGridWidth(gridWidth);
    const double k = kenchiKankaku / 1000.0;
    // The same comparison as in LayoutGrid, so the text follows the lines drawn: interval 10000
    // with grid 5 gives 10, interval 500 gives 5.
    return NumberText(k > grid ? k : grid);
}

std::string KenchiKankakuText(int32_t kenchiKankaku) { return FormatNumber(kenchiKankaku / 1000.0, "0.00"); }

int32_t SnapToGrid(int32_t value, int32_t kenchiKankaku)
{
    if (kenchiKankaku <= 0) return value;
    // At interval 500, 750 is 1.5 steps and goes to 1000; 1250 is 2.5 steps and also goes to 1000.
    return CLng(double(value) / kenchiKankaku) * kenchiKankaku;
}

std::string PointerText(double x, double y, int32_t kenchiKankaku)
{
    return FormatNumber(SnapToGrid(CLng(x), kenchiKankaku) / 1000.0, "0.0") + ", " +
           FormatNumber(SnapToGrid(CLng(y), kenchiKankaku) / 1000.0, "0.0");
}

GridLayout LayoutGrid(const Viewport& v, int32_t kenchiKankaku, int gridWidth)
{
    GridLayout g;
    const int16_t grid = ValidGridWidth(gridWidth);
    const double left = std::floor(v.ScaleLeft), right = std::floor(v.ScaleLeft + v.ScaleWidth);
    const double top = std::floor(v.ScaleTop), bottom = std::floor(v.ScaleTop + v.ScaleHeight);
    // Dots are left out once the interval reaches the grid width, where the lines already mark the
    // snap points.
    if (kenchiKankaku > 0 && kenchiKankaku < grid * 1000) {
        // Starts at the multiple at or before the edge, so the first pixel column can be negative:
        // left 1200 at interval 500 starts at 1000.
        for (double x = std::floor(left / kenchiKankaku) * kenchiKankaku; x <= right; x += kenchiKankaku)
            g.DotColumns.push_back(CLng((x - left) * v.PixelsPerMmX()));
        for (double y = std::floor(top / kenchiKankaku) * kenchiKankaku; y <= bottom; y += kenchiKankaku)
            g.DotRows.push_back(CLng((y - top) * v.PixelsPerMmY()));
    }
    const double k = kenchiKankaku / 1000.0;
    const int32_t d = std::max(k > grid ? CLng(k) : int32_t(grid), 1);
    // Works in whole metres: with d 5 and left 12300 mm the first line is at 10 m, stored as
    // 10000.
    for (double m = d * std::floor(std::floor(left / 1000) / d); m <= std::floor(right / 1000); m += d)
        g.LineX.push_back(modCalc::MeterToMilli(m));
    for (double m = d * std::floor(std::floor(top / 1000) / d); m <= std::floor(bottom / 1000); m += d)
        g.LineY.push_back(modCalc::MeterToMilli(m));
    return g;
}

}  // namespace PlanView
