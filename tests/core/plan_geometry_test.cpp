// Plan geometry helpers: the cases of the plan geometry, and the segment
// relation against an exact rational intersection.
#include "core/PlanGeometry.h"
#include "core/ShituDetail.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace modCalcFuka;
using namespace modKakukaiHeimenzu;

namespace {

const double kPi = 4.0 * std::atan(1.0);

// Truncation would also pass the first two checks; the last separates them: -0.0004 m is -0.4 mm,
// which goes down to -1, not to 0.
TEST(PlanGeometry, MeterToMilliRoundsTowardMinusInfinity)
{
    EXPECT_EQ(modCalc::MeterToMilli(1.5), 1500);
    EXPECT_EQ(modCalc::MeterToMilli(0.0004), 0);
    EXPECT_EQ(modCalc::MeterToMilli(-0.0004), -1);
}

// The centre comes from the extents, not from the vertices' average. In the first case y spans 0
// to 5, so 2.5 becomes 2; in the second x gives 1.5, which becomes 2, and y gives 0.5, which
// becomes 0. Rounding halves up would give 3 and 1 for the y values.
TEST(PlanGeometry, PolygonCenterIsTheBoxCentreHalvesToEven)
{
    EXPECT_EQ(GetPolygonCenter({{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}}), (PlanPoint{5, 2}));
    EXPECT_EQ(GetPolygonCenter({{0, 0}, {3, 0}, {3, 1}, {0, 1}, {0, 0}}), (PlanPoint{2, 0}));
}

// The first segment runs p1 to p2, the second p3 to p4. The expected point is ignored when the
// code is 0.
struct KousatenCase {
    PlanPoint p1, p2, p3, p4;
    int code;
    PlanPoint at;
};

TEST(PlanGeometry, SegmentRelationTable)
{
    // Code 8 is a crossing inside both segments, 2 an end of the second on the first, 4 an end of
    // the first on the second, 1 a shared end, 16 an overlap and 0 no contact. An overlap reports
    // p3 in these rows. Long parallels 40 apart still count as overlapping while 50 apart do not,
    // and collinear segments that only touch give 1, not 16.
    const KousatenCase cases[] = {
        {{0, 0}, {10, 0}, {5, -5}, {5, 5}, 8, {5, 0}},
        {{0, 0}, {10, 0}, {5, 0}, {5, 5}, 2, {5, 0}},
        {{5, 0}, {5, 5}, {0, 0}, {10, 0}, 4, {5, 0}},
        {{0, 0}, {10, 0}, {10, 0}, {10, 10}, 1, {10, 0}},
        {{0, 0}, {10, 0}, {5, 0}, {20, 0}, 16, {5, 0}},
        {{0, 0}, {10, 0}, {0, 0}, {10, 0}, 16, {0, 0}},
        {{0, 0}, {10, 0}, {20, 0}, {30, 0}, 0, {}},
        {{0, 0}, {10, 0}, {10, 0}, {30, 0}, 1, {10, 0}},
        {{0, 0}, {1000, 0}, {500, 40}, {1500, 40}, 16, {500, 40}},
        {{0, 0}, {1000, 0}, {500, 50}, {1500, 50}, 0, {}},
        {{0, 0}, {10, 0}, {20, -5}, {20, 5}, 0, {}},
        {{0, 0}, {0, 10}, {0, 5}, {0, 20}, 16, {0, 5}},   // vertical, on one line
        {{0, 0}, {0, 10}, {1, 5}, {1, 20}, 0, {}},        // vertical, 1 mm apart
    };
    for (const KousatenCase& c : cases) {
        // No row expects this point, so a contact code returned without setting the point fails.
        PlanPoint at{-99, -99};
        const int code = CalcKousaten(c.p1, c.p2, c.p3, c.p4, at);
        EXPECT_EQ(code, c.code) << c.p3.x << "," << c.p3.y;
        if (c.code != 0) {
            EXPECT_EQ(at, c.at) << c.p3.x << "," << c.p3.y;
        }
    }
}

// The y axis points down, so (0, -10) is a quarter turn and (0, 10) three quarters. When the first
// two points coincide the third decides the direction; when all three coincide the result is 2π,
// which stays distinct from the 0 of a rightward direction.
TEST(PlanGeometry, DirectionTable)
{
    EXPECT_DOUBLE_EQ(GetHoukouKaku({0, 0}, {10, 0}, {0, 0}), 0);
    EXPECT_DOUBLE_EQ(GetHoukouKaku({0, 0}, {0, -10}, {0, 0}), kPi / 2);
    EXPECT_DOUBLE_EQ(GetHoukouKaku({0, 0}, {-10, 0}, {0, 0}), kPi);
    EXPECT_DOUBLE_EQ(GetHoukouKaku({0, 0}, {0, 10}, {0, 0}), 3 * kPi / 2);
    EXPECT_DOUBLE_EQ(GetHoukouKaku({0, 0}, {0, 0}, {10, 0}), 0);
    EXPECT_DOUBLE_EQ(GetHoukouKaku({0, 0}, {0, 0}, {0, 0}), 2 * kPi);
    EXPECT_NEAR(GetHoukouKaku({0, 0}, {10, 10}, {0, 0}), 7 * kPi / 4, 1e-12);  // down-right as drawn
}

// The tested vertex comes first, then its two neighbours. Vertical legs have no finite slope, so
// they get their own rows: one vertical leg is not collinear, two are.
TEST(PlanGeometry, CollinearVertexBySlopes)
{
    EXPECT_TRUE(IsCollinearPoint({5, 0}, {0, 0}, {10, 0}));
    EXPECT_FALSE(IsCollinearPoint({5, 0}, {0, 0}, {10, 1}));
    EXPECT_FALSE(IsCollinearPoint({5, 0}, {0, 0}, {5, 7}));
    EXPECT_TRUE(IsCollinearPoint({0, 5}, {0, 0}, {0, 9}));
    EXPECT_TRUE(IsCollinearPoint({10, 0}, {0, 0}, {5, 0}));  // turning back counts as collinear
}

// The rings are closed, with the first point repeated at the end. The second ring starts at (5, 0)
// in mid-edge; dropping that point moves the start to (10, 0), and the closing point has to move
// with it.
TEST(PlanGeometry, RemoveCollinearPointStartsOnACorner)
{
    using V = std::vector<PlanPoint>;
    EXPECT_EQ(RemoveCollinearPoint(V{{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}),
              (V{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}));
    EXPECT_EQ(RemoveCollinearPoint(V{{5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {5, 0}}),
              (V{{10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}}));
}

// The exact crossing of two segments by rationals: t along the first, u along
// the second, both in [0, 1] when they meet.
TEST(PlanGeometry, RandomCrossingsAgreeWithExactIntersection)
{
    // The fixed seed repeats the same pairs on a given library, so a failing index i can be run
    // again.
    std::mt19937 rng(20261213);
    std::uniform_int_distribution<int32_t> coord(-200000, 200000);
    int crossings = 0;
    for (int i = 0; i < 10000; ++i) {
        PlanPoint p[4];
        for (PlanPoint& q : p) q = {coord(rng), coord(rng)};
        // Differences reach 400000 and their products 1.6e11, beyond 32 bits; the wide type keeps
        // the determinants exact.
        const __int128 dx1 = p[1].x - p[0].x, dy1 = p[1].y - p[0].y, dx2 = p[3].x - p[2].x, dy2 = p[3].y - p[2].y;
        const __int128 den = dx1 * dy2 - dy1 * dx2;
        PlanPoint at;
        const int code = CalcKousaten(p[0], p[1], p[2], p[3], at);
        // Parallel segments have no single crossing, and den divides below.
        if (den == 0) continue;
        // Cramer's rule on p0 + t*d1 = p2 + u*d2. For (0,0)-(10,0) and (5,-5)-(5,5), den is 100
        // and tn and un are both 50, so t = u = 0.5 and the crossing is (5, 0).
        const __int128 tn = (__int128(p[2].x - p[0].x)) * dy2 - (__int128(p[2].y - p[0].y)) * dx2;
        const __int128 un = (__int128(p[2].x - p[0].x)) * dy1 - (__int128(p[2].y - p[0].y)) * dx1;
        const long double t = (long double)tn / (long double)den, u = (long double)un / (long double)den;
        const long double ex = p[0].x + t * (long double)dx1, ey = p[0].y + t * (long double)dy1;
        // Nearly equal slopes are left out, since a pair close to parallel may be classed as an
        // overlap or as apart. The product test avoids dividing by zero, so a pair with a vertical
        // segment is still compared.
        const bool parallelBySlope =
            dx1 * dx2 != 0 && std::fabs((double)dy1 / (double)dx1 - (double)dy2 / (double)dx2) < 0.0017;
        if (parallelBySlope) continue;
        // The margin leaves out crossings close to an end, where a touching code could be a fair
        // answer. Only clear crossings must give 8.
        const bool inside = t > 0.001 && t < 0.999 && u > 0.001 && u < 0.999;
        if (inside) {
            ++crossings;
            ASSERT_EQ(code, 8) << i;
        }
        // Applies to reported points near the ends too; the tolerance is 1 on each axis.
        if (code == 8 || code == 2 || code == 4) {
            EXPECT_LE(std::fabs((double)(at.x - ex)), 1.0) << i;
            EXPECT_LE(std::fabs((double)(at.y - ey)), 1.0) << i;
        }
    }
    // Keeps the test from passing emptily if hardly any random pair crossed.
    EXPECT_GT(crossings, 1000);
}

TEST(ShituDetailText, PackAndUnpack)
{
    ShituDetail d = UnpackShituData("");
    EXPECT_TRUE(IsBlankRecord(d));
    // Text shorter than the record is accepted, and the fields it does not reach stay blank.
    d = UnpackShituData(" 3");
    EXPECT_EQ(d.Common.ShituYoutoID.Int(), 3);
    EXPECT_TRUE(d.Plan[2].GaicyoukiKeitouID.IsBlank());
    d.Plan[1].KuucyoukiKeitouID.SetInt(7);
    d.Common.HekiNagasa[1][3].SetNumber(12.5, "0.0");
    const std::string text = RecordToKeyString(d);
    // Stops here on a short text, because substr throws when its start is past the end. The 128
    // bytes agree with the offsets below: 68 for the common part and three plan blocks of 20.
    ASSERT_EQ(text.size(), 128u);
    EXPECT_EQ(text.substr(0, 2), " 3");
    // The second row of wall lengths starts at 34 with 6 bytes per orientation, so orientation 3
    // is at 34 + 18.
    EXPECT_EQ(text.substr(34 + 18, 6), "  12.5");  // courtyard, orientation 3
    EXPECT_EQ(text.substr(68 + 20 + 2, 2), " 7");
    EXPECT_EQ(UnpackShituData(text + "xyz").Plan[1].KuucyoukiKeitouID.Int(), 7);  // longer text is cut
}

}  // namespace
