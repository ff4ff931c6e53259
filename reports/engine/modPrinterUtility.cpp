/*
 * Draws lines, boxes and fills on whichever output device SetPrintTarget last set, keeping beside
 * it a current position, a fill brush and a mode. The pen lives in the device: the setters read
 * it, change one value and set it again through PenChange. Drawing needs a device, as Device()
 * raises without one, while the page-ending calls then do nothing. BeginPage also takes the font
 * from modPrinter's settings and grid, so the grid must have been set up.
 */
#include "reports/engine/modPrinterUtility.h"

#include "base/VrkError.h"
#include "reports/engine/modPrinter.h"

#include <cmath>

namespace modPrinterUtility {

namespace {

struct Target {
    // Not owned: nothing here deletes it, so the caller keeps it alive while it is the target.
    ReportDevice* device = nullptr;
    int mode = PrinterMode;
    double x = 0;
    double y = 0;
    std::optional<ReportBrush> fill;
};

Target& State()
{
    static Target target;
    return target;
}

void PenChange(int width, int style, long color)
{
    ReportDevice& d = Device();
    ReportPen pen = d.Pen();
    pen.Width = width;
    pen.Style = style;
    pen.Color = color;
    d.SetPen(pen);
}

}  // namespace

void SetPrintTarget(ReportDevice* device, int mode)
{
    State().device = device;
    State().mode = mode;
}

int GetPrintMode()
{
    return State().mode;
}

bool HasDevice()
{
    return State().device != nullptr;
}

ReportDevice& Device()
{
    if (!State().device) throw VrkError("プリンタが設定されていません。");
    return *State().device;
}

void BeginPage()
{
    ReportDevice& d = Device();
    d.BeginPage();
    const modPrinter::ReportSettings& s = modPrinter::Settings();
    // The font is the grid's base size, so the page begins at font scale 1.
    ReportFont font;
    font.Name = s.PrintFontName;
    font.Size = modPrinter::DeviceFontSize(modPrinter::Grid().CellFontSize);
    font.Bold = s.PrintFontBold;
    font.Italic = s.PrintFontItalic;
    d.SetFont(font);
    ReportPen pen = d.Pen();
    pen.Width = 1;
    pen.Style = DrawStyle::Solid;
    d.SetPen(pen);
}

void NewPage()
{
    if (HasDevice()) Device().EndPage();
}

void EndDoc()
{
    if (HasDevice()) Device().EndPage();
}

void KillDoc()
{
    if (HasDevice()) Device().DropPage();
}

void ClearMetaDC()
{
    if (HasDevice()) Device().DropPage();
}

void DrawLine(double x1, double y1, double x2, double y2, std::string_view option)
{
    ReportDevice& d = Device();
    if (option.empty()) {
        d.DrawLine(x1, y1, x2, y2);
    } else if (option == "B") {
        // The fill comes before the outline so that it does not cover it; without a brush only the
        // outline is drawn.
        if (State().fill) d.FillBox(x1, y1, x2, y2, *State().fill);
        d.DrawBox(x1, y1, x2, y2);
    } else {
        // An option other than empty or "B" comes here and is filled in the pen's colour, whatever
        // brush is set.
        ReportBrush solid;
        solid.Color = d.Pen().Color;
        d.FillBox(x1, y1, x2, y2, solid);
        d.DrawBox(x1, y1, x2, y2);
    }
}

void DrawLineStep(double x, double y, double dx, double dy, std::string_view option)
{
    DrawLine(x, y, x + dx, y + dy, option);
}

// Moves the current position to the end point, which DrawLine does not, so repeated calls draw a
// connected path.
void DrawLineTo(double x, double y, std::string_view option)
{
    DrawLine(State().x, State().y, x, y, option);
    SetCurrentPosition(x, y);
}

void FillBox(double x1, double y1, double x2, double y2)
{
    ReportDevice& d = Device();
    if (State().fill) d.FillBox(x1, y1, x2, y2, *State().fill);
}

double CurrentX()
{
    return State().x;
}

double CurrentY()
{
    return State().y;
}

void SetCurrentPosition(double x, double y)
{
    State().x = x;
    State().y = y;
}

int DrawWidth()
{
    return Device().Pen().Width;
}

void SetDrawWidth(int width)
{
    const ReportPen& p = Device().Pen();
    PenChange(width < 1 ? 1 : width, p.Style, p.Color);
}

int DrawStyle()
{
    return Device().Pen().Style;
}

void SetDrawStyle(int style)
{
    const ReportPen& p = Device().Pen();
    PenChange(p.Width, style, p.Color);
}

long ForeColor()
{
    return Device().Pen().Color;
}

void SetForeColor(long color)
{
    const ReportPen& p = Device().Pen();
    PenChange(p.Width, p.Style, color);
}

// An empty value turns filling off: FillBox then draws nothing.
void SetFillBrush(std::optional<ReportBrush> brush)
{
    State().fill = brush;
}

std::optional<ReportBrush> FillBrush()
{
    return State().fill;
}

}  // namespace modPrinterUtility
