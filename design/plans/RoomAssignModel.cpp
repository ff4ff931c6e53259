/*
 * Gathers equipment rows from a plan's system, unit and floor-cell files and writes their room
 * numbers back to where they came from. Load comes first, because the readers take names and the
 * list of other floors from the floor groups. BeginShowing then sets the room and floor and
 * empties the cache, ShowPlan fills one plan, Assign changes cached rows only, and Save puts them
 * in the files. Each row carries the slot or cell indexes that lead back to its stored number.
 */
#include "design/plans/RoomAssignModel.h"

#include "base/ByteLength.h"
#include "base/VrkError.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/modFileMaster.h"
#include "core/modGlobal.h"
#include "core/modVrkBukkenUtilities.h"
#include "core/records/SystemRecords.h"
#include "design/plans/HeimenzuCells.h"
#include "design/plans/KeitouList.h"
#include "design/plans/PlanUnits.h"
#include "platform/dao.h"

namespace {

std::string PlanFile(const char* name, int plan)
{
    // The plan number ends the file name: "KEITOU.WK" for plan 2 is "KEITOU.WK2" in the work
    // directory.
    return App().WorkDir + name + std::to_string(plan);
}

int16_t Whole(const Field<3>& f)
{
    return heimenzucells::CellNumber(f);
}

// The heat-source names of the plan's main and sub systems as the master names their types.
struct HeatSource {
    std::string Name;
    // ReadKikaishitu lists a source only when Position is 1 and FloorID is the floor shown.
    int16_t Position = 0, FloorID = 0;
};

// Indexed by system (0 main, 1 sub), then by source (0 cooling, 1 heating); the same indexes
// become S and H of a row.
std::array<std::array<HeatSource, 2>, 2> ReadHeatSources(int plan)
{
    // Default-initialised: the members carry their own initialisers (and
    // clang 14 crashes on this nested array value-initialised).
    std::array<std::array<HeatSource, 2>, 2> sources;
    dao::Database db = OpenMaster();
    dao::Recordset types = db.OpenTable("NetugenSystem");
    types.SetIndex("MainKey");
    WorkFileHandle file(PlanFile("SYSTEM.WK", plan), true);
    for (int s = 0; s < 2; ++s) {
        NetugenSystemRecord r;
        GetNetugenSystemRec(file, s + 1, r);
        for (int h = 0; h < 2; ++h) {
            const NetugenSource& src = r.Source[h];
            // A heating source of the cooling source's type is the same equipment.
            if (h == 1 && src.NetugenSystemID.Int() == r.Source[0].NetugenSystemID.Int()) continue;
            // A heating source skipped above keeps Position 0, so it never gets a row of its own.
            HeatSource& e = sources[static_cast<size_t>(s)][static_cast<size_t>(h)];
            types.Seek("=", {static_cast<int>(src.NetugenSystemID.Int())});
            // An unknown type or a null name leaves the name empty, but position and floor are
            // still filled in, so the source can still be listed.
            if (!types.NoMatch() && !types["NetugenSystemName"].IsNull())
                e.Name = types["NetugenSystemName"].ToString();
            e.Position = static_cast<int16_t>(src.Secchi.SecchiIchiID2.Int());
            e.FloorID = static_cast<int16_t>(src.Secchi.SecchiFloorID.Int());
        }
    }
    types.Close();
    db.Close();
    return sources;
}

// The record must name system 1 or 2 and unit kind 1 to 4: the system indexes the schemes, and
// Unit gives null for any other kind. Both readers call this only after IsValidKeitou has accepted
// the record.
AssignRow SystemRow(const FloorGroup& g, int slot, const KeitouRecord& r, const std::array<PlanUnitScheme, 2>& units)
{
    AssignRow row;
    // Slots count from 0 but are shown from 1, after the group's first floor.
    row.Name = GetShituNoText(g.FloorFrom, static_cast<int16_t>(slot + 1)) + RTrim(r.KeitouName.Text());
    row.MainSub = GetMainSubText(static_cast<int16_t>(r.NetugenSystemNo.Int()));
    row.Unit = units[static_cast<size_t>(r.NetugenSystemNo.Int() - 1)].Unit(r.KuucyoukiKubun.Int())->Name;
    // The slot is stored because skipped records make row and slot differ: with slot 1 passed
    // over, row 1 holds slot 2, and saving must go to slot 2.
    row.Slot = static_cast<int16_t>(slot);
    row.FloorID = g.FloorID;
    row.KeitouID = static_cast<int16_t>(r.KeitouID.Int());
    return row;
}

}  // namespace

void RoomAssignModel::Load()
{
    floors_ = ReadFloorGroups();
}

void RoomAssignModel::BeginShowing(int16_t typeId, int16_t floorId)
{
    typeId_ = typeId;
    floorId_ = floorId;
    // With no plan shown, Rows is empty and nothing can be assigned until ShowPlan has run.
    shown_ = 0;
    // Clears the Loaded flags along with the rows, so assignments that were not saved are lost and
    // Save passes over plans not shown again.
    plans_ = {};
}

const std::vector<AssignRow>& RoomAssignModel::Rows(int grid) const
{
    // Static, so that the returned reference outlives the call. A reference to real rows holds
    // only until BeginShowing drops them.
    static const std::vector<AssignRow> none;
    if (shown_ < 1 || grid < 0 || grid >= GridCount) return none;
    return plans_[static_cast<size_t>(shown_ - 1)].Grids[static_cast<size_t>(grid)];
}

void RoomAssignModel::ShowPlan(int plan)
{
    if (plan < 1 || plan > 3) throw VrkError(RuntimeError::OutOfRange);
    Plan& p = plans_[static_cast<size_t>(plan - 1)];
    if (!p.Loaded) {
        // Read into a local first: if a file or the master raises an error, the plan stays
        // unloaded, the plan shown before stays current, and a later call tries again.
        Plan read;
        if (kind_ == Kind::Kikaishitu) ReadKikaishitu(plan, read);
        else ReadShaft(plan, read);
        read.Loaded = true;
        p = std::move(read);
    }
    shown_ = plan;
}

std::string RoomAssignModel::NumberText(int16_t number)
{
    return number == 0 ? "-" : std::to_string(number);
}

bool RoomAssignModel::CanAssign(int grid, int row) const
{
    const std::vector<AssignRow>& rows = Rows(grid);
    // Before a plan is shown, or for a grid out of range, Rows is empty and the size test refuses
    // every row.
    return row >= 0 && static_cast<size_t>(row) < rows.size() && rows[static_cast<size_t>(row)].Number != typeId_;
}

void RoomAssignModel::Assign(int grid, int row)
{
    // Also guards the index below: CanAssign is false while shown_ is 0, so shown_ - 1 cannot be
    // negative.
    if (!CanAssign(grid, row)) return;
    plans_[static_cast<size_t>(shown_ - 1)].Grids[static_cast<size_t>(grid)][static_cast<size_t>(row)].Number = typeId_;
}

void RoomAssignModel::ReadKikaishitu(int plan, Plan& p) const
{
    const std::array<PlanUnitScheme, 2> units = ReadPlanUnits(plan);
    const auto sources = ReadHeatSources(plan);
    // Without floor groups a blank group stands in. The conditional yields a temporary either way,
    // and the const reference keeps it alive to the end of the method.
    const FloorGroup& g = floors_.empty() ? FloorGroup{} : floors_[static_cast<size_t>(FloorIndexFromLast(floors_, floorId_))];
    {
        WorkFileHandle file(PlanFile("KEITOU.WK", plan), true);
        for (int k = 0; k < SystemRecords::KeitouPerFloor; ++k) {
            KeitouRecord r;
            GetKeitouRec(file, SystemRecords::Keitou(floorId_, k), r);
            // The first ID 0 ends the floor's list, while an unsuitable record is only passed
            // over, since later slots can still hold units. Kind 2 is the distributed unit.
            if (r.KeitouID.Int() == 0) break;
            if (!IsValidKeitou(r) || r.KuucyoukiKubun.Int() == 2) continue;
            AssignRow row = SystemRow(g, k, r, units);
            row.Number = Whole(r.KikaishituNo);
            // An unplaced unit is offered to the room being set.
            if (row.Number == 0) row.Number = typeId_;
            // A number filled in above is an ordinary row value, so Save stores it even if the
            // user never touches the row.
            p.Grids[0].push_back(std::move(row));
        }
    }
    WorkFileHandle file(PlanFile("HEIMENZ4.WK", plan), true);
    HeimenzuFloorRecord cells;
    // Floor IDs count from 0 and records from 1, so floor 0 is record 1.
    GetHeimenzu4Rec(file, floorId_ + 1, cells);
    for (int s = 0; s < 2; ++s) {
        for (int h = 0; h < 2; ++h) {
            const HeatSource& e = sources[static_cast<size_t>(s)][static_cast<size_t>(h)];
            if (e.Position != 1 || e.FloorID != floorId_) continue;
            AssignRow row;
            row.Name = e.Name;
            row.MainSub = GetMainSubText(static_cast<int16_t>(s + 1));
            row.S = static_cast<int16_t>(s);
            row.H = static_cast<int16_t>(h);
            row.Number = heimenzucells::KikaishituNo(cells, s, h);
            // Like the units, a source without a room takes this room's number, and OK stores it.
            if (row.Number == 0) row.Number = typeId_;
            p.Grids[1].push_back(std::move(row));
        }
    }
}

// Grid 0 takes the systems of the floor shown, grid 1 those of the other floors. The shaft numbers
// of grid 0 lie in the system records, those of grid 1 in the cell record of the floor shown.
void RoomAssignModel::ReadShaft(int plan, Plan& p) const
{
    const std::array<PlanUnitScheme, 2> units = ReadPlanUnits(plan);
    WorkFileHandle keitou(PlanFile("KEITOU.WK", plan), true);
    WorkFileHandle heimenzu(PlanFile("HEIMENZ4.WK", plan), true);
    const FloorGroup& shown = floors_.empty() ? FloorGroup{} : floors_[static_cast<size_t>(FloorIndexFromLast(floors_, floorId_))];
    for (int k = 0; k < SystemRecords::KeitouPerFloor; ++k) {
        KeitouRecord r;
        GetKeitouRec(keitou, SystemRecords::Keitou(floorId_, k), r);
        if (r.KeitouID.Int() == 0) break;
        // A total heat exchanger has no piping.
        if (!IsValidKeitou(r) || r.KuucyoukiKubun.Int() == 4) continue;
        AssignRow row = SystemRow(shown, k, r, units);
        // Unlike in the machine room, 0 is kept, so a pipe without a shaft shows "-" until the
        // user assigns it.
        row.Number = Whole(r.ShaftNo);
        p.Grids[0].push_back(std::move(row));
    }
    HeimenzuFloorRecord cells;
    GetHeimenzu4Rec(heimenzu, floorId_ + 1, cells);
    for (const FloorGroup& g : floors_) {
        // Groups spanning several floors give no duct rows, nor does the floor shown.
        if (g.FloorTo != g.FloorFrom || g.FloorID == floorId_) continue;
        for (int k = 0; k < SystemRecords::KeitouPerFloor; ++k) {
            KeitouRecord r;
            GetKeitouRec(keitou, SystemRecords::Keitou(g.FloorID, k), r);
            if (r.KeitouID.Int() == 0) break;
            // A distributed unit has no duct.
            if (!IsValidKeitou(r) || r.KuucyoukiKubun.Int() == 2) continue;
            AssignRow row = SystemRow(g, k, r, units);
            // Looked up in the record of the floor shown, by the floor and ID of the system the
            // duct belongs to, so one duct can have a different shaft on each floor.
            row.Number = heimenzucells::ShaftNo(cells, g.FloorID, row.KeitouID);
            p.Grids[1].push_back(std::move(row));
        }
    }
}

void RoomAssignModel::Save()
{
    for (int plan = 1; plan <= 3; ++plan) {
        const Plan& p = plans_[static_cast<size_t>(plan - 1)];
        // Rows of a plan that was never shown were not read, so there is nothing to write back. A
        // plan that does not exist is passed over even if it was shown.
        if (!p.Loaded || !ExistsPlan(plan)) continue;
        if (kind_ == Kind::Kikaishitu) SaveKikaishitu(plan, p);
        else SaveShaft(plan, p);
    }
}

void RoomAssignModel::SaveKikaishitu(int plan, const Plan& p) const
{
    if (!p.Grids[0].empty()) {
        WorkFileHandle file(PlanFile("KEITOU.WK", plan), false);
        for (const AssignRow& row : p.Grids[0]) {
            KeitouRecord r;
            // The record is read again just before the change, so only the room number comes from
            // the cached row and the other fields keep what the file holds now.
            GetKeitouRec(file, SystemRecords::Keitou(floorId_, row.Slot), r);
            // The setter's result tells whether the field changed; an unchanged record is not
            // written.
            if (heimenzucells::SetCellNumber(r.KikaishituNo, row.Number))
                PutKeitouRec(file, SystemRecords::Keitou(floorId_, row.Slot), r);
        }
    }
    if (p.Grids[1].empty()) return;
    WorkFileHandle file(PlanFile("HEIMENZ4.WK", plan), false);
    HeimenzuFloorRecord cells;
    GetHeimenzu4Rec(file, floorId_ + 1, cells);
    // All sources share the floor's one record, so the numbers are gathered in it and written once
    // after the loop.
    for (const AssignRow& row : p.Grids[1]) heimenzucells::SetKikaishituNo(cells, row.S, row.H, row.Number);
    PutHeimenzu4Rec(file, floorId_ + 1, cells);
}

void RoomAssignModel::SaveShaft(int plan, const Plan& p) const
{
    if (!p.Grids[0].empty()) {
        WorkFileHandle file(PlanFile("KEITOU.WK", plan), false);
        for (const AssignRow& row : p.Grids[0]) {
            KeitouRecord r;
            GetKeitouRec(file, SystemRecords::Keitou(floorId_, row.Slot), r);
            // Same steps as for the machine room, but on ShaftNo; the record's KikaishituNo goes
            // back as read.
            if (heimenzucells::SetCellNumber(r.ShaftNo, row.Number))
                PutKeitouRec(file, SystemRecords::Keitou(floorId_, row.Slot), r);
        }
    }
    if (p.Grids[1].empty()) return;
    WorkFileHandle file(PlanFile("HEIMENZ4.WK", plan), false);
    HeimenzuFloorRecord cells;
    GetHeimenzu4Rec(file, floorId_ + 1, cells);
    // The row's FloorID is the floor the duct's system belongs to, not the floor shown, which
    // chooses the record.
    for (const AssignRow& row : p.Grids[1]) heimenzucells::SetShaftNo(cells, row.FloorID, row.KeitouID, row.Number);
    PutHeimenzu4Rec(file, floorId_ + 1, cells);
}
