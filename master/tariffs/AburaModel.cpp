/*
 * Holds the oil rows in memory between one read of the table and one write back. Load fills the
 * rows, the edit methods change them and raise a changed flag per value, and Save uses those flags
 * to touch only what was edited. Columns and rows count from 1, while the array behind them counts
 * from 0.
 */
#include "master/tariffs/AburaModel.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "core/TariffPeriods.h"
#include "master/tariffs/TariffCells.h"

namespace vrkm {

namespace {
const char* const kHeatFormat = "0.00000";
const char* const kPriceFormat = "###,##0";
}  // namespace

const GridNumberRule& AburaModel::Rule(int col)
{
    static const GridNumberRule heat{"###.#####", 999.99999, 0, 10, kHeatFormat};
    static const GridNumberRule price{"######", 999999, 0, 7, kPriceFormat};
    return col == 2 ? heat : price;
}

AburaModel::Row& AburaModel::At(int row)
{
    CheckCell(1, row, 3, kRows);
    return rows_[size_t(row - 1)];
}

const AburaModel::Row& AburaModel::At(int row) const
{
    return const_cast<AburaModel*>(this)->At(row);
}

std::string AburaModel::Text(int col, int row) const
{
    CheckCell(col, row, 3, kRows);
    const Row& r = At(row);
    return col == 1 ? r.name : col == 2 ? r.heat.text : r.price.text;
}

std::string AburaModel::BeginEdit(int col, int row)
{
    atEdit_ = Text(col, row);
    const Row& r = At(row);
    if (col == 2) return FormatNumber(TariffNumber(r.heat.text), kHeatFormat);
    if (col == 3) return FormatNumber(TariffNumber(r.price.text), "#####0");
    return atEdit_;
}

void AburaModel::EndEdit(int col, int row, const std::string& text)
{
    CheckCell(col, row, 3, kRows);
    Row& r = At(row);
    if (col == 1) {
        const std::string name = GridName(text, kNameBytes);
        // An unchanged name returns here too, so nameChanged stays down and Save leaves the stored
        // name alone.
        if (name.empty() || name == r.name) return;  // a name cannot be cleared
        r.name = name;
        r.nameChanged = true;
        return;
    }
    GridNumber& cell = col == 2 ? r.heat : r.price;
    // A cleared price is tried first, since it is not to be judged as a number. The heating value
    // has no such path.
    if (col == 3 && TakeClearedPrice(cell, text)) return;
    double v = 0;
    if (!GridValueWithin(Rule(col), text, v)) return;
    // An edit that leaves the number as it was keeps the stored value.
    TakeTariffNumber(cell, v, Rule(col).format);
}

bool AburaModel::MoveTarget(int& col, int& row) const
{
    return FilledRowsMove(col, row, kRows, [this](int r) { return !Trim(At(r).name).empty(); });
}

void AburaModel::Load(dao::Database& copy)
{
    rows_ = {};
    dao::Recordset rs = copy.OpenTable("AburaRyoukin");
    rs.SetIndex("MainKey");
    rs.Seek(">", {0});
    while (!rs.NoMatch() && !rs.Eof()) {
        const int64_t id = rs.Get("AburaTypeID").ToLong();
        // The index delivers ascending IDs from 1 on, so the first one above kRows ends the read;
        // ID 4 would land behind the array.
        if (id > kRows) break;
        Row& r = rows_[size_t(id - 1)];
        r.name = rs.Get("AburaName").ToString();
        r.heat.Show(rs.Get("Hatuneturyou"), kHeatFormat);
        r.price.Show(rs.Get("Tanka"), kPriceFormat);
        rs.MoveNext();
    }
    rs.Close();
}

void AburaModel::Save(dao::Database& copy) const
{
    dao::Recordset rs = copy.OpenTable("AburaRyoukin");
    rs.SetIndex("MainKey");
    for (int id = 1; id <= kRows; ++id) {
        const Row& r = rows_[size_t(id - 1)];
        // Skipping means neither writing nor deleting: a record already stored under this number
        // stays as it is.
        if (Trim(r.name).empty()) continue;
        rs.Seek("=", {id});
        const bool adding = rs.NoMatch();
        // Save is const and lowers no flag, so a second save writes the edited rows again.
        if (!adding && !r.nameChanged && !r.heat.changed && !r.price.changed) continue;
        if (adding) {
            rs.AddNew();
            rs.Set("AburaTypeID", id);
        } else {
            rs.Edit();
        }
        // The name is trimmed only when it is written anyway; an untouched one keeps its stored
        // blanks.
        if (adding || r.nameChanged) rs.Set("AburaName", Trim(r.name));
        SetIfWritten(rs, "Hatuneturyou", r.heat, adding);
        SetPriceIfWritten(rs, "Tanka", r.price, adding);
        rs.Update();
    }
    rs.Close();
}

}  // namespace vrkm
