#pragma once
// The building overview and the project's room uses: "TATEMONO.WK$",
// "HEKITAIK.WK$" and "SHITUYOU.WK$". R: right-aligned number, L: left-aligned text.
#include "core/records/RecordField.h"

// A wall, roof, floor, glass or soil construction of master table Hekitai.
struct HekitaiEntry {
    Field<3> HekitaiID;       // 0  R  blank or 0 = none
    Field<8> HekitaiKigou;    // 3  L  symbol
    Field<7> K;               // 11 R  heat-transmission coefficient "0.000"
};
VRK_RECORD_LAYOUT(HekitaiEntry, 18);

// Building entries of TatemonoGaiyouRecord::Hekitai (in a namespace of their
// own: the load library numbers the construction kinds differently).
namespace tatemono {
enum TatemonoHekitaiIndex { kHekitaiYane, kHekitaiNaiheki, kHekitaiTenjouYuka, kHekitaiPiloty,
                            kHekitaiDomayuka, kHekitaiDojou, kTatemonoHekitaiCount };
}  // namespace tatemono

// "TATEMONO.WK$" record 1.
struct TatemonoGaiyouRecord {
    static constexpr int Length = 260;
    Field<2> ChikuID;              // 0   R  climate region (KisyouChiku)
    Field<20> Syozaichi;           // 2   L  location
    Field<2> TatemonoYoutoID;      // 22  R  building use (TatemonoYouto)
    Field<20> TatemonoYoutoName;   // 24  L
    Field<2> ChijouKaisuu;         // 44  R  storeys above ground
    Field<2> ChikaKaisuu;          // 46  R  storeys below ground
    Field<6> NobeMenseki;          // 48  R  total floor area m², "#"
    Field<2> TatemonoKouzouID;     // 54  R  structure (TatemonoKouzou)
    Field<20> TatemonoKouzouName;  // 56  L
    Field<2> HouiID;               // 76  R  up direction of the plans, 1-8 = N, NE .. NW; blank/0 = N
    Field<2> MinFloor;             // 78  R  lowest storey of all floor rows
    Field<2> MaxFloor;             // 80  R  highest storey
    Field<1> KuucyouFLG[12];       // 82     month m (1-12) at 81 + m: "1" air-conditioned
    HekitaiEntry Hekitai[tatemono::kTatemonoHekitaiCount];  // 94 roof, inner wall, ceiling/floor, pilotis, slab, soil
    Field<50> DojouName;           // 202 L  name of the soil
    // 252 L  the climate region's name as the overview chose it, cut to the
    //        field; blank in projects saved before it was kept (and before
    //        that, always blank: the overview cleared these bytes). Still
    //        written for the releases that read it; the region's record
    //        below keeps the whole name.
    Field<8> ChikuName;
};
VRK_RECORD_LAYOUT(TatemonoGaiyouRecord, 260);

// "TATEMONO.WK$" record 22, past the floor rows: the climate region as the
// project last took it from the master, its whole name and the figures of
// its design climate, so that a row renamed or corrected in the master is
// told from a row that now holds another place; once the heat loads are
// computed, the figures they were computed on, so that a correction since
// is named. Blank in projects saved before it was kept; a record of another
// number than record 1's is stale.
struct TatemonoChikuRecord {
    static constexpr int Length = 260;
    static constexpr int RecordNo = 22;
    static constexpr int FigureCount = 10;
    Field<2> ChikuID;                   // 0   R  the region the record is of
    Field<40> ChikuName;                // 2   L  its whole name (the master's holds 20 characters);
                                        //        blank where a name would not fit whole
    Field<21> Climate[FigureCount];     // 42  R  Ido, Keido, SekkeiOndoMinDB1, MaxDB1, X1, MinDB2,
                                        //        MaxDB2, X2, HendourituID1, HendourituID2 ("%.14g"; blank NULL)
    Field<1> HeatLoads;                 // 252 R  "1": the figures are those the heat loads were computed
                                        //        on (the heat-load run wrote them); blank: as the region
                                        //        was chosen or last followed
    Field<7> Filler;                    // 253
};
VRK_RECORD_LAYOUT(TatemonoChikuRecord, 260);

// "TATEMONO.WK$" records 2 to 21: floor row i in record i + 2.
struct TatemonoFloorRecord {
    static constexpr int Length = 260;
    static constexpr int FirstRecord = 2;
    static constexpr int MaxRows = 20;
    Field<2> FloorID;              // 0   R  1-20, numbers the floor's plan, room and system records
    Field<2> FloorFrom;            // 2   R  first storey (negative below ground); blank/0 ends the rows
    Field<2> FloorTo;              // 4   R  last storey
    Field<4> Kaidaka;              // 6   R  storey height m
    Field<4> TenjouDaka;           // 10  R  ceiling height m
    Field<2> KyuujituID;           // 14  R  holiday pattern
    HekitaiEntry Gaiheki;          // 16     outer wall
    HekitaiEntry Glass;            // 34
    Field<50> GlassName;           // 52  L
    Field<7> GlassSC;              // 102 R  shading coefficient
    Field<1> GlassTypeID;          // 109 R  kind of glass
    Field<3> GlassMensekiRitu[4];  // 110 R  window ratio % per orientation, i at 110 + 3i
    Field<138> Filler;             // 122
};
VRK_RECORD_LAYOUT(TatemonoFloorRecord, 260);

// "HEKITAIK.WK$": one material layer of one construction; the layers of a
// construction (FloorID, HekitaiTypeID) stand in consecutive records.
struct HekitaiKouseiRecord {
    static constexpr int Length = 100;
    Field<2> FloorID;              // 0  R  0 = building construction, else the floor row's FloorID
    Field<2> HekitaiTypeID;        // 2  R  1 glass, 2 soil, 3 outer wall, 4 roof, 5 inner wall,
                                   //        6 ceiling/floor, 7 pilotis, 8 slab-on-grade
    Field<3> ZairyouID;            // 4  R  material (HekitaiKousei)
    Field<40> ZairyouName;         // 7  L
    Field<6> D;                    // 47 R  thickness "0.0"
    Field<7> Lambda;               // 53 R  conductivity "0.000"
    Field<7> CRho;                 // 60 R  volumetric heat capacity "0.00"
    Field<8> R;                    // 67 R  resistance "0.000"
    Field<25> Filler;              // 75
};
VRK_RECORD_LAYOUT(HekitaiKouseiRecord, 100);

// "SHITUYOU.WK$": one room use, records 1 onward without gaps.
struct ShituYoutoRecord {
    static constexpr int Length = 60;
    Field<3> ShituYoutoID;         // 0  R
    Field<20> ShituYoutoName;      // 3  L
    Field<2> UntenJikan1;          // 23 R  first operating hour
    Field<2> UntenJikan2;          // 25 R  last operating hour
    Field<2> SekkeiShitunaiDB1;    // 27 R  indoor dry bulb, cooling
    Field<2> SekkeiShitunaiRH1;    // 29 R  indoor relative humidity, cooling
    Field<2> SekkeiShitunaiDB2;    // 31 R  heating
    Field<2> SekkeiShitunaiRH2;    // 33 R  heating
    Field<4> JininMitudo;          // 35 R  occupants per m² "0.00"
    Field<2> JininSagyouJyoutaiID; // 39 R  activity (SagyouJyoutai)
    Field<3> SyoumeiHatunetu;      // 41 R  lighting heat per m²
    Field<3> KikiHatunetu;         // 44 R  equipment heat per m²
    Field<3> GaikiRyou;            // 47 R  outdoor air per person
    Field<2> FukaPatternID;        // 50 R  internal-load schedule (FukaPattern)
    Field<8> Filler;               // 52
};
VRK_RECORD_LAYOUT(ShituYoutoRecord, 60);
