// The canvas geometry: sizing and scroll bars, snap interval, palette texts,
// snapping and where the grid falls.
#include "design/plans/PlanView.h"

#include <gtest/gtest.h>

using namespace PlanView;

TEST(PlanView, SnapToGridRoundsHalvesToEven)
{
    struct Case {
        int32_t value, snapped;
    };
    for (const Case c : {Case{1249, 1000}, Case{1250, 1000}, Case{1251, 1500}, Case{1750, 2000}, Case{-1250, -1000},
                         Case{0, 0}})
        EXPECT_EQ(SnapToGrid(c.value, 500), c.snapped) << c.value;
    EXPECT_EQ(SnapToGrid(1234, 0), 1234);  // never a division by 0
    EXPECT_EQ(PointerText(1249.6, 2751, 500), "1.0, 3.0");
}

TEST(PlanView, SnapIntervalAndPaletteTexts)
{
    struct Case {
        double pixelsPerMm;
        int grid;
        int32_t interval;
    };
    for (const Case c : {Case{3 / 500.0, 5, 5000}, Case{3 / 500.0, 1, 2000}, Case{8 / 500.0, 5, 500},
                         Case{7 / 500.0, 5, 1000}, Case{3 / 500.0, 0, 5000}, Case{1e-9, 5, 777}})
        EXPECT_EQ(SnapInterval(c.pixelsPerMm, c.grid, 777), c.interval) << c.pixelsPerMm << " " << c.grid;
    EXPECT_EQ(GridWidthText(10000, 5), "10");
    EXPECT_EQ(KenchiKankakuText(10000), "10.00");
    EXPECT_EQ(GridWidthText(500, 5), "5");
    EXPECT_EQ(KenchiKankakuText(500), "0.50");
}

namespace {
// Without frames: the fitted width is ScreenWidth - (MainWidth - ClientWidth).
WindowMetrics Window(int32_t clientW, int32_t clientH)
{
    WindowMetrics m;
    m.ScreenWidth = 1000;
    m.ScreenHeight = 1000;
    m.FrameX = m.FrameY = 0;
    m.MainWidth = 400 + clientW;   // fitted width 600
    m.MainHeight = 400 + clientH;  // fitted height 600, more than 424 needed
    m.ClientWidth = clientW;
    m.ClientHeight = clientH;
    return m;
}
}  // namespace

TEST(PlanView, ResizeShowsTheBarsItNeeds)
{
    // 600 x 424 pixels fit in a window of 700 x 500.
    Viewport v = ResizeDrawArea(Window(700, 500), 29.7, 0, {});
    EXPECT_EQ(v.D, 600);
    EXPECT_EQ(v.E, 424);
    EXPECT_EQ(v.Width, 600);
    EXPECT_EQ(v.Height, 424);
    EXPECT_FALSE(v.HBar.Visible);
    EXPECT_FALSE(v.VBar.Visible);
    EXPECT_EQ(v.ScaleLeft, 0);
    EXPECT_DOUBLE_EQ(v.ScaleWidth, 29700);
    EXPECT_DOUBLE_EQ(v.ScaleHeight, 21000);

    // Narrower than the canvas, higher than it with the bar: only the horizontal bar.
    v = ResizeDrawArea(Window(500, 500), 29.7, 0, {});
    EXPECT_EQ(v.Width, 500);
    EXPECT_EQ(v.Height, 424);
    EXPECT_TRUE(v.HBar.Visible);
    EXPECT_FALSE(v.VBar.Visible);
    EXPECT_EQ(v.HBar.Max, 100);
    EXPECT_EQ(v.HBar.SmallChange, 40);  // 2000 mm at 600 px for 29.7 m
    EXPECT_EQ(v.HBar.LargeChange, 250);

    // Zoom keeps the relative position: 100 of 400 becomes 250 of 1000.
    Viewport before = ResizeDrawArea(Window(215, 215), 29.7, 0, {});
    ASSERT_EQ(before.HBar.Max, 400);
    before.ScrollH(100);
    const Viewport after = ResizeDrawArea(Window(215, 215), 29.7, 1, before);
    EXPECT_EQ(after.D, 1200);
    EXPECT_EQ(after.HBar.Max, 1000);
    EXPECT_EQ(after.HBar.Value, 250);
    EXPECT_DOUBLE_EQ(after.ScaleLeft, 250 / (1200 / 29700.0));
}

TEST(PlanView, GridDotsAndLinesInTheVisibleAreaOnly)
{
    Viewport v = ResizeDrawArea(Window(700, 500), 29.7, 0, {});  // 600 px for 29.7 m
    v.ScaleWidth = 12000;
    v.ScaleHeight = 6000;
    v.ScaleLeft = 1200;
    v.ScaleTop = 0;
    GridLayout g = LayoutGrid(v, 500, 5);
    ASSERT_EQ(g.DotColumns.size(), 25u);  // 1000 .. 13000 step 500, 1000 before the edge
    EXPECT_EQ(g.DotColumns[1], 6);        // 1500 mm is 300 mm = 6.06 px into the view
    EXPECT_EQ(g.DotRows.size(), 13u);
    EXPECT_EQ(g.LineX, (std::vector<int32_t>{0, 5000, 10000}));
    EXPECT_EQ(g.LineY, (std::vector<int32_t>{0, 5000}));
    g = LayoutGrid(v, 10000, 5);
    EXPECT_TRUE(g.DotColumns.empty());
    EXPECT_EQ(g.LineX, (std::vector<int32_t>{0, 10000}));
    g = LayoutGrid(v, 500, 0);  // a blank grid width reads as 5
    EXPECT_EQ(g.LineY, (std::vector<int32_t>{0, 5000}));
}
