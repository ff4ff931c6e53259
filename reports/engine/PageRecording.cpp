/*
 * Turns drawing calls into a list of operations that can be replayed later or written out as text.
 * BeginPage starts an empty recording, the drawing calls append to it while it is open, and
 * EndPage moves it to the sink or DropPage discards it. Operations keep their own copy of the pen
 * or font in force when drawn, so a later SetPen or SetFont does not alter them.
 */
#include "reports/engine/PageRecording.h"

#include <cmath>
#include <cstdio>
#include <utility>

// The text metrics are held by reference and must outlive the device.
RecordingDevice::RecordingDevice(const PrinterPageMetrics& page, TextMetrics& metrics, PageSink sink, int colorMode)
    : page_(page), metrics_(metrics), sink_(std::move(sink)), colorMode_(colorMode)
{
}

// The reference points into the Ops vector and is good only until the next operation is added, so
// callers fill in the remaining fields at once.
RecordedOp& RecordingDevice::Add(RecordedOp::Kind kind, double x1, double y1, double x2, double y2)
{
    RecordedOp& op = current_.Ops.emplace_back();
    op.kind = kind;
    op.X1 = x1;
    op.Y1 = y1;
    op.X2 = x2;
    op.Y2 = y2;
    return op;
}

void RecordingDevice::DrawLine(double x1, double y1, double x2, double y2)
{
    if (!open_) return;
    Add(RecordedOp::Kind::Line, x1, y1, x2, y2).Pen = pen_;
}

void RecordingDevice::DrawBox(double x1, double y1, double x2, double y2)
{
    if (!open_) return;
    Add(RecordedOp::Kind::Box, x1, y1, x2, y2).Pen = pen_;
}

void RecordingDevice::FillBox(double x1, double y1, double x2, double y2, const ReportBrush& brush)
{
    if (!open_) return;
    RecordedOp& op = Add(RecordedOp::Kind::FilledBox, x1, y1, x2, y2);
    op.Brush = brush;
    op.Pen = pen_;
}

void RecordingDevice::DrawText(double x, double y, std::string_view utf8)
{
    // Text has no second corner, so the same point is stored twice. The characters are copied
    // because the caller's view may not outlive the call.
    if (!open_ || utf8.empty()) return;
    RecordedOp& op = Add(RecordedOp::Kind::Text, x, y, x, y);
    op.Text = std::string(utf8);
    op.Font = font_;
    op.Pen = pen_;
}

void RecordingDevice::DrawImage(double x1, double y1, double x2, double y2, std::shared_ptr<const ReportImage> image)
{
    // Refusing a null image here lets DumpRecording read the size of a recorded image without a
    // test.
    if (!open_ || !image) return;
    Add(RecordedOp::Kind::Image, x1, y1, x2, y2).Image = std::move(image);
}

void RecordingDevice::BeginPage()
{
    // A page still open was not finished, so it counts as dropped and does not reach the sink.
    // Font and pen are not reset and carry over to the new page.
    if (open_) DropPage();
    current_ = PageRecording{};
    current_.Metrics = page_;
    current_.ColorMode = colorMode_;
    open_ = true;
}

void RecordingDevice::EndPage()
{
    if (!open_) return;
    // The page is closed, counted and moved out before the sink runs, so a sink that throws or
    // calls back finds no page open. It counts as handed on even when no sink is set.
    open_ = false;
    ++handedOn_;
    PageRecording page = std::move(current_);
    current_ = PageRecording{};
    if (sink_) sink_(std::move(page));
}

void RecordingDevice::DropPage()
{
    if (!open_) return;
    open_ = false;
    ++dropped_;
    current_ = PageRecording{};
}

namespace {

long Twips(double v)
{
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    return std::lround(v);
}

std::string Hex(long color)
{
    char buf[16];
    // The mask keeps the three colour bytes, padded to six digits. Red is the low byte and so
    // comes last: pure red prints as 0000FF.
    std::snprintf(buf, sizeof buf, "%06lX", static_cast<unsigned long>(color) & 0xFFFFFFUL);
    return buf;
}

std::string Corners(const RecordedOp& op)
{
    return std::to_string(Twips(op.X1)) + "," + std::to_string(Twips(op.Y1)) + " " + std::to_string(Twips(op.X2)) +
           "," + std::to_string(Twips(op.Y2));
}

std::string PenText(const ReportPen& pen)
{
    return "w" + std::to_string(pen.Width) + " s" + std::to_string(pen.Style) + " c" + Hex(pen.Color);
}

}  // namespace

// Golden files hold this text, so a change of wording, order or rounding here makes them differ.
std::string DumpRecording(const PageRecording& page)
{
    const PrinterPageMetrics& m = page.Metrics;
    std::string out = "page paper " + std::to_string(Twips(m.PaperWidth)) + "x" + std::to_string(Twips(m.PaperHeight)) +
                      " offset " + std::to_string(Twips(m.OffsetX)) + "," + std::to_string(Twips(m.OffsetY)) +
                      " printable " + std::to_string(Twips(m.PrintableWidth)) + "x" +
                      std::to_string(Twips(m.PrintableHeight)) + " colour " + std::to_string(page.ColorMode) + "\n";
    for (const RecordedOp& op : page.Ops) {
        switch (op.kind) {
        case RecordedOp::Kind::Text:
            // A point is 20 twips, so a 9-point font prints as 180. Styles and colour appear only
            // when set; black text shows no colour.
            out += "text " + std::to_string(Twips(op.X1)) + "," + std::to_string(Twips(op.Y1)) + " \"" + op.Text +
                   "\" font \"" + op.Font.Name + "\" " + std::to_string(Twips(op.Font.Size * 20)) +
                   (op.Font.Bold ? " bold" : "") + (op.Font.Italic ? " italic" : "") +
                   (op.Font.Underline ? " underline" : "") + (op.Font.Strikethru ? " strike" : "") +
                   (op.Pen.Color != 0 ? " c" + Hex(op.Pen.Color) : std::string()) + "\n";
            break;
        case RecordedOp::Kind::Line:
            out += "line " + Corners(op) + " " + PenText(op.Pen) + "\n";
            break;
        case RecordedOp::Kind::Box:
            out += "box " + Corners(op) + " " + PenText(op.Pen) + "\n";
            break;
        case RecordedOp::Kind::FilledBox:
            // Only the brush is written; the pen recorded with a filled box does not show in the
            // dump.
            out += "fill " + Corners(op) +
                   (op.Brush.Hatched ? " hatch " + std::to_string(op.Brush.Hatch) : std::string(" solid")) + " c" +
                   Hex(op.Brush.Color) + "\n";
            break;
        case RecordedOp::Kind::Image:
            out += "image " + Corners(op) + " " + std::to_string(op.Image->Width) + "x" +
                   std::to_string(op.Image->Height) + "\n";
            break;
        }
    }
    return out;
}
