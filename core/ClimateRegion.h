#pragma once
// The project's climate region and the master it is opened with. TATEMONO.WK$
// stores the region's number; the building overview writes the region's name
// into 所在地 when it is chosen. A region an earlier user added to their own
// master may be missing from the one the project is opened with, or the
// master's row at that number may since have been renamed to another region:
// the open, every run that reads the region and the building overview then
// name it by the project's stored name and number (and the master's name at
// that number), never by the database's own words, and no run goes on with it.
#include "base/VrkError.h"

#include <string>

namespace dao {
class Database;
}

// A run's refusal for a region the master lacks: the whole run stops, no
// part of it goes on without the region.
class MissingClimateRegionError : public VrkError {
public:
    using VrkError::VrkError;
};

struct StoredClimateRegion {
    int ChikuID = 0;   // 0: none chosen
    std::string Name;  // 所在地 as stored, trimmed
    // The master's name at ChikuID where it names another region; empty
    // where the master lacks the number.
    std::string MasterName;
};

// Whether a project's 所在地 still names the master's region of the same
// number. The windows write the row's name into
// the text on choosing it and users add to it ("岩手県盛岡市" for 盛岡), so the
// name standing in the text, or the text as the field cut it, is the same
// row; a blank text names nothing to compare and the number alone holds.
bool StoredNameNamesRow(const std::string& stored, const std::string& masterName, long fieldBytes);
// Whether the master's row at the project's region number, named
// `masterName`, is the project's region: by the name the overview recorded
// on choosing it (TatemonoGaiyouRecord::ChikuName, cut to its field), or in
// a project saved before names were recorded, by 所在地 as above.
bool IsProjectsRegion(const std::string& recordedName, const std::string& syozaichi, const std::string& masterName);
// The master's name as the overview records it beside the number.
std::string RecordedRegionName(const std::string& masterName);

// The region of TATEMONO.WK$ in WorkDir (a missing file: none).
StoredClimateRegion ReadStoredClimateRegion();
// "盛岡 (8)"; "(8)" when nothing is stored beside the number.
std::string ClimateRegionLabel(const StoredClimateRegion& region);
// True when the master's KisyouChiku holds the number.
bool MasterHasClimateRegion(dao::Database& master, int chikuID);
// Refuses (MissingClimateRegionError) when the master's row at the project's
// own region number, named `masterName`, names another region than the
// project's stored 所在地. A caller's other number is not checked.
void RefuseRenamedClimateRegion(int chikuID, const std::string& masterName);
// Both checks on the master's KisyouChiku: the row is there and is the project's.
void RequireClimateRegion(dao::Database& master, int chikuID);
// "気象地区 盛岡 (8) がマスターにありません。", and for a renamed row
// "マスターの番号 8 は 青森 です。" after it.
std::string MissingClimateRegionText(const StoredClimateRegion& region);
// The same, with the two steps that cure it.
std::string MissingClimateRegionRefusal(const StoredClimateRegion& region);
// Said when a project naming such a region is opened: the runs that cannot
// go on without it, and the steps.
std::string MissingClimateRegionNotice(const StoredClimateRegion& region);
// The project's region when it names one (not 0) that the master lacks or
// holds under another region's name (MasterName set); ChikuID 0 when it names
// none or the master holds it.
StoredClimateRegion MissingClimateRegion(dao::Database& master);
// A run's refusal when region `chikuID` is missing from the master: by the
// project's stored name when the project stores that number. Raises
// MissingClimateRegionError.
[[noreturn]] void RefuseMissingClimateRegion(int chikuID);
