// The cumulative cost series and the graph geometry drawn from it.
#include "cost/compare/CostGraphGeometry.h"
#include "cost/compare/CostHikakuData.h"

#include "base/VrkError.h"
#include "core/clsCalcKeisuu.h"
#include "core/modFileBukken.h"
#include "core/records/CostResultRecords.h"
#include "tests/support/ProjectFixture.h"

#include <cmath>

namespace {

using Line = vrktest::ProjectBuilder::UchiwakeLine;

// Start and end of year y by the closed form: I0 + y·D plus every renewal
// whose year (a multiple of L up to K·L) is y or earlier.
CostHikakuValue ClosedForm(double i0, double a, int n, const std::vector<CostRenewalGroup>& groups, int y)
{
    double t = i0;
    for (const auto& g : groups) t += g.Count * g.Sum;
    const double d = (n * a - t) / n;
    double renewed = 0;
    for (const auto& g : groups)
        for (int k = 1; k <= g.Count; ++k)
            if (k * g.Life <= y) renewed += g.Sum;
    const double start = i0 + y * d + renewed;
    return {std::floor(start), std::floor(start + d)};
}

TEST(CostHikakuSeriesTest, TheWorkedExampleFollowsTheClosedFormForEveryYear)
{
    const std::vector<CostRenewalGroup> groups{{10, 30e6, 1}};
    const auto row = CostHikakuSeries(100e6, 12e6, 20, groups);
    ASSERT_EQ(row.size(), 20u);
    for (int y = 0; y < 20; ++y) {
        const CostHikakuValue want = ClosedForm(100e6, 12e6, 20, groups, y);
        EXPECT_EQ(row[std::size_t(y)].KishuRuikei, want.KishuRuikei) << y;
        EXPECT_EQ(row[std::size_t(y)].KimatsuRuikei, want.KimatsuRuikei) << y;
    }
    EXPECT_EQ(row[0].KimatsuRuikei, 105.5e6);
    EXPECT_EQ(row[9].KimatsuRuikei, 155e6);
    EXPECT_EQ(row[10].KishuRuikei, 185e6);
    EXPECT_EQ(row[19].KimatsuRuikei, 240e6);
}

TEST(CostHikakuSeriesTest, RenewalsOnlyWithinThePeriodANegativeShareAndFlooring)
{
    // n 30, life 7: renewals in years 7, 14, 21 and not 28.
    const auto row = CostHikakuSeries(0, 0, 30, {{7, 1000, 3}});
    for (int y = 1; y < 30; ++y) {
        const double jump = row[std::size_t(y)].KishuRuikei - row[std::size_t(y - 1)].KimatsuRuikei;
        EXPECT_NEAR(jump, (y == 7 || y == 14 || y == 21) ? 1000 : 0, 1.0) << y;
    }
    // n × A below the initial cost: the curve falls, unclamped, down to n × A.
    const auto falling = CostHikakuSeries(1000, 10, 10, {});
    EXPECT_EQ(falling[0].KimatsuRuikei, 1000 - 90);
    EXPECT_EQ(falling[9].KimatsuRuikei, 100);
    // 1,234.9 is floored; a straight line when nothing is renewed.
    const auto fractions = CostHikakuSeries(1234.9, 1234.9, 1, {});
    EXPECT_EQ(fractions[0].KishuRuikei, 1234);
    EXPECT_EQ(fractions[0].KimatsuRuikei, 1234);
    EXPECT_THROW(CostHikakuSeries(1, 1, 0, {}), VrkError);
}

class CostHikakuDataTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        Build().SmallProject();
    }
};

TEST_F(CostHikakuDataTest, TheBreakdownGroupsLivesInTheOrderFound)
{
    // Type 4 carries no allowance, so a line renews at (price + insulation + removal) × q.
    Build().InitialLines(1, 4, 1,
                         {Line("life 20", 2, 1000, 50, 100, 0, 20), Line("life 0", 1, 500, 0, 0, 0, 0),
                          Line("no quantity", 0, 9000, 0, 0, 0, 10), Line("price only insulation", 3, 0, 700, 0, 0, 10),
                          Line("generated", 1, 800, 0, 0, 0, -1), Line("life 15", 1, 300, 0, 0, 0, 15),
                          Line("removal only", 1, 0, 0, 40, 0, 7), Line("beyond n", 1, 100, 0, 0, 0, 40)});
    Build().EditSougouP(1, [](SougouPRecord& r) {
        r.ShokiHiyou.SetNumber(100000);
        r.NenkanGoukei.SetNumber(10000);
    });
    WorkFileHandle initial(App().WorkDir + "INITIAL.WK1", true), sougoup(App().WorkDir + "SOUGOUP.WK1", true);
    clsCalcKeisuu keisuu;
    const auto groups = CostRenewalGroups(initial, 30, keisuu);
    ASSERT_EQ(groups.size(), 4u);
    const int lives[] = {20, 15, 7, 40};
    const double sums[] = {2 * 1150, 800, 40, 100};
    const int counts[] = {0, 1, 3, 0};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(groups[i].Life, lives[i]) << i;
        EXPECT_DOUBLE_EQ(groups[i].Sum, sums[i]) << i;
        EXPECT_EQ(groups[i].Count, counts[i]) << i;
    }
    CostHikakuData series(3, std::vector<CostHikakuValue>(2, {7, 7}));
    MakeCostHikakuData(initial, sougoup, 30, 2, keisuu, series);
    EXPECT_EQ(series[0][0].KishuRuikei, 7);
    ASSERT_EQ(series[1].size(), 30u);
    EXPECT_EQ(series[1][0].KishuRuikei, 100000);
    EXPECT_EQ(series[1][29].KimatsuRuikei, 300000);
    EXPECT_THROW(MakeCostHikakuData(initial, sougoup, 30, 4, keisuu, series), VrkError);
}

TEST(CostGraphGeometryTest, ScaleEntries)
{
    EXPECT_EQ(CostGraphScaleEntries(30), (std::vector<int>{5, 10, 15, 20, 25, 30}));
    EXPECT_EQ(CostGraphScaleEntries(17), (std::vector<int>{5, 10, 15, 17}));
    EXPECT_EQ(CostGraphScaleEntries(3), (std::vector<int>{3}));
    EXPECT_TRUE(CostGraphScaleEntries(0).empty());
}

TEST(CostGraphGeometryTest, FullAndStretchedScales)
{
    const CostHikakuData series{CostHikakuSeries(100e6, 12e6, 30, {{10, 30e6, 2}}), {}, {}};
    const std::array<bool, 3> plans{true, false, false};
    const double ymax = CostGraphMaximum(series, plans);
    EXPECT_EQ(ymax, 360e6);

    const auto full = LayoutCostGraph(series, plans, 30, 30, ymax, 504, 304);
    ASSERT_TRUE(full.Drawn);
    EXPECT_FLOAT_EQ(full.PixelsPerYear, 16);
    EXPECT_DOUBLE_EQ(full.Top, 27);
    EXPECT_DOUBLE_EQ(full.Half.Y, 27 + (304 - 27) / 2.0);
    EXPECT_TRUE(full.Max.Shown && full.Half.Shown);
    EXPECT_EQ(full.Max.Text, "360,000");
    EXPECT_EQ(full.Half.Text, "180,000");
    ASSERT_EQ(full.YearMarks.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(full.YearMarks[i].X, 80.0 * double(i + 1));
        EXPECT_TRUE(full.YearMarks[i].Shown);
    }
    // The curve ends at n × A on the maximum line; year 10's renewal is a vertical step.
    const auto& curve = full.Curves[0];
    ASSERT_EQ(curve.size(), 60u);
    EXPECT_DOUBLE_EQ(curve.back().Y, 27);
    EXPECT_DOUBLE_EQ(curve[19].X, 160);
    EXPECT_DOUBLE_EQ(curve[20].X, 160);
    EXPECT_LT(curve[20].Y, curve[19].Y);
    EXPECT_TRUE(full.Curves[1].empty());

    // Ten years across a 700 × 300 area: 48 px a year, marks from 15 years beyond the width.
    const auto ten = LayoutCostGraph(series, plans, 30, 10, ymax, 700, 300);
    EXPECT_FLOAT_EQ(ten.PixelsPerYear, 48);
    EXPECT_DOUBLE_EQ(ten.Top, 300 - 273 * 3);
    EXPECT_FALSE(ten.Max.Shown);
    EXPECT_FALSE(ten.Half.Shown);
    EXPECT_TRUE(ten.YearMarks[0].Shown && ten.YearMarks[1].Shown);
    for (std::size_t i = 2; i < ten.YearMarks.size(); ++i) EXPECT_FALSE(ten.YearMarks[i].Shown) << i;
}

TEST(CostGraphGeometryTest, MaximumAndLegend)
{
    // A negative yearly share lifts the curve above n × A, which becomes the maximum's place no longer.
    const CostHikakuData falling{{}, {}, CostHikakuSeries(1000, 10, 10, {})};
    EXPECT_EQ(CostGraphMaximum(falling, {true, true, true}), 1000);
    EXPECT_EQ(CostGraphMaximum(falling, {true, true, false}), 0);
    // Every value 0: nothing but the frame.
    const CostHikakuData zero{CostHikakuSeries(0, 0, 5, {}), {}, {}};
    EXPECT_FALSE(LayoutCostGraph(zero, {true, false, false}, 5, 5, 0, 500, 300).Drawn);
    // Plans 1 and 3 fill bands 1 and 3 of a 72-px legend.
    EXPECT_DOUBLE_EQ(CostGraphLegendCentre(72, 1), 12);
    EXPECT_DOUBLE_EQ(CostGraphLegendCentre(72, 3), 60);
}

}  // namespace
