// What the running-cost run reads from the work files and the master: the
// building, the room uses, the systems and piping groups, the equipment
// entries, and the bad inputs it refuses.
#include "tests/cost/running/RunningCostFixture.h"

#include "base/ByteLength.h"
#include "base/VrkError.h"
#include "core/records/SettingsRecords.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using runningtest::RunningCostFixture;
using vrktest::ProjectBuilder;

class RunningCostReadTest : public RunningCostFixture {};

// Changes record n of RCCBLIST.WK1.
void EditRccb(int n, const std::function<void(RccbListRecord&)>& edit)
{
    RccbListRecord r = ProjectBuilder::Read<RccbListRecord>("RCCBLIST.WK1", n);
    edit(r);
    ProjectBuilder::Write("RCCBLIST.WK1", n, r);
}

TEST_F(RunningCostReadTest, FloorRowsLayersAndRoomUses)
{
    Build().Header().Building(1, 2).Site(3, 1).Floor(5, -2, -1).Floor(2, 3, 3);
    // Outer wall of row 2: A, B, C, then a roof layer D, then E of the wall
    // again, which is not the first run and is left out.
    Build().Layer(2, 3, 10, 1.0, 1000, 0.01).Layer(2, 3, 20, 1.0, 1000, 0.02).Layer(2, 3, 30, 1.0, 1000, 0.03);
    Build().Layer(0, 4, 40, 1.0, 1000, 0.04).Layer(2, 3, 50, 1.0, 1000, 0.05);
    Build().ShituYouto(1, 1, 26, 50, 22, 40, 0.15, 3, 20, 25, 25, 1).ShituYouto(2, 2, 26, 50, 22, 40, 0.1, 3, 20,
                                                                                  25, 25, 2);
    Build().ShituYouto(3, 5, 26, 50, 22, 40, 0.2, 3, 20, 25, 25, 0);

    const RunningCostModel m = ReadModel();
    ASSERT_EQ(m.Floor.size(), 3u);
    EXPECT_EQ(m.Floor[0].FloorID, 0);
    EXPECT_EQ(m.Floor[1].FloorCount, 2);
    EXPECT_EQ(m.Floor[2].FloorCount, 1);
    EXPECT_EQ(m.Floor[1].Label, "B2～B1F");
    ASSERT_EQ(m.Hekitai.size(), 2u);
    const auto& wall = m.Hekitai[1].Hekitai[kHekitaiGaiheki].Layers;
    ASSERT_EQ(wall.size(), 3u);
    EXPECT_EQ(wall[2].D, 30);
    EXPECT_TRUE(m.Hekitai[0].Hekitai[kHekitaiGaiheki].Layers.empty());
    EXPECT_EQ(m.Hekitai[0].Hekitai[kHekitaiYane].Layers.size(), 1u);

    ASSERT_EQ(m.Jouken.ShituYouto.size(), 5u);
    EXPECT_EQ(m.Jouken.ShituYouto[2].JininMitudo, 0);
    EXPECT_EQ(m.Jouken.ShituYouto[3].FukaPatternID, 0);
    EXPECT_EQ(m.Jouken.ShituYouto[4].JininMitudo, 0.2);
    EXPECT_EQ(m.Jouken.ShituYouto[4].FukaPatternID, 1);  // blank reads as 1
    EXPECT_EQ(m.Jouken.ShituYouto[1].FukaPatternID, 2);
    EXPECT_EQ(m.Jouken.KennetuWarimashi[0], 1.0);
    EXPECT_EQ(m.Jouken.ChikunetuFLG, 1);
    EXPECT_EQ(m.Jouken.MinusCutFLG, 0);
    // Without conditions: no method, twelve days.
    EXPECT_EQ(m.Days.size(), 12u);
}

TEST_F(RunningCostReadTest, NoFloorRowsLeaveTheRoofAlone)
{
    Build().Header().Building(1, 0).Site(3, 1);
    const RunningCostModel m = ReadModel();
    EXPECT_EQ(m.Floor.size(), 1u);
    EXPECT_TRUE(m.Hekitai.empty());
}

TEST_F(RunningCostReadTest, SystemListsAndPipingGroups)
{
    Build().RunningCostProject();
    std::filesystem::remove(WorkPath("RCCBLIST.WK1"));
    // 2～4F: slot 0 emptied, so its second system is not read either. 1F: a
    // third system on the sub heat source with the main's piping value, a
    // fourth on the main with a piping value of its own.
    Build().EditKeitou(1, 2, 0, [](KeitouRecord& r) { r.KeitouID.SetInt(0); });
    Build().Keitou(1, 1, 3, 2, 1, 1, 3).Keitou(1, 1, 4, 1, 3, 7, 4);

    const RunningCostModel m = ReadModel();
    EXPECT_TRUE(m.Plans[2].Keitou[0].empty());
    EXPECT_TRUE(m.Floor[2].KeitouList[0].empty());
    const auto& first = m.Plans[1].Keitou[0];
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(m.Haikan[0][0].size(), 2u);
    EXPECT_EQ(m.Haikan[0][1].size(), 1u);
    EXPECT_EQ(first[0].HaikanIndex, 0);
    EXPECT_EQ(first[1].HaikanIndex, 0);
    EXPECT_EQ(first[2].HaikanIndex, 0);
    EXPECT_EQ(first[3].HaikanIndex, 1);
    EXPECT_EQ(first[3].KikiKubun, 3);
    // The rooms' hours reach the systems that serve them, and through them the
    // piping group and the heat source; January stands for 19 days.
    EXPECT_TRUE(first[0].Pattern.UntenFLG[8]);
    EXPECT_FALSE(first[0].Pattern.UntenFLG[18]);
    EXPECT_EQ(m.Netugen[0][0].Pattern.UntenNissuu[0], 19);
    EXPECT_FALSE(m.Netugen[0][1].Pattern.UntenFLG[8]);
}

TEST_F(RunningCostReadTest, OutdoorAirCoolingTakesItsAirVolumeFromThePeakHoursRoomLoad)
{
    Build().RunningCostProject();
    Build().EditKeitou(1, 1, 0, [](KeitouRecord& r) { r.GaikiReibou.SetInt(1); });
    Maxfuka2Record load;
    load.ReiDan[0].SaidaiJikoku.SetInt(14);
    load.ReiDan[0].Jikoku[14].ShitunaiGoukei.SetInt(30000);
    load.ReiDan[0].Jikoku[15].ShitunaiGoukei.SetInt(90000);  // not the peak hour
    load.ReiDan[1].SaidaiJikoku.SetInt(9);
    load.ReiDan[1].Jikoku[9].ShitunaiGoukei.SetInt(20000);
    ProjectBuilder::Write("MAXFUKA2.WK1", LoadResultRecords::Maxfuka2Keitou(1, 1), load);
    const RunningCostModel m = ReadModel();
    // 30 kW carried at 10 K (coefficient 112) by air of 1.2 kg/m³ and
    // 1.005 kJ/kgK: 30 / (1.2 × 1.005 × 10) × 3600 = 8,955.2 m³/h, rounded up.
    EXPECT_EQ(m.Plans[1].Keitou[0][0].Fuuryou, 8956);
    EXPECT_EQ(m.Plans[1].Keitou[0][1].Fuuryou, 0);
}

TEST_F(RunningCostReadTest, EquipmentEntriesTheirHoldersAndPatterns)
{
    Build().RunningCostProject();
    // January of pattern 1 at 10.5 days; a room entry keeps it unrounded.
    Sql("UPDATE Kyuujitu SET KuucyouNissuu1 = 10.5 WHERE KyuujituID = 1;");
    // The 1F fan-coil record also names system 2: still a room entry; its model
    // list ends at the first empty model.
    EditRccb(5, [](RccbListRecord& r) {
        r.KeitouID.SetInt(2);
        r.Kikaku[1].KikakuID.SetInt(90);
        r.Kikaku[1].Suuryou.SetInt(4);
        r.Kikaku[2].KikakuID.SetInt(0);
        r.Kikaku[3].KikakuID.SetInt(90);
        r.Kikaku[3].Suuryou.SetInt(7);
    });

    const RunningCostModel m = ReadModel();
    const auto& list = m.Rccb[0];
    ASSERT_EQ(list.size(), 9u);
    struct Expect {
        int kubun, index, kaisuu;
        bool source, ac;
        double days;
    } expected[] = {
        {1, -1, 1, true, false, 10},   // chillers
        {1, -1, 1, false, false, 10},  // primary pumps
        {3, 0, 1, false, true, 10},    // air handler 1F
        {3, 0, 3, false, true, 10},    // air handler 2～4F
        {4, 1, 1, false, true, 10.5},  // fan-coil units 1F
        {4, 1, 3, false, true, 10.5},  // fan-coil units 2～4F
        {1, -1, 1, true, false, 10},   // absorption unit of the combined sub
        {1, -1, 1, false, false, 10},  // tower
        {1, -1, 1, false, false, 10},  // cooling-only pump
    };
    for (std::size_t i = 0; i < list.size(); ++i) {
        const RccbBuzai& e = list[i];
        EXPECT_EQ(e.ShozokuKubun, expected[i].kubun) << i;
        EXPECT_EQ(e.ShozokuIndex, expected[i].index) << i;
        EXPECT_EQ(e.Kaisuu, expected[i].kaisuu) << i;
        EXPECT_EQ(e.NetugenKikiFLG, expected[i].source) << i;
        EXPECT_EQ(e.KuucyouKikiFLG, expected[i].ac) << i;
        EXPECT_EQ(e.Pattern.UntenNissuu[0], expected[i].days) << i;
        EXPECT_EQ(e.UntenJikansuu, 10) << i;
    }
    EXPECT_EQ(list[4].KikakuList.size(), 2u);
    EXPECT_EQ(list[4].KikakuList[1].Suuryou, 4);
    EXPECT_EQ(list[0].KikakuList[0].EnergySyouhiryou[0][0], 40.0);
    EXPECT_EQ(list[0].KikakuList[0].Kikaku[0], 150.0);
    EXPECT_EQ(list[0].NouryokuKikakuNo, (std::array<int, 2>{0, 1}));
    EXPECT_EQ(list[7].ReiDanKubunID, 1);
    // Heat-source positions: the sub's unit matches its cooling and heating
    // source and is taken as the cooling one, also with the main's hours.
    EXPECT_EQ(m.Netugen[0][0].NetugenKikiIndex, (std::array<int, 2>{0, -1}));
    EXPECT_EQ(m.Netugen[0][1].NetugenKikiIndex, (std::array<int, 2>{6, -1}));
}

TEST_F(RunningCostReadTest, NightDiscountHoursComeFromTheProjectsTariffs)
{
    Build().RunningCostProject();
    SampleTariffs();
    DenkiGaisyaRecord r = Read<DenkiGaisyaRecord>("ENERGYRY.WK$", EnergyRyoRecords::DenkiGaisya);
    r.YakanWaribikiJikan1.SetInt(23);
    r.YakanWaribikiJikan2.SetInt(7);
    ProjectBuilder::Write("ENERGYRY.WK$", EnergyRyoRecords::DenkiGaisya, r);
    // The supplier is gone from the master since the tariffs were copied.
    Sql("DELETE FROM DenkiRyoukin; DELETE FROM DenkiGaisya;");
    EXPECT_EQ(ReadModel().YakanWaribikiJikan, (std::array<int, 2>{23, 7}));
    EXPECT_TRUE(Run());
}

TEST_F(RunningCostReadTest, LeftoverSougouTemporaryIsNeverReused)
{
    Build().RunningCostProject();
    SampleTariffs();
    SougouPRecord left;
    left.ShihonHi.SetInt(999);
    left.IjiKanriHi.SetInt(777);
    ProjectBuilder::Write("SOUGOUP.TM1", 1, left);
    // Without a result the temporary starts empty …
    ASSERT_TRUE(Run());
    SougouPRecord r = Read<SougouPRecord>("SOUGOUP.WK1", 1);
    EXPECT_EQ(Trim(r.ShihonHi.Text()), "");
    EXPECT_EQ(Trim(r.EnergyHi.Text()), "7110525");
    // … with one it starts as its copy (a comparison entry carried over).
    r.Seinou[0][0].Text.SetText("123");
    ProjectBuilder::Write("SOUGOUP.WK1", 1, r);
    ProjectBuilder::Write("SOUGOUP.TM1", 1, left);
    ASSERT_TRUE(Run());
    r = Read<SougouPRecord>("SOUGOUP.WK1", 1);
    EXPECT_EQ(Trim(r.Seinou[0][0].Text.Text()), "123");
    EXPECT_EQ(Trim(r.ShihonHi.Text()), "");
    EXPECT_EQ(Trim(r.IjiKanriHi.Text()), "");
    EXPECT_FALSE(std::filesystem::exists(WorkPath("SOUGOUP.TM1")));
}

TEST_F(RunningCostReadTest, BadInputsFailWithTheirMessageAndChangeNothing)
{
    struct Case {
        const char* text;     // in the message
        const char* where;    // also in the message
        std::function<void(ProjectBuilder&)> edit;
    } cases[] = {
        // A holder for a room, system or floor the plan lacks: the list is not whole.
        {"RCCBLIST.WK1\r\n\r\nファイルが壊れているため読み込めません。", "「イニシャルコスト計算」から計算をやり直してください。",
         [](ProjectBuilder&) { EditRccb(5, [](RccbListRecord& r) { r.ShituNo.SetInt(9); }); }},
        {"RCCBLIST.WK1\r\n\r\nファイルが壊れているため読み込めません。", "「イニシャルコスト計算」から計算をやり直してください。",
         [](ProjectBuilder&) { EditRccb(3, [](RccbListRecord& r) { r.KeitouID.SetInt(5); }); }},
        {"RCCBLIST.WK1\r\n\r\nファイルが壊れているため読み込めません。", "「イニシャルコスト計算」から計算をやり直してください。",
         [](ProjectBuilder&) { EditRccb(4, [](RccbListRecord& r) { r.FloorID.SetInt(7); }); }},
        {"機器の所属する配管系統がありません。", "プラン1 の前回のイニシャルコストの機器\n「イニシャルコスト計算」から計算をやり直してください。",
         [](ProjectBuilder&) { EditRccb(2, [](RccbListRecord& r) { r.SlotNo.SetInt(2); }); }},
        // No system 3 is ever written: the list is not whole, and the run that remakes it is named.
        {"RCCBLIST.WK1\r\n\r\nファイルが壊れているため読み込めません。", "「イニシャルコスト計算」から計算をやり直してください。",
         [](ProjectBuilder&) { EditRccb(1, [](RccbListRecord& r) { r.NetugenSystemNo.SetInt(3); }); }},
        {"機器の分類がマスターにありません。", "プラン1 の前回のイニシャルコストの機器\n「イニシャルコスト計算」から計算をやり直してください。",
         [](ProjectBuilder&) { EditRccb(8, [](RccbListRecord& r) { r.BunruiCode.SetText("019999"); }); }},
        {"機器の規格がマスターにありません (冷温水ポンプ)。", "プラン1 の前回のイニシャルコストの機器\n「イニシャルコスト計算」から計算をやり直してください。",
         [](ProjectBuilder&) { EditRccb(9, [](RccbListRecord& r) { r.Kikaku[0].KikakuID.SetInt(77); }); }},
        // A system's heat source no window writes: its file and window are named.
        {"KEITOU.WK1\r\n\r\n空調系統のファイルが壊れているため読み込めません。", "「系統の編集」",
         [](ProjectBuilder& b) {
             b.EditKeitou(1, 2, 1, [](KeitouRecord& r) { r.NetugenSystemNo.SetInt(3); });
         }},
        {"休日パターンがマスターにありません。", "1F 室 2 事務室B (休日パターン 99)",
         [](ProjectBuilder& b) { b.RoomCommon(1, 1, 1, 99, 8, 18); }},
        // A room use beyond the project's table: the table lost it, named before the first day.
        {"SHITUYOU.WK$\r\n\r\n室用途のファイルから記録がなくなっています。", "空調室「事務室B」の室用途 (9)",
         [](ProjectBuilder& b) {
             b.CostHouhou(1);
             b.RoomCommon(1, 1, 9, 1, 8, 18);
         }},
    };
    for (const Case& c : cases) {
        // A project of its own for each case.
        for (const auto& e : std::filesystem::directory_iterator(App().WorkDir)) std::filesystem::remove_all(e.path());
        Build() = ProjectBuilder();
        UseSampleMaster();
        AddModels();
        Build().RunningCostProject();
        SampleTariffs();
        ASSERT_TRUE(Run()) << c.text;
        c.edit(Build());
        const auto before = Snapshot();
        const std::string message = FailedRun();
        EXPECT_NE(message.find(c.text), std::string::npos) << message;
        EXPECT_NE(message.find(c.where), std::string::npos) << message;
        EXPECT_EQ(Snapshot(), before) << c.text;
    }
}

}  // namespace
