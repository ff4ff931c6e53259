#pragma once
// The climate-region editor's grid (30 regions × 11 columns) and the monthly
// grid of its dialog (12 months × 6 columns), without windows: what each cell
// shows, which cell may be entered, what typing and the end of an edit do, and
// the loads and saves of KisyouChiku and KisyouChikuMeisai.
//
// Numbers are held as the stored values; a cell shows them in its column's
// format. Only a cell whose edit the user ended takes the value of its text,
// so opening and closing without a change writes back exactly what was read.
#include "master/base/MasterGridCells.h"
#include "platform/dao.h"

#include <array>
#include <string>
#include <vector>

namespace vrkm {

// The monthly climate values of one region.
class KisyouchikuMeisaiModel {
public:
    static constexpr int kMonths = 12;
    static constexpr int kCols = 6;
    enum Column { MinDB = 1, MaxDB = 2, RH = 3, Season = 4, Kuucyou = 5, Nissyou = 6 };

    KisyouchikuMeisaiModel();

    // The season list ("春季" 1 … "冬季" 4, 6-byte names) and "しない" / "空調する".
    const GridEntries& Seasons() const { return seasons_; }
    static const std::vector<std::string>& KuucyouEntries();
    // Number columns only (1, 2, 3, 6).
    static const GridNumberRule& Rule(int col);
    static bool IsList(int col) { return col == Season || col == Kuucyou; }

    std::string Text(int month, int col) const;
    // The selected entry of a list cell, -1 when none.
    int Selected(int month, int col) const;
    // The stored code of a list cell its list lacks (GridChoice::Kept): a
    // season, or an air-conditioning flag other than 0, 1 and -1 (yes/no's
    // true as earlier releases stored it).
    long KeptCode(int month, int col) const;

    // The user ended the edit of a number cell with this text: the text stays
    // as typed; a value past the column's range is refused, the cell keeps
    // what it held.
    void EndEdit(int month, int col, const std::string& text);
    // The user picked an entry of a list cell.
    void Select(int month, int col, int index);

    // Fills the grid from the region's records; a region without any shows
    // zeros ("0.0", "0"), months without a record of a region that has some
    // show empty cells.
    void Load(dao::Database& copy, int chikuId);
    // Writes the 12 months as the region's records, adding the missing ones,
    // once the user changed a cell: a look writes nothing. Values not
    // changed are written as they were read.
    void Save(dao::Database& copy, int chikuId) const;
    // The same whether or not a cell changed: the months of a region just made.
    void SaveAll(dao::Database& copy, int chikuId) const;
    // The months of a region just made: zeros, no season, air-conditioned.
    void SetNew();

private:
    struct Month {
        std::array<GridNumber, 4> numbers;  // columns 1, 2, 3, 6
        GridChoice season;
        GridChoice kuucyou;  // entry 0 "しない", 1 "空調する"
    };
    static int NumberSlot(int col);
    const Month& At(int month) const;
    Month& At(int month);

    GridEntries seasons_;
    std::array<Month, kMonths> months_{};
    bool edited_ = false;
};

// The climate regions 1 to 30.
class KisyouchikuModel {
public:
    static constexpr int kRows = 30;
    static constexpr int kCols = 11;
    static constexpr int kNameBytes = 12;  // six double-byte characters
    enum Column { ColName = 1, ColCooling = 10, ColHeating = 11 };

    // Number columns only (2 to 9).
    static const GridNumberRule& Rule(int col);
    static bool IsNumber(int col) { return col >= 2 && col <= 9; }
    static bool IsList(int col) { return col == ColCooling || col == ColHeating; }

    const GridEntries& Cooling() const { return cooling_; }
    const GridEntries& Heating() const { return heating_; }
    const GridEntries& List(int col) const { return col == ColCooling ? cooling_ : heating_; }

    std::string Text(int row, int col) const;
    int Selected(int row, int col) const;
    // The stored pattern of a list cell its list lacks (GridChoice::Kept).
    long KeptCode(int row, int col) const;
    std::string Name(int row) const;
    // The first row whose trimmed name is empty (kRows + 1 when all are named).
    int FirstUnnamedRow() const;
    // The cell the active cell goes to when the user moves it to (col, row):
    // the rows from the first unnamed one on can be entered only as that row,
    // at its name.
    void Redirect(int& col, int& row) const;

    enum class NameEdit { Restored, Renamed, Created };
    // The user ended the edit of row's name: a blank name gives the old one
    // back; a first name makes the region (zeros, the first patterns), which
    // the caller then stores at once (AddChiku and the twelve months).
    NameEdit EndNameEdit(int row, const std::string& text);
    // The user ended the edit of a number cell: formatted in the column's
    // format and held at that precision; emptied in a row without a name.
    void EndEdit(int row, int col, const std::string& text);
    void Select(int row, int col, int index);

    // The pattern lists and the regions 1 to 30.
    void Load(dao::Database& copy);
    // Rows 1 to the first unnamed row, each into its record.
    void Save(dao::Database& copy) const;
    // Adds the record of a region just named when it is missing.
    void AddChiku(dao::Database& copy, int row) const;

private:
    struct Row {
        std::string name;
        std::array<GridNumber, 8> numbers;  // columns 2 to 9
        GridChoice cooling, heating;
    };
    const Row& At(int row) const;
    Row& At(int row);
    GridChoice& ListAt(int row, int col);
    const GridChoice& ListAt(int row, int col) const;

    GridEntries cooling_, heating_;
    std::array<Row, kRows> rows_{};
};

}  // namespace vrkm
