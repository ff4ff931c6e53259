// Hit tests, selection, moving and deleting on the plan model, at 10 mm a
// pixel (a click is widened by 40 mm each way).
#include "PlanFixture.h"

namespace {

class Selection : public PlanFixture {
protected:
    int16_t FreeText(int32_t x, int32_t y, const std::string& text)
    {
        const int16_t slot = plan.GetFreeTextIndex();
        plan.SetText(slot, 1, x, y, text, -1);
        return slot;
    }
    // Joins kind, flag and slot into one string. Kinds are 0 for a wall, 2 for a text and 3 for a
    // general line, and a set flag is -1, so a selected general line in slot 0 reads "3/-1/0".
    std::string Kinds(const PlanHit& h) const
    {
        return std::to_string(h.Kind) + "/" + std::to_string(h.Selected) + "/" + std::to_string(h.Slot);
    }
};

TEST_F(Selection, ClickIsWidenedByFourPixels)
{
    struct Case {
        int32_t lineX;
        bool hit;
    };
    // The click at 1000 covers 960 to 1040 with both ends included, so a line at 1040 is hit and
    // one at 1041 is missed.
    for (const Case c : {Case{1030, true}, Case{1040, true}, Case{1041, false}, Case{1060, false}, Case{970, true},
                         Case{940, false}}) {
        // A new plan per case keeps the line in slot 0 and leaves no earlier line to be hit.
        clsHeimenzuDrawObject p;
        p.AddLine(2, c.lineX, 0, c.lineX, 2000);
        const PlanHit h = p.HitTestObject(canvas, 1000, 1000, 1000, 1000);
        EXPECT_EQ(h.Kind, c.hit ? 3 : clsHeimenzuDrawObject::kNoObject) << c.lineX;
        EXPECT_EQ(h.Slot, c.hit ? 0 : -1);
    }
    // At a fine scale 4 pixels vanish in the whole-millimetre corners.
    FixedPlanCanvas fine(0.1);
    // 4 x 0.1 mm is 0.4 mm, so the click stays at 1000 and misses a line only 1 mm away.
    plan.AddLine(2, 1001, 0, 1001, 2000);
    EXPECT_EQ(plan.HitTestObject(fine, 1000, 1000, 1000, 1000).Kind, clsHeimenzuDrawObject::kNoObject);
    EXPECT_EQ(plan.HitTestObject(fine, 1001, 1000, 1001, 1000).Kind, 3);
}

TEST_F(Selection, TextBeforeGeneralLineBeforeWall)
{
    Draw(0, 1000, 3000, 1000);
    const int16_t line = plan.AddLine(2, 0, 1000, 3000, 1000);
    const int16_t low = FreeText(900, 900, "AB");   // 200 x 200 mm
    // Both text boxes cover the click at 1000: 900 to 1100 and 950 to 1150. Of the two, the higher
    // slot has to win.
    const int16_t high = FreeText(950, 950, "CD");
    plan.SelectObjCount = 7;
    EXPECT_EQ(Kinds(plan.HitTestObject(canvas, 1000, 1000, 1000, 1000)), "2/0/" + std::to_string(high));
    plan.DeleteText(high);
    EXPECT_EQ(Kinds(plan.HitTestObject(canvas, 1000, 1000, 1000, 1000)), "2/0/" + std::to_string(low));
    plan.DeleteText(low);
    EXPECT_EQ(Kinds(plan.HitTestObject(canvas, 1000, 1000, 1000, 1000)), "3/0/" + std::to_string(line));
    plan.SelectObjectInRect(canvas, 1000, 1000, 1000, 1000);
    EXPECT_EQ(Kinds(plan.HitTestObject(canvas, 1000, 1000, 1000, 1000)), "3/-1/" + std::to_string(line));
    EXPECT_EQ(plan.LineAt(line).Selected, -1);
    EXPECT_EQ(plan.ShituLineAt(0).Selected, 0);  // a click ends at the first hit
    plan.DeleteLine(line);
    // Freeing the top slot lowers the upper bound, which is -1 when no line is left.
    EXPECT_EQ(plan.gloLineUBound(), -1);
    EXPECT_EQ(plan.HitTestObject(canvas, 1000, 1000, 1000, 1000).Kind, 0);
    EXPECT_EQ(Kinds(plan.HitTestObject(canvas, 5000, 5000, 5000, 5000)), "-32768/0/-1");
}

TEST_F(Selection, RubberBandEitherWaySelectsWhatItTouches)
{
    Rectangle(0, 0, 4000, 3000);
    plan.AddLine(2, 500, 500, 1500, 500);
    FreeText(2000, 2000, "AB");
    // Lists the flags in slot order, walls, then general lines, then texts, followed by the count,
    // so two selections compare as one string.
    auto selected = [&] {
        std::string s;
        for (int16_t i = 0; i <= plan.gloShituLineUBound(); ++i) s += plan.ShituLineAt(i).Selected ? 'W' : '.';
        for (int16_t i = 0; i <= plan.gloLineUBound(); ++i) s += plan.LineAt(i).Selected ? 'L' : '.';
        for (int16_t i = 0; i <= plan.gloTextUBound(); ++i) s += plan.TextAt(i).Selected ? 'T' : '.';
        return s + std::to_string(plan.SelectObjCount);
    };
    // Crossing the left wall without holding an end point, and the general line.
    plan.SelectObjectInRect(canvas, -200, 400, 1000, 600);
    const std::string forward = selected();
    plan.ClearSelectObject(-1);
    plan.SelectObjectInRect(canvas, 1000, 600, -200, 400);
    EXPECT_EQ(selected(), forward);
    EXPECT_EQ(std::count(forward.begin(), forward.end(), 'W'), 1);
    // The count of 2 is the left wall plus the general line.
    EXPECT_EQ(forward.substr(forward.size() - 3), "L.2");  // the line, not the text
    // The text box from (2000, 2000) to (2200, 2200).
    plan.SelectObjectInRect(canvas, 2100, 2100, 2300, 2300);
    // The band overlaps the text box by 100 mm each way. A count of 1 also shows that a new band
    // replaces the earlier selection instead of adding to it.
    EXPECT_EQ(selected().substr(selected().size() - 3), ".T1");
    // Inside the room touching nothing: every flag cleared.
    plan.SelectObjectInRect(canvas, 2500, 1000, 3000, 1500);
    // Six dots: four walls, one general line and one text.
    EXPECT_EQ(selected(), "......0");
}

TEST_F(Selection, SelectionRectCountsFromTheOrigin)
{
    PlanPixelRect r;
    EXPECT_FALSE(plan.GetSelectObjectRect(canvas, r));
    plan.AddLine(2, 1000, 2000, 3000, 500);
    FreeText(4000, 4000, "AB");
    canvas.Left = 700;
    canvas.Top = 300;
    plan.SelectObjectInRect(canvas, 0, 0, 5000, 5000);
    ASSERT_TRUE(plan.GetSelectObjectRect(canvas, r));
    // Together the objects span (1000, 500) to (4200, 4200), the far corner coming from the 200 mm
    // text box. At 10 mm a pixel that is 100, 50, 420, 420; the canvas's Left and Top must not
    // shift it.
    EXPECT_EQ(std::vector<int32_t>({r.X1, r.Y1, r.X2, r.Y2}), std::vector<int32_t>({100, 50, 420, 420}));
}

TEST_F(Selection, MoveShiftsLinesAndTextsButNotWalls)
{
    Rectangle(0, 0, 4000, 3000);
    plan.SetShitu(canvas, Rooms()[0], 0, 1, "RM", 0, "");
    // A copy, not a reference, so the position before the move is still there to compare with.
    const HeimenzuText label = plan.TextAt(plan.ShituAt(Rooms()[0]).TextNo);
    plan.AddLine(2, 500, 500, 1500, 500);
    plan.SelectObjectInRect(canvas, -100, -100, 4100, 3100);
    plan.MoveSelectObject(100, -50);
    // The band took in the walls as well, yet they must stay where they are, since the rooms are
    // traced from them.
    EXPECT_EQ(plan.ShituLineAt(0).Start(), (PlanPoint{0, 0}));
    EXPECT_EQ(plan.LineAt(0).X1, 600);
    EXPECT_EQ(plan.LineAt(0).Y2, 450);
    const HeimenzuText moved = plan.TextAt(plan.ShituAt(Rooms()[0]).TextNo);
    EXPECT_EQ(moved.X, label.X + 100);
    EXPECT_EQ(moved.Y, label.Y - 50);
    // The selection outlives the move, so the same objects can be moved again.
    EXPECT_EQ(moved.Selected, -1);
}

TEST_F(Selection, DeleteFreesFreeTextAndOnlyDeselectsLabel)
{
    Rectangle(0, 0, 4000, 3000);
    plan.SetShitu(canvas, Rooms()[0], 0, 1, "RM", 0, "");
    const int16_t labelSlot = plan.ShituAt(Rooms()[0]).TextNo;  // (1900, 1400) to (2100, 1600)
    const int16_t freeSlot = FreeText(6000, 500, "AB");
    const int16_t line = plan.AddLine(2, 6000, 1000, 7000, 1000);
    plan.SelectObjectInRect(canvas, 1800, 300, 7500, 1700);  // crosses the right wall too
    plan.ClearSelectObject(0);
    // Argument 0 releases the walls and zeroes the count but keeps the flags of texts and general
    // lines. The deletion below therefore has to go by the flags, not by the count.
    EXPECT_EQ(plan.SelectObjCount, 0);
    ASSERT_EQ(plan.TextAt(labelSlot).Selected, -1);
    ASSERT_EQ(plan.TextAt(freeSlot).Selected, -1);
    ASSERT_EQ(plan.LineAt(line).Selected, -1);
    const int walls = LiveLines();
    plan.DeleteSelectObject(canvas);
    EXPECT_EQ(LiveLines(), walls);
    // The label belongs to its room, so deleting it only clears its flag; the room keeps label and
    // name.
    EXPECT_EQ(plan.TextAt(labelSlot).Type, 0);
    EXPECT_EQ(plan.TextAt(labelSlot).Selected, 0);
    EXPECT_EQ(plan.gloTextUBound(), labelSlot);  // the free text's slot was the top one
    EXPECT_EQ(plan.gloLineUBound(), -1);
    EXPECT_EQ(plan.ShituAt(Rooms()[0]).Name, "RM");

    // A selected wall goes with the room on its side.
    plan.SelectObjectInRect(canvas, 4000, 1500, 4000, 1500);
    plan.DeleteSelectObject(canvas);
    // One wall is gone, and the three left no longer close a room.
    EXPECT_EQ(LiveLines(), walls - 1);
    EXPECT_TRUE(Rooms().empty());
}

TEST_F(Selection, RectangleSideOrder)
{
    EXPECT_EQ(plan.GetRectFreeSide(0, 0, 2000, 1000), "0123");
    Draw(-1000, 500, 500, 500);  // across the left side
    // The result ranks the sides by number. Side 3 is the left one: crossed by a wall it moves to
    // the front, and the others keep their order.
    EXPECT_EQ(plan.GetRectFreeSide(0, 0, 2000, 1000), "3012");
    clsHeimenzuDrawObject along;
    FixedPlanCanvas c;
    along.AddShituLine(c, 0, 0, 0, 2000, 0, 0);  // along the top side
    // The wall's ends meet the right and left sides, which come first as 1 and 3; the covered top
    // side 0 follows, ahead of 2.
    EXPECT_EQ(along.GetRectFreeSide(0, 0, 2000, 1000), "1302");
}

}  // namespace
