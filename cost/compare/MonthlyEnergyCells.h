#pragma once
// The texts of the monthly energy view of one plan and system: 17 rows by
// the 12 months, and the months that count as summer. Read-only.
#include "core/records/SettingsRecords.h"

#include <array>
#include <string>

// Character m - 1 is "1" when calendar month m goes in the summer rows
// (blank otherwise); error holds the data error of a supplier whose months
// could not be read, and every month then counts as summer.
struct SeasonFlags {
    std::string flags;
    std::string error;
};

// The summer of electricity is the tariff set's season 0, that of gas its
// period 0 (the running cost's split, so the months add up to the annual
// figures of the energy-cost view).
SeasonFlags DenkiSummerFlags(const DenkiGaisyaRecord& supplier);
SeasonFlags GasSummerFlags(const GasGaisyaRecord& supplier);

// Said under the table: the primary side's hours are the heat-source
// machine's, in which an hour it ran only part of counts that part.
inline constexpr const char* kSoutouJikanNote =
    "※ １次側の冷房運転・暖房運転[h] は熱源機器の相当運転時間です "
    "(1時間の一部だけ運転した時間はその割合で数えています)。";

struct MonthlyEnergyTable {
    static constexpr int Rows = 17, Cols = 12;
    // Row and column (the month) from 1, as the grid counts them.
    const std::string& At(int row, int col) const { return cell[std::size_t(row - 1)][std::size_t(col - 1)]; }
    std::string& At(int row, int col) { return cell[std::size_t(row - 1)][std::size_t(col - 1)]; }

    std::array<std::array<std::string, Cols>, Rows> cell;
    SeasonFlags denki, gas;
};

// The table of the plan (1-3) and system (0 main, 1 sub) from ENERGYRY
// records 1 and 12 and the ENERGY file; blank when that file is missing.
MonthlyEnergyTable MonthlyEnergyCells(int plan, int system);
