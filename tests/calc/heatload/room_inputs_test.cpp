// The heat-load run's inputs and the room reader on small work files.
#include "calc/heatload/NetuFukaInput.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "calc/loads/ShituReader.h"

#include "base/VrkError.h"
#include "core/clsCalcKeisuu.h"
#include "core/modFileBukken.h"
#include "platform/dao.h"
#include "tests/support/ProjectFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace modCalcFuka;

// Gives each test the sample master but no project: a test builds the work files it needs and then
// reads them back through the helpers. ReadInputs and ReadRoom let errors through, while Failure
// and RoomFailure turn a VrkError into its text so that the wording can be checked.
class RoomInputsTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        vrktest::ProjectFixture::SetUp();
        UseSampleMaster();
    }
    NetuFukaInput ReadInputs()
    {
        clsCalcKeisuu keisuu;
        dao::Database db(MasterPath(), true, true);
        NetuFukaInput input;
        try {
            clsCalcNetuFuka::ReadInputData(db, keisuu, input);
        } catch (...) {
            // The database is closed on the failing path too, and the bare throw passes the same
            // exception on, so Failure still sees the VrkError with its message.
            db.Close();
            throw;
        }
        db.Close();
        return input;
    }
    // Catches VrkError and nothing else, so another kind of exception fails the test by itself.
    // When nothing is thrown, the fixed text makes the message checks fail readably.
    std::string Failure()
    {
        try {
            ReadInputs();
        } catch (const VrkError& e) {
            return e.what();
        }
        return "(no error)";
    }
    // slot counts from 0 within the floor. The files are opened anew on each call, so a test can
    // edit a record between two calls and read the change.
    bool ReadRoom(int floorId, int slot, ShituData& room)
    {
        WorkFileHandle rooms(WorkPath("HEIMENZ1.WK$"), true);
        WorkFileHandle lines(WorkPath("HEIMENZ2.WK$"), true);
        return ReadShituData(rooms, ReadFloorLines(lines, floorId), slot, room);
    }
    std::string RoomFailure(int floorId, int slot)
    {
        ShituData room;
        try {
            ReadRoom(floorId, slot, room);
        } catch (const VrkError& e) {
            return e.what();
        }
        return "(no error)";
    }
};

TEST_F(RoomInputsTest, OneRoomProjectInputs)
{
    Build().OneRoomProject();
    NetuFukaInput in = ReadInputs();
    // The roof takes index 0 although the project has one storey, so 1F is at index 1.
    ASSERT_EQ(in.Floor.size(), 2u);
    EXPECT_EQ(in.Floor[0].FloorID, 0);
    EXPECT_EQ(in.Floor[0].Label, "RF");
    EXPECT_EQ(in.Floor[1].FloorID, 1);
    EXPECT_EQ(in.Floor[1].FloorCount, 1);
    EXPECT_DOUBLE_EQ(in.Floor[1].Kaidaka, 3.5);
    EXPECT_DOUBLE_EQ(in.Floor[1].TenjouDaka, 2.6);
    EXPECT_EQ(in.Floor[1].Label, "1F");

    // One entry for two floors: the wall tables leave the roof out, and a floor's entry is at its
    // index minus 1.
    ASSERT_EQ(in.Hekitai.size(), 1u);
    const auto& h = in.Hekitai[0].Hekitai;
    EXPECT_DOUBLE_EQ(h[kHekitaiGlass].K, 5.9);
    EXPECT_DOUBLE_EQ(h[kHekitaiGlass].SC, 0.95);
    EXPECT_EQ(h[kHekitaiGlass].GlassTypeID, 1);
    EXPECT_DOUBLE_EQ(h[kHekitaiDojou].DojouK, 1.0);
    EXPECT_DOUBLE_EQ(h[kHekitaiGaiheki].K, 0.827);
    EXPECT_DOUBLE_EQ(h[kHekitaiYane].K, 0.623);
    EXPECT_DOUBLE_EQ(h[kHekitaiNaiheki].K, 2.057);
    EXPECT_DOUBLE_EQ(h[kHekitaiDomaYuka].K, 2.487);
    EXPECT_EQ(h[kHekitaiGaiheki].Layers.size(), 6u);
    EXPECT_EQ(h[kHekitaiYane].Layers.size(), 8u);
    EXPECT_EQ(h[kHekitaiNaiheki].Layers.size(), 3u);
    EXPECT_EQ(h[kHekitaiDomaYuka].Layers.size(), 4u);
    // Glass has a K but no layers, which is not an error, unlike an inner wall without layers in
    // the next test.
    EXPECT_TRUE(h[kHekitaiGlass].Layers.empty());
    EXPECT_TRUE(h[kHekitaiTenjouYuka].Layers.empty());
    EXPECT_DOUBLE_EQ(h[kHekitaiGaiheki].Layers[3].R, 0.735);
    // A wall with layers comes out of the reading with its response factors already worked out.
    EXPECT_FALSE(h[kHekitaiGaiheki].OutouKeisuu.empty());
    EXPECT_EQ(in.Hekitai[0].GlassMensekiRitu[2], 40);

    ASSERT_EQ(in.Jouken.ShituYouto.size(), 1u);
    const ShituYoutoData& use = in.Jouken.ShituYouto[0];
    EXPECT_DOUBLE_EQ(use.SekkeiShitunai[0].DB, 26);
    EXPECT_DOUBLE_EQ(use.SekkeiShitunai[1].DB, 22);
    EXPECT_DOUBLE_EQ(use.JininMitudo, 0.15);
    EXPECT_EQ(use.JininSagyouJyoutaiID, 3);
    EXPECT_EQ(use.GaikiRyou, 25);
    EXPECT_EQ(in.Jouken.HouiID, 1);
    EXPECT_EQ(in.Jouken.TaniFLG, 0);
    EXPECT_DOUBLE_EQ(in.Jouken.KennetuWarimashi[0], 1.1);
    EXPECT_DOUBLE_EQ(in.Jouken.HansouKouritu[1], 1.0);
    EXPECT_EQ(in.Jouken.HatunetuKiyoRitu[1][0], 100);
    EXPECT_EQ(in.Jouken.HatunetuKiyoRitu[1][1], 0);
    EXPECT_DOUBLE_EQ(in.ZennetuKoukanKouritu[0], 0.6);
    EXPECT_DOUBLE_EQ(in.ZennetuKoukanKouritu[1], 0.65);

    // Plans count from 0 here, so index 0 is plan 1, whose files end in 1.
    EXPECT_TRUE(in.PlanExists[0]);
    EXPECT_FALSE(in.PlanExists[1]);
    EXPECT_EQ(in.KuucyouSystem[0][0].KuucyoukiCode.Text().substr(0, 4), "0200");
    // The design days take the design points whatever the sunshine ratios.
    EXPECT_DOUBLE_EQ(in.Kisyou.NissyouRitu[6], 100);
    EXPECT_DOUBLE_EQ(in.Kisyou.NissyouRitu[0], 0);
    EXPECT_NEAR(in.Sekkei[0].JikokuKisyou[14].DB, 34.8, 1e-9);
    EXPECT_EQ(in.Sekkei[0].ETD.size(), 1u);

    // A separate step after the reading: it fills KeitouList, indexed by plan from 0. The project
    // has a system on 1F in plan 1, so the roof's list and plan 2's stay empty.
    clsCalcNetuFuka::MakeKeitouList(in);
    ASSERT_EQ(in.Floor[1].KeitouList[0].size(), 1u);
    EXPECT_EQ(in.Floor[1].KeitouList[0][0].KikiKubun, 1);
    EXPECT_TRUE(in.Floor[0].KeitouList[0].empty());
    EXPECT_TRUE(in.Floor[1].KeitouList[1].empty());
}

TEST_F(RoomInputsTest, MissingLayersFailBeforeAnyRoomNamingFloorAndKind)
{
    Build().OneRoomProject();
    // The building's inner wall keeps its K but loses its layers.
    std::filesystem::remove(WorkPath("HEKITAIK.WK$"));
    vrktest::ProjectBuilder again;
    // The file was removed first because layers added to the full file would leave the inner
    // wall's in place. The three other kinds are written back so that the inner wall is the one at
    // fault. The last value is the resistance, thickness over conductivity: 0.150 / 1.6 = 0.094.
    again.Layer(1, 3, 150, 1.6, 2013, 0.094).Layer(0, 4, 150, 1.6, 2013, 0.094).Layer(0, 8, 150, 1.6, 2013, 0.094);
    const std::string message = Failure();
    EXPECT_NE(message.find("構成材料が設定されていない壁体があります。"), std::string::npos) << message;
    // The wall belongs to the building as a whole, yet the message names the floor that uses it.
    EXPECT_NE(message.find("1F 内壁"), std::string::npos) << message;
}

TEST_F(RoomInputsTest, ASlabSeriesTheRunNeverUsesDoesNotStopItsInputs)
{
    Build().OneRoomProject();
    // Ten layers of 9.9 m of soil: far too deep for its series to settle,
    // but the heat-load run takes the slab's loss from the soil entry.
    Build().BuildingWall(tatemono::kHekitaiDomayuka, 9, 0.010, "D-9");
    // Each layer has a resistance of 9.9, ten of them 99, which fits the K of 0.010 given above.
    for (int i = 0; i < 10; ++i) Build().Layer(0, 8, 9900, 1, 2500, 9.9);
    const NetuFukaInput in = ReadInputs();
    const HekitaiKeisuu& slab = in.Hekitai[0].Hekitai[kHekitaiDomaYuka];
    // A series that does not settle is not thrown during reading. The wall keeps an empty series
    // and the message, so a calculation that needs the series can still report it.
    EXPECT_TRUE(slab.OutouKeisuu.empty());
    EXPECT_EQ(slab.OutouKeisuuError, "応答係数が定常値に収束しない壁体があります。\n土間床 D-9 (階 1, 壁体種別 8)");
}

TEST_F(RoomInputsTest, LayerScanFindsLaterLayersAndCutsAtAForeignRecord)
{
    // The arguments start with the owner, 0 for the building or else a floor, then the wall kind
    // and the thickness. The order of the calls is the order in the file, and the scan depends on
    // it.
    Build()
        .Layer(2, 3, 10, 1, 1, 0.1)
        .Layer(2, 3, 20, 1, 1, 0.2)
        .Layer(1, 3, 30, 1, 1, 0.3)
        .Layer(1, 3, 40, 1, 1, 0.4)
        .Layer(0, 4, 50, 1, 1, 0.5)
        .Layer(1, 3, 60, 1, 1, 0.6);
    WorkFileHandle f(WorkPath("HEKITAIK.WK$"), true);
    // The scan skips records until the first match, collects while owner and kind agree and stops
    // at the next foreign record. For 1/3 it passes 10 and 20, takes 30 and 40, and stops at 50,
    // so 60 is not reached. A pair that is not in the file gives an empty list, not an error.
    struct Case {
        int owner, kind;
        std::vector<double> d;
    } cases[] = {
        {2, 3, {10, 20}},
        {1, 3, {30, 40}},  // stored after floor 2's; the later record is cut off
        {0, 4, {50}},
        {0, 5, {}},
    };
    for (const Case& c : cases) {
        std::vector<HekitaiLayer> layers = clsCalcNetuFuka::ReadHekitaiLayers(f, c.owner, c.kind);
        // Fatal on purpose: the loop below indexes c.d by the number of layers read.
        ASSERT_EQ(layers.size(), c.d.size()) << c.owner << "/" << c.kind;
        for (std::size_t i = 0; i < layers.size(); ++i) EXPECT_DOUBLE_EQ(layers[i].D, c.d[i]);
    }
}

TEST_F(RoomInputsTest, RoomUseGapsStayZero)
{
    // The second argument is the use's id. Ids 1, 2 and 5 are set, which leaves 3 and 4 as gaps.
    Build()
        .ShituYouto(1, 1, 26, 50, 22, 40, 0.15, 3, 20, 25, 25, 0)
        .ShituYouto(2, 2, 26, 50, 22, 40, 0.5, 2, 20, 5, 25, 2)
        .ShituYouto(3, 5, 24, 50, 22, 50, 0.05, 3, 25, 300, 25, 3);
    FukaCalcJouken j;
    // The 5 is the value that ends up in HouiID, checked at the end. It is not the number of uses.
    clsCalcNetuFuka::ReadShituYoutoData(5, j);
    // A use is stored at its id minus 1, not in file order: the third record has id 5 and lands at
    // index 4.
    ASSERT_EQ(j.ShituYouto.size(), 5u);
    EXPECT_EQ(j.ShituYouto[0].FukaPatternID, 1);  // 0 reads as 1
    EXPECT_DOUBLE_EQ(j.ShituYouto[1].JininMitudo, 0.5);
    for (int i : {2, 3}) {
        EXPECT_EQ(j.ShituYouto[i].JininMitudo, 0);
        // A gap keeps 0, while a use that was read with 0 gets 1, so the two can be told apart.
        EXPECT_EQ(j.ShituYouto[i].FukaPatternID, 0);
    }
    EXPECT_DOUBLE_EQ(j.ShituYouto[4].KikiHatunetu, 300);
    EXPECT_EQ(j.HouiID, 5);
}

TEST_F(RoomInputsTest, SystemListEndsAtTheFirstEmptySlot)
{
    Build().SmallProject();
    // Group 5 has no slot 0 but a system in slot 1.
    KeitouRecord r;
    r.KeitouID.SetInt(4);
    r.KuucyoukiKubun.SetInt(1);
    // Written past an empty slot 0. A caller that reads slots from 0 and stops at the first false
    // does not get to this system, whereas the result page's list goes on past blank slots.
    vrktest::ProjectBuilder::Write("KEITOU.WK1", SystemRecords::Keitou(5, 1), r);
    WorkFileHandle f(WorkPath("KEITOU.WK1"), true);
    KeitouData k;
    // A marker value: a failed read has to leave the caller's data as it was, so the return value
    // must be checked before k is used.
    k.KeitouID = 77;
    EXPECT_FALSE(clsCalcNetuFuka::ReadKeitou(f, 5, 0, k));
    EXPECT_EQ(k.KeitouID, 77);
    EXPECT_TRUE(clsCalcNetuFuka::ReadKeitou(f, 1, 2, k));
    EXPECT_EQ(k.KeitouID, 3);
    EXPECT_EQ(k.KikiKubun, 3);
    // Group 1 ends here: slots count from 0, and slot 2 above held its system with id 3.
    EXPECT_FALSE(clsCalcNetuFuka::ReadKeitou(f, 1, 3, k));
}

// Floors 0 (roof) and FloorID 1 with the systems of plan 1.
std::vector<FloorData> Systems(const std::vector<KeitouData>& list)
{
    std::vector<FloorData> floors(2);
    // KeitouList is indexed by plan from 0, so index 0 is plan 1. The roof keeps an empty list.
    floors[1].FloorID = 1;
    floors[1].KeitouList[0] = list;
    return floors;
}

// gF and gK are the floor and id of the system that the outdoor air is passed to. Both 0 mean no
// destination, and -1 as gK means the unit's own heat exchanger.
KeitouData System(int id, int kind, int gF = 0, int gK = 0)
{
    KeitouData k;
    k.KeitouID = int16_t(id);
    k.KikiKubun = int16_t(kind);
    k.GaicyouFloorID = int16_t(gF);
    k.GaicyouKeitouID = int16_t(gK);
    return k;
}

TEST(GaikiKeiro, FlagsOfTheOutdoorAirPaths)
{
    // The ids run from 1 in list order, so a system's index is its id minus 1; the FindKeitou
    // check below relies on this.
    const std::vector<FloorData> floors = Systems({
        System(1, 1),          // AC unit, no outdoor-air treatment
        System(2, 1, 0, -1),   // AC unit with its own heat exchanger
        System(3, 3),          // outdoor-air unit
        System(4, 4),          // total-heat-exchanger system
        System(5, 1, 1, 3),    // AC unit passing to the outdoor-air unit
        System(6, 1, 1, 4),    // AC unit passing to the heat-exchanger system
        System(7, 3, 1, 4),    // outdoor-air unit passing to the heat-exchanger system
        System(8, 3, 0, -1),   // outdoor-air unit with its own heat exchanger
        System(9, 2),          // distributed unit
        System(10, 3, 1, 3),   // outdoor-air unit passing to another
    });
    // sK is the room's own system; oF and oK are the floor and id of its outdoor-air system, with
    // the same meaning of 0 and -1 as in System.
    struct Case {
        int sK, oF, oK;
        int32_t flags;
    } cases[] = {
        {1, 0, 0, 0x001},
        {9, 0, 0, 0x002},
        {1, 0, -1, 0x201},          // the room's own heat exchanger
        {2, 0, 0, 0x021},
        {5, 0, 0, 0x011},
        {6, 0, 0, 0x041},
        {1, 1, 3, 0x005},           // outdoor-air unit
        {1, 1, 4, 0x009},           // heat-exchanger system
        {1, 1, 7, 0x105},
        {1, 1, 8, 0x085},
        {1, 1, 10, 0x015},
        {1, 1, 99, 0x001},          // a destination that does not exist adds nothing
        {0, 1, 3, 0x004},
        {1, 1, 1, 0x001},           // an AC unit as outdoor-air system adds nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetGaikiKeiro(floors, 1, 1, c.sK, c.oF, c.oK), c.flags) << c.sK << " " << c.oF << " " << c.oK;
    EXPECT_EQ(FindFloorIndex(floors, 1), 1);
    // An unknown floor gives index 0, the roof, and not -1, so a caller cannot tell it from a real
    // roof by the result.
    EXPECT_EQ(FindFloorIndex(floors, 7), 0);
    EXPECT_EQ(FindKeitou(floors, 1, 1, 10), 9);
    // FindKeitou does report failure as -1, for an unknown floor as well as for a plan without
    // systems.
    EXPECT_EQ(FindKeitou(floors, 1, -1, 1), -1);
    EXPECT_EQ(FindKeitou(floors, 1, 5, 1), -1);
    EXPECT_EQ(FindKeitou(floors, 2, 1, 1), -1);
}

TEST_F(RoomInputsTest, RoomDimensionsFromItsOutline)
{
    Build().Header().Building(1, 0).Floor(1, 1, 1).Room(1, 0, 1, "事務室").Room(1, 0, 2, "会議室");
    // Area 40 and a count of 4 lead to the division checked below. Both running hours are 0 to
    // show how the end hour is read.
    Build().EditRoom(1, 0, [](ShituRecord& r) {
        r.Menseki.SetNumber(40, "0.0");
        r.KuucyouShitu.ShituCount.SetInt(4);
        r.KuucyouShitu.UntenJikan[0].SetInt(0);
        r.KuucyouShitu.UntenJikan[1].SetInt(0);
        r.KuucyouShitu.YaneFLG.SetInt(1);
        r.KuucyouShitu.HekiNagasa[0][2].SetNumber(10, "0.0");
    });
    // A corner in the middle of the lower edge.
    Build().Outline(1, 0, {{0, 0}, {5000, 0}, {10000, 0}, {10000, 4000}, {0, 4000}});
    Build().EditRoom(1, 1, [](ShituRecord& r) { r.Menseki.SetNumber(40, "0.0"); });
    // Set away from the origin so that the reference point can be told from a default of 0, 0.
    Build().Outline(1, 1, {{12000, 1000}, {22000, 1000}, {22000, 5000}, {12000, 5000}});

    ShituData a;
    ASSERT_TRUE(ReadRoom(1, 0, a));
    EXPECT_EQ(a.ShituIndex, 0);
    EXPECT_EQ(a.ShituNo, 1);
    EXPECT_EQ(a.ShituName, "事務室");
    // The outline is in millimetres and the sides come out in metres: 10000 gives 10.
    EXPECT_DOUBLE_EQ(a.Haba, 10);
    EXPECT_DOUBLE_EQ(a.Okuyuki, 4);
    EXPECT_DOUBLE_EQ(a.Chouhen, 10);
    EXPECT_DOUBLE_EQ(a.Tanpen, 4);
    EXPECT_EQ(a.ShituCount, 4);
    // Four parts along the 10 m side are 2.5 m wide and 4 m deep. The sides are sorted again after
    // the division, so the longer one is now the 4 m depth.
    EXPECT_DOUBLE_EQ(a.BunkatuChouhen, 4);
    EXPECT_DOUBLE_EQ(a.BunkatuTanpen, 2.5);
    // 2 * (10 + 4): the outline of the whole room, not of its parts.
    EXPECT_DOUBLE_EQ(a.ShuuChou, 28.0);
    EXPECT_EQ(a.Chouten.size(), 5u);  // four corners, closed; the mid-edge corner dropped
    EXPECT_EQ(a.Chouten.front(), a.Chouten.back());
    EXPECT_EQ(a.KijunTen, (PlanPoint{0, 0}));
    EXPECT_EQ(a.ChuushinTen, (PlanPoint{5000, 2000}));
    EXPECT_EQ(a.UntenJikan[0], 0);
    // An end hour of 0 is read as 24, so 0 to 0 means the whole day and not an empty span. The
    // start stays 0.
    EXPECT_EQ(a.UntenJikan[1], 24);
    EXPECT_TRUE(a.YaneFLG);
    EXPECT_FALSE(a.PirotyFLG);
    EXPECT_DOUBLE_EQ(a.HekiNagasa[0][2], 10);

    ShituData b;
    ASSERT_TRUE(ReadRoom(1, 1, b));
    EXPECT_EQ(b.ShituCount, 1);  // blank reads as 1
    // With a count of 1 there is no division, and the divided side equals the whole one.
    EXPECT_DOUBLE_EQ(b.BunkatuChouhen, b.Chouhen);
    EXPECT_EQ(b.KijunTen, (PlanPoint{12000, 1000}));
    EXPECT_EQ(b.ShituYoutoID, 0);

    ShituData untouched;
    untouched.ShituNo = 99;
    // An empty slot and a floor without rooms both return false and leave the caller's data alone,
    // which the marker 99 proves.
    EXPECT_FALSE(ReadRoom(1, 2, untouched));
    EXPECT_FALSE(ReadRoom(2, 0, untouched));
    EXPECT_EQ(untouched.ShituNo, 99);
}

TEST_F(RoomInputsTest, BrokenOutlinesNameTheRoom)
{
    Build().Header().Building(1, 0).Floor(1, 1, 1).Room(1, 0, 1, "事務室").Room(1, 0, 2, "会議室");
    Build().Outline(1, 0, {{0, 0}, {10000, 0}, {10000, 4000}, {0, 4000}});
    // Room 1 claims five corners: corner 4 is never set.
    Build().EditRoom(1, 0, [](ShituRecord& r) { r.EdgeCount.SetInt(5); });
    // The search is for parts of the text: the general message and the name of the room the user
    // has to correct.
    std::string message = RoomFailure(1, 0);
    EXPECT_NE(message.find("室の形状が正しくありません。"), std::string::npos) << message;
    EXPECT_NE(message.find("事務室"), std::string::npos) << message;

    // Room 2's lines name an edge beyond its edge count, or its count blank: the same words and
    // step, never a runtime error's.
    Build().Outline(1, 1, {{0, 5000}, {10000, 5000}, {10000, 9000}, {0, 9000}});
    // SetRightText writes the field as text, which allows the blank that a number could not
    // express.
    for (const char* count : {"2", ""}) {
        Build().EditRoom(1, 1, [count](ShituRecord& r) { r.EdgeCount.SetRightText(count); });
        message = RoomFailure(1, 1);
        // The whole text is compared here, so the room's number and name and the advice on what to
        // redo are fixed as well.
        EXPECT_EQ(message, "室の形状が正しくありません。\n室 2 会議室\n「各階平面図」でこの室のフロアを開き、"
                           "室を描き直して保存してから、「熱負荷計算」からやり直してください。")
            << count;
    }
}

TEST_F(RoomInputsTest, RoomAssignmentOfAPlan)
{
    Build().SmallProject();
    // The digit at the end of the file name is the plan, so this reads the room assignments of
    // plan 1.
    WorkFileHandle f(WorkPath("HEIMENZ3.WK1"), true);
    ShituKeitouData k;
    // Floor 1, slot 0: the room is served by system 1 of its floor and takes outdoor air from
    // system 3 there.
    ReadShituKeitou(f, 1, 0, k);
    EXPECT_EQ(k.KuucyoukiKeitouFloorID, 1);
    EXPECT_EQ(k.KuucyoukiKeitouID, 1);
    EXPECT_EQ(k.BunsankiKeishikiID, 1);
    EXPECT_EQ(k.GaicyoukiKeitouFloorID, 1);
    EXPECT_EQ(k.GaicyoukiKeitouID, 3);
    // k still holds the values read above, so the zeros below show that reading past the end
    // clears it. That differs from ReadKeitou and ReadShituData, which leave the caller's data
    // untouched and return false.
    ReadShituKeitou(f, 19, 499, k);  // past the end
    EXPECT_EQ(k.KuucyoukiKeitouFloorID, 0);
    EXPECT_EQ(k.KuucyoukiKeitouID, 0);
    EXPECT_EQ(k.GaicyoukiKeitouID, 0);
}

}  // namespace
