#pragma once
// A heat-source pair stored with another combination class than today's
// master gives it (a master whose classes were renumbered since the project
// was saved): found here for the open's question and for the runs, which
// price on the stored class and say so.
#include <cstdint>
#include <string>
#include <vector>

struct StoredClassDifference {
    int Plan = 0;          // 1 to 3
    int System = 0;        // 1 main, 2 sub
    std::string PairName;  // the source types, "＋" between two different ones
    int16_t Stored = 0;    // the class in records 1 or 2 of "SYSTEM.WK" & plan
    int16_t Catalogue = 0; // the class the master gives the pair
};

// Every stored system of the open project whose pair the master still
// allows with another class (a pair it no longer allows is not one of these).
std::vector<StoredClassDifference> FindStoredClassDifferences();

// A line per system: "　プラン3 メインシステム (ビル用マルチ): 物件 3、マスター 5",
// each after CR LF.
std::string StoredClassLines(const std::vector<StoredClassDifference>& differences);

// What a run that priced such systems on their stored class says of them; ""
// for none.
std::string StoredClassRunRemark(const std::vector<StoredClassDifference>& differences);
