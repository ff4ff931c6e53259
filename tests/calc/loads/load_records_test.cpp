/*
 * Pins the small helpers the load calculation leans on: which hours lie in an operating window,
 * how a building's orientation turns compass quadrants into walls and solar surfaces, and how
 * figures are rounded. Expected values are mostly hand-worked literals; the last test instead
 * compares the fast roundings with FormatNumber read back through Val. The tests share no state.
 */
#include "base/NumberText.h"
#include "calc/loads/LoadRecords.h"

#include "base/VrkError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using namespace modCalcFuka;

TEST(LoadRecords, OperatingWindows)
{
    for (int h = 0; h < 24; ++h) {
        EXPECT_TRUE(IsUntenJikan(8, 8, h));
        // A start later than the end wraps past midnight, so the test is an OR; the end hour
        // itself is outside.
        EXPECT_EQ(IsUntenJikan(22, 6, h), h >= 22 || h < 6) << h;
        EXPECT_EQ(IsUntenJikan(8, 18, h), h >= 8 && h < 18) << h;
    }
    EXPECT_EQ(UntenJikoku(22, 6), (std::vector<int>{22, 23, 0, 1, 2, 3, 4, 5}));
    // Equal start and end mean the whole day, not an empty window. The list begins at the start
    // hour, so index 15 is 8 + 15 = 23 and index 16 wraps to 0.
    std::vector<int> all = UntenJikoku(8, 8);
    ASSERT_EQ(all.size(), 24u);
    EXPECT_EQ(all.front(), 8);
    EXPECT_EQ(all[15], 23);
    EXPECT_EQ(all[16], 0);
    EXPECT_EQ(all.back(), 7);
    EXPECT_EQ(UntenJikoku(8, 10), (std::vector<int>{8, 9}));
}

TEST(LoadRecords, OrientationRule)
{
    // {HouiID, quadrant, wall orientation, solar surface}
    struct {
        int houi, i, c, s;
    } cases[] = {
        {1, 0, 0, 0}, {1, 2, 2, 4},  // north up: south wall is orientation 2 on surface S
        {3, 0, 3, 0}, {3, 1, 0, 2},  // east up
        {2, 0, 0, 1}, {2, 3, 3, 7},  // north-east up: quadrants NE..NW
        {8, 0, 1, 1}, {5, 2, 0, 4}, {7, 3, 0, 6}, {0, 0, 0, 0}, {0, 1, 1, 2},  // blank reads as north
    };
    // For HouiID 1 to 8 the expected wall is (i - (houi - 1) / 2) mod 4 in whole numbers, and the
    // surface is 2i, plus 1 for an even HouiID. Thus {8, 0} gives 0 - 3, wall 1, and surface 1.
    for (auto c : cases) {
        EXPECT_EQ(GetHekiMuki(c.houi, c.i), c.c) << c.houi << " " << c.i;
        EXPECT_EQ(GetHouiMen(c.houi, c.i), c.s) << c.houi << " " << c.i;
    }
    // Every HouiID 1..8 maps the four quadrants onto the four walls once.
    for (int houi = 1; houi <= 8; ++houi) {
        // One bit per wall: 15 means all four were hit, so no two quadrants share one.
        int seen = 0;
        for (int i = 0; i < 4; ++i) seen |= 1 << GetHekiMuki(houi, i);
        EXPECT_EQ(seen, 15) << houi;
    }
    EXPECT_THROW(GetHekiMuki(9, 0), VrkError);
    EXPECT_THROW(GetHouiMen(-1, 0), VrkError);
}

TEST(LoadRecords, WallLengthOfAQuadrant)
{
    FukaShitu r;
    r.HekiNagasa[0] = {10, 0, 4, 0};
    r.HekiNagasa[1] = {1, 0, 2, 0};
    // Above ground both rows count: 4 + 2 on wall 2.
    EXPECT_EQ(GetHekiNagasa(r, 1, 2), 6);
    EXPECT_EQ(GetHekiNagasa(r, 5, 0), 6);  // south up: north quadrant on wall 2
    // With the flag set, or on a negative floor, only the second row counts: 1 rather than 10 + 1.
    r.ChikahekiFLG = true;
    EXPECT_EQ(GetHekiNagasa(r, 1, 0), 1);
    r.ChikahekiFLG = false;
    r.FloorNo = -1;
    EXPECT_EQ(GetHekiNagasa(r, 1, 0), 1);
}

TEST(LoadRecords, NumberForms)
{
    struct {
        double v, whole, tenths, halfUp;
    } cases[] = {
        {2.5, 3, 2.5, 3},    {-2.5, -3, -2.5, -2}, {0.05, 0, 0.1, 0},
        {-0.05, 0, -0.1, 0}, {1.25, 1, 1.3, 1},    {10.449, 10, 10.4, 10},
    };
    // Ties part the roundings: ToWholeUnits takes -2.5 away from zero to -3, HalfUp takes it
    // upward to -2.
    for (auto c : cases) {
        EXPECT_EQ(ToWholeUnits(c.v), c.whole) << c.v;
        EXPECT_DOUBLE_EQ(ToTenths(c.v), c.tenths) << c.v;
        EXPECT_EQ(HalfUp(c.v), c.halfUp) << c.v;
    }
    // These conversions round ties to even, and the range applies after rounding: 32767.4 fits,
    // while 32767.5 becomes 32768 and overflows.
    EXPECT_EQ(ToLong(2.5, ""), 2);
    EXPECT_EQ(ToLong(3.5, ""), 4);
    EXPECT_EQ(ToInteger(-32768.4, ""), -32768);
    EXPECT_EQ(ToInteger(32767.4, ""), 32767);
    try {
        ToInteger(32767.5, "FukaPattern (ID 1) Jikoku3");
        FAIL();
    } catch (const VrkError& e) {
        EXPECT_STREQ(e.what(), "オーバーフローしました。\nFukaPattern (ID 1) Jikoku3");
    }
    EXPECT_THROW(ToLong(2147483648.0, ""), VrkError);
}

// The quick roundings agree with the display formats they stand for, value
// for value, on products and quotients of the kinds the load routines form.
TEST(LoadRecords, QuickRoundingAgreesWithTheDisplayFormats)
{
    std::vector<double> values = {0.0,   -0.0,  0.5,       -0.5,        0.15,         0.25,   0.35, 0.45,     1.05,
                                  2.675, -4.45, 999999.95, 1e13 + 0.05, 123456789.25, 4.4e15, 1e16, 0.000049, -0.04};
    // A fixed seed repeats the same values on each run, so a failure can be reproduced.
    uint64_t seed = 88172645463325252ull;
    auto next = [&] {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        return seed;
    };
    for (int i = 0; i < 200000; ++i) {
        const double a = double(int64_t(next() % 2000001) - 1000000);
        const double r = double(next() % 1000) / 1000;
        values.push_back((1 - r) * a);
        values.push_back(a / 10 * r);
        values.push_back(a * 0.86 / 3.6);
    }
    for (double v : values) {
        const double whole = Val(FormatNumber(v, "0"));
        const double tenths = Val(FormatNumber(v, "0.0"));
        ASSERT_EQ(ToWholeUnits(v), whole) << v;
        // Equality cannot tell -0.0 from 0.0, so the sign is compared separately; -0.04 is such a
        // case.
        ASSERT_EQ(std::signbit(ToWholeUnits(v)), std::signbit(whole)) << v;
        ASSERT_EQ(ToTenths(v), tenths) << v;
        ASSERT_EQ(std::signbit(ToTenths(v)), std::signbit(tenths)) << v;
    }
}

}  // namespace
