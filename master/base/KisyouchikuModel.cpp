#include "master/base/KisyouchikuModel.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/modUtilities.h"
#include "core/MasterRanges.h"
#include "core/modUtilitiesSettings.h"

#include <algorithm>

namespace vrkm {


// ------------------------------------------------------------------ months

namespace {

constexpr long kSeasonBytes = 6;

// Columns 1, 2, 3 and 6 of the monthly grid.
// Temperatures the earth has, as every run reads them.
const GridNumberRule kMonthRules[4] = {
    {"-##.#", kHighestAirTemperature, kLowestAirTemperature, 5, "##0.0"},
    {"-##.#", kHighestAirTemperature, kLowestAirTemperature, 5, "##0.0"},
    {"###.#", 100, 0, 5, "#0.0"},
    {"###.#", 100, 0, 3, "##0"},
};
const char* const kMonthFields[4] = {"TukiHeikinMinDB", "TukiHeikinMaxDB", "TukiHeikinRH", "NissyouRitu"};

}  // namespace

KisyouchikuMeisaiModel::KisyouchikuMeisaiModel()
{
    const char* names[] = {"春季", "夏季", "秋季", "冬季"};
    for (int i = 0; i < 4; ++i) seasons_.Add(names[i], i + 1, kSeasonBytes);
}

const std::vector<std::string>& KisyouchikuMeisaiModel::KuucyouEntries()
{
    static const std::vector<std::string> entries = {"しない", "空調する"};
    return entries;
}

int KisyouchikuMeisaiModel::NumberSlot(int col)
{
    switch (col) {
    case MinDB: return 0;
    case MaxDB: return 1;
    case RH: return 2;
    case Nissyou: return 3;
    default: throw VrkError(RuntimeError::OutOfRange);
    }
}

const GridNumberRule& KisyouchikuMeisaiModel::Rule(int col) { return kMonthRules[NumberSlot(col)]; }

const KisyouchikuMeisaiModel::Month& KisyouchikuMeisaiModel::At(int month) const
{
    if (month < 1 || month > kMonths) throw VrkError(RuntimeError::OutOfRange);
    return months_[static_cast<std::size_t>(month - 1)];
}

KisyouchikuMeisaiModel::Month& KisyouchikuMeisaiModel::At(int month)
{
    return const_cast<Month&>(static_cast<const KisyouchikuMeisaiModel*>(this)->At(month));
}

std::string KisyouchikuMeisaiModel::Text(int month, int col) const
{
    const Month& m = At(month);
    if (col == Season) return m.season.selected < 0 ? std::string() : seasons_.entries[m.season.selected];
    if (col == Kuucyou) return m.kuucyou.selected < 0 ? std::string() : KuucyouEntries()[m.kuucyou.selected];
    return m.numbers[NumberSlot(col)].text;
}

int KisyouchikuMeisaiModel::Selected(int month, int col) const
{
    const Month& m = At(month);
    if (col == Season) return m.season.selected;
    if (col == Kuucyou) return m.kuucyou.selected;
    throw VrkError(RuntimeError::OutOfRange);
}

long KisyouchikuMeisaiModel::KeptCode(int month, int col) const
{
    if (col == Season) return At(month).season.Kept();
    if (col == Kuucyou) return At(month).kuucyou.Kept();
    return 0;
}

void KisyouchikuMeisaiModel::EndEdit(int month, int col, const std::string& text)
{
    const GridNumberRule& rule = Rule(col);
    GridNumber& cell = At(month).numbers[NumberSlot(col)];
    double value = 0;
    // A value past the column's range is refused with its word: the cell keeps what it held.
    if (!GridValueWithin(rule, text, value)) return;
    cell.value = value;
    cell.changed = true;
    // The text stays as typed.
    cell.text = text;
    edited_ = true;
}

void KisyouchikuMeisaiModel::Select(int month, int col, int index)
{
    Month& m = At(month);
    if (col == Season) {
        if (index < 0 || index >= static_cast<int>(seasons_.codes.size())) throw VrkError(RuntimeError::OutOfRange);
        m.season.selected = index;
        m.season.code = seasons_.codes[static_cast<std::size_t>(index)];
    } else if (col == Kuucyou) {
        if (index < 0 || index > 1) throw VrkError(RuntimeError::OutOfRange);
        m.kuucyou.selected = index;
        m.kuucyou.code = index;
    } else {
        throw VrkError(RuntimeError::OutOfRange);
    }
    edited_ = true;
}

void KisyouchikuMeisaiModel::SetNew()
{
    for (Month& m : months_) {
        m = Month{};
        for (int slot = 0; slot < 4; ++slot) {
            m.numbers[slot].Show(0.0, kMonthRules[slot].format);
        }
        m.season.code = 0;
        m.kuucyou.selected = 1;
        m.kuucyou.code = 1;
    }
}

void KisyouchikuMeisaiModel::Load(dao::Database& copy, int chikuId)
{
    months_ = {};
    edited_ = false;
    dao::Recordset rs = copy.OpenTable("KisyouChikuMeisai");
    rs.SetIndex("MainKey");
    rs.Seek(">=", {chikuId, 1});
    bool any = false;
    for (; !rs.NoMatch() && !rs.Eof(); rs.MoveNext()) {
        if (rs.Get("ChikuID").ToLong() != chikuId) break;
        const int64_t tuki = rs.Get("Tuki").ToLong();
        if (tuki < 1 || tuki > kMonths) break;
        any = true;
        Month& m = At(static_cast<int>(tuki));
        for (int slot = 0; slot < 4; ++slot) {
            m.numbers[slot].Show(rs.Get(kMonthFields[slot]), kMonthRules[slot].format);
        }
        m.season.code = rs.Get("KisetuID");
        m.season.selected = seasons_.IndexOf(m.season.code);
        // Yes/no: 0 and true (1, or -1 as earlier releases wrote it) are
        // entries; any other value stays shown by its number and stored.
        m.kuucyou.code = rs.Get("KuucyouFLG");
        const double flag = m.kuucyou.code.IsNumber() ? m.kuucyou.code.ToDouble() : -2;
        m.kuucyou.selected = flag == 0 ? 0 : flag == 1 || flag == -1 ? 1 : -1;
    }
    rs.Close();
    if (!any) {
        // Shown as zeros; written as the zeros of a new region.
        SetNew();
        for (Month& m : months_) {
            m.kuucyou.selected = -1;
            m.kuucyou.code = dao::Value();
        }
    }
}

void KisyouchikuMeisaiModel::Save(dao::Database& copy, int chikuId) const
{
    if (edited_) SaveAll(copy, chikuId);
}

void KisyouchikuMeisaiModel::SaveAll(dao::Database& copy, int chikuId) const
{
    dao::Recordset rs = copy.OpenTable("KisyouChikuMeisai");
    rs.SetIndex("MainKey");
    for (int tuki = 1; tuki <= kMonths; ++tuki) {
        const Month& m = At(tuki);
        rs.Seek("=", {chikuId, tuki});
        const bool adding = rs.NoMatch();
        if (adding) {
            rs.AddNew();
            rs.Set("ChikuID", chikuId);
            rs.Set("Tuki", tuki);
        } else {
            rs.Edit();
        }
        // A value never read (no record, or an empty text) is written as 0;
        // a Null the record holds stays Null unless the user typed over it.
        for (int slot = 0; slot < 4; ++slot) {
            const dao::Value& v = m.numbers[slot].value;
            rs.Set(kMonthFields[slot], v.IsNull() && adding ? dao::Value(0.0) : v);
        }
        const dao::Value& season = m.season.code;
        rs.Set("KisetuID", season.IsNull() && adding ? dao::Value(0) : season);
        const dao::Value& flag = m.kuucyou.code;
        rs.Set("KuucyouFLG", flag.IsNull() && adding ? dao::Value(1) : flag);
        rs.Update();
    }
    rs.Close();
}

// ------------------------------------------------------------------ regions

namespace {

constexpr long kPatternBytes = 4;

// Columns 2 to 9 of the region grid.
// A place on the earth (north latitude, east longitude) and design
// conditions it can have, as every run reads them.
constexpr double kT0 = kLowestAirTemperature, kT1 = kHighestAirTemperature, kX = kMostAbsoluteHumidity;
const GridNumberRule kRegionRules[8] = {
    {"###.##", 90, 0, 6, "##0.00"},  {"###.##", 180, 0, 6, "##0.00"}, {"-##.#", kT1, kT0, 5, "#0.0"},
    {"-##.#", kT1, kT0, 5, "##0.0"}, {"##.#", kX, 0, 4, "##0.0"},   {"-##.#", kT1, kT0, 5, "#0.0"},
    {"-##.#", kT1, kT0, 5, "##0.0"}, {"##.#", kX, 0, 4, "##0.0"},
};
const char* const kRegionFields[8] = {"Ido",          "Keido",           "SekkeiOndoMinDB1", "SekkeiOndoMaxDB1",
                                      "SekkeiOndoX1", "SekkeiOndoMinDB2", "SekkeiOndoMaxDB2", "SekkeiOndoX2"};

int RegionSlot(int col)
{
    if (col < 2 || col > 9) throw VrkError(RuntimeError::OutOfRange);
    return col - 2;
}

}  // namespace

const GridNumberRule& KisyouchikuModel::Rule(int col) { return kRegionRules[RegionSlot(col)]; }

const KisyouchikuModel::Row& KisyouchikuModel::At(int row) const
{
    if (row < 1 || row > kRows) throw VrkError(RuntimeError::OutOfRange);
    return rows_[static_cast<std::size_t>(row - 1)];
}

KisyouchikuModel::Row& KisyouchikuModel::At(int row)
{
    return const_cast<Row&>(static_cast<const KisyouchikuModel*>(this)->At(row));
}

const GridChoice& KisyouchikuModel::ListAt(int row, int col) const
{
    if (!IsList(col)) throw VrkError(RuntimeError::OutOfRange);
    return col == ColCooling ? At(row).cooling : At(row).heating;
}

GridChoice& KisyouchikuModel::ListAt(int row, int col)
{
    return const_cast<GridChoice&>(static_cast<const KisyouchikuModel*>(this)->ListAt(row, col));
}

std::string KisyouchikuModel::Text(int row, int col) const
{
    const Row& r = At(row);
    if (col == ColName) return r.name;
    if (IsList(col)) {
        const GridChoice& cell = ListAt(row, col);
        return cell.selected < 0 ? std::string() : List(col).entries[static_cast<std::size_t>(cell.selected)];
    }
    return r.numbers[RegionSlot(col)].text;
}

int KisyouchikuModel::Selected(int row, int col) const { return ListAt(row, col).selected; }

long KisyouchikuModel::KeptCode(int row, int col) const { return ListAt(row, col).Kept(); }

std::string KisyouchikuModel::Name(int row) const { return Trim(At(row).name); }

int KisyouchikuModel::FirstUnnamedRow() const
{
    for (int r = 1; r <= kRows; ++r)
        if (Name(r).empty()) return r;
    return kRows + 1;
}

void KisyouchikuModel::Redirect(int& col, int& row) const
{
    if (row < 1 || row > kRows) return;
    // A named row behind a gap is shown but kept as stored.
    const int first = FirstUnnamedRow();
    if (row >= first) {
        row = first;
        col = ColName;
    }
}

KisyouchikuModel::NameEdit KisyouchikuModel::EndNameEdit(int row, const std::string& text)
{
    Row& r = At(row);
    if (Trim(text).empty()) return NameEdit::Restored;
    const bool first = Trim(r.name).empty();
    r.name = text;
    if (!first) return NameEdit::Renamed;
    for (int slot = 0; slot < 8; ++slot) {
        r.numbers[slot].Show(0.0, kRegionRules[slot].format);
    }
    for (GridChoice* cell : {&r.cooling, &r.heating}) {
        const GridEntries& list = cell == &r.cooling ? cooling_ : heating_;
        cell->selected = list.codes.empty() ? -1 : 0;
        cell->code = list.codes.empty() ? 0 : list.codes.front();
    }
    return NameEdit::Created;
}

void KisyouchikuModel::EndEdit(int row, int col, const std::string& text)
{
    const GridNumberRule& rule = Rule(col);
    GridNumber& cell = At(row).numbers[RegionSlot(col)];
    if (Name(row).empty()) {
        cell.text.clear();
        return;
    }
    double value = 0;
    if (GridValueWithin(rule, text, value)) cell.Take(value, rule.format);
}

void KisyouchikuModel::Select(int row, int col, int index)
{
    const GridEntries& list = List(col);
    GridChoice& cell = ListAt(row, col);
    if (index < 0 || index >= static_cast<int>(list.codes.size())) throw VrkError(RuntimeError::OutOfRange);
    cell.selected = index;
    cell.code = list.codes[static_cast<std::size_t>(index)];
}

void KisyouchikuModel::Load(dao::Database& copy)
{
    cooling_ = {};
    heating_ = {};
    rows_ = {};
    {
        dao::Recordset rs = copy.OpenTable("MujigenNichiHendouritu");
        rs.SetIndex("MainKey");
        for (; !rs.Eof(); rs.MoveNext()) {
            const int64_t kind = rs.Get("ReiDanKubun").ToLong();
            GridEntries* list = kind == 1 ? &cooling_ : kind == 2 ? &heating_ : nullptr;
            if (list)
                list->Add(rs.Get("PatternName").ToString(), static_cast<int>(rs.Get("MujigenNichiHendourituID").ToLong()),
                          kPatternBytes);
        }
    }
    dao::Recordset rs = copy.OpenTable("KisyouChiku");
    rs.SetIndex("MainKey");
    rs.Seek(">", {0});
    for (; !rs.NoMatch() && !rs.Eof(); rs.MoveNext()) {
        const int64_t id = rs.Get("ChikuID").ToLong();
        if (id > kRows) break;
        Row& r = At(static_cast<int>(id));
        r.name = rs.Get("ChikuName").ToString();
        for (int slot = 0; slot < 8; ++slot) {
            r.numbers[slot].Show(rs.Get(kRegionFields[slot]), kRegionRules[slot].format);
        }
        r.cooling.code = rs.Get("HendourituID1");
        r.cooling.selected = cooling_.IndexOf(r.cooling.code);
        r.heating.code = rs.Get("HendourituID2");
        r.heating.selected = heating_.IndexOf(r.heating.code);
    }
}

void KisyouchikuModel::Save(dao::Database& copy) const
{
    dao::Recordset rs = copy.OpenTable("KisyouChiku");
    rs.SetIndex("MainKey");
    const int last = FirstUnnamedRow() - 1;
    for (int row = 1; row <= last; ++row) {
        const Row& r = At(row);
        rs.Seek("=", {row});
        if (rs.NoMatch()) {
            rs.AddNew();
            rs.Set("ChikuID", row);
        } else {
            rs.Edit();
        }
        rs.Set("ChikuName", Name(row));
        for (int slot = 0; slot < 8; ++slot) rs.Set(kRegionFields[slot], r.numbers[slot].value);
        rs.Set("HendourituID1", r.cooling.code);
        rs.Set("HendourituID2", r.heating.code);
        rs.Update();
    }
}

void KisyouchikuModel::AddChiku(dao::Database& copy, int row) const
{
    const std::string name = Name(row);
    dao::Recordset rs = copy.OpenTable("KisyouChiku");
    rs.SetIndex("MainKey");
    rs.Seek("=", {row});
    if (!rs.NoMatch()) return;
    rs.AddNew();
    rs.Set("ChikuID", row);
    rs.Set("ChikuName", name);
    rs.Update();
}

}  // namespace vrkm
