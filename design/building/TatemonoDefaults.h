#pragma once
// Defaults the building overview takes from the master when the building use
// or the climate region changes.
#include "core/records/TatemonoRecords.h"

#include <array>
#include <cstdint>
#include <optional>

// The use's monthly full-load equivalent operating hours into COSTJYO.WK$
// record 1: the use's k-th master row fills slot k of both blocks.
void SetDefaultZenfukaUntenJikan(int16_t use);
// The region's air-conditioning months as the master holds them, month m at
// m - 1; none for a month without a master row.
std::array<std::optional<bool>, 12> RegionKuucyouFLG(int16_t region);
// The region's air-conditioning months into the record's KuucyouFLG; months
// without a master row keep their flag.
void SetKuucyouFLG(int16_t region, TatemonoGaiyouRecord& record);
