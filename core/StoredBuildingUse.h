#pragma once
// The project's building use and the master it is opened with. TATEMONO.WK$
// stores the use's number and a text the building overview writes on
// choosing it and the user may type over, so the number alone names the
// master's row. A number the master lacks is named at open by the project's
// text and number, and the default full-load hours are never taken then.
#include <string>

namespace dao {
class Database;
}

struct StoredBuildingUse {
    int ID = 0;        // 0: none chosen, or the master holds it
    std::string Name;  // 建物用途 as stored, trimmed
};

// The project's use (TATEMONO.WK$ in WorkDir) when the master lacks its
// number; ID 0 otherwise.
StoredBuildingUse UnmatchedBuildingUse(dao::Database& master);
// "建物用途 研究所 (99) がマスターにありません。" and the two steps that cure it,
// the number to register it under among them.
std::string UnmatchedBuildingUseText(const StoredBuildingUse& use);
