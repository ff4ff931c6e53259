#pragma once
// What the floor-plan model needs of the plan canvas: its viewport in whole
// millimetres (visible top-left corner, millimetres to pixels) and text
// measuring in the plan text font. The editor's canvas implements it over Qt;
// work without a window uses fixed metrics.
#include <string>

// The plan text font: text style entry 0 at its size times the font scale.
struct PlanTextFont {
    std::string Name;
    double Size = 9;  // points, a real after scaling
    bool Bold = false;
    bool Italic = false;
};

class PlanCanvas {
public:
    virtual ~PlanCanvas() = default;
    virtual double ScaleLeft() const = 0;
    virtual double ScaleTop() const = 0;
    // A length in canvas units (mm) as pixels.
    virtual double ScaleXToPixels(double mm) const = 0;
    virtual double ScaleYToPixels(double mm) const = 0;
    // A text's size in canvas units.
    virtual double TextWidth(const PlanTextFont& font, const std::string& text) = 0;
    virtual double TextHeight(const PlanTextFont& font, const std::string& text) = 0;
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
