// Slots, rooms, labels, texts and general lines of the floor-plan model.
#include "PlanFixture.h"

#include "base/VrkError.h"

namespace {

class Model : public PlanFixture {
protected:
    // Adds a room without any lines, for tests that need only slots, types and numbers. Returns
    // the slot it was given.
    int16_t BareRoom(int16_t type = -1, int16_t typeId = 0)
    {
        Shitu r;
        r.Type = type;
        r.TypeID = typeId;
        return plan.AddShitu(canvas, r);
    }
};

TEST_F(Model, NewAndClearedModelsAreEmptyButKeepTheFont)
{
    // An upper bound of -1 means an empty table, since slots count from 0.
    EXPECT_EQ(plan.gloShituLineUBound(), -1);
    EXPECT_EQ(plan.gloLineUBound(), -1);
    EXPECT_EQ(plan.gloTextUBound(), -1);
    EXPECT_EQ(plan.gloShituUBound(), -1);
    plan.SetTextFont("Font", 9.5, true, false);
    plan.SetFontScale(4);
    Rectangle(0, 0, 1000, 1000);
    plan.AddLine(2, 0, 0, 5, 5);
    // Clearing empties the tables, the nodes and the selection, but the font and its scale stay,
    // as the size of 40 below shows.
    plan.ClearObject();
    EXPECT_EQ(plan.gloShituLineUBound(), -1);
    EXPECT_EQ(plan.gloLineUBound(), -1);
    EXPECT_EQ(plan.gloTextUBound(), -1);
    EXPECT_EQ(plan.gloShituUBound(), -1);
    EXPECT_EQ(plan.NodeCount(), 0);
    EXPECT_EQ(plan.SelectObjCount, 0);
    EXPECT_EQ(plan.PlanFont().Size, 40);  // 9.5 to 10 (halves to even), times 4
}

TEST_F(Model, FreedSlotsLowerTheBoundOnlyFromTheTop)
{
    for (int i = 0; i < 6; ++i) EXPECT_EQ(BareRoom(), i);
    // Slot 4 lies below the top, so freeing it leaves a hole and the bound stays at 5.
    plan.DeleteShitu(4);
    EXPECT_EQ(plan.gloShituUBound(), 5);
    plan.DeleteShitu(5);
    // Freeing the top slot lowers the bound by one and no further, although slot 4 is already
    // free. A slot within the bound can therefore be free, and loops up to the bound have to ask
    // IsLiveShitu.
    EXPECT_EQ(plan.gloShituUBound(), 4);
    EXPECT_FALSE(plan.IsLiveShitu(4));
    // The hole is filled before the table grows.
    EXPECT_EQ(BareRoom(), 4);
    const std::string before = Dump(plan);
    // Freeing a slot beyond the bound, or one that is free already, is accepted and leaves the
    // bound as it is.
    plan.DeleteShitu(7);  // beyond the bound
    plan.DeleteShitu(3);
    plan.DeleteShitu(3);  // already free
    EXPECT_EQ(plan.gloShituUBound(), 4);
}

TEST_F(Model, FreeingARoomFreesItsLabelAndClearsItsSides)
{
    Rectangle(0, 0, 4000, 4000);
    const int16_t r = Rooms()[0];
    plan.SetShitu(canvas, r, 3, 0, "吹抜", -1, "");
    const int16_t label = plan.ShituAt(r).TextNo;
    ASSERT_GE(label, 0);
    plan.DeleteShitu(r);
    int16_t type, owner;
    int32_t x, y;
    std::string text;
    // GetText reports a freed slot by returning false, so the label's slot went with the room.
    EXPECT_FALSE(plan.GetText(label, type, x, y, text, owner));
    // The lines outlive the room. Their side entries must go back to -1, or they would point to a
    // slot that a later room can take.
    for (int16_t l = 0; l < 4; ++l) EXPECT_EQ(plan.ShituLineAt(l).Shitu[0], -1);
}

TEST_F(Model, LabelFollowsNameChanges)
{
    Rectangle(0, 0, 6000, 4000);
    const int16_t r = Rooms()[0];
    plan.SetShitu(canvas, r, 0, 0, "AB", -1, "");  // 200 mm wide, 200 mm high
    const int16_t label = plan.ShituAt(r).TextNo;
    EXPECT_EQ(plan.TextAt(label).Type, 0);
    // The label is centred on the room's middle (3000, 2000): half of its 200 mm is taken off each
    // way, which gives 2900 and 1900.
    EXPECT_EQ(plan.TextAt(label).X, 3000 - 100);
    EXPECT_EQ(plan.TextAt(label).Y, 2000 - 100);
    plan.SetText(label, 0, 100, 100, "", r);  // the user moved it
    // The name is the same as before, so the label stays where the user put it, while the new area
    // is still stored.
    plan.SetShitu(canvas, r, 0, 0, "AB", 12.5, "");
    EXPECT_EQ(plan.TextAt(label).X, 100);
    EXPECT_EQ(plan.ShituAt(r).Menseki, 12.5);
    plan.SetShitu(canvas, r, 0, 0, "ABCD", 0, "");
    EXPECT_EQ(plan.ShituAt(r).TextNo, label);
    // A changed name keeps the text slot but centres the label afresh: four characters are 400 mm
    // wide, so X is 3000 - 200 = 2800, and the moved position is given up.
    EXPECT_EQ(plan.TextAt(label).X, 3000 - 200);
    EXPECT_EQ(plan.ShituAt(r).Menseki, 0);
    // An empty name frees the label's slot and sets the room's TextNo to -1.
    plan.SetShitu(canvas, r, 0, 0, "", -1, "");
    EXPECT_EQ(plan.ShituAt(r).TextNo, -1);
    EXPECT_EQ(plan.gloTextUBound(), -1);
}

TEST_F(Model, TextSlotsAndTheirLimit)
{
    for (int i = 0; i < 5; ++i) {
        const int16_t t = plan.GetFreeTextIndex();
        plan.SetText(t, 1, i, i, "t", -1);
    }
    plan.SetText(2, 1, 0, 0, "   ", -1);  // blank free text is freed
    EXPECT_EQ(plan.GetFreeTextIndex(), 2);
    // Type 0 is a room's label. Blank text does not free it, unlike the free text of type 1 above.
    plan.SetText(2, 0, 0, 0, "   ", 3);  // a label keeps its slot
    EXPECT_EQ(plan.TextAt(2).Type, 0);
    while (plan.gloTextUBound() < 499) plan.SetText(plan.GetFreeTextIndex(), 1, 0, 0, "x", -1);
    // The table holds 500 texts, slots 0 to 499. When it is full the index is -1, which callers
    // must check before they pass it to SetText.
    EXPECT_EQ(plan.GetFreeTextIndex(), -1);
    EXPECT_EQ(plan.gloTextUBound(), 499);

    // Naming a room now leaves it without a label.
    Rectangle(0, 0, 1000, 1000);
    plan.SetShitu(canvas, Rooms()[0], 0, 0, "名前", -1, "");
    EXPECT_EQ(plan.ShituAt(Rooms()[0]).TextNo, -1);
    EXPECT_EQ(plan.ShituAt(Rooms()[0]).Name, "名前");
    EXPECT_EQ(plan.CheckIntegrity(), "");
}

TEST_F(Model, FiftyGeneralLines)
{
    for (int i = 0; i < 50; ++i) EXPECT_EQ(plan.AddLine(2, 0, i, 10, i), i);
    // The fifty slots 0 to 49 are taken, so the next line is refused with -1 and no exception.
    EXPECT_EQ(plan.AddLine(2, 0, 0, 1, 1), -1);
}

TEST_F(Model, RoomNumbersAndCounts)
{
    BareRoom(1, 1);
    BareRoom(1, 2);
    BareRoom(1, 4);
    BareRoom(2, 7);
    // The lowest unused number of the type is offered: 1, 2 and 4 are taken, so 3. A type without
    // rooms starts at 1.
    EXPECT_EQ(plan.GetFreeTypeID(1), 3);
    EXPECT_EQ(plan.GetFreeTypeID(3), 1);
    EXPECT_EQ(plan.GetMinTypeID(2), 7);
    // With no room of the type there is no smallest number, and the answer is 0.
    EXPECT_EQ(plan.GetMinTypeID(4), 0);
    EXPECT_EQ(plan.GetShituCount(1), 3);
}

TEST_F(Model, RoomAtPointPrefersTheSmallestAndSideTypes)
{
    Rectangle(0, 0, 10000, 10000);
    Rectangle(10000, 0, 14000, 4000);
    const int16_t big = RoomAt(5000, 5000), small = RoomAt(12000, 2000);
    ASSERT_GE(big, 0);
    ASSERT_GE(small, 0);
    EXPECT_NE(big, small);
    EXPECT_EQ(RoomAt(20000, 20000), -1);
    plan.SetShitu(canvas, small, 4, 0, "", -1, "");
    int16_t types[2];
    const int16_t outer = FindLine({10000, 4000}, {14000, 4000});
    EXPECT_TRUE(plan.GetShituLineSideType(outer, types));
    // A side without a room reads as -2. Which of the two entries is the outer side depends on how
    // the line was drawn, so the test takes the other one.
    EXPECT_EQ(types[0] == -2 ? types[1] : types[0], 4);
    // A courtyard drawn inside a room (an island) wins over it.
    Rectangle(2000, 2000, 4000, 4000);
    // The point (3000, 3000) lies within both outlines, and the smaller room is the one returned.
    const int16_t island = RoomAt(3000, 3000);
    EXPECT_NE(island, big);
    EXPECT_EQ(RoomAt(6000, 6000), big);
    // A free line inside a room has the same room, or none, on both sides.
    Draw(6000, 6000, 7000, 6000);
    EXPECT_FALSE(plan.GetShituLineSideType(FindLine({6000, 6000}, {7000, 6000}), types));
    EXPECT_EQ(types[0], -2);
}

TEST_F(Model, AreaIsTheSameWhicheverWayTheRoomIsWalked)
{
    Rectangle(0, 0, 5000, 4000);
    EXPECT_EQ(Area(plan.ShituAt(Rooms()[0]).Menseki), "20.0");
    plan.ClearObject();
    // The same 5 × 4 m room, entered down its left side first. Walking an outline the other way
    // turns the sign of a computed area, yet the result has to stay 20.0.
    Draw(0, 0, 0, 4000);
    Draw(0, 4000, 5000, 4000);
    Draw(5000, 4000, 5000, 0);
    Draw(5000, 0, 0, 0);
    ASSERT_EQ(Rooms().size(), 1u);
    EXPECT_EQ(Area(plan.ShituAt(Rooms()[0]).Menseki), "20.0");
    // Shitu[1] holds the room that walks the line against its drawn direction.
    EXPECT_EQ(plan.ShituLineAt(0).Shitu[1], Rooms()[0]);  // walked from end to start
}

TEST_F(Model, ASlotOutsideTheTablesFailsWithTheIndexMessage)
{
    Rectangle(0, 0, 1000, 1000);
    int16_t type;
    int32_t x1, y1, x2, y2;
    try {
        plan.GetShituLine(4, type, x1, y1, x2, y2);
        FAIL();
    } catch (const VrkError& e) {
        EXPECT_STREQ(e.what(), RuntimeError::OutOfRange);
    }
    // No text slot has been taken yet, so even slot 0 is refused: GetFreeTextIndex has to hand out
    // a slot before SetText may fill it.
    EXPECT_THROW(plan.SetText(0, 1, 0, 0, "x", -1), VrkError);
    EXPECT_THROW(plan.SetShitu(canvas, -1, 0, 0, "x", -1, ""), VrkError);
    // The refused calls must leave the model consistent, with nothing half changed.
    EXPECT_EQ(plan.CheckIntegrity(), "");
}

TEST_F(Model, PixelsCountFromTheVisibleCornerHalvesToEven)
{
    canvas.Left = 1000;
    canvas.Top = -500;
    const std::vector<PlanPoint> px =
        clsHeimenzuDrawObject::GetPixelPoints(canvas, {{1025, -475}, {1035, -465}, {1015, 0}});
    // One pixel is 10 mm here, counted from the corner (1000, -500): (1025 - 1000) / 10 = 2.5 and
    // (-475 + 500) / 10 = 2.5.
    EXPECT_EQ(px, (std::vector<PlanPoint>{{2, 2}, {4, 4}, {2, 50}}));  // 2.5 -> 2, 3.5 -> 4, 1.5 -> 2
    // Keys order points by Y first and then by X, so (999, 0) comes before (0, 1).
    EXPECT_LT(clsHeimenzuDrawObject::GetPointKey({999, 0}), clsHeimenzuDrawObject::GetPointKey({0, 1}));
}

TEST_F(Model, IdListToArray)
{
    // Each UTF-16 unit of the string is one number, and the order is kept, not sorted.
    EXPECT_EQ(clsHeimenzuDrawObject::IdListToArray(u"\x0003\x0001"), (std::vector<int16_t>{3, 1}));
}

}  // namespace
