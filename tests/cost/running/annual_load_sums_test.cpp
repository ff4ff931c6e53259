// The summing rules of the annual heat-load method: only positive parts move
// from a room into its systems, outdoor-air cooling lowers only the room
// part, and NENFUKA adds the positive hours of each day weighted in kWh.
#include "base/VrkError.h"
#include "cost/running/AnnualLoadSums.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

JikokuFuka Hour(int32_t room, int32_t gaiki)
{
    JikokuFuka h;
    h.ShitunaiGoukei = room;
    h.GaikiGoukei = gaiki;
    h.Goukei = room + gaiki;
    return h;
}

TEST(AnnualLoadSums, OnlyPositivePartsMoveIntoTheSystem)
{
    struct Case {
        int32_t room, gaiki;
        int kiki, flags;
        int32_t wantRoom, wantGaiki;
    };
    const Case cases[] = {
        {500, -200, 1, 0, 300, 0},
        {100, -200, 1, 0, 0, 0},
        {-100, 300, 2, 0, 0, 200},
        {0, 300, 2, 0, 0, 300},
        {-300, 100, 2, 0, 0, 0},
        // An air-handling unit whose room's outdoor air goes to an
        // outdoor-air unit takes only the room part ...
        {500, 400, 1, 0x4, 500, 0},
        {500, 400, 1, 0x10, 500, 0},
        // ... and the outdoor-air unit only the outdoor part.
        {500, 400, 3, 0x4, 0, 400},
        {-100, 300, 3, 0, 0, 200},
        // A kind-4 system takes nothing.
        {500, 400, 4, 0, 0, 0},
    };
    for (const Case& c : cases) {
        JikokuFuka t = Hour(10, 20);
        AddShituJikoku(Hour(c.room, c.gaiki), c.kiki, c.flags, t, "301");
        EXPECT_EQ(t.ShitunaiGoukei, 10 + c.wantRoom) << c.room << "/" << c.gaiki << " kind " << c.kiki;
        EXPECT_EQ(t.GaikiGoukei, 20 + c.wantGaiki) << c.room << "/" << c.gaiki << " kind " << c.kiki;
        if (c.kiki != 4) {
            EXPECT_EQ(t.Goukei, t.ShitunaiGoukei + t.GaikiGoukei);
        }
    }
}

TEST(AnnualLoadSums, HeatExchangerReducesACopyAndOverflowFails)
{
    JikokuFuka room = Hour(1000, 0);
    room.GaikiKennetu = 800;
    room.GaikiSennetu = -301;
    room.GaikiGoukei = 499;
    room.Goukei = 1499;
    JikokuFuka copy = room;
    ReduceGaikiFuka(copy, 0.6);
    EXPECT_EQ(copy.GaikiKennetu, 320);
    EXPECT_EQ(copy.GaikiSennetu, -120);  // -120.4
    EXPECT_EQ(copy.GaikiGoukei, 200);
    EXPECT_EQ(copy.Goukei, 1200);
    EXPECT_EQ(room.GaikiGoukei, 499);

    JikokuFuka t = Hour(std::numeric_limits<int32_t>::max() - 5, 0);
    try {
        AddShituJikoku(Hour(10, 0), 1, 0, t, "系統 301");
        FAIL() << "no error";
    } catch (const VrkError& e) {
        EXPECT_NE(std::string(e.what()).find("系統 301"), std::string::npos);
    }
    int32_t sum = std::numeric_limits<int32_t>::max() / 4;
    EXPECT_THROW(AddPositiveJikoku(sum, sum, 5, "メイン"), VrkError);
}

TEST(AnnualLoadSums, OutdoorAirCoolingAndStoreys)
{
    JikokuFuka a = Hour(5000, 700);
    ApplyGaikiReibou(a, -8730);
    EXPECT_EQ(a.ShitunaiGoukei, 0);
    EXPECT_EQ(a.Goukei, 700);
    JikokuFuka b = Hour(10000, 700);
    ApplyGaikiReibou(b, -8730);
    EXPECT_EQ(b.ShitunaiGoukei, 1270);
    EXPECT_EQ(b.Goukei, 1970);
    JikokuFuka c = Hour(-50, 700);  // nothing to lower, warmer air adds nothing
    ApplyGaikiReibou(c, -8730);
    ApplyGaikiReibou(b, 500);
    EXPECT_EQ(c.ShitunaiGoukei, -50);
    EXPECT_EQ(b.ShitunaiGoukei, 1270);

    int32_t sum = 100;
    AddPositiveJikoku(sum, 1970, 5, "メイン");
    AddPositiveJikoku(sum, -400, 5, "メイン");
    AddPositiveJikoku(sum, 0, 5, "メイン");
    EXPECT_EQ(sum, 100 + 5 * 1970);
}

TEST(AnnualLoadSums, NenfukaAddsPositiveHoursInKwhPerMonth)
{
    std::array<int32_t, 24> hours{};
    hours[9] = 12000;
    hours[10] = 15500;
    hours[3] = -90000;  // never lowers the month
    Field<8> f;
    ASSERT_TRUE(f.IsBlank());
    AddNenfukaTuki(f, hours, 10.5, "NENFUKA");  // 27500 W h x 10.5 days = 288.75 kWh
    EXPECT_EQ(f.Bytes(), "     289");
    AddNenfukaTuki(f, hours, 2, "NENFUKA");  // a second day of the month: + 55
    EXPECT_EQ(f.Bytes(), "     344");
    Field<8> g;
    AddNenfukaTuki(g, std::array<int32_t, 24>{}, 30, "NENFUKA");
    EXPECT_EQ(g.Bytes(), "       0");

    std::array<int32_t, 24> big{};
    big.fill(std::numeric_limits<int32_t>::max());
    Field<8> h;
    try {
        AddNenfukaTuki(h, big, 365, "プラン1 メイン");
        FAIL() << "no error";
    } catch (const VrkError& e) {
        EXPECT_NE(std::string(e.what()).find("プラン1 メイン"), std::string::npos);
    }
    EXPECT_TRUE(h.IsBlank());
}

}  // namespace
