#pragma once
// The project's calculation settings: "CALCKEIS.WK$", "SOUGOU.WK$",
// "COSTJYO.WK$" and the tariff copy "ENERGYRY.WK$".
// R: right-aligned number, L: left-aligned text.
#include "core/records/RecordField.h"

// "CALCKEIS.WK$" records 1 to 7: record r holds coefficient group r - 1,
// coefficient ID (r - 1) * 100 + k + 1 in Value[k], each in its display format.
struct CalcKeisuuRecord {
    static constexpr int Length = 270;
    static constexpr int ItemCount = 30;
    static constexpr int GroupCount = 7;   // groups 0-6; group 7 lives in the master only
    Field<9> Value[ItemCount];     // 9k R  blank when the coefficient has no display format
};
VRK_RECORD_LAYOUT(CalcKeisuuRecord, 270);

// One heading of the comparison table with its two detail rows.
struct SougouKoumoku {
    Field<10> KoumokuName;         // 0       L
    Field<20> SyousaiName[2];      // 10 + 20d L
};
VRK_RECORD_LAYOUT(SougouKoumoku, 50);

// "SOUGOU.WK$" record 1.
struct SougouKoumokuRecord {
    static constexpr int Length = 210;
    SougouKoumoku Koumoku[4];      // 50g
    Field<1> KoumokuFLG;           // 200  "1" from the project's creation on (also called InitFLG)
    Field<9> Filler;               // 201
};
VRK_RECORD_LAYOUT(SougouKoumokuRecord, 210);

// "COSTJYO.WK$" record 1: the project-wide cost conditions.
struct CostJyoukenRecord {
    static constexpr int Length = 180;
    Field<2> DenkiGaisyaIndex;     // 0   R  chosen electricity supplier (its DenkiGaisyaID)
    Field<2> GasGaisyaIndex;       // 2   R  chosen gas supplier (its GasGaisyaID)
    Field<2> GasChikuIndex;        // 4   R  chosen gas district (its GasChikuID)
    Field<2> AburaIndex;           // 6   R  oil n: ENERGYRY record 222 + n
    Field<2> MizuKihonIndex;       // 8   R  water base charge n: ENERGYRY record 225 + n
    Field<3> KoujiKakeritu[10];    // 10  R  rate % of construction type t (1-10) at 7 + 3t; blank = 100
    Field<2> CalcHouhou;           // 40  R  "1" annual heat load, "2" full-load hours
    Field<5> ZenfukaUntenJikan[2][12];  // 42 R  [b][m] at 42 + 60b + 5m: b 0 cooling, 1 heating; "0.0"
    Field<2> Yobi;                 // 162
    Field<16> Filler;              // 164
};
VRK_RECORD_LAYOUT(CostJyoukenRecord, 180);

// "ENERGYRY.WK$": the record ranges of the tariff copy.
namespace EnergyRyoRecords {
inline constexpr int DenkiGaisya = 1;
inline constexpr int DenkiKeiyakuFirst = 2, DenkiKeiyakuCount = 10;
inline constexpr int GasGaisya = 12;
inline constexpr int GasKeiyakuFirst = 13, GasKeiyakuCount = 10;
inline constexpr int GasRyoukinFirst = 23, GasRyoukinBrackets = 10;
inline constexpr int AburaFirst = 223, AburaCount = 3;
inline constexpr int MizuKihonFirst = 226, MizuKihonCount = 15;
inline constexpr int MizuJyuuryouFirst = 241, MizuJyuuryouCount = 15;
// Bracket b (0-9) of gas contract kind k (1-10) in tariff period p (1, 2).
inline constexpr int GasRyoukin(int kind, int period, int bracket)
{
    return GasRyoukinFirst + 20 * (kind - 1) + 10 * (period - 1) + bracket;
}
}  // namespace EnergyRyoRecords

// ENERGYRY record 1 (the master's numbered columns Kikan11 .. fill Kikan1(0..1), Kikan2(0..1)).
struct DenkiGaisyaRecord {
    static constexpr int Length = 100;
    Field<20> DenkiGaisyaName;     // 0  L
    Field<2> Kikan11;              // 20 R  period 1 (summer): first month
    Field<2> Kikan12;              // 22 R  last month
    Field<2> Kikan21;              // 24 R  period 2 (other season): first month; blank/0 = one period all year
    Field<2> Kikan22;              // 26 R  last month
    Field<2> YakanWaribikiJikan1;  // 28 R  night discount: first hour (YakanWaribikiJikan(0))
    Field<2> YakanWaribikiJikan2;  // 30 R  last hour (YakanWaribikiJikan(1))
    Field<5> YakanWaribikiRitu1;   // 32 R  discount rate, period 1 "0.000" (YakanWaribikiRitu(0))
    Field<5> YakanWaribikiRitu2;   // 37 R  period 2 (YakanWaribikiRitu(1))
    Field<58> Filler;              // 42
};
VRK_RECORD_LAYOUT(DenkiGaisyaRecord, 100);

// ENERGYRY records 2 to 11.
struct DenkiKeiyakuRecord {
    static constexpr int Length = 100;
    Field<10> DenkiKeiyakuName;        // 0  L
    Field<8> TekiyouKeiyakuDenryoku;   // 10 R  contract demand the contract applies to
    Field<6> KihonRyoukin;             // 18 R  base charge
    Field<7> DenkiRyoukin1;            // 24 R  energy charge, period 1 "0.00" (DenkiRyoukin(0))
    Field<7> DenkiRyoukin2;            // 31 R  period 2 (DenkiRyoukin(1))
    Field<62> Filler;                  // 38
};
VRK_RECORD_LAYOUT(DenkiKeiyakuRecord, 100);

// ENERGYRY record 12.
struct GasGaisyaRecord {
    static constexpr int Length = 100;
    Field<20> GasGaisyaName;       // 0  L
    Field<9> GasChiku;             // 20 R  calorific value of the chosen district (also called GasChikuID)
    Field<2> Kikan11;              // 29 R  gas period 1: first month
    Field<2> Kikan12;              // 31 R  last month
    Field<2> Kikan21;              // 33 R  period 2 (winter): first month; blank/0 = none
    Field<2> Kikan22;              // 35 R  last month
    Field<63> Filler;              // 37
};
VRK_RECORD_LAYOUT(GasGaisyaRecord, 100);

// ENERGYRY records 13 to 22.
struct GasKeiyakuRecord {
    static constexpr int Length = 100;
    Field<22> GasKeiyakuName;      // 0  L
    Field<1> ShiyouryouTaniID1;    // 22 R  unit of consumption, period 1 (ShiyouryouTaniID(0))
    Field<1> ShiyouryouTaniID2;    // 23 R  period 2 (ShiyouryouTaniID(1))
    Field<60> TekiyouJyouken;      // 24 L  condition the contract applies under
    Field<16> Filler;              // 84
};
VRK_RECORD_LAYOUT(GasKeiyakuRecord, 100);

// ENERGYRY records 23 to 222: one bracket each.
struct GasRyoukinRecord {
    static constexpr int Length = 100;
    Field<10> KubunName;              // 0  L
    Field<8> ShiyouryouKukaku;        // 10 R  upper consumption of the bracket
    Field<6> TeigakuKihonRyoukin;     // 18 R  fixed base charge "0"
    Field<6> RyuuryouKihonRyoukin;    // 24 R  flow base charge "0"
    Field<7> JyuuryouRyoukin;         // 30 R  charge per unit "0.00"
    Field<63> Filler;                 // 37
};
VRK_RECORD_LAYOUT(GasRyoukinRecord, 100);

// ENERGYRY records 223 to 225.
struct AburaRyoukinRecord {
    static constexpr int Length = 100;
    Field<22> AburaName;           // 0  L
    Field<6> Hatuneturyou;         // 22 R  heating value
    Field<6> Tanka;                // 28 R  unit price
    Field<66> Filler;              // 34
};
VRK_RECORD_LAYOUT(AburaRyoukinRecord, 100);

// ENERGYRY records 226 to 240.
struct MizuKihonRecord {
    static constexpr int Length = 100;
    Field<22> KihonRyoukinName;    // 0  L
    Field<6> KihonRyoukin[2];      // 22 R  the two water kinds at 22 and 28 (master KihonRyoukin1, 2)
    Field<66> Filler;              // 34
};
VRK_RECORD_LAYOUT(MizuKihonRecord, 100);

// ENERGYRY records 241 to 255.
struct MizuJyuuryouRecord {
    static constexpr int Length = 100;
    Field<6> ShiyouryouKukaku;     // 0  L  upper consumption (left-aligned, unlike other numbers)
    Field<6> JyuuryouRyoukin[2];   // 6  R  the two water kinds at 6 and 12 (master JyuuryouRyoukin1, 2)
    Field<82> Filler;              // 18
};
VRK_RECORD_LAYOUT(MizuJyuuryouRecord, 100);
