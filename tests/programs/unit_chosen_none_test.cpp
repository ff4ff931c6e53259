// A main unit chosen as "(なし)" in F15 or F16, as a user chooses it, on
// plans with and without storage: F15's total row shows that no capacity
// meets the load and the page drops the tank's note (nothing charges the
// tank); the estimate (D21) names the unit with the window that mends it and
// prices nothing that only that unit needs (its towers, their water, its
// tank and storage pumps), saying so; the running cost (D23) names it too;
// both status lines say the run is not complete.
#include "base/ByteLength.h"
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/capacity/frmKuuchoukiNouryokuSettei.h"
#include "calc/capacity/frmNetugenYouryouSettei.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/records/CostResultRecords.h"
#include "core/records/LoadResultRecords.h"
#include "core/records/SystemRecords.h"
#include "cost/initial/frmCalcInitialCost.h"
#include "cost/running/frmCalcRunningCost.h"
#include "platform/qt/vaSpread.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/RunEngine.h"
#include "tests/support/SampleTariffs.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QComboBox>
#include <QLabel>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

struct NoneCase {
    const char* name;
    std::function<void(vrktest::ProjectBuilder&)> build;
    int plans, plan;
    bool airSide;        // the unit is F16's (the first air handler), else F15's main cooling unit
    const char* unit;    // the line D21 and D23 name
    bool storage;        // the plan has a tank
    bool stores;         // which the unit leaves something to store
    std::vector<std::string> withUnit;  // lines priced with the unit, none without it
    std::vector<std::string> never;     // lines priced neither with it nor without it
    // The system's only heat source: without it the system has no plant and
    // nothing of it is priced, which the estimate says.
    bool wholeSystem = false;
};

class UnitChosenNoneTest : public vrktest::ProjectFixture, public ::testing::WithParamInterface<NoneCase> {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        GetParam().build(Build());
        Build().KoujiKakeritu({100, 100, 100, 100, 100, 100, 100, 100, 100, 100});
        vrktest::AnnualMethodOnSampleContracts(Build(), GetParam().plans);
        ScriptedMessages anyPrompt([](const std::string&) {});
        clsCalcNetuFuka loads;
        ASSERT_TRUE(vrktest::RunAndCommit(loads));
        clsCalcKikiYouryou capacity;
        ASSERT_TRUE(vrktest::RunAndCommit(capacity));
    }

    // The categories priced on the plan's estimate, by line name.
    std::set<std::string> PricedLines() const
    {
        std::set<std::string> names;
        const std::string file = "INITIAL.WK" + std::to_string(GetParam().plan);
        for (int type = 1; type <= CostResultRecords::KoujiTypes; ++type)
            for (int system = 1; system <= 2; ++system)
                for (int line = 0; line < CostResultRecords::UchiwakeLines; ++line) {
                    const auto r = Read<InitialUchiwakeRecord>(file, CostResultRecords::InitialUchiwake(type, system, line));
                    if (r.Suuryou.Value() > 0) names.insert(Trim(r.BunruiName.Text()));
                }
        return names;
    }
};

TEST_P(UnitChosenNoneTest, IsNamedByBothRunsAndNothingOnlyItNeedsIsPriced)
{
    const NoneCase& c = GetParam();
    {
        ScriptedPrompts none;
        // Before: what the unit takes with it is priced.
        frmCalcInitialCost w;
        ShowWindow(&w);
        ScriptedMessages anyBox([](const std::string&) {});
        ASSERT_TRUE(w.cmdKeisanDo_Click());
        EXPECT_TRUE(CloseWindow(&w));
    }
    const std::set<std::string> before = PricedLines();
    for (const std::string& name : c.withUnit) EXPECT_EQ(before.count(name), 1u) << name << " priced with the unit";
    for (const std::string& name : c.never) EXPECT_EQ(before.count(name), 0u) << name;

    // The user chooses "(なし)" on the unit's row and closes the window.
    {
        ScriptedPrompts none;
        std::unique_ptr<frmKikiYouryou> window;
        if (c.airSide)
            window = std::make_unique<frmKuuchoukiNouryokuSettei>();
        else
            window = std::make_unique<frmNetugenYouryouSettei>();
        ShowWindow(window.get());
        window->cmbPlan->setCurrentIndex(c.plan - 1);
        emit window->cmbPlan->activated(c.plan - 1);
        ProcessEvents();
        vaSpread* g = window->Grid();
        ASSERT_GT(g->ComboCurSel(3, 1), 0);
        const bool note = window->Note()->isVisible();
        EXPECT_EQ(note, c.stores) << "the note says what the tank stores";
        PickComboEntry(g, 3, 1, 0);
        const int total = window->Page().RowCount() + 1;
        EXPECT_EQ(g->GetText(5, total), "0") << "no unit, not a column that does not apply";
        EXPECT_EQ(g->GetText(6, total), "0.00");
        EXPECT_NE(g->GetText(7, total), std::string(kNotApplicable));
        EXPECT_FALSE(window->Note()->isVisible()) << "nothing charges the tank";
        EXPECT_TRUE(CloseWindow(window.get()));
    }

    // D21: the unit named with the window to mend it; what it needs not priced.
    {
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox(std::string("プラン") + std::to_string(c.plan) + " ﾒｲﾝ " + c.unit +
                                 " 機種が (なし) のため計上していません。" +
                                 (c.airSide ? "「空調機能力」" : "「熱源機器容量」") + "の画面で機種を選んでください。",
                             vb::vbOK);
        frmCalcInitialCost w;
        ShowWindow(&w);
        ASSERT_TRUE(w.cmdKeisanDo_Click());
        ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
        const std::string said = prompts.ShownPrompts()[0].prompt;
        if (c.wholeSystem) {
            EXPECT_NE(said.find("台数が 0 のため、このシステムの空調機・ダクト・送風機などは計上されていません"),
                      std::string::npos)
                << said;
        }
        if (!c.airSide) {
            EXPECT_NE(said.find(std::string("冷房の熱源機器が計上されていないため、冷却塔・冷却水ポンプ") +
                                (c.storage ? "・蓄熱槽・蓄熱ポンプ" : "") + "も計上されていません"),
                      std::string::npos)
                << said;
        }
        ASSERT_FALSE(prompts.StatusMessages().empty());
        EXPECT_NE(prompts.StatusMessages().back().text.find("見積は不完全です。"), std::string::npos);
        EXPECT_TRUE(CloseWindow(&w));
    }
    const std::set<std::string> after = PricedLines();
    for (const std::string& name : c.withUnit) EXPECT_EQ(after.count(name), 0u) << name;
    for (const std::string& name : c.never) EXPECT_EQ(after.count(name), 0u) << name;
    // Nothing else moves out of the estimate but what the system's notice names.
    for (const std::string& name : before) {
        if (c.wholeSystem) break;
        if (std::find(c.withUnit.begin(), c.withUnit.end(), name) != c.withUnit.end()) continue;
        EXPECT_EQ(after.count(name), 1u) << name;
    }
    if (c.storage && !c.airSide) {
        EXPECT_EQ(Read<NetuyouChikunetuRecord>("NETUYOU.WK" + std::to_string(c.plan), 1).ChikunetusouYouryou.Int(), 0);
    }

    // D23: named too, and not called complete.
    {
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox(std::string("プラン") + std::to_string(c.plan) + " ﾒｲﾝ " + c.unit +
                                 " 機種が (なし) のため計上していません。",
                             vb::vbOK);
        frmCalcRunningCost w;
        ShowWindow(&w);
        ASSERT_TRUE(w.cmdKeisanDo_Click());
        ASSERT_FALSE(prompts.StatusMessages().empty());
        EXPECT_NE(prompts.StatusMessages().back().text.find("は完了しましたが、ランニングコストは不完全です。"),
                  std::string::npos)
            << prompts.StatusMessages().back().text;
        EXPECT_TRUE(CloseWindow(&w));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Plans, UnitChosenNoneTest,
    ::testing::Values(
        // The Naha clinic's chiller beside an ice tank it leaves nothing to
        // store, with its tower and their water; chosen as none, the tank
        // (which nothing charges) is priced no more than before.
        NoneCase{"NahaIceStorageChiller", [](vrktest::ProjectBuilder& b) { b.NahaClinicProject(); }, 2, 2, false,
                 "水冷チラー", true, false,
                 {"水冷チラー", "開放式冷却塔", "冷却水ポンプ", "冷却水配管", "冷水ポンプ", "冷水配管", "防振架台"},
                 {"氷蓄熱槽", "蓄熱槽冷水ポンプ", "冷水ポンプ(蓄熱)"}},
        NoneCase{"NahaChiller", [](vrktest::ProjectBuilder& b) { b.NahaClinicProject(); }, 2, 1, false, "水冷チラー",
                 false, false,
                 {"水冷チラー", "開放式冷却塔", "冷却水ポンプ", "冷却水配管", "冷水ポンプ", "冷水配管", "防振架台"}, {}},
        // The Sendai school's chiller beside a tank that stores: the tank,
        // its pumps and the chiller's own pump go with it.
        NoneCase{"SendaiStoringTank", [](vrktest::ProjectBuilder& b) { b.SendaiSchoolProject(); }, 2, 2, false,
                 "水冷チラー", true, true,
                 {"水冷チラー", "開放式冷却塔", "冷却水ポンプ", "冷却水配管", "氷蓄熱槽", "蓄熱槽冷水ポンプ", "冷水ポンプ",
                  "冷水ポンプ(蓄熱)", "冷水配管", "防振架台"},
                 {}},
        // The gas absorber of the five-storey office in Naha, the plan's only
        // heat source: named, its tower and their water not priced, and the
        // system without a plant said so.
        NoneCase{"NahaOfficeAbsorber",
                 [](vrktest::ProjectBuilder& b) {
                     b.FiveStoreyOfficeProject().Site(7, 1);
                     // Plan 3's multi-split units under the class the master gives them.
                     NetugenSystemRecord multi = b.Read<NetugenSystemRecord>("SYSTEM.WK3", SystemRecords::NetugenMain);
                     multi.NetugenSystemKubunID.SetInt(5);
                     b.NetugenSystem(3, SystemRecords::NetugenMain, multi);
                 },
                 3, 2, false,
                 "吸収式冷温水機(ガス)", false, false, {"吸収式冷温水機(ガス)", "開放式冷却塔", "冷却水ポンプ"}, {}, true},
        // The Naha clinic's air handler: named; the plant stays priced.
        NoneCase{"NahaAirHandler", [](vrktest::ProjectBuilder& b) { b.NahaClinicProject(); }, 2, 1, true,
                 "空調機 1F 系統1", false, false, {"空調機"}, {}}),
    [](const ::testing::TestParamInfo<NoneCase>& info) { return std::string(info.param.name); });

}  // namespace
