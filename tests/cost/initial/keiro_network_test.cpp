// The route network of a floor: registration into routes, direction groups
// and trunks, the trunks' start points, the branch points and their order.
#include "PhaseModel.h"

#include "base/VrkError.h"
#include "cost/initial/KeiroNetwork.h"

#include <gtest/gtest.h>

namespace initialtest {
namespace {

using namespace initialcost;

TEST(KeiroNetwork, DirectionFollowsTheLargerOffset)
{
    const struct {
        PlanPoint to;
        int16_t houkou;
    } cases[] = {
        {{9000, 5000}, HoukouRight},  // straight to the right
        {{1000, 5000}, HoukouLeft},
        {{5000, 1000}, HoukouUp},
        {{8000, 8000}, HoukouDown},  // exact diagonal, larger Y
        {{8000, 2000}, HoukouUp},    // exact diagonal, smaller Y
        {{2000, 8000}, HoukouDown},
        {{5000, 5000}, HoukouUp},  // the same centre
    };
    for (const auto& c : cases) EXPECT_EQ(KeiroHoukou({5000, 5000}, c.to), c.houkou) << c.to.x << "," << c.to.y;
}

// A floor of a start room at (0..2000, 0..2000) and served rooms to its right.
class KeiroNetworkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data = Building({{1, 1, 1, 4.0}});
        AddRoom(data, 1, Rect(1, 2, 1, 0, 0, 2000, 2000));
    }
    int Room(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
    {
        const int n = int(data.Floors[1].Shitu.size());
        AddRoom(data, 1, Rect(n + 1, 0, 0, x0, y0, x1, y1));
        return n;
    }
    InitialWorkData data;
    KeiroList net;
};

TEST_F(KeiroNetworkTest, RegistrationBuildsRoutesGroupsAndTrunks)
{
    const int right = Room(10000, 0, 12000, 2000);
    const int below = Room(0, 10000, 2000, 12000);
    const int other = Room(-12000, 0, -10000, 2000);

    // No start room: nothing.
    AddKeiro(data, "0100", 1, -1, right, 1, "040002", "", net);
    EXPECT_TRUE(net.Keiro.empty());

    AddKeiro(data, "0100", 1, 0, right, 100, "041000", "041002", net);
    AddKeiro(data, "0100", 1, 0, right, 200, "041000", "", net);
    // Same key from another start room: the route keeps its first start room,
    // the direction comes from the start room given.
    AddKeiro(data, "0100", 1, other, below, 300, "041000", "", net);
    AddKeiro(data, "0101", 1, 0, below, 400, "041000", "", net);

    ASSERT_EQ(net.Keiro.size(), 2u);
    const KeiroRecord& r = net.Keiro[0];
    EXPECT_EQ(r.KeiroKey, "0100");
    EXPECT_EQ(r.KitenShitu, 0);
    // From the other start room (-11000, 1000) the room below lies to the
    // right, so it joins the right-hand trunk.
    ASSERT_EQ(r.Houkou.size(), 1u);
    EXPECT_EQ(r.Houkou[0].HoukouCode, HoukouRight);
    ASSERT_EQ(r.Houkou[0].Kansen.size(), 2u);
    EXPECT_EQ(r.Houkou[0].Kansen[0].BunruiCode, "041000");
    EXPECT_EQ(r.Houkou[0].Kansen[1].BunruiCode, "041002");
    ASSERT_EQ(r.Houkou[0].Kansen[0].Bunki.size(), 3u);
    EXPECT_EQ(r.Houkou[0].Kansen[0].Bunki[1].BunkiRyou, 200);
    EXPECT_EQ(r.Houkou[0].Kansen[0].Bunki[2].ShituIndex, below);
    ASSERT_EQ(r.Houkou[0].Kansen[1].Bunki.size(), 1u);
    EXPECT_EQ(r.Houkou[0].Kansen[1].Bunki[0].ShituIndex, right);
    // From the route's own start room the same room lies below.
    EXPECT_EQ(net.Keiro[1].Houkou[0].HoukouCode, HoukouDown);

    // A room outside the floor's rooms is a run-time error.
    EXPECT_THROW(AddKeiro(data, "0100", 1, 0, 99, 1, "041000", "", net), VrkError);
}

// The worked case: the trunk runs at the rooms' mean Y from the start room's
// X; both rooms are crossed and the farther comes first.
TEST_F(KeiroNetworkTest, WorkedCaseCrossesBothRoomsFarthestFirst)
{
    data.Floors[1].Shitu[0] = Rect(1, 2, 1, 4000, 4000, 6000, 6000);  // centre (5000, 5000)
    const int a = Room(10000, 0, 20000, 10000);
    const int b = Room(20000, 0, 30000, 8000);
    AddKeiro(data, "0100", 1, 0, a, 1000, "040004", "", net);
    AddKeiro(data, "0100", 1, 0, b, 2000, "040004", "", net);
    CalcKeiro(data, 1, net);

    const KansenRecord& t = net.Keiro[0].Houkou[0].Kansen[0];
    EXPECT_EQ(net.Keiro[0].Houkou[0].HoukouCode, HoukouRight);
    EXPECT_EQ(t.KitenX, 5000);
    EXPECT_EQ(t.KitenY, 4500);
    ASSERT_EQ(t.Bunki.size(), 2u);
    EXPECT_EQ(t.Bunki[0].ShituIndex, b);
    EXPECT_EQ(t.Bunki[0].BunkiX, 20000);
    EXPECT_EQ(t.Bunki[0].BunkiY, 4500);
    EXPECT_TRUE(t.Bunki[0].Kousa);
    EXPECT_EQ(t.Bunki[1].ShituIndex, a);
    EXPECT_EQ(t.Bunki[1].BunkiX, 10000);
    EXPECT_EQ(t.Bunki[1].BunkiY, 4500);
    EXPECT_TRUE(t.Bunki[1].Kousa);
    EXPECT_EQ(t.Bunki[1].BunkiRyou, 1000);
}

// A room beside the trunk is reached at its outline point nearest to the
// trunk's start; a room whose edge lies along the trunk is reached where its
// crossing edge meets the trunk.
TEST_F(KeiroNetworkTest, RoomsBesideOrAlongTheTrunk)
{
    data.Floors[1].Shitu[0] = Rect(1, 2, 1, -1000, 4000, 1000, 6000);  // centre (0, 5000)
    const int beside = Room(10000, 0, 20000, 2000);                   // centre y 1000
    const int along = Room(30000, 5000, 40000, 13000);                // centre y 9000, bottom edge on y 5000
    AddKeiro(data, "0100", 1, 0, beside, 1, "040004", "", net);
    AddKeiro(data, "0100", 1, 0, along, 1, "040004", "", net);
    CalcKeiro(data, 1, net);

    const KansenRecord& t = net.Keiro[0].Houkou[0].Kansen[0];
    EXPECT_EQ(t.KitenY, 5000);
    ASSERT_EQ(t.Bunki.size(), 2u);
    EXPECT_EQ(t.Bunki[0].ShituIndex, along);
    EXPECT_EQ(t.Bunki[0].BunkiX, 30000);
    EXPECT_EQ(t.Bunki[0].BunkiY, 5000);
    EXPECT_EQ(AcrossTrunk(HoukouRight, t, t.Bunki[0].BunkiX, t.Bunki[0].BunkiY), 0);
    EXPECT_EQ(t.Bunki[1].ShituIndex, beside);
    EXPECT_EQ(t.Bunki[1].BunkiX, 10000);
    EXPECT_EQ(t.Bunki[1].BunkiY, 2000);
    EXPECT_FALSE(t.Bunki[1].Kousa);
    EXPECT_EQ(AcrossTrunk(HoukouRight, t, t.Bunki[1].BunkiX, t.Bunki[1].BunkiY), 3000);
}

// Branches are put farthest first by exchanges; equal distances are not
// exchanged, so a tie can end in the reverse of its registration order.
TEST_F(KeiroNetworkTest, BranchesAreOrderedFarthestFirstByExchange)
{
    auto order = [&](const std::vector<int32_t>& distances) {
        SetUp();
        net.Clear();
        for (std::size_t i = 0; i < distances.size(); ++i) {
            const int32_t x = 1000 + distances[i];
            const int room = Room(x, 0, x + 1000, 2000);
            AddKeiro(data, "0100", 1, 0, room, double(i), "040004", "", net);
        }
        CalcKeiro(data, 1, net);
        std::vector<int> got;
        for (const BunkiRecord& b : net.Keiro[0].Houkou[0].Kansen[0].Bunki) got.push_back(int(b.BunkiRyou));
        return got;
    };
    EXPECT_EQ(order({5000, 12000, 8000}), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(order({8000, 8000, 12000}), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(order({8000, 12000, 8000}), (std::vector<int>{1, 0, 2}));
}

}  // namespace
}  // namespace initialtest
