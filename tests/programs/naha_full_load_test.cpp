// An office in Naha of building use 事務所 on three plants, plan 2
// water-source heat pumps on a loop (NahaOfficeProject), run from the runs'
// own windows in the user's order by both methods. By the annual loads no
// month of Naha heats the loop: its boiler is charged no fuel, and no place
// says its fuel is larger than it should be. By full-load hours every plan
// runs the 事務所 hours of the master (heating in winter, no cooling from
// December to February, as anywhere): D23, F24, F26, every
// page and export that says the method's limits says that its hours are the
// building use's, the same in every region, and where they are set (D23
// says so beside the method while it is chosen). The exports are kept as
// golden files.
#include "core/UnchargedModeLoads.h"
#include "cost/compare/frmHikakuhyou.h"
#include "cost/running/frmCalcRunningCost.h"
#include "tests/support/Golden.h"
#include "tests/support/MainProgramFixture.h"
#include "tests/support/RunningCostPlaces.h"
#include "tests/support/SampleTariffs.h"

#include <QLabel>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// What the method's words say of its hours, as the user reads them.
const char* const kHoursWords[] = {"全負荷相当運転時間は建物用途ごとの値", "地区や気候によらず同じ",
                                   "「全負荷相当運転時間...」で設定します"};

class NahaFullLoadTest : public vrktest::MainProgramFixture {
protected:
    static std::string Bytes(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

}  // namespace

TEST_F(NahaFullLoadTest, TheFullLoadMethodsHoursAreSaidWhereverItsLimitsAre)
{
    Build().NahaOfficeProject();
    vrktest::AnnualMethodOnSampleContracts(Build(), 3);
    // The use's hours as choosing 事務所 in 建物概要 writes them.
    Build().CostHouhou(1, vrktest::kOfficeZenfukaHours);
    OpenBuiltProject("naha-office.vrk");

    // By the annual loads: the loop never lacks heat in Naha.
    RunToTheRunningCost(1);
    KeepWorkFolder("VRK_NAHA_RUNS", "annual");
    {
        // A new project's comparison items, as F26 offers them the first time it opens.
        ScriptedMessages said([](const std::string&) {});
        said.AnswerMsgBox("マスターのシステム比較項目を見出しとして入れますか", vb::vbYes);
        frmHikakuhyou f26;
        ShowWindow(&f26);
        CloseWindow(&f26);
    }
    const RunningCostRemarks annual = ReadRunningCostRemarks(2);
    ASSERT_TRUE(annual.Loop[0]);
    EXPECT_FALSE(annual.LoopHeaterLeftOut[0]);
    EXPECT_EQ(annual.LoopBoilerFuel[0], 0);
    for (const auto& [where, text] : vrktest::RunningCostPlaces((Root() / "out-annual").string())) {
        SCOPED_TRACE(where);
        EXPECT_EQ(text.find("ボイラーの燃料と冷却塔の値はその分大きめ"), std::string::npos) << text;
        if (text.find("水熱源ヒートポンプ方式の熱源水") != std::string::npos) {
            EXPECT_NE(text.find("ボイラーの燃料は計上していません"), std::string::npos) << text;
        }
    }

    // By full-load hours: the 事務所 hours, said wherever the method's limits are.
    RunToTheRunningCost(2);
    KeepWorkFolder("VRK_NAHA_RUNS", "full-load");
    ASSERT_EQ(ReadRunningCostRemarks(1).Method, 2);
    {
        // D23 after the run, the method still chosen.
        ScriptedMessages quiet([](const std::string&) {});
        frmCalcRunningCost d23;
        ShowWindow(&d23);
        ASSERT_TRUE(d23.optEnergyCostCalcType[1]->isChecked());
        EXPECT_TRUE(d23.lblZenfukaHours->isVisible());
        const std::string shown = d23.lblZenfukaHours->text().toStdString();
        for (const char* words : kHoursWords) EXPECT_NE(shown.find(words), std::string::npos) << words << "\n" << shown;
        d23.optEnergyCostCalcType[0]->click();
        EXPECT_FALSE(d23.lblZenfukaHours->isVisible()) << "said of the other method";
        d23.optEnergyCostCalcType[1]->click();
        CloseWindow(&d23);
    }
    int places = 0;
    for (const auto& [where, text] : vrktest::RunningCostPlaces((Root() / "out").string())) {
        SCOPED_TRACE(where);
        if (text.find("全負荷相当運転時間法によります") == std::string::npos) continue;
        ++places;
        for (const char* words : kHoursWords) EXPECT_NE(text.find(words), std::string::npos) << words << "\n" << text;
    }
    // F24 plan by plan and monthly, F26, the pages and the exports.
    EXPECT_GE(places, 14);

    // The exports whole, as written.
    PrintChoices choices;
    choices.Plans[0] = choices.Plans[1] = {1, 1, 1};
    for (int kind : {6, 7, 8}) {
        const std::filesystem::path folder = Root() / ("export-" + std::to_string(kind));
        std::filesystem::create_directories(folder);
        std::unique_ptr<ReportTextOut> out = CreateTextOutKind(kind);
        ScriptedProgress progress;
        ASSERT_TRUE(out->OutputText(progress, folder.string() + "/", choices)) << kind;
        for (const auto& file : std::filesystem::directory_iterator(folder)) {
            const std::string bytes = Bytes(file.path());
            const std::string golden = std::string(VRK_SOURCE_DIR) + "/tests/programs/golden/naha_full_load_" +
                                       std::to_string(kind) + ".txt";
            EXPECT_EQ(bytes, vrktest::GoldenBytes(golden, bytes)) << golden;
        }
    }
    ASSERT_TRUE(main->CloseBukkenFile());
}
