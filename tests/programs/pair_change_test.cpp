// A change of pair in the heat-source window (F02) over what the
// air-conditioning window (F03) and the rooms stored, on the users' Fukuoka
// hotel (tests/data/projects/field): plan 1's central heat-pump chiller and
// plan 2's gas absorber (air handlers, fan coils, 気化式) and plan 3's
// multi-split (indoor units and an outdoor-air unit, 気化式), each changed
// to the other pairs the sample master builds. What the new pair can still hold stays, with its
// systems and their rooms; F02's close names, plan by plan, every stored
// choice the pair makes impossible (the humidifier method no unit can hold,
// the outdoor-air unit, the rooms' systems) with the window to open; F03
// shows what is stored and stays undone until the user chooses; the room
// review shows the rooms as stored and asks nothing; no other plan's files
// change. Expected figures come from the master's equipment sets
// (NetugenSystemBuzai), read here with sqlite3.
#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "calc/capacity/ReplacedModels.h"
#include "core/HumidifierMethods.h"
#include "core/modFileBukken.h"
#include "core/ProjectFile.h"
#include "core/records/HeimenzuRecords.h"
#include "core/records/LoadResultRecords.h"
#include "core/records/SystemRecords.h"
#include "design/rooms/frmShituKakunin.h"
#include "design/systems/KuuchouHoushikiModel.h"
#include "design/systems/SenteiCellOps.h"
#include "design/systems/frmKuuchouHoushikiSettei.h"
#include "design/systems/frmSystemSentei.h"
#include "platform/qt/vaSpread.h"
#include "shell/ShellDialogs.h"
#include "shell/ShellState.h"
#include "shell/frmProject.h"
#include "tests/support/CapacityPages.h"
#include "tests/support/MainProgramFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/SqlRows.h"
#include "tests/support/WindowDriver.h"
#include "tests/support/WorkFolderBytes.h"

#include <QApplication>
#include <QComboBox>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using K = KuuchouHoushikiModel;

std::string FieldPath(const std::string& name)
{
    return std::string(VRK_SOURCE_DIR) + "/tests/data/projects/field/" + name;
}

// A pair as F02's cells code it: cooling type and energy, heating type and energy.
using Pair = std::array<int, 4>;

// The hotel's rooms, each with the unit family its system is of in plans 1
// and 2 (fan coils and air handlers) and in plan 3 (multi-split), and
// whether plan 3 gives it an outdoor-air unit.
struct Room {
    const char* floor;
    const char* name;
    const char* family[2];  // plans 1 and 2, plan 3
    bool outdoor;           // plan 3
};
const std::vector<Room> kRooms = {
    {"2～4F", "客室", {"0202", "0205"}, true},
    {"1F", "レストラン", {"0200", "0205"}, true},
    {"1F", "ロビー", {"0200", "0205"}, true},
    {"B1F", "電気室", {"0202", "0205"}, false},
};

class PairChangeTest : public vrktest::MainProgramFixture {
protected:
    void Open(const std::string& file)
    {
        const std::string path = (Root() / "projects" / file).string();
        std::filesystem::create_directories(Root() / "projects");
        std::filesystem::copy_file(FieldPath(file), path, std::filesystem::copy_options::overwrite_existing);
        SetFileManagerDialog([path](QWidget*, const std::string&) { return FileManagerAnswer{2, path}; });
        ScriptedMessages quiet([](const std::string&) {});
        main->FileManage();
        ASSERT_EQ(App().CurrentBukkenFile, path);
    }
    frmProject& Project() { return *main->ProjectWindow(); }
    // The work folder put back as it was.
    static void Restore(const std::map<std::string, std::string>& files) { vrktest::RestoreWorkFolder(files); }

    // The classes the master's equipment set of the pair holds.
    std::vector<std::string> Components(const Pair& p) const
    {
        return SqlRows(MasterPath(), "SELECT BunruiCode FROM NetugenSystemBuzai WHERE NetugenSystemID1 = " +
                                         std::to_string(p[0]) + " AND NetugenEnergyID1 = " + std::to_string(p[1]) +
                                         " AND NetugenSystemID2 = " + std::to_string(p[2]) +
                                         " AND NetugenEnergyID2 = " + std::to_string(p[3]));
    }
    static bool Holds(const std::vector<std::string>& set, const std::string& family)
    {
        for (const std::string& c : set)
            if (c.rfind(family, 0) == 0) return true;
        return false;
    }

    // F02 opened, the plan's main pair picked, closed; what its close said.
    std::vector<std::string> ChangePair(int plan, const Pair& pair)
    {
        ScriptedMessages any([](const std::string&) {});
        auto* w = static_cast<frmSystemSentei*>(OpenedWorkForm("F02"));
        EXPECT_NE(w, nullptr);
        if (!w) return {};
        const auto pick = [&](int row, int code) {
            const int at = IndexOfCode(w->Model().Cell(plan, row), code);
            ASSERT_GE(at, 0) << "row " << row << " code " << code;
            if (at != w->Model().Cell(plan, row).selection) PickComboEntry(w->ssSystem, plan, row, at);
        };
        pick(1, pair[0]);
        if (!w->Model().Cell(plan, 2).locked) pick(2, pair[1]);
        if (!w->Model().Cell(plan, 4).locked) pick(4, pair[2]);
        if (!w->Model().Cell(plan, 5).locked && pair[2] > 0) pick(5, pair[3]);
        EXPECT_TRUE(ClosedByItsButton());
        std::vector<std::string> said;
        for (const auto& p : any.ShownPrompts()) said.push_back(p.prompt);
        return said;
    }
    static std::string Said(const std::vector<std::string>& said, const char* heading)
    {
        for (const std::string& s : said)
            if (s.find(heading) != std::string::npos) return s;
        return {};
    }
};

const char* const kRoomsLost = "熱源システムが変わったため、次の空調室の空調系統の設定が外れ";
const char* const kChoicesLost = "熱源を変えたため、空調システムで選ばれている次の設定が使えなくなりました。";

TEST_F(PairChangeTest, EachPairOverStoredChoicesNamesWhatItBreaksKeepsWhatItCanHoldAndTouchesNoOtherPlan)
{
    Open("fukuoka-hotel.vrk");
    const auto hotel = vrktest::WorkFolderBytes();
    // The sample master's pairs with an air side: heat-pump chiller, water
    // chiller with a gas steam boiler, gas absorber, ice storage, multi-split,
    // water-source heat pumps with a gas boiler.
    const std::vector<Pair> pairs = {{1, 1, 1, 1}, {2, 1, 4, 2}, {3, 2, 3, 2}, {5, 1, 5, 1}, {6, 1, 6, 1}, {7, 1, 4, 2}};
    for (const auto& [plan, from] :
         std::vector<std::pair<int, Pair>>{{1, {1, 1, 1, 1}}, {2, {3, 2, 3, 2}}, {3, {6, 1, 6, 1}}}) {
        for (const Pair& to : pairs) {
            if (to == from) continue;
            SCOPED_TRACE("plan " + std::to_string(plan) + " to " + std::to_string(to[0]) + "," + std::to_string(to[1]) +
                         "," + std::to_string(to[2]) + "," + std::to_string(to[3]));
            Restore(hotel);
            const std::vector<std::string> set = Components(to);
            // What the plan's rooms and scheme keep, by the master's sets.
            const bool outdoor = plan == 3;
            const bool keepsOutdoor = outdoor && Holds(set, "0201");
            const bool airHandler = Holds(set, "0200") || Holds(set, "0203") || Holds(set, "0204") || Holds(set, "0208");
            const bool holder = airHandler || keepsOutdoor;
            std::vector<std::string> others;
            for (int o = 1; o <= 3; ++o)
                if (o != plan) others.push_back(std::to_string(o));
            const std::string n = std::to_string(plan);

            const std::vector<std::string> said = ChangePair(plan, to);
            // Rooms whose systems the pair cannot hold, plan by plan.
            const std::string rooms = Said(said, kRoomsLost);
            for (const Room& r : kRooms) {
                const bool lost = !Holds(set, r.family[plan == 3 ? 1 : 0]) || (outdoor && r.outdoor && !keepsOutdoor);
                const std::string line = "プラン" + n + " " + r.floor + ": " + r.name;
                EXPECT_EQ(rooms.find(line) != std::string::npos, lost) << line << "\n" << rooms;
            }
            for (const std::string& other : others) EXPECT_EQ(rooms.find("プラン" + other), std::string::npos);
            // The method no unit can hold now, the outdoor-air unit the pair has none of.
            const std::string choices = Said(said, kChoicesLost);
            EXPECT_EQ(choices.find("プラン" + n + ": 加湿器の方式「気化式」") != std::string::npos, !holder) << choices;
            EXPECT_EQ(choices.find("プラン" + n + " メイン: 外調機") != std::string::npos, outdoor && !keepsOutdoor)
                << choices;
            if (!choices.empty()) {
                EXPECT_NE(choices.find("「空調システム」を開いて"), std::string::npos);
            }
            const KuucyouSystemRecord scheme = Read<KuucyouSystemRecord>("SYSTEM.WK" + n, SystemRecords::KuucyouMain);
            EXPECT_EQ(Trim(scheme.GaicyoukiCode.Text()) == "0201", keepsOutdoor);
            EXPECT_EQ(scheme.KashitukiHoushiki.Int(), kashituki::kKika) << "the method stays stored";
            // No other plan is touched.
            const auto now = vrktest::WorkFolderBytes();
            for (const char* base : {"SYSTEM.WK", "KEITOU.WK", "HEIMENZ3.WK", "HEIMENZ4.WK", "NETUYOU.WK", "KUUYOU.WK"}) {
                for (const std::string& p : others) {
                    const std::string name = base + p;
                    EXPECT_EQ(now.at(name), hotel.at(name)) << name;
                }
            }

            // F03 shows the stored method, and is undone while no unit can hold it.
            {
                ScriptedMessages f03Said([](const std::string&) {});
                f03Said.AnswerMsgBox("確定できないデータがあります。", vb::vbYes);
                auto* f03 = static_cast<frmKuuchouHoushikiSettei*>(OpenedWorkForm("F03"));
                ASSERT_NE(f03, nullptr);
                EXPECT_EQ(Trim(LeftB(f03->ssKuuchouHoushiki->GetText(plan, K::kHumidifierRow), 50)), "気化式");
                EXPECT_EQ(f03->Model().FindIncomplete().has_value(), !holder);
                EXPECT_EQ(Trim(LeftB(f03->ssKuuchouHoushiki->GetText(plan, 8), 50)) == "外調機", keepsOutdoor);
                const auto opened = vrktest::WorkFolderBytes();
                EXPECT_TRUE(ClosedByItsButton());
                // A look completes the stage the change undid where it can, and writes nothing else.
                const std::vector<std::string> wrote = vrktest::ChangedWorkFiles(opened, vrktest::WorkFolderBytes());
                EXPECT_TRUE(wrote.empty() || (holder && wrote == std::vector<std::string>{"HEADER.WK$"}));
                EXPECT_EQ(Read<BukkenHeaderRecord>("HEADER.WK$", 1).StageFlag2.Text(), holder ? "1" : "0");
            }
            if (!holder) {
                // The step named: a method the plan can hold chosen in F03.
                ScriptedMessages quiet([](const std::string&) {});
                auto* f03 = static_cast<frmKuuchouHoushikiSettei*>(OpenedWorkForm("F03"));
                ASSERT_NE(f03, nullptr);
                PickComboEntry(f03->ssKuuchouHoushiki, plan, K::kHumidifierRow, 0);
                EXPECT_FALSE(f03->Model().FindIncomplete().has_value());
                EXPECT_TRUE(ClosedByItsButton());
            }
            // The room review shows the rooms as stored and asks nothing, on this plan or another.
            {
                ScriptedPrompts none;
                auto* f05 = static_cast<frmShituKakunin*>(OpenedWorkForm("F05"));
                ASSERT_NE(f05, nullptr) << "the review is open once F03 is done";
                const auto opened = vrktest::WorkFolderBytes();
                for (int index : {0, 1, 2}) {
                    f05->cmbPlan->setCurrentIndex(index);
                    QApplication::processEvents();
                }
                f05->cmbPlan->setCurrentIndex(plan - 1);
                QApplication::processEvents();
                for (int row = 1; row <= f05->ssShituList->MaxRows(); ++row) {
                    const std::string name = f05->ssShituList->GetText(1, row);
                    for (const Room& r : kRooms) {
                        if (name != r.name) continue;
                        const bool kept = Holds(set, r.family[plan == 3 ? 1 : 0]);
                        EXPECT_EQ(Trim(LeftB(f05->ssShituList->GetText(7, row), 50)).empty(), !kept) << name;
                    }
                }
                EXPECT_TRUE(ClosedByItsButton());
                EXPECT_TRUE(none.ShownPrompts().empty());
                EXPECT_TRUE(vrktest::ChangedWorkFiles(opened, vrktest::WorkFolderBytes()).empty())
                    << "the review looked at wrote something";
            }
        }
    }
}

// A row the user leaves in F15/F16: its page and row, the model's entry
// picked (0: none), the count typed ("": the pick's), its class's name and
// its unit as the notices name it.
struct LeftRow {
    bool airSide;
    int plan;
    const char* group;
    int row;
    int pick;
    const char* typed;
    const char* kind;
    const char* unit;
};

// Models picked and counts typed on three plans of the hotel, then each
// plan's pair changed in F02 and back, heat loads and capacities run after
// each change, as a user goes: a row the new pair can hold keeps its model
// and count; one it cannot is named with its model and count at F02's close
// and by the capacity run that replaces it, with what replaced it. Changed
// back, nothing more is named and the kept rows stay. Models by hand from
// the master (its rating and unit at the picked position).
TEST_F(PairChangeTest, PicksAndTypedCountsOverAPairsRoundTripAreKeptOrNamed)
{
    Open("fukuoka-hotel.vrk");
    RunLoadsAndCapacities();
    const std::vector<LeftRow> rows = {
        {false, 1, "空冷ヒートポンプチラー", 1, 3, "3", "空冷ヒートポンプチラー", "プラン1 ﾒｲﾝ 空冷ヒートポンプチラー"},
        {true, 1, "空調機", 1, 5, "", "空調機", "プラン1 ﾒｲﾝ 空調機 B1F 系統2"},
        {true, 1, "ファンコイルユニット", 9, 4, "", "ファンコイルユニット天井埋込ダクト形",
         "プラン1 ﾒｲﾝ ファンコイルユニット天井埋込ダクト形 B1F 電気室"},
        {false, 2, "吸収式冷温水機", 1, 0, "3", "吸収式冷温水機(ガス)", "プラン2 ﾒｲﾝ 吸収式冷温水機(ガス)"},
        {false, 3, "ビル用マルチ室外機", 1, 4, "", "ビル用マルチ室外機", "プラン3 ﾒｲﾝ ビル用マルチ室外機 RF 系統1"},
        {true, 3, "ビル用マルチ室内機", 9, 0, "5", "ビル用マルチ室内機天井埋込形",
         "プラン3 ﾒｲﾝ ビル用マルチ室内機天井埋込形 1F レストラン"},
    };
    // Each new pair, and the classes of the rows it cannot hold.
    const std::map<int, Pair> from = {{1, {1, 1, 1, 1}}, {2, {3, 2, 3, 2}}, {3, {6, 1, 6, 1}}};
    const std::map<int, Pair> to = {{1, {2, 1, 4, 2}}, {2, {1, 1, 1, 1}}, {3, {5, 1, 5, 1}}};
    // The row as its page shows it: model entry and count.
    const auto shown = [&](const LeftRow& r) {
        ScriptedPrompts none;
        std::pair<int, std::string> row{-1, ""};
        EXPECT_TRUE(vrktest::OnCapacityPage(r.airSide, r.plan, r.group, [&](frmKikiYouryou& w) {
            const YouryouRow& y = w.Page().Rows.at(std::size_t(r.row - 1));
            row = {y.Model, Trim(y.Text[5])};
        })) << r.group;
        return row;
    };
    std::vector<std::pair<int, std::string>> left;
    std::vector<std::string> models;  // "118kW", by hand
    std::vector<bool> lost;
    for (const LeftRow& r : rows) {
        ScriptedPrompts none;
        ASSERT_TRUE(vrktest::OnCapacityPage(r.airSide, r.plan, r.group, [&](frmKikiYouryou& w) {
            if (r.pick > 0) PickComboEntry(w.Grid(), 3, r.row, r.pick);
            if (*r.typed) {
                TypeIntoCell(w.Grid(), 5, r.row, QString::fromUtf8(r.typed));
                PressKey(w.Grid(), Qt::Key_Return);
            }
        }));
        left.push_back(shown(r));
        ASSERT_GT(left.back().first, 0);
        const std::vector<std::string> rating =
            SqlRows(MasterPath(), "SELECT k.Kikaku1 || t.KikakuTani, c.BunruiCode FROM BuzaiBunrui c JOIN Buzai b "
                                  "USING (BuzaiIDL) JOIN BuzaiKikaku k USING (BuzaiIDL) JOIN KikakuTani t ON "
                                  "t.KikakuTaniID = b.KikakuTaniID1 WHERE c.BunruiName = '" +
                                      std::string(r.kind) + "' AND k.KikakuID = " + std::to_string(left.back().first));
        ASSERT_EQ(rating.size(), 1u) << r.unit;
        models.push_back(rating[0].substr(0, rating[0].find('|')));
        const std::string code = rating[0].substr(rating[0].find('|') + 1);
        lost.push_back(!Holds(Components(to.at(r.plan)), code));
    }
    ASSERT_EQ(std::count(lost.begin(), lost.end(), true), 3) << "each plan's heat source";

    // There: F02's close names what the new pairs cannot hold, with counts.
    std::string closing;
    for (const auto& [plan, pair] : to)
        for (const std::string& box : ChangePair(plan, pair)) closing += box + "\n";
    RecordProperty("F02", closing);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string line = std::string(rows[i].unit) + ": " + models[i] + " × " + left[i].second + "台 (" +
                                 (*rows[i].typed ? "入力した台数" : "選んだ機種") + ")";
        EXPECT_EQ(closing.find(line) != std::string::npos, bool(lost[i])) << line << "\n" << closing;
    }
    // The capacity run that replaces them names them with both counts.
    std::string said = RunLoadsAndCapacities();
    RecordProperty("D14", said);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string line = std::string(rows[i].unit) + ": " + models[i] + " × " + left[i].second + " → ";
        EXPECT_EQ(said.find(line) != std::string::npos, bool(lost[i])) << line << "\n" << said;
        if (!lost[i]) {
            EXPECT_EQ(shown(rows[i]), left[i]) << rows[i].unit << " kept";
        }
    }
    EXPECT_NE(said.find(kLostUserRows), std::string::npos);

    // And back: nothing of the user's is named again; what was kept stays.
    closing.clear();
    for (const auto& [plan, pair] : from)
        for (const std::string& box : ChangePair(plan, pair)) closing += box + "\n";
    for (const LeftRow& r : rows) EXPECT_EQ(closing.find(r.unit), std::string::npos) << closing;
    said = RunLoadsAndCapacities();
    EXPECT_EQ(said.find(kLostUserRows), std::string::npos) << said;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!lost[i]) {
            EXPECT_EQ(shown(rows[i]), left[i]) << rows[i].unit << " kept";
        }
}

// The 9-storey Sapporo hotel of the fixture (plan 1: a water chiller and an
// oil-fired steam boiler): the chiller's count typed 527 kW × 2 and the
// boiler's 0.5 t/h picked in F15, then plan 1's pair changed in F02 and the
// heat loads and capacities run, one change at a time. For each pick the
// new pair cannot hold, D14 names what now stands in its place as it wrote
// that row: the heating source that replaced the boiler, nothing where no
// unit heats, the systems' own heat pumps where the plant no longer cools;
// never the user's own unit of another place. Read here from NETUYOU.WK1 and
// the master.
TEST_F(PairChangeTest, TheReplacementARunNamesIsTheUnitItWroteInTheLostPicksPlace)
{
    Build().SapporoNineStoreyHotel();
    OpenBuiltProject("sapporo-hotel.vrk");
    RunLoadsAndCapacities();
    // The model at a kind's position as the notices name it: "水冷チラー 527kW".
    const auto model = [&](const std::string& code, const std::string& where) {
        const std::vector<std::string> rows = SqlRows(
            MasterPath(), "SELECT c.BunruiName || ' ' || k.Kikaku1 || t.KikakuTani, k.KikakuID FROM BuzaiBunrui c "
                          "JOIN Buzai b USING (BuzaiIDL) JOIN BuzaiKikaku k USING (BuzaiIDL) JOIN KikakuTani t ON "
                          "t.KikakuTaniID = b.KikakuTaniID1 WHERE c.BunruiCode = '" + code + "' AND " + where);
        EXPECT_EQ(rows.size(), 1u) << code << " " << where;
        return rows.empty() ? std::make_pair(std::string(), 0)
                            : std::make_pair(rows[0].substr(0, rows[0].find('|')),
                                             std::stoi(rows[0].substr(rows[0].find('|') + 1)));
    };
    const auto chiller = model("000200", "CAST(k.Kikaku1 AS REAL) = 527");
    const auto boiler = model("005101", "CAST(k.Kikaku1 AS REAL) = 0.5");
    std::string boilerCount;
    {
        ScriptedPrompts none;
        ASSERT_TRUE(vrktest::OnCapacityPage(false, 1, "チラー", [&](frmKikiYouryou& w) {
            PickComboEntry(w.Grid(), 3, 1, chiller.second);
            TypeIntoCell(w.Grid(), 5, 1, QStringLiteral("2"));
            PressKey(w.Grid(), Qt::Key_Return);
        }));
        ASSERT_TRUE(vrktest::OnCapacityPage(false, 1, "ボイラ", [&](frmKikiYouryou& w) {
            PickComboEntry(w.Grid(), 3, 1, boiler.second);
            boilerCount = Trim(w.Grid()->GetText(5, 1));
        }));
    }
    ASSERT_FALSE(boilerCount.empty());
    const auto picked = vrktest::WorkFolderBytes();
    const std::string chillerLine = "プラン1 ﾒｲﾝ 水冷チラー: " + chiller.first.substr(chiller.first.find(' ') + 1) + " × 2 → ";
    const std::string boilerLine =
        "プラン1 ﾒｲﾝ 蒸気ボイラ(油): " + boiler.first.substr(boiler.first.find(' ') + 1) + " × " + boilerCount + " → ";

    // The rows D14 wrote: each with a model and units, its class, its seasons and its place.
    struct Written {
        std::string code;
        int kubun, floor, keitou, kikaku;
        double units;
    };
    const auto written = [&] {
        std::vector<Written> rows;
        const std::string bytes = ReadFile(WorkPath("NETUYOU.WK1"));
        for (int32_t n = LoadResultRecords::NetuyouKikiFirst; std::size_t(n) * 40 <= bytes.size(); ++n) {
            const auto r = Read<NetuyouKikiRecord>("NETUYOU.WK1", n);
            if (r.KikakuNo.Int() <= 0 || r.Suuryou.Value() <= 0) continue;
            rows.push_back({Trim(r.BunruiCode.Text()), r.ReiDanKubunID.Int(), r.FloorID.Int(), r.KeitouID.Int(),
                            r.KikakuNo.Int(), r.Suuryou.Value()});
        }
        return rows;
    };
    // The text after "→ " of the line that begins `head`.
    const auto named = [](const std::string& said, const std::string& head) {
        const std::size_t at = said.find(head);
        if (at == std::string::npos) return std::string("(not named)");
        const std::size_t from = at + head.size();
        return said.substr(from, said.find_first_of("\r\n", from) - from);
    };

    struct Case {
        const char* change;
        Pair pair;
        const char* lost;  // which pick the pair cannot hold
    };
    const std::vector<Case> cases = {
        {"heating fuel A重油 → 都市ガス", {2, 1, 4, 2}, "boiler"},
        {"heating → なし", {2, 1, 0, 0}, "boiler"},
        {"cooling → 水熱源ヒートポンプ", {7, 1, 4, 3}, "chiller"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Restore(picked);
        ChangePair(1, c.pair);
        const std::string said = RunLoadsAndCapacities();
        RecordProperty(c.change, said);
        const std::vector<Written> rows = written();
        const bool boilerLost = std::string(c.lost) == "boiler";
        // The user's other pick stands, and is never named as lost.
        EXPECT_EQ(said.find(boilerLost ? chillerLine : boilerLine), std::string::npos) << said;
        const auto kept = std::find_if(rows.begin(), rows.end(), [&](const Written& w) {
            return w.code == (boilerLost ? "000200" : "005101") && w.floor == 0;
        });
        ASSERT_NE(kept, rows.end());
        EXPECT_EQ(kept->kikaku, boilerLost ? chiller.second : boiler.second);
        // What the run wrote in the lost pick's place, by hand.
        std::string expected;
        if (boilerLost) {
            // The plant's heating: a central row that heats.
            for (const Written& w : rows)
                if (w.floor == 0 && w.keitou == 0 && (w.kubun == 2 || w.kubun == 3))
                    expected += (expected.empty() ? "" : " + ") + model(w.code, "k.KikakuID = " + std::to_string(w.kikaku)).first +
                                " × " + NumberText(w.units);
            if (expected.empty()) expected = "(なし)";
        } else {
            // The plant cools no more: the systems' own heat pumps do, counted.
            double units = 0;
            std::string kind;
            for (const Written& w : rows)
                if (w.keitou > 0 && (w.kubun == 1 || w.kubun == 3)) {
                    units += w.units;
                    kind = SqlRows(MasterPath(), "SELECT BunruiName FROM BuzaiBunrui WHERE BunruiCode = '" + w.code + "'")
                               .at(0);
                }
            ASSERT_GT(units, 0);
            expected = kind + " (系統ごと 計 " + NumberText(units) + "台)";
        }
        EXPECT_EQ(named(said, boilerLost ? boilerLine : chillerLine), expected) << said;
    }
}

// A unit set to なし in F03 takes its systems off their rooms: F03's close
// names every room it takes off, as F02's does, and the heat loads made
// with them are left undone. The rooms by hand, before the close: the
// plan's air-conditioned rooms whose system (HEIMENZ3) is of that unit's
// kind in KEITOU.
TEST_F(PairChangeTest, TheAirConditioningWindowsCloseNamesTheRoomsAUnitSetToNoneTakesOff)
{
    Open("fukuoka-hotel.vrk");
    const auto hotel = vrktest::WorkFolderBytes();
    // The rooms of plan 1 on systems of unit kind `kind`.
    const auto roomsOn = [&](int kind) {
        std::set<std::string> rooms;
        for (int floor = 0; floor <= 20; ++floor)
            for (int n = 0; n < HeimenzuRecords::RoomsPerFloor; ++n) {
                const int32_t at = HeimenzuRecords::Shitu(floor, n);
                if (std::size_t(at) * sizeof(ShituRecord) > hotel.at("HEIMENZ1.WK$").size()) break;
                const auto room = Read<ShituRecord>("HEIMENZ1.WK$", at);
                if (room.ShituNo.Int() == 0) break;
                if (room.ShituType.Int() != 0) continue;
                const auto a = Read<KuucyouShituPlan>("HEIMENZ3.WK1", at);
                if (a.KuucyoukiKeitouID.Int() <= 0) continue;
                for (int slot = 0; slot < SystemRecords::KeitouPerFloor; ++slot) {
                    const auto k = Read<KeitouRecord>("KEITOU.WK1", SystemRecords::Keitou(a.KuucyoukiKeitouFloorID.Int(), slot));
                    if (k.KeitouID.Int() == a.KuucyoukiKeitouID.Int() && k.KuucyoukiKubun.Int() == kind)
                        rooms.insert(RTrim(room.ShituName.Text()));
                }
            }
        return rooms;
    };
    // The air-conditioning unit (row 2, kind 1) and the distributed units (row 6, kind 2).
    for (const auto& [row, kind] : std::vector<std::pair<int, int>>{{2, 1}, {6, 2}}) {
        SCOPED_TRACE(row);
        Restore(hotel);
        const std::set<std::string> rooms = roomsOn(kind);
        ASSERT_FALSE(rooms.empty());
        ScriptedMessages said([](const std::string&) {});
        said.AnswerMsgBox("確定できないデータがあります。", vb::vbYes);
        auto* f03 = static_cast<frmKuuchouHoushikiSettei*>(OpenedWorkForm("F03"));
        ASSERT_NE(f03, nullptr);
        PickComboEntry(f03->ssKuuchouHoushiki, 1, row, 0);
        EXPECT_TRUE(ClosedByItsButton());
        std::string box;
        for (const auto& p : said.ShownPrompts())
            if (p.prompt.find("空調システムが変わったため、次の空調室の空調系統の設定が外れ") != std::string::npos) box = p.prompt;
        RecordProperty("F03-" + std::to_string(row), box);
        std::set<std::string> named;
        for (std::size_t at = box.find("プラン"); at != std::string::npos; at = box.find("プラン", at + 1)) {
            const std::size_t colon = box.find(": ", at), end = box.find("\r\n", at);
            ASSERT_NE(colon, std::string::npos);
            EXPECT_EQ(box.substr(at, std::string("プラン1 ").size()), "プラン1 ") << "no other plan";
            named.insert(box.substr(colon + 2, end - colon - 2));
        }
        EXPECT_EQ(named, rooms) << box;
        EXPECT_NE(box.find("「室設定内容確認」"), std::string::npos) << "the step";
        EXPECT_EQ(Read<BukkenHeaderRecord>("HEADER.WK$", 1).StageFlag3.Text(), "0");
    }
}

}  // namespace
