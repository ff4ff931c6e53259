// Units a user leaves out as (なし) in F16, on the users' Fukuoka hotel
// (tests/data/projects/field): plan 1's fan coils of the guest rooms and its
// first air handler. Every change a user then makes and every capacity run
// after it (D11 and D14 from their windows) keeps them (なし): a region tried
// and left again in the building overview, the windows of another floor,
// the rooms' loads raised in D11, plan 1's pair changed in F02 and back. D14
// lists them as kept out with what the loads would choose, never chooses
// them again; D21 and D23 name them as left out and the plan incomplete.
// The way back is taken in F16: 「(負荷から選ぶ)」 stores the row blank
// (nothing chosen, as an earlier release reads a blank), leaves the capacity
// stage undone, and the next D14 chooses the fan coils from the loads as it
// chose them first.
#include "base/ByteLength.h"
#include "calc/capacity/ReplacedModels.h"
#include "calc/heatload/frmCalcNetuFuka.h"
#include "core/records/LoadResultRecords.h"
#include "cost/initial/IncompletePlans.h"
#include "cost/initial/frmCalcInitialCost.h"
#include "cost/running/frmCalcRunningCost.h"
#include "design/building/TatemonoGaiyouModel.h"
#include "design/building/frmTatemonoGaiyou.h"
#include "design/systems/SenteiCellOps.h"
#include "design/systems/frmSystemSentei.h"
#include "platform/qt/vaSpread.h"
#include "shell/ShellState.h"
#include "shell/frmProject.h"
#include "shell/modMenuRule.h"
#include "tests/support/CapacityPages.h"
#include "tests/support/MainProgramFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

// A row left out: its F16 page, and how the notices name it.
struct LeftOut {
    const char* group;
    const char* room;  // the row's room (its name column); "" the page's first row
    const char* unit;  // after "プラン1 ﾒｲﾝ "
};
const std::array<LeftOut, 2> kLeftOut = {{
    {"ファンコイルユニット", "客室", "ファンコイルユニット天井埋込ダクト形 2～4F 客室"},
    {"空調機", "", "空調機 B1F 系統2"},
}};

class LeftOutKeptTest : public vrktest::MainProgramFixture {
protected:
    // The row of the page that holds `u` (from 1), and what it shows.
    static int RowOf(const frmKikiYouryou& w, const LeftOut& u)
    {
        if (!*u.room) return 1;
        for (int r = 1; r <= w.Page().RowCount(); ++r)
            if (Trim(w.Page().Rows[std::size_t(r - 1)].Text[2]) == u.room) return r;
        ADD_FAILURE() << u.room;
        return 1;
    }
    // The model entry and count `u`'s row shows on its page.
    std::pair<int, std::string> Shown(const LeftOut& u)
    {
        ScriptedPrompts none;
        std::pair<int, std::string> shown{-2, ""};
        EXPECT_TRUE(vrktest::OnCapacityPage(true, 1, u.group, [&](frmKikiYouryou& w) {
            const YouryouRow& row = w.Page().Rows.at(std::size_t(RowOf(w, u) - 1));
            shown = {row.FromLoads ? -1 : row.Model, Trim(row.Text[5])};
        }));
        return shown;
    }
    static std::string Joined(const std::vector<std::string>& said)
    {
        std::string all;
        for (const std::string& s : said) all += s + "\n";
        return all;
    }
    // Both rows still (なし), and D14's notice lists them as kept out.
    void ExpectKeptOut(const std::string& said, const std::string& after)
    {
        SCOPED_TRACE(after);
        for (const LeftOut& u : kLeftOut) {
            EXPECT_EQ(Shown(u), std::make_pair(0, std::string())) << u.unit;
            EXPECT_NE(said.find(std::string("プラン1 ﾒｲﾝ ") + u.unit + ": (なし) (負荷から選ぶと "), std::string::npos)
                << u.unit << "\n" << said;
            EXPECT_EQ(said.find(std::string(u.unit) + ": (なし) → "), std::string::npos) << said;
        }
        EXPECT_NE(said.find(kKeptNone), std::string::npos) << said;
        // Nor is a unit that is not there named short of its heating load.
        EXPECT_EQ(said.find("暖房能力 0.00"), std::string::npos) << said;
        EXPECT_NE(said.find("「(負荷から選ぶ)」"), std::string::npos) << "the way back named";
        EXPECT_TRUE(IsPlanIncomplete(1));
    }
    // The building overview opened, `edit` done, closed with its questions answered as Enter answers them.
    void Overview(const std::function<void(frmTatemonoGaiyou&)>& edit)
    {
        ScriptedMessages said([](const std::string&) {});
        frmTatemonoGaiyou f01;
        ShowWindow(&f01);
        edit(f01);
        EXPECT_TRUE(CloseWindow(&f01));
    }
    static void Region(frmTatemonoGaiyou& f01, const char* name)
    {
        const int i = f01.cmbKisyouChiku->findText(QString::fromUtf8(name));
        ASSERT_GE(i, 0) << name;
        f01.cmbKisyouChiku->setCurrentIndex(i);
    }
    // Plan 1's main pair picked in F02 as a user picks it (cooling type and
    // energy, heating type and energy), closed.
    void Pair(const std::array<int, 4>& pair)
    {
        ScriptedMessages any([](const std::string&) {});
        main->ProjectWindow()->ShowWorkForm("F02");
        QApplication::processEvents();
        auto* w = static_cast<frmSystemSentei*>(CurrentWorkForm().data());
        ASSERT_NE(w, nullptr);
        ShowWindow(w);
        const auto pick = [&](int row, int code) {
            const int at = IndexOfCode(w->Model().Cell(1, row), code);
            ASSERT_GE(at, 0) << "row " << row << " code " << code;
            if (at != w->Model().Cell(1, row).selection) PickComboEntry(w->ssSystem, 1, row, at);
        };
        pick(1, pair[0]);
        if (!w->Model().Cell(1, 2).locked) pick(2, pair[1]);
        if (!w->Model().Cell(1, 4).locked) pick(4, pair[2]);
        if (!w->Model().Cell(1, 5).locked && pair[2] > 0) pick(5, pair[3]);
        ClickButton(w, "閉じる");
        QApplication::processEvents();
    }
};

TEST_F(LeftOutKeptTest, ANoneTheUserChoseStaysThroughEveryChangeAndRunAndTheWayBackGivesTheRunsChoice)
{
    OpenFieldProject("fukuoka-hotel.vrk");
    RunLoadsAndCapacities();
    // The run's own choice of the fan coils, before the user leaves them out.
    const std::pair<int, std::string> runs = Shown(kLeftOut[0]);
    ASSERT_GT(runs.first, 0);

    for (const LeftOut& u : kLeftOut) {
        ScriptedPrompts none;
        ASSERT_TRUE(vrktest::OnCapacityPage(true, 1, u.group, [&](frmKikiYouryou& w) {
            PickComboEntry(w.Grid(), 3, RowOf(w, u), 0);
            EXPECT_TRUE(w.LeftOutNote()->isVisible());
        }));
    }
    // Stored "0" (the list's (なし)), never blank (nothing chosen).
    const std::string kuuyou = ReadFile(WorkPath("KUUYOU.WK1"));
    int none = 0;
    for (int32_t n = LoadResultRecords::KuuyouFirst; std::size_t(n) * sizeof(KuuyouRecord) <= kuuyou.size(); ++n) {
        const auto r = Read<KuuyouRecord>("KUUYOU.WK1", n);
        if (r.KikakuNo.Int() != 0) continue;
        EXPECT_EQ(r.KikakuNo.Text(), " 0") << n;
        ++none;
    }
    EXPECT_EQ(none, 2);

    // The capacities again over the same loads.
    ExpectKeptOut(RunLoadsAndCapacities(), "the same loads");
    // A region tried and left again: each way, the loads and capacities again.
    Overview([](frmTatemonoGaiyou& f01) { Region(f01, "札幌"); });
    ExpectKeptOut(RunLoadsAndCapacities(), "in Sapporo");
    Overview([](frmTatemonoGaiyou& f01) { Region(f01, "福岡"); });
    ExpectKeptOut(RunLoadsAndCapacities(), "back in Fukuoka");
    // The windows of another floor row (the first row's south windows).
    Overview([](frmTatemonoGaiyou& f01) {
        TypeIntoCell(f01.ssUnionFloor, colMadoRitu + 2, 1, QStringLiteral("50"));
        PressKey(f01.ssUnionFloor, Qt::Key_Return);
    });
    ExpectKeptOut(RunLoadsAndCapacities(), "another floor's windows");
    // The rooms' loads raised.
    ExpectKeptOut(RunLoadsAndCapacities("1.4"), "the rooms' loads raised");
    // Plan 1's pair to the gas absorber's, which holds air handlers and fan coils too, and back.
    Pair({3, 2, 3, 2});
    ExpectKeptOut(RunLoadsAndCapacities(), "on the gas absorber");
    Pair({1, 1, 1, 1});
    ExpectKeptOut(RunLoadsAndCapacities(), "the pair back");

    // D21 and D23 name them left out, with the window that mends them.
    {
        frmCalcInitialCost d21;
        const std::string said = Joined(RunFromWindow(d21));
        RecordProperty("D21", said);
        for (const LeftOut& u : kLeftOut)
            EXPECT_NE(said.find(std::string("プラン1 ﾒｲﾝ ") + u.unit + " 機種が (なし) のため計上していません。"
                                "「空調機能力」の画面で機種を選んでください。"),
                      std::string::npos)
                << said;
    }
    {
        frmCalcRunningCost d23;
        const std::string said = Joined(RunFromWindow(d23));
        RecordProperty("D23", said);
        for (const LeftOut& u : kLeftOut)
            EXPECT_NE(said.find(std::string("プラン1 ﾒｲﾝ ") + u.unit + " 機種が (なし) のため計上していません。"),
                      std::string::npos)
                << said;
    }

    // The way back, in F16: the list's 「(負荷から選ぶ)」 on the fan coils' row.
    {
        ScriptedPrompts none;
        ASSERT_TRUE(vrktest::OnCapacityPage(true, 1, kLeftOut[0].group, [&](frmKikiYouryou& w) {
            const int r = RowOf(w, kLeftOut[0]);
            const YouryouRow& row = w.Page().Rows.at(std::size_t(r - 1));
            ASSERT_GT(row.FromLoadsEntry(), 0);
            PickComboEntry(w.Grid(), 3, r, row.FromLoadsEntry());
            EXPECT_TRUE(w.Page().Rows.at(std::size_t(r - 1)).FromLoads);
            EXPECT_EQ(w.Grid()->GetText(5, r), "");
            EXPECT_TRUE(w.LeftOutNote()->text().contains(QString::fromUtf8(kFromLoadsNote)))
                << w.LeftOutNote()->text().toStdString();
        }));
    }
    EXPECT_EQ(Shown(kLeftOut[0]), std::make_pair(-1, std::string())) << "nothing chosen";
    // The capacity stage waits for its run: no estimate is made without the fan coils.
    EXPECT_EQ(Read<BukkenHeaderRecord>("HEADER.WK$", 1).StageFlag(4).Text(), "0");
    EXPECT_FALSE(ReadMenuRuleInputs().StageFlags.empty());
    EXPECT_NE(UnavailableReason(FindWorkItem("D21"), true, ReadMenuRuleInputs().StageFlags, true), "");

    // D14 again over the loads the fan coils were first chosen on.
    const std::string said = RunLoadsAndCapacities("1.1");
    RecordProperty("D14", said);
    EXPECT_EQ(Shown(kLeftOut[0]), runs) << "chosen from the loads as the run chose them first";
    EXPECT_EQ(said.find(kLeftOut[0].unit), std::string::npos) << said;
    EXPECT_EQ(Shown(kLeftOut[1]), std::make_pair(0, std::string())) << "the air handler still out";
    EXPECT_NE(said.find(std::string(kLeftOut[1].unit) + ": (なし) (負荷から選ぶと "), std::string::npos) << said;
}

}  // namespace
