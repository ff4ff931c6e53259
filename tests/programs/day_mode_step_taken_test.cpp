// Every step D23 offers that moves rooms, taken in the windows as worded,
// each from the project as the runs left it: the users' Niigata office (in
// its region and moved to 札幌), the users' Fukuoka hotel, and hotels of our
// own in 札幌. A split of a system's own units: in 各階平面図's 系統の編集
// the holder's system copied, in 室設定内容確認 the named rooms moved to the
// copy. A plant's rooms onto a sub: in 熱源システム a sub heat source of the
// kind named, in 空調システム the sub's scheme the main's, in 室設定内容確認
// each room moved to the sub's system of its kind on its floor. The runs are taken again from the heat loads. What the holders
// leave uncharged then is what they left before less what the step said it
// charges, mode by mode, within 1 % (the run's own year, holder by holder:
// a floor row's own units summed, a plan's plant main and sub summed), and
// every moved room keeps its outdoor-air system and unit type.
#include "calc/capacity/frmCalcKikiYouryou.h"
#include "calc/heatload/frmCalcNetuFuka.h"
#include "base/NumberText.h"
#include "core/records/HeimenzuRecords.h"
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
#include "tests/support/WorkFolderBytes.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// A step D23 offered that moves rooms: its plan and holder ("1F 系統1 店舗"
// or "メインシステム (1～9F)"), the rooms it names and what it said taking
// it charges of each mode (below 0: leaves).
struct OfferedStep {
    int Plan = 0;
    std::string Holder;
    bool Plant = false;
    std::vector<std::string> Rooms;  // "室 1 店舗売場", "客室 (室 3、4)", "1～9F 室 4 電気室"
    std::array<double, 2> Charged{};
    std::array<bool, 2> Said{};  // the modes the sentence gives a figure of
    std::string Sentence;
};

double Figure(const std::string& text)
{
    std::string digits;
    for (char c : text)
        if (c != ',') digits += c;
    return std::stod(digits);
}

std::vector<std::string> SplitWords(const std::string& words)
{
    // "、" between rooms, never inside a room's numbers "(室 3、4)".
    std::vector<std::string> out;
    std::string current;
    int depth = 0;
    const std::string comma = "、";
    for (std::size_t at = 0; at < words.size();) {
        if (words[at] == '(') ++depth;
        if (words[at] == ')') --depth;
        if (depth == 0 && words.compare(at, comma.size(), comma) == 0) {
            out.push_back(current);
            current.clear();
            at += comma.size();
            continue;
        }
        current += words[at++];
    }
    out.push_back(current);
    return out;
}

// The room-moving steps of a notice, one sentence each.
std::vector<OfferedStep> Steps(const std::string& told)
{
    std::vector<OfferedStep> steps;
    const std::regex head("^プラン([1-3]) (.+?)(の[^ ]+?は|は)(24時間運転の (.+?) の負荷で1日の運転モードが決まりますが、| (.+?) を)");
    const std::regex figure("(冷房|暖房)負荷 ([0-9,]+) kWh");
    std::size_t at = 0;
    while ((at = told.find("\r\n", at)) != std::string::npos) {
        at += 2;
        const std::string line = told.substr(at, told.find("\r\n", at) - at);
        const std::size_t moves =
            line.find("「室設定内容確認」で") != std::string::npos ? line.find("移すと") : std::string::npos;
        std::smatch m;
        if (moves == std::string::npos || !std::regex_search(line, m, head)) continue;
        OfferedStep s;
        s.Plan = std::stoi(m[1]);
        s.Holder = m[2];
        s.Plant = s.Holder.rfind("メインシステム", 0) == 0 || s.Holder.rfind("サブシステム", 0) == 0;
        s.Rooms = SplitWords(m[5].matched ? m[5].str() : m[6].str());
        s.Sentence = line;
        // What the move charges: up to the first "が計上され", with what it leaves after.
        const std::size_t from = line.find("、", moves);
        const std::size_t gained = line.find(" が計上され", from);
        const std::string charged = line.substr(from, gained - from);
        for (auto f = std::sregex_iterator(charged.begin(), charged.end(), figure); f != std::sregex_iterator(); ++f) {
            s.Charged[(*f)[1] == "冷房" ? 0 : 1] += Figure((*f)[2]);
            s.Said[(*f)[1] == "冷房" ? 0 : 1] = true;
        }
        // " が計上されます (冷房負荷 1,817 kWh は計上されなくなります)", or " が計上され (…)、" where the sentence goes on.
        const std::string rest = line.substr(gained);
        const std::size_t open = rest.find(" ("), lost = rest.find(" は計上されなくなります)");
        if (lost != std::string::npos && open < lost && rest.substr(0, open).find("、") == std::string::npos) {
            const std::string left = rest.substr(open, lost - open);
            for (auto f = std::sregex_iterator(left.begin(), left.end(), figure); f != std::sregex_iterator(); ++f) {
                s.Charged[(*f)[1] == "冷房" ? 0 : 1] -= Figure((*f)[2]);
                s.Said[(*f)[1] == "冷房" ? 0 : 1] = true;
            }
        }
        steps.push_back(s);
    }
    return steps;
}

// A room of the review as a step names it: its floor row's label (the
// holder's where the words give none), its name, and its numbers (empty:
// any room of that name).
struct NamedRoom {
    std::string Row, Name;
    std::set<int> Numbers;
};

std::vector<NamedRoom> NamedRooms(const OfferedStep& s, const std::string& holderRow)
{
    std::vector<NamedRoom> rooms;
    const std::regex one("^(?:(\\S+) )?室 ([0-9]+) (.+)$"), many("^(?:(\\S+) )?(.+) \\(室 ([0-9、]+)\\)$");
    for (const std::string& words : s.Rooms) {
        NamedRoom r;
        std::smatch m;
        if (std::regex_match(words, m, one)) {
            r.Row = m[1].matched ? m[1].str() : holderRow;
            r.Numbers.insert(std::stoi(m[2]));
            r.Name = m[3];
        } else if (std::regex_match(words, m, many)) {
            r.Row = m[1].matched ? m[1].str() : holderRow;
            r.Name = m[2];
            for (const std::string& n : SplitWords(m[3])) r.Numbers.insert(std::stoi(n));
        } else {
            ADD_FAILURE() << "room words: " << words;
            continue;
        }
        rooms.push_back(r);
    }
    return rooms;
}

class DayModeStepTakenTest : public vrktest::MainProgramFixture {
protected:
    void OpenField(const std::string& file) { OpenFieldProject(file); }
    // The heat loads, the capacities, the estimate and the running cost by
    // the annual loads, each from its window: what D23 said.
    std::string RunTheChain() { return RunToTheRunningCost(1); }
    static std::string Row(const OfferedStep& s)
    {
        if (!s.Plant) return s.Holder.substr(0, s.Holder.find(' '));
        const std::size_t open = s.Holder.find(" ("), close = s.Holder.rfind(')');
        return open == std::string::npos ? std::string() : s.Holder.substr(open + 2, close - open - 2);
    }
    // What the step's holders left uncharged over the year by the run's own
    // figures (kWh): every own-units holder of the floor row, or the plan's
    // plant, main and sub together.
    static std::array<double, 2> Left(const OfferedStep& s)
    {
        clsCalcRunningCost engine;
        EXPECT_TRUE(vrktest::RunAndCommit(engine));
        std::array<double, 2> left{};
        for (const auto& [where, y] : engine.HolderModeYear()[std::size_t(s.Plan - 1)]) {
            const bool counts = s.Plant ? where.first < 0
                                        : where.first >= 0 &&
                                              engine.Model().Floor.at(std::size_t(where.first)).Label == Row(s);
            if (counts)
                for (std::size_t m = 0; m < 2; ++m) left[m] += y.Uncharged[m] / 1000;
        }
        return left;
    }
    // The review's rows of the rooms a step names, by their records' room numbers.
    static std::vector<int> ReviewRows(const ShituKakuninModel& m, const std::vector<NamedRoom>& rooms)
    {
        std::vector<int> rows;
        for (const NamedRoom& room : rooms) {
            std::size_t found = 0;
            for (int r = 0; r < m.RowCount(); ++r) {
                if (m.Text(r, ShituKakuninModel::ColFloor) != room.Row || m.RowAt(r).Name != room.Name) continue;
                const ShituRecord rec = Read<ShituRecord>("HEIMENZ1.WK$", m.RowAt(r).Data + 1);
                if (!room.Numbers.empty() && !room.Numbers.count(rec.ShituNo.Int())) continue;
                rows.push_back(r);
                ++found;
            }
            EXPECT_EQ(found, room.Numbers.empty() ? found : room.Numbers.size()) << room.Row << " " << room.Name;
            EXPECT_GT(found, 0u) << room.Row << " " << room.Name;
        }
        return rows;
    }
    // 熱源システム: a sub heat source of its own, the air-cooled heat-pump
    // chiller the sentence names; 空調システム: the sub's scheme the main's.
    void SubAsWorded(int plan)
    {
        {
            ScriptedMessages any([](const std::string&) {});
            auto* f02 = static_cast<frmSystemSentei*>(OpenedWorkForm("F02"));
            ASSERT_NE(f02, nullptr);
            const auto pick = [&](int r, int code) {
                const int at = IndexOfCode(f02->Model().Cell(plan, r), code);
                ASSERT_GE(at, 0) << "row " << r << " code " << code;
                if (at != f02->Model().Cell(plan, r).selection) PickComboEntry(f02->ssSystem, plan, r, at);
            };
            pick(SystemSenteiModel::kSubOffset + 1, 1);
            if (!f02->Model().Cell(plan, SystemSenteiModel::kSubOffset + 2).locked)
                pick(SystemSenteiModel::kSubOffset + 2, 1);
            EXPECT_TRUE(f02->Model().ExistsSystem(plan, 2));
            ASSERT_TRUE(ClosedByItsButton());
        }
        ScriptedMessages any([](const std::string&) {});
        auto* f03 = static_cast<frmKuuchouHoushikiSettei*>(OpenedWorkForm("F03"));
        ASSERT_NE(f03, nullptr);
        const int o = KuuchouHoushikiModel::kSubOffset;
        for (int k : {2, 6, 7, 8}) {
            const SenteiCell& mainCell = f03->Model().Cell(plan, k);
            const SenteiCell& sub = f03->Model().Cell(plan, o + k);
            if (sub.locked || mainCell.selection < 0) continue;
            const auto at = std::find(sub.entries.begin(), sub.entries.end(), mainCell.Text());
            ASSERT_NE(at, sub.entries.end()) << "the sub offers the main's " << mainCell.Text();
            PickComboEntry(f03->ssKuuchouHoushiki, plan, o + k, int(at - sub.entries.begin()));
        }
        while (const auto at = f03->Model().FindIncomplete()) {
            ASSERT_FALSE(f03->Model().Cell(at->first, at->second).entries.empty()) << at->first << " " << at->second;
            PickComboEntry(f03->ssKuuchouHoushiki, at->first, at->second, 0);
        }
        ASSERT_TRUE(ClosedByItsButton());
    }
    // 系統の編集: each system given copied; the copies' numbers by the
    // system copied (a group's new systems take its smallest free numbers
    // in their rows' order).
    std::map<std::pair<int, int>, int> CopySystems(int plan, const std::set<std::pair<int, int>>& systems)
    {
        std::map<std::pair<int, int>, int> copies;
        std::map<int, std::set<int>> known;
        for (const auto& [floorId, id] : systems) known[floorId] = Ids(plan, floorId);
        auto* f04 = static_cast<frmKakukaiHeimenzu*>(OpenedWorkForm("F04"));
        EXPECT_NE(f04, nullptr);
        if (!f04) return copies;
        WhenModalShown([&](QWidget* d) {
            auto* dlg = qobject_cast<frmEditKeitou*>(d);
            ASSERT_NE(dlg, nullptr);
            ShowWindow(dlg);
            dlg->cmbPlan->setCurrentIndex(plan - 1);
            emit dlg->cmbPlan->activated(plan - 1);
            QApplication::processEvents();
            for (const auto& [floorId, id] : systems) {
                int row = 0;
                for (int r = 1; r <= dlg->Model().RowCount() && !row; ++r)
                    if (dlg->Model().Row(r - 1).FloorID == floorId && dlg->Model().Row(r - 1).KeitouID == id) row = r;
                ASSERT_GT(row, 0) << floorId << " " << id;
                ClickCell(dlg->ssKeitou, frmEditKeitou::ColName, row);
                dlg->cmdCopy->click();
                QApplication::processEvents();
            }
            dlg->cmdClose->click();
        });
        f04->mnuEditKeitou->trigger();
        EXPECT_TRUE(ClosedByItsButton());
        for (const auto& [floorId, id] : systems)
            for (int n : Ids(plan, floorId))
                if (known[floorId].insert(n).second) {
                    copies[{floorId, id}] = n;
                    break;
                }
        return copies;
    }
    // The system numbers of a floor group of the plan.
    std::set<int> Ids(int plan, int floorId)
    {
        std::set<int> ids;
        for (int slot = 0; slot < 10; ++slot) {
            const KeitouRecord r = Read<KeitouRecord>(GetPlanFileName("KEITOU.WK", plan), SystemRecords::Keitou(floorId, slot));
            if (r.KeitouID.Int() == 0) break;
            ids.insert(r.KeitouID.Int());
        }
        return ids;
    }
    // The step taken in the windows as worded; the moved rooms' plan
    // records before, by their records.
    std::map<int32_t, KuucyouShituPlan> Take(const OfferedStep& s, const std::string& holderRow)
    {
        std::map<int32_t, KuucyouShituPlan> moved;
        const std::vector<NamedRoom> rooms = NamedRooms(s, holderRow);
        // The rooms' records and systems as they stand.
        std::set<std::pair<int, int>> systems;
        std::map<std::pair<int, int>, int> kinds;
        {
            ShituKakuninModel review;
            review.Open();
            review.SelectPlan(s.Plan - 1);
            for (int r : ReviewRows(review, rooms)) {
                const int32_t n = review.RowAt(r).Data + 1;
                const auto rec = Read<KuucyouShituPlan>(GetPlanFileName("HEIMENZ3.WK", s.Plan), n);
                moved[n] = rec;
                systems.insert({rec.KuucyoukiKeitouFloorID.Int(), rec.KuucyoukiKeitouID.Int()});
            }
            for (const auto& [floorId, id] : systems)
                for (int slot = 0; slot < 10; ++slot) {
                    const KeitouRecord k =
                        Read<KeitouRecord>(GetPlanFileName("KEITOU.WK", s.Plan), SystemRecords::Keitou(floorId, slot));
                    if (k.KeitouID.Int() == id) kinds[{floorId, id}] = k.KuucyoukiKubun.Int();
                }
        }
        // A plant's rooms go to the sub's system of their kind on their
        // floor, which the sub brings; a system's own units' to its copy.
        std::map<std::pair<int, int>, int> copies;
        if (s.Plant) SubAsWorded(s.Plan);
        else copies = CopySystems(s.Plan, systems);

        std::string closing;
        {
            ScriptedMessages said([&](const std::string& text) { closing += text; });
            auto* f05 = static_cast<frmShituKakunin*>(OpenedWorkForm("F05"));
            EXPECT_NE(f05, nullptr);
            if (!f05) return moved;
            f05->cmbPlan->setCurrentIndex(s.Plan - 1);
            QApplication::processEvents();
            for (int r = 0; r < f05->Model().RowCount(); ++r) {
                const int32_t n = f05->Model().RowAt(r).Data + 1;
                if (!moved.count(n)) continue;
                const KuucyouShituPlan& was = moved.at(n);
                const std::pair<int, int> system{was.KuucyoukiKeitouFloorID.Int(), was.KuucyoukiKeitouID.Int()};
                const int floorId = f05->Model().RowAt(r).Data / HeimenzuRecords::RoomsPerFloor;
                const std::vector<KeitouListEntry>& items = f05->Model().SystemItems(r);
                int entry = -1;
                for (std::size_t k = 0; k < items.size() && entry < 0; ++k) {
                    const KeitouListEntry& e = items[k];
                    if (s.Plant ? e.NetugenSystemNo == 2 && e.KuucyoukiKubun == kinds[system] &&
                                      (e.FloorID == floorId || items.size() == k + 1)
                                : copies.count(system) && e.FloorID == system.first && e.KeitouID == copies[system])
                        entry = int(k);
                }
                EXPECT_GE(entry, 0) << "the system to move to offered to " << f05->Model().RowAt(r).Name;
                if (entry >= 0) PickComboEntry(f05->ssShituList, ShituKakuninModel::ColSystem, r + 1, entry);
            }
            EXPECT_TRUE(ClosedByItsButton());
        }
        // Nothing of the rooms was lost on the way, and so nothing named.
        EXPECT_EQ(closing.find("移した先の系統にない設定を変えました"), std::string::npos) << closing;
        for (const auto& [n, was] : moved) {
            const auto now = Read<KuucyouShituPlan>(GetPlanFileName("HEIMENZ3.WK", s.Plan), n);
            EXPECT_FALSE(now.KuucyoukiKeitouFloorID.Int() == was.KuucyoukiKeitouFloorID.Int() &&
                         now.KuucyoukiKeitouID.Int() == was.KuucyoukiKeitouID.Int())
                << "record " << n << " moved";
            EXPECT_EQ(now.GaicyoukiKeitouFloorID.Int(), was.GaicyoukiKeitouFloorID.Int()) << "record " << n;
            EXPECT_EQ(now.GaicyoukiKeitouID.Int(), was.GaicyoukiKeitouID.Int()) << "record " << n;
            EXPECT_EQ(now.BunsankiKeishikiID.Int(), was.BunsankiKeishikiID.Int()) << "record " << n;
        }
        return moved;
    }
    static void Restore(const std::map<std::string, std::string>& files) { vrktest::RestoreWorkFolder(files); }
    // The project as the user left it: the runs, D23's room-moving steps,
    // each taken from there, the runs again. The steps' count.
    std::size_t Check(const std::string& name)
    {
        const std::string told = RunTheChain();
        std::printf("%s, D23 by the annual loads said:\n%s\n", name.c_str(), told.c_str());
        EXPECT_EQ(told.find("選んでください"), std::string::npos) << told;
        const std::vector<OfferedStep> steps = Steps(told);
        const auto base = vrktest::WorkFolderBytes();
        for (const OfferedStep& s : steps) {
            SCOPED_TRACE(name + ": プラン" + std::to_string(s.Plan) + " " + s.Holder);
            Restore(base);
            const std::array<double, 2> before = Left(s);
            Take(s, Row(s));
            const std::string again = RunTheChain();
            const std::array<double, 2> after = Left(s);
            std::printf("%s プラン%d %s: rooms", name.c_str(), s.Plan, s.Holder.c_str());
            for (const std::string& r : s.Rooms) std::printf(" [%s]", r.c_str());
            std::printf("\n  cooling left %.0f -> %.0f kWh (said %+.0f), heating left %.0f -> %.0f kWh (said %+.0f)\n",
                        before[0], after[0], s.Charged[0], before[1], after[1], s.Charged[1]);
            // A mode the sentence gives no figure of is charged, if at all,
            // only where the holder's lines left none worth a line; one it
            // names is charged as said.
            for (std::size_t m = 0; m < 2; ++m) {
                if (!s.Said[m]) {
                    EXPECT_GE(before[m] - after[m], -1.0) << "mode " << m << " left more, unsaid\n" << s.Sentence;
                    continue;
                }
                EXPECT_NEAR(before[m] - after[m], s.Charged[m], 1 + 0.01 * std::fabs(s.Charged[m]))
                    << "mode " << m << "\n" << s.Sentence << "\n" << again;
            }
            // The step charged most of what its holder left: one offered
            // again on the same holder charges less than the one taken.
            for (const OfferedStep& o : Steps(again))
                if (o.Plan == s.Plan && o.Holder == s.Holder) {
                    EXPECT_LT(o.Charged[0] + o.Charged[1], s.Charged[0] + s.Charged[1]) << o.Sentence;
                }
        }
        Restore(base);
        return steps.size();
    }
};

TEST_F(DayModeStepTakenTest, TheNiigataOfficesStepsChargeWhatD23Says)
{
    OpenField("niigata-office.vrk");
    EXPECT_GT(Check("Niigata office"), 0u);
}

TEST_F(DayModeStepTakenTest, TheNiigataOfficeInSapporoStepsChargeWhatD23Says)
{
    OpenField("niigata-office.vrk");
    ChangeRegion("札幌");
    EXPECT_GT(Check("Niigata office in Sapporo"), 0u);
}

// The users' Fukuoka hotel: its multi-split plan's guest rooms take their
// outdoor air from [RF01], an outdoor-air unit of their own.
TEST_F(DayModeStepTakenTest, TheFukuokaHotelsStepsChargeWhatD23Says)
{
    OpenField("fukuoka-hotel.vrk");
    EXPECT_GT(Check("Fukuoka hotel"), 0u);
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

// A nine-storey hotel of our own in 札幌 whose rooms take their outdoor air
// through a total heat exchanger on the roof, [RF01]: plan 1's fan coils on
// one air-cooled heat-pump chiller (a plant set by its round-the-clock
// rooms), plan 2's multi-split units (units of their own).
TEST_F(DayModeStepTakenTest, TheSapporoHotelWithHeatRecoveryStepsChargeWhatD23Says)
{
    Build().SapporoHotelWithHeatRecovery();
    vrktest::AnnualMethodOnSampleContracts(Build(), 2);
    OpenBuiltProject("sapporo-hotel-hr.vrk");
    EXPECT_GT(Check("Sapporo hotel with heat recovery"), 0u);
}

// The hotel with round-the-clock electric rooms on one air-cooled heat-pump
// chiller: the plant's step, and no single room or room of one name moved
// alone would have charged more by the run's own rule.
TEST_F(DayModeStepTakenTest, TheSapporoHotelsPlantStepChargesWhatD23Says)
{
    Build().SapporoHotelWithElectricRooms();
    vrktest::AnnualMethodOnSampleContracts(Build(), 1);
    OpenBuiltProject("sapporo-hotel.vrk");
    const std::string told = RunTheChain();
    const std::vector<OfferedStep> steps = Steps(told);
    ASSERT_EQ(steps.size(), 1u) << told;
    ASSERT_TRUE(steps[0].Plant) << told;
    const OfferedStep& said = steps[0];
    {
        clsCalcRunningCost engine;
        ASSERT_TRUE(vrktest::RunAndCommit(engine));
        const HolderYearDays& days = engine.HolderDays()[0].at({-1, 1});
        const std::array<double, 2> left = LeftByDayMode(days, std::vector<int>(days.Rooms.size(), 0), 0);
        for (std::size_t n = 0; n < days.Rooms.size(); ++n) {
            std::vector<int> alone(days.Rooms.size(), 0);
            alone[n] = 1;
            const auto a = LeftByDayMode(days, alone, 0), b = LeftByDayMode(days, alone, 1);
            EXPECT_LE(left[0] + left[1] - a[0] - a[1] - b[0] - b[1], said.Charged[0] + said.Charged[1] + 1)
                << "room " << n;
        }
    }
    EXPECT_EQ(Check("Sapporo hotel"), 1u);
}

// A hospital of our own in 札幌 on one air-cooled heat-pump chiller: its
// wards round the clock, its outpatient clinic by day, its operating room
// by day with much equipment. The plant's step moves the rooms whose move
// charges most by the run's own rule, here the operating room alone, not
// only round-the-clock rooms, and charges as said.
TEST_F(DayModeStepTakenTest, TheHospitalsPlantStepMovesTheRoomsThatChargeMost)
{
    Build().ShituYouto(1, 1, 26, 50, 23, 45, 0.20, 3, 25, 20, 30, 8);
    Build().NameAndHours(1, "外来診察室", 9, 18);
    Build().ShituYouto(2, 2, 24, 50, 22, 45, 0.10, 3, 10, 5, 40, 3);
    Build().NameAndHours(2, "病室", 0, 24);
    Build().ShituYouto(3, 3, 24, 50, 24, 50, 0.15, 3, 40, 150, 60, 8);
    Build().NameAndHours(3, "手術室", 8, 20);
    Build().PlantRowProject(1, {{"病室", 2, 3, 0, 24, 30}, {"外来診察室", 1, 1, 9, 18, 20}, {"手術室", 3, 1, 8, 20, 30}}, 1);
    Build().NineStoreys();
    Build().NetugenSystem(1, SystemRecords::NetugenMain, vrktest::ProjectBuilder::AirCooledChiller());
    vrktest::AnnualMethodOnSampleContracts(Build(), 1);
    OpenBuiltProject("sapporo-hospital.vrk");
    const std::vector<OfferedStep> steps = Steps(RunTheChain());
    ASSERT_EQ(steps.size(), 1u);
    ASSERT_TRUE(steps[0].Plant);
    EXPECT_EQ(steps[0].Rooms, std::vector<std::string>{"1～9F 室 3 手術室"});
    EXPECT_EQ(Check("Sapporo hospital"), 1u);
}

}  // namespace
