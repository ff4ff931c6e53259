// Wall lengths of an air-conditioned room by orientation and kind of neighbour.
#include "PlanFixture.h"

#include "design/plans/ShituHekiNagasa.h"

namespace {

class Walls : public PlanFixture {
protected:
    void Type(int32_t x, int32_t y, int16_t type)
    {
        const int16_t r = RoomAt(x, y);
        ASSERT_GE(r, 0);
        plan.SetShitu(canvas, r, type, 0, "", -1, "");
    }
    ShituHekiNagasa Of(int32_t x, int32_t y) { return GetShituHekiNagasa(plan, RoomAt(x, y)); }
};

TEST_F(Walls, FreeStandingRoomHasFourOuterWalls)
{
    Rectangle(0, 0, 6000, 4000);
    Type(3000, 2000, 0);
    const ShituHekiNagasa h = Of(3000, 2000);
    EXPECT_EQ(h.HekiNagasa[0][0], 6.0);  // up
    EXPECT_EQ(h.HekiNagasa[1][0], 4.0);  // right
    EXPECT_EQ(h.HekiNagasa[2][0], 6.0);  // down
    EXPECT_EQ(h.HekiNagasa[3][0], 4.0);  // left
    EXPECT_EQ(h.ShikiriNagasa, 0.0);
}

TEST_F(Walls, CourtyardAboveMachineRoomLeftOtherRoomsAndADanglingWall)
{
    Rectangle(0, 0, 6000, 4000);
    Rectangle(0, -3000, 6000, 0);     // courtyard above
    Rectangle(-3000, 0, 0, 4000);     // machine room left
    Rectangle(6000, 0, 9000, 2000);   // another air-conditioned room, right top
    Rectangle(6000, 2000, 9000, 4000);  // unset room, right bottom
    Draw(3000, 4000, 3000, 2500);     // dangling wall inside the room
    Type(3000, 1000, 0);
    Type(3000, -1500, 4);
    Type(-1500, 2000, 1);
    Type(7500, 1000, 0);
    const ShituHekiNagasa h = Of(1000, 1000);
    EXPECT_EQ(h.HekiNagasa[0][1], 6.0);
    EXPECT_EQ(h.HekiNagasa[0][0], 0.0);
    EXPECT_EQ(h.HekiNagasa[3][0], 0.0);
    EXPECT_EQ(h.HekiNagasa[1][0], 0.0);   // towards the other air-conditioned room and the unset one
    EXPECT_EQ(h.HekiNagasa[2][0], 6.0);   // the dangling wall counts nowhere
    EXPECT_EQ(h.ShikiriNagasa, 4.0 + 2.0);  // machine room and the unset room
    // An atrium beside counts nowhere either.
    Type(7500, 1000, 3);
    EXPECT_EQ(Of(1000, 1000).ShikiriNagasa, 6.0);
}

TEST_F(Walls, DiagonalWallFallsInOneSector)
{
    // A wall rising to the right at 30° (10 m long) with the room below it.
    Draw(0, 0, 8660, -5000);
    Draw(8660, -5000, 8660, 0);
    Draw(8660, 0, 0, 0);
    Type(6000, -1000, 0);
    ShituHekiNagasa h = Of(6000, -1000);
    EXPECT_EQ(h.HekiNagasa[0][0], 10.0);
    EXPECT_EQ(h.HekiNagasa[1][0], 5.0);
    EXPECT_EQ(h.HekiNagasa[2][0], 8.7);
    plan.ClearObject();
    // At 60° it faces left.
    Draw(0, 0, 5000, -8660);
    Draw(5000, -8660, 5000, 0);
    Draw(5000, 0, 0, 0);
    Type(4000, -1000, 0);
    h = Of(4000, -1000);
    EXPECT_EQ(h.HekiNagasa[3][0], 10.0);
    EXPECT_EQ(h.HekiNagasa[0][0], 0.0);
}

TEST(WallLengthRounding, WholeMillimetresFirstThenOneDecimal)
{
    EXPECT_EQ(HekiNagasaMeters(1234.5), 1.2);
    EXPECT_EQ(HekiNagasaMeters(1249.5), 1.3);  // 1250 mm (halves to even), then 1.25 shown as 1.3
    EXPECT_EQ(HekiNagasaMeters(1250.5), 1.3);
    EXPECT_EQ(HekiNagasaMeters(0), 0.0);
}

}  // namespace
