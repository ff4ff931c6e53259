// The air-conditioning load graph and the cost comparison graph on the
// builder's cost project (plans 1 and 3; plan 1 with a sub system that has
// loads, plan 3 with one whose loads are 0), with the design-day loads added:
// golden grids and recordings, the rounding and scaling of the bars, the
// year marks, legend bands and colours of the cost graph, and their failures.
#include "tests/reports/pages/PagesFixture.h"

#include "base/ByteLength.h"
#include "base/VrkError.h"
#include "core/ProjectFile.h"
#include "core/clsCalcKeisuu.h"
#include "core/UnchargedModeLoads.h"
#include "core/modFileBukken.h"
#include "core/records/CostResultRecords.h"
#include "platform/ScriptedMessages.h"
#include "reports/engine/modPrinter.h"
#include "reports/pages/PageKinds.h"
#include "reports/pages/clsPrintCostHikakuGraph.h"
#include "reports/pages/clsPrintKuucyouFukaGraph.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

using Table = clsPrintKuucyouFukaGraph::LoadTable;

// Hours from..to rising by step from base, and the two hours beside them.
vrktest::Hours Ramp(int32_t base, int32_t step, int from, int to, int32_t before = 0, int32_t after = 0)
{
    // Hours outside the ramp and its neighbours stay 0. Ramp(120000, 6500, 8, 18, 12499, 12500)
    // gives 120,000 at hour 8, 120,000 + 6,500 * 10 = 185,000 at hour 18, 12,499 at hour 7 and
    // 12,500 at hour 19.
    vrktest::Hours h{};
    for (int i = from; i <= to; ++i) h[std::size_t(i)] = base + step * (i - from);
    // A ramp from hour 0 has no hour before it and one to hour 23 none after; the guards keep the
    // writes inside the array.
    if (from > 0) h[std::size_t(from - 1)] = before;
    if (to < 23) h[std::size_t(to + 1)] = after;
    return h;
}

// Text runs of a page by their row's top: characters one cell apart joined.
std::map<long, std::vector<std::pair<long, std::string>>> TextRuns(const PageRecording& page)
{
    // Holds pointers into page.Ops, so the page must outlive this map; the result copies the text
    // and keeps no pointer.
    std::map<long, std::vector<const RecordedOp*>> rows;
    for (const RecordedOp& op : page.Ops)
        if (op.kind == RecordedOp::Kind::Text) rows[std::lround(op.Y1)].push_back(&op);
    std::map<long, std::vector<std::pair<long, std::string>>> out;
    const double col = modPrinter::Grid().ColWidth;
    for (auto& [y, ops] : rows) {
        // Operations may be recorded in another order than they stand on the page; joining needs
        // them from left to right.
        std::sort(ops.begin(), ops.end(), [](const RecordedOp* a, const RecordedOp* b) { return a->X1 < b->X1; });
        // Far left of the page, so that the first operation of a row opens a run and back() below
        // has something to extend.
        double next = -1e9;
        for (const RecordedOp* op : ops) {
            // Half a unit of slack takes up rounding of the positions; a wider gap starts a new
            // run, as between two year labels.
            if (op->X1 > next + 0.5) out[y].push_back({std::lround(op->X1), ""});
            out[y].back().second += op->Text;
            // Width is counted in Shift-JIS bytes, one cell each: "5年" is 1 + 2 = 3 cells, so the
            // next character is expected three columns further on.
            next = op->X1 + double(cp932::ToSjis(op->Text).size()) * col;
        }
    }
    return out;
}

// The text runs of grid row `row` (from 1).
std::vector<std::pair<long, std::string>> RowTexts(const PageRecording& page, int row)
{
    const modPrinter::GridMetrics& g = modPrinter::Grid();
    // Rows count from 1 here but from 0 in the grids of Template: row 52 on the page is rows[51]
    // there.
    const long top = g.GridTop + (row - 1L) * g.RowHeight;
    // Runs come out by their top and then from left to right, which lets the tests take front()
    // and back() as the outermost texts. A row without text gives an empty vector.
    std::vector<std::pair<long, std::string>> out;
    for (const auto& [y, runs] : TextRuns(page))
        if (y >= top && y < top + g.RowHeight)
            for (const auto& r : runs) out.push_back(r);
    return out;
}

// Copies the operations of one kind in the order they were recorded; the bar and curve tests index
// into the result and depend on that order.
std::vector<RecordedOp> OpsOf(const PageRecording& page, RecordedOp::Kind kind)
{
    std::vector<RecordedOp> out;
    for (const RecordedOp& op : page.Ops)
        if (op.kind == kind) out.push_back(op);
    return out;
}

// Sets up plans 1 and 3 with known names and loads before each test. A test changes the work files
// or choices_ as it needs and then asks for a grid, which is text, or prints, which leaves
// recordings in pages.
class GraphPagesTest : public pagestest::PagesTest {
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        UseSampleMaster();
        Build().CostProject().Stages("1111111");  // its runs done, as they leave it
        Build().BukkenName("テスト物件 本社ビル新築工事");
        // Plan names are indexed from 0. Plan 2 is named although it has no files yet, so that the
        // tests which create it can recognise it by 比較案.
        UpdateHeader([](BukkenHeaderRecord& h) {
            h.PlanName[0].SetText("標準案");
            h.PlanName[1].SetText("比較案");
            h.PlanName[2].SetText("全電化案");
        });
        // Plan 1: 12,499 W before the cooling ramp and 12,500 W after it.
        Build().Totals(1, 1, Ramp(120000, 6500, 8, 18, 12499, 12500), Ramp(150000, -9000, 6, 17));
        // The arguments are the plan, the system (1 main, 2 sub), and the cooling and heating
        // loads in watts. This sub cools from 30,000 W at hour 10 to 42,000 W at hour 16 and heats
        // at a flat 20,000 W from hour 6 to 9.
        Build().Totals(1, 2, Ramp(30000, 2000, 10, 16), Ramp(20000, 0, 6, 9));
        Build().Totals(3, 1, Ramp(90000, 4000, 8, 18), Ramp(110000, -5000, 6, 17));
        // Plan 3 does have a sub system, whose loads are 0. That is a different case from having
        // none, which a test below makes by blanking its SYSTEM record.
        Build().Totals(3, 2, {}, {});
        choices_ = pagestest::FixedDate();
        // One tick per plan: 1 and 3 are on, 2 is off. The load graph lists its pages by these
        // ticks, while the cost graph draws plan 2 without its tick once that plan has files.
        choices_.Plans[2] = {1, 0, 1};
    }

    // A plan's initial cost and annual total, the total taken up by the
    // upkeep so that the totals still add up as the run writes them.
    void Costs(int plan, double initial, double total)
    {
        // The total is the sum of its parts only because energy and capital are set to 0 and
        // upkeep carries the whole amount; changing one part alone would break that.
        Build().EditSougouP(plan, [&](SougouPRecord& r) {
            r.ShokiHiyou.SetNumber(initial);
            r.NenkanGoukei.SetNumber(total);
            r.EnergyHi.SetNumber(0);
            r.ShihonHi.SetNumber(0);
            r.IjiKanriHi.SetNumber(total);
        });
    }

    void SetYears(int n)
    {
        // Coefficient 601 is the calculation period in years, and Save writes it where the next
        // print reads it. Tests that don't call this run on 15 years.
        clsCalcKeisuu keisuu;
        keisuu.SetValue(601, n);
        keisuu.Save();
    }

    // Plan 2 as a copy of plan 1's files, its systems with their loads.
    void CopyPlan1To2()
    {
        // The plan number is the last character of the file name. Copying loads, systems and costs
        // alike gives plan 2 the figures of plan 1, so only its name and its line style tell them
        // apart.
        for (const char* name :
             {"SYSTEM.WK", "KEITOU.WK", "HEIMENZ3.WK", "INITIAL.WK", "SOUGOUP.WK", "MAXFUKA2.WK", "NENFUKA.WK"})
            WriteFile(WorkPath(std::string(name) + "2"), ReadFile(WorkPath(std::string(name) + "1")));
    }

    // Prints a kind that must come to exactly one page and returns its recording. The load graph
    // has a page per ticked plan, so it needs either a plan number as code or a single tick; the
    // cost graph is one page as it stands.
    PageRecording PrintOne(int kind, long code = -1)
    {
        // Recordings of earlier prints would otherwise be counted with this one.
        pages.clear();
        std::unique_ptr<ReportPage> page = CreatePageKind(kind);
        EXPECT_TRUE(Print(*page, choices_, code));
        EXPECT_EQ(pages.size(), 1u);
        // The checks above are EXPECTs, since a function that returns a value can't use ASSERT;
        // with no page, a blank recording keeps back() from being called on an empty vector.
        return pages.empty() ? PageRecording{} : pages.back();
    }

    PrintChoices choices_;
};

TEST_F(GraphPagesTest, LoadGraphPagesOfBothPlansAgainstTheirGoldenGridsAndRecordings)
{
    // The text grids are compared first, one per plan, and the drawn pages after them, so a
    // failure shows whether the table or the drawing changed.
    pagestest::ExpectGoldenPages("kuucyou_fuka_graph.txt", {clsPrintKuucyouFukaGraph::Template(choices_, 1),
                                                            clsPrintKuucyouFukaGraph::Template(choices_, 3)});
    // Kind 9 is the load graph and kind 3 the cost graph throughout these tests.
    std::unique_ptr<ReportPage> page = CreatePageKind(9);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Title(), "空調負荷グラフ");
    ASSERT_TRUE(Print(*page, choices_));
    ASSERT_EQ(pages.size(), 2u);
    pagestest::ExpectGoldenRecording("kuucyou_fuka_graph_recording.txt", pages);
    KeepProject("graphs");
}

TEST_F(GraphPagesTest, HourlyLoadsRoundHalfAKilowattUpAndMonthlyLoadsHalvesToEven)
{
    // The pair 12,499 and 12,500 W sits on both sides of the half: 12 and 13 kW. Halves go up even
    // below 0, so -1,500 W gives -1; rounding away from 0 would give -2.
    const struct {
        int32_t watts;
        int64_t kw;
    } hours[] = {{12499, 12}, {12500, 13}, {0, 0}, {999, 1}, {-1500, -1}};
    vrktest::Hours cooling{};
    for (std::size_t i = 0; i < std::size(hours); ++i) cooling[i] = hours[i].watts;
    Build().Totals(3, 1, cooling, {});
    // A table is indexed by season (0 cooling, 1 heating), then series (0 main, 1 sub, 2 total),
    // then hour or month from 0.
    const Table h = clsPrintKuucyouFukaGraph::HourlyLoads(3);
    for (std::size_t i = 0; i < std::size(hours); ++i) {
        EXPECT_EQ(h[0][0][i], hours[i].kw) << hours[i].watts;
        EXPECT_EQ(h[0][2][i], hours[i].kw) << "the total adds a sub of 0";
    }

    // Record 1 of NENFUKA is the main system and record 2 the sub; ReiDan[1] is heating and Tuki
    // counts months from 0.
    NenfukaRecord r = Read<NenfukaRecord>("NENFUKA.WK3", 2);
    const char* texts[] = {"     2.5", "     3.5", "    -2.5", "  1200.4"};
    // A half goes to the even neighbour: 2.5 to 2, 3.5 to 4, -2.5 to -2. The hourly rule would
    // make 2.5 a 3, so the two tables must not share one rounding.
    const int64_t expected[] = {2, 4, -2, 1200};
    for (int m = 0; m < 4; ++m) r.ReiDan[1].Tuki[m].SetText(texts[m]);
    vrktest::ProjectBuilder::Write("NENFUKA.WK3", 2, r);
    const Table m = clsPrintKuucyouFukaGraph::MonthlyLoads(3);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m[1][1][std::size_t(i)], expected[i]) << texts[i];
    // Index 3 is April. The main's 4,000 comes from the cost project and the 1,200 from the text
    // written above.
    EXPECT_EQ(m[1][2][3], 4000 + 1200) << "heating of the main in April plus the sub";
}

TEST_F(GraphPagesTest, BarsStackTheSubAfterTheMainOnOneScaleForCoolingAndHeating)
{
    // Draws straight onto an empty grid page, without the table or legend, so that the recorded
    // boxes are the bars alone.
    StartGridPage();
    const modPrinter::GridMetrics& g = modPrinter::Grid();
    Table t;
    for (auto& season : t)
        for (auto& system : season) system.assign(3, 0);
    // Both seasons share one scale, set by the largest total, here 200. At 30 columns for 200, the
    // heating peak of 100 takes 15 columns and the sub's 5 takes 0.75.
    t[0][0][0] = 200;                   // the cooling peak
    t[1][0][0] = 100;                   // the heating peak: half as long
    t[0][1][1] = 5;                     // sub only
    t[1][0][2] = 60, t[1][1][2] = 40;   // stacked
    // The third series must hold the totals before drawing, as the stacked bar is measured by it.
    for (auto& season : t)
        for (std::size_t i = 0; i < 3; ++i) season[2][i] = season[0][i] + season[1][i];
    // Grid row 20, column 56 and a full length of 30 columns for cooling; the heating half lies 86
    // columns to the right.
    clsPrintKuucyouFukaGraph::DrawBars(20, 56, 30, t);
    const std::vector<RecordedOp> fills = EndAndTake(RecordedOp::Kind::FilledBox);
    const std::vector<RecordedOp> boxes = OpsOf(pages.back(), RecordedOp::Kind::Box);
    ASSERT_EQ(fills.size(), 5u);
    EXPECT_EQ(boxes.size(), fills.size()) << "every bar is outlined";

    // A bar stays clear of its row's edges by a fifth of a column width at top and bottom.
    const double col = g.ColWidth, row = g.RowHeight, inset = 0.2 * col;
    const double cool = 56 * col + g.GridLeft, heat = (86 + 56) * col + g.GridLeft;
    auto top = [&](int i) { return (20 + i) * row + g.GridTop; };
    // Recorded order: cooling rows first, then heating. For the stacked row, a bar in the sub's
    // hatch runs the whole total, 100 / 200 * 30 = 15 columns, and the main's 60 is then laid over
    // its first 9; only columns 9 to 15 are left to the sub. Swapping the two would cover the
    // main.
    const struct {
        int hatch;
        double x1, y1, x2;
    } expected[] = {
        {HatchStyle::DiagonalCross, cool, top(0), cool + 30 * col},
        {HatchStyle::BackwardDiagonal, cool, top(1), cool + 5.0 / 200 * 30 * col},
        {HatchStyle::DiagonalCross, heat, top(0), heat + 15 * col},
        {HatchStyle::BackwardDiagonal, heat, top(2), heat + 100.0 / 200 * 30 * col},
        {HatchStyle::DiagonalCross, heat, top(2), heat + 60.0 / 200 * 30 * col},
    };
    for (std::size_t i = 0; i < fills.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(fills[i].Brush.Hatched);
        EXPECT_EQ(fills[i].Brush.Hatch, expected[i].hatch);
        EXPECT_EQ(fills[i].Brush.Color, 0);
        EXPECT_DOUBLE_EQ(fills[i].X1, expected[i].x1);
        EXPECT_DOUBLE_EQ(fills[i].X2, expected[i].x2);
        EXPECT_DOUBLE_EQ(fills[i].Y1, expected[i].y1 + inset);
        EXPECT_DOUBLE_EQ(fills[i].Y2, expected[i].y1 + row - inset);
    }

    // Totals of 0 or below draw nothing; the table is still printed.
    StartGridPage();
    for (auto& season : t)
        for (auto& system : season) system.assign(3, 0);
    // The sub and its total are both -3 and the rest is 0, so the largest total is 0 and gives no
    // length to scale by.
    t[0][1][0] = -3, t[0][2][0] = -3;
    clsPrintKuucyouFukaGraph::DrawBars(20, 56, 30, t);
    EXPECT_TRUE(EndAndTake(RecordedOp::Kind::FilledBox).empty());
}

TEST_F(GraphPagesTest, NegativeLoadsPrintTheirFiguresAndDrawNoBarOverThem)
{
    // Plan 3's main heating: -120 kW at 5 o'clock and -20,000 kWh in May;
    // cooling 200 kW with a sub of -50 kW at noon, which must not lengthen
    // the main's bar past its column.
    vrktest::Hours heating = Ramp(110000, -5000, 6, 17);
    // Hour 5 lies just before the ramp, where the load was 0, so this figure stands alone in its
    // row.
    heating[5] = -120000;
    vrktest::Hours cooling = Ramp(90000, 4000, 8, 18);
    // The noon total is 200 - 50 = 150 kW, the highest total of the plan. Measured against it, the
    // main's 200 would run 200 / 150 * 30 = 40 columns, past the 30 of its column.
    cooling[12] = 200000;
    vrktest::Hours subCooling{};
    subCooling[12] = -50000;
    Build().Totals(3, 1, cooling, heating).Totals(3, 2, subCooling, {});
    NenfukaRecord r = Read<NenfukaRecord>("NENFUKA.WK3", 1);
    r.ReiDan[1].Tuki[4].SetNumber(-20000);
    vrktest::ProjectBuilder::Write("NENFUKA.WK3", 1, r);

    const std::vector<std::string> rows = clsPrintKuucyouFukaGraph::Template(choices_, 3);
    // Grid row 20 is hour 0, so hour 5 is row 25; row 58 is January, so May is row 62. MidB counts
    // bytes, as the grid's full-width characters take two cells, and 86 moves from the cooling
    // half to the heating half.
    EXPECT_EQ(Trim(MidB(rows[25], 15 + 86, 11)), "-120");
    EXPECT_EQ(Trim(MidB(rows[62], 15 + 86, 11)), "-20,000");
    pagestest::ExpectGoldenGrid("kuucyou_fuka_graph_negative.txt", rows);
    const PageRecording page = PrintOne(9, 3);
    pagestest::ExpectGoldenRecording("kuucyou_fuka_graph_negative_recording.txt", {page});

    const modPrinter::GridMetrics& g = modPrinter::Grid();
    // Left edges of the cooling and heating bar columns, the same positions as in the bar test
    // above.
    const double x0[2] = {double(56 * g.ColWidth + g.GridLeft), double((86 + 56) * g.ColWidth + g.GridLeft)};
    auto rowTop = [&](int r) { return r * g.RowHeight + g.GridTop; };
    int bars = 0;
    for (const RecordedOp& op : OpsOf(page, RecordedOp::Kind::FilledBox)) {
        if (op.Y1 < rowTop(20)) continue;  // the legend
        ++bars;
        // The season is told by the left edge alone, with one unit of slack for rounding.
        const int half = op.X1 >= x0[1] - 1 ? 1 : 0;
        EXPECT_NEAR(op.X1, x0[half], 1) << "every bar starts at its column";
        EXPECT_LE(op.X2, x0[half] + 30 * g.ColWidth + 1) << "and stays in it";
        if (half == 1) {
            EXPECT_FALSE(op.Y1 > rowTop(25) && op.Y1 < rowTop(26)) << "no bar for -120 kW";
            EXPECT_FALSE(op.Y1 > rowTop(62) && op.Y1 < rowTop(63)) << "no bar for -20,000 kWh";
        }
    }
    // Without this count the loop would pass on a page that drew no bars. The positive hours alone
    // give 11 cooling and 12 heating bars.
    EXPECT_GT(bars, 20);
}

TEST_F(GraphPagesTest, AfterAFullLoadHoursRunTheMonthlyTableIsLeftEmptyWithANote)
{
    // That run commits NENFUKA without records.
    WriteFile(WorkPath("NENFUKA.WK3"), "");
    // An empty file means that there are no monthly loads and is no error; a missing one fails the
    // page, as a later test shows. The answer is per plan, so plan 1 keeps its table.
    EXPECT_FALSE(clsPrintKuucyouFukaGraph::HasMonthlyLoads(3));
    EXPECT_TRUE(clsPrintKuucyouFukaGraph::HasMonthlyLoads(1));
    const std::vector<std::string> rows = clsPrintKuucyouFukaGraph::Template(choices_, 3);
    EXPECT_NE(rows[51].find(clsPrintKuucyouFukaGraph::kNoMonthlyLoads), std::string::npos);
    // The month rows and the total keep their labels, and no figure.
    for (int r = 58; r <= 71; ++r)
        for (long col : {15L, 15L + 86})
            EXPECT_EQ(MidB(rows[std::size_t(r)], col, 40).find_first_of("0123456789"), std::string::npos)
                << "row " << r << " column " << col;
    EXPECT_EQ(Trim(MidB(rows[25], 15, 11)).empty(), false) << "the hourly table stays";

    const PageRecording page = PrintOne(9, 3);
    const modPrinter::GridMetrics& g = modPrinter::Grid();
    // Row 58 is the first month, so bars of the hourly table above it may still be there.
    for (const RecordedOp& op : OpsOf(page, RecordedOp::Kind::FilledBox))
        EXPECT_LT(op.Y1, 58 * g.RowHeight + g.GridTop) << "no monthly bar";
    bool noted = false;
    // Looks for a part of the note only, so that the rest of its wording can change without
    // touching this check.
    for (const auto& [x, text] : RowTexts(page, 52))
        if (text.find("年間熱負荷計算法") != std::string::npos) noted = true;
    EXPECT_TRUE(noted);
}

TEST_F(GraphPagesTest, LoadGraphListsTickedPlansAndPrintsOnlyThePreviewedOne)
{
    // Plan 2 now has its files, so its absence from the list can only come from its tick.
    CopyPlan1To2();
    clsPrintKuucyouFukaGraph page;
    page.GetPageList(choices_);
    // An entry is the label shown and the page code, which is the plan number.
    const std::vector<modPrinter::PageListEntry> both = {{"プラン１", 1}, {"プラン３", 3}};
    EXPECT_EQ(modPrinter::PageList(), both);
    PrintChoices none = choices_;
    none.Plans[2] = {0, 0, 0};
    // The list is shared state in modPrinter. With no ticks it must come back empty and not keep
    // the two entries of the call before.
    page.GetPageList(none);
    EXPECT_TRUE(modPrinter::PageList().empty());

    // A page code picks its plan whether or not it is ticked: plan 2 prints here with its tick
    // still off.
    const PageRecording two = PrintOne(9, 2);
    const std::vector<std::pair<long, std::string>> name = RowTexts(two, 10);
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(name.front().second, "比較案");
}

TEST_F(GraphPagesTest, WithoutASubSystemTheSubLegendIsLeftOutAndTheSubColumnsShowZero)
{
    // A blank second record takes the sub system away, while the file itself stays and plan 3
    // still exists.
    vrktest::ProjectBuilder::Write("SYSTEM.WK3", 2, NetugenSystemRecord{});
    const std::vector<std::string> rows = clsPrintKuucyouFukaGraph::Template(choices_, 3);
    EXPECT_EQ(rows[9].find("サ  ブ"), std::string::npos);
    EXPECT_NE(rows[9].find("メイン"), std::string::npos);
    // Hour 0's sub cell, columns 29 to 40.
    EXPECT_EQ(rows[20].substr(rows[20].find("│", 30), 3 + 12 + 3), "│" + std::string(10, ' ') + "0 │");

    // A single tick makes this one page, as PrintOne expects.
    choices_.Plans[2] = {0, 0, 1};
    const PageRecording page = PrintOne(9);
    const modPrinter::GridMetrics& g = modPrinter::Grid();
    int legends = 0;
    // The legend samples are filled boxes like the bars and are told apart by lying above grid row
    // 10. With a sub system there would be a second one.
    for (const RecordedOp& op : OpsOf(page, RecordedOp::Kind::FilledBox))
        if (op.Y1 < g.GridTop + 10.0 * g.RowHeight) ++legends;
    EXPECT_EQ(legends, 1);
}

TEST_F(GraphPagesTest, AStopDropsTheLoadGraphPageAndFailsTheKind)
{
    // The first look at the stop comes after the legend.
    modPrinter::SetWatchForm([] { return true; });
    std::unique_ptr<ReportPage> page = CreatePageKind(9);
    EXPECT_FALSE(Print(*page, choices_));
    EXPECT_TRUE(pages.empty());
    // The page had been begun by then, so it must be dropped by the device; an empty list alone
    // would not show that.
    EXPECT_GE(Device().PagesDropped(), 1);
}

TEST_F(GraphPagesTest, AMissingResultFileFailsTheGraphNamingItAndKeepsThePagesBefore)
{
    const struct {
        int kind;
        const char* file;
        // Plan 1 prints before plan 3, so losing a file of plan 3 leaves one finished page, and
        // losing one of plan 1 leaves none. The cost graph is a single page and leaves nothing.
        std::size_t pagesBefore;
    } cases[] = {{9, "MAXFUKA2.WK3", 1}, {9, "NENFUKA.WK1", 0}, {9, "SYSTEM.WK1", 0},
                 {3, "INITIAL.WK3", 0},  {3, "SOUGOUP.WK1", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = WorkPath(c.file);
        // Kept so that the file can be put back at the end of the round; each case must lack its
        // own file only.
        const std::string kept = ReadFile(path);
        std::filesystem::remove(path);
        if (std::string(c.file) == "SYSTEM.WK1") choices_.Plans[2] = {1, 0, 0};
        // A plan without SYSTEM does not exist: page code 1 still asks for it.
        const long code = std::string(c.file) == "SYSTEM.WK1" ? 1 : -1;
        ScriptedMessages prompts([](const std::string& what) { ADD_FAILURE() << what; });
        prompts.AnswerMsgBox("", vb::vbOK);
        pages.clear();
        std::unique_ptr<ReportPage> page = CreatePageKind(c.kind);
        EXPECT_FALSE(Print(*page, choices_, code));
        EXPECT_EQ(pages.size(), c.pagesBefore);
        ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
        // A plan's systems lost are named by the design they hold, with their window.
        const std::string said = std::string(c.file) == "SYSTEM.WK1"
                                     ? path + "\r\n\r\n熱源システムと空調システムのファイルが見つかりません。"
                                     : pagestest::MissingResultSaid(path);
        // rfind from position 0 compares the start of the message, leaving open what follows it.
        EXPECT_EQ(prompts.ShownPrompts()[0].prompt.rfind(PageKindTitle(c.kind) + "を印刷できません。\r\n" + said, 0),
                  0u)
            << prompts.ShownPrompts()[0].prompt;
        // A failed print must not leave an empty file behind in place of the lost one, which would
        // then read as a result without records.
        EXPECT_FALSE(std::filesystem::exists(path));
        WriteFile(path, kept);
        choices_.Plans[2] = {1, 0, 1};
    }
}

TEST_F(GraphPagesTest, CostGraphAgainstItsGoldenGridAndRecording)
{
    pagestest::ExpectGoldenGrid("cost_hikaku_graph.txt", clsPrintCostHikakuGraph::Template(choices_));
    const PageRecording page = PrintOne(3);
    pagestest::ExpectGoldenRecording("cost_hikaku_graph_recording.txt", {page});
}

// Lines of the day's mode beyond the rows over the graph go on to the next
// page, which starts with their heading again: read there, they say what
// they are.
TEST_F(GraphPagesTest, TheDaysModeLinesCarriedOnStartUnderTheirHeading)
{
    using Line = vrktest::ProjectBuilder::UnchargedLine;
    // Fourteen lines, for floors 2F to 15F, are more than fit over the graph and so force a second
    // page.
    std::vector<Line> lines;
    for (int k = 1; k <= 14; ++k)
        lines.push_back({1, 1, std::to_string(k + 1) + "F 系統1 客室", 1000.0 * k, 20000.0, 50});
    Build().UnchargedLines(1, lines);
    // This local hides the fixture's member of the same name: it holds text grids, and nothing is
    // printed in this test.
    const std::vector<std::vector<std::string>> pages = clsPrintCostHikakuGraph::Pages(choices_);
    ASSERT_EQ(pages.size(), 2u);
    const std::vector<std::string>& next = pages[1];
    // The size of the page stands for "not found". The ASSERT rules that out for the line, and the
    // heading has to be smaller still, so both must be found.
    std::size_t heading = next.size(), firstLine = next.size();
    for (std::size_t r = 0; r < next.size(); ++r) {
        if (heading == next.size() && next[r].find(std::string(kUnchargedModeHeading) + "（続き）") != std::string::npos)
            heading = r;
        // Searched without the floor number, since which line is the first to be carried on
        // depends on the room left on page one.
        if (firstLine == next.size() && next[r].find(" 系統1 客室 冷房負荷 ") != std::string::npos) firstLine = r;
    }
    ASSERT_LT(firstLine, next.size());
    EXPECT_LT(heading, firstLine);
}

// A period that is a multiple of 5 ends on a regular mark, while 17 years must add a mark of its
// own after 15.
TEST_F(GraphPagesTest, YearMarksEveryFiveYearsAndThePeriodsEndUnderTheAxis)
{
    const struct {
        int n;
        std::vector<std::string> labels;
    } cases[] = {{30, {"0年", "5年", "10年", "15年", "20年", "25年", "30年後"}},
                 {17, {"0年", "5年", "10年", "15年", "17年後"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        SetYears(c.n);
        const PageRecording page = PrintOne(3);
        const modPrinter::GridMetrics& g = modPrinter::Grid();
        // The axis starts at column 20 and is 140 columns wide, whatever the period.
        const double x0 = g.GridLeft + 20.0 * g.ColWidth, w = 140.0 * g.ColWidth;
        const std::vector<std::pair<long, std::string>> row = RowTexts(page, 72);
        ASSERT_EQ(row.size(), c.labels.size());
        for (std::size_t i = 0; i < row.size(); ++i) {
            // The last label is the end of the period and the others are 5 years apart. With 17
            // years, label 3 is year 15 at 15 / 17 of the width and label 4 is year 17 at its full
            // width.
            const int year = i + 1 == row.size() ? c.n : 5 * int(i);
            EXPECT_EQ(row[i].second, c.labels[i]);
            EXPECT_EQ(row[i].first, std::lround(x0 + w * year / c.n)) << c.labels[i];
        }
        // Dotted marks at 5, 10, … and at the end, besides the maximum line.
        int marks = 0;
        for (const RecordedOp& op : OpsOf(page, RecordedOp::Kind::Line))
            if (op.Pen.Style == DrawStyle::Dot && op.Pen.Color == 0 && op.X1 == op.X2) ++marks;
        // Year 0 has a label but no dotted mark: 7 labels give 6 marks for 30 years, and 5 give 4
        // for 17.
        EXPECT_EQ(marks, int(c.labels.size()) - 1);
    }
}

TEST_F(GraphPagesTest, OnlyPlan2FillsTheMiddleLegendBand)
{
    CopyPlan1To2();
    // Plans 1 and 3 deleted as the heat-source window deletes a plan: all their files.
    for (int plan : {1, 3}) {
        // The program's own list of a plan's work files is used, so that nothing of the plan is
        // left to make it count as existing.
        WorkFileList list;
        InitWorkFileList(list, plan);
        for (const WorkFileEntry& e : list) std::filesystem::remove(WorkPath(e.FileName));
    }
    const PageRecording page = PrintOne(3);
    // Rows 25, 27 and 29 are the legend bands of plans 1, 2 and 3. A plan keeps its band when
    // others are gone; plan 2 does not move up.
    EXPECT_TRUE(RowTexts(page, 25).empty());
    EXPECT_TRUE(RowTexts(page, 29).empty());
    const std::vector<std::pair<long, std::string>> band = RowTexts(page, 27);
    ASSERT_EQ(band.size(), 1u);
    EXPECT_EQ(band[0].second, "比較案");
    EXPECT_EQ(band[0].first, modPrinter::Grid().GridLeft + 29 * modPrinter::Grid().ColWidth);
    // DashDot is the style of plan 2's curve and legend sample, so their colours are collected
    // without the frame or the marks.
    std::set<long> colours;
    for (const RecordedOp& op : OpsOf(page, RecordedOp::Kind::Line))
        if (op.Pen.Style == DrawStyle::DashDot) colours.insert(op.Pen.Color);
    EXPECT_EQ(colours, std::set<long>{0x00FF00});
}

TEST_F(GraphPagesTest, TheMaximumIsTheLargerOfTheSeriesAndTheAnnualTotalOverThePeriod)
{
    SetYears(20);
    // Over 20 years plan 1's 12,000,000 a year comes to 240,000,000, shown in thousands. That
    // exceeds an initial cost of 100,000,000 but not one of 250,000,000, so each case takes its
    // maximum from a different side.
    const struct {
        double initial;
        const char* label;
    } cases[] = {{100e6, "240,000千円"}, {250e6, "250,000千円"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        for (int p : {1, 3}) Costs(p, c.initial, p == 1 ? 12e6 : 9e6);
        const PageRecording page = PrintOne(3);
        const std::vector<std::pair<long, std::string>> row = RowTexts(page, 20);
        ASSERT_EQ(row.size(), 1u);
        EXPECT_EQ(row[0].second, c.label);
        // No curve point above the maximum line.
        const modPrinter::GridMetrics& g = modPrinter::Grid();
        // The maximum line lies at the lower edge of page row 20, where its label stands; y grows
        // downwards, so a point above the line would have a smaller y.
        const double top = g.GridTop + 20.0 * g.RowHeight;
        // Colours are stored as blue, green, red: 0xFF0000 is the blue of plan 1, the plan with
        // the higher annual total here.
        for (const RecordedOp& op : OpsOf(page, RecordedOp::Kind::Line))
            if (op.Pen.Color == 0xFF0000) {
                EXPECT_GE(std::min(op.Y1, op.Y2), std::floor(top)) << op.Y1;
            }
    }
}

TEST_F(GraphPagesTest, AllAnnualTotalsZeroPrintTheFrameWithoutCurvesAndAPeriodBelowOneFails)
{
    // Both plans must be 0; one with a cost would still give the graph a scale.
    for (int p : {1, 3}) Costs(p, 0, 0);
    const PageRecording page = PrintOne(3);
    int blue = 0;
    for (const RecordedOp& op : OpsOf(page, RecordedOp::Kind::Line)) blue += op.Pen.Color == 0xFF0000;
    EXPECT_EQ(blue, 2) << "the legend sample only, twice";
    EXPECT_EQ(RowTexts(page, 72).back().second, "15年後");

    // With a period of 0 the positions along the axis would be divided by 0, so the kind has to
    // fail before a page comes out.
    SetYears(0);
    ScriptedMessages prompts([](const std::string& what) { ADD_FAILURE() << what; });
    prompts.AnswerMsgBox("", vb::vbOK);
    pages.clear();
    std::unique_ptr<ReportPage> kind = CreatePageKind(3);
    EXPECT_FALSE(Print(*kind, choices_));
    EXPECT_TRUE(pages.empty());
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    // Never divided by: named as the run window that edits it shows it.
    const std::string shown = prompts.ShownPrompts()[0].prompt;
    EXPECT_EQ(shown.rfind("コスト比較グラフを印刷できません。\r\n", 0), 0u) << shown;
    EXPECT_NE(shown.find("「ランニングコスト計算」の係数「計算年数」(8 行目)"), std::string::npos) << shown;
    EXPECT_EQ(shown.find(RuntimeError::DivisionByZero), std::string::npos) << shown;
}

TEST_F(GraphPagesTest, CurvesAreColouredOnlyInColourModeAndAlwaysDrawnTwiceAPixelApart)
{
    CopyPlan1To2();
    // Mode 2 prints in colour and mode 1 in black only.
    for (int mode : {2, 1}) {
        SCOPED_TRACE(mode);
        UseDevice(enginetest::WorkedExamplePage(), 0.5, 0, mode);
        const PageRecording page = PrintOne(3);
        std::map<int, std::set<long>> byStyle;
        std::map<int, std::vector<RecordedOp>> curves;
        // Dotted lines are left out because the year marks use that style as well as plan 3's
        // curve; they are counted separately below.
        for (const RecordedOp& op : OpsOf(page, RecordedOp::Kind::Line))
            if (op.Pen.Width == 1 && op.Pen.Style != DrawStyle::Dot) byStyle[op.Pen.Style].insert(op.Pen.Color);
        for (const RecordedOp& op : OpsOf(page, RecordedOp::Kind::Line))
            if (op.Pen.Style == DrawStyle::DashDot) curves[0].push_back(op);
        if (mode == 2) {
            EXPECT_EQ(byStyle[DrawStyle::Solid], (std::set<long>{0, 0xFF0000}));  // the frame and plan 1
            EXPECT_EQ(byStyle[DrawStyle::DashDot], std::set<long>{0x00FF00});
        } else {
            EXPECT_EQ(byStyle[DrawStyle::Solid], std::set<long>{0});
            EXPECT_EQ(byStyle[DrawStyle::DashDot], std::set<long>{0});
        }
        // Plan 3's dotted curve among the dotted marks: its lines are not vertical or on the maximum.
        int dotted = 0;
        for (const RecordedOp& op : OpsOf(page, RecordedOp::Kind::Line))
            if (op.Pen.Style == DrawStyle::Dot && op.Pen.Color == (mode == 2 ? 0x0000FF : 0)) ++dotted;
        EXPECT_GT(dotted, 0);
        // Plan 2: the legend sample and 2n curve lines, each pass one printer pixel below the other.
        const std::vector<RecordedOp>& dashDot = curves[0];
        // The period is the project's 15 years. A curve has 2n = 30 points, the first one only a
        // move, so a pass is 29 lines; two passes and the two legend lines make 60.
        const std::size_t n = 15;
        ASSERT_EQ(dashDot.size(), 2 + 2 * (2 * n - 1)) << "each pass starts with a move";
        EXPECT_NEAR(dashDot[1].Y1 - dashDot[0].Y1, kTwipsPerPrinterPixel, 1e-6);
        const std::size_t pass = 2 * n - 1;
        EXPECT_NEAR(dashDot[2 + pass].Y1 - dashDot[2].Y1, kTwipsPerPrinterPixel, 1e-6);
        EXPECT_DOUBLE_EQ(dashDot[2 + pass].X1, dashDot[2].X1);
    }
}

}  // namespace

// Plan 3 priced and charged with its chiller chosen as none: marked under its
// name in the key, its curve drawn as before.
TEST_F(GraphPagesTest, APlanPricedWithoutAUnitIsMarkedInTheKey)
{
    // Nothing else differs from the plain cost graph test, so differences between the two
    // recordings come from this one row.
    Build().NetuyouRows(3, {{.code = "000100", .kubun = 3, .kikaku = "  ", .suuryou = "     ", .cool = 50000}});
    const PageRecording page = PrintOne(3);
    pagestest::ExpectGoldenRecording("cost_hikaku_graph_incomplete_recording.txt", {page});
}
