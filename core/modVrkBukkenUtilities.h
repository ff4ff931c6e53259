#pragma once
// Project helpers the design and calculation windows share: labels of rooms,
// floor ranges and main/sub systems, packing two 16-bit values into a row's
// item value, the stage flags of the header, removing a system, and the load
// formulas of the capacity and cost calculations. The project file itself is
// core/ProjectFile.h.
#include "core/records/WorkRecords.h"

#include <cstdint>
#include <string>
#include <vector>

class clsCalcKeisuu;

// "[" floor part, room "00" "]": [RF03], [B112], [ 507], [ 5100].
std::string GetShituNoText(int16_t floor, int16_t room);
// 1F, 1～5F, B2～B1F, RF (a roof value replaces the whole text).
std::string GetFloorRangeText(int16_t first, int16_t last);
// "ﾒｲﾝ" for 1, "ｻﾌﾞ" for any other index.
std::string GetMainSubText(int16_t index);

int32_t MakeLong(int16_t high, int16_t low);
void SplitLong(int32_t value, int16_t& high, int16_t& low);

// The heat-load (3), equipment-capacity (4) or initial-cost (5) stage flag of the open
// project's header: the value's decimal text, of which the one-byte field
// keeps the first character.
void SetHeaderFlag3(int16_t value);
void SetHeaderFlag4(int16_t value);
void SetHeaderFlag5(int16_t value);

// Rooms of HEIMENZ1 that name the system (group, number) lose it in the
// plan's HEIMENZ3 (air-conditioning system with its unit type, or outdoor-air
// system), and its shaft cell in HEIMENZ4 is blanked on every floor. True
// when a room lost an assignment; a shaft cell does not count. The files are
// open work files; group 0 to 20 and number 1 to 10, else VrkError.
bool ClearShituKeitou(int16_t rooms, int16_t assignments, int16_t cells, int16_t group, int16_t number);
// Removes the system from its group in the plan's KEITOU file (the later
// systems move up, keeping their numbers) and clears every reference to it.
// The SYSTEM file is not changed. A number not in the group changes nothing.
void DeleteKeitou(int16_t system, int16_t keitou, int16_t rooms, int16_t assignments, int16_t cells,
                  int16_t group, int16_t number);

// Allowance factor 1 + rate / 100 of a construction-cost category: 1
// equipment (501), 2 piping (502 + 503 + 504), 3 ducts (505); 1 for any other.
double GetRateFactor(const clsCalcKeisuu& keisuu, int16_t category);

// Thermal storage for the cooling day (season 0; the heating day, season 1,
// for a tank that also serves heating) of a heat-source record of MAXFUKA2:
// with a cut level of 0 the level is computed (sum of the positive hourly
// totals / (efficiency x 10 + min(hours, 14))); then the heat above the level
// (Wh), the tank volume (m³, given twice) and the tank heat (kcal).
void CalcChikunetuPeakCut(const clsCalcKeisuu& keisuu, const Maxfuka2Record& record, int32_t& cutLevel,
                          int32_t& volume, int32_t& volume2, double& storedHeat, double& tankHeat, int season = 0);

// The tank volume (m³) that cooling units of `capacityKw` rated kW, at the
// capacity factor `factor`, leave to store on the cooling day of `record`:
// the peak cut at the level they meet (the level found by the peak cut when
// they have no capacity). 0: they meet the peak and the tank stores nothing;
// such a tank is no tank. storedHeat and tankHeat as CalcChikunetuPeakCut's;
// `cutLevel`, when given, receives the level (W): what the units carry at
// the peak hour while the tank meets the rest.
int32_t CalcChikunetuYouryou(const clsCalcKeisuu& keisuu, const Maxfuka2Record& record, double capacityKw,
                             double factor, double& storedHeat, double& tankHeat, int32_t* cutLevel = nullptr);

// Water flow in L/min that carries the load Q (W) at the temperature
// difference dT (K), rounded up; 0 when dT is 0.
int32_t CalcMizuRyuuryou(int32_t q, int16_t dT);

// Cooling water in L/min: what a cooling source rejects while it meets
// `load` (W) is load x `factor` (the cooling factor), carried at the tower's
// water temperature difference `dT` (K, decimals kept), rounded up; 0 when
// dT is 0.
int32_t CalcReikyakusuiRyuuryou(double load, double factor, double dT);
// Air volume in m³/h that carries the load Q (W) at dT (K), rounded up; 0 when dT is 0.
int32_t CalcFuuryou(int32_t q, int16_t dT);
double WattToKilowatt(int32_t q);
