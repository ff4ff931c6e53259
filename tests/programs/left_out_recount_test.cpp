// What goes with a unit left out, on the users' Fukuoka hotel, Niigata
// office and Sendai school (tests/data/projects/field) as a user meets it: heat loads,
// capacities and the estimate through their windows, then each kind of unit
// chosen as (なし) in F15/F16, and the estimate again.
// The notice's items, quantities and yen, lump sums (式) included, and the
// whole the estimate lost, are recounted by hand from the estimate's own
// lines before and after (tests/support/LeftOutRecount.h, and the script
// tests/programs/reference/left_out_recount.py on the files' bytes): every
// item named is one the estimate lost, with what it lost, and no other.
// Run again, the estimate says the same; so does the running cost's listing
// of it. A unit picked and then left out is counted as the estimate held it.
#include "calc/capacity/ChosenModels.h"
#include "calc/capacity/frmKuuchoukiNouryokuSettei.h"
#include "calc/capacity/frmNetugenYouryouSettei.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "cost/initial/frmCalcInitialCost.h"
#include "platform/qt/vaSpread.h"
#include "shell/ShellDialogs.h"
#include "tests/support/CapacityPages.h"
#include "tests/support/Golden.h"
#include "tests/support/LeftOutRecount.h"
#include "tests/support/MainProgramFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"
#include "tests/support/WorkFolderBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// A unit of the hotel: its page, its row, what the notice calls its kind,
// and whether anything goes with it (an outdoor-air unit's ducts stay).
struct Unit {
    bool airSide;
    int plan;
    const char* group;
    int row;
    const char* kind;
    bool takes = true;
};

// What a unit serves, by its kind's name: what leaving it out must never
// take, as an engineer lays the plant out. A heating-only unit takes none
// of the cooling side (the chiller's pumps, its cooling water and tower,
// the tank it charges); a cooling-only unit takes none of the heating side.
struct Serves {
    const char* unit;                  // a word of the unit's kind
    std::vector<const char*> starts;   // lines no such unit takes, by how their names start
    std::vector<const char*> contains; // and by a word they hold
};
const std::vector<Serves> kServes = {
    {"ボイラ", {"冷水", "蓄熱槽冷水", "冷却水"}, {"冷却塔", "蓄熱槽"}},
    {"水冷チラー", {"温水"}, {}},
};

// The lines of `items` ("冷水ポンプ 2台 (778,500円)") that a unit of `kind` does not serve.
std::vector<std::string> NotServed(const std::string& kind, const std::set<std::string>& items)
{
    std::vector<std::string> out;
    for (const Serves& s : kServes) {
        if (kind.find(s.unit) == std::string::npos) continue;
        for (const std::string& item : items) {
            bool other = false;
            for (const char* w : s.starts) other = other || item.rfind(w, 0) == 0;
            for (const char* w : s.contains) other = other || item.find(w) != std::string::npos;
            if (other) out.push_back(item);
        }
    }
    return out;
}

// The recounts of every case, against the table kept beside the test
// (tests/programs/golden/left_out_recounts_*.txt): a change to what any unit
// takes with it shows there, line by line.
void ExpectRecountTable(const std::string& name, const std::string& table)
{
    const std::string path = std::string(VRK_SOURCE_DIR) + "/tests/programs/golden/left_out_recounts_" + name + ".txt";
    EXPECT_EQ(table, vrktest::GoldenBytes(path, table));
}

class LeftOutRecountTest : public vrktest::MainProgramFixture {
protected:
    std::string Estimate()
    {
        frmCalcInitialCost w;
        std::string said;
        for (const std::string& box : RunFromWindow(w)) said += box + "\n";
        return said;
    }
    // The unit left out on its page as the user leaves it out; saved on close.
    void LeaveOut(const Unit& u)
    {
        ScriptedPrompts none;
        ASSERT_TRUE(vrktest::OnCapacityPage(u.airSide, u.plan, u.group, [&](frmKikiYouryou& w) {
            PickComboEntry(w.Grid(), 3, u.row, 0);
            EXPECT_TRUE(w.Page().Rows.at(std::size_t(u.row - 1)).LeftOut);
        })) << u.group;
    }
    static void Restore(const std::map<std::string, std::string>& files) { vrktest::RestoreWorkFolder(files); }
};

TEST_F(LeftOutRecountTest, TheHotelsNoticeNamesWhatTheEstimateLostForEveryKind)
{
    OpenFieldProject("fukuoka-hotel.vrk");
    RunLoadsAndCapacities();
    Estimate();
    const auto priced = vrktest::WorkFolderBytes();
    const std::vector<Unit> units = {
        {false, 1, "空冷ヒートポンプチラー", 1, "空冷ヒートポンプチラー"},
        {false, 2, "吸収式冷温水機", 1, "吸収式冷温水機(ガス)"},
        {false, 3, "ビル用マルチ室外機", 1, "ビル用マルチ室外機"},
        {true, 1, "空調機", 1, "空調機"},
        {true, 2, "空調機", 1, "空調機"},
        {true, 1, "ファンコイルユニット", 9, "ファンコイルユニット天井埋込ダクト形"},
        {true, 3, "ビル用マルチ室内機", 9, "ビル用マルチ室内機天井埋込形"},
        {true, 3, "外調機", 1, "外調機"},
    };
    std::string table;
    for (const Unit& u : units) {
        SCOPED_TRACE(std::string("plan ") + std::to_string(u.plan) + " " + u.kind);
        Restore(priced);
        const std::string file = "INITIAL.WK" + std::to_string(u.plan);
        const vrktest::RecountedLines before = vrktest::RecountLines(priced.at(file), 1);
        ASSERT_TRUE(before.count(u.kind)) << "priced with the unit";
        LeaveOut(u);
        const std::string said = Estimate();
        RecordProperty(std::string("plan") + std::to_string(u.plan) + "-" + u.kind, said);
        const vrktest::RecountedLines after = vrktest::RecountLines(vrktest::ReadBytes(WorkPath(file)), 1);
        const std::set<std::string> lost = vrktest::LostItems(before, after, u.kind);
        EXPECT_EQ(lost.empty(), !u.takes) << said;
        EXPECT_EQ(vrktest::NamedItems(said, u.kind), lost) << said;
        // The script beside the test reads the same bytes on its own: the
        // same items, lump sums included, and the whole the estimate lost.
        const vrktest::ScriptedRecount script =
            vrktest::RecountByScript(priced.at(file), vrktest::ReadBytes(WorkPath(file)), 1, u.kind);
        EXPECT_EQ(vrktest::NamedItems(said, u.kind), script.Items) << said;
        EXPECT_EQ(vrktest::NamedTotal(said, u.kind), script.Total) << said;
        EXPECT_EQ(script.Total, vrktest::RecountYen(vrktest::LostTotal(before, after)));
        EXPECT_EQ(NotServed(u.kind, script.Items), std::vector<std::string>{}) << said;
        table += "fukuoka-hotel.vrk プラン" + std::to_string(u.plan) + " " + u.kind + ":";
        for (const std::string& item : script.Items) table += " " + item + ";";
        table += " 合計 " + script.Total + "\n";
        // Run again, and listed for the running cost, it says the same.
        EXPECT_EQ(vrktest::NamedItems(Estimate(), u.kind), lost);
        const auto with = clsCalcInitialCost::LeftOutWithUnits(u.plan);
        const std::string text = clsCalcInitialCost::LeftOutWithText({u.kind}, with[0]);
        EXPECT_EQ(vrktest::NamedItems(text, u.kind), lost) << text;
        // What the unit had is kept with the plan's record of its models, which every reader takes.
        EXPECT_EQ(UnreadableChosenModels(u.plan), "");
    }
    ExpectRecountTable("fukuoka_hotel", table);

    // Saved, closed and opened again, the plan says the same; the model
    // picked back, the unit is counted and nothing goes with it.
    const Unit& u = units[1];
    Restore(priced);
    LeaveOut(u);
    Estimate();
    const std::string file = "INITIAL.WK" + std::to_string(u.plan);
    const std::set<std::string> lost = vrktest::LostItems(
        vrktest::RecountLines(priced.at(file), 1), vrktest::RecountLines(vrktest::ReadBytes(WorkPath(file)), 1), u.kind);
    ASSERT_FALSE(lost.empty());
    const std::string path = App().CurrentBukkenFile;
    {
        ScriptedMessages quiet([](const std::string&) {});
        ASSERT_TRUE(main->SaveBukkenFile());
        ASSERT_TRUE(main->CloseBukkenFile());
    }
    SetFileManagerDialog([path](QWidget*, const std::string&) { return FileManagerAnswer{2, path}; });
    {
        ScriptedMessages opened([](const std::string&) {});
        main->FileManage();
        for (const auto& p : opened.ShownPrompts()) ADD_FAILURE() << "said at open: " << p.prompt;
    }
    EXPECT_EQ(vrktest::NamedItems(Estimate(), u.kind), lost);
    {
        ScriptedPrompts none;
        ASSERT_TRUE(vrktest::OnCapacityPage(u.airSide, u.plan, u.group, [&](frmKikiYouryou& w) {
            PickComboEntry(w.Grid(), 3, u.row, 1);
        }));
    }
    const std::string counted = Estimate();
    EXPECT_EQ(counted.find(std::string(u.kind) + "が計上されていないため"), std::string::npos) << counted;
    EXPECT_EQ(UnreadableChosenModels(u.plan), "");
}

// A unit picked (a larger model, saved with the page) and in a later
// sitting of F15 left out, the estimate not run between: what goes with it
// is what the estimate lost from the one that priced the run's model, never
// what the picked model would have brought.
TEST_F(LeftOutRecountTest, AUnitPickedThenLeftOutIsCountedAsTheEstimateHeldIt)
{
    OpenFieldProject("fukuoka-hotel.vrk");
    RunLoadsAndCapacities();
    Estimate();
    const auto priced = vrktest::WorkFolderBytes();
    const Unit u{false, 2, "吸収式冷温水機", 1, "吸収式冷温水機(ガス)"};
    {
        ScriptedPrompts none;
        ASSERT_TRUE(vrktest::OnCapacityPage(u.airSide, u.plan, u.group, [&](frmKikiYouryou& w) {
            const int model = w.Page().Rows.at(0).Model;
            ASSERT_GT(model, 0);
            ASSERT_LT(model + 2, int(w.Page().Rows.at(0).Models.size()));
            PickComboEntry(w.Grid(), 3, 1, model + 2);
        }));
    }
    LeaveOut(u);
    const std::string said = Estimate();
    RecordProperty("D21", said);
    const std::string file = "INITIAL.WK" + std::to_string(u.plan);
    const vrktest::ScriptedRecount script =
        vrktest::RecountByScript(priced.at(file), vrktest::ReadBytes(WorkPath(file)), 1, u.kind);
    ASSERT_FALSE(script.Items.empty());
    EXPECT_EQ(vrktest::NamedItems(said, u.kind), script.Items) << said;
    EXPECT_EQ(vrktest::NamedTotal(said, u.kind), script.Total) << said;
    EXPECT_EQ(UnreadableChosenModels(u.plan), "");
}

// Every group of every plan's F15 and F16 pages of `project` left out at
// its first row in turn, each recounted by the script; `counted` the
// systems whose estimate lost something. `table` gets a line for each
// case: the group, and for each system whose estimate lost anything the
// script's items and whole, or that nothing went with the unit.
class LeftOutRecountEveryKind : public LeftOutRecountTest {
protected:
    void RecountEveryKind(const char* project, int& counted, std::string& table)
    {
        OpenFieldProject(project);
        RunLoadsAndCapacities();
        Estimate();
        const auto priced = vrktest::WorkFolderBytes();
        counted = 0;
        for (int plan : {1, 2, 3})
            for (bool airSide : {false, true}) {
                std::vector<std::string> groups;
                {
                    ScriptedPrompts none;
                    std::unique_ptr<frmKikiYouryou> w;
                    if (airSide)
                        w = std::make_unique<frmKuuchoukiNouryokuSettei>();
                    else
                        w = std::make_unique<frmNetugenYouryouSettei>();
                    vrktest::WalkCapacityPages(*w, plan, [&](int e) {
                        if (w->Page().RowCount() > 0 && w->Page().Rows[0].Model > 0)
                            groups.push_back(YouryouListName(w->Entries().at(std::size_t(e))));
                        return true;
                    });
                    CloseWindow(w.get());
                }
                for (const std::string& group : groups) {
                    SCOPED_TRACE("plan " + std::to_string(plan) + " " + group);
                    Restore(priced);
                    std::string kind;
                    {
                        ScriptedPrompts none;
                        ASSERT_TRUE(vrktest::OnCapacityPage(airSide, plan, group, [&](frmKikiYouryou& w) {
                            PickComboEntry(w.Grid(), 3, 1, 0);
                        }));
                    }
                    const std::string said = Estimate();
                    RecordProperty("plan" + std::to_string(plan) + "-" + group, said);
                    const std::string heading =
                        std::string(project) + " プラン" + std::to_string(plan) + (airSide ? " F16 " : " F15 ") + group;
                    // The unit's kind as the notice names it: the line's head.
                    const std::size_t head = said.find("が計上されていないため、");
                    if (head == std::string::npos) {
                        // Nothing went with it: the estimate lost nothing but the unit's own lines.
                        table += heading + ": なし\n";
                        continue;
                    }
                    const std::size_t start = said.rfind('\n', head);
                    kind = said.substr(start == std::string::npos ? 0 : start + 1, head - (start == std::string::npos ? 0 : start + 1));
                    if (const std::size_t sp = kind.rfind(' '); sp != std::string::npos) kind = kind.substr(sp + 1);
                    const std::string file = "INITIAL.WK" + std::to_string(plan);
                    for (int system : {1, 2}) {
                        const vrktest::RecountedLines b = vrktest::RecountLines(priced.at(file), system);
                        const vrktest::RecountedLines a = vrktest::RecountLines(vrktest::ReadBytes(WorkPath(file)), system);
                        if (vrktest::LostTotal(b, a) < 0.5) continue;
                        const vrktest::ScriptedRecount script =
                            vrktest::RecountByScript(priced.at(file), vrktest::ReadBytes(WorkPath(file)), system, kind);
                        EXPECT_EQ(vrktest::NamedItems(said, kind), script.Items) << said;
                        EXPECT_EQ(vrktest::NamedTotal(said, kind), script.Total) << said;
                        EXPECT_EQ(NotServed(kind, script.Items), std::vector<std::string>{}) << said;
                        table += heading + " (" + (system == 1 ? "メイン" : "サブ") + ") " + kind + ":";
                        for (const std::string& item : script.Items) table += " " + item + ";";
                        table += " 合計 " + script.Total + "\n";
                        ++counted;
                    }
                }
            }
    }
};

// The Niigata office, every plan (1: an air-cooled heat-pump chiller; 2:
// heat pumps on each system's loop, the loop's gas boiler and tower, kinds
// the hotel has none of; 3: a gas absorber and its tower) and both sides.
TEST_F(LeftOutRecountEveryKind, TheOfficesNoticeNamesWhatTheEstimateLostForEveryKind)
{
    int counted = 0;
    std::string table;
    RecountEveryKind("niigata-office.vrk", counted, table);
    EXPECT_EQ(counted, 7);
    ExpectRecountTable("niigata_office", table);
}

// The Sendai school, whose plan 1 stores ice (the tank goes with its
// chiller). Its gas steam boiler left out beside the chiller and the tank
// takes its own hot-water pumps only: the chiller's pumps and the tank's
// stay, as the chiller and the tank still stand.
TEST_F(LeftOutRecountEveryKind, TheSchoolsNoticeNamesWhatTheEstimateLostForEveryKind)
{
    int counted = 0;
    std::string table;
    RecountEveryKind("sendai-school-5f.vrk", counted, table);
    EXPECT_EQ(counted, 9);
    ExpectRecountTable("sendai_school_5f", table);
}

}  // namespace
