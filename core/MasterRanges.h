#pragma once
// The ranges a master value may hold, shared by the maintenance program's
// editors (which refuse a value past them as it is typed) and the runs (which
// refuse one put there another way, an import or another program): what the
// editor takes, every run reads.

// An air temperature the earth has, ℃: the records are -89.2 and 56.7.
inline constexpr double kLowestAirTemperature = -90;
inline constexpr double kHighestAirTemperature = 60;
// An absolute humidity, g/kg of dry air (saturated air at 35 ℃ holds 36.6).
inline constexpr double kMostAbsoluteHumidity = 40;
// A price multiplier (単価掛率), %: past what the editor's column holds a
// price is no price a catalogue carries.
inline constexpr double kMostTankaKakeritu = 999;
// An hour of a load pattern: tenths of the day's peak.
inline constexpr double kMostPatternTenths = 10;
// A body's heat, W: the heaviest work the tables list gives some 500 W.
inline constexpr double kMostBodyHeat = 5000;
// The atmospheric transmittance's coefficients by month (各種計算係数 日射量計算):
// Po, the design and the mean one, a fraction; a, a small correction of either sign.
inline constexpr double kLowestPo = 0, kHighestPo = 1;
inline constexpr double kLowestA = -1, kHighestA = 1;
// A share of a charge (夜間割引率, the night-storage discount): 0 to 1,
// whatever its display format "0.000" would hold.
inline constexpr double kLowestShare = 0, kHighestShare = 1;
