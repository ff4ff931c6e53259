// Units the capacity run sizes on both ratings (air handlers, outdoor-air
// units, multi-split outdoor units, heat sources that heat too: the
// heat-pump chiller and the absorption chiller-heater, and the rooms' own
// units: fan coils and multi-split indoor units), worked in F15 and F16
// as users work them, on a heating-bound building (the Sapporo five-storey
// office an earlier release saved, opened through the file manager) and a
// cooling-bound one (the same office in Naha), after the heat loads and the
// capacities:
// - the run's choice is the one reference/both_ratings.py works out from the
//   rows' loads and the sample master, never calling the program: the
//   fewest units of one model meeting both loads, then the smallest model;
// - every such row picked one model up, one down and back counts the units
//   the script gives for that model (the fewest whose capacities shown meet
//   both loads shown), and picked back it is the run's row, cell for cell;
// - one row of each plan then picked another model and saved: the estimate
//   prices every model of those kinds at the counts the pages show, the
//   running cost charges them without a word, and a capacity run again
//   replaces only those picks (named), never a row the run chose.
//
// The script's figures are in reference/both_ratings.txt; to make them again:
//   VRK_BOTH_RATINGS_ROWS=/tmp/rows.txt build/tests/programs_tests --gtest_filter='*BothRatings*'
//   python3 tests/programs/reference/both_ratings.py /tmp/rows.txt > tests/programs/reference/both_ratings.txt
#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "calc/capacity/KikiYouryouPage.h"
#include "calc/capacity/ReplacedModels.h"
#include "calc/frame/ResultFrame.h"
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/capacity/frmKuuchoukiNouryokuSettei.h"
#include "calc/capacity/frmNetugenYouryouSettei.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "calc/loads/ShituReader.h"
#include "core/modFileBukken.h"
#include "core/records/CostResultRecords.h"
#include "core/records/HeimenzuRecords.h"
#include "core/records/SystemRecords.h"
#include "core/records/TatemonoRecords.h"
#include "cost/initial/frmCalcInitialCost.h"
#include "cost/running/frmCalcRunningCost.h"
#include "platform/qt/vaSpread.h"
#include "tests/support/CapacityPages.h"
#include "tests/support/MainProgramFixture.h"
#include "tests/support/RunEngine.h"
#include "tests/support/SampleTariffs.h"
#include "tests/support/NoticePrompts.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QComboBox>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string SourcePath(const std::string& name) { return std::string(VRK_SOURCE_DIR) + "/tests/" + name; }

// What the script worked out for one row: the run's model and units, and
// the units each model counts when picked.
struct Reference {
    int Model = 0, Count = 0;
    std::map<int, int> Picks;
};

// reference/both_ratings.txt by row key.
std::map<std::string, Reference> ReadReference()
{
    std::map<std::string, Reference> rows;
    std::ifstream in(SourcePath("programs/reference/both_ratings.txt"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::size_t bar = line.find(" | ");
        if (bar == std::string::npos) continue;
        std::istringstream figures(line.substr(bar + 3));
        Reference r;
        std::string word;
        figures >> word >> r.Model >> r.Count >> word;  // "run" m n "picks"
        int model = 0, count = 0;
        char colon = 0;
        while (figures >> model >> colon >> count) r.Picks[model] = count;
        rows[line.substr(0, bar)] = r;
    }
    return rows;
}

// One row of a page as the user sees it.
struct SeenRow {
    std::string Key;
    std::vector<std::string> Cells;  // columns 0 to 10
    int Model = 0;
};

// The building, how it comes to the user, and its name in the script's keys.
struct Building {
    const char* Name;
    bool Sapporo;  // the earlier release's file; else the office built in Naha
};

class BothRatingsTest : public vrktest::MainProgramFixture, public ::testing::WithParamInterface<Building> {
protected:
    // The building as the user has it, then its heat loads and capacities.
    void Prepare()
    {
        if (GetParam().Sapporo) {
            const std::string path = (Root() / "projects" / "sapporo.vrk").string();
            std::filesystem::copy_file(SourcePath("data/projects/sapporo-five-storey-earlier-release.vrk"), path);
            SetFileManagerDialog([path](QWidget*, const std::string&) { return FileManagerAnswer{2, path}; });
            NoticePrompts prompts;
            prompts.Allow(kRegionTakenNotice, vb::vbOK);
            prompts.AnswerMsgBox("マスターの区分に合わせますか?", vb::vbYes);
            prompts.AnswerMsgBox("組合せ区分をマスターに合わせました。", vb::vbOK);
            main->FileManage();
            ASSERT_EQ(App().CurrentBukkenFile, path);
        } else {
            Build().FiveStoreyOfficeProject().Site(7, 1).KoujiKakeritu({100, 100, 100, 100, 100, 100, 100, 100, 100,
                                                                       100});
            vrktest::AnnualMethodOnSampleContracts(Build(), 3);
        }
        ScriptedMessages anyPrompt([](const std::string&) {});
        clsCalcNetuFuka loads;
        ASSERT_TRUE(vrktest::RunAndCommit(loads));
        Capacities();
    }
    // A capacity run; the boxes it shows.
    std::vector<std::string> Capacities()
    {
        std::vector<std::string> shown;
        ScriptedMessages prompts([](const std::string&) {});
        for (int i = 0; i < 4; ++i) prompts.AnswerMsgBox("", vb::vbOK);
        clsCalcKikiYouryou capacity;
        EXPECT_TRUE(vrktest::RunAndCommit(capacity));
        for (const auto& p : prompts.ShownPrompts()) shown.push_back(p.prompt);
        return shown;
    }

    // The record of row r of the main system's page shown, as the page fill
    // walks the plan's file: its key (building, plan, window, heat-source
    // system, category, floor row, system and room) and what the run wrote.
    struct PageRecord {
        std::string Key, Code;
        int Kubun = 0, Model = 0, Count = 0;
        double Cooling = 0, Heating = 0;
        int FloorID = 0, ShituNo = 0;
    };
    PageRecord RecordOf(int plan, bool f15, int r, const YouryouListEntry& entry) const
    {
        const std::string file = (f15 ? "NETUYOU.WK" : "KUUYOU.WK") + std::to_string(plan);
        const std::string group = Trim(MidB(entry.Text, 52));
        const auto size = std::filesystem::file_size(WorkPath(file));
        int seen = 0;
        for (int32_t n = entry.ItemData; std::uintmax_t(n) * 40 <= size; ++n) {
            const auto row = [&](const auto& rec, int room) -> std::optional<PageRecord> {
                const std::string code = Trim(rec.BunruiCode.Text());
                if (code.substr(0, 4) != group || rec.NetugenSystemNo.Int() != 1 || ++seen != r) return std::nullopt;
                std::ostringstream key;
                key << GetParam().Name << " " << plan << " " << (f15 ? "F15" : "F16") << " 1 " << code << " "
                    << rec.FloorID.Int() << " " << rec.KeitouID.Int() << " " << room;
                return PageRecord{key.str(),          code,
                                  rec.ReiDanKubunID.Int(), rec.KikakuNo.Int(),
                                  rec.Suuryou.Int(),  rec.Fuka[0].Value(),
                                  rec.Fuka[1].Value(), rec.FloorID.Int(),
                                  room};
            };
            std::optional<PageRecord> found;
            if (f15) {
                const auto rec = Read<NetuyouKikiRecord>(file, n);
                if (rec.NetugenSystemNo.Int() == 0) break;
                found = row(rec, 0);
            } else {
                const auto rec = Read<KuuyouRecord>(file, n);
                if (rec.NetugenSystemNo.Int() == 0 || Trim(rec.BunruiCode.Text()).substr(0, 4) != group) break;
                found = row(rec, rec.ShituNo.Int());
            }
            if (found) return *found;
        }
        ADD_FAILURE() << "row " << r << " of " << file << " not found";
        return {};
    }

    // The rows the script is asked about, for VRK_BOTH_RATINGS_ROWS: the
    // key, then the region, the plan's heating source, the row's kind and
    // what the run wrote (model, units, loads in W); a room's row then the
    // room as the plan stores it: its divided rooms, the long and short side
    // of one (m), and whether its units stand on the floor.
    void Dump(const PageRecord& row, int plan) const
    {
        const char* to = std::getenv("VRK_BOTH_RATINGS_ROWS");
        if (!to) return;
        const NetugenSystemRecord sys =
            Read<NetugenSystemRecord>("SYSTEM.WK" + std::to_string(plan), SystemRecords::NetugenMain);
        const int region = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1).ChikuID.Int();
        std::ofstream out(to, std::ios::app);
        out << row.Key << "\t" << region << "\t" << Trim(sys.Source[1].BunruiCode.Text()) << "\t" << row.Kubun << "\t"
            << row.Model << "\t" << row.Count << "\t" << NumberText(row.Cooling) << "\t" << NumberText(row.Heating);
        if (row.ShituNo > 0) {
            WorkFileHandle rooms(WorkPath("HEIMENZ1.WK$"), true), lines(WorkPath("HEIMENZ2.WK$"), true),
                assignments(WorkPath("HEIMENZ3.WK" + std::to_string(plan)), true);
            const FloorLines floor = modCalcFuka::ReadFloorLines(lines, row.FloorID);
            for (int slot = 0; slot < HeimenzuRecords::RoomsPerFloor; ++slot) {
                ShituData d;
                if (!modCalcFuka::ReadShituData(rooms, floor, slot, d)) break;
                if (d.ShituNo != row.ShituNo || d.ShituType != 0) continue;
                ShituKeitouData a;
                modCalcFuka::ReadShituKeitou(assignments, row.FloorID, d.ShituIndex, a);
                out << "\t" << d.ShituCount << "\t" << NumberText(d.BunkatuChouhen) << "\t"
                    << NumberText(d.BunkatuTanpen) << "\t" << (a.BunsankiKeishikiID == 4 ? 1 : 0);
                break;
            }
        }
        out << "\n";
    }

    // On the first page of plan's F15 or F16 with a row sized on both
    // ratings whose model is not the smallest: that row picked one model
    // down. Returns the rows picked (0 or 1).
    static int PickOneDown(frmKikiYouryou& window, int plan)
    {
        int picked = 0;
        vrktest::WalkCapacityPages(window, plan, [&](int) {
            vaSpread* g = window.Grid();
            for (int r = 1; r <= window.Page().RowCount(); ++r) {
                if (!window.Page().Rows[std::size_t(r - 1)].BothRatings || g->ComboCurSel(3, r) <= 1) continue;
                PickComboEntry(g, 3, r, g->ComboCurSel(3, r) - 1);
                picked = 1;
                return false;
            }
            return true;
        });
        return picked;
    }

    // The units of the kinds sized on both ratings every page of every plan
    // shows, over the storeys of their rows, by plan, category name and model
    // (its first figure as the master holds it).
    static std::map<std::pair<std::string, std::string>, double> ShownUnits()
    {
        std::map<std::pair<std::string, std::string>, double> units;
        const CapacityBasis basis = ReadSekkeiOndo();
        for (int plan = 1; plan <= 3; ++plan) {
            auto add = [&](const YouryouListEntry& e, const YouryouPage& page) {
                for (const YouryouRow& row : page.Rows) {
                    if (!row.BothRatings || row.Model <= 0 || CellValueOf(row.Text[5]) <= 0) continue;
                    const std::string& m = row.Models[std::size_t(row.Model)];
                    units[{std::to_string(plan) + " " + YouryouListName(e), Trim(MidB(m, 21, 20))}] +=
                        CellValueOf(row.Text[5]) * CellValueOf(row.Text[1]);
                }
            };
            for (const YouryouListEntry& e : MakeNetugenList(plan, 0)) add(e, ShowNetuyou(plan, 0, e, basis));
            for (const YouryouListEntry& e : MakeKuuchoukiList(plan, 0)) add(e, ShowKuuyou(plan, 0, e, basis));
        }
        return units;
    }
    static double CellValueOf(const std::string& text) { return text.empty() ? 0 : std::stod(text); }

    // The units each estimate prices of the same categories and models.
    std::map<std::pair<std::string, std::string>, double>
    PricedUnits(const std::map<std::pair<std::string, std::string>, double>& shown) const
    {
        std::map<std::pair<std::string, std::string>, double> priced;
        for (int plan = 1; plan <= 3; ++plan)
            for (int type = 1; type <= CostResultRecords::KoujiTypes; ++type)
                for (int line = 0; line < CostResultRecords::UchiwakeLines; ++line) {
                    const auto r = Read<InitialUchiwakeRecord>("INITIAL.WK" + std::to_string(plan),
                                                               CostResultRecords::InitialUchiwake(type, 1, line));
                    // A room's units are shown under their family ("ファンコイルユニット")
                    // and priced under their type ("ファンコイルユニット天井カセット形").
                    const std::string name = Trim(r.BunruiName.Text()), model = Trim(r.Kikaku1.Text());
                    for (const auto& unit : shown)
                        if (unit.first.second == model &&
                            (std::to_string(plan) + " " + name).rfind(unit.first.first, 0) == 0) {
                            priced[unit.first] += r.Suuryou.Value();
                            break;
                        }
                }
        return priced;
    }

    static std::vector<std::string> Cells(vaSpread* g, int r)
    {
        std::vector<std::string> cells;
        for (int c = 0; c <= kYouryouLastCol; ++c) cells.push_back(g->GetText(c, r));
        return cells;
    }

    // Every page of plan's F15 or F16, each row sized on both ratings
    // checked against the script and picked up, down and back. Returns the
    // rows seen.
    int WalkAndPick(frmKikiYouryou& window, int plan, bool f15, const std::map<std::string, Reference>& reference)
    {
        int rows = 0;
        vrktest::WalkCapacityPages(window, plan, [&](int e) {
            vaSpread* g = window.Grid();
            const YouryouPage& page = window.Page();
            const YouryouListEntry entry = window.Entries().at(std::size_t(e));
            for (int r = 1; r <= page.RowCount(); ++r) {
                const int stored = g->ComboCurSel(3, r);
                if (!page.Rows[std::size_t(r - 1)].BothRatings || stored <= 0) continue;
                const PageRecord record = RecordOf(plan, f15, r, entry);
                SCOPED_TRACE(record.Key);
                Dump(record, plan);
                ++rows;
                const auto at = reference.find(record.Key);
                if (at == reference.end()) {
                    ADD_FAILURE() << "no reference figures";
                    continue;
                }
                const Reference& ref = at->second;
                const std::vector<std::string> run = Cells(g, r);
                EXPECT_EQ(stored, ref.Model) << "the run's model";
                EXPECT_EQ(run[5], std::to_string(ref.Count)) << "the run's units";
                EXPECT_FALSE(page.Rows[std::size_t(r - 1)].HeatingShort);
                const int models = int(page.Rows[std::size_t(r - 1)].Models.size());
                for (int pick : {stored + 1, stored - 1, stored}) {
                    if (pick < 1 || pick >= models) continue;
                    SCOPED_TRACE("model " + std::to_string(pick));
                    PickComboEntry(g, 3, r, pick);
                    const auto units = ref.Picks.find(pick);
                    if (units == ref.Picks.end()) {
                        ADD_FAILURE() << "no reference figures for the model";
                        continue;
                    }
                    EXPECT_EQ(g->GetText(5, r), std::to_string(units->second));
                    // What the count meets: never short of either load shown.
                    EXPECT_FALSE(window.Page().Rows[std::size_t(r - 1)].HeatingShort);
                }
                EXPECT_EQ(Cells(g, r), run) << "picked back, the run's row";
            }
            return true;
        });
        return rows;
    }
};

// The run's choice, every pick up, down and back, then picks priced,
// charged and replaced only where the user picked.
TEST_P(BothRatingsTest, EveryRowMeetsBothLoadsAfterTheRunAndAfterEveryPick)
{
    Prepare();
    const std::map<std::string, Reference> reference = ReadReference();
    int rows = 0;
    std::map<std::string, int> kinds;
    for (int plan = 1; plan <= 3; ++plan) {
        for (bool f15 : {true, false}) {
            ScriptedPrompts none;
            if (f15) {
                frmNetugenYouryouSettei window;
                rows += WalkAndPick(window, plan, f15, reference);
                EXPECT_TRUE(CloseWindow(&window));
            } else {
                frmKuuchoukiNouryokuSettei window;
                rows += WalkAndPick(window, plan, f15, reference);
                EXPECT_TRUE(CloseWindow(&window));
            }
        }
    }
    // Plan 1: the heat-pump chiller, air handlers, fan coils and the roof's
    // outdoor-air unit; plan 2: the absorber, air handlers and fan coils;
    // plan 3: the multi-split outdoor units, their indoor units and
    // outdoor-air units.
    EXPECT_GE(rows, 27);

    // One row sized on both ratings in each window of each plan picked one
    // model down (the page counting the units), and saved on close.
    int picked = 0;
    for (int plan = 1; plan <= 3; ++plan) {
        for (bool f15 : {true, false}) {
            ScriptedPrompts none;
            std::unique_ptr<frmKikiYouryou> window;
            if (f15)
                window = std::make_unique<frmNetugenYouryouSettei>();
            else
                window = std::make_unique<frmKuuchoukiNouryokuSettei>();
            picked += PickOneDown(*window, plan);
            EXPECT_TRUE(CloseWindow(window.get()));
        }
    }
    EXPECT_GE(picked, 5);

    // D21 prices every model of the kinds picked at the units the pages
    // show, over the storeys of their rows.
    const std::map<std::pair<std::string, std::string>, double> shown = ShownUnits();
    {
        ScriptedMessages anyBox([](const std::string&) {});
        frmCalcInitialCost w;
        ShowWindow(&w);
        ASSERT_TRUE(w.cmdKeisanDo_Click());
        ASSERT_FALSE(anyBox.StatusMessages().empty());
        EXPECT_NE(anyBox.StatusMessages().back().text.find("が完了しました。"), std::string::npos)
            << anyBox.StatusMessages().back().text;
        EXPECT_TRUE(CloseWindow(&w));
    }
    EXPECT_EQ(PricedUnits(shown), shown);

    // D23 charges them: its check of the units against the estimate passes,
    // and it names nothing left out.
    {
        ScriptedMessages anyBox([](const std::string&) {});
        frmCalcRunningCost w;
        ShowWindow(&w);
        ASSERT_TRUE(w.cmdKeisanDo_Click());
        for (const auto& p : anyBox.ShownPrompts()) EXPECT_EQ(p.prompt.find("計上していません"), std::string::npos);
        ASSERT_FALSE(anyBox.StatusMessages().empty());
        EXPECT_NE(anyBox.StatusMessages().back().text.find("が完了しました。"), std::string::npos)
            << anyBox.StatusMessages().back().text;
        EXPECT_TRUE(CloseWindow(&w));
    }

    // A capacity run again keeps the picks, which meet both loads, and lists
    // each against its own choice; it replaces none.
    const std::vector<std::string> said = Capacities();
    int named = 0;
    for (const std::string& box : said) {
        EXPECT_EQ(box.find(kReplacedModels), std::string::npos) << box;
        if (box.find(kKeptChoices) == std::string::npos) continue;
        for (std::size_t at = box.find("プラン"); at != std::string::npos; at = box.find("プラン", at + 1)) ++named;
    }
    EXPECT_EQ(named, picked);
}

INSTANTIATE_TEST_SUITE_P(Buildings, BothRatingsTest,
                         ::testing::Values(Building{"sapporo", true}, Building{"naha", false}),
                         [](const ::testing::TestParamInfo<Building>& info) { return std::string(info.param.Name); });

}  // namespace
