// The duct phase on small models: duct sizes from the circular duct,
// supply volumes, vertical ducts, the outlet grid of a room, fans, ceiling
// fans and the errors that end the phase. Sizes are worked out in the
// comments: the square of equal friction A = (4^(1/8) × D / 1.3)², its
// height √(A / 2) (nearest, halves to even) unless the ceiling allows less,
// the width A / H truncated.
#include "PhaseModel.h"

#include "base/VrkError.h"
#include "cost/initial/DuctPhase.h"

#include <gtest/gtest.h>

namespace initialtest {
namespace {

using initialcost::DuctPhase;

// Rectangular duct classes by width: up to 300, 450, 600 mm and beyond.
BuzaiKikakuTable DuctClasses() { return Rows({{"0.5", "300"}, {"0.6", "450"}, {"0.8", "600"}, {"1.0", "9999"}}); }

// Storey 1 (FloorID 1) and storeys 2～5 (FloorID 2), 3.0 m each; 30 m³/h
// of outdoor air per m² of room use 1; single ducts.
class DuctTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data = Building({{1, 1, 1, 3.0}, {2, 2, 5, 3.0}});
        data.YoutoGaikiRyou[0] = 30;
        data.KuucyouSystem[0].DuctHoushiki.SetInt(1);
        src.keisuu.insert({{112, 10}, {117, 0.5}, {301, 400}, {302, 4}, {303, 10}, {304, 3}, {305, 10}, {306, 3}});
    }
    void Ducts(std::initializer_list<const char*> codes)
    {
        for (const char* code : codes) buzai.AddBuzai(code, DuctClasses());
    }
    // A machine room (0..6000, 0..5000) on floor row f; its position.
    int MachineRoom(int f, int no)
    {
        AddRoom(data, f, Rect(no, 1, 1, 0, 0, 6000, 5000));
        return int(data.Floors[std::size_t(f)].Shitu.size()) - 1;
    }
    // An office of room use 1 served by system (floorId, id) and the
    // outdoor-air system (outdoorFloorId, outdoorId); its position.
    int Office(int f, int no, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int floorId, int id,
               int outdoorFloorId = 0, int outdoorId = 0)
    {
        ShituData r = Rect(no, 0, 0, x0, y0, x1, y1);
        r.ShituYoutoID = 1;
        AddRoom(data, f, r, floorId, id);
        ShituKeitouData& k = data.Floors[std::size_t(f)].ShituKeitou.back();
        k.GaicyoukiKeitouFloorID = int16_t(outdoorFloorId);
        k.GaicyoukiKeitouID = int16_t(outdoorId);
        return int(data.Floors[std::size_t(f)].Shitu.size()) - 1;
    }
    void RoomLoad(int floorId, int no, int32_t cooling, int32_t heating)
    {
        FukaPair p{};
        p[0].ShitunaiGoukei = cooling;
        p[1].ShitunaiGoukei = heating;
        src.shitu[{floorId, no}] = p;
    }
    DuctPhase Phase() { return DuctPhase(data, buzai, src); }

    InitialWorkData data;
    clsInitialBuzai buzai;
    FakeSources src;
};

TEST_F(DuctTest, RectangularDuctsFromTheCircularDuct)
{
    struct Case {
        const char* name;
        std::map<int32_t, int32_t> sizes;
        double c301, c302;
        int32_t volume;
        int32_t w, h;
        int n;
    } cases[] = {
        // A = (1.189207 × 800 / 1.3)² = 535 560; √(A / 2) = 517 > 400: 400 high,
        // 535 560 / 400 = 1338 wide, 3.3 <= 4.
        {"flattened to the ceiling", {{14476, 800}}, 400, 4, 10000, 1338, 400, 1},
        // 100 mm: A = 8368, √(A / 2) = 64.7.
        {"empty size table: 100 mm", {}, 400, 4, 10000, 128, 65, 1},
        {"ratio 1: square", {{14476, 800}}, 1000, 1, 10000, 731, 732, 1},
        // 600 mm: 1506 × 200 is 7.5 wide; 400 mm for a half or a third: 669 ×
        // 200, 3.3; 300 mm for a quarter: 388 × 194 fits the ceiling.
        {"split into parallel ducts", {{500, 300}, {1000, 400}, {2000, 600}}, 200, 2, 2000, 388, 194, 4},
        // The last size for a volume beyond the table: 400 mm.
        {"beyond the table", {{500, 300}, {1000, 400}}, 400, 4, 99999, 516, 259, 1},
        // The smallest size cannot split: the ratio stays exceeded.
        {"smallest size", {{100000, 300}}, 50, 2, 5000, 1506, 50, 1},
    };
    for (const Case& c : cases) {
        src.ductSizes = c.sizes;
        src.keisuu[301] = c.c301;
        src.keisuu[302] = c.c302;
        const DuctPhase::KakuDuct k = Phase().GetKakuDuctSize(c.volume);
        EXPECT_EQ(k.Width, c.w) << c.name;
        EXPECT_EQ(k.Height, c.h) << c.name;
        EXPECT_EQ(k.Count, c.n) << c.name;
    }
    EXPECT_EQ(Phase().GetMaruDuctSize(123456), 300);

    // Sheet: (388 + 194) × 2 / 1000 × 2 m × 4 ducts; 388 mm is the 450 class.
    src.ductSizes = {{500, 300}, {1000, 400}, {2000, 600}};
    src.keisuu[301] = 200;
    src.keisuu[302] = 2;
    const DuctPhase::DuctSuuryou s = Phase().CalcDuctSuuryou(2000, 2, DuctClasses());
    EXPECT_EQ(s.Row, 2);
    EXPECT_NEAR(s.Quantity, 9.312, 1e-9);
    EXPECT_EQ(Phase().CalcDuctSuuryou(2000, 0, DuctClasses()).Quantity, 0);
    EXPECT_EQ(Phase().CalcDuctSuuryou(2000, 1, Rows({{"0.5", "100"}, {"0.6", "200"}})).Row, 2);

    // An allowable height below half a millimetre leaves no height to divide by.
    src.keisuu[301] = 0.4;
    EXPECT_THROW(Phase().GetKakuDuctSize(2000), VrkError);
}

// 11 600 W at 10 K: 11 600 / (1005 / 3600 × 1.2 × 10) = 3462.7, 3463 m³/h;
// with an outdoor-air unit the room's 3600 m³/h of outdoor air (120 m² ×
// 30) when larger. The route's ducts show it: 3463 takes the 400 mm duct,
// 516 wide (the 600 class), 3600 the 500 mm duct, 647 wide (the last class).
TEST_F(DuctTest, SupplyAirFromTheRoomLoadAtLeastItsOutdoorAir)
{
    for (const bool outdoorUnit : {false, true}) {
        SetUp();
        buzai = clsInitialBuzai();
        Ducts({"041000", "041002", "041003", "041005"});
        src.ductSizes = {{3462, 300}, {3463, 400}, {3599, 450}, {3600, 500}, {99999, 600}};
        const int machine = MachineRoom(1, 1);
        AddKeitou(data, 1, 1, 1, 0, machine);
        AddKeitou(data, 1, 2, 3, 0, machine);
        Office(1, 2, 0, 10000, 12000, 20000, 1, 1, outdoorUnit ? 1 : 0, outdoorUnit ? 2 : 0);
        RoomLoad(1, 2, 11600, 5000);
        Phase().CalcDuct();
        const std::string route = Entries(buzai, "041000", {1, 0, 0, 0, 0});
        EXPECT_EQ(route.substr(0, 2), outdoorUnit ? "4x" : "3x") << route;
        EXPECT_EQ(route.find(' '), std::string::npos) << route;  // one class: branch and first section alike
        EXPECT_EQ(SpecCount(buzai, "041003"), outdoorUnit ? 1 : 0);
    }
}

// An office of the row for storeys 2～5, 120 m² (3600 m³/h of outdoor air
// at 30 per m²) with 3349 W (1000 m³/h of supply air), served by an air
// handler on storey 1 or by the row's own, one on each of its storeys.
// From storey 1 the vertical supply and return ducts at storeys 5, 4, 3 and
// 2, 3.0 m each, carry 1000 (200 mm: 259 × 129, the 300 class), 2000 (300
// mm: 388 × 194, the 450 class), 3000 (400 mm: 516 × 259, the 600 class)
// and 4000 (600 mm: 776 × 388, the last class): 2.328, 3.492, 4.650 and
// 6.984 m²; the one handler takes in the four storeys' 14 400 m³/h: two
// fans of 7200 (model 3), an intake and an exhaust of 10 m at 600 mm, 23.28
// m². The row's own handlers need no vertical duct; each takes in its
// storey's 3600 m³/h (one fan, model 2) through a 10 m intake of its own:
// 4 × 10 m × 2.328.
TEST_F(DuctTest, AnAirHandlerCarriesEveryStoreyOfTheRowsItServes)
{
    struct Case {
        const char* name;
        int handlerRow;
        const char *vertical, *fans, *intake;
    } cases[] = {
        {"on storey 1", 1, "1x2.328 2x3.492 3x4.650 4x6.984", "3x2.000", "4x23.280"},
        {"on every storey of the row", 2, "-", "2x1.000", "4x93.120"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        buzai = clsInitialBuzai();
        Ducts({"041000", "041002", "041006", "041007"});
        buzai.AddBuzai("030200", Rows({{"1", "3000", "0.4"}, {"2", "6000", "0.75"}, {"3", "12000", "1.5"}}));
        src.ductSizes = {{1000, 200}, {2000, 300}, {3000, 400}, {99999, 600}};
        const int machine = MachineRoom(c.handlerRow, 1);
        AddKeitou(data, c.handlerRow, 1, 1, 0, machine);
        Office(2, 2, 0, 10000, 12000, 20000, c.handlerRow, 1);
        RoomLoad(2, 2, 3349, 0);
        Phase().CalcDuct();
        for (const char* code : {"041000", "041002"})
            EXPECT_EQ(Entries(buzai, code, {-1, 0, 0, 0, 0}), c.vertical) << code;
        EXPECT_EQ(Entries(buzai, "030200", {c.handlerRow, 0, 0, 1, 0}), c.fans);
        for (const char* code : {"041006", "041007"})
            EXPECT_EQ(Entries(buzai, code, {-1, 0, 0, 0, 0}), c.intake) << code;
    }
}

// The same office on a row whose storeys load differently (its roof on
// storey 5 alone): 10 049 W there (3000 m³/h), 3349 W (1000 m³/h) on storeys
// 2 to 4. From the handler on storey 1 the vertical ducts carry each
// storey's own air: 3000 at storey 5 (400 mm, the 600 class, 4.650 m²), then
// 4000, 5000 and 6000 (600 mm, the last class, 3 × 6.984 m²); the row's mean
// storey (1500 m³/h) would have given storey 5's section 300 mm and storey
// 4's 400. A room of the row without a short side (on the row's own
// handler) is named once, not once for each kind of storey.
TEST_F(DuctTest, EachStoreyOfARowWhoseStoreysDifferSendsItsOwnAir)
{
    Ducts({"041000", "041002"});
    buzai.AddBuzai("041009", Rows({{"150", "200"}}));
    src.ductSizes = {{1000, 200}, {2000, 300}, {3000, 400}, {99999, 600}};
    AddKeitou(data, 1, 1, 1, 0, MachineRoom(1, 1));
    Office(2, 2, 0, 10000, 12000, 20000, 1, 1);
    RoomLoad(2, 2, 10049, 0);  // the room as entered: its top storey here
    const auto storey = [&](modCalcFuka::RowStorey at, int32_t cooling) {
        FukaPair p{};
        p[0].ShitunaiGoukei = cooling;
        src.shituStorey[{2, 2, at}] = p;
    };
    storey(modCalcFuka::RowStorey::Top, 10049);
    storey(modCalcFuka::RowStorey::Middle, 3349);
    storey(modCalcFuka::RowStorey::Lowest, 3349);
    // On the row's own handler, which needs no vertical duct.
    AddKeitou(data, 2, 2, 1, 0, MachineRoom(2, 4));
    const int flat = Office(2, 3, 12000, 10000, 24000, 20000, 2, 2);
    data.Floors[2].Shitu[std::size_t(flat)].BunkatuTanpen = 0;
    RoomLoad(2, 3, 3349, 0);
    Phase().CalcDuct();
    for (const char* code : {"041000", "041002"})
        EXPECT_EQ(Entries(buzai, code, {-1, 0, 0, 0, 0}), "3x4.650 4x20.952") << code;
    EXPECT_EQ(src.notices, std::vector<std::string>{"2～5F 室3 名041009"});
}

// A total heat exchanger treating the outdoor air of the same office
// (3600 m³/h a storey): on storey 1 it treats the four storeys' 14 400
// m³/h, the 15 000 model; on the row's own storeys 3600 each, the 4000.
TEST_F(DuctTest, AnExchangerTreatsTheOutdoorAirOfEveryStoreyItServes)
{
    const struct {
        int row;
        const char* exchanger;
    } cases[] = {{1, "5x1.000"}, {2, "3x1.000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        SetUp();
        buzai = clsInitialBuzai();
        Ducts({"041003", "041005"});
        buzai.AddBuzai("030100", Rows({{"1000"}, {"2000"}, {"4000"}, {"8000"}, {"15000"}}));
        AddKeitou(data, c.row, 2, 4, 0, MachineRoom(c.row, 1));
        Office(2, 2, 0, 10000, 12000, 20000, 0, 0, c.row, 2);
        Phase().CalcDuct();
        EXPECT_EQ(Entries(buzai, "030100", {c.row, 0, 0, 2, 0}), c.exchanger);
    }
}

// A 12 × 8 m room, outlets 3 m apart, 2400 m³/h: 4 × 2 = 8 positions, the
// model for 300 m³/h (row 2), CLng(2400 + 299) \ 300 = 8 outlets; columns
// Int(√(8 × 12 / 8) + 0.5) = 3, 2 full rows, 2 in a last row, 3 rows, 4 m
// and 8/3 m apart. Ducts (all 100 mm with the empty size table, 128 × 65:
// 0.386 m² per m): full rows 2 × (4 + 4 + 2), the last row 4 + 2, between
// the rows 2 × 8/3, the feed 4/3: 32.667 m, 12.609 m². The collecting duct
// (12 + 8) / 2 = 10 m, 3.86 m²; one grille for 2400 m³/h (row 2).
TEST_F(DuctTest, OutletGridOfARoomAndItsGrilles)
{
    struct Case {
        const char* name;
        int scheme, rooms;
        const char *outlets, *supply, *collect, *grilles;
    } cases[] = {
        {"single duct", 1, 1, "2x8.000", "1x12.609", "1x3.860", "2x1.000"},
        {"underfloor: grilles only", 2, 1, "-", "-", "-", "2x1.000"},
        {"fan-powered: grilles only", 3, 1, "-", "-", "-", "2x1.000"},
        {"four identical rooms", 1, 4, "2x32.000", "1x50.437", "1x15.440", "2x4.000"},
    };
    for (const Case& c : cases) {
        SetUp();
        buzai = clsInitialBuzai();
        Ducts({"041000", "041002"});
        buzai.AddBuzai("041009", Rows({{"150", "200"}, {"200", "300"}, {"250", "450"}}));
        buzai.AddBuzai("041011", Rows({{"300", "150", "1000"}, {"400", "200", "3000"}}));
        data.KuucyouSystem[0].DuctHoushiki.SetInt(c.scheme);
        ShituData room = Rect(1, 0, 0, 0, 0, 12000 * c.rooms, 8000);
        room.ShituCount = int16_t(c.rooms);
        room.BunkatuChouhen = 12;
        room.BunkatuTanpen = 8;
        AddRoom(data, 1, room);
        Phase().AddShituDuct(1, 0, 2400.0 * c.rooms, "041000", "041009", "041002", "041011", false, false);
        EXPECT_EQ(Entries(buzai, "041009", {1, 0, 0, 0, 1}), c.outlets) << c.name;
        EXPECT_EQ(Entries(buzai, "041000", {1, 0, 0, 0, 1}), c.supply) << c.name;
        EXPECT_EQ(Entries(buzai, "041002", {1, 0, 0, 0, 1}), c.collect) << c.name;
        EXPECT_EQ(Entries(buzai, "041011", {1, 0, 0, 0, 1}), c.grilles) << c.name;
    }

    // Without the feed and with the short side only: 32.667 - 4/3 m, 8 m.
    SetUp();
    buzai = clsInitialBuzai();
    Ducts({"041003", "041005"});
    buzai.AddBuzai("041010", Rows({{"150", "200"}, {"200", "300"}, {"250", "450"}}));
    buzai.AddBuzai("041012", Rows({{"300", "150", "1000"}, {"400", "200", "3000"}}));
    AddRoom(data, 1, Rect(1, 0, 0, 0, 0, 12000, 8000));
    Phase().AddShituDuct(1, 0, 2400, "041003", "041010", "041005", "041012", true, true);
    EXPECT_EQ(Entries(buzai, "041003", {1, 0, 0, 0, 1}), "1x12.095");
    EXPECT_EQ(Entries(buzai, "041005", {1, 0, 0, 0, 1}), "1x3.088");

    // Nothing for no air, and a room without a short side is named, not counted.
    SetUp();
    buzai = clsInitialBuzai();
    Ducts({"041000", "041002"});
    buzai.AddBuzai("041009", Rows({{"150", "200"}}));
    buzai.AddBuzai("041011", Rows({{"300", "150", "1000"}}));
    ShituData flat = Rect(1, 0, 0, 0, 0, 12000, 8000);
    flat.BunkatuTanpen = 0;
    AddRoom(data, 1, flat);
    Phase().AddShituDuct(1, 0, 0, "041000", "041009", "041002", "041011", false, false);
    EXPECT_TRUE(src.notices.empty());
    Phase().AddShituDuct(1, 0, 2400, "041000", "041009", "041002", "041011", false, false);
    EXPECT_EQ(src.notices, std::vector<std::string>{"1F 室1 名041009"});
    EXPECT_EQ(SpecCount(buzai, "041009") + SpecCount(buzai, "041011") + SpecCount(buzai, "041000"), 0);
}

// 30 000 m³/h of outdoor air (1000 m² × 30) through an air handler's own
// intake: fans of at most 12 000 m³/h, so 3, each 10 000 m³/h at 10 mm of
// water: 166.7 × 10 / (0.5 × 6120) = 0.545 kW; no model moves the whole
// 30 000, so the last one. The fan pressure of 10 mm is kept as specified:
// 3000 m³/h needs 0.163 kW and takes the 0.2 kW model of the same volume
// (a realistic 50 mm would need 0.82 kW, the 1.5 kW model).
TEST_F(DuctTest, FansByVolumeAndAFanPressureOfTenMillimetresKeptAsSpecified)
{
    Ducts({"041000", "041002"});
    buzai.AddBuzai("030200", Rows({{"1", "3000", "0.4"}, {"2", "6000", "0.75"}, {"3", "12000", "1.5"}}));
    const int machine = MachineRoom(1, 1);
    AddKeitou(data, 1, 1, 1, 0, machine);
    Office(1, 2, 0, 10000, 40000, 35000, 1, 1);
    Phase().CalcDuct();
    EXPECT_EQ(Entries(buzai, "030200", {1, 0, 0, 1, 0}), "3x3.000");

    SetUp();
    data.Floors[1].Shitu.clear();
    data.Floors[1].ShituKeitou.clear();
    data.Floors[1].Keitou.clear();
    buzai = clsInitialBuzai();
    Ducts({"041000", "041002"});
    buzai.AddBuzai("030200", Rows({{"1", "3000", "0.1"}, {"2", "3000", "0.2"}, {"3", "6000", "1.5"}}));
    AddKeitou(data, 1, 1, 1, 0, MachineRoom(1, 1));
    Office(1, 2, 0, 10000, 10000, 20000, 1, 1);  // 100 m²
    Phase().CalcDuct();
    EXPECT_EQ(Entries(buzai, "030200", {1, 0, 0, 1, 0}), "2x1.000");
}

// A room of distributed units without outdoor air: ceiling fans for its
// 750 m³/h (25 m² × 30), three of 300 m³/h, and their duct, 200 mm for
// 750 m³/h (the third size), 3 × 3 m.
TEST_F(DuctTest, CeilingFansWithTheirExhaustDuct)
{
    buzai.AddBuzai("030201", Rows({{"100"}, {"200"}, {"300"}}));
    buzai.AddBuzai("041008", Rows({{"100"}, {"150"}, {"200"}, {"250"}}));
    src.ductSizes = {{500, 150}, {1000, 200}};
    AddKeitou(data, 1, 1, 2, 0);
    Office(1, 1, 0, 0, 5000, 5000, 1, 1);
    Phase().CalcDuct();
    EXPECT_EQ(Entries(buzai, "030201", {1, 0, 0, 0, 1}), "3x3.000");
    EXPECT_EQ(Entries(buzai, "041008", {1, 0, 0, 0, 1}), "3x9.000");
}

// The supply duct of an air-handler room is selected untested: without it
// the phase ends, keeping the grilles and return duct added before.
TEST_F(DuctTest, AMissingSupplyDuctEndsThePhaseKeepingWhatWasAdded)
{
    Ducts({"041002"});
    buzai.AddBuzai("041009", Rows({{"150", "200"}}));
    buzai.AddBuzai("041011", Rows({{"300", "150", "1000"}, {"400", "200", "3000"}}));
    const int machine = MachineRoom(1, 1);
    AddKeitou(data, 1, 1, 1, 0, machine);
    Office(1, 2, 0, 10000, 12000, 18000, 1, 1);
    RoomLoad(1, 2, 8000, 0);
    std::string message;
    try {
        Phase().CalcDuct();
    } catch (const VrkError& e) {
        message = e.what();
    }
    EXPECT_NE(message.find("分類コード 041000"), std::string::npos) << message;
    EXPECT_EQ(SpecCount(buzai, "041011"), 1);
    EXPECT_EQ(SpecCount(buzai, "041002"), 1);
}

// Links that lead outside the current systems, or round in a circle, end
// the chain of volumes instead of failing or looping.
TEST_F(DuctTest, TheChainStopsAtALinkOutsideTheListsOrBackToItsStart)
{
    Ducts({"041000", "041002", "041003", "041005"});
    const int machine = MachineRoom(1, 1);
    AddKeitou(data, 1, 1, 1, 0, machine);
    data.Floors[1].Keitou[0].Kubun2 = 1;
    data.Floors[1].Keitou[0].Kubun3 = 9;  // no system 9
    Office(1, 2, 0, 10000, 12000, 18000, 1, 1);
    RoomLoad(1, 2, 8000, 0);
    EXPECT_NO_THROW(Phase().CalcDuct());

    // Outdoor-air units 2 and 3 feeding each other.
    AddKeitou(data, 1, 2, 3, 0, machine);
    AddKeitou(data, 1, 3, 3, 0, machine);
    data.Floors[1].Keitou[1].Kubun2 = 1;
    data.Floors[1].Keitou[1].Kubun3 = 3;
    data.Floors[1].Keitou[2].Kubun2 = 1;
    data.Floors[1].Keitou[2].Kubun3 = 2;
    data.Floors[1].ShituKeitou[1].GaicyoukiKeitouFloorID = 1;
    data.Floors[1].ShituKeitou[1].GaicyoukiKeitouID = 2;
    EXPECT_NO_THROW(Phase().CalcDuct());
}

}  // namespace
}  // namespace initialtest
