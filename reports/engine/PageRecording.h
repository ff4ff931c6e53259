#pragma once
// Pages recorded as lists of drawing operations in twips. Both the printer
// and the preview take recordings: a finished page goes to a sink in page
// order, and a page that is stopped or fails is never handed on.
#include "reports/engine/ReportDevice.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct RecordedOp {
    enum class Kind { Text, Line, Box, FilledBox, Image };
    Kind kind = Kind::Line;
    // Line: the two end points; Box, FilledBox, Image: two corners; Text: the
    // cell's top-left corner in X1, Y1.
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    std::string Text;  // UTF-8, drawn in the colour of Pen
    ReportFont Font;   // Text
    ReportPen Pen;     // Line, Box
    ReportBrush Brush; // FilledBox
    std::shared_ptr<const ReportImage> Image;
};

struct PageRecording {
    PrinterPageMetrics Metrics;
    int ColorMode = 2;
    std::vector<RecordedOp> Ops;
};

using PageSink = std::function<void(PageRecording&&)>;

class RecordingDevice : public ReportDevice {
public:
    // Pages on the given metrics, text measured by metrics, finished pages to sink.
    RecordingDevice(const PrinterPageMetrics& page, TextMetrics& metrics, PageSink sink, int colorMode = 2);

    PrinterPageMetrics PageMetrics() override { return page_; }
    int ColorMode() const override { return colorMode_; }
    void SetFont(const ReportFont& font) override { font_ = font; }
    const ReportFont& Font() const override { return font_; }
    double TextWidth(std::string_view utf8) override { return metrics_.TextWidth(font_, utf8); }
    double TextHeight(std::string_view utf8) override { return metrics_.TextHeight(font_, utf8); }
    void SetPen(const ReportPen& pen) override { pen_ = pen; }
    const ReportPen& Pen() const override { return pen_; }

    void DrawLine(double x1, double y1, double x2, double y2) override;
    void DrawBox(double x1, double y1, double x2, double y2) override;
    void FillBox(double x1, double y1, double x2, double y2, const ReportBrush& brush) override;
    void DrawText(double x, double y, std::string_view utf8) override;
    void DrawImage(double x1, double y1, double x2, double y2, std::shared_ptr<const ReportImage> image) override;

    void BeginPage() override;
    void EndPage() override;
    void DropPage() override;
    bool PageOpen() const override { return open_; }

    // The page being drawn.
    const PageRecording& Current() const { return current_; }
    int PagesHandedOn() const { return handedOn_; }
    int PagesDropped() const { return dropped_; }

private:
    RecordedOp& Add(RecordedOp::Kind kind, double x1, double y1, double x2, double y2);

    PrinterPageMetrics page_;
    TextMetrics& metrics_;
    PageSink sink_;
    int colorMode_;
    ReportFont font_;
    ReportPen pen_;
    bool open_ = false;
    PageRecording current_;
    int handedOn_ = 0;
    int dropped_ = 0;
};

// One line per operation, coordinates in whole twips: the form golden files keep.
std::string DumpRecording(const PageRecording& page);
