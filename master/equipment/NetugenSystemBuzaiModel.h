#pragma once
// The material classes of one combination of a cooling and a heating heat-
// source system with their energies (NetugenSystemBuzai), as the editor's
// list holds them until "登録" writes them. Plain C++.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dao {
class Database;
}

namespace vrkm {

// An entry of a drop-down list: its text and its ID.
struct IdNameEntry {
    std::string name;
    int32_t id = 0;
};

// Cooling system, its energy, heating system, its energy.
using NetugenCombination = std::array<int32_t, 4>;

// A class entry: "code name" (the code alone when the class has no record),
// the stored code and its numeric value.
struct BunruiEntry {
    std::string text;
    std::string code;
    int32_t value = 0;
};

// The lists of the four drop-down lists, in MainKey order.
std::vector<IdNameEntry> LoadNetugenSystemList(dao::Database& copy);
std::vector<IdNameEntry> LoadEnergyTypeList(dao::Database& copy);

class NetugenSystemBuzaiModel {
public:
    const std::vector<BunruiEntry>& Entries() const { return entries_; }

    // The combination's classes, sorted by text.
    void Load(dao::Database& copy, const NetugenCombination& combination);
    void Clear() { entries_.clear(); }
    // Replaces the combination's rows by the list, each entry's stored code.
    void Save(dao::Database& copy, const NetugenCombination& combination) const;

    // The classes the add dialog offers: six-character codes whose value no
    // entry of the list has, in code order.
    std::vector<BunruiEntry> AddCandidates(dao::Database& copy) const;
    // Adds the entries, keeping the list sorted by text.
    void Add(const std::vector<BunruiEntry>& chosen);
    // Removes the entry; the index to select after (-1 when the list is empty).
    int Remove(int index);

    // The delete question for the entry.
    static std::string DeleteQuestion(const BunruiEntry& entry);

private:
    std::vector<BunruiEntry> entries_;
};

}  // namespace vrkm
