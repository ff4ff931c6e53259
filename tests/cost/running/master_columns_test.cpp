// The office's runs, each started again after one master column it reads was
// left blank (Null, as an import leaves it), given a text or a Null where a
// figure is due: every run that reads the column fails with one box naming,
// in the windows' words, the window (or what the thing is), its row, the
// column, the value as found, the step and the plan and system where it was
// (no table, key or field, also where no window edits the value); the work
// folder stays byte for byte (results, flags, no temporary). With the master
// mended each run commits again.
#include "calc/capacity/KikakuSelection.h"
#include "calc/capacity/LostModels.h"
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "cost/initial/RunNotices.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "core/MasterReads.h"
#include "core/modFileMaster.h"
#include "cost/running/RunningCostRun.h"
#include "platform/MasterValue.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/RunEngine.h"
#include "tests/support/SampleTariffs.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WorkFolderBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The master's 事務所 full-load hours [cooling, heating], January first.
const std::array<std::array<double, 2>, 12> kZenfukaHours = {{{0.0, 112.5},
                                                              {0.0, 99.0},
                                                              {7.0, 63.0},
                                                              {21.0, 18.0},
                                                              {56.0, 0.0},
                                                              {105.0, 0.0},
                                                              {154.0, 0.0},
                                                              {168.0, 0.0},
                                                              {119.0, 0.0},
                                                              {56.0, 4.5},
                                                              {14.0, 40.5},
                                                              {0.0, 112.5}}};

// The runs, as bits of a case.
enum Runs : unsigned { HeatLoad = 1, Capacity = 2, Initial = 4, Annual = 8, FullLoadHours = 16 };

class MasterColumnsTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        Build().OfficeProject();
        for (unsigned run : {HeatLoad, Capacity, Initial}) ASSERT_TRUE(RunThroughFrame(run)) << run;
        vrktest::OfficeRunningCostChoices(Build());
        ASSERT_TRUE(RunThroughFrame(FullLoadHours));
    }

    bool RunThroughFrame(unsigned run)
    {
        if (run == Annual || run == FullLoadHours) Build().CostHouhou(run == Annual ? 1 : 2, kZenfukaHours);
        return vrktest::RunThroughFrame([run, this]() -> std::unique_ptr<CalcEngine> {
            switch (run) {
            case HeatLoad: return std::make_unique<clsCalcNetuFuka>();
            case Capacity: return std::make_unique<clsCalcKikiYouryou>();
            case Initial: return std::make_unique<clsCalcInitialCost>(&notices_);
            default: return std::make_unique<RunningCostRun>();
            }
        });
    }

    RunNotices notices_;
};

const char* RunName(unsigned run)
{
    switch (run) {
    case HeatLoad: return "heat load";
    case Capacity: return "capacity";
    case Initial: return "initial cost";
    case Annual: return "running cost, annual loads";
    default: return "running cost, full-load hours";
    }
}

// The cases, in three parts run side by side.
struct ColumnsPart {
    int Part;
};
void PrintTo(const ColumnsPart& p, std::ostream* os) { *os << p.Part; }

class MasterColumnsPartTest : public MasterColumnsTest, public ::testing::WithParamInterface<ColumnsPart> {};

TEST_P(MasterColumnsPartTest, EveryRunNamesABlankOrUnusableColumnItReadsAndCommitsNothing)
{
    const unsigned running = Annual | FullLoadHours;
    const unsigned every = HeatLoad | Capacity | Initial | running;
    // What the maintenance program shows no window for: named by what the windows call it.
    const std::string kind = "「部材」 空冷ヒートポンプチラー の";
    // 000100 the main air-cooled heat-pump chiller (kind 111, model 3 of 118 kW chosen, characteristic 1).
    const std::string chiller = "「部材規格」 空冷ヒートポンプチラー 118kW の";
    const unsigned each = ~0u;
    const struct {
        const char* sql;
        unsigned runs;      // the runs that refuse it; none: every run reads it as the Parts allow
        unsigned planned;   // the runs whose refusal names the plan and system they were at
        std::string words;  // the user's words after the first line: the window, row, column and value
        const char* named;  // a value no window shows: its table, key, field and value
    } cases[] = {
        {"UPDATE BuzaiBunrui SET KoujiID = NULL WHERE BunruiCode = '000100'", Initial, each,
         "「部材分類」 の「工事区分」: 空欄", ""},
        {"UPDATE BuzaiBunrui SET KoujiID = '機器' WHERE BunruiCode = '000100'", Initial, each,
         "「部材分類」 の「工事区分」: 機器", ""},
        {"UPDATE BuzaiBunrui SET ReiDanKubunID = NULL WHERE BunruiCode = '000100'", Capacity | Initial | running, each,
         "「部材分類」 の「冷暖区分」: 空欄", ""},
        {"UPDATE BuzaiBunrui SET ReiDanKubunID = 'x' WHERE BunruiCode = '000100'", Capacity | Initial | running, each,
         "「部材分類」 の「冷暖区分」: x", ""},
        {"UPDATE Buzai SET KoushinNensuu = NULL WHERE BuzaiIDL = 111", Initial, each, kind + "「更新年数」: 空欄", ""},
        {"UPDATE Buzai SET KoushinNensuu = '１５' WHERE BuzaiIDL = 111", Initial, each, kind + "「更新年数」: １５", ""},
        {"UPDATE Buzai SET MainEnergyID = NULL WHERE BuzaiIDL = 111", Initial | running, each,
         kind + "「ﾒｲﾝ ｴﾈﾙｷﾞｰ」: 空欄", ""},
        {"UPDATE Buzai SET MainEnergyID = 'x' WHERE BuzaiIDL = 111", Initial | running, each,
         kind + "「ﾒｲﾝ ｴﾈﾙｷﾞｰ」: x", ""},
        // "－－": a heat source running on no energy is charged without its input curve.
        {"UPDATE Buzai SET MainEnergyID = 0 WHERE BuzaiIDL = 111", Initial | running, each, kind + "「ﾒｲﾝ ｴﾈﾙｷﾞｰ」: 0", ""},
        {"UPDATE Buzai SET NouryokuTokuseiID = NULL WHERE BuzaiIDL = 111", Capacity | running, each,
         kind + "「能力特性」: 空欄", ""},
        {"UPDATE Buzai SET NouryokuTokuseiID = 'x' WHERE BuzaiIDL = 111", Capacity | running, each,
         kind + "「能力特性」: x", ""},
        {"UPDATE Buzai SET SecchiIchi = NULL WHERE BuzaiIDL = 111", Capacity | Initial, each,
         kind + "「設置可能位置」: 空欄", ""},
        // A price cleared in 部材規格: the estimate prices it; the capacity run prices nothing.
        {"UPDATE BuzaiKikaku SET Tanka1 = NULL WHERE BuzaiIDL = 111 AND KikakuID = 3", Initial, each,
         chiller + "「複合単価」: 空欄", ""},
        {"UPDATE BuzaiKikaku SET Kikaku2 = 'x' WHERE BuzaiIDL = 111 AND KikakuID = 3", Capacity | Initial | running,
         each, chiller + "「加熱能力」: x", ""},
        // The heating capacity of the chiller that heats: 0 is no capacity, a line break no number.
        // The model the project uses, rated 0, is refused where its results show it chosen;
        // every model rated 0, the kind is chosen on cooling and the chosen model's 0 refused.
        {"UPDATE BuzaiKikaku SET Kikaku2 = '0' WHERE BuzaiIDL = 111 AND KikakuID = 3", Capacity | Initial | running,
         each, chiller + "「加熱能力」: 0", ""},
        {"UPDATE BuzaiKikaku SET Kikaku2 = '0' WHERE BuzaiIDL = 111", Capacity, each, chiller + "「加熱能力」: 0", ""},
        {"UPDATE BuzaiKikaku SET Kikaku2 = '19' || char(13) || char(10) || '1' WHERE BuzaiIDL = 111 AND KikakuID = 3",
         Capacity | Initial | running, each, chiller + "「加熱能力」: 19\r\n1", ""},
        // The transport input may be left blank: it reads as 0.
        {"UPDATE BuzaiKikaku SET EnergySyouhiryou13 = NULL WHERE BuzaiIDL = 111", 0, 0, "", ""},
        {"UPDATE BuzaiShiyou SET Header = NULL WHERE BuzaiIDL = 111 AND ShiyouID = 1", Initial, each,
         "「仕様設定」 空冷ヒートポンプチラー 1 行目 の「ヘッダー」: 空欄", ""},
        {"UPDATE BuzaiShiyou SET Format = NULL WHERE BuzaiIDL = 111 AND ShiyouID = 1", Initial, each,
         "「仕様設定」 空冷ヒートポンプチラー 1 行目 の「表示形式」: 空欄", ""},
        {"UPDATE BuzaiShiyou SET Space = NULL WHERE BuzaiIDL = 111 AND ShiyouID = 1", Initial, each,
         "「仕様設定」 空冷ヒートポンプチラー 1 行目 の「余白」: 空欄", ""},
        {"UPDATE NouryokuTokusei SET ReibouNouryoku3 = NULL WHERE NouryokuTokuseiID = 1", Capacity | running, Capacity,
         "「能力特性」 空冷ヒートポンプ の「冷房能力特性の係数 3」: 空欄", ""},
        {"UPDATE NouryokuTokusei SET DanbouNyuuryokuhi3 = 'x' WHERE NouryokuTokuseiID = 1", running, 0,
         "「能力特性」 空冷ヒートポンプ の「暖房入力比特性の係数 3」: x", ""},
        // The gas absorber's heating curve of its own, entered in part: no curve to heat on.
        {"UPDATE NouryokuTokusei SET DanbouBubunFukaTokusei2 = NULL WHERE NouryokuTokuseiID = 4", running, 0,
         "「能力特性」 吸収式冷温水機 の「暖房部分負荷特性の係数 2」: 空欄", ""},
        {"UPDATE Kyuujitu SET KuucyouNissuu7 = NULL WHERE KyuujituID = 1", running, 0,
         "「休日」 土日祝日休 の「7 月の空調日数」: 空欄", ""},
        // Months and design conditions, named with the region (a month's figure
        // left blank is a month not entered, named by every run with the region's months).
        {"UPDATE KisyouChikuMeisai SET KisetuID = 'x' WHERE Tuki = 8", running, 0,
         "「地区明細」 東京 8 月 の「季節」: x", ""},
        // Percentages below 0; temperatures the earth does not have.
        {"UPDATE KisyouChikuMeisai SET TukiHeikinRH = -5 WHERE Tuki = 8", HeatLoad, 0,
         "「地区明細」 東京 8 月 の「相対湿度」: -5", ""},
        {"UPDATE KisyouChikuMeisai SET NissyouRitu = -5 WHERE Tuki = 8", HeatLoad, 0,
         "「地区明細」 東京 8 月 の「日照率」: -5", ""},
        {"UPDATE KisyouChikuMeisai SET TukiHeikinMaxDB = -500 WHERE Tuki = 1", HeatLoad | Annual, 0,
         "「地区明細」 東京 1 月 の「最高気温」: -500", ""},
        {"UPDATE KisyouChiku SET SekkeiOndoMaxDB1 = 75", HeatLoad | Capacity | Annual, 0,
         "「気象地区」 東京 の「夏期設計温度 日最高」: 75", ""},
        {"UPDATE KisyouChiku SET SekkeiOndoX2 = -1", HeatLoad | Annual, 0,
         "「気象地区」 東京 の「冬期設計温度 絶対湿度」: -1", ""},
        // A daily profile the master lacks is no corrected climate either.
        {"UPDATE KisyouChiku SET HendourituID1 = 99", HeatLoad | Annual, 0,
         "「気象地区」 東京 の「無次元日変動率 冷房」: 99", ""},
        {"UPDATE CalcKeisuu SET Value = NULL WHERE ID = 501", every, 0,
         "「各種計算係数」 ｲﾆｼｬﾙｺｽﾄ計算 搬入据付費  (対機器金額) の「設定値」: 空欄", ""},
        {"UPDATE CalcKeisuu SET Value = '1,5' WHERE ID = 106", every, 0,
         "「各種計算係数」 機器容量計算 冷却塔出口水温 の「設定値」: 1,5", ""},
        // Below its own range (25～37).
        {"UPDATE CalcKeisuu SET Value = 12 WHERE ID = 106", every, 0,
         "「各種計算係数」 機器容量計算 冷却塔出口水温 の「設定値」: 12", ""},
        // An input cleared where the kind uses that energy: the air handlers'
        // fans, the chilled-water pumps' motors, the chiller's cooling input.
        // (The largest models, which the office does not use, keep theirs.)
        {"UPDATE BuzaiKikaku SET EnergySyouhiryou13 = NULL WHERE BuzaiIDL = 301 AND KikakuID < 8", Initial | running,
         each, "「部材規格」 空調機 75kW の「電気消費量 (搬送)」: 空欄", ""},
        {"UPDATE BuzaiKikaku SET EnergySyouhiryou13 = NULL WHERE BuzaiIDL = 211 AND KikakuID < 45", Initial | running,
         each, "「部材規格」 冷温水ポンプ ", ""},
        // Every model's cleared: the kind has no electricity figure left, and
        // the runs that list and charge the units name what they are charged.
        {"UPDATE BuzaiKikaku SET EnergySyouhiryou11 = NULL, EnergySyouhiryou12 = NULL, EnergySyouhiryou13 = NULL "
         "WHERE BuzaiIDL = 301",
         Initial | running, each, "「部材規格」 空調機 75kW の「電気消費量 (搬送)」: 空欄", ""},
        // A fan's input of 0 is no fan; so every model's.
        {"UPDATE BuzaiKikaku SET EnergySyouhiryou13 = 0 WHERE BuzaiIDL = 301 AND KikakuID = 5", Initial | running, each,
         "「部材規格」 空調機 75kW の「電気消費量 (搬送)」: 0", ""},
        {"UPDATE BuzaiKikaku SET EnergySyouhiryou13 = 0 WHERE BuzaiIDL = 301", Initial | running, each,
         "「部材規格」 空調機 75kW の「電気消費量 (搬送)」: 0", ""},
        {"UPDATE BuzaiKikaku SET EnergySyouhiryou11 = NULL WHERE BuzaiIDL = 111 AND KikakuID = 3", Initial | running,
         each, chiller + "「電気消費量 (冷房熱源)」: 空欄", ""},
        {"UPDATE BuzaiKikaku SET EnergySyouhiryou11 = 0 WHERE BuzaiIDL = 111 AND KikakuID = 3", Initial | running, each,
         chiller + "「電気消費量 (冷房熱源)」: 0", ""},
        // Past what 部材規格 holds: an input of 1,000 kW, a price of a billion yen.
        {"UPDATE BuzaiKikaku SET EnergySyouhiryou13 = 1000 WHERE BuzaiIDL = 301 AND KikakuID = 5", Initial | running,
         each, "「部材規格」 空調機 75kW の「電気消費量 (搬送)」: 1000", ""},
        {"UPDATE BuzaiKikaku SET Tanka1 = 1000000000 WHERE BuzaiIDL = 111 AND KikakuID = 3", Initial, each,
         chiller + "「複合単価」: 1000000000", ""},
        // The energies the kind uses none of are never read, whatever they hold.
        {"UPDATE BuzaiKikaku SET EnergySyouhiryou21 = NULL, EnergySyouhiryou22 = 'x', EnergySyouhiryou31 = -5, "
         "EnergySyouhiryou32 = 1e12 WHERE BuzaiIDL IN (111, 211, 301)",
         0, 0, "", ""},
        // Models nobody chose, whatever their place: the chiller of 355 kW, the
        // largest air handler and pump, the smallest chiller, a pump far below.
        {"UPDATE BuzaiKikaku SET Tanka1 = NULL, Tanka2 = 'x', TeikakuSyuturyoku = NULL, EnergySyouhiryou11 = 'x', "
         "EnergySyouhiryou12 = -1 WHERE BuzaiIDL = 111 AND KikakuID = 6",
         0, 0, "", ""},
        {"UPDATE BuzaiKikaku SET Tanka1 = NULL, EnergySyouhiryou13 = NULL, Kikaku1 = NULL WHERE (BuzaiIDL = 301 AND "
         "KikakuID = 8) OR (BuzaiIDL = 211 AND KikakuID = 45)",
         0, 0, "", ""},
        {"UPDATE BuzaiKikaku SET Kikaku1 = NULL, Kikaku2 = '0', EnergySyouhiryou11 = -5 WHERE (BuzaiIDL = 111 AND KikakuID "
         "= 1) OR (BuzaiIDL = 301 AND KikakuID = 3) OR (BuzaiIDL = 211 AND KikakuID = 6)",
         0, 0, "", ""},
        // A capacity figure in an exponent form is no catalogue figure; one far
        // beyond its kind's (the largest chiller is 475 kW) no model of it.
        {"UPDATE BuzaiKikaku SET Kikaku1 = ' 1e2' WHERE BuzaiIDL = 111 AND KikakuID = 3", Capacity | Initial | running,
         each, "「部材規格」 空冷ヒートポンプチラー 1e2 の「冷凍能力」:  1e2", ""},
        {"UPDATE BuzaiKikaku SET Kikaku1 = '1000000000000' WHERE BuzaiIDL = 111 AND KikakuID = 3", Capacity, each,
         modCalc::FarBeyondLead() + "\n「部材規格」 空冷ヒートポンプチラー 1000000000000kW の「冷凍能力」: 1000000000000kW", ""},
        // The cost runs: the model the capacity run chose is no longer in the
        // master as it was chosen, its figure out of line, with both steps.
        {"UPDATE BuzaiKikaku SET Kikaku1 = '1000000000000' WHERE BuzaiIDL = 111 AND KikakuID = 3", Initial | running, 0,
         std::string(kLostModelsRefused) +
             "\r\nプラン1 ﾒｲﾝ 空冷ヒートポンプチラー: 機器容量計算で選んだ 118kW × 1 は、いまのマスターにありません "
             "(機種の番号は、いまは 1000000000000kW を指しています)。「冷凍能力」の 1000000000000kW が前後の規格 (90kW、180kW) "
             "から大きく外れています",
         ""},
        // A characteristic giving the chiller a negative capacity at the design
        // outdoor temperature; one no unit of the project has stops nothing.
        // Unsound at its rating too, the characteristic itself is the cause, said first.
        {"UPDATE NouryokuTokusei SET ReibouNouryoku1 = -5 WHERE NouryokuTokuseiID = 1", Capacity, each,
         "能力特性「空冷ヒートポンプ」は 外気温 34.8 ℃ で冷房能力が定格の -6054.198 倍になり、使えません。\n"
         "「能力特性」 空冷ヒートポンプ の「冷房能力特性」: -",
         ""},
        {"UPDATE NouryokuTokusei SET ReibouNouryoku1 = -5, DanbouNyuuryokuhi3 = 'x' WHERE NouryokuTokuseiID = 3", 0,
         0, "", ""},
        // Days of a month past its length; a pattern no room uses stops nothing.
        {"UPDATE Kyuujitu SET KuucyouNissuu1 = 32 WHERE KyuujituID = 1", running, 0,
         "「休日」 土日祝日休 の「1 月の空調日数」: 32", ""},
        {"UPDATE Kyuujitu SET KuucyouNissuu2 = 30 WHERE KyuujituID = 1", running, 0,
         "「休日」 土日祝日休 の「2 月の空調日数」: 30", ""},
        {"UPDATE Kyuujitu SET KuucyouNissuu1 = 40, KuucyouNissuu7 = NULL WHERE KyuujituID = 5", 0, 0, "", ""},
    };
    const int parts = 3;
    const std::string master = ReadFile(MasterPath());
    for (unsigned run : {HeatLoad, Capacity, Initial, Annual, FullLoadHours}) ASSERT_TRUE(RunThroughFrame(run)) << run;
    const auto results = vrktest::WorkFolderBytes();
    int n = 0;
    for (const auto& c : cases) {
        if (n++ % parts != GetParam().Part) continue;
        if (c.runs == 0) {
            // Read as the Parts allow: every run completes with the figures it gave before.
            SCOPED_TRACE(c.sql);
            WriteFile(MasterPath(), master);
            Sql(c.sql);
            {
                // No result was computed on them: the results say nothing of them.
                dao::Database db = OpenMaster();
                EXPECT_EQ(MasterReadsChangedText(db, ChangedMasterReads(db, 7)), "");
            }
            for (unsigned run : {HeatLoad, Capacity, Initial, Annual, FullLoadHours}) EXPECT_TRUE(RunThroughFrame(run));
            // The same results; the record of what the runs read keeps the
            // models they read by their figures as they found them.
            EXPECT_EQ(vrktest::ChangedResultFiles(results, vrktest::WorkFolderBytes()), std::vector<std::string>{});
            for (const auto& [name, bytes] : results) WriteFile(WorkPath(name), bytes);
            continue;
        }
        for (unsigned run : {HeatLoad, Capacity, Initial, Annual, FullLoadHours}) {
            if (!(c.runs & run)) continue;
            SCOPED_TRACE(std::string(RunName(run)) + ": " + c.sql);
            WriteFile(MasterPath(), master);
            if (run & running) Build().CostHouhou(run == Annual ? 1 : 2, kZenfukaHours);
            Sql(c.sql);
            const auto before = vrktest::WorkFolderBytes();
            ScriptedPrompts prompts;
            prompts.AnswerMsgBox(c.words.substr(0, c.words.find('\n')), vb::vbOK);
            EXPECT_FALSE(RunThroughFrame(run));
            ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
            const std::string shown = prompts.ShownPrompts()[0].prompt;
            // The user's words lead: the window, the row, the column and the value where it is mended,
            // after the cause where the case names one.
            const std::string lead = c.words.rfind("「", 0) == 0 ? std::string(kBadMasterValue) + "\n" : "";
            EXPECT_EQ(shown.rfind(lead + c.words, 0), 0u) << shown;
            if (*c.named) {
                // No window shows it: where it lives, for whoever mends the master.
                EXPECT_NE(shown.find(std::string("\n") + (c.planned & run ? "プラン1 ﾒｲﾝ " : "マスター ")), std::string::npos)
                    << shown;
                EXPECT_NE(shown.find(c.named), std::string::npos) << shown;
            } else {
                // Nothing meant for whoever maintains the program.
                EXPECT_EQ(shown.find("マスター "), std::string::npos) << shown;
                EXPECT_EQ(shown.find(".WK"), std::string::npos) << shown;
                EXPECT_EQ(shown.substr(shown.rfind('\n')) == "\nプラン1 ﾒｲﾝ", (c.planned & run) != 0) << shown;
            }
            EXPECT_EQ(vrktest::ChangedWorkFiles(before, vrktest::WorkFolderBytes()), std::vector<std::string>{})
                << "nothing committed, no temporary left";
        }
    }
    // The master mended: every run commits again, with the figures it gave before to the yen.
    WriteFile(MasterPath(), master);
    for (unsigned run : {HeatLoad, Capacity, Initial, Annual, FullLoadHours}) EXPECT_TRUE(RunThroughFrame(run)) << run;
    EXPECT_EQ(vrktest::ChangedWorkFiles(results, vrktest::WorkFolderBytes()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Parts, MasterColumnsPartTest,
                         ::testing::Values(ColumnsPart{0}, ColumnsPart{1}, ColumnsPart{2}),
                         [](const ::testing::TestParamInfo<ColumnsPart>& info) {
                             return "Part" + std::to_string(info.param.Part);
                         });

}  // namespace
