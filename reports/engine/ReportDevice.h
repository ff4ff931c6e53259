#pragma once
// What the report pages draw on: a page in twips measured from the top-left
// corner of the printable area, with the drawing state a printer keeps (font,
// pen). Plain C++: the recording device implements it, and the Qt side
// replays the recorded pages on a printer, a PDF file or the screen.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The printer's page, all in twips: the unprintable strip at the left and at
// the top, the paper, and the printable area.
struct PrinterPageMetrics {
    float OffsetX = 0;
    float OffsetY = 0;
    float PaperWidth = 0;
    float PaperHeight = 0;
    float PrintableWidth = 0;
    float PrintableHeight = 0;
    bool operator==(const PrinterPageMetrics&) const = default;
};

// A4 portrait with no unprintable strip: the page when no printer is installed.
PrinterPageMetrics A4PageMetrics();

// A font as the pages name it: a Windows face, a size in points.
struct ReportFont {
    std::string Name = "ＭＳ ゴシック";
    double Size = 9;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikethru = false;
    bool operator==(const ReportFont&) const = default;
};

// Line styles as the pages number them (the printer's DrawStyle).
namespace DrawStyle {
inline constexpr int Solid = 0;
inline constexpr int Dash = 1;
inline constexpr int Dot = 2;
inline constexpr int DashDot = 3;
inline constexpr int DashDotDot = 4;
inline constexpr int Invisible = 5;
inline constexpr int InsideSolid = 6;
}  // namespace DrawStyle

// Pages that place things by printer pixels count pixels of a nominal
// 600-dpi printer, whatever the device.
inline constexpr double kTwipsPerPrinterPixel = 1440.0 / 600.0;

// Width in pixels of a nominal 600-dpi printer (1 = 2.4 twips), a DrawStyle,
// and a colour value with red in the low byte and blue in the third.
struct ReportPen {
    int Width = 1;
    int Style = DrawStyle::Solid;
    long Color = 0;
    bool operator==(const ReportPen&) const = default;
};

// Hatch patterns of a filled box, as the pages number them.
namespace HatchStyle {
inline constexpr int Horizontal = 0;
inline constexpr int Vertical = 1;
inline constexpr int ForwardDiagonal = 2;   // "\\\\"
inline constexpr int BackwardDiagonal = 3;  // "////"
inline constexpr int Cross = 4;
inline constexpr int DiagonalCross = 5;
}  // namespace HatchStyle

struct ReportBrush {
    bool Hatched = false;
    int Hatch = HatchStyle::Horizontal;  // when hatched
    long Color = 0;
    bool operator==(const ReportBrush&) const = default;
};

// A picture as 32-bit ARGB pixels, row by row from the top.
struct ReportImage {
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Argb;
};

// Text measured in twips with a given font; the Qt side measures real faces,
// tests give fixed widths.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual double TextWidth(const ReportFont& font, std::string_view utf8) = 0;
    // The em of the font (its pixel size in twips) for any text: the named
    // Windows faces are one em high, where Noto's line is about 1.45 em.
    virtual double TextHeight(const ReportFont& font, std::string_view utf8) = 0;
};

class ReportDevice {
public:
    virtual ~ReportDevice() = default;

    // The page the next drawing goes on. Fails with VrkError when there is
    // no page to draw on (no printer).
    virtual PrinterPageMetrics PageMetrics() = 0;
    // 1 monochrome, 2 colour.
    virtual int ColorMode() const = 0;

    virtual void SetFont(const ReportFont& font) = 0;
    virtual const ReportFont& Font() const = 0;
    virtual double TextWidth(std::string_view utf8) = 0;
    virtual double TextHeight(std::string_view utf8) = 0;

    virtual void SetPen(const ReportPen& pen) = 0;
    virtual const ReportPen& Pen() const = 0;

    // Drawing outside an open page is ignored.
    virtual void DrawLine(double x1, double y1, double x2, double y2) = 0;
    virtual void DrawBox(double x1, double y1, double x2, double y2) = 0;
    virtual void FillBox(double x1, double y1, double x2, double y2, const ReportBrush& brush) = 0;
    // Text with its cell's top-left corner at (x, y).
    virtual void DrawText(double x, double y, std::string_view utf8) = 0;
    virtual void DrawImage(double x1, double y1, double x2, double y2, std::shared_ptr<const ReportImage> image) = 0;

    virtual void BeginPage() = 0;
    // Hands the open page on; nothing when none is open.
    virtual void EndPage() = 0;
    // Forgets the open page: a page stopped or failed half way is never output.
    virtual void DropPage() = 0;
    virtual bool PageOpen() const = 0;
};
