#pragma once
// The records of the tariff set "ENERGYRY.WK$" that COSTJYO and COSTJYOP
// address by a stored index: electricity contract n (1-10) at record n + 1,
// gas contract n (1-10) at 12 + n, oil n (1-3) at 222 + n and water base
// charge n (1-15) at 225 + n. An index outside its range, or not a whole
// number, means none: the record comes back blank (names blank, prices 0),
// never another kind's record.
#include "core/records/SettingsRecords.h"

#include <cstdint>

DenkiKeiyakuRecord DenkiKeiyakuByIndex(int16_t energyRyo, double index);
GasKeiyakuRecord GasKeiyakuByIndex(int16_t energyRyo, double index);
AburaRyoukinRecord AburaByIndex(int16_t energyRyo, double index);
MizuKihonRecord MizuKihonByIndex(int16_t energyRyo, double index);
