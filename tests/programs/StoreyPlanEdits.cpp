// Each storey's plan edited as the editor's tools edit it: kept as drawn,
// its first air-conditioned room cut in two by a wall, a wall between two
// rooms deleted (asked, Yes), the plan cleared (asked, Yes); stored as a
// floor change stores it, then read into a second editor and printed alike.
#include "tests/programs/StoreyPlanEdits.h"

#include "core/modFileBukken.h"
#include "design/plans/PlanEditorModel.h"
#include "platform/MessageService.h"
#include "platform/ScriptedMessages.h"
#include "tests/design/plans/PlanFixture.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <vector>

namespace vrktest {
namespace {

// One way of changing a plan. Act returns whether it found something to work on, not whether the
// result is right.
struct Edit {
    const char* Name;
    std::function<bool(PlanEditorModel&, clsHeimenzuDrawObject&, PlanCanvas&)> Act;  // false: nothing for it
};

// Cuts the first room that accepts it with a vertical wall through the middle of its bounding box:
// a room from x 1000 to 5000 is cut at 3000, over the box's full height.
bool Halve(PlanEditorModel&, clsHeimenzuDrawObject& p, PlanCanvas& canvas)
{
    for (int16_t r = 0; r <= p.gloShituUBound(); ++r) {
        if (!p.IsLiveShitu(r) || p.ShituAt(r).Type != 0) continue;
        int32_t x1 = INT32_MAX, y1 = INT32_MAX, x2 = INT32_MIN, y2 = INT32_MIN;
        for (const ShituEdge& e : p.ShituAt(r).Edges) {
            const ShituLine& l = p.ShituLineAt(e.Line);
            x1 = std::min({x1, l.X1, l.X2}), x2 = std::max({x2, l.X1, l.X2});
            y1 = std::min({y1, l.Y1, l.Y2}), y2 = std::max({y2, l.Y1, l.Y2});
        }
        const int32_t x = (x1 + x2) / 2;
        // Tried first with a last argument of 1; a nonzero result moves on to the next room, and
        // only after 0 is the same wall added with 0.
        if (p.AddShituLine(canvas, 0, x, y1, x, y2, 1) != 0) continue;
        p.AddShituLine(canvas, 0, x, y1, x, y2, 0);
        return true;
    }
    return false;
}

bool DeleteWallBetweenRooms(PlanEditorModel& e, clsHeimenzuDrawObject& p, PlanCanvas& canvas)
{
    for (int16_t s = 0; s <= p.gloShituLineUBound(); ++s) {
        // A wall counts only with a room on both sides; a negative index means there is none.
        if (!p.IsLiveShituLine(s) || p.ShituLineAt(s).Shitu[0] < 0 || p.ShituLineAt(s).Shitu[1] < 0) continue;
        const ShituLine& l = p.ShituLineAt(s);
        const int32_t mx = (l.X1 + l.X2) / 2, my = (l.Y1 + l.Y2) / 2;
        // The wall is picked by a small square round its midpoint: for a wall from (0, 0) to
        // (4000, 0), x 1950 to 2050 and y -50 to 50. The delete works on the selection, so a spot
        // that catches anything but one object is passed over.
        p.SelectObjectInRect(canvas, mx - 50, my - 50, mx + 50, my + 50);
        if (p.SelectObjCount != 1) continue;
        ScriptedMessages yes([](const std::string&) {});
        yes.AnswerMsgBox("", vb::vbYes);
        e.EditObjectDelete();
        return true;
    }
    return false;
}

const std::vector<Edit>& Edits()
{
    // The order matters, since EditStorey picks an edit by its position here.
    static const std::vector<Edit> edits{
        {"そのまま", [](PlanEditorModel&, clsHeimenzuDrawObject&, PlanCanvas&) { return true; }},
        {"空調室を壁で二分", Halve},
        {"室の間の壁を削除", DeleteWallBetweenRooms},
        {"平面図のクリア",
         [](PlanEditorModel& e, clsHeimenzuDrawObject&, PlanCanvas&) {
             ScriptedMessages yes([](const std::string&) {});
             yes.AnswerMsgBox("", vb::vbYes);
             return e.ClearPlan();
         }},
    };
    return edits;
}

}  // namespace

// Runs one pair of storey and edit, numbered storey by storey. With four edits, index 5 is storey
// 2 (1 + 5 / 4) and edit 1, the halving. False means the index is past the last storey, so a
// caller can count up until then.
bool EditStorey(std::size_t index, StoreyEdit& out)
{
    FixedPlanCanvas canvas;
    clsHeimenzuDrawObject plan;
    PlanEditorModel editor(plan, canvas);
    editor.Load();
    // Entry 0 is the roof, which holds no rooms.
    const std::size_t storey = 1 + index / Edits().size();
    if (storey >= editor.Floors.size()) return false;
    const Edit& edit = Edits()[index % Edits().size()];
    // Reported as done with an error text, so that it is not mistaken for an edit that found
    // nothing to do.
    if (!editor.ChangeFloor(int(storey))) {
        out.Name = editor.Floors[storey].Label + " " + edit.Name;
        out.Done = true;
        out.ReadBack = "the storey could not be shown";
        return true;
    }
    out.Name = editor.Floors[storey].Label + " " + edit.Name;
    out.Done = edit.Act(editor, plan, canvas);
    if (!out.Done) return true;
    editor.SaveFloorPlan();
    // The work files are closed before the second editor reads the storey back into a drawing of
    // its own.
    CloseAllWorkFiles();
    clsHeimenzuDrawObject back;
    PlanEditorModel reader(back, canvas);
    reader.LoadFloors();
    reader.LoadFloorPlan(editor.Floors[storey].FloorID, false);
    CloseAllWorkFiles();
    if (Dump(plan, false) != Dump(back, false)) out.ReadBack = "the plan reads back otherwise";
    return true;
}

}  // namespace vrktest
