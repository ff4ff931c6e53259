// Units a user leaves out as (なし) in F16, on the users' Fukuoka hotel
// (tests/data/projects/field): plan 1's fan coils of the guest rooms and its
// first air handler. Every change a user then makes and every capacity run
// after it (D11 and D14 from their windows) keeps them (なし): a region tried
// and left again in the building overview, the windows of another floor,
// the rooms' loads raised in D11, plan 1's pair changed in F02 and back. D14
// lists them as kept out with what the loads would choose, never chooses
// them again; D21 and D23 name them as left out and the plan incomplete.
// A room's unit left out stays so over a move to a system of another kind
// and back, a capacity run between. The way back is taken in F16:
// 「(負荷から選ぶ)」 stores the row blank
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
#include "design/rooms/frmShituKakunin.h"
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

// A room's fan coils left out as (なし) in F16, then the room given another
// unit type and back in 室設定内容確認, and another kind of system (the
// air handler of another floor row) and back, the heat loads and
// capacities run after each move as a user runs them: on the users' hotel
// and care home. The room's unit under another type is the same unit:
// D14 keeps it (なし) and the plan incomplete. On a system that gives the
// room no such unit the (なし) is lost: D14 names it, as it names a typed
// count, and the plan has nothing left out; back on its fan coils the run
// chooses them from the loads.
TEST_F(LeftOutKeptTest, ANoneOnARoomsUnitThroughTheRoomMovedAndBackIsKeptOrNamed)
{
    struct Moved {
        const char* file;
        int plan;
    };
    for (const Moved& c : {Moved{"fukuoka-hotel.vrk", 1}, Moved{"morioka-care-home.vrk", 1}}) {
        SCOPED_TRACE(c.file);
        OpenFieldProject(c.file);
        // The care home's region, as its open asks.
        if (std::string(c.file) == "morioka-care-home.vrk") ChangeRegion("仙台");
        RunLoadsAndCapacities();
        // The first fan coil row's room, left out.
        std::string room;
        {
            ScriptedPrompts none;
            ASSERT_TRUE(vrktest::OnCapacityPage(true, c.plan, "ファンコイルユニット", [&](frmKikiYouryou& w) {
                room = Trim(w.Page().Rows.at(0).Text[2]);
                PickComboEntry(w.Grid(), 3, 1, 0);
            }));
        }
        ASSERT_FALSE(room.empty());
        const std::string unit = "プラン" + std::to_string(c.plan) + " ﾒｲﾝ ファンコイルユニット";
        const std::string line = " " + room + ": (なし)";
        // The room's row in the review of the plan, and a cell picked there.
        const auto review = [&](const std::function<void(frmShituKakunin&, int)>& act) {
            ScriptedMessages said([](const std::string&) {});
            auto* f05 = static_cast<frmShituKakunin*>(OpenedWorkForm("F05"));
            ASSERT_NE(f05, nullptr);
            f05->cmbPlan->setCurrentIndex(c.plan - 1);
            QApplication::processEvents();
            int row = -1;
            for (int r = 0; r < f05->Model().RowCount() && row < 0; ++r)
                if (f05->Model().RowAt(r).Name == room) row = r;
            ASSERT_GE(row, 0) << room;
            act(*f05, row);
            EXPECT_TRUE(ClosedByItsButton());
        };
        int type = -1, system = -1;
        review([&](frmShituKakunin& f05, int row) {
            type = f05.Model().Selected(row, ShituKakuninModel::ColKeishiki);
            system = f05.Model().Selected(row, ShituKakuninModel::ColSystem);
            ASSERT_GT(f05.Model().Items(row, ShituKakuninModel::ColKeishiki).size(), 1u);
            PickComboEntry(f05.ssShituList, ShituKakuninModel::ColKeishiki, row + 1, type == 0 ? 1 : 0);
        });
        std::string said = RunLoadsAndCapacities();
        RecordProperty(std::string(c.file) + " another type", said);
        EXPECT_NE(said.find(line + " (負荷から選ぶと "), std::string::npos) << "kept out\n" << said;
        EXPECT_TRUE(IsPlanIncomplete(c.plan));
        review([&](frmShituKakunin& f05, int row) {
            PickComboEntry(f05.ssShituList, ShituKakuninModel::ColKeishiki, row + 1, type);
        });
        said = RunLoadsAndCapacities();
        EXPECT_NE(said.find(line + " (負荷から選ぶと "), std::string::npos) << "kept out\n" << said;
        EXPECT_TRUE(IsPlanIncomplete(c.plan));

        // Onto a system of another kind, and back.
        review([&](frmShituKakunin& f05, int row) {
            const std::vector<KeitouListEntry>& systems = f05.Model().SystemItems(row);
            int other = -1;
            for (std::size_t k = 0; k < systems.size() && other < 0; ++k)
                if (systems[k].KuucyoukiKubun != 2) other = int(k);
            ASSERT_GE(other, 0) << "no system of another kind offered to " << room;
            PickComboEntry(f05.ssShituList, ShituKakuninModel::ColSystem, row + 1, other);
        });
        said = RunLoadsAndCapacities();
        RecordProperty(std::string(c.file) + " another system", said);
        // Kept for the room, not lost: nothing is named, never as 「(なし) → (なし)」.
        EXPECT_EQ(said.find(line + " → "), std::string::npos) << said;
        EXPECT_EQ(said.find("(なし) → (なし)"), std::string::npos) << said;
        EXPECT_FALSE(IsPlanIncomplete(c.plan)) << "nothing left out while the room has no fan coils";
        review([&](frmShituKakunin& f05, int row) {
            PickComboEntry(f05.ssShituList, ShituKakuninModel::ColSystem, row + 1, system);
        });
        said = RunLoadsAndCapacities();
        RecordProperty(std::string(c.file) + " back", said);
        EXPECT_NE(said.find(line + " (負荷から選ぶと "), std::string::npos) << "back (なし)\n" << said;
        EXPECT_TRUE(IsPlanIncomplete(c.plan)) << "the unit the user left out is left out again";
    }
}

}  // namespace
