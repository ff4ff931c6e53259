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
#include "base/ByteLength.h"
#include "calc/capacity/ChosenModels.h"
#include "calc/capacity/KikiYouryouPage.h"
#include "calc/frame/ResultFrame.h"
#include "core/ProjectFile.h"
#include "core/ScriptedProgress.h"
#include "core/records/CostResultRecords.h"
#include "cost/initial/RunNotices.h"
#include "cost/initial/StoredModels.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "cost/running/clsCalcRunningCost.h"
#include "tests/support/MainProgramFixture.h"
#include "tests/support/MasterRenumbering.h"
#include "tests/support/RunCalcEngine.h"
#include "tests/support/RunRunningCost.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr int kChiller = 111;  // the kind of category 000100, 空冷ヒートポンプチラー

std::string FixturePath(const std::string& name) { return std::string(VRK_SOURCE_DIR) + "/tests/data/projects/" + name; }

// What the runs leave of a plan: the estimate, its total and the charges.
struct Outcome {
    std::map<std::string, std::string> Files;
    std::vector<double> Totals;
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
        ScriptedPrompts prompts;
        if (classes) {
            prompts.AnswerMsgBox("マスターの区分に合わせますか?", vb::vbYes);
            prompts.AnswerMsgBox("組合せ区分をマスターに合わせました。", vb::vbOK);
        }
        if (models) prompts.AnswerMsgBox("選んだ機種に戻しますか?", *models);
        main->FileManage();
        ASSERT_EQ(App().CurrentBukkenFile, path);
        for (const auto& p : prompts.ShownPrompts()) {
            if (shown) shown->push_back(p.prompt);
            if (p.prompt.find("選んだ機種に戻しますか?") != std::string::npos) {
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
        for (const auto& p : prompts.ShownPrompts()) shown.push_back(p.prompt);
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
    EXPECT_NE(shown.back().find("プラン1 ﾒｲﾝ 空冷ヒートポンプチラー: No." + std::to_string(chosen) + " が "),
              std::string::npos)
        << shown.back();
    if (c.edit) EditOneCount();
    EXPECT_GT(MarkedChillerRows(), 0);
    const std::string named = std::string(kRepointedRefused) + "\r\nプラン1 ﾒｲﾝ 空冷ヒートポンプチラー: No." +
                              std::to_string(chosen) + " " + c.rating + "kW";
    const auto files = vrktest::WorkFolderBytes();
    EXPECT_EQ(InitialRefusal().substr(0, named.size()), named);
    EXPECT_EQ(RunningRefusal().substr(0, named.size()), named);
    EXPECT_EQ(vrktest::WorkFolderBytes(), files) << "nothing priced or charged";

    {
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("選んだ機種に戻しますか?", vb::vbYes);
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
        EXPECT_TRUE(named || shown[0].find("プラン1 ﾒｲﾝ 空冷ヒートポンプチラー: No.3 が 118kW から 100kW") !=
                                 std::string::npos)
            << shown[0];
        const auto files = vrktest::WorkFolderBytes();
        EXPECT_EQ(InitialRefusal().rfind(named ? ChosenModelsNotWholeText(record) : kRepointedRefused, 0), 0u);
        EXPECT_EQ(vrktest::WorkFolderBytes(), files) << "nothing priced";
    }
}

}  // namespace
