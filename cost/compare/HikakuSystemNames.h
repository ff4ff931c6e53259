#pragma once
// Rows 1 to 6 of the comparison table's systems grid: for the main and the
// sub system of a plan its cooling and heating heat-source names and its
// unit text, read from the plan's SYSTEM.WK and the master tables
// NetugenSystem and BuzaiBunrui.
#include "core/records/SystemRecords.h"

#include <array>
#include <string>

namespace dao {
class Recordset;
}

// Texts of rows 1 to 6 (main cooling, heating, unit; sub the same) by plan.
using HikakuSystemTexts = std::array<std::array<std::string, 6>, 3>;

// The texts of every plan with its bit (bit p - 1 for plan p); one opening
// of the master for all plans. An undefined main system leaves all six rows
// of its plan empty. Master and work-file failures raise (dao::Error, VrkError).
HikakuSystemTexts ReadHikakuSystemTexts(int planBits);

// The short names of the unit's category groups (first four characters of
// the air-conditioning unit's and then the distributed unit's code) joined
// by "＋"; a group the table lacks adds nothing. buzaiBunrui: the table on
// its MainKey index.
std::string HikakuUnitText(const KuucyouSystemRecord& kuucyou, dao::Recordset& buzaiBunrui);
