#pragma once
// Cost and comparison results per plan: "INITIAL.WK", "RCCBLIST.WK",
// "COSTJYOP.WK", "ENERGY.WK", "NENFUKA.WK" and "SOUGOUP.WK". Money in yen.
// R: right-aligned number, L: left-aligned text.
#include "core/records/RecordField.h"

#include <cstdint>

namespace CostResultRecords {
inline constexpr int KoujiTypes = 10, UchiwakeLines = 50;
// INITIAL: totals of construction type t (1-10).
inline constexpr int32_t InitialKouji(int type) { return type; }
// INITIAL: line l (0-49) of construction type t for heat-source system n (1 main, 2 sub).
inline constexpr int32_t InitialUchiwake(int type, int system, int line)
{
    return 11 + (type - 1) * 100 + (system - 1) * 50 + line;
}
// ENERGY: annual figures of system N (0 main, 1 sub) and the month slot m (0-11).
inline constexpr int32_t EnergyNenkan(int system) { return system + 1; }
inline constexpr int32_t EnergyTuki(int system, int month) { return 3 + 12 * system + month; }
// ENERGY, after the months: the count of lines of what the day's mode left
// uncharged, then line i (0..) of them. A file an earlier release wrote ends
// with the months.
inline constexpr int32_t EnergyMikeijouHead = 27;
inline constexpr int32_t EnergyMikeijou(int line) { return 28 + line; }
// At most a line for each mode of the plant's two systems and of every
// system of every floor row.
inline constexpr int EnergyMikeijouMost = 2 * (2 + 21 * 10);
}  // namespace CostResultRecords

// "INITIAL.WK" + plan records 1 to 10: totals of a construction type.
struct InitialKoujiRecord {
    static constexpr int Length = 200;
    Field<40> KoujiName;           // 0  L  blank = type not used
    Field<12> Kingaku[2];          // 40 R  main at 40, sub at 52
    Field<12> GoukeiKingaku;       // 64 R
    Field<124> Yobi;               // 76
};
VRK_RECORD_LAYOUT(InitialKoujiRecord, 200);

// "INITIAL.WK" + plan records 11 to 1010: breakdown lines.
struct InitialUchiwakeRecord {
    static constexpr int Length = 200;
    Field<40> BunruiName;          // 0   L  blank = empty line
    Field<10> Kikaku1;             // 40  L  rating of the model
    Field<10> KikakuTani;          // 50  L
    Field<5> Suuryou;              // 60  R  "0"; "1" on lump-sum lines
    Field<4> SuuryouTani;          // 65  L  "式" on lump-sum lines
    Field<10> Tanka;               // 69  R
    Field<10> HoonTosouHi;         // 79  R  insulation and painting
    Field<10> TekkyoHi;            // 89  R  removal
    Field<10> SyuuzenHi;           // 99  R  repair
    Field<2> KoushinNensuu;        // 109 R  service life; "-1" on generated lines
    Field<80> BuzaiShiyou;         // 111 L  material description text
    Field<9> Yobi;                 // 191
};
VRK_RECORD_LAYOUT(InitialUchiwakeRecord, 200);

struct RccbKikaku {
    Field<3> KikakuID;             // 0 R  model (BuzaiKikaku); blank/0 ends the list
    Field<5> Suuryou;              // 3 R  units "0"
};
VRK_RECORD_LAYOUT(RccbKikaku, 8);

// "RCCBLIST.WK" + plan: the models chosen for one holder, written and read in sequence.
struct RccbListRecord {
    static constexpr int Length = 816;
    static constexpr int KikakuCount = 100;
    Field<1> NetugenSystemNo;      // 0  R  1 main, 2 sub
    Field<6> BunruiCode;           // 1  L
    Field<2> FloorID;              // 7  R  floor position of the holder
    Field<2> SlotNo;               // 9  R  piping group slot when above 0
    Field<2> KeitouID;             // 11 R  system when above 0
    Field<3> ShituNo;              // 13 R  room when above 0
    RccbKikaku Kikaku[KikakuCount];  // 16 + 8i
};
VRK_RECORD_LAYOUT(RccbListRecord, 816);

struct CostJyoukenPlanKeiyaku {
    Field<6> GasSyouhiryou;        // 0 R  gas consumption for the contract m³/h
                                   //      (also called KeiyakuSuuchi, GasSaidaiRyuuryou)
    Field<2> GasKeiyakuIndex;      // 6 R  gas contract kind n: ENERGYRY record 12 + n
};
VRK_RECORD_LAYOUT(CostJyoukenPlanKeiyaku, 8);

// "COSTJYOP.WK" + plan record 1: the plan's cost conditions.
struct CostJyoukenPlanRecord {
    static constexpr int Length = 40;
    Field<1> EnergyFLG[2][4];          // 0  [g][j] at 4g + j: electricity, gas, oil, water of system g
    CostJyoukenPlanKeiyaku Keiyaku[2]; // 8 + 8g
    Field<6> KeiyakuDenryokuBase;      // 24 R  base of the contract demand kW
    Field<3> KeiyakuRitu;              // 30 R  % of the base; blank = 100
    Field<2> DenkiKeiyakuIndex;        // 33 R  electricity contract n: ENERGYRY record n + 1
    Field<5> Filler;                   // 35
};
VRK_RECORD_LAYOUT(CostJyoukenPlanRecord, 40);

// "ENERGY.WK" + plan records 1 (main) and 2 (sub): annual figures.
// Quantities 8 bytes, charges 10 bytes; index k of the electricity arrays:
// 0 daytime (kinds 0 and 2), 1 night.
struct EnergyNenkanRecord {
    static constexpr int Length = 240;
    Field<6> KeiyakuDenryoku;              // 0   contract demand kW
    Field<8> DenkiShiyouryouKikan1[2];     // 6   period 1 (summer)
    Field<8> DenkiShiyouryouKikan2[2];     // 22  period 2 (other seasons)
    Field<8> DenkiShiyouryouGoukei;        // 38
    Field<10> DenkiRyoukinKikan1[2];       // 46
    Field<10> DenkiRyoukinKikan2[2];       // 66
    Field<10> DenkiRyoukinGoukei;          // 86
    Field<6> GasSaidaiRyuuryou;            // 96  from COSTJYOP's GasSyouhiryou
    Field<8> GasShiyouryou[2];             // 102 gas periods 1 and 2
    Field<8> GasShiyouryouGoukei;          // 118
    Field<10> GasRyoukin[2];               // 126
    Field<10> GasRyoukinGoukei;            // 146
    Field<8> AburaShiyouryou;              // 156
    Field<10> AburaRyoukin;                // 164
    Field<8> MizuShiyouryou[2];            // 174 supply water, sewage
    Field<10> MizuRyoukin[2];              // 190 charges of the two kinds, base and volume
    Field<10> MizuRyoukinGoukei;           // 210 both water charges (also called MizuJyuuryouRyoukinGoukei)
    Field<10> NenkanRyoukinGoukei;         // 220 annual charge of all energies (also called MizuRyoukinGoukei)
    Field<10> Yobi;                        // 230
};
VRK_RECORD_LAYOUT(EnergyNenkanRecord, 240);

// The indexes of EnergyTukiRecord::UntenJikan[mode][period]: the engine's
// writer, the monthly view and the tests all go through these, so that the
// month's four hours stay in their rows.
inline constexpr int kUntenReibou = 0;  // mode: cooling
inline constexpr int kUntenDanbou = 1;  // mode: heating
inline constexpr int kUntenHiruma = 0;  // period: daytime (direct operation)
inline constexpr int kUntenYakan = 1;   // period: night-time (storage hours)

// "ENERGY.WK" + plan records 3 + 12N + m: the figures of system N in month slot m.
struct EnergyTukiRecord {
    static constexpr int Length = 240;
    Field<10> TukiRyoukinGoukei;           // 0   charge of all energies
    Field<8> DenkiShiyouryou[3];           // 10  tariff kinds 0-2
    Field<8> DenkiShiyouryouGoukei;        // 34
    Field<10> DenkiRyoukin[3];             // 42
    Field<10> DenkiRyoukinGoukei;          // 72  base charge included
    Field<8> GasShiyouryou;                // 82
    Field<10> TeigakuKihonRyoukin;         // 90
    Field<10> RyuuryouKihonRyoukin;        // 100
    Field<10> JyuuryouRyoukin;             // 110
    Field<10> GasRyoukinGoukei;            // 120
    Field<8> AburaShiyouryou;              // 130
    Field<10> AburaRyoukin;                // 138
    Field<8> MizuShiyouryou[2];            // 148
    Field<10> MizuRyoukin[2];              // 164 volume charges
    Field<10> MizuRyoukinGoukei;           // 184
    Field<5> UntenJikan[2][2];             // 194 operating hours of the heat-source side "0.0":
                                           //     [mode][period] at 194 + 10 mode + 5 period, see
                                           //     kUntenReibou and kUntenHiruma (also called
                                           //     PeakValue, IchijiUntenJikan)
    Field<5> NijigawaUntenJikan;           // 214 "0.0" (also called PeakValue5, NijiUntenJikan)
    Field<21> Yobi;                        // 219
};
VRK_RECORD_LAYOUT(EnergyTukiRecord, 240);

// "ENERGY.WK" + plan record 27: how many records of EnergyMikeijouRecord follow.
struct EnergyMikeijouHeadRecord {
    static constexpr int Length = 240;
    Field<4> Kensuu;                       // 0   R
    // [0 main, 1 sub]: "1" where that heat-source system is a water loop
    // charged by full-load hours, whose limits the plan's pages say; blank else.
    Field<1> ZenfukaLoop[2];               // 4   R
    // The method the energy was charged by ("1" annual loads, "2" full-load
    // hours) and [0 main, 1 sub] "1" where that system is a water loop by
    // either method, whose limits the pages say; blank in a file written
    // before they were kept.
    Field<1> CalcHouhou;                   // 6   R
    Field<1> WaterLoop[2];                 // 7   R
    // [0 main, 1 sub]: "1" where that water loop's boiler was left out of
    // the estimate (none, or no units), so that nothing heats the loop and
    // its notes speak of no boiler; blank else.
    Field<1> LoopHeaterLeftOut[2];         // 9   R
    // [0 main, 1 sub]: of a water loop with its boiler, "1" where the boiler
    // was charged fuel for the loop's heat, "0" where it was charged none, so
    // that its notes speak of the fuel only where some is charged; blank in a
    // file written before it was kept.
    Field<1> LoopBoilerFuel[2];            // 11  R
    Field<227> Yobi;                       // 13
};
VRK_RECORD_LAYOUT(EnergyMikeijouHeadRecord, 240);

// "ENERGY.WK" + plan records 28 on: a holder of units (the plant of the main
// or sub system, or a system's own units) and a mode of which the day's mode
// left more than a small share of the year uncharged.
struct EnergyMikeijouRecord {
    static constexpr int Length = 240;
    Field<1> ReiDanKubun;                  // 0   R 1 cooling, 2 heating
    Field<1> NetugenSystemNo;              // 1   R the heat-source system it is of: 1 main, 2 sub
    Field<60> Holder;                      // 2   L as the notices name it, with its storeys
    Field<14> MikeijouFuka;                // 62  R kWh left uncharged over the year
    Field<14> NenkanFuka;                  // 76  R kWh of that mode the holder's units can serve
    Field<8> Nissuu;                       // 90  R days on which it left some
    Field<142> Yobi;                       // 98
};
VRK_RECORD_LAYOUT(EnergyMikeijouRecord, 240);

// "NENFUKA.WK" + plan records 1 (main) and 2 (sub): monthly loads.
struct NenfukaDay {
    Field<8> Tuki[12];             // 8m R whole number
};
VRK_RECORD_LAYOUT(NenfukaDay, 96);

struct NenfukaRecord {
    static constexpr int Length = 192;
    NenfukaDay ReiDan[2];          // 96k: 0 cooling, 1 heating
};
VRK_RECORD_LAYOUT(NenfukaRecord, 192);

// One cell of the plan's column of the comparison table.
struct SougouSeinou {
    Field<38> Text;                // 0  L
    Field<1> Hyouka;               // 38 R  rating, list position + 1
};
VRK_RECORD_LAYOUT(SougouSeinou, 39);

// "SOUGOUP.WK" + plan record 1.
struct SougouPRecord {
    static constexpr int Length = 460;
    SougouSeinou Seinou[2][4];     // 0   [g][i] at 39(4g + i): detail row g, item i
    Field<1> SougouHyouka;         // 312 R
    Field<12> NenkanGoukei;        // 313 R  ShihonHi + EnergyHi + IjiKanriHi
    Field<12> ShihonHi;            // 325 R
    Field<12> EnergyHi;            // 337 R
    Field<12> IjiKanriHi;          // 349 R
    Field<12> ShokiHiyou;          // 361 R
    Field<6> NobeYukaMenseki;      // 373 R  m²
    Field<6> SecchiMenseki;        // 379 R
    Field<1> JininMode;            // 385 R  0/blank staff from the floor area, else entered
    Field<4> Jinin;                // 386 R  "0"
    Field<10> JinkenHi;            // 390 R
    Field<10> SyuuriHi;            // 400 R
    Field<10> IjiHi;               // 410 R  JinkenHi + SyuuriHi
    Field<10> SozeiKouka;          // 420 R
    Field<10> Hokenryou;           // 430 R
    Field<10> SozeiHokenGoukei;    // 440 R
    // "1": the plan's last estimate left something out (its run notices);
    // "0" or blank (earlier releases): nothing.
    Field<1> FukanzenFLG;          // 450
    Field<9> Yobi;                 // 451
};
VRK_RECORD_LAYOUT(SougouPRecord, 460);
