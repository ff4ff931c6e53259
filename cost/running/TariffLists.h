#pragma once
// The lists of the tariff set as the running-cost window offers them, each
// read from the first record of its range up to the first record without a
// name, and the electricity contract a plan's demand falls under.
#include <cstdint>
#include <string>
#include <vector>

// An electricity contract of the tariff set: its name and the demand it
// applies to (kW, rounded, halves to even).
struct DenkiKeiyakuEntry {
    std::string name;
    int32_t tekiyouKeiyakuDenryoku = 0;
};

// Records 2 to 11.
std::vector<DenkiKeiyakuEntry> ReadDenkiKeiyakuList();
// The trimmed names of the gas contract kinds (13 to 22), the oil kinds
// (223 to 225) and the water base-charge kinds (226 to 240).
std::vector<std::string> ReadGasKeiyakuNames();
std::vector<std::string> ReadAburaNames();
std::vector<std::string> ReadMizuKihonNames();

// A plan's contract: the share kept within 1 to 100, the contract demand
// P = Int(power × 100 / share + 0.5) and the number (from 1) of the first
// contract, among all but the last, whose demand is above P, else of the
// last; number 0 when there is no contract (the window then keeps what its
// row shows).
struct DenkiKeiyakuChoice {
    double share = 100;
    int64_t keiyakuDenryoku = 0;
    int number = 0;
};
// power: the plan's air-conditioning power in kW (the window's "1,500kW"
// read with TariffNumber); share: its share of the building's power in %.
DenkiKeiyakuChoice ChooseDenkiKeiyaku(const std::vector<DenkiKeiyakuEntry>& contracts, double power, double share);
