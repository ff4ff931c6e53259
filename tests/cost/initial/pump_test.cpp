// The pump phase on small models: the model and number chosen through the
// pipe that carries the flow, unit pumps by system type and sources, storage
// pumps, secondary pumps per piping group or per system, cooling-water and
// oil pumps. Flows are Q / 1000 × 14.3 / 5 rounded up, motor outputs
// flow × head / (0.6 × 6120), heads loss / 9.81 × 1.5 + 5, worked out in the
// comments.
#include "PhaseModel.h"

#include "cost/initial/PumpPhase.h"
#include "tests/support/ProjectFixture.h"

#include "base/VrkError.h"
#include "calc/capacity/KikakuSelection.h"
#include "core/modFileMaster.h"
#include "core/modVrkUtilities.h"
#include "platform/MasterValue.h"
#include "platform/dao.h"

#include <gtest/gtest.h>

#include <cmath>

namespace initialtest {
namespace {

using initialcost::PumpPhase;

// Pipes: size and the largest flow in L/min.
BuzaiKikakuTable Pipes() { return Rows({{"32", "100"}, {"40", "200"}, {"50", "400"}, {"65", "800"}, {"80", "1200"}}); }
// Pumps: size, flow, motor output kW, head m. Row 3 has a large motor on a
// small size; rows 4-6 one size with three motors.
BuzaiKikakuTable Pumps()
{
    return Rows({{"32", "100", "0.75", "15"},
                 {"40", "200", "1.5", "20"},
                 {"50", "400", "7.5", "40"},
                 {"65", "800", "1.5", "10"},
                 {"65", "800", "3.7", "20"},
                 {"65", "800", "5.5", "25"},
                 {"80", "1200", "11", "30"}});
}

const char* const kPumpCodes[] = {"010100", "010101", "010102", "010103", "010104", "010200", "010201", "010202",
                                  "010300", "010301", "010302", "010303", "010304", "010305", "010400", "010500",
                                  "010600"};

// Storeys 1 (FloorID 1) and 2～3 (FloorID 2), 4.0 m each; an air-cooled
// heat-pump chiller "000100" as the one source for cooling and heating,
// outdoors; units of 100 kW (model 1) x 2 and 200 kW (model 2) x 1 in one
// spec; every pump and pipe category in the set.
class PumpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        buzai = clsInitialBuzai();
        src = FakeSources();
        data = Building({{1, 1, 1, 4.0}, {2, 2, 3, 4.0}});
        src.keisuu[111] = 0.6;
        src.keisuu[204] = 1.5;
        NetugenSystemRecord& s = data.NetugenSystem[0];
        for (int c = 0; c < 2; ++c) {
            s.Source[c].NetugenSystemID.SetInt(1);
            s.Source[c].NetugenEnergyID.SetInt(1);
            s.Source[c].Secchi.SecchiIchiID1.SetInt(1);
            s.Source[c].Secchi.SecchiFloorID.SetInt(1);
        }
        for (auto* f : {&s.ChikunetusouTypeID, &s.MizuNetukoukanki, &s.ReikyakutouType, &s.PumpHoushiki,
                        &s.PumpSeigyo, &s.SubRiyouKeitai})
            f->SetInt(0);
        s.ReikyakuSecchi.SecchiIchiID1.SetInt(1);
        s.ReikyakuSecchi.SecchiFloorID.SetInt(0);
        data.NetugenSystem[1] = s;
        data.NetugenKikiCode = {"000100", ""};
        data.NetugenFuka[0] = data.NetugenFuka[1] = Fuka(400000, 300000);
        data.NetugenFukaAve[0] = data.NetugenFukaAve[1] = Fuka(100000, 80000);
        for (const char* code : kPumpCodes) buzai.AddBuzai(code, Pumps());
        for (const char* code : {"040000", "040001", "040002", "040007"}) buzai.AddBuzai(code, Pipes());
        Units("000100", {{1, 2}, {2, 1}});
        // Group losses (kPa): 98.1 is 10 m of water, so a 20 m head; 196.2 a 35 m head.
        groups.assign(1, {});
        groups[0].Item = {{98.1, 30}, {196.2, 20}};
    }
    // A unit category of 100 kW and 200 kW models with its counted entries (model, units).
    void Units(const std::string& code, const std::vector<std::pair<int, int>>& entries)
    {
        buzai.AddBuzai(code, Rows({{"100"}, {"200"}}));
        buzai.AddKikaku(code, 0, 1, 0, 0, 0);
        for (const auto& [model, units] : entries) buzai.AddSuuryou(code, model, units);
    }
    NetugenSystemRecord& System() { return data.NetugenSystem[std::size_t(data.CurrentSystem - 1)]; }
    void Run(int type) { PumpPhase(data, buzai, src).CalcPump(type, groups); }
    int PumpSpecs()
    {
        int n = 0;
        for (const char* code : kPumpCodes) n += SpecCount(buzai, code);
        return n;
    }

    InitialWorkData data;
    clsInitialBuzai buzai;
    FakeSources src;
    std::vector<InitialWorkData::HaikanKeitouData> groups;
};

TEST_F(PumpTest, SelectPumpTakesTheFewestPumpsThatAPipeAndAModelFit)
{
    struct Case {
        const char* name;
        double flow, head;
        int model, count;
    } cases[] = {
        // 65 A pipe; 700 × 20 / 3672 = 3.81 kW: rows 4 and 5 are too weak,
        // row 3 has the motor but is 50 A: row 6.
        {"700 L/min at 20 m", 700, 20, 6, 1},
        {"no flow: the first pipe, one pump", 0, 20, 1, 1},
        // Beyond the largest pipe: two pumps of 1000 L/min on 80 A, 5.45 kW.
        {"two pumps", 2000, 20, 7, 2},
    };
    for (const Case& c : cases) {
        int16_t model = -1;
        int32_t count = -1;
        ASSERT_TRUE(PumpPhase(data, buzai, src).SelectPump("010300", "040002", c.flow, c.head, model, count)) << c.name;
        EXPECT_EQ(model, c.model) << c.name;
        EXPECT_EQ(count, c.count) << c.name;
    }

    // A pipe no pump connects to: 1500 L/min takes 100 A; two pumps of 750
    // L/min on 65 A, 750 × 20 / 3672 = 4.08 kW.
    BuzaiKikakuTable wide = Pipes();
    wide.Rows.push_back(Rows({{"100", "2000"}}).Rows[0]);
    buzai.AddBuzai("049999", wide);
    int16_t model = 0;
    int32_t count = 0;
    ASSERT_TRUE(PumpPhase(data, buzai, src).SelectPump("010300", "049999", 1500, 20, model, count));
    EXPECT_EQ(model, 6);
    EXPECT_EQ(count, 2);

    // Without its pipe category no pump is chosen and the outputs stay.
    model = 9;
    count = 9;
    EXPECT_FALSE(PumpPhase(data, buzai, src).SelectPump("010300", "040099", 700, 20, model, count));
    EXPECT_EQ(model, 9);
    EXPECT_EQ(count, 9);
}

TEST_F(PumpTest, SystemTypesTwoAndFiveHaveNoPumps)
{
    // Storage, two pumps, a cooling-water category and an oil source: still nothing.
    System().ChikunetusouTypeID.SetInt(1);
    System().PumpHoushiki.SetInt(1);
    System().Source[1].NetugenEnergyID.SetInt(3);
    for (int type : {2, 5}) {
        Run(type);
        EXPECT_EQ(PumpSpecs(), 0) << type;
    }
}

// Type 1, one source, one-pump: "010300" for day 0 only, under (-1, 1).
// Entries last first: the 200 kW unit's share 200 000 W is 572 L/min on
// 65 A, the 100 kW units' 100 000 W 286 L/min on 50 A. Head 196.2 / 9.81 ×
// 1.5 + 5 = 35 m: 572 × 35 / 3672 = 5.45 kW, row 6; 286 × 35 / 3672 = 2.73
// kW, row 3 (50 A), for each of the two units. Two-pump: 6.5 m, 1.01 kW,
// row 4.
TEST_F(PumpTest, OneSourceUnitPumpsForCoolingOnlyWithTheHeadOfTheirCircuit)
{
    Run(1);
    EXPECT_EQ(Entries(buzai, "010300", {-1, 1, 0, 0, 0}), "6x1.000 3x2.000");
    EXPECT_EQ(PumpSpecs(), 1);

    SetUp();
    System().PumpHoushiki.SetInt(1);
    System().PumpSeigyo.SetInt(2);
    Run(1);
    EXPECT_EQ(Entries(buzai, "010301", {-1, 1, 0, 0, 0}), "4x1.000 3x2.000");
    EXPECT_EQ(SpecCount(buzai, "010300"), 0);
}

TEST_F(PumpTest, MissingPipeCategoryAddsNoPump)
{
    clsInitialBuzai without;
    for (const char* code : kPumpCodes) without.AddBuzai(code, Pumps());
    without.AddBuzai("000100", buzai.GetKikakuTable("000100"));
    without.AddKikaku("000100", 0, 1, 0, 0, 0);
    without.AddSuuryou("000100", 2, 1);
    buzai = without;
    Run(1);
    EXPECT_EQ(PumpSpecs(), 0);
}

// Two-pump, one source: secondary pumps "010305" per piping group under
// (-1, 1, g + 1). Group 0: systems on 1F (100 kW) and 2～3F (50 kW for two
// storeys), 200 000 W, 572 L/min at 20 m: 3.12 kW, row 5. Group 1: 30 kW
// for two storeys, 172 L/min on 40 A at 35 m: 1.64 kW, the 40 A row has 1.5,
// so row 3. Group 2 has no cooling load. Control 2 or 3: one set for the
// system, 400 000 W, 1144 L/min on 80 A at 35 m: 10.9 kW, row 7.
TEST_F(PumpTest, SecondaryPumpsPerPipingGroupOrOneSet)
{
    AddKeitou(data, 1, 1, 1, 0);
    AddKeitou(data, 2, 1, 1, 0);
    AddKeitou(data, 2, 2, 1, 1);
    AddKeitou(data, 1, 3, 1, 2);
    src.keitou[{1, 1}] = Fuka(100000, 1);
    src.keitou[{2, 1}] = Fuka(50000, 1);
    src.keitou[{2, 2}] = Fuka(30000, 1);
    src.keitou[{1, 3}] = Fuka(0, 5000);
    groups[0].Item.push_back({50, 50});
    System().PumpHoushiki.SetInt(1);

    const InitialWorkData::FukaPair g0 = PumpPhase(data, buzai, src).SumHaikanKeitouFuka(0);
    EXPECT_EQ(g0[0].Goukei, 200000);
    EXPECT_EQ(g0[1].Goukei, 3);  // 1 + 1 × 2 storeys

    Run(1);
    EXPECT_EQ(Entries(buzai, "010305", {-1, 1, 1, 0, 0}), "5x1.000");
    EXPECT_EQ(Entries(buzai, "010305", {-1, 1, 2, 0, 0}), "3x1.000");
    EXPECT_EQ(SpecCount(buzai, "010305"), 2);

    for (int control : {2, 3}) {
        buzai = clsInitialBuzai();
        for (const char* code : kPumpCodes) buzai.AddBuzai(code, Pumps());
        buzai.AddBuzai("040002", Pipes());
        System().PumpSeigyo.SetInt(control);
        Run(1);
        EXPECT_EQ(Entries(buzai, "010305", {-1, 1, 0, 0, 0}), "7x1.000") << control;
        EXPECT_EQ(SpecCount(buzai, "010305"), 1) << control;
    }
}

// A sub system combined with the main one takes the main's groups for its
// secondary pumps and heads; its own entry is empty.
TEST_F(PumpTest, CombinedSubUsesTheMainSystemsPipingGroups)
{
    AddKeitou(data, 1, 1, 1, 0);
    AddKeitou(data, 2, 2, 1, 1);
    src.keitou[{1, 1}] = Fuka(200000, 1);
    src.keitou[{2, 2}] = Fuka(30000, 1);
    data.CurrentSystem = 2;
    System().PumpHoushiki.SetInt(1);
    System().SubRiyouKeitai.SetInt(1);
    groups.resize(2);
    Run(1);
    EXPECT_EQ(Entries(buzai, "010305", {-1, 1, 1, 0, 0}), "5x1.000");
    EXPECT_EQ(Entries(buzai, "010305", {-1, 1, 2, 0, 0}), "3x1.000");

    // Alone, the sub's own (empty) list gives no secondary pumps.
    buzai = clsInitialBuzai();
    for (const char* code : kPumpCodes) buzai.AddBuzai(code, Pumps());
    buzai.AddBuzai("040002", Pipes());
    System().SubRiyouKeitai.SetInt(0);
    Run(1);
    EXPECT_EQ(SpecCount(buzai, "010305"), 0);
}

// Water storage, one-pump, no heating unit, no heat exchanger. The unit pump
// "010302" runs on the mean load (100 000 W to the 200 kW unit: 286 L/min,
// 6.5 m + the storeys below the source's floor, none: row 3). Pump A
// "010300" under (-1, 2) lifts to the top floor: loss 78.48 kPa is 8 m,
// 17 m + storeys 1 and 2 (8 m) = 25 m, 200 000 W is 572 L/min: 3.89 kW,
// row 6 (without the height 2.6 kW, row 5). Pump B "010303": 6.5 m, row 4.
TEST_F(PumpTest, StorageOnePumpLiftsToTheTopFloorFromTheLowestStorey)
{
    buzai = clsInitialBuzai();
    for (const char* code : kPumpCodes) buzai.AddBuzai(code, Pumps());
    buzai.AddBuzai("040002", Pipes());
    Units("000100", {{2, 1}});
    groups[0].Item = {{78.48, 0}};
    System().ChikunetusouTypeID.SetInt(1);
    data.NetugenFuka[0] = Fuka(200000, 0);
    Run(1);
    EXPECT_EQ(Entries(buzai, "010302", {-1, 1, 0, 0, 0}), "3x1.000");
    EXPECT_EQ(Entries(buzai, "010300", {-1, 2, 0, 0, 0}), "6x1.000");
    EXPECT_EQ(Entries(buzai, "010303", {-1, 2, 0, 0, 0}), "4x1.000");

    // With a heat exchanger there is no pump B; two-pump, pump A is "010303".
    buzai = clsInitialBuzai();
    for (const char* code : kPumpCodes) buzai.AddBuzai(code, Pumps());
    buzai.AddBuzai("040002", Pipes());
    System().MizuNetukoukanki.SetInt(1);
    System().PumpHoushiki.SetInt(1);
    System().PumpSeigyo.SetInt(2);
    Run(1);
    EXPECT_EQ(Entries(buzai, "010303", {-1, 2, 0, 0, 0}), "4x1.000");
    EXPECT_EQ(SpecCount(buzai, "010300") + SpecCount(buzai, "010304"), 0);
}

// Separate sources: a water chiller "000200" (200 kW, indoors) and a gas
// boiler "005100" (100 kW, outdoors), an open tower on the roof. Losses
// 98.1 kPa cooling, 196.2 heating. "010100" on pipe "040000": 572 L/min at
// 20 m, 3.12 kW, row 5 under (-1, 2); "010200" on "040001": 300 000 W all to
// the boiler, 858 L/min on 80 A at 35 m, 8.18 kW, row 7 under (-1, 1). The cooling-water pump "010500" of the chiller
// under the tower's position (-1, 1) carries what the tower rejects: 200 kW
// x 1.25 (coefficient 109) at the tower's 5 K (107), 715 L/min on 65 A;
// 6.5 m + storeys 1 to 3 up to the roof, 12 m: 715 × 18.5 / 3672 = 3.60 kW,
// row 5 (without the lift 1.27 kW, row 4).
TEST_F(PumpTest, SeparateSourcesAndTheCoolingWaterUpToAnOpenTower)
{
    buzai = clsInitialBuzai();
    for (const char* code : kPumpCodes) buzai.AddBuzai(code, Pumps());
    for (const char* code : {"040000", "040001", "040003"}) buzai.AddBuzai(code, Pipes());
    Units("000200", {{2, 1}});
    Units("005100", {{1, 1}});
    data.NetugenKikiCode = {"000200", "005100"};
    System().Source[0].NetugenSystemID.SetInt(2);
    System().Source[0].Secchi.SecchiIchiID1.SetInt(2);
    System().Source[1].NetugenSystemID.SetInt(4);
    System().ReikyakutouType.SetInt(1);
    data.NetugenFuka[0] = Fuka(200000, 300000);
    groups[0].Item = {{98.1, 196.2}};
    Run(1);
    EXPECT_EQ(Entries(buzai, "010100", {-1, 2, 0, 0, 0}), "5x1.000");
    EXPECT_EQ(Entries(buzai, "010200", {-1, 1, 0, 0, 0}), "7x1.000");
    EXPECT_EQ(Entries(buzai, "010500", {-1, 1, 0, 0, 0}), "5x1.000");

    // A closed tower adds no lift.
    buzai = clsInitialBuzai();
    for (const char* code : {"010500", "040003"}) buzai.AddBuzai(code, code[1] == '1' ? Pumps() : Pipes());
    Units("000200", {{2, 1}});
    System().ReikyakutouType.SetInt(2);
    Run(1);
    EXPECT_EQ(Entries(buzai, "010500", {-1, 1, 0, 0, 0}), "4x1.000");
}

// The tank's pumps serve the chilled water beside a heating-only unit,
// counted or left out: a boiler chosen as none beside the chiller and its
// tank takes none of them ("010100" and "010103" on the chilled-water pipe,
// as with the boiler priced); only a plant with no heating-only unit uses
// the one source's "010300" and "010303". 200 000 W at the peak is 572
// L/min; pump A one-pump: loss 78.48 kPa is 8 m, 17 m + storeys 1 and 2
// (8 m) = 25 m, 3.89 kW, row 6; pump B 6.5 m, row 4.
TEST_F(PumpTest, AHeatingUnitLeftOutBesideTheChillerLeavesTheTanksPumps)
{
    const struct {
        const char* name;
        const char* heating;
        bool heatingOnly;
        const char *a, *b, *pipe;
    } cases[] = {
        {"the boiler priced", "005100", true, "010100", "010103", "040000"},
        {"the boiler left out", "", true, "010100", "010103", "040000"},
        {"no heating-only unit", "", false, "010300", "010303", "040002"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        buzai = clsInitialBuzai();
        for (const char* code : kPumpCodes) buzai.AddBuzai(code, Pumps());
        buzai.AddBuzai(c.pipe, Pipes());
        Units("000200", {{2, 1}});
        data.NetugenKikiCode = {"000200", c.heating};
        data.HeatingOnlyUnits = c.heatingOnly;
        System().Source[0].NetugenSystemID.SetInt(2);
        System().Source[1].NetugenSystemID.SetInt(4);
        System().ChikunetusouTypeID.SetInt(2);
        System().ChikunetuReiDanKubun.SetInt(1);
        data.NetugenFuka[0] = Fuka(200000, 0);
        groups[0].Item = {{78.48, 0}};
        Run(3);
        EXPECT_EQ(Entries(buzai, c.a, {-1, 2, 0, 0, 0}), "6x1.000");
        EXPECT_EQ(Entries(buzai, c.b, {-1, 2, 0, 0, 0}), "4x1.000");
    }
}

// A 200 kW water chiller on a 400 kW cooling peak, a closed tower. Without a
// tank (or beside one that stores nothing) the cooling water carries the
// peak: 400 x 1.25 x 14.3 / 5 = 1430 L/min, past the 80 A pipe's 1200, so
// two pumps of 715 L/min on 65 A, 715 x 6.5 / 3672 = 1.27 kW, row 4. Beside
// a tank that stores, the chiller carries its own 200 kW at the peak hour
// (the level it cuts the peak at, the tank meeting the rest), as its tower
// is sized: 715 L/min, one pump of row 4.
TEST_F(PumpTest, BesideATankThatStoresTheCoolingWaterCarriesWhatTheChillerCarries)
{
    const struct {
        const char* name;
        int tank;
        bool storesNothing;
        double cut;
        const char* pumps;
    } cases[] = {
        {"no tank", 0, false, 0, "4x2.000"},
        {"a tank that stores", 2, false, 200000, "4x1.000"},
        {"a tank that stores nothing", 2, true, 0, "4x2.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        buzai = clsInitialBuzai();
        for (const char* code : {"010500", "040003"}) buzai.AddBuzai(code, code[1] == '1' ? Pumps() : Pipes());
        Units("000200", {{2, 1}});
        data.NetugenKikiCode = {"000200", ""};
        System().ReikyakutouType.SetInt(2);
        System().ChikunetusouTypeID.SetInt(c.tank);
        data.TankStoresNothing = c.storesNothing;
        data.StoragePeakCut = c.cut;
        data.NetugenFuka[0] = Fuka(400000, 0);
        Run(1);
        EXPECT_EQ(Entries(buzai, "010500", {-1, 1, 0, 0, 0}), c.pumps);
    }
}

// Types 3 and 4 pump the towers' water with the units' step (under the
// cooling source's position 2, one-pump: 35 m, 715 × 35 / 3672 = 6.82 kW,
// beyond the 65 A motors: row 7) and the main cooling units' water with the
// cooling-water step (under the tower's position 1, closed tower: 6.5 m,
// row 4); both 200 kW x 1.25 at 5 K, 715 L/min on 65 A.
TEST_F(PumpTest, PackagedTypesPumpTheTowersAndTheCoolingUnitsWater)
{
    for (int type : {3, 4}) {
        buzai = clsInitialBuzai();
        buzai.AddBuzai("010500", Pumps());
        buzai.AddBuzai("040003", Pipes());
        Units("010000", {{2, 1}});
        Units("000100", {{2, 1}});
        data.ReikyakutouCode = "010000";
        System().Source[0].Secchi.SecchiIchiID1.SetInt(2);
        data.NetugenFuka[0] = Fuka(200000, 0);
        Run(type);
        EXPECT_EQ(Entries(buzai, "010500", {-1, 2, 0, 0, 0}), "7x1.000") << type;
        EXPECT_EQ(Entries(buzai, "010500", {-1, 1, 0, 0, 0}), "4x1.000") << type;
    }
}

// Oil pumps, one set per counted model of the oil-fired source (not per
// unit), the oil pipe's row chosen for three times the hourly oil in L/min.
TEST_F(PumpTest, OilPumpsPairWithTheOilPipesRows)
{
    buzai = clsInitialBuzai();
    buzai.AddBuzai("010600", Rows({{"20"}, {"25"}, {"32"}, {"40"}}));
    buzai.AddBuzai("040006", Rows({{"20", "10"}, {"25", "20"}, {"32", "40"}, {"40", "60"}}));
    BuzaiKikakuTable boilers = Rows({{"100"}, {"200"}});
    boilers.Rows[0].EnergySyouhiryou[2][1] = 60;   // 3 L/min: row 1
    boilers.Rows[1].EnergySyouhiryou[2][1] = 900;  // 45 L/min: row 4
    buzai.AddBuzai("005101", boilers);
    buzai.AddKikaku("005101", 0, 1, 0, 0, 0);
    buzai.AddSuuryou("005101", 1, 2);
    buzai.AddSuuryou("005101", 2, 1);
    data.NetugenKikiCode = {"000200", "005101"};
    System().Source[0].NetugenSystemID.SetInt(2);
    System().Source[1].NetugenSystemID.SetInt(4);
    System().Source[1].NetugenEnergyID.SetInt(3);
    System().Source[1].Secchi.SecchiIchiID1.SetInt(2);
    Run(1);
    EXPECT_EQ(Entries(buzai, "010600", {-1, 2, 0, 0, 0}), "4x1.000 1x1.000");
}

TEST_F(PumpTest, DataErrorsEndThePhaseWithTheirMessage)
{
    struct Case {
        const char* name;
        std::function<void()> change;
        std::string message;
    } cases[] = {
        {"no pump fits even the smallest pipe",
         [&] {
             buzai = clsInitialBuzai();
             buzai.AddBuzai("010300", Rows({{"25", "50", "0.4", "10"}}));
             buzai.AddBuzai("040002", Pipes());
             Units("000100", {{2, 1}});
         },
         // Named by the categories' names (the fake's "名" and code), never by their codes alone.
         "ポンプの規格が見つかりません。\n名010300 (名040002) 水量 1144L/min"},
        {"pump efficiency 0", [&] { src.keisuu[111] = 0; }, std::string(RuntimeError::DivisionByZero)},
        {"units without capacity",
         [&] {
             buzai = clsInitialBuzai();
             buzai.AddBuzai("010300", Pumps());
             buzai.AddBuzai("040002", Pipes());
             buzai.AddBuzai("000100", Rows({{"0"}}));
             buzai.AddKikaku("000100", 0, 1, 0, 0, 0);
             buzai.AddSuuryou("000100", 1, 1);
         },
         // A capacity of 0 is no capacity: named as the master's value.
         std::string(kBadMasterValue) + "\n Kikaku1 値 \"0\""},
    };
    for (const Case& c : cases) {
        SetUp();
        c.change();
        std::string message;
        try {
            Run(1);
        } catch (const VrkError& e) {
            message = e.what();
        }
        EXPECT_EQ(message.substr(0, c.message.size()), c.message) << c.name;
    }
}

// The sample master's pump rows: size, flow, motor output, head.
class SamplePumpTest : public vrktest::ProjectFixture {
protected:
    BuzaiKikakuTable SampleRows(const std::string& code)
    {
        BuzaiKikakuTable rows;
        dao::Database master = OpenMaster();
        dao::Recordset kikaku = master.OpenTable("BuzaiKikaku");
        kikaku.SetIndex("MainKey");
        dao::Recordset bunrui = master.OpenTable("BuzaiBunrui");
        bunrui.SetIndex("MainKey");
        bunrui.Seek("=", {dao::Value(code)});
        EXPECT_FALSE(bunrui.NoMatch()) << code;
        EXPECT_TRUE(modCalc::ReadBuzaiKikaku(kikaku, int32_t(bunrui.Get("BuzaiIDL").ToLong()), rows)) << code;
        return rows;
    }
};

TEST_F(SamplePumpTest, TheSampleCataloguePicksTheSmallestStandardMotorThatLiftsTheFlow)
{
    UseSampleMaster();
    const BuzaiKikakuTable pumps = SampleRows("010300");
    // Every row lifts its flow with a motor of at most 75 % efficiency,
    // and the rows run by size, then motor.
    for (std::size_t i = 0; i < pumps.Rows.size(); ++i) {
        const BuzaiKikakuRow& r = pumps.Rows[i];
        EXPECT_LE(r.Value(2) * r.Value(4) / 6120, 0.75 * r.Value(3)) << "row " << i + 1;
        if (i == 0) continue;
        const BuzaiKikakuRow& q = pumps.Rows[i - 1];
        EXPECT_TRUE(q.Value(1) < r.Value(1) || (q.Value(1) == r.Value(1) && q.Value(3) < r.Value(3))) << "row " << i + 1;
    }
    InitialWorkData data = Building({{1, 1, 1, 4.0}});
    FakeSources src;
    src.keisuu[111] = 0.5;  // the sample's pump efficiency
    clsInitialBuzai buzai;
    buzai.AddBuzai("010300", pumps);
    buzai.AddBuzai("040002", SampleRows("040002"));
    // The motor needed is flow × head / (0.5 × 6120); the standard outputs
    // 0.4, 0.75, 1.5, 2.2, 3.7, 5.5, 7.5, 11, 15, 18.5, 22 kW. The sample's
    // pipes carry up to 50 (32 A), 150 (50 A), 280 (65 A), 450 (80 A), 2600
    // (150 A) and 5500 L/min (200 A), for which no pump is made.
    struct Case {
        double flow, head;
        int count;
        const char* size;
        double motor;
    };
    const Case cases[] = {
        {40, 8, 1, "32", 0.4},      // 0.10 kW
        {100, 10, 1, "50", 0.4},    // 0.33 kW
        {200, 40, 1, "65", 3.7},    // 2.61 kW
        {407, 25, 1, "80", 3.7},    // 3.33 kW: an office's primary pump
        {450, 60, 1, "100", 11},    // 8.82 kW: beyond the 80 A motors
        {2000, 30, 1, "150", 22},   // 19.6 kW
        {6000, 20, 3, "150", 15},   // 2000 L/min a pump: 13.1 kW
    };
    for (const Case& c : cases) {
        int16_t model = 0;
        int32_t count = 0;
        ASSERT_TRUE(PumpPhase(data, buzai, src).SelectPump("010300", "040002", c.flow, c.head, model, count));
        EXPECT_EQ(count, c.count) << c.flow;
        ASSERT_GE(model, 1) << c.flow;
        const BuzaiKikakuRow& r = pumps.Rows[std::size_t(model - 1)];
        EXPECT_EQ(r.Kikaku[0], c.size) << c.flow;
        EXPECT_EQ(r.Value(3), c.motor) << c.flow;
        EXPECT_GE(r.Value(3), c.flow / c.count * c.head / (0.5 * 6120)) << c.flow;
    }
}

// The cooling-water pump of an absorption and of a compression plant on the
// sample catalogue (冷却水ポンプ "010500" on 冷却水配管 "040003") with the
// sample's coefficients, worked by hand. The water carries what the tower
// rejects: flow = Q x u / 1000 x 14.3 / ΔT L/min, rounded up, with u and ΔT
// coefficients 110 = 2.00 and 108 = 6.5 K for absorption, 109 = 1.25 and
// 107 = 5 K for compression. Head c204 + 5 = 6.5 m to a closed tower, 12 m
// more up storeys 1 to 3 to an open one on the roof. Motor needed = flow x
// head / (0.5 x 6120); the pump is the first of the pipe's size with that
// motor, priced outdoors (the tower's position) at its Tanka1.
//   absorber 176 kW: 176 x 2.00 x 14.3 / 6.5 = 774.4 → 775 L/min, 100 A
//     (up to 900); 6.5 m 1.65 kW → 2.2 kW (row 25, 482,000 yen); 18.5 m
//     4.69 kW → 5.5 kW (row 27, 653,000 yen). At the chilled water's 5 K
//     it was 176 x 14.3 / 5 → 504 L/min, 3.05 kW at 18.5 m → 3.7 kW.
//   chiller 120 kW: 120 x 1.25 x 14.3 / 5 = 429 L/min, 80 A (up to 450);
//     6.5 m 0.91 kW → 1.5 kW (row 19, 400,000 yen); 18.5 m 2.59 kW → 3.7 kW
//     (row 21, 513,000 yen). It was 344 L/min, 0.73 kW → 0.75 kW at 6.5 m.
TEST_F(SamplePumpTest, TheCoolingWaterCarriesWhatTheTowerRejects)
{
    UseSampleMaster();
    const BuzaiKikakuTable pumps = SampleRows("010500");
    const BuzaiKikakuTable pipes = SampleRows("040003");
    struct Case {
        const char* unit;
        int32_t load;
        int tower;  // ReikyakutouType: 1 open, 2 closed
        int row;
        const char* size;
        double motor;
        int32_t price;
    } cases[] = {
        {"000000", 176000, 2, 25, "100", 2.2, 482000},
        {"000000", 176000, 1, 27, "100", 5.5, 653000},
        {"000200", 120000, 2, 19, "80", 1.5, 400000},
        {"000200", 120000, 1, 21, "80", 3.7, 513000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + (c.tower == 1 ? " open" : " closed"));
        const bool absorption = std::string(c.unit) == "000000";
        const double u = absorption ? 2.0 : 1.25, dt = absorption ? 6.5 : 5;
        const double flow = std::ceil(c.load * u / 1000 * 14.3 / dt);
        const double head = 1.5 + 5 + (c.tower == 1 ? 12 : 0);

        InitialWorkData data = Building({{1, 1, 1, 4.0}, {2, 2, 3, 4.0}});
        FakeSources src;
        src.keisuu = {{101, 5}, {107, 5}, {108, 6.5}, {109, 1.25}, {110, 2}, {111, 0.5}, {204, 1.5}};
        NetugenSystemRecord& s = data.NetugenSystem[0];
        for (int i = 0; i < 2; ++i) {
            s.Source[i].NetugenSystemID.SetInt(absorption ? 3 : 2);
            s.Source[i].Secchi.SecchiIchiID1.SetInt(2);
            s.Source[i].Secchi.SecchiFloorID.SetInt(1);
        }
        for (auto* f : {&s.ChikunetusouTypeID, &s.MizuNetukoukanki, &s.PumpHoushiki, &s.PumpSeigyo,
                        &s.SubRiyouKeitai})
            f->SetInt(0);
        s.ReikyakutouType.SetInt(c.tower);
        s.ReikyakuSecchi.SecchiIchiID1.SetInt(1);
        s.ReikyakuSecchi.SecchiFloorID.SetInt(0);
        data.NetugenKikiCode = {c.unit, ""};
        data.NetugenFuka[0] = Fuka(c.load, 0);
        clsInitialBuzai buzai;
        buzai.AddBuzai("010500", pumps);
        buzai.AddBuzai("040003", pipes);
        buzai.AddBuzai(c.unit, Rows({{std::to_string(c.load / 1000)}}));
        buzai.AddKikaku(c.unit, 0, 2, 0, 0, 0);
        buzai.AddSuuryou(c.unit, 1, 1);
        std::vector<InitialWorkData::HaikanKeitouData> groups(1);
        PumpPhase(data, buzai, src).CalcPump(1, groups);

        EXPECT_EQ(Entries(buzai, "010500", {-1, 1, 0, 0, 0}), std::to_string(c.row) + "x1.000");
        const BuzaiKikakuRow& r = pumps.Rows[std::size_t(c.row - 1)];
        EXPECT_EQ(r.Kikaku[0], c.size);
        // The first pipe that carries the hand flow has the pump's size, and
        // the pump is the smallest motor of that size that lifts it.
        std::size_t pipe = 0;
        while (pipe + 1 < pipes.Rows.size() && pipes.Rows[pipe].Value(2) < flow) ++pipe;
        EXPECT_EQ(pipes.Rows[pipe].Kikaku[0], c.size);
        EXPECT_EQ(r.Value(3), c.motor);
        EXPECT_GE(r.Value(3), flow * head / (0.5 * 6120));
        const BuzaiKikakuRow& smaller = pumps.Rows[std::size_t(c.row - 2)];
        EXPECT_TRUE(smaller.Kikaku[0] != c.size || smaller.Value(3) < flow * head / (0.5 * 6120));
        EXPECT_EQ(r.Tanka1, c.price);
    }
}

// Every pump kind of the sample prints its motor last, as the catalogue
// rates it: 0.75 kW as "0.75kW", 2.2 kW as "2.2kW"; the storage primary
// pump's line, like the others, names no prices.
TEST_F(SamplePumpTest, EveryPumpsSpecificationLineEndsWithItsMotor)
{
    UseSampleMaster();
    dao::Database master = OpenMaster();
    dao::Recordset spec = master.OpenTable("BuzaiShiyou");
    dao::Recordset kikaku = master.OpenTable("BuzaiKikaku");
    kikaku.SetIndex("MainKey");
    for (const int kind : {211, 212, 213, 214, 216}) {
        int quarters = 0;
        kikaku.Seek("=", {dao::Value(kind), dao::Value(1)});
        for (; !kikaku.NoMatch() && !kikaku.Eof() && kikaku.Get("BuzaiIDL").ToLong() == kind; kikaku.MoveNext()) {
            const std::string motor = kikaku.Get("Kikaku3").ToString();
            const std::string text = GetBuzaiSpecText(spec, kikaku);
            SCOPED_TRACE(std::to_string(kind) + " " + text);
            ASSERT_GE(text.size(), 2u);
            EXPECT_EQ(text.substr(text.size() - 2), "kW");
            EXPECT_EQ(text.find("円"), std::string::npos);
            const std::size_t start = text.find_last_of(' ', text.size() - 3) + 1;
            EXPECT_EQ(std::stod(text.substr(start, text.size() - 2 - start)), std::stod(motor));
            if (motor == "0.75") {
                ++quarters;
                EXPECT_EQ(text.substr(text.size() - 7), " 0.75kW");
            }
        }
        if (kind != 216) {
            EXPECT_GT(quarters, 0) << kind;
        }
    }
}

}  // namespace
}  // namespace initialtest
