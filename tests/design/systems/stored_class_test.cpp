// A project saved before the sample master moved its multi-split pairs from
// class 3 to class 5 (the five-storey office's plan 3 stores 3): what the
// open names, what yes and no do, and the heat-source window's model over it.
#include "base/VrkError.h"
#include "core/HeatSourceCatalogue.h"
#include "design/systems/StoredClassCheck.h"
#include "design/systems/SystemSenteiModel.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WorkFolderBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace {

class StoredClassTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        Build().FiveStoreyOfficeProject().Header("1111111");
    }
    std::map<std::string, std::string> Files() const { return vrktest::WorkFolderBytes(); }
    // The names of the files whose bytes differ from `before` (or that came or went).
    std::vector<std::string> Changed(const std::map<std::string, std::string>& before) const
    {
        return vrktest::ChangedWorkFiles(before, Files());
    }
    std::string Flags() const { return ReadFile(WorkPath("HEADER.WK$")).substr(190, 7); }
    int StoredClass(int plan) const
    {
        return Read<NetugenSystemRecord>("SYSTEM.WK" + std::to_string(plan), 1).NetugenSystemKubunID.Int();
    }
};

TEST_F(StoredClassTest, TheOpenNamesThePlanBothClassesAndWhatTheyMean)
{
    ASSERT_EQ(HeatSourceCatalogue().PairClass(6, 6), std::optional<int16_t>(5));
    const auto found = FindStoredClassDifferences();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Plan, 3);
    EXPECT_EQ(found[0].System, 1);
    EXPECT_EQ(found[0].PairName, "ビル用マルチ");
    EXPECT_EQ(found[0].Stored, 3);
    EXPECT_EQ(found[0].Catalogue, 5);

    const std::string q = StoredClassQuestion(found);
    for (const char* part : {"プラン3 メインシステム (ビル用マルチ): 物件 3、マスター 5",
                             "「イニシャルコスト計算」以降の結果 (配管・ドレン・イニシャルコストなど) は以前の区分で計算されます。",
                             "マスターの区分に合わせますか?", "いいえ: 物件は変更しません。計算結果は以前の区分のままです。"})
        EXPECT_NE(q.find(part), std::string::npos) << part;
    // Plans 1 and 2 store the catalogue's class 1 and are not named.
    EXPECT_EQ(q.find("プラン1"), std::string::npos);
    EXPECT_EQ(q.find("プラン2"), std::string::npos);

    // Once stored with today's class, nothing differs.
    NetugenSystemRecord r = Read<NetugenSystemRecord>("SYSTEM.WK3", 1);
    r.NetugenSystemKubunID.SetInt(5);
    Build().NetugenSystem(3, 1, r);
    EXPECT_TRUE(FindStoredClassDifferences().empty());
}

// The stage whose results the class governs: the capacity run reads the
// central-plant (1) and water-loop (6) classes, the initial cost every class.
TEST_F(StoredClassTest, TheStageToRunAgainFollowsWhatTheClassesGovern)
{
    const struct {
        int16_t stored, catalogue;
        int stage;
    } cases[] = {{3, 5, 5}, {5, 3, 5}, {2, 5, 5}, {1, 5, 4}, {5, 1, 4}, {5, 6, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(StageForClassChange({{3, 1, "x", c.stored, c.catalogue}}), c.stage) << c.stored << "→" << c.catalogue;
    EXPECT_EQ(StageForClassChange({{3, 1, "x", 3, 5}, {2, 1, "y", 1, 5}}), 4);
}

TEST_F(StoredClassTest, NoChangesNothingAndYesTakesTheClassKeepingEverySystemAndRoom)
{
    const auto before = Files();
    {
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("次の熱源システムの組合せ区分が、現在のマスターと異なります。", vb::vbNo);
        EXPECT_FALSE(AskStoredClassDifferences());
        ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
        EXPECT_EQ(prompts.ShownPrompts()[0].style, vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2);
        EXPECT_EQ(prompts.ShownPrompts()[0].title, "熱源システム");
    }
    EXPECT_TRUE(Changed(before).empty());
    EXPECT_EQ(StoredClass(3), 3);

    {
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("次の熱源システムの組合せ区分が", vb::vbYes)
            .AnswerMsgBox("組合せ区分をマスターに合わせました。\r\n「イニシャルコスト計算」から計算をやり直してください。",
                          vb::vbOK);
        EXPECT_TRUE(AskStoredClassDifferences());
    }
    // Only plan 3's heat-source record and the initial-cost flag change: every
    // system, outdoor-air unit and room assignment of the plan stays.
    const std::vector<std::string> changed = Changed(before);
    EXPECT_EQ(changed, (std::vector<std::string>{"HEADER.WK$", "SYSTEM.WK3"}));
    EXPECT_EQ(Flags(), "1111101");
    EXPECT_EQ(StoredClass(3), 5);
    std::string expected = before.at("SYSTEM.WK3");
    expected.replace(26, 2, " 5");
    EXPECT_EQ(ReadFile(WorkPath("SYSTEM.WK3")), expected);
    EXPECT_TRUE(FindStoredClassDifferences().empty());
}

// A master that cannot be read half-way (after the class is written) leaves
// every file as it was.
TEST_F(StoredClassTest, AFailedChangeLeavesTheProjectAsItWas)
{
    const auto found = FindStoredClassDifferences();
    ASSERT_EQ(found.size(), 1u);
    const auto before = Files();
    std::filesystem::remove(MasterPath());
    EXPECT_THROW(AdoptCatalogueClasses(found), VrkError);
    EXPECT_TRUE(Changed(before).empty());
}

TEST_F(StoredClassTest, TheWindowModelKeepsTheStoredClassUnlessThePairChanges)
{
    const auto before = Files();
    {
        SystemSenteiModel m;
        m.LoadPlans();
        EXPECT_FALSE(m.Edited());
        EXPECT_EQ(m.Work(3, 1).NetugenSystemKubunID, 3);
        m.DetectSystemChanges();
        m.SavePlans();
    }
    EXPECT_TRUE(Changed(before).empty());

    // An edit elsewhere in the plan saves it with the class it stored: the
    // systems and rooms made for the pair stay.
    {
        SystemSenteiModel m;
        m.LoadPlans();
        m.SetPosition(3, 3, {1, 1, 3});  // the outdoor units beside 5F instead of on the roof
        ASSERT_TRUE(m.PlanEdited(3));
        EXPECT_FALSE(m.PlanEdited(1));
        m.DetectSystemChanges();
        m.SavePlans();
    }
    EXPECT_EQ(StoredClass(3), 3);
    for (const char* name : {"KEITOU.WK3", "HEIMENZ1.WK$", "HEIMENZ3.WK3", "HEIMENZ4.WK3"})
        EXPECT_EQ(ReadFile(WorkPath(name)), before.at(name)) << name;
    EXPECT_EQ(RecordOf(WorkPath("SYSTEM.WK3"), 3, 50), before.at("SYSTEM.WK3").substr(100, 50));
    EXPECT_EQ(Read<NetugenSystemRecord>("SYSTEM.WK3", 1).Source[0].Secchi.SecchiFloorID.Int(), 3);
    // The move makes the heat load stale; the class is no change of the air-conditioning systems.
    EXPECT_EQ(Flags(), "1110111");

    // Another pair and back is the stored pair again.
    {
        SystemSenteiModel m;
        m.LoadPlans();
        m.ChooseCode(3, 1, 1);
        EXPECT_EQ(m.Work(3, 1).NetugenSystemKubunID, 1);
        m.ChooseCode(3, 1, 6);
        EXPECT_EQ(m.Work(3, 1).NetugenSystemKubunID, 3);
    }
}

}  // namespace
