// Rooms kept on systems their row's lists offer when the building
// overview's rows change, and the systems a copied row gets.
#include "base/ByteLength.h"
#include "core/records/HeimenzuRecords.h"
#include "core/records/SystemRecords.h"
#include "core/records/TatemonoRecords.h"
#include "design/plans/FloorRowChanges.h"
#include "design/plans/PlanEditorModel.h"
#include "tests/support/ProjectFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace HR = HeimenzuRecords;
using vrktest::ProjectBuilder;

class FloorRowSystems : public vrktest::ProjectFixture {
protected:
    static std::string Assignment(int floorId, int ordinal)
    {
        const KuucyouShituPlan p = Read<KuucyouShituPlan>("HEIMENZ3.WK1", HR::Shitu(floorId, ordinal));
        return std::string(reinterpret_cast<const char*>(&p), 10);
    }
    static void SetRange(int record, int from, int to)
    {
        TatemonoFloorRecord r = Read<TatemonoFloorRecord>("TATEMONO.WK$", TatemonoFloorRecord::FirstRecord + record);
        r.FloorFrom.SetInt(from);
        r.FloorTo.SetInt(to);
        ProjectBuilder::Write("TATEMONO.WK$", TatemonoFloorRecord::FirstRecord + record, r);
    }
};

TEST_F(FloorRowSystems, ARoomWhoseSystemTheNewRowsNoLongerOfferGetsItsRowsOwn)
{
    // FloorCopyProject: 1F's AC unit (1, 1) is offered to the rooms of the
    // rows without one, 2～4F and 5F, while 1F stands for one storey.
    Build().FloorCopyProject();
    int n = 0;
    Build().Room(3, 0, 1, "事務室", &n).RoomPlan(1, 3, n, {1, 1}, 0);
    Build().Room(3, 0, 1, "倉庫", &n).RoomPlan(1, 3, n, {2, 1}, 1);
    Build().Room(2, 0, 1, "会議室", &n).RoomPlan(1, 2, n, {1, 1}, 0);
    Build().Room(1, 0, 1, "ロビー", &n).RoomPlan(1, 1, n, {1, 1}, 0);
    const std::vector<FloorGroup> before = ReadFloorGroups();
    EXPECT_FALSE(FitRoomSystemsToRows(before)) << "nothing changed";

    // 1F becomes 1～2F, the middle row 3～4F.
    SetRange(0, 1, 2);
    SetRange(1, 3, 4);
    EXPECT_TRUE(FitRoomSystemsToRows(before));
    // The office and the meeting room take their row's fan coils; the store
    // was on a system 5F was never offered and keeps it; 1F keeps its own.
    EXPECT_EQ(Assignment(3, 0), " 3 2 1 0 0");
    EXPECT_EQ(Assignment(3, 1), " 2 1 1 0 0");
    EXPECT_EQ(Assignment(2, 0), " 2 1 1 0 0");
    EXPECT_EQ(Assignment(1, 0), " 1 1 0 0 0");
}

TEST_F(FloorRowSystems, ACopiedRowGetsTheRowsSystemsWithItsOwnOutdoorAirProvider)
{
    // A GridProject row: an AC unit (1, 1) and an outdoor-air unit (1, 2);
    // the AC unit's outdoor air from that unit, on piping 3 as member 4.
    ProjectBuilder::GridOptions o;
    o.Floors = 2;
    Build().GridProject(o).KeitouAir(1, 1, 0, 1, 2, true);
    Build().EditKeitou(1, 1, 0, [](KeitouRecord& r) {
        r.HaikanKeitou1.SetInt(3);
        r.HaikanKeitou2.SetInt(4);
        r.KeitouName.SetText("教室系統");
        r.KikaishituNo.SetInt(2);
    });
    Build().Floor(3, 3, 3);
    EXPECT_TRUE(CopyFloorRowSystems({{3, 1}}));
    const KeitouRecord ac = Read<KeitouRecord>("KEITOU.WK1", SystemRecords::Keitou(3, 0));
    const KeitouRecord air = Read<KeitouRecord>("KEITOU.WK1", SystemRecords::Keitou(3, 1));
    EXPECT_EQ(ac.KeitouID.Int(), 1);
    EXPECT_EQ(ac.KuucyoukiKubun.Int(), 1);
    EXPECT_EQ(RTrim(ac.KeitouName.Text()), "教室系統");
    EXPECT_EQ(ac.GaikiSyoriFloorID.Int(), 3);
    EXPECT_EQ(ac.GaikiSyoriKeitouID.Int(), 2);
    EXPECT_EQ(ac.HaikanKeitou1.Int(), 3);
    EXPECT_EQ(ac.HaikanKeitou2.Int(), 5);
    EXPECT_EQ(ac.KikaishituNo.Int(), 0) << "the new floor has no machine room yet";
    EXPECT_EQ(air.KuucyoukiKubun.Int(), 3);
    EXPECT_FALSE(Read<KeitouRecord>("KEITOU.WK1", SystemRecords::Keitou(3, 2)).KeitouID.Int());
    // A row that has systems already is left alone.
    const std::string keitou = ReadFile(WorkPath("KEITOU.WK1"));
    EXPECT_FALSE(CopyFloorRowSystems({{3, 2}}));
    EXPECT_EQ(ReadFile(WorkPath("KEITOU.WK1")), keitou);
}

TEST_F(FloorRowSystems, ARowsDefaultIsASystemItsRoomsAreOffered)
{
    // A total heat exchanger (kind 4) before the row's distributed units:
    // the default is the distributed units, with the row's outdoor-air unit.
    Build().FloorCopyProject().Keitou(1, 4, 1, 1, 4).Keitou(1, 4, 2, 1, 2).Keitou(1, 4, 3, 1, 3);
    EXPECT_EQ(DefaultShituKeitou(1, 4, {3, 0}), (ShituKeitouDefault{4, 2, 3, 4, 3}));
    // Only outdoor-air systems: none.
    Build().Keitou(1, 5, 1, 1, 4).Keitou(1, 5, 2, 1, 3);
    EXPECT_EQ(DefaultShituKeitou(1, 5, {3, 0}), ShituKeitouDefault{});
}

}  // namespace
