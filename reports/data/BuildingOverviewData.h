#pragma once
// The building overview and its design conditions as the page and the text
// export both show them: the building fields, the climate region with its
// design outdoor values and monthly normals, and one summary per room use of
// the air-conditioned rooms of all floor rows with the distinct operating
// conditions of its rooms. Everything is read; nothing is written.
#include "core/records/TatemonoRecords.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One distinct operating condition of a room use's rooms.
struct UntenJyoukenEntry {
    int16_t KyuujituID = 0;
    int16_t UntenJikanFrom = 0;
    int16_t UntenJikanTo = 0;
    int32_t NenkanUntenJikan = 0;  // annual days of the holiday pattern x hours a day
    bool KyuujituFound = false;
    std::string KyuujituName;      // trimmed; empty when the pattern is not in the master
};

// A room use that occurs in an air-conditioned room.
struct ShituYoutoSummary {
    int16_t ShituYoutoID = 0;
    double KuucyouMenseki = 0;  // m², room areas times the storeys of their floor rows
    std::vector<UntenJyoukenEntry> UntenJyouken;
};

// A summary whose room use is in "SHITUYOU.WK$", with what the table shows of it.
struct ShituYoutoRow {
    ShituYoutoSummary Summary;
    ShituYoutoRecord Youto;
    bool JintaiFound = false;                  // the activity level is in the master
    std::array<int, 4> JintaiHatunetu{};       // summer SH, summer LH, winter SH, winter LH
};

struct ClimateMonth {
    bool Present = false;
    double MinDB = 0, MaxDB = 0, RH = 0;
};

struct BuildingOverviewData {
    std::string BukkenName;          // right-trimmed
    std::string Syozaichi;           // location, right-trimmed
    std::string TatemonoYoutoName;   // building use
    std::string TatemonoKouzouName;  // structure
    double ChijouKaisuu = 0, ChikaKaisuu = 0, NobeMenseki = 0;

    bool ChikuFound = false;
    std::string ChikuName;           // trimmed
    double SekkeiOndoMaxDB1 = 0, SekkeiOndoX1 = 0, SekkeiOndoMinDB2 = 0, SekkeiOndoX2 = 0;
    std::array<ClimateMonth, 12> Months{};  // month m in [m - 1]

    std::vector<ShituYoutoRow> Rows;  // largest air-conditioned area first
    double KuucyouMensekiTotal = 0;   // over every row
};

// The summaries of the floor rows in WorkDir, in the order the rooms meet
// them (unsorted): rooms after the first blank room number of a floor, and
// floor rows after the first blank FloorID, are not read; only
// air-conditioned rooms count.
std::vector<ShituYoutoSummary> ReadShituYoutoSummaries();

// The binding order of the summaries: a selection pass by room use, then one
// by area, largest first, each taking a later entry only when it is strictly
// smaller (larger); ties keep the place these two passes leave them.
void SortShituYoutoSummaries(std::vector<ShituYoutoSummary>& summaries);

// Everything the page and the export show, from WorkDir and the master
// (opened once, read-only). Missing master rows leave their values empty;
// a master or header that cannot be opened raises its error, and a climate
// region the runs refuse (MissingClimateRegionError) is refused the same way.
BuildingOverviewData ReadBuildingOverviewData();
