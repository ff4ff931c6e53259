#pragma once
// A print run's output: every finished page replayed in order onto one
// printer or PDF document, so a run is one job or one file.
#include "reports/engine/PageRecording.h"
#include "reports/qt/ReportReplay.h"

#include <QPainter>

#include <memory>

class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

class PagedOutput {
public:
    // A PDF writer, set here to 1440 dpi, the page layout of metrics and no margins.
    explicit PagedOutput(QPdfWriter& pdf, const PrinterPageMetrics& metrics = A4PageMetrics());
    // A printer at its own resolution; colours follow its colour mode.
    explicit PagedOutput(QPrinter& printer);
    ~PagedOutput();
    PagedOutput(const PagedOutput&) = delete;
    PagedOutput& operator=(const PagedOutput&) = delete;

    // The sink for a RecordingDevice.
    PageSink Sink();
    void Add(const PageRecording& page);
    // Ends the document; false when it could not be written (or nothing was begun).
    bool Finish();
    int Pages() const { return pages_; }

private:
    QPagedPaintDevice& device_;
    QPainter painter_;
    ReplayOptions options_;
    int pages_ = 0;
    bool failed_ = false;
};
