#pragma once
// Defaults the building overview takes from the master when the building use
// or the climate region changes.
#include "core/records/TatemonoRecords.h"

#include <cstdint>

// The use's monthly full-load equivalent operating hours into COSTJYO.WK$
// record 1: the use's k-th master row fills slot k of both blocks.
void SetDefaultZenfukaUntenJikan(int16_t use);
// The region's air-conditioning months into the record's KuucyouFLG; months
// without a master row keep their flag.
void SetKuucyouFLG(int16_t region, TatemonoGaiyouRecord& record);
