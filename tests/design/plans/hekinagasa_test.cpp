// Wall lengths of an air-conditioned room by orientation and kind of neighbour.
#include "PlanFixture.h"

#include "design/plans/FloorMends.h"
#include "design/plans/ShituHekiNagasa.h"
#include "tests/support/ProjectFixture.h"

#include <map>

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

// An earlier release drew each room with lines of its own: a wall a
// neighbour's own lines run along is an inside wall, counted by what lies
// beyond it (nothing towards an air-conditioned room, a partition towards a
// machine room or shaft); only what has nothing beyond faces outside. Where
// a room's lines run inside another room, the lines cannot tell: nothing of
// the walls is offered, and a save keeps what the room holds.
class WallsAlongOwnLines : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        vrktest::ProjectFixture::SetUp();
        Build().Header("1110000").Building(1, 0).Floor(1, 1, 1);
    }
    void Add(int type, const char* name, const std::vector<std::pair<int, int>>& corners)
    {
        int n = 0;
        Build().Room(1, type, 1, name, &n).Outline(1, n, corners);
    }
    static std::vector<std::pair<int, int>> Box(int x1, int y1, int x2, int y2)
    {
        return {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    }
    clsHeimenzuDrawObject Read()
    {
        clsHeimenzuDrawObject plan;
        std::string message;
        EXPECT_EQ(plan.ReadHeimenzu(1, message), HeimenzuReadResult::Ok) << message;
        return plan;
    }
    static double Outer(const ShituHekiNagasa& w)
    {
        return w.HekiNagasa[0][0] + w.HekiNagasa[1][0] + w.HekiNagasa[2][0] + w.HekiNagasa[3][0];
    }
};

TEST_F(WallsAlongOwnLines, ANeighboursOwnLinesMakeAnInsideWall)
{
    // 事務室 20 × 20 m; on its east, 会議室 (10 m), 機械室 (8 m) and a shaft (2 m).
    Add(0, "事務室", Box(0, 0, 20000, 20000));
    Add(0, "会議室", Box(20000, 0, 30000, 10000));
    Add(1, "機械室", Box(20000, 10000, 30000, 18000));
    Add(2, "PS", Box(20000, 18000, 30000, 20000));
    const clsHeimenzuDrawObject plan = Read();
    const ShituHekiNagasa office = GetShituHekiNagasa(plan, 0), meeting = GetShituHekiNagasa(plan, 1);
    EXPECT_TRUE(office.Known);
    EXPECT_EQ(Outer(office), 60.0);
    EXPECT_EQ(office.HekiNagasa[1][0], 0.0);  // its east wall faces nothing outside
    EXPECT_EQ(office.ShikiriNagasa, 8.0 + 2.0);
    EXPECT_TRUE(meeting.Known);
    EXPECT_EQ(Outer(meeting), 10.0 + 10.0);
    EXPECT_EQ(meeting.ShikiriNagasa, 10.0);  // along the machine room
}

TEST_F(WallsAlongOwnLines, LinesRunningInsideAnotherRoomTellNothingAndChangeNothing)
{
    Add(0, "事務室", Box(0, 0, 20000, 20000));
    Add(0, "会議室", Box(19000, 0, 30000, 10000));  // 1 m over 事務室
    // Stored walls other than any figure the lines could give.
    for (int n : {0, 1})
        Build().EditRoom(1, n, [](ShituRecord& r) {
            r.KuucyouShitu.ShikiriNagasa.SetNumber(7, "0.0");
            r.KuucyouShitu.HekiNagasa[0][0].SetNumber(3, "0.0");
        });
    clsHeimenzuDrawObject plan = Read();
    EXPECT_FALSE(GetShituHekiNagasa(plan, 0).Known);
    EXPECT_FALSE(GetShituHekiNagasa(plan, 1).Known);
    // No wall is offered (the areas as drawn), and a save keeps what the rooms hold.
    std::map<int16_t, ShituRecord> stored;
    for (int16_t slot : {0, 1}) {
        ShituRecord r = vrktest::ProjectBuilder::Read<ShituRecord>("HEIMENZ1.WK$", HeimenzuRecords::Shitu(1, slot));
        r.Menseki.SetNumber(plan.CalcShituMenseki(plan.ShituAt(slot).Edges), "0.0");
        stored.emplace(slot, r);
    }
    EXPECT_TRUE(FloorMends(plan, stored).empty());
    RefreshRoomValues(plan);
    for (int16_t slot : {0, 1}) {
        const ShituDetail d = modKakukaiHeimenzu::UnpackShituData(plan.ShituAt(slot).Detail);
        EXPECT_EQ(d.Common.ShikiriNagasa.Value(), 7.0) << slot;
        EXPECT_EQ(d.Common.HekiNagasa[0][0].Value(), 3.0) << slot;
    }
}
