#pragma once
// The 256-byte project header: the only record of "HEADER.WK$" and the first
// 256 bytes of every project file.
#include "core/records/RecordField.h"

inline constexpr const char* kBukkenMagic = "Vrk BFile";
inline constexpr const char* kXolwinMagic = "XolWIN BF";   // the older sibling product, accepted on reading
inline constexpr const char* kBukkenFileVersion = "3.30.0001";
// The header work file in WorkDir; a project is open exactly while it exists.
inline constexpr const char* kHeaderWorkFile = "HEADER.WK$";

struct BukkenHeaderRecord {
    static constexpr int Length = 256;
    static constexpr int StageCount = 7;

    Field<10> Magic;          // 0   "Vrk BFile" (or "XolWIN BF")
    Field<10> FileVersion;    // 10  "3.30.0001"
    Field<40> BukkenName;     // 20  project title
    Field<10> CreateDate;     // 60  "yyyy/mm/dd"
    Field<40> Teisyutusaki;   // 70  addressee on the reports
    Field<40> Sakuseisya;     // 110 author on the reports
    Field<1> DateMode;        // 150 "0" system date, "1" the date below
    Field<4> DateYear;        // 151
    Field<2> DateMonth;       // 155
    Field<2> DateDay;         // 157
    Field<8> PlanName[3];     // 159 report names of plans 1 to 3
    Field<1> Syuuhasuu;       // 183 mains frequency: "0" 50 Hz, "1" 60 Hz
    Field<3> DrawWidth;       // 184 floor-plan drawing width (R)
    Field<3> GridWidth;       // 187 floor-plan grid interval (R)
    // Stage flags, "1" done, "0" not done (or stale).
    Field<1> StageFlag0;      // 190 building overview
    Field<1> StageFlag1;      // 191 heat-source systems
    Field<1> StageFlag2;      // 192 air-conditioning systems
    Field<1> StageFlag3;      // 193 heat load
    Field<1> StageFlag4;      // 194 equipment capacity
    Field<1> StageFlag5;      // 195 initial cost
    Field<1> StageFlag6;      // 196 running cost
    // The records of what the runs read of the master that the project file
    // holds after the Parts' sections: "MREAD" and, for each stage 3 to 6,
    // "1" where it holds that stage's, else "0"; and the offset in the file
    // where the first of them begins. Blank in an earlier release's file:
    // read by none of them, carried as it is.
    Field<9> RecordsHeld;     // 197
    Field<10> RecordsAt;      // 206
    Field<40> Filler;         // 216

    // Stage flag i (0 to 6); another index raises VrkError.
    Field<1>& StageFlag(int i);
    const Field<1>& StageFlag(int i) const;
};
VRK_RECORD_LAYOUT(BukkenHeaderRecord, 256);
