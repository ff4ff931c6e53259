#pragma once
// The summing rules of the annual heat-load method: a room's hour into the
// systems that serve it (only positive parts move), a system's outdoor-air
// cooling, and the monthly heat-source totals of NENFUKA.
#include "calc/loads/LoadRecords.h"
#include "core/records/CostResultRecords.h"

#include <array>
#include <cstdint>
#include <string>

// Outdoor-air path bits: any total heat exchanger on the room's path; the
// room's outdoor air handled by an outdoor-air unit.
inline constexpr int kGaikiZennetuMask = 0x3E8;
inline constexpr int kGaikiUnitMask = 0x14;

// The room's outdoor-air sensible and latent parts reduced by ratio r (the
// total heat exchanger), totals made again; the caller passes a copy.
void ReduceGaikiFuka(JikokuFuka& hour, double r);

// One hour of a room (room total R = ShitunaiGoukei, outdoor total O =
// GaikiGoukei, already reduced) into a target system. An outdoor-air unit
// (kind 3) takes only the outdoor part; any other kind the room part, and the
// outdoor part too unless `gaikiFlags` sends it to an outdoor-air unit. A
// negative part only lowers a larger positive one of the same hour; the
// outdoor air's latent part goes with it as it is. A sum
// past 32 bits raises VrkError naming `keitou`.
void AddShituJikoku(const JikokuFuka& room, int kikiKubun, int gaikiFlags, JikokuFuka& target,
                    const std::string& keitou);

// A system cooled with outdoor air at its full volume: q (W, negative when the
// outdoor air is cooler) lowers a positive room part, never below 0.
void ApplyGaikiReibou(JikokuFuka& hour, int32_t q);

// Adds value × storeys to an hourly accumulator, raising VrkError naming
// `name` past 32 bits; non-positive values add nothing.
void AddPositiveJikoku(int32_t& sum, int32_t value, int kaisuu, const std::string& name);

// Adds a day's positive hourly heat-source loads (W), weighted by the days it
// stands for, to the month's field in kWh (blank reads as 0). A value wider
// than the field raises VrkError naming `record`.
void AddNenfukaTuki(Field<8>& field, const std::array<int32_t, 24>& hours, double nissuu, const std::string& record);
