#pragma once
// The equipment-kind editor without its window: one row per Buzai record in
// key order, seven columns (name, quantity unit, renewal years, main energy
// and capacity characteristic as lists, installation positions, unit-price
// factor), the end of an edit of each column, and the load and save of table
// Buzai. The rows' keys, names and position sets live in the session, where
// the specification editor reads them.
#include "master/base/MasterGridCells.h"
#include "master/equipment/EquipmentSession.h"

#include <string>
#include <vector>

namespace vrkm {

// The grid names of a position set joined with ","; "" for a set below 1.
// Bits above 0x40 give no name.
std::string GetSecchiIchiName(int secchiIchi);

// The position dialog's set: every tick or untick of a box adds or takes
// away its bit, nothing else changes it.
class SecchiIchiChoice {
public:
    // The boxes of the dialog, top to bottom: 屋外, 屋内, 屋上, 地上階, 地下階, 各階, 各室.
    static constexpr int kBoxes = 7;
    static int Bit(int box) { return 1 << box; }
    // Ticks the boxes of a set, in bit order (bits above 0x40 are dropped).
    void Start(int secchiIchi);
    void Toggle(int box);
    void SetTicked(int box, bool ticked);
    bool Ticked(int box) const;
    int SecchiIchiBit() const { return bits_; }

private:
    int bits_ = 0;
};

class BuzaiModel {
public:
    static constexpr int kCols = 7;
    enum Column {
        ColName = 1,
        ColTani = 2,
        ColNensuu = 3,
        ColEnergy = 4,
        ColTokusei = 5,
        ColSecchi = 6,
        ColKakeritu = 7,
    };
    static constexpr long kNameBytes = 40;
    static constexpr long kTaniBytes = 4;
    static constexpr long kEnergyBytes = 10;    // code from byte 21
    static constexpr long kTokuseiBytes = 40;   // code from byte 51
    static constexpr int kDefaultKakeritu = 100;

    explicit BuzaiModel(EquipmentSession& session) : session_(session) {}

    static bool IsList(int col) { return col == ColEnergy || col == ColTokusei; }
    static bool IsNumber(int col) { return col == ColNensuu || col == ColKakeritu; }
    // Number columns only.
    static const GridNumberRule& Rule(int col);
    // The most a cell of the column takes, in bytes.
    static int MaxEditLen(int col);

    int Rows() const { return int(rows_.size()); }
    const GridEntries& List(int col) const;
    std::string Text(int row, int col) const;
    // The selected entry of a list cell, -1 when none.
    int Selected(int row, int col) const;
    // The stored code of a list cell its list lacks (GridChoice::Kept).
    long KeptCode(int row, int col) const;
    // The code of a list cell as a save writes it: read from the entry's
    // byte position, 0 when no entry is selected.
    int Code(int row, int col) const;

    // The user ended the edit of a text or number cell: a blank name gives
    // the old one back, names and units lose their outer blanks, a blank
    // renewal period becomes 0, a blank factor stays blank (saved as 100).
    void EndEdit(int row, int col, const std::string& text);
    // The user chose an entry of a list cell.
    void Select(int row, int col, int index);
    // The position dialog was confirmed with this set.
    void SetSecchiIchi(int row, int secchiIchi);

    // The two lists, then every kind; the session gets the kinds.
    void Load(dao::Database& copy);
    // Every row into its record; a row whose record is gone is skipped.
    void Save(dao::Database& copy) const;

private:
    struct Row {
        std::string name, tani;
        GridNumber nensuu, kakeritu;
        GridChoice energy, tokusei;
    };
    Row& At(int row);
    const Row& At(int row) const;
    const GridChoice& ChoiceAt(int row, int col) const;

    EquipmentSession& session_;
    GridEntries energies_, tokusei_;
    std::vector<Row> rows_;
};

}  // namespace vrkm
