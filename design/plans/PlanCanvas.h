#pragma once
// What the floor-plan model needs of the plan canvas: its viewport in whole
// millimetres (visible top-left corner, millimetres to pixels), text
// measuring in the plan text font, and the few drawing primitives the plan is
// made of. The editor's canvas implements it over Qt (PlanCanvasQt); work
// without a window uses fixed metrics and draws nothing.
#include "core/PlanGeometry.h"

#include <cstdint>
#include <string>
#include <vector>

// The plan text font: text style entry 0 at its size times the font scale.
struct PlanTextFont {
    std::string Name;
    double Size = 9;  // points, a real after scaling
    bool Bold = false;
    bool Italic = false;
};

// Colours are kept as the settings store them: 0x00BBGGRR.
using PlanColor = uint32_t;

// A pen: draw style 0 solid, 2 dotted; width in pixels.
struct PlanPen {
    PlanColor Color = 0;
    int16_t Style = 0;
    int16_t Width = 1;
    friend bool operator==(const PlanPen&, const PlanPen&) = default;
};

// The drag preview and the tools' bands: segments and text boxes in
// millimetres, drawn inverting the picture; the select tool's band dotted.
struct PlanSegment {
    int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    friend bool operator==(const PlanSegment&, const PlanSegment&) = default;
};
struct PlanBox {
    double X = 0, Y = 0, W = 0, H = 0;
    friend bool operator==(const PlanBox&, const PlanBox&) = default;
};
struct PlanOverlay {
    std::vector<PlanSegment> Lines;
    std::vector<PlanBox> Boxes;
    bool Dotted = false;
    friend bool operator==(const PlanOverlay&, const PlanOverlay&) = default;
};

class PlanCanvas {
public:
    virtual ~PlanCanvas() = default;
    virtual double ScaleLeft() const = 0;
    virtual double ScaleTop() const = 0;
    // A length in canvas units (mm) as pixels.
    virtual double ScaleXToPixels(double mm) const = 0;
    virtual double ScaleYToPixels(double mm) const = 0;
    // A length in pixels as canvas units (mm).
    double PixelsToScaleX(double px) const { return px / ScaleXToPixels(1.0); }
    double PixelsToScaleY(double px) const { return px / ScaleYToPixels(1.0); }
    // A text's size in canvas units.
    virtual double TextWidth(const PlanTextFont& font, const std::string& text) = 0;
    virtual double TextHeight(const PlanTextFont& font, const std::string& text) = 0;

    // ---- drawing (a canvas that only measures draws nothing) ----
    virtual PlanColor BackColor() const { return 0xFFFFFF; }
    // A line between two plan points (mm).
    virtual void DrawLineMm(double, double, double, double, const PlanPen&) {}
    // A closed polygon in pixels, outline and fill in one colour.
    virtual void FillPolygonPixels(const std::vector<PlanPoint>&, PlanColor) {}
    // A text with its top-left corner at a pixel, on an opaque ground.
    virtual void DrawTextPixels(int32_t, int32_t, const PlanTextFont&, const std::string&, PlanColor, PlanColor) {}
    // The hatched highlight of a room polygon (pixels): a second call with
    // the same polygon gives back the picture as it was.
    virtual void ToggleHighlight(const std::vector<PlanPoint>&) {}
    // The drag preview over the picture: shown, or taken away when the same
    // preview is shown again.
    virtual void ToggleOverlay(const PlanOverlay&) {}
};

// Fixed metrics: mm per pixel, and per text byte (Shift-JIS) a width and one
// height in mm, scaled by the font size over 9 points.
class FixedPlanCanvas : public PlanCanvas {
public:
    explicit FixedPlanCanvas(double mmPerPixel = 10, double byteWidth = 100, double height = 200)
        : mmPerPixel_(mmPerPixel), byteWidth_(byteWidth), height_(height)
    {
    }
    double Left = 0;
    double Top = 0;

    double ScaleLeft() const override { return Left; }
    double ScaleTop() const override { return Top; }
    double ScaleXToPixels(double mm) const override { return mm / mmPerPixel_; }
    double ScaleYToPixels(double mm) const override { return mm / mmPerPixel_; }
    double TextWidth(const PlanTextFont& font, const std::string& text) override;
    double TextHeight(const PlanTextFont& font, const std::string& text) override;

private:
    double mmPerPixel_, byteWidth_, height_;
};
