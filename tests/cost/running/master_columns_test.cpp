// The office's runs, each started again after one master column it reads was
// left blank (Null, as an import leaves it), given a text or a Null where a
// figure is due: every run that reads the column fails with one box naming
// plan and system where it was, master table, key, field and the value as
// found; the work folder stays byte for byte (results, flags, no temporary).
// With the master mended each run commits again.
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "cost/initial/RunNotices.h"
#include "cost/initial/clsCalcInitialCost.h"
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

TEST_F(MasterColumnsTest, EveryRunNamesABlankOrUnusableColumnItReadsAndCommitsNothing)
{
    const unsigned running = Annual | FullLoadHours;
    const unsigned every = HeatLoad | Capacity | Initial | running;
    const unsigned each = ~0u;  // every run that reads it names the plan and system
    // Where the user mends what the maintenance program shows no window for.
    const char* const noWindow = "マスターメンテナンスでは直せない値です。";
    const char* const chiller = "「部材規格」 空冷ヒートポンプチラー No.3 の";
    // 000100 the main air-cooled heat-pump chiller (kind 111, model 3 chosen, characteristic 1).
    const struct {
        const char* sql;
        unsigned runs;      // the runs that refuse it; none: every run reads it as the Parts allow
        unsigned planned;   // the runs that name it with "プラン1 ﾒｲﾝ" (they read it for the system)
        std::string words;  // the user's words after the first line: the window, row and column
        const char* named;  // table, key, field and value
    } cases[] = {
        {"UPDATE BuzaiBunrui SET KoujiID = NULL WHERE BunruiCode = '000100'", Initial, each, noWindow,
         "マスター BuzaiBunrui (BunruiCode 000100) KoujiID 値 Null"},
        {"UPDATE BuzaiBunrui SET KoujiID = '機器' WHERE BunruiCode = '000100'", Initial, each, noWindow,
         "マスター BuzaiBunrui (BunruiCode 000100) KoujiID 値 \"機器\""},
        {"UPDATE BuzaiBunrui SET ReiDanKubunID = NULL WHERE BunruiCode = '000100'", Capacity | Initial | running, each,
         noWindow, "マスター BuzaiBunrui (BunruiCode 000100) ReiDanKubunID 値 Null"},
        {"UPDATE BuzaiBunrui SET ReiDanKubunID = 'x' WHERE BunruiCode = '000100'", Capacity | Initial | running, each,
         noWindow, "マスター BuzaiBunrui (BunruiCode 000100) ReiDanKubunID 値 \"x\""},
        {"UPDATE Buzai SET KoushinNensuu = NULL WHERE BuzaiIDL = 111", Initial, each,
         "「部材」 空冷ヒートポンプチラー の「更新年数」",
         "マスター Buzai (BunruiCode 000100, BuzaiIDL 111) 「空冷ヒートポンプチラー」 KoushinNensuu 値 Null"},
        {"UPDATE Buzai SET KoushinNensuu = '１５' WHERE BuzaiIDL = 111", Initial, each,
         "「部材」 空冷ヒートポンプチラー の「更新年数」",
         "マスター Buzai (BunruiCode 000100, BuzaiIDL 111) 「空冷ヒートポンプチラー」 KoushinNensuu 値 \"１５\""},
        {"UPDATE Buzai SET MainEnergyID = NULL WHERE BuzaiIDL = 111", Initial | running, each,
         "「部材」 空冷ヒートポンプチラー の「ﾒｲﾝ ｴﾈﾙｷﾞｰ」",
         "マスター Buzai (BunruiCode 000100, BuzaiIDL 111) 「空冷ヒートポンプチラー」 MainEnergyID 値 Null"},
        {"UPDATE Buzai SET MainEnergyID = 'x' WHERE BuzaiIDL = 111", Initial | running, each,
         "「部材」 空冷ヒートポンプチラー の「ﾒｲﾝ ｴﾈﾙｷﾞｰ」",
         "マスター Buzai (BunruiCode 000100, BuzaiIDL 111) 「空冷ヒートポンプチラー」 MainEnergyID 値 \"x\""},
        // "－－": a heat source running on no energy is charged without its input curve.
        {"UPDATE Buzai SET MainEnergyID = 0 WHERE BuzaiIDL = 111", running, each,
         "「部材」 空冷ヒートポンプチラー の「ﾒｲﾝ ｴﾈﾙｷﾞｰ」",
         "マスター Buzai (BunruiCode 000100, BuzaiIDL 111) 「空冷ヒートポンプチラー」 MainEnergyID 値 \"0\""},
        {"UPDATE Buzai SET NouryokuTokuseiID = NULL WHERE BuzaiIDL = 111", Capacity | running, each,
         "「部材」 空冷ヒートポンプチラー の「能力特性」",
         "マスター Buzai (BunruiCode 000100, BuzaiIDL 111) 「空冷ヒートポンプチラー」 NouryokuTokuseiID 値 Null"},
        {"UPDATE Buzai SET NouryokuTokuseiID = 'x' WHERE BuzaiIDL = 111", Capacity | running, each,
         "「部材」 空冷ヒートポンプチラー の「能力特性」",
         "マスター Buzai (BunruiCode 000100, BuzaiIDL 111) 「空冷ヒートポンプチラー」 NouryokuTokuseiID 値 \"x\""},
        {"UPDATE Buzai SET SecchiIchi = NULL WHERE BuzaiIDL = 111", Capacity | Initial, each,
         "「部材」 空冷ヒートポンプチラー の「設置可能位置」",
         "マスター Buzai (BunruiCode 000100, BuzaiIDL 111) 「空冷ヒートポンプチラー」 SecchiIchi 値 Null"},
        // A price cleared in 部材規格.
        {"UPDATE BuzaiKikaku SET Tanka1 = NULL WHERE BuzaiIDL = 111 AND KikakuID = 3", Capacity | Initial, each,
         std::string(chiller) + "「複合単価」", "BuzaiIDL 111, KikakuID 3) 「空冷ヒートポンプチラー」 Tanka1 値 Null"},
        {"UPDATE BuzaiKikaku SET Kikaku2 = 'x' WHERE BuzaiIDL = 111 AND KikakuID = 3", Capacity | Initial | running,
         each, std::string(chiller) + "「規格の 2 列目」",
         "BuzaiIDL 111, KikakuID 3) 「空冷ヒートポンプチラー」 Kikaku2 値 \"x\""},
        // The heating capacity of the chiller that heats: 0 is no capacity, a line break no number.
        // (The running cost already refuses the chiller as another model than the one chosen.) A
        // model rated 0 is passed over by the choice on both ratings; every model rated 0, the
        // kind is chosen on cooling, and the chosen model's 0 refused.
        {"UPDATE BuzaiKikaku SET Kikaku2 = '0' WHERE BuzaiIDL = 111", Capacity, each,
         std::string(chiller) + "「規格の 2 列目」",
         "BuzaiIDL 111, KikakuID 3) 「空冷ヒートポンプチラー」 Kikaku2 値 \"0\""},
        {"UPDATE BuzaiKikaku SET Kikaku2 = '19' || char(13) || char(10) || '1' WHERE BuzaiIDL = 111 AND KikakuID = 3",
         Capacity | Initial | running, each, std::string(chiller) + "「規格の 2 列目」",
         "BuzaiIDL 111, KikakuID 3) 「空冷ヒートポンプチラー」 Kikaku2 値 \"19\r\n1\""},
        // The transport input may be left blank: it reads as 0.
        {"UPDATE BuzaiKikaku SET EnergySyouhiryou13 = NULL WHERE BuzaiIDL = 111", 0, 0, "", ""},
        {"UPDATE BuzaiShiyou SET Header = NULL WHERE BuzaiIDL = 111 AND ShiyouID = 1", Initial, each,
         "「仕様設定」 空冷ヒートポンプチラー 1 行目 の「ヘッダー」", "マスター BuzaiShiyou (BuzaiIDL 111, ShiyouID 1) 「空冷ヒートポンプチラー」 Header 値 Null"},
        {"UPDATE BuzaiShiyou SET Format = NULL WHERE BuzaiIDL = 111 AND ShiyouID = 1", Initial, each,
         "「仕様設定」 空冷ヒートポンプチラー 1 行目 の「表示形式」", "マスター BuzaiShiyou (BuzaiIDL 111, ShiyouID 1) 「空冷ヒートポンプチラー」 Format 値 Null"},
        {"UPDATE BuzaiShiyou SET Space = NULL WHERE BuzaiIDL = 111 AND ShiyouID = 1", Initial, each,
         "「仕様設定」 空冷ヒートポンプチラー 1 行目 の「余白」", "マスター BuzaiShiyou (BuzaiIDL 111, ShiyouID 1) 「空冷ヒートポンプチラー」 Space 値 Null"},
        {"UPDATE NouryokuTokusei SET ReibouNouryoku3 = NULL WHERE NouryokuTokuseiID = 1", Capacity | running, Capacity,
         noWindow, "マスター NouryokuTokusei (NouryokuTokuseiID 1) ReibouNouryoku3 値 Null"},
        {"UPDATE NouryokuTokusei SET DanbouNyuuryokuhi3 = 'x' WHERE NouryokuTokuseiID = 1", running, 0, noWindow,
         "マスター NouryokuTokusei (NouryokuTokuseiID 1) DanbouNyuuryokuhi3 値 \"x\""},
        {"UPDATE Kyuujitu SET KuucyouNissuu7 = NULL WHERE KyuujituID = 1", running, 0, noWindow,
         "マスター Kyuujitu (KyuujituID 1) KuucyouNissuu7 値 Null"},
        {"UPDATE KisyouChikuMeisai SET KisetuID = NULL WHERE Tuki = 8", running, 0, "「地区明細」 8 月 の「季節」",
         "KisetuID 値 Null"},
        // Percentages below 0.
        {"UPDATE KisyouChikuMeisai SET TukiHeikinRH = -5 WHERE Tuki = 8", HeatLoad, 0, "「地区明細」 8 月 の「相対湿度」",
         "Tuki 8) TukiHeikinRH 値 \"-5\""},
        {"UPDATE KisyouChikuMeisai SET NissyouRitu = -5 WHERE Tuki = 8", HeatLoad, 0, "「地区明細」 8 月 の「日照率」",
         "Tuki 8) NissyouRitu 値 \"-5\""},
        {"UPDATE CalcKeisuu SET Value = NULL WHERE ID = 501", every, 0,
         "「各種計算係数」 ｲﾆｼｬﾙｺｽﾄ計算 搬入据付費  (対機器金額) の「設定値」",
         "マスター CalcKeisuu (ID 501) 「ｲﾆｼｬﾙｺｽﾄ計算 搬入据付費  (対機器金額)」 Value 値 Null"},
        {"UPDATE CalcKeisuu SET Value = '1,5' WHERE ID = 106", every, 0,
         "「各種計算係数」 機器容量計算 冷却塔出口水温 の「設定値」",
         "マスター CalcKeisuu (ID 106) 「機器容量計算 冷却塔出口水温」 Value 値 \"1,5\""},
        // Below its own range (25～37).
        {"UPDATE CalcKeisuu SET Value = 12 WHERE ID = 106", every, 0,
         "「各種計算係数」 機器容量計算 冷却塔出口水温 の「設定値」",
         "マスター CalcKeisuu (ID 106) 「機器容量計算 冷却塔出口水温」 Value 値 \"12\""},
        // An input cleared where the kind uses that energy: the air handlers'
        // fans, the chilled-water pumps' motors, the chiller's cooling input.
        // (The largest models, which the office does not use, keep theirs.)
        {"UPDATE BuzaiKikaku SET EnergySyouhiryou13 = NULL WHERE BuzaiIDL = 301 AND KikakuID < 8",
         Capacity | Initial | running, each, "「部材規格」 空調機 No.", ") 「空調機」 EnergySyouhiryou13 値 Null"},
        {"UPDATE BuzaiKikaku SET EnergySyouhiryou13 = NULL WHERE BuzaiIDL = 211 AND KikakuID < 45", Initial | running,
         each, "「部材規格」 冷温水ポンプ No.", ") 「冷温水ポンプ」 EnergySyouhiryou13 値 Null"},
        // Every model's cleared: the kind has no electricity figure left, and
        // the runs that list and charge the units name what they are charged.
        {"UPDATE BuzaiKikaku SET EnergySyouhiryou11 = NULL, EnergySyouhiryou12 = NULL, EnergySyouhiryou13 = NULL "
         "WHERE BuzaiIDL = 301",
         Initial | running, each, "「部材規格」 空調機 No.", ") 「空調機」 EnergySyouhiryou13 値 Null"},
        {"UPDATE BuzaiKikaku SET EnergySyouhiryou11 = NULL WHERE BuzaiIDL = 111 AND KikakuID = 3",
         Capacity | Initial | running, each, std::string(chiller) + "「電気消費量 (冷房熱源)」",
         "BuzaiIDL 111, KikakuID 3) 「空冷ヒートポンプチラー」 EnergySyouhiryou11 値 Null"},
        // The energies the kind uses none of read as 0 when blank.
        {"UPDATE BuzaiKikaku SET EnergySyouhiryou21 = NULL, EnergySyouhiryou22 = NULL, EnergySyouhiryou31 = NULL, "
         "EnergySyouhiryou32 = NULL WHERE BuzaiIDL IN (111, 211, 301)",
         0, 0, "", ""},
        // Models nobody chose: the chiller of 355 kW, the largest air handler and pump.
        {"UPDATE BuzaiKikaku SET Tanka1 = NULL, Tanka2 = 'x', TeikakuSyuturyoku = NULL, EnergySyouhiryou11 = 'x', "
         "EnergySyouhiryou12 = -1 WHERE BuzaiIDL = 111 AND KikakuID = 6",
         0, 0, "", ""},
        {"UPDATE BuzaiKikaku SET Tanka1 = NULL, EnergySyouhiryou13 = NULL WHERE (BuzaiIDL = 301 AND KikakuID = 8) OR "
         "(BuzaiIDL = 211 AND KikakuID = 45)",
         0, 0, "", ""},
        // A capacity figure in an exponent form is no catalogue figure.
        {"UPDATE BuzaiKikaku SET Kikaku1 = ' 1e2' WHERE BuzaiIDL = 111 AND KikakuID = 3", Capacity | Initial | running,
         each, std::string(chiller) + "「規格の 1 列目」",
         "BuzaiIDL 111, KikakuID 3) 「空冷ヒートポンプチラー」 Kikaku1 値 \" 1e2\""},
        // A characteristic giving the chiller a negative capacity at the design
        // outdoor temperature; one no unit of the project has stops nothing.
        {"UPDATE NouryokuTokusei SET ReibouNouryoku1 = -5 WHERE NouryokuTokuseiID = 1", Capacity, each, noWindow,
         "マスター NouryokuTokusei (NouryokuTokuseiID 1) ReibouNouryoku1～3 値 能力比 -"},
        {"UPDATE NouryokuTokusei SET ReibouNouryoku1 = -5, DanbouNyuuryokuhi3 = 'x' WHERE NouryokuTokuseiID = 3", 0, 0,
         "", ""},
        // Days of a month past its length; a pattern no room uses stops nothing.
        {"UPDATE Kyuujitu SET KuucyouNissuu1 = 32 WHERE KyuujituID = 1", running, 0, noWindow,
         "マスター Kyuujitu (KyuujituID 1) KuucyouNissuu1 値 \"32\""},
        {"UPDATE Kyuujitu SET KuucyouNissuu2 = 30 WHERE KyuujituID = 1", running, 0, noWindow,
         "マスター Kyuujitu (KyuujituID 1) KuucyouNissuu2 値 \"30\""},
        {"UPDATE Kyuujitu SET KuucyouNissuu1 = 40, KuucyouNissuu7 = NULL WHERE KyuujituID = 5", 0, 0, "", ""},
    };
    const std::string master = ReadFile(MasterPath());
    for (unsigned run : {HeatLoad, Capacity, Initial, Annual, FullLoadHours}) ASSERT_TRUE(RunThroughFrame(run)) << run;
    const auto results = vrktest::WorkFolderBytes();
    for (const auto& c : cases) {
        if (c.runs == 0) {
            // Read as the Parts allow: every run completes with the figures it gave before.
            SCOPED_TRACE(c.sql);
            WriteFile(MasterPath(), master);
            Sql(c.sql);
            for (unsigned run : {HeatLoad, Capacity, Initial, Annual, FullLoadHours}) EXPECT_TRUE(RunThroughFrame(run));
            EXPECT_EQ(vrktest::ChangedWorkFiles(results, vrktest::WorkFolderBytes()), std::vector<std::string>{});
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
            prompts.AnswerMsgBox(kBadMasterValue, vb::vbOK);
            EXPECT_FALSE(RunThroughFrame(run));
            ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
            const std::string shown = prompts.ShownPrompts()[0].prompt;
            // The user's words lead: the window, the row and the column where the value is mended.
            EXPECT_EQ(shown.rfind(std::string(kBadMasterValue) + "\n" + c.words, 0), 0u) << shown;
            EXPECT_NE(shown.find(std::string("\n") + (c.planned & run ? "プラン1 ﾒｲﾝ " : "マスター ")), std::string::npos)
                << shown;
            EXPECT_NE(shown.find(c.named), std::string::npos) << shown;
            EXPECT_EQ(vrktest::ChangedWorkFiles(before, vrktest::WorkFolderBytes()), std::vector<std::string>{})
                << "nothing committed, no temporary left";
        }
    }
    // The master mended: every run commits again, with the figures it gave before to the yen.
    WriteFile(MasterPath(), master);
    for (unsigned run : {HeatLoad, Capacity, Initial, Annual, FullLoadHours}) EXPECT_TRUE(RunThroughFrame(run)) << run;
    EXPECT_EQ(vrktest::ChangedWorkFiles(results, vrktest::WorkFolderBytes()), std::vector<std::string>{});
}

}  // namespace
