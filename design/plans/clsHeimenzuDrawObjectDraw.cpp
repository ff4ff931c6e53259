// Drawing of the floor-plan model onto the plan canvas and its style tables.
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "design/plans/clsHeimenzuDrawObject.h"

#include <algorithm>

namespace {
// XOR with this flips all 24 colour bits, so applying it twice gives the colour back: 0x0000FF
// becomes 0xFFFF00 and then 0x0000FF again.
constexpr PlanColor kInvert = 0xFFFFFF;
// A type outside its style table (the editor creates none) still shows.
constexpr PlanPen kFallbackPen{0, 0, 1};
}  // namespace

void clsHeimenzuDrawObject::SetTextFont(const std::vector<PlanColor>& colors, const std::string& name,
                                        double size, bool bold, bool italic)
{
    // The four-argument overload takes the font itself. The colours are kept apart, one per text
    // type, and DrawTextObject looks them up by that type.
    SetTextFont(name, size, bold, italic);
    textColors_ = colors;
}

// Entry i of the three lists makes the pen for line type i, and surplus styles or widths are
// ignored. The length check comes before the clear, so a refused call leaves the old table whole.
void clsHeimenzuDrawObject::SetLineStyle(const std::vector<PlanColor>& colors, const std::vector<int16_t>& drawStyles,
                                         const std::vector<int16_t>& drawWidths)
{
    if (drawStyles.size() < colors.size() || drawWidths.size() < colors.size())
        throw VrkError(RuntimeError::OutOfRange);
    lineStyles_.clear();
    for (size_t i = 0; i < colors.size(); ++i) lineStyles_.push_back({colors[i], drawStyles[i], drawWidths[i]});
}

void clsHeimenzuDrawObject::SetShituColor(const std::vector<PlanColor>& colors) { shituColors_ = colors; }

// Later layers cover earlier ones: the room fills go first so that they do not hide the lines, and
// the texts last so that they stay on top.
void clsHeimenzuDrawObject::DrawAllObject(PlanCanvas& canvas) const
{
    DrawShitu(canvas);
    DrawShituLine(canvas);
    DrawLine(canvas);
    DrawTextObject(canvas);
}

void clsHeimenzuDrawObject::DrawShituPolygon(PlanCanvas& canvas, int16_t slot, PlanColor color) const
{
    canvas.FillPolygonPixels(GetPixelPoints(canvas, GetShituPoints(heimenzu::At(d_.rooms, slot).Edges)), color);
}

void clsHeimenzuDrawObject::DrawShitu(PlanCanvas& canvas) const
{
    // The area is kept beside the slot so that it is worked out once per room and not at each
    // comparison of the sort.
    struct Fill {
        int16_t slot;
        double area;
    };
    std::vector<Fill> fills;
    for (int s = gloShituUBound(); s >= 0; --s) {
        const Shitu& r = d_.rooms[s];
        // Only types 0 to 4 are filled, and only as far as the colour table reaches: with three
        // colours, rooms of type 3 and 4 stay unfilled.
        if (r.Type < 0 || r.Type > 4 || static_cast<size_t>(r.Type) >= shituColors_.size()) continue;
        fills.push_back({int16_t(s), CalcShituMenseki(r.Edges)});
    }
    // Falling area, ties in slot order from the top: a room inside another is filled after it.
    std::stable_sort(fills.begin(), fills.end(), [](const Fill& a, const Fill& b) { return a.area > b.area; });
    for (const Fill& f : fills) DrawShituPolygon(canvas, f.slot, shituColors_[d_.rooms[f.slot].Type]);
}

namespace {

PlanPen StyleOf(const std::vector<PlanPen>& styles, int16_t type)
{
    return type >= 0 && static_cast<size_t>(type) < styles.size() ? styles[type] : kFallbackPen;
}

// A selected line shows in the inverse of its colour on a band two pixels
// wider in the inverse of the background.
void DrawPlanLine(PlanCanvas& canvas, const PlanPen& style, bool selected, double x1, double y1, double x2, double y2)
{
    // The band has to be drawn first, as the line goes over its middle: a pen of width 1 gets a
    // band of width 3, which shows on both sides.
    if (selected) {
        canvas.DrawLineMm(x1, y1, x2, y2, {canvas.BackColor() ^ kInvert, 0, int16_t(style.Width + 2)});
        canvas.DrawLineMm(x1, y1, x2, y2, {style.Color ^ kInvert, style.Style, style.Width});
    } else {
        canvas.DrawLineMm(x1, y1, x2, y2, style);
    }
}

}  // namespace

void clsHeimenzuDrawObject::DrawShituLine(PlanCanvas& canvas) const
{
    for (int s = gloShituLineUBound(); s >= 0; --s) {
        const ShituLine& l = d_.lines[s];
        if (l.Type == kFreeSlot) continue;
        DrawPlanLine(canvas, StyleOf(lineStyles_, l.Type), l.Selected != 0, l.X1, l.Y1, l.X2, l.Y2);
    }
}

void clsHeimenzuDrawObject::DrawLine(PlanCanvas& canvas) const
{
    for (int s = gloLineUBound(); s >= 0; --s) {
        const HeimenzuLine& l = d_.freeLines[s];
        if (l.Type == kFreeSlot) continue;
        DrawPlanLine(canvas, StyleOf(lineStyles_, l.Type), l.Selected != 0, l.X1, l.Y1, l.X2, l.Y2);
    }
}

void clsHeimenzuDrawObject::DrawTextObject(PlanCanvas& canvas) const
{
    const PlanTextFont font = PlanFont();
    const PlanColor back = canvas.BackColor();
    for (int s = gloTextUBound(); s >= 0; --s) {
        const HeimenzuText& t = d_.texts[s];
        if (t.Type == kFreeSlot) continue;
        const std::string shown = ShownText(t);
        if (shown.empty()) continue;
        const PlanColor color =
            t.Type >= 0 && static_cast<size_t>(t.Type) < textColors_.size() ? textColors_[t.Type] : 0;
        // The scale functions convert a distance, not a position, so the canvas origin is taken
        // off first: X 5000 with ScaleLeft 2000 converts 3000.
        const int32_t px = CLng(canvas.ScaleXToPixels(t.X - canvas.ScaleLeft()));
        const int32_t py = CLng(canvas.ScaleYToPixels(t.Y - canvas.ScaleTop()));
        // Selection inverts both the text colour and its background, so the contrast between them
        // is kept.
        if (t.Selected)
            canvas.DrawTextPixels(px, py, font, shown, color ^ kInvert, back ^ kInvert);
        else
            canvas.DrawTextPixels(px, py, font, shown, color, back);
    }
}

void clsHeimenzuDrawObject::DrawShituHighlight(PlanCanvas& canvas, int16_t slot) const
{
    canvas.ToggleHighlight(GetPixelPoints(canvas, GetShituPoints(heimenzu::At(d_.rooms, slot).Edges)));
}
