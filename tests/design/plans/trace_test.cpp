// Wall lines and room tracing on fixtures in mm, drawn in the order given.
#include "PlanFixture.h"

#include "base/VrkError.h"

namespace {

class Trace : public PlanFixture {
protected:
    // The rectangle (0,0)-(10000,8000) drawn clockwise as seen on screen.
    void Box()
    {
        // The order fixes the slots that tests use directly: 0 top, 1 right, 2 bottom, 3 left.
        // With y growing downwards, the inside lies to the right of each line.
        Draw(0, 0, 10000, 0);
        Draw(10000, 0, 10000, 8000);
        Draw(10000, 8000, 0, 8000);
        Draw(0, 8000, 0, 0);
    }
};

TEST_F(Trace, RectangleMakesOneUnsetRoomOnlyWhenClosed)
{
    Draw(0, 0, 10000, 0);
    Draw(10000, 0, 10000, 8000);
    Draw(10000, 8000, 0, 8000);
    EXPECT_TRUE(Rooms().empty());
    Draw(0, 8000, 0, 0);
    ASSERT_EQ(Rooms().size(), 1u);
    const Shitu& r = plan.ShituAt(Rooms()[0]);
    EXPECT_EQ(r.Type, -1);
    EXPECT_EQ(r.Name, "");
    EXPECT_EQ(r.TextNo, -1);
    // 10 m x 8 m; coordinates are in mm, areas in m².
    EXPECT_EQ(Area(r.Menseki), "80.0");
    EXPECT_EQ(r.Edges.size(), 4u);
    for (int16_t l = 0; l < 4; ++l) {
        EXPECT_EQ(plan.ShituLineAt(l).Shitu[0], Rooms()[0]) << l;  // inside: right of the drawing direction
        EXPECT_EQ(plan.ShituLineAt(l).Shitu[1], -1) << l;
    }
}

TEST_F(Trace, ARoomInsideAnotherWithoutAJoinedWallIsFound)
{
    // A 4 × 4 m courtyard inside a 20 × 10 m office, its walls joined to none.
    Rectangle(0, 0, 20000, 10000);
    Rectangle(8000, 3000, 12000, 7000);
    const int16_t office = RoomAt(1000, 1000), court = RoomAt(10000, 5000);
    ASSERT_NE(office, court);
    // 20 m x 10 m, without taking off the courtyard's 16 m².
    EXPECT_EQ(Area(plan.ShituAt(office).Menseki), "200.0");  // kept as traced
    // Each pair names the inner room first and the room around it second.
    EXPECT_EQ(plan.FindEnclosedShitu(), (std::vector<std::pair<int16_t, int16_t>>{{court, office}}));

    // Joined to the office's wall by a wall of its own: the office goes round
    // it, they share walls, and nothing is enclosed.
    Draw(0, 5000, 8000, 5000);
    EXPECT_TRUE(plan.FindEnclosedShitu().empty());
}

TEST_F(Trace, RoomsSharingAWallAreNotEnclosed)
{
    Rectangle(0, 0, 20000, 10000);
    // This rectangle runs along the office's top and left walls, so the two rooms share nodes and
    // walls although one rectangle lies within the other.
    Rectangle(0, 0, 4000, 4000);  // in the office's corner, on two of its walls
    ASSERT_EQ(Rooms().size(), 2u);
    EXPECT_TRUE(plan.FindEnclosedShitu().empty());
    Draw(10000, 0, 10000, 10000);  // and two rooms side by side
    EXPECT_TRUE(plan.FindEnclosedShitu().empty());
}

TEST_F(Trace, WallAcrossSplitsTheRoomAndTheRightPartKeepsItsData)
{
    Box();
    plan.SetShitu(canvas, Rooms()[0], 1, 3, "機械室", -1, "");
    // Drawn from bottom to top, so the part beyond x = 5000 is on the line's right hand as well as
    // on the right of the drawing.
    Draw(5000, 8000, 5000, 0);
    ASSERT_EQ(Rooms().size(), 2u);
    // Looked up by a point in each half, because the split may give the rooms other slots.
    const int16_t right = RoomAt(7500, 4000), left = RoomAt(2500, 4000);
    ASSERT_GE(right, 0);
    ASSERT_GE(left, 0);
    ASSERT_NE(right, left);
    const Shitu& kept = plan.ShituAt(right);
    EXPECT_EQ(kept.Type, 1);
    EXPECT_EQ(kept.TypeID, 3);
    EXPECT_EQ(kept.Name, "機械室");
    EXPECT_EQ(Area(kept.Menseki), "40.0");
    // A new label centred on the part: 6 bytes of 100 mm, one line of 200 mm.
    ASSERT_GE(kept.TextNo, 0);
    // The name is three characters of two bytes, 600 mm wide, so the label starts 300 mm left of
    // the centre at 7500.
    EXPECT_EQ(plan.TextAt(kept.TextNo).X, 7500 - 300);
    EXPECT_EQ(plan.TextAt(kept.TextNo).Y, 4000 - 100);
    // The link goes both ways: the room holds the label's slot and the label holds the room's.
    EXPECT_EQ(plan.TextAt(kept.TextNo).ShituNo, right);
    const Shitu& other = plan.ShituAt(left);
    EXPECT_EQ(other.Type, -1);
    EXPECT_EQ(other.Name, "");
    EXPECT_EQ(Area(other.Menseki), "40.0");
}

TEST_F(Trace, DanglingWallKeepsTheRoomAndWalksBothSides)
{
    Box();
    Draw(5000, 8000, 5000, 0);
    const int16_t left = RoomAt(2500, 4000);
    plan.SetShitu(canvas, left, 0, 0, "事務室", -1, "D");
    // The wall starts on the left side and ends free in the middle of the room, so it cuts nothing
    // off.
    Draw(0, 4000, 2500, 4000);
    EXPECT_EQ(Rooms().size(), 2u);
    const int16_t now = RoomAt(2500, 2000);
    ASSERT_GE(now, 0);
    EXPECT_EQ(RoomAt(2500, 6000), now);
    const Shitu& r = plan.ShituAt(now);
    EXPECT_EQ(r.Name, "事務室");
    EXPECT_EQ(r.Detail, "D");
    EXPECT_EQ(Area(r.Menseki), "40.0");
    // Top piece, dividing wall and bottom piece make three, and the left side, split at y = 4000,
    // makes five. The dangling wall is walked once on each side, which gives seven.
    EXPECT_EQ(r.Edges.size(), 7u);
    const int16_t wall = FindLine({0, 4000}, {2500, 4000});
    ASSERT_GE(wall, 0);
    EXPECT_EQ(plan.ShituLineAt(wall).Shitu[0], now);
    EXPECT_EQ(plan.ShituLineAt(wall).Shitu[1], now);
}

TEST_F(Trace, IsolatedLineHasNoRoomOnEitherSide)
{
    Box();
    const std::string before = Dump(plan);
    Draw(1000, 1000, 2000, 1000);
    const int16_t l = FindLine({1000, 1000}, {2000, 1000});
    ASSERT_GE(l, 0);
    // The line lies inside the room but touches none of its walls, so tracing the room does not
    // reach it and both sides stay -1.
    EXPECT_EQ(plan.ShituLineAt(l).Shitu[0], -1);
    EXPECT_EQ(plan.ShituLineAt(l).Shitu[1], -1);
    EXPECT_EQ(Rooms().size(), 1u);
    EXPECT_EQ(Area(plan.ShituAt(Rooms()[0]).Menseki), "80.0");
}

TEST_F(Trace, DeletingWallsLeavesAnUnsetUnionOrNoRoom)
{
    Box();
    Draw(5000, 8000, 5000, 0);
    plan.SetShitu(canvas, RoomAt(2500, 4000), 0, 0, "A", -1, "");
    plan.SetShitu(canvas, RoomAt(7500, 4000), 0, 0, "B", -1, "");
    plan.DeleteShituLine(canvas, FindLine({5000, 8000}, {5000, 0}));
    ASSERT_EQ(Rooms().size(), 1u);
    const Shitu& r = plan.ShituAt(Rooms()[0]);
    // Both halves were set, yet neither name nor type carries over to the joined room.
    EXPECT_EQ(r.Type, -1);
    EXPECT_EQ(r.Name, "");
    EXPECT_EQ(Area(r.Menseki), "80.0");
    // The top and bottom walls stay split at x = 5000 after the dividing wall is gone: two pieces
    // each, plus the left and right walls.
    EXPECT_EQ(r.Edges.size(), 6u);
    EXPECT_EQ(plan.gloTextUBound(), -1);  // both labels went with their rooms
    EXPECT_EQ(plan.CheckIntegrity(), "");

    // With the left side open there is no closed outline any more, so the room goes too.
    plan.DeleteShituLine(canvas, FindLine({0, 8000}, {0, 0}));
    EXPECT_TRUE(Rooms().empty());
    EXPECT_EQ(plan.CheckIntegrity(), "");
}

TEST_F(Trace, LineOverAWallChangesItsTypeAndAnExtensionAddsOnlyTheRest)
{
    Box();
    const int16_t room = Rooms()[0];
    const int16_t ub = plan.gloShituLineUBound();
    // The top wall drawn over again in the opposite direction: no slot is used, only the type
    // changes, and the room keeps its slot.
    EXPECT_EQ(Draw(10000, 0, 0, 0, 1), 0);
    EXPECT_EQ(plan.gloShituLineUBound(), ub);
    EXPECT_EQ(plan.ShituLineAt(0).Type, 1);
    EXPECT_EQ(Rooms(), std::vector<int16_t>{room});

    // The stretch from 0 to 10000 is already covered, so only the 5 m beyond the corner become a
    // new line.
    EXPECT_EQ(Draw(0, 0, 15000, 0), 0);
    EXPECT_EQ(plan.gloShituLineUBound(), ub + 1);
    const ShituLine& added = plan.ShituLineAt(ub + 1);
    EXPECT_EQ(added.Start(), (PlanPoint{10000, 0}));
    EXPECT_EQ(added.End(), (PlanPoint{15000, 0}));
    // The second pass was drawn with the default type, which replaces the 1 set above.
    EXPECT_EQ(plan.ShituLineAt(0).Type, 0);
    EXPECT_EQ(Rooms().size(), 1u);
}

TEST_F(Trace, SquareCutByTwoDiagonals)
{
    Draw(0, 0, 10000, 0);
    Draw(10000, 0, 10000, 10000);
    Draw(10000, 10000, 0, 10000);
    Draw(0, 10000, 0, 0);
    Draw(0, 0, 10000, 10000);
    Draw(10000, 0, 0, 10000);
    ASSERT_EQ(Rooms().size(), 4u);
    double sum = 0;
    for (int16_t r : Rooms()) {
        // Each triangle has a 10 m side as its base and the centre 5 m away: 10 x 5 / 2 = 25.
        EXPECT_EQ(Area(plan.ShituAt(r).Menseki), "25.0");
        sum += plan.ShituAt(r).Menseki;
    }
    EXPECT_EQ(Area(sum), "100.0");
}

TEST_F(Trace, NearlyParallelOverlapEndsAndValidates)
{
    Draw(0, 0, 1000, 0);
    EXPECT_EQ(Draw(500, 40, 1500, 40), 0);
    EXPECT_EQ(plan.CheckIntegrity(), "");
    // The lines are 40 mm apart and overlap from 500 to 1000. That stretch counts as covered, so
    // only the rest is added, at its own height of 40.
    EXPECT_GE(FindLine({1000, 40}, {1500, 40}), 0);
    EXPECT_EQ(LiveLines(), 2);
}

TEST_F(Trace, LineTouchingAnEndTakesOneSlot)
{
    Draw(0, 0, 1000, 0);
    Draw(1000, 0, 1000, 1000);
    EXPECT_EQ(LiveLines(), 2);
    // The new line starts at the first one's end, so nothing is split: the lines keep slots 0 and
    // 1 and share the node.
    EXPECT_EQ(plan.NodeLines({1000, 0}), (std::vector<int16_t>{0, 1}));
}

TEST_F(Trace, ZeroLengthLineChangesNothing)
{
    Box();
    const std::string before = Dump(plan);
    // The check and the real call both refuse with -1, and the dump shows that neither touched the
    // plan.
    EXPECT_EQ(plan.AddShituLine(canvas, 0, 5, 5, 5, 5, 1), -1);
    EXPECT_EQ(plan.AddShituLine(canvas, 0, 5, 5, 5, 5, 0), -1);
    EXPECT_EQ(Dump(plan), before);
}

// A line crossing two others needs 5 slots: 1 + 2 + 2.
TEST_F(Trace, CheckCountsTheSlotsACrossingLineNeeds)
{
    Draw(0, 0, 0, 1000);
    Draw(100, 0, 100, 1000);
    // These short lines lie 500 mm apart, so they neither join nor split. With the two uprights
    // they make 745.
    for (int i = 0; i < 743; ++i) Draw(10000 + i * 1000, 0, 10500 + i * 1000, 0);
    EXPECT_EQ(LiveLines(), 745);
    // 745 + 5 = 750 just fits. The check adds nothing, so one more line brings the count to 746
    // and the next check to 751, which is refused with -2.
    EXPECT_EQ(plan.AddShituLine(canvas, 0, -50, 500, 150, 500, 1), 0);
    Draw(10000, 5000, 10100, 5000);
    EXPECT_EQ(LiveLines(), 746);
    EXPECT_EQ(plan.AddShituLine(canvas, 0, -50, 500, 150, 500, 1), -2);
    // A free slot below the bound counts.
    plan.DeleteShituLine(canvas, 5);
    Draw(10000, 6000, 10100, 6000);
    plan.DeleteShituLine(canvas, 6);
    EXPECT_EQ(plan.gloShituLineUBound(), 745);
    // Slot 6 and the four slots 746 to 749 give the five needed, so the bound ends at 749.
    EXPECT_EQ(plan.AddShituLine(canvas, 0, -50, 500, 150, 500, 1), 0);
    EXPECT_EQ(Draw(-50, 500, 150, 500), 0);
    EXPECT_EQ(plan.gloShituLineUBound(), 749);
}

// Overlapping pieces are counted too: no edit takes a 751st slot.
TEST_F(Trace, CheckCountsTheUncoveredPartsOfAnOverlap)
{
    for (int i = 0; i < 749; ++i) Draw(i * 1000, 0, i * 1000 + 500, 0);
    EXPECT_EQ(LiveLines(), 749);
    // Covers line 0 and needs two more pieces: (500,0)-(1000,0) and (1500,0)-(1600,0) ... beyond 750.
    EXPECT_EQ(plan.AddShituLine(canvas, 0, 0, 0, 1600, 0, 1), -2);
    // Only the stretch from 500 to 700 is uncovered, so one piece is needed: 749 + 1 = 750.
    EXPECT_EQ(plan.AddShituLine(canvas, 0, 0, 0, 700, 0, 1), 0);
    EXPECT_EQ(Draw(0, 0, 700, 0), 0);
    EXPECT_EQ(LiveLines(), 750);
}

}  // namespace
