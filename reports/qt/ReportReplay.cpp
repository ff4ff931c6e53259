/*
 * Draws recorded pages, whose coordinates are in twips, by scaling each coordinate with
 * PixelsPerTwip rather than transforming the painter. ReplayRecording walks the operations in
 * their recorded order, so later ones cover earlier ones, and turns colours, pens and hatches into
 * Qt terms through the helpers above it. Paper and screen share this path and differ in pen widths
 * and in the font used for text. RenderPageImage is the screen's way in, and ToReportImage
 * converts pictures to the form that the Image operation reads back.
 */
#include "reports/qt/ReportReplay.h"

#include "platform/qt/QtMessageService.h"
#include "reports/qt/PaperFonts.h"
#include "reports/qt/QtTextMetrics.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

// A pen width of 1 is one pixel of a nominal 600-dpi printer.
constexpr double kTwipsPerPenPixel = kTwipsPerPrinterPixel;
// Hatch lines stand this far apart, whatever the device.
constexpr double kHatchPitchTwips = 80.0;
// Noto CJK and the Windows faces put the baseline 0.88 em below the top of
// the em box, which is the text's cell.
constexpr double kBaselineEm = 0.88;

QColor ColorOf(long value, const ReplayOptions& o)
{
    const QColor c = ColorFromValue(value);
    if (!o.Monochrome) return c;
    const int g = qGray(c.rgb());
    return QColor(g, g, g);
}

QPen PenOf(const ReportPen& p, const ReplayOptions& o)
{
    if (p.Style == DrawStyle::Invisible) return QPen(Qt::NoPen);
    QPen pen(ColorOf(p.Color, o));
    if (o.Screen) {
        const int width = std::max(1, p.Width);
        // With 2.4 twips to a pen pixel, a width of 10 at zoom 1 is 10 * 2.4 / 15 = 1.6, rounded
        // to 2 pixels; a width of 5 gives 0.8 and is held at 1. Width 0 with the cosmetic flag is
        // Qt's one-pixel line.
        pen.setWidthF(width <= 1 ? 0.0 : std::max(1.0, std::round(width * kTwipsPerPenPixel * o.PixelsPerTwip)));
        pen.setCosmetic(width <= 1);
    } else {
        // Paper keeps the fraction: a width of 1 is 2.4 units on a 1440-dpi PDF.
        pen.setWidthF(std::max(1, p.Width) * kTwipsPerPenPixel * o.PixelsPerTwip);
    }
    switch (p.Style) {
    case DrawStyle::Dash:
        pen.setStyle(Qt::DashLine);
        break;
    case DrawStyle::Dot:
        pen.setStyle(Qt::DotLine);
        break;
    case DrawStyle::DashDot:
        pen.setStyle(Qt::DashDotLine);
        break;
    case DrawStyle::DashDotDot:
        pen.setStyle(Qt::DashDotDotLine);
        break;
    default:
        pen.setStyle(Qt::SolidLine);
        break;
    }
    // Round caps would reach into the gaps of dashed and dotted lines, so those get flat ends.
    pen.setCapStyle(p.Style == DrawStyle::Solid || p.Style == DrawStyle::InsideSolid ? Qt::RoundCap : Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

QRectF Rect(const RecordedOp& op, double k)
{
    // normalized() swaps the corners of a box recorded from right to left or bottom to top, which
    // would otherwise have a negative size.
    return QRectF(QPointF(op.X1 * k, op.Y1 * k), QPointF(op.X2 * k, op.Y2 * k)).normalized();
}

// Pattern brushes are device-pixel patterns and turn to moiré at 1440 dpi:
// hatches are drawn as lines clipped to the box, on a pitch fixed to the page.
void Hatch(QPainter& painter, const QRectF& r, const ReportBrush& brush, const ReplayOptions& o)
{
    ReportPen thin;
    thin.Color = brush.Color;
    painter.save();
    // Diagonals run the box's full height and overshoot its sides; the clip trims them.
    // Intersecting keeps a clip that the painter already has.
    painter.setClipRect(r, Qt::IntersectClip);
    painter.setPen(PenOf(thin, o));
    const double pitch = kHatchPitchTwips * o.PixelsPerTwip;
    const bool horizontal = brush.Hatch == HatchStyle::Horizontal || brush.Hatch == HatchStyle::Cross;
    const bool vertical = brush.Hatch == HatchStyle::Vertical || brush.Hatch == HatchStyle::Cross;
    const bool rising = brush.Hatch == HatchStyle::BackwardDiagonal || brush.Hatch == HatchStyle::DiagonalCross;
    const bool falling = brush.Hatch == HatchStyle::ForwardDiagonal || brush.Hatch == HatchStyle::DiagonalCross;
    // Lines lie on multiples of the pitch counted from the page origin, not from the box, so
    // hatches of adjoining boxes meet. With a pitch of 80, a box whose top is at 100 gets its
    // first line at 160.
    if (horizontal)
        for (double y = std::ceil(r.top() / pitch) * pitch; y <= r.bottom(); y += pitch)
            painter.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    if (vertical)
        for (double x = std::ceil(r.left() / pitch) * pitch; x <= r.right(); x += pitch)
            painter.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
    // Each line joins the top and bottom edges at a constant c. A box from (100, 100) to (300,
    // 200) with a pitch of 80 takes c from 160 to 480; floor starts at or before the first corner,
    // and the clip hides what falls outside.
    if (rising)  // x + y = c
        for (double c = std::floor((r.left() + r.top()) / pitch) * pitch; c <= r.right() + r.bottom(); c += pitch)
            painter.drawLine(QPointF(c - r.top(), r.top()), QPointF(c - r.bottom(), r.bottom()));
    // The same walk with c as the difference, from the bottom left corner to the top right one.
    if (falling)  // x - y = c
        for (double c = std::floor((r.left() - r.bottom()) / pitch) * pitch; c <= r.right() - r.top(); c += pitch)
            painter.drawLine(QPointF(r.top() + c, r.top()), QPointF(r.bottom() + c, r.bottom()));
    painter.restore();
}

}  // namespace

std::shared_ptr<const ReportImage> ToReportImage(const QImage& image)
{
    // ARGB32 has one 32-bit value per pixel with colours not multiplied by alpha, the same format
    // ReplayRecording names when it wraps the array again.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    auto out = std::make_shared<ReportImage>();
    out->Width = argb.width();
    out->Height = argb.height();
    out->Argb.resize(static_cast<size_t>(argb.width()) * static_cast<size_t>(argb.height()));
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const uint32_t*>(argb.constScanLine(y));
        std::copy(line, line + argb.width(), out->Argb.begin() + static_cast<std::ptrdiff_t>(y) * argb.width());
    }
    return out;
}

double ScreenPixelsPerTwip(double zoom)
{
    // At zoom 1 a pixel is 15 twips.
    return zoom * 96.0 / 1440.0;
}

void ReplayRecording(QPainter& painter, const PageRecording& page, const ReplayOptions& o)
{
    const double k = o.PixelsPerTwip;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setBrush(Qt::NoBrush);
    for (const RecordedOp& op : page.Ops) {
        switch (op.kind) {
        case RecordedOp::Kind::Text: {
            // On paper and in a PDF the text must read back as it was written.
            const QFont font = ReportQFont(op.Font, k);
            painter.setFont(o.Screen ? font : PaperFont(font));
            painter.setPen(ColorOf(op.Pen.Color, o));
            // drawText takes the baseline, while the recording holds the top of the text: at 10
            // points the baseline lies 200 * 0.88 = 176 twips below Y1.
            const double baseline = op.Y1 + std::round(op.Font.Size * 20.0) * kBaselineEm;
            painter.drawText(QPointF(op.X1 * k, baseline * k), QString::fromStdString(op.Text));
            break;
        }
        case RecordedOp::Kind::Line:
            painter.setPen(PenOf(op.Pen, o));
            painter.drawLine(QPointF(op.X1 * k, op.Y1 * k), QPointF(op.X2 * k, op.Y2 * k));
            break;
        case RecordedOp::Kind::Box:
            painter.setPen(PenOf(op.Pen, o));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(Rect(op, k));
            break;
        case RecordedOp::Kind::FilledBox:
            // A hatched box gets lines only, so whatever was drawn beneath shows between them.
            if (op.Brush.Hatched)
                Hatch(painter, Rect(op, k), op.Brush, o);
            else
                painter.fillRect(Rect(op, k), ColorOf(op.Brush.Color, o));
            break;
        case RecordedOp::Kind::Image: {
            const ReportImage& img = *op.Image;
            // The image below reads Width * Height values straight from the array, so a picture
            // with fewer is skipped.
            if (img.Width <= 0 || img.Height <= 0 ||
                img.Argb.size() < static_cast<size_t>(img.Width) * static_cast<size_t>(img.Height))
                break;
            // QImage wraps the recorded pixels without copying them; the page outlives this use.
            const QImage image(reinterpret_cast<const uchar*>(img.Argb.data()), img.Width, img.Height,
                               img.Width * 4, QImage::Format_ARGB32);
            painter.drawImage(Rect(op, k), o.Monochrome ? image.convertToFormat(QImage::Format_Grayscale8) : image);
            break;
        }
        }
    }
    painter.restore();
}

QImage RenderPageImage(const PageRecording& page, double zoom)
{
    const double k = ScreenPixelsPerTwip(zoom);
    // Partial pixels round up, and at least one pixel remains, since a painter cannot begin on an
    // empty image.
    QImage image(std::max(1, static_cast<int>(std::ceil(page.Metrics.PrintableWidth * k))),
                 std::max(1, static_cast<int>(std::ceil(page.Metrics.PrintableHeight * k))), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    ReplayOptions o;
    o.PixelsPerTwip = k;
    o.Screen = true;
    ReplayRecording(painter, page, o);
    return image;
}
