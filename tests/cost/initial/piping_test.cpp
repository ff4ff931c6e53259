// The piping phase on small building models: mains, risers and floor
// branches with their losses, the combined sub system, the cooling-water
// riser and fuel pipes, and the group maxima. Flows are checked against
// Q / 1000 × 14.3 / ΔT rounded up (ΔT 5 K), worked out in each comment.
#include "PhaseModel.h"

#include "cost/initial/HaikanPhase.h"

#include <gtest/gtest.h>

namespace initialtest {
namespace {

using initialcost::HaikanPhase;

// Water pipes: size, largest flow L/min, loss kPa/m.
BuzaiKikakuTable WaterPipes()
{
    return Rows({{"20", "20", "0.5"},
                 {"25", "40", "0.4"},
                 {"32", "80", "0.3"},
                 {"40", "130", "0.2"},
                 {"50", "250", "0.1"},
                 {"65", "500", "0.05"}});
}
// Refrigerant pipes: size and the capacity in kW they carry.
BuzaiKikakuTable CapacityPipes()
{
    return Rows({{"10", "", "5"}, {"15", "", "10"}, {"20", "", "20"}, {"25", "", "40"}});
}
BuzaiKikakuTable Connections() { return Rows({{"20"}, {"25"}, {"32"}, {"40"}, {"50"}, {"65"}}); }

class PipingTest : public ::testing::Test {
protected:
    void Model(const std::vector<std::tuple<int, int, int, double>>& rows)
    {
        data = Building(rows);
        data.NetugenFuka[0] = data.NetugenFuka[1] = Fuka(100000, 80000);
    }
    // A machine room (0..6000, 0..5000) and a shaft (6000..8000, 0..2000) on
    // floor row f: 5.5 m between their centres.
    void PlantRooms(int f, bool shaft = true)
    {
        AddRoom(data, f, Rect(1, 1, 1, 0, 0, 6000, 5000));
        if (shaft) AddRoom(data, f, Rect(2, 2, 1, 6000, 0, 8000, 2000));
    }
    void Source(int system, int s, int floorId)
    {
        NetugenSource& src = data.NetugenSystem[std::size_t(system - 1)].Source[s];
        src.Secchi.SecchiIchiID1.SetInt(2);
        src.Secchi.SecchiIchiID2.SetInt(1);
        src.Secchi.SecchiFloorID.SetInt(floorId);
    }
    HaikanPhase Phase() { return HaikanPhase(data, buzai, src); }
    InitialWorkData::HaikanKeitouData Groups(int n)
    {
        InitialWorkData::HaikanKeitouData e;
        e.Item.assign(std::size_t(n), {0, 0});
        return e;
    }

    InitialWorkData data;
    clsInitialBuzai buzai;
    FakeSources src;
};

// A group on storeys 5 and 3 above a source on storey 1: the storey-3
// section carries both storeys' loads, the storeys it only passes (4 and 2)
// the water of the storeys beyond, and storey-5 systems pay every loss on
// their way; a group on storey 4 alone rises through storeys 3 and 2.
TEST_F(PipingTest, RiserSectionsCarryTheStoreysBeyondThem)
{
    Model({{1, 1, 1, 4.0}, {2, 2, 2, 4.0}, {3, 3, 3, 4.0}, {4, 4, 4, 4.0}, {5, 5, 5, 3.5}});
    buzai.AddBuzai("040002", WaterPipes());
    AddKeitou(data, 5, 1, 1, 0);
    AddKeitou(data, 3, 1, 1, 0);
    AddKeitou(data, 4, 2, 1, 1);
    src.keitou[{5, 1}] = Fuka(20000, 8000);  // mode 3 takes 20 000
    src.keitou[{3, 1}] = Fuka(6000, 10000);  // 10 000
    src.keitou[{4, 2}] = Fuka(5000, 0);
    auto groups = Groups(2);
    Phase().CalcTateHaikan(1, "040002", 3, groups);

    // Storey 5: 20 000 W -> 57.2 -> 58 L/min, row 3, 2 x 3.5 m; storey 4
    // passes it on, row 3, 2 x 4.0 m; storey 3: 30 000 W -> 85.8 -> 86,
    // row 4, 2 x 4.0 m, and storey 2 passes it on; the source's storey has
    // no load of the group and takes none. Group 2: 5 000 -> 15, row 1, on
    // storeys 4, 3 and 2.
    EXPECT_EQ(Entries(buzai, "040002", {-1, 0, 1, 0, 0}), "3x15.000 4x16.000");
    EXPECT_EQ(Entries(buzai, "040002", {-1, 0, 2, 0, 0}), "1x24.000");
    EXPECT_DOUBLE_EQ(data.Floors[5].Keitou[0].Fuka[0], 0.3 * 3.5 + 0.3 * 4.0 + 0.2 * 4.0 + 0.2 * 4.0);
    EXPECT_DOUBLE_EQ(data.Floors[3].Keitou[0].Fuka[0], 0.2 * 4.0 + 0.2 * 4.0);
    EXPECT_DOUBLE_EQ(data.Floors[4].Keitou[0].Fuka[0], 0.5 * 4.0 * 3);
    EXPECT_EQ(data.Floors[5].Keitou[0].Fuka[1], 0);
}

// A floor row for storeys 2 to 4 above a source in storey 1's machine room,
// against the same building entered as rows of one storey: the main carries
// the row's system on each of its storeys, the riser gets a section on each
// storey, the row's storey that needs the most (its storey record) at the
// far end, and the row's system pays each section once, as the system of
// its farthest storey would; its branch is sized, as its units are chosen,
// for that storey. Record 10 000 W (mode 3) a storey; 1F's system 20 000.
TEST_F(PipingTest, FloorRowOfSeveralStoreysAgainstRowsOfOne)
{
    const struct {
        const char* name;
        int32_t most;          // the row's storey record, 0 none
        std::array<int32_t, 3> single;  // storeys 2, 3, 4 entered on rows of their own
        const char* mainAndRisers;
        double loss;           // the row's system: main, four sections, branch
    } cases[] = {
        // Main 50 000 -> 143 L/min, row 5, 2 x 5.5 m; sections storey 4
        // 10 000 -> 29 (row 2), storey 3 20 000 -> 58 (row 3), storey 2
        // 30 000 -> 86 (row 4), 2 x 3 m each, storey 1 50 000 (row 5) 2 x 4 m;
        // the branch 10 000, row 2.
        {"alike storeys", 0, {10000, 10000, 10000}, "5x19.000 2x6.000 3x6.000 4x6.000",
         0.1 * 5.5 + 0.4 * 3 + 0.3 * 3 + 0.2 * 3 + 0.1 * 4 + 0.4 * 5.5},
        // The top storey needs 16 000 (46 L/min, row 3), the others 7 000:
        // sections 16 000 (row 3), 23 000 -> 66 (row 3), 30 000 (row 4),
        // 50 000 (row 5); the branch 16 000, row 3.
        {"a top storey needing more", 16000, {7000, 7000, 16000}, "5x19.000 3x12.000 4x6.000",
         0.1 * 5.5 + 0.3 * 3 + 0.3 * 3 + 0.2 * 3 + 0.1 * 4 + 0.3 * 5.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bills[2];
        std::array<double, 2> maxima{};
        for (int single : {0, 1}) {
            if (single)
                Model({{1, 1, 1, 4.0}, {2, 2, 2, 3.0}, {3, 3, 3, 3.0}, {4, 4, 4, 3.0}});
            else
                Model({{1, 1, 1, 4.0}, {2, 2, 4, 3.0}});
            buzai = clsInitialBuzai();
            src = FakeSources();
            buzai.AddBuzai("040002", WaterPipes());
            Source(1, 0, 1);
            src.kikaishitu[{1, 1, 0}] = 1;
            for (int f = 1; f < int(data.Floors.size()); ++f) {
                PlantRooms(f);
                AddKeitou(data, f, 1, 1, 0, 0, 1);
                src.keitou[{f, 1}] = f == 1 ? Fuka(20000, 10000) : single ? Fuka(c.single[f - 2], 0) : Fuka(10000, 10000);
            }
            if (c.most) src.storey[{2, 1}] = Fuka(c.most, 12000);
            auto groups = Groups(1);
            Phase().CalcHaikan(1, groups);
            bills[single] = Entries(buzai, "040002", {-1, 0, 1, 0, 0});
            maxima[std::size_t(single)] = groups.Item[0][0];
            if (!single) {
                EXPECT_NEAR(data.Floors[2].Keitou[0].Fuka[0], c.loss, 1e-12);
            }
        }
        EXPECT_EQ(bills[0], c.mainAndRisers);
        EXPECT_EQ(bills[1], bills[0]);
        EXPECT_NEAR(maxima[0], c.loss, 1e-12);
        EXPECT_NEAR(maxima[1], maxima[0], 1e-12);
    }
}

// One group on one storey, the source on the roof, in a basement or on a
// storey between: its pipe runs through every storey between, each section
// carrying its 10 000 W (29 L/min, row 2); split into groups of one storey
// each, the runs never come to less pipe than one group laying them all.
TEST_F(PipingTest, AGroupRisesThroughEveryStoreyBetweenItAndItsSource)
{
    const struct {
        const char* name;
        int source;                  // floor index of the source (0 the roof)
        int served;                  // floor index of the group's one storey
        const char* riser;           // group 1's sections
    } cases[] = {
        // Storeys 1 to 4 (indices 1 to 4) of 4.0 m, storey 5 of 3.5 m.
        {"roof over storey 1", 0, 1, "2x39.000"},          // storeys 1, 2, 3, 4, 5
        {"roof over storey 4", 0, 4, "2x15.000"},          // storeys 4, 5
        {"storey 1 under storey 5", 1, 5, "2x31.000"},     // storeys 5, 4, 3, 2
        {"storey 5 over storey 1", 5, 1, "2x32.000"},      // storeys 1, 2, 3, 4
        {"storey 3 under storey 4", 3, 4, "2x8.000"},      // storey 4
        {"storey 3 over storey 2", 3, 2, "2x8.000"},       // storey 2
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Model({{1, 1, 1, 4.0}, {2, 2, 2, 4.0}, {3, 3, 3, 4.0}, {4, 4, 4, 4.0}, {5, 5, 5, 3.5}});
        buzai = clsInitialBuzai();
        src = FakeSources();
        buzai.AddBuzai("040002", WaterPipes());
        AddKeitou(data, c.served, 1, 1, 0);
        src.keitou[{c.served, 1}] = Fuka(10000, 0);
        auto groups = Groups(1);
        Phase().CalcTateHaikan(c.source, "040002", 1, groups);
        EXPECT_EQ(Entries(buzai, "040002", {-1, 0, 1, 0, 0}), c.riser);
        // Each section's loss, 0.4 kPa/m, is the system's.
        const double metres = std::stod(std::string(c.riser).substr(2)) / 2;
        EXPECT_NEAR(data.Floors[std::size_t(c.served)].Keitou[0].Fuka[0], 0.4 * metres, 1e-12);
    }

    // Storeys 1 to 5 each with a system of 10 000 W under a roof source:
    // one group carries 10 000 to 50 000 W up the sections (29, 58, 86, 115,
    // 143 L/min: rows 2, 3, 4, 4, 5; 2 x 4, 4, 4, 4 and 3.5 m); a group each
    // lays row 2 from its storey up to the roof: 2 x 19.5, 15.5, 11.5, 7.5
    // and 3.5 m.
    std::string bills[2];
    double metres[2] = {};
    for (int separate : {0, 1}) {
        Model({{1, 1, 1, 4.0}, {2, 2, 2, 4.0}, {3, 3, 3, 4.0}, {4, 4, 4, 4.0}, {5, 5, 5, 3.5}});
        buzai = clsInitialBuzai();
        src = FakeSources();
        buzai.AddBuzai("040002", WaterPipes());
        for (int f = 1; f <= 5; ++f) {
            AddKeitou(data, f, 1, 1, separate ? f - 1 : 0);
            src.keitou[{f, 1}] = Fuka(10000, 0);
        }
        auto groups = Groups(separate ? 5 : 1);
        Phase().CalcTateHaikan(0, "040002", 1, groups);
        for (int g = 1; g <= (separate ? 5 : 1); ++g) {
            const std::string entries = Entries(buzai, "040002", {-1, 0, g, 0, 0});
            bills[separate] += entries + ";";
            for (std::size_t at = entries.find('x'); at != std::string::npos; at = entries.find('x', at + 1))
                metres[separate] += std::stod(entries.substr(at + 1));
        }
    }
    EXPECT_EQ(bills[0], "2x8.000 3x8.000 4x16.000 5x7.000;");
    EXPECT_EQ(bills[1], "2x39.000;2x31.000;2x23.000;2x15.000;2x7.000;");
    EXPECT_DOUBLE_EQ(metres[0], 39);
    EXPECT_DOUBLE_EQ(metres[1], 115);
}

// A heat source on the roof entry: the upper pass covers only the roof, the
// lower pass every storey; heating mode sizes by the heating load and
// charges the heating slot.
TEST_F(PipingTest, RoofSourceRisesFromTheLowestStorey)
{
    Model({{1, 1, 1, 4.0}, {2, 2, 2, 3.0}});
    buzai.AddBuzai("040001", WaterPipes());
    AddKeitou(data, 1, 1, 1, 0);
    AddKeitou(data, 2, 1, 1, 0);
    src.keitou[{1, 1}] = Fuka(50000, 10000);
    src.keitou[{2, 1}] = Fuka(50000, 10000);
    auto groups = Groups(1);
    Phase().CalcTateHaikan(0, "040001", 2, groups);

    // Storey 1: 10 000 -> row 2, 8 m; storey 2: 20 000 -> row 3, 6 m.
    EXPECT_EQ(Entries(buzai, "040001", {-1, 0, 1, 0, 0}), "2x8.000 3x6.000");
    EXPECT_DOUBLE_EQ(data.Floors[1].Keitou[0].Fuka[1], 0.4 * 4 + 0.3 * 3);
    EXPECT_DOUBLE_EQ(data.Floors[2].Keitou[0].Fuka[1], 0.3 * 3);
    EXPECT_EQ(data.Floors[1].Keitou[0].Fuka[0], 0);
}

TEST_F(PipingTest, FloorBranchesToTheMachineRooms)
{
    struct Case {
        const char* code;
        int mode;
        bool shaft;
        const char* pipes;
        const char* connections;
        std::array<double, 2> fuka;
    };
    // Machine room to shaft 5.5 m; load 20 000 cooling, 10 000 heating.
    const Case cases[] = {
        // 20 000 -> 58 L/min, row 3 (32 A): supply and return, one connection of 32 A.
        {"040002", 3, true, "3x11.000", "3x1.000", {0.3 * 5.5, 0}},
        // Heating: 10 000 -> 29, row 2, the heating slot.
        {"040001", 2, true, "2x11.000", "2x1.000", {0, 0.4 * 5.5}},
        // Refrigerant: 20 kW, row 3, one run, no loss, no connection.
        {"040004", 3, true, "3x5.500", "-", {0, 0}},
        // No shaft on the floor: length 0, nothing.
        {"040002", 3, false, "-", "-", {0, 0}},
    };
    for (const Case& c : cases) {
        Model({{1, 1, 1, 4.0}});
        buzai = clsInitialBuzai();
        buzai.AddBuzai(c.code, c.code == std::string("040004") ? CapacityPipes() : WaterPipes());
        buzai.AddBuzai("040101", Connections());
        PlantRooms(1, c.shaft);
        AddKeitou(data, 1, 1, 1, 0, 0, 1);
        AddKeitou(data, 1, 2, 2, 0);  // distributed units: no machine room, no branch
        src.keitou[{1, 1}] = Fuka(20000, 10000);
        src.keitou[{1, 2}] = Fuka(20000, 10000);
        Phase().CalcKikaishituHaikan(1, c.code, c.mode);
        EXPECT_EQ(Entries(buzai, c.code, {1, 0, 0, 0, 0}), c.pipes) << c.code << " " << c.shaft;
        EXPECT_EQ(Entries(buzai, "040101", {1, 0, 0, 0, 0}), c.connections) << c.code;
        EXPECT_DOUBLE_EQ(data.Floors[1].Keitou[0].Fuka[0], c.fuka[0]) << c.code;
        EXPECT_DOUBLE_EQ(data.Floors[1].Keitou[0].Fuka[1], c.fuka[1]) << c.code;
        EXPECT_EQ(SpecCount(buzai, c.code), c.pipes == std::string("-") ? 0 : 1);
    }
}

// Kept as specified: a four-pipe system gets the same pipes as a two-pipe one.
TEST_F(PipingTest, FourPipeSystemsAreCostedAsTwoPipeAsSpecified)
{
    std::string bills[2];
    for (int kanshiki : {0, 1}) {
        Model({{1, 1, 1, 4.0}});
        buzai = clsInitialBuzai();
        buzai.AddBuzai("040002", WaterPipes());
        PlantRooms(1);
        AddKeitou(data, 1, 1, 1, 0, 0, 1).Kanshiki = int16_t(kanshiki);
        src.keitou[{1, 1}] = Fuka(20000, 30000);
        Phase().CalcKikaishituHaikan(1, "040002", 3);
        bills[kanshiki] = Entries(buzai, "040002", {1, 0, 0, 0, 0});
    }
    EXPECT_EQ(bills[0], "4x11.000");
    EXPECT_EQ(bills[1], bills[0]);
}

// Type 1 on two storeys with the source's machine room on storey 1: its own
// system lays main, risers and branches and hands on the group maxima; a sub
// system combined with the main one lays only the main.
TEST_F(PipingTest, CombinedSubSystemLaysOnlyTheMain)
{
    for (bool combined : {false, true}) {
        Model({{1, 1, 1, 4.0}, {2, 2, 2, 3.0}});
        buzai = clsInitialBuzai();
        buzai.AddBuzai("040002", WaterPipes());
        buzai.AddBuzai("040101", Connections());
        const int sys = combined ? 2 : 1;
        data.CurrentSystem = int16_t(sys);
        data.NetugenSystem[std::size_t(sys - 1)].SubRiyouKeitai.SetInt(combined ? 1 : 0);
        Source(sys, 0, 1);
        src.kikaishitu[{1, sys, 0}] = 1;
        for (int f : {1, 2}) {
            PlantRooms(f);
            AddKeitou(data, f, 1, 1, 0, 0, 1);
            src.keitou[{f, 1}] = Fuka(20000, 10000);
        }
        auto groups = Groups(1);
        Phase().CalcHaikan(1, groups);

        // The main: 5.5 m for the group's 40 000 W -> 115 L/min, row 4.
        const std::string main = Entries(buzai, "040002", {-1, 0, 1, 0, 0});
        if (combined) {
            EXPECT_EQ(main, "4x11.000");
            EXPECT_EQ(SpecCount(buzai, "040002"), 1);
            EXPECT_EQ(SpecCount(buzai, "040101"), 0);
            EXPECT_DOUBLE_EQ(groups.Item[0][0], 0.2 * 5.5);
        } else {
            // Then the riser above storey 1: storey 2 (20 000 -> row 3, 2 x 3 m),
            // storey 1 (40 000 -> row 4, 2 x 4 m), and a branch on each floor.
            EXPECT_EQ(main, "4x19.000 3x6.000");
            EXPECT_EQ(Entries(buzai, "040002", {1, 0, 0, 0, 0}), "3x11.000");
            EXPECT_EQ(Entries(buzai, "040002", {2, 0, 0, 0, 0}), "3x11.000");
            EXPECT_EQ(Entries(buzai, "040101", {1, 0, 0, 0, 0}), "3x1.000");
            // Storey 2's system: main, both sections and its branch.
            const double top = 0.2 * 5.5 + 0.3 * 3 + 0.2 * 4 + 0.3 * 5.5;
            EXPECT_DOUBLE_EQ(data.Floors[2].Keitou[0].Fuka[0], top);
            EXPECT_DOUBLE_EQ(groups.Item[0][0], top);
            EXPECT_EQ(groups.Item[0][1], 0);
        }
    }
}

TEST_F(PipingTest, NothingWithoutPeakLoads)
{
    Model({{1, 1, 1, 4.0}});
    data.NetugenFuka[0] = data.NetugenFuka[1] = Fuka(0, 0);
    buzai.AddBuzai("040002", WaterPipes());
    Source(1, 0, 1);
    src.kikaishitu[{1, 1, 0}] = 1;
    PlantRooms(1);
    AddKeitou(data, 1, 1, 1, 0, 0, 1);
    src.keitou[{1, 1}] = Fuka(20000, 10000);
    auto groups = Groups(1);
    groups.Item[0] = {7, 7};  // left as the run sized it
    Phase().CalcHaikan(1, groups);
    EXPECT_EQ(SpecCount(buzai, "040002"), 0);
    EXPECT_EQ(groups.Item[0][0], 7);
    EXPECT_EQ(data.Floors[1].Keitou[0].Fuka[0], 0);
}

// The cooling-water riser from the source's storey to the tower's, once its
// height, with coefficient 108 exactly when the source's class is "0000".
TEST_F(PipingTest, CoolingWaterRiserCarriesWhatTheTowerRejects)
{
    const struct {
        const char* code;
        const char* riser;
    } cases[] = {
        // The riser carries what the tower rejects, 100 000 W x the cooling
        // factor at the tower's difference: absorption x 2.00 at 6.5 K,
        // 440 L/min, row 3; compression x 1.25 at 5 K, 357.5 -> 358, row 2.
        {"000000", "3x11.000"},
        {"000001", "3x11.000"},
        {"000100", "2x11.000"},
        {"001000", "2x11.000"},
    };
    for (const auto& c : cases) {
        Model({{1, 1, 1, 4.0}, {2, 2, 3, 3.5}});
        src.keisuu[108] = 6.5;
        buzai = clsInitialBuzai();
        buzai.AddBuzai("040003", Rows({{"100", "200", "0.1"}, {"125", "400", "0.1"}, {"150", "600", "0.1"}}));
        NetugenSystemRecord& sys = data.NetugenSystem[0];
        Source(1, 0, 1);
        sys.Source[0].BunruiCode.SetText(c.code);
        sys.ReikyakuSecchi.SecchiIchiID2.SetInt(1);
        sys.ReikyakuSecchi.SecchiFloorID.SetInt(0);
        auto groups = Groups(0);
        Phase().CalcHaikan(1, groups);
        // Storey 1 up to the roof: 4 + 3.5 + 3.5 m.
        EXPECT_EQ(Entries(buzai, "040003", {-1, 0, 0, 0, 0}), c.riser) << c.code;
    }
}

// Fuel pipes from storey 1 to the source, sized by the largest linked
// connection size of the units in use, at least 20.
TEST_F(PipingTest, FuelPipesTakeTheLinkedConnectionSize)
{
    const struct {
        int floorId;
        double linked;  // 0: no linked row
        const char* pipe;
    } cases[] = {
        {3, 0, "1x7.000"},   // size 20, storeys 1 and 2: 4 + 3 m
        {3, 15, "1x7.000"},  // a smaller linked size keeps 20
        {3, 32, "3x7.000"},
        {1, 32, ""},  // on storey 1: length 0, no entry
    };
    for (const auto& c : cases) {
        Model({{1, 1, 1, 4.0}, {2, 2, 2, 3.0}, {3, 3, 3, 3.0}});
        buzai = clsInitialBuzai();
        buzai.AddBuzai("040005", Rows({{"20"}, {"25"}, {"32"}, {"40"}}));
        buzai.AddBuzai("005100", Rows({{"0.5"}, {"1.0"}}));
        buzai.SelectBuzai("005100");
        buzai.AddKikaku(c.floorId, 2, 0, 0, 0);
        buzai.AddSuuryou(2, 1);
        data.NetugenKikiCode = {"", "005100"};
        data.NetugenSystem[0].Source[1].NetugenEnergyID.SetInt(2);
        Source(1, 1, c.floorId);
        if (c.linked > 0) src.rendou[{"005100", 2, "040005"}] = c.linked;
        auto groups = Groups(0);
        Phase().CalcHaikan(4, groups);
        EXPECT_EQ(Entries(buzai, "040005", {-1, 0, 0, 0, 0}), c.pipe) << c.floorId << " " << c.linked;
    }
}

// Per-system risers of the refrigerant category from the source's storey,
// sized by the capacity of the units recorded for the system.
TEST_F(PipingTest, PerSystemRisersAreSizedByTheSystemsUnits)
{
    Model({{1, 1, 1, 4.0}, {2, 2, 2, 3.0}, {3, 3, 3, 3.0}});
    buzai.AddBuzai("040004", CapacityPipes());
    buzai.AddBuzai("000700", Rows({{"8"}, {"16"}}));
    data.NetugenKikiCode = {"000700", ""};
    Source(1, 0, 1);
    data.KuucyouSystem[0].KuucyoukiSecchi.SecchiIchiID1.SetInt(2);
    for (int f : {1, 2, 3}) AddKeitou(data, f, 1, 1, 0);
    AddKeitou(data, 3, 2, 1, 0);  // no units recorded: no riser
    // Units of system 1: on storey 2 two of 8 kW (16 kW -> row 3), on storey 3
    // one of 16 kW, on storey 1 (the source's storey) one of 8 kW.
    auto units = [&](int f, int model, int n) {
        buzai.SelectBuzai("000700");
        buzai.AddKikaku(f, 2, 0, 1, 0);
        buzai.AddSuuryou(model, n);
    };
    units(1, 1, 1);
    units(2, 1, 2);
    units(3, 2, 1);
    auto groups = Groups(1);
    Phase().CalcHaikan(2, groups);
    EXPECT_EQ(Entries(buzai, "040004", {1, 0, 0, 0, 0}), "-");
    EXPECT_EQ(Entries(buzai, "040004", {2, 0, 0, 0, 0}), "3x4.000");
    EXPECT_EQ(Entries(buzai, "040004", {3, 0, 0, 0, 0}), "3x7.000");
}

// A row for storeys 2 to 4 (3 m each) over a source on storey 1: the
// refrigerant riser of its system, recorded per storey of the row (the
// estimate counts it three times), is the mean of 4, 7 and 10 m; the fuel
// pipe of a source on each floor, recorded once, reaches all three storeys:
// 21 m, beside the roof entry's 13 m and storey 1's none.
TEST_F(PipingTest, PiecesOfARowOfSeveralStoreysReachEachStorey)
{
    Model({{1, 1, 1, 4.0}, {2, 2, 4, 3.0}});
    buzai.AddBuzai("040004", CapacityPipes());
    buzai.AddBuzai("040005", Rows({{"20"}, {"25"}}));
    buzai.AddBuzai("000700", Rows({{"8"}, {"16"}}));
    data.NetugenKikiCode = {"000700", "000700"};
    Source(1, 0, 1);
    data.NetugenSystem[0].Source[1].NetugenEnergyID.SetInt(2);
    data.NetugenSystem[0].Source[1].Secchi.SecchiIchiID2.SetInt(2);
    data.KuucyouSystem[0].KuucyoukiSecchi.SecchiIchiID1.SetInt(2);
    AddKeitou(data, 2, 1, 1, 0);
    buzai.SelectBuzai("000700");
    buzai.AddKikaku(2, 2, 0, 1, 0);
    buzai.AddSuuryou(2, 1);
    auto groups = Groups(1);
    Phase().CalcHaikan(2, groups);
    EXPECT_EQ(Entries(buzai, "040004", {2, 0, 0, 0, 0}), "3x7.000");
    EXPECT_EQ(Entries(buzai, "040005", {-1, 0, 0, 0, 0}), "1x34.000");
}

}  // namespace
}  // namespace initialtest
