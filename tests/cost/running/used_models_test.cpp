// Every model of every kind of the sample master, each of its values left
// blank, made 0 and made negative in turn, against the runs of the Tokyo
// office and of the Sapporo clinic (a gas-fired and an oil-fired plan).
//
// The values a run uses are those it names to the master's listener
// (NoteMasterUse) as it reads them: the table is built from the code, not
// from a list. A value no run of the project uses (every value of a model
// it does not use, and the columns no run reads of those it uses) changes
// nothing: all of them spoilt at once, every run, the annual method
// included, commits the same bytes. A value a run uses, spoilt alone, is
// refused by that run in the user's words (the window, the model by its
// kind and figures, the column, the value as found, the step, the plan and
// system; no table, key or work file), with nothing committed; or, where
// the value as spoilt reads as before (a blank read as the 0 it was), the
// run commits the same bytes; a price of 0 is a price typed on purpose.
// Each run is started on the results the others committed with the master
// whole, as a user starts it after mending nothing else. The running cost
// reads its models by the full-load method; the annual method reads the
// same list.
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "cost/initial/RunNotices.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "core/MasterReads.h"
#include "core/modFileMaster.h"
#include "cost/running/RunningCostRun.h"
#include "platform/MasterValue.h"
#include "platform/ScriptedMessages.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/RunEngine.h"
#include "tests/support/SampleTariffs.h"
#include "tests/support/WorkFolderBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

enum Runs : unsigned { HeatLoad = 1, Capacity = 2, Initial = 4, Annual = 8, FullLoadHours = 16 };
const unsigned kRuns[] = {HeatLoad, Capacity, Initial, FullLoadHours};

const char* const kColumns[] = {"Kikaku1",           "Kikaku2",           "Kikaku3",
                                "Kikaku4",           "Kikaku5",           "Tanka1",
                                "Tanka2",            "HoonTosouHi",       "TekkyoHi",
                                "SyuuzenHi",         "SecchiMenseki",     "TeikakuSyuturyoku",
                                "EnergySyouhiryou11", "EnergySyouhiryou12", "EnergySyouhiryou13",
                                "EnergySyouhiryou21", "EnergySyouhiryou22", "EnergySyouhiryou31",
                                "EnergySyouhiryou32"};

bool IsPrice(const std::string& column)
{
    return column == "Tanka1" || column == "Tanka2" || column == "HoonTosouHi" || column == "TekkyoHi" ||
           column == "SyuuzenHi";
}

// A value of a model: kind, position, column.
using Cell = std::tuple<int64_t, int, std::string>;

// What the listener heard: the cells of BuzaiKikaku each run used.
std::map<unsigned, std::set<Cell>> g_heard;
unsigned g_run = 0;

void Heard(const std::string& where)
{
    const std::string mark = "BuzaiKikaku (";
    const std::size_t at = where.find(mark);
    if (at == std::string::npos) return;
    const std::size_t close = where.find(')', at);
    if (close == std::string::npos) return;
    const std::string key = where.substr(at + mark.size(), close - at - mark.size());
    const auto number = [&](const std::string& name) -> long long {
        const std::size_t p = key.find(name + " ");
        return p == std::string::npos ? -1 : std::stoll(key.substr(p + name.size() + 1));
    };
    std::string rest = where.substr(close + 1);
    if (rest.rfind(" 「", 0) == 0) {
        const std::size_t end = rest.find("」");
        if (end == std::string::npos) return;
        rest = rest.substr(end + std::string("」").size());
    }
    if (rest.empty() || rest[0] != ' ') return;
    const std::string field = rest.substr(1, rest.find(' ', 1) == std::string::npos ? std::string::npos : rest.find(' ', 1) - 1);
    if (number("BuzaiIDL") < 0 || number("KikakuID") < 0) return;
    g_heard[g_run].insert({number("BuzaiIDL"), int(number("KikakuID")), field});
}

// The spoilt values: blank, 0 and negative, as SQL (texts in the text columns).
struct Spoilt {
    const char* Name;
    const char* Text;    // Kikaku1..5
    const char* Number;  // the rest
};
const Spoilt kSpoilt[] = {{"blank", "NULL", "NULL"}, {"0", "'0'", "0"}, {"negative", "'-1'", "-1"}};

struct Part {
    const char* Project;  // "office" or "clinic"
    int Slice;            // 0: the values no run uses, all at once; 1..Slices: a share of those used
    int Slices;
};

void PrintTo(const Part& p, std::ostream* os) { *os << p.Project << " " << p.Slice; }

class UsedModelsTest : public vrktest::ProjectFixture, public ::testing::WithParamInterface<Part> {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        office_ = std::string(GetParam().Project) == "office";
        if (office_)
            Build().OfficeProject();
        else
            Build().SapporoClinicGasAndOilProject().CeilingFloorLayers();
        g_heard.clear();
        const MasterUseListener before = SetMasterUseListener(Heard);
        for (unsigned run : {HeatLoad, Capacity, Initial}) {
            g_run = run;
            ASSERT_TRUE(Run(run)) << run;
        }
        if (office_)
            vrktest::OfficeRunningCostChoices(Build());
        else
            vrktest::SampleContracts(Build(), 2);
        g_run = FullLoadHours;
        ASSERT_TRUE(Run(FullLoadHours));
        SetMasterUseListener(before);
        g_run = 0;
        heard_ = g_heard;
        results_ = vrktest::WorkFolderBytes();
        master_ = ReadFile(MasterPath());
    }

    bool Run(unsigned run)
    {
        if (run == Annual || run == FullLoadHours)
            Build().CostHouhou(run == Annual ? 1 : 2, vrktest::kOfficeZenfukaHours);
        ScriptedMessages said([](const std::string&) {});
        const bool ok = vrktest::RunThroughFrame([run, this]() -> std::unique_ptr<CalcEngine> {
            switch (run) {
            case HeatLoad: return std::make_unique<clsCalcNetuFuka>();
            case Capacity: return std::make_unique<clsCalcKikiYouryou>();
            case Initial: return std::make_unique<clsCalcInitialCost>(&notices_);
            default: return std::make_unique<RunningCostRun>();
            }
        });
        shown_.clear();
        for (const auto& s : said.ShownPrompts()) shown_.push_back(s.prompt);
        return ok;
    }

    // The results that differ from those the master whole gave (the stage
    // flags aside, which a run committed again resets for the runs after it;
    // and the record of what each run read, which keeps the models it read
    // by their figures as it found them: what it names is judged apart).
    std::vector<std::string> Changed() const
    {
        std::vector<std::string> changed = vrktest::ChangedResultFiles(results_, vrktest::WorkFolderBytes());
        std::erase(changed, std::string("HEADER.WK$"));
        return changed;
    }

    // What the results the master whole gave say against the master as it
    // stands: the values they were computed on that it no longer holds.
    std::string NamedAtOpen()
    {
        RestoreResults();
        dao::Database master = OpenMaster();
        return MasterReadsChangedText(master, ChangedMasterReads(master, 7));
    }

    // Every cell any run used.
    std::set<Cell> Used() const
    {
        std::set<Cell> all;
        for (const auto& [run, cells] : heard_) all.insert(cells.begin(), cells.end());
        return all;
    }

    // The work folder as the runs left it with the master whole.
    void RestoreResults()
    {
        for (const auto& [name, bytes] : vrktest::WorkFolderBytes())
            if (!results_.count(name)) std::filesystem::remove(WorkPath(name));
        for (const auto& [name, bytes] : results_) WriteFile(WorkPath(name), bytes);
    }

    std::string KindName(int64_t idl)
    {
        std::string name;
        sqlite3* db = nullptr;
        sqlite3_open(MasterPath().c_str(), &db);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, ("SELECT BuzaiName FROM Buzai WHERE BuzaiIDL = " + std::to_string(idl)).c_str(), -1,
                           &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW) name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return name;
    }

    bool office_ = false;
    RunNotices notices_;
    std::vector<std::string> shown_;
    std::map<unsigned, std::set<Cell>> heard_;
    std::map<std::string, std::string> results_;
    std::string master_;
};

TEST_P(UsedModelsTest, AValueOnlyAModelTheProjectUsesIsCheckedAndARefusalNamesItInTheUsersWords)
{
    const Part part = GetParam();
    const std::set<Cell> used = Used();
    ASSERT_GT(used.size(), 50u) << "the listener heard the runs";
    if (part.Slice == 0) {
        // Every value no run uses, spoilt at once: nothing changes.
        std::string keep = "CREATE TEMP TABLE used (idl INTEGER, id INTEGER, field TEXT);";
        for (const auto& [idl, id, field] : used)
            keep += "INSERT INTO used VALUES (" + std::to_string(idl) + ", " + std::to_string(id) + ", '" + field + "');";
        for (const Spoilt& s : kSpoilt) {
            SCOPED_TRACE(std::string(part.Project) + ", every value no run uses " + s.Name);
            WriteFile(MasterPath(), master_);
            std::string sql = keep;
            for (const char* column : kColumns) {
                const bool text = std::string(column).rfind("Kikaku", 0) == 0;
                sql += std::string("UPDATE BuzaiKikaku SET ") + column + " = " + (text ? s.Text : s.Number) +
                       " WHERE NOT EXISTS (SELECT 1 FROM used WHERE used.idl = BuzaiKikaku.BuzaiIDL AND used.id = "
                       "BuzaiKikaku.KikakuID AND used.field = '" + column + "');";
            }
            Sql(sql);
            EXPECT_EQ(NamedAtOpen(), "") << "no result was computed on them";
            for (unsigned run : {HeatLoad, Capacity, Initial, FullLoadHours}) {
                EXPECT_TRUE(Run(run)) << run << (shown_.empty() ? "" : ": " + shown_.front());
                EXPECT_EQ(Changed(), std::vector<std::string>{}) << run;
            }
            EXPECT_EQ(Changed(), std::vector<std::string>{});
            // The annual method: its own results, compared with those the master whole gives.
            EXPECT_TRUE(Run(Annual)) << (shown_.empty() ? "" : shown_.front());
            const auto annual = vrktest::WorkFolderBytes();
            WriteFile(MasterPath(), master_);
            RestoreResults();
            ASSERT_TRUE(Run(Annual));
            EXPECT_EQ(vrktest::ChangedResultFiles(annual, vrktest::WorkFolderBytes()), std::vector<std::string>{})
                << "the annual method";
            RestoreResults();
        }
        return;
    }

    // The used values of this slice, each spoilt alone, before each run that used it.
    int n = 0, refused = 0;
    for (const Cell& cell : used) {
        if (n++ % part.Slices != part.Slice - 1) continue;
        const auto& [idl, id, field] = cell;
        const std::string kind = KindName(idl);
        for (const Spoilt& s : kSpoilt) {
            for (unsigned run : kRuns) {
                if (!heard_[run].count(cell)) continue;
                const std::string name = std::string(part.Project) + " " + kind + " (" + std::to_string(idl) + ") No." +
                                         std::to_string(id) + " " + field + " " + s.Name + ", run " + std::to_string(run);
                SCOPED_TRACE(name);
                WriteFile(MasterPath(), master_);
                const bool inText = field.rfind("Kikaku", 0) == 0;
                Sql("UPDATE BuzaiKikaku SET " + field + " = " + (inText ? s.Text : s.Number) +
                    " WHERE BuzaiIDL = " + std::to_string(idl) + " AND KikakuID = " + std::to_string(id) + ";");
                if (Run(run)) {
                    // Read as before, or a price of 0 typed on purpose.
                    const auto changed = Changed();
                    if (!(IsPrice(field) && std::string(s.Name) == "0")) {
                        EXPECT_EQ(changed, std::vector<std::string>{}) << "the run went on with another figure";
                    }
                    RestoreResults();
                    continue;
                }
                ++refused;
                ASSERT_EQ(shown_.size(), 1u);
                const std::string& text = shown_[0];
                if (run != Initial && heard_[Initial].count(cell) && text.rfind(kBadMasterValue, 0) != 0) {
                    // A run standing on the estimate, which was priced on the
                    // value as it was: the value then and now, and the
                    // estimate as the step, which names the value's fault.
                    const std::string then = "「部材規格」 " + kind + " ";
                    EXPECT_EQ(text.rfind("イニシャルコスト計算の結果は、マスターで変更される前の値で計算されています。", 0), 0u)
                        << text;
                    EXPECT_NE(text.find("\n" + then), std::string::npos) << text;
                    // A figure of the model's own catalogue line makes it another model.
                    EXPECT_TRUE(text.find("、いまのマスターでは ") != std::string::npos ||
                                text.find("イニシャルコスト計算で使った行が、いまのマスターにありません") != std::string::npos)
                        << text;
                    EXPECT_NE(text.find("「イニシャルコスト計算」から計算をやり直してください。"), std::string::npos) << text;
                    for (const char* developer : {"BuzaiKikaku", ".WK", "KikakuID", " No.", "Kikaku", "Energy", "Tanka"})
                        EXPECT_EQ(text.find(developer), std::string::npos) << text;
                    EXPECT_EQ(vrktest::ChangedWorkFiles(results_, vrktest::WorkFolderBytes()), std::vector<std::string>{})
                        << "nothing committed";
                    continue;
                }
                EXPECT_EQ(text.rfind(std::string(kBadMasterValue) + "\n「部材規格」 " + kind + " ", 0), 0u) << text;
                const std::string found = std::string(s.Name) == "blank" ? "空欄" : std::string(s.Name) == "0" ? "0" : "-1";
                EXPECT_NE(text.find("」: " + found + "\nマスターメンテナンス (VrkM) の「マスターメンテナンス」メニューの「部材」で部材を"
                                                      "選び「規格設定...」で直してから、この計算をやり直してください。\nプラン"),
                          std::string::npos)
                    << text;
                for (const char* developer : {"BuzaiKikaku", ".WK", "KikakuID", " No.", "Kikaku", "Energy", "Tanka"})
                    EXPECT_EQ(text.find(developer), std::string::npos) << text;
                EXPECT_EQ(vrktest::ChangedWorkFiles(results_, vrktest::WorkFolderBytes()), std::vector<std::string>{})
                    << "nothing committed";
            }
        }
    }
    EXPECT_GT(refused, 0);
    // The master mended: every run commits the same bytes.
    WriteFile(MasterPath(), master_);
    for (unsigned run : kRuns) EXPECT_TRUE(Run(run)) << run;
    EXPECT_EQ(vrktest::ChangedWorkFiles(results_, vrktest::WorkFolderBytes()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Parts, UsedModelsTest,
                         ::testing::Values(Part{"office", 0, 6}, Part{"office", 1, 6}, Part{"office", 2, 6},
                                           Part{"office", 3, 6}, Part{"office", 4, 6}, Part{"office", 5, 6},
                                           Part{"office", 6, 6}, Part{"clinic", 0, 6}, Part{"clinic", 1, 6},
                                           Part{"clinic", 2, 6}, Part{"clinic", 3, 6}, Part{"clinic", 4, 6},
                                           Part{"clinic", 5, 6}, Part{"clinic", 6, 6}),
                         [](const ::testing::TestParamInfo<Part>& info) {
                             return std::string(info.param.Project) + "_" + std::to_string(info.param.Slice);
                         });

}  // namespace
