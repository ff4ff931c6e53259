// A heat-source change that leaves a stored steam source impossible, as a
// user meets it on the Sapporo clinic: in 空調システム (F03) the plan's
// humidifiers are set to 蒸気式 on the main's steam (its gas steam boiler);
// in 熱源システム (F02) the main then becomes a gas absorption
// chiller-heater, which makes no steam. F02's close names the source with
// the window to open and leaves 空調システム undone; F03 no longer offers
// the source, shows it as stored and is not complete until the user picks
// there; that step taken, the estimate (D21) and the running cost (D23) run
// with the humidifiers on a generator of their own. Every box answered by
// Enter.
#include "base/ByteLength.h"
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/HumidifierMethods.h"
#include "core/StageSteps.h"
#include "core/records/CostResultRecords.h"
#include "core/records/SystemRecords.h"
#include "cost/initial/frmCalcInitialCost.h"
#include "cost/running/frmCalcRunningCost.h"
#include "design/systems/SenteiCellOps.h"
#include "design/systems/frmKuuchouHoushikiSettei.h"
#include "design/systems/frmSystemSentei.h"
#include "platform/ScriptedMessages.h"
#include "platform/qt/vaSpread.h"
#include "shell/modMenuRule.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/RunEngine.h"
#include "tests/support/SampleTariffs.h"
#include "tests/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

using K = KuuchouHoushikiModel;

class SteamSourceChangeTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        App().PictureDir = std::string(VRK_BINARY_DIR) + "/bin/";
        Build().SapporoClinicProject();
        vrktest::AnnualMethodOnSampleContracts(Build(), 1);
    }

    // The boxes a window said while `step` ran, each answered by Enter.
    static std::vector<std::string> Said(const std::function<void()>& step)
    {
        ScriptedMessages enter([](const std::string&) {});
        step();
        std::vector<std::string> said;
        for (const auto& p : enter.ShownPrompts()) said.push_back(p.prompt);
        return said;
    }
    static std::string Flags()
    {
        const auto h = Read<BukkenHeaderRecord>("HEADER.WK$", 1);
        std::string s;
        for (int i = 0; i < BukkenHeaderRecord::StageCount; ++i) s += h.StageFlag(i).Text();
        return s;
    }
    // The names F03's steam-source list offers for plan 1.
    static std::vector<std::string> Offered(frmKuuchouHoushikiSettei& w)
    {
        std::vector<std::string> names;
        for (const std::string& e : w.Model().Cell(1, K::kHumidifierSourceRow).entries) names.push_back(Trim(LeftB(e, 50)));
        return names;
    }
};

TEST_F(SteamSourceChangeTest, IsNamedAtTheHeatSourcesCloseNotOfferedAfterAndTheRunsGoOnceTheUserChose)
{
    // F03: 蒸気式 on the main's steam.
    Said([] {
        frmKuuchouHoushikiSettei w;
        ShowWindow(&w);
        PickComboEntry(w.ssKuuchouHoushiki, 1, K::kHumidifierRow,
                       IndexOfCode(w.Model().Cell(1, K::kHumidifierRow), kashituki::kJouki));
        PickComboEntry(w.ssKuuchouHoushiki, 1, K::kHumidifierSourceRow,
                       IndexOfCode(w.Model().Cell(1, K::kHumidifierSourceRow), kashituki::kMainSteam));
        ASSERT_TRUE(CloseWindow(&w));
    });
    ASSERT_EQ(Read<KuucyouSystemRecord>("SYSTEM.WK1", 3).KashitukiNetugen.Int(), kashituki::kMainSteam);
    ASSERT_EQ(Flags().substr(0, 3), "111");

    // F02: the main made a gas absorption chiller-heater (3, 2, 3, 2).
    const std::vector<std::string> atClose = Said([] {
        frmSystemSentei w;
        ShowWindow(&w);
        for (const auto& [row, code] : std::vector<std::pair<int, int>>{{1, 3}, {2, 2}, {4, 3}, {5, 2}}) {
            const int at = IndexOfCode(w.Model().Cell(1, row), code);
            ASSERT_GE(at, 0) << row;
            if (at != w.Model().Cell(1, row).selection) PickComboEntry(w.ssSystem, 1, row, at);
        }
        ASSERT_TRUE(CloseWindow(&w));
    });
    // The humidifier's source first, then the machines the plan stored named with what replaced them.
    ASSERT_EQ(atClose.size(), 2u);
    EXPECT_EQ(atClose[1].rfind("熱源を変えたため、次の機器と設定は元のままではありません。", 0), 0u) << atClose[1];
    EXPECT_EQ(atClose[0],
              "熱源を変えたため、空調システムで選ばれている次の設定が使えなくなりました。\r\n"
              "    プラン1: 加湿器の加湿熱源「メイン温熱源を利用」は、メインの温熱源が蒸気ボイラでないため使えません。\r\n\r\n"
              "「空調システム」を開いて加湿熱源を選び直してください。選び直すまで「空調システム」は完了していないものとなり、"
              "「各階平面図」から先へは進めません。");
    EXPECT_EQ(Flags()[2], '0') << "空調システム left undone";
    const std::array<bool, kWorkItemCount> menu = EvaluateMenuRule(true, Flags(), true);
    EXPECT_TRUE(menu[std::size_t(FindWorkItem("F03"))]);
    EXPECT_FALSE(menu[std::size_t(FindWorkItem("F04"))]);
    EXPECT_FALSE(menu[std::size_t(FindWorkItem("D21"))]);
    EXPECT_FALSE(menu[std::size_t(FindWorkItem("D23"))]);

    // F03 as the user opens it: the source shown as stored, not offered; closed
    // so, it asks, and Enter keeps it open.
    const std::vector<std::string> inF03 = Said([] {
        frmKuuchouHoushikiSettei w;
        ShowWindow(&w);
        EXPECT_EQ(Offered(w), std::vector<std::string>{"単独設置"});
        EXPECT_EQ(w.ssKuuchouHoushiki->GetText(1, K::kHumidifierSourceRow), "メイン温熱源を利用");
        EXPECT_EQ(w.ssKuuchouHoushiki->ComboCurSel(1, K::kHumidifierSourceRow), -1);
        EXPECT_FALSE(CloseWindow(&w));
        EXPECT_TRUE(w.isVisible());
        // The step: 単独設置 picked.
        PickComboEntry(w.ssKuuchouHoushiki, 1, K::kHumidifierSourceRow, 0);
        EXPECT_TRUE(CloseWindow(&w));
    });
    ASSERT_EQ(inF03.size(), 2u);
    EXPECT_EQ(inF03[0], "プラン1: 加湿器の加湿熱源「メイン温熱源を利用」は、メインの温熱源が蒸気ボイラでないため"
                        "使えません。加湿熱源を選び直してください (選び直すまで「空調システム」は完了しません)。");
    EXPECT_EQ(inF03[1], "確定できないデータがあります。\r\n再編集せずに終了しますか?");
    EXPECT_EQ(Read<KuucyouSystemRecord>("SYSTEM.WK1", 3).KashitukiNetugen.Int(), kashituki::kOwnSteam);
    EXPECT_EQ(Flags()[2], '1');

    // The runs on: heat loads and capacities, then D21 and D23 in their windows.
    {
        ScriptedMessages any([](const std::string&) {});
        clsCalcNetuFuka loads;
        ASSERT_TRUE(vrktest::RunAndCommit(loads));
        clsCalcKikiYouryou capacity;
        ASSERT_TRUE(vrktest::RunAndCommit(capacity));
    }
    const std::vector<std::string> inD21 = Said([] {
        frmCalcInitialCost w;
        ShowWindow(&w);
        EXPECT_TRUE(w.cmdKeisanDo_Click());
        EXPECT_TRUE(CloseWindow(&w));
    });
    for (const std::string& s : inD21) EXPECT_EQ(s.find("加湿熱源"), std::string::npos) << s;
    std::vector<std::string> lines;
    for (int k = 0; k < CostResultRecords::UchiwakeLines; ++k) {
        const auto r = Read<InitialUchiwakeRecord>("INITIAL.WK1", CostResultRecords::InitialUchiwake(1, 1, k));
        if (r.BunruiName.IsBlank()) break;
        lines.push_back(Trim(r.BunruiName.Text()));
    }
    EXPECT_NE(std::find(lines.begin(), lines.end(), "加湿用蒸気ボイラ(ガス)"), lines.end()) << "the generator priced";
    const std::vector<std::string> inD23 = Said([] {
        frmCalcRunningCost w;
        ShowWindow(&w);
        EXPECT_TRUE(w.cmdKeisanDo_Click());
        EXPECT_TRUE(CloseWindow(&w));
    });
    for (const std::string& s : inD23) EXPECT_EQ(s.find("加湿熱源"), std::string::npos) << s;
    EXPECT_GT(Read<SougouPRecord>("SOUGOUP.WK1", 1).EnergyHi.Value(), 0);
}

}  // namespace
