// The cost pages of the builder's cost project (plans 1 and 3, each with a
// main and a sub system; plan 3's sub has no figures) against their golden
// character grids, every page of every kind.
#include "tests/reports/pages/PagesFixture.h"

#include "core/modFileBukken.h"
#include "platform/ScriptedMessages.h"
#include "reports/pages/PageKinds.h"
#include "reports/pages/clsPrintEnergyCost.h"
#include "reports/pages/clsPrintEnergyCostTotal.h"
#include "reports/pages/clsPrintInitialCost.h"
#include "reports/pages/clsPrintInitialCostTotal.h"
#include "reports/pages/clsPrintNenkanKeijyouhi.h"

namespace {

class CostGoldenTest : public pagestest::PagesTest {
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        Build().CostProject().Stages("1111111");  // its runs done, as they leave it
        Build().BukkenName("テスト物件 本社ビル新築工事");
        UpdateHeader([](BukkenHeaderRecord& h) {
            h.PlanName[0].SetText("標準案");
            h.PlanName[1].SetText("比較案");
            h.PlanName[2].SetText("全電化案");
        });
        choices_ = pagestest::FixedDate();
        choices_.Plans[0] = {1, 0, 1};
        choices_.Plans[1] = {1, 0, 1};
    }

    // The energy-cost breakdown pages of the plans, main before sub.
    std::vector<std::vector<std::string>> EnergyBreakdown(std::initializer_list<int> plans) const
    {
        std::vector<std::vector<std::string>> all;
        for (int plan : plans)
            for (int s : clsPrintEnergyCost::DefinedSystems(plan))
                all.push_back(clsPrintEnergyCost::SystemPage(choices_, plan, s));
        return all;
    }

    PrintChoices choices_;
};

TEST_F(CostGoldenTest, OnePagePlanTables)
{
    pagestest::ExpectGoldenGrid("initial_cost_total.txt", clsPrintInitialCostTotal::Template(choices_));
    pagestest::ExpectGoldenGrid("nenkan_keijyouhi.txt", clsPrintNenkanKeijyouhi::Template(choices_));
    pagestest::ExpectGoldenGrid("energy_cost_total.txt", clsPrintEnergyCostTotal::Template(choices_));
    KeepProject("cost");
}

TEST_F(CostGoldenTest, InitialCostBreakdownOfBothPlans)
{
    std::vector<std::vector<std::string>> all;
    for (int plan : {1, 3}) {
        const int pages = clsPrintInitialCost::CountPages(plan);
        for (auto& p : clsPrintInitialCost::PageTemplates(choices_, plan, 1, pages)) all.push_back(std::move(p));
    }
    EXPECT_EQ(all.size(), 7u);
    pagestest::ExpectGoldenPages("initial_cost_breakdown.txt", all);
}

TEST_F(CostGoldenTest, EnergyCostBreakdownMainBeforeSub)
{
    const std::vector<std::vector<std::string>> all = EnergyBreakdown({1, 3});
    ASSERT_EQ(all.size(), 4u);
    pagestest::ExpectGoldenPages("energy_cost_breakdown.txt", all);
}

TEST_F(CostGoldenTest, EveryKindPrintsItsPagesThroughTheRegistry)
{
    const struct {
        int kind;
        std::size_t pages;
    } kinds[] = {{4, 1}, {5, 7}, {6, 1}, {7, 4}, {8, 1}};
    for (const auto& k : kinds) {
        pages.clear();
        std::unique_ptr<ReportPage> page = CreatePageKind(k.kind);
        ASSERT_NE(page, nullptr) << k.kind;
        EXPECT_EQ(page->Title(), PageKindTitle(k.kind));
        ASSERT_TRUE(Print(*page, choices_)) << k.kind;
        EXPECT_EQ(pages.size(), k.pages) << k.kind;
    }
}

TEST_F(CostGoldenTest, AMissingResultFileOfAnExistingPlanFailsTheKindNamingItAndCreatesNothing)
{
    const struct {
        int kind;
        const char* file;
    } cases[] = {{4, "INITIAL.WK3"}, {5, "INITIAL.WK1"}, {6, "ENERGY.WK1"}, {6, "SOUGOUP.WK3"},
                 {7, "COSTJYOP.WK3"}, {7, "ENERGY.WK1"}, {8, "INITIAL.WK1"}, {8, "ENERGY.WK3"},
                 {8, "SOUGOUP.WK1"}};
    for (const auto& c : cases) {
        const std::string path = WorkPath(c.file);
        const std::string kept = ReadFile(path);
        std::filesystem::remove(path);
        ScriptedMessages prompts([](const std::string& what) { ADD_FAILURE() << what; });
        prompts.AnswerMsgBox("", vb::vbOK);
        pages.clear();
        std::unique_ptr<ReportPage> page = CreatePageKind(c.kind);
        EXPECT_FALSE(Print(*page, choices_)) << c.file;
        ASSERT_EQ(prompts.ShownPrompts().size(), 1u) << c.file;
        EXPECT_EQ(prompts.ShownPrompts()[0].prompt, PageKindTitle(c.kind) + "を印刷できません。\r\n" +
                                                        pagestest::MissingResultSaid(path));
        EXPECT_FALSE(std::filesystem::exists(path)) << c.file;
        WriteFile(path, kept);
    }
}

}  // namespace

// Plan 3 priced and charged with its chiller chosen as none: every page of
// the plans' totals, and the plan's own pages, mark it "(不完全)" beside its
// name; plan 1 stays unmarked.
class IncompletePlanGoldenTest : public CostGoldenTest {
protected:
    void SetUp() override
    {
        CostGoldenTest::SetUp();
        Build().NetuyouRows(3, {{.code = "000100", .kubun = 3, .kikaku = "  ", .suuryou = "     ", .cool = 50000}});
    }
};

TEST_F(IncompletePlanGoldenTest, EveryPageOfThePlansTotalsMarksThePlan)
{
    pagestest::ExpectGoldenGrid("initial_cost_total_incomplete.txt", clsPrintInitialCostTotal::Template(choices_));
    pagestest::ExpectGoldenGrid("nenkan_keijyouhi_incomplete.txt", clsPrintNenkanKeijyouhi::Template(choices_));
    pagestest::ExpectGoldenGrid("energy_cost_total_incomplete.txt", clsPrintEnergyCostTotal::Template(choices_));
    for (int plan : {1, 3}) {
        const std::vector<std::string> initial = clsPrintInitialCost::PageTemplates(choices_, plan, 1, 1).at(0);
        const std::vector<std::string> energy =
            clsPrintEnergyCost::SystemPage(choices_, plan, clsPrintEnergyCost::DefinedSystems(plan).at(0));
        for (const auto* rows : {&initial, &energy})
            EXPECT_EQ(rows->at(7).find("(不完全)") != std::string::npos, plan == 3) << plan << ": " << rows->at(7);
    }
}

// What the day's mode left uncharged, as the running cost keeps it after
// each plan's energy figures: plan 1's main plant and a system's own units
// on its sub, plan 3's plant in cooling and heating. The pages of the
// running cost say it holder by holder under their tables (the breakdown a
// system's own on its page, the rest summed up where its rows run out),
// and a plan without any says nothing.
class DayModeGoldenTest : public CostGoldenTest {
protected:
    void SetUp() override
    {
        CostGoldenTest::SetUp();
        Build().UnchargedLines(1, {{2, 1, "メインシステム (1～3F)", 20756.4, 27238.0, 171},
                                   {2, 2, "2～4F 系統3 会議室", 1234.5, 4000.0, 88.5},
                                   {2, 2, "5F 系統1", 300, 900, 40}});
        Build().UnchargedLines(3, {{1, 1, "メインシステム (1～3F)", 21000, 380390.2, 37},
                                   {2, 1, "メインシステム (1～3F)", 15616.2, 33245.0, 101}});
    }
};

TEST_F(DayModeGoldenTest, TheRunningCostPagesSayItHolderByHolder)
{
    pagestest::ExpectGoldenGrid("nenkan_keijyouhi_day_mode.txt", clsPrintNenkanKeijyouhi::Template(choices_));
    pagestest::ExpectGoldenGrid("energy_cost_total_day_mode.txt", clsPrintEnergyCostTotal::Template(choices_));
    const std::vector<std::vector<std::string>> all = EnergyBreakdown({1, 3});
    ASSERT_EQ(all.size(), 4u);
    pagestest::ExpectGoldenPages("energy_cost_breakdown_day_mode.txt", all);
    // Plan 3's sub leaves nothing: its page is the page without the records.
    Build().UnchargedLines(3, {});
    EXPECT_EQ(EnergyBreakdown({3}).back(), all.back());
}
