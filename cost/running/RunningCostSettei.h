#pragma once
// What the running-cost window shows and stores besides its coefficients:
// the energy choices (suppliers, district, oil and water kinds), each plan's
// contract share and gas contract kinds, the air-conditioned months and the
// energy method, read from and written back to COSTJYO.WK$, the plans'
// COSTJYOP files and TATEMONO.WK$; which energy cells the plans' equipment
// opens; the supplier and district lists of the master. Errors raise
// VrkError: the database engine's text, or a work file's path followed by
// " にアクセスできません。".
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

inline constexpr int kSetteiPlans = 3;

// The energy cells some system of some existing plan uses.
struct EnergyUse {
    bool gas = false;
    bool abura = false;
    bool mizu = false;
    std::array<bool, kSetteiPlans> denki{};                   // the plan's share cell
    std::array<std::array<bool, 2>, kSetteiPlans> gasKind{};  // [plan][0 main, 1 sub]
};
// From each existing plan's SYSTEM and COSTJYOP files: a flag counts when it
// reads as a number other than 0, a system only when it is defined.
EnergyUse ReadEnergyUse();

// A supplier or district as the window lists it: its text ends in its ID.
struct SupplierEntry {
    int id = 0;
    std::string text;
};
// The suppliers in ID order: the name padded or cut to the master's name
// column, 10 blanks, the ID as "00".
std::vector<SupplierEntry> ReadDenkiGaisyaEntries();
std::vector<SupplierEntry> ReadGasGaisyaEntries();
// A gas supplier's districts in ID order: the calorific value and " MJ/h" in
// 20 bytes, 10 blanks, the ID.
std::vector<SupplierEntry> ReadGasChikuEntries(int gasGaisyaID);
// The ID an entry's text ends in; 0 when it ends in none.
int SupplierEntryId(std::string_view text);
// The position of the entry carrying the ID; -1 when none does (or id is 0).
int FindSupplierEntry(const std::vector<SupplierEntry>& entries, int id);

struct PlanSettei {
    std::string keiyakuDenryokuBase;  // the six stored characters
    int keiyakuRitu = 100;            // 1 to 100
    int denkiKeiyakuIndex = 0;        // 0: no contract chosen
    std::array<int, 2> gasKeiyakuIndex{};  // 0: none
    bool operator==(const PlanSettei&) const = default;
};

struct RunningCostSettei {
    int denkiGaisyaID = 0;  // master IDs; 0 none
    int gasGaisyaID = 0;
    int gasChikuID = 0;
    int aburaIndex = 0;  // the n-th kind of the tariff set; 0 none
    int mizuKihonIndex = 0;
    int calcHouhou = 1;  // 1 annual heat loads, 2 full-load hours
    std::array<bool, kSetteiPlans> planExists{};
    std::array<PlanSettei, kSetteiPlans> plans;
    std::array<bool, 12> kuucyou{};  // month 1 at 0
    bool operator==(const RunningCostSettei&) const = default;
};

// Blank fields read as none; a share of 0 and a method of 0 as the defaults.
RunningCostSettei ReadSettei();
// Each record read again and only the window's fields replaced; true when
// some record's bytes changed. The stage flag is the caller's.
bool WriteSettei(const RunningCostSettei& settei);

// The climate region of TATEMONO.WK$.
int ReadChikuID();
// The master's air-conditioned months of the region: (month 1-12, flag) of
// every row; empty when the region has none.
std::vector<std::pair<int, bool>> ReadKuucyouKikanMaster(int chikuID);

// The plan's air-conditioning power under coefficient 602 (percent):
// Int(ratio × base / 100 + 0.5) as "#,##0" and "kW".
std::string KuucyouDouryokuText(double ratio, std::string_view base);
// The power column's heading under coefficient 602.
std::string KuucyouDouryokuHeading(double ratio);
