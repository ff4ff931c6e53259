// The plan editor's tools: lines, rectangles, texts and the selection. Bands
// and the drag preview are overlays over the canvas's picture, so moving
// them never draws the plan again.
#include "design/plans/PlanEditorModel.h"
#include "design/plans/RoomSettingNotes.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "platform/MessageService.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

constexpr const char* kShituLineLimit = "線(壁体・系統分割)の入力はこれ以上できません。";
constexpr const char* kLineLimit = "線(一般)の入力はこれ以上できません。";
constexpr const char* kTextLimit = "文字の入力はこれ以上できません。";

struct Side {
    int32_t X1, Y1, X2, Y2;
};

// The rectangle's sides 0 to 3 from the first point round to the second.
std::array<Side, 4> RectSides(int32_t sx, int32_t sy, int32_t x, int32_t y)
{
    // Sides are numbered in drawing order: from (0,0) to (4000,3000), side 0 runs to (4000,0), 1
    // to (4000,3000), 2 to (0,3000) and 3 back to the start. RectPress picks sides by these
    // numbers, so the order must stay.
    return {{{sx, sy, x, sy}, {x, sy, x, y}, {x, y, sx, y}, {sx, y, sx, sy}}};
}

// Counts the selected objects over wall lines, texts and general lines. The bounds are inclusive,
// and free slots are skipped so that a Selected flag left in one doesn't count.
int16_t SelectedCount(const clsHeimenzuDrawObject& plan)
{
    int n = 0;
    for (int16_t s = 0; s <= plan.gloShituLineUBound(); ++s)
        n += plan.IsLiveShituLine(s) && plan.ShituLineAt(s).Selected;
    for (int16_t s = 0; s <= plan.gloTextUBound(); ++s)
        n += plan.TextAt(s).Type != clsHeimenzuDrawObject::kFreeSlot && plan.TextAt(s).Selected;
    for (int16_t s = 0; s <= plan.gloLineUBound(); ++s)
        n += plan.LineAt(s).Type != clsHeimenzuDrawObject::kFreeSlot && plan.LineAt(s).Selected;
    return static_cast<int16_t>(n);
}

}  // namespace

void PlanEditorModel::EditObject(int16_t button, float x, float y, int16_t action)
{
    // The wall tools and the selection's moves may leave a room's setting on
    // a much smaller room, or none: the status line says so.
    if (action == 0) ClearRoomNote();
    // Only a press or release of these modes is compared; pointer moves skip it, so the rooms are
    // not gathered twice for each move.
    const bool wallEdit = (editClass_ == 1 || editClass_ == 2 || editClass_ == -1) && (action == 0 || action == 2);
    if (!wallEdit) {
        SendToTool(editClass_, button, x, y, action);
        return;
    }
    // Must be taken before the tool runs, since the tool changes the plan in place.
    const std::vector<SetRoom> before = SetRoomsOf(plan_);
    SendToTool(editClass_, button, x, y, action);
    const std::vector<SetRoom> after = SetRoomsOf(plan_);
    // The first call, with no room uses, only asks whether there is anything to tell;
    // ReadShituYoutoItems runs only when there is.
    if (MovedSettingsNote(before, after, {}).empty()) return;
    ShowRoomNote(MovedSettingsNote(before, after, ReadShituYoutoItems()));
}

void PlanEditorModel::ShowRoomNote(const std::string& note)
{
    // Kept so that ClearRoomNote can name the very text to take off the status line.
    roomNote_ = note;
    Messages().SetStatusMessage(note, vb::vbExclamation, false);
}

void PlanEditorModel::ClearRoomNote()
{
    ClearStatusMessage(roomNote_);
    roomNote_.clear();
}

void PlanEditorModel::SendToTool(int16_t mode, int16_t button, float x, float y, int16_t action)
{
    // Mode 4 leaves through the view because its dialogs belong to the window; mode 0 and unknown
    // modes drop the action.
    switch (mode) {
    case 1: EditObjectBand(false, button, x, y, action); break;
    case 2: EditObjectBand(true, button, x, y, action); break;
    case 3: EditObjectText(button, x, y, action); break;
    case 4: view_->EditObjectShitu(button, x, y, action); break;
    case -1: EditObjectSelect(button, x, y, action); break;
    default: break;
    }
}

// ---- line and rectangle ----------------------------------------------------------

void PlanEditorModel::ToggleBand(bool rectangle, bool dotted)
{
    const Band& b = RubberBand;
    PlanOverlay o;
    o.Dotted = dotted;
    const int32_t x1 = CLng(b.X1), y1 = CLng(b.Y1), x2 = CLng(b.X2), y2 = CLng(b.Y2);
    if (rectangle) {
        for (const Side& s : RectSides(x1, y1, x2, y2)) o.Lines.push_back({s.X1, s.Y1, s.X2, s.Y2});
    } else {
        o.Lines.push_back({x1, y1, x2, y2});
    }
    canvas_.ToggleOverlay(o);
}

void PlanEditorModel::ShowToolStatus(float x, float y)
{
    // While a band is up the status shows its width and height from the first point, without sign;
    // otherwise it shows the reference floor.
    if (EditObjectActive)
        ShowDragSize(CLng(std::fabs(RubberBand.X1 - x)), CLng(std::fabs(RubberBand.Y1 - y)));
    else
        ShowRefStatus();
}

void PlanEditorModel::DrawLineBand(float x, float y)
{
    // Only a moved end point changes the band.
    const bool rectangle = editClass_ == 2;
    // Snapped points repeat while the pointer stays near one grid point, so most of those moves
    // end here without a repaint.
    if (x == RubberBand.X2 && y == RubberBand.Y2) return;
    ToggleBand(rectangle, false);
    RubberBand.X2 = x;
    RubberBand.Y2 = y;
    ToggleBand(rectangle, false);
    view_->RepaintCanvas();
}

// The line and rectangle tools: the first press starts the band, a move
// drags its free end, the second press draws (LinePress, RectPress), the
// right button, Esc or leaving the mode drops the band.
void PlanEditorModel::EditObjectBand(bool rectangle, int16_t button, float x, float y, int16_t action)
{
    // Moves without a band end here, before snapping, and leave the status text as it is.
    if (action == 1 && !EditObjectActive) return;
    // Free lines (type 2) go where the pointer is; walls and rectangles snap.
    if (rectangle || editType_ == 0 || editType_ == 1) {
        x = static_cast<float>(SnapToGrid(CLng(x)));
        y = static_cast<float>(SnapToGrid(CLng(y)));
    }
    // A right press becomes Esc here, so both drop the band through the same branch.
    if (action == 0 && button == 2) action = 4;
    switch (action) {
    case 0:
        if (!EditObjectActive) {
            RubberBand = {x, y, x, y};
            EditObjectActive = true;
        } else if (rectangle) {
            RectPress(x, y);
        } else {
            LinePress(x, y);
        }
        break;
    case 1: DrawLineBand(x, y); break;
    case 4:
    case -2:
        if (EditObjectActive) {
            ToggleBand(rectangle, false);
            EditObjectActive = false;
            view_->RepaintCanvas();
        }
        break;
    case -1: EditObjectActive = false; break;
    // Called in pairs around a redraw: 5 takes the band off the old picture and 6 puts it on the
    // new one. Code that ends a band must clear EditObjectActive before Redraw, or this pair would
    // toggle it again.
    case 5:
    case 6:
        if (EditObjectActive) ToggleBand(rectangle, false);
        break;
    default: break;
    }
    if (action == 2 || action == 3) return;
    // The size shown for a band stays during a redraw; without a band the reference floor's text
    // is renewed.
    if ((action == 5 || action == 6) && EditObjectActive) return;
    ShowToolStatus(x, y);
}

// Wall lines (types 0 and 1) are first tried with a last argument of 1 and entered with 0 only
// when the trial gives 0 or more. A refusal of -1 beeps and leaves the band up for another end
// point; -2 means the line limit and drops it. Other types go to AddLine without a trial.
void PlanEditorModel::LinePress(float x, float y)
{
    if (editType_ == 0 || editType_ == 1) {
        const int32_t sx = CLng(RubberBand.X1), sy = CLng(RubberBand.Y1);
        const int16_t test = plan_.AddShituLine(canvas_, editType_, sx, sy, CLng(x), CLng(y), 1);
        if (test == -1) {
            view_->Beep();
        } else if (test == -2) {
            MsgBox(kShituLineLimit, vb::vbExclamation, kCaption);
            ToggleBand(false, false);
            EditObjectActive = false;
            view_->RepaintCanvas();
        } else if (test >= 0) {
            // The band comes off at the corners it was last drawn with, before the new wall is
            // entered and the plan redrawn.
            ToggleBand(false, false);
            EditObjectActive = false;
            {
                BusyCursor busy;
                plan_.AddShituLine(canvas_, editType_, sx, sy, CLng(x), CLng(y), 0);
                view_->Redraw();
            }
            // The band is inactive by now, so the next press starts a new one at its own point
            // instead of continuing from this end.
            RubberBand = {x, y, x, y};
        }
    } else {
        const int16_t added = plan_.AddLine(2, CLng(RubberBand.X1), CLng(RubberBand.Y1), CLng(x), CLng(y));
        ToggleBand(false, false);
        EditObjectActive = false;
        if (added >= 0) {
            view_->Redraw();
            RubberBand = {x, y, x, y};
        } else {
            view_->RepaintCanvas();
            MsgBox(kLineLimit, vb::vbExclamation, kCaption);
        }
    }
}

void PlanEditorModel::RectPress(float x, float y)
{
    const int32_t sx = CLng(RubberBand.X1), sy = CLng(RubberBand.Y1);
    const std::array<Side, 4> sides = RectSides(sx, sy, CLng(x), CLng(y));
    if (editType_ == 2) {
        int added = 0;
        // Stops at the first side refused, so added is 4 only when the whole rectangle went in.
        for (const Side& s : sides) {
            if (plan_.AddLine(2, s.X1, s.Y1, s.X2, s.Y2) < 0) break;
            ++added;
        }
        ToggleBand(true, false);
        EditObjectActive = false;
        if (added == 4) {
            view_->Redraw();
        } else {
            // The sides added before the limit stay in the plan.
            view_->Redraw();
            MsgBox(kLineLimit, vb::vbExclamation, kCaption);
        }
        return;
    }
    bool added = false, limit = false;
    {
        BusyCursor busy;
        // Each character is the number of a side to draw: "02" gives the two sides that run along
        // x. Other characters are passed over.
        for (char c : plan_.GetRectFreeSide(sx, sy, CLng(x), CLng(y))) {
            const int k = c - '0';
            if (k < 0 || k > 3) continue;
            const Side& s = sides[static_cast<size_t>(k)];
            // Trial and entry alternate side by side, so each trial sees the sides entered before
            // it.
            const int16_t test = plan_.AddShituLine(canvas_, editType_, s.X1, s.Y1, s.X2, s.Y2, 1);
            // Any side refused for the limit is told, not only the last one.
            if (test == -2) limit = true;
            if (test < 0) continue;
            added = true;
            plan_.AddShituLine(canvas_, editType_, s.X1, s.Y1, s.X2, s.Y2, 0);
        }
    }
    // When no side was added and no limit was met, the band stays up and another corner can be
    // pressed.
    if (added) {
        ToggleBand(true, false);
        EditObjectActive = false;
        view_->Redraw();
    }
    if (limit) {
        MsgBox(kShituLineLimit, vb::vbExclamation, kCaption);
        // If some sides went in, the band is already off; a second toggle here would put it back
        // on the picture.
        if (!added) {
            ToggleBand(true, false);
            EditObjectActive = false;
            view_->RepaintCanvas();
        }
    }
}

// ---- text ----------------------------------------------------------------------

void PlanEditorModel::EditObjectText(int16_t button, float x, float y, int16_t action)
{
    switch (action) {
    case 0: {
        if (button != 1) return;
        // Blank text takes no slot; the box just moves.
        if (TextBox.Visible && !Trim(TextBox.Text).empty()) {
            const int16_t slot = plan_.GetFreeTextIndex();
            if (slot < 0) {
                MsgBox(kTextLimit, vb::vbExclamation, kCaption);
                TextBox.Visible = false;
                TextBox.Text.clear();
                view_->TextBoxChanged();
                return;
            }
            plan_.SetText(slot, 1, CLng(TextBox.Left), CLng(TextBox.Top), TextBox.Text, -1);
            view_->Redraw();
            TextBox.Text.clear();
        }
        // Moved only now, because SetText above needs the box's old corner.
        TextBox.Left = x;
        TextBox.Top = y;
        TextBox.Visible = true;
        view_->TextBoxChanged();
        break;
    }
    case 4:
    case -2:
        TextBox.Visible = false;
        TextBox.Text.clear();
        view_->TextBoxChanged();
        break;
    case -1:
    case 6:
        // The box takes the plan's text font at the zoom shown, one line high.
        TextBox.Font = plan_.PlanFont();
        TextBox.Height = canvas_.TextHeight(TextBox.Font, "f");
        view_->TextBoxChanged();
        break;
    default: break;
    }
}

// Works as a press one box height lower: with Top 2000 and Height 300 the line is stored at 2000
// and the box reopens at 2300. When the next line does not fit, nothing is stored and the box
// stays.
void PlanEditorModel::TextBoxEnter()
{
    if (!TextBoxEnterFits(TextBox.Top, TextBox.Height, View.ScaleTop, View.ScaleHeight)) return;
    EditObjectText(1, static_cast<float>(TextBox.Left), static_cast<float>(TextBox.Top + TextBox.Height), 0);
}

// ---- selection -----------------------------------------------------------------

void PlanEditorModel::ClampDrag(float& x, float& y) const
{
    if (!dragBounded_) return;
    // Limits the offset from the press point, not the position: with a start of 5000 and a largest
    // offset of 1200, a pointer at 7000 becomes 6200. std::clamp needs minimum <= maximum, which
    // the size check at the press ensures.
    const double dx = std::clamp<double>(x - DragState.StartX, dragMinX_, dragMaxX_);
    const double dy = std::clamp<double>(y - DragState.StartY, dragMinY_, dragMaxY_);
    x = static_cast<float>(DragState.StartX + dx);
    y = static_cast<float>(DragState.StartY + dy);
}

void PlanEditorModel::EndDrag()
{
    // Drawing the preview again at its last offset removes it, so LastX and LastY must match what
    // was drawn last. StartX and StartY stay valid for the caller.
    plan_.DrawSelectObjectDrag(canvas_, CLng(DragState.LastX - DragState.StartX),
                               CLng(DragState.LastY - DragState.StartY));
    DragState.Active = false;
    view_->RepaintCanvas();
}

void PlanEditorModel::EditObjectSelect(int16_t button, float x, float y, int16_t action)
{
    if (action == 1 && !EditObjectActive && !DragState.Active) return;
    switch (action) {
    case 0: {
        if (button != 1) {
            // A press of another button during a drag ends it without moving anything.
            if (DragState.Active) EndDrag();
            return;
        }
        if (EditObjectActive) return;
        DragState.StartX = x;
        DragState.StartY = y;
        RubberBand.X1 = x;
        RubberBand.Y1 = y;
        const PlanHit hit = plan_.HitTestObject(canvas_, CLng(x), CLng(y), CLng(x), CLng(y));
        // Nothing was hit: the selection is dropped and a dotted band starts. It is put up at once
        // with no size, so the first move has a band to take off.
        if (hit.Slot < 0) {
            if (plan_.SelectObjCount > 0) {
                plan_.ClearSelectObject(-1);
                view_->Redraw();
                RefreshDeleteEnabled();
            }
            RubberBand = {x, y, x, y};
            ToggleBand(true, true);
            EditObjectActive = true;
            view_->RepaintCanvas();
            return;
        }
        if (hit.Selected) {
            // Selected general lines and texts move; wall lines never do.
            // The count keeps what stays selected, so the delete command and
            // the deselection at the mode's end still see them.
            plan_.ClearSelectObject(0);
            plan_.SelectObjCount = SelectedCount(plan_);
        } else {
            plan_.ClearSelectObject(-1);
            plan_.SelectObjectInRect(canvas_, CLng(x), CLng(y), CLng(x), CLng(y));
        }
        view_->Redraw();
        RefreshDeleteEnabled();
        // The drag stops where the selection's box would leave the view.
        dragBounded_ = false;
        PlanPixelRect r;
        if (plan_.GetSelectObjectRect(canvas_, r)) {
            const double ppmX = canvas_.ScaleXToPixels(1.0), ppmY = canvas_.ScaleYToPixels(1.0);
            // Pixel distances from the edge of the visible area. With 0.05 pixels per mm, a view
            // 800 wide and a box from 100 to 300, the drag may run from -2000 to 10000 mm.
            const double left = r.X1 - canvas_.ScaleLeft() * ppmX, right = r.X2 - canvas_.ScaleLeft() * ppmX;
            const double top = r.Y1 - canvas_.ScaleTop() * ppmY, bottom = r.Y2 - canvas_.ScaleTop() * ppmY;
            // A selection larger than the view stays selected but cannot be dragged; its limits
            // would cross.
            if (right - left > View.Width || bottom - top > View.Height) return;
            dragMinX_ = -left / ppmX;
            dragMaxX_ = (View.Width - right) / ppmX;
            dragMinY_ = -top / ppmY;
            dragMaxY_ = (View.Height - bottom) / ppmY;
            dragBounded_ = true;
        }
        DragState.LastX = DragState.StartX;
        DragState.LastY = DragState.StartY;
        // Shown at offset 0 so that the first move, or EndDrag, has a preview to remove.
        plan_.DrawSelectObjectDrag(canvas_, 0, 0);
        DragState.Active = true;
        view_->RepaintCanvas();
        break;
    }
    case 1:
        if (DragState.Active) {
            ClampDrag(x, y);
            const int32_t lastDx = CLng(DragState.LastX - DragState.StartX);
            const int32_t lastDy = CLng(DragState.LastY - DragState.StartY);
            const int32_t dx = CLng(x - DragState.StartX), dy = CLng(y - DragState.StartY);
            // Compared in whole mm, as the preview is drawn; a smaller movement repaints nothing.
            if (dx != lastDx || dy != lastDy) {
                plan_.DrawSelectObjectDrag(canvas_, lastDx, lastDy);
                plan_.DrawSelectObjectDrag(canvas_, dx, dy);
                view_->RepaintCanvas();
            }
            DragState.LastX = x;
            DragState.LastY = y;
        } else if (EditObjectActive) {
            ToggleBand(true, true);
            RubberBand.X2 = x;
            RubberBand.Y2 = y;
            ToggleBand(true, true);
            view_->RepaintCanvas();
        }
        break;
    case 2:
        if (DragState.Active) {
            ClampDrag(x, y);
            EndDrag();
            // A click without movement only selects.
            if (x != DragState.StartX || y != DragState.StartY)
                plan_.MoveSelectObject(CLng(x - DragState.StartX), CLng(y - DragState.StartY));
            view_->Redraw();
        } else if (button == 1 && EditObjectActive) {
            // The band is taken off at its last drawn corner, while the selection uses the point
            // of release.
            EditObjectActive = false;
            ToggleBand(true, true);
            BusyCursor busy;
            plan_.SelectObjectInRect(canvas_, CLng(RubberBand.X1), CLng(RubberBand.Y1), CLng(x), CLng(y));
            view_->Redraw();
            RefreshDeleteEnabled();
        }
        break;
    case 5:
    case 6:
        if (EditObjectActive) ToggleBand(true, true);
        break;
    case -2:
        if (EditObjectActive) {
            ToggleBand(true, true);
            EditObjectActive = false;
            view_->RepaintCanvas();
        }
        // An unfinished drag is dropped without a move. This comes before the deselection, because
        // removing the preview draws the selected objects again.
        if (DragState.Active) EndDrag();
        if (plan_.SelectObjCount != 0) {
            plan_.ClearSelectObject(-1);
            view_->Redraw();
            RefreshDeleteEnabled();
        }
        break;
    case -1:
        EditObjectActive = false;
        DragState.Active = false;
        break;
    default: break;
    }
}
