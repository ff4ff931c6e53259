#include "reports/engine/ReportDevice.h"

PrinterPageMetrics A4PageMetrics()
{
    // 210 x 297 mm at 1440 twips an inch.
    PrinterPageMetrics m;
    m.PaperWidth = m.PrintableWidth = static_cast<float>(210.0 * 1440.0 / 25.4);
    m.PaperHeight = m.PrintableHeight = static_cast<float>(297.0 * 1440.0 / 25.4);
    return m;
}
