// The hand-worked project's piping and humidifiers, derived by hand from its
// geometry and loads: floor rows 1 (storey 1) and 2 (storeys 2-3), 4.0 m
// each; on each a machine room centred (3000, 2500), a shaft (7000, 1000),
// office A (air handler, system 1: 60 000 / 40 000 W) and office B, 20 x 10 m
// centred (30000, 15000), with 8 fan-coil units (system 2: 30 000 / 20 000 W;
// the room 24 000 / 18 000 W). Both systems are piping group 0; the chiller
// stands on the roof. Flows at 5 K: Q / 1000 × 14.3 / 5 rounded up; the
// sample's water pipes 20-100 A carry 12, 25, 50, 75, 150, 280, 450, 900
// L/min at 0.50, 0.45, 0.45, 0.40, 0.40, 0.40, 0.35, 0.35 kPa/m.
#include "InitialCostFixture.h"

#include "PhaseModel.h"
#include "core/records/LoadResultRecords.h"

namespace initialtest {
namespace {

class HandWorkedPipingTest : public InitialCostFixture {
protected:
    // Runs the project, keeping the bill after `step` and the losses.
    void RunTo(int step)
    {
        clsCalcInitialCost engine(&notices);
        engine.AfterStep = [&](int s, const clsInitialBuzai& b) {
            if (s != step || captured) return;
            captured = true;
            bill = b;
            for (int f = 1; f <= 2; ++f)
                for (int k = 0; k < 2; ++k) fuka[f - 1][k] = engine.Data().Floors[std::size_t(f)].Keitou[std::size_t(k)].Fuka[0];
            groups = engine.Haikan()[0];
        };
        ScriptedProgress progress;
        int16_t position = 1;
        const bool ok = engine.CalcInitialCost(progress, engine.GetGaugeCount(), position);
        EXPECT_TRUE(engine.FixResultFiles(ok) && ok);
        EXPECT_TRUE(captured);
    }

    bool captured = false;
    clsInitialBuzai bill;
    double fuka[2][2] = {};
    InitialWorkData::HaikanKeitouData groups;
};

TEST_F(HandWorkedPipingTest, PipesDrainsAndLosses)
{
    Build().InitialCostProject();
    RunTo(3);

    // The chiller's roof has no machine room: no main. Risers from the lowest
    // storey up: storey 1 carries 90 000 W (258 L/min, 65 A, row 6), storey 2
    // 180 000 (515, 100 A, row 8), storey 3 270 000 (773, row 8); 2 x 4 m each.
    EXPECT_EQ(Entries(bill, "040002", {-1, 0, 1, 0, 0}), "6x8.000 8x16.000");
    for (int f : {1, 2}) {
        // Machine room to shaft 5.5 m for the air handler's 60 000 W (172 L/min,
        // 65 A), then the route from the shaft to office B: the trunk runs at
        // y 15000 and crosses B's wall at x 20000, so the first section is
        // 14 + 13 = 27 m for its 24 000 W (69 L/min, 40 A).
        EXPECT_EQ(Entries(bill, "040002", {f, 0, 0, 0, 0}), "6x11.000 4x54.000") << f;
        EXPECT_EQ(Entries(bill, "040101", {f, 0, 0, 0, 0}), "6x1.000 4x1.000") << f;
        // In office B 8 units of 3 000 W in 2 rows of 4, 5 m apart: row pieces
        // of 10 m (x2) for 3 000, 6 000, 9 000 W (20, 25, 32 A) and 17.5 m (x2)
        // for 12 000 (32 A), the cross piece 10 m for 12 000, the connection
        // 5 m for 24 000 (40 A).
        EXPECT_EQ(Entries(bill, "040002", {f, 0, 0, 0, 4}), "1x20.000 2x20.000 3x65.000 4x5.000") << f;
        // Drains: 8 units on 200 m2 as a square of 14.14 m, 2 columns 7.07 m
        // apart and 4 rows 3.54 m apart, one riser cell (spacing 20 m):
        // 28.28 m along the rows for 1 and 2 units, the collecting drain for
        // 2, 4, 6 and 8 units, all from 25 A (203) up; the riser 4 m at 50 A (201).
        EXPECT_EQ(Entries(bill, "040008", {f, 0, 0, 0, 0}), "2x60.104 3x7.071 4x3.536 5x4.000") << f;
    }
    EXPECT_EQ(SpecCount(bill, "040002"), 5);
    EXPECT_EQ(SpecCount(bill, "040008"), 2);

    // Losses: the air handler of storey 1 pays its riser sections (0.40 x 4,
    // 0.35 x 4 twice) and its branch (0.40 x 5.5); that of storeys 2-3 the
    // sections of storeys 2 and 3 once each, as its water to storey 2, the
    // farther from the roof, passes them, and its branch. The units' system adds the route to office B: in the room
    // 0.50 x 10 + 0.45 x 10 x 3 + 0.45 x 17.5 + 0.40 x 5, the first section
    // 0.40 x 27.
    const double room = 0.50 * 10 + 0.45 * 10 * 3 + 0.45 * 17.5 + 0.40 * 5 + 0.40 * 27;
    EXPECT_NEAR(fuka[0][0], 1.6 + 1.4 + 1.4 + 2.2, 1e-9);
    EXPECT_NEAR(fuka[0][1], 1.6 + 1.4 + 1.4 + room, 1e-9);
    EXPECT_NEAR(fuka[1][0], 1.4 + 1.4 + 2.2, 1e-9);
    EXPECT_NEAR(fuka[1][1], 1.4 + 1.4 + room, 1e-9);
    ASSERT_EQ(groups.Count(), 1);
    EXPECT_NEAR(groups.Item[0][0], fuka[0][1], 1e-9);
    EXPECT_EQ(groups.Item[0][1], 0);
    EXPECT_TRUE(notices.Empty());
}

// With vaporizing humidifiers and 6 kg/h of humidifying water for each
// floor's air handler: a vaporizing unit on an air handler turns half the
// water it is fed into humidity, 3 kg/h, so one 5 kg/h humidifier per floor row.
TEST_F(HandWorkedPipingTest, Humidifiers)
{
    Build().InitialCostProject();
    KuucyouSystemRecord ac = Read<KuucyouSystemRecord>("SYSTEM.WK1", 3);
    ac.KashitukiHoushiki.SetInt(2);
    Build().KuucyouSystem(1, 1, ac);
    for (int f : {1, 2})
        Build().Totals(1, LoadResultRecords::Maxfuka2Keitou(f, 1), Flat(60000, 8, 17), Flat(40000, 8, 17), 0, 6.0);
    RunTo(7);
    EXPECT_EQ(Entries(bill, "030401", {1, 0, 0, 1, 0}), "2x1.000");
    EXPECT_EQ(Entries(bill, "030401", {2, 0, 0, 1, 0}), "2x1.000");
    EXPECT_EQ(SpecCount(bill, "030401"), 2);
    EXPECT_EQ(SpecCount(bill, "030400"), 0);
}

}  // namespace
}  // namespace initialtest
