#pragma once
// The rooms of the floor plans as the room-by-room engines read them: a
// room's settings, its outline from the floor's wall and split lines and the
// dimensions derived from it, and its system assignment in a plan.
#include "calc/loads/LoadRecords.h"
#include "core/PlanGeometry.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct ShituData {
    int16_t ShituIndex = 0;  // slot on the floor, 0..499
    int16_t ShituNo = 0;
    std::string ShituName;
    int16_t ShituType = 0;  // 0 air-conditioned, 1 machine room, 2 shaft, 3 atrium, 4 courtyard, -1 unset
    int16_t TypeID = 0;
    double Menseki = 0;
    int16_t ShituYoutoID = 0;
    int16_t ShituCount = 1;
    int16_t KyuujituID = 0;
    std::array<int16_t, 2> UntenJikan{0, 24};
    std::array<std::array<double, 4>, 2> HekiNagasa{};  // [0 exterior, 1 courtyard][orientation]
    double ShikiriNagasa = 0;
    bool YaneFLG = false;
    bool PirotyFLG = false;
    bool DomayukaFLG = false;
    bool ChikahekiFLG = false;
    std::vector<PlanPoint> Chouten;  // closed, collinear corners removed
    PlanPoint KijunTen;              // the corner with the smallest x + y
    PlanPoint ChuushinTen;           // centre of the bounding box
    double Haba = 0;                 // x extent, m
    double Okuyuki = 0;              // Menseki / Haba, m
    double Chouhen = 0, Tanpen = 0;
    double BunkatuChouhen = 0, BunkatuTanpen = 0;  // sides of one of ShituCount identical rooms
    double ShuuChou = 0;                           // perimeter, m, tenths
};

struct ShituKeitouData {
    int16_t KuucyoukiKeitouFloorID = 0;
    int16_t KuucyoukiKeitouID = 0;
    int16_t GaicyoukiKeitouFloorID = 0;
    int16_t GaicyoukiKeitouID = 0;
    int16_t BunsankiKeishikiID = 0;
};

// One wall or split line of a floor with the rooms on its two sides.
struct FloorLine {
    PlanPoint Start, End;
    std::array<int16_t, 2> ShituNo{};
    std::array<int16_t, 2> EdgeNo{};
};

// The wall and split lines of one floor, up to the first empty record; read
// once per floor and handed to ReadShituData for each of its rooms.
struct FloorLines {
    int16_t FloorID = 0;
    std::vector<FloorLine> Lines;
    std::string Label;  // the floor as the runs name it ("1～3F"), where a caller gives it
};

namespace modCalcFuka {

FloorLines ReadFloorLines(int16_t linesFile, int floorId);

// Room `slot` of the floor from the open "HEIMENZ1.WK$" and the floor's lines.
// False, with the room untouched, past the end of the file or for an empty
// slot. A line naming an edge beyond the room's edge count, or an outline
// whose corners are not all set, fails with a message naming the room.
bool ReadShituData(int16_t roomsFile, const FloorLines& lines, int slot, ShituData& room);

// The room's assignment from the open "HEIMENZ3.WK" of a plan; zeros past
// the end of the file.
void ReadShituKeitou(int16_t planFile, int floorId, int slot, ShituKeitouData& result);

// The room as messages name it: its name, or its number when unnamed.
std::string ShituLabel(const ShituData& room);

// The load routines' input for a room of a floor row: the room's own values
// with the row's first floor, construction set and heights.
FukaShitu MakeFukaShitu(const ShituData& room, int16_t floorNo, int16_t floorIndex, double kaidaka, double tenjouDaka,
                        const std::string& label);

// A room of a floor row standing for `storeys` storeys as the totals count
// it: its roof only on the row's top storey, its slab on ground and its
// pilotis floor only on the lowest, its underground walls on every storey,
// so that the row gives what single storeys would. Each part is the room as loaded on Count of the storeys;
// Whole marks the room as entered; Top and Bottom mark the part holding the
// row's top and lowest storey. A room with none of those ticks, or on a row
// of one storey, is one whole part of all the storeys.
struct StoreyPart {
    int Count = 0;
    bool Whole = false;
    FukaShitu Shitu;
    bool Top = true, Bottom = true;
};
std::vector<StoreyPart> StoreyParts(const FukaShitu& shitu, int storeys);

// A storey of a floor row as its rooms' parts tell them apart: every storey
// (a room whose storeys load alike), the row's top storey, one between its
// top and lowest (rows of three or more), its lowest.
enum class RowStorey { Every, Top, Middle, Lowest };

// The part of a room's parts (StoreyParts, or any parts with their Count,
// Top and Bottom) that holds storey `at` of the row: the top and the lowest
// by their marks; a storey between them in the part marked neither, else in
// the part of several storeys that holds them with the end not ticked; the
// first part for Every.
template <class Part>
const Part& StoreyPartAt(const std::vector<Part>& parts, RowStorey at)
{
    const auto find = [&](auto holds) -> const Part* {
        for (const Part& p : parts)
            if (holds(p)) return &p;
        return nullptr;
    };
    const Part* part = nullptr;
    if (at == RowStorey::Top) part = find([](const Part& p) { return p.Top; });
    if (at == RowStorey::Lowest) part = find([](const Part& p) { return p.Bottom; });
    if (at == RowStorey::Middle) {
        part = find([](const Part& p) { return !p.Top && !p.Bottom; });
        if (!part) part = find([](const Part& p) { return p.Count > 1; });
    }
    return part ? *part : parts.front();
}

}  // namespace modCalcFuka
