// The initial-cost engine's working data: floors, rooms, systems and loads,
// and the look-ups the phases share.
#include "InitialCostFixture.h"

#include "base/VrkError.h"
#include "core/records/LoadResultRecords.h"

namespace initialtest {
namespace {

class WorkDataTest : public InitialCostFixture {};

TEST_F(WorkDataTest, ConditionsAndFloorsOfTheProject)
{
    Build().InitialCostProject();
    const InitialWorkData d = ReadWorkData();
    EXPECT_EQ(d.ChikuID, 3);
    EXPECT_EQ(d.NobeMenseki, 1200);
    ASSERT_EQ(d.Floors.size(), 3u);
    EXPECT_EQ(d.Floors[0].FloorID, 0) << "the roof entry";
    EXPECT_EQ(d.Floors[2].FloorID, 2);
    EXPECT_EQ(d.Floors[2].FloorCount, 2);
    // 25 m³/h per person at 0.15 persons/m² is 3.75, kept to one decimal half away from zero.
    EXPECT_DOUBLE_EQ(d.YoutoGaikiRyou[0], 3.8);
    EXPECT_EQ(d.KeisanNensuu, 15) << "coefficient 601 of the sample";
}

TEST_F(WorkDataTest, FloorRowsEndAtTheFirstGap)
{
    Build().Header().Building(3, 0).Floor(1, 1, 1).Floor(0, 0, 0).Floor(2, 2, 3);
    EXPECT_EQ(ReadWorkData().Floors.size(), 2u);
}

TEST_F(WorkDataTest, AtriumsAndCourtyardsAreLeftOutAndRoomsKeepTheirSlots)
{
    Build().Header().Building(1, 0).Floor(1, 1, 1);
    for (int type : {0, 3, 1, 4, 2}) Build().Room(1, type, 1, "室");
    Build().Room(1, -1, 0, "未設定");
    const InitialWorkData d = ReadWorkData();
    ASSERT_EQ(d.Floors[1].Shitu.size(), 3u);
    const int slots[] = {0, 2, 4};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(d.Floors[1].Shitu[std::size_t(i)].ShituIndex, slots[i]);
    EXPECT_EQ(d.FindShituByNo(1, 3), 1) << "room number 3 is the second in the list";
}

TEST_F(WorkDataTest, LookUpsAnswerMinusOneOrZeroForWhatIsAbsent)
{
    Build().InitialCostProject();
    const InitialWorkData d = ReadWorkData();
    EXPECT_EQ(d.GetFloorIndex(2), 2);
    EXPECT_EQ(d.GetFloorIndex(7), 0);
    EXPECT_EQ(d.GetFloorIndex(0), 0);
    EXPECT_EQ(d.GetFloorIndexByStorey(3), 2);
    EXPECT_EQ(d.GetFloorIndexByStorey(0), -1);
    EXPECT_EQ(d.GetFloorIndexByStorey(5), -1);
    EXPECT_EQ(d.FindShitu(1, 0, 2), 3);
    EXPECT_EQ(d.FindShitu(1, 0, -1), 2);
    EXPECT_EQ(d.FindShitu(-1, 0, -1), -1);
    EXPECT_EQ(d.FindShituByNo(-1, 1), -1);
    EXPECT_EQ(d.FindKeitou(-1, 1), -1);
    // Centres (7000, 1000) and (10000, 15000): 3 + 14 m apart.
    EXPECT_DOUBLE_EQ(d.GetShituKyori(1, 1, 2), 17.0);
    EXPECT_DOUBLE_EQ(d.GetShituKyori(1, -1, 2), 0.0);
    EXPECT_EQ(d.FindFarthestShitu(1, 1, 0), 3) << "事務室B, centre (30000, 15000)";
    EXPECT_EQ(d.FindFarthestShitu(1, 1, 2), -1) << "the only shaft lies at distance 0";
}

TEST_F(WorkDataTest, SumKaidakaAddsTheStoreysBetween)
{
    Build().Header().Building(3, 2).Floor(1, -2, -2).Floor(2, -1, -1).Floor(3, 1, 1).Floor(4, 2, 3);
    for (int row = 0; row < 4; ++row) Build().FloorWalls(row, 3.0 + row, 2.6, 0.8, 5.9, 0.95, 1, {0, 0, 0, 0});
    TatemonoGaiyouRecord g = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
    g.MinFloor.SetInt(-2);
    g.MaxFloor.SetInt(3);
    ProjectBuilder::Write("TATEMONO.WK$", 1, g);
    const InitialWorkData d = ReadWorkData();
    struct Case {
        int a, b;
        double sum;
    };
    // Heights: storey -2 3.0, -1 4.0, 1 5.0, 2 and 3 6.0; storey 0 holds none.
    const Case cases[] = {{-2, 3, 3.0 + 4.0 + 5.0 + 6.0}, {3, -2, 3.0 + 4.0 + 5.0 + 6.0}, {0, 0, 0},
                          {1, 0, 5.0 + 6.0 + 6.0}, {-1, 1, 4.0}, {2, 2, 0}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(d.SumKaidaka(c.a, c.b), c.sum) << c.a << ", " << c.b;
}

TEST_F(WorkDataTest, SystemsMachineRoomsAndPipingGroups)
{
    Build().InitialCostProject();
    // 2～3F: the air handler names machine room 2, which that floor lacks; a
    // distributed system never has one; a third system names a missing room
    // number and the floor's machine room 1 is gone... only on 1F.
    Build().EditKeitou(1, 2, 0, [](KeitouRecord& r) { r.KikaishituNo.SetInt(2); });
    Build().EditKeitou(1, 1, 0, [](KeitouRecord& r) { r.HaikanKeitou1.SetInt(7); });
    Build().Keitou(1, 2, 3, 1, 3, 5).Keitou(1, 2, 4, 2, 1, 9);
    // An empty slot ends the group: the system after it is not read.
    Build().Keitou(1, 1, 0, 1, 1, 3).Keitou(1, 1, 5, 1, 1, 3);
    // A floor whose machine room is number 2 only.
    Build().EditRoom(2, 0, [](ShituRecord& r) { r.TypeID.SetInt(2); });

    InitialWorkData d = ReadWorkData();
    d.CurrentSystem = 1;
    InitialWorkData::HaikanKeitouData work;
    {
        WorkFileHandle keitou(WorkPath("KEITOU.WK1"), true);
        d.MakeKeitouList(keitou, "KEITOU.WK1", work);
    }
    ASSERT_EQ(d.Floors[1].Keitou.size(), 2u);
    ASSERT_EQ(d.Floors[2].Keitou.size(), 3u) << "the sub system's entry is passed over";
    // Codes 7 (1F, first), 1, then 5: groups by first appearance.
    EXPECT_EQ(work.Count(), 3);
    EXPECT_EQ(d.Floors[1].Keitou[0].HaikanKeitou, 0);
    EXPECT_EQ(d.Floors[1].Keitou[1].HaikanKeitou, 1);
    EXPECT_EQ(d.Floors[2].Keitou[2].HaikanKeitou, 2);

    EXPECT_EQ(d.Floors[1].Keitou[0].KikaishituIndex, 0) << "machine room 1 as named";
    EXPECT_EQ(d.Floors[1].Keitou[1].KikaishituIndex, -1) << "a distributed system has none";
    EXPECT_EQ(d.Floors[2].Keitou[0].KikaishituIndex, 0) << "room 2 as named";
    EXPECT_EQ(d.Floors[2].Keitou[2].KikaishituIndex, 0) << "no number 1 there: the floor's first machine room";
    EXPECT_TRUE(d.Floors[1].Keitou[0].Umu1);
    EXPECT_EQ(d.Floors[1].Keitou[0].ShaftNo, 1);
    EXPECT_EQ(d.FindKeitou(2, 3), 2);
}

TEST_F(WorkDataTest, BadRecordsFailNamingFileAndRecord)
{
    Build().InitialCostProject();
    Build().EditKeitou(1, 1, 1, [](KeitouRecord& r) { r.NetugenSystemNo.SetInt(3); });
    InitialWorkData d = ReadWorkData();
    d.CurrentSystem = 1;
    InitialWorkData::HaikanKeitouData work;
    WorkFileHandle keitou(WorkPath("KEITOU.WK1"), true);
    try {
        d.MakeKeitouList(keitou, "KEITOU.WK1", work);
        ADD_FAILURE() << "no error";
    } catch (const VrkError& e) {
        EXPECT_NE(std::string(e.what()).find("KEITOU.WK1 レコード 12"), std::string::npos) << e.what();
    }

    Build().EditShituYouto(1, [](ShituYoutoRecord& r) { r.ShituYoutoID.SetInt(101); });
    try {
        ReadWorkData();
        ADD_FAILURE() << "no error";
    } catch (const VrkError& e) {
        EXPECT_NE(std::string(e.what()).find("SHITUYOU.WK$ レコード 1"), std::string::npos) << e.what();
    }
}

TEST_F(WorkDataTest, ACombinedSubSystemCarriesItsShareWithItsOwnPeakHour)
{
    Build().InitialCostProject();
    // Main totals: 250 kW at 3 h (the main total's peak), 200 kW from 10 to
    // 12 h. The main runs 9 to 18 h with 60 % of its peak.
    vrktest::Hours cooling{};
    cooling[3] = 250000;
    for (int h = 10; h <= 12; ++h) cooling[std::size_t(h)] = 200000;
    Build().Totals(1, LoadResultRecords::NetugenMain, cooling, Flat(80000));
    NetugenSystemRecord sub = Read<NetugenSystemRecord>("SYSTEM.WK1", 1);
    sub.SubRiyouKeitai.SetInt(1);
    sub.HeiyouRitu.SetInt(60);
    sub.HeiyouJikan[0].SetInt(9);
    sub.HeiyouJikan[1].SetInt(18);
    Build().NetugenSystem(1, 2, sub);

    InitialWorkData d = ReadWorkData();
    d.NetugenSystem[1] = sub;
    InitialWorkData::FukaPair peak, mean;
    WorkFileHandle loads(WorkPath("MAXFUKA2.WK1"), true);
    d.ReadNetugenFuka(loads, "MAXFUKA2.WK1", 2, peak, mean);
    // Worked by hand from the combined-operation rule: outside the main's
    // hours the sub carries what exceeds 40 % of the 250 kW peak (3 h:
    // 250 - 100 = 150 kW); in them it carries the hour's load (200 kW at 10,
    // 11 and 12 h). The first largest hour is 10 h, not the main's 3 h.
    EXPECT_EQ(peak[0].Goukei, 200000);
    EXPECT_EQ(peak[0].SaidaiJikoku, 10);
    EXPECT_EQ(mean[0].Goukei, 31250) << "(150 + 3 × 200) kW over 24 h";
}

}  // namespace
}  // namespace initialtest
