// Projects as an earlier release saved them, before the model each capacity
// row was given was recorded beside the rows, opened through the main
// program's file manager as a user opens them, on a master whose chiller
// kind got a model inserted above the chosen one.
//
// The fixtures in tests/data/projects were saved by the release just before
// that record, built from its own tree, through its own pack routine
// (WriteBukkenFile) after its own runs on its sample master:
//   office-earlier-release.vrk: the three-storey office (OfficeProject,
//     construction rates 100 %) through heat loads, capacities, initial
//     cost and the running cost by annual loads on the sample contracts;
//   office-costs-pending-earlier-release.vrk: the same, then one air
//     handler's count changed to 7 and back in its capacity page, so that
//     the costs were pending when it was saved;
//   (the builder left the air-conditioning systems' stage flag unset, which
//   no user's project that went on to its heat loads has: both office files
//   carry it set, as F03's OK sets it, so that F15 and F16 open on them in
//   the main program as they do for a user);
//   sapporo-five-storey-earlier-release.vrk: FiveStoreyOfficeProject in
//     Sapporo (region 1) with the floor slab and air conditioning all year,
//     its three plans run the same way; plan 3 stores its multi-split pair
//     under class 3, which the sample master now gives class 5.
// and, the way users came to them, by that release opening one of those,
// picking models in its capacity pages after the estimate (the pages' own
// pick and save, as F15 and F16 make them) and saving it again:
//   office-picked-after-estimate-earlier-release.vrk: the office with its
//     chiller picked up 118 → 180 kW (No.3 → No.4) in F15 and its 1F air
//     handler down 75 → 50 kW (No.5 → No.4, the page making it two units)
//     in F16; its costs pending;
//   sapporo-picked-after-estimate-earlier-release.vrk: the Sapporo office
//     with plan 2's 5F air handler picked down 75 → 35 kW (No.5 → No.3,
//     two units) in F16; its costs pending;
// and, built by that release through its heat loads and capacities only:
//   office-no-estimate-earlier-release.vrk: the office never costed.
// The Sapporo office again, its floor rows as a user enters them in the
// building overview (1F first, then 5F and 2～4F: FloorIDs 1, 2 and 3,
// stored top down as the overview stores them, 5F, 2～4F, 1F), so that a
// row's FloorID is not the position the estimate lists its floor at; plan
// 3's class as the sample master gives it. Made by this tree's runs and
// pages, then saved, as the earlier release saved, without the record of
// the chosen models (WriteBukkenFile with the record's files removed):
//   sapporo-as-entered-earlier-release.vrk: after heat loads, capacities,
//     initial cost and the running cost by annual loads on the sample
//     contracts;
//   sapporo-as-entered-picked-after-estimate-earlier-release.vrk: then, its
//     costs pending, one model picked in F15 or F16 on rows of each kind:
//     plan 1's chiller one down, its 5F air handler one down and 5F fan
//     coils one down, plan 2's 1F air handler one up, plan 3's 5F
//     multi-split outdoor unit one up (each page making the units).
#include "base/ByteLength.h"
#include "calc/capacity/ChosenModels.h"
#include "calc/capacity/LostModels.h"
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "calc/capacity/KikiYouryouPage.h"
#include "calc/frame/ResultFrame.h"
#include "core/ProjectFile.h"
#include "core/ScriptedProgress.h"
#include "core/records/CostResultRecords.h"
#include "cost/initial/RunNotices.h"
#include "cost/initial/StoredModels.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "cost/running/clsCalcRunningCost.h"
#include "design/building/TatemonoGaiyouModel.h"
#include "tests/support/MainProgramFixture.h"
#include "tests/support/MasterRenumbering.h"
#include "tests/support/RunCalcEngine.h"
#include "tests/support/RunEngine.h"
#include "tests/support/RunRunningCost.h"
#include "tests/support/NoticePrompts.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr int kChiller = 111;  // the kind of category 000100, 空冷ヒートポンプチラー
// The end of the models question, whichever models it brings back.
constexpr const char* kAsked = "に戻しますか?";

// The Sapporo office as a user enters it (see the head of this file).
constexpr const char* kAsEntered = "sapporo-as-entered-earlier-release.vrk";
constexpr const char* kAsEnteredPicked = "sapporo-as-entered-picked-after-estimate-earlier-release.vrk";
// Its rows picked since the estimate, and what the runs gave the picks
// while their record was kept: each plan's estimate and year's charges (yen).
constexpr int kAsEnteredPicks = 5;
const std::vector<double> kAsEnteredPickedTotals = {165451110, 116499685, 154803995};
// Plan 2's gas chiller-heater heats on its own part-load curve since the
// picks were made (7,470,219 yen before): its low-load heating no longer
// burns nearly twice the rated gas a kWh.
const std::vector<double> kAsEnteredPickedEnergy = {9054030, 6979897, 6844740};

std::string FixturePath(const std::string& name) { return std::string(VRK_SOURCE_DIR) + "/tests/data/projects/" + name; }

// What the runs leave of a plan: the estimate, its total and the charges.
struct Outcome {
    std::map<std::string, std::string> Files;
    std::vector<double> Totals;
    std::vector<double> Energy;  // the year's charges, main and sub
};

class OldProjectsTest : public vrktest::MainProgramFixture {
protected:
    // Opens a fresh copy of the fixture, answering the class question yes
    // where `classes` and the models question with `models` (none expected
    // when nullopt).
    void Open(const std::string& fixture, bool classes, std::optional<int> models,
              std::vector<std::string>* shown = nullptr)
    {
        if (!App().CurrentBukkenFile.empty()) {
            ASSERT_TRUE(main->CloseBukkenFile());
        }
        path = (Root() / "projects" / fixture).string();
        std::filesystem::copy_file(FixturePath(fixture), path, std::filesystem::copy_options::overwrite_existing);
        SetFileManagerDialog([this](QWidget*, const std::string&) { return FileManagerAnswer{2, path}; });
        NoticePrompts prompts;
        // An earlier release's project: the region its number took is said at each open.
        prompts.Allow(kRegionTakenNotice, vb::vbOK);
        if (classes) {
            prompts.AnswerMsgBox("マスターの区分に合わせますか?", vb::vbYes);
            prompts.AnswerMsgBox("組合せ区分をマスターに合わせました。", vb::vbOK);
        }
        if (models) prompts.AnswerMsgBox(kAsked, *models);
        main->FileManage();
        ASSERT_EQ(App().CurrentBukkenFile, path);
        for (const auto& p : prompts.ShownPrompts()) {
            if (shown) shown->push_back(p.prompt);
            if (p.prompt.find(kAsked) != std::string::npos) {
                EXPECT_EQ(p.style & (vb::vbDefaultButton2 | vb::vbDefaultButton3), vb::vbDefaultButton2);
            }
        }
    }

    // Closes the project, saved as the close saves it: no box is shown.
    void CloseSaved()
    {
        ScriptedPrompts prompts;
        ASSERT_TRUE(main->CloseBukkenFile());
        EXPECT_TRUE(prompts.ShownPrompts().empty());
    }
    // Opens the file the last Open copied as it now is; each box of the
    // open's checks is answered No and returned.
    std::vector<std::string> Reopen()
    {
        std::vector<std::string> shown;
        SetFileManagerDialog([this](QWidget*, const std::string&) { return FileManagerAnswer{2, path}; });
        ScriptedMessages prompts([](const std::string&) {});  // the boxes are checked by the caller
        for (int i = 0; i < 3; ++i) prompts.AnswerMsgBox("", vb::vbNo);
        main->FileManage();
        EXPECT_EQ(App().CurrentBukkenFile, path);
        for (const auto& p : prompts.ShownPrompts())
            if (p.prompt.find(kRegionTakenNotice) == std::string::npos) shown.push_back(p.prompt);
        return shown;
    }

    // The stored model of plan 1's chiller rows (all alike).
    static int ChillerModel()
    {
        int model = 0;
        for (const StoredChoice& c : ReadStoredChoices(1))
            if (c.Code == "000100" && c.Suuryou > 0) model = c.KikakuNo;
        return model;
    }

    // One air handler's count edited in its capacity page, as F16 saves it.
    static void EditOneCount()
    {
        const CapacityBasis basis = ReadSekkeiOndo();
        const YouryouListEntry entry = MakeKuuchoukiList(1, 0).at(0);
        YouryouPage page = ShowKuuyou(1, 0, entry, basis);
        int row = 1;
        while (row < page.RowCount() && page.Rows[std::size_t(row - 1)].Model <= 0) ++row;
        ChangeQuantity(page, row, "7", page.Cell(row, 5), [](const std::string&) { return true; });
        ASSERT_TRUE(SaveKuuyou(1, 0, entry, page));
    }

    // F15's rows of plan 1's main system shown as re-pointed.
    static int MarkedChillerRows()
    {
        int marked = 0;
        const CapacityBasis basis = ReadSekkeiOndo();
        for (const YouryouListEntry& e : MakeNetugenList(1, 0))
            for (const YouryouRow& r : ShowNetuyou(1, 0, e, basis).Rows) marked += r.Repointed ? 1 : 0;
        return marked;
    }

    // The models the rows asked about name now, taken in F15 and F16 as a
    // user takes them; the rows taken.
    static int TakeTheModelsShown()
    {
        int taken = 0;
        const CapacityBasis basis = ReadSekkeiOndo();
        auto take = [&](YouryouPage& page) {
            bool picked = false;
            for (int r = 1; r <= page.RowCount(); ++r) {
                const YouryouRow& row = page.Rows[std::size_t(r - 1)];
                if (!row.Repointed) continue;
                EXPECT_EQ(row.Text[3].rfind("(前回のイニシャルコストの ", 0), 0u) << row.Text[3];
                EXPECT_EQ(ChangeModel(page, r, row.NotListed), "");
                picked = true;
                ++taken;
            }
            return picked;
        };
        for (int plan = 1; plan <= 3; ++plan) {
            if (!ExistsPlan(plan)) continue;
            for (const YouryouListEntry& e : MakeNetugenList(plan, 0)) {
                YouryouPage page = ShowNetuyou(plan, 0, e, basis);
                if (take(page)) {
                    EXPECT_TRUE(SaveNetuyou(plan, 0, e, page));
                }
            }
            for (const YouryouListEntry& e : MakeKuuchoukiList(plan, 0)) {
                YouryouPage page = ShowKuuyou(plan, 0, e, basis);
                if (take(page)) {
                    EXPECT_TRUE(SaveKuuyou(plan, 0, e, page));
                }
            }
        }
        return taken;
    }

    static std::string InitialRefusal() { return vrktest::InitialCostRefusal<clsCalcInitialCost, RunNotices>(); }
    static bool RunRunning()
    {
        ScriptedProgress progress;
        return vrktest::RunRunningCost(App().WorkDir, App().MasterDir, progress);
    }
    // The one box of a running cost that refuses.
    static std::string RunningRefusal()
    {
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("", vb::vbOK);
        EXPECT_FALSE(RunRunning());
        return prompts.ShownPrompts().empty() ? std::string() : prompts.ShownPrompts()[0].prompt;
    }

    // Both runs, then what they left.
    Outcome Run() const
    {
        Outcome out;
        EXPECT_EQ(InitialRefusal(), "");
        EXPECT_TRUE(RunRunning());
        for (int plan = 1; plan <= 3; ++plan) {
            if (!ExistsPlan(plan)) continue;
            const std::string n = std::to_string(plan);
            for (const std::string& name : {"INITIAL.WK" + n, "ENERGY.WK" + n}) out.Files[name] = ReadFile(WorkPath(name));
            double sum = 0;
            for (int t = 1; t <= CostResultRecords::KoujiTypes; ++t)
                sum += Read<InitialKoujiRecord>("INITIAL.WK" + n, CostResultRecords::InitialKouji(t)).GoukeiKingaku.Value();
            out.Totals.push_back(sum);
            out.Energy.push_back(Read<EnergyNenkanRecord>("ENERGY.WK" + n, 1).NenkanRyoukinGoukei.Value() +
                                 Read<EnergyNenkanRecord>("ENERGY.WK" + n, 2).NenkanRyoukinGoukei.Value());
        }
        return out;
    }

    std::string path;
};

struct OldCase {
    const char* name;
    const char* fixture;
    bool classes;    // the open asks of a stored class first
    bool edit;       // an air handler's count edited after No
    const char* rating;  // the model inserted above the chosen chiller
    const char* heating;
    long price;
};

class OldProjectPathTest : public OldProjectsTest, public ::testing::WithParamInterface<OldCase> {};

// The same steps on the master as the project knew it and on the edited one:
// on the edited master the open asks (No), F15 marks the chiller, both runs
// refuse naming it; Yes then gives what the unedited master gave.
TEST_P(OldProjectPathTest, NoRunPricesAnotherModelAndYesGivesTheEstimateOfBefore)
{
    const OldCase& c = GetParam();
    Open(c.fixture, c.classes, std::nullopt);
    const int chosen = ChillerModel();
    ASSERT_GT(chosen, 0);
    ASSERT_EQ(UnreadableChosenModels(1), "");
    if (c.edit) EditOneCount();
    ASSERT_EQ(MarkedChillerRows(), 0);
    const Outcome before = Run();
    ASSERT_TRUE(main->CloseBukkenFile());

    Sql(vrktest::InsertKikakuAboveSql(kChiller, chosen, c.rating, c.heating, c.price));
    std::vector<std::string> shown;
    Open(c.fixture, c.classes, vb::vbNo, &shown);
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.back().find("プラン1 ﾒｲﾝ 空冷ヒートポンプチラー: 前回のイニシャルコストは "), std::string::npos)
        << shown.back();
    // The model the row names now, by its rating (and its heating where the ratings alone are alike).
    EXPECT_NE(shown.back().find(" でしたが、いまは " + std::string(c.rating) + "kW "), std::string::npos) << shown.back();
    if (c.edit) EditOneCount();
    EXPECT_GT(MarkedChillerRows(), 0);
    const std::string named =
        std::string(kEstimateDiffersRefused) + "\r\nプラン1 ﾒｲﾝ 空冷ヒートポンプチラー: " + c.rating + "kW";
    const auto files = vrktest::WorkFolderBytes();
    EXPECT_EQ(InitialRefusal().substr(0, named.size()), named);
    EXPECT_EQ(RunningRefusal().substr(0, named.size()), named);
    EXPECT_EQ(vrktest::WorkFolderBytes(), files) << "nothing priced or charged";

    {
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox(kAsked, vb::vbYes);
        EXPECT_TRUE(ConfirmStoredModels("イニシャルコスト計算"));
    }
    EXPECT_EQ(ChillerModel(), chosen + 1);
    const Outcome after = Run();
    EXPECT_EQ(after.Totals, before.Totals);
    for (const auto& [name, bytes] : before.Files) EXPECT_TRUE(after.Files.at(name) == bytes) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, OldProjectPathTest,
    ::testing::Values(OldCase{"NoThenAnEdit", "office-earlier-release.vrk", false, true, "100", "106", 7500000},
                      OldCase{"CostsPending", "office-costs-pending-earlier-release.vrk", false, false, "100", "106",
                              7500000},
                      OldCase{"ClassYesThenModels", "sapporo-five-storey-earlier-release.vrk", true, false, "400", "420",
                              26000000},
                      // The office's chiller is the 118 kW model with 125 kW heating.
                      OldCase{"SameRatingOtherHeating", "office-earlier-release.vrk", false, false, "118", "90",
                              8000000}),
    [](const ::testing::TestParamInfo<OldCase>& info) { return std::string(info.param.name); });

// Opened and closed, the project is not saved again: the record the open
// made from the last estimate is the work folder's alone. The same with
// the master edited and No to its question.
TEST_F(OldProjectsTest, AnOpenAndCloseLeavesTheFileAsItWas)
{
    for (const bool edited : {false, true}) {
        // The office's chiller is No.3.
        if (edited) Sql(vrktest::InsertKikakuAboveSql(kChiller, 3, "100", "106", 7500000));
        for (const char* fixture : {"office-earlier-release.vrk", "office-costs-pending-earlier-release.vrk"}) {
            SCOPED_TRACE(std::string(fixture) + (edited ? " edited master" : ""));
            Open(fixture, false, edited ? std::optional<int>(vb::vbNo) : std::nullopt);
            EXPECT_EQ(UnreadableChosenModels(1), "");
            EXPECT_TRUE(std::filesystem::exists(ChosenModelsPath(1)));
            ASSERT_TRUE(main->CloseBukkenFile());
            EXPECT_TRUE(ReadFile(path) == ReadFile(FixturePath(fixture)));
        }
    }
}

// The record of the chosen models damaged in the work folder of an opened
// project (the master's chiller kind given a model above the chosen one),
// then the project closed, which saves it, and opened again: the save goes
// through without a word, random bytes holding a line end too; the open
// again names the record with the run that remakes it, or, where the
// project file kept none of it, makes it again from the last estimate and
// asks about the chiller; the estimate refuses either way.
TEST_F(OldProjectsTest, ADamagedRecordIsSavedAndTheNextOpenNamesItOrAsksAgain)
{
    Sql(vrktest::InsertKikakuAboveSql(kChiller, 3, "100", "106", 7500000));
    const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> shapes = {
        {"empty", [](const std::string& at) { WriteFile(at, ""); }},
        {"cut", [](const std::string& at) { WriteFile(at, ReadFile(at).substr(0, 300)); }},
        {"random bytes with line ends",
         [](const std::string& at) {
             std::string bytes(ReadFile(at).size(), ' ');
             uint32_t x = 98;
             for (char& c : bytes) c = char(((x = x * 1103515245u + 12345u) >> 16) & 0xFF);
             bytes.replace(230, 2, "\r\n");
             WriteFile(at, bytes);
         }},
        {"blanks", [](const std::string& at) { WriteFile(at, std::string(ReadFile(at).size(), ' ')); }},
        // Every key of the record as written: a line end inside the chiller's
        // specification text (byte 134 on) only.
        {"a line end in a figure of a whole record",
         [](const std::string& at) {
             std::string bytes = ReadFile(at);
             bytes.replace(200, 2, "\r\n");
             WriteFile(at, bytes);
         }},
        {"the chiller's record removed", [](const std::string& at) { WriteFile(at, ReadFile(at).substr(220)); }},
        {"doubled", [](const std::string& at) { WriteFile(at, ReadFile(at) + ReadFile(at)); }},
        {"a folder",
         [](const std::string& at) {
             std::filesystem::remove(at);
             std::filesystem::create_directory(at);
         }},
    };
    for (const auto& [shape, damage] : shapes) {
        SCOPED_TRACE(shape);
        Open("office-earlier-release.vrk", false, vb::vbNo);
        const std::string record = ChosenModelsPath(1);
        ASSERT_EQ(Trim(ReadFile(record).substr(7, 6)), "000100") << "the chiller's record comes first";
        damage(record);
        if (std::filesystem::is_directory(record)) {
            // Saved without it; the work files are not removed while it
            // stands there, and the box says which it is and what to do.
            ScriptedPrompts prompts;
            prompts.AnswerMsgBox(record + " を削除できません。", vb::vbOK);
            EXPECT_FALSE(main->CloseBukkenFile());
            std::filesystem::remove(record);
        }
        CloseSaved();

        const std::vector<std::string> shown = Reopen();
        ASSERT_EQ(shown.size(), 1u);
        const bool named = shown[0] == ChosenModelsNotWholeText(record);
        EXPECT_TRUE(named || shown[0].find("プラン1 ﾒｲﾝ 空冷ヒートポンプチラー: 前回のイニシャルコストは 118kW "
                                           "でしたが、いまは 100kW を指しています") !=
                                 std::string::npos)
            << shown[0];
        const auto files = vrktest::WorkFolderBytes();
        EXPECT_EQ(InitialRefusal().rfind(named ? ChosenModelsNotWholeText(record) : kEstimateDiffersRefused, 0), 0u);
        EXPECT_EQ(vrktest::WorkFolderBytes(), files) << "nothing priced";
    }
}


constexpr int kAirHandler = 301;  // 020000, 空調機: 10, 20, 35, 50, 75, 100, 125, 150 kW
constexpr int kFanCoil = 321;     // 020200: 2.2, 2.8, 3.6, 4.5, 5.6, 7.1 kW

// The units a models question names, one line each.
std::vector<std::string> NamedUnits(const std::string& question)
{
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < question.size();) {
        const std::size_t end = std::min(question.find("\r\n", at), question.size());
        const std::string line = question.substr(at, end - at);
        if (line.rfind("プラン", 0) == 0) lines.push_back(line);
        at = end + 2;
    }
    return lines;
}

// The models question of the boxes shown; "" when none asked.
std::string ModelsQuestion(const std::vector<std::string>& shown)
{
    for (const std::string& box : shown)
        if (box.find(kAsked) != std::string::npos) return box;
    return {};
}

// Every row's stored model, by file and record.
std::map<std::pair<int, int32_t>, int> StoredModels()
{
    std::map<std::pair<int, int32_t>, int> out;
    for (int plan = 1; plan <= 3; ++plan)
        if (ExistsPlan(plan))
            for (const StoredChoice& c : ReadStoredChoices(plan))
                if (c.KikakuNo > 0) out[{plan * 10 + int(c.File), c.Record}] = c.KikakuNo;
    return out;
}

// A project of the earlier release whose rows were picked after its
// estimate, opened on the master as it stands in each case.
struct PickedCase {
    const char* name;
    const char* fixture;
    const char* base;  // the same project as its estimate priced it
    bool classes;      // the open asks of a stored class first
    std::function<std::string()> edit;  // the master edit, as SQL; "" none
    std::vector<std::string> named;     // the units the open names, in its words
};

const std::string kChillerPicked =
    "プラン1 ﾒｲﾝ 空冷ヒートポンプチラー: 前回のイニシャルコストは 118kW × 1台 でした。いまは 180kW × 1台 です (118kW はマスターにあります)";

// The as-entered office's rows picked since, as each is named wherever the
// air handlers stand: by its own floor row's estimate, with both counts.
const std::string kAsEnteredChiller =
    "プラン1 ﾒｲﾝ 空冷ヒートポンプチラー: 前回のイニシャルコストは 475kW × 1台 でした。いまは 355kW × 2台 です (475kW はマスターにあります)";
const std::string kAsEnteredFanCoil =
    "プラン1 ﾒｲﾝ ファンコイルユニット天井カセット形 5F 会議室: 前回のイニシャルコストは 7.1kW × 2台 でした。いまは 5.6kW × 3台 です (7.1kW はマスターにあります)";
const std::string kAsEnteredMulti =
    "プラン3 ﾒｲﾝ ビル用マルチ室外機 5F 系統1: 前回のイニシャルコストは 67kW × 1台 でした。いまは 85kW × 1台 です (67kW はマスターにあります)";

const PickedCase kPickedCases[] = {
    // The user's two picks are the only rows named, in words that do not say
    // the master changed; the absorption unit and the 2F and 3F air handlers never.
    {"OfficeOnItsMaster", "office-picked-after-estimate-earlier-release.vrk", "office-earlier-release.vrk", false,
     [] { return std::string(); },
     {kChillerPicked,
      "プラン1 ﾒｲﾝ 空調機 1F 系統1: 前回のイニシャルコストは 75kW × 1台 でした。いまは 50kW × 2台 です (75kW はマスターにあります)"}},
    // A 60 kW air handler inserted at No.5: the 2F and 3F units, as the
    // estimate priced them, are found at No.6; the 1F unit picked since is
    // named by its own estimate's model.
    {"OfficeAirHandlerInsertedAbove", "office-picked-after-estimate-earlier-release.vrk", "office-earlier-release.vrk",
     false, [] { return vrktest::InsertKikakuAboveSql(kAirHandler, 5, "60", "48", 5000000); },
     {kChillerPicked,
      "プラン1 ﾒｲﾝ 空調機 1F 系統1: 前回のイニシャルコストは 75kW × 1台 でした。いまは 50kW × 2台 です (75kW はマスターにあります)",
      "プラン1 ﾒｲﾝ 空調機 2F 系統1: 前回のイニシャルコストは 75kW でしたが、いまは 60kW を指しています (75kW はマスターにあります)",
      "プラン1 ﾒｲﾝ 空調機 3F 系統1: 前回のイニシャルコストは 75kW でしたが、いまは 60kW を指しています (75kW はマスターにあります)"}},
    // The 10 kW air handler deleted: every position moves down one, so the
    // 1F unit's No.4 now names the very model its estimate priced, which
    // still does not say what the user picked there.
    {"OfficeAirHandlerDeleted", "office-picked-after-estimate-earlier-release.vrk", "office-earlier-release.vrk", false,
     [] { return vrktest::DeleteKikakuSql(kAirHandler, 1); },
     {kChillerPicked,
      "プラン1 ﾒｲﾝ 空調機 1F 系統1: 前回のイニシャルコストは 75kW × 1台 でした。いまの 75kW × 2台 も同じ機種ですが、前回のイニシャルコストの後に選ばれたものです",
      "プラン1 ﾒｲﾝ 空調機 2F 系統1: 前回のイニシャルコストは 75kW でしたが、いまは 100kW を指しています (75kW はマスターにあります)",
      "プラン1 ﾒｲﾝ 空調機 3F 系統1: 前回のイニシャルコストは 75kW でしたが、いまは 100kW を指しています (75kW はマスターにあります)"}},
    {"OfficeChillerInsertedAbove", "office-picked-after-estimate-earlier-release.vrk", "office-earlier-release.vrk",
     false, [] { return vrktest::InsertKikakuAboveSql(kChiller, 3, "100", "106", 7500000); },
     {"プラン1 ﾒｲﾝ 空冷ヒートポンプチラー: 前回のイニシャルコストは 118kW × 1台 でした。いまの 118kW × 1台 も同じ機種ですが、前回のイニシャルコストの後に選ばれたものです",
      "プラン1 ﾒｲﾝ 空調機 1F 系統1: 前回のイニシャルコストは 75kW × 1台 でした。いまは 50kW × 2台 です (75kW はマスターにあります)"}},
    // Three plans: only plan 2's 5F unit; the other plans never.
    {"SapporoOnItsMaster", "sapporo-picked-after-estimate-earlier-release.vrk", "sapporo-five-storey-earlier-release.vrk",
     true, [] { return std::string(); },
     {"プラン2 ﾒｲﾝ 空調機 5F 系統1: 前回のイニシャルコストは 75kW × 1台 でした。いまは 35kW × 2台 です (75kW はマスターにあります)"}},
    {"SapporoAirHandlerDeleted", "sapporo-picked-after-estimate-earlier-release.vrk",
     "sapporo-five-storey-earlier-release.vrk", true, [] { return vrktest::DeleteKikakuSql(kAirHandler, 1); },
     {"プラン1 ﾒｲﾝ 空調機 1F 系統1: 前回のイニシャルコストは 100kW でしたが、いまは 125kW を指しています (100kW はマスターにあります)",
      "プラン1 ﾒｲﾝ 空調機 5F 系統1: 前回のイニシャルコストは 50kW でしたが、いまは 75kW を指しています (50kW はマスターにあります)",
      "プラン2 ﾒｲﾝ 空調機 1F 系統1: 前回のイニシャルコストは 75kW でしたが、いまは 100kW を指しています (75kW はマスターにあります)",
      "プラン2 ﾒｲﾝ 空調機 2～4F 系統1: 前回のイニシャルコストは 75kW でしたが、いまは 100kW を指しています (75kW はマスターにあります)",
      "プラン2 ﾒｲﾝ 空調機 5F 系統1: 前回のイニシャルコストは 75kW × 1台 でした。いまは 50kW × 2台 です (75kW はマスターにあります)"}},
    // The 3.6 kW fan coil deleted: the 7.1 kW units' No.6 is past the list;
    // the model is found at No.5.
    {"SapporoFanCoilMoved", "sapporo-picked-after-estimate-earlier-release.vrk", "sapporo-five-storey-earlier-release.vrk",
     true, [] { return vrktest::DeleteKikakuSql(kFanCoil, 3); },
     [] {
         std::vector<std::string> named;
         for (const char* plan : {"プラン1", "プラン2"}) {
             if (std::string(plan) == "プラン2")
                 named.push_back("プラン2 ﾒｲﾝ 空調機 5F 系統1: 前回のイニシャルコストは 75kW × 1台 でした。いまは 35kW × "
                                 "2台 です (75kW はマスターにあります)");
             for (const char* floor : {"1F", "2～4F", "5F"})
                 named.push_back(std::string(plan) + " ﾒｲﾝ ファンコイルユニット天井カセット形 " + floor +
                                 " 会議室: 前回のイニシャルコストは 7.1kW でしたが、いまは一覧にない機種を指しています (7.1kW はマスターにあります)");
         }
         return named;
     }()},
    // The Sapporo office as entered, whose rows' FloorIDs are not the
    // positions its estimate lists their floors at: each row picked since is
    // named by its own floor row's estimate.
    {"SapporoAsEnteredOnItsMaster", kAsEnteredPicked, kAsEntered, false, [] { return std::string(); },
     {kAsEnteredChiller, "プラン1 ﾒｲﾝ 空調機 5F 系統1: 前回のイニシャルコストは 50kW × 1台 でした。いまは 35kW × 2台 です (50kW はマスターにあります)",
      kAsEnteredFanCoil,
      "プラン2 ﾒｲﾝ 空調機 1F 系統1: 前回のイニシャルコストは 75kW × 1台 でした。いまは 100kW × 1台 です (75kW はマスターにあります)",
      kAsEnteredMulti}},
    // A 40 kW air handler inserted at No.4: the 1F and 2～4F units as
    // priced are named too; plan 2's 1F unit picked since names the very
    // model its estimate priced, still not what the user picked there.
    {"SapporoAsEnteredAirHandlerInsertedAbove", kAsEnteredPicked, kAsEntered, false,
     [] { return vrktest::InsertKikakuAboveSql(kAirHandler, 4, "40", "32", 4000000); },
     {kAsEnteredChiller, "プラン1 ﾒｲﾝ 空調機 5F 系統1: 前回のイニシャルコストは 50kW × 1台 でした。いまは 35kW × 2台 です (50kW はマスターにあります)",
      "プラン1 ﾒｲﾝ 空調機 1F 系統1: 前回のイニシャルコストは 100kW でしたが、いまは 75kW を指しています (100kW はマスターにあります)",
      kAsEnteredFanCoil,
      "プラン2 ﾒｲﾝ 空調機 5F 系統1: 前回のイニシャルコストは 75kW でしたが、いまは 50kW を指しています (75kW はマスターにあります)",
      "プラン2 ﾒｲﾝ 空調機 2～4F 系統1: 前回のイニシャルコストは 75kW でしたが、いまは 50kW を指しています (75kW はマスターにあります)",
      "プラン2 ﾒｲﾝ 空調機 1F 系統1: 前回のイニシャルコストは 75kW × 1台 でした。いまの 75kW × 1台 も同じ機種ですが、前回のイニシャルコストの後に選ばれたものです",
      kAsEnteredMulti}},
    {"SapporoAsEnteredAirHandlerDeleted", kAsEnteredPicked, kAsEntered, false,
     [] { return vrktest::DeleteKikakuSql(kAirHandler, 1); },
     {kAsEnteredChiller,
      "プラン1 ﾒｲﾝ 空調機 5F 系統1: 前回のイニシャルコストは 50kW × 1台 でした。いまの 50kW × 2台 も同じ機種ですが、前回のイニシャルコストの後に選ばれたものです",
      "プラン1 ﾒｲﾝ 空調機 1F 系統1: 前回のイニシャルコストは 100kW でしたが、いまは 125kW を指しています (100kW はマスターにあります)",
      kAsEnteredFanCoil,
      "プラン2 ﾒｲﾝ 空調機 5F 系統1: 前回のイニシャルコストは 75kW でしたが、いまは 100kW を指しています (75kW はマスターにあります)",
      "プラン2 ﾒｲﾝ 空調機 2～4F 系統1: 前回のイニシャルコストは 75kW でしたが、いまは 100kW を指しています (75kW はマスターにあります)",
      "プラン2 ﾒｲﾝ 空調機 1F 系統1: 前回のイニシャルコストは 75kW × 1台 でした。いまは 125kW × 1台 です (75kW はマスターにあります)",
      kAsEnteredMulti}},
};

class PickedAfterTheEstimateTest : public OldProjectsTest, public ::testing::WithParamInterface<PickedCase> {};

// On the master as the case leaves it: the open names only the units whose
// stored number the estimate cannot vouch for, No the default; No changes
// nothing and the estimate refuses naming those units alone, pricing
// nothing; Yes moves no other row, and the project is priced and charged
// as its estimate priced it on the unedited master.
TEST_P(PickedAfterTheEstimateTest, OnlyTheRowsTheEstimateCannotVouchForAreAskedAndYesGivesTheEstimate)
{
    const PickedCase& c = GetParam();
    Open(c.base, c.classes, std::nullopt);
    const Outcome estimate = Run();
    ASSERT_TRUE(main->CloseBukkenFile());

    if (const std::string sql = c.edit(); !sql.empty()) Sql(sql);
    std::vector<std::string> shown;
    Open(c.fixture, c.classes, vb::vbNo, &shown);
    const std::string question = ModelsQuestion(shown);
    EXPECT_EQ(NamedUnits(question), c.named) << question;
    EXPECT_EQ(question.find("マスターの機種の並びが変わったため"), std::string::npos) << "no record says so";
    // Each answer says what it keeps; the question asks for the estimate's models, not "the chosen" ones.
    for (const char* part : {"\r\nはい: 前回のイニシャルコストで調べた機器は、前回のイニシャルコストの機種と台数に戻します",
                             "\r\nいいえ: 何も変更しません。いまの機種と台数のまま残します。",
                             "\r\n\r\n前回のイニシャルコストの機種に戻しますか?"})
        EXPECT_NE(question.find(part), std::string::npos) << part;
    EXPECT_EQ(question.find("選んだ機種"), std::string::npos);
    const auto rows = StoredModels();
    const auto files = vrktest::WorkFolderBytes();
    const std::string refusal = InitialRefusal();
    EXPECT_EQ(refusal.rfind(kEstimateDiffersRefused, 0), 0u) << refusal;
    EXPECT_EQ(NamedUnits(refusal).size(), c.named.size()) << refusal;
    for (const std::string& unit : c.named) {
        const std::string where = unit.substr(0, unit.find(": "));
        EXPECT_NE(refusal.find("\r\n" + where + ": "), std::string::npos) << where << "\n" << refusal;
    }
    EXPECT_EQ(vrktest::WorkFolderBytes(), files) << "nothing priced";

    std::set<std::pair<int, int32_t>> asked;
    for (const RepointedModel& m : FindRepointedModels()) asked.insert({m.Plan * 10 + int(m.Kind), m.Record});
    EXPECT_EQ(asked.size(), c.named.size());
    {
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox(kAsked, vb::vbYes);
        EXPECT_TRUE(ConfirmStoredModels("イニシャルコスト計算"));
    }
    EXPECT_TRUE(FindRepointedModels().empty());
    // The rows not named keep their numbers.
    for (const auto& [row, model] : StoredModels())
        if (asked.count(row) == 0) {
            EXPECT_EQ(model, rows.at(row)) << "row " << row.second << " of file " << row.first;
        }
    const Outcome yes = Run();
    EXPECT_EQ(yes.Totals, estimate.Totals);
    EXPECT_EQ(yes.Energy, estimate.Energy);
}

INSTANTIATE_TEST_SUITE_P(Masters, PickedAfterTheEstimateTest, ::testing::ValuesIn(kPickedCases),
                         [](const ::testing::TestParamInfo<PickedCase>& info) { return std::string(info.param.name); });

// No at open, then the models the rows name now picked in F15 and F16, as
// the user who picked them after the estimate takes them: the estimate runs
// and prices them, as the earlier release priced the same project
// (69,797,825 yen by its own initial cost after those picks).
TEST_F(OldProjectsTest, TakingTheModelsTheRowsNameNowIsAPick)
{
    Open("office-picked-after-estimate-earlier-release.vrk", false, vb::vbNo);
    EXPECT_EQ(TakeTheModelsShown(), 2);
    EXPECT_TRUE(FindRepointedModels().empty());
    EXPECT_EQ(InitialRefusal(), "");
    double total = 0;
    for (int t = 1; t <= CostResultRecords::KoujiTypes; ++t)
        total += Read<InitialKoujiRecord>("INITIAL.WK1", CostResultRecords::InitialKouji(t)).GoukeiKingaku.Value();
    EXPECT_EQ(total, 69797825);
}

// The Sapporo office as entered: No at open, then the models its rows name
// now taken in F15 and F16 (the chiller, the 5F air handler and fan coils
// of plan 1, plan 2's 1F air handler, plan 3's 5F outdoor unit): both runs
// give the figures its picks gave while their record was kept (each plan's
// estimate and the year's charges).
TEST_F(OldProjectsTest, AfterNoThePicksOfEveryKindGiveTheUsersFigures)
{
    Open(kAsEnteredPicked, false, vb::vbNo);
    EXPECT_EQ(TakeTheModelsShown(), kAsEnteredPicks);
    EXPECT_TRUE(FindRepointedModels().empty());
    const Outcome own = Run();
    EXPECT_EQ(own.Totals, kAsEnteredPickedTotals);
    EXPECT_EQ(own.Energy, kAsEnteredPickedEnergy);
}

// The office's 118 kW chiller gone from the master: yes to the open's
// question keeps the row uncalculated, stored past the list, and the
// project is saved so. Opened again on the master that lists 118 kW at No.3
// again, the question, F15's cell and both runs' refusals name the model by
// the figures the project recorded and where it is now, never by the number
// it was kept under; yes gives the estimate of before. The same for the
// project first saved with its record (opened and costed on its master).
TEST_F(OldProjectsTest, AGoneModelThatCameBackIsNamedByItsFiguresAndWhereItIsNow)
{
    Open("office-earlier-release.vrk", false, std::nullopt);
    const Outcome estimate = Run();
    ASSERT_TRUE(main->CloseBukkenFile());
    // Opens the file as it is, answering the models question.
    auto reopen = [this](int answer) {
        SetFileManagerDialog([this](QWidget*, const std::string&) { return FileManagerAnswer{2, path}; });
        NoticePrompts prompts;
        prompts.Allow(kRegionTakenNotice, vb::vbOK);
        prompts.AnswerMsgBox(kAsked, answer);
        main->FileManage();
        EXPECT_EQ(App().CurrentBukkenFile, path);
        return prompts.ShownPrompts().empty() ? std::string() : prompts.ShownPrompts().back().prompt;
    };
    const struct {
        bool recorded;      // saved with its record before the model went
        const char* whose;  // how the question names what the project knew
    } cases[] = {{false, "前回のイニシャルコストの "}, {true, "選んだ "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recorded ? "saved with its record" : "as the earlier release saved it");
        UseSampleMaster();
        if (c.recorded) {
            Open("office-earlier-release.vrk", false, std::nullopt);
            Run();
            CloseSaved();
        } else {
            std::filesystem::copy_file(FixturePath("office-earlier-release.vrk"), path,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        Sql(vrktest::DeleteKikakuSql(kChiller, 3));
        {
            // Named at the open with the run that cures it; nothing to bring back.
            SetFileManagerDialog([this](QWidget*, const std::string&) { return FileManagerAnswer{2, path}; });
            NoticePrompts prompts;
            prompts.Allow(kRegionTakenNotice, vb::vbOK);
            prompts.AnswerMsgBox(kLostModelsNamed, vb::vbOK);
            main->FileManage();
            ASSERT_EQ(App().CurrentBukkenFile, path);
        }
        // As an earlier build left it after its Yes: stored at the marker of a gone model.
        {
            dao::Database master = OpenChosenModelsMaster();
            CatalogueKinds kinds(master);
            std::vector<ChosenModel> models = ReadChosenModels(1, kinds);
            for (ChosenModel& m : models)
                if (m.Code == "000100" && m.KikakuNo > 0) m.KikakuNo = kGoneModel;
            WriteChosenModels(ChosenModelsPath(1), models);
            for (int32_t n = LoadResultRecords::NetuyouKikiFirst;; ++n) {
                NetuyouKikiRecord r = Read<NetuyouKikiRecord>("NETUYOU.WK1", n);
                if (r.NetugenSystemNo.Int() == 0) break;
                if (r.BunruiCode.Text().rfind("000100", 0) == 0 && r.KikakuNo.Int() > 0) {
                    r.KikakuNo.SetInt(kGoneModel);
                    Build().Write("NETUYOU.WK1", n, r);
                }
            }
        }
        ASSERT_EQ(ChillerModel(), kGoneModel);
        UpdateHeader([](BukkenHeaderRecord& h) { h.StageFlag(5).SetText("0"), h.StageFlag(6).SetText("0"); });
        CloseSaved();

        UseSampleMaster();
        const std::string question = reopen(vb::vbNo);
        EXPECT_NE(question.find("プラン1 ﾒｲﾝ 空冷ヒートポンプチラー: " + std::string(c.whose) +
                                "118kW はマスターになかったため、計算しない機器として残していました。いまはマスターにあります"),
                  std::string::npos)
            << question;
        const CapacityBasis basis = ReadSekkeiOndo();
        std::vector<std::string> texts{question, InitialRefusal(), RunningRefusal()};
        EXPECT_NE(texts[1].find("プラン1 ﾒｲﾝ 空冷ヒートポンプチラー: マスターになかった 118kW (いまはマスターにあります)"),
                  std::string::npos)
            << texts[1];
        for (const YouryouListEntry& e : MakeNetugenList(1, 0))
            for (const YouryouRow& r : ShowNetuyou(1, 0, e, basis).Rows)
                if (r.Repointed) texts.push_back(r.Text[3]);
        ASSERT_GT(texts.size(), 3u) << "the chiller is marked";
        for (std::size_t i = 3; i < texts.size(); ++i) EXPECT_EQ(texts[i], "(" + std::string(c.whose) + "118kW はマスターにあります)");
        for (const std::string& text : texts) EXPECT_EQ(text.find("No.99"), std::string::npos) << text;

        {
            ScriptedPrompts prompts;
            prompts.AnswerMsgBox(kAsked, vb::vbYes);
            EXPECT_TRUE(ConfirmStoredModels("イニシャルコスト計算"));
        }
        EXPECT_EQ(ChillerModel(), 3);
        const Outcome yes = Run();
        EXPECT_EQ(yes.Totals, estimate.Totals);
        EXPECT_EQ(yes.Energy, estimate.Energy);
        ASSERT_TRUE(main->CloseBukkenFile());
    }
}

// A project never costed: its first open says once which units cannot be
// checked against the master, with the models their numbers name now and
// where to look; the record made then is saved with it, and the next open
// says nothing.
TEST_F(OldProjectsTest, AProjectWithoutAnEstimateIsToldOnceWhichUnitsCannotBeChecked)
{
    Sql(vrktest::InsertKikakuAboveSql(kChiller, 3, "100", "106", 7500000));
    path = (Root() / "projects" / "office-no-estimate-earlier-release.vrk").string();
    std::filesystem::copy_file(FixturePath("office-no-estimate-earlier-release.vrk"), path);
    std::vector<std::string> shown;
    {
        SetFileManagerDialog([this](QWidget*, const std::string&) { return FileManagerAnswer{2, path}; });
        NoticePrompts prompts;
        prompts.Allow(kRegionTakenNotice, vb::vbOK);
        prompts.AnswerMsgBox("照合できません。", vb::vbOK);
        main->FileManage();
        ASSERT_EQ(App().CurrentBukkenFile, path);
        for (const auto& p : prompts.ShownPrompts()) shown.push_back(p.prompt);
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], UncheckedModelsText({"プラン1 ﾒｲﾝ 空冷ヒートポンプチラー 100kW",
                                             "プラン1 ｻﾌﾞ 吸収式冷温水機(ガス) 176kW",
                                             "プラン1 ﾒｲﾝ 空調機 1F 系統1 75kW",
                                             "プラン1 ﾒｲﾝ 空調機 2F 系統1 75kW",
                                             "プラン1 ﾒｲﾝ 空調機 3F 系統1 75kW"}));
    EXPECT_NE(shown[0].find("「熱源機器容量」と「空調機能力」で"), std::string::npos);
    ASSERT_TRUE(main->CloseBukkenFile());
    EXPECT_TRUE(ReadFile(path) == ReadFile(FixturePath("office-no-estimate-earlier-release.vrk")))
        << "opened and closed, the project is as it was";
    const std::vector<std::string> again = Reopen();
    ASSERT_EQ(again.size(), 1u) << "told again while its record is not saved";
    EXPECT_EQ(again[0], shown[0]);

    // Saved with its record (the estimate run and the project closed with a
    // save), it is told nothing more.
    {
        RunNotices notices;
        clsCalcInitialCost engine(&notices);
        ASSERT_TRUE(vrktest::RunAndCommit(engine));
    }
    ASSERT_TRUE(main->CloseBukkenFile());
    EXPECT_FALSE(ReadFile(path) == ReadFile(FixturePath("office-no-estimate-earlier-release.vrk")));
    EXPECT_TRUE(Reopen().empty());
}

// A fan coil whose model the master no longer has: nothing to ask (no
// other model is priced in its place); the open names each room's units by
// the figures its estimate printed, with the run that chooses them again,
// and neither cost run prices or charges the plans without them; the page
// shows them by those figures, never by a number no list holds.
TEST_F(OldProjectsTest, AGoneModelIsShownByItsFigures)
{
    Sql(vrktest::DeleteKikakuSql(kFanCoil, 6));
    path = (Root() / "projects" / "sapporo-five-storey-earlier-release.vrk").string();
    std::filesystem::copy_file(FixturePath("sapporo-five-storey-earlier-release.vrk"), path,
                               std::filesystem::copy_options::overwrite_existing);
    std::string named;
    {
        SetFileManagerDialog([this](QWidget*, const std::string&) { return FileManagerAnswer{2, path}; });
        NoticePrompts prompts;
        prompts.Allow(kRegionTakenNotice, vb::vbOK);
        prompts.AnswerMsgBox("マスターの区分に合わせますか?", vb::vbYes);
        prompts.AnswerMsgBox("組合せ区分をマスターに合わせました。", vb::vbOK);
        prompts.AnswerMsgBox(kLostModelsNamed, vb::vbOK);
        main->FileManage();
        ASSERT_EQ(App().CurrentBukkenFile, path);
        named = prompts.ShownPrompts().back().prompt;
    }
    for (const char* floor : {"1F", "2～4F", "5F"})
        for (const char* plan : {"プラン1", "プラン2"})
            EXPECT_NE(named.find(std::string(plan) + " ﾒｲﾝ ファンコイルユニット天井カセット形 " + floor +
                                 " 会議室: 前回のイニシャルコストの 7.1kW × "),
                      std::string::npos)
                << named;
    EXPECT_NE(named.find("「機器容量計算」から計算をやり直してください"), std::string::npos) << named;
    const std::string gone = "(マスターにない機種 7.1kW)";
    int shown = 0;
    const CapacityBasis basis = ReadSekkeiOndo();
    for (const YouryouListEntry& e : MakeKuuchoukiList(1, 0))
        for (const YouryouRow& r : ShowKuuyou(1, 0, e, basis).Rows)
            if (r.NotListed) {
                EXPECT_EQ(r.Text[3], gone);
                ++shown;
            }
    EXPECT_EQ(shown, 3) << "the three meeting rooms' units";
    const std::string refusal = InitialRefusal();
    EXPECT_EQ(refusal.rfind(kLostModelsRefused, 0), 0u) << refusal;
    EXPECT_NE(refusal.find("プラン2 ﾒｲﾝ ファンコイルユニット天井カセット形 5F 会議室: 前回のイニシャルコストの 7.1kW × "),
              std::string::npos)
        << refusal;
    EXPECT_EQ(RunningRefusal(), refusal);
    EXPECT_EQ(refusal.find("No.99"), std::string::npos);
}

// The Sapporo office as entered (5F, 2～4F, 1F stored top down), estimated;
// then, as the earlier release left it, 2～4F split in the overview (a 4F
// row put in above it, the 2～4F row made 2～3F), the heat loads and
// capacities run again and plan 1's 2～3F meeting-room fan coil picked one
// down in F16, and saved without the record of the chosen models. The
// estimate's list of energy users names 2～4F by its position among the
// rows, which 4F holds now, and 1F's position 2～3F: no question names
// another row's line for a row, and yes brings back only rows whose lines
// are known.
TEST_F(OldProjectsTest, RowsChangedSinceTheEstimateAreMatchedToNoOtherRowsLine)
{
    Open(kAsEntered, false, std::nullopt);
    {
        TatemonoGaiyouModel overview;
        overview.LoadTatemono();
        int split = 0;
        for (int row = 1; row <= kFloorRows; ++row)
            if (overview.Floor(row).Value != 0 && FirstStorey(overview.Floor(row)) == 2) split = row;
        ASSERT_GT(split, 0);
        overview.InsertRow(split);
        ASSERT_EQ(overview.CopyRow(split + 1), split);
        overview.SetFloorRange(split + 1, 2, 3);
        overview.SetFloorRange(split, 4, 4);
        overview.EntryComplete = overview.CheckTatemonoEntry();
        ASSERT_TRUE(overview.EntryComplete);
        overview.SaveTatemono();
    }
    {
        ScriptedMessages anyPrompt([](const std::string&) {});
        clsCalcNetuFuka heatLoad;
        ASSERT_TRUE(vrktest::RunAndCommit(heatLoad));
        clsCalcKikiYouryou capacity;
        ASSERT_TRUE(vrktest::RunAndCommit(capacity));
    }
    // The pick: 2～3F's meeting-room fan coil one model down.
    int32_t picked = 0;
    int pickedModel = 0;
    const CapacityBasis basis = ReadSekkeiOndo();
    for (const YouryouListEntry& e : MakeKuuchoukiList(1, 0)) {
        YouryouPage page = ShowKuuyou(1, 0, e, basis);
        for (int r = 1; r <= page.RowCount() && pickedModel == 0; ++r) {
            const YouryouRow& row = page.Rows[std::size_t(r - 1)];
            if (row.Text[2] != "会議室" || Trim(row.Text[0]) != "2～3F" || row.Model <= 1) continue;
            pickedModel = row.Model - 1;
            ASSERT_EQ(ChangeModel(page, r, pickedModel), "");
            ASSERT_TRUE(SaveKuuyou(1, 0, e, page));
        }
    }
    ASSERT_GT(pickedModel, 0) << "2～3F's meeting-room fan coil";
    // The chiller, which the run now chooses as the estimate did, one model
    // down: the central plant's line stays its own.
    bool chillerPicked = false;
    for (const YouryouListEntry& e : MakeNetugenList(1, 0)) {
        YouryouPage page = ShowNetuyou(1, 0, e, basis);
        for (int r = 1; r <= page.RowCount() && !chillerPicked; ++r) {
            const YouryouRow& row = page.Rows[std::size_t(r - 1)];
            if (row.Model != 7) continue;
            ASSERT_EQ(ChangeModel(page, r, 6), "");
            ASSERT_TRUE(SaveNetuyou(1, 0, e, page));
            chillerPicked = true;
        }
    }
    ASSERT_TRUE(chillerPicked) << "the run's chiller is the estimate's 475 kW";
    for (const StoredChoice& c : ReadStoredChoices(1))
        if (c.File == YouryouKind::Kuuyou && c.Code == "020200" && c.KikakuNo == pickedModel) picked = c.Record;
    ASSERT_GT(picked, 0);
    for (int plan = 1; plan <= 3; ++plan) std::filesystem::remove(ChosenModelsPath(plan));
    CloseSaved();

    const std::vector<std::string> shown = Reopen();
    const std::string question = ModelsQuestion(shown);
    // Units on floor rows are named with the lines they may be, never by a
    // line as their own; the central plant's own line still is (it stands
    // on no floor row).
    EXPECT_EQ(NamedUnits(question),
              (std::vector<std::string>{
                  "プラン1 ﾒｲﾝ 空冷ヒートポンプチラー: 前回のイニシャルコストは 475kW × 1台 でした。いまは 355kW × "
                  "2台 です (475kW はマスターにあります)",
                  "プラン1 ﾒｲﾝ 空調機 1F 系統1: いまは 150kW です (前回のイニシャルコストの 100kW "
                  "にあたるかどうかわかりません)",
                  "プラン1 ﾒｲﾝ ファンコイルユニット天井カセット形 2～3F 会議室: いまは 5.6kW です "
                  "(前回のイニシャルコストのどの機種にあたるかわかりません)"}))
        << question;
    // Yes brings back only the units whose lines are known.
    const auto before = StoredModels();
    {
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox(kAsked, vb::vbYes);
        ConfirmStoredModels("イニシャルコスト計算");
    }
    int changed = 0;
    for (const auto& [row, model] : StoredModels())
        if (model != before.at(row)) ++changed;
    EXPECT_EQ(changed, 1) << "the chiller";
    EXPECT_EQ(ChillerModel(), 7);
    for (const StoredChoice& c : ReadStoredChoices(1))
        if (c.File == YouryouKind::Kuuyou && c.Record == picked) {
            EXPECT_EQ(c.KikakuNo, pickedModel) << "its line is not known: yes leaves the pick";
        }
}

}  // namespace
