/*
 * Draws the floor plan into an off-screen image and copies that to the window. SetViewport sizes
 * the image, and DrawPlanObject fills it in a fixed order: ground, grid, compass, reference lines,
 * plan. The room highlight is inverted into the image itself, while the drag overlay is only
 * remembered and painted on top by Paint or Picture. Painter coordinates are logical pixels; the
 * image holds ratio_ times as many device pixels each way.
 */
#include "design/plans/PlanCanvasQt.h"

#include "base/NumberText.h"
#include "design/plans/clsHeimenzuDrawObject.h"
#include "platform/qt/QtMessageService.h"
#include "platform/qt/VrkFonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace {

// Plain pixels as the system draws them, so a selected text inverts exactly.
QFont PlanQFont(const PlanTextFont& f)
{
    QFont font = VrkFont(f.Name, f.Size, f.Bold, f.Italic);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

QPen MakePen(const QColor& color, const PlanPen& pen)
{
    QPen p(color);
    // Qt draws a pen of width 0 one device pixel wide at any scale, which would look thinner than
    // a width of 1 at a ratio of 2.
    p.setWidth(std::max<int>(pen.Width, 1));
    // Like the system's pens: only a one-pixel pen is dotted, one pixel on and one off.
    if (pen.Style == 2 && pen.Width <= 1) p.setDashPattern({1.0, 1.0});
    // Flat caps keep the dots apart: Qt's default square cap lengthens each dash by half a pen
    // width at both ends and would close the one-pixel gaps.
    p.setCapStyle(pen.Width > 1 ? Qt::RoundCap : Qt::FlatCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

}  // namespace

QColor PlanCanvasQt::ToQColor(PlanColor c) { return ColorFromValue(static_cast<long>(c)); }

// Creates the image at once, at least 1 by 1 pixel, so that text can be measured before the first
// real viewport arrives.
PlanCanvasQt::PlanCanvasQt() { SetViewport(view_); }

void PlanCanvasQt::SetViewport(const PlanView::Viewport& view)
{
    view_ = view;
    // Drawn in the screen's own pixels (two a point at a scale of 2), kept sharp.
    const QSize size(std::max(view.Width, 1), std::max(view.Height, 1));
    // With size and ratio unchanged the old picture stays, still drawn for the old view, until it
    // is redrawn. A view of 400 by 300 at a ratio of 2 gives an image of 800 by 600.
    if (image_.deviceIndependentSize().toSize() != size || image_.devicePixelRatio() != ratio_) {
        image_ = QImage(size * ratio_, QImage::Format_RGB32);
        image_.setDevicePixelRatio(ratio_);
        // A new QImage has undefined pixels until it is filled.
        image_.fill(ToQColor(back_));
    }
    overlayShown_ = false;
}

void PlanCanvasQt::SetDevicePixelRatio(qreal ratio)
{
    // Rounded to a whole number so that a one-pixel line covers whole device pixels: 1.25 becomes
    // 1, 1.5 becomes 2, and anything below 1 becomes 1. The image follows at the next SetViewport.
    ratio_ = ratio >= 1 ? std::round(ratio) : 1;
}

int32_t PlanCanvasQt::PixelX(double mm) const { return CLng(ScaleXToPixels(mm - view_.ScaleLeft)); }
int32_t PlanCanvasQt::PixelY(double mm) const { return CLng(ScaleYToPixels(mm - view_.ScaleTop)); }

double PlanCanvasQt::TextWidth(const PlanTextFont& font, const std::string& text)
{
    // Uses the same font and paint device as DrawTextPixels, so the measured size fits the text as
    // drawn; the division turns pixels into millimetres.
    const QFontMetricsF m(PlanQFont(font), &image_);
    return m.horizontalAdvance(QString::fromStdString(text)) / view_.PixelsPerMmX();
}

double PlanCanvasQt::TextHeight(const PlanTextFont& font, const std::string&)
{
    const QFontMetricsF m(PlanQFont(font), &image_);
    return m.height() / view_.PixelsPerMmY();
}

void PlanCanvasQt::DrawLineMm(double x1, double y1, double x2, double y2, const PlanPen& pen)
{
    QPainter p(&image_);
    p.setPen(MakePen(ToQColor(pen.Color), pen));
    p.drawLine(PixelX(x1), PixelY(y1), PixelX(x2), PixelY(y2));
}

void PlanCanvasQt::FillPolygonPixels(const std::vector<PlanPoint>& points, PlanColor color)
{
    if (points.size() < 2) return;
    QPolygon poly;
    for (PlanPoint pt : points) poly << QPoint(pt.x, pt.y);
    QPainter p(&image_);
    // The outline in the fill colour also covers the polygon's right and lower edge pixels, which
    // Qt's fill alone leaves out.
    p.setPen(QPen(ToQColor(color), 1));
    p.setBrush(ToQColor(color));
    p.drawPolygon(poly);
}

void PlanCanvasQt::DrawTextPixels(int32_t x, int32_t y, const PlanTextFont& font, const std::string& text,
                                  PlanColor fore, PlanColor back)
{
    QPainter p(&image_);
    const QFont f = PlanQFont(font);
    p.setFont(f);
    const QString s = QString::fromStdString(text);
    const QFontMetricsF m(f, &image_);
    const QRectF box(x, y, m.horizontalAdvance(s), m.height());
    p.fillRect(box, ToQColor(back));
    p.setPen(ToQColor(fore));
    // drawText takes the baseline, so the ascent is added to put the top of the text at y.
    p.drawText(QPointF(x, y + m.ascent()), s);
}

// The highlight becomes part of the image. If the picture is redrawn between two calls, the second
// call adds a highlight instead of removing one.
void PlanCanvasQt::ToggleHighlight(const std::vector<PlanPoint>& points)
{
    if (points.size() < 2) return;
    // The hatch and outline as a mask; inverting its pixels twice gives the picture back exactly.
    QImage mask(image_.size(), QImage::Format_ARGB32);
    // With the image's own size and ratio, the mask matches it pixel for pixel.
    mask.setDevicePixelRatio(image_.devicePixelRatio());
    mask.fill(Qt::transparent);
    {
        QPolygon poly;
        for (PlanPoint pt : points) poly << QPoint(pt.x, pt.y);
        QPainter p(&mask);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QBrush(Qt::black, Qt::FDiagPattern));
        p.drawPolygon(poly);
    }
    // Runs over device pixels, so at a ratio of 2 it passes twice the logical width and height.
    for (int y = 0; y < image_.height(); ++y) {
        const QRgb* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        QRgb* d = reinterpret_cast<QRgb*>(image_.scanLine(y));
        // The exclusive-or flips red, green and blue and leaves the top byte alone: 0xFFC0FFFF
        // becomes 0xFF3F0000, and the next call turns it back.
        for (int x = 0; x < image_.width(); ++x)
            if (qAlpha(m[x]) != 0) d[x] ^= 0x00FFFFFFu;
    }
}

// A different overlay replaces the current one directly, with no call needed to hide the old one
// first. The image is not touched, so the change shows at the next Paint or Picture.
void PlanCanvasQt::ToggleOverlay(const PlanOverlay& overlay)
{
    if (overlayShown_ && overlay == overlay_) {
        overlayShown_ = false;
        return;
    }
    overlay_ = overlay;
    overlayShown_ = true;
}

void PlanCanvasQt::PaintOverlay(QPainter& p) const
{
    if (!overlayShown_) return;
    p.save();
    // Inverts what lies under the pen, so the lines show on light and dark ground alike and the
    // pen's colour does not matter.
    p.setCompositionMode(QPainter::RasterOp_NotDestination);
    QPen pen(Qt::black, 1);
    if (overlay_.Dotted) pen.setDashPattern({1.0, 1.0});
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    for (const PlanSegment& s : overlay_.Lines) p.drawLine(PixelX(s.X1), PixelY(s.Y1), PixelX(s.X2), PixelY(s.Y2));
    for (const PlanBox& b : overlay_.Boxes) {
        const int32_t l = PixelX(b.X), t = PixelY(b.Y), r = PixelX(b.X + b.W), bt = PixelY(b.Y + b.H);
        // With a one-pixel pen drawRect covers one pixel more than its width. For l = 10 and r =
        // 30 the width is 19 and the box covers columns 10 to 29. The lower limit of 0 keeps a
        // tiny box from turning inside out.
        p.drawRect(l, t, std::max(r - l - 1, 0), std::max(bt - t - 1, 0));
    }
    p.restore();
}

QImage PlanCanvasQt::Picture() const
{
    // The copy shares its pixels until the painter writes to it, so the overlay does not enter
    // image_.
    QImage out = image_;
    QPainter p(&out);
    PaintOverlay(p);
    return out;
}

void PlanCanvasQt::Paint(QPainter& painter) const
{
    painter.drawImage(0, 0, image_);
    PaintOverlay(painter);
}

void PlanCanvasQt::Clear(PlanColor back)
{
    // Kept because DrawGrid paints the gaps between its dots in this colour and SetViewport fills
    // a new image with it.
    back_ = back;
    image_.fill(ToQColor(back));
    overlayShown_ = false;
}

void PlanCanvasQt::DrawGrid(int32_t kenchiKankaku, int gridWidth, PlanColor gridColor)
{
    const PlanView::GridLayout g = PlanView::LayoutGrid(view_, kenchiKankaku, gridWidth);
    const QColor grid = ToQColor(gridColor);
    QPainter p(&image_);
    if (!g.DotColumns.empty()) {
        // One row of dots, block-copied to every dot row.
        QImage row(int(image_.deviceIndependentSize().width()), 1, QImage::Format_RGB32);
        row.fill(ToQColor(back_));
        for (int32_t x : g.DotColumns)
            if (x >= 0 && x < row.width()) row.setPixelColor(x, 0, grid);
        for (int32_t y : g.DotRows) p.drawImage(0, y, row);
    }
    // In opaque mode the gaps of the dotted lines are painted in the ground colour, which hides
    // grid dots lying under a line.
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(ToQColor(back_));
    p.setPen(MakePen(grid, {gridColor, 2, 1}));
    for (int32_t x : g.LineX)
        p.drawLine(PixelX(x), PixelY(view_.ScaleTop), PixelX(x), PixelY(view_.ScaleTop + view_.ScaleHeight));
    for (int32_t y : g.LineY)
        p.drawLine(PixelX(view_.ScaleLeft), PixelY(y), PixelX(view_.ScaleLeft + view_.ScaleWidth), PixelY(y));
}

const QImage& PlanCanvasQt::CompassStrip()
{
    // Built on the first call and kept for later ones: eight pictures of 40 by 40 pixels side by
    // side, one per orientation.
    static const QImage strip = [] {
        constexpr int kSize = 40;
        QImage img(8 * kSize, kSize, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, false);
        QFont f = VrkFont("ＭＳ Ｐゴシック", 7, true);
        f.setPixelSize(9);
        p.setFont(f);
        for (int k = 0; k < 8; ++k) {
            const QPointF c(k * kSize + 20, 20);
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(c, 12, 12);
            // North turned k × 45° anticlockwise from straight up (y grows downward).
            const double a = std::numbers::pi / 2 + k * std::numbers::pi / 4;
            const QPointF dir(std::cos(a), -std::sin(a));
            // At right angles to dir; three pixels to either side of the centre give the arrowhead
            // a base of six.
            const QPointF side(-dir.y(), dir.x());
            const QPointF tip = c + dir * 12, tail = c - dir * 12;
            p.setBrush(Qt::black);
            p.drawPolygon(QPolygonF{tip, c + side * 3, c - side * 3});
            p.drawLine(c, tail);
            const QPointF n = c + dir * 16.5;
            p.drawText(QRectF(n.x() - 5, n.y() - 5, 10, 10), Qt::AlignCenter, QStringLiteral("N"));
        }
        return img;
    }();
    return strip;
}

void PlanCanvasQt::DrawCompass(int houiId)
{
    if (houiId < 1 || houiId > 8) return;
    const QImage& strip = CompassStrip();
    const int w = strip.width() / 8, h = strip.height();
    QPainter p(&image_);
    // Combining the bits lets the strip's white leave the picture as it is and its black come out
    // black, so the compass needs no mask.
    p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    // The corner is a plan position, so the compass scrolls with the plan, but its size stays 40
    // pixels at any zoom.
    p.drawImage(QPoint(PixelX(1000), PixelY(1000)), strip, QRect((houiId - 1) * w, 0, w, h));
}

// The order matters: Clear wipes the image, the grid paints over its ground, and the plan goes
// last so that its lines lie over the reference model's. A null reference draws none.
void DrawPlanObject(PlanCanvasQt& canvas, const PlanDrawSettings& s, const clsHeimenzuDrawObject& plan,
                    const clsHeimenzuDrawObject* reference)
{
    canvas.Clear(s.BackColor);
    // A grid in the ground colour would be invisible, so choosing that colour turns the grid off.
    if (s.GridColor != s.BackColor) canvas.DrawGrid(s.KenchiKankaku, s.GridWidth, s.GridColor);
    canvas.DrawCompass(s.HouiID);
    if (reference) reference->DrawShituLine(canvas);
    plan.DrawAllObject(canvas);
}
