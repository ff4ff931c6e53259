// The comparison grids' model: the item tree, the change rules, loading and
// saving on the cost project (plans 1 and 3) and on small item trees, and the
// system texts of the systems grid.
#include "cost/compare/HikakuKoumokuModel.h"
#include "cost/compare/HikakuSystemNames.h"

#include "core/modFileBukkenInit.h"
#include "core/records/CostResultRecords.h"
#include "core/records/SettingsRecords.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Model = HikakuKoumokuModel;
using Items = std::vector<std::string>;
constexpr int kPlans13 = 0b101;

// Two headings: A with sub-headings A1 (two entries) and A2 (one), B with B1 only.
std::vector<HikakuKoumokuItem> SmallTree()
{
    return {{"001000000", "A"},  {"001001000", "A1"}, {"001001001", "a1-x"}, {"001001002", "a1-y"},
            {"001002000", "A2"}, {"001002001", "a2-x"}, {"002000000", "B"},  {"002001000", "B1"},
            {"002001001", "b1-x"}};
}

SougouKoumokuRecord Headings(std::vector<std::array<const char*, 3>> groups)
{
    SougouKoumokuRecord r;
    ClearRecord(r);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        r.Koumoku[i].KoumokuName.SetText(groups[i][0]);
        r.Koumoku[i].SyousaiName[0].SetText(groups[i][1]);
        r.Koumoku[i].SyousaiName[1].SetText(groups[i][2]);
    }
    r.KoumokuFLG.SetText("1");
    return r;
}

// A plan's record with the entry and rating code of rows 1 and 2.
SougouPRecord Plan(const char* row1, const char* rating1, const char* row2 = "", const char* rating2 = " ")
{
    SougouPRecord r;
    ClearRecord(r);
    r.Seinou[0][0].Text.SetText(row1);
    r.Seinou[0][0].Hyouka.SetText(rating1);
    r.Seinou[1][0].Text.SetText(row2);
    r.Seinou[1][0].Hyouka.SetText(rating2);
    return r;
}

class HikakuKoumokuModelTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
    }
    // The small tree loaded with group A (A1, A2) and plans 1 and 3.
    static Model SmallModel(const SougouPRecord& plan1, const SougouPRecord& plan3)
    {
        Model m(SmallTree(), kPlans13);
        m.Load(Headings({{"A", "A1", "A2"}}), {&plan1, nullptr, &plan3});
        return m;
    }
};

TEST_F(HikakuKoumokuModelTest, ANewProjectShowsTheFirstFourHeadingsWithEmptyEntriesAndLockedRatings)
{
    Build().CostProject();
    InitNewBukken();
    Model m(Model::ReadItems(), kPlans13);
    m.LoadFiles();

    const char* headings[] = {"経済性", "省エネ性", "保守管理性", "快適性"};
    const char* subHeadings[] = {"イニシャルコスト", "ランニングコスト", "エネルギー消費量", "ＣＯ２排出量",
                                 "保守点検の容易さ", "運転操作性",     "温湿度制御性",     "騒音・振動"};
    for (int r = 1; r <= Model::Rows; ++r) {
        EXPECT_EQ(m.At(1, r).Text, r % 2 ? headings[r / 2] : "") << r;
        EXPECT_EQ(m.At(1, r).Locked, r % 2 == 0) << r;
        EXPECT_EQ(m.At(2, r).Text, subHeadings[r - 1]) << r;
        EXPECT_EQ(m.At(2, r).Selected, (r - 1) % 2) << r;
        for (int p = 1; p <= 3; ++p) {
            EXPECT_EQ(m.At(2 * p + 1, r).Text, "") << r << "/" << p;
            EXPECT_EQ(m.At(2 * p + 1, r).Locked, p == 2) << r << "/" << p;
            EXPECT_TRUE(m.At(2 * p + 2, r).Locked) << r << "/" << p;
            EXPECT_EQ(m.At(2 * p + 2, r).Selected, -1);
        }
    }
    EXPECT_EQ(m.At(1, 1).List, (Items{"経済性", "省エネ性", "保守管理性", "快適性", "信頼性", "スペース"}));
    EXPECT_EQ(m.HeadingPaths().front(), "001000000");
    EXPECT_EQ(m.At(2, 1).List, (Items{"イニシャルコスト", "ランニングコスト"}));
    EXPECT_EQ(m.At(Model::kPathCol, 2).Text, "001001000\t001002000\t");
    EXPECT_EQ(m.At(3, 1).List, (Items{"他案より安価", "標準的", "他案より高価"}));
    EXPECT_EQ(m.At(7, 1).List, m.At(3, 1).List);
    EXPECT_EQ(m.At(4, 1).List, (Items{"△", "○", "◎"}));

    // The figures row by row: 250,000,000 yen initial, machine room 350 m².
    EXPECT_EQ(m.Figure(1, 1), "    250,000 千円   ");
    EXPECT_EQ(m.Figure(4, 1), "        350 ㎡     ");
    EXPECT_EQ(m.Figure(4, 3), "        280 ㎡     ");
    EXPECT_EQ(m.Figure(1, 2), "");
    EXPECT_FALSE(m.PlanOpen(2));
    EXPECT_EQ(Model::OverallEntries()[1], "            ○");
}

TEST_F(HikakuKoumokuModelTest, FiguresAreWholeThousandsRightAlignedBeforeTheirUnits)
{
    SougouPRecord r;
    ClearRecord(r);
    r.ShokiHiyou.SetNumber(123456789);
    r.EnergyHi.SetNumber(499);
    r.NenkanGoukei.SetNumber(1500);
    r.SecchiMenseki.SetNumber(12.5);
    const auto figures = Model::FigureTexts(r);
    EXPECT_EQ(figures[0], "    123,457 千円   ");
    EXPECT_EQ(figures[1], "          0 千円/年");
    EXPECT_EQ(figures[2], "          2 千円/年");
    EXPECT_EQ(figures[3], "         13 ㎡     ");
}

TEST_F(HikakuKoumokuModelTest, ANewHeadingBringsItsSubHeadingsAndClearsTheEntriesOfBothRows)
{
    Model m = SmallModel(Plan("a1-x", "2", "a2-x", "3"), Plan("自由記入", "1"));
    ASSERT_EQ(m.At(3, 1).Text, "a1-x");
    ASSERT_EQ(m.At(4, 1).Selected, 1);
    ASSERT_FALSE(m.At(4, 1).Locked);
    ASSERT_EQ(m.At(7, 1).Text, "自由記入") << "a text in no list is kept";
    ASSERT_EQ(m.At(7, 1).Selected, -1);
    ASSERT_EQ(m.At(8, 1).Selected, 0);

    // B has one sub-heading: row 1 takes it and loses its entries; row 2's
    // sub-heading and entry lists empty while its entries stay.
    m.Choose(1, 1, 1);
    EXPECT_EQ(m.At(1, 1).Text, "B");
    EXPECT_EQ(m.At(2, 1).Text, "B1");
    EXPECT_EQ(m.At(2, 2).Text, "");
    EXPECT_EQ(m.At(2, 2).List, Items{"B1"});
    EXPECT_EQ(m.At(3, 1).List, Items{"b1-x"});
    EXPECT_TRUE(m.At(3, 2).List.empty());
    for (int c : {3, 7}) {
        EXPECT_EQ(m.At(c, 1).Text, "") << c;
        EXPECT_TRUE(m.At(c + 1, 1).Locked) << c;
        EXPECT_EQ(m.At(c + 1, 1).Selected, -1) << c;
    }
    EXPECT_EQ(m.At(3, 2).Text, "a2-x");
    EXPECT_EQ(m.At(4, 2).Selected, 2);

    // Back to A: both rows get its sub-headings and lose every entry.
    m.Type(3, 1, "typed");
    m.Choose(1, 1, 0);
    EXPECT_EQ(m.At(2, 1).Text, "A1");
    EXPECT_EQ(m.At(2, 2).Text, "A2");
    EXPECT_EQ(m.At(3, 2).List, Items{"a2-x"});
    for (int r : {1, 2})
        for (int c : {3, 7}) {
            EXPECT_EQ(m.At(c, r).Text, "") << r << "/" << c;
            EXPECT_TRUE(m.At(c + 1, r).Locked) << r << "/" << c;
        }
    // Plan 2's column is never touched.
    EXPECT_TRUE(m.At(5, 1).Locked);
}

TEST_F(HikakuKoumokuModelTest, ASubHeadingClearsItsRowAndARatingNeedsAnEntry)
{
    Model m = SmallModel(Plan("a1-x", "2", "a2-x", "3"), Plan("a1-y", "1", "a2-x", "1"));
    m.Choose(2, 1, 1);  // A2 in row 1
    EXPECT_EQ(m.At(3, 1).List, Items{"a2-x"});
    EXPECT_EQ(m.At(3, 1).Text, "");
    EXPECT_EQ(m.At(7, 1).Text, "");
    EXPECT_TRUE(m.At(4, 1).Locked);
    EXPECT_EQ(m.At(3, 2).Text, "a2-x") << "the other row keeps its entries";

    // A rating is taken only beside an entry; emptying the entry drops it.
    m.Choose(4, 1, 2);
    EXPECT_EQ(m.At(4, 1).Selected, -1);
    m.Choose(3, 1, 0);
    EXPECT_FALSE(m.At(4, 1).Locked);
    m.Choose(4, 1, 2);
    EXPECT_EQ(m.At(4, 1).Text, "◎");
    m.Type(3, 1, "   ");
    EXPECT_TRUE(m.At(4, 1).Locked);
    EXPECT_EQ(m.At(4, 1).Selected, -1);
    EXPECT_EQ(m.PlanRecord(1, Plan("a1-x", "2")).Seinou[0][0].Hyouka.Text(), "0");

    // A sub-heading cleared by hand selects nothing: the lists empty, entries stay.
    m.Choose(2, 2, -1);
    EXPECT_TRUE(m.At(3, 2).List.empty());
    EXPECT_EQ(m.At(3, 2).Text, "a2-x");
    // A stored sub-heading no longer in the master stays as text without lists.
    Model gone(SmallTree(), kPlans13);
    const SougouPRecord plan = Plan("", " ");
    gone.Load(Headings({{"A", "古い項目", "A2"}, {"消えた", "B1", ""}}), {&plan, nullptr, &plan});
    EXPECT_EQ(gone.At(2, 1).Text, "古い項目");
    EXPECT_TRUE(gone.At(3, 1).List.empty());
    EXPECT_EQ(gone.At(1, 3).Text, "消えた");
    EXPECT_TRUE(gone.At(2, 3).List.empty());
    EXPECT_EQ(gone.At(2, 3).Text, "B1");
}

TEST_F(HikakuKoumokuModelTest, TextsAreCutToTheirColumnsBytes)
{
    Model m = SmallModel(Plan("", " "), Plan("", " "));
    struct Case {
        int col;
        std::string typed, kept;
    } cases[] = {
        {3, std::string(40, 'x'), std::string(38, 'x')},
        // Bytes 37 and 38 hold a whole character; byte 38 starting one makes a space.
        {3, std::string(36, 'x') + "あい", std::string(36, 'x') + "あ"},
        {3, std::string(37, 'x') + "あい", std::string(37, 'x') + " "},
        {7, "全角文字で二十文字を越える長い記入欄のテキスト", "全角文字で二十文字を越える長い記入欄の"},
    };
    for (const Case& c : cases) {
        m.Type(c.col, 1, c.typed);
        EXPECT_EQ(m.At(c.col, 1).Text, c.kept) << c.typed;
    }
    // A heading or sub-heading from a list is cut likewise.
    Model longNames({{"001000000", "とても長い見出し"}, {"001001000", "二十バイトを越える細目の名前"}}, 1);
    const SougouPRecord plan = Plan("", " ");
    longNames.Load(Headings({}), {&plan, nullptr, nullptr});
    longNames.Choose(1, 1, 0);
    EXPECT_EQ(longNames.At(1, 1).Text, "とても長い");
    EXPECT_EQ(longNames.At(2, 1).Text, "二十バイトを越える細");
    EXPECT_EQ(longNames.At(2, 1).Selected, 0) << "a cut choice stays chosen";
}

TEST_F(HikakuKoumokuModelTest, RatingCodesReadAndWrite)
{
    const struct {
        const char* stored;
        int position;
        const char* written;
    } cases[] = {{"1", 0, "1"}, {"2", 1, "2"}, {"3", 2, "3"}, {"0", -1, "0"}, {" ", -1, " "}, {"7", -1, "7"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Model::RatingPosition(c.stored), c.position) << c.stored;
        Model m = SmallModel(Plan("a1-x", c.stored), Plan("", " "));
        EXPECT_EQ(m.At(4, 1).Selected, c.position) << c.stored;
        EXPECT_EQ(m.At(4, 1).Text, c.position < 0 ? "" : Model::RatingEntries()[std::size_t(c.position)]);
        // An unchanged rating keeps its stored byte; "0" and a blank both mean none.
        EXPECT_EQ(m.PlanRecord(1, Plan("a1-x", c.stored)).Seinou[0][0].Hyouka.Text(), c.written) << c.stored;
    }
    EXPECT_EQ(Model::RatingCode(-1), "0");
    EXPECT_EQ(Model::RatingCode(2), "3");
}

TEST_F(HikakuKoumokuModelTest, TheSaveWritesHeadingsEntriesAndRatingsInPlaceAndOnlyWhatChanged)
{
    Build().CostProject();
    InitNewBukken();
    const std::string sougou = WorkPath("SOUGOU.WK$"), plan1 = WorkPath("SOUGOUP.WK1"), plan3 = WorkPath("SOUGOUP.WK3");
    const auto times = [&] {
        return std::vector{std::filesystem::last_write_time(sougou), std::filesystem::last_write_time(plan1),
                           std::filesystem::last_write_time(plan3)};
    };
    const std::vector before = times();
    const std::string sougouBytes = ReadFile(sougou), plan1Bytes = ReadFile(plan1), plan3Bytes = ReadFile(plan3);
    std::filesystem::last_write_time(sougou, before[0] - std::chrono::hours(1));
    std::filesystem::last_write_time(plan1, before[1] - std::chrono::hours(1));
    std::filesystem::last_write_time(plan3, before[2] - std::chrono::hours(1));
    const std::vector old = times();
    {
        Model m(Model::ReadItems(), kPlans13);
        m.LoadFiles();
        m.Save();
    }
    EXPECT_EQ(times(), old) << "an unchanged close rewrites nothing";
    EXPECT_EQ(ReadFile(plan1), plan1Bytes);
    EXPECT_FALSE(std::filesystem::exists(WorkPath("SOUGOUP.WK2")));

    Model m(Model::ReadItems(), kPlans13);
    m.LoadFiles();
    m.Choose(1, 7, 4);      // group 3: 信頼性 with 故障時の対応, 機器の耐用年数
    m.Choose(3, 7, 0);      // plan 1, row 7
    m.Choose(4, 7, 2);      // ◎
    m.Type(7, 2, "ガス料金の契約種別による");  // plan 3, row 2 (sub-row 1 of group 0)
    m.Choose(8, 2, 0);
    m.ChooseOverall(3, 1);
    m.Save();
    EXPECT_FALSE(std::filesystem::exists(WorkPath("SOUGOUP.WK2")));

    std::string expected = sougouBytes;
    expected.replace(150, 50, cp932::ToSjis("信頼性    故障時の対応        機器の耐用年数      "));
    EXPECT_EQ(ReadFile(sougou), expected);
    EXPECT_EQ(ReadFile(sougou).substr(200, 10), sougouBytes.substr(200, 10)) << "the flag and filler are kept";

    expected = plan1Bytes;
    expected.replace(39 * 3, 39, cp932::ToSjis("複数台でバックアップ可能") + std::string(38 - 24, ' ') + "3");
    EXPECT_EQ(ReadFile(plan1), expected);
    expected = plan3Bytes;
    const std::string entry = cp932::ToSjis("ガス料金の契約種別による");
    expected.replace(39 * 4, 39, entry + std::string(38 - entry.size(), ' ') + "1");
    expected.replace(312, 1, "2");
    EXPECT_EQ(ReadFile(plan3), expected);
}

TEST_F(HikakuKoumokuModelTest, AnExistingPlanWithoutItsCostFileIsBlankLockedAndNeverWritten)
{
    Build().CostProject();
    InitNewBukken();
    std::filesystem::remove(WorkPath("SOUGOUP.WK3"));
    Model m(Model::ReadItems(), kPlans13);
    m.LoadFiles();
    EXPECT_FALSE(m.PlanOpen(3));
    EXPECT_TRUE(m.At(7, 1).Locked);
    EXPECT_EQ(m.Figure(1, 3), "");
    EXPECT_EQ(m.Figure(1, 1), "    250,000 千円   ");
    m.Choose(1, 1, 1);
    m.Save();
    EXPECT_FALSE(std::filesystem::exists(WorkPath("SOUGOUP.WK3")));
}

// A project an earlier release made never had comparison headings: the
// headings a new project gets from the master are offered; taken, the first
// save makes the file with them, as a new project's holds them.
TEST_F(HikakuKoumokuModelTest, WithoutTheHeadingsFileANewProjectsHeadingsAreOfferedAndTheSaveMakesTheFile)
{
    Build().CostProject();
    const std::string sougou = WorkPath("SOUGOU.WK$");
    std::filesystem::remove(sougou);
    Model m(Model::ReadItems(), kPlans13);
    m.LoadFiles();
    EXPECT_TRUE(m.HeadingsMissing());
    EXPECT_EQ(m.HeadingsNotice(), "");
    // Not taken, they stay blank and nothing is written.
    EXPECT_EQ(m.At(1, 1).Text, "");
    m.Save();
    EXPECT_FALSE(std::filesystem::exists(sougou));
    m.OfferMasterHeadings();
    EXPECT_TRUE(m.HeadingsOffered());
    // The sample master's first four headings and their first two sub-headings.
    const char* const headings[4][3] = {{"経済性", "イニシャルコスト", "ランニングコスト"},
                                        {"省エネ性", "エネルギー消費量", "ＣＯ２排出量"},
                                        {"保守管理性", "保守点検の容易さ", "運転操作性"},
                                        {"快適性", "温湿度制御性", "騒音・振動"}};
    for (int g = 0; g < 4; ++g) {
        EXPECT_EQ(m.At(1, 2 * g + 1).Text, headings[g][0]);
        EXPECT_EQ(m.At(2, 2 * g + 1).Text, headings[g][1]);
        EXPECT_EQ(m.At(2, 2 * g + 2).Text, headings[g][2]);
    }
    m.Save();
    const std::string bytes = ReadFile(sougou);
    ASSERT_EQ(bytes.size(), 210u);
    EXPECT_EQ(bytes.substr(0, 50), cp932::ToSjis("経済性    イニシャルコスト    ランニングコスト    "));
    EXPECT_EQ(bytes[200], '1');  // the project's own headings
    // The same bytes a new project is made with.
    std::filesystem::remove(sougou);
    InitNewBukken();
    EXPECT_EQ(ReadFile(sougou), bytes);
    // Made, they are read as the project's own: nothing offered again.
    Model again(Model::ReadItems(), kPlans13);
    again.LoadFiles();
    EXPECT_FALSE(again.HeadingsMissing());
    EXPECT_EQ(again.At(1, 1).Text, "経済性");
}

TEST_F(HikakuKoumokuModelTest, SystemTextsNameTheHeatSourcesAndJoinTheUnitGroups)
{
    ScriptedPrompts prompts;
    Build().CostProject();
    HikakuSystemTexts texts = ReadHikakuSystemTexts(kPlans13);
    EXPECT_EQ(texts[0], (std::array<std::string, 6>{"空冷ヒートポンプチラー", "空冷ヒートポンプチラー", "空調機＋ファンコイル",
                                                    "ビル用マルチ", "ビル用マルチ", "空調機＋マルチ室内機"}));
    EXPECT_EQ(texts[1], (std::array<std::string, 6>{}));

    // A distributed unit alone has no "＋"; an unknown source or group adds nothing.
    KuucyouSystemRecord fanCoil;
    fanCoil.BunsankiCode.SetText("020201");
    Build().KuucyouSystem(3, 1, fanCoil);
    KuucyouSystemRecord unknown;
    unknown.KuucyoukiCode.SetText("9900");
    unknown.BunsankiCode.SetText("0205");
    Build().KuucyouSystem(3, 2, unknown);
    NetugenSystemRecord sub = Read<NetugenSystemRecord>("SYSTEM.WK3", 2);
    sub.Source[1].NetugenSystemID.SetInt(99);
    Build().NetugenSystem(3, 2, sub);
    texts = ReadHikakuSystemTexts(0b100);
    EXPECT_EQ(texts[2][2], "ファンコイル");
    EXPECT_EQ(texts[2][3], "ビル用マルチ");
    EXPECT_EQ(texts[2][4], "");
    EXPECT_EQ(texts[2][5], "マルチ室内機");

    // An undefined main system hides the sub system as well.
    NetugenSystemRecord main = Read<NetugenSystemRecord>("SYSTEM.WK3", 1);
    main.NetugenSystemKubunID.SetText("");
    Build().NetugenSystem(3, 1, main);
    EXPECT_EQ(ReadHikakuSystemTexts(0b100)[2], (std::array<std::string, 6>{}));
    EXPECT_TRUE(prompts.ShownPrompts().empty());
}

}  // namespace
