// The three-storey office costed on the sample master, then the master edited
// as the maintenance program's specification editor edits it: a model
// inserted above the chosen chiller, or the chosen chiller deleted, which
// renumbers the kind under the project's stored choice.
#include "cost/initial/StoredModels.h"

#include "base/ByteLength.h"
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/modFileBukken.h"
#include "core/records/CostResultRecords.h"
#include "core/records/LoadResultRecords.h"
#include "cost/initial/RunNotices.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "tests/support/MasterRenumbering.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/RunCalcEngine.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WorkFolderState.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

constexpr int kChiller = 111;  // the kind of category 000100, 空冷ヒートポンプチラー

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
    EXPECT_NE(question.find("プラン1 ﾒｲﾝ 空冷ヒートポンプチラー: No." + std::to_string(chosen_) + " が " + rating +
                            "kW から 100kW に変わっています (" + rating + "kW は No." + std::to_string(chosen_ + 1) +
                            ")"),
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
    // too, as a new initial cost writes it; nothing needs running again.
    {
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("選んだ機種に戻しますか?", vb::vbYes);
        EXPECT_TRUE(ConfirmStoredModels("イニシャルコスト計算"));
    }
    EXPECT_EQ(ChillerModel(), chosen_ + 1);
    EXPECT_EQ(vrktest::StageFlags(), flags_);
    EXPECT_TRUE(FindRepointedModels().empty());
    const std::string rccb = ReadFile(WorkPath("RCCBLIST.WK1"));
    RunNotices notices;
    ASSERT_TRUE(RunInitial(notices));
    EXPECT_TRUE(notices.Empty()) << notices.MessageText();
    EXPECT_EQ(InitialTotal(), total_) << "the initial cost of before the master edit";
    EXPECT_EQ(ChillerLines(), lines);
    EXPECT_EQ(ReadFile(WorkPath("RCCBLIST.WK1")), rccb);
}

TEST_F(StoredModelsTest, TheChosenModelDeletedIsNamedAndYesLeavesItNotListedAndUnpriced)
{
    Sql(vrktest::DeleteKikakuSql(kChiller, chosen_));
    const std::vector<RepointedModel> found = FindRepointedModels();
    ASSERT_FALSE(found.empty());
    for (const RepointedModel& m : found) {
        EXPECT_EQ(m.Stored, chosen_);
        EXPECT_EQ(m.Found, 0);
        EXPECT_NE(m.Now, m.Recorded);
    }
    EXPECT_NE(RepointedModelsQuestion(found).find("kW はマスターにありません)"), std::string::npos);
    {
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("選んだ機種に戻しますか?", vb::vbYes);
        EXPECT_TRUE(ConfirmStoredModels({}));
    }
    EXPECT_EQ(ChillerModel(), 99) << "stored past the kind's list";
    EXPECT_EQ(vrktest::StageFlags(), flags_.substr(0, 5) + "00") << "the initial and running cost are to be run again";
    EXPECT_TRUE(FindRepointedModels().empty());

    // The initial cost prices no other chiller in its place and names the one it cannot price.
    RunNotices notices;
    ASSERT_TRUE(RunInitial(notices));
    EXPECT_NE(notices.MessageText().find("プラン1 ﾒｲﾝ 熱源機器 空冷ヒートポンプチラー (一覧にない機種 No.99)"),
              std::string::npos)
        << notices.MessageText();
    EXPECT_TRUE(ChillerLines().empty());
    EXPECT_LT(InitialTotal(), total_);
}

// A stored model past the kind's list (another office's master, a newer
// sample): the run leaves the unit out and names it, the other units priced.
TEST_F(StoredModelsTest, TheInitialCostNamesAStoredModelTheCatalogueDoesNotList)
{
    for (int32_t n = LoadResultRecords::NetuyouKikiFirst;; ++n) {
        NetuyouKikiRecord r = Read<NetuyouKikiRecord>("NETUYOU.WK1", n);
        if (r.NetugenSystemNo.Int() == 0) break;
        if (r.BunruiCode.Text().rfind("000100", 0) == 0) {
            r.KikakuNo.SetInt(8);
            Build().Write("NETUYOU.WK1", n, r);
        }
    }
    RunNotices notices;
    ASSERT_TRUE(RunInitial(notices));
    ASSERT_FALSE(notices.Empty());
    for (const RunNotices::Notice& n : notices.Items())
        EXPECT_EQ(std::make_tuple(n.Plan, n.System, n.Where, n.What),
                  std::make_tuple(1, 1, std::string("熱源機器"), std::string("空冷ヒートポンプチラー (一覧にない機種 No.8)")));
    EXPECT_TRUE(ChillerLines().empty());
    EXPECT_GT(InitialTotal(), 0);
}

}  // namespace
