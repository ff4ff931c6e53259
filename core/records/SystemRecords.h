#pragma once
// A plan's systems: "SYSTEM.WK" + plan (heat-source systems and their
// air-conditioning schemes) and "KEITOU.WK" + plan (air-conditioning systems).
// R: right-aligned number, L: left-aligned text.
#include "core/records/RecordField.h"

#include <cstdint>

namespace SystemRecords {
inline constexpr int32_t NetugenMain = 1, NetugenSub = 2;     // NetugenSystemRecord
inline constexpr int32_t KuucyouMain = 3, KuucyouSub = 4;     // KuucyouSystemRecord
inline constexpr int KeitouPerFloor = 10;
// KEITOU slot k (0-9) of floor group f.
inline constexpr int32_t Keitou(int floorId, int slot) { return floorId * KeitouPerFloor + slot + 1; }
}  // namespace SystemRecords

// An installation position.
struct SecchiIchi {
    Field<1> SecchiIchiID1;        // 0 R  1 outdoors, 2 indoors
    Field<1> SecchiIchiID2;        // 1 R  1 a given floor, 2 each floor
    Field<2> SecchiFloorID;        // 2 R  FloorID of the given floor (0 roof)
};
VRK_RECORD_LAYOUT(SecchiIchi, 4);

// One heat source of a heat-source system.
struct NetugenSource {
    Field<2> NetugenSystemID;      // 0 R  heat-source type (NetugenSystem)
    Field<1> NetugenEnergyID;      // 2 R
    SecchiIchi Secchi;             // 3
    Field<6> BunruiCode;           // 7 L  equipment category
};
VRK_RECORD_LAYOUT(NetugenSource, 13);

// "SYSTEM.WK" + plan records 1 (main) and 2 (sub).
struct NetugenSystemRecord {
    static constexpr int Length = 50;
    NetugenSource Source[2];           // 0  cooling at 0, heating at 13
    Field<2> NetugenSystemKubunID;     // 26 R  combination; above 0 = a defined system
    Field<1> ChikunetusouTypeID;       // 28 R  storage code, first character: 0 none/unit, 1 water, 2 ice
    Field<1> MizuNetukoukanki;         // 29 R  water heat exchanger
    Field<1> ReikyakutouType;          // 30 R  cooling tower kind
    SecchiIchi ReikyakuSecchi;         // 31    cooling-tower position
    Field<1> PumpHoushiki;             // 35 R
    Field<1> PumpSeigyo;               // 36 R
    Field<1> SubRiyouKeitai;           // 37 R  sub alone or combined with the main system
    Field<3> HeiyouRitu;               // 38 R  share % in combined operation
    Field<2> HeiyouJikan[2];           // 41 R  combined operation: first hour, last hour
    Field<1> ChikunetuReiDanKubun;     // 45 R  storage code, second character
    Field<4> Filler;                   // 46
};
VRK_RECORD_LAYOUT(NetugenSystemRecord, 50);

// "SYSTEM.WK" + plan records 3 (main) and 4 (sub): the air-conditioning scheme.
struct KuucyouSystemRecord {
    static constexpr int Length = 50;
    Field<6> KuucyoukiCode;            // 0  L  AC unit category; blank none
    SecchiIchi KuucyoukiSecchi;        // 6
    Field<1> DuctHoushiki;             // 10 R
    Field<1> VavSeigyo;                // 11 R  VAV control (also called KuucyouItem11, InverterFLG)
    Field<6> BunsankiCode;             // 12 L  distributed unit category; blank none
    Field<2> BunsankiToritukeKeishiki; // 18 R  its mounting type (also called KuucyouItem18, BunsankiKeishikiID)
    Field<6> GaicyoukiCode;            // 20 L  outdoor-air unit category; blank none
    Field<6> ZennetuKoukankiCode;      // 26 L  total heat exchanger category; blank none
    SecchiIchi GaicyoukiSecchi;        // 32
    Field<1> KashitukiHoushiki;        // 36 R  humidifier: 0 none, 1 電極式, 2 気化式, 3 蒸気式 (also called GaikiHoushiki)
    Field<1> KashitukiNetugen;         // 37 R  humidifier heat source
    Field<12> Filler;                  // 38
};
VRK_RECORD_LAYOUT(KuucyouSystemRecord, 50);

// "KEITOU.WK" + plan: one air-conditioning system, slot k of group f in record f * 10 + k + 1.
struct KeitouRecord {
    static constexpr int Length = 50;
    Field<2> KeitouID;             // 0  R  1-10 within the group; blank/0 ends the group
    Field<20> KeitouName;          // 2  L
    Field<1> NetugenSystemNo;      // 22 R  1 main, 2 sub
    Field<1> KuucyoukiKubun;       // 23 R  unit kind 1-4 (also called KikiKubun)
    Field<2> GaikiSyoriFloorID;    // 24 R  group of the system treating its outdoor air
                                   //        (also called GaikiSyoriSaki1, GaicyouFloorID, SetuzokuFloorID)
    Field<2> GaikiSyoriKeitouID;   // 26 R  that system; 0 none, -1 built-in heat exchanger
                                   //        (also called GaikiSyoriSaki2, GaicyouKeitouID, SetuzokuKeitouID)
    Field<1> ReidanKubun;          // 28 R  1 cooling, 2 heating, 3 both
    Field<1> Kashituki;            // 29 R  humidifier (also called KashitukiFLG)
    Field<1> GaikiReibou;          // 30 R  outdoor-air cooling (also called GaikiReibouFLG)
    Field<1> HaikanHoushiki;       // 31 R
    Field<3> KikaishituNo;         // 32 R  machine room TypeID; "-"/blank none
    Field<3> ShaftNo;              // 35 R  shaft TypeID; "-"/blank none
    Field<3> HaikanKeitou1;        // 38 R  piping system
    Field<3> HaikanKeitou2;        // 41 R  member within it
    Field<6> Filler;               // 44
};
VRK_RECORD_LAYOUT(KeitouRecord, 50);
