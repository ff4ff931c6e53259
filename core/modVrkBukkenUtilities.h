#pragma once
// Project helpers the design and calculation windows share: labels of rooms,
// floor ranges and main/sub systems, packing two 16-bit values into a row's
// item value, and the load formulas of the capacity and cost calculations.
#include <cstdint>
#include <string>

// "[" floor part, room "00" "]": [RF03], [B112], [ 507], [ 5100].
std::string GetShituNoText(int16_t floor, int16_t room);
// 1F, 1～5F, B2～B1F, RF (a roof value replaces the whole text).
std::string GetFloorRangeText(int16_t first, int16_t last);
// "ﾒｲﾝ" for 1, "ｻﾌﾞ" for any other index.
std::string GetMainSubText(int16_t index);

int32_t MakeLong(int16_t high, int16_t low);
void SplitLong(int32_t value, int16_t& high, int16_t& low);

// The equipment-capacity (4) or initial-cost (5) stage flag of the open
// project's header: the value's decimal text, of which the one-byte field
// keeps the first character.
void SetHeaderFlag4(int16_t value);
void SetHeaderFlag5(int16_t value);

// Water flow in L/min that carries the load Q (W) at the temperature
// difference dT (K), rounded up; 0 when dT is 0.
int32_t CalcMizuRyuuryou(int32_t q, int16_t dT);
// Air volume in m³/h that carries the load Q (W) at dT (K), rounded up; 0 when dT is 0.
int32_t CalcFuuryou(int32_t q, int16_t dT);
double WattToKilowatt(int32_t q);
