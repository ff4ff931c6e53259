// The comparison table page on the builder's cost project (plans 1 and 3)
// with the sample master's comparison items: its golden grids in amount and
// percent form and its recording with a diagram, the percentages and
// amounts, the rating marks, the remarks layout, the fitting of diagrams and
// the system lines read from the master.
#include "tests/reports/pages/PagesFixture.h"

#include "base/ByteLength.h"
#include "core/modFileBukken.h"
#include "core/records/SystemRecords.h"
#include "platform/ScriptedMessages.h"
#include "reports/engine/modPrinter.h"
#include "reports/pages/PageKinds.h"
#include "reports/pages/PlanPages.h"
#include "reports/pages/clsPrintSougouHikakuHyou.h"
#include "tests/support/NoteItemsWhole.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>

namespace {

// A picture of the size, every pixel white.
std::shared_ptr<const ReportImage> Picture(int w, int h)
{
    auto image = std::make_shared<ReportImage>();
    image->Width = w;
    image->Height = h;
    image->Argb.assign(std::size_t(w) * std::size_t(h), 0xFFFFFFFFu);
    return image;
}

// The text at byte column `col` (from 1) of a template row, `bytes` bytes long.
std::string At(const std::vector<std::string>& rows, int row, long col, long bytes)
{
    return cp932::FromSjis(cp932::ToSjis(rows[std::size_t(row - 1)]).substr(std::size_t(col - 1), std::size_t(bytes)));
}

class ComparisonTableTest : public pagestest::PagesTest {
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        UseSampleMaster();
        Build().CostProject().Stages("1111111");  // its runs done, as they leave it
        Build().BukkenName("テスト物件 本社ビル新築工事");
        UpdateHeader([](BukkenHeaderRecord& h) {
            h.PlanName[0].SetText("標準案");
            h.PlanName[1].SetText("比較案");
            h.PlanName[2].SetText("全電化案");
        });
        Build().ComparisonItems({{{"経済性", "イニシャルコスト", "ランニングコスト"},
                                  {"省エネ性", "エネルギー消費量", "ＣＯ２排出量"},
                                  {"保守管理性", "保守点検の容易さ", "運転操作性"},
                                  {"快適性", "温湿度制御性", "騒音・振動"}}});
        Build()
            .ComparisonEntry(1, 0, 0, "標準的", "2")
            .ComparisonEntry(1, 0, 1, "他案より安価", "3")
            .ComparisonEntry(1, 1, 0, "少ない", "3")
            .ComparisonEntry(1, 3, 1, "室内への影響なし", "1")
            .ComparisonEntry(3, 0, 0, "他案より安価", "3")
            .ComparisonEntry(3, 0, 1, "他案より高価", "1")
            .ComparisonEntry(3, 2, 0, "容易", " ");
        Build().EditSougouP(1, [](SougouPRecord& r) { r.SougouHyouka.SetText("3"); });
        Build().EditSougouP(3, [](SougouPRecord& r) { r.SougouHyouka.SetText("2"); });
        choices_ = pagestest::FixedDate();
    }
    void TearDown() override
    {
        clsPrintSougouHikakuHyou::SetDiagramSource({});
        PagesTest::TearDown();
    }

    // The figures the table prints; the rest of the annual total as upkeep,
    // so that the totals still add up as the run writes them.
    void Costs(int plan, double initial, double energy, double total)
    {
        Build().EditSougouP(plan, [&](SougouPRecord& r) {
            r.ShokiHiyou.SetNumber(initial);
            r.EnergyHi.SetNumber(energy);
            r.NenkanGoukei.SetNumber(total);
            r.ShihonHi.SetNumber(0);
            r.IjiKanriHi.SetNumber(total - energy);
        });
    }

    PrintChoices choices_;
};

TEST_F(ComparisonTableTest, AmountAndPercentFormsAgainstTheirGoldenGridsAndThePrintedRecording)
{
    pagestest::ExpectGoldenGrid("comparison_table.txt", clsPrintSougouHikakuHyou::Template(choices_));
    PrintChoices percent = choices_;
    percent.Percent = true;
    pagestest::ExpectGoldenGrid("comparison_table_percent.txt", clsPrintSougouHikakuHyou::Template(percent));

    // Plan 1 with the standard diagram's size, plan 3 with a wide picture of its own.
    std::vector<int> asked;
    clsPrintSougouHikakuHyou::SetDiagramSource([&asked](int plan) {
        asked.push_back(plan);
        return plan == 1 ? Picture(390, 330) : Picture(800, 200);
    });
    std::unique_ptr<ReportPage> page = CreatePageKind(2);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Title(), "総合比較表");
    ASSERT_TRUE(Print(*page, choices_));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(asked, (std::vector<int>{1, 3}));
    pagestest::ExpectGoldenRecording("comparison_table_recording.txt", pages);
    KeepProject("comparison");
}

TEST_F(ComparisonTableTest, PercentFormTakesTheFirstCompletePlanAsTheBaseAndNamesIt)
{
    const struct {
        double plan1, plan3;
        const char *text1, *text3;
    } cases[] = {
        {1000, 1000, "100 ％", "100 ％"},          // equal costs
        {1000, 1999, "100 ％", "199 ％"},          // 1.999 × the base
        {115, 100, "100 ％", " 86 ％"},            // plan 1 is the base though plan 3 is cheaper
        {1000, 1150, "100 ％", "115 ％"},          // no float error
        {1000, 10500, "100 ％", "<<< ％"},         // 10.5 ×: too wide, the page goes on
        {1000, 400000, "100 ％", "<<< ％"},        // 400 ×: beyond 16 bits
        {0, 5000, "", ""},                         // a zero base leaves the row empty
    };
    PrintChoices percent = choices_;
    percent.Percent = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plan3);
        Costs(1, c.plan1, 2 * c.plan1, 3 * c.plan1);
        Costs(3, c.plan3, 2 * c.plan3, 3 * c.plan3);
        const std::vector<std::string> rows = clsPrintSougouHikakuHyou::Template(percent);
        for (int row : {62, 64, 66}) {
            EXPECT_EQ(Trim(At(rows, row, 43, 44)), c.text1) << row;
            EXPECT_EQ(Trim(At(rows, row, 89, 44)), "") << "plan 2 does not exist";
            EXPECT_EQ(Trim(At(rows, row, 135, 44)), Trim(c.text3)) << row;
        }
        if (*c.text1) {
            EXPECT_EQ(At(rows, 62, 46 + 18, 6), c.text1) << "at 46p + 18";
            EXPECT_EQ(At(rows, 62, 46 * 3 + 18, 6), c.text3);
        }
        // Named beside its name, where an incomplete plan's mark would stand.
        EXPECT_EQ(At(rows, 8, 46 + 24, 8), "(％基準)");
        EXPECT_EQ(Trim(At(rows, 8, 46 * 3 + 24, 8)), "");
        EXPECT_EQ(Trim(At(rows, 68, 43, 44)), "350 ㎡") << "the machine room stays in m²";
    }
}

// Each existing plan in turn priced without a unit (its chiller chosen as
// none): the base is the first plan that is complete, named beside its
// name, and the incomplete plan's figures carry its mark; with every plan
// incomplete no percentage is printed and the cells say there is no base.
TEST_F(ComparisonTableTest, AnIncompletePlanIsNeverTheBaseOfThePercentages)
{
    Costs(1, 1000, 2000, 3000);
    Costs(3, 1360, 7480, 8880);
    PrintChoices percent = choices_;
    percent.Percent = true;
    const vrktest::EquipmentRow none{.code = "000100", .kubun = 3, .kikaku = "  ", .suuryou = "     ", .cool = 50000};
    std::map<int, std::optional<std::string>> stored;
    for (int plan : {1, 3})
        if (std::filesystem::exists(WorkPath("NETUYOU.WK" + std::to_string(plan))))
            stored[plan] = ReadFile(WorkPath("NETUYOU.WK" + std::to_string(plan)));
    const struct {
        std::vector<int> incomplete;
        int base;
        // Plan 1's and plan 3's cells of the three rows.
        std::array<const char*, 3> plan1, plan3;
    } cases[] = {
        {{}, 1, {"100 ％", "100 ％", "100 ％"}, {"136 ％", "374 ％", "296 ％"}},
        {{3}, 1, {"100 ％", "100 ％", "100 ％"}, {"136 ％ (不完全)", "374 ％ (不完全)", "296 ％ (不完全)"}},
        {{1}, 3, {" 73 ％ (不完全)", " 26 ％ (不完全)", " 33 ％ (不完全)"}, {"100 ％", "100 ％", "100 ％"}},
        {{1, 3},
         0,
         {"基準なし (不完全)", "基準なし (不完全)", "基準なし (不完全)"},
         {"基準なし (不完全)", "基準なし (不完全)", "基準なし (不完全)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.incomplete));
        for (int plan : {1, 3}) {
            const std::string path = WorkPath("NETUYOU.WK" + std::to_string(plan));
            if (stored[plan])
                WriteFile(path, *stored[plan]);
            else
                std::filesystem::remove(path);
        }
        for (int plan : c.incomplete) Build().NetuyouRows(plan, {none});
        const std::vector<std::string> rows = clsPrintSougouHikakuHyou::Template(percent);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(At(rows, 62 + 2 * i, 46 + 18, GetByteLength(c.plan1[std::size_t(i)])), c.plan1[std::size_t(i)]);
            EXPECT_EQ(At(rows, 62 + 2 * i, 46 * 3 + 18, GetByteLength(c.plan3[std::size_t(i)])),
                      c.plan3[std::size_t(i)]);
        }
        for (int plan : {1, 3}) {
            const bool incomplete = std::find(c.incomplete.begin(), c.incomplete.end(), plan) != c.incomplete.end();
            EXPECT_EQ(At(rows, 8, 46L * plan + 24, 8), incomplete ? "(不完全)" : plan == c.base ? "(％基準)" : "        ")
                << plan;
        }
    }
}

TEST_F(ComparisonTableTest, AmountFormPrintsThousandsOfYen)
{
    Costs(1, 12345678, 1499, 123456789012);
    Costs(3, 0, 0, 500);
    const std::vector<std::string> rows = clsPrintSougouHikakuHyou::Template(choices_);
    EXPECT_EQ(At(rows, 62, 54, 13 + 5), "       12,346 千円");
    EXPECT_EQ(At(rows, 64, 54, 13 + 8), "            1 千円/年");
    EXPECT_EQ(At(rows, 66, 54, 13 + 8), "  123,456,789 千円/年");
    EXPECT_EQ(At(rows, 62, 146, 13), "            0");
    EXPECT_EQ(At(rows, 66, 146, 13), "            1") << "500 yen round to 1 thousand";
    EXPECT_EQ(At(rows, 68, 54, 13 + 3), "          350 ㎡") << "not divided";
}

TEST_F(ComparisonTableTest, RatingsOneToThreeAreMarksAndAnythingElseIsNothing)
{
    const struct {
        const char* field;
        const char* mark;
    } cases[] = {{"1", "△"}, {"2", "○"}, {"3", "◎"}, {"0", ""}, {" ", ""}, {"", ""},
                 {"4", ""},  {"7", ""},  {"9", ""},  {"-", ""}};
    for (const auto& c : cases) EXPECT_EQ(clsPrintSougouHikakuHyou::RatingMark(c.field), c.mark) << c.field;

    // Their places: item k, detail row g at row 46 + 4k + 2g, column 46p - 2;
    // the overall rating at row 78, column 46p + 19.
    const std::vector<std::string> rows = clsPrintSougouHikakuHyou::Template(choices_);
    EXPECT_EQ(At(rows, 46, 44, 2), "○");
    EXPECT_EQ(At(rows, 48, 44, 2), "◎");
    EXPECT_EQ(At(rows, 48, 49, 12), "他案より安価");
    EXPECT_EQ(At(rows, 60, 44, 2), "△");
    EXPECT_EQ(At(rows, 46, 136, 2), "◎");
    EXPECT_EQ(At(rows, 54, 136, 2), "  ") << "a blank rating";
    EXPECT_EQ(At(rows, 78, 65, 2), "◎");
    EXPECT_EQ(At(rows, 78, 157, 2), "○");
    EXPECT_EQ(At(rows, 47, 9, 10), "経済性    ");
    EXPECT_EQ(At(rows, 56, 21, 20), "運転操作性          ");
}

TEST_F(ComparisonTableTest, RemarksFillSixLinesOf44BytesWithoutSplittingACharacter)
{
    const std::string a44(44, 'a');
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> lines;  // rows 70 to 75 of plan 2's column, right-trimmed
    } cases[] = {
        {"seven lines", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7", {"1", "2", "3", "4", "5", "6"}},
        {"45 half-width", a44 + "b", {a44, "b", "", "", "", ""}},
        {"full-width at byte 44", std::string(43, 'a') + "漢字", {std::string(43, 'a'), "漢字", "", "", "", ""}},
        {"full-width at byte 43", std::string(42, 'a') + "漢字", {std::string(42, 'a') + "漢", "字", "", "", "", ""}},
        {"tab", "a\tb", {"a b", "", "", "", "", ""}},
        {"empty", "", {"", "", "", "", "", ""}},
        {"wrap then break", a44 + "\r\nc", {a44, "", "c", "", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> rows = reporttemplate::Blank(80);
        clsPrintSougouHikakuHyou::SetMemoText(rows, 69, 2, 44, 6, cp932::ToSjis(c.text));
        for (int k = 0; k < 6; ++k) EXPECT_EQ(RTrim(At(rows, 70 + k, 89, 44)), c.lines[std::size_t(k)]) << k + 1;
        EXPECT_EQ(Trim(At(rows, 76, 1, 180)), "");
        EXPECT_EQ(Trim(At(rows, 70, 1, 88)), "") << "nothing left of the column";
    }
}

TEST_F(ComparisonTableTest, ADiagramKeepsItsAspectAndIsCentredInRows16To44)
{
    modPrinter::SetPageGrid(80, 180, 0, 0);
    ASSERT_TRUE(modPrinter::SetupPrintPage("印刷"));
    const modPrinter::GridMetrics& g = modPrinter::Grid();
    const double left = g.GridLeft + 42.0 * g.ColWidth, top = g.GridTop + 15.0 * g.RowHeight;
    const double right = left + 44.0 * g.ColWidth, bottom = top + 29.0 * g.RowHeight;
    const struct {
        int w, h;
        bool fullWidth;
    } cases[] = {{390, 330, true}, {800, 200, true}, {100, 1000, false}, {20, 20, true}, {5000, 4000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        clsPrintSougouHikakuHyou::Placement p;
        ASSERT_TRUE(clsPrintSougouHikakuHyou::FitPicture(c.w, c.h, 16, 43, 29, 44, p));
        const double px = kTwipsPerPrinterPixel;
        // Whole printer pixels, inside the cells to a pixel.
        for (double v : {p.X1, p.Y1, p.X2, p.Y2}) EXPECT_NEAR(v / px, std::round(v / px), 1e-9);
        EXPECT_GE(p.X1, left - px);
        EXPECT_LE(p.X2, right + px);
        EXPECT_GE(p.Y1, top - px);
        EXPECT_LE(p.Y2, bottom + px);
        EXPECT_NEAR((p.X2 - p.X1) / (p.Y2 - p.Y1), double(c.w) / c.h, 0.01 * c.w / c.h);
        if (c.fullWidth) {
            EXPECT_NEAR(p.X2 - p.X1, right - left, 2 * px);
            EXPECT_NEAR(p.Y1 - top, bottom - p.Y2, 2 * px);
        } else {
            EXPECT_NEAR(p.Y2 - p.Y1, bottom - top, 2 * px);
            EXPECT_NEAR(p.X1 - left, right - p.X2, 2 * px);
        }
    }
    clsPrintSougouHikakuHyou::Placement none;
    EXPECT_FALSE(clsPrintSougouHikakuHyou::FitPicture(0, 330, 16, 43, 29, 44, none)) << "a picture of no size";
    EXPECT_FALSE(clsPrintSougouHikakuHyou::FitPicture(390, 0, 16, 43, 29, 44, none));
}

TEST_F(ComparisonTableTest, SystemLinesNameTheSourcesAndUnitsAsTheMasterHoldsThem)
{
    // Plan 1: main chiller both ways, sub a multi system used alone; plan 3's
    // heating source unknown and its sub used together with the main.
    NetugenSystemRecord n3 = vrktest::ProjectBuilder::Read<NetugenSystemRecord>("SYSTEM.WK3", 1);
    n3.Source[1].NetugenSystemID.SetInt(9);
    Build().NetugenSystem(3, SystemRecords::NetugenMain, n3);
    NetugenSystemRecord sub3 = vrktest::ProjectBuilder::Read<NetugenSystemRecord>("SYSTEM.WK3", 2);
    sub3.Source[1].NetugenSystemID.SetInt(4);
    sub3.SubRiyouKeitai.SetInt(1);
    Build().NetugenSystem(3, SystemRecords::NetugenSub, sub3);
    // The outdoor-air unit's family row gone: its code is found with "00"; a code found by neither is left out.
    Sql("DELETE FROM BuzaiBunrui WHERE BunruiCode = '0201'");
    KuucyouSystemRecord k3 = vrktest::ProjectBuilder::Read<KuucyouSystemRecord>("SYSTEM.WK3", 4);
    k3.BunsankiCode.SetText("099999");
    Build().KuucyouSystem(3, 2, k3);

    const std::vector<std::string> rows = clsPrintSougouHikakuHyou::Template(choices_);
    EXPECT_EQ(RTrim(At(rows, 10, 43, 44)), "メイン：空冷ヒートポンプチラー");
    EXPECT_EQ(RTrim(At(rows, 11, 43, 44)), "        空調機＋ファンコイル＋外調機");
    EXPECT_EQ(RTrim(At(rows, 13, 43, 44)), "サブ  ：ビル用マルチ");
    EXPECT_EQ(RTrim(At(rows, 14, 43, 44)), "        空調機＋マルチ室内機＋外調機＋大型全") << "cut to 44 bytes";
    EXPECT_EQ(RTrim(At(rows, 10, 135, 44)), "メイン：空冷ヒートポンプチラー") << "no ＋ for an unknown source";
    EXPECT_EQ(RTrim(At(rows, 13, 135, 44)), "サブ  ：ビル用マルチ＋蒸気ボイラ");
    EXPECT_EQ(RTrim(At(rows, 14, 135, 44)), "(併用)  空調機＋外調機＋大型全熱交");
    for (int row = 10; row <= 44; ++row)
        if (row != 15 && row != 30) {
            EXPECT_EQ(Trim(At(rows, row, 89, 44)), "") << "plan 2, row " << row;
        }
    EXPECT_EQ(Trim(At(rows, 8, 89, 44)), "比較案") << "the name of a plan that does not exist";

    // A plan without a main system: no main lines.
    Build().NetugenSystem(3, SystemRecords::NetugenMain, NetugenSystemRecord{});
    const std::vector<std::string> none = clsPrintSougouHikakuHyou::Template(choices_);
    EXPECT_EQ(Trim(At(none, 10, 135, 44)), "");
    EXPECT_EQ(Trim(At(none, 11, 135, 44)), "");
    EXPECT_EQ(RTrim(At(none, 13, 135, 44)), "サブ  ：ビル用マルチ＋蒸気ボイラ");
}

TEST_F(ComparisonTableTest, AStopBetweenThePlansDropsThePageAfterItsDiagramsWereDrawn)
{
    int drawn = 0;
    clsPrintSougouHikakuHyou::SetDiagramSource([&drawn](int) {
        ++drawn;
        return Picture(390, 330);
    });
    // The stop comes after plan 1: its diagram is on the page, plan 3's is not.
    int looks = 0;
    modPrinter::SetWatchForm([&looks] { return ++looks > 1; });
    EXPECT_TRUE(Print(*CreatePageKind(2), choices_));
    EXPECT_EQ(drawn, 1);
    EXPECT_TRUE(pages.empty()) << "the half-drawn page is never output";
    EXPECT_EQ(Device().PagesDropped(), 1);
}

TEST_F(ComparisonTableTest, AMissingResultFileOfAnExistingPlanFailsThePageAndAMissingPictureLeavesItsCellEmpty)
{
    clsPrintSougouHikakuHyou::SetDiagramSource([](int plan) { return plan == 1 ? nullptr : Picture(0, 0); });
    ASSERT_TRUE(Print(*CreatePageKind(2), choices_));
    ASSERT_EQ(pages.size(), 1u);
    for (const RecordedOp& op : pages[0].Ops) EXPECT_NE(op.kind, RecordedOp::Kind::Image);

    for (const char* file : {"SOUGOUP.WK3"}) {
        SCOPED_TRACE(file);
        const std::string path = WorkPath(file);
        const std::string kept = ReadFile(path);
        std::filesystem::remove(path);
        ScriptedMessages prompts([](const std::string& what) { ADD_FAILURE() << what; });
        prompts.AnswerMsgBox("", vb::vbOK);
        pages.clear();
        EXPECT_FALSE(Print(*CreatePageKind(2), choices_));
        EXPECT_TRUE(pages.empty());
        ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
        EXPECT_EQ(prompts.ShownPrompts()[0].prompt,
                  "総合比較表を印刷できません。\r\n" + pagestest::MissingResultSaid(path));
        EXPECT_FALSE(std::filesystem::exists(path)) << "nothing created";
        WriteFile(path, kept);
    }
}

TEST_F(ComparisonTableTest, APlanWhoseRemarksWereNeverWrittenPrintsAnEmptyRemarksCell)
{
    EXPECT_EQ(RTrim(At(clsPrintSougouHikakuHyou::Template(choices_), 70, 43, 44)), "サブにガス吸収式を併用し、");
    const std::string path = WorkPath("TOKUCYOU.WK1");
    std::filesystem::remove(path);
    ScriptedMessages prompts([](const std::string& what) { ADD_FAILURE() << what; });
    const std::vector<std::string> rows = clsPrintSougouHikakuHyou::Template(choices_);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(Trim(At(rows, 70 + k, 43, 44)), "") << k + 1;
    EXPECT_EQ(RTrim(At(rows, 70, 135, 44)), "電気のみで構成する。") << "plan 3 keeps its remarks";
    ASSERT_TRUE(Print(*CreatePageKind(2), choices_));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(prompts.ShownPrompts().empty());
    EXPECT_FALSE(std::filesystem::exists(path)) << "nothing created";
}

}  // namespace

// Plan 3 priced and charged with its chiller chosen as none: the table
// marks it beside its name, never setting its totals beside plan 1's
// unmarked; plan 1 stays as it was.
TEST_F(ComparisonTableTest, APlanPricedWithoutAUnitIsMarkedBesideItsName)
{
    Build().NetuyouRows(3, {{.code = "000100", .kubun = 3, .kikaku = "  ", .suuryou = "     ", .cool = 50000}});
    pagestest::ExpectGoldenGrid("comparison_table_incomplete.txt", clsPrintSougouHikakuHyou::Template(choices_));
    PrintChoices percent = choices_;
    percent.Percent = true;
    const std::vector<std::string> rows = clsPrintSougouHikakuHyou::Template(percent);
    EXPECT_NE(rows.at(7).find("(不完全)"), std::string::npos) << rows.at(7);
}

// The limits of the figures the table ranks: every plan whose figures have
// some is marked beside its running cost and annual total, in both forms;
// the row over the table says them summed by plan where it holds them
// whole, else where they stand, never cut; the pages after it say every
// plan's whole (the day's mode's lines, the full-load method's and a
// loop's limits), no item parted.
TEST_F(ComparisonTableTest, EveryLimitOfTheRankedFiguresIsMarkedAndSaidWhole)
{
    using Line = vrktest::ProjectBuilder::UnchargedLine;
    // Plans 1 and 3 of the project.
    const struct Case {
        const char* what;
        std::array<std::vector<Line>, 3> lines;
        int method;
        std::array<bool, 3> loop;  // plan's main system a water loop
        const char* golden;        // of the pages, or none
        const char* summary;       // a part of row 6
    } cases[] = {
        {"the day's mode on plan 1",
         {std::vector<Line>{{2, 1, "メインシステム (1～3F)", 20756.4, 27238.0, 171},
                            {2, 2, "2～4F 系統3 会議室", 1234.5, 4000.0, 88.5}},
          {}, {}},
         1, {false, false, false}, "comparison_table_day_mode.txt", "プラン1 暖房負荷 21,991 kWh。"},
        // Both plans' holders and a loop's balance past 176 bytes: the row
        // says where they stand.
        {"both plans' holders, past the row",
         {std::vector<Line>{{1, 1, "1F 系統1 ロビー", 3358, 42506, 57}, {2, 1, "2～8F 系統1 客室", 21364, 25011, 103}},
          {},
          std::vector<Line>{{1, 1, "2～8F 系統2 客室", 38679.2, 120000, 150}, {2, 1, "2～8F 系統2 客室", 41700, 41700, 197}}},
         1, {true, false, false}, "comparison_table_day_mode_long.txt", "※印のプランの値には計算方法による限界があります。"},
        {"the full-load hours", {}, 2, {true, false, false}, nullptr, "値は全負荷相当運転時間法によります。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int plan : {1, 3}) {
            const std::size_t p = std::size_t(plan - 1);
            const bool fullLoadLoop = c.method == 2 && c.loop[p];
            Build().UnchargedLines(plan, c.lines[p], {fullLoadLoop, false}, c.method, {c.loop[p], false});
        }
        const std::vector<std::vector<std::string>> pages = clsPrintSougouHikakuHyou::Pages(choices_);
        if (c.golden) pagestest::ExpectGoldenPages(c.golden, pages);
        const std::string& row6 = pages.at(0).at(5);
        EXPECT_NE(row6.find(c.summary), std::string::npos) << row6;
        EXPECT_EQ(row6.find("ほか"), std::string::npos) << row6;
        std::vector<int> marked;
        for (int plan : {1, 3})
            if (!c.lines[std::size_t(plan - 1)].empty() || c.method == 2 || c.loop[std::size_t(plan - 1)])
                marked.push_back(plan);
        for (bool percent : {false, true}) {
            PrintChoices choices = choices_;
            choices.Percent = percent;
            const std::vector<std::string> rows = clsPrintSougouHikakuHyou::Template(choices);
            for (int row : {64, 66})
                for (int plan : {1, 3}) {
                    const bool mark = Trim(At(rows, row, 46 * plan - 3, 44)).find("※") != std::string::npos;
                    EXPECT_EQ(mark, std::find(marked.begin(), marked.end(), plan) != marked.end())
                        << "row " << row << " plan " << plan << (percent ? " in percent" : "");
                }
        }
        std::string text;
        for (std::size_t i = 1; i < pages.size(); ++i)
            for (const std::string& r : pages[i]) text += r + "\n";
        const NoteItems note = RunningCostNoteItems({1, 3}, true);
        ASSERT_FALSE(note.empty());
        EXPECT_EQ(vrktest::PartedItem(text, note), "") << text;
    }
}

// A note's row past the page's edge goes on in a row of its own; a
// double-byte character the edge would cut starts that row whole.
TEST(PlanNoteRows, ARowPastTheEdgeGoesOnWithTheCharacterTheEdgeWouldCut)
{
    for (const std::size_t lead : {174u, 175u}) {
        SCOPED_TRACE(lead);
        PageRows t;
        const std::string head(lead, 'a');
        EXPECT_TRUE(PutRunningCostNote(t, 10, 13, {{head + "減ります。"}}).empty());
        const std::vector<std::string>& rows = t.Rows();
        const auto at = std::find_if(rows.begin(), rows.end(),
                                     [&](const std::string& r) { return r.find(head) != std::string::npos; });
        ASSERT_NE(at, rows.end());
        ASSERT_NE(at + 1, rows.end());
        // Past the note's first column, 176 bytes a row.
        const std::string first = Trim(*at), next = Trim(*(at + 1));
        EXPECT_EQ(first, lead == 174 ? head + "減" : head);
        EXPECT_EQ(next, lead == 174 ? "　ります。" : "　減ります。");
    }
}

// A plan priced without a unit whose running cost also leaves load
// uncharged: both marks follow its energy cost, the day's mode's last, in
// both forms; the percentage never writes over it.
TEST_F(ComparisonTableTest, BothMarksFollowTheEnergyCostOfAnIncompletePlanLeavingLoadUncharged)
{
    Build().NetuyouRows(3, {{.code = "000100", .kubun = 3, .kikaku = "  ", .suuryou = "     ", .cool = 50000}});
    Build().UnchargedLines(1, {});
    Build().UnchargedLines(3, {{2, 1, "1F 系統1 事務室", 48750.0, 48750.0, 118}});
    for (const auto& [percent, tail] : {std::pair{false, "千円/年 (不完全) ※"}, std::pair{true, "％ (不完全) ※"}}) {
        SCOPED_TRACE(percent);
        PrintChoices choices = choices_;
        choices.Percent = percent;
        const std::vector<std::string> rows = clsPrintSougouHikakuHyou::Template(choices);
        const std::string plan3 = Trim(At(rows, 64, 135, 44));
        ASSERT_GE(plan3.size(), std::string(tail).size()) << plan3;
        EXPECT_EQ(plan3.substr(plan3.size() - std::string(tail).size()), tail) << plan3;
        EXPECT_EQ(Trim(At(rows, 64, 43, 44)).find("※"), std::string::npos) << "plan 1 leaves nothing";
    }
}
