// The three-storey office costed on the sample master, then the master edited
// as the maintenance program's specification editor edits it: a model
// inserted above the chosen chiller, or the chosen chiller deleted, which
// renumbers the kind under the project's stored choice.
#include "cost/initial/StoredModels.h"

#include "InitialCostFixture.h"

#include "base/ByteLength.h"
#include "base/VrkError.h"
#include "calc/capacity/LostModels.h"
#include "calc/capacity/ReplacedModels.h"
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/frame/ResultFrame.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/ProjectFile.h"
#include "core/ScriptedProgress.h"
#include "core/clsCalcKeisuu.h"
#include "core/modFileBukken.h"
#include "core/records/CostResultRecords.h"
#include "core/records/LoadResultRecords.h"
#include "cost/initial/RunNotices.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "cost/running/clsCalcRunningCost.h"
#include "tests/support/MasterRenumbering.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/RunCalcEngine.h"
#include "tests/support/SampleTariffs.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/SqlRows.h"
#include "tests/support/WorkFolderState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <tuple>

namespace {

constexpr int kChiller = 111;  // the kind of category 000100, 空冷ヒートポンプチラー
constexpr int kAirHandler = 301;  // 020000, 空調機: 10, 20, 35, 50, 75, 100, 125, 150 kW
constexpr int kFanCoil = 321;     // 020200, ファンコイルユニット天井カセット形

class StoredModelsTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        Build().OfficeProject().KoujiKakeritu({100, 100, 100, 100, 100, 100, 100, 100, 100, 100});
        RunNotices notices;
        ASSERT_TRUE((vrktest::RunToInitialCost<clsCalcNetuFuka, clsCalcKikiYouryou, clsCalcInitialCost>(&notices)));
        ASSERT_TRUE(notices.Empty()) << notices.MessageText();
        chosen_ = ChillerModel();
        ASSERT_GT(chosen_, 1);
        ASSERT_LT(chosen_, 7);
        total_ = InitialTotal();
        ASSERT_GT(total_, 0);
        flags_ = vrktest::StageFlags();
        ASSERT_EQ(flags_.substr(3, 3), "111");
    }

    static bool RunInitial(RunNotices& notices)
    {
        clsCalcInitialCost engine(&notices);
        return vrktest::RunAndCommit(engine);
    }
    // What stops the initial cost, as its window would show it; "" when it ran.
    static std::string InitialRefusal() { return vrktest::InitialCostRefusal<clsCalcInitialCost, RunNotices>(); }

    // The stored model of the main system's chiller rows (all alike).
    int ChillerModel() const
    {
        const std::string bytes = ReadFile(WorkPath("NETUYOU.WK1"));
        int model = 0;
        for (int32_t n = LoadResultRecords::NetuyouKikiFirst; std::size_t(n) * 40 <= bytes.size(); ++n) {
            const NetuyouKikiRecord r = Read<NetuyouKikiRecord>("NETUYOU.WK1", n);
            if (r.BunruiCode.Text().rfind("000100", 0) == 0 && r.Suuryou.Value() > 0) model = r.KikakuNo.Int();
        }
        return model;
    }
    // The plan's initial cost: the sum of its construction-type totals.
    double InitialTotal() const
    {
        double sum = 0;
        for (int t = 1; t <= CostResultRecords::KoujiTypes; ++t)
            sum += Read<InitialKoujiRecord>("INITIAL.WK1", CostResultRecords::InitialKouji(t)).GoukeiKingaku.Value();
        return sum;
    }
    // The main system's estimate lines, block by block: name, then the line's bytes.
    static std::vector<std::string> MainSystemLines()
    {
        std::vector<std::string> lines;
        for (int t = 1; t <= CostResultRecords::KoujiTypes; ++t)
            for (int l = 0; l < CostResultRecords::UchiwakeLines; ++l) {
                const auto r = Read<InitialUchiwakeRecord>("INITIAL.WK1", CostResultRecords::InitialUchiwake(t, 1, l));
                if (r.BunruiName.IsBlank()) break;
                lines.push_back(RTrim(r.BunruiName.Text()) + " " + std::string(RecordImage(r)));
            }
        return lines;
    }
    // The chiller lines the initial cost wrote, by rating.
    std::vector<std::string> ChillerLines() const
    {
        std::vector<std::string> ratings;
        for (int32_t n = 11; n <= 1010; ++n) {
            const InitialUchiwakeRecord line = Read<InitialUchiwakeRecord>("INITIAL.WK1", n);
            if (line.BunruiName.Text().rfind("空冷ヒートポンプチラー", 0) == 0)
                ratings.push_back(Trim(line.Kikaku1.Text()));
        }
        return ratings;
    }
    // The kind (BuzaiIDL) of a category.
    int KindOf(const std::string& code) const
    {
        const auto rows = SqlRows(MasterPath(), "SELECT BuzaiIDL FROM BuzaiBunrui WHERE BunruiCode = '" + code + "'");
        return rows.empty() ? 0 : std::stoi(rows[0]);
    }
    // The stored models of plan 1, file by file, in record order.
    static std::vector<int> StoredModels()
    {
        std::vector<int> models;
        for (const StoredChoice& c : ReadStoredChoices(1)) models.push_back(c.KikakuNo);
        return models;
    }
    // The running-cost choices the window makes on the office (the sample
    // tariffs, the first contracts) by annual loads; then its run.
    void ChooseRunningCost()
    {
        vrktest::OfficeRunningCostChoices(Build());
        Build().CostHouhou(1);
    }
    static bool RunRunning()
    {
        clsCalcRunningCost engine;
        ScriptedProgress progress;
        int16_t position = 1;
        const bool ok = engine.CalcRunningCost(progress, engine.GetGaugeCount(), position);
        return engine.FixResultFiles(ok) && ok;
    }
    // The results a priced and charged plan keeps.
    std::map<std::string, std::string> Results() const
    {
        std::map<std::string, std::string> files;
        for (const char* name : {"INITIAL.WK1", "RCCBLIST.WK1", "ENERGY.WK1"}) files[name] = ReadFile(WorkPath(name));
        return files;
    }
    // The F15 rows of plan 1's main system that show a re-pointed position.
    static std::vector<YouryouRow> RepointedNetuyouRows()
    {
        std::vector<YouryouRow> rows;
        const CapacityBasis basis = ReadSekkeiOndo();
        for (const YouryouListEntry& e : MakeNetugenList(1, 0))
            for (const YouryouRow& r : ShowNetuyou(1, 0, e, basis).Rows)
                if (r.Repointed) rows.push_back(r);
        return rows;
    }
    // Named by the open's check and by both runs; nothing of theirs changes.
    void ExpectNamedAndNothingPriced() const
    {
        const std::string path = ChosenModelsPath(1);
        ASSERT_EQ(UnreadableChosenModels(1), path);
        const std::string named = ChosenModelsNotWholeText(path);
        EXPECT_NE(named.find("「機器容量計算」から計算をやり直してください。"), std::string::npos) << named;
        const auto files = vrktest::WorkFolderBytes();
        {
            ScriptedPrompts prompts;
            prompts.AnswerMsgBox(named, vb::vbOK);
            EXPECT_FALSE(ConfirmStoredModels({}));
        }
        EXPECT_EQ(InitialRefusal(), named);
        {
            ScriptedPrompts prompts;
            prompts.AnswerMsgBox(named, vb::vbOK);
            EXPECT_FALSE(RunRunning());
            EXPECT_EQ(prompts.ShownPrompts().size(), 1u);
        }
        EXPECT_THROW(RepointedNetuyouRows(), VrkError) << "F15 names it too";
        EXPECT_EQ(vrktest::WorkFolderBytes(), files);
    }
    int chosen_ = 0;
    double total_ = 0;
    std::string flags_;
};

TEST_F(StoredModelsTest, AModelInsertedAboveIsNamedAndYesBringsTheChoiceBack)
{
    const std::vector<std::string> lines = ChillerLines();
    ASSERT_EQ(lines.size(), 1u);
    const std::string rating = lines[0];
    Sql(vrktest::InsertKikakuAboveSql(kChiller, chosen_, "100", "106", 7500000));

    const std::vector<RepointedModel> found = FindRepointedModels();
    ASSERT_FALSE(found.empty());
    for (const RepointedModel& m : found) {
        EXPECT_EQ(m.Plan, 1);
        EXPECT_EQ(m.Code, "000100");
        EXPECT_EQ(m.Stored, chosen_);
        EXPECT_EQ(m.Found, chosen_ + 1);
        EXPECT_EQ(m.Recorded, rating + "kW");
        EXPECT_EQ(m.Now, "100kW");
    }
    const std::string question = RepointedModelsQuestion(found);
    EXPECT_NE(question.find("プラン1 ﾒｲﾝ 空冷ヒートポンプチラー: 選んだ " + rating +
                            "kW の記録が、いまは 100kW を指しています (" + rating + "kW はマスターにあります)"),
              std::string::npos)
        << question;

    // No: nothing changes, and the answer says the choice still differs.
    const auto before = vrktest::WorkFolderBytes();
    {
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("プロジェクトで選んだ機種と異なる機種を指しています。", vb::vbNo);
        EXPECT_FALSE(ConfirmStoredModels("イニシャルコスト計算"));
        EXPECT_EQ(prompts.ShownPrompts().at(0).title, "イニシャルコスト計算");
    }
    EXPECT_EQ(vrktest::WorkFolderBytes(), before);

    // Yes: the rows name the chosen model again; the running cost's list
    // too, as a new initial cost writes it. The model added stands among
    // those the capacity run compared: the estimate names that run, and
    // taken, it keeps the chosen model.
    {
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("選んだ機種に戻しますか?", vb::vbYes);
        EXPECT_TRUE(ConfirmStoredModels("イニシャルコスト計算"));
    }
    EXPECT_EQ(ChillerModel(), chosen_ + 1);
    EXPECT_EQ(vrktest::StageFlags(), flags_);
    EXPECT_TRUE(FindRepointedModels().empty());
    const std::string rccb = ReadFile(WorkPath("RCCBLIST.WK1"));
    const std::string refusal = InitialRefusal();
    EXPECT_NE(refusal.find("空冷ヒートポンプチラー 100kW: 機器容量計算のあとでマスターに加わった行です"), std::string::npos)
        << refusal;
    EXPECT_NE(refusal.find("「機器容量計算」から計算をやり直してください。"), std::string::npos) << refusal;
    clsCalcKikiYouryou capacity;
    ASSERT_TRUE(vrktest::RunAndCommit(capacity));
    EXPECT_EQ(ChillerModel(), chosen_ + 1);
    RunNotices notices;
    ASSERT_TRUE(RunInitial(notices));
    EXPECT_TRUE(notices.Empty()) << notices.MessageText();
    EXPECT_EQ(InitialTotal(), total_) << "the initial cost of before the master edit";
    EXPECT_EQ(ChillerLines(), lines);
    EXPECT_EQ(ReadFile(WorkPath("RCCBLIST.WK1")), rccb);
}

TEST_F(StoredModelsTest, TheChosenModelDeletedIsNamedWithTheCapacityRunAndNeverPricedLeftOut)
{
    const std::string rating = ChillerLines().at(0);
    Sql(vrktest::DeleteKikakuSql(kChiller, chosen_));
    // Nothing can bring it back: no question, but the units named with the run that cures.
    EXPECT_TRUE(FindRepointedModels().empty());
    const auto files = vrktest::WorkFolderBytes();
    {
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox(kLostModelsNamed, vb::vbOK);
        EXPECT_TRUE(ConfirmStoredModels({}));
        TellLostModels();
        ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
        const std::string& named = prompts.ShownPrompts()[0].prompt;
        EXPECT_EQ(named.rfind(kLostModelsNamed, 0), 0u) << named;
        EXPECT_NE(named.find("プラン1 ﾒｲﾝ 空冷ヒートポンプチラー: 機器容量計算で選んだ " + rating +
                             "kW × 1 は、いまのマスターにありません (機種の番号は、いまは "),
                  std::string::npos)
            << named;
        EXPECT_NE(named.find("「機器容量計算」から計算をやり直してください"), std::string::npos) << named;
    }
    // The initial cost prices no plan with the unit left out: refused in the
    // same words, nothing written.
    const std::string refusal = InitialRefusal();
    EXPECT_EQ(refusal.rfind(kLostModelsRefused, 0), 0u) << refusal;
    EXPECT_NE(refusal.find(rating + "kW × 1 は、いまのマスターにありません"), std::string::npos) << refusal;
    EXPECT_EQ(vrktest::WorkFolderBytes(), files);

    // The step as written: the capacity run chooses again, and the estimate prices what it chose.
    clsCalcKikiYouryou capacity;
    ASSERT_TRUE(vrktest::RunAndCommit(capacity));
    EXPECT_EQ(InitialRefusal(), "");
    RunNotices notices;
    ASSERT_TRUE(RunInitial(notices));
    EXPECT_EQ(ChillerLines().size(), 1u);
    EXPECT_NE(ChillerLines().at(0), rating);
}

// A stored model past the kind's list (another office's master, a newer
// sample): the run refuses it, naming the unit and the run that chooses again.
TEST_F(StoredModelsTest, TheInitialCostRefusesAStoredModelTheCatalogueDoesNotList)
{
    for (int32_t n = LoadResultRecords::NetuyouKikiFirst;; ++n) {
        NetuyouKikiRecord r = Read<NetuyouKikiRecord>("NETUYOU.WK1", n);
        if (r.NetugenSystemNo.Int() == 0) break;
        // The rows with a model (each has its record).
        if (r.BunruiCode.Text().rfind("000100", 0) == 0 && r.KikakuNo.Int() > 0) {
            r.KikakuNo.SetInt(8);
            Build().Write("NETUYOU.WK1", n, r);
        }
    }
    // Recorded with them, as a run on that master would, of a model this one lacks.
    Build().ChosenModelsOfRows(1);
    const auto files = vrktest::WorkFolderBytes();
    const std::string refusal = InitialRefusal();
    EXPECT_EQ(refusal.rfind(kLostModelsRefused, 0), 0u) << refusal;
    EXPECT_NE(refusal.find("プラン1 ﾒｲﾝ 空冷ヒートポンプチラー: 記録された機種 × 1 は、いまのマスターにありません"),
              std::string::npos)
        << refusal;
    EXPECT_NE(refusal.find("「機器容量計算」から計算をやり直してください"), std::string::npos) << refusal;
    EXPECT_EQ(vrktest::WorkFolderBytes(), files);
}

// A chiller inserted above the chosen one, met on each way a user comes to
// it: the costs pending when the project was saved, a No followed by an edit
// that resets the costs, the master replaced while the project is open. No
// run prices or charges the smaller unit; Yes gives back the results of before.
enum class Path { CostsPending, NoThenAnEdit, WhileOpen };

class RepointedPathTest : public StoredModelsTest, public ::testing::WithParamInterface<Path> {};

TEST_P(RepointedPathTest, NoRunPricesAnotherModelAndYesGivesTheResultsOfBefore)
{
    ChooseRunningCost();
    ASSERT_TRUE(RunRunning());
    const auto before = Results();
    const std::string rating = ChillerLines().at(0);

    if (GetParam() == Path::CostsPending)
        UpdateHeader([](BukkenHeaderRecord& h) { h.StageFlag(5).SetText("0"), h.StageFlag(6).SetText("0"); });
    Sql(vrktest::InsertKikakuAboveSql(kChiller, chosen_, "100", "106", 7500000));
    if (GetParam() == Path::NoThenAnEdit) {
        {
            ScriptedPrompts prompts;
            prompts.AnswerMsgBox("選んだ機種に戻しますか?", vb::vbNo);
            EXPECT_FALSE(ConfirmStoredModels("イニシャルコスト計算"));
        }
        // One air handler's count changed and changed back in F16: the costs are reset.
        const CapacityBasis basis = ReadSekkeiOndo();
        const YouryouListEntry entry = MakeKuuchoukiList(1, 0).at(0);
        YouryouPage page = ShowKuuyou(1, 0, entry, basis);
        int row = 1;
        while (row < page.RowCount() && page.Rows[std::size_t(row - 1)].Model <= 0) ++row;
        const std::string count = Trim(page.Cell(row, 5));
        ASSERT_FALSE(count.empty());
        for (const std::string& typed : {std::string("7"), count}) {
            YouryouPage shown = ShowKuuyou(1, 0, entry, basis);
            ChangeQuantity(shown, row, typed, shown.Cell(row, 5), [](const std::string&) { return true; });
            EXPECT_TRUE(SaveKuuyou(1, 0, entry, shown));
        }
        ASSERT_EQ(vrktest::StageFlags().substr(5, 1), "0");
    }

    // F15 shows the recorded choice beside the position, with no capacity of the other model.
    const std::vector<YouryouRow> marked = RepointedNetuyouRows();
    ASSERT_FALSE(marked.empty());
    for (const YouryouRow& r : marked) {
        EXPECT_EQ(r.Text[3], "(選んだ " + rating + "kW と異なる機種)");
        EXPECT_EQ(r.Text[4], "");
    }
    // Both runs refuse, naming the unit; nothing of theirs changes.
    const auto files = vrktest::WorkFolderBytes();
    const std::string named =
        std::string(kRepointedRefused) + "\r\nプラン1 ﾒｲﾝ 空冷ヒートポンプチラー: 100kW (" + rating + "kW)";
    EXPECT_EQ(InitialRefusal().substr(0, named.size()), named);
    {
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox(named, vb::vbOK);
        EXPECT_FALSE(RunRunning());
        EXPECT_EQ(prompts.ShownPrompts().size(), 1u);
    }
    EXPECT_EQ(vrktest::WorkFolderBytes(), files);

    {
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("選んだ機種に戻しますか?", vb::vbYes);
        EXPECT_TRUE(ConfirmStoredModels({}));
    }
    EXPECT_EQ(ChillerModel(), chosen_ + 1);
    EXPECT_TRUE(RepointedNetuyouRows().empty());
    // The model added stands among those the capacity run compared: the
    // estimate names that run, which, taken, keeps the chosen model.
    EXPECT_NE(InitialRefusal().find("空冷ヒートポンプチラー 100kW: 機器容量計算のあとでマスターに加わった行です"),
              std::string::npos);
    {
        clsCalcKikiYouryou capacity;
        ASSERT_TRUE(vrktest::RunAndCommit(capacity));
    }
    EXPECT_EQ(ChillerModel(), chosen_ + 1);
    RunNotices notices;
    ASSERT_TRUE(RunInitial(notices));
    ASSERT_TRUE(RunRunning());
    // The running cost's list names the same chiller by its position today.
    std::string rccb = before.at("RCCBLIST.WK1");
    for (std::size_t at = 0; at + sizeof(RccbListRecord) <= rccb.size(); at += sizeof(RccbListRecord)) {
        RccbListRecord r;
        SetRecordImage(r, std::string_view(rccb).substr(at, sizeof r));
        if (Trim(r.BunruiCode.Text()) != "000100") continue;
        for (RccbKikaku& k : r.Kikaku)
            if (!k.KikakuID.IsBlank() && k.KikakuID.Int() == chosen_) k.KikakuID.SetInt(chosen_ + 1);
        rccb.replace(at, sizeof r, RecordImage(r));
    }
    auto expected = before;
    expected["RCCBLIST.WK1"] = rccb;
    for (const auto& [name, bytes] : Results()) EXPECT_TRUE(bytes == expected.at(name)) << name;
}

INSTANTIATE_TEST_SUITE_P(Paths, RepointedPathTest,
                         ::testing::Values(Path::CostsPending, Path::NoThenAnEdit, Path::WhileOpen));

// The chosen chiller, or the chosen air handlers, deleted from the master:
// neither the initial nor the running cost prices or charges the plan with
// the unit left out; each names it with the run that cures, writing nothing.
TEST_F(StoredModelsTest, AUnitWhoseModelIsGoneStopsEveryCostRunNamingIt)
{
    ChooseRunningCost();
    ASSERT_TRUE(RunRunning());
    const StoredChoice air = [] {
        for (const StoredChoice& c : ReadStoredChoices(1))
            if (c.File == YouryouKind::Kuuyou && c.KeitouID > 0 && c.KikakuNo > 0) return c;
        return StoredChoice{};
    }();
    ASSERT_GT(air.KikakuNo, 0);
    const struct {
        int kind, position;
        const char* named;
    } cases[] = {{kChiller, chosen_, "空冷ヒートポンプチラー: 機器容量計算で選んだ 118kW × 1 は、いまのマスターにありません"},
                 {KindOf(air.Code), air.KikakuNo, "空調機 1F 系統1: 機器容量計算で選んだ 75kW × 1 は、いまのマスターにありません"}};
    const std::string master = ReadFile(MasterPath());
    const auto project = vrktest::WorkFolderBytes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        WriteFile(MasterPath(), master);
        for (const auto& [name, bytes] : project) WriteFile(WorkPath(name), bytes);
        Sql(vrktest::DeleteKikakuSql(c.kind, c.position));
        const std::string refusal = InitialRefusal();
        EXPECT_EQ(refusal.rfind(kLostModelsRefused, 0), 0u) << refusal;
        EXPECT_NE(refusal.find(c.named), std::string::npos) << refusal;
        {
            ScriptedPrompts prompts;
            prompts.AnswerMsgBox(kLostModelsRefused, vb::vbOK);
            EXPECT_FALSE(RunRunning());
            ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
            EXPECT_EQ(prompts.ShownPrompts()[0].prompt, refusal);
            EXPECT_EQ(prompts.ShownPrompts()[0].prompt.find("No.99"), std::string::npos);
        }
        std::map<std::string, std::string> now = vrktest::WorkFolderBytes();
        EXPECT_EQ(now, project);
    }
}

// Another chiller of the chosen rating but with another heating rating put at
// the chosen position: another model, named at open and refused by the run.
TEST_F(StoredModelsTest, TheSameRatingWithAnotherHeatingRatingIsAnotherModel)
{
    const std::string rating = ChillerLines().at(0);
    Sql(vrktest::InsertKikakuAboveSql(kChiller, chosen_, rating, "90", 9900000));
    const std::vector<RepointedModel> found = FindRepointedModels();
    ASSERT_FALSE(found.empty());
    for (const RepointedModel& m : found) {
        EXPECT_EQ(m.Stored, chosen_);
        EXPECT_EQ(m.Found, chosen_ + 1);
    }
    EXPECT_EQ(InitialRefusal().rfind(kRepointedRefused, 0), 0u);
    EXPECT_EQ(InitialTotal(), total_);
}

// A project costed before its choices were recorded, whose air handlers'
// specification lines were blank then: a model inserted in two kinds finds
// every listed model at its new position and stores none past the list.
TEST_F(StoredModelsTest, ChoicesRecordedOnlyByOldCostLinesAreFoundByRating)
{
    std::filesystem::remove(WorkPath("SENTEI.WK1"));
    std::string initial = ReadFile(WorkPath("INITIAL.WK1"));
    for (int32_t n = 11; n <= 1010; ++n) {
        InitialUchiwakeRecord line = Read<InitialUchiwakeRecord>("INITIAL.WK1", n);
        line.BuzaiShiyou.SetText("");
        initial.replace(std::size_t(n - 1) * sizeof line, sizeof line, RecordImage(line));
    }
    WriteFile(WorkPath("INITIAL.WK1"), initial);
    ASSERT_TRUE(RecordOldChoices().Made) << "as the open makes it";
    const StoredChoice air = [] {
        for (const StoredChoice& c : ReadStoredChoices(1))
            if (c.File == YouryouKind::Kuuyou && c.KeitouID > 0 && c.KikakuNo > 0) return c;
        return StoredChoice{};
    }();
    ASSERT_GT(air.KikakuNo, 0);
    Sql(vrktest::InsertKikakuAboveSql(kChiller, 1, "30", "32", 3000000));
    Sql(vrktest::InsertKikakuAboveSql(KindOf(air.Code), 1, "8", "8", 100000));

    const std::vector<RepointedModel> found = FindRepointedModels();
    ASSERT_FALSE(found.empty());
    bool chiller = false, handler = false;
    for (const RepointedModel& m : found) {
        EXPECT_EQ(m.Found, m.Stored + 1) << m.Name << " " << m.Recorded;
        chiller = chiller || m.Code == "000100";
        handler = handler || m.Code == air.Code;
    }
    EXPECT_TRUE(chiller && handler);
    std::vector<int> expected = StoredModels();
    {
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("選んだ機種に戻しますか?", vb::vbYes);
        EXPECT_TRUE(ConfirmStoredModels({}));
    }
    for (const StoredChoice& c : ReadStoredChoices(1)) EXPECT_NE(c.KikakuNo, 99);
    EXPECT_NE(StoredModels(), expected);
    // The models added stand among those the capacity run compared: taken
    // again, it chooses the models it had.
    expected = StoredModels();
    EXPECT_NE(InitialRefusal().find("「機器容量計算」から計算をやり直してください。"), std::string::npos);
    clsCalcKikiYouryou capacity;
    ASSERT_TRUE(vrktest::RunAndCommit(capacity));
    EXPECT_EQ(StoredModels(), expected);
    RunNotices notices;
    ASSERT_TRUE(RunInitial(notices));
    EXPECT_TRUE(notices.Empty()) << notices.MessageText();
    EXPECT_EQ(InitialTotal(), total_);
}

// A chiller chosen as No.9 on the project's own master (two more models in
// the kind), the project then opened on the sample master, where the list
// ends at 7 and holds the chosen model at No.7: it is found there, never
// called not listed; No refuses, and Yes gives the estimate of its own master.
TEST_F(StoredModelsTest, AModelPastTheListIsFoundWhereTheMasterNowListsIt)
{
    Sql(vrktest::InsertKikakuAboveSql(kChiller, 1, "10", "11", 1000000));
    Sql(vrktest::InsertKikakuAboveSql(kChiller, 1, "12", "13", 1100000));
    const CapacityBasis basis = ReadSekkeiOndo();
    for (const YouryouListEntry& e : MakeNetugenList(1, 0)) {
        YouryouPage page = ShowNetuyou(1, 0, e, basis);
        bool edited = false;
        // The chiller rows: their stored position now names a smaller model.
        for (int r = 1; r <= page.RowCount(); ++r)
            if (page.Rows[std::size_t(r - 1)].Repointed) {
                ASSERT_EQ(ChangeModel(page, r, 9), "");
                edited = true;
            }
        if (edited) {
            EXPECT_TRUE(SaveNetuyou(1, 0, e, page));
        }
    }
    ASSERT_EQ(ChillerModel(), 9);
    // The capacity run on that master, which keeps the pick.
    {
        clsCalcKikiYouryou capacity;
        ASSERT_TRUE(vrktest::RunAndCommit(capacity));
    }
    ASSERT_EQ(ChillerModel(), 9);
    RunNotices notices;
    ASSERT_TRUE(RunInitial(notices));
    const double own = InitialTotal();

    Sql(vrktest::DeleteKikakuSql(kChiller, 1));
    Sql(vrktest::DeleteKikakuSql(kChiller, 1));
    const std::vector<RepointedModel> found = FindRepointedModels();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(std::make_tuple(found[0].Stored, found[0].Found, found[0].Now), std::make_tuple(9, 7, std::string()));
    EXPECT_NE(RepointedModelsQuestion(found).find("プラン1 ﾒｲﾝ 空冷ヒートポンプチラー: 選んだ 475kW の記録が、いまは一覧にない機種を指しています (475kW はマスターにあります)"),
              std::string::npos)
        << RepointedModelsQuestion(found);
    for (const YouryouListEntry& e : MakeNetugenList(1, 0))
        for (const YouryouRow& r : ShowNetuyou(1, 0, e, basis).Rows)
            if (r.NotListed) {
                EXPECT_TRUE(r.Repointed);
                EXPECT_EQ(r.Text[3], "(選んだ 475kW はマスターにあります)");
            }
    EXPECT_EQ(InitialRefusal().rfind(kRepointedRefused, 0), 0u);
    {
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("選んだ機種に戻しますか?", vb::vbYes);
        EXPECT_TRUE(ConfirmStoredModels({}));
    }
    EXPECT_EQ(ChillerModel(), 7);
    // The two models gone from those the capacity run compared: it is named,
    // and taken, it keeps the pick.
    EXPECT_NE(InitialRefusal().find("「機器容量計算」から計算をやり直してください。"), std::string::npos);
    {
        clsCalcKikiYouryou capacity;
        ASSERT_TRUE(vrktest::RunAndCommit(capacity));
    }
    EXPECT_EQ(ChillerModel(), 7);
    ASSERT_TRUE(RunInitial(notices));
    EXPECT_TRUE(notices.Empty()) << notices.MessageText();
    EXPECT_EQ(InitialTotal(), own);
}

// Damage to the record of chosen models, in the work folder or in the
// section of the project file read at open: the record is named with the
// run that remakes it, neither run prices or charges a position it guards
// (the chiller's now names a smaller model), and the project still saves.
struct Damage {
    const char* name;
    // The record's bytes as damaged, or "" for a folder in its place.
    std::function<std::string(const std::string&)> bytes;
};

std::string Records(const std::string& bytes, const std::function<bool(const ChosenModelRecord&)>& keep)
{
    std::string out;
    for (std::size_t at = 0; at + sizeof(ChosenModelRecord) <= bytes.size(); at += sizeof(ChosenModelRecord)) {
        ChosenModelRecord r;
        SetRecordImage(r, std::string_view(bytes).substr(at, sizeof r));
        if (keep(r)) out += bytes.substr(at, sizeof r);
    }
    return out;
}

const Damage kDamages[] = {
    {"Empty", [](const std::string&) { return std::string(); }},
    {"Cut", [](const std::string& b) { return b.substr(0, b.size() - 100); }},
    {"Garbage",
     [](const std::string& b) {
         // Bytes of every value but the line ends a project file cannot carry.
         std::string g(b.size(), ' ');
         uint32_t x = 12345;
         for (char& c : g) {
             x = x * 1103515245u + 12345u;
             c = char((x >> 16) & 0xFF);
             if (c == '\r' || c == '\n') c = '#';
         }
         return g;
     }},
    {"Blanks", [](const std::string& b) { return std::string(b.size(), ' '); }},
    {"ChillerRecordRemoved",
     [](const std::string& b) {
         return Records(b, [](const ChosenModelRecord& r) { return Trim(r.BunruiCode.Text()) != "000100"; });
     }},
    {"Doubled", [](const std::string& b) { return b + b; }},
    {"Folder", nullptr},
};

class DamagedRecordTest : public StoredModelsTest, public ::testing::WithParamInterface<Damage> {
protected:
    void Damage() const
    {
        const std::string path = ChosenModelsPath(1);
        const std::string bytes = ReadFile(path);
        std::filesystem::remove(path);
        if (GetParam().bytes)
            WriteFile(path, GetParam().bytes(bytes));
        else
            std::filesystem::create_directory(path);
    }
};

TEST_P(DamagedRecordTest, InTheWorkFolderItIsNamedAndTheProjectStillSaves)
{
    ChooseRunningCost();
    ASSERT_TRUE(RunRunning());
    Sql(vrktest::InsertKikakuAboveSql(kChiller, chosen_, "118", "125", 8816000));
    Damage();
    ExpectNamedAndNothingPriced();
    WorkFileList list;
    InitWorkFileList(list, 0);
    const std::string project = (Root() / "damaged.vrk").string();
    EXPECT_TRUE(WriteBukkenFile(project, list));
}

INSTANTIATE_TEST_SUITE_P(Shapes, DamagedRecordTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// The record's section in a project file this release saved, damaged in
// the file: the open names it (it is not made again from old cost lines).
struct SectionDamage {
    const char* name;
    // The section's lines from its record lines (each without its number).
    std::function<std::string(const std::vector<std::string>&)> lines;
};

std::string Line(std::size_t n, const std::string& text)
{
    char number[8];
    std::snprintf(number, sizeof number, "%06zu", n);
    return number + text + "\r\n";
}

std::string Lines(const std::vector<std::string>& records, std::size_t first = 1)
{
    std::string out;
    for (std::size_t i = 0; i < records.size(); ++i) out += Line(first + i, records[i]);
    return out;
}

const SectionDamage kSectionDamages[] = {
    {"Empty", [](const std::vector<std::string>&) { return std::string(); }},
    {"Cut",
     [](const std::vector<std::string>& r) {
         std::vector<std::string> cut = r;
         cut.back().resize(100);
         return Lines(cut);
     }},
    {"Garbage",
     [](const std::vector<std::string>& r) {
         std::vector<std::string> g = r;
         uint32_t x = 777;
         for (std::string& text : g)
             for (char& c : text) {
                 x = x * 1103515245u + 12345u;
                 c = char((x >> 16) & 0xFF);
                 if (c == '\r' || c == '\n') c = '#';
             }
         return Lines(g);
     }},
    {"Blanks", [](const std::vector<std::string>& r) { return Lines(std::vector<std::string>(r.size())); }},
    {"ChillerRecordRemoved",
     [](const std::vector<std::string>& r) {
         std::string out;
         for (std::size_t i = 0; i < r.size(); ++i)
             if (r[i].compare(7, 6, "000100") != 0) out += Line(i + 1, r[i]);
         return out;
     }},
    {"Doubled", [](const std::vector<std::string>& r) { return Lines(r) + Lines(r, r.size() + 1); }},
};

class DamagedSectionTest : public StoredModelsTest, public ::testing::WithParamInterface<SectionDamage> {};

TEST_P(DamagedSectionTest, TheOpenNamesItAndNeitherRunPricesTheGuardedPositions)
{
    ChooseRunningCost();
    ASSERT_TRUE(RunRunning());
    WorkFileList list;
    InitWorkFileList(list, 0);
    const std::string project = (Root() / "damaged.vrk").string();
    ASSERT_TRUE(WriteBukkenFile(project, list));
    ASSERT_TRUE(DeleteWorkFiles(list));
    std::string file = ReadFile(project);
    const std::string head = "SENTEI.WK1\r\n";
    const std::size_t at = file.find(head);
    ASSERT_NE(at, std::string::npos);
    const std::size_t body = at + head.size(), end = file.find("\x0C\r\n", body);
    std::vector<std::string> records;
    for (std::size_t p = body; p < end;) {
        const std::size_t eol = file.find("\r\n", p);
        records.push_back(file.substr(p + 6, eol - p - 6));
        p = eol + 2;
    }
    ASSERT_FALSE(records.empty());
    file.replace(body, end - body, GetParam().lines(records));
    WriteFile(project, file);

    Sql(vrktest::InsertKikakuAboveSql(kChiller, chosen_, "118", "125", 8816000));
    std::string notice;
    ASSERT_TRUE(ReadBukkenFile(project, list, notice));
    EXPECT_FALSE(RecordOldChoices().Made);
    ExpectNamedAndNothingPriced();
    EXPECT_TRUE(WriteBukkenFile(project, list));
}

INSTANTIATE_TEST_SUITE_P(Shapes, DamagedSectionTest, ::testing::ValuesIn(kSectionDamages),
                         [](const ::testing::TestParamInfo<SectionDamage>& info) {
                             return std::string(info.param.name);
                         });

// Missing while the capacity run is complete (the costs pending): named as
// well; a project saved before such records has its record made at open.
TEST_F(StoredModelsTest, ARecordMissingAfterTheCapacityRunIsNamed)
{
    UpdateHeader([](BukkenHeaderRecord& h) { h.StageFlag(5).SetText("0"), h.StageFlag(6).SetText("0"); });
    std::filesystem::remove(ChosenModelsPath(1));
    Sql(vrktest::InsertKikakuAboveSql(kChiller, chosen_, "118", "125", 8816000));
    EXPECT_EQ(UnreadableChosenModels(1), ChosenModelsPath(1));
    EXPECT_EQ(InitialRefusal(), ChosenModelsNotWholeText(ChosenModelsPath(1)));
}

// The capacity rows changed behind their whole record (NETUYOU edited or
// restored from elsewhere): the estimate names NETUYOU, which the capacity
// run writes together with the record, not the record; that run, taken,
// cures it. The office's rows: 2 the chiller, 3 its spare row, 4 the
// absorption unit, 5 its spare row.
struct RowsChange {
    const char* name;
    std::function<std::string(const std::string&)> bytes;
};

std::string Row(const std::string& b, int n) { return b.substr(std::size_t(n - 1) * 40, 40); }

const RowsChange kRowsChanges[] = {
    {"SpareRowDropped", [](const std::string& b) { return b.substr(0, 80) + b.substr(120); }},
    {"SpareRowsDropped", [](const std::string& b) { return Row(b, 1) + Row(b, 2) + Row(b, 4); }},
    {"RowAndSpareSwapped", [](const std::string& b) { return Row(b, 1) + Row(b, 3) + Row(b, 2) + b.substr(120); }},
    {"SubRowAndSpareSwapped", [](const std::string& b) { return b.substr(0, 120) + Row(b, 5) + Row(b, 4); }},
    {"SourcesSwapped", [](const std::string& b) { return Row(b, 1) + Row(b, 4) + Row(b, 3) + Row(b, 2) + Row(b, 5); }},
    {"CategoryRowAdded", [](const std::string& b) { return b + Row(b, 2); }},
    {"OtherCategoryRowInserted",
     [](const std::string& b) {
         std::string row = Row(b, 2);
         row.replace(1, 6, "000200");  // a water-cooled chiller's
         return b.substr(0, 120) + row + b.substr(120);
     }},
};

class RowsChangedTest : public StoredModelsTest, public ::testing::WithParamInterface<RowsChange> {};

TEST_P(RowsChangedTest, TheEstimateNamesTheRowsFileAndTheCapacityRunCuresIt)
{
    const std::string netuyou = WorkPath("NETUYOU.WK1");
    ASSERT_EQ(ReadFile(netuyou).size(), 5u * 40);
    WriteFile(netuyou, GetParam().bytes(ReadFile(netuyou)));
    const std::string refusal = InitialRefusal();
    EXPECT_EQ(refusal, ChosenModelsNotWholeText(netuyou));
    EXPECT_EQ(refusal.find("SENTEI"), std::string::npos);
    clsCalcKikiYouryou capacity;
    ASSERT_TRUE(vrktest::RunAndCommit(capacity));
    EXPECT_EQ(InitialRefusal(), "");
    EXPECT_EQ(InitialTotal(), total_);
}

INSTANTIATE_TEST_SUITE_P(Changes, RowsChangedTest, ::testing::ValuesIn(kRowsChanges),
                         [](const ::testing::TestParamInfo<RowsChange>& info) { return std::string(info.param.name); });

// A figure retyped in the maintenance program ("180" as "180.0"), filled
// in where the record has none (Kikaku3 of the air handlers), or printed in
// another order by an edited specification format: the same models, for the
// capacity run's record and for one made from old cost lines.
TEST_F(StoredModelsTest, FiguresAreComparedAsNumbersAndAFigureTheRecordLacksIsNoDifference)
{
    const StoredChoice air = [] {
        for (const StoredChoice& c : ReadStoredChoices(1))
            if (c.File == YouryouKind::Kuuyou && c.KeitouID > 0 && c.KikakuNo > 0) return c;
        return StoredChoice{};
    }();
    ASSERT_GT(air.KikakuNo, 0);
    const std::string master = ReadFile(MasterPath());
    const std::string record = ReadFile(ChosenModelsPath(1));
    const std::string initial = ReadFile(WorkPath("INITIAL.WK1"));
    const std::string edits[] = {
        "UPDATE BuzaiKikaku SET Kikaku1 = Kikaku1 || '.0' WHERE BuzaiIDL = " + std::to_string(kChiller) +
            " AND KikakuID = " + std::to_string(chosen_),
        "UPDATE BuzaiKikaku SET Kikaku3 = '5000' WHERE BuzaiIDL = " + std::to_string(KindOf(air.Code)),
        // The chiller kind's specification edited to print the heating capacity first.
        "UPDATE BuzaiShiyou SET ShiyouID = ShiyouID + 10 WHERE BuzaiIDL = " + std::to_string(kChiller) +
            "; UPDATE BuzaiShiyou SET ShiyouID = 13 - ShiyouID WHERE BuzaiIDL = " + std::to_string(kChiller),
    };
    for (const bool old : {false, true}) {
        for (const std::string& edit : edits) {
            SCOPED_TRACE(edit + (old ? " (old cost lines)" : ""));
            WriteFile(MasterPath(), master);
            WriteFile(ChosenModelsPath(1), record);
            WriteFile(WorkPath("INITIAL.WK1"), initial);
            if (old) {
                std::filesystem::remove(ChosenModelsPath(1));
                ASSERT_TRUE(RecordOldChoices().Made);
            }
            Sql(edit);
            EXPECT_TRUE(FindRepointedModels().empty());
            {
                ScriptedPrompts prompts;  // nothing asked
                EXPECT_TRUE(ConfirmStoredModels({}));
            }
            if (edit.find("BuzaiShiyou") != std::string::npos) {
                // The capacity run printed the specification by the lines it
                // read: the model is the same, its results are not (the run
                // that printed them is the step).
                try {
                    RunNotices notices;
                    RunInitial(notices);
                    ADD_FAILURE() << "the initial cost ran on the specification's old lines";
                } catch (const VrkError& e) {
                    const std::string said = e.what();
                    EXPECT_EQ(said.rfind("機器容量計算の結果は、マスターで変更される前の値で計算されています。", 0), 0u) << said;
                    EXPECT_NE(said.find("「仕様設定」 空冷ヒートポンプチラー 1 行目"), std::string::npos) << said;
                    EXPECT_NE(said.find("「機器容量計算」から計算をやり直してください。"), std::string::npos) << said;
                }
                continue;
            }
            RunNotices notices;
            ASSERT_TRUE(RunInitial(notices));
            EXPECT_TRUE(notices.Empty()) << notices.MessageText();
            EXPECT_EQ(InitialTotal(), total_);
        }
    }
}

// The office's three air handlers (75 kW for 66.7, 66.7 and 70.8 kW of
// cooling, one a floor) given a model above theirs: the running cost,
// however started, refuses naming the three apart by floor and system number
// (D21's question and refusal: tests/cost/initial/ui).
TEST_F(StoredModelsTest, TheRunningCostsRefusalNamesEachSystemsUnitByFloorAndNumber)
{
    ChooseRunningCost();
    Sql(vrktest::InsertKikakuAboveSql(kAirHandler, 1, "5", "4", 1000000));
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox(kRepointedRefused, vb::vbOK);
    EXPECT_FALSE(RunRunning());
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    const std::string& refusal = prompts.ShownPrompts()[0].prompt;
    for (const char* floor : {"1F", "2F", "3F"})
        EXPECT_NE(refusal.find(std::string("プラン1 ﾒｲﾝ 空調機 ") + floor + " 系統1: 50kW (75kW)"), std::string::npos)
            << refusal;
}

// A rerun of the capacity run chooses the model of every row the user left
// to it from the loads again (a model the user picked stays while it meets
// them: tests/programs/kept_choices_test.cpp). A 70 kW model inserted into
// the master is taken where it meets the load (1F and 2F, 66.7 kW; 3F needs
// 70.8): its notice names exactly the rows whose recorded model it
// replaced, and a rerun that replaces none says nothing.
TEST_F(StoredModelsTest, ACapacityRerunNamesEveryRowWhoseModelItReplaced)
{
    auto rerun = [](const std::vector<std::string>& named) {
        ScriptedPrompts prompts;
        if (!named.empty()) {
            std::string text = std::string(kReplacedModels) + "\r\n";
            for (const std::string& line : named) text += "\r\n" + line;
            text += std::string("\r\n\r\n") + kReplacedModelsRemedy;
            prompts.AnswerMsgBox(text, vb::vbOK);
        }
        clsCalcKikiYouryou capacity;
        EXPECT_TRUE(vrktest::RunAndCommit(capacity));
        EXPECT_EQ(prompts.ShownPrompts().size(), named.empty() ? 0u : 1u);
        if (!named.empty()) {
            EXPECT_EQ(prompts.ShownPrompts().at(0).title, "機器容量計算");
        }
    };
    auto handlers = [] {
        std::vector<int> models;
        for (const StoredChoice& c : ReadStoredChoices(1))
            if (c.Code == "020000") models.push_back(c.KikakuNo);
        return models;
    };
    ASSERT_EQ(handlers(), (std::vector<int>{5, 5, 5}));

    rerun({});

    Sql(vrktest::InsertKikakuAboveSql(kAirHandler, 5, "70", "56", 5200000));
    rerun({"プラン1 ﾒｲﾝ 空調機 1F 系統1: 75kW × 1 → 70kW × 1", "プラン1 ﾒｲﾝ 空調機 2F 系統1: 75kW × 1 → 70kW × 1"});
    EXPECT_EQ(handlers(), (std::vector<int>{5, 5, 6})) << "3F keeps its 75 kW model, now No.6";
    rerun({});
}

// The five-storey office costed on the sample master; its fan-coil model
// then deleted from the master.
class GoneRoomUnitTest : public initialtest::InitialCostFixture {
protected:
    void SetUp() override
    {
        InitialCostFixture::SetUp();
        Build().FiveStoreyOfficeProject().KoujiKakeritu({100, 100, 100, 100, 100, 100, 100, 100, 100, 100});
        StoreTodaysMultiSplitClass();
    }
    // The ratings of plan 1's fan-coil estimate lines.
    static std::vector<std::string> FanCoilRatings()
    {
        std::vector<std::string> ratings;
        for (int t = 1; t <= CostResultRecords::KoujiTypes; ++t)
            for (int l = 0; l < CostResultRecords::UchiwakeLines; ++l) {
                const auto r = Read<InitialUchiwakeRecord>("INITIAL.WK1", CostResultRecords::InitialUchiwake(t, 1, l));
                if (r.BunruiName.IsBlank()) break;
                if (r.BunruiName.Text().rfind("ファンコイルユニット", 0) == 0) ratings.push_back(Trim(r.Kikaku1.Text()));
            }
        return ratings;
    }
};

// Each room's units are named by floor and room with the run that chooses
// them again; the estimate refuses the plan rather than price it without
// them; the capacity run taken, the estimate prices what it chose.
TEST_F(GoneRoomUnitTest, AGoneFanCoilIsNamedByRoomAndTheCapacityRunChoosesAgain)
{
    {
        clsCalcNetuFuka heatLoad;
        RunAndCommit(heatLoad);
        clsCalcKikiYouryou capacity;
        RunAndCommit(capacity);
        ScriptedPrompts prompts;
        ASSERT_TRUE(Run()) << error;
        ASSERT_TRUE(notices.Empty()) << notices.MessageText();
    }
    int chosen = 0;
    for (const StoredChoice& c : ReadStoredChoices(1))
        if (c.Code == "020200") chosen = c.KikakuNo;
    ASSERT_GT(chosen, 0);
    const std::vector<std::string> before = FanCoilRatings();
    ASSERT_NE(std::find(before.begin(), before.end(), "5.6"), before.end());
    Sql(vrktest::DeleteKikakuSql(kFanCoil, chosen));
    // The larger models the deletion moved up the list are brought back by the open's question.
    {
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("選んだ機種に戻しますか?", vb::vbYes);
        ConfirmStoredModels({});
    }
    const auto files = vrktest::WorkFolderBytes();
    std::string named;
    {
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox(kLostModelsNamed, vb::vbOK);
        TellLostModels();
        ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
        named = prompts.ShownPrompts()[0].prompt;
    }
    for (const char* floor : {"1F", "2～4F", "5F"})
        EXPECT_NE(named.find(std::string("プラン1 ﾒｲﾝ ファンコイルユニット天井カセット形 ") + floor +
                             " 会議室: 機器容量計算で選んだ 5.6kW × "),
                  std::string::npos)
            << named;
    EXPECT_NE(named.find("「機器容量計算」から計算をやり直してください"), std::string::npos) << named;
    EXPECT_FALSE(Run());
    EXPECT_EQ(error.rfind(kLostModelsRefused, 0), 0u) << error;
    EXPECT_EQ(vrktest::WorkFolderBytes(), files);

    clsCalcKikiYouryou capacity;
    RunAndCommit(capacity);
    ScriptedPrompts prompts;
    ASSERT_TRUE(Run()) << error;
    EXPECT_TRUE(notices.Empty()) << notices.MessageText();
    const std::vector<std::string> ratings = FanCoilRatings();
    EXPECT_FALSE(ratings.empty());
    EXPECT_EQ(std::find(ratings.begin(), ratings.end(), "5.6"), ratings.end()) << ::testing::PrintToString(ratings);
}

}  // namespace
