/*
 * Exercises DeleteKeitou and ClearShituKeitou on five small work files that the fixture fills and
 * reopens before each test. Deleting a system closes the gap in its group's records and blanks
 * what refers to it: air-conditioned rooms' assignments and the shaft cells on the floors.
 * References go by group and system number, not by record position. Refused or pointless deletions
 * are checked by comparing the bytes of all five files before and after.
 */
#include "base/VrkError.h"
#include "core/modVrkBukkenUtilities.h"
#include "tests/core/project_fixture.h"

#include <gtest/gtest.h>

namespace {

// Floor 1 of plan 1: systems 1, 2 and 3 in group 1, four rooms using them,
// shaft cells of group 1 on floors 1 and 2.
class KeitouDeleteTest : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        Open();
        for (int id = 1; id <= 3; ++id) {
            KeitouRecord k;
            ClearRecord(k);
            k.KeitouID.SetInt(id);
            k.KeitouName.SetText("系統" + std::to_string(id));
            // Group 1's systems 1 to 3 lie in records 11 to 13.
            PutRecord(keitou, 10 + id, k);
        }
        AddRoom(501, 0, {1, 2, 3, 1, 2});  // air-conditioned, system 2 and outdoor-air system 2
        AddRoom(502, 0, {1, 1, 3, 1, 2});  // outdoor-air system 2 only
        AddRoom(503, 1, {1, 2, 3, 1, 2});  // machine room naming system 2
        AddRoom(504, 0, {1, 3, 4, 0, 0});
        AddRoom(1, 0, {1, 2, 5, 0, 0});    // the roof floor's room uses system 2 as well
        for (int floor : {1, 2}) {
            HeimenzuFloorRecord cells;
            ClearRecord(cells);
            // The second index is the system number less one: system 2 of group 1 holds 8 here,
            // and the 9 set below belongs to system 2 of group 2.
            for (int k = 0; k < 3; ++k) cells.ShaftNo[1][k].SetInt(7 + k);
            cells.ShaftNo[2][1].SetInt(9);
            // The local record hides the member of the same name, so the file number needs this->.
            PutRecord(this->cells, floor + 1, cells);
        }
        Close();
        Open();
    }
    void TearDown() override
    {
        Close();
        ProjectFixture::TearDown();
    }

    // The floor fields hold the group that DeleteKeitou is given; unit goes with the
    // air-conditioning system and is blanked along with it.
    struct Plan {
        int floor, id, unit, outdoorFloor, outdoorId;
    };
    // Writes a room and its assignment under the same record number. Rooms count from 1 in blocks
    // of 500, so record 501 is room 1 of the second block and record 1 is room 1 of the first.
    void AddRoom(int recordNo, int type, Plan p)
    {
        ShituRecord room;
        ClearRecord(room);
        room.ShituNo.SetInt((recordNo - 1) % 500 + 1);
        room.ShituType.SetInt(type);
        PutRecord(rooms, recordNo, room);
        KuucyouShituPlan plan;
        ClearRecord(plan);
        plan.KuucyoukiKeitouFloorID.SetInt(p.floor);
        plan.KuucyoukiKeitouID.SetInt(p.id);
        plan.BunsankiKeishikiID.SetInt(p.unit);
        plan.GaicyoukiKeitouFloorID.SetInt(p.outdoorFloor);
        plan.GaicyoukiKeitouID.SetInt(p.outdoorId);
        PutRecord(assignments, recordNo, plan);
    }
    void Open()
    {
        system = OpenWorkFile(WorkPath("SYSTEM.WK1"), false);
        keitou = OpenWorkFile(WorkPath("KEITOU.WK1"), false);
        rooms = OpenWorkFile(WorkPath("HEIMENZ1.WK$"), false);
        assignments = OpenWorkFile(WorkPath("HEIMENZ3.WK1"), false);
        cells = OpenWorkFile(WorkPath("HEIMENZ4.WK1"), false);
    }
    void Close() { CloseAllWorkFiles(); }

    std::string Files()
    {
        // Closing and reopening renews the file numbers in the members, so a number copied before
        // this call must not be used after it. The separator keeps bytes shifted from one file to
        // the next from comparing equal.
        Close();
        std::string all;
        for (const char* name : {"SYSTEM.WK1", "KEITOU.WK1", "HEIMENZ1.WK$", "HEIMENZ3.WK1", "HEIMENZ4.WK1"})
            all += ReadFile(WorkPath(name)) + "|";
        Open();
        return all;
    }
    KuucyouShituPlan PlanOf(int recordNo)
    {
        KuucyouShituPlan plan;
        GetRecord(assignments, recordNo, plan);
        return plan;
    }

    int16_t system = 0, keitou = 0, rooms = 0, assignments = 0, cells = 0;
};

TEST_F(KeitouDeleteTest, DeletingASystemMovesTheLaterOnesUpAndClearsItsReferences)
{
    DeleteKeitou(system, keitou, rooms, assignments, cells, 1, 2);

    KeitouRecord k;
    GetRecord(keitou, 11, k);
    EXPECT_EQ(k.KeitouID.Int(), 1);
    GetRecord(keitou, 12, k);
    EXPECT_EQ(k.KeitouID.Int(), 3);  // keeps its number
    // Seven bytes of UTF-8, three for each kanji and one for the digit; the rest of the field is
    // not compared.
    EXPECT_EQ(k.KeitouName.Text().substr(0, 7), "系統3");
    GetRecord(keitou, 13, k);
    // System 3 has moved from record 13 to 12, and its old place is blanked so that it is not
    // there twice.
    EXPECT_TRUE(IsBlankRecord(k));

    KuucyouShituPlan p = PlanOf(501);
    EXPECT_TRUE(p.KuucyoukiKeitouFloorID.IsBlank() && p.KuucyoukiKeitouID.IsBlank() && p.BunsankiKeishikiID.IsBlank());
    EXPECT_TRUE(p.GaicyoukiKeitouFloorID.IsBlank() && p.GaicyoukiKeitouID.IsBlank());
    p = PlanOf(502);
    // The two references are judged separately: system 1 and its unit stay while the outdoor-air
    // reference to system 2 goes.
    EXPECT_EQ(p.KuucyoukiKeitouID.Int(), 1);
    EXPECT_EQ(p.BunsankiKeishikiID.Int(), 3);
    EXPECT_TRUE(p.GaicyoukiKeitouID.IsBlank());
    EXPECT_EQ(PlanOf(503).KuucyoukiKeitouID.Int(), 2);  // not air-conditioned: unchanged
    // Still 3 although that system's record moved, because the system kept its number.
    EXPECT_EQ(PlanOf(504).KuucyoukiKeitouID.Int(), 3);
    EXPECT_TRUE(PlanOf(1).KuucyoukiKeitouID.IsBlank());

    for (int floor : {1, 2}) {
        HeimenzuFloorRecord c;
        GetRecord(cells, floor + 1, c);
        EXPECT_EQ(c.ShaftNo[1][0].Int(), 7);
        EXPECT_TRUE(c.ShaftNo[1][1].IsBlank());
        // Shaft cells do not move up as the records do, since system 3 is still found by its
        // number.
        EXPECT_EQ(c.ShaftNo[1][2].Int(), 9);
        EXPECT_EQ(c.ShaftNo[2][1].Int(), 9);  // another group's system 2
    }
}

TEST_F(KeitouDeleteTest, ASystemNotInTheGroupChangesNothing)
{
    const std::string before = Files();
    // Group 1 has no system 5 and group 3 has none at all; neither is an error.
    DeleteKeitou(system, keitou, rooms, assignments, cells, 1, 5);
    DeleteKeitou(system, keitou, rooms, assignments, cells, 3, 1);
    EXPECT_EQ(Files(), before);
}

TEST_F(KeitouDeleteTest, ShaftCellsAloneAreNoChange)
{
    // The result tells of changed room assignments only: no room uses system 2 of group 2, yet its
    // cell is blanked. Room 504 uses system 3 of group 1, so the last call returns true.
    EXPECT_FALSE(ClearShituKeitou(rooms, assignments, cells, 2, 2));
    HeimenzuFloorRecord c;
    GetRecord(cells, 3, c);
    EXPECT_TRUE(c.ShaftNo[2][1].IsBlank());
    EXPECT_TRUE(ClearShituKeitou(rooms, assignments, cells, 1, 3));
}

TEST_F(KeitouDeleteTest, SystemsOutsideTheCellRangeAreErrors)
{
    // Taken before the calls to show that the range is checked before anything is written.
    const std::string before = Files();
    EXPECT_THROW(ClearShituKeitou(rooms, assignments, cells, 21, 1), VrkError);
    EXPECT_THROW(ClearShituKeitou(rooms, assignments, cells, 1, 11), VrkError);
    EXPECT_THROW(DeleteKeitou(system, keitou, rooms, assignments, cells, -1, 1), VrkError);
    EXPECT_EQ(Files(), before);
}

}  // namespace
