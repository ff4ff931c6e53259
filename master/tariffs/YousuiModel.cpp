/*
 * Keeps the two water-tariff grids in memory between reading their tables and writing them back.
 * Both grids share one row layout and one set of edit and move rules, but differ in storage: a
 * base charge sits in the row of its ID, while a bracket sits in the row of its rank by volume.
 * Base charges are therefore updated in place, and brackets are deleted by the keys remembered at
 * the load and written anew. Load has to come before Save, because it fills that list of keys.
 */
#include "master/tariffs/YousuiModel.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "core/TariffPeriods.h"
#include "master/tariffs/TariffCells.h"

namespace vrkm {

namespace {
// The loaded formats have no 0 digit and so show a zero as nothing; the others, used for typed
// numbers, would show it as 0.
const char* const kKihonLoaded = "###,###";
const char* const kKihonFormat = "###,##0";
const char* const kVolumeFormat = "#####0";
const char* const kChargeLoaded = "#,###";
const char* const kChargeFormat = "#,##0";
const char* const kKihonFields[2] = {"KihonRyoukin1", "KihonRyoukin2"};
const char* const kChargeFields[2] = {"JyuuryouRyoukin1", "JyuuryouRyoukin2"};
}  // namespace

// The two charge columns of a grid share one rule, so the column matters only in the bracket grid,
// where column 1 is the volume.
const GridNumberRule& YousuiModel::Rule(Grid grid, int col)
{
    static const GridNumberRule kihon{"######", 999999, 0, 7, kKihonFormat};
    static const GridNumberRule volume{"######", 999999, 0, 7, kVolumeFormat};
    static const GridNumberRule charge{"####", 9999, 0, 5, kChargeFormat};
    if (grid == Kihon) return kihon;
    return col == 1 ? volume : charge;
}

YousuiModel::Row& YousuiModel::At(Grid grid, int row)
{
    // Only the row needs checking here; column 1 is passed because it is within the grid. The
    // check must precede the row - 1 index.
    CheckCell(1, row, 3, kRows);
    return rows_[size_t(grid)][size_t(row - 1)];
}

const YousuiModel::Row& YousuiModel::At(Grid grid, int row) const
{
    // The cast is sound because the other overload only looks the row up and changes nothing.
    return const_cast<YousuiModel*>(this)->At(grid, row);
}

std::string YousuiModel::Text(Grid grid, int col, int row) const
{
    CheckCell(col, row, 3, kRows);
    const Row& r = At(grid, row);
    if (col == 1) return grid == Kihon ? r.name : r.key.text;
    return r.charge[col - 2].text;
}

bool YousuiModel::Filled(Grid grid, int row) const
{
    return !Trim(Text(grid, 1, row)).empty();
}

std::string YousuiModel::BeginEdit(Grid grid, int col, int row)
{
    atEdit_ = Text(grid, col, row);
    if (col == 1) return atEdit_;
    const std::string& text = At(grid, row).charge[col - 2].text;
    // The grouping goes for the edit: a shown 12,345 is edited as 12345. An empty charge stays
    // empty and does not turn into 0.
    return text.empty() ? text : FormatNumber(TariffNumber(text), grid == Kihon ? "######" : "####");
}

void YousuiModel::EndEdit(Grid grid, int col, int row, const std::string& text)
{
    CheckCell(col, row, 3, kRows);
    Row& r = At(grid, row);
    if (col == 1 && grid == Kihon) {
        const std::string name = GridName(text, kNameBytes);
        // Returning without a change is what gives a cleared name its old text back: the caller
        // shows Text again after the edit.
        if (name.empty() || name == r.name) return;
        r.name = name;
        r.nameChanged = true;
        return;
    }
    if (col == 1) {
        // A cleared volume gets its old text back; 0 is a volume.
        if (Trim(text).empty()) return;
        double v = 0;
        // A text outside the rule leaves the volume as it was.
        if (!GridValueWithin(Rule(grid, col), text, v)) return;
        // Typing the shown volume again keeps the stored value and sets no change.
        if (!r.key.value.IsNull() && !r.key.text.empty() && v == TariffNumber(r.key.text)) return;
        r.key.Take(v, kVolumeFormat);
        return;
    }
    // A cleared charge is dealt with first, so that an empty text does not reach the number check
    // below.
    if (TakeClearedPrice(r.charge[col - 2], text)) return;
    if (double v = 0; GridValueWithin(Rule(grid, col), text, v))
        TakeTariffNumber(r.charge[col - 2], v, Rule(grid, col).format);
}

bool YousuiModel::MoveTarget(Grid grid, int& col, int& row) const
{
    return FilledRowsMove(col, row, kRows, [this, grid](int r) { return Filled(grid, r); });
}

void YousuiModel::Load(dao::Database& copy)
{
    rows_ = {};
    loadedBrackets_.clear();
    dao::Recordset rs = copy.OpenTable("MizuKihonRyoukin");
    rs.SetIndex("MainKey");
    // Starting above 0 keeps the index id - 1 from going negative. IDs 1 and 3 fill rows 1 and 3
    // and leave row 2 empty.
    rs.Seek(">", {0});
    while (!rs.NoMatch() && !rs.Eof()) {
        const int64_t id = rs.Get("KihonRyoukinID").ToLong();
        // The rows come in ID order, so the first ID above 15 means that no later one fits either.
        if (id > kRows) break;
        Row& r = rows_[Kihon][size_t(id - 1)];
        r.name = rs.Get("KihonRyoukinName").ToString();
        for (size_t c = 0; c < 2; ++c) ShowTariffNumber(r.charge[c], rs.Get(kKihonFields[c]), kKihonLoaded, true);
        rs.MoveNext();
    }
    rs.Close();

    rs = copy.OpenTable("MizuJyuuryouRyoukin");
    rs.SetIndex("MainKey");
    rs.Seek(">=", {0});
    // The place in the grid is the rank by volume. A 16th bracket is neither shown nor remembered,
    // so SaveJyuuryou does not delete it.
    for (size_t i = 0; i < size_t(kRows) && !rs.NoMatch() && !rs.Eof(); ++i) {
        Row& r = rows_[Jyuuryou][i];
        const dao::Value key = rs.Get("ShiyouryouKukaku");
        loadedBrackets_.push_back(key);
        r.key.Show(key, kVolumeFormat);
        for (size_t c = 0; c < 2; ++c) ShowTariffNumber(r.charge[c], rs.Get(kChargeFields[c]), kChargeLoaded, true);
        rs.MoveNext();
    }
    rs.Close();
}

void YousuiModel::Save(dao::Database& copy) const
{
    SaveKihon(copy);
    SaveJyuuryou(copy);
}

void YousuiModel::SaveKihon(dao::Database& copy) const
{
    dao::Recordset rs = copy.OpenTable("MizuKihonRyoukin");
    rs.SetIndex("MainKey");
    for (int id = 1; id <= kRows; ++id) {
        const Row& r = rows_[Kihon][size_t(id - 1)];
        // A row without a name leaves its record alone, if there is one; nothing is deleted here.
        if (Trim(r.name).empty()) continue;
        rs.Seek("=", {id});
        const bool adding = rs.NoMatch();
        if (!adding && !r.nameChanged && !r.charge[0].changed && !r.charge[1].changed) continue;
        if (adding) {
            rs.AddNew();
            rs.Set("KihonRyoukinID", id);
        } else {
            rs.Edit();
        }
        if (adding || r.nameChanged) rs.Set("KihonRyoukinName", Trim(r.name));
        for (size_t c = 0; c < 2; ++c) SetPriceIfWritten(rs, kKihonFields[c], r.charge[c], adding);
        rs.Update();
    }
    rs.Close();
}

std::string YousuiModel::BracketRefusal() const
{
    std::vector<TariffBand> bands;
    for (int row = 1; row <= kRows; ++row) {
        const Row& r = rows_[Jyuuryou][size_t(row - 1)];
        if (Trim(r.key.text).empty()) continue;
        // The row number goes along because blank rows are skipped, and the message has to name
        // the row the user sees.
        bands.push_back({row, Trim(r.key.text), r.key.ToWrite().ToDouble()});
    }
    // The brackets have no name: each is named by its row, and one not used is cleared of its volume.
    return BandOrderRefusal({"「水」の従量料金", "区分", "", "使用水量", " m3"}, bands);
}

void YousuiModel::SaveJyuuryou(dao::Database& copy) const
{
    dao::Recordset rs = copy.OpenTable("MizuJyuuryouRyoukin");
    rs.SetIndex("MainKey");
    // The volume is the key, so a changed volume would leave its old record behind. When 10
    // becomes 20, record 10 is deleted here and 20 is added below.
    for (const dao::Value& key : loadedBrackets_) {
        rs.Seek("=", {key});
        if (!rs.NoMatch()) rs.Delete();
    }
    for (int i = 1; i <= kRows; ++i) {
        const Row& r = rows_[Jyuuryou][size_t(i - 1)];
        if (Trim(r.key.text).empty()) continue;
        const dao::Value key = r.key.ToWrite();
        rs.Seek("=", {key});
        if (rs.NoMatch()) {
            rs.AddNew();
            rs.Set("ShiyouryouKukaku", key);
        } else {
            rs.Edit();  // an earlier row of the same volume: the later row's charges win
        }
        // The loaded records are gone by now, so both charges are written whether or not the user
        // changed them.
        for (size_t c = 0; c < 2; ++c) rs.Set(kChargeFields[c], r.charge[c].value);
        rs.Update();
    }
    rs.Close();
}

}  // namespace vrkm
