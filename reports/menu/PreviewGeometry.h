#pragma once
// Where the preview puts the paper sheet and the printed page in its view:
// fitted and centred, or enlarged 1.2 or 2.4 times with scroll bars and a
// margin of 16 pixels round the sheet. Pixel results are rounded to the
// nearest integer, halves to even.
#include "reports/engine/ReportDevice.h"

// Zoom levels: 0 fitted, 1 1.2 times, 2 2.4 times; the button cycles them.
double PreviewZoomFactor(int zoomLevel);
int NextPreviewZoomLevel(int zoomLevel);

// The screen's twips per pixel across and down.
struct ScreenScale {
    double TwipsPerPixelX = 15;
    double TwipsPerPixelY = 15;
};

struct PreviewSheet {
    int Left = 0, Top = 0, Width = 0, Height = 0;  // the white paper, pixels
    double Kx = 0, Ky = 0;                         // pixels per twip
    int ExtentWidth = 0, ExtentHeight = 0;         // the printable area
    int OriginX = 0, OriginY = 0;                  // its top-left corner
    bool operator==(const PreviewSheet&) const = default;
};

// The sheet in a view of the given size; the scroll positions count only
// when enlarged.
PreviewSheet PreviewSheetFor(const PrinterPageMetrics& page, int zoomLevel, int viewWidth, int viewHeight,
                             int scrollX, int scrollY, const ScreenScale& screen = {});

struct PreviewScroll {
    bool Fitted = true;  // the bars are off and keep their ranges
    int MaxX = 0, MaxY = 0;
    bool EnabledX = false, EnabledY = false;
    int SmallX = 0, LargeX = 0, SmallY = 0, LargeY = 0;
    bool operator==(const PreviewScroll&) const = default;
};

// The scroll ranges of an enlarged view: the sheet and its margins less the view.
PreviewScroll PreviewScrollFor(const PrinterPageMetrics& page, int zoomLevel, int viewWidth, int viewHeight,
                               const ScreenScale& screen = {});

// A bar's position after its maximum changed, at the same relative place;
// 0 when the old maximum was not positive.
int KeepRelativeScroll(int oldPosition, int oldMaximum, int newMaximum);
