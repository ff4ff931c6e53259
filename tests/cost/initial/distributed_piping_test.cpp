// Piping of distributed units: the drains of a floor, the pipes inside a
// room, and the floor step along the route network with its losses. The
// drain and in-room figures are the grids worked by hand in the comments.
#include "PhaseModel.h"

#include "cost/initial/HaikanPhase.h"

#include <gtest/gtest.h>

namespace initialtest {
namespace {

using initialcost::HaikanPhase;

class DistributedPipingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data = Building({{1, 1, 1, 4.0}, {2, 2, 2, 4.0}});
        buzai = clsInitialBuzai();
        src = FakeSources();
        data.KuucyouSystem[0].BunsankiCode.SetText("020200");
        buzai.AddBuzai("020200", Rows({{"2.8"}, {"3.6"}}));
        src.bunrui.insert("020200");
    }
    // Units in a room of floor row f (model 1).
    void Units(int f, int shituNo, double n)
    {
        buzai.SelectBuzai("020200");
        buzai.AddKikaku(f, 0, 0, 0, shituNo);
        buzai.AddSuuryou(1, n);
    }
    HaikanPhase Phase() { return HaikanPhase(data, buzai, src); }
    double Drain(int position) { return buzai.GetKeySuuryou("040008", position); }

    InitialWorkData data;
    clsInitialBuzai buzai;
    FakeSources src;
};

// Drain sizes 20..150 A draining 1..10 units; the tests set the smallest to
// 20 A (203) and the riser to 150 A (201).
BuzaiKikakuTable DrainPipes()
{
    const char* sizes[] = {"20", "25", "32", "40", "50", "65", "80", "100", "125", "150"};
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < 10; ++i) rows.push_back({sizes[i], "", "", std::to_string(i + 1)});
    return Rows(rows);
}

TEST_F(DistributedPipingTest, DrainsOfTheWorkedFloors)
{
    struct Case {
        double units;
        std::map<int, double> lengths;  // size position -> metres
    };
    const double third = 10.0 / 3;
    const Case cases[] = {
        // 100 m2, 9 units: a 3 x 3 grid of 3.333 m, one riser cell.
        {9, {{1, 10}, {2, 10}, {3, 10 + third}, {6, third}, {9, third}, {10, 4}}},
        // 10 units: 3 full rows and a partial row of one, rows 2.5 m apart.
        {10, {{1, 10 + third + 2.5}, {2, 10}, {3, 10}, {4, 2.5}, {7, 2.5}, {10, 2.5 + 4}}},
    };
    for (const Case& c : cases) {
        SetUp();
        buzai.AddBuzai("040008", DrainPipes());
        src.keisuu[201] = 150;
        AddRoom(data, 1, Rect(1, 0, 0, 0, 0, 10000, 10000));
        Units(1, 1, c.units);
        Phase().CalcDrainHaikan(1);
        for (int p = 1; p <= 10; ++p) {
            const double expected = c.lengths.count(p) ? c.lengths.at(p) : 0;
            EXPECT_NEAR(Drain(p), expected, 1e-9) << c.units << " units, position " << p;
        }
        EXPECT_EQ(SpecCount(buzai, "040008"), 1);
    }
}

TEST_F(DistributedPipingTest, FloorsWithoutDrains)
{
    struct Case {
        const char* what;
        double units;       // < 0: no unit spec for the room
        int32_t side;       // mm of the square room
        double spacing;     // coefficient 202
        bool notice;
    } cases[] = {
        {"no unit spec", -1, 10000, 10, false},
        {"area but no whole unit", 0.4, 10000, 10, true},
        {"a 0.2 m square: no riser row", 1, 200, 10, false},
    };
    for (const Case& c : cases) {
        SetUp();
        buzai.AddBuzai("040008", DrainPipes());
        src.keisuu[202] = c.spacing;
        AddRoom(data, 1, Rect(1, 0, 0, 0, 0, c.side, c.side));
        if (c.units >= 0) Units(1, 1, c.units);
        Phase().CalcDrainHaikan(1);
        EXPECT_EQ(SpecCount(buzai, "040008"), 0) << c.what;
        EXPECT_EQ(src.notices, c.notice ? std::vector<std::string>{"1F 名040008"} : std::vector<std::string>{})
            << c.what;
    }
}

// Sizes stay between coefficient 203's and 201's rows, whichever is larger.
TEST_F(DistributedPipingTest, DrainSizesAreKeptBetweenTheLimits)
{
    const struct {
        double smallest, riser;
        std::vector<int> positions;
    } cases[] = {
        {32, 150, {3, 6, 9, 10}},  // nothing below 32 A (position 3)
        {20, 50, {1, 2, 3, 5}},    // nothing above 50 A (position 5)
        {100, 40, {4}},            // 203 above 201: every drain at 201's size
    };
    for (const auto& c : cases) {
        SetUp();
        buzai.AddBuzai("040008", DrainPipes());
        src.keisuu[203] = c.smallest;
        src.keisuu[201] = c.riser;
        AddRoom(data, 1, Rect(1, 0, 0, 0, 0, 10000, 10000));
        Units(1, 1, 9);
        Phase().CalcDrainHaikan(1);
        std::vector<int> got;
        for (int p = 1; p <= 10; ++p)
            if (Drain(p) > 0) got.push_back(p);
        EXPECT_EQ(got, c.positions) << c.smallest << "/" << c.riser;
    }
}

// Refrigerant sizes by kW: 2, 4, 6, 8, 16. Water sizes whose flows at 5 K
// match 2 000 (6 L/min), 4 000 (12), 6 000 (18), 8 000 (23) and 16 000 W (46).
BuzaiKikakuTable KwPipes() { return Rows({{"6.4", "", "2"}, {"9.5", "", "4"}, {"12.7", "", "6"}, {"15.9", "", "8"}, {"19.1", "", "16"}}); }
BuzaiKikakuTable FlowPipes()
{
    return Rows({{"20", "6", "0.1"}, {"25", "12", "0.2"}, {"32", "18", "0.3"}, {"40", "23", "0.4"}, {"50", "46", "0.5"}});
}

TEST_F(DistributedPipingTest, InRoomPipingOfTheWorkedRooms)
{
    struct Case {
        const char* what;
        int32_t w, h;
        int rooms;
        double units, load;
        const char* code;
        const char* entries;
        double teikou;
    };
    const Case cases[] = {
        // 12 x 6 m, 8 units of 2 000 W: 4 columns 3 m apart, 2 rows 3 m apart.
        // Rows 3 m (x2) for 2 000, 4 000, 6 000, 1.5 m (x2) for 8 000; across
        // 3 m for 8 000; the connection 1.5 m for 16 000.
        {"8 units", 12000, 6000, 1, 8, 16000, "040004", "1x6.000 2x6.000 3x6.000 4x6.000 5x1.500", 0},
        // Water: rows 6, 6, 6 and 10.5 m (x2), across 6 m, connection 3 m;
        // the loss of the four row pieces, the cross piece and the connection.
        {"8 units, water", 12000, 6000, 1, 8, 16000, "040002", "1x12.000 2x12.000 3x12.000 4x27.000 5x3.000",
         0.1 * 6 + 0.2 * 6 + 0.3 * 6 + 0.4 * 10.5 + 0.4 * 6 + 0.5 * 3},
        // Three identical rooms of 12 x 6 m: every length three times, loads of one room.
        {"3 rooms", 12000, 6000, 3, 8, 48000, "040004", "1x18.000 2x18.000 3x18.000 4x18.000 5x4.500", 0},
        // 7 units: one full row of 4, a partial row of 3; the cross piece
        // carries the partial row's 6 000 W.
        {"7 units", 12000, 6000, 1, 7, 14000, "040004", "1x6.000 2x6.000 3x7.500 4x1.500 5x1.500", 0},
        // Water: no loss for the partial row nor for the first cross piece.
        {"7 units, water", 12000, 6000, 1, 7, 14000, "040002", "1x12.000 2x12.000 3x19.500 4x10.500 5x3.000",
         0.1 * 6 + 0.2 * 6 + 0.3 * 6 + 0.4 * 10.5 + 0.5 * 3},
        // One unit of 12 x 6: one row piece (6 m), no cross piece, the connection (3 m).
        {"1 unit", 12000, 6000, 1, 1, 2000, "040004", "1x9.000", 0},
        // One unit in 30 x 3 m: 3 columns 10 m apart and no full row; the
        // unit stands in the partial row (5 m), connection 1.5 m.
        {"1 unit in 30 x 3", 30000, 3000, 1, 1, 5000, "040004", "3x6.500", 0},
        // Water: the empty full rows still add their loss (5 000, 10 000 and
        // 15 000 W over 20, 20 and 25 m), then the connection's.
        {"1 unit in 30 x 3, water", 30000, 3000, 1, 1, 5000, "040002", "3x8.000",
         0.3 * 20 + 0.5 * 20 + 0.5 * 25 + 0.3 * 3},
    };
    for (const Case& c : cases) {
        SetUp();
        buzai.AddBuzai(c.code, c.code == std::string("040004") ? KwPipes() : FlowPipes());
        ShituData room = Rect(1, 0, 0, 0, 0, c.w * c.rooms, c.h);
        room.ShituCount = int16_t(c.rooms);
        room.BunkatuChouhen = c.w / 1000.0;
        room.BunkatuTanpen = c.h / 1000.0;
        AddRoom(data, 1, room, 1, 1);
        Units(1, 1, c.units);
        double teikou = 99;
        Phase().CalcShitunaiHaikan(1, 0, c.load, c.code, teikou);
        EXPECT_EQ(Entries(buzai, c.code, {1, 0, 0, 0, 1}), c.entries) << c.what;
        if (c.code == std::string("040002")) {
            EXPECT_NEAR(teikou, c.teikou, 1e-9) << c.what;
        }
    }
}

TEST_F(DistributedPipingTest, RoomsLeftWithoutInRoomPiping)
{
    const struct {
        const char* what;
        bool catalogued;
        double units;
        int32_t shortSide;
        const char* notice;
    } cases[] = {
        {"unit class not in the catalogue", false, 8, 6000, nullptr},
        {"no whole unit", true, 0.4, 6000, nullptr},
        {"short side 0", true, 8, 0, "1F 室1 名040004"},
    };
    for (const auto& c : cases) {
        SetUp();
        buzai.AddBuzai("040004", KwPipes());
        if (!c.catalogued) src.bunrui.clear();
        ShituData room = Rect(1, 0, 0, 0, 0, 12000, 6000);
        room.BunkatuTanpen = c.shortSide / 1000.0;
        AddRoom(data, 1, room, 1, 1);
        Units(1, 1, c.units);
        double teikou = 7;
        Phase().CalcShitunaiHaikan(1, 0, 16000, "040004", teikou);
        EXPECT_EQ(Entries(buzai, "040004", {1, 0, 0, 0, 1}), "-") << c.what;
        EXPECT_EQ(teikou, 7) << c.what;
        EXPECT_EQ(src.notices, c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{}) << c.what;
    }
}

// The worked route: a shaft at (4000..6000, 4000..6000), rooms A (q1 10 000 W)
// and B (q2 20 000 W) crossed by the trunk at y 4500. Branches have length 0;
// the section A-B is 10.0 m carrying q2, the first section 5.5 m carrying both.
class RoutePipingTest : public DistributedPipingTest {
protected:
    void SetUp() override
    {
        DistributedPipingTest::SetUp();
        src.bunrui.clear();  // no in-room piping: the route's pipes alone
        data.NetugenSystem[0].Source[0].Secchi.SecchiIchiID2.SetInt(1);
        AddRoom(data, 1, Rect(1, 2, 1, 4000, 4000, 6000, 6000));
        AddRoom(data, 1, Rect(2, 0, 0, 10000, 0, 20000, 10000), 1, 1);
        AddRoom(data, 1, Rect(3, 0, 0, 20000, 0, 30000, 8000), 1, 1);
        AddKeitou(data, 1, 1, 2, 0, -1, 1);
        src.shitu[{1, 2}] = Fuka(10000, 8000);
        src.shitu[{1, 3}] = Fuka(15000, 20000);
    }
};

TEST_F(RoutePipingTest, WorkedRouteWithRefrigerant)
{
    buzai.AddBuzai("040004", Rows({{"10", "", "5"}, {"15", "", "10"}, {"20", "", "20"}, {"25", "", "40"}}));
    buzai.AddBuzai("040101", Rows({{"20"}, {"25"}, {"32"}, {"40"}}));
    Phase().CalcBunsankiHaikan(1, "040004");
    // 20 kW -> row 3; 30 kW -> row 4; no loss, no connection piece.
    EXPECT_EQ(Entries(buzai, "040004", {1, 0, 0, 0, 0}), "3x10.000 4x5.500");
    EXPECT_EQ(SpecCount(buzai, "040101"), 0);
    EXPECT_EQ(data.Floors[1].Keitou[0].Fuka[0], 0);
}

// Water: supply and return, one connection piece per trunk sized by the
// first section, and the floor's largest loss charged to each route's
// system as its route is done, so a later route's system can receive more
// than its own rooms reach.
TEST_F(RoutePipingTest, WaterRoutesChargeTheFloorsLargestLoss)
{
    buzai.AddBuzai("040002", Rows({{"20", "20", "0.5"}, {"25", "40", "0.4"}, {"32", "80", "0.3"},
                                   {"40", "130", "0.2"}, {"50", "250", "0.1"}}));
    buzai.AddBuzai("040101", Rows({{"20"}, {"25"}, {"32"}, {"40"}, {"50"}}));
    // A second system's room C below the shaft, 18 m of first section at 60 000 W.
    AddRoom(data, 1, Rect(4, 0, 0, 0, 20000, 4000, 24000), 1, 2);
    AddKeitou(data, 1, 2, 2, 0, -1, 1);
    src.shitu[{1, 4}] = Fuka(60000, 0);
    Phase().CalcBunsankiHaikan(1, "040002");

    // 20 000 W -> 58 L/min (row 3) over 10 m, 30 000 -> 86 (row 4) over 5.5 m;
    // 60 000 -> 172 (row 5) over 18 m.
    EXPECT_EQ(Entries(buzai, "040002", {1, 0, 0, 0, 0}), "3x20.000 4x11.000 5x36.000");
    EXPECT_EQ(Entries(buzai, "040101", {1, 0, 0, 0, 0}), "4x1.000 5x1.000");
    // Room B: its section and the first one; room A the first one; room C 0.1 x 18.
    const double b = 0.3 * 10 + 0.2 * 5.5;
    EXPECT_DOUBLE_EQ(data.Floors[1].Keitou[0].Fuka[0], b);
    EXPECT_DOUBLE_EQ(data.Floors[1].Keitou[1].Fuka[0], b);
}

// A room whose system is listed on another floor is routed with that system:
// from that system's shaft, and its loss goes to that system.
TEST_F(RoutePipingTest, RoomOnAnotherFloorsSystemIsRoutedWithThatSystem)
{
    buzai.AddBuzai("040002", Rows({{"20", "20", "0.5"}, {"25", "40", "0.4"}, {"32", "80", "0.3"}}));
    // Floor 2: shaft 1 on the left, shaft 2 on the right, the room between;
    // its own system (slot 0) uses shaft 1, the room's system on floor 1 shaft 2.
    AddRoom(data, 2, Rect(1, 2, 1, 0, 0, 2000, 2000));
    AddRoom(data, 2, Rect(2, 2, 2, 30000, 0, 32000, 2000));
    AddRoom(data, 2, Rect(3, 0, 0, 10000, 0, 14000, 2000), 1, 1);
    AddKeitou(data, 2, 5, 2, 0, -1, 1);
    data.Floors[1].Keitou[0].ShaftNo = 2;
    src.shitu[{2, 3}] = Fuka(10000, 0);
    Phase().CalcBunsankiHaikan(2, "040002");

    // From shaft 2 leftwards to the room's right edge: 17 m at 29 L/min (row 2).
    EXPECT_EQ(Entries(buzai, "040002", {2, 0, 0, 0, 0}), "2x34.000");
    EXPECT_DOUBLE_EQ(data.Floors[1].Keitou[0].Fuka[0], 0.4 * 17);
    EXPECT_EQ(data.Floors[2].Keitou[0].Fuka[0], 0);
}

}  // namespace
}  // namespace initialtest
