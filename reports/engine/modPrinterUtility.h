#pragma once
// The one place where report output meets a device: the output target and
// mode, page begin and end, and lines and boxes in the current scale (twips).
// Both modes record; the mode only tells the pages whether they print or are
// previewed.
#include "reports/engine/ReportDevice.h"

#include <optional>
#include <string_view>

namespace modPrinterUtility {

inline constexpr int PrinterMode = 0;
inline constexpr int PreviewMode = 1;

// The device every page draws on from now, and the mode (0 printer, 1 preview).
void SetPrintTarget(ReportDevice* device, int mode);
int GetPrintMode();
bool HasDevice();
// The current device; VrkError when none is set (no printer).
ReportDevice& Device();

// Starts a page with the report font at the cell size, pen width 1, solid.
void BeginPage();
// Hand the open page on (NewPage, EndDoc) or drop it (KillDoc): a stopped
// page is never output half drawn. Nothing happens without an open page.
void NewPage();
void EndDoc();
void KillDoc();
// Forgets a page still open, so that a page setup starts without one.
void ClearMetaDC();

// Empty option: a line; "B": a box outlined with the pen and filled with the
// current fill, if any; any other option: a box filled with the pen's colour.
void DrawLine(double x1, double y1, double x2, double y2, std::string_view option = {});
void DrawLineStep(double x, double y, double dx, double dy, std::string_view option = {});
// From the current position to (x, y), which becomes the current position.
void DrawLineTo(double x, double y, std::string_view option = {});
// A box filled with the current fill (nothing without one).
void FillBox(double x1, double y1, double x2, double y2);

// The printer object's drawing state.
double CurrentX();
double CurrentY();
void SetCurrentPosition(double x, double y);
int DrawWidth();
void SetDrawWidth(int width);
int DrawStyle();
void SetDrawStyle(int style);
long ForeColor();
void SetForeColor(long color);
// The brush of filled boxes; nothing means boxes are not filled.
void SetFillBrush(std::optional<ReportBrush> brush);
std::optional<ReportBrush> FillBrush();

}  // namespace modPrinterUtility
