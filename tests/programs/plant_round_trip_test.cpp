// Every pair the heat-source window (F02) offers a plan's main system (and a
// sub's its own), picked there and back in the window as a user picks them,
// on the users' five projects (tests/data/projects/field) and on a Sapporo
// hotel of our own whose plan 1 has an ice tank and a closed tower and whose
// plan 2 a sub run together with its main. In one sitting the whole column
// comes back as it stood (tank and its kind, water heat exchanger, tower
// kind and place, pumps, each source's place, 各階 included, the sub's use),
// the close names nothing and writes nothing. Across two sittings (the pair
// saved and the window closed, opened again and the pair put back) every
// row not back as it stood was named at the close that lost it, with then
// and now; a source or tower standing elsewhere is named at both closes. F02
// opened on each project asks nothing.
#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/ProjectFile.h"
#include "core/modUtilities.h"
#include "cost/initial/RunNotices.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "cost/initial/frmCalcInitialCost.h"
#include "design/systems/SenteiCellOps.h"
#include "design/systems/frmSystemSentei.h"
#include "tests/support/LeftOutRecount.h"
#include "tests/support/MainProgramFixture.h"
#include "tests/support/RunEngine.h"
#include "tests/support/SampleTariffs.h"
#include "tests/support/WorkFolderBytes.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Pair = std::array<int, 4>;  // cooling type and energy, heating type and energy, as F02 codes them

std::string PairText(const Pair& p)
{
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + "," + std::to_string(p[3]);
}

// What a row of the column stores: a row shut stores what its first entry
// does where that entry is none, one pump or alone.
std::string Stores(const std::string& row)
{
    for (const char* first : {"open なし", "open ワンポンプ", "open 単独"})
        if (row == first) return "locked ";
    return row;
}

const char* const kNotKept = "熱源を変えたため、次の機器と設定は元のままではありません。";

// What a close names of a row of a system's block (k = 1 to 12, 0 the sub's use).
std::string RowLine(int plan, int system, int k)
{
    static const std::map<int, const char*> captions = {
        {3, "冷熱源"},           {6, "温熱源"},           {10, "冷却塔"},
        {7, "蓄熱槽の種類"},     {8, "蓄熱槽の水熱交換器"}, {9, "冷却塔の方式"},
        {11, "冷温水ポンプの1次･2次"}, {12, "冷温水ポンプの制御方式"}, {0, "利用形態"}};
    const auto at = captions.find(k);
    if (at == captions.end()) return {};
    return "プラン" + std::to_string(plan) + (system == 1 ? " メイン" : " サブ") + "システムの" + at->second + ": ";
}

class PlantWindow : public vrktest::MainProgramFixture {
protected:
    static void Restore(const std::map<std::string, std::string>& files) { vrktest::RestoreWorkFolder(files); }
    frmSystemSentei* OpenF02()
    {
        auto* w = static_cast<frmSystemSentei*>(OpenedWorkForm("F02"));
        EXPECT_NE(w, nullptr);
        return w;
    }
    // The code's entry of a cell picked in the grid, unless it shows it.
    static void Pick(frmSystemSentei* w, int plan, int row, int code)
    {
        const int at = IndexOfCode(w->Model().Cell(plan, row), code);
        ASSERT_GE(at, 0) << "plan " << plan << " row " << row << " code " << code;
        if (at != w->Model().Cell(plan, row).selection) PickComboEntry(w->ssSystem, plan, row, at);
    }
    static void PickPair(frmSystemSentei* w, int plan, int system, const Pair& p)
    {
        const int m = system == 1 ? 0 : SystemSenteiModel::kSubOffset;
        Pick(w, plan, m + 1, p[0]);
        if (!w->Model().Cell(plan, m + 2).locked) Pick(w, plan, m + 2, p[1]);
        if (!w->Model().Cell(plan, m + 4).locked) Pick(w, plan, m + 4, p[2]);
        if (!w->Model().Cell(plan, m + 5).locked && p[2] > 0) Pick(w, plan, m + 5, p[3]);
    }
    static Pair PairOf(const SystemSenteiModel& m, int plan, int system)
    {
        const int o = system == 1 ? 0 : SystemSenteiModel::kSubOffset;
        return {m.Code(plan, o + 1), m.Code(plan, o + 2), m.Code(plan, o + 4), m.Code(plan, o + 5)};
    }
    // A plan's column as the grid shows it, row by row: open or locked and
    // the text; the places of each system's sources and tower.
    static std::vector<std::string> Column(const SystemSenteiModel& m, int plan)
    {
        std::vector<std::string> rows;
        for (int r = 1; r <= SystemSenteiModel::kRows; ++r) {
            const SenteiCell& c = m.Cell(plan, r);
            rows.push_back((c.locked ? "locked " : "open ") + Trim(LeftB(c.Text(), 50)));
        }
        for (int s = 1; s <= 2; ++s) {
            NetugenSystemWork w = const_cast<SystemSenteiModel&>(m).Work(plan, s);
            std::string places;
            for (const SecchiPosition& p : {w.Secchi[0], w.Secchi[1], w.ReikyakuSecchi})
                places += std::to_string(p.ID1) + std::to_string(p.ID2) + "/" + std::to_string(p.FloorID) + " ";
            rows.push_back(places);
        }
        return rows;
    }
    // Every pair the system's rows offer, as the window lists them.
    static std::vector<Pair> Offered(int plan, int system)
    {
        SystemSenteiModel m;
        m.LoadPlans();
        const int o = system == 1 ? 0 : SystemSenteiModel::kSubOffset;
        const auto codes = [&](int row) {
            std::vector<int> out;
            for (const std::string& e : m.Cell(plan, o + row).entries) out.push_back(CodeValue(GetComboCode(e)));
            return out;
        };
        std::vector<Pair> pairs;
        for (int cooling : codes(1)) {
            if (cooling == 0 || !m.ChooseCode(plan, o + 1, cooling)) continue;
            for (int ce : m.Cell(plan, o + 2).locked ? std::vector<int>{0} : codes(2)) {
                if (!m.Cell(plan, o + 2).locked) m.ChooseCode(plan, o + 2, ce);
                for (int h : m.Cell(plan, o + 4).locked ? std::vector<int>{cooling} : codes(4)) {
                    if (!m.Cell(plan, o + 4).locked) m.ChooseCode(plan, o + 4, h);
                    for (int he : m.Cell(plan, o + 5).locked || h == 0 ? std::vector<int>{0} : codes(5)) {
                        if (!m.Cell(plan, o + 5).locked && h != 0) m.ChooseCode(plan, o + 5, he);
                        const Pair p = PairOf(m, plan, system);
                        if (std::find(pairs.begin(), pairs.end(), p) == pairs.end()) pairs.push_back(p);
                    }
                }
            }
        }
        return pairs;
    }
    // F02 opened, `edit` made, closed by its button; what the close said.
    std::string Sitting(const std::function<void(frmSystemSentei*)>& edit, std::vector<std::string>* all = nullptr)
    {
        ScriptedMessages said([](const std::string&) {});
        frmSystemSentei* w = OpenF02();
        if (!w) return {};
        edit(w);
        EXPECT_TRUE(ClosedByItsButton());
        std::string text;
        for (const auto& p : said.ShownPrompts()) {
            if (all) all->push_back(p.prompt);
            if (p.prompt.find(kNotKept) != std::string::npos) text = p.prompt;
        }
        return text;
    }

    // The hotel of our own: plan 1 the water chiller with a gas-fired steam
    // boiler given the pair's ice tank and a closed tower; plan 2 an
    // air-cooled heat-pump chiller with a sub run together with it; each
    // chosen in F02 and saved as the window saves it.
    void OurOwnHotel(bool plan2 = true)
    {
        Build().SapporoNineStoreyHotel();
        // Its cost conditions, as a new project takes them.
        Build().KoujiKakeritu({100, 100, 100, 100, 100, 100, 100, 100, 100, 100});
        Build().BukkenName("札幌ホテル");
        Build().ComparisonItems({});
        vrktest::AnnualMethodOnSampleContracts(Build(), 2);
        OpenBuiltProject("sapporo-hotel.vrk");
        Sitting([&](frmSystemSentei* w) {
            PickPair(w, 1, 1, {2, 1, 4, 2});
            Pick(w, 1, 7, 21);
            Pick(w, 1, 9, 2);
            if (!plan2) return;
            PickPair(w, 2, 1, {1, 1, 1, 1});
            PickComboEntry(w->ssSystem, 2, SystemSenteiModel::kSubUseRow, 1);
            const SenteiCell& sub = w->Model().Cell(2, 14);
            for (std::size_t i = 0; i < sub.entries.size(); ++i)
                if (CodeValue(GetComboCode(sub.entries[i])) != 0) {
                    PickComboEntry(w->ssSystem, 2, 14, int(i));
                    break;
                }
        });
        SystemSenteiModel m;
        m.LoadPlans();
        ASSERT_EQ(Trim(LeftB(m.Cell(1, 7).Text(), 50)), "氷蓄熱槽(冷房)");
        ASSERT_EQ(Trim(LeftB(m.Cell(1, 9).Text(), 50)), "密閉式");
        ASSERT_EQ(m.ExistsSystem(2, 2), plan2);
        ASSERT_EQ(m.SubCombined(2), plan2);
    }
};

class PlantRoundTrip : public PlantWindow, public testing::WithParamInterface<const char*> {};

TEST_P(PlantRoundTrip, EveryPairThereAndBackKeepsTheColumnOrNamesWhatItLost)
{
    const std::string project = GetParam();
    if (project == "own")
        OurOwnHotel();
    else
        OpenFieldProject(project);
    const auto base = vrktest::WorkFolderBytes();
    SystemSenteiModel loaded;
    loaded.LoadPlans();
    // Opened and closed, F02 says nothing and writes nothing.
    {
        std::vector<std::string> all;
        Sitting([](frmSystemSentei*) {}, &all);
        EXPECT_TRUE(all.empty()) << all.front();
        EXPECT_TRUE(vrktest::ChangedWorkFiles(base, vrktest::WorkFolderBytes()).empty());
    }
    int cases = 0, named = 0;
    for (int plan = 1; plan <= 3; ++plan)
        for (int system = 1; system <= 2; ++system) {
            if (!loaded.ExistsSystem(plan, system)) continue;
            const Pair stored = PairOf(loaded, plan, system);
            const std::vector<std::string> before = Column(loaded, plan);
            Restore(base);
            for (const Pair& there : Offered(plan, system)) {
                if (there == stored) continue;
                SCOPED_TRACE(project + " plan " + std::to_string(plan) + " system " + std::to_string(system) + " via " +
                             PairText(there));
                ++cases;
                // One sitting: the column as it stood, nothing named, nothing written.
                Restore(base);
                std::vector<std::string> column;
                std::vector<std::string> all;
                Sitting(
                    [&](frmSystemSentei* w) {
                        PickPair(w, plan, system, there);
                        PickPair(w, plan, system, stored);
                        column = Column(w->Model(), plan);
                    },
                    &all);
                EXPECT_EQ(column, before);
                EXPECT_TRUE(all.empty()) << all.front();
                EXPECT_TRUE(vrktest::ChangedWorkFiles(base, vrktest::WorkFolderBytes()).empty());

                // Two sittings: each row not back as it stood named where it was lost.
                Restore(base);
                const std::string first = Sitting([&](frmSystemSentei* w) { PickPair(w, plan, system, there); });
                const std::string second = Sitting([&](frmSystemSentei* w) { PickPair(w, plan, system, stored); });
                SystemSenteiModel after;
                after.LoadPlans();
                EXPECT_TRUE(after.LoadNotices().empty());
                const std::vector<std::string> now = Column(after, plan);
                RecordProperty(project + " " + std::to_string(plan) + std::to_string(system) + " " + PairText(there),
                               first + " / " + second);
                for (int row = 1; row <= SystemSenteiModel::kRows; ++row) {
                    if (Stores(now[std::size_t(row - 1)]) == Stores(before[std::size_t(row - 1)])) continue;
                    const int s = row < SystemSenteiModel::kSubUseRow ? 1 : 2;
                    const int k = row == SystemSenteiModel::kSubUseRow ? 0 : row - (s == 1 ? 0 : SystemSenteiModel::kSubOffset);
                    SCOPED_TRACE("row " + std::to_string(row) + ": " + before[std::size_t(row - 1)] + " → " +
                                 now[std::size_t(row - 1)]);
                    ++named;
                    const std::string line = RowLine(plan, s, k);
                    ASSERT_FALSE(line.empty()) << "the pair itself came back otherwise";
                    // A tower gone is named with its kind on its own line.
                    const bool tower = k == 9 && first.find(RowLine(plan, s, 10)) != std::string::npos;
                    if (!tower) {
                        EXPECT_NE(first.find(line), std::string::npos) << first;
                    }
                    // A source standing elsewhere: the second close too.
                    if (k == 3 || k == 6 || k == 10) {
                        EXPECT_NE(second.find(line), std::string::npos) << second;
                    }
                }
            }
        }
    RecordProperty("cases", cases);
    RecordProperty("rows named", named);
    EXPECT_GT(cases, 0);
}

INSTANTIATE_TEST_SUITE_P(Projects, PlantRoundTrip,
                         testing::Values("sendai-school-5f.vrk", "sendai-school-3f.vrk", "fukuoka-hotel.vrk",
                                         "morioka-care-home.vrk", "niigata-office.vrk", "own"),
                         vrktest::ProjectParamName);

// The hotel's plan 1 priced as F02 shows it, from D11 to D21 in their
// windows (the estimate's lines read from INITIAL.WK1): its ice tank and
// closed tower priced; a round trip to the absorber in one sitting writes
// nothing, so the estimate stands; over two sittings the tank the absorber
// cannot hold is named at the first close and, shown as none, is not priced;
// chosen again in F02, as the close asks, the estimate is the first again.
class PlantEstimate : public PlantWindow {
protected:
    // D11, D14 and D21 run from their windows; the estimate's lines of
    // plan 1's main system, and what D14 said.
    // D11, D14 and D21 from their windows, what they say of the users'
    // projects aside; the estimate's lines of the plan's main system.
    vrktest::RecountedLines PricedAsSaid(int plan)
    {
        frmCalcNetuFuka loads;
        RunFromWindow(loads);
        frmCalcKikiYouryou d14;
        RunFromWindow(d14);
        frmCalcInitialCost d21;
        RunFromWindow(d21);
        return vrktest::RecountLines(ReadFile(WorkPath("INITIAL.WK" + std::to_string(plan))), 1);
    }
    vrktest::RecountedLines Priced(std::string* capacities = nullptr)
    {
        {
            frmCalcNetuFuka loads;
            for (const std::string& box : RunFromWindow(loads)) ADD_FAILURE() << "D11: " << box;
        }
        {
            frmCalcKikiYouryou d14;
            for (const std::string& box : RunFromWindow(d14))
                if (capacities) *capacities += box;
        }
        frmCalcInitialCost d21;
        for (const std::string& box : RunFromWindow(d21)) ADD_FAILURE() << "D21: " << box;
        return vrktest::RecountLines(ReadFile(WorkPath("INITIAL.WK1")), 1);
    }
};

// Every pair of the sample master and every choice F02's column offers
// on it, each picked in F02 as a user picks it (one row at a time, on the
// corpus projects' plans whose air side the pair keeps): the estimate
// prices what F02 shows, each choice's lines present and priced, recounted
// from INITIAL.WK. A water tank with its heat exchanger prices the
// exchanger; storage, tower kinds and the two-pump system their lines.
TEST_F(PlantEstimate, EveryChoiceOfTheColumnOnEveryPairIsPricedAsShown)
{
    struct Plan {
        const char* project;
        int plan;
        Pair pair;  // picked first where the plan holds another
    };
    const Plan plans[] = {
        {"fukuoka-hotel.vrk", 1, {1, 1, 1, 1}},     {"fukuoka-hotel.vrk", 2, {3, 2, 3, 2}},
        {"morioka-care-home.vrk", 1, {2, 1, 4, 3}}, {"morioka-care-home.vrk", 2, {3, 3, 3, 3}},
        {"niigata-office.vrk", 2, {7, 1, 4, 2}},    {"niigata-office.vrk", 2, {7, 1, 4, 3}},
        {"sendai-school-5f.vrk", 1, {2, 1, 4, 2}},  {"sendai-school-5f.vrk", 1, {2, 1, 0, 0}},
        {"fukuoka-hotel.vrk", 3, {5, 1, 5, 1}},
    };
    const auto text = [](const SenteiCell& c) { return Trim(LeftB(c.Text(), 50)); };
    int cases = 0;
    std::set<std::string> pairsSeen;
    for (const Plan& p : plans) {
        SCOPED_TRACE(std::string(p.project) + " plan " + std::to_string(p.plan) + " " + PairText(p.pair));
        OpenFieldProject(p.project);
        if (std::string(p.project) == "morioka-care-home.vrk") ChangeRegion("仙台");
        Sitting([&](frmSystemSentei* w) { PickPair(w, p.plan, 1, p.pair); });
        const auto base = vrktest::WorkFolderBytes();
        pairsSeen.insert(PairText(p.pair));
        // Each open row of the column, each of its entries.
        SystemSenteiModel m;
        m.LoadPlans();
        // The exchanger's row opens under each water tank the pair offers.
        std::vector<int> waterTanks;
        if (!m.Cell(p.plan, 7).locked)
            for (std::size_t t = 0; t < m.Cell(p.plan, 7).entries.size(); ++t)
                if (GetComboCode(m.Cell(p.plan, 7).entries[t]).rfind("1", 0) == 0) waterTanks.push_back(int(t));
        std::vector<std::pair<int, int>> rows;  // (row, the water tank picked first)
        for (int row : {7, 9, 11})
            if (!m.Cell(p.plan, row).locked) rows.push_back({row, -1});
        for (int t : waterTanks) rows.push_back({8, t});
        for (const auto& [row, tank] : rows) {
            const std::size_t entries = row == 8 ? 2 : m.Cell(p.plan, row).entries.size();
            for (std::size_t e = 0; e < entries; ++e) {
                Restore(base);
                std::string shown;
                Sitting([&, row = row, tank = tank](frmSystemSentei* w) {
                    if (tank >= 0) {
                        PickComboEntry(w->ssSystem, p.plan, 7, tank);
                        ASSERT_FALSE(w->Model().Cell(p.plan, 8).locked) << "a water tank opens the exchanger";
                        shown = text(w->Model().Cell(p.plan, 7)) + " ";
                    }
                    if (int(e) != w->Model().Cell(p.plan, row).selection)
                        PickComboEntry(w->ssSystem, p.plan, row, int(e));
                    shown += text(w->Model().Cell(p.plan, row));
                });
                if (shown.empty()) continue;
                SCOPED_TRACE("row " + std::to_string(row) + ": " + shown);
                ++cases;
                const vrktest::RecountedLines lines = PricedAsSaid(p.plan);
                const auto priced = [&](const char* name) { return lines.count(name) && lines.at(name).Amount > 0; };
                std::string what;
                for (const auto& [name, line] : lines) what += name + " " + vrktest::RecountYen(line.Amount) + "\n";
                std::printf("%s plan %d %s row %d %s:", p.project, p.plan, PairText(p.pair).c_str(), row, shown.c_str());
                for (const char* name :
                     {"水蓄熱槽", "氷蓄熱槽", "氷蓄熱ユニット", "水熱交換器", "開放式冷却塔", "密閉式冷却塔", "冷温水2次ポンプ"})
                    if (lines.count(name)) std::printf(" %s %s", name, vrktest::RecountYen(lines.at(name).Amount).c_str());
                std::printf("\n");
                if (row == 7) {
                    const bool water = shown.find("水蓄熱槽") != std::string::npos;
                    const bool ice = shown.find("氷蓄熱槽") != std::string::npos;
                    EXPECT_EQ(priced("水蓄熱槽"), water) << what;
                    EXPECT_EQ(priced("氷蓄熱槽"), ice) << what;
                    // The ice-storage unit stores in itself, either way.
                    if (shown.rfind("氷蓄熱(", 0) == 0) {
                        EXPECT_TRUE(priced("氷蓄熱ユニット")) << what;
                    }
                } else if (row == 8) {
                    const bool with = shown.size() > 6 && shown.substr(shown.size() - 6) == "あり";
                    EXPECT_TRUE(priced("水蓄熱槽")) << what;
                    EXPECT_EQ(priced("水熱交換器"), with) << what;
                    if (with)
                        RecordProperty(std::string(p.project) + " exchanger", vrktest::RecountYen(lines.at("水熱交換器").Amount));
                } else if (row == 9) {
                    EXPECT_EQ(priced("開放式冷却塔"), shown == "開放式") << what;
                    EXPECT_EQ(priced("密閉式冷却塔"), shown == "密閉式") << what;
                } else {
                    EXPECT_EQ(priced("冷温水2次ポンプ"), shown == "ツーポンプ") << what;
                }
            }
        }
        CloseProject();
    }
    RecordProperty("cases", cases);
    RecordProperty("pairs", int(pairsSeen.size()));
    EXPECT_GT(cases, 20);
}

TEST_F(PlantEstimate, TheTankAndTheClosedTowerArePricedAsTheWindowShowsThem)
{
    OurOwnHotel(false);
    const vrktest::RecountedLines first = Priced();
    ASSERT_TRUE(first.count("氷蓄熱槽"));
    ASSERT_GT(first.at("氷蓄熱槽").Amount, 0);
    ASSERT_TRUE(first.count("密閉式冷却塔"));
    EXPECT_FALSE(first.count("開放式冷却塔"));
    double total = 0;
    for (const auto& [name, line] : first) total += line.Amount;
    RecordProperty("tank", vrktest::RecountYen(first.at("氷蓄熱槽").Amount) + " (" +
                               NumberText(first.at("氷蓄熱槽").Quantity) + first.at("氷蓄熱槽").Unit + ")");
    RecordProperty("plan 1", vrktest::RecountYen(total));

    const Pair chiller{2, 1, 4, 2}, absorber{3, 2, 3, 2};
    const auto done = vrktest::WorkFolderBytes();
    Sitting([&](frmSystemSentei* w) {
        PickPair(w, 1, 1, absorber);
        PickPair(w, 1, 1, chiller);
    });
    EXPECT_TRUE(vrktest::ChangedWorkFiles(done, vrktest::WorkFolderBytes()).empty()) << "the estimate stands";

    const std::string lost = Sitting([&](frmSystemSentei* w) { PickPair(w, 1, 1, absorber); });
    EXPECT_NE(lost.find("プラン1 メインシステムの蓄熱槽の種類: 氷蓄熱槽(冷房) → なし"), std::string::npos) << lost;
    Sitting([&](frmSystemSentei* w) { PickPair(w, 1, 1, chiller); });
    {
        SystemSenteiModel m;
        m.LoadPlans();
        EXPECT_EQ(Trim(LeftB(m.Cell(1, 7).Text(), 50)), "なし");
        EXPECT_EQ(Trim(LeftB(m.Cell(1, 9).Text(), 50)), "密閉式") << "the absorber's tower kept its kind";
    }
    std::string resized;
    const vrktest::RecountedLines without = Priced(&resized);
    EXPECT_FALSE(without.count("氷蓄熱槽"));
    EXPECT_TRUE(without.count("密閉式冷却塔"));
    // The chiller sized again for the peak the tank no longer cuts, and said so.
    EXPECT_NE(resized.find("プラン1 ﾒｲﾝ 水冷チラー: "), std::string::npos) << resized;
    RecordProperty("D14 without the tank", resized);

    Sitting([&](frmSystemSentei* w) { Pick(w, 1, 7, 21); });
    const vrktest::RecountedLines again = Priced();
    ASSERT_TRUE(again.count("氷蓄熱槽"));
    EXPECT_EQ(again.size(), first.size());
    for (const auto& [name, line] : first) {
        ASSERT_TRUE(again.count(name)) << name;
        EXPECT_EQ(again.at(name).Quantity, line.Quantity) << name;
        EXPECT_EQ(again.at(name).Amount, line.Amount) << name;
    }
}

}  // namespace
