#pragma once
// The plan canvas over Qt: a persistent picture in the viewport's pixel size
// that the editor's paint event only copies, the model's drawing primitives
// on it, text measured in the plan text font, and what the editor draws under
// the plan (background, grid, compass). The room highlight toggles pixels of
// the picture; the drag preview is an overlay over it.
#include "design/plans/PlanCanvas.h"
#include "design/plans/PlanView.h"

#include <QImage>

class QPainter;
class clsHeimenzuDrawObject;

class PlanCanvasQt : public PlanCanvas {
public:
    PlanCanvasQt();

    // Takes the viewport and sizes the picture to its client size.
    void SetViewport(const PlanView::Viewport& view);
    // Screen pixels per point of the view (2 at a screen scale of 2); taken at the next SetViewport.
    void SetDevicePixelRatio(qreal ratio);
    const PlanView::Viewport& View() const { return view_; }

    // ---- PlanCanvas ----
    double ScaleLeft() const override { return view_.ScaleLeft; }
    double ScaleTop() const override { return view_.ScaleTop; }
    double ScaleXToPixels(double mm) const override { return mm * view_.PixelsPerMmX(); }
    double ScaleYToPixels(double mm) const override { return mm * view_.PixelsPerMmY(); }
    double TextWidth(const PlanTextFont& font, const std::string& text) override;
    double TextHeight(const PlanTextFont& font, const std::string& text) override;
    PlanColor BackColor() const override { return back_; }
    void DrawLineMm(double x1, double y1, double x2, double y2, const PlanPen& pen) override;
    void FillPolygonPixels(const std::vector<PlanPoint>& points, PlanColor color) override;
    void DrawTextPixels(int32_t x, int32_t y, const PlanTextFont& font, const std::string& text, PlanColor fore,
                        PlanColor back) override;
    void ToggleHighlight(const std::vector<PlanPoint>& points) override;
    void ToggleOverlay(const PlanOverlay& overlay) override;

    // ---- under the plan ----
    // Sets the background colour and erases the picture with it (the drag preview goes too).
    void Clear(PlanColor back);
    // Snap dots copied from one pixel row, dotted lines on an opaque ground.
    void DrawGrid(int32_t kenchiKankaku, int gridWidth, PlanColor gridColor);
    // Orientation image houiId - 1 (north turned 45° anticlockwise a step
    // from straight up) laid with AND at plan point (1000 mm, 1000 mm), in
    // its pixel size at every zoom. Outside 1..8 nothing is drawn.
    void DrawCompass(int houiId);

    // The picture as drawn, and as shown with the drag preview over it.
    const QImage& Image() const { return image_; }
    QImage Picture() const;
    // The editor's paint event: the picture and the preview.
    void Paint(QPainter& painter) const;

    // The strip of eight 40 x 40 orientation images, black on white.
    static const QImage& CompassStrip();
    static QColor ToQColor(PlanColor c);

private:
    int32_t PixelX(double mm) const;
    int32_t PixelY(double mm) const;
    void PaintOverlay(QPainter& painter) const;

    PlanView::Viewport view_;
    QImage image_;
    PlanColor back_ = 0xFFFFFF;
    qreal ratio_ = 1;
    PlanOverlay overlay_;
    bool overlayShown_ = false;
};

// What the editor's redraw needs besides the two plans.
struct PlanDrawSettings {
    PlanColor BackColor = 0xFFFFFF;
    PlanColor GridColor = 0xC0C0C0;
    int GridWidth = PlanView::kDefaultGridWidth;
    int32_t KenchiKankaku = 1000;
    int HouiID = 1;
};

// The redraw: background, grid (unless its colour is the background's),
// compass, the reference plan's wall and split lines, then the whole plan.
void DrawPlanObject(PlanCanvasQt& canvas, const PlanDrawSettings& settings, const clsHeimenzuDrawObject& plan,
                    const clsHeimenzuDrawObject* reference);
