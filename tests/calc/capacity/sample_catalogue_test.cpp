// The sample master's catalogue as the capacity engine reads it: every kind
// loads (models 1..n, capacities ascending), prices and values in the ranges
// the sample's comment names, and the capacity characteristics at 1 in their
// rating conditions, checked against the quadratic written out here.
#include "calc/capacity/KikakuSelection.h"

#include "base/NumberText.h"
#include "platform/dao.h"
#include "tests/support/ProjectFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

class SampleCatalogueTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
    }
};

// Capacity ranges of Kikaku1 by family (kW unless stated).
struct Range {
    double Low, High;
};
const std::map<std::string, Range> kRanges = {
    {"0000", {150, 1400}},  // absorption chiller-heaters (the equipment sample starts at 176 kW)
    {"0001", {60, 600}},    {"0002", {100, 1000}},  // air-cooled heat pump, water-cooled chillers
    {"0051", {0.25, 2}},    // steam boilers, t/h
    {"0200", {10, 150}},    {"0203", {10, 150}},   {"0204", {10, 150}}, {"0208", {10, 150}},  // air handlers
    {"0201", {10, 60}},     // outdoor-air units
    {"0202", {2.2, 14}},    {"0205", {2.2, 14}},   {"0206", {2.2, 14}}, {"0207", {2.2, 14}},
    {"0209", {2.2, 14}},    // distributed units
};

TEST_F(SampleCatalogueTest, EveryKindLoadsInOrderWithinItsRanges)
{
    dao::Database db(MasterPath(), true, true);
    dao::Recordset bunrui = db.OpenTable("BuzaiBunrui");
    dao::Recordset buzai = db.OpenTable("Buzai");
    buzai.SetIndex("MainKey");
    dao::Recordset kikaku = db.OpenTable("BuzaiKikaku");
    int checked = 0;
    for (bunrui.MoveFirst(); !bunrui.Eof(); bunrui.MoveNext()) {
        const dao::Value idl = bunrui.Get("BuzaiIDL");
        if (idl.IsNull()) continue;
        const std::string code = bunrui.Get("BunruiCode").ToString();
        const std::string family = code.substr(0, 4);
        BuzaiKikakuTable t;
        const bool any = modCalc::ReadBuzaiKikaku(kikaku, int32_t(idl.ToLong()), t, code);
        if (!any) continue;
        ++checked;
        buzai.Seek("=", {idl});
        ASSERT_FALSE(buzai.NoMatch()) << code;
        const int64_t secchi = buzai.Get("SecchiIchi").ToLong();
        const bool twoPrices = (secchi & 1) && (secchi & 2);
        for (int i = 0; i < t.Count(); ++i) {
            const BuzaiKikakuRow& r = t.Rows[std::size_t(i)];
            EXPECT_GT(r.Tanka1, 0) << code << " " << i + 1;
            EXPECT_EQ(r.Tanka2 != 0, twoPrices) << code << " " << i + 1;
            if (i > 0) {
                const BuzaiKikakuRow& q = t.Rows[std::size_t(i - 1)];
                // Pumps list several motors of each connection size: by size, then motor.
                if (family >= "0101" && family <= "0105")
                    EXPECT_TRUE(r.Value(1) > q.Value(1) || (r.Value(1) == q.Value(1) && r.Value(3) > q.Value(3)))
                        << code << " " << i + 1;
                else
                    EXPECT_GT(r.Value(1), q.Value(1)) << code << " " << i + 1;
            }
            const auto range = kRanges.find(family);
            if (range == kRanges.end()) continue;
            EXPECT_GE(r.Value(1), range->second.Low) << code << " " << i + 1;
            EXPECT_LE(r.Value(1), range->second.High) << code << " " << i + 1;
        }
        if (kRanges.count(family) || family == "0007" || family == "0011" || family == "0012") {
            EXPECT_GE(t.Count(), 4) << code;
            EXPECT_LE(t.Count(), 8) << code;
        }
    }
    EXPECT_GT(checked, 25);
}

// Heat pumps and self-contained units: capacity over input between 2.5 and
// 4.5; terminal units heat about 1.1 x their cooling.
TEST_F(SampleCatalogueTest, InputsFollowTheirCopsAndTheWaterLoopRatesBothWays)
{
    dao::Database db(MasterPath(), true, true);
    dao::Recordset kikaku = db.OpenTable("BuzaiKikaku");
    const struct {
        int idl;
        bool cop, terminal;
    } kinds[] = {{151, true, false}, {303, true, false}, {341, true, true}, {342, true, true}, {351, true, true},
                 {352, true, true},  {353, true, true},  {361, true, true}, {362, true, true}, {321, false, true},
                 {322, false, true}, {323, false, true}, {324, false, true}, {331, false, true}, {332, false, true},
                 {333, false, true}, {161, true, false}};
    for (const auto& k : kinds) {
        BuzaiKikakuTable t;
        ASSERT_TRUE(modCalc::ReadBuzaiKikaku(kikaku, k.idl, t)) << k.idl;
        for (const BuzaiKikakuRow& r : t.Rows) {
            if (k.cop) {
                const double cooling = r.EnergySyouhiryou[0][0], heating = r.EnergySyouhiryou[0][1];
                if (cooling > 0) {
                    EXPECT_GE(r.Value(1) / cooling, 2.5) << k.idl;
                    EXPECT_LE(r.Value(1) / cooling, 4.5) << k.idl;
                }
                ASSERT_GT(heating, 0) << k.idl;
                const double heat = r.Value(2);
                EXPECT_GE(heat / heating, 2.5) << k.idl;
                EXPECT_LE(heat / heating, 4.55) << k.idl;
            }
            if (k.terminal) {
                EXPECT_NEAR(r.Value(2) / r.Value(1), 1.1, 0.05) << k.idl;
            }
        }
    }
    // The water-loop heat pump cools and heats, both in kW, and heats about
    // 1.1 x its cooling as water-source units do.
    BuzaiKikakuTable loop;
    ASSERT_TRUE(modCalc::ReadBuzaiKikaku(kikaku, 161, loop));
    for (const BuzaiKikakuRow& r : loop.Rows) {
        EXPECT_NEAR(r.Value(2) / r.Value(1), 1.11, 0.03);
        EXPECT_GT(r.EnergySyouhiryou[0][0], 0);
    }
}

// f = a x^2 + b x + c at the rating conditions.
double Quadratic(const NouryokuTokusei& t, int mode, double x)
{
    const auto& c = mode == 1 ? t.Reibou : t.Danbou;
    return c[0] * x * x + c[1] * x + c[2];
}

TEST_F(SampleCatalogueTest, HeatSourcesHaveCharacteristicsAtOneInTheirRatingConditions)
{
    dao::Database db(MasterPath(), true, true);
    dao::Recordset buzai = db.OpenTable("Buzai");
    buzai.SetIndex("MainKey");
    for (int idl : {101, 102, 111, 121, 131, 132, 141, 151, 161}) {
        buzai.Seek("=", {dao::Value(idl)});
        ASSERT_FALSE(buzai.NoMatch()) << idl;
        const dao::Value id = buzai.Get("NouryokuTokuseiID");
        ASSERT_FALSE(id.IsNull()) << idl;
        ASSERT_NE(id.ToLong(), 0) << idl;
        const NouryokuTokusei t = modCalc::ReadNouryokuTokusei(db, int(id.ToLong()));
        if (t.KubunID == 1) {
            EXPECT_NEAR(Quadratic(t, 1, 35), 1.0, 1e-9) << idl;
            EXPECT_NEAR(Quadratic(t, 2, 7), 1.0, 1e-9) << idl;
            EXPECT_NEAR(modCalc::NouryokuHoseiKeisuu(t, 1, 35, 32), 1.0, 1e-9) << idl;
        } else if (t.KubunID == 2) {
            EXPECT_NEAR(Quadratic(t, 1, 32), 1.0, 1e-9) << idl;
            EXPECT_NEAR(modCalc::NouryokuHoseiKeisuu(t, 1, 0, 32), 1.0, 1e-9) << idl;
        } else {
            EXPECT_EQ(modCalc::NouryokuHoseiKeisuu(t, 1, 35, 32), 1.0) << idl;
        }
    }
}

}  // namespace
