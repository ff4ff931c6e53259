#pragma once
// The material classes of BuzaiBunrui as a tree by their paths, and the
// equipment kinds a class lists in BuzaiIDLs. Read only; plain C++.
#include <cstdint>
#include <string>
#include <vector>

namespace dao {
class Database;
}

namespace vrkm {

struct BunruiTreeNode {
    std::string key;        // "K" + Path
    std::string parentKey;  // "K" + Path less its last two characters; "K" is the root
    std::string text;       // BunruiName
    std::string tag;        // BuzaiIDLs, empty for Null
};

// One class as stored.
struct BunruiRow {
    std::string path, name, buzaiIDLs;
};

inline const char* const kBunruiRootKey = "K";
inline const char* const kBunruiRootText = "部材分類";

// The nodes below the root in Path order, each after its parent. A class
// whose parent path has no class stands under the root.
std::vector<BunruiTreeNode> BuildBuzaiBunruiTree(const std::vector<BunruiRow>& rowsInPathOrder);
std::vector<BunruiTreeNode> LoadBuzaiBunruiTree(dao::Database& copy);

// The kind IDs of a BuzaiIDLs text: items separated by ";" or ",", blank
// items skipped, each the value of its leading number (0 when it has none).
std::vector<int32_t> SplitBuzaiIDLs(const std::string& ids);

struct BuzaiNameEntry {
    std::string text;  // running number, ",", BuzaiName
    int32_t id = 0;
};
// The kinds the IDs name, numbered from 1; IDs without a kind are skipped.
std::vector<BuzaiNameEntry> LoadBuzaiNameList(dao::Database& copy, const std::string& ids);

}  // namespace vrkm
