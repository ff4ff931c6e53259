// The piping model on the shared project: loading and normalising the
// piping systems, the two connection commands and the save.
#include "core/modFileBukken.h"
#include "core/records/SystemRecords.h"
#include "design/rooms/HaikanKeitouModel.h"
#include "tests/support/ProjectFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <utility>

namespace {

using Pipe = std::pair<int, int>;
// SmallProject's systems by (FloorID, slot) and their grid rows: roof 1 (empty),
// B1F 2-3, 1F 4-6, 2F 7-8, 3～5F 9-10.
const std::map<std::pair<int, int>, int> kRow = {{{4, 0}, 2}, {{4, 1}, 3}, {{1, 0}, 4}, {{1, 1}, 5}, {{1, 2}, 6},
                                                 {{2, 0}, 7}, {{2, 1}, 8}, {{3, 0}, 9}, {{3, 1}, 10}};

// Tests the piping model without a window: project records go in, Open loads them and builds the
// grid rows, and the commands then work by row number. Mem shows a connection as the model holds
// it and At as the file holds it, so the two can differ until Save. A connection is a pair, the
// piping system's number and the member number within it. Tests that load several times in a loop
// close the work files between passes.
class HaikanModelTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        Build().SmallProject();
        Build().Header("1111111");
    }
    // Only the listed systems take part in piping, with the given values; the others become kind 4.
    void Piping(const std::map<std::pair<int, int>, Pipe>& pipes)
    {
        for (const auto& [at, row] : kRow) {
            (void)row;
            // All nine systems are visited, so a second call in the same test overwrites the
            // connections of the first for the listed ones.
            Build().EditKeitou(1, at.first, at.second, [&](KeitouRecord& r) {
                const auto it = pipes.find(at);
                if (it == pipes.end()) {
                    // Kind 4 takes the system out of piping and its row is locked; its stored
                    // numbers stay as they were.
                    r.KuucyoukiKubun.SetInt(4);
                    return;
                }
                r.HaikanKeitou1.SetInt(it->second.first);
                r.HaikanKeitou2.SetInt(it->second.second);
            });
        }
    }
    void EditMain(const std::function<void(NetugenSystemRecord&)>& edit)
    {
        // The whole record is read, edited and written back, so fields the test does not touch
        // keep their values.
        NetugenSystemRecord r = Read<NetugenSystemRecord>("SYSTEM.WK1", 1);
        edit(r);
        Build().NetugenSystem(1, SystemRecords::NetugenMain, r);
    }
    Pipe At(int floorId, int slot) const
    {
        const KeitouRecord r = Read<KeitouRecord>("KEITOU.WK1", SystemRecords::Keitou(floorId, slot));
        return {r.HaikanKeitou1.Int(), r.HaikanKeitou2.Int()};
    }
    Pipe Mem(int row) const
    {
        // The row gives floor and slot, so the grid must have been built before this is called.
        const HaikanRow& r = m.Row(row);
        const HaikanKeitouItem& it = m.Item(1, r.Floor, r.Slot);
        return {it.HaikanKeitou1, it.HaikanKeitou2};
    }
    void Open()
    {
        ASSERT_TRUE(m.Load());
        // Rows are made from the loaded data, so loading comes first.
        m.BuildGrid();
    }
    std::string Flag5() const { return ReadFile(WorkPath("HEADER.WK$")).substr(195, 1); }

    HaikanKeitouModel m;
};

TEST_F(HaikanModelTest, GridRowsFollowTheFloorsWithTheirLabels)
{
    Open();
    ASSERT_EQ(m.RowCount(), 10);
    EXPECT_TRUE(m.Row(1).Locked);  // the roof has no systems
    EXPECT_EQ(m.Row(1).No, "");
    EXPECT_EQ(m.Row(2).No, "B101");
    EXPECT_EQ(m.Row(6).No, "103");
    EXPECT_EQ(m.Row(9).No, "301");
    EXPECT_EQ(m.Row(4).Netugen, "ﾒｲﾝ");
    // The second argument is the floor's place in the list, not its FloorID: roof, B1F, 1F, so the
    // third floor starts at row 4.
    EXPECT_EQ(m.FloorTopRow(1, 3), 4);
    // The stored connections conform (member 1 twice on a floor included): kept as they are.
    EXPECT_EQ(m.HaikanKeitouCount, 2);
    // Entries is indexed by piping number. Eight of the nine systems are on 1 and the last is on
    // 2.
    EXPECT_EQ(m.Entries[1].KeitouSuu, 8);
    EXPECT_FALSE(m.UnitNameError.empty());  // no master in this fixture
    EXPECT_EQ(m.Row(4).Kiki, "");
}

TEST_F(HaikanModelTest, NewSystemGetsTheLowestFreeNumberAndIsSavedWithFlag5)
{
    Build().Keitou(1, 2, 3, 1, 1);  // a new 2F AC unit, 0 and 0
    Open();
    // The new system follows 2F's two on rows 7 and 8. Numbers 1 and 2 are taken, so it gets 3 and
    // is its first member.
    EXPECT_EQ(Mem(9), (Pipe{3, 1}));
    EXPECT_EQ(m.HaikanKeitouCount, 3);
    // Numbering happened in memory on loading; Save reports true because there was something to
    // write.
    EXPECT_TRUE(m.Save());
    EXPECT_EQ(At(2, 2), (Pipe{3, 1}));
    EXPECT_EQ(Flag5(), "0");
}

TEST_F(HaikanModelTest, HeatSourcePositionAndKindDecideTheConnections)
{
    struct Case {
        const char* what;
        int id2;
        int kubun;
        bool kept;
        bool numbered;
    };
    // The last case saves, so it comes last.
    for (const Case& c : {Case{"no position", 0, 1, true, true}, Case{"combination 3", 1, 3, false, true},
                          Case{"on each floor", 2, 1, false, false}}) {
        SCOPED_TRACE(c.what);
        EditMain([&](NetugenSystemRecord& r) {
            for (NetugenSource& s : r.Source) {
                // The first ID is 0 just for the case without a position; otherwise the second ID
                // tells the cases apart.
                s.Secchi.SecchiIchiID1.SetInt(c.id2 == 0 ? 0 : 1);
                s.Secchi.SecchiIchiID2.SetInt(c.id2);
            }
            r.NetugenSystemKubunID.SetInt(c.kubun);
        });
        Open();
        for (int row = 2; row <= 10; ++row) {
            EXPECT_FALSE(m.CanBunkiNetu(row));
            EXPECT_FALSE(m.CanBunkiPS(row));
        }
        if (c.kept) {
            EXPECT_EQ(Mem(6), (Pipe{2, 1}));
        }
        if (!c.kept && c.numbered) {  // grid order, each its own: B1F 1 and 2, 1F 3, 4, 5 …
            // Row 2 gets number 1 and row 10 gets number 9, with each system the first member of
            // its own.
            for (int row = 2; row <= 10; ++row) EXPECT_EQ(Mem(row), (Pipe{row - 1, 1}));
        }
        if (!c.numbered) {
            EXPECT_EQ(m.HaikanKeitouCount, 0);
            m.Save();
            const std::string rec = RecordOf(WorkPath("KEITOU.WK1"), SystemRecords::Keitou(1, 2), 50);
            // Read as raw text to show that both three-character fields hold a right-aligned 0 and
            // are not left blank.
            EXPECT_EQ(rec.substr(38, 6), "  0  0");
        }
        // The next case edits SYSTEM.WK1 and loads again, so files still open from this one are
        // closed first.
        CloseAllWorkFiles();
    }
}

TEST_F(HaikanModelTest, OpeningAndClosingAConformingProjectWritesNothing)
{
    const auto before = std::filesystem::last_write_time(WorkPath("KEITOU.WK1"));
    const std::string header = ReadFile(WorkPath("HEADER.WK$"));
    Open();
    // False means that nothing was written, which the unchanged file time confirms.
    EXPECT_FALSE(m.Save());
    EXPECT_EQ(std::filesystem::last_write_time(WorkPath("KEITOU.WK1")), before);
    EXPECT_EQ(ReadFile(WorkPath("HEADER.WK$")), header);
}

TEST_F(HaikanModelTest, NoPlanReadsNothingAndCreatesNothing)
{
    // The files of all three plans are removed, since a single one left could still count as a
    // plan.
    for (int p = 1; p <= 3; ++p) {
        std::filesystem::remove(WorkPath("SYSTEM.WK" + std::to_string(p)));
        std::filesystem::remove(WorkPath("KEITOU.WK" + std::to_string(p)));
    }
    EXPECT_FALSE(m.Load());
    EXPECT_FALSE(std::filesystem::exists(WorkPath("KEITOU.WK1")));
}

// A look makes no file: a missing systems file reads as no systems.
TEST_F(HaikanModelTest, AMissingKeitouFileIsNeitherMadeNorLeftBehind)
{
    std::filesystem::remove(WorkPath("KEITOU.WK1"));
    Open();
    EXPECT_FALSE(std::filesystem::exists(WorkPath("KEITOU.WK1")));
    EXPECT_EQ(m.RowCount(), 5);  // one locked row a floor
    // With no systems there is nothing to save, so closing does not create the file either.
    EXPECT_FALSE(m.Save());
    EXPECT_FALSE(std::filesystem::exists(WorkPath("KEITOU.WK1")));
}

TEST_F(HaikanModelTest, OutOfRangeValuesAreRenumberedOrLockedAndKept)
{
    // A member number of 211 is out of range, so the system loses its place on 1 and gets the
    // lowest free number: 1 and 2 are in use, giving 3/1.
    Build().EditKeitou(1, 4, 0, [](KeitouRecord& r) { r.HaikanKeitou2.SetInt(211); });
    Build().EditKeitou(1, 2, 1, [](KeitouRecord& r) {
        // This change locks the row, and a locked row is not renumbered: 7 and 999 are still in
        // the file after the save.
        r.NetugenSystemNo.SetInt(3);
        r.HaikanKeitou1.SetInt(7);
        r.HaikanKeitou2.SetInt(999);
    });
    Open();
    EXPECT_EQ(Mem(2), (Pipe{3, 1}));
    EXPECT_TRUE(m.Row(8).Locked);
    m.Save();
    EXPECT_EQ(At(4, 0), (Pipe{3, 1}));
    EXPECT_EQ(At(2, 1), (Pipe{7, 999}));
}

TEST_F(HaikanModelTest, UnitNamesComeFromTheMaster)
{
    // The master has to be in place before Open, because the unit names are looked up there.
    UseSampleMaster();
    Open();
    EXPECT_EQ(m.UnitNameError, "");
    EXPECT_NE(m.Row(3).Kiki, "");  // the fan-coil units of the scheme
}

TEST_F(HaikanModelTest, PsBranchWithTwoPipingSystemsMovesAtOnce)
{
    // The moved unit takes the lowest free member number: with 1 and 2 taken it becomes 3, with 1
    // and 3 taken it fills the gap as 2.
    for (const auto& [u, member] : {std::pair{Pipe{2, 2}, 3}, std::pair{Pipe{2, 3}, 2}}) {
        Piping({{{4, 0}, {1, 1}}, {{1, 0}, {2, 1}}, {{2, 0}, u}});
        Open();
        ASSERT_EQ(m.HaikanKeitouCount, 2);
        // Row 2 is on 1 and the one other piping system is 2, so no choice is needed.
        const auto out = m.BunkiPS(2);
        EXPECT_TRUE(out.Redraw);
        EXPECT_EQ(Mem(2), (Pipe{2, member}));
        EXPECT_EQ(m.Entries[1].KeitouSuu, 0);
        // The count is of piping systems in use, not the highest number: 1 is now empty and 2
        // keeps its number.
        EXPECT_EQ(m.HaikanKeitouCount, 1);
        EXPECT_EQ(m.BunkiMode, 0);
        CloseAllWorkFiles();
    }
}

TEST_F(HaikanModelTest, ConnectToHeatSource)
{
    Piping({{{4, 0}, {1, 1}}, {{4, 1}, {2, 1}}, {{1, 0}, {3, 1}}, {{1, 1}, {3, 2}}, {{1, 2}, {4, 1}}});
    Open();
    // Row 2 already has piping system 1 to itself, so there is nothing to separate: a beep and no
    // change.
    const auto sole = m.BunkiNetu(2);
    EXPECT_TRUE(sole.Beep);
    EXPECT_FALSE(sole.Redraw);
    EXPECT_EQ(Mem(2), (Pipe{1, 1}));
    // Row 5 shares 3 with row 4. Numbers 1 to 4 are in use, so it leaves for 5 as member 1, and 3
    // drops from two members to one.
    const auto out = m.BunkiNetu(5);
    EXPECT_TRUE(out.Redraw);
    EXPECT_EQ(Mem(5), (Pipe{5, 1}));
    EXPECT_EQ(m.Entries[3].KeitouSuu, 1);
    EXPECT_EQ(m.HaikanKeitouCount, 5);
    EXPECT_FALSE(m.CanBunkiNetu(7));  // a kind-4 row is locked
}

TEST_F(HaikanModelTest, PsBranchWithThreeWaitsForTheChoice)
{
    Piping({{{4, 0}, {1, 1}}, {{1, 0}, {2, 1}}, {{1, 1}, {3, 1}}, {{2, 0}, {1, 2}}});
    Open();
    // Row 2 is on 1 and could join 2 or 3, so the model remembers the row and waits for a second
    // call that names the target.
    m.BunkiPS(2);
    EXPECT_EQ(m.BunkiMode, 1);
    EXPECT_TRUE(m.BunkiHighlight);
    EXPECT_FALSE(m.CanBunkiNetu(4));
    // While a branch waits, the row passed is the target. A target that does not qualify changes
    // nothing and the wait goes on.
    m.BunkiPS(3);  // locked
    m.BunkiPS(7);  // S's own piping system
    EXPECT_EQ(m.BunkiMode, 1);
    EXPECT_EQ(Mem(2), (Pipe{1, 1}));
    // Row 4 is member 1 of piping system 2, so the waiting row becomes 2/2.
    EXPECT_TRUE(m.BunkiPS(4).Redraw);
    EXPECT_EQ(Mem(2), (Pipe{2, 2}));
    EXPECT_EQ(m.BunkiMode, 0);
    EXPECT_FALSE(m.BunkiHighlight);
    // Row 7 stays behind on 1 and keeps its member number 2, although member 1 has left.
    EXPECT_EQ(m.Entries[1].KeitouSuu, 1);

    m.BunkiPS(7);
    m.CancelBunki();  // Esc
    EXPECT_EQ(m.BunkiMode, 0);
    EXPECT_EQ(Mem(7), (Pipe{1, 2}));

    m.BunkiPS(7);
    m.CurrentNetugen = 1;
    m.BuildGrid();  // another heat source shown: the waiting branch ends
    EXPECT_EQ(m.BunkiMode, 0);
    // Row 0 means that no row is waiting, as grid rows start at 1.
    EXPECT_EQ(m.BunkiRow, 0);
}

}  // namespace
