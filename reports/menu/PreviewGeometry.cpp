/*
 * Turns a page's metrics in twips and a zoom level into the pixel rectangle of the sheet and the
 * ranges of the scroll bars. Both layout functions branch on PreviewZoomFactor: a factor of 0
 * means fitted, a positive one enlarged. No state is kept between calls, so the caller passes the
 * scroll positions in each time.
 */
#include "reports/menu/PreviewGeometry.h"

#include <cmath>

namespace {

constexpr int kMargin = 16;

// Nearest, halves to even.
int Round(double v)
{
    // nearbyint follows the current rounding mode; in the default one 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(v));
}

}  // namespace

double PreviewZoomFactor(int zoomLevel)
{
    return zoomLevel == 1 ? 1.2 : zoomLevel == 2 ? 2.4 : 0;
}

int NextPreviewZoomLevel(int zoomLevel)
{
    return zoomLevel >= 2 ? 0 : zoomLevel + 1;
}

PreviewSheet PreviewSheetFor(const PrinterPageMetrics& page, int zoomLevel, int viewWidth, int viewHeight,
                             int scrollX, int scrollY, const ScreenScale& screen)
{
    PreviewSheet s;
    const double paperW = page.PaperWidth, paperH = page.PaperHeight;
    // Paper without a size gives the all-zero sheet; the divisions by paperW and paperH below rely
    // on this.
    if (paperW <= 0 || paperH <= 0) return s;
    const double f = PreviewZoomFactor(zoomLevel);
    if (f > 0) {
        // At level 1 and 15 twips per pixel, Kx is 0.08, so paper 11906 twips wide becomes 952
        // pixels.
        s.Kx = f / screen.TwipsPerPixelX;
        s.Ky = f / screen.TwipsPerPixelY;
        s.Width = Round(paperW * s.Kx);
        s.Height = Round(paperH * s.Ky);
        s.Left = kMargin - scrollX;
        s.Top = kMargin - scrollY;
    } else {
        const double availW = viewWidth - kMargin, availH = viewHeight - kMargin;
        const double rw = availW / paperW, rh = availH / paperH;
        // The smaller ratio decides, so that the whole sheet fits. A view of 416 x 616 leaves 400
        // x 600; paper of 10000 x 20000 has ratios 0.04 and 0.03, and the sheet becomes 300 x 600
        // at (58, 8).
        if (rw > rh) {
            s.Width = Round(paperW * rh);
            s.Height = Round(availH);
        } else {
            s.Height = Round(rw * paperH);
            s.Width = Round(availW);
        }
        s.Left = Round((viewWidth - s.Width) / 2.0);
        s.Top = Round((viewHeight - s.Height) / 2.0);
        // Taken back from the rounded size, so that the printable area below matches the sheet in
        // pixels; Kx and Ky can differ slightly.
        s.Kx = s.Width / paperW;
        s.Ky = s.Height / paperH;
    }
    s.ExtentWidth = Round(page.PrintableWidth * s.Kx);
    s.ExtentHeight = Round(page.PrintableHeight * s.Ky);
    s.OriginX = Round(s.Left + page.OffsetX * s.Kx);
    s.OriginY = Round(s.Top + page.OffsetY * s.Ky);
    return s;
}

PreviewScroll PreviewScrollFor(const PrinterPageMetrics& page, int zoomLevel, int viewWidth, int viewHeight,
                               const ScreenScale& screen)
{
    PreviewScroll s;
    const double f = PreviewZoomFactor(zoomLevel);
    if (f <= 0) return s;
    s.Fitted = false;
    s.SmallX = viewWidth / 4;
    s.LargeX = viewWidth / 2;
    s.SmallY = viewHeight / 4;
    s.LargeY = viewHeight / 2;
    // 952.48 pixels of paper plus 32 of margins in a view of 800 give 184. A sheet smaller than
    // the view gives a negative maximum, which leaves the bar disabled.
    s.MaxX = Round(page.PaperWidth * f / screen.TwipsPerPixelX + 2 * kMargin - viewWidth);
    s.MaxY = Round(page.PaperHeight * f / screen.TwipsPerPixelY + 2 * kMargin - viewHeight);
    s.EnabledX = s.MaxX > 0;
    s.EnabledY = s.MaxY > 0;
    return s;
}

int KeepRelativeScroll(int oldPosition, int oldMaximum, int newMaximum)
{
    if (oldMaximum <= 0) return 0;
    // Position 50 of 200 becomes 100 of 400. The product is formed in double, so large values do
    // not overflow an int.
    return Round(static_cast<double>(newMaximum) * oldPosition / oldMaximum);
}
