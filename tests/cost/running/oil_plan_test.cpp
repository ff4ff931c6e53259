// A project that burns oil: the Sapporo clinic, plan 1 heated by a gas-fired
// steam boiler and plan 2 by an oil-fired one, run to its running cost by
// the annual method on the sample tariffs. A choice the run needs and does
// not have, and an oil calorific value so small that the year's oil is
// charged past its field, are refused by name with nothing written; the
// step the refusal names, taken, gives the running cost as before.
#include "base/ByteLength.h"
#include "core/records/CostResultRecords.h"
#include "core/records/SettingsRecords.h"
#include "cost/running/clsCalcRunningCost.h"
#include "platform/ScriptedMessages.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/RunEngine.h"
#include "tests/support/RunToEstimate.h"
#include "tests/support/SampleTariffs.h"
#include "tests/support/WorkFolderBytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

namespace CR = CostResultRecords;
namespace R = EnergyRyoRecords;

class OilPlanTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        Build().SapporoClinicGasAndOilProject();
        ASSERT_TRUE(vrktest::RunToTheEstimate());
        vrktest::AnnualMethodOnSampleContracts(Build(), 2);
        std::string error;
        ASSERT_TRUE(Run(error)) << error;
        charged = vrktest::WorkFolderBytes();
    }

    // The run; what ended it, as returned or shown.
    static bool Run(std::string& error)
    {
        ScriptedMessages said([](const std::string&) {});
        clsCalcRunningCost engine;
        const bool ok = vrktest::RunAndCommit(engine, error);
        for (const auto& s : said.ShownPrompts()) error += s.prompt;
        return ok;
    }

    std::map<std::string, std::string> charged;  // the work folder after the first run
};

TEST_F(OilPlanTest, MissingChoicesAndAnOilCalorificValueChargedPastItsFieldAreRefusedByName)
{
    const EnergyNenkanRecord year1 = Read<EnergyNenkanRecord>("ENERGY.WK1", CR::EnergyNenkan(0));
    const EnergyNenkanRecord year2 = Read<EnergyNenkanRecord>("ENERGY.WK2", CR::EnergyNenkan(0));
    ASSERT_GT(year1.GasShiyouryouGoukei.Value(), 0);
    ASSERT_EQ(year1.AburaShiyouryou.Value(), 0);
    ASSERT_GT(year2.AburaShiyouryou.Value(), 0);
    ASSERT_EQ(year2.GasShiyouryouGoukei.Value(), 0);

    // 灯油 at 110 yen/L: 37 MJ/L scaled down so that the year's oil comes
    // to about 95,000,000 L, which its 8-digit field holds, charged about
    // 10,450,000,000 yen, which the 10-digit charge does not.
    const AburaRyoukinRecord kerosene = Read<AburaRyoukinRecord>("ENERGYRY.WK$", R::AburaFirst);
    ASSERT_EQ(Trim(kerosene.Hatuneturyou.Text()), "37");
    ASSERT_EQ(Trim(kerosene.Tanka.Text()), "110");
    char tiny[16];
    std::snprintf(tiny, sizeof tiny, "%.4f", 37 * year2.AburaShiyouryou.Value() / 95e6);
    const double litres = year2.AburaShiyouryou.Value() * 37 / std::stod(tiny);
    ASSERT_GT(litres * 110, 1e10);
    ASSERT_LT(litres, 99.5e6);
    auto calorific = [](const std::string& text) {
        AburaRyoukinRecord r = vrktest::ProjectBuilder::Read<AburaRyoukinRecord>("ENERGYRY.WK$", R::AburaFirst);
        r.Hatuneturyou.SetText(std::string(6 - text.size(), ' ') + text);
        vrktest::ProjectBuilder::Write("ENERGYRY.WK$", R::AburaFirst, r);
    };

    struct Case {
        const char* what;
        std::function<void(vrktest::ProjectBuilder&)> spoil, cure;
        std::string refusal;
    };
    const std::vector<Case> cases = {
        {"no oil kind", [](vrktest::ProjectBuilder& b) { b.CostJyouken(1, 1, 1, 0, 2); },
         [](vrktest::ProjectBuilder& b) { b.CostJyouken(1, 1, 1, 1, 2); },
         "プラン2 メイン: 油の種類が選ばれていません。\r\n「ランニングコスト計算」の「供給区分」の「油」で選んでから、計算してください。"},
        {"no gas supplier", [](vrktest::ProjectBuilder& b) { b.CostJyouken(1, 0, 0, 1, 2); },
         [](vrktest::ProjectBuilder& b) { b.CostJyouken(1, 1, 1, 1, 2); },
         "プラン1 メイン: ガス会社が選ばれていません。\r\n「ランニングコスト計算」の「供給区分」の「ガス (ガス会社)」と「ガス (地区)」で選んでから、計算してください。"},
        {"oil charged past its field", [&](vrktest::ProjectBuilder&) { calorific(tiny); },
         [&](vrktest::ProjectBuilder&) { calorific("37"); },
         std::string("料金単価の値が空欄か不正です。\r\nプラン2 メイン: 発熱量 (灯油) 値 \"") + tiny + "\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil(Build());
        const auto before = vrktest::WorkFolderBytes();
        std::string error;
        EXPECT_FALSE(Run(error));
        EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
        EXPECT_EQ(vrktest::ChangedWorkFiles(before, vrktest::WorkFolderBytes()), std::vector<std::string>{});
        c.cure(Build());
        EXPECT_TRUE(Run(error)) << error;
        EXPECT_EQ(vrktest::ChangedWorkFiles(charged, vrktest::WorkFolderBytes()), std::vector<std::string>{});
    }
}

}  // namespace
