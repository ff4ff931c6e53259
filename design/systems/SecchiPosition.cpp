/*
 * Builds the floor table from the building's records and keeps equipment positions valid against
 * it. A position carries only a FloorID, so both the fitting and the cell text look its storey up
 * in the table. With any bits set, FitSecchiIchi first drops what they forbid and then fills only
 * what is missing, so a position that is still allowed comes through unchanged.
 */
#include "design/systems/SecchiPosition.h"

#include "core/modVrkUtilities.h"
#include "core/FloorList.h"

namespace {

constexpr int kLastFloorGroup = 20;  // groups 0 (the roof) to 20 number the KEITOU and HEIMENZ records

bool LevelAllowed(const FloorTableEntry& e, int16_t bits)
{
    if (e.First == 0) return bits & SecchiBit::Roof;
    if (e.First > 0) return bits & SecchiBit::Above;
    return bits & SecchiBit::Basement;
}

// FloorID of the first single storey above (or below) ground; 0 when none.
int16_t FirstSingleStorey(const FloorTable& table, bool above, bool& found)
{
    // Table order decides, not height: with rows 2F then 1F, the search above ground returns 2F.
    for (const FloorTableEntry& e : table) {
        if (e.FloorID == 0 || !e.SingleStorey()) continue;
        if (above ? e.First > 0 : e.First < 0) {
            found = true;
            return e.FloorID;
        }
    }
    found = false;
    return 0;
}

}  // namespace

FloorTable MakeFloorTable(const std::vector<TatemonoFloorRecord>& rows)
{
    // The roof entry goes in first, so FloorID 0 is found even when the building has no usable
    // rows.
    FloorTable table{FloorTableEntry{}};
    for (const TatemonoFloorRecord& r : rows) {
        const int id = r.FloorID.Int();
        if (id < 1 || id > kLastFloorGroup) continue;
        table.push_back({static_cast<int16_t>(id), static_cast<int16_t>(r.FloorFrom.Int()),
                         static_cast<int16_t>(r.FloorTo.Int())});
    }
    return table;
}

FloorTable ReadSystemFloorTable()
{
    std::vector<TatemonoFloorRecord> rows;
    for (const FloorListEntry& e : ReadFloorList()) rows.push_back(e.Record);
    return MakeFloorTable(rows);
}

int16_t GetFloorValue(const FloorTable& table, int16_t floorId)
{
    for (const FloorTableEntry& e : table)
        if (e.FloorID == floorId) return e.First;
    // An unknown FloorID gives the same value as the roof, so the result alone cannot tell the two
    // apart.
    return 0;
}

void FitSecchiIchi(const FloorTable& table, int16_t bits, SecchiPosition& p)
{
    if (bits == 0) {
        p = {1, 1, 0};
        return;
    }
    if (!((p.ID1 == 1 && (bits & SecchiBit::Outdoor)) || (p.ID1 == 2 && (bits & SecchiBit::Indoor)))) p.ID1 = 0;
    // Outdoor wins when both are allowed. With neither bit set, ID1 stays 0.
    if (p.ID1 == 0 && (bits & (SecchiBit::Outdoor | SecchiBit::Indoor)))
        p.ID1 = (bits & SecchiBit::Outdoor) ? 1 : 2;

    switch (p.ID2) {
    case 1: {
        bool keep = false;
        // Searched from the back, so the last of several rows sharing a FloorID decides. A FloorID
        // the table lacks leaves keep false, and the kind is dropped.
        for (auto it = table.rbegin(); it != table.rend(); ++it) {
            if (it->FloorID != p.FloorID) continue;
            keep = it->SingleStorey() && LevelAllowed(*it, bits);
            break;
        }
        if (!keep) p.ID2 = 0;
        break;
    }
    case 2: if (!(bits & SecchiBit::EachFloor)) p.ID2 = 0; break;
    case 3: if (!(bits & SecchiBit::EachRoom)) p.ID2 = 0; break;
    default: p.ID2 = 0; break;
    }
    // A kind that survived ends the fitting here, with its FloorID untouched.
    if (p.ID2 != 0) return;

    bool found = false;
    if (bits & SecchiBit::Roof) p = {p.ID1, 1, 0};
    else if (bits & SecchiBit::EachFloor) p = {p.ID1, 2, 0};
    else if (bits & SecchiBit::EachRoom) p = {p.ID1, 3, 0};
    else {
        // Only floor bits: a storey of an allowed level, or nothing at all
        // (not the roof, which the bits do not allow).
        p.FloorID = 0;
        // Above ground is tried before the basement. For example, bits 0x1A (indoor, above,
        // basement), an unset position and the rows FloorID 1 at storey -1 and FloorID 2 at storey
        // 1 give (2, 1, 2).
        if (bits & SecchiBit::Above) {
            const int16_t id = FirstSingleStorey(table, true, found);
            if (found) p = {p.ID1, 1, id};
        }
        if (!found && (bits & SecchiBit::Basement)) {
            const int16_t id = FirstSingleStorey(table, false, found);
            if (found) p = {p.ID1, 1, id};
        }
    }
}

std::string SecchiIchiText(const FloorTable& table, const SecchiPosition& p)
{
    return GetSecchiIchiText(p.ID1, p.ID2, GetFloorValue(table, p.FloorID));
}

SecchiPosition ReadSecchi(const SecchiIchi& field)
{
    return {static_cast<int16_t>(field.SecchiIchiID1.Int()), static_cast<int16_t>(field.SecchiIchiID2.Int()),
            static_cast<int16_t>(field.SecchiFloorID.Int())};
}

void WriteSecchi(SecchiIchi& field, const SecchiPosition& p)
{
    field.SecchiIchiID1.SetInt(p.ID1);
    field.SecchiIchiID2.SetInt(p.ID2);
    field.SecchiFloorID.SetInt(p.FloorID);
}
