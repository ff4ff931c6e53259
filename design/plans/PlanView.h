#pragma once
// The plan canvas's geometry without a window: sizing the canvas and its
// scroll bars for the window and zoom step, the viewport in whole
// millimetres, the snap interval, the palette's two texts, snapping, and
// where the grid's dots and lines fall. The editor's window measures the
// sizes it passes in; the Qt canvas draws what these give.
#include <cstdint>
#include <string>
#include <vector>

namespace PlanView {

// Display settings outside their range (a blank or damaged header) are
// taken as these, so no loop runs with step 0 and nothing divides by 0.
constexpr int kDefaultGridWidth = 5;    // m, 1..100
constexpr double kDefaultDrawWidth = 100;  // m, 1..200
int16_t ValidGridWidth(int gridWidth);
double ValidDrawWidth(double drawWidth);
inline double DrawHeightOf(double drawWidth) { return drawWidth * 210 / 297; }

struct ScrollBar {
    bool Visible = false;
    int32_t Value = 0, Max = 0, SmallChange = 1, LargeChange = 1;
};

// What the window measures, all in pixels.
struct WindowMetrics {
    int32_t ScreenWidth = 1280, ScreenHeight = 1024;
    int32_t FrameX = 4, FrameY = 4;              // the sizing frame
    int32_t MainWidth = 1280, MainHeight = 1024; // the main window's outer size
    int32_t ClientWidth = 800, ClientHeight = 600; // the editor's client area
    int32_t CanvasTop = 0;                        // below the tool bar
    int32_t BorderWidth = 0, BorderHeight = 0;    // canvas outer minus client
    int32_t VBarWidth = 16, HBarHeight = 16;
};

struct Viewport {
    double DrawWidth = kDefaultDrawWidth;  // m
    int16_t ScaleIndex = 0;                // zoom step 0..3
    int32_t D = 0, E = 0;                  // the drawing area at this zoom, pixels
    int32_t Width = 0, Height = 0;         // the canvas's client size, pixels
    double ScaleLeft = 0, ScaleTop = 0, ScaleWidth = 0, ScaleHeight = 0;  // mm
    ScrollBar HBar, VBar;

    double DrawHeight() const { return DrawHeightOf(DrawWidth); }
    double PixelsPerMmX() const { return D / (DrawWidth * 1000); }
    double PixelsPerMmY() const { return E / (DrawHeight() * 1000); }
    // A scroll bar's value taken into the view's origin.
    void ScrollH(int32_t value);
    void ScrollV(int32_t value);
};

// Sizes the canvas for the window at a zoom step; the bars of `previous`
// keep their relative position.
Viewport ResizeDrawArea(const WindowMetrics& m, double drawWidth, int16_t scaleIndex, const Viewport& previous);

// 500, 1000 or the first multiple of the grid width that measures at least 8
// pixels; `previous` when none does.
int32_t SnapInterval(double pixelsPerMm, int gridWidth, int32_t previous);
// The palette's texts: the drawn grid lines' interval in m, the snap interval in m.
std::string GridWidthText(int32_t kenchiKankaku, int gridWidth);
std::string KenchiKankakuText(int32_t kenchiKankaku);
// Nearest multiple of the interval (halves to even); an interval of 0 or less leaves the value.
int32_t SnapToGrid(int32_t value, int32_t kenchiKankaku);

// The pointer read-out: the snapped position in metres, "x.x, y.y".
std::string PointerText(double x, double y, int32_t kenchiKankaku);

// Where the grid falls in the visible area.
struct GridLayout {
    std::vector<int32_t> DotColumns;  // pixel columns of the snap dots in one row
    std::vector<int32_t> DotRows;     // pixel rows the dot row is copied to
    std::vector<int32_t> LineX;       // mm of the vertical lines
    std::vector<int32_t> LineY;       // mm of the horizontal lines
};
GridLayout LayoutGrid(const Viewport& v, int32_t kenchiKankaku, int gridWidth);

}  // namespace PlanView
