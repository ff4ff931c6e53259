#pragma once
// One heat-source system's energy tariffs and monthly usage and charges, as
// the energy-cost breakdown page and its text export both show them.
#include "core/records/CostResultRecords.h"

#include <array>
#include <string>
#include <vector>

struct EnergyCostSystemData {
    enum Energy { kDenki, kGas, kAbura, kMizu };
    // The system's energy flags: electricity, gas, oil, water.
    std::array<bool, 4> Uses{};
    bool Used(Energy e) const { return Uses[std::size_t(e)]; }

    // The tariff texts, trailing blanks cut; a tariff index outside its
    // range leaves its name empty and its prices 0.
    std::string DenkiGaisyaName, DenkiKeiyakuName;
    double KeiyakuDenryoku = 0;  // kW
    std::string GasGaisyaName, GasKeiyakuName;
    double GasChiku = 0;
    std::string AburaName, MizuKihonName;

    // The monthly base charge: the contract's price per kW times the demand,
    // the main system's only (the sub system shows 0).
    double KihonRyoukin = 0;
    double AburaTanka = 0;
    std::array<double, 2> MizuKihonRyoukin{};  // water supply, sewage

    // The monthly rows in order: daytime and night use, daytime and night
    // charge, electricity total; gas use, fixed base, flow base, metered
    // charge, gas total; oil use, oil charge; water supply and sewage use,
    // supply and sewage charge, water total. Months January to December.
    static constexpr std::size_t kRows = 17;
    std::array<std::array<double, 12>, kRows> Monthly{};
    std::array<double, 12> Total{};  // the month's energy charge total
};

// Plan `plan`'s systems (1 main, 2 sub) whose kind is set in SYSTEM.WK<plan>.
std::vector<int> EnergyCostDefinedSystems(int plan);

// System `system` (1 main, 2 sub) of plan `plan`, from COSTJYO.WK$,
// COSTJYOP.WK<plan>, ENERGYRY.WK$ and ENERGY.WK<plan>; a missing file fails.
EnergyCostSystemData ReadEnergyCostSystem(int plan, int system);

// The annual quantity and charge of one system's energy-total rows, in their
// order: summer daytime and night, rest-of-year daytime and night, the
// electricity subtotal (no quantity); gas summer, winter, subtotal; oil;
// water supply, sewage, the water charge total.
void SlotValues(const EnergyNenkanRecord& r, std::array<std::array<double, 2>, 12>& v);
