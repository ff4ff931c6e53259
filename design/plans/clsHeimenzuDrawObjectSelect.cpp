// Selection of the floor-plan model: hit tests by click or rubber band, the
// selection's pixel extent and drag preview, moving and deleting.
#include "base/NumberText.h"
#include "design/plans/clsHeimenzuDrawObject.h"

#include <algorithm>

namespace {

// The test rectangle in mm (normalised; a point widened by 4 pixels), its
// four sides and its pixel form.
struct HitRect {
    int32_t x1, y1, x2, y2;
    PlanPoint corner[4];
    int32_t px1, py1, px2, py2;

    HitRect(const PlanCanvas& canvas, int32_t ax, int32_t ay, int32_t bx, int32_t by)
    {
        x1 = std::min(ax, bx);
        x2 = std::max(ax, bx);
        y1 = std::min(ay, by);
        y2 = std::max(ay, by);
        // A click has no area, and TextHit refuses a rectangle without one. If 4 pixels are 80 mm,
        // a click at 1000 tests from 920 to 1080.
        if (ax == bx && ay == by) {
            const double wx = canvas.PixelsToScaleX(4), wy = canvas.PixelsToScaleY(4);
            x1 = CLng(x1 - wx);
            x2 = CLng(x2 + wx);
            y1 = CLng(y1 - wy);
            y2 = CLng(y2 + wy);
        }
        // The corners run round the rectangle, so corner k and corner (k + 1) % 4 always bound one
        // side, and k = 3 closes back to 0.
        corner[0] = {x1, y1};
        corner[1] = {x2, y1};
        corner[2] = {x2, y2};
        corner[3] = {x1, y2};
        // Taken from the widened rectangle, because texts are compared in pixels while lines are
        // compared in mm.
        px1 = CLng(canvas.ScaleXToPixels(x1 - canvas.ScaleLeft()));
        px2 = CLng(canvas.ScaleXToPixels(x2 - canvas.ScaleLeft()));
        py1 = CLng(canvas.ScaleYToPixels(y1 - canvas.ScaleTop()));
        py2 = CLng(canvas.ScaleYToPixels(y2 - canvas.ScaleTop()));
    }

    bool Contains(PlanPoint p) const { return x1 <= p.x && p.x <= x2 && y1 <= p.y && p.y <= y2; }

    // An end point inside, or any contact with a side.
    bool HitsLine(PlanPoint a, PlanPoint b) const
    {
        // This also finds a line lying wholly inside, which meets none of the sides.
        if (Contains(a) || Contains(b)) return true;
        for (int k = 0; k < 4; ++k) {
            PlanPoint common;
            // Any result but 0 counts as contact. The common point is required by the call but not
            // used.
            if (modCalcFuka::CalcKousaten(a, b, corner[k], corner[(k + 1) % 4], common) != 0) return true;
        }
        return false;
    }
};

}  // namespace

std::string clsHeimenzuDrawObject::ShownText(const HeimenzuText& t) const
{
    // A text of type 0 is a room's label and shows the room's current name, not its own text.
    // Without a live room it is empty, and the test also guards the index.
    if (t.Type != 0) return t.Text;
    return IsLiveShitu(t.ShituNo) ? d_.rooms[t.ShituNo].Name : std::string();
}

namespace {

// A text's box in the plan text font: (x, y, w, h) in mm.
PlanBox TextBox(PlanCanvas& canvas, const PlanTextFont& font, const HeimenzuText& t, const std::string& shown)
{
    // The height is measured on a fixed letter, so it does not depend on the text shown.
    return {double(t.X), double(t.Y), canvas.TextWidth(font, shown), canvas.TextHeight(font, "f")};
}

// The system's rectangle intersection: a common area, right and bottom edges outside.
bool TextHit(PlanCanvas& canvas, const PlanBox& box, const HitRect& r)
{
    const int32_t l = CLng(canvas.ScaleXToPixels(box.X - canvas.ScaleLeft()));
    const int32_t t = CLng(canvas.ScaleYToPixels(box.Y - canvas.ScaleTop()));
    const int32_t rt = CLng(canvas.ScaleXToPixels(box.X + box.W - canvas.ScaleLeft()));
    const int32_t b = CLng(canvas.ScaleYToPixels(box.Y + box.H - canvas.ScaleTop()));
    if (l >= rt || t >= b || r.px1 >= r.px2 || r.py1 >= r.py2) return false;
    // Strict comparison means that touching is not a hit: a box ending at pixel 100 and a
    // rectangle starting at 100 give 100 < 100, which is false.
    return std::max(l, r.px1) < std::min(rt, r.px2) && std::max(t, r.py1) < std::min(b, r.py2);
}

}  // namespace

// Returns the first hit as kind, selected flag and slot. Texts (2) are tried before free lines (3)
// and walls (0), so a text lying on a wall can still be picked. Within a kind the highest slot
// wins.
PlanHit clsHeimenzuDrawObject::HitTestObject(PlanCanvas& canvas, int32_t x1, int32_t y1, int32_t x2,
                                             int32_t y2) const
{
    const HitRect r(canvas, x1, y1, x2, y2);
    const PlanTextFont font = PlanFont();
    for (int s = gloTextUBound(); s >= 0; --s) {
        const HeimenzuText& t = d_.texts[s];
        if (t.Type == kFreeSlot) continue;
        if (TextHit(canvas, TextBox(canvas, font, t, ShownText(t)), r)) return {2, t.Selected, int16_t(s)};
    }
    for (int s = gloLineUBound(); s >= 0; --s) {
        const HeimenzuLine& l = d_.freeLines[s];
        if (l.Type != kFreeSlot && r.HitsLine({l.X1, l.Y1}, {l.X2, l.Y2})) return {3, l.Selected, int16_t(s)};
    }
    for (int s = gloShituLineUBound(); s >= 0; --s) {
        const ShituLine& l = d_.lines[s];
        if (l.Type != kFreeSlot && r.HitsLine(l.Start(), l.End())) return {0, l.Selected, int16_t(s)};
    }
    return {kNoObject, 0, -1};
}

void clsHeimenzuDrawObject::SelectObjectInRect(PlanCanvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const bool click = x1 == x2 && y1 == y2;
    const HitRect r(canvas, x1, y1, x2, y2);
    const PlanTextFont font = PlanFont();
    SelectObjCount = 0;
    // Sets the flag by the test; true when a click ends here.
    auto mark = [&](int16_t& selected, bool hit) {
        // Selected is stored as -1, so readers test for non-zero. A click ends at its first hit,
        // and elements not reached keep their flags; an earlier selection has to be cleared
        // beforehand.
        selected = hit ? -1 : 0;
        if (hit) ++SelectObjCount;
        return hit && click;
    };
    auto walls = [&] {
        for (int s = gloShituLineUBound(); s >= 0; --s) {
            ShituLine& l = d_.lines[s];
            if (l.Type != kFreeSlot && mark(l.Selected, r.HitsLine(l.Start(), l.End()))) return true;
        }
        return false;
    };
    auto texts = [&] {
        for (int s = gloTextUBound(); s >= 0; --s) {
            HeimenzuText& t = d_.texts[s];
            if (t.Type != kFreeSlot && mark(t.Selected, TextHit(canvas, TextBox(canvas, font, t, ShownText(t)), r)))
                return true;
        }
        return false;
    };
    auto lines = [&] {
        for (int s = gloLineUBound(); s >= 0; --s) {
            HeimenzuLine& l = d_.freeLines[s];
            if (l.Type != kFreeSlot && mark(l.Selected, r.HitsLine({l.X1, l.Y1}, {l.X2, l.Y2}))) return true;
        }
        return false;
    };
    // A click picks one element in the same order of kinds as HitTestObject, walls last. A rubber
    // band goes through all three kinds and sets or clears every live element.
    if (click) {
        if (!texts() && !lines()) walls();
    } else {
        walls();
        texts();
        lines();
    }
}

bool clsHeimenzuDrawObject::GetSelectObjectRect(PlanCanvas& canvas, PlanPixelRect& rect) const
{
    // The limits start crossed, so if nothing is selected the maximum stays below the minimum. The
    // function then returns false and leaves "rect" untouched.
    int32_t minX = 32767, minY = 32767, maxX = 0, maxY = 0;
    auto add = [&](double x, double y) {
        const int32_t px = CLng(canvas.ScaleXToPixels(x)), py = CLng(canvas.ScaleYToPixels(y));
        minX = std::min(minX, px);
        maxX = std::max(maxX, px);
        minY = std::min(minY, py);
        maxY = std::max(maxY, py);
    };
    for (const ShituLine& l : d_.lines)
        if (l.Type != kFreeSlot && l.Selected) {
            add(l.X1, l.Y1);
            add(l.X2, l.Y2);
        }
    for (const HeimenzuLine& l : d_.freeLines)
        if (l.Type != kFreeSlot && l.Selected) {
            add(l.X1, l.Y1);
            add(l.X2, l.Y2);
        }
    const PlanTextFont font = PlanFont();
    for (const HeimenzuText& t : d_.texts)
        if (t.Type != kFreeSlot && t.Selected) {
            const PlanBox b = TextBox(canvas, font, t, ShownText(t));
            add(b.X, b.Y);
            // The opposite corner is added too, so the extent covers the whole text and not just
            // its anchor.
            add(b.X + b.W, b.Y + b.H);
        }
    if (maxX < minX || maxY < minY) return false;
    rect = {minX, minY, maxX, maxY};
    return true;
}

// Only free lines and texts are previewed, matching what MoveSelectObject moves. The offset goes
// into the overlay alone, and the model keeps its coordinates.
void clsHeimenzuDrawObject::DrawSelectObjectDrag(PlanCanvas& canvas, int32_t dx, int32_t dy) const
{
    PlanOverlay o;
    for (int s = gloLineUBound(); s >= 0; --s) {
        const HeimenzuLine& l = d_.freeLines[s];
        if (l.Type != kFreeSlot && l.Selected) o.Lines.push_back({l.X1 + dx, l.Y1 + dy, l.X2 + dx, l.Y2 + dy});
    }
    const PlanTextFont font = PlanFont();
    for (int s = gloTextUBound(); s >= 0; --s) {
        const HeimenzuText& t = d_.texts[s];
        if (t.Type == kFreeSlot || !t.Selected) continue;
        const std::string shown = ShownText(t);
        if (shown.empty()) continue;
        PlanBox b = TextBox(canvas, font, t, shown);
        b.X += dx;
        b.Y += dy;
        o.Boxes.push_back(b);
    }
    canvas.ToggleOverlay(o);
}

// Selected walls stay where they are. Room labels move like any other text, as only their position
// changes and not their link to the room.
void clsHeimenzuDrawObject::MoveSelectObject(int32_t dx, int32_t dy)
{
    for (HeimenzuLine& l : d_.freeLines)
        if (l.Type != kFreeSlot && l.Selected) {
            l.X1 += dx;
            l.Y1 += dy;
            l.X2 += dx;
            l.Y2 += dy;
        }
    for (HeimenzuText& t : d_.texts)
        if (t.Type != kFreeSlot && t.Selected) {
            t.X += dx;
            t.Y += dy;
        }
}

// Kind takes the numbers HitTestObject returns, 0 for walls, 2 for texts and 3 for free lines, or
// -1 for all of them.
void clsHeimenzuDrawObject::ClearSelectObject(int16_t kind)
{
    if (kind == -1 || kind == 0)
        for (ShituLine& l : d_.lines) l.Selected = 0;
    if (kind == -1 || kind == 2)
        for (HeimenzuText& t : d_.texts) t.Selected = 0;
    if (kind == -1 || kind == 3)
        for (HeimenzuLine& l : d_.freeLines) l.Selected = 0;
    SelectObjCount = 0;
}

void clsHeimenzuDrawObject::DeleteSelectObject(PlanCanvas& canvas)
{
    // A deletion can shorten the list, so the bound is tested again on each turn before the slot
    // is used. Going from the top down, removed end slots do not shift those still to come.
    for (int s = gloShituLineUBound(); s >= 0; --s)
        if (s <= gloShituLineUBound() && IsLiveShituLine(int16_t(s)) && d_.lines[s].Selected)
            DeleteShituLine(canvas, int16_t(s));
    for (int s = gloTextUBound(); s >= 0; --s) {
        if (s > gloTextUBound()) continue;
        HeimenzuText& t = d_.texts[s];
        if (t.Type == kFreeSlot || !t.Selected) continue;
        if (t.Type == 0)
            t.Selected = 0;  // a label goes with its room
        else
            DeleteText(int16_t(s));
    }
    for (int s = gloLineUBound(); s >= 0; --s)
        if (s <= gloLineUBound() && d_.freeLines[s].Type != kFreeSlot && d_.freeLines[s].Selected)
            DeleteLine(int16_t(s));
    SelectObjCount = 0;
}

void clsHeimenzuDrawObject::DeleteLine(int16_t slot)
{
    HeimenzuLine& l = heimenzu::At(d_.freeLines, slot);
    // The slot is marked free and not erased, so the other lines keep their numbers. Only the last
    // slot is taken off: of slots 0 to 4, deleting 2 leaves a gap, while deleting 4 shortens the
    // list to four.
    l.Type = kFreeSlot;
    l.Selected = 0;
    if (slot == gloLineUBound()) d_.freeLines.pop_back();
}

// Returns the four sides as digits in order of preference: 0 at y1, 1 at x2, 2 at y2, 3 at x1.
// Sides that a wall touches without running along them come first. If walls touch side 2 and one
// runs along side 0, the result is "2013".
std::string clsHeimenzuDrawObject::GetRectFreeSide(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const
{
    const PlanPoint c[4] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    std::string order;
    for (int k = 0; k < 4; ++k) {
        bool touched = false, along = false;
        for (const ShituLine& l : d_.lines) {
            if (l.Type == kFreeSlot) continue;
            PlanPoint common;
            const int16_t rel = modCalcFuka::CalcKousaten(l.Start(), l.End(), c[k], c[(k + 1) % 4], common);
            // A single wall along the side rules it out whatever the other walls do, so the search
            // can stop there.
            if (rel == 16) {
                along = true;
                break;
            }
            if (rel != 0) touched = true;
        }
        if (touched && !along) order += char('0' + k);
    }
    // Adds the sides not yet listed in rising order, so the result always holds each digit once.
    for (int k = 0; k < 4; ++k)
        if (order.find(char('0' + k)) == std::string::npos) order += char('0' + k);
    return order;
}
