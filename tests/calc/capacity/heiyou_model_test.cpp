// The main/sub combination: loading a plan, the shares and hours, the graph
// and saving records 1 and 2.
#include "calc/capacity/SystemHeiyouModel.h"
#include "core/records/LoadResultRecords.h"
#include "tests/support/ProjectFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

namespace {

// Drives SystemHeiyouModel without a window: a test writes a plan, loads it, edits it through
// LeaveShare, LeaveHour or MoveSlider, and then reads the texts, the graph layout or the saved
// bytes. SavePlan returns true when it wrote something and false when there was nothing to write.
// Byte 194 of the header shows the same from outside: it starts at '1' and a save that writes
// turns it to '0'.
class HeiyouModelTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        Build().Header("1111100");
    }
    // Plan p: an air-cooled chiller as main, a multi unit (cooling) and a
    // boiler (heating) as sub; combined when asked; main loads of the hours.
    void Plan(int p, bool combined, const std::array<double, 24>& loads, const std::string& ritu = "")
    {
        // Main has the same source for both uses and so shows one name; sub has two different
        // ones, which the model joins over two lines.
        NetugenSystemRecord main, sub;
        for (NetugenSource& s : main.Source) s.NetugenSystemID.SetInt(1);
        sub.Source[0].NetugenSystemID.SetInt(6);
        sub.Source[1].NetugenSystemID.SetInt(4);
        main.SubRiyouKeitai.SetInt(combined ? 1 : 0);
        // Left empty, ritu keeps the record's share unset, and the model proposes 100 on loading.
        if (!ritu.empty()) main.HeiyouRitu.SetRightText(ritu);
        Build().NetugenSystem(p, 1, main).NetugenSystem(p, 2, sub);
        Maxfuka2Record r;
        for (int h = 0; h < 24; ++h) r.ReiDan[0].Jikoku[h].Goukei.SetInt(static_cast<int64_t>(loads[std::size_t(h)]));
        Build().Write("MAXFUKA2.WK" + std::to_string(p), 1, r);
    }
    // Loads rise by 1000 an hour from 10000 at 8 to the peak at 17 and are zero elsewhere, so each
    // bar's percentage can be worked out by hand against 19000.
    static std::array<double, 24> Office()
    {
        std::array<double, 24> l{};
        for (int h = 8; h <= 17; ++h) l[std::size_t(h)] = 10000 + 1000 * (h - 8);  // peak 19000 at 17
        return l;
    }
    std::string Record(int p, int n) { return RecordOf(WorkPath("SYSTEM.WK" + std::to_string(p)), n, 50); }
    char Flag194() { return ReadFile(WorkPath("HEADER.WK$"))[194]; }
};

TEST_F(HeiyouModelTest, FirstOpeningProposesTheWholeLoadOverTheLoadedHours)
{
    Plan(1, true, Office());
    SystemHeiyouModel m;
    ASSERT_EQ(m.PlanEntries(), std::vector<std::string>{"プラン１"});
    m.LoadPlan(1);
    EXPECT_TRUE(m.Combined());
    EXPECT_EQ(m.SystemName(0), "空冷ヒートポンプチラー");
    EXPECT_EQ(m.SystemName(1), "ビル用マルチ\r\n＋蒸気ボイラ");
    EXPECT_EQ(m.ShareText(0), "100");
    EXPECT_EQ(m.ShareText(1), "0");
    EXPECT_EQ(m.HourText(0), "8");
    // One past the last loaded hour, 17: the end hour itself is not part of the window.
    EXPECT_EQ(m.HourText(1), "18");
    EXPECT_EQ(m.Slider(), 0);
    EXPECT_EQ(m.BarHeights()[17], 100);
    EXPECT_EQ(m.BarHeights()[8], 52);  // 10000 / 19000 = 52.6, cut down
    EXPECT_EQ(m.BarHeights()[7], 0);
    EXPECT_EQ(m.MaxLabel(), "19-");
    EXPECT_EQ(m.HalfLabel(), "10-");  // 9.5 rounds up
}

TEST_F(HeiyouModelTest, TypedMainShareSetsTheSubShareAndIsStoredWithTheHoursSwapped)
{
    Plan(1, true, Office());
    SystemHeiyouModel m;
    m.LoadPlan(1);
    m.LeaveShare(0, "70");
    EXPECT_EQ(m.ShareText(1), "30");
    EXPECT_EQ(m.Slider(), 30);
    const HeiyouGraph g = LayoutHeiyouGraph(m, 4000);
    // Graph heights count down from the top, 0 at the peak and 100 at the base, so a main share of
    // 70 lies at 100 - 70 = 30.
    EXPECT_EQ(g.ShareLine, 30);  // 70 % of the height above the base
    EXPECT_TRUE(m.SavePlan(1));
    EXPECT_EQ(Record(1, 1).substr(38, 7), " 70 818");
    EXPECT_EQ(Record(1, 2).substr(38, 7), " 3018 8");
    EXPECT_EQ(Flag194(), '0');
}

TEST_F(HeiyouModelTest, AnUnchangedSaveWritesNothingAndKeepsTheFlag)
{
    Plan(1, true, Office());
    {
        SystemHeiyouModel m;
        m.LoadPlan(1);
        m.LeaveShare(0, "70");
        ASSERT_TRUE(m.SavePlan(1));
    }
    // The first save turned the flag to '0'; writing the header again sets it back to '1', so the
    // check at the end can tell whether the second save touched it.
    Build().Header("1111100");
    struct stat before{};
    ::stat(WorkPath("SYSTEM.WK1").c_str(), &before);
    SystemHeiyouModel m;
    m.LoadPlan(1);
    // A new model reads the stored 70 back instead of proposing 100 again.
    EXPECT_EQ(m.ShareText(0), "70");
    EXPECT_EQ(m.HourText(1), "18");
    EXPECT_FALSE(m.SavePlan(1));
    EXPECT_EQ(Flag194(), '1');
}

TEST_F(HeiyouModelTest, APlanNotCombinedIsShownEmptyAndNeverWritten)
{
    Plan(1, false, Office());
    const std::string before = ReadFile(WorkPath("SYSTEM.WK1"));
    SystemHeiyouModel m;
    m.LoadPlan(1);
    EXPECT_FALSE(m.Combined());
    EXPECT_EQ(m.MaxLabel(), "-");
    EXPECT_EQ(m.HalfLabel(), "-");
    EXPECT_EQ(m.ShareText(0), "");
    EXPECT_EQ(m.HourText(0), "");
    EXPECT_EQ(m.Slider(), 0);
    // An edit on a plan that is not combined must not make it count as changed, so the save below
    // still returns false.
    m.LeaveShare(0, "50");
    EXPECT_FALSE(m.SavePlan(1));
    EXPECT_EQ(ReadFile(WorkPath("SYSTEM.WK1")), before);
    EXPECT_EQ(Flag194(), '1');
}

TEST_F(HeiyouModelTest, HoursPastMidnightWrapTheMainWindow)
{
    Plan(1, true, Office(), "60");
    SystemHeiyouModel m;
    m.LoadPlan(1);
    m.LeaveHour(0, "22");
    m.LeaveHour(1, "6");
    std::vector<int> in;
    for (int h = 0; h < 24; ++h)
        if (m.InMainWindow(h)) in.push_back(h);
    // With the start after the end, the window runs from 22 through midnight up to, but not
    // including, 6.
    EXPECT_EQ(in, (std::vector<int>{0, 1, 2, 3, 4, 5, 22, 23}));
    ASSERT_TRUE(m.SavePlan(1));
    // Skips the three share characters; the sub system gets the other part of the day, 6 to 22.
    EXPECT_EQ(Record(1, 2).substr(41, 4), " 622");
}

TEST_F(HeiyouModelTest, BarsInsideTheWindowSplitAtTheShareLine)
{
    Plan(1, true, Office());
    SystemHeiyouModel m;
    m.LoadPlan(1);
    m.MoveSlider(40);  // main share 60
    EXPECT_EQ(m.ShareText(0), "60");
    m.LeaveHour(0, "9");
    m.LeaveHour(1, "17");
    const double width = 3000;
    const HeiyouGraph g = LayoutHeiyouGraph(m, width);
    ASSERT_EQ(g.Bars.size(), 24u);
    // 120 units of the width are margin, 60 on each side, and the rest is shared by 24 hours:
    // (3000 - 120) / 24 = 120 for each.
    const double d = (width - 120) / 24;  // 120
    const double f = 24;                  // 120 \ 5
    // Each bar leaves a gap f on both sides of its slot: hour 3 starts at 24 + 360 + 60 = 444 and
    // is 120 - 48 = 72 wide.
    EXPECT_DOUBLE_EQ(g.Bars[3].Left, f + d * 3 + 60);
    EXPECT_DOUBLE_EQ(g.Bars[3].Right - g.Bars[3].Left, d - 2 * f);
    // Hour 8 (52 %) lies outside: all cyan.
    EXPECT_EQ(g.Bars[8].Top, 48);
    // NavyTop at the base, 100, leaves no navy part at all.
    EXPECT_EQ(g.Bars[8].NavyTop, 100);
    // Hour 9 (57 %) inside and below the 60 % share: all navy.
    EXPECT_EQ(g.Bars[9].NavyTop, g.Bars[9].Top);
    // Hour 16 (94 %) inside and above: navy up to the share line.
    EXPECT_EQ(g.Bars[16].Top, 6);
    // 18000 / 19000 is cut down to 94, so the bar is cyan from 6 to 40 and navy from 40 to the
    // base.
    EXPECT_EQ(g.Bars[16].NavyTop, 40);
    EXPECT_EQ(g.ShareLine, 40);
    // The lines stand at the left edges of the slots for hours 9 and 17, at 1140 and 2100; hour 17
    // is already outside.
    EXPECT_EQ(g.WindowLines, (std::vector<double>{60 + 9 * d, 60 + 17 * d}));
}

TEST_F(HeiyouModelTest, AFileThatCannotBeOpenedNamesItAndWritesNothing)
{
    Plan(1, true, Office());
    SystemHeiyouModel m;
    m.LoadPlan(1);
    m.LeaveShare(0, "80");
    // Another program holds the file: the save fails naming it.
    {
        WorkFileHandle held(WorkPath("SYSTEM.WK1"), false);
        const std::string before = ReadFile(WorkPath("SYSTEM.WK1"));
        try {
            m.SavePlan(1);
            ADD_FAILURE() << "saved";
        } catch (const VrkError& e) {
            // rfind with position 0 tests only the start of the message, so text after the file
            // name and reason does not matter.
            EXPECT_EQ(std::string(e.what()).rfind(WorkPath("SYSTEM.WK1") + " にアクセスできません。", 0), 0u) << e.what();
        }
        EXPECT_EQ(ReadFile(WorkPath("SYSTEM.WK1")), before);
    }
    // A missing master fails the load naming the master; the plan then writes nothing.
    std::filesystem::remove(MasterPath());
    try {
        m.LoadPlan(1);
        ADD_FAILURE() << "loaded";
    } catch (const VrkError& e) {
        EXPECT_EQ(std::string(e.what()).rfind(MasterPath() + " にアクセスできません。", 0), 0u) << e.what();
    }
    // The failed load must not leave the earlier plan's share of 80 ready to be saved, so there is
    // nothing to write.
    EXPECT_FALSE(m.SavePlan(1));
    // Still '1' after both failures: the save that threw did not change the header either.
    EXPECT_EQ(Flag194(), '1');
}

}  // namespace
