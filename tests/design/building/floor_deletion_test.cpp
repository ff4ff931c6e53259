// Deleting a saved floor row across the plan and system work files.
#include "BuildingFixture.h"

#include "core/records/HeimenzuRecords.h"
#include "core/records/SystemRecords.h"
#include "core/records/TatemonoRecords.h"
#include "design/building/FloorDeletion.h"
#include "design/building/FloorRange.h"
#include "design/building/TatemonoGaiyouModel.h"

#include <map>

namespace {

using namespace HeimenzuRecords;

// Room numbers start at 1 while slots start at 0, so slot 0 gives number 1 and slot 499 gives 500.
// The filled fields also keep the record from passing IsBlankRecord.
ShituRecord Room(int slot)
{
    ShituRecord r;
    r.ShituNo.SetInt(slot + 1);
    r.ShituType.SetInt(0);
    r.ShituName.SetText("事務室");
    return r;
}

HeimenzuLineRecord LineRec(int k)
{
    HeimenzuLineRecord r;
    r.LineNo.SetInt(k + 1);
    r.LineType.SetInt(0);
    r.X1.SetInt(1000 * k);
    return r;
}

KeitouRecord System(int id)
{
    KeitouRecord r;
    r.KeitouID.SetInt(id);
    r.KeitouName.SetText("系統" + std::to_string(id));
    return r;
}

// An assignment names its system by two numbers: the floor ID that owns the system and the
// system's ID within that floor. The owner need not be the room's own floor.
KuucyouShituPlan Assigned(int group, int keitou)
{
    KuucyouShituPlan r;
    r.KuucyoukiKeitouFloorID.SetInt(group);
    r.KuucyoukiKeitouID.SetInt(keitou);
    r.BunsankiKeishikiID.SetInt(1);
    return r;
}

HeimenzuFloorRecord Cells(int group, int slot)
{
    HeimenzuFloorRecord r;
    r.KikaishituNo[0][0].SetInt(1);
    r.ShaftNo[group][slot].SetInt(2);
    return r;
}

// The floor counts as a floor ID only for some values of the first two arguments. Below, 2,1 and
// 1,1 with floor 3 stand on that floor, 1,2 stands on each floor, and 1,1 with floor 0 is the
// roof.
void SetPosition(SecchiIchi& s, int where, int how, int floor)
{
    s.SecchiIchiID1.SetInt(where);
    s.SecchiIchiID2.SetInt(how);
    s.SecchiFloorID.SetInt(floor);
}

// Records are numbered from 1 and both ends are included. Record 1501 of a 130-byte file starts at
// byte 1500 * 130 = 195000.
void BlankRange(std::string& bytes, size_t length, int32_t first, int32_t last)
{
    for (int32_t n = first; n <= last; ++n) {
        size_t at = static_cast<size_t>(n - 1) * length;
        // A record beyond the end of the data is skipped, so the expected image never grows when a
        // file stops inside the floor's block.
        if (at + length <= bytes.size()) bytes.replace(at, length, length, ' ');
    }
}

}  // namespace

class FloorDeletion : public BuildingFixture {
protected:
    // Floors 2, 3 and 4, each with rooms, lines, systems, assignments and
    // cells of its own; plans 1 and 2 exist, plan 3 does not.
    void MakeFloors()
    {
        // Floor 4's first room is record 2001, right behind floor 3's last at 2000, so a deletion
        // running one record too far hits a written record.
        for (int floor : {2, 3, 4}) {
            for (int s : {0, 1}) Write("HEIMENZ1.WK$", Shitu(floor, s), Room(s));
            Write("HEIMENZ2.WK$", Line(floor, 0), LineRec(0));
            Write("HEIMENZ2.WK$", Text(floor, 0), LineRec(5));
        }
        Write("HEIMENZ1.WK$", Shitu(3, 499), Room(499));  // the block's last room
        Write("HEIMENZ2.WK$", FreeLine(3, 49), LineRec(49));
        for (int plan : {1, 2}) {
            std::string p = std::to_string(plan);
            // The default record holds no position on a floor, so in this setup there is nothing
            // to clear in the SYSTEM files.
            Write("SYSTEM.WK" + p, 4, KuucyouSystemRecord{});
            for (int floor : {2, 3, 4}) {
                // Floor 3 needs three systems because its second room below is assigned to system
                // 3.
                for (int k = 0; k < (floor == 3 ? 3 : 1); ++k)
                    Write("KEITOU.WK" + p, SystemRecords::Keitou(floor, k), System(k + 1));
                Write("HEIMENZ3.WK" + p, Shitu(floor, 0), Assigned(floor, 1));
                Write("HEIMENZ3.WK" + p, Shitu(floor, 1), Assigned(floor, floor == 3 ? 3 : 1));
                Write("HEIMENZ4.WK" + p, Floor(floor), Cells(floor, 0));
            }
        }
    }

    // Whole files are compared, keyed by name, so a change outside the expected records or an
    // additional file shows up too.
    std::map<std::string, std::string> Snapshot() const
    {
        std::map<std::string, std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(Work("")))
            files[e.path().filename().string()] = ReadBytes(e.path().string());
        return files;
    }
};

TEST_F(FloorDeletion, FloorThreeIsBlankedInEveryFileAndNothingElse)
{
    MakeFloors();
    auto expected = Snapshot();
    // A floor has 500 room records, so floor 3's block is 1501 to 2000 and the room in slot 499 is
    // its last record.
    BlankRange(expected["HEIMENZ1.WK$"], 130, 1501, 2000);
    BlankRange(expected["HEIMENZ2.WK$"], 70, 3901, 5200);
    for (std::string p : {"1", "2"}) {
        BlankRange(expected["KEITOU.WK" + p], 50, 31, 40);
        BlankRange(expected["HEIMENZ3.WK" + p], 20, 1501, 2000);
        BlankRange(expected["HEIMENZ4.WK" + p], 642, 4, 4);
    }
    // The header is taken out of the byte comparison by giving it the same content in both maps.
    // Its stage flags are checked separately at the end.
    expected["HEADER.WK$"] = "";

    StageMarks m = DeleteFloorInWorkFiles(3);
    // No position names floor 3 and its systems serve only its own rooms, so nothing outside the
    // floor loses a reference and only the heat load is marked.
    EXPECT_FALSE(m.ResetNetugen);
    EXPECT_FALSE(m.ResetKuucyou);
    EXPECT_TRUE(m.ResetNetuFuka);
    auto after = Snapshot();
    after["HEADER.WK$"] = "";
    EXPECT_EQ(after.size(), expected.size());  // no plan-3 file appears
    for (const auto& [name, bytes] : expected) EXPECT_TRUE(after[name] == bytes) << name;
    // The heat load is stale at once.
    EXPECT_EQ(StageFlags(), "1110111");
}

TEST_F(FloorDeletion, PositionsOnTheFloorAndAssignmentsToItsSystemsAreCleared)
{
    MakeFloors();
    // Plan 1: main system set up, sub system not.
    NetugenSystemRecord main;
    main.NetugenSystemKubunID.SetInt(1);
    SetPosition(main.Source[0].Secchi, 2, 1, 3);  // indoors on floor ID 3: cleared
    SetPosition(main.Source[1].Secchi, 1, 2, 3);  // on each floor: kept
    SetPosition(main.ReikyakuSecchi, 1, 1, 0);    // on the roof: kept
    Write("SYSTEM.WK1", 1, main);
    NetugenSystemRecord sub;
    SetPosition(sub.Source[0].Secchi, 1, 1, 3);
    Write("SYSTEM.WK1", 2, sub);
    KuucyouSystemRecord units;
    SetPosition(units.KuucyoukiSecchi, 1, 1, 3);  // outdoors on floor ID 3: cleared
    SetPosition(units.GaicyoukiSecchi, 2, 1, 4);
    Write("SYSTEM.WK1", 3, units);
    Write("SYSTEM.WK1", 4, units);  // the sub system's: not set up, untouched
    // A room of floor 2 served by system 2 of floor 3, another by its own floor's.
    Write("HEIMENZ3.WK1", Shitu(2, 0), Assigned(3, 2));
    // Plan 2: main system not set up, its positions stay.
    NetugenSystemRecord idle = main;
    // The record still names floor 3. Only the missing NetugenSystemKubunID keeps it from being
    // cleared, which the byte comparison of SYSTEM.WK2 confirms.
    idle.NetugenSystemKubunID.Clear();
    Write("SYSTEM.WK2", 1, idle);

    std::string plan2System = ReadBytes(Work("SYSTEM.WK2"));
    StageMarks m = DeleteFloorInWorkFiles(3);
    EXPECT_TRUE(m.ResetNetugen);
    EXPECT_TRUE(m.ResetKuucyou);
    // The second flag falls with ResetNetugen, the third with ResetKuucyou and the fourth with
    // ResetNetuFuka.
    EXPECT_EQ(StageFlags(), "1000111");

    auto n = Read<NetugenSystemRecord>("SYSTEM.WK1", 1);
    // Only the floor is blanked; the two placement codes keep their values 2 and 1.
    EXPECT_EQ(std::string(n.Source[0].Secchi.SecchiIchiID1.Bytes()) + std::string(n.Source[0].Secchi.SecchiIchiID2.Bytes()), "21");
    EXPECT_TRUE(n.Source[0].Secchi.SecchiFloorID.IsBlank());
    EXPECT_EQ(n.Source[1].Secchi.SecchiFloorID.Int(), 3);
    // The roof's floor is a stored 0, right-aligned in two bytes, and must not be confused with a
    // blank field.
    EXPECT_EQ(n.ReikyakuSecchi.SecchiFloorID.Text(), " 0");
    EXPECT_EQ(Read<NetugenSystemRecord>("SYSTEM.WK1", 2).Source[0].Secchi.SecchiFloorID.Int(), 3);
    auto u = Read<KuucyouSystemRecord>("SYSTEM.WK1", 3);
    EXPECT_TRUE(u.KuucyoukiSecchi.SecchiFloorID.IsBlank());
    EXPECT_EQ(u.KuucyoukiSecchi.SecchiIchiID1.Int(), 1);
    EXPECT_EQ(u.GaicyoukiSecchi.SecchiFloorID.Int(), 4);
    EXPECT_EQ(Read<KuucyouSystemRecord>("SYSTEM.WK1", 4).KuucyoukiSecchi.SecchiFloorID.Int(), 3);
    EXPECT_EQ(ReadBytes(Work("SYSTEM.WK2")), plan2System);

    // Both halves of the reference go together, and BunsankiKeishikiID with them.
    auto lost = Read<KuucyouShituPlan>("HEIMENZ3.WK1", Shitu(2, 0));
    EXPECT_TRUE(lost.KuucyoukiKeitouFloorID.IsBlank());
    EXPECT_TRUE(lost.KuucyoukiKeitouID.IsBlank());
    EXPECT_TRUE(lost.BunsankiKeishikiID.IsBlank());
    EXPECT_EQ(Read<KuucyouShituPlan>("HEIMENZ3.WK1", Shitu(2, 1)).KuucyoukiKeitouID.Int(), 1);
    EXPECT_EQ(Read<KuucyouShituPlan>("HEIMENZ3.WK1", Shitu(4, 0)).KuucyoukiKeitouFloorID.Int(), 4);
    EXPECT_TRUE(IsBlankRecord(Read<KeitouRecord>("KEITOU.WK2", 31)));
}

TEST_F(FloorDeletion, ADeletionThatStopsHalfwayStillMarksWhatItCleared)
{
    NetugenSystemRecord main;
    main.NetugenSystemKubunID.SetInt(1);
    SetPosition(main.Source[0].Secchi, 2, 1, 3);
    Write("SYSTEM.WK1", 1, main);
    Write("SYSTEM.WK2", 1, main);
    // Plan 2's systems cannot be opened.
    std::filesystem::create_directory(Work("KEITOU.WK2"));

    EXPECT_THROW(DeleteFloorInWorkFiles(3), VrkError);
    EXPECT_TRUE(Read<NetugenSystemRecord>("SYSTEM.WK1", 1).Source[0].Secchi.SecchiFloorID.IsBlank());
    // Heat-source systems and heat load are stale although the rest failed.
    EXPECT_EQ(StageFlags(), "1010111");
}

TEST_F(FloorDeletion, TheLastFloorReachesTheEndOfItsBlocksWithoutGrowingFiles)
{
    Write("HEIMENZ1.WK$", Shitu(20, 0), Room(0));
    Write("HEIMENZ2.WK$", Line(20, 0), LineRec(0));
    DeleteFloorInWorkFiles(20);
    // Floor 20's first room is record 10001, where the file ends although the block would run on
    // to 10500. The length must stay at 10001 records, all spaces.
    EXPECT_EQ(ReadBytes(Work("HEIMENZ1.WK$")), std::string(10001 * 130, ' '));
    EXPECT_EQ(ReadBytes(Work("HEIMENZ2.WK$")), std::string(26001 * 70, ' '));
    // No plan: no plan file is touched or made.
    EXPECT_FALSE(Exists(Work("SYSTEM.WK1")));
    EXPECT_FALSE(Exists(Work("KEITOU.WK1")));
    EXPECT_THROW(DeleteFloorInWorkFiles(21), VrkError);
    EXPECT_THROW(DeleteFloorInWorkFiles(0), VrkError);
}

TEST_F(FloorDeletion, DeletingASavedRowFreesItsIDForTheNextNewRow)
{
    TatemonoGaiyouModel m;
    m.LoadTatemono();
    for (int row = 1; row <= 3; ++row) {
        // The range comes first because on an empty row it sets Value to -1, which the saved ID
        // then replaces.
        m.SetFloorRange(row, 4 - row, 4 - row);
        m.Floor(row).Value = row;  // IDs 1, 2, 3 for storeys 3, 2, 1
        AddIdToList(m.UsedFloorIDs, static_cast<int16_t>(row));
    }
    m.Floor(2).Gaiheki.ID = 22;
    m.Floor(3).Gaiheki.ID = 33;
    Write("HEIMENZ1.WK$", Shitu(2, 0), Room(0));
    Write("HEIMENZ1.WK$", Shitu(3, 0), Room(0));

    m.DeleteRow(2);
    EXPECT_TRUE(IsBlankRecord(Read<ShituRecord>("HEIMENZ1.WK$", Shitu(2, 0))));
    EXPECT_FALSE(IsBlankRecord(Read<ShituRecord>("HEIMENZ1.WK$", Shitu(3, 0))));
    EXPECT_EQ(m.UsedFloorIDs, (CodeList{1, 3}));
    EXPECT_TRUE(m.Marks.ResetNetuFuka);
    // The row below moves up with its ID and its wall, and the last row becomes empty.
    EXPECT_EQ(m.Floor(2).Value, 3);
    EXPECT_EQ(m.Floor(2).Gaiheki.ID, 33);
    EXPECT_EQ(m.Floor(20).Value, 0);
    EXPECT_EQ(StageFlags(), "1110111");

    // A new row takes the freed ID at the save.
    m.SetFloorRange(3, 5, 5);
    m.SaveTatemono();
    EXPECT_EQ(Read<TatemonoFloorRecord>("TATEMONO.WK$", 4).FloorID.Int(), 2);  // stored as the table's third row

    // New and empty rows leave the table only.
    std::string rooms = ReadBytes(Work("HEIMENZ1.WK$"));
    m.SetFloorRange(4, 7, 7);
    // A row with -1 has no saved ID, and row 10 is empty, so neither owns records in the work
    // files.
    m.Floor(4).Value = -1;
    m.DeleteRow(4);
    m.DeleteRow(10);
    EXPECT_EQ(ReadBytes(Work("HEIMENZ1.WK$")), rooms);
}
