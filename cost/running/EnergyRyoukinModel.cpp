/*
 * Turns the tariff set's electricity, gas, oil and water charges into grids of text a user can
 * edit, and turns the edited text back into records. Load reads the whole set, fills the grids and
 * keeps snapshots of what it showed; later edits are compared with those snapshots so that
 * untouched figures keep their stored bytes. WriteEnergyRyoukin rebuilds the records from the
 * grids, lets two groups of checks refuse by throwing, and only then opens the file for writing.
 * The off_ flags are shared by all of this: an energy that is off is not written back. Gas differs
 * from the rest, because one grid shows a single kind and period at a time and the others wait in
 * gasData_.
 */
#include "cost/running/EnergyRyoukinModel.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/MasterRanges.h"
#include "core/TariffBands.h"
#include "core/modFileBukken.h"
#include "core/modUtilitiesSettings.h"
#include "cost/running/TariffCopy.h"
#include "cost/running/TariffLists.h"
#include "cost/running/TariffOrder.h"

#include <cstring>
#include <map>
#include <utility>

namespace R = EnergyRyoRecords;

namespace {

// Formats for display only. StoreNumber is given plain "0" or "0.00" instead, so the thousands
// separators a grid shows do not reach the file.
constexpr const char* kInt = "#,##0";
constexpr const char* kDec = "#,##0.00";

std::string Shown(double value, const std::string& format) { return FormatNumber(value, format); }

// A cell's text as the field stores it: rounded to the stored decimals,
// right-aligned; an empty cell gives a blank field.
// A cell still showing what the load put there keeps the field's bytes, so
// a value with more decimals than the column shows is not cut by an OK.
template <std::size_t N>
void StoreNumber(Field<N>& field, const std::string& cell, const std::string& shown, const char* format,
                 bool left = false)
{
    // An empty cell goes on to be cleared even if it was empty when shown. This blanks the figures
    // of rows the load did not show, such as those after the first record without a name.
    if (cell == shown && !cell.empty()) return;
    if (Trim(cell).empty()) return field.Clear();
    const std::string text = FormatNumber(TariffNumber(cell), format);
    // The length is tested after formatting, so a figure of seven digits for a field of six bytes
    // is refused instead of being cut. The images are built before the file is opened for writing,
    // so this throw leaves the file as it was.
    if (text.size() > N) throw VrkError(std::string(RuntimeError::Overflow) + "\n" + cell);
    left ? field.SetText(text) : field.SetRightText(text);
}

template <std::size_t N>
std::string Loaded(const Field<N>& field) { return Trim(field.Text()); }

}  // namespace

// The records of the tariff set, read whole before anything is written.
struct EnergyRyoImages {
    // The arrays follow the record groups of the file, and index i of an array is record First + i
    // of its group. Records are read one by one from the file but written back only for the
    // energies that are on.
    DenkiGaisyaRecord denki;
    std::array<DenkiKeiyakuRecord, R::DenkiKeiyakuCount> keiyaku;
    GasGaisyaRecord gas;
    std::array<GasKeiyakuRecord, R::GasKeiyakuCount> gasKeiyaku;
    // Ten kinds of two periods of ten bands each, stored flat: the index is 20 × kind + 10 ×
    // period + band, all counted from 0.
    std::array<GasRyoukinRecord, 200> gasRyoukin;
    std::array<AburaRyoukinRecord, R::AburaCount> abura;
    std::array<MizuKihonRecord, R::MizuKihonCount> mizuKihon;
    std::array<MizuJyuuryouRecord, R::MizuJyuuryouCount> mizuJyuuryou;

    // A failure partway throws a VrkError and leaves the images half filled. Both callers turn it
    // into the no-access message and give the images up.
    void Read()
    {
        WorkFileHandle f(EnergyRyoPath(), true, 100);
        GetEnergyRyoRec1(f, R::DenkiGaisya, denki);
        for (int i = 0; i < R::DenkiKeiyakuCount; ++i) GetEnergyRyoRec2(f, R::DenkiKeiyakuFirst + i, keiyaku[size_t(i)]);
        GetEnergyRyoRec3(f, R::GasGaisya, gas);
        for (int i = 0; i < R::GasKeiyakuCount; ++i) GetEnergyRyoRec4(f, R::GasKeiyakuFirst + i, gasKeiyaku[size_t(i)]);
        for (int i = 0; i < 200; ++i) GetEnergyRyoRec5(f, R::GasRyoukinFirst + i, gasRyoukin[size_t(i)]);
        for (int i = 0; i < R::AburaCount; ++i) GetEnergyRyoRec6(f, R::AburaFirst + i, abura[size_t(i)]);
        for (int i = 0; i < R::MizuKihonCount; ++i) GetEnergyRyoRec7(f, R::MizuKihonFirst + i, mizuKihon[size_t(i)]);
        for (int i = 0; i < R::MizuJyuuryouCount; ++i)
            GetEnergyRyoRec8(f, R::MizuJyuuryouFirst + i, mizuJyuuryou[size_t(i)]);
    }

    // The tariff set as these records make it, every record in its place.
    std::string Bytes() const
    {
        // Starts as spaces, so a record number that belongs to none of the groups reads as a blank
        // record.
        std::string bytes(std::size_t(R::MizuJyuuryouFirst + R::MizuJyuuryouCount - 1) * 100, ' ');
        const auto put = [&bytes](int n, const auto& record) {
            // Record n starts at byte (n - 1) × 100, so record 2 starts at byte 100. The copy
            // takes 100 bytes whatever the type, so every record type passed here must be a plain
            // block of that size.
            std::memcpy(bytes.data() + std::size_t(n - 1) * 100, &record, 100);
        };
        const auto putAll = [&put](int first, const auto& records) {
            for (std::size_t i = 0; i < records.size(); ++i) put(first + int(i), records[i]);
        };
        put(R::DenkiGaisya, denki);
        putAll(R::DenkiKeiyakuFirst, keiyaku);
        put(R::GasGaisya, gas);
        putAll(R::GasKeiyakuFirst, gasKeiyaku);
        putAll(R::GasRyoukinFirst, gasRyoukin);
        putAll(R::AburaFirst, abura);
        putAll(R::MizuKihonFirst, mizuKihon);
        putAll(R::MizuJyuuryouFirst, mizuJyuuryou);
        return bytes;
    }
};

namespace {

using Images = EnergyRyoImages;

// Replaces whatever the file access reported by one message that names the tariff file, so the
// caller sees the same words for reading and writing.
[[noreturn]] void NoAccess()
{
    throw VrkError(EnergyRyoPath() + " にアクセスできません。");
}

}  // namespace

// Members are initialised in the order the class declares them, not in the order of this list.
// cells must be declared before formats, because f has no elements left once it is moved, and
// formats before the four vectors that take its size.
TariffGrid::TariffGrid(int rows, std::vector<std::string> f)
    : cells(size_t(rows), std::vector<std::string>(f.size())),
      formats(std::move(f)),
      locked(formats.size(), false),
      maxima(formats.size(), 0),
      maxBytes(formats.size(), 0),
      prices(formats.size(), false)
{
}

// The reference points into the grid, so it lasts only until the rows are replaced; an edit of the
// cell shows through it.
const std::string& TariffGrid::Cell(int row, int col) const
{
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) throw VrkError(RuntimeError::OutOfRange);
    return cells[size_t(row)][size_t(col)];
}

// A column with an empty format holds text and the others hold numbers. loaded_ has four places in
// a fixed order, 0 electricity, 1 oil, 2 water base charge, 3 water by volume, and the checks and
// BuildImages use these indexes. Gas is kept apart in gasLoaded_ and gasShown_.
EnergyRyoukinModel::EnergyRyoukinModel()
    : denkiGrid(10, {"", kInt, kInt, kDec, kDec}),
      gasGrid(10, {"", kInt, kInt, kInt, kDec}),
      aburaGrid(3, {"", kInt, kInt}),
      mizuKihonGrid(15, {"", kInt, kInt}),
      mizuJyuuryouGrid(15, {kInt, kInt, kInt}),
      loaded_{denkiGrid, aburaGrid, mizuKihonGrid, mizuJyuuryouGrid}
{
    // Each cell takes what its field holds: names their field's bytes,
    // numbers their largest value with the separators it is shown with.
    denkiGrid.maxima = {0, 99999999, 999999, 9999.99, 9999.99};
    // Worked for these columns: 99,999,999 takes 10 bytes, 999,999 takes 7 and 9,999.99 takes 8.
    denkiGrid.maxBytes = {10, 10, 7, 8, 8};
    gasGrid.maxima = {0, 99999999, 999999, 999999, 9999.99};
    gasGrid.maxBytes = {10, 10, 7, 7, 7};
    aburaGrid.maxima = {0, 999999, 999999};
    aburaGrid.maxBytes = {22, 10, 7};
    mizuKihonGrid.maxima = {0, 999999, 999999};
    mizuKihonGrid.maxBytes = {22, 7, 7};
    mizuJyuuryouGrid.maxima = {999999, 999999, 999999};
    mizuJyuuryouGrid.maxBytes = {7, 7, 7};
    // Marks the columns where blank means that no price is given. The second column of the
    // electricity, gas and oil grids is not marked, so a blank bound or calorific value shows as
    // 0; left alone it still equals its snapshot, and the field stays blank in the file.
    denkiGrid.prices = {false, false, true, true, true};
    gasGrid.prices = {false, false, true, true, true};
    aburaGrid.prices = {false, false, true};
    mizuKihonGrid.prices = {false, true, true};
    mizuJyuuryouGrid.prices = {false, true, true};
    loaded_ = {denkiGrid, aburaGrid, mizuKihonGrid, mizuJyuuryouGrid};
}

// Expects a valid row and no more texts than the grid has columns; neither is checked here.
void EnergyRyoukinModel::FillGrid(TariffGrid& grid, int row, const std::vector<std::string>& texts)
{
    for (std::size_t c = 0; c < texts.size(); ++c) {
        const std::string& f = grid.formats[c];
        // A blank price shows blank, as it is stored.
        const bool blank = grid.prices[c] && Trim(texts[c]).empty();
        // Text columns, locked columns and blank prices take the text as it is, and other cells
        // are reformatted, so a stored 1234567 shows as 1,234,567.
        grid.cells[size_t(row)][c] = f.empty() || grid.locked[c] || blank ? texts[c] : Shown(TariffNumber(texts[c]), f);
    }
}

// Meant for one call on a new model: the gas kinds are appended, so a second call would list them
// twice. EnergyTabVisible has to be called before it, as gas, oil and water are skipped here when
// their flag is already set.
void EnergyRyoukinModel::Load()
{
    Images im;
    try {
        im.Read();
    } catch (const VrkError&) {
        NoAccess();
    }
    // Electricity.
    if (im.denki.DenkiGaisyaName.IsBlank()) {
        // Without a supplier name the electricity is switched off as a whole: its grid stays
        // empty, its checks are skipped and its records are not written.
        denkiGaisya = kOff;
        off_[Denki] = true;
    } else {
        denkiGaisya = Loaded(im.denki.DenkiGaisyaName);
        denkiKikan.text = {Loaded(im.denki.Kikan11), Loaded(im.denki.Kikan12), Loaded(im.denki.Kikan21),
                           Loaded(im.denki.Kikan22)};
        // Taken before ApplyDenkiState may replace the months by 1 and 12. If the file holds 4 to
        // 3 with no second period, the box shows 1 to 12, which differs from this snapshot, so OK
        // stores 1 and 12. A snapshot taken later would look unchanged and leave 4 and 3 in the
        // file.
        denkiKikanShown_ = denkiKikan.text;
        yakanJikan = {Loaded(im.denki.YakanWaribikiJikan1), Loaded(im.denki.YakanWaribikiJikan2)};
        yakanRitu = {Loaded(im.denki.YakanWaribikiRitu1), Loaded(im.denki.YakanWaribikiRitu2)};
        for (int i = 0; i < R::DenkiKeiyakuCount; ++i) {
            const auto& r = im.keiyaku[size_t(i)];
            // The list ends at its first blank name. Records behind a gap are not shown, and OK
            // stores them blank.
            if (r.DenkiKeiyakuName.IsBlank()) break;
            FillGrid(denkiGrid, i,
                     {Loaded(r.DenkiKeiyakuName), Loaded(r.TekiyouKeiyakuDenryoku), Loaded(r.KihonRyoukin),
                      Loaded(r.DenkiRyoukin1), Loaded(r.DenkiRyoukin2)});
        }
        // Has to follow the filling of the rows, because it moves the second-season prices out of
        // the grid, and come before loaded_ is taken, so that this move does not count as an edit.
        ApplyDenkiState(true);
    }
    // Gas.
    if (!off_[Gas]) {
        gasGaisya = im.gas.GasGaisyaName.IsBlank() ? kOff : Loaded(im.gas.GasGaisyaName);
        // Gas is off when the district is blank, even if a supplier name is stored and shown.
        if (im.gas.GasChiku.IsBlank()) {
            gasChiku = kOff;
            off_[Gas] = true;
        } else {
            gasChiku = Loaded(im.gas.GasChiku) + " MJ/h";
            gasKikan.text = {Loaded(im.gas.Kikan11), Loaded(im.gas.Kikan12), Loaded(im.gas.Kikan21),
                             Loaded(im.gas.Kikan22)};
            gasKikanShown_ = gasKikan.text;
            for (int k = 0; k < R::GasKeiyakuCount; ++k) {
                const auto& r = im.gasKeiyaku[size_t(k)];
                if (r.GasKeiyakuName.IsBlank()) break;
                gasKinds.push_back(Loaded(r.GasKeiyakuName));
                gasTaniID_.push_back({r.ShiyouryouTaniID1.Int(), r.ShiyouryouTaniID2.Int()});
                gasTekiyouJyouken.push_back(RTrim(r.TekiyouJyouken.Text()));
                // gasKinds, gasTaniID_, gasTekiyouJyouken and gasData_ grow together, one entry
                // for each kind, so a kind's index is valid in all four.
                auto& slices = gasData_.emplace_back();
                // Kind 2, period 1, band 3 comes from 20 × 2 + 10 + 3 = 53 in the flat array.
                for (int p = 0; p < 2; ++p)
                    for (int b = 0; b < 10; ++b)
                        slices[size_t(p)][size_t(b)] = im.gasRyoukin[size_t(20 * k + 10 * p + b)];
            }
            // Needs the lists complete, since it checks the kind against their count and then
            // fills the grid from gasData_.
            if (!gasKinds.empty()) ChooseGasKind(0);
            ApplyGasState(true);
        }
    }
    // Oil.
    if (!off_[Abura]) {
        for (int i = 0; i < R::AburaCount; ++i) {
            const auto& r = im.abura[size_t(i)];
            if (r.AburaName.IsBlank()) break;
            FillGrid(aburaGrid, i, {Loaded(r.AburaName), Loaded(r.Hatuneturyou), Loaded(r.Tanka)});
        }
    }
    // Water.
    if (!off_[Mizu]) {
        for (int i = 0; i < R::MizuKihonCount; ++i) {
            const auto& r = im.mizuKihon[size_t(i)];
            if (r.KihonRyoukinName.IsBlank()) break;
            FillGrid(mizuKihonGrid, i,
                     {Loaded(r.KihonRyoukinName), Loaded(r.KihonRyoukin[0]), Loaded(r.KihonRyoukin[1])});
        }
        for (int i = 0; i < R::MizuJyuuryouCount; ++i) {
            const auto& r = im.mizuJyuuryou[size_t(i)];
            // A bound of 0 marks an unused bracket. It is skipped without ending the list, so grid
            // row i stays matched to record i, which BuildImages relies on.
            if (r.ShiyouryouKukaku.Value() == 0) continue;
            FillGrid(mizuJyuuryouGrid, i,
                     {Loaded(r.ShiyouryouKukaku), Loaded(r.JyuuryouRyoukin[0]), Loaded(r.JyuuryouRyoukin[1])});
        }
    }
    // Taken last, after formatting and the whole-year handling, so that a model nobody has edited
    // compares equal to its snapshots.
    loaded_ = {denkiGrid, aburaGrid, mizuKihonGrid, mizuJyuuryouGrid};
    gasLoaded_ = gasData_;
}

// Can only switch an energy off: kinds 2 to 4 set off_[1] to off_[3], while kind 1 and a visible
// tab change nothing. Called before Load, it also keeps that energy from being loaded.
void EnergyRyoukinModel::EnergyTabVisible(int kind, bool visible)
{
    if (visible || kind < 2 || kind > 4) return;
    off_[size_t(kind - 1)] = true;
}

// Column 0 is the key that decides whether the row exists; the other columns hold numbers. Text
// for a locked column is dropped without an error.
void EnergyRyoukinModel::SetCell(TariffGrid& grid, int row, int col, const std::string& text)
{
    if (row < 0 || row >= grid.Rows() || col < 0 || col >= grid.Cols()) throw VrkError(RuntimeError::OutOfRange);
    auto& cells = grid.cells[size_t(row)];
    if (grid.locked[size_t(col)]) return;
    // An emptied price is no price: shown and saved blank, never as 0.
    const auto rule = [&grid](const std::string& cell, std::size_t c) {
        return grid.prices[c] && Trim(cell).empty() ? std::string() : Shown(TariffNumber(cell), grid.formats[c]);
    };
    if (col != 0) {
        cells[size_t(col)] = rule(text, size_t(col));
        return;
    }
    const bool numberKey = !grid.formats[0].empty();
    const auto inUse = [numberKey](const std::string& key) {
        return numberKey ? TariffNumber(key) != 0 : !Trim(key).empty();
    };
    // Emptying the key, or setting a numeric key to 0, deletes the row: its other cells are
    // cleared with it, so no figures stay behind without an owner.
    if (!inUse(text)) {
        for (auto& c : cells) c.clear();
        return;
    }
    // Must be read before the key is overwritten. A row that just came into use gets zeros, in the
    // electricity grid 0, 0, 0.00 and 0.00 if no column is locked, while renaming a row in use
    // leaves its blank prices blank.
    const bool newRow = !inUse(cells[0]);
    cells[0] = numberKey ? Shown(TariffNumber(text), grid.formats[0]) : text;
    for (std::size_t c = 1; c < cells.size(); ++c)
        if (!grid.locked[c]) cells[c] = newRow ? Shown(TariffNumber(cells[c]), grid.formats[c]) : rule(cells[c], c);
}

// Sends the cursor to the key column when the row has no key yet, so that figures are not entered
// into a row that does not exist. Column 0 and negative columns come back unchanged.
int EnergyRyoukinModel::EnterColumn(const TariffGrid& grid, int row, int col)
{
    if (col < 1) return col;
    const std::string& key = grid.Cell(row, 0);
    const bool numberKey = !grid.formats[0].empty();
    const bool used = numberKey ? TariffNumber(key) != 0 : !RTrim(key).empty();
    return used ? col : 0;
}

// Text columns take any key here; numeric ones are held to the column's format and largest value.
void EnergyRyoukinModel::CellKeyPress(const TariffGrid& grid, int col, const TextEditState& edit, int& key)
{
    if (col < 0 || col >= grid.Cols()) throw VrkError(RuntimeError::OutOfRange);
    const std::string& format = grid.formats[size_t(col)];
    if (format.empty()) return;
    NumericKeyPress(edit, key, format, grid.maxima[size_t(col)], 0);
}

// These limits act on typing only. A rate that came from the file is not covered by them, which is
// why RefuseUnpriceable tests the range again before writing.
void EnergyRyoukinModel::BoxKeyPress(Box box, const TextEditState& edit, int& key)
{
    switch (box) {
    case Box::Month: return NumericKeyPress(edit, key, "##", 12, 0);
    case Box::Hour: return NumericKeyPress(edit, key, "##", 24, 0);
    case Box::Rate: return NumericKeyPress(edit, key, "#.###", kHighestShare, 0);
    }
}

// Brings the second-season price column into line with the period. While loading, the whole-year
// flag is worked out from the months; afterwards the flag is taken as the period boxes left it.
void EnergyRyoukinModel::ApplyDenkiState(bool loading)
{
    if (loading) {
        // As the tariff set holds it: whole-year where the second period has no
        // first month or starts with the first, shown as 1 to 12.
        const bool whole = IsWholeYear(int(TariffNumber(denkiKikan.text[0])), int(TariffNumber(denkiKikan.text[1]))) ||
                           TariffNumber(denkiKikan.text[2]) == 0 ||
                           TariffNumber(denkiKikan.text[2]) == TariffNumber(denkiKikan.text[0]);
        denkiKikan.wholeYear = whole;
        if (whole) denkiKikan.text = {"1", "12", "", ""};
    }
    const bool whole = denkiKikan.wholeYear;
    // Work is done only when the state changes. Without this test a second call in whole-year
    // state would save the emptied cells over the prices being kept.
    const bool wasLocked = denkiGrid.locked[4];
    denkiTakiKept_.resize(denkiGrid.cells.size());
    if (whole && !wasLocked) {
        // The other season's charges go out of sight, kept for a return to two periods.
        denkiGrid.locked[4] = true;
        for (std::size_t i = 0; i < denkiGrid.cells.size(); ++i) {
            denkiTakiKept_[i] = denkiGrid.cells[i][4];
            denkiGrid.cells[i][4].clear();
        }
    } else if (!whole && wasLocked) {
        denkiGrid.locked[4] = false;
        for (std::size_t i = 0; i < denkiGrid.cells.size(); ++i) {
            auto& row = denkiGrid.cells[i];
            // A row without a contract name stays empty; a 0.00 here would put a price into an
            // unused row.
            if (Trim(row[0]).empty()) continue;
            // A row with nothing kept, such as a contract added on an empty row during the
            // whole-year state, comes back as 0.00.
            row[4] = denkiTakiKept_[i].empty() ? "0.00" : denkiTakiKept_[i];
        }
    }
}

// Unlike electricity, no column is locked: a whole-year tariff only keeps the grid on the first
// period. The bands of the second period stay in gasData_ and are still written by OK.
void EnergyRyoukinModel::ApplyGasState(bool loading)
{
    if (loading) {
        const bool whole = TariffNumber(gasKikan.text[2]) == 0 ||
                           TariffNumber(gasKikan.text[2]) == TariffNumber(gasKikan.text[0]);
        gasKikan.wholeYear = whole;
        if (whole) gasKikan.text = {"1", "12", "", ""};
    }
    // ChooseGasPeriod stores the grid into the second period before it leaves it, so edits made
    // there are not lost.
    if (gasKikan.wholeYear && currentGasKikan_ == 1) ChooseGasPeriod(0);
}

// The state is applied after each typed change, so the second-season column is locked or given
// back as soon as the whole-year flag turns.
void EnergyRyoukinModel::TypeDenkiKikan(int k, const std::string& typed, const std::string& atFocus)
{
    TypePeriodBox(denkiKikan, k, typed, atFocus);
    ApplyDenkiState(false);
}

void EnergyRyoukinModel::TypeGasKikan(int k, const std::string& typed, const std::string& atFocus)
{
    TypePeriodBox(gasKikan, k, typed, atFocus);
    ApplyGasState(false);
}

void EnergyRyoukinModel::LeaveDenkiKikan(int k, const std::string& atFocus, bool rowLeft)
{
    SettlePeriodBox(denkiKikan, k, atFocus, rowLeft);
    ApplyDenkiState(false);
}

void EnergyRyoukinModel::LeaveGasKikan(int k, const std::string& atFocus, bool rowLeft)
{
    SettlePeriodBox(gasKikan, k, atFocus, rowLeft);
    ApplyGasState(false);
}

// Brings the rate to three decimals: 0.25 becomes 0.250 and 0.2564 becomes 0.256. An empty box
// becomes 0.000 when it is left.
void EnergyRyoukinModel::LeaveRitu(int k)
{
    if (k < 0 || k > 1) throw VrkError(RuntimeError::OutOfRange);
    yakanRitu[size_t(k)] = FormatNumber(TariffNumber(yakanRitu[size_t(k)]), "0.000");
}

// The range check also serves StoreGasRyoukin and ChooseGasKind, which call this and ignore the
// result.
const std::array<GasRyoukinRecord, 10>& EnergyRyoukinModel::GasSlice(int kind, int period) const
{
    if (kind < 0 || kind >= GasKindCount() || period < 0 || period > 1) throw VrkError(RuntimeError::OutOfRange);
    return gasData_[size_t(kind)][size_t(period)];
}

// Replaces the whole grid, so edits in it must have been stored first, as ChooseGasKind and
// ChooseGasPeriod do.
void EnergyRyoukinModel::ShowGasRyoukin(int kind, int period)
{
    const auto& slice = GasSlice(kind, period);
    const int tani = gasTaniID_[size_t(kind)][size_t(period)];
    // Units 1 to 3 become list positions 0 to 2. Another number selects nothing and is kept aside:
    // 2 gives position 1, while 7 gives -1 with 7 in keptGasTani.
    gasTani = tani >= 1 && tani <= 3 ? tani - 1 : -1;
    keptGasTani = gasTani < 0 ? tani : 0;
    for (auto& row : gasGrid.cells)
        for (auto& c : row) c.clear();
    for (int b = 0; b < 10; ++b) {
        const auto& r = slice[size_t(b)];
        const std::string name = Loaded(r.KubunName);
        // A band without a name leaves its row empty but does not end the list, so row b stays
        // matched to band b of the slice.
        if (name.empty()) continue;
        FillGrid(gasGrid, b,
                 {name, Loaded(r.ShiyouryouKukaku), Loaded(r.TeigakuKihonRyoukin), Loaded(r.RyuuryouKihonRyoukin),
                  Loaded(r.JyuuryouRyoukin)});
    }
    // The snapshot belongs to the kind and period now in the grid; StoreGasRyoukin compares with
    // it to leave unedited figures alone.
    gasShown_ = gasGrid.cells;
}

// Must be given the kind and period the grid is showing. With others, the cells and their snapshot
// would be written over the bands of a different slice.
void EnergyRyoukinModel::StoreGasRyoukin(int kind, int period)
{
    GasSlice(kind, period);
    // With no unit selected the stored number stays, so a unit outside 1 to 3 survives an OK.
    if (gasTani >= 0) gasTaniID_[size_t(kind)][size_t(period)] = gasTani + 1;
    auto& slice = gasData_[size_t(kind)][size_t(period)];
    for (int b = 0; b < 10; ++b) {
        const auto& cells = gasGrid.cells[size_t(b)];
        const auto& shown = gasShown_[size_t(b)];
        auto& r = slice[size_t(b)];
        r.KubunName.SetText(RTrim(cells[0]));
        StoreNumber(r.ShiyouryouKukaku, cells[1], shown[1], "0");
        StoreNumber(r.TeigakuKihonRyoukin, cells[2], shown[2], "0");
        StoreNumber(r.RyuuryouKihonRyoukin, cells[3], shown[3], "0");
        StoreNumber(r.JyuuryouRyoukin, cells[4], shown[4], "0.00");
    }
}

// Checks the new kind before touching anything, then stores the grid under the old kind, and only
// then switches. If storing throws because a figure is too wide, the old kind stays current and
// the grid keeps its text. A negative current kind means nothing has been shown yet, so nothing is
// stored.
void EnergyRyoukinModel::ChooseGasKind(int kind)
{
    if (kind == currentGasKeiyaku_) return;
    GasSlice(kind, 0);
    if (currentGasKeiyaku_ >= 0) StoreGasRyoukin(currentGasKeiyaku_, currentGasKikan_);
    currentGasKeiyaku_ = kind;
    ShowGasRyoukin(kind, currentGasKikan_);
}

// Follows the same order as ChooseGasKind. The period can be changed while no gas kind is chosen;
// then only the number changes and the grid is left alone.
void EnergyRyoukinModel::ChooseGasPeriod(int period)
{
    if (period < 0 || period > 1) throw VrkError(RuntimeError::OutOfRange);
    if (period == currentGasKikan_) return;
    if (currentGasKeiyaku_ >= 0) StoreGasRyoukin(currentGasKeiyaku_, currentGasKikan_);
    currentGasKikan_ = period;
    if (currentGasKeiyaku_ >= 0) ShowGasRyoukin(currentGasKeiyaku_, period);
}

// Meaningful only after BuildImages has filled the tables. Places count from 1, and 0 means that
// the row is gone, the place is out of range, or the energy is one whose moves are not tracked
// here.
int EnergyRyoukinModel::PlaceAfterOk(Energy e, int place) const
{
    if (e == Abura && place >= 1 && place <= R::AburaCount) return aburaMoved_[size_t(place - 1)];
    if (e == Mizu && place >= 1 && place <= R::MizuKihonCount) return mizuMoved_[size_t(place - 1)];
    return 0;
}

namespace {

// How a refusal of OK ends: the two ways out the dialog offers.
constexpr const char* kMendAndOk = "入力してから「OK」を押すか、「キャンセル」で変更を取り消してください。";

[[noreturn]] void RefuseOk(const std::string& words)
{
    throw VrkError(words);
}

// Record n of the set about to be written.
template <class Record>
Record RecordOfSet(const std::string& bytes, int n)
{
    Record r;
    ClearRecord(r);
    const std::size_t at = std::size_t(n - 1) * sizeof(Record);
    // A record that would reach past the end of the set comes back cleared, so callers see it as
    // blank.
    if (at + sizeof(Record) <= bytes.size()) std::memcpy(static_cast<void*>(&r), bytes.data() + at, sizeof(Record));
    return r;
}

}  // namespace

namespace {

// A price the run reads as it charges the row: blank, it would refuse the run.
template <std::size_t N>
bool BlankPrice(const Field<N>& f)
{
    return Trim(f.Text()).empty();
}

}  // namespace

// Looks only at prices the chosen plans would be charged; a blank price in a row nobody chose
// passes. It reads the set as it would be written, with rows sorted and gaps closed, so the places
// in the choices must already be the new ones.
void EnergyRyoukinModel::RefuseChargedBlank(const std::string& bytes, const TariffChoices& c) const
{
    const auto refuse = [](const std::string& page, const std::string& cell, const std::string& whose) {
        RefuseOk("「" + page + "」の" + cell + "が空欄です。" + whose + "\r\n料金を" + kMendAndOk);
    };
    if (c.Charged[Denki] && !off_[Denki]) {
        // Each plan's contract, as the running-cost window chooses it from the list written.
        std::vector<DenkiKeiyakuEntry> contracts;
        for (int i = 0; i < R::DenkiKeiyakuCount; ++i) {
            const auto r = RecordOfSet<DenkiKeiyakuRecord>(bytes, R::DenkiKeiyakuFirst + i);
            if (r.DenkiKeiyakuName.IsBlank()) break;
            contracts.push_back({Trim(r.DenkiKeiyakuName.Text()), CLng(r.TekiyouKeiyakuDenryoku.Value())});
        }
        // The seasons its months fall in (months no window writes: both, as the periods' own check names them).
        std::array<bool, 2> inSeason{true, true};
        try {
            // Cleared inside the try, so that on success only the seasons found are set. If the
            // months cannot be read, the catch puts both back and the check covers either season.
            inSeason = {};
            for (int s : DenkiSeasons(RecordOfSet<DenkiGaisyaRecord>(bytes, R::DenkiGaisya))) inSeason[std::size_t(s)] = true;
        } catch (const VrkError&) {
            inSeason = {true, true};
        }
        // Each contract with every plan it serves: a plan whose power the
        // window does not know may fall under any contract.
        std::map<int, std::vector<int>> plansOf;
        for (const auto& p : c.Plans) {
            int n = p.DenkiKeiyaku;
            // A plan without a contract number is given one by its power when that is known. If
            // the number is still 0, every contract counts as possible.
            if (n == 0 && p.DenkiPower >= 0) n = ChooseDenkiKeiyaku(contracts, p.DenkiPower, p.DenkiShare).number;
            // With four contracts, number 2 gives the range 2 to 2, and number 0 gives 1 to 4. A
            // number beyond the list adds nothing, as the loop also stops at the list's end.
            const int from = n > 0 ? n : 1, to = n > 0 ? n : int(contracts.size());
            for (int k = from; k <= to && k <= int(contracts.size()); ++k) plansOf[k].push_back(p.Number);
        }
        // The map goes through the contracts in rising order, and the first blank price ends the
        // check, so the message is about the lowest contract concerned.
        for (const auto& [k, plans] : plansOf) {
            const auto r = RecordOfSet<DenkiKeiyakuRecord>(bytes, R::DenkiKeiyakuFirst + k - 1);
            const std::string row = "契約「" + Trim(r.DenkiKeiyakuName.Text()) + "」の";
            std::string whose;
            for (int plan : plans) whose += (whose.empty() ? "" : "、") + std::string("プラン") + std::to_string(plan);
            whose += "の契約です。";
            if (BlankPrice(r.KihonRyoukin)) refuse("電気", row + "基本料金", whose);
            if (inSeason[0] && BlankPrice(r.DenkiRyoukin1)) refuse("電気", row + "夏季の電力料金", whose);
            // The season test matters for a whole-year tariff: BuildImages stores its
            // second-season price blank, and that must not be refused when no month falls in that
            // season.
            if (inSeason[1] && BlankPrice(r.DenkiRyoukin2)) refuse("電気", row + "他季の電力料金", whose);
        }
    }
    if (c.Charged[Gas] && !off_[Gas]) {
        std::array<bool, 2> inUse{true, true};
        try {
            inUse = {};
            for (int p : GasPeriods(RecordOfSet<GasGaisyaRecord>(bytes, R::GasGaisya))) inUse[std::size_t(p)] = true;
        } catch (const VrkError&) {
            inUse = {true, true};
        }
        // Each kind with every plan and system it serves.
        std::map<int, std::string> placesOf;
        for (const auto& p : c.Plans)
            for (int g = 0; g < 2; ++g) {
                const int n = p.GasKeiyaku[std::size_t(g)];
                // A plan counts only for a system that uses gas with a kind inside the list; its
                // stored kind number alone is not enough.
                if (!p.Gas[std::size_t(g)] || n < 1 || n > R::GasKeiyakuCount) continue;
                std::string& places = placesOf[n];
                places += (places.empty() ? "" : "、") + TariffPlace(p.Number, g);
            }
        for (const auto& [n, places] : placesOf) {
            const std::string kind =
                Trim(RecordOfSet<GasKeiyakuRecord>(bytes, R::GasKeiyakuFirst + n - 1).GasKeiyakuName.Text());
            const std::string whose = places + "で選ばれている契約種類です。";
            for (int block = 0; block < 2; ++block) {
                if (!inUse[std::size_t(block)]) continue;
                for (int b = 0; b < R::GasRyoukinBrackets; ++b) {
                    // The kind and the period count from 1 in this call and the band from 0, hence
                    // block + 1.
                    const auto r = RecordOfSet<GasRyoukinRecord>(bytes, R::GasRyoukin(n, block + 1, b));
                    if (r.KubunName.IsBlank()) continue;
                    const std::string row = "契約種類「" + kind + "」の" + GasPeriodName(block, inUse[0] && inUse[1]) +
                                            "の区分「" + Trim(r.KubunName.Text()) + "」の";
                    if (BlankPrice(r.TeigakuKihonRyoukin)) refuse("ガス", row + "定額基本料金", whose);
                    if (BlankPrice(r.RyuuryouKihonRyoukin)) refuse("ガス", row + "流量基本料金", whose);
                    if (BlankPrice(r.JyuuryouRyoukin)) refuse("ガス", row + "従量料金", whose);
                }
            }
        }
    }
    if (c.Charged[Abura] && !off_[Abura] && c.Abura >= 1 && c.Abura <= R::AburaCount) {
        const auto r = RecordOfSet<AburaRyoukinRecord>(bytes, R::AburaFirst + c.Abura - 1);
        const std::string oil = "「" + Trim(r.AburaName.Text()) + "」の";
        if (BlankPrice(r.Tanka)) refuse("油", oil + "単価", "「供給区分」で選ばれている油です。");
        // Its volume is converted by its calorific value: the run takes none below or at 0.
        if (BlankPrice(r.Hatuneturyou) || r.Hatuneturyou.Value() <= 0)
            RefuseOk("「油」の" + oil + "発熱量が空欄か 0 です。「供給区分」で選ばれている油です。\r\n発熱量を" + kMendAndOk);
    }
    if (c.Charged[Mizu] && !off_[Mizu]) {
        // The base charge is checked only when one is chosen, while the volume brackets below are
        // checked whenever water is charged, since no choice picks one of them.
        if (c.MizuKihon >= 1 && c.MizuKihon <= R::MizuKihonCount) {
            const auto r = RecordOfSet<MizuKihonRecord>(bytes, R::MizuKihonFirst + c.MizuKihon - 1);
            const std::string row = "基本料金「" + Trim(r.KihonRyoukinName.Text()) + "」の";
            const std::string whose = "「供給区分」で選ばれている基本料金です。";
            if (BlankPrice(r.KihonRyoukin[0])) refuse("水", row + "上水道", whose);
            if (BlankPrice(r.KihonRyoukin[1])) refuse("水", row + "下水道", whose);
        }
        for (int i = 0; i < R::MizuJyuuryouCount; ++i) {
            const auto r = RecordOfSet<MizuJyuuryouRecord>(bytes, R::MizuJyuuryouFirst + i);
            if (r.ShiyouryouKukaku.Value() == 0) continue;
            const std::string row = "従量料金「" + Trim(r.ShiyouryouKukaku.Text()) + " m3以下」の";
            const std::string whose = "水を使う系統の料金です。";
            if (BlankPrice(r.JyuuryouRyoukin[0])) refuse("水", row + "上水道", whose);
            if (BlankPrice(r.JyuuryouRyoukin[1])) refuse("水", row + "下水道", whose);
        }
    }
}

// Reads the grids and gasData_, which keep the order the user typed. The images are sorted by
// then, so a wrong order could not be seen in them. It has to run after BuildImages, which stores
// the visible gas grid into gasData_.
void EnergyRyoukinModel::RefuseBandOrder() const
{
    // Bands are stored in the order of their bounds: one out of the order the
    // grid shows would be charged as another. Judged where the user changed
    // the bands, as the maintenance program judges them.
    const auto refuse = [](const TariffBandWords& words, const std::vector<TariffBand>& bands) {
        if (const std::string word = BandOrderRefusal(words, bands); !word.empty())
            RefuseOk(word + "\r\n直してから「OK」を押すか、「キャンセル」で変更を取り消してください。");
    };
    if (!off_[Denki] && denkiGrid.cells != loaded_[0].cells) {
        std::vector<TariffBand> bands;
        for (std::size_t i = 0; i < denkiGrid.cells.size(); ++i) {
            const auto& cells = denkiGrid.cells[i];
            if (Trim(cells[0]).empty()) continue;
            // The number is the row as the grid counts it, gaps included, so that a refusal points
            // at the row the user sees.
            bands.push_back({int(i) + 1, Trim(cells[0]), TariffNumber(cells[1])});
        }
        refuse({"「電気」の電力料金単価", "契約", "契約種類", "適用契約電力", " kW"}, bands);
    }
    if (!off_[Gas]) {
        for (int k = 0; k < GasKindCount(); ++k)
            for (int p = 0; p < (gasKikan.wholeYear ? 1 : 2); ++p) {
                const auto& slice = gasData_[size_t(k)][size_t(p)];
                const auto& was = gasLoaded_[size_t(k)][size_t(p)];
                // Compares bytes, so a slice that was never opened is passed over, and bands that
                // came out of order from the file are not refused unless the user changed that
                // slice.
                if (std::memcmp(static_cast<const void*>(slice.data()), static_cast<const void*>(was.data()),
                                sizeof(slice)) == 0)
                    continue;
                std::vector<TariffBand> bands;
                for (int b = 0; b < 10; ++b) {
                    const auto& r = slice[size_t(b)];
                    if (r.KubunName.IsBlank()) continue;
                    bands.push_back({b + 1, Loaded(r.KubunName), r.ShiyouryouKukaku.Value()});
                }
                refuse({"「ガス」の契約種類「" + gasKinds[size_t(k)] + "」の" + GasPeriodName(p, !gasKikan.wholeYear) +
                            "の料金",
                        "区分", "区分名", "使用量", ""},
                       bands);
            }
    }
    if (!off_[Mizu] && mizuJyuuryouGrid.cells != loaded_[3].cells) {
        std::vector<TariffBand> bands;
        for (std::size_t i = 0; i < mizuJyuuryouGrid.cells.size(); ++i) {
            const std::string& key = mizuJyuuryouGrid.cells[i][0];
            if (Trim(key).empty()) continue;
            bands.push_back({int(i) + 1, {}, TariffNumber(key)});
        }
        refuse({"「水」の従量料金", "区分", "", "使用量", " m3"}, bands);
    }
}

// Checks in stages and stops at the first refusal: the electricity fields, then chosen rows that
// were deleted, then rows the choices need but the set lacks, and last the blank prices. bytes
// must come from the BuildImages call that filled the move tables.
void EnergyRyoukinModel::RefuseUnpriceable(const std::string& bytes) const
{
    using W = TariffLack::What;
    if (!off_[Denki]) {
        // A discount is a share of the charge: past 1 it pays the user back.
        for (int k = 0; k < 2; ++k) {
            if (k == 1 && denkiKikan.wholeYear) break;  // no second season: its rate is never used
            const std::string text = Trim(yakanRitu[size_t(k)]);
            const double rate = TariffNumber(text);
            // An empty rate is accepted. A 25 meant as 25 % is refused, while 0.250 passes.
            if (text.empty() || (rate >= kLowestShare && rate <= kHighestShare)) continue;
            const char* label = denkiKikan.wholeYear ? "通年割引率" : k == 0 ? "夏季割引率" : "他季割引率";
            RefuseOk(std::string("「電気」の蓄熱割引の") + label + " " + text +
                     " は 0 から 1 までの割合ではありません。\r\n0 から 1 までの割合 (0.250 で 25 % の割引) を" + kMendAndOk);
        }
        // Months no window writes (a copy's) would be priced as other seasons than shown.
        if (const std::string fault = PeriodFault(RecordOfSet<DenkiGaisyaRecord>(bytes, R::DenkiGaisya)); !fault.empty())
            RefuseOk("「電気」の夏季・他季の月が正しくありません。" + fault + "\r\n1 から 12 の月を" + kMendAndOk);
        bool contract = false;
        for (const auto& row : denkiGrid.cells) contract = contract || !Trim(row[0]).empty();
        if (!contract) RefuseOk(std::string("「電気」に契約がありません。\r\n供給電圧と料金を1行以上") + kMendAndOk);
    }
    // A row the running-cost window has chosen stays: the choice would
    // otherwise name no row, or the next one.
    const auto kept = [this](Energy e, int place, const TariffGrid& loaded, const char* page, const char* list,
                             const char* row) {
        // The place is one from before the edits, so it is looked up in the loaded grid, which
        // also gives the deleted row's old name for the message. A nonzero new place means the row
        // is still there.
        if (off_[e] || place < 1 || place > loaded.Rows() || PlaceAfterOk(e, place) != 0) return;
        const std::string name = Trim(loaded.Cell(place - 1, 0));
        if (name.empty()) return;  // none when the dialog opened: nothing it did
        RefuseOk(std::string("「") + page + "」の" + list + "「" + name + "」は、「ランニングコスト計算」の「供給区分」の「" +
                 row + "」で選ばれているため消せません。\r\n行を入力し直してから「OK」を押すか、「キャンセル」で閉じて「" + row +
                 "」を選び直してから消してください。");
    };
    if (choices_.Charged[Abura]) kept(Abura, choices_.Abura, loaded_[1], "油", "", "油");
    if (choices_.Charged[Mizu]) kept(Mizu, choices_.MizuKihon, loaded_[2], "水", "基本料金", "上水");

    // What the choices name of the set as it would be written.
    TariffChoices c = choices_;
    c.DenkiGaisya = false;  // the window chooses each plan's contract again from the list written
    c.GasGaisya = c.GasGaisya && !off_[Gas];
    // The choice is moved to the new place because bytes holds the rows with the gaps closed: if
    // oil row 2 was deleted, choice 3 becomes 2. With oil off its records do not move, so the
    // number stays.
    c.Abura = off_[Abura] ? c.Abura : PlaceAfterOk(Abura, c.Abura);
    c.MizuKihon = off_[Mizu] ? c.MizuKihon : PlaceAfterOk(Mizu, c.MizuKihon);
    const TariffLack lack = LackedTariffRows(bytes, c);
    const std::string place = TariffPlace(lack.Plan, lack.System);
    // The blank prices are looked at only when no row is missing. RefuseOk does not return, so the
    // cases that call it need no break.
    switch (lack.Lacks) {
    case W::None: return RefuseChargedBlank(bytes, c);
    case W::GasBands:
        RefuseOk("「ガス」の契約種類「" + lack.KindName + "」の" + GasPeriodName(lack.Period, lack.TwoPeriods) +
                 "に料金の区分がありません。" + place + "で選ばれている契約種類です。\r\n区分と料金を" + kMendAndOk);
    case W::MizuBands: RefuseOk(std::string("「水」の従量料金に区分がありません。\r\n使用水量と料金を1行以上") + kMendAndOk);
    case W::GasPeriods:
        RefuseOk("「ガス」の他期・冬期の月が正しくありません。" + lack.Why + "\r\n1 から 12 の月を" + kMendAndOk);
    case W::GasKeiyaku: RefuseOk("「ガス」に、" + place + "で選ばれている契約種類がありません。\r\n「キャンセル」で閉じて「契約種類」を選び直してください。");
    default: RefuseOk(std::string("料金単価に、選ばれている料金がありません。\r\n「キャンセル」で閉じて「供給区分」を選び直してください。"));
    }
}

// Gives the set OK would write without running the refusals, so the result may be a set that OK
// would turn down. It still throws if the file cannot be read or a figure does not fit its field.
std::string EnergyRyoukinModel::BytesAsOk() const
{
    // On a copy: building the images stores the gas grid and notes where rows move.
    EnergyRyoukinModel copy(*this);
    Images im;
    copy.BuildImages(im);
    return im.Bytes();
}

// The order matters: BuildImages stores the visible gas grid and fills the move tables that the
// two checks read, and the file is opened for writing only after both have passed. Returns whether
// any record changed.
bool EnergyRyoukinModel::WriteEnergyRyoukin()
{
    Images im;
    BuildImages(im);
    RefuseBandOrder();
    RefuseUnpriceable(im.Bytes());
    return WriteImages(im);
}

// Reads the file again and edits those images, so fields the dialog does not hold keep their
// stored bytes. It also changes the model: the visible gas bands go into gasData_, and the tables
// for moved oil and water rows are filled.
void EnergyRyoukinModel::BuildImages(EnergyRyoImages& im)
{
    try {
        im.Read();
    } catch (const VrkError&) {
        NoAccess();
    }
    // Every image is built before the file is opened for writing.
    if (!off_[Denki]) {
        auto& d = im.denki;
        StoreNumber(d.Kikan11, denkiKikan.text[0], denkiKikanShown_[0], "0");
        StoreNumber(d.Kikan12, denkiKikan.text[1], denkiKikanShown_[1], "0");
        // Both months of the second period are blanked, which Load recognises as a whole-year
        // tariff.
        if (denkiKikan.wholeYear) {
            d.Kikan21.Clear(), d.Kikan22.Clear();
        } else {
            StoreNumber(d.Kikan21, denkiKikan.text[2], denkiKikanShown_[2], "0");
            StoreNumber(d.Kikan22, denkiKikan.text[3], denkiKikanShown_[3], "0");
        }
        d.YakanWaribikiJikan1.SetRightText(Trim(yakanJikan[0]));
        d.YakanWaribikiJikan2.SetRightText(Trim(yakanJikan[1]));
        d.YakanWaribikiRitu1.SetRightText(Trim(yakanRitu[0]));
        d.YakanWaribikiRitu2.SetRightText(Trim(yakanRitu[1]));
        std::vector<DenkiKeiyakuRecord> rows(im.keiyaku.begin(), im.keiyaku.end());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& cells = denkiGrid.cells[i];
            // Record, grid row and snapshot with index i must still mean the same contract here,
            // because an unchanged cell leaves the record's own bytes in place. That is why
            // sorting comes after this loop and works on a copy.
            const auto& shown = loaded_[0].cells[i];
            auto& r = rows[i];
            r.DenkiKeiyakuName.SetText(RTrim(cells[0]));
            StoreNumber(r.TekiyouKeiyakuDenryoku, cells[1], shown[1], "0");
            StoreNumber(r.KihonRyoukin, cells[2], shown[2], "0");
            StoreNumber(r.DenkiRyoukin1, cells[3], shown[3], "0.00");
            // In a whole-year tariff this column is empty, so the stored second-season price is
            // cleared. The prices kept for a return to two periods live only in the model.
            StoreNumber(r.DenkiRyoukin2, cells[4], shown[4], "0.00");
        }
        SortContracts(rows);
        std::copy(rows.begin(), rows.end(), im.keiyaku.begin());
    }
    if (!off_[Gas]) {
        auto& g = im.gas;
        StoreNumber(g.Kikan11, gasKikan.text[0], gasKikanShown_[0], "0");
        StoreNumber(g.Kikan12, gasKikan.text[1], gasKikanShown_[1], "0");
        if (gasKikan.wholeYear) {
            g.Kikan21.Clear(), g.Kikan22.Clear();
        } else {
            StoreNumber(g.Kikan21, gasKikan.text[2], gasKikanShown_[2], "0");
            StoreNumber(g.Kikan22, gasKikan.text[3], gasKikanShown_[3], "0");
        }
        // With no kind chosen the grid belongs to no slice, so there is nothing to store.
        if (currentGasKeiyaku_ >= 0) {
            StoreGasRyoukin(currentGasKeiyaku_, currentGasKikan_);
            // The slice now holds what the grid shows: an OK refused, the
            // next one compares the grid with that, not with the load.
            gasShown_ = gasGrid.cells;
        }
        for (int k = 0; k < GasKindCount(); ++k) {
            auto& kr = im.gasKeiyaku[size_t(k)];
            const auto& tani = gasTaniID_[size_t(k)];
            // Only a changed unit is rewritten, so an untouched kind keeps its bytes.
            if (kr.ShiyouryouTaniID1.Int() != tani[0]) kr.ShiyouryouTaniID1.SetInt(tani[0]);
            if (kr.ShiyouryouTaniID2.Int() != tani[1]) kr.ShiyouryouTaniID2.SetInt(tani[1]);
            for (int p = 0; p < 2; ++p) {
                const auto& slice = gasData_[size_t(k)][size_t(p)];
                std::vector<GasRyoukinRecord> rows(slice.begin(), slice.end());
                // Sorts a copy. gasData_ keeps the order of the grid, so after a refused OK the
                // rows still stand where the user typed them and RefuseBandOrder can judge them.
                SortGasBrackets(rows);
                for (int b = 0; b < 10; ++b) im.gasRyoukin[size_t(20 * k + 10 * p + b)] = rows[size_t(b)];
            }
        }
    }
    if (!off_[Abura]) {
        // Each row carries its own record along as the gaps close.
        const auto rows = im.abura;
        std::size_t n = 0;
        // Moves the used rows up over the empty ones. With rows 1 and 3 filled and row 2 empty,
        // aburaMoved_ becomes 1, 0, 2, and the third record is written to the second place.
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& cells = aburaGrid.cells[i];
            const auto& shown = loaded_[1].cells[i];
            aburaMoved_[i] = 0;
            if (Trim(cells[0]).empty()) continue;
            aburaMoved_[i] = int(n) + 1;
            auto& r = im.abura[n++];
            r = rows[i];
            r.AburaName.SetText(RTrim(cells[0]));
            StoreNumber(r.Hatuneturyou, cells[1], shown[1], "0");
            StoreNumber(r.Tanka, cells[2], shown[2], "0");
        }
        // The places left over at the end are blanked; otherwise the last rows would stay in the
        // file twice after moving up.
        for (; n < im.abura.size(); ++n) {
            auto& r = im.abura[n];
            r.AburaName.Clear(), r.Hatuneturyou.Clear(), r.Tanka.Clear();
        }
    }
    if (!off_[Mizu]) {
        const auto rows = im.mizuKihon;
        // Closes gaps in the same way as for oil, and mizuMoved_ takes the new place of each row.
        std::size_t n = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& cells = mizuKihonGrid.cells[i];
            const auto& shown = loaded_[2].cells[i];
            mizuMoved_[i] = 0;
            if (Trim(cells[0]).empty()) continue;
            mizuMoved_[i] = int(n) + 1;
            auto& r = im.mizuKihon[n++];
            r = rows[i];
            r.KihonRyoukinName.SetText(RTrim(cells[0]));
            StoreNumber(r.KihonRyoukin[0], cells[1], shown[1], "0");
            StoreNumber(r.KihonRyoukin[1], cells[2], shown[2], "0");
        }
        for (; n < im.mizuKihon.size(); ++n) {
            auto& r = im.mizuKihon[n];
            r.KihonRyoukinName.Clear(), r.KihonRyoukin[0].Clear(), r.KihonRyoukin[1].Clear();
        }
        std::vector<MizuJyuuryouRecord> volume(im.mizuJyuuryou.begin(), im.mizuJyuuryou.end());
        for (std::size_t i = 0; i < volume.size(); ++i) {
            const auto& cells = mizuJyuuryouGrid.cells[i];
            const auto& shown = loaded_[3].cells[i];
            auto& r = volume[i];
            // A row the load emptied for its bound of 0 keeps its bytes: it is never priced.
            if (r.ShiyouryouKukaku.Value() == 0 && Trim(cells[0] + cells[1] + cells[2]).empty()) continue;
            // The bound stays left-aligned, as the copies from the master store it.
            StoreNumber(r.ShiyouryouKukaku, cells[0], shown[0], "0", true);
            StoreNumber(r.JyuuryouRyoukin[0], cells[1], shown[1], "0");
            StoreNumber(r.JyuuryouRyoukin[1], cells[2], shown[2], "0");
        }
        // Sorted only after all rows are stored, since the loop above matches records to grid rows
        // by index.
        SortMizuBrackets(volume);
        std::copy(volume.begin(), volume.end(), im.mizuJyuuryou.begin());
    }
}

// Writes only the energies that are on and returns whether any Put call reported a change. If one
// did, the header's StageFlag6 is set to "0"; an OK that changes nothing leaves it alone.
bool EnergyRyoukinModel::WriteImages(const EnergyRyoImages& im)
{
    bool changed = false;
    try {
        WorkFileHandle f(EnergyRyoPath(), false, 100);
        if (!off_[Denki]) {
            // The |= evaluates the Put call every time. Written as changed || Put..., the writing
            // would stop after the first record that changed.
            changed |= PutEnergyRyoRec1(f, R::DenkiGaisya, im.denki);
            for (int i = 0; i < R::DenkiKeiyakuCount; ++i)
                changed |= PutEnergyRyoRec2(f, R::DenkiKeiyakuFirst + i, im.keiyaku[size_t(i)]);
        }
        if (!off_[Gas]) {
            changed |= PutEnergyRyoRec3(f, R::GasGaisya, im.gas);
            // Only the kinds that were loaded are written, each with its 20 band records, ten for
            // each period. Records of unlisted kinds are not touched.
            for (int k = 0; k < GasKindCount(); ++k) {
                changed |= PutEnergyRyoRec4(f, R::GasKeiyakuFirst + k, im.gasKeiyaku[size_t(k)]);
                for (int b = 0; b < 20; ++b)
                    changed |= PutEnergyRyoRec5(f, R::GasRyoukinFirst + 20 * k + b, im.gasRyoukin[size_t(20 * k + b)]);
            }
        }
        if (!off_[Abura])
            for (int i = 0; i < R::AburaCount; ++i) changed |= PutEnergyRyoRec6(f, R::AburaFirst + i, im.abura[size_t(i)]);
        if (!off_[Mizu]) {
            for (int i = 0; i < R::MizuKihonCount; ++i)
                changed |= PutEnergyRyoRec7(f, R::MizuKihonFirst + i, im.mizuKihon[size_t(i)]);
            for (int i = 0; i < R::MizuJyuuryouCount; ++i)
                changed |= PutEnergyRyoRec8(f, R::MizuJyuuryouFirst + i, im.mizuJyuuryou[size_t(i)]);
        }
        // The blank rows of the groups written go with them (TariffCopy.h).
        const int groupEnd = !off_[Mizu]    ? R::MizuJyuuryouFirst + R::MizuJyuuryouCount - 1
                             : !off_[Abura] ? R::AburaFirst + R::AburaCount - 1
                             : !off_[Gas]   ? R::GasRyoukin(R::GasKeiyakuCount, 2, R::GasRyoukinBrackets - 1)
                             : !off_[Denki] ? R::DenkiKeiyakuFirst + R::DenkiKeiyakuCount - 1
                                            : 0;
        // groupEnd is the last record of the last energy that is on: with water off and oil on,
        // that is the third oil record. With everything off it is 0 and the file is not extended.
        if (groupEnd > 0) ExtendWithBlankRecords(f, groupEnd, 100);
    } catch (const VrkError&) {
        NoAccess();
    }
    // Results priced at the old tariffs must not look current.
    if (changed) UpdateHeader([](BukkenHeaderRecord& h) { h.StageFlag6.SetText("0"); });
    return changed;
}
