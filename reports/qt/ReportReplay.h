#pragma once
// Recorded pages replayed onto any QPainter: a PDF writer at 1440 dpi with
// no transform, a printer, or an image for the screen at a zoom.
#include "reports/engine/PageRecording.h"

#include <QImage>

#include <memory>

class QPainter;

struct ReplayOptions {
    // Device units per twip: 1 on a 1440-dpi PDF, resolution / 1440 on a printer.
    double PixelsPerTwip = 1.0;
    // On the screen a pen of width 1 is one pixel at any zoom and wider pens
    // are whole pixels; on paper a width counts pixels of a 600-dpi printer.
    bool Screen = false;
    // A monochrome printer gets grey for every colour.
    bool Monochrome = false;
};

// Draws the page with its origin at the painter's origin (the printable area's corner).
void ReplayRecording(QPainter& painter, const PageRecording& page, const ReplayOptions& options);

// A picture for a page (a diagram drawn with Qt) as the engine holds it.
std::shared_ptr<const ReportImage> ToReportImage(const QImage& image);

// The screen's pixels per twip at a zoom (1: 96 dpi).
double ScreenPixelsPerTwip(double zoom);

// The printable area of the page as a white image at a zoom, the page drawn on it.
QImage RenderPageImage(const PageRecording& page, double zoom);
