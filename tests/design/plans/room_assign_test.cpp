// The machine-room and shaft dialogs' rows: which equipment of the floor they
// list with which room number, the move into the room being set, and what OK
// writes (only the plans shown, only changed records).
#include "core/modFileBukken.h"
#include "core/modVrkBukkenUtilities.h"
#include "core/records/SystemRecords.h"
#include "design/plans/HeimenzuCells.h"
#include "design/plans/RoomAssignModel.h"
#include "tests/support/ProjectFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using vrktest::ProjectFixture;
namespace fs = std::filesystem;

class RoomAssign : public ProjectFixture {
protected:
    // PlanEditorProject with both heat sources of the main system on 1F
    // (cooling 1 air-cooled chiller, heating 4 steam boiler) and the sub's
    // (one type for both) on the roof; plans 2 and 3 copies of plan 1.
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        Build().PlanEditorProject();
        NetugenSystemRecord main = Read<NetugenSystemRecord>("SYSTEM.WK1", 1);
        main.Source[1].NetugenSystemID.SetInt(4);
        for (NetugenSource& s : main.Source) s.Secchi.SecchiFloorID.SetInt(1);
        Build().NetugenSystem(1, 1, main);
        for (int plan : {2, 3})
            for (const char* name : {"SYSTEM.WK", "KEITOU.WK", "HEIMENZ4.WK"})
                fs::copy_file(WorkPath(std::string(name) + "1"), WorkPath(name + std::to_string(plan)));
    }
    static std::vector<std::string> Names(const std::vector<AssignRow>& rows)
    {
        std::vector<std::string> names;
        for (const AssignRow& r : rows) names.push_back(r.Name);
        return names;
    }
    static std::vector<int> Numbers(const std::vector<AssignRow>& rows)
    {
        std::vector<int> n;
        for (const AssignRow& r : rows) n.push_back(r.Number);
        return n;
    }
    std::string Bytes(const std::string& name) const { return ReadFile(WorkPath(name)); }
};

TEST_F(RoomAssign, MachineRoomListsItsFloorsUnitsAndHeatSourcesWithTheirRooms)
{
    // (1,1) unplaced, (1,2) a distributed unit, (1,3) in machine room 2.
    Build().EditKeitou(1, 1, 0, [](KeitouRecord& r) { r.KikaishituNo.SetText("-"); });
    Build().EditKeitou(1, 1, 2, [](KeitouRecord& r) { r.KikaishituNo.SetInt(2); });
    RoomAssignModel m(RoomAssignModel::Kind::Kikaishitu);
    m.Load();
    m.BeginShowing(1, 1);
    m.ShowPlan(1);

    const auto& units = m.Rows(0);
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0].Name, GetShituNoText(1, 1));
    EXPECT_EQ(units[1].Name, GetShituNoText(1, 3));
    EXPECT_EQ(units[0].MainSub, "ﾒｲﾝ");
    EXPECT_EQ(units[0].Unit, "空調機");
    EXPECT_EQ(Numbers(units), (std::vector<int>{1, 2}));
    // Only a row held by another room may be moved here.
    EXPECT_FALSE(m.CanAssign(0, 0));
    EXPECT_TRUE(m.CanAssign(0, 1));
    EXPECT_FALSE(m.CanAssign(0, 2));

    // Cooling in room 1 (cell), heating unplaced: offered to this room.
    const auto& sources = m.Rows(1);
    EXPECT_EQ(Names(sources), (std::vector<std::string>{"空冷ヒートポンプチラー", "蒸気ボイラ"}));
    EXPECT_EQ(Numbers(sources), (std::vector<int>{1, 1}));

    m.Assign(0, 1);
    EXPECT_EQ(m.Rows(0)[1].Number, 1);
    EXPECT_FALSE(m.CanAssign(0, 1));
    m.Save();
    EXPECT_EQ(Read<KeitouRecord>("KEITOU.WK1", SystemRecords::Keitou(1, 0)).KikaishituNo.Text(), "  1");
    EXPECT_EQ(Read<KeitouRecord>("KEITOU.WK1", SystemRecords::Keitou(1, 2)).KikaishituNo.Text(), "  1");
    // The distributed unit's field is left alone.
    EXPECT_EQ(Read<KeitouRecord>("KEITOU.WK1", SystemRecords::Keitou(1, 1)).KikaishituNo.Text(), "  0");
    const auto cells = Read<HeimenzuFloorRecord>("HEIMENZ4.WK1", 2);
    EXPECT_EQ(heimenzucells::KikaishituNo(cells, 0, 1), 1);
}

TEST_F(RoomAssign, MachineRoomWritesOnlyThePlansShownAndOnlyChangedRecords)
{
    RoomAssignModel m(RoomAssignModel::Kind::Kikaishitu);
    m.Load();

    // Every item already placed and nothing moved: no file is written.
    Build().MachineRoomCell(1, 1, 0, 1, 1);
    fs::copy_file(WorkPath("HEIMENZ4.WK1"), WorkPath("HEIMENZ4.WK2"), fs::copy_options::overwrite_existing);
    const auto keitouTime = fs::last_write_time(WorkPath("KEITOU.WK1"));
    const auto cellTime = fs::last_write_time(WorkPath("HEIMENZ4.WK1"));
    m.BeginShowing(1, 1);
    m.ShowPlan(1);
    m.Save();
    EXPECT_EQ(fs::last_write_time(WorkPath("KEITOU.WK1")), keitouTime);
    EXPECT_EQ(fs::last_write_time(WorkPath("HEIMENZ4.WK1")), cellTime);

    // Room 2 takes everything on plans 1 and 2; plan 1 is left and shown again.
    const std::string plan3 = Bytes("KEITOU.WK3") + Bytes("HEIMENZ4.WK3");
    m.BeginShowing(2, 1);
    for (int plan : {1, 2, 1}) {
        m.ShowPlan(plan);
        for (int g = 0; g < RoomAssignModel::GridCount; ++g)
            for (size_t r = 0; r < m.Rows(g).size(); ++r) m.Assign(g, static_cast<int>(r));
    }
    EXPECT_EQ(Numbers(m.Rows(0)), (std::vector<int>{2, 2}));
    m.Save();
    for (const char* suffix : {"1", "2"}) {
        const std::string plan = suffix;
        EXPECT_EQ(Read<KeitouRecord>("KEITOU.WK" + plan, SystemRecords::Keitou(1, 0)).KikaishituNo.Int(), 2);
        const auto cells = Read<HeimenzuFloorRecord>("HEIMENZ4.WK" + plan, 2);
        EXPECT_EQ(heimenzucells::KikaishituNo(cells, 0, 0), 2);
        EXPECT_EQ(heimenzucells::KikaishituNo(cells, 0, 1), 2);
    }
    EXPECT_EQ(Bytes("KEITOU.WK3") + Bytes("HEIMENZ4.WK3"), plan3);
}

TEST_F(RoomAssign, AHeatingSourceOfTheCoolingTypeIsListedOnceAndItsCellNeverWritten)
{
    NetugenSystemRecord main = Read<NetugenSystemRecord>("SYSTEM.WK1", 1);
    main.Source[1].NetugenSystemID.SetInt(1);
    Build().NetugenSystem(1, 1, main);
    RoomAssignModel m(RoomAssignModel::Kind::Kikaishitu);
    m.Load();
    m.BeginShowing(3, 1);
    m.ShowPlan(1);
    ASSERT_EQ(m.Rows(1).size(), 1u);
    EXPECT_EQ(m.Rows(1)[0].H, 0);
    m.Assign(1, 0);
    m.Save();
    const auto cells = Read<HeimenzuFloorRecord>("HEIMENZ4.WK1", 2);
    EXPECT_EQ(cells.KikaishituNo[0][0].Text(), "  3");
    EXPECT_EQ(cells.KikaishituNo[0][1].Text(), "   ");
}

TEST_F(RoomAssign, MachineRoomOnTheRoofLabelsItsSystemsRF)
{
    RoomAssignModel m(RoomAssignModel::Kind::Kikaishitu);
    m.Load();
    m.BeginShowing(1, 0);
    m.ShowPlan(1);
    ASSERT_EQ(m.Rows(0).size(), 1u);
    EXPECT_EQ(m.Rows(0)[0].Name.substr(0, 6), "[RF01]");
    EXPECT_EQ(m.Rows(0)[0].MainSub, "ｻﾌﾞ");
    // The sub's single heat source stands on the roof.
    EXPECT_EQ(Names(m.Rows(1)), (std::vector<std::string>{"ビル用マルチ"}));
}

TEST_F(RoomAssign, ShaftPipingAndDuctsByUnitKind)
{
    // 2F gets a total heat exchanger (ID 3) and a distributed unit (ID 4).
    Build().Keitou(1, 2, 3, 2, 4).Keitou(1, 2, 4, 2, 2);
    RoomAssignModel m(RoomAssignModel::Kind::Shaft);
    m.Load();

    m.BeginShowing(1, 2);
    m.ShowPlan(1);
    // Piping of 2F: every kind but the heat exchanger.
    std::vector<int> ids;
    for (const AssignRow& r : m.Rows(0)) ids.push_back(r.KeitouID);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 4}));
    // No shaft yet: "-", offered to the shaft being set.
    EXPECT_EQ(Numbers(m.Rows(0)), (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(m.CanAssign(0, 0));

    // Ducts on 1F: roof, B1F and 2F, never 1F's own, never the 3-5F row,
    // never a distributed unit; the heat exchanger of 2F is there.
    m.BeginShowing(1, 1);
    m.ShowPlan(1);
    std::vector<std::pair<int, int>> ducts;
    for (const AssignRow& r : m.Rows(1)) ducts.emplace_back(r.FloorID, r.KeitouID);
    EXPECT_EQ(ducts, (std::vector<std::pair<int, int>>{{0, 1}, {4, 1}, {2, 1}, {2, 3}}));
    EXPECT_EQ(m.Rows(1)[0].Name.substr(0, 6), "[RF01]");
}

TEST_F(RoomAssign, ShaftWritesZeroForUnsetRunsAndTheCellFollowsItsSystem)
{
    Build().Keitou(1, 2, 3, 1, 1);
    RoomAssignModel m(RoomAssignModel::Kind::Shaft);
    m.Load();
    m.BeginShowing(2, 1);
    m.ShowPlan(1);
    // Set (2,3)'s duct through shaft 2 of 1F; OK writes the rest as they are.
    size_t row = 0;
    while (row < m.Rows(1).size() && !(m.Rows(1)[row].FloorID == 2 && m.Rows(1)[row].KeitouID == 3)) ++row;
    ASSERT_LT(row, m.Rows(1).size());
    m.Assign(1, static_cast<int>(row));
    m.Save();
    EXPECT_EQ(Read<KeitouRecord>("KEITOU.WK1", SystemRecords::Keitou(1, 0)).ShaftNo.Text(), "  0");
    auto cells = Read<HeimenzuFloorRecord>("HEIMENZ4.WK1", 2);
    EXPECT_EQ(heimenzucells::ShaftNo(cells, 2, 3), 2);
    EXPECT_EQ(cells.ShaftNo[0][0].Text(), "  0");  // listed, unset: written as 0

    // System 2 of 2F goes: system 3 moves up a slot and keeps its duct.
    {
        WorkFileHandle keitou(WorkPath("KEITOU.WK1"), false);
        WorkFileHandle rooms(WorkPath("HEIMENZ1.WK$"), false);
        WorkFileHandle plan(WorkPath("HEIMENZ3.WK1"), false);
        WorkFileHandle h4(WorkPath("HEIMENZ4.WK1"), false);
        WorkFileHandle system(WorkPath("SYSTEM.WK1"), false);
        DeleteKeitou(system, keitou, rooms, plan, h4, 2, 2);
    }
    m.BeginShowing(2, 1);
    m.ShowPlan(1);
    bool found = false;
    for (const AssignRow& r : m.Rows(1)) {
        if (r.FloorID != 2 || r.KeitouID != 3) continue;
        found = true;
        EXPECT_EQ(r.Slot, 1);
        EXPECT_EQ(r.Number, 2);
        EXPECT_EQ(r.Name.substr(0, 6), GetShituNoText(2, 2).substr(0, 6));
    }
    EXPECT_TRUE(found);
}

}  // namespace
