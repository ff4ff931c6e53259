#pragma once
// The project's climate region and the master it is opened with. TATEMONO.WK$
// stores the region's number and (record 22) the region as the project last
// took it from the master: its whole name and the figures of its design
// climate. A region is the same while it is the same place: a row renamed in
// the master, or its climate corrected, is still the project's region. A row
// at the number with both another name and another climate holds another
// place; a number the master lacks holds none. 所在地 is the user's own text
// (an address, a ward, another city) and tells nothing of the region.
//
// The open, every run that reads the region and the building overview name
// a region the master no longer holds by the project's recorded name and
// number (with the master's name at that number, and the number where the
// master now holds a row of that name), never by the database's own words,
// and no run goes on with it.
#include "base/VrkError.h"
#include "core/records/TatemonoRecords.h"

#include <array>
#include <string>
#include <vector>

namespace dao {
class Database;
}

// A run's refusal for a region the master lacks: the whole run stops, no
// part of it goes on without the region.
class MissingClimateRegionError : public VrkError {
public:
    using VrkError::VrkError;
};

// The figures of a region's design climate as the record keeps them.
using ClimateFigures = std::array<std::string, TatemonoChikuRecord::FigureCount>;

// A master row of KisyouChiku.
struct MasterClimateRegion {
    bool Found = false;
    std::string Name;  // trimmed
    ClimateFigures Climate{};
};

// What the project recorded of its region.
struct RecordedClimateRegion {
    int ChikuID = 0;           // 0: nothing recorded
    std::string Name;          // the whole name; empty where none was kept
    bool HasClimate = false;   // false where only a name was recorded
    ClimateFigures Climate{};
    bool HeatLoads = false;    // the figures are those the heat loads were computed on
};

// How far a coordinate may lie from the recorded one and still be the same
// place: the rounding of the figures the maintenance program shows.
inline constexpr double kSamePlaceDegrees = 0.05;

enum class RegionMatch {
    Same,          // the project's region (renamed, corrected, or taken by number)
    AnotherPlace,  // the row at the number has another name at other coordinates
    Gone,          // the master lacks the number
};

// Whether the master's row at the project's number `chikuID` is the
// project's region: the same place while it stands at the recorded latitude
// and longitude, whatever its name and climate became; coordinates corrected
// under the same name are followed too. What is recorded counts only where
// it is of that number; without it the number alone holds.
RegionMatch MatchClimateRegion(int chikuID, const RecordedClimateRegion& recorded, const MasterClimateRegion& row);

struct StoredClimateRegion {
    int ChikuID = 0;
    std::string Name;        // the project's recorded name for it; empty where none was kept
    std::string MasterName;  // the master's name at ChikuID where that row holds another place
    int NowAt = 0;           // the number where the master holds the recorded place (its coordinates,
                             // or else its name); 0 none
    std::string NowAtName;   // the master's name for it there
};

MasterClimateRegion ReadMasterClimateRegion(dao::Database& master, int chikuID);
// The master's rows that hold the recorded place, whatever their number: at
// its recorded coordinates, or of its recorded name. None where nothing was
// recorded.
std::vector<int> RowsOfRecordedPlace(dao::Database& master, const RecordedClimateRegion& recorded);
// The record of WorkDir's TATEMONO.WK$ for the region record 1 names (a
// missing file: none). A project saved before whole names were kept gives
// the name its building record kept where that name cannot have been cut,
// without a climate.
RecordedClimateRegion ReadRecordedClimateRegion();
// The record of master row `chikuID` as the project's region; false where
// the master lacks the row. The heat-load run marks it as the climate its
// loads are computed on (TatemonoChikuRecord::HeatLoads).
bool MakeClimateRegionRecord(dao::Database& master, int chikuID, TatemonoChikuRecord& record);
// Records master row `chikuID` as the project's region in WorkDir's
// TATEMONO.WK$ (nothing where the master lacks it); true when it wrote.
bool RecordClimateRegion(dao::Database& master, int chikuID);
// Before the project is saved: the region the project names, where the
// master holds it as the project's, recorded as the master now has it (an
// earlier project's record made, a rename or correction followed). A region
// the master holds as another place, or lacks, keeps its record.
bool RecordTakenClimateRegion(dao::Database& master);

// The master's field (KisyouChiku) of the record's figure `i` (0 to FigureCount - 1).
std::string ClimateFigureField(int i);

// "盛岡 (8)"; "(8)" when no name was recorded.
std::string ClimateRegionLabel(const StoredClimateRegion& region);
// The region an earlier project, saved without its region's record, is
// taken as: the master's row at its number (ChikuID 0 where the project has
// its record, names none, or the master lacks the row).
StoredClimateRegion ClimateRegionTakenByNumber(dao::Database& master);
// "気象地区は番号 8 の 新潟県新潟市 として開きました。" and what follows from it.
std::string ClimateRegionTakenText(const StoredClimateRegion& region);

// The master's name of region `chikuID`; "(8)" where it has none.
std::string ClimateRegionName(dao::Database& master, int chikuID);
// A month of a region that does not hold its figures, and the captions of
// those it lacks (地区明細's: 最低気温, 最高気温, 相対湿度, 季節, 日照率).
struct UnenteredMonth {
    int Month = 0;
    std::vector<std::string> Figures;
    friend bool operator==(const UnenteredMonth&, const UnenteredMonth&) = default;
};
// The months of region `chikuID` that do not hold every figure: a row added
// in the maintenance program holds blanks and zeros until its months are
// entered, and a month may be cleared again.
std::vector<UnenteredMonth> UnenteredClimateMonths(dao::Database& master, int chikuID);
// The refusal of whatever reads a region whose months are not all entered,
// naming each month and what it lacks, with the maintenance program's step.
std::string ClimateMonthsRefusal(const std::string& regionName, const std::vector<UnenteredMonth>& months);
// Refuses (MissingClimateRegionError) region `chikuID` with a month not entered.
void RequireClimateMonths(dao::Database& master, int chikuID);

// Refuses (MissingClimateRegionError) region `chikuID` where the master lacks
// it, holds another place at it when it is the project's number, or holds a
// month of it not entered: a region is used only whole.
void RequireClimateRegion(dao::Database& master, int chikuID);
// "気象地区 盛岡 (8) がマスターにありません。", for another place at the number
// "マスターの番号 8 は 青森 です。" after it; where the master holds the place
// at another number, "気象地区 盛岡 (8) は、マスターでは番号 9 にあります。"
// (or "… 番号 9 の 岩手県盛岡市 です。") and what number 8 now holds.
std::string MissingClimateRegionText(const StoredClimateRegion& region);
// What the building overview's region box shows for it, in a line:
// "盛岡 (8) がマスターにありません (マスターの 8 は 青森)".
std::string MissingClimateRegionShown(const StoredClimateRegion& region);
// The same, with the steps that cure it: choosing the place where the master
// holds it, or else choosing another or registering it; never turning the
// row of another place into it.
std::string MissingClimateRegionRefusal(const StoredClimateRegion& region);
// Said when a project naming such a region is opened: the runs that cannot
// go on without it, and the steps.
std::string MissingClimateRegionNotice(const StoredClimateRegion& region);
// The project's region when the master lacks it or holds another place at
// its number; ChikuID 0 when it names none or the master holds it.
StoredClimateRegion MissingClimateRegion(dao::Database& master);
