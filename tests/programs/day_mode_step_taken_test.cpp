// The users' Niigata office, and the same office moved to 札幌 in 建物概要,
// run by the annual loads from the runs' windows in the user's order. Every split D23 offers a system's own units is taken in the
// windows as worded: in 各階平面図's 系統の編集 a new system on the holder's
// floor, in 室設定内容確認 the named rooms moved to it; the runs are taken
// again from the heat loads. What the floor's units leave uncharged then is
// what they left before less what the step said it charges, mode by mode
// (the figures of the run's own year, holder by holder, every holder of the
// floor's row summed). A holder whose split would charge little is offered
// none, and is told so; a step offered again charges less than the first.
#include "calc/capacity/frmCalcKikiYouryou.h"
#include "calc/heatload/frmCalcNetuFuka.h"
#include "base/NumberText.h"
#include "cost/initial/frmCalcInitialCost.h"
#include "cost/running/clsCalcRunningCost.h"
#include "cost/running/frmCalcRunningCost.h"
#include "design/building/frmTatemonoGaiyou.h"
#include "design/plans/frmKakukaiHeimenzu.h"
#include "design/rooms/frmEditKeitou.h"
#include "design/rooms/frmShituKakunin.h"
#include "design/systems/SenteiCellOps.h"
#include "design/systems/frmKuuchouHoushikiSettei.h"
#include "design/systems/frmSystemSentei.h"
#include "core/modFileBukken.h"
#include "core/ProjectFile.h"
#include "platform/qt/vaSpread.h"
#include "shell/ShellState.h"
#include "shell/frmProject.h"
#include "tests/support/MainProgramFixture.h"
#include "tests/support/RunEngine.h"
#include "tests/support/SampleTariffs.h"
#include "tests/support/WindowRuns.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// A split D23 offered: its plan and holder ("1F 系統1"), the rooms it names
// and what it said taking it charges of each mode (below 0: leaves).
struct OfferedSplit {
    int Plan = 0;
    std::string Holder;
    std::vector<std::string> Rooms;  // "室 1 店舗売場"
    std::array<double, 2> Charged{};
};

double Figure(const std::string& text)
{
    std::string digits;
    for (char c : text)
        if (c != ',') digits += c;
    return std::stod(digits);
}

std::vector<OfferedSplit> Splits(const std::string& told)
{
    std::vector<OfferedSplit> splits;
    const std::regex sentence("\r\nプラン([1-3]) (.+?)の[^\r\n]+?は (.+?) を「各階平面図」の「系統の編集」で作った新しい系統に"
                              "「室設定内容確認」で移すと、([^\r\n]+?) が計上されます( \\(([^\r\n]+?) は計上されなくなります\\))?。");
    const std::regex figure("(冷房|暖房)負荷 ([0-9,]+) kWh");
    for (auto it = std::sregex_iterator(told.begin(), told.end(), sentence); it != std::sregex_iterator(); ++it) {
        OfferedSplit s;
        s.Plan = std::stoi((*it)[1]);
        s.Holder = (*it)[2];
        const std::string rooms = (*it)[3];
        for (std::size_t at = 0; at <= rooms.size();) {
            const std::size_t end = std::min(rooms.find("、", at), rooms.size());
            s.Rooms.push_back(rooms.substr(at, end - at));
            at = end + std::string("、").size();
        }
        for (int part : {4, 6}) {
            const std::string words = (*it)[part];
            for (auto f = std::sregex_iterator(words.begin(), words.end(), figure); f != std::sregex_iterator(); ++f)
                s.Charged[(*f)[1] == "冷房" ? 0 : 1] += (part == 4 ? 1 : -1) * Figure((*f)[2]);
        }
        splits.push_back(s);
    }
    return splits;
}

class DayModeStepTakenTest : public vrktest::MainProgramFixture {
protected:
    void OpenField(const std::string& file) { OpenFieldProject(file); }
    frmProject& Project() { return *main->ProjectWindow(); }
    // The heat loads, the capacities, the estimate and the running cost by
    // the annual loads, each from its window: what D23 said.
    std::string RunTheChain() { return RunToTheRunningCost(1); }
    // What the units of floor row `label` of `plan` left uncharged over the
    // year by the run's own figures, every holder of the row summed (kWh).
    static std::array<double, 2> LeftOnRow(int plan, const std::string& label)
    {
        clsCalcRunningCost engine;
        EXPECT_TRUE(vrktest::RunAndCommit(engine));
        std::array<double, 2> left{};
        for (const auto& [where, y] : engine.HolderModeYear()[std::size_t(plan - 1)])
            if (where.first >= 0 && engine.Model().Floor.at(std::size_t(where.first)).Label == label)
                for (std::size_t m = 0; m < 2; ++m) left[m] += y.Uncharged[m] / 1000;
        return left;
    }
    // The split taken as D23 words it: a new system on the holder's floor
    // (the group of its row) in 系統の編集, on heat source `heatSource` (2
    // the sub) where given, the named rooms moved to it in 室設定内容確認.
    void TakeSplit(const OfferedSplit& s, int heatSource = 0)
    {
        const std::string label = Row(s);
        auto* f04 = static_cast<frmKakukaiHeimenzu*>(OpenedWorkForm("F04"));
        ASSERT_NE(f04, nullptr);
        int floorId = -1;
        for (const PlanFloorEntry& f : f04->Model().Floors)
            if (f.Label == label) floorId = f.FloorID;
        ASSERT_GE(floorId, 0) << label;
        bool added = false;
        WhenModalShown([&](QWidget* d) {
            auto* dlg = qobject_cast<frmEditKeitou*>(d);
            ASSERT_NE(dlg, nullptr);
            ShowWindow(dlg);
            dlg->cmbPlan->setCurrentIndex(s.Plan - 1);
            emit dlg->cmbPlan->activated(s.Plan - 1);
            QApplication::processEvents();
            vaSpread* grid = dlg->ssKeitou;
            int row = 0;
            for (int r = 1; r <= grid->MaxRows() && !row; ++r)
                if ((grid->GetRowItemData(r) >> 16) == floorId) row = r;
            if (row > 0) {
                ClickCell(grid, frmEditKeitou::ColName, row);
                dlg->cmdAdd->click();
                QApplication::processEvents();
                added = true;
                // The new system: the last of its floor's.
                int added = 0;
                for (int r = 1; r <= dlg->Model().RowCount(); ++r)
                    if (dlg->Model().Row(r - 1).FloorID == floorId && dlg->Model().Row(r - 1).KeitouID == -1) added = r;
                if (heatSource > 0 && added > 0) {
                    const std::vector<int> sources = dlg->Model().HeatSources();
                    const auto at = std::find(sources.begin(), sources.end(), heatSource);
                    ASSERT_NE(at, sources.end()) << "heat source " << heatSource;
                    PickComboEntry(grid, frmEditKeitou::ColHeatSource, added, int(at - sources.begin()));
                    EXPECT_EQ(dlg->Model().Row(added - 1).HeatSource, heatSource);
                }
            }
            dlg->cmdClose->click();
        });
        f04->mnuEditKeitou->trigger();
        ASSERT_TRUE(added);
        ClosedByItsButton();

        auto* f05 = static_cast<frmShituKakunin*>(OpenedWorkForm("F05"));
        ASSERT_NE(f05, nullptr);
        f05->cmbPlan->setCurrentIndex(s.Plan - 1);
        QApplication::processEvents();
        vaSpread* grid = f05->ssShituList;
        for (const std::string& room : s.Rooms) {
            const std::string name = room.substr(room.find(' ', room.find(' ') + 1) + 1);
            int row = 0;
            for (int r = 1; r <= grid->MaxRows() && !row; ++r)
                if (f05->Model().Text(r - 1, ShituKakuninModel::ColFloor) == label &&
                    f05->Model().Text(r - 1, ShituKakuninModel::ColName) == name)
                    row = r;
            ASSERT_GT(row, 0) << label << " " << name;
            // The floor's systems with the new one last.
            const int entries = int(f05->Model().Items(row - 1, ShituKakuninModel::ColSystem).size());
            PickComboEntry(grid, ShituKakuninModel::ColSystem, row, entries - 1);
            EXPECT_EQ(f05->Model().Selected(row - 1, ShituKakuninModel::ColSystem), entries - 1) << name;
        }
        ClosedByItsButton();
    }
    // The project open as the user left it: the runs, D23's splits, each
    // taken (splits of different floor rows together), the runs again.
    void Check(const std::string& name)
    {
        const std::string told = RunTheChain();
        std::printf("%s, D23 by the annual loads said:\n%s\n", name.c_str(), told.c_str());
        EXPECT_EQ(told.find("選んでください"), std::string::npos) << told;
        const std::vector<OfferedSplit> splits = Splits(told);
        ASSERT_FALSE(splits.empty()) << told;
        std::vector<std::array<double, 2>> before;
        for (const OfferedSplit& s : splits) {
            for (const OfferedSplit& o : splits)
                ASSERT_TRUE(&o == &s || o.Plan != s.Plan || Row(o) != Row(s)) << "one split a floor row";
            before.push_back(LeftOnRow(s.Plan, Row(s)));
        }
        for (const OfferedSplit& s : splits) TakeSplit(s);
        const std::string again = RunTheChain();
        for (std::size_t i = 0; i < splits.size(); ++i) {
            const OfferedSplit& s = splits[i];
            SCOPED_TRACE(name + ": プラン" + std::to_string(s.Plan) + " " + s.Holder);
            const std::array<double, 2> after = LeftOnRow(s.Plan, Row(s));
            std::printf("%s プラン%d %s: rooms", name.c_str(), s.Plan, s.Holder.c_str());
            for (const std::string& r : s.Rooms) std::printf(" %s", r.c_str());
            std::printf("\n  cooling left %.0f -> %.0f kWh (said %+.0f), heating left %.0f -> %.0f kWh (said %+.0f)\n",
                        before[i][0], after[0], s.Charged[0], before[i][1], after[1], s.Charged[1]);
            for (std::size_t m = 0; m < 2; ++m)
                EXPECT_NEAR(before[i][m] - after[m], s.Charged[m], 1 + 0.01 * std::fabs(s.Charged[m])) << "mode " << m;
        }
        std::printf("%s after the splits, D23 said:\n%s\n", name.c_str(), again.c_str());
        // The step charged most of what its holder left: a step offered
        // again on a row split charges less than the one taken there.
        for (const OfferedSplit& o : Splits(again))
            for (const OfferedSplit& s : splits)
                if (o.Plan == s.Plan && Row(o) == Row(s)) {
                    EXPECT_LT(o.Charged[0] + o.Charged[1], s.Charged[0] + s.Charged[1]) << o.Holder << "\n" << again;
                }
    }
    static std::string Row(const OfferedSplit& s) { return s.Holder.substr(0, s.Holder.find(' ')); }
};

TEST_F(DayModeStepTakenTest, TheNiigataOfficesSplitsChargeWhatD23Says)
{
    OpenField("niigata-office.vrk");
    Check("Niigata office");
}

TEST_F(DayModeStepTakenTest, TheNiigataOfficeInSapporoSplitsChargeWhatD23Says)
{
    OpenField("niigata-office.vrk");
    ChangeRegion("札幌");
    Check("Niigata office in Sapporo");
}

// The users' Fukuoka hotel moved to 札幌: its central plans' day is set by
// the round-the-clock rooms, its multi-split floor's by its own rooms.
// Each holder is told once, with the step the run's rule gives it, never
// the other method as a cure.
TEST_F(DayModeStepTakenTest, TheHotelInSapporoIsToldEachHolderOnce)
{
    OpenField("fukuoka-hotel.vrk");
    ChangeRegion("札幌");
    const std::string told = RunTheChain();
    std::printf("Hotel in Sapporo, D23 by the annual loads said:\n%s\n", told.c_str());
    EXPECT_EQ(told.find("選んでください"), std::string::npos) << told;
    const std::size_t heading = told.find("熱源機器は1日ごとに");
    ASSERT_NE(heading, std::string::npos) << told;
    const std::string box = told.substr(heading);
    const std::string lines = box.substr(0, box.find("\r\n\r\n")), steps = box.substr(lines.size());
    const std::regex line("\r\n(プラン[1-3] .+?) (冷房|暖房)負荷 [0-9,]+ kWh \\(");
    std::set<std::string> holders;
    for (auto it = std::sregex_iterator(lines.begin(), lines.end(), line); it != std::sregex_iterator(); ++it)
        holders.insert((*it)[1]);
    ASSERT_FALSE(holders.empty()) << told;
    for (const std::string& h : holders) {
        std::size_t count = 0;
        for (std::size_t at = 0; (at = steps.find("\r\n" + h + "は", at)) != std::string::npos; ++at) ++count;
        for (std::size_t at = 0; (at = steps.find("\r\n" + h + "の", at)) != std::string::npos; ++at) ++count;
        for (std::size_t at = 0; (at = steps.find("\r\n" + h + "で", at)) != std::string::npos; ++at) ++count;
        EXPECT_EQ(count, 1u) << h << "\n" << told;
    }
    // Of the round-the-clock rooms the electric room alone charges most:
    // it, not every guest room with it, goes onto a sub heat source.
    EXPECT_NE(steps.find("24時間運転の B1F 室 1 電気室 の負荷で"), std::string::npos) << told;
    EXPECT_NE(steps.find("「熱源システム」でサブシステムに"), std::string::npos) << told;
}

// A nine-storey hotel of our own in 札幌 (its guest rooms, lobby and
// electric rooms round the clock, its restaurant 7 to 22 h, every room every
// day) on an air-cooled heat-pump chiller: one machine that runs one mode a
// day, set by the round-the-clock rooms. D23's step for the plant, taken in the windows
// as worded: in 熱源システム a sub heat source of the kind it names, in
// 空調システム the sub's scheme, in 系統の編集 a new system on the sub, in
// 室設定内容確認 the named rooms moved to it; the runs again. The plant and
// the sub then leave what the plant left less what the step said, mode by
// mode; no single room or room of one name moved alone would have charged
// more by the run's own rule.
TEST_F(DayModeStepTakenTest, TheSapporoHotelsRoundTheClockRoomsOnASubChargeWhatD23Says)
{
    Build().SapporoHotelWithElectricRooms();
    vrktest::AnnualMethodOnSampleContracts(Build(), 1);
    OpenBuiltProject("sapporo-hotel.vrk");
    const std::string told = RunTheChain();
    std::printf("Sapporo hotel, D23 by the annual loads said:\n%s\n", told.c_str());
    const std::regex sentence("\r\nプラン1 メインシステム \\(([^)]+)\\)は24時間運転の (.+?) の負荷で1日の運転モードが決まりますが、"
                              "「熱源システム」でサブシステムに冷暖房兼用の熱源 \\(空冷ヒートポンプチラーなど\\) を、"
                              "「空調システム」でサブシステムの空調方式を選び、「各階平面図」の「系統の編集」で熱源をサブとする"
                              "新しい系統を作って、その室を「室設定内容確認」で移すと、([^\\r\\n]+?) が計上され");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(told, m, sentence)) << told;
    const std::string row = m[1];
    std::vector<std::string> rooms;
    const std::string named = m[2];
    for (std::size_t at = 0; at <= named.size();) {
        const std::size_t end = std::min(named.find("、", at), named.size());
        // The plant's rooms are named with their row: "1～9F 室 4 電気室".
        std::string room = named.substr(at, end - at);
        if (room.rfind(row + " ", 0) == 0) room = room.substr(row.size() + 1);
        rooms.push_back(room);
        at = end + std::string("、").size();
    }
    std::array<double, 2> said{};
    const std::string words = m[3];
    const std::regex figure("(冷房|暖房)負荷 ([0-9,]+) kWh");
    for (auto f = std::sregex_iterator(words.begin(), words.end(), figure); f != std::sregex_iterator(); ++f)
        said[(*f)[1] == "冷房" ? 0 : 1] += Figure((*f)[2]);

    // What the plant left, and no simpler move than the one named charges more by the rule.
    std::array<double, 2> before{};
    {
        clsCalcRunningCost engine;
        ASSERT_TRUE(vrktest::RunAndCommit(engine));
        const auto& y = engine.HolderModeYear()[0].at({-1, 1});
        for (std::size_t k = 0; k < 2; ++k) before[k] = y.Uncharged[k] / 1000;
        const HolderYearDays& days = engine.HolderDays()[0].at({-1, 1});
        const std::array<double, 2> left = LeftByDayMode(days, std::vector<int>(days.Rooms.size(), 0), 0);
        for (std::size_t n = 0; n < days.Rooms.size(); ++n) {
            std::vector<int> alone(days.Rooms.size(), 0);
            alone[n] = 1;
            const auto a = LeftByDayMode(days, alone, 0), b = LeftByDayMode(days, alone, 1);
            EXPECT_LE(left[0] + left[1] - a[0] - a[1] - b[0] - b[1], said[0] + said[1] + 1) << "room " << n;
        }
    }

    // 熱源システム: the sub, an air-cooled heat-pump chiller on its own.
    {
        ScriptedMessages any([](const std::string&) {});
        auto* f02 = static_cast<frmSystemSentei*>(OpenedWorkForm("F02"));
        ASSERT_NE(f02, nullptr);
        const auto pick = [&](int r, int code) {
            const int at = IndexOfCode(f02->Model().Cell(1, r), code);
            ASSERT_GE(at, 0) << "row " << r << " code " << code;
            if (at != f02->Model().Cell(1, r).selection) PickComboEntry(f02->ssSystem, 1, r, at);
        };
        pick(SystemSenteiModel::kSubOffset + 1, 1);
        if (!f02->Model().Cell(1, SystemSenteiModel::kSubOffset + 2).locked) pick(SystemSenteiModel::kSubOffset + 2, 1);
        EXPECT_TRUE(f02->Model().ExistsSystem(1, 2));
        ASSERT_TRUE(ClosedByItsButton());
    }
    // 空調システム: the sub's scheme, its first entries where it has none.
    {
        ScriptedMessages any([](const std::string&) {});
        auto* f03 = static_cast<frmKuuchouHoushikiSettei*>(OpenedWorkForm("F03"));
        ASSERT_NE(f03, nullptr);
        while (const auto at = f03->Model().FindIncomplete()) {
            ASSERT_FALSE(f03->Model().Cell(at->first, at->second).entries.empty()) << at->first << " " << at->second;
            PickComboEntry(f03->ssKuuchouHoushiki, at->first, at->second, 0);
        }
        ASSERT_TRUE(ClosedByItsButton());
    }
    TakeSplit(OfferedSplit{1, row + " 系統1", rooms, said}, 2);
    const std::string again = RunTheChain();
    std::printf("Sapporo hotel after the step, D23 said:\n%s\n", again.c_str());
    std::array<double, 2> after{};
    {
        clsCalcRunningCost engine;
        ASSERT_TRUE(vrktest::RunAndCommit(engine));
        for (const auto& [where, y] : engine.HolderModeYear()[0])
            if (where.first < 0) {
                std::printf("holder %d: total %.0f / %.0f, left %.0f / %.0f kWh\n", where.second, y.Total[0] / 1000,
                            y.Total[1] / 1000, y.Uncharged[0] / 1000, y.Uncharged[1] / 1000);
                for (std::size_t k = 0; k < 2; ++k) after[k] += y.Uncharged[k] / 1000;
            }
    }
    for (std::size_t k = 0; k < 2; ++k) {
        std::printf("mode %zu: left %.0f -> %.0f kWh, said %+.0f\n", k, before[k], after[k], said[k]);
        EXPECT_NEAR(before[k] - after[k], said[k], 1 + 0.01 * said[k]) << "mode " << k;
    }
}

}  // namespace
