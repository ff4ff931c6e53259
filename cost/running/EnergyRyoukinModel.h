#pragma once
// The tariff dialog as plain C++: the project's tariff set "ENERGYRY.WK$"
// shown as texts (boxes and grid cells), the rules that keep those texts
// well-formed while the user types, and the save that writes them back in
// the tariff order. The window only shows the texts and hands actions over.
#include "core/TariffChoices.h"
#include "core/TariffPeriods.h"
#include "core/records/SettingsRecords.h"
#include "platform/KeyCodes.h"

#include <array>
#include <string>
#include <vector>

struct EnergyRyoImages;

// One of the dialog's grids: rows of texts, a column format per column
// (empty: a text column) and the key column 0 that decides whether a row is
// in use. The water volume grid has a number as its key.
struct TariffGrid {
    TariffGrid(int rows, std::vector<std::string> formats);
    int Rows() const { return int(cells.size()); }
    int Cols() const { return int(formats.size()); }
    const std::string& Cell(int row, int col) const;

    std::vector<std::vector<std::string>> cells;  // [row][col], both from 0
    std::vector<std::string> formats;             // "#,##0", "#,##0.00" or "" (text)
    std::vector<bool> locked;                     // per column
    std::vector<double> maxima;                   // a number column's largest value
    std::vector<int> maxBytes;                    // the most a cell takes, in Shift-JIS bytes
    std::vector<bool> prices;                     // a price column: an emptied cell stays blank
};

class EnergyRyoukinModel {
public:
    enum Energy { Denki = 0, Gas = 1, Abura = 2, Mizu = 3 };
    static constexpr const char* kOff = "(未設定)";

    EnergyRyoukinModel();

    // Fills everything from the tariff set; a set that cannot be read gives
    // VrkError with the path & " にアクセスできません。".
    void Load();
    // OK: writes the pages not marked off; true when some byte changed, and
    // then the running-cost stage flag of the project header is set to "0".
    // What every run could not price is refused first (VrkError in the
    // dialog's words with the step, nothing written): a discount rate that
    // is no share, electricity without a contract, a chosen oil or water
    // base charge cleared, the gas kinds chosen without bands in a period
    // the supplier's months fall in, water without a volume band.
    bool WriteEnergyRyoukin();
    // The tariff set's bytes as OK would write them now; nothing is written
    // and the dialog's state is left as it is.
    std::string BytesAsOk() const;

    // The project's choices as the running-cost window shows them, which OK
    // keeps priceable: its gas kinds by plan and system, its oil and water
    // base charge by place (1-); the energies some system is charged for.
    void SetChoices(const TariffChoices& choices) { choices_ = choices; }
    // After OK: the place an oil (Abura) or water base charge (Mizu) row at
    // `place` (1-) before it now holds, the rows with gaps closed up; 0 for
    // none. Unchanged where the page was not saved.
    int PlaceAfterOk(Energy e, int place) const;

    // A tab removed for good: kinds 2 to 4 only.
    void EnergyTabVisible(int kind, bool visible);
    bool IsOff(Energy e) const { return off_[e]; }

    // A cell typed or pasted: the key-cell and cell rules. A price cell
    // emptied stays blank, never 0 (saved blank, refused by the run by name);
    // a new row's prices start at 0.
    void SetCell(TariffGrid& grid, int row, int col, const std::string& text);
    // The leave-cell guard: the column the cursor may go to in that row.
    static int EnterColumn(const TariffGrid& grid, int row, int col);
    // The key filter of a cell (col from 0) being edited: a text column takes
    // any key; a number column digits up to its maximum, one "." where the
    // column shows decimals, Backspace and Escape. A refused key becomes 0.
    static void CellKeyPress(const TariffGrid& grid, int col, const TextEditState& edit, int& key);
    // The key filters of the boxes: months up to 12, hours up to 24, rates
    // "#.###" up to 1 (a share, whatever the format would hold).
    enum class Box { Month, Hour, Rate };
    static void BoxKeyPress(Box box, const TextEditState& edit, int& key);
    static int BoxMaxBytes(Box box) { return box == Box::Rate ? 5 : 2; }
    // A month box typed (k 0-3, typed its text now, atFocus the text on
    // entry): the other period follows at once, as it will be written
    // (core/TariffPeriods.h TypePeriodBox); the row typed is left as it is.
    void TypeDenkiKikan(int k, const std::string& typed, const std::string& atFocus);
    void TypeGasKikan(int k, const std::string& typed, const std::string& atFocus);
    // The month boxes left; rowLeft false: the focus went on to the other
    // box of the same row, which the user is about to type.
    void LeaveDenkiKikan(int k, const std::string& atFocus, bool rowLeft = true);
    void LeaveGasKikan(int k, const std::string& atFocus, bool rowLeft = true);
    // A rate box left: its value in "0.000".
    void LeaveRitu(int k);

    // Gas kinds and periods.
    void ChooseGasKind(int kind);
    void ChooseGasPeriod(int period);
    void ShowGasRyoukin(int kind, int period);
    void StoreGasRyoukin(int kind, int period);
    int GasKindCount() const { return int(gasKinds.size()); }
    int CurrentGasKind() const { return currentGasKeiyaku_; }
    int CurrentGasPeriod() const { return currentGasKikan_; }
    // The slice (kind, period) as it would be saved.
    const std::array<GasRyoukinRecord, 10>& GasSlice(int kind, int period) const;

    // Page texts.
    std::string denkiGaisya, gasGaisya, gasChiku;
    PeriodBoxes denkiKikan, gasKikan;
    std::array<std::string, 2> yakanJikan, yakanRitu;
    TariffGrid denkiGrid, gasGrid, aburaGrid, mizuKihonGrid, mizuJyuuryouGrid;
    std::vector<std::string> gasKinds;
    std::vector<std::string> gasTekiyouJyouken;
    int gasTani = -1;  // the unit list's position (0 "m3/月" .. 2), -1 none
    int keptGasTani = 0;  // with none: the stored unit the list lacks, kept until a pick

private:
    // The records OK writes, built from the pages; and their writing.
    void BuildImages(EnergyRyoImages& im);
    bool WriteImages(const EnergyRyoImages& im);
    // The state the periods make: whole-year locks the other season's
    // charges (kept out of sight until two periods come back) and shows the
    // gas grid's whole-year brackets. loading: the tariff set as read, a
    // whole year shown as 1 to 12.
    void ApplyDenkiState(bool loading);
    void ApplyGasState(bool loading);
    void FillGrid(TariffGrid& grid, int row, const std::vector<std::string>& texts);

    // Refuses (VrkError) bands the user changed out of the order of their
    // bounds (a bound 0, or not above the band above it), naming the band.
    void RefuseBandOrder() const;
    // Refuses (VrkError) what the run could not price of the images about to be written.
    void RefuseUnpriceable(const std::string& bytes) const;
    // Refuses a price left blank in a row the choices charge: each plan's
    // contract in the seasons the supplier's months fall in, every band of
    // a gas kind chosen in the periods its months fall in, the oil and the
    // water base charge chosen and the water's volume bands.
    void RefuseChargedBlank(const std::string& bytes, const TariffChoices& c) const;

    std::array<bool, 4> off_{};
    TariffChoices choices_;
    std::array<int, 3> aburaMoved_{1, 2, 3};
    std::array<int, 15> mizuMoved_{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    int currentGasKeiyaku_ = -1;
    int currentGasKikan_ = 0;
    std::vector<std::array<int, 2>> gasTaniID_;
    std::vector<std::array<std::array<GasRyoukinRecord, 10>, 2>> gasData_;
    std::vector<std::array<std::array<GasRyoukinRecord, 10>, 2>> gasLoaded_;  // as the load read them
    // What the load (or the last gas slice shown) put in the boxes and cells.
    std::array<std::string, 4> denkiKikanShown_, gasKikanShown_;
    std::vector<std::string> denkiTakiKept_;  // the other season's charges while whole-year hides them
    std::vector<TariffGrid> loaded_;  // electricity, oil, water base, water volume
    std::vector<std::vector<std::string>> gasShown_;
};
