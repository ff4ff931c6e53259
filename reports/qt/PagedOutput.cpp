/*
 * Keeps one painter open across a whole run and replays each incoming page onto it. The first Add
 * begins the painter, later ones ask the device for a new page, and Finish ends the document. The
 * first failure is remembered, so further pages are dropped and Finish returns false.
 */
#include "reports/qt/PagedOutput.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>

PagedOutput::PagedOutput(QPdfWriter& pdf, const PrinterPageMetrics& metrics) : device_(pdf)
{
    // At 1440 dpi one device unit is one twip, hence the scale of 1.0 below.
    pdf.setResolution(1440);
    // A standard paper keeps its exact size; a custom one is rounded to points.
    const QSizeF inches(metrics.PaperWidth / 1440.0, metrics.PaperHeight / 1440.0);
    const QPageSize::PageSizeId id = QPageSize::id(inches, QPageSize::Inch, QPageSize::FuzzyMatch);
    const QPageSize size = id == QPageSize::Custom ? QPageSize(inches, QPageSize::Inch) : QPageSize(id);
    pdf.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    options_.PixelsPerTwip = 1.0;
}

PagedOutput::PagedOutput(QPrinter& printer) : device_(printer)
{
    options_.PixelsPerTwip = printer.resolution() / 1440.0;
    options_.Monochrome = printer.colorMode() == QPrinter::GrayScale;
}

PagedOutput::~PagedOutput()
{
    if (painter_.isActive()) painter_.end();
}

PageSink PagedOutput::Sink()
{
    // The sink holds a bare pointer to this object and must not be called after it is gone.
    return [this](PageRecording&& page) { Add(page); };
}

void PagedOutput::Add(const PageRecording& page)
{
    if (failed_) return;
    if (pages_ == 0) {
        // Beginning the painter opens the first page itself, so newPage here would leave a blank
        // sheet in front.
        if (!painter_.begin(&device_)) {
            failed_ = true;
            return;
        }
    } else if (!device_.newPage()) {
        failed_ = true;
        return;
    }
    ReplayRecording(painter_, page, options_);
    ++pages_;
}

bool PagedOutput::Finish()
{
    if (!painter_.isActive()) return false;
    return painter_.end() && !failed_;
}
