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
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.Size * 20.0 * pixelsPerTwip))));
    f.setUnderline(font.Underline);
    f.setStrikeOut(font.Strikethru);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

double QtTextMetrics::TextWidth(const ReportFont& font, std::string_view utf8)
{
    const QFontMetricsF fm(ReportQFont(font));
    return fm.horizontalAdvance(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

double QtTextMetrics::TextHeight(const ReportFont& font, std::string_view)
{
    return std::round(font.Size * 20.0);
}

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
        twips = 240.0;
        break;
    default:
        unit = QPageLayout::Point;
        break;
    }
    const QRectF full = layout.fullRect(unit);
    const QRectF paint = layout.paintRect(unit);
    PrinterPageMetrics m;
    m.PaperWidth = static_cast<float>(full.width() * twips);
    m.PaperHeight = static_cast<float>(full.height() * twips);
    m.OffsetX = static_cast<float>((paint.left() - full.left()) * twips);
    m.OffsetY = static_cast<float>((paint.top() - full.top()) * twips);
    m.PrintableWidth = static_cast<float>(paint.width() * twips);
    m.PrintableHeight = static_cast<float>(paint.height() * twips);
    return m;
}

PrinterPageMetrics PrinterPageMetricsOf(const QPrinter* printer)
{
    if (!printer || !printer->isValid()) return A4PageMetrics();
    const PrinterPageMetrics m = PageMetricsFromLayout(printer->pageLayout());
    if (m.PrintableWidth <= 0 || m.PrintableHeight <= 0) return A4PageMetrics();
    return m;
}
