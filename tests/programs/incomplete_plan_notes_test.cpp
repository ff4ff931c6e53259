// A plan marked incomplete wherever its totals are shown, printed or
// exported, as a user meets it on the users' projects
// (tests/data/projects/field): the Niigata office's plan 2, heat pumps on a
// water loop, with the loop's gas boiler chosen as (なし); the Sendai
// school's plan 1, a chiller with an ice tank, with its gas steam boiler
// chosen as (なし), beside plans that leave out humidifiers no unit can
// carry. The chain runs from its windows in the user's order, the running
// cost by both methods.
// - Every place that marks a plan "(不完全)" names, for each plan it marks,
//   the unit left out with why, and every line the estimate lost with it
//   with its quantities and yen as recounted by hand from the estimate's
//   own lines (tests/support/LeftOutRecount.h), with the whole; or it points
//   to a place that does.
// - A place that marks no plan says nothing of one.
// - The notes speak only of what the plan holds: no boiler's fuel for the
//   loop whose boiler is left out, by either method.
#include "calc/capacity/frmNetugenYouryouSettei.h"
#include "cost/initial/frmCalcInitialCost.h"
#include "cost/initial/IncompletePlans.h"
#include "cost/running/frmCalcRunningCost.h"
#include "tests/support/CapacityPages.h"
#include "tests/support/LeftOutRecount.h"
#include "tests/support/MainProgramFixture.h"
#include "tests/support/RunningCostPlaces.h"
#include "tests/support/WindowRuns.h"
#include "tests/support/WorkFolderBytes.h"

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The places' words without the spaces, rows and rules a page or export
// sets them in: a row wrapped at the page's edge reads on.
std::string Packed(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        bool skip = false;
        for (const char* gap : {" ", "\n", "\t", "　", "│"}) {
            const std::size_t n = std::char_traits<char>::length(gap);
            if (text.compare(i, n, gap) == 0) {
                i += n;
                skip = true;
                break;
            }
        }
        if (!skip) out += text[i++];
    }
    return out;
}

// What a plan left out, recounted: each line of the unit's own and what went
// with it, as the words every place that names it must hold.
struct LeftOut {
    int plan;
    std::vector<std::string> words;
};

// Where a place points when it does not name what it marks: the place that does.
const std::map<std::string, std::string> kPointers = {
    {"「イニシャルコスト合計表」に記載", "イニシャルコスト合計表"},
    {"「総合比較表」の注記に記載", "F26"},
};

class IncompletePlanNotesTest : public vrktest::MainProgramFixture {
protected:
    void Chain(int method, bool loads)
    {
        if (loads) {
            EXPECT_TRUE(vrktest::RunFromWindow([] { return new frmCalcNetuFuka; })) << said_.Take();
            EXPECT_TRUE(vrktest::RunFromWindow([] { return new frmCalcKikiYouryou; })) << said_.Take();
        }
        EXPECT_TRUE(vrktest::RunFromWindow([] { return new frmCalcInitialCost; })) << said_.Take();
        said_.Take();
        EXPECT_TRUE(vrktest::RunFromWindow([] { return new frmCalcRunningCost; }, [method](frmCalcWindow& w) {
            static_cast<frmCalcRunningCost&>(w).optEnergyCostCalcType[method - 1]->click();
        }));
        said_.Take();
    }

    // The plan's gas boiler chosen as (なし) on its page, the estimate and the
    // running cost run again; what the estimate lost, recounted from its lines.
    LeftOut LeaveOutTheBoiler(int plan, int method)
    {
        const std::string file = "INITIAL.WK" + std::to_string(plan);
        const std::string before = vrktest::ReadBytes(WorkPath(file));
        {
            ScriptedPrompts none;
            EXPECT_TRUE(vrktest::OnCapacityPage(false, plan, "ボイラ", [](frmKikiYouryou& w) {
                PickComboEntry(w.Grid(), 3, 1, 0);
            }));
        }
        Chain(method, false);
        const std::string kind = "蒸気ボイラ(ガス)";
        const vrktest::RecountedLines b = vrktest::RecountLines(before, 1);
        const vrktest::RecountedLines a = vrktest::RecountLines(vrktest::ReadBytes(WorkPath(file)), 1);
        LeftOut out{plan, {kind + "機種が(なし)のため計上していません"}};
        for (const std::string& item : vrktest::LostItems(b, a, kind)) out.words.push_back(Packed(item));
        EXPECT_GT(out.words.size(), 1u) << "something goes with the boiler";
        out.words.push_back("見積は合わせて" + vrktest::RecountYen(vrktest::LostTotal(b, a)) + "少なくなっています");
        return out;
    }

    // Every place of the plans' totals: those that mark a plan name what each
    // plan marked leaves out (`named`, by plan: the words it must hold), or
    // point to a place that does; those that mark none say nothing of one.
    void ExpectEveryPlaceNamesWhatItMarks(const std::map<int, std::vector<std::string>>& named,
                                          const std::set<int>& incomplete)
    {
        const auto places = vrktest::RunningCostPlaces((Root() / "out").string(), false, true);
        std::map<std::string, std::string> byName;
        for (const auto& [where, text] : places) byName[where] = Packed(text);
        int marking = 0;
        for (const auto& [where, text] : places) {
            SCOPED_TRACE(where);
            const std::string packed = byName.at(where);
            // The plans the place is of: one where its name says so.
            std::set<int> shown = {1, 2, 3};
            if (const std::size_t at = where.find("プラン"); at != std::string::npos)
                shown = {where[at + std::string("プラン").size()] - '0'};
            std::set<int> marked;
            // The monthly view shows a system's consumption month by month, no totals.
            if (where.rfind("F24 月別", 0) != 0)
                for (int plan : shown)
                    if (incomplete.count(plan)) marked.insert(plan);
            const bool marks = packed.find(Packed(kIncompleteTag)) != std::string::npos ||
                               (where == "F26 グラフ確認" && !text.empty());
            EXPECT_EQ(marks, !marked.empty()) << text;
            if (!marks) {
                EXPECT_EQ(packed.find(Packed(kIncompleteHeading)), std::string::npos) << text;
                continue;
            }
            ++marking;
            std::string naming = packed;
            for (const auto& [pointer, to] : kPointers)
                if (packed.find(Packed(pointer)) != std::string::npos) naming = byName.at(to);
            for (int plan : marked)
                for (const std::string& words : named.at(plan))
                    EXPECT_NE(naming.find(Packed(words)), std::string::npos) << "プラン" << plan << ": " << words
                                                                             << "\n" << text;
        }
        EXPECT_GE(marking, 10);
    }

    // F22 and F24 on `plan`, F26 and its graph as shown, to look at under an
    // X server: VRK_SHOTS=<folder> with QT_QPA_PLATFORM=xcb.
    void Shots(int plan) const
    {
        const char* shots = std::getenv("VRK_SHOTS");
        if (!shots) return;
        const auto save = [&](QWidget* w, const std::string& name) {
            QApplication::processEvents();
            EXPECT_TRUE(w->grab().save(QString::fromStdString(std::string(shots) + "/" + name + ".png"), "PNG"));
        };
        const auto onPlan = [&](auto& w, const std::string& name) {
            ShowWindow(&w);
            w.resize(1000, 720);
            w.cmbPlan->setCurrentIndex(plan - 1);
            emit w.cmbPlan->activated(plan - 1);
            save(&w, name);
            CloseWindow(&w);
        };
        frmInitialCost f22;
        onPlan(f22, "f22");
        frmEnergyHi f24;
        onPlan(f24, "f24");
        frmHikakuhyou f26;
        ShowWindow(&f26);
        f26.resize(1000, 720);
        save(&f26, "f26");
        WhenModalShown([&](QWidget* dialog) {
            ShowWindow(dialog);
            save(dialog, "f26-graph");
            dialog->close();
        });
        f26.cmdGraph->click();
        CloseWindow(&f26);
    }

    vrktest::SaidPrompts said_;
};

TEST_F(IncompletePlanNotesTest, TheLoopWithoutItsBoilerIsNamedWhereverItIsMarkedAndItsNotesSpeakOfNoBoilerFuel)
{
    OpenFieldProject("niigata-office.vrk");
    said_.Take();
    Chain(1, true);
    const LeftOut boiler = LeaveOutTheBoiler(2, 1);
    for (int method : {1, 2}) {
        SCOPED_TRACE(method == 1 ? "annual loads" : "full-load hours");
        if (method == 2) Chain(method, false);
        if (method == 1) Shots(2);
        ExpectEveryPlaceNamesWhatItMarks({{2, boiler.words}}, {2});
        // The loop's boiler left out: its fuel is charged nowhere, and said nowhere.
        const RunningCostRemarks remarks = ReadRunningCostRemarks(2);
        EXPECT_TRUE(remarks.Loop[0]);
        EXPECT_TRUE(remarks.LoopHeaterLeftOut[0]);
        for (const auto& [where, text] : vrktest::RunningCostPlaces((Root() / "out").string(), false, true)) {
            for (const char* boiler : {"ボイラーの燃料", "足りない分をボイラーが", "ボイラーはその間"})
                EXPECT_EQ(text.find(boiler), std::string::npos) << where << ": " << boiler << "\n" << text;
        }
    }
}

// The school's plan 1 leaves out its boiler and a humidifier no unit can
// carry; plans 2 and 3 humidifiers alone: each named where it is marked.
TEST_F(IncompletePlanNotesTest, TheSchoolsPlansAreNamedWithEverythingTheirEstimatesLeaveOut)
{
    OpenFieldProject("sendai-school-5f.vrk");
    said_.Take();
    Chain(1, true);
    const LeftOut boiler = LeaveOutTheBoiler(1, 1);
    // The chiller and its tank stand: their pumps are not among what went.
    for (const std::string& w : boiler.words) {
        EXPECT_EQ(w.rfind("冷水ポンプ", 0), std::string::npos) << w;
        EXPECT_EQ(w.rfind("蓄熱槽冷水ポンプ", 0), std::string::npos) << w;
    }
    const std::string humidifier = "加湿器を設けられる空調機・外調機がないため計上されていません";
    std::vector<std::string> first = boiler.words;
    first.push_back("1F系統2" + humidifier);
    ExpectEveryPlaceNamesWhatItMarks({{1, first}, {2, {"1F系統2" + humidifier}}, {3, {"4F系統1" + humidifier}}},
                                     {1, 2, 3});
    // F26 marks each plan over its column and beside its figures, whether
    // or not its running cost has limits to mark (plan 1 has none).
    EXPECT_FALSE(HasRunningCostLimits(1));
    frmHikakuhyou f26;
    ShowWindow(&f26);
    for (int p = 1; p <= 3; ++p) {
        EXPECT_NE(f26.ssSystem->GetText(p, 0).find(kIncompleteTag), std::string::npos) << p;
        for (int r = 1; r <= 4; ++r) EXPECT_NE(f26.ssHyouka->GetText(p, r).find(kIncompleteTag), std::string::npos) << p;
    }
    CloseWindow(&f26);
}

}  // namespace
