#pragma once
// The project's climate region and the master it is opened with. TATEMONO.WK$
// stores the region's number; the building overview writes the region's name
// into 所在地 when it is chosen. A region an earlier user added to their own
// master may be missing from the one the project is opened with: the open,
// every run that reads the region and the building overview then name it by
// the project's stored name and number, never by the database's own words,
// and no run goes on without it.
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
};

// The region of TATEMONO.WK$ in WorkDir (a missing file: none).
StoredClimateRegion ReadStoredClimateRegion();
// "盛岡 (8)"; "(8)" when nothing is stored beside the number.
std::string ClimateRegionLabel(const StoredClimateRegion& region);
// True when the master's KisyouChiku holds the number.
bool MasterHasClimateRegion(dao::Database& master, int chikuID);
// "気象地区 盛岡 (8) がマスターにありません。"
std::string MissingClimateRegionText(const StoredClimateRegion& region);
// The same, with the two steps that cure it.
std::string MissingClimateRegionRefusal(const StoredClimateRegion& region);
// Said when a project naming such a region is opened: the runs that cannot
// go on without it, and the steps.
std::string MissingClimateRegionNotice(const StoredClimateRegion& region);
// The project's region when it names one (not 0) that the master lacks;
// ChikuID 0 when it names none or the master holds it.
StoredClimateRegion MissingClimateRegion(dao::Database& master);
// A run's refusal when region `chikuID` is missing from the master: by the
// project's stored name when the project stores that number. Raises
// MissingClimateRegionError.
[[noreturn]] void RefuseMissingClimateRegion(int chikuID);
