#pragma once
// A category of a heat-source combination's set in the master
// (熱源システム部材), in the words of the maintenance program's window that
// edits it. A set without the machine of one of its own sources (the chiller
// of a chiller plant, a multi-split's outdoor unit, the plant's boiler)
// cannot be priced: the estimate leaves that heat-source system out whole.
// Only the keeper cures it, by putting the row back or by a master that
// holds it, so every word on it names that step rather than a run.
#include "platform/dao.h"

#include <array>
#include <cstdint>
#include <string>

// Cooling system, its energy, heating system, its energy: the set's key.
using SetCombination = std::array<int64_t, 4>;

// The row as the editor shows it: "冷房 水冷チラー (電気)、暖房 蒸気ボイラ
// (都市ガス) の 水冷チラー"; read for words, never recorded as read.
std::string SetRowText(dao::Database& master, const SetCombination& combination, const std::string& code);

// Whether `code` is a machine of one of the combination's own sources: a
// category of the family (NetugenSystem.BunruiCode) of its cooling or its
// heating system.
bool IsSourceMachineOf(dao::Database& master, const SetCombination& combination, const std::string& code);

// What cures a set without the category named `category`: the maintenance
// program's 「熱源システム部材」, started with /V, or a master that holds it.
std::string SetRowStep(const std::string& category);

// The category's name as the catalogue holds it; its code where it has none.
std::string SetCategoryName(dao::Database& master, const std::string& code);
