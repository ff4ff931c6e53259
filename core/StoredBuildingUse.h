#pragma once
// The project's building use and the master it is opened with. TATEMONO.WK$
// stores the use's number and the text the building overview wrote on
// choosing it. A use the master lacks, or a master row at that number since
// renamed to another use, is named at open by the project's text and number
// (and the master's name there); the default full-load hours are never taken
// from such a row.
#include <string>

namespace dao {
class Database;
}

struct StoredBuildingUse {
    int ID = 0;              // 0: none chosen, or the master holds it
    std::string Name;        // 建物用途 as stored, trimmed
    std::string MasterName;  // the master's name at ID where it names another use
};

// The project's use (TATEMONO.WK$ in WorkDir) when the master lacks it or
// holds another use at its number; ID 0 otherwise.
StoredBuildingUse UnmatchedBuildingUse(dao::Database& master);
// "建物用途 事務所 (99) がマスターにありません。" with the master's name at the
// number where there is one, and the two steps that cure it.
std::string UnmatchedBuildingUseText(const StoredBuildingUse& use);
