#pragma once
// Heat-load and capacity results: "MAXFUKA1.WK$", and per plan "MAXFUKA2.WK",
// "NETUYOU.WK" and "KUUYOU.WK". Loads in W, whole numbers unless stated.
// Day index d: 0 cooling design day, 1 heating design day.
#include "core/records/RecordField.h"

#include <cstdint>

namespace LoadResultRecords {
inline constexpr int32_t NetugenMain = 1, NetugenSub = 2;   // MAXFUKA2 heat-source systems
// MAXFUKA2 record of the system with KeitouID id in group f: its KEITOU record + 2.
inline constexpr int32_t Maxfuka2Keitou(int floorId, int keitouId) { return floorId * 10 + keitouId + 2; }
// For a system on a row of several storeys, the loads of its storey that
// needs the most in each season (a unit on every storey is chosen for it),
// past every system's record; its own record keeps the row's mean storey.
inline constexpr int32_t Maxfuka2KeitouStorey(int floorId, int keitouId)
{
    return Maxfuka2Keitou(floorId, keitouId) + 21 * 10;
}
inline constexpr int32_t NetuyouChikunetu = 1, NetuyouKikiFirst = 2, KuuyouFirst = 1;
}  // namespace LoadResultRecords

// The load figures of one hour.
struct FukaValues {
    Field<9> ShitunaiKennetu;      // 0  R  room sensible
    Field<9> ShitunaiGoukei;       // 9  R  room total
    Field<9> GaikiKennetu;         // 18 R  outdoor-air sensible
    Field<9> GaikiGoukei;          // 27 R  outdoor-air total
    Field<9> Goukei;               // 36 R  ShitunaiGoukei + GaikiGoukei
    Field<8> KashituRyou;          // 45 R  humidifying water kg/h "0.0"
};
VRK_RECORD_LAYOUT(FukaValues, 53);

struct Maxfuka1Day {
    FukaValues Fuka;               // 0  at the peak hour
    Field<2> SaidaiJikoku;         // 53 R  peak hour 0-23
};
VRK_RECORD_LAYOUT(Maxfuka1Day, 55);

// "MAXFUKA1.WK$": a room's peak loads, record 500 × FloorID + the room's ShituNo.
struct Maxfuka1Record {
    static constexpr int Length = 110;
    Maxfuka1Day ReiDan[2];         // 55d
};
VRK_RECORD_LAYOUT(Maxfuka1Record, 110);

struct Maxfuka2Day {
    FukaValues Jikoku[24];         // 53h
    Field<2> SaidaiJikoku;         // 1272 R  hour of the largest Goukei
};
VRK_RECORD_LAYOUT(Maxfuka2Day, 1274);

// "MAXFUKA2.WK" + plan: 24 hourly loads of a heat-source system (records 1, 2)
// or of an air-conditioning system.
struct Maxfuka2Record {
    static constexpr int Length = 2548;
    Maxfuka2Day ReiDan[2];         // 1274d
};
VRK_RECORD_LAYOUT(Maxfuka2Record, 2548);

// "NETUYOU.WK" + plan record 1: thermal storage.
struct NetuyouChikunetuRecord {
    static constexpr int Length = 40;
    Field<6> ChikunetusouYouryou;      // 0  R  tank volume
    Field<6> ChikunetusouYouryou2;     // 6  R  the same, written again
    Field<10> ChikunetuRyou;           // 12 R  heat to be stored
    Field<10> ChikunetusouNetsuryou;   // 22 R  heat the tank holds
    Field<8> Yobi;                     // 32
};
VRK_RECORD_LAYOUT(NetuyouChikunetuRecord, 40);

// "NETUYOU.WK" + plan records 2 onward: heat-source equipment rows.
struct NetuyouKikiRecord {
    static constexpr int Length = 40;
    Field<1> NetugenSystemNo;      // 0  R  1 main, 2 sub
    Field<6> BunruiCode;           // 1  L  category (BuzaiBunrui)
    Field<1> ReiDanKubunID;        // 7  R  1 cooling, 2 heating, 3 both
    Field<2> FloorID;              // 8  R  group served; 0 central
    Field<2> KeitouID;             // 10 R  system served; 0 central
    Field<2> KikakuNo;             // 12 R  model position from 1 (BuzaiKikaku key order)
    Field<5> Suuryou;              // 14 R  units
    Field<9> Fuka[2];              // 19 R  design load, cooling at 19, heating at 28
    Field<3> Yobi;                 // 37
};
VRK_RECORD_LAYOUT(NetuyouKikiRecord, 40);

// "KUUYOU.WK" + plan: air-handling and terminal equipment rows from record 1.
struct KuuyouRecord {
    static constexpr int Length = 40;
    Field<1> NetugenSystemNo;      // 0  R  1 main, 2 sub
    Field<6> BunruiCode;           // 1  L
    Field<1> ReiDanKubunID;        // 7  R
    Field<2> FloorID;              // 8  R  group of the system or room served
    Field<2> KeitouID;             // 10 R  system on per-system rows; 0 on per-room rows
    Field<2> ShituNo;              // 12 R  room on per-room rows; 0 on per-system rows
    Field<2> KikakuNo;             // 14 R
    Field<5> Suuryou;              // 16 R
    Field<9> Fuka[2];              // 21 R  cooling at 21, heating at 30
    Field<1> Yobi;                 // 39
};
VRK_RECORD_LAYOUT(KuuyouRecord, 40);

// "SENTEI.WK" + plan: the model each NETUYOU or KUUYOU row was given when it
// was chosen (the capacity run, an edit of its page), so that a stored
// position can be checked against what it named then, whatever the master
// has done to the kind's list since. One record per row with a model, and
// one per row the page left out that had a model and units (what it had).
struct ChosenModelRecord {
    static constexpr int Length = 220;
    Field<1> File;                 // 0   R  1 NETUYOU, 2 KUUYOU; 3 a room's own unit left out whose
                                   //        room stands on a system giving it none (its KUUYOU row gone)
    Field<5> RecordNo;             // 1   R  the row's record in that file; File 3: the room, FloorID × 1000 + ShituNo
    Field<1> NetugenSystemNo;      // 6   R  the row's, as a check
    Field<6> BunruiCode;           // 7   L  the row's, as a check
    Field<2> KikakuNo;             // 13  R  the position the model had when recorded
    Field<20> Kikaku[5];           // 15  L  BuzaiKikaku.Kikaku1 to 5
    Field<1> Whole;                // 115 R  1: all five figures; 0: an old estimate's line for the position
                                   //        (Kikaku1's last bytes); 3: its line no other row accounts for;
                                   //        2: not known which line (Spec lists those left)
    Field<10> Tani;                // 116 L  the unit of Kikaku1
    Field<8> Format;               // 126 L  the kind's specification format, as a signature; blank none
    Field<80> Spec;                // 134 L  the specification text; blank none
    Field<5> EstimateUnits;        // 214 R  Whole 3: the units the old estimate priced for the row; a row
                                   //        left out in F15/F16 (model set to none, or 0 units): the
                                   //        units it had, its record then the model it had; blank unknown
    Field<1> Typed;                // 219 R  1: the row's count is one the user typed in F15/F16; 2: its
                                   //        model one the user picked there (counted on the loads);
                                   //        later capacity runs keep either while it meets the loads;
                                   //        blank: the run's choice
};
VRK_RECORD_LAYOUT(ChosenModelRecord, 220);
