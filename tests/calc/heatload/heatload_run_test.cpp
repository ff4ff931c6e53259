// The heat-load engine end to end on projects built as work files: the
// one-room project against its expected bytes, and grid projects for the
// run's order, its progress and its plans.
#include "calc/heatload/clsCalcNetuFuka.h"

#include "base/VrkError.h"
#include "base/cp932.h"
#include "core/ScriptedProgress.h"
#include "core/modFileBukken.h"
#include "core/records/HeimenzuRecords.h"
#include "core/records/LoadResultRecords.h"
#include "core/records/TatemonoRecords.h"
#include "tests/support/Golden.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using vrktest::ProjectBuilder;

std::string GoldenPath(const std::string& name)
{
    return std::string(VRK_SOURCE_DIR) + "/tests/calc/heatload/golden/" + name;
}

class HeatLoadRunTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
    }
    // One run with its commit, as the window makes it.
    bool Run(ScriptedProgress& progress)
    {
        clsCalcNetuFuka engine;
        const int16_t maximum = engine.GetGaugeCount();
        int16_t position = 1;
        const bool ok = engine.CalcNetuFuka(progress, maximum, position);
        return engine.FixResultFiles(ok) && ok;
    }
    // The file's bytes against the expected file (VRK_UPDATE_GOLDEN=1 writes it).
    void ExpectGolden(const std::string& workName, const std::string& goldenName)
    {
        const std::string bytes = ReadFile(WorkPath(workName));
        const std::string expected = vrktest::GoldenBytes(GoldenPath(goldenName), bytes);
        ASSERT_FALSE(expected.empty()) << goldenName;
        EXPECT_EQ(bytes, expected) << workName;
    }
};

TEST_F(HeatLoadRunTest, TheOneRoomProjectEndToEnd)
{
    Build().OneRoomProject();
    ScriptedProgress progress;
    ASSERT_TRUE(Run(progress));
    EXPECT_EQ(progress.GaugeCalls(), 3);
    EXPECT_EQ(progress.Texts(ScriptedProgress::Kind::Message),
              (std::vector<std::string>{"処理中", "1F: [1]事務室", "集計"}));

    ExpectGolden("MAXFUKA1.WK$", "one_room_MAXFUKA1.WK$");
    ExpectGolden("MAXFUKA2.WK1", "one_room_MAXFUKA2.WK1");
    ExpectGolden("最大熱負荷(室).txt", "one_room_shitu.txt");
    ExpectGolden("最大熱負荷(系統).txt", "one_room_keitou.txt");
    ExpectGolden("最大熱負荷(熱源).txt", "one_room_netugen.txt");
    for (const char* name : {"MAXFUKA1.TM$", "MAXFUKA2.TM1", "最大熱負荷(室).tmp", "MAXFUKA1.BK$"})
        EXPECT_FALSE(std::filesystem::exists(WorkPath(name))) << name;
    BukkenHeaderRecord header;
    ReadHeaderFile(WorkPath("HEADER.WK$"), header);
    EXPECT_EQ(header.StageFlag(3).Text(), "1");
    EXPECT_EQ(header.StageFlag(4).Text(), "0");
}

// The expected files hold the peak hours of the hand-worked reference
// (reference/one_room.py): the room's record 501 and the system record 13
// carry the same hour's figures; the outer wall may differ from the
// reference's exact periodic response by a few watts (one_room_test).
TEST_F(HeatLoadRunTest, TheExpectedFilesAgreeWithTheHandWorkedReference)
{
    const std::string room = RecordOf(GoldenPath("one_room_MAXFUKA1.WK$"), 501, 110);
    ASSERT_EQ(room.size(), 110u);
    EXPECT_EQ(room.substr(18, 9), "     1058");  // outdoor-air sensible at 13 h
    EXPECT_EQ(room.substr(27, 9), "     4139");  // outdoor-air total
    EXPECT_EQ(room.substr(45, 8), "    -4.5");
    EXPECT_EQ(room.substr(53, 2), "13");
    EXPECT_NEAR(std::atoi(room.substr(36, 9).c_str()), 15900, 10);
    EXPECT_EQ(room.substr(55 + 18, 9), "     2812");  // heating at 8 h
    EXPECT_EQ(room.substr(55 + 27, 9), "     4368");
    EXPECT_EQ(room.substr(55 + 45, 8), "     2.3");
    EXPECT_EQ(room.substr(55 + 53, 2), " 8");
    EXPECT_NEAR(std::atoi(room.substr(55 + 36, 9).c_str()), 9997, 15);

    // One room on system (1, 1) of the one floor: record 13 is the room's
    // hours, record 1 the same times one storey, record 2 blank.
    const std::string plan = ReadFile(GoldenPath("one_room_MAXFUKA2.WK1"));
    ASSERT_EQ(plan.size(), 13u * 2548);
    const std::string system = plan.substr(12 * 2548, 2548);
    const std::string main = plan.substr(0, 2548);
    EXPECT_EQ(plan.substr(2548, 2548), std::string(2548, ' '));
    EXPECT_EQ(system.substr(13 * 53 + 36, 9), room.substr(36, 9));
    EXPECT_EQ(system.substr(1274 + 8 * 53 + 36, 9), room.substr(55 + 36, 9));
    EXPECT_EQ(system.substr(1272, 2), "13");
    for (int k = 0; k < 2; ++k)
        for (int h = 0; h < 24; ++h)
            EXPECT_EQ(main.substr(std::size_t(1274 * k + 53 * h + 36), 9),
                      system.substr(std::size_t(1274 * k + 53 * h + 36), 9));
    // The system listing's 13 h cooling line reads the same figures.
    const std::string keitou = cp932::FromSjis(ReadFile(GoldenPath("one_room_keitou.txt")));
    EXPECT_NE(keitou.find("［系統番号: 101］"), std::string::npos);
    EXPECT_NE(keitou.find("\r\n 13 時\t " + std::to_string(std::atoi(room.substr(9, 9).c_str())) + " \t 4139 \t " +
                          std::to_string(std::atoi(room.substr(36, 9).c_str())) + " \t\t 13 時\t"),
              std::string::npos);
}

TEST_F(HeatLoadRunTest, ThreePlansGetEveryRoomAndAGridsProgress)
{
    ProjectBuilder::GridOptions o;
    o.Floors = 2;
    o.Cols = 3;
    o.Rows = 2;
    o.Plans = 3;
    Build().GridProject(o);
    ScriptedProgress progress;
    ASSERT_TRUE(Run(progress));
    EXPECT_EQ(progress.GaugeCalls(), 2 * 6 + 2);
    const auto messages = progress.Texts(ScriptedProgress::Kind::Message);
    ASSERT_EQ(messages.size(), 14u);
    EXPECT_EQ(messages[1], "1F: [1]室1");
    EXPECT_EQ(messages[12], "2F: [6]室6");
    const std::string one = ReadFile(WorkPath("MAXFUKA2.WK1"));
    EXPECT_EQ(ReadFile(WorkPath("MAXFUKA2.WK2")), one);
    EXPECT_EQ(ReadFile(WorkPath("MAXFUKA2.WK3")), one);
    // Rooms share walls: a corner room has two outer walls, an inner one one;
    // the rooms differ, and each floor's system holds all six.
    const Maxfuka1Record corner = Read<Maxfuka1Record>("MAXFUKA1.WK$", 501);
    const Maxfuka1Record middle = Read<Maxfuka1Record>("MAXFUKA1.WK$", 502);
    EXPECT_GT(corner.ReiDan[1].Fuka.Goukei.Int(), middle.ReiDan[1].Fuka.Goukei.Int());
    const Maxfuka2Record system = Read<Maxfuka2Record>("MAXFUKA2.WK1", LoadResultRecords::Maxfuka2Keitou(1, 1));
    EXPECT_GT(system.ReiDan[1].Jikoku[8].Goukei.Int(), 6 * middle.ReiDan[1].Fuka.Goukei.Int());
}

TEST_F(HeatLoadRunTest, ARoomWithoutASystemInAPlanStopsTheRun)
{
    ProjectBuilder::GridOptions o;
    o.Cols = 2;
    o.Plans = 3;
    Build().GridProject(o);
    Build().RoomPlan(2, 1, 1, {0, 0}, 0);
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("空調系統が設定されていません。", vb::vbOK);
    ScriptedProgress progress;
    EXPECT_FALSE(Run(progress));
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_EQ(prompts.ShownPrompts()[0].prompt, "空調系統が設定されていません。\r\n\r\n1F: [2]室2 - プラン2");
    EXPECT_EQ(prompts.ShownPrompts()[0].title, "熱負荷計算");
    for (const char* name : {"MAXFUKA1.WK$", "MAXFUKA1.TM$", "MAXFUKA2.TM1", "MAXFUKA2.TM3", "最大熱負荷(室).tmp"})
        EXPECT_FALSE(std::filesystem::exists(WorkPath(name))) << name;
}

// A floor row whose plan holds no air-conditioned room (none drawn, or only
// a machine room) adds nothing to any total: the run completes and then
// names those rows, in the run's order. A run that stops says only why.
TEST_F(HeatLoadRunTest, RowsWithoutAnAirConditionedRoomAreNamedAfterTheCommit)
{
    ProjectBuilder::GridOptions o;
    o.Floors = 4;
    o.Cols = 2;
    Build().GridProject(o);
    for (int n = 0; n < 2; ++n) Build().EditRoom(2, n, [](ShituRecord& r) { r.ShituType.SetInt(1); });
    // 3F's rooms gone, with their settings and the sides of the lines that bounded them.
    for (int n = 0; n < 2; ++n) {
        Build().EditRoom(3, n, [](ShituRecord& r) { ClearRecord(r); });
        KuucyouShituPlan none;
        ClearRecord(none);
        vrktest::ProjectBuilder::Write("HEIMENZ3.WK1", HeimenzuRecords::Shitu(3, n), none);
    }
    for (int k = 0; k < HeimenzuRecords::LinesPerFloor; ++k) {
        const int32_t n = HeimenzuRecords::Line(3, k);
        HeimenzuLineRecord line = vrktest::ProjectBuilder::Read<HeimenzuLineRecord>("HEIMENZ2.WK$", n);
        if (line.LineNo.Int() == 0) break;
        line.ShituNo1.SetInt(0), line.EdgeNo1.SetInt(0), line.ShituNo2.SetInt(0), line.EdgeNo2.SetInt(0);
        vrktest::ProjectBuilder::Write("HEIMENZ2.WK$", n, line);
    }
    ScriptedPrompts prompts;
    const std::string notice = std::string(clsCalcNetuFuka::kRowsWithoutRooms) + "\r\n\r\n    2F\r\n    3F\r\n\r\n" +
                               clsCalcNetuFuka::kRowsWithoutRoomsRemedy;
    prompts.AnswerMsgBox(notice, vb::vbOK);
    ScriptedProgress progress;
    ASSERT_TRUE(Run(progress));
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_EQ(prompts.ShownPrompts()[0].style, vb::vbExclamation);
    EXPECT_EQ(prompts.ShownPrompts()[0].title, "熱負荷計算");
    EXPECT_TRUE(std::filesystem::exists(WorkPath("MAXFUKA1.WK$")));
    BukkenHeaderRecord header;
    ReadHeaderFile(WorkPath("HEADER.WK$"), header);
    EXPECT_EQ(header.StageFlag(3).Text(), "1");

    // A room of 1F without its system stops the run: that message alone.
    Build().RoomPlan(1, 1, 0, {0, 0}, 0);
    prompts.AnswerMsgBox("空調系統が設定されていません。", vb::vbOK);
    EXPECT_FALSE(Run(progress));
    ASSERT_EQ(prompts.ShownPrompts().size(), 2u);
    EXPECT_EQ(prompts.ShownPrompts()[1].prompt.rfind("空調系統が設定されていません。", 0), 0u);
}

TEST_F(HeatLoadRunTest, EveryRoomWithoutASystemIsNamedAtOnce)
{
    // Two floors of six rooms in two plans: plan 2 has no room on a system,
    // plan 1 misses 2F's third room; 13 lines in the run's order.
    ProjectBuilder::GridOptions o;
    o.Floors = 2;
    o.Cols = 3;
    o.Rows = 2;
    o.Plans = 2;
    Build().GridProject(o);
    std::vector<std::string> expected;
    for (int f = 1; f <= 2; ++f)
        for (int n = 0; n < 6; ++n) {
            const std::string room = std::to_string(f) + "F: [" + std::to_string(n + 1) + "]室" + std::to_string(n + 1);
            if (f == 2 && n == 2) {
                Build().RoomPlan(1, f, n, {0, 0}, 0);
                expected.push_back(room + " - プラン1");
            }
            Build().RoomPlan(2, f, n, {0, 0}, 0);
            expected.push_back(room + " - プラン2");
        }
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("空調系統が設定されていません。", vb::vbOK);
    ScriptedProgress progress;
    EXPECT_FALSE(Run(progress));
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    std::string text = "空調系統が設定されていません。\r\n";
    for (const std::string& line : expected) text += "\r\n" + line;
    EXPECT_EQ(prompts.ShownPrompts()[0].prompt, text);
    EXPECT_EQ(prompts.ShownPrompts()[0].style & 0xF0, vb::vbCritical);
    EXPECT_FALSE(std::filesystem::exists(WorkPath("MAXFUKA1.WK$")));

    // Beyond 20 lines the rest is counted: with plan 1 unset everywhere too,
    // 24 lines.
    std::vector<std::string> lines;
    for (int f = 1; f <= 2; ++f)
        for (int n = 0; n < 6; ++n) {
            const std::string room = std::to_string(f) + "F: [" + std::to_string(n + 1) + "]室" + std::to_string(n + 1);
            Build().RoomPlan(1, f, n, {0, 0}, 0);
            lines.push_back(room + " - プラン1");
            lines.push_back(room + " - プラン2");
        }
    prompts.AnswerMsgBox("空調系統が設定されていません。", vb::vbOK);
    EXPECT_FALSE(Run(progress));
    ASSERT_EQ(prompts.ShownPrompts().size(), 2u);
    text = "空調系統が設定されていません。\r\n";
    for (std::size_t i = 0; i < 20; ++i) text += "\r\n" + lines[i];
    text += "\r\nほか4件";
    EXPECT_EQ(prompts.ShownPrompts()[1].prompt, text);
}

// Rewrites the layer records of HEKITAIK.WK$ of a building-wide kind that
// are d mm thick; their count.
int ResizeLayers(int kind, double d, double newD, double crho, double r)
{
    int n = 0;
    const auto size = std::filesystem::file_size(App().WorkDir + "HEKITAIK.WK$");
    for (int32_t rec = 1; rec <= int32_t(size / HekitaiKouseiRecord::Length); ++rec) {
        auto layer = ProjectBuilder::Read<HekitaiKouseiRecord>("HEKITAIK.WK$", rec);
        if (layer.FloorID.Int() != 0 || layer.HekitaiTypeID.Int() != kind || layer.D.Value() != d) continue;
        layer.D.SetNumber(newD, "0.0");
        layer.CRho.SetNumber(crho, "0.00");
        layer.R.SetNumber(r, "0.000");
        ProjectBuilder::Write("HEKITAIK.WK$", rec, layer);
        ++n;
    }
    return n;
}

// The soil under the slab reaches only the slab's storage series, which the
// heat-load run never reads: 5 m of soil runs and gives the very results of
// 3 m. A construction whose series the run does read, and which cannot
// settle, still stops it with its name and changes no result.
TEST_F(HeatLoadRunTest, DeepSoilUnderTheSlabRunsAndChangesNoResult)
{
    Build().OneRoomProject();
    Build().Layer(0, 8, 3000, 1.0, 2500, 3.0);
    const char* const files[] = {"MAXFUKA1.WK$", "MAXFUKA2.WK1", "最大熱負荷(室).txt", "最大熱負荷(系統).txt",
                                 "最大熱負荷(熱源).txt"};
    auto results = [&] {
        std::vector<std::string> bytes;
        for (const char* name : files) bytes.push_back(ReadFile(WorkPath(name)));
        return bytes;
    };
    ScriptedProgress progress;
    ASSERT_TRUE(Run(progress));
    const std::vector<std::string> threeMetres = results();
    ASSERT_FALSE(threeMetres[0].empty());

    for (double metres : {4.0, 5.0}) {
        SCOPED_TRACE(std::to_string(metres) + " m");
        ASSERT_EQ(ResizeLayers(8, metres == 4.0 ? 3000 : 4000, metres * 1000, 2500, metres), 1);
        ScriptedProgress again;
        ASSERT_TRUE(Run(again));
        EXPECT_EQ(results(), threeMetres);
    }

    // The roof's two concrete layers and its board become 10 m of concrete
    // each: its transmission series gives the design days' ETD.
    EXPECT_EQ(ResizeLayers(4, 150, 9999.9, 2013, 6.25) + ResizeLayers(4, 60, 9999.9, 2013, 6.25) +
                  ResizeLayers(4, 12, 9999.9, 2013, 6.25),
              3);
    ScriptedProgress refused;
    try {
        Run(refused);
        ADD_FAILURE() << "the run went on";
    } catch (const VrkError& e) {
        EXPECT_NE(std::string(e.what()).find("応答係数が定常値に収束しない壁体があります。\n屋根"), std::string::npos)
            << e.what();
        EXPECT_NE(std::string(e.what()).find("(階 1, 壁体種別 4)"), std::string::npos) << e.what();
    }
    EXPECT_EQ(results(), threeMetres);
}

TEST_F(HeatLoadRunTest, OutdoorAirPathsShareTheLoadBetweenHeatSources)
{
    ProjectBuilder::GridOptions o;
    o.Cols = 2;
    o.Plans = 3;
    o.Air = {ProjectBuilder::GridAir::None, ProjectBuilder::GridAir::OutdoorUnit,
             ProjectBuilder::GridAir::RoomExchanger};
    Build().GridProject(o);
    ScriptedProgress progress;
    ASSERT_TRUE(Run(progress));
    auto goukei = [&](int plan, int record, int k, int h) {
        return Read<Maxfuka2Record>("MAXFUKA2.WK" + std::to_string(plan), record).ReiDan[k].Jikoku[h].Goukei.Int();
    };
    // At the cooling peak every figure is positive: the outdoor-air unit on
    // the sub heat source takes the outdoor air, the sum is unchanged.
    const int h = Read<Maxfuka2Record>("MAXFUKA2.WK1", 1).ReiDan[0].SaidaiJikoku.Int();
    EXPECT_GT(goukei(2, 2, 0, h), 0);
    EXPECT_EQ(goukei(2, 1, 0, h) + goukei(2, 2, 0, h), goukei(1, 1, 0, h));
    // Each room's own exchanger takes 60 % of its outdoor air away.
    const Maxfuka2Record one = Read<Maxfuka2Record>("MAXFUKA2.WK1", 13);
    const Maxfuka2Record three = Read<Maxfuka2Record>("MAXFUKA2.WK3", 13);
    EXPECT_NEAR(three.ReiDan[0].Jikoku[h].GaikiGoukei.Value(), 0.4 * one.ReiDan[0].Jikoku[h].GaikiGoukei.Value(), 2);
    EXPECT_EQ(three.ReiDan[0].Jikoku[h].ShitunaiGoukei.Bytes(), one.ReiDan[0].Jikoku[h].ShitunaiGoukei.Bytes());
}

}  // namespace
