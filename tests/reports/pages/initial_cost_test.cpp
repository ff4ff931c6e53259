// The initial-cost total page and the initial-cost breakdown pages: figures
// in thousand yen rounded half away from zero, totals of the exact amounts,
// the construction types that end a page, the page codes and labels, and
// the plans' files read only when chosen.
#include "tests/reports/pages/PagesFixture.h"

#include "base/ByteLength.h"
#include "core/modFileBukken.h"
#include "core/records/CostResultRecords.h"
#include "platform/ScriptedMessages.h"
#include "reports/pages/clsPrintInitialCost.h"
#include "reports/pages/clsPrintInitialCostTotal.h"
#include "tests/support/DamagedInitial.h"

namespace {

using pagestest::PagesTest;
using vrktest::ProjectBuilder;
namespace C = CostResultRecords;

class InitialCostPagesTest : public PagesTest {
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        // The estimate run, as the pages are printed after it.
        Build().Header("1111110").BukkenName("原価試験");
        UpdateHeader([](BukkenHeaderRecord& h) {
            h.PlanName[0].SetText("案Ａ");
            h.PlanName[1].SetText("案Ｂ");
            h.PlanName[2].SetText("案Ｃ");
        });
    }
    // Plan p exists (it has a system file).
    void Plan(int p) { Build().NetugenSystem(p, 1, ProjectBuilder::AirCooledChiller()); }
    // INITIAL record `type` of plan p, and a lump-sum line 0 for each
    // amount, so that the estimate is whole; a test's own lines replace it.
    void Kouji(int p, int type, const std::string& name, double main, double sub, double total)
    {
        // The total is stored as given and never added up here, so a caller must pass main plus
        // sub itself. A zero amount gets no lump-sum line.
        InitialKoujiRecord r;
        r.KoujiName.SetText(name);
        r.Kingaku[0].SetNumber(main);
        r.Kingaku[1].SetNumber(sub);
        r.GoukeiKingaku.SetNumber(total);
        ProjectBuilder::Write(ProjectBuilder::PlanFile("INITIAL.WK", p), C::InitialKouji(type), r);
        // Systems count from 0 in the test's arguments but from 1 in the file, hence s + 1. The
        // price is read back from the record, so the line agrees with the amount the field holds.
        for (int s = 0; s < 2; ++s)
            if (r.Kingaku[s].Value() != 0)
                Build().InitialUchiwake(p, type, s + 1, 0, "工事一式", 1, r.Kingaku[s].Value(), 0, -1);
    }
    // Line l of system s (0 main, 1 sub) of a construction type of plan p.
    static void Line(int p, int type, int s, int l, const std::string& name, double quantity, double price)
    {
        // Only the detail line is written; the amounts of Kouji stay as they are. Quantity times
        // price over a system's lines must therefore add up to the amount given to Kouji, or the
        // estimate is not whole and the page is refused.
        InitialUchiwakeRecord r;
        r.BunruiName.SetText(name);
        r.BuzaiShiyou.SetText("仕様" + std::to_string(l));
        r.Suuryou.SetNumber(quantity);
        r.SuuryouTani.SetText("台");
        r.Tanka.SetNumber(price);
        r.HoonTosouHi.SetInt(0);
        r.TekkyoHi.SetInt(0);
        r.SyuuzenHi.SetInt(0);
        r.KoushinNensuu.SetInt(15);
        ProjectBuilder::Write(ProjectBuilder::PlanFile("INITIAL.WK", p), C::InitialUchiwake(type, s + 1, l), r);
    }
    // The three entries tick plans 1 to 3, so {1, 0, 1} chooses plans 1 and 3. Only row 0 of Plans
    // is set.
    static PrintChoices Chosen(std::array<int, 3> plans)
    {
        PrintChoices c = pagestest::FixedDate();
        c.Plans[0] = plans;
        return c;
    }
};

// The 10 columns of cell j (0 main, 1 sub, 2 total) of plan p in a row.
std::string Cell(const std::vector<std::string>& rows, int row, int p, int j)
{
    // Columns count from 1, and a plan takes 42 of them, 14 for each amount. The total of plan 3
    // starts at 56 + 84 + 28 = 168. The row is the plain index into rows.
    return MidB(rows[std::size_t(row)], 56 + 42 * (p - 1) + 14 * j, 10);
}

TEST_F(InitialCostPagesTest, TotalPageRoundsHalvesAwayAndTotalsTheExactAmounts)
{
    Plan(1);
    // 2500 separates the rounding rules: half away from zero gives 3, half to even would give 2.
    // An amount that rounds to 0 thousand, such as 499, prints as blank and not as "0".
    const struct {
        double yen;
        const char* shown;
    } cases[] = {{1499, "1"}, {1500, "2"}, {2500, "3"}, {0, ""}, {499, ""}, {1400, "1"}, {1400, "1"}};
    int type = 1;
    double sum = 0;
    for (const auto& c : cases) {
        Kouji(1, type, "工事" + std::to_string(type), c.yen, 0, c.yen);
        ++type;
        sum += c.yen;
    }
    const std::vector<std::string> rows = clsPrintInitialCostTotal::Template(pagestest::FixedDate());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Types stand on every second row from 11, so type 7 is on row 23. Row 31 would hold type
        // 11, and row 33 is the total.
        const int row = 2 * int(i + 1) + 9;
        EXPECT_EQ(Trim(Cell(rows, row, 1, 0)), cases[i].shown) << cases[i].yen;
        EXPECT_EQ(Trim(Cell(rows, row, 1, 2)), cases[i].shown) << cases[i].yen;
        EXPECT_EQ(Trim(Cell(rows, row, 1, 1)), "");
    }
    // 8,798 yen in all: 9, not the 8 of the printed figures.
    ASSERT_EQ(sum, 8798);
    EXPECT_EQ(Cell(rows, 33, 1, 0), "         9");
    EXPECT_EQ(Cell(rows, 33, 1, 1), "          ");
    // Row 31 belongs to an eleventh type. Seven were written, so its name must be blank.
    EXPECT_EQ(MidB(rows[31], 5, 48), std::string(48, ' '));

    // Two main amounts of 1,400 yen alone: 1 twice and a total of 3.
    CloseAllWorkFiles();
    // Without the removal, records 3 to 7 of the first part would still follow the two new ones
    // and enter the total. The work files are closed first so that no open handle keeps serving
    // the old file.
    std::filesystem::remove(WorkPath("INITIAL.WK1"));
    Kouji(1, 1, "甲", 1400, 0, 1400);
    Kouji(1, 2, "乙", 1400, 0, 1400);
    const std::vector<std::string> two = clsPrintInitialCostTotal::Template(pagestest::FixedDate());
    EXPECT_EQ(Trim(Cell(two, 11, 1, 0)), "1");
    EXPECT_EQ(Trim(Cell(two, 13, 1, 0)), "1");
    EXPECT_EQ(Trim(Cell(two, 33, 1, 0)), "3");
}

TEST_F(InitialCostPagesTest, TotalPageStopsAtTheFirstBlankNameAndCentresThePlanNames)
{
    Plan(1);
    Plan(3);
    Kouji(1, 1, "空調機器設備工事", 1000000, 200000, 1200000);
    Kouji(1, 2, "配管工事", 3000000, 0, 3000000);
    Kouji(1, 4, "ダクト工事", 5000000, 0, 5000000);  // after the blank record 3: never shown
    Kouji(1, 5, "自動制御工事", 7000000, 0, 7000000);
    Kouji(3, 1, "空調機器設備工事", 2000000, 0, 2000000);
    UpdateHeader([](BukkenHeaderRecord& h) {
        h.PlanName[0].SetText("ABCDE");   // 5 bytes: column 73
        h.PlanName[2].SetText("ABCDEFGH");  // 8 bytes: column 156
    });
    const std::vector<std::string> rows = clsPrintInitialCostTotal::Template(pagestest::FixedDate());
    // The three positions fit a centre at column 76, 118 and 160: 118 - 4 / 2 = 116 and 160 - 8 /
    // 2 = 156, while the odd length gives 73.5 and starts at 73.
    EXPECT_EQ(MidB(rows[7], 73, 5), "ABCDE");
    EXPECT_EQ(MidB(rows[7], 72, 1), " ");
    EXPECT_EQ(MidB(rows[7], 116, 4), "案Ｂ");  // plan 2 has no files but keeps its name
    EXPECT_EQ(MidB(rows[7], 156, 8), "ABCDEFGH");
    EXPECT_EQ(Trim(MidB(rows[11], 5, 40)), "空調機器設備工事");
    EXPECT_EQ(Trim(MidB(rows[15], 5, 40)), "");
    EXPECT_EQ(Trim(Cell(rows, 15, 1, 0)), "");
    EXPECT_EQ(Trim(Cell(rows, 17, 1, 0)), "");
    // Types 1 and 2 alone make 1,000 + 3,000. Had the reading gone on past the blank record, types
    // 4 and 5 would have raised this to 16,000.
    EXPECT_EQ(Trim(Cell(rows, 33, 1, 0)), "4,000");
    EXPECT_EQ(Trim(Cell(rows, 33, 1, 2)), "4,200");
    EXPECT_EQ(Trim(Cell(rows, 33, 3, 0)), "2,000");
    // The loop runs through row 33, so a plan without files must leave its total blank as well.
    for (int r = 11; r <= 33; r += 2)
        for (int j = 0; j < 3; ++j) EXPECT_EQ(Trim(Cell(rows, r, 2, j)), "") << r;
}

TEST_F(InitialCostPagesTest, AMissingInitialFileOfAnExistingPlanFailsThePage)
{
    Plan(1);
    ScriptedMessages prompts([](const std::string& what) { ADD_FAILURE() << what; });
    prompts.AnswerMsgBox("", vb::vbOK);
    clsPrintInitialCostTotal page;
    EXPECT_FALSE(Print(page, pagestest::FixedDate()));
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_EQ(prompts.ShownPrompts()[0].prompt, "イニシャルコスト合計表を印刷できません。\r\n" +
                                                    pagestest::MissingResultSaid(WorkPath("INITIAL.WK1")));
    EXPECT_TRUE(pages.empty());
    // The failed open must not create the file, since an empty one would make a missing estimate
    // look like a present one.
    EXPECT_FALSE(std::filesystem::exists(WorkPath("INITIAL.WK1")));
}

TEST_F(InitialCostPagesTest, AnEstimateNotWholeFailsThePageNamingItAndPrintsNothing)
{
    Plan(1);
    Kouji(1, 1, "空調機器設備工事", 300000, 0, 300000);
    for (int l = 0; l < 3; ++l) Line(1, 1, 0, l, "空調機", 2, 50000);
    Kouji(1, 2, "配管工事", 20000, 5000, 25000);
    clsPrintInitialCost page;
    // The undamaged file has to print first, which shows that the refusals below come from the
    // damage and not from the set-up.
    ASSERT_TRUE(Print(page, Chosen({1, 0, 0})));
    ASSERT_FALSE(pages.empty());

    const std::string path = WorkPath("INITIAL.WK1");
    const std::string whole = ReadFile(path);
    auto shapes = vrktest::DamagedInitialShapes(whole, {1, 11});
    for (const auto& [what, bytes] : vrktest::DamagedInitialFiles(whole)) shapes.emplace_back(what, bytes);
    for (const auto& [what, bytes] : shapes) {
        SCOPED_TRACE(what);
        // Closing before the bytes are replaced makes the page open the file afresh in each round,
        // instead of reading through a handle from the round before.
        CloseAllWorkFiles();
        WriteFile(path, bytes);
        pages.clear();
        ScriptedMessages prompts([](const std::string& shown) { ADD_FAILURE() << shown; });
        prompts.AnswerMsgBox("", vb::vbOK);
        EXPECT_FALSE(Print(page, Chosen({1, 0, 0})));
        ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
        EXPECT_EQ(prompts.ShownPrompts()[0].prompt,
                  "イニシャルコスト内訳書を印刷できません。\r\n" + path +
                      "\r\n\r\nファイルが壊れているため読み込めません。「イニシャルコスト計算」から計算をやり直して"
                      "ください。");
        EXPECT_TRUE(pages.empty());
        // Refusing a file must leave its bytes as they were.
        EXPECT_EQ(ReadFile(path), bytes);
    }

    // Plan 3's estimate not whole: plan 1's pages are not printed before it.
    WriteFile(path, whole);
    Plan(3);
    CloseAllWorkFiles();
    WriteFile(WorkPath("INITIAL.WK3"), whole.substr(0, 300));
    pages.clear();
    ScriptedMessages prompts([](const std::string& shown) { ADD_FAILURE() << shown; });
    prompts.AnswerMsgBox("", vb::vbOK);
    EXPECT_FALSE(Print(page, Chosen({1, 0, 1})));
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_NE(prompts.ShownPrompts()[0].prompt.find(WorkPath("INITIAL.WK3")), std::string::npos);
    // Plan 1 is whole and comes first, yet nothing is printed: the estimates of the chosen plans
    // must be checked before the first page goes out.
    EXPECT_TRUE(pages.empty());
}

TEST_F(InitialCostPagesTest, EachConstructionTypeStartsAPageWithItsRecordNumber)
{
    Plan(1);
    Kouji(1, 1, "空調機器設備工事", 300000, 0, 300000);
    Kouji(1, 2, "配管工事", 0, 0, 0);  // total 0: no page
    // 90 is 1.5 × 20 + 12 × 5, the two priced lines of the type.
    Kouji(1, 3, "ダクト工事", 90, 0, 90);
    for (int l = 0; l < 3; ++l) Line(1, 1, 0, l, "空調機", 2, 50000);
    // Type 3: lines 0 to 4 hold data, only 0 and 2 priced: 0, 1 and 2 print.
    Line(1, 3, 0, 0, "ダクト", 1.5, 20);
    Line(1, 3, 0, 1, "継手", 0, 0);
    Line(1, 3, 0, 2, "ダンパ", 12, 5);
    Line(1, 3, 0, 3, "吹出口", 0, 10);
    Line(1, 3, 0, 4, "吸込口", 4, 0);
    Line(1, 3, 1, 0, "サブ機器", 0, 500);  // the sub system has no priced line

    clsPrintInitialCost page;
    EXPECT_EQ(clsPrintInitialCost::CountPages(1), 2);
    page.GetPageList(Chosen({1, 0, 0}));
    // A page's code is not fixed by plan and page number alone: page 1 of plan 1 is 85 here, and
    // 45 in the later test where the plan has a single page.
    EXPECT_EQ(modPrinter::PageList(),
              (std::vector<modPrinter::PageListEntry>{{"プラン１: 1ページ", 85}, {"プラン１: 2ページ", 89}}));

    // The last three arguments are the plan, the first page and the last page.
    const auto p = clsPrintInitialCost::PageTemplates(Chosen({1, 0, 0}), 1, 1, 2);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(MidB(p[0][12], 3, 18), "1.空調機器設備工事");
    EXPECT_EQ(MidB(p[0][14], 4, 8), "[メイン]");
    for (int r : {16, 18, 20}) EXPECT_EQ(MidB(p[0][std::size_t(r)], 5, 6), "空調機") << r;
    EXPECT_EQ(MidB(p[0][20], 136, 5), "    2");
    EXPECT_EQ(MidB(p[0][20], 147, 13), "       50,000");
    EXPECT_EQ(MidB(p[0][20], 163, 15), "        100,000");
    // Every printed line takes two rows. Three details on 16 to 20 put the subtotal on 22, leave
    // 24 empty and put the total on 26.
    EXPECT_EQ(MidB(p[0][22], 25, 4), "小計");
    EXPECT_EQ(MidB(p[0][22], 163, 15), "        300,000");
    EXPECT_EQ(MidB(p[0][24], 3, 48), std::string(48, ' '));
    EXPECT_EQ(MidB(p[0][26], 25, 4), " 計 ");
    EXPECT_EQ(MidB(p[0][26], 163, 15), "        300,000");
    EXPECT_EQ(MidB(p[0][7], 3, 8), "案Ａ    ");
    EXPECT_EQ(MidB(p[0][7], 14, 5), " 1/ 2");

    // The number is that of the record, not of the page: type 2 is skipped, and its number is not
    // given to the next type.
    EXPECT_EQ(MidB(p[1][12], 3, 12), "3.ダクト工事");
    EXPECT_EQ(MidB(p[1][7], 14, 5), " 2/ 2");
    EXPECT_EQ(MidB(p[1][16], 136, 5), "  1.5");
    EXPECT_EQ(MidB(p[1][16], 163, 15), "             30");
    EXPECT_EQ(MidB(p[1][18], 5, 4), "継手");
    EXPECT_EQ(MidB(p[1][18], 147, 13), "            0");
    EXPECT_EQ(MidB(p[1][18], 163, 15), "              0");
    EXPECT_EQ(MidB(p[1][20], 136, 5), "   12");
    EXPECT_EQ(MidB(p[1][22], 25, 4), "小計");
    EXPECT_EQ(MidB(p[1][22], 163, 15), "             90");
    // No [サブ] heading, line or 小計 for the unpriced sub system.
    EXPECT_EQ(MidB(p[1][24], 3, 48), std::string(48, ' '));
    EXPECT_EQ(MidB(p[1][26], 25, 4), " 計 ");
    EXPECT_EQ(MidB(p[1][26], 163, 15), "             90");
}

TEST_F(InitialCostPagesTest, FortyLinesSplitThirtyTwoAndEightAndTheNextTypeStartsAPage)
{
    Plan(1);
    Kouji(1, 1, "空調機器設備工事", 40, 0, 40);
    for (int l = 0; l < 40; ++l) Line(1, 1, 0, l, "機器" + std::to_string(l), 1, 1);
    Kouji(1, 2, "撤去工事", 5000, 0, 5000);  // its lump sum alone
    const auto p = clsPrintInitialCost::PageTemplates(Chosen({1, 0, 0}), 1, 1, 3);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(MidB(p[0][16], 5, 5), "機器0");
    // The first page loses rows 12 and 14 to the headings, so details run from 16 to 78, which is
    // 32 lines. The second page repeats no heading and starts on row 12, where the other 8 lines
    // reach row 26.
    EXPECT_EQ(MidB(p[0][78], 5, 6), "機器31");
    EXPECT_EQ(MidB(p[1][12], 5, 6), "機器32");
    EXPECT_EQ(MidB(p[1][26], 5, 6), "機器39");
    EXPECT_EQ(MidB(p[1][28], 25, 4), "小計");
    EXPECT_EQ(MidB(p[1][30], 3, 48), std::string(48, ' '));
    EXPECT_EQ(MidB(p[1][32], 25, 4), " 計 ");
    EXPECT_EQ(MidB(p[1][32], 163, 15), "             40");
    // Page 2 has plenty of room below row 32, but a new type still goes to a fresh page.
    EXPECT_EQ(MidB(p[2][12], 3, 10), "2.撤去工事");
    EXPECT_EQ(MidB(p[2][16], 5, 8), "工事一式");
    EXPECT_EQ(MidB(p[2][18], 25, 4), "小計");
    EXPECT_EQ(MidB(p[2][20], 3, 48), std::string(48, ' '));
    EXPECT_EQ(MidB(p[2][22], 25, 4), " 計 ");
    EXPECT_EQ(MidB(p[2][22], 163, 15), "          5,000");
    EXPECT_EQ(MidB(p[2][7], 14, 5), " 3/ 3");
}

TEST_F(InitialCostPagesTest, ACodePrintsTheOnePageItNamesAndOnlyChosenPlansAreOpened)
{
    Plan(1);
    Plan(2);  // exists without an INITIAL file: opening it would fail the kind
    Plan(3);
    Kouji(1, 1, "空調機器設備工事", 10, 0, 10);
    Line(1, 1, 0, 0, "機器", 1, 10);
    // Plan 3: ten types of one line each, types 1 and 2 of 40 lines: 12 pages.
    for (int t = 1; t <= 10; ++t) {
        // Forty lines need two pages, so types 1 and 2 take four and the other eight take one
        // each, 12 in all. At 1 yen a line, the amount equals the number of lines.
        const int lines = t <= 2 ? 40 : 1;
        Kouji(3, t, "工事" + std::to_string(t), lines, 0, lines);
        for (int l = 0; l < lines; ++l) Line(3, t, 0, l, "行" + std::to_string(l), 1, 1);
    }
    EXPECT_EQ(clsPrintInitialCost::CountPages(3), 12);

    clsPrintInitialCost page;
    page.GetPageList(Chosen({1, 0, 1}));
    ASSERT_EQ(modPrinter::PageListCount(), 13);
    EXPECT_EQ(modPrinter::PageList()[0], (modPrinter::PageListEntry{"プラン１: 1ページ", 45}));
    // Index 0 is plan 1's only page and plan 3 starts at index 1, so its tenth page is at index
    // 10. Plan 2 is not ticked and has no entry.
    EXPECT_EQ(modPrinter::PageList()[10], (modPrinter::PageListEntry{"プラン３: 10ページ", 523}));

    ASSERT_TRUE(Print(page, Chosen({1, 0, 1}), 523));
    ASSERT_EQ(pages.size(), 1u);
    const auto tenth = clsPrintInitialCost::PageTemplates(Chosen({1, 0, 1}), 3, 10, 10);
    ASSERT_EQ(tenth.size(), 1u);
    EXPECT_EQ(MidB(tenth[0][7], 14, 5), "10/12");
    // Types 1 and 2 fill pages 1 to 4 and type 3 is on page 5, which puts type 8 on page 10.
    EXPECT_EQ(MidB(tenth[0][12], 3, 7), "8.工事8");

    pages.clear();
    // -1 in place of a code prints all the pages of the chosen plans, 1 + 12. Success here also
    // shows that plan 2's absent file was not needed.
    ASSERT_TRUE(Print(page, Chosen({1, 0, 1}), -1));
    EXPECT_EQ(pages.size(), 13u);
}

}  // namespace
