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
    // 000100 the main air-cooled heat-pump chiller (kind 111, model 3 chosen, characteristic 1).
    const struct {
        const char* sql;
        unsigned runs;
        unsigned planned;   // the runs that name it with "プラン1 ﾒｲﾝ" (they read it for the system)
        const char* named;  // table, key, field and value
    } cases[] = {
        {"UPDATE BuzaiBunrui SET KoujiID = NULL WHERE BunruiCode = '000100'", Initial, each,
         "マスター BuzaiBunrui (BunruiCode 000100) KoujiID 値 Null"},
        {"UPDATE BuzaiBunrui SET KoujiID = '機器' WHERE BunruiCode = '000100'", Initial, each,
         "マスター BuzaiBunrui (BunruiCode 000100) KoujiID 値 \"機器\""},
        {"UPDATE BuzaiBunrui SET ReiDanKubunID = NULL WHERE BunruiCode = '000100'", Capacity | Initial | running, each,
         "マスター BuzaiBunrui (BunruiCode 000100) ReiDanKubunID 値 Null"},
        {"UPDATE BuzaiBunrui SET ReiDanKubunID = 'x' WHERE BunruiCode = '000100'", Capacity | Initial | running, each,
         "マスター BuzaiBunrui (BunruiCode 000100) ReiDanKubunID 値 \"x\""},
        {"UPDATE Buzai SET KoushinNensuu = NULL WHERE BuzaiIDL = 111", Initial, each,
         "マスター Buzai (BunruiCode 000100, BuzaiIDL 111) KoushinNensuu 値 Null"},
        {"UPDATE Buzai SET KoushinNensuu = '１５' WHERE BuzaiIDL = 111", Initial, each,
         "マスター Buzai (BunruiCode 000100, BuzaiIDL 111) KoushinNensuu 値 \"１５\""},
        {"UPDATE Buzai SET MainEnergyID = NULL WHERE BuzaiIDL = 111", Initial | running, each,
         "マスター Buzai (BunruiCode 000100, BuzaiIDL 111) MainEnergyID 値 Null"},
        {"UPDATE Buzai SET MainEnergyID = 'x' WHERE BuzaiIDL = 111", Initial | running, each,
         "マスター Buzai (BunruiCode 000100, BuzaiIDL 111) MainEnergyID 値 \"x\""},
        {"UPDATE Buzai SET NouryokuTokuseiID = NULL WHERE BuzaiIDL = 111", Capacity | running, each,
         "マスター Buzai (BunruiCode 000100, BuzaiIDL 111) NouryokuTokuseiID 値 Null"},
        {"UPDATE Buzai SET NouryokuTokuseiID = 'x' WHERE BuzaiIDL = 111", Capacity | running, each,
         "マスター Buzai (BunruiCode 000100, BuzaiIDL 111) NouryokuTokuseiID 値 \"x\""},
        {"UPDATE Buzai SET SecchiIchi = NULL WHERE BuzaiIDL = 111", Capacity | Initial, each,
         "マスター Buzai (BunruiCode 000100, BuzaiIDL 111) SecchiIchi 値 Null"},
        {"UPDATE BuzaiKikaku SET Kikaku2 = 'x' WHERE BuzaiIDL = 111 AND KikakuID = 3", Initial | running, each,
         "BuzaiIDL 111, KikakuID 3) Kikaku2 値 \"x\""},
        {"UPDATE BuzaiShiyou SET Header = NULL WHERE BuzaiIDL = 111 AND ShiyouID = 1", Initial, each,
         "マスター BuzaiShiyou (BuzaiIDL 111, ShiyouID 1) Header 値 Null"},
        {"UPDATE BuzaiShiyou SET Format = NULL WHERE BuzaiIDL = 111 AND ShiyouID = 1", Initial, each,
         "マスター BuzaiShiyou (BuzaiIDL 111, ShiyouID 1) Format 値 Null"},
        {"UPDATE BuzaiShiyou SET Space = NULL WHERE BuzaiIDL = 111 AND ShiyouID = 1", Initial, each,
         "マスター BuzaiShiyou (BuzaiIDL 111, ShiyouID 1) Space 値 Null"},
        {"UPDATE NouryokuTokusei SET ReibouNouryoku3 = NULL WHERE NouryokuTokuseiID = 1", Capacity | running, Capacity,
         "マスター NouryokuTokusei (NouryokuTokuseiID 1) ReibouNouryoku3 値 Null"},
        {"UPDATE NouryokuTokusei SET DanbouNyuuryokuhi3 = 'x' WHERE NouryokuTokuseiID = 1", running, 0,
         "マスター NouryokuTokusei (NouryokuTokuseiID 1) DanbouNyuuryokuhi3 値 \"x\""},
        {"UPDATE Kyuujitu SET KuucyouNissuu7 = NULL WHERE KyuujituID = 1", running, 0,
         "マスター Kyuujitu (KyuujituID 1) KuucyouNissuu7 値 Null"},
        {"UPDATE KisyouChikuMeisai SET KisetuID = NULL WHERE Tuki = 8", running, 0, "KisetuID 値 Null"},
        {"UPDATE CalcKeisuu SET Value = NULL WHERE ID = 501", every, 0, "マスター CalcKeisuu (ID 501) Value 値 Null"},
        {"UPDATE CalcKeisuu SET Value = '1,5' WHERE ID = 106", every, 0,
         "マスター CalcKeisuu (ID 106) Value 値 \"1,5\""},
    };
    const std::string master = ReadFile(MasterPath());
    for (const auto& c : cases) {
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
            EXPECT_EQ(
                shown.rfind(std::string(kBadMasterValue) + "\n" + (c.planned & run ? "プラン1 ﾒｲﾝ " : "マスター "), 0),
                0u)
                << shown;
            EXPECT_NE(shown.find(c.named), std::string::npos) << shown;
            EXPECT_EQ(vrktest::ChangedWorkFiles(before, vrktest::WorkFolderBytes()), std::vector<std::string>{})
                << "nothing committed, no temporary left";
        }
    }
    // The master mended: every run commits again.
    WriteFile(MasterPath(), master);
    for (unsigned run : {HeatLoad, Capacity, Initial, Annual, FullLoadHours}) EXPECT_TRUE(RunThroughFrame(run)) << run;
}

}  // namespace
