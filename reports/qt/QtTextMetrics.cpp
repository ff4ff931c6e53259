/*
 * Gives the page engine its measurements in twips, from Qt fonts and Qt page rectangles. Text is
 * measured with a font whose pixel size equals its height in twips, so Qt's widths need no
 * conversion, and they are cached by font and text. Page rectangles, whatever their unit, go
 * through FromRects with a factor of twips per unit.
 */
#include "reports/qt/QtTextMetrics.h"

#include "platform/qt/VrkFonts.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPrinter>

#include <algorithm>
#include <cmath>

QFont ReportQFont(const ReportFont& font, double pixelsPerTwip)
{
    QFont f = VrkFont(font.Name, 0, font.Bold, font.Italic);
    // Points times 20 are twips: 10 points give 200 pixels at scale 1, and 83 on a 600-dpi printer
    // (200 * 600 / 1440 = 83.3). The size never drops below one pixel, since Qt rejects a pixel
    // size of zero.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.Size * 20.0 * pixelsPerTwip))));
    f.setUnderline(font.Underline);
    f.setStrikeOut(font.Strikethru);
    // Hinting would fit glyphs to the pixel grid of one size, and widths measured at 1440 dpi
    // would no longer scale to other devices.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

double QtTextMetrics::TextWidth(const ReportFont& font, std::string_view utf8)
{
    auto m = std::find_if(fonts_.begin(), fonts_.end(), [&font](const Measured& e) { return e.Font == font; });
    if (m == fonts_.end()) {
        fonts_.push_back({font, std::make_unique<QFontMetricsF>(ReportQFont(font)), {}});
        // push_back may move the vector's elements, so the iterator is taken afresh.
        m = fonts_.end() - 1;
    }
    const std::string key(utf8);
    const auto known = m->Widths.find(key);
    if (known != m->Widths.end()) return known->second;
    const double width =
        m->Metrics->horizontalAdvance(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    m->Widths.emplace(key, width);
    return width;
}

double QtTextMetrics::TextHeight(const ReportFont& font, std::string_view)
{
    // The height depends on the font size alone, not on the face or the text: 10.5 points give 210
    // twips.
    return std::round(font.Size * 20.0);
}

namespace {

// The metrics of a page whose rectangles are in units of `twips` twips.
PrinterPageMetrics FromRects(const QRectF& paper, const QRectF& page, double twips)
{
    PrinterPageMetrics m;
    m.PaperWidth = static_cast<float>(paper.width() * twips);
    m.PaperHeight = static_cast<float>(paper.height() * twips);
    m.OffsetX = static_cast<float>((page.left() - paper.left()) * twips);
    m.OffsetY = static_cast<float>((page.top() - paper.top()) * twips);
    m.PrintableWidth = static_cast<float>(page.width() * twips);
    m.PrintableHeight = static_cast<float>(page.height() * twips);
    return m;
}

}  // namespace

PrinterPageMetrics PageMetricsFromLayout(const QPageLayout& layout)
{
    // In the layout's own units, which it holds exactly; other units come rounded.
    double twips = 20.0;
    QPageLayout::Unit unit = layout.units();
    switch (unit) {
    case QPageLayout::Millimeter:
        twips = 1440.0 / 25.4;
        break;
    case QPageLayout::Inch:
        twips = 1440.0;
        break;
    case QPageLayout::Pica:
        // A pica is 12 points of 20 twips.
        twips = 240.0;
        break;
    default:
        // Points, and the units without a case of their own, are read as points, which matches the
        // initial factor of 20.
        unit = QPageLayout::Point;
        break;
    }
    return FromRects(layout.fullRect(unit), layout.paintRect(unit), twips);
}

PrinterPageMetrics PrinterPageMetricsOf(const QPrinter* printer)
{
    if (!printer || !printer->isValid() || printer->resolution() <= 0) return A4PageMetrics();
    // The rectangles as the device applies them, in its pixels: a PDF
    // printer, for one, places the printable area on whole points.
    const PrinterPageMetrics m = FromRects(printer->paperRect(QPrinter::DevicePixel),
                                           printer->pageRect(QPrinter::DevicePixel), 1440.0 / printer->resolution());
    // An empty printable area would leave nothing to lay a page out on, so A4 stands in.
    if (m.PrintableWidth <= 0 || m.PrintableHeight <= 0) return A4PageMetrics();
    return m;
}
