#pragma once
// Text and page metrics of the Qt side for the page engine: text measured
// with the real faces at their pixel size in twips, and the printer's page
// from its layout in place of the printing-offset query.
#include "reports/engine/ReportDevice.h"

#include <QFont>
#include <QFontMetricsF>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class QPageLayout;
class QPrinter;

// The face a report font names (Windows faces resolved to the installed
// ones), at a pixel size of its size in twips times pixelsPerTwip.
QFont ReportQFont(const ReportFont& font, double pixelsPerTwip = 1.0);

class QtTextMetrics : public TextMetrics {
public:
    double TextWidth(const ReportFont& font, std::string_view utf8) override;
    double TextHeight(const ReportFont& font, std::string_view utf8) override;

private:
    // Pages measure a character at a time in one or two fonts: each font's
    // metrics are made once and every text's width is kept.
    struct Measured {
        ReportFont Font;
        std::unique_ptr<QFontMetricsF> Metrics;
        std::unordered_map<std::string, double> Widths;
    };
    std::vector<Measured> fonts_;
};

// Paper, printable area and its offset in twips from a page layout (its
// paint rectangle against its full one).
PrinterPageMetrics PageMetricsFromLayout(const QPageLayout& layout);
// The printer's page as the printer places it; A4 with no offset when there
// is no printer.
PrinterPageMetrics PrinterPageMetricsOf(const QPrinter* printer);
