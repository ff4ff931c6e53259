#pragma once
// The texts of the energy-cost view of one plan: 18 rows by 6 columns, main
// system's quantity and charge, the sub system's, and their totals. Read-only:
// opening files here creates none.
#include <array>
#include <string>

struct EnergyCostTable {
    static constexpr int Rows = 18, Cols = 6;
    // Row and column from 1, as the grid counts them.
    const std::string& At(int row, int col) const { return cell[std::size_t(row - 1)][std::size_t(col - 1)]; }
    std::string& At(int row, int col) { return cell[std::size_t(row - 1)][std::size_t(col - 1)]; }

    std::array<std::array<std::string, Cols>, Rows> cell;
};

// The table of the plan (1-3) from COSTJYO, COSTJYOP, ENERGY and ENERGYRY.
// A plan without its "ENERGY.WK" file gives blank columns (before the
// running cost made it); a tariff index out of its range gives a blank name.
// ENERGY or COSTJYOP not whole raises VrkError naming it.
EnergyCostTable EnergyCostCells(int plan);
