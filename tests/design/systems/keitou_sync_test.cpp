// Creating and deleting a plan's air-conditioning systems on the small project.
#include "design/systems/KeitouSync.h"
#include "tests/support/ProjectFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

namespace {

using vrktest::KeitouRef;

class KeitouSyncTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        Build().SmallProject();
        table = ReadSystemFloorTable();
    }

    static KeitouRecord Keitou(int group, int slot) { return Read<KeitouRecord>("KEITOU.WK1", SystemRecords::Keitou(group, slot)); }
    // "ID/system/kind/piping/sequence" of the group's systems in record order.
    static std::string Group(int group)
    {
        std::ostringstream s;
        for (int k = 0; k < SystemRecords::KeitouPerFloor; ++k) {
            const KeitouRecord r = Keitou(group, k);
            if (r.KeitouID.Int() == 0) break;
            s << (k ? " " : "") << r.KeitouID.Int() << "/" << r.NetugenSystemNo.Int() << "/" << r.KuucyoukiKubun.Int()
              << "/" << r.HaikanKeitou1.Int() << "/" << r.HaikanKeitou2.Int();
        }
        return s.str();
    }
    static std::string RoomPlan(int floor, int ordinal)
    {
        const auto r = Read<KuucyouShituPlan>("HEIMENZ3.WK1", HeimenzuRecords::Shitu(floor, ordinal));
        return std::to_string(r.KuucyoukiKeitouFloorID.Int()) + "," + std::to_string(r.KuucyoukiKeitouID.Int()) + "," +
               std::to_string(r.BunsankiKeishikiID.Int()) + "," + std::to_string(r.GaicyoukiKeitouFloorID.Int()) +
               "," + std::to_string(r.GaicyoukiKeitouID.Int());
    }
    static std::string Shaft(int floor, KeitouRef s)
    {
        return Read<HeimenzuFloorRecord>("HEIMENZ4.WK1", HeimenzuRecords::Floor(floor)).ShaftNo[s.Group][s.ID - 1].Text();
    }
    void Delete(int16_t system, int16_t kind)
    {
        WorkFileHandle systemFile(WorkPath("SYSTEM.WK1"), false);
        SyncHeimenzuSystem(table, systemFile, 1, system, kind);
    }

    FloorTable table;
};

}  // namespace

TEST_F(KeitouSyncTest, EachFloorWritesOneSystemPerFloorRowInTableOrder)
{
    // Clear the kind-1 and kind-2 systems first, so the groups have room and
    // the new systems' numbers are easy to read.
    Delete(1, 1);
    Delete(1, 2);
    int16_t piping = 0, sequence = 0;
    NewHaikanKeitouNo(1, 1, piping, sequence);
    EXPECT_EQ(piping, 1);  // only the outdoor-air system's 2 is left
    EXPECT_EQ(sequence, 1);
    SyncKeitouSystem(table, 1, 1, 1, 2, 0, piping, sequence);

    EXPECT_EQ(Group(0), "");  // none for the roof
    EXPECT_EQ(Group(4), "1/1/1/1/1");
    EXPECT_EQ(Group(1), "3/1/3/2/1 1/1/1/1/2");
    EXPECT_EQ(Group(2), "1/1/1/1/3");
    EXPECT_EQ(Group(3), "1/1/1/1/4");
    const std::string image(RecordImage(Keitou(4, 0)));
    EXPECT_EQ(image, " 1                    11 0 03000  0  0  1  1      ");

    // A given floor on the roof: one system in group 0; sequence 0 stays 0.
    SyncKeitouSystem(table, 1, 2, 1, 1, 0, 7, 0);
    EXPECT_EQ(Group(0), "1/2/1/7/0");
}

TEST_F(KeitouSyncTest, NewSystemsTakeTheSmallestFreeIdAndPipingNumber)
{
    // Group 2 uses IDs 1, 2 and (after this) 4: the new one gets 3, written
    // in the group's fourth record.
    Build().Keitou(1, 2, 4, 2, 1, 5, 1);
    SyncKeitouSystem(table, 1, 2, 3, 1, 2, -1, -1);
    EXPECT_EQ(Group(2), "1/1/1/1/3 2/1/2/1/3 4/2/1/5/1 3/2/3/1/1");

    // Piping -1 looks only at the sub system's numbers: 5 is taken, 1 free.
    int16_t piping = 0, sequence = 0;
    NewHaikanKeitouNo(1, 2, piping, sequence);
    EXPECT_EQ(piping, 2);  // 1 and 5 used by the sub system now
    NewHaikanKeitouNo(1, 1, piping, sequence);
    EXPECT_EQ(piping, 3);  // the main's systems use 1 and 2
}

TEST_F(KeitouSyncTest, AFullGroupGetsNoneAndDoesNotAdvanceTheSequence)
{
    for (int id = 3; id <= 10; ++id) Build().Keitou(1, 2, id, 2, 4);
    SyncKeitouSystem(table, 1, 2, 3, 2, 0, 9, 1);
    EXPECT_EQ(Keitou(2, 9).KeitouID.Int(), 10);
    EXPECT_EQ(Group(4), "1/1/1/1/1 2/1/2/1/1 3/2/3/9/1");
    EXPECT_EQ(Group(1), "1/1/1/1/2 2/1/2/1/2 3/1/3/2/1 4/2/3/9/2");
    EXPECT_EQ(Group(3), "1/1/1/1/4 2/1/2/1/4 3/2/3/9/3");

    // All 210 piping numbers in use (plan 2, every group full) give 0.
    for (int n = 1; n <= 210; ++n) Build().Keitou(2, (n - 1) / 10, (n - 1) % 10 + 1, 1, 1, n);
    int16_t piping = -1, sequence = 0;
    NewHaikanKeitouNo(2, 1, piping, sequence);
    EXPECT_EQ(piping, 0);
}

TEST_F(KeitouSyncTest, DeletingKeepsTheOthersIdsAndClearsRoomsOnEveryFloor)
{
    Delete(1, 1);  // the AC-unit systems: ID 1 of every group
    EXPECT_EQ(Group(1), "2/1/2/1/2 3/1/3/2/1");
    EXPECT_EQ(Keitou(1, 2).KeitouID.Bytes(), "  ");
    EXPECT_EQ(Group(4), "2/1/2/1/1");
    // Rooms on 1F and 2F lose (1,1), the room on B1F loses (4,1); the
    // assignments to (1,2) and the outdoor air of (1,3) stay.
    EXPECT_EQ(RoomPlan(1, 0), "0,0,0,1,3");
    EXPECT_EQ(RoomPlan(1, 1), "1,2,2,1,3");
    EXPECT_EQ(RoomPlan(2, 0), "0,0,0,0,0");
    EXPECT_EQ(RoomPlan(4, 0), "0,0,0,0,0");
    for (int floor : {1, 2}) {
        EXPECT_EQ(Shaft(floor, {1, 1}), "   ");
        EXPECT_EQ(Shaft(floor, {1, 2}), "  1");
    }

    // Another system's kind, or a kind with no systems, is not touched.
    const std::string before = ReadFile(WorkPath("KEITOU.WK1"));
    Delete(2, 2);
    Delete(1, 4);
    EXPECT_EQ(ReadFile(WorkPath("KEITOU.WK1")), before);
    Delete(1, 3);
    EXPECT_EQ(Group(1), "2/1/2/1/2");
    EXPECT_EQ(RoomPlan(1, 0), "0,0,0,0,0");
    EXPECT_EQ(RoomPlan(1, 1), "1,2,2,0,0");
}

// A plan that humidifies gives the air-conditioning and outdoor-air systems
// it makes a humidifier (field 29 "1"); distributed units and heat
// exchangers never have one, and a plan without humidifiers gives none.
TEST_F(KeitouSyncTest, SystemsMadeInAHumidifyingPlanHaveAHumidifier)
{
    const struct {
        int16_t kind;
        bool humidifier;
        int expected;
    } cases[] = {{1, true, 1}, {3, true, 1}, {2, true, 0}, {4, true, 0}, {1, false, 0}};
    for (const auto& c : cases) {
        Delete(1, c.kind);
        SyncKeitouSystem(table, 1, 1, c.kind, 1, 4, -1, -1, c.humidifier);
        int found = 0;
        for (int slot = 0; slot < 10; ++slot) {
            const KeitouRecord r = Keitou(4, slot);
            if (r.KeitouID.Int() == 0) break;
            if (r.KuucyoukiKubun.Int() != c.kind) continue;
            ++found;
            EXPECT_EQ(r.Kashituki.Int(), c.expected) << c.kind << "/" << c.humidifier;
        }
        EXPECT_EQ(found, 1) << c.kind;
    }
}

// A kind with no systems to delete opens nothing for writing: no plan file
// is made that was not there, and those there keep their bytes.
TEST_F(KeitouSyncTest, NothingToDeleteMakesOrWritesNoFile)
{
    std::filesystem::remove(WorkPath("HEIMENZ4.WK1"));
    std::map<std::string, std::string> before;
    for (const auto& entry : std::filesystem::directory_iterator(Root() / "work"))
        before[entry.path().filename().string()] = ReadFile(entry.path().string());
    Delete(2, 2);
    Delete(1, 4);
    std::map<std::string, std::string> after;
    for (const auto& entry : std::filesystem::directory_iterator(Root() / "work"))
        after[entry.path().filename().string()] = ReadFile(entry.path().string());
    EXPECT_EQ(after, before);
    // A plan without its system file has nothing to delete either.
    std::filesystem::remove(WorkPath("KEITOU.WK1"));
    Delete(1, 1);
    EXPECT_FALSE(std::filesystem::exists(WorkPath("KEITOU.WK1")));
    EXPECT_FALSE(std::filesystem::exists(WorkPath("HEIMENZ4.WK1")));
}
