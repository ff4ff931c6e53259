#pragma once
// The electricity-tariff editor without its window: up to 20 suppliers (row =
// DenkiGaisyaID) with their periods, night-discount hours and rates held
// beside the name, the eight boxes of the selected supplier, and the
// commercial-power bands (kind 1) of that supplier. Bands of other kinds are
// never read or written; a save replaces the bands it loaded by the grid's.
#include "core/TariffPeriods.h"
#include "master/base/MasterGridCells.h"

#include <array>
#include <string>
#include <vector>

namespace vrkm {

class DenkiModel {
public:
    static constexpr int kSuppliers = 20;
    static constexpr int kBands = 10;
    static constexpr int kSupplierCols = 9;
    static constexpr int kBandCols = 5;
    static constexpr int kNameBytes = 20;      // supplier name in the project's tariff copy
    static constexpr int kBandNameBytes = 10;  // supply-voltage name there
    static constexpr int kKind = 1;            // commercial power
    // Boxes: 0 to 3 the months, 4 and 5 the night hours, 6 and 7 the rates.
    static constexpr int kBoxes = 8;
    static const GridNumberRule& BandRule(int col);  // columns 2 to 5
    static const GridNumberRule& BoxRule(int box);

    // ---- suppliers (column 1 the name, 2 to 9 the hidden values)
    std::string SupplierText(int col, int row) const;
    bool SupplierNamed(int row) const;
    int Selected() const { return selected_; }
    // The user enters supplier cell (col, row): its text becomes the text
    // before editing; the boxes and bands are enabled while it is not blank.
    void EnterSupplier(int col, int row);
    bool DetailsEnabled() const;
    enum class NameEdit { Unchanged, Renamed, Created, Cleared };
    // The user ended the edit of a supplier name. Created: a new supplier,
    // which took the hidden values of the row above. Cleared: the caller
    // deletes the supplier's bands (DeleteBands), then ClearSupplier.
    NameEdit EndSupplierEdit(int row, const std::string& text);
    void ClearSupplier(int row);

    // ---- selection
    // Whether selecting row r first stores the selected supplier's bands.
    bool SelectStores(int r) const { return selected_ >= 1 && selected_ != r; }
    struct Band {
        std::string name;
        bool nameChanged = false;
        GridNumber power, base, rate1, rate2;
    };
    struct Bands {
        std::array<Band, kBands> rows{};
        std::vector<int32_t> keys;  // the powers read
    };
    Bands ReadBands(dao::Database& copy, int s) const;
    // Makes row r the selected supplier with the bands read for it.
    void Select(int r, Bands bands);

    // ---- bands of the selected supplier
    std::string BandText(int col, int row) const;
    bool BandLocked(int col) const { return col == 5 && wholeYear_; }
    void BeginBandEdit(int col, int row);
    void EndBandEdit(int col, int row, const std::string& text);
    // Where a move to (col, row) ends: a locked cell sends it to the name of
    // the next row, rows at or below the first empty one to that row's name.
    // False: refused.
    bool BandMoveTarget(int& col, int& row) const;
    // Why the bands shown cannot be stored (a band's power 0, or not above the
    // band above it): the next sitting would show them in another order. ""
    // when they can; refused before a move to another supplier or the close stores them.
    std::string BandRefusal() const;

    // ---- boxes of the selected supplier
    std::string BoxText(int box) const;
    bool WholeYear() const { return wholeYear_; }
    // "通年" or "夏季".
    const char* SeasonCaption() const { return wholeYear_ ? "通年" : "夏季"; }
    // The box got the focus: its text is remembered and trimmed.
    void FocusBox(int box);
    // The user typed into the box (the text as it stands).
    void SetBoxText(int box, const std::string& text);
    // The box lost the focus: its rule applied, its value written beside the
    // selected supplier's name.
    PeriodBoxLeave LeaveBox(int box);

    // ---- the working copy
    void LoadSuppliers(dao::Database& copy);
    void SaveSuppliers(dao::Database& copy) const;
    // Replaces the loaded bands of the selected supplier by the grid's rows.
    void SaveBands(dao::Database& copy);
    // Deletes every commercial-power band of supplier s.
    static void DeleteBands(dao::Database& copy, int s);

private:
    struct Supplier {
        std::string name;
        bool nameChanged = false;
        std::array<GridNumber, 8> values;  // columns 2 to 9
    };
    Supplier& At(int row);
    const Supplier& At(int row) const;
    Band& BandAt(int row);
    const Band& BandAt(int row) const;
    int FirstEmptyBand() const;
    void WriteBoxes(int first, int last);
    void ShowWholeYear();

    std::array<Supplier, kSuppliers> suppliers_{};
    int selected_ = 0;
    bool wholeYear_ = false;
    std::string textBefore_;
    Bands bands_;
    std::array<std::string, kBoxes> boxes_{};
    std::array<std::string, kBoxes> atFocus_{};
};

}  // namespace vrkm
