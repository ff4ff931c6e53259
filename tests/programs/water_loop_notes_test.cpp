// The users' Niigata office (tests/data/projects/field/niigata-office.vrk),
// whose plan 2 is water-source heat pumps on a water loop, run from the
// runs' own windows in the user's order. By the annual loads the heat pumps
// of whole floors never heat: their morning warm-up lies inside days whose
// cooling is larger, in the same rooms, so splitting the rooms into other
// systems charges none of it. D23 says so, calling the units by their name,
// with the step that does charge it (the other method); every view, page and
// export of the running cost says every holder's line, and the comparison
// page marks every plan whose lines say something is left, also in
// percentages. By full-load hours the same places say the method's limits
// on the loop, with their causes; the plans without a loop say none.
#include "calc/capacity/frmCalcKikiYouryou.h"
#include "calc/heatload/frmCalcNetuFuka.h"
#include "core/UnchargedModeLoads.h"
#include "cost/initial/frmCalcInitialCost.h"
#include "cost/running/frmCalcRunningCost.h"
#include "tests/support/MainProgramFixture.h"
#include "tests/support/RunningCostPlaces.h"
#include "tests/support/WindowRuns.h"

#include <QApplication>
#include <QComboBox>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

class WaterLoopNotesTest : public vrktest::MainProgramFixture {
protected:
    std::string Said() { return said_.Take(); }
    // The runs from the heat loads on, the running cost by `method` (1
    // annual loads, 2 full-load hours); what the running cost said.
    std::string RunTheChain(int method)
    {
        for (const auto& make : std::vector<std::function<frmCalcWindow*()>>{
                 [] { return new frmCalcNetuFuka; }, [] { return new frmCalcKikiYouryou; },
                 [] { return new frmCalcInitialCost; }}) {
            EXPECT_TRUE(vrktest::RunFromWindow(make)) << Said();
            Said();
        }
        EXPECT_TRUE(vrktest::RunFromWindow([] { return new frmCalcRunningCost; }, [method](frmCalcWindow& w) {
            static_cast<frmCalcRunningCost&>(w).optEnergyCostCalcType[method - 1]->click();
        }));
        return Said();
    }
    // The work folder as the run left it, to print and look at (with
    // tests/report_pdf), and F24 on plan 2 with its monthly view and F26 as
    // shown (under an X server).
    void KeepRun(const std::string& name) const
    {
        const char* runs = std::getenv("VRK_LOOP_NOTE_RUNS");
        if (!runs) return;
        KeepWorkFolder("VRK_LOOP_NOTE_RUNS", name);
        const std::filesystem::path to = std::filesystem::path(runs) / name;
        const auto save = [&](QWidget* w, const char* file) {
            QApplication::processEvents();
            EXPECT_TRUE(w->grab().save(QString::fromStdString((to / file).string()), "PNG"));
        };
        frmEnergyHi f24;
        ShowWindow(&f24);
        f24.resize(1280, 900);
        f24.cmbPlan->setCurrentIndex(1);
        emit f24.cmbPlan->activated(1);
        save(&f24, "F24.png");
        WhenModalShown([&](QWidget* dialog) {
            auto* d = qobject_cast<frmEnergyMonthly*>(dialog);
            ShowWindow(d);
            d->cmbPlan->setCurrentIndex(1);
            emit d->cmbPlan->activated(1);
            save(d, "F24-monthly.png");
            d->close();
        });
        f24.cmdMonthly->click();
        CloseWindow(&f24);
        frmHikakuhyou f26;
        ShowWindow(&f26);
        f26.resize(1280, 1000);
        save(&f26, "F26.png");
        CloseWindow(&f26);
    }
    // Of a place named for one plan ("F24 プラン2"), that plan; else 0.
    static int PlanOf(const std::string& where)
    {
        const std::size_t at = where.find("プラン");
        return at == std::string::npos ? 0 : where[at + std::string("プラン").size()] - '0';
    }
    // Of a place showing one heat-source system, that system (1 main, 2 sub); else 0.
    static int SystemOf(const std::string& where)
    {
        if (where.find("サブ") != std::string::npos) return 2;
        return where.find("メイン") != std::string::npos || where.find("月別") != std::string::npos ? 1 : 0;
    }
    vrktest::SaidPrompts said_;
};

TEST_F(WaterLoopNotesTest, TheLoopsHoldersAndTheFullLoadMethodsLimitsAreSaidWhereverThePlanIsRead)
{
    const std::string path = (Root() / "projects" / "niigata-office.vrk").string();
    std::filesystem::create_directories(Root() / "projects");
    std::filesystem::copy_file(std::string(VRK_SOURCE_DIR) + "/tests/data/projects/field/niigata-office.vrk", path);
    SetFileManagerDialog([path](QWidget*, const std::string&) { return FileManagerAnswer{2, path}; });
    main->FileManage();
    ASSERT_EQ(App().CurrentBukkenFile, path);
    Said();

    // By the annual loads.
    const std::string told = RunTheChain(1);
    std::printf("D23 by the annual loads said:\n%s\n", told.c_str());
    KeepRun("annual");
    std::array<std::vector<UnchargedModeLoad>, 3> lines;
    for (int plan = 1; plan <= 3; ++plan) lines[std::size_t(plan - 1)] = ReadUnchargedModeLoads(plan);
    // The loop's systems, each its own holder; floors whose heating is all
    // left (warm-up in the rooms that cool more the same day).
    std::vector<std::string> never;
    for (const UnchargedModeLoad& l : lines[1]) {
        EXPECT_NE(l.Holder.find("系統"), std::string::npos) << l.Holder;
        if (l.Mode == 1 && l.Kwh == l.TotalKwh) never.push_back("プラン2 " + l.Holder);
    }
    ASSERT_GE(lines[1].size(), 4u);
    ASSERT_FALSE(never.empty());
    // D23: the units by their name, one sentence a holder; a floor whose
    // heating is left on the days its own rooms cool more is told that
    // splitting rooms does not charge it, and the other method is named
    // with its own limits, never as what to choose.
    EXPECT_EQ(told.find("室外機"), std::string::npos) << told;
    EXPECT_EQ(told.find("選んでください"), std::string::npos) << told;
    for (const UnchargedModeLoad& l : lines[1]) {
        const std::string who = "\r\nプラン2 " + l.Holder + "の水熱源ヒートポンプ";
        const std::size_t at = told.find(who);
        ASSERT_NE(at, std::string::npos) << who << "\n" << told;
        EXPECT_EQ(told.find(who, at + 1), std::string::npos) << who << "\n" << told;
    }
    EXPECT_NE(told.find("\r\nプラン2 2F 系統1の水熱源ヒートポンプで計上されていない負荷は冷房の多い日の同じ室の暖房 "
                        "(朝の予熱など)で、室を別の系統に分けてもほとんど計上されません。"),
              std::string::npos)
        << told;
    EXPECT_NE(told.find("全負荷相当運転時間法には日ごとの運転モードはありませんが"), std::string::npos) << told;

    // Every place says every line; the comparison page marks every plan
    // with lines, in yen and in percentages.
    for (bool percent : {false, true}) {
        for (const auto& [where, text] : vrktest::RunningCostPlaces((Root() / "out").string(), percent)) {
            SCOPED_TRACE(where);
            EXPECT_EQ(text.find("ほか"), std::string::npos) << text;
            EXPECT_EQ(text.find("全負荷相当運転時間法で次のとおり"), std::string::npos) << text;
            // The loop's hour-by-hour balance on every place of plan 2's main system.
            const int alone = PlanOf(where);
            if ((alone == 0 || alone == 2) && SystemOf(where) != 2 && where != "エネルギーコスト内訳書 (テキスト)") {
                for (const std::string& row : AnnualLoopNote(alone ? "メインシステム" : "プラン2 メインシステム")) {
                    EXPECT_NE(text.find(row), std::string::npos) << row << "\n" << text;
                }
            }
            if (where == "総合比較表" || where == "コスト比較グラフ" || where == "年間経常費" ||
                where == "エネルギーコスト合計表") {
                EXPECT_EQ(vrktest::PartedItem(text, RunningCostNoteItems({1, 2, 3}, true)), "") << text;
            }
            if (where == "総合比較表") {
                // Row 64 holds the running costs and their marks.
                std::size_t row = 0;
                for (int r = 1; r < 64; ++r) row = text.find('\n', row) + 1;
                const std::string costs = text.substr(row, text.find('\n', row) - row);
                std::size_t marks = 0;
                for (std::size_t at = costs.find(kUnchargedModeMark); at != std::string::npos;
                     at = costs.find(kUnchargedModeMark, at + 1))
                    ++marks;
                std::size_t with = 0;
                for (const auto& l : lines) with += l.empty() ? 0 : 1;
                EXPECT_EQ(marks, with) << costs;
                continue;
            }
            if (where == "エネルギーコスト内訳書 (テキスト)") {
                for (const auto& plan : lines)
                    for (const UnchargedModeLoad& l : plan) EXPECT_NE(text.find(UnchargedModeText(l)), std::string::npos);
                continue;
            }
            for (int plan = 1; plan <= 3; ++plan) {
                if (alone != 0 && alone != plan) continue;
                for (const UnchargedModeLoad& l : lines[std::size_t(plan - 1)]) {
                    // The monthly view and the breakdown show one system's.
                    if (SystemOf(where) != 0 && l.Netugen != SystemOf(where)) continue;
                    const std::string line = (alone ? "" : "プラン" + std::to_string(plan) + " ") + UnchargedModeText(l);
                    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
                }
            }
        }
    }

    // By full-load hours: no holder is left; every place says the method's
    // limits for every plan it shows, and the loop's own for plan 2's main
    // system, items whole.
    RunTheChain(2);
    KeepRun("full-load");
    for (int plan = 1; plan <= 3; ++plan) EXPECT_TRUE(ReadUnchargedModeLoads(plan).empty());
    const RunningCostRemarks loop = ReadRunningCostRemarks(2);
    EXPECT_EQ(loop.Method, 2);
    EXPECT_TRUE(loop.FullLoadLoop[0]);
    EXPECT_FALSE(loop.FullLoadLoop[1]);
    EXPECT_FALSE(ReadRunningCostRemarks(1).FullLoadLoop[0]);
    for (const auto& [where, text] : vrktest::RunningCostPlaces((Root() / "out").string())) {
        SCOPED_TRACE(where);
        const int alone = PlanOf(where);
        const bool breakdown = SystemOf(where) != 0 || where == "エネルギーコスト内訳書 (テキスト)";
        // Said once for the plans shown together.
        const std::string name = alone || breakdown ? "このプラン" : "プラン1、プラン2、プラン3";
        for (const std::string& row : FullLoadNote(name)) {
            EXPECT_NE(text.find(row), std::string::npos) << row << "\n" << text;
        }
        if (alone == 1 || alone == 3) {
            EXPECT_EQ(text.find("水熱源ヒートポンプ方式"), std::string::npos) << text;
            continue;
        }
        // Named with its plan where the place shows several plans together.
        const bool named = alone == 0 && !breakdown;
        const std::string who = named ? "プラン2 メインシステム" : "メインシステム";
        for (const std::string& row : FullLoadLoopNote(who)) EXPECT_NE(text.find(row), std::string::npos) << row << "\n" << text;
        if (where == "総合比較表" || where == "コスト比較グラフ") {
            EXPECT_EQ(vrktest::PartedItem(text, RunningCostNoteItems({1, 2, 3}, true)), "") << text;
        }
    }
    ASSERT_TRUE(main->CloseBukkenFile());
}

}  // namespace
