// The result review frame with a stub content: opening checks, plan list,
// arrows and when pages are filled and saved.
#include "calc/frame/ResultFrame.h"

#include "base/VrkError.h"
#include "tests/support/ProjectFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

// A content that lists `entries` entries and records every fill and save.
struct StubContent {
    // The build hook reads this on each call, so a test that changes it after opening gets the new
    // length at the next rebuild.
    int entries = 3;
    std::vector<std::tuple<int, int>> fills;  // (plan, netugen) of each fill
    // (plan, netugen, list index) exactly as the frame passes them, naming the page left, whereas
    // fills asks the frame what it shows now.
    std::vector<std::tuple<int, int, int>> saves;
    int builds = 0;
    // The frame's constructor needs the hooks first, so this is set afterwards. It must be set
    // before Open, because the fill hook dereferences it.
    ResultFrame* frame = nullptr;

    // In order: build the list and return its length, fill the page, save the page. The hooks hold
    // this stub's address, so each test declares the stub before the frame and it is destroyed
    // after it.
    ResultFrame::Hooks Hooks()
    {
        return {[this] {
                    ++builds;
                    return entries;
                },
                [this] { fills.emplace_back(frame->SelectedPlan(), frame->SelectedNetugen()); },
                [this](int p, int n, int i) { saves.emplace_back(p, n, i); }};
    }
};

auto AllResults = [](int) { return true; };

TEST(ResultFrameTest, PlansOneAndThreeAreListedWithTheirNumbersAndArrowsStopAtTheEnds)
{
    StubContent c;
    ResultFrame f(ResultFrameKind::Review, "MAXFUKA2.WK", c.Hooks());
    c.frame = &f;
    // Bit n - 1 stands for plan n: 0b101 has bits 0 and 2 set, so plans 1 and 3 are listed and
    // plan 2 is skipped.
    ASSERT_EQ(f.Open(0b101, AllResults), "");
    ASSERT_EQ(f.Plans().size(), 2u);
    EXPECT_EQ(f.Plans()[0].Text, "プラン１");
    EXPECT_EQ(f.Plans()[0].Plan, 1);
    EXPECT_EQ(f.Plans()[1].Text, "プラン３");
    EXPECT_EQ(f.Plans()[1].Plan, 3);
    EXPECT_EQ(f.SelectedPlan(), 1);
    // The argument true asks about the plan arrows, false about the list arrows.
    EXPECT_FALSE(f.PreviousEnabled(true));
    EXPECT_TRUE(f.NextEnabled(true));
    // Step takes an arrow number: 0 and 1 move the plan back and on, 3 moves the list on. It
    // returns false when there is nothing to move to.
    EXPECT_FALSE(f.Step(0));
    EXPECT_TRUE(f.Step(1));
    EXPECT_EQ(f.SelectedPlan(), 3);
    EXPECT_TRUE(f.PreviousEnabled(true));
    EXPECT_FALSE(f.NextEnabled(true));
    EXPECT_FALSE(f.Step(1));
    // The list pair follows the list combo.
    EXPECT_FALSE(f.PreviousEnabled(false));
    // The list has three entries and starts at 0, so two steps reach index 2, the last one.
    EXPECT_TRUE(f.Step(3));
    EXPECT_TRUE(f.Step(3));
    EXPECT_FALSE(f.NextEnabled(false));
    EXPECT_EQ(f.ListIndex(), 2);
}

TEST(ResultFrameTest, OpeningChecksRefuseWithTheWindowsWarning)
{
    struct Case {
        ResultFrameKind kind;
        int bits;
        bool results;
        std::string text;
    };
    // The second case has results but no plan and still gets the plan warning, so the plan check
    // comes before the result check.
    const Case cases[] = {
        {ResultFrameKind::Review, 0, false, "熱源システム選定でプランが設定されていません。\r\nプランを設定してから処理を行って下さい。"},
        {ResultFrameKind::Review, 0, true, "熱源システム選定でプランが設定されていません。\r\nプランを設定してから処理を行って下さい。"},
        {ResultFrameKind::Review, 3, false, "熱負荷計算処理がされていません。\r\n熱負荷計算を行ってから処理を行って下さい。"},
        {ResultFrameKind::Capacity, 3, false, "機器容量計算処理がされていません。\r\n機器容量計算を行ってから処理を行って下さい。"},
    };
    for (const Case& k : cases) {
        StubContent c;
        ResultFrame f(k.kind, "X.WK", c.Hooks());
        c.frame = &f;
        EXPECT_EQ(f.Open(k.bits, [&](int) { return k.results; }), k.text);
        EXPECT_TRUE(f.CancelOpen());
        // A refusal comes before the list is built, so there is no page for Unload to save.
        EXPECT_EQ(c.builds, 0);
        f.Unload();
        EXPECT_TRUE(c.saves.empty());
    }
}

TEST(ResultFrameTest, APlanWithoutResultsIsListedWhenAnotherHasThem)
{
    StubContent c;
    ResultFrame f(ResultFrameKind::Review, "X.WK", c.Hooks());
    c.frame = &f;
    // Only plan 2 has results. One such plan is enough to open, and the selection still starts on
    // the first listed plan, not on the one with results.
    EXPECT_EQ(f.Open(0b011, [](int p) { return p == 2; }), "");
    EXPECT_EQ(f.SelectedPlan(), 1);
    EXPECT_EQ(c.fills.size(), 1u);
}

TEST(ResultFrameTest, CapacityWindowSavesThePageItLeavesOnce)
{
    StubContent c;
    ResultFrame f(ResultFrameKind::Capacity, "NETUYOU.WK", c.Hooks());
    c.frame = &f;
    ASSERT_EQ(f.Open(0b111, AllResults), "");
    EXPECT_TRUE(c.saves.empty());
    EXPECT_EQ(c.fills.size(), 1u);

    // Main to sub: the main page (index 0) is saved once, the sub list shows entry 0.
    f.ChooseEntry(0);
    f.ChooseNetugen(1);
    // Choosing entry 0 while it was on screen saved nothing, so the single save belongs to the
    // change of system.
    ASSERT_EQ(c.saves.size(), 1u);
    EXPECT_EQ(c.saves[0], std::make_tuple(1, 0, 0));
    EXPECT_EQ(f.ListIndex(), 0);
    // The fill hook runs after the selectors have moved, so it sees the new system, while the save
    // above still carried the old one.
    EXPECT_EQ(c.fills.back(), std::make_tuple(1, 1));
    // The option already on changes nothing.
    f.ChooseNetugen(1);
    EXPECT_EQ(c.saves.size(), 1u);

    // Re-choosing the plan on screen changes nothing.
    const std::size_t fills = c.fills.size();
    // ChoosePlan takes an index into the plan list, not a plan number: 0 is plan 1 here, and the 2
    // further down is plan 3.
    f.ChoosePlan(0);
    EXPECT_EQ(c.saves.size(), 1u);
    EXPECT_EQ(c.fills.size(), fills);
    EXPECT_EQ(f.SelectedNetugen(), 1);

    // A list change saves the entry left; a plan change the page of the plan left.
    f.ChooseEntry(2);
    EXPECT_EQ(c.saves.back(), std::make_tuple(1, 1, 0));
    f.ChoosePlan(2);
    EXPECT_EQ(c.saves.back(), std::make_tuple(1, 1, 2));
    EXPECT_EQ(f.SelectedNetugen(), 1);  // the main/sub choice stays
    EXPECT_EQ(c.fills.back(), std::make_tuple(3, 1));

    f.Unload();
    EXPECT_EQ(c.saves.back(), std::make_tuple(3, 1, 0));
    // The four saves are (1, 0, 0), (1, 1, 0), (1, 1, 2) and, from Unload, (3, 1, 0): one for each
    // page left.
    EXPECT_EQ(c.saves.size(), 4u);
}

TEST(ResultFrameTest, OpeningOnAStartFillsThatPageOnlyAndAKeptEntryFollowsPlanAndSystem)
{
    StubContent c;
    std::vector<int> filledEntries;
    ResultFrame::Hooks hooks = c.Hooks();
    ResultFrame* frame = nullptr;
    // This replaces the stub's fill hook to record list indexes. It captures the local pointer by
    // reference, so the pointer can be set once the frame exists, as long as that is before Open.
    hooks.FillPage = [&] { filledEntries.push_back(frame->ListIndex()); };
    ResultFrame f(ResultFrameKind::Capacity, "INITIAL.WK", hooks);
    frame = c.frame = &f;
    f.KeepEntry(true);
    // The start is a plan index, a system and an entry. With plans 1 and 3 listed, plan index 1 is
    // plan 3.
    ASSERT_EQ(f.Open(0b101, AllResults, {1, 1, 2}), "");
    EXPECT_EQ(f.SelectedPlan(), 3);
    EXPECT_EQ(f.SelectedNetugen(), 1);
    EXPECT_EQ(f.ListIndex(), 2);
    EXPECT_EQ(filledEntries, std::vector<int>{2}) << "one page filled";
    EXPECT_TRUE(c.saves.empty()) << "nothing saved on the way";

    // The system and the plan change, the entry stays; each page left is saved once.
    f.ChooseNetugen(0);
    EXPECT_EQ(c.saves.back(), std::make_tuple(3, 1, 2));
    EXPECT_EQ(f.ListIndex(), 2);
    f.ChoosePlan(0);
    EXPECT_EQ(c.saves.back(), std::make_tuple(3, 0, 2));
    EXPECT_EQ(f.ListIndex(), 2);
    EXPECT_EQ(filledEntries, (std::vector<int>{2, 2, 2}));
    // A shorter list takes its first entry.
    c.entries = 2;
    // Entry 2 does not exist in a list of two (indexes 0 and 1), so the kept entry gives way to 0.
    // The page left is still saved, which makes the third save.
    f.ChoosePlan(1);
    EXPECT_EQ(f.ListIndex(), 0);
    EXPECT_EQ(c.saves.size(), 3u);

    // Without KeepEntry a new list starts on its first entry, as before.
    StubContent plain;
    ResultFrame g(ResultFrameKind::Capacity, "NETUYOU.WK", plain.Hooks());
    plain.frame = &g;
    ASSERT_EQ(g.Open(0b011, AllResults), "");
    g.ChooseEntry(2);
    g.ChoosePlan(1);
    EXPECT_EQ(g.ListIndex(), 0);
}

TEST(ResultFrameTest, AFailedSaveLeavesTheSelectorsOnThePage)
{
    StubContent c;
    bool fail = false;
    ResultFrame::Hooks hooks = c.Hooks();
    hooks.SavePage = [&](int, int, int) {
        if (fail) throw VrkError("NETUYOU.WK1 にアクセスできません。");
    };
    ResultFrame f(ResultFrameKind::Capacity, "NETUYOU.WK", hooks);
    c.frame = &f;
    ASSERT_EQ(f.Open(0b011, AllResults), "");
    // Moves off entry 0 while saving still works, so the check for index 1 below cannot pass
    // through a reset to the first entry.
    f.ChooseEntry(1);
    fail = true;
    const std::size_t fills = c.fills.size();
    // Each of the three choices saves the page before it moves a selector or fills, so the
    // exception leaves everything as it was.
    EXPECT_THROW(f.ChooseEntry(2), VrkError);
    EXPECT_THROW(f.ChooseNetugen(1), VrkError);
    EXPECT_THROW(f.ChoosePlan(1), VrkError);
    EXPECT_EQ(f.ListIndex(), 1);
    EXPECT_EQ(f.SelectedNetugen(), 0);
    EXPECT_EQ(f.SelectedPlan(), 1);
    EXPECT_EQ(f.PlanIndex(), 0);
    EXPECT_EQ(c.fills.size(), fills) << "the page with its edits stays";
}

TEST(ResultFrameTest, ReviewRebuildsOnTheSamePlanAndReturnsToMain)
{
    StubContent c;
    ResultFrame f(ResultFrameKind::Review, "MAXFUKA2.WK", c.Hooks());
    c.frame = &f;
    ASSERT_EQ(f.Open(0b001, AllResults), "");
    f.ChooseNetugen(1);
    f.ChooseEntry(2);
    const int builds = c.builds;
    // Unlike the capacity window, which ignores the plan already on screen, the review window
    // builds its list again and drops back to main and entry 0.
    f.ChoosePlan(0);
    EXPECT_EQ(c.builds, builds + 1);
    EXPECT_EQ(f.SelectedNetugen(), 0);
    EXPECT_EQ(f.ListIndex(), 0);
    EXPECT_EQ(c.fills.back(), std::make_tuple(1, 0));
    // Choosing the entry on screen again fills nothing.
    const std::size_t fills = c.fills.size();
    f.ChooseEntry(0);
    EXPECT_EQ(c.fills.size(), fills);
    f.Unload();
    // Changes of system, entry and plan and the final Unload have all happened by now, and the
    // review kind called the save hook for none of them.
    EXPECT_TRUE(c.saves.empty());
}

TEST(ResultFrameTest, AnEmptyListDisablesBothListArrows)
{
    StubContent c;
    c.entries = 0;
    ResultFrame f(ResultFrameKind::Capacity, "KUUYOU.WK", c.Hooks());
    c.frame = &f;
    ASSERT_EQ(f.Open(0b001, AllResults), "");
    // An empty list does not refuse the opening. Index -1 means no page is shown, so nothing is
    // filled, and neither a change of system nor Unload has a page to save.
    EXPECT_EQ(f.ListIndex(), -1);
    EXPECT_FALSE(f.PreviousEnabled(false));
    EXPECT_FALSE(f.NextEnabled(false));
    EXPECT_TRUE(c.fills.empty());
    f.ChooseNetugen(1);
    f.Unload();
    EXPECT_TRUE(c.saves.empty());
}

TEST(ResultFrameTest, FloorLookupSearchesFromTheLastEntryDown)
{
    const std::vector<ResultFloor> floors = {{0, 0, 0}, {4, -1, -1}, {1, 1, 1}, {2, 2, 5}, {1, 6, 6}};
    // The value 1 leads entries 2 and 4, and the search from the end meets 4 first.
    EXPECT_EQ(FindKeitouIndex(floors, 1), 4);
    EXPECT_EQ(FindKeitouIndex(floors, 2), 3);
    EXPECT_EQ(FindKeitouIndex(floors, 0), 0);
    // A value that is not found also gives 0, so the result alone does not tell it from a match on
    // entry 0.
    EXPECT_EQ(FindKeitouIndex(floors, 9), 0);
}

TEST(ResultFrameTest, VisibleRowsFitBetweenGridAndNote)
{
    // (7000 - 1260 - 300 - 15 - 120) / (240 + 15) = 5305 / 255 = 20.8
    EXPECT_EQ(ResultVisibleRows(7000, 1260, 300, 240, 15, 40), 20);
    // The space still holds 20 rows, but the last argument caps the count at 7.
    EXPECT_EQ(ResultVisibleRows(7000, 1260, 300, 240, 15, 7), 7);
    // 1000 - 1260 - 300 - 15 - 120 is negative, and the count stops at 0.
    EXPECT_EQ(ResultVisibleRows(1000, 1260, 300, 240, 15, 7), 0);
}

class ResultFrameFileTest : public vrktest::ProjectFixture {};

TEST_F(ResultFrameFileTest, PlansAndResultsAreFoundInTheWorkFolder)
{
    Build().SmallProject();
    StubContent c;
    ResultFrame f(ResultFrameKind::Review, "MAXFUKA2.WK", c.Hooks());
    c.frame = &f;
    EXPECT_EQ(f.Open(), ResultFrame::NoResultText(ResultFrameKind::Review));
    // One record's length of blanks: the opening check passes without any figures in the file.
    WriteFile(WorkPath("MAXFUKA2.WK1"), std::string(2548, ' '));
    // The same frame is opened a second time, so the work folder must be looked at afresh on each
    // Open.
    EXPECT_EQ(f.Open(), "");
    EXPECT_EQ(f.PlanBits(), 1);
}

TEST_F(ResultFrameFileTest, CapacityBasisReadsRegionFloorsAndTowerWater)
{
    UseSampleMaster();
    Build().SmallProject().Site(3, 1);
    const CapacityBasis b = ReadSekkeiOndo();
    ASSERT_EQ(b.FloorList.size(), 5u);
    EXPECT_EQ(b.FloorList[0].FloorID, 0);
    EXPECT_EQ(b.FloorList[1].FloorID, 4);
    EXPECT_EQ(b.FloorList[1].FloorFrom, -1);
    EXPECT_EQ(b.FloorList[4].FloorTo, 5);
    EXPECT_NE(b.SekkeiOndo[0], 0);
    EXPECT_GT(b.SekkeiOndo[0], b.SekkeiOndo[1]);

    // A region the master lacks is named, never read as 0 °C.
    Build().Site(99, 1);
    try {
        ReadSekkeiOndo();
        ADD_FAILURE() << "read without the region";
    } catch (const VrkError& e) {
        // Only the first line of the message is compared. Without a line break, find gives npos
        // and the whole text is taken.
        EXPECT_EQ(std::string(e.what()).substr(0, std::string(e.what()).find("\r\n")), "気象地区 (99) がマスターにありません。");
    }
}

}  // namespace
