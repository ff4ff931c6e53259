// The hand-worked project's air side, derived by
// hand from its geometry and loads: on each floor row a machine room
// centred (3000, 2500), office A (20 x 10 m, centred (10000, 15000)) on the
// air handler of system 1 and office B on fan-coil units, both without an
// outdoor-air system. Office A needs 20 000 W / 3.35 = 5971 m³/h; both
// offices 200 m² × 3.8 m³/h·m² (25 m³/h per person at 0.15 per m², to
// tenths) = 760 m³/h of outdoor air. The sample's circular sizes: up to
// 390 m³/h 175 mm, 972 250, 1527 300, 2251 350, 4008 450, 7634 600; with
// the ceiling's 500 mm and the ratio 4 every duct is A = (1.189207 × D /
// 1.3)², √(A / 2) high: 175 mm 226 × 113, 250 322 × 162, 300 388 × 194, 350
// 453 × 226, 450 582 × 291, 600 776 × 388; the sheet classes end at 450,
// 750 and 1500 mm wide.
#include "InitialCostFixture.h"

#include "PhaseModel.h"

namespace initialtest {
namespace {

class HandWorkedDuctTest : public InitialCostFixture {
protected:
    // Runs the project, keeping the bill after the duct phase.
    void Run()
    {
        clsCalcInitialCost engine(&notices);
        engine.AfterStep = [&](int s, const clsInitialBuzai& b) {
            if (s != 6 || captured) return;
            captured = true;
            bill = b;
        };
        ScriptedProgress progress;
        int16_t position = 1;
        const bool ok = engine.CalcInitialCost(progress, engine.GetGaugeCount(), position);
        EXPECT_TRUE(engine.FixResultFiles(ok) && ok);
        EXPECT_TRUE(captured);
    }
    bool captured = false;
    clsInitialBuzai bill;
};

TEST_F(HandWorkedDuctTest, RoutesOutletsVerticalDuctsAndFans)
{
    Build().InitialCostProject();
    Run();
    for (int f : {1, 2}) {
        // The route from the machine room: the trunk at x 10000 enters
        // office A at y 10000, so no branch and a first section of 7 + 7.5 m
        // for 5971 m³/h (600 mm, 776 wide, class 3): 2.328 × 14.5 m², for
        // supply and return alike; a damper of 800 mm at each trunk.
        for (const char* code : {"041000", "041002"})
            EXPECT_EQ(Entries(bill, code, {f, 0, 0, 0, 0}), "3x33.756") << f << " " << code;
        EXPECT_EQ(Entries(bill, "041100", {f, 0, 0, 0, 0}), "3x2.000") << f;
        // Office A: 6 × 3 positions 3 m apart, 331.7 m³/h each: the 350 m³/h
        // model (row 2), 6320 \ 350 = 18 outlets; 6 columns, 3 full rows,
        // 3.33 m apart both ways, 331.7 m³/h per outlet. Row pieces (x 3 rows)
        // for 332, 663, 995, 1327, 1659 over 3.33 m and 1990 over 1.67 m; between
        // the rows 1990 and 3981 over 3.33 m; the feed 5971 over 1.67 m:
        // class 1 3 × 3.33 × (0.678 + 0.968 + 1.164 + 1.164) = 39.74 m², class 2
        // 3 × (3.33 × 1.358 + 1.67 × 1.358) + 3.33 × (1.358 + 1.746) = 30.717,
        // class 3 1.67 × 2.328 = 3.88.
        EXPECT_EQ(Entries(bill, "041009", {f, 0, 0, 0, 3}), "2x18.000") << f;
        EXPECT_EQ(Entries(bill, "041000", {f, 0, 0, 0, 3}), "1x39.740 2x30.717 3x3.880") << f;
        // The collecting duct (20 + 10) / 2 = 15 m at 2.328 m² per m; one grille,
        // larger than every model: the last.
        EXPECT_EQ(Entries(bill, "041002", {f, 0, 0, 0, 3}), "3x34.920") << f;
        EXPECT_EQ(Entries(bill, "041011", {f, 0, 0, 0, 3}), "5x1.000") << f;
        // Office B has no outdoor-air provision: 760 m³/h by ceiling fans of
        // 500 m³/h (two of model 4) and their 250 mm duct, 2 × 3 m.
        EXPECT_EQ(Entries(bill, "030201", {f, 0, 0, 0, 4}), "4x2.000") << f;
        EXPECT_EQ(Entries(bill, "041008", {f, 0, 0, 0, 4}), "4x6.000") << f;
        // Each air handler takes in its office's 760 m³/h itself: one fan #1
        // (1500 m³/h; 760 / 60 × 10 / 3060 = 0.04 kW).
        EXPECT_EQ(Entries(bill, "030200", {f, 0, 0, 1, 0}), "1x1.000") << f;
    }
    // Intake and exhaust of the three air handlers (storey 1's and one on
    // each of storeys 2 and 3), 10 m each for 760 m³/h (250 mm, 322 × 162,
    // class 1): 3 × 9.68.
    for (const char* code : {"041006", "041007"}) EXPECT_EQ(Entries(bill, code, {-1, 0, 0, 0, 0}), "1x29.040") << code;
    // Every air handler serves its own storey: no vertical duct.
    for (const char* code : {"041000", "041002"}) EXPECT_EQ(Entries(bill, code, {-1, 0, 0, 0, 0}), "-") << code;
    // No outdoor-air system and no exchanger.
    for (const char* code : {"030100", "041003", "041005", "041010", "041012"}) EXPECT_EQ(SpecCount(bill, code), 0) << code;
    EXPECT_TRUE(notices.Empty());
}

// A room served by the air handler of another floor row is reached through
// the shaft the plan's cell names for that system (cell FloorID 1, system 1
// of floor row 2's record), not the farthest shaft: office A of storeys 2～3
// on the air handler of storey 1, shaft 1 centred (7000, 1000), a second
// shaft (37000, 1000) farther from the office. From shaft 1 the trunk at
// x 10000 enters the office at y 10000: 3 + 9 = 12 m for 5971 m³/h, 2.328 ×
// 12 = 27.936 m² (from the farther shaft it would run left along y 15000,
// 14 + 17 m).
TEST_F(HandWorkedDuctTest, ARouteFromAnotherFloorStartsInTheShaftItsCellNames)
{
    Build().InitialCostProject();
    int n = 0;
    Build().Room(2, 2, 2, "PS2", &n);
    Build().EditRoom(2, n, [](ShituRecord& r) { r.Menseki.SetNumber(4, "0.0"); });
    Build().Outline(2, n, {{36000, 0}, {38000, 0}, {38000, 2000}, {36000, 2000}});
    Build().RoomPlan(1, 2, 2, {1, 1}, 1);
    Build().ShaftCell(1, 2, {1, 1}, 1);
    Run();
    EXPECT_EQ(Entries(bill, "041000", {2, 0, 0, 0, 0}), "3x27.936");
}

}  // namespace
}  // namespace initialtest
