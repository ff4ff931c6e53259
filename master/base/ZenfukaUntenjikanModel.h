#pragma once
// The full-load hours editor without its window: up to ten building uses
// (row = TatemonoYoutoID) and the cooling and heating hours of the shown use
// by month, with the locked totals row; which rows may be entered, where
// Enter goes, and the loads and saves of TatemonoYouto and
// ZenfukaSoutouUntenJikan.
#include "master/base/MasterGridCells.h"

#include <array>
#include <string>

namespace vrkm {

class ZenfukaUntenjikanModel {
public:
    static constexpr int kUses = 10;
    static constexpr int kMonths = 12;
    static constexpr int kTotalRow = 13;
    static constexpr int kNameBytes = 20;
    static const GridNumberRule& HourRule();

    // ---- building uses
    std::string UseText(int row) const;
    std::string UseName(int row) const;
    int FirstUnnamedUse() const;
    bool CanEnterUse(int row) const;
    // The user ended the edit of a use's name: a blank one gives the old one
    // back. True when it named a new use: the caller then shows its hours
    // (LoadHours), zeros unless records of that number exist.
    bool EndUseEdit(int row, const std::string& text);

    // ---- hours of the shown use (0: none)
    int ShownUse() const { return shown_; }
    // Column 1 cooling, 2 heating; rows 1 to 12 the months, 13 the totals.
    std::string HourText(int month, int col) const;
    static bool CanEnterHour(int month, int col) { return month >= 1 && month <= kMonths && col >= 1 && col <= 2; }
    // The user ended the edit of an hour cell.
    void EndHourEdit(int month, int col, const std::string& text);
    // The cell Enter moves to: one row down, from December to January of the
    // other column.
    static void EnterMove(int& month, int& col);

    // Every use's name.
    void LoadUses(dao::Database& copy);
    // Rows 1 to the first unnamed one, each into the record of its number.
    void SaveUses(dao::Database& copy) const;
    // Shows the hours of use u: "0.0" for a named use without records, empty
    // cells for an unnamed one.
    void LoadHours(dao::Database& copy, int u);
    // Writes the 12 months of the shown use, adding the missing records.
    void SaveHours(dao::Database& copy) const;

private:
    struct Use {
        std::string name;
        bool nameChanged = false;
    };
    const Use& At(int row) const;
    void UpdateTotals();

    std::array<Use, kUses> uses_{};
    int shown_ = 0;
    std::array<std::array<GridNumber, 2>, kMonths> hours_{};
    std::array<std::string, 2> totals_{};
};

}  // namespace vrkm
