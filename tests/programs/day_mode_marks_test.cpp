// The users' Niigata office (tests/data/projects/field/niigata-office.vrk):
// six storeys in a cold region on central plants, no room round the clock.
// Opened through the file manager and run from the runs' own windows in the
// user's order by the annual loads, its central plans leave most of the
// year's heating uncharged: a plant runs each day in the mode of its larger
// day sum, and the offices' cooling outweighs their heating on most winter
// days. Each central plan's holder (its plant, with the storeys it serves)
// is worked by hand by reference/day_mode.py from the run's listings (case
// "niigata"); D23's notice says it with the step that fits the cause
// (separate heat sources; no round-the-clock room is the cause here), and
// F24 with its monthly view, F26, the running-cost pages and every export
// of the running cost say the same lines, read from ENERGY. The step taken in F02 for plan 3 (a water
// chiller and a gas steam boiler) leaves none of plan 3's heating
// uncharged, and its marks go with it. The water-source heat pump of plan 2
// is another issue's: its figures are not pinned here.
#include "calc/capacity/frmCalcKikiYouryou.h"
#include "calc/heatload/frmCalcNetuFuka.h"
#include "base/NumberText.h"
#include "core/UnchargedModeLoads.h"
#include "cost/compare/CostViewPanelsQt.h"
#include "cost/compare/frmEnergyHi.h"
#include "cost/compare/frmEnergyMonthly.h"
#include "cost/compare/frmHikakuhyou.h"
#include "cost/initial/frmCalcInitialCost.h"
#include "cost/running/frmCalcRunningCost.h"
#include "design/systems/SystemSenteiModel.h"
#include "tests/support/DayModeReference.h"
#include "tests/support/MainProgramFixture.h"
#include "tests/support/RunningCostPlaces.h"
#include "tests/support/WindowDriver.h"
#include "tests/support/WindowRuns.h"

#include <QComboBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class DayModeMarksTest : public vrktest::MainProgramFixture {
protected:
    std::string Said() { return said_.Take(); }
    static bool RunFrom(const std::function<frmCalcWindow*()>& make, bool annual = false)
    {
        return vrktest::RunFromWindow(make, [annual](frmCalcWindow& w) {
            if (annual) static_cast<frmCalcRunningCost&>(w).optEnergyCostCalcType[0]->click();
        });
    }

    // Heat loads, capacities, the estimate and the running cost by the
    // annual loads, each from its window; what the running cost said.
    std::string RunTheChain()
    {
        for (const auto& make : std::vector<std::function<frmCalcWindow*()>>{
                 [] { return new frmCalcNetuFuka; }, [] { return new frmCalcKikiYouryou; },
                 [] { return new frmCalcInitialCost; }}) {
            EXPECT_TRUE(RunFrom(make)) << Said();
            Said();
        }
        EXPECT_TRUE(RunFrom([] { return new frmCalcRunningCost; }, true));
        return Said();
    }

    // The whole of each place that shows, prints or exports the running cost
    // of the plans, by name.
    std::vector<std::pair<std::string, std::string>> Shown()
    {
        return vrktest::RunningCostPlaces((Root() / "out").string());
    }

    vrktest::SaidPrompts said_;
};

TEST_F(DayModeMarksTest, ACentralPlantsUnchargedHeatingIsSaidWhereverItsRunningCostIsShown)
{
    const std::string path = (Root() / "projects" / "niigata-office.vrk").string();
    std::filesystem::create_directories(Root() / "projects");
    std::filesystem::copy_file(std::string(VRK_SOURCE_DIR) + "/tests/data/projects/field/niigata-office.vrk", path);
    SetFileManagerDialog([path](QWidget*, const std::string&) { return FileManagerAnswer{2, path}; });
    main->FileManage();
    ASSERT_EQ(App().CurrentBukkenFile, path);
    Said();

    const std::string told = RunTheChain();
    if (const char* runs = std::getenv("VRK_DAY_MODE_RUNS")) {
        const std::filesystem::path to = std::filesystem::path(runs) / "niigata";
        std::filesystem::create_directories(to);
        std::filesystem::copy(App().WorkDir, to,
                              std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
        // F24 and F26 as shown, to look at (under an X server).
        frmEnergyHi f24;
        ShowWindow(&f24);
        f24.resize(1280, 900);
        EXPECT_TRUE(f24.grab().save(QString::fromStdString((to / "F24.png").string()), "PNG"));
        WhenModalShown([&](QWidget* dialog) {
            ShowWindow(dialog);
            EXPECT_TRUE(dialog->grab().save(QString::fromStdString((to / "F24-monthly.png").string()), "PNG"));
            dialog->close();
        });
        f24.cmdMonthly->click();
        CloseWindow(&f24);
        frmHikakuhyou f26;
        ShowWindow(&f26);
        f26.resize(1280, 1000);
        EXPECT_TRUE(f26.grab().save(QString::fromStdString((to / "F26.png").string()), "PNG"));
        CloseWindow(&f26);
        return;
    }

    // Each central plan's plant by hand: its heating above 5 % of its year,
    // its cooling not; kept in ENERGY as the notice says it.
    const auto hand = vrktest::ReadDayModeHolders();
    std::vector<std::string> lines;
    for (int plan : {1, 3}) {
        SCOPED_TRACE(plan);
        const std::string key = "niigata " + std::to_string(plan) + " メイン ";
        ASSERT_EQ(hand.count(key + "heating"), 1u);
        const vrktest::DayModeFigures& f = hand.at(key + "heating");
        const vrktest::DayModeFigures& cooling = hand.at(key + "cooling");
        EXPECT_GT(f.Uncharged, 0.7 * f.Total);
        EXPECT_LT(cooling.Uncharged, kUnchargedModeShare * cooling.Total);
        const std::vector<UnchargedModeLoad> kept = ReadUnchargedModeLoads(plan);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].Mode, 1);
        EXPECT_EQ(kept[0].Netugen, 1);
        EXPECT_EQ(kept[0].Holder, "メインシステム (1～6F)");
        EXPECT_NEAR(kept[0].Kwh, f.Uncharged, 0.0005);
        EXPECT_NEAR(kept[0].TotalKwh, f.Total, 0.0005);
        EXPECT_EQ(kept[0].Days, f.Days);
        const std::string line = vrktest::DayModeNoticeLine(plan, "メインシステム (1～6F)", 1, f);
        EXPECT_EQ(UnchargedModeText(kept[0]), line.substr(line.find(' ') + 1));
        EXPECT_NE(told.find("\r\n" + line + "\r\n"), std::string::npos) << told;
        lines.push_back(UnchargedModeText(kept[0]));
    }
    // The step that fits: the plant's heat sources, not round-the-clock rooms.
    EXPECT_NE(told.find("「熱源システム」で冷熱源と温熱源に別の機器"), std::string::npos) << told;
    EXPECT_EQ(told.find("24時間運転"), std::string::npos) << told;

    // Every view, page and export of the running cost says both plans' lines
    // (the comparison table and the graph on the pages after them), each
    // plan's own only where it is alone.
    for (const auto& [where, text] : Shown()) {
        SCOPED_TRACE(where);
        if (where == "総合比較表" || where == "コスト比較グラフ") {
            // Each plan's lines whole on the pages after the table and the
            // graph (the water loop's, plan 2, between them).
            for (std::size_t i = 0; i < lines.size(); ++i)
                EXPECT_NE(text.find("プラン" + std::to_string(i == 0 ? 1 : 3) + " " + lines[i]), std::string::npos)
                    << text;
            continue;
        }
        // The two plans' plants carry the same loads, so their lines read
        // alike: a plan shown alone says its own without a plan name, the
        // others name each plan.
        const bool alone = where.find("プラン") != std::string::npos;
        if (where == "エネルギーコスト内訳書 (テキスト)") {
            // Plan by plan, each plan's lines after its own table.
            const std::size_t two = text.find("プラン２\t"), three = text.find("プラン３\t");
            ASSERT_TRUE(two != std::string::npos && three != std::string::npos && two < three) << text;
            EXPECT_NE(text.substr(0, two).find(lines[0]), std::string::npos) << text;
            EXPECT_NE(text.substr(three).find(lines[1]), std::string::npos) << text;
            continue;
        }
        for (int k = 0; k < 2; ++k) {
            const int plan = k == 0 ? 1 : 3;
            const std::string named = "プラン" + std::to_string(plan) + " " + lines[std::size_t(k)];
            if (!alone) {
                EXPECT_NE(text.find(named), std::string::npos) << plan << "\n" << text;
                continue;
            }
            const bool due = where.find("プラン" + std::to_string(plan)) != std::string::npos;
            if (due) {
                EXPECT_NE(text.find(lines[std::size_t(k)]), std::string::npos) << plan << "\n" << text;
            }
            EXPECT_EQ(text.find(named), std::string::npos) << plan << "\n" << text;
        }
        if (where.rfind("F24 ", 0) != 0 || where.find("プラン2") == std::string::npos) {
            EXPECT_NE(text.find(kUnchargedModeHeading), std::string::npos) << text;
        }
    }

    // The step taken for plan 3: a water chiller and a gas steam boiler in
    // F02; the runs again from the heat loads.
    {
        SystemSenteiModel f02;
        f02.LoadPlans();
        ASSERT_TRUE(f02.ChooseCode(3, 1, 2));
        ASSERT_TRUE(f02.ChooseCode(3, 2, 1));
        ASSERT_TRUE(f02.ChooseCode(3, 4, 4));
        ASSERT_TRUE(f02.ChooseCode(3, 5, 2));
        ASSERT_TRUE(f02.CheckEntry());
        f02.DetectSystemChanges();
        f02.SavePlans();
        SystemSenteiModel::SetEntryOKFlg(1);
    }
    const std::string after = RunTheChain();
    EXPECT_TRUE(ReadUnchargedModeLoads(3).empty());
    ASSERT_EQ(ReadUnchargedModeLoads(1).size(), 1u);
    EXPECT_EQ(UnchargedModeText(ReadUnchargedModeLoads(1)[0]), lines[0]);
    EXPECT_EQ(after.find("プラン3 メインシステム"), std::string::npos) << after;
    for (const auto& [where, text] : Shown()) {
        SCOPED_TRACE(where);
        EXPECT_EQ(text.find("プラン3 暖房負荷"), std::string::npos) << text;
        if (where.find("プラン3") != std::string::npos) {
            EXPECT_EQ(text.find(kUnchargedModeHeading), std::string::npos);
        }
    }
    ASSERT_TRUE(main->CloseBukkenFile());
}

}  // namespace
