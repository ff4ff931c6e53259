// Recordings replayed onto images: lines at proportional pixels at any zoom,
// hatches clipped to their box, and the metrics the engine measures with.
#include "reports/qt/QtTextMetrics.h"
#include "reports/qt/ReportReplay.h"

#include <QPageLayout>
#include <QPageSize>

#include <gtest/gtest.h>

namespace {

PageRecording PageWith(std::vector<RecordedOp> ops)
{
    PageRecording page;
    page.Metrics = A4PageMetrics();
    page.Ops = std::move(ops);
    return page;
}

RecordedOp Line(double x1, double y1, double x2, double y2, int width = 1)
{
    RecordedOp op;
    op.kind = RecordedOp::Kind::Line;
    op.X1 = x1;
    op.Y1 = y1;
    op.X2 = x2;
    op.Y2 = y2;
    op.Pen.Width = width;
    return op;
}

// An operation over the square of one to two inches.
RecordedOp OneInchSquare(RecordedOp::Kind kind)
{
    RecordedOp op;
    op.kind = kind;
    op.X1 = op.Y1 = 1440;
    op.X2 = op.Y2 = 2880;
    return op;
}

bool Ink(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 160;
}

// The columns of row y that hold ink.
std::vector<int> InkColumns(const QImage& image, int y)
{
    std::vector<int> xs;
    for (int x = 0; x < image.width(); ++x)
        if (Ink(image, x, y)) xs.push_back(x);
    return xs;
}

TEST(ReplayTest, LineLandsAtProportionalPixelsAtEveryZoom)
{
    // One inch and two inches from the printable area's corner.
    const PageRecording page = PageWith({Line(1440, 1440, 1440, 4320), Line(720, 2880, 4320, 2880, 4)});
    for (const double zoom : {1.0, 2.4}) {
        SCOPED_TRACE(zoom);
        const QImage image = RenderPageImage(page, zoom);
        const double k = zoom * 96 / 1440;
        EXPECT_EQ(image.width(), static_cast<int>(std::ceil(A4PageMetrics().PrintableWidth * k)));
        // The vertical line: one pixel wide whatever the zoom, at 96 x zoom.
        const std::vector<int> xs = InkColumns(image, static_cast<int>(2000 * k));
        ASSERT_FALSE(xs.empty());
        EXPECT_NEAR(xs.front(), 1440 * k, 1.0);
        EXPECT_LE(xs.back() - xs.front(), 1);
        // The thick line at 192 x zoom spans a whole number of pixels.
        int top = -1, bottom = -1;
        for (int y = 0; y < image.height(); ++y)
            if (Ink(image, static_cast<int>(3000 * k), y)) {
                if (top < 0) top = y;
                bottom = y;
            }
        EXPECT_NEAR((top + bottom) / 2.0, 2880 * k, 1.0);
        EXPECT_LE(bottom - top + 1, static_cast<int>(std::round(4 * 2.4 * k)) + 1);
    }
}

TEST(ReplayTest, HatchesStayInsideTheirBox)
{
    for (const int hatch : {HatchStyle::DiagonalCross, HatchStyle::BackwardDiagonal, HatchStyle::Horizontal}) {
        SCOPED_TRACE(hatch);
        RecordedOp box = OneInchSquare(RecordedOp::Kind::FilledBox);
        box.Brush.Hatched = true;
        box.Brush.Hatch = hatch;
        const QImage image = RenderPageImage(PageWith({box}), 2.4);
        const double k = 2.4 * 96 / 1440;
        int inside = 0, outside = 0;
        for (int y = 0; y < static_cast<int>(4320 * k); ++y)
            for (int x = 0; x < static_cast<int>(4320 * k); ++x) {
                if (!Ink(image, x, y)) continue;
                const bool in = x >= 1440 * k - 1 && x <= 2880 * k + 1 && y >= 1440 * k - 1 && y <= 2880 * k + 1;
                (in ? inside : outside)++;
            }
        EXPECT_GT(inside, 100);
        EXPECT_EQ(outside, 0);
    }
}

TEST(ReplayTest, PictureFillsItsTwipRectangle)
{
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(QColor(255, 0, 0));
    picture.setPixel(1, 1, qRgb(0, 0, 255));
    RecordedOp op = OneInchSquare(RecordedOp::Kind::Image);
    op.Image = ToReportImage(picture);
    const QImage image = RenderPageImage(PageWith({op}), 1);
    // 96 to 192 pixels each way: red in the upper left quarter, blue in the lower right.
    EXPECT_EQ(QColor(image.pixel(110, 110)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(image.pixel(180, 180)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(image.pixel(90, 110)), QColor(Qt::white));
    EXPECT_EQ(QColor(image.pixel(200, 180)), QColor(Qt::white));
}

TEST(ReplayTest, ReportFontIsTheMonospaceFaceMeasuredInTwips)
{
    QtTextMetrics metrics;
    ReportFont font;
    font.Size = 6.27;
    EXPECT_EQ(metrics.TextHeight(font, "f"), 125);  // the em, round(6.27 x 20)
    const double w = metrics.TextWidth(font, "W");
    // A half-width glyph of the monospace face is half an em, wider than a
    // 57-twip column, so the engine's horizontal text offset is 0.
    EXPECT_NEAR(w, 62.5, 1.0);
    EXPECT_NEAR(metrics.TextWidth(font, "i"), w, 0.01);
    EXPECT_NEAR(metrics.TextWidth(font, "件"), 2 * w, 1.0);
}

TEST(ReplayTest, PageMetricsComeFromThePageLayout)
{
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 5, 3, 7),
                             QPageLayout::Millimeter);
    const PrinterPageMetrics m = PageMetricsFromLayout(layout);
    const double twipsPerMM = 1440 / 25.4;
    EXPECT_NEAR(m.PaperWidth, 210 * twipsPerMM, 0.5);
    EXPECT_NEAR(m.PaperHeight, 297 * twipsPerMM, 0.5);
    EXPECT_NEAR(m.OffsetX, 10 * twipsPerMM, 0.5);
    EXPECT_NEAR(m.OffsetY, 5 * twipsPerMM, 0.5);
    EXPECT_NEAR(m.PrintableWidth, 197 * twipsPerMM, 0.5);
    EXPECT_NEAR(m.PrintableHeight, 285 * twipsPerMM, 0.5);
    EXPECT_EQ(PrinterPageMetricsOf(nullptr), A4PageMetrics());
}

}  // namespace
