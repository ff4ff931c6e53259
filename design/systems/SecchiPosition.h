#pragma once
// Installation positions of a plan's equipment and the floor table both
// system windows place them on.
//
// A position is held as three integers: outdoor (1) or indoor (2), the kind
// (1 a given floor, 2 each floor, 3 each room) and the FloorID of the given
// floor (0 the roof). The record keeps the FloorID, never the storey, which
// is looked up in the floor table whenever the position is shown.
#include "core/records/SystemRecords.h"
#include "core/records/TatemonoRecords.h"

#include <cstdint>
#include <string>
#include <vector>

struct SecchiPosition {
    int16_t ID1 = 0;      // 1 outdoor, 2 indoor, 0 not set
    int16_t ID2 = 0;      // 1 a given floor, 2 each floor, 3 each room, 0 not set
    int16_t FloorID = 0;  // the given floor's FloorID, 0 the roof
    bool operator==(const SecchiPosition&) const = default;
};

// Allowed-position bits of an equipment kind (Buzai.SecchiIchi).
namespace SecchiBit {
inline constexpr int16_t Outdoor = 1, Indoor = 2, Roof = 4, Above = 8, Basement = 0x10, EachFloor = 0x20,
                         EachRoom = 0x40;
}

struct FloorTableEntry {
    int16_t FloorID = 0;
    int16_t First = 0;  // first storey: negative below ground, 0 the roof
    int16_t Last = 0;
    bool SingleStorey() const { return First == Last; }
};
// Entry 0 is the roof (0, 0, 0); then the building's floor rows in record order.
using FloorTable = std::vector<FloorTableEntry>;

// The roof and the floor rows of WorkDir's "TATEMONO.WK$". A row whose
// FloorID cannot number a floor group (1 to 20) is left out: its systems and
// rooms could not be addressed.
FloorTable ReadSystemFloorTable();
// The same from floor rows already read.
FloorTable MakeFloorTable(const std::vector<TatemonoFloorRecord>& rows);

// The first storey of the first entry with that FloorID; 0 when none.
int16_t GetFloorValue(const FloorTable& table, int16_t floorId);

// Fits the position to the allowed bits: an outdoor/indoor choice or a kind
// the bits forbid is dropped, and a missing kind takes the first allowed
// default (the roof, each floor, each room, the first single storey above
// ground, the first below). No bits at all give (1, 1, 0). When the bits offer
// floors but the table has no single storey of that level, the kind stays 0
// so the window's completeness check catches it.
void FitSecchiIchi(const FloorTable& table, int16_t bits, SecchiPosition& position);

// The cell text: "屋外 3F", "屋内 屋上", "屋内 各階" …, the storey from the table.
std::string SecchiIchiText(const FloorTable& table, const SecchiPosition& position);

// Between a record's four characters and the three integers (blank parts read 0).
SecchiPosition ReadSecchi(const SecchiIchi& field);
void WriteSecchi(SecchiIchi& field, const SecchiPosition& position);
