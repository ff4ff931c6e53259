#pragma once
// The floor plans and their rooms: "HEIMENZ1.WK$" (rooms), "HEIMENZ2.WK$"
// (lines and texts) and per plan "HEIMENZ3.WK" (the plan's room settings) and
// "HEIMENZ4.WK" (machine-room and shaft cells). Records are numbered from the
// floor row's FloorID. R: right-aligned number, L: left-aligned text.
#include "core/records/RecordField.h"

#include <cstdint>

namespace HeimenzuRecords {
inline constexpr int RoomsPerFloor = 500;
inline constexpr int LinesPerFloor = 750, TextsPerFloor = 500, FreeLinesPerFloor = 50;
inline constexpr int DrawingBlock = 1300;
// HEIMENZ1 and HEIMENZ3: the n-th stored room (n from 0) of
// floor f. Rooms stand one after the other in slot order; ShituNo keeps the slot.
inline constexpr int32_t Shitu(int floorId, int n) { return floorId * RoomsPerFloor + n + 1; }
// HEIMENZ2: the k-th stored line, text and general line of floor f, stored
// like the rooms.
inline constexpr int32_t Line(int floorId, int k) { return floorId * DrawingBlock + k + 1; }
inline constexpr int32_t Text(int floorId, int k) { return floorId * DrawingBlock + k + 751; }
inline constexpr int32_t FreeLine(int floorId, int k) { return floorId * DrawingBlock + k + 1251; }
// HEIMENZ4: the floor's cells.
inline constexpr int32_t Floor(int floorId) { return floorId + 1; }
}  // namespace HeimenzuRecords

// The plan-independent settings of an air-conditioned room (68 bytes).
struct KuucyouShituCommon {
    Field<2> ShituYoutoID;         // 0  R  room use (SHITUYOU.WK$)
    Field<2> ShituCount;           // 2  R  identical rooms it stands for; 0 counts as 1
    Field<2> KyuujituID;           // 4  R  holiday pattern (Kyuujitu)
    Field<2> UntenJikan[2];        // 6  R  operating hours: first at 6, last at 8
    Field<6> HekiNagasa[2][4];     // 10 R  wall length m "0.0": [g][o] at 10 + 24g + 6o, g 0 exterior,
                                   //        1 courtyard; o orientation 0-3 (HekiNagasa(o, g) elsewhere)
    Field<6> ShikiriNagasa;        // 58 R  partitions m "0.0"
    Field<1> YaneFLG;              // 64    "1": roof over the room
    Field<1> PirotyFLG;            // 65    "1": floor over a pilotis
    Field<1> DomayukaFLG;          // 66    "1": slab-on-grade floor
    Field<1> ChikahekiFLG;         // 67    "1": underground walls
};
VRK_RECORD_LAYOUT(KuucyouShituCommon, 68);

// "HEIMENZ1.WK$": one room.
struct ShituRecord {
    static constexpr int Length = 130;
    Field<3> ShituNo;              // 0   R  slot + 1; blank/0 ends the floor's rooms
    Field<2> ShituType;            // 3   R  -1 unset, 0 air-conditioned, 1 machine room, 2 shaft,
                                   //         3 atrium, 4 courtyard
    Field<3> TypeID;               // 5   R  number within its type on the floor
    Field<20> ShituName;           // 8   L
    Field<3> TextNo;               // 28  R  label text index + 1, 0 none
    Field<3> EdgeCount;            // 31  R
    Field<3> ParentShituNo;        // 34  R  enclosing room, 0 none
    Field<8> Menseki;              // 37  R  area m² "0.0"
    KuucyouShituCommon KuucyouShitu;  // 45  spaces for rooms that are not air-conditioned
    Field<17> Filler;              // 113
};
VRK_RECORD_LAYOUT(ShituRecord, 130);

// "HEIMENZ2.WK$": a wall or split line.
struct HeimenzuLineRecord {
    static constexpr int Length = 70;
    Field<3> LineNo;               // 0  R  k + 1; blank/0 ends the lines
    Field<2> LineType;             // 3  R  0 wall, 1 system split
    Field<8> X1;                   // 5  R  mm
    Field<8> Y1;                   // 13 R
    Field<8> X2;                   // 21 R
    Field<8> Y2;                   // 29 R
    Field<3> ShituNo1;             // 37 R  room on the first side, 0 none
    Field<3> EdgeNo1;              // 40 R  position in that room's edge list
    Field<3> ShituNo2;             // 43 R  room on the second side
    Field<3> EdgeNo2;              // 46 R
    Field<21> Filler;              // 49
};
VRK_RECORD_LAYOUT(HeimenzuLineRecord, 70);

// "HEIMENZ2.WK$": a text on the plan.
struct HeimenzuTextRecord {
    static constexpr int Length = 70;
    Field<3> TextNo;               // 0  R  k + 1; blank/0 ends the texts
    Field<2> TextType;             // 3  R
    Field<8> X;                    // 5  R
    Field<8> Y;                    // 13 R
    Field<3> ShituNo;              // 21 R  room labelled, 0 free text
    Field<40> Text;                // 24 L
    Field<6> Filler;               // 64
};
VRK_RECORD_LAYOUT(HeimenzuTextRecord, 70);

// "HEIMENZ2.WK$": a general drawing line.
struct HeimenzuFreeLineRecord {
    static constexpr int Length = 70;
    Field<3> LineNo;               // 0  R  k + 1; blank/0 ends the lines
    Field<2> LineType;             // 3  R
    Field<8> X1;                   // 5  R
    Field<8> Y1;                   // 13 R
    Field<8> X2;                   // 21 R
    Field<8> Y2;                   // 29 R
    Field<33> Filler;              // 37
};
VRK_RECORD_LAYOUT(HeimenzuFreeLineRecord, 70);

// "HEIMENZ3.WK" + plan: the plan's settings of an air-conditioned room,
// numbered as its HEIMENZ1 record.
struct KuucyouShituPlan {
    static constexpr int Length = 20;
    Field<2> KuucyoukiKeitouFloorID;   // 0 R  group of the room's system (KEITOU)
    Field<2> KuucyoukiKeitouID;        // 2 R  KeitouID within the group; 0 none
    Field<2> BunsankiKeishikiID;       // 4 R  type of the room's unit
    Field<2> GaicyoukiKeitouFloorID;   // 6 R  group of the outdoor-air system
    Field<2> GaicyoukiKeitouID;        // 8 R  (0, 0) ceiling fan or "in the system", (0, -1) heat exchanger
    Field<10> Filler;                  // 10
};
VRK_RECORD_LAYOUT(KuucyouShituPlan, 20);

// The 128-character detail of an air-conditioned room as the plan model holds
// it: the common part (HEIMENZ1 offset 45) and the parts of plans 1 to 3
// (HEIMENZ3 of each plan).
struct ShituDetail {
    KuucyouShituCommon Common;     // 0
    KuucyouShituPlan Plan[3];      // 68 + 20 (p - 1)
};
VRK_RECORD_LAYOUT(ShituDetail, 128);

// "HEIMENZ4.WK" + plan, record FloorID + 1: machine-room and shaft cells,
// each a room TypeID, "-" or blank for none.
struct HeimenzuFloorRecord {
    static constexpr int Length = 642;
    Field<3> KikaishituNo[2][2];   // 0  R  [j][k] at 6j + 3k (heat-source system j, source k)
    Field<3> ShaftNo[21][10];      // 12 R  [g][k] at 12 + 30g + 3k: system KeitouID k + 1 of group g
};
VRK_RECORD_LAYOUT(HeimenzuFloorRecord, 642);
