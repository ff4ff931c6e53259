#pragma once
// The energy charges of a running-cost run: the monthly energy of every
// plan's heat-source groups priced with the project's tariff set, written as
// the plan's energy results.
#include "core/records/CostResultRecords.h"

#include <array>
#include <cstdint>
#include <vector>

// One month of one heat-source group of a plan, as the energy calculation
// fills it (amounts already weighted by the days they stand for).
struct TukiEnergy {
    double Denki[3] = {};           // kWh by tariff kind: 0 heat source by day, 1 heat source in the
                                    // storage discount hours, 2 secondary side (pumps and fans)
    double Gas = 0;                 // m³ at the standard calorific value (coefficient 406)
    double Abura = 0;               // L at the calorific value of coefficient 407
    double Mizu[2] = {};            // m³: 0 supply water, 1 the part of it discharged as sewage
    double UntenJikan[2][2] = {};   // h of the heat-source side [d][e]: d 0 day, 1 night;
                                    // e 0 cooling, 1 heating
    double NijigawaUntenJikan = 0;  // h of the secondary side
    double LoopBoilerHeat = 0;      // Wh a water loop's boiler was charged for the loop's heat (its steam aside)
};

// The run's accumulator: [plan 0-2][group 0 main, 1 sub][month 0 January - 11 December].
using TukiEnergyTable = std::array<std::array<std::array<TukiEnergy, 12>, 2>, 3>;

// What the pricing takes besides the work files: three coefficients and the
// project-wide choices of "COSTJYO.WK$".
struct EnergyPricing {
    double gasNetsuryou = 0;          // coefficient 406: calorific value of city gas 13A, MJ/m³
    double aburaNetsuryou = 0;        // coefficient 407: calorific value of A heavy oil, MJ/L
    double keiyakuYouryouRitu = 100;  // coefficient 602: electricity contract capacity ratio, %
    int gasGaisyaID = 0;              // gas supplier, 0 none
    int aburaIndex = 0;               // oil kind 1-3 (record 222 + n), else none
    int mizuKihonIndex = 0;           // water base-charge kind 1-15 (record 225 + n), else none
};

// A plan's contract demand and a group's gas flow basis.
struct KeiyakuDenryoku {
    int64_t keiyakuDenryoku = 0;    // kW, the same for both groups
    int32_t gasSaidaiRyuuryou = 0;  // m³/h of the group
};

// Demand A = Int(ratio × KeiyakuDenryokuBase / 100 + 0.5), contract demand
// Int(A × 100 / KeiyakuRitu + 0.5), a share of 0 or blank counting as 100;
// the flow basis is the group's (0 main, 1 sub) GasSaidaiRyuuryou rounded.
KeiyakuDenryoku CalcKeiyakuDenryoku(const CostJyoukenPlanRecord& plan, int group, double keiyakuYouryouRitu);

// Prices the energy of each listed plan (1-3) with "ENERGYRY.WK$" and the
// plan's "COSTJYOP.WK" record, and writes records 1 to 26 of "ENERGY.TM"
// and the plan's annual energy cost into EnergyHi of "SOUGOUP.TM" (each
// followed by the plan digit); every other field of those records keeps
// what it held. Figures are general number text; one that does not fit its
// field loses decimals, never integer digits.
//
// Fails with a VrkError, before any file is written, on: a plan that uses
// electricity without a contract row (1-10) of the tariff set, or gas
// without a contract kind (1-10) of it, a first month of a tariff's second period outside 1-12, or a figure
// whose whole part is wider than its field; the message names the plan or
// record and the value. A price the charges need, or the calorific value of
// a gas or oil in use, that is blank, no number or below its range fails in
// the tariff dialog's words: the field's caption, the project's own copy,
// and the step that mends it.
void WriteEnergyCost(const TukiEnergyTable& energy, const std::vector<int>& plans, const EnergyPricing& pricing);
