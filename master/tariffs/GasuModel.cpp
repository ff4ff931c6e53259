/*
 * Holds the edited gas tariff in memory and exchanges it with the tables GasGaisya, GasChiku,
 * GasKeiyaku and GasRyoukin. Load fills the supplier list and moves to supplier 1; from then on
 * loaded_ names the combination whose texts sit in data_ and blocks_, and a zero in it keeps that
 * part from being stored. The edit methods change memory, while Move and Save carry the changes
 * into the tables. Storing runs blocks, then supplier data, then suppliers, because the earlier
 * steps fill fields that the later ones write. After DeleteGasData the caller must run
 * AfterCascade, or the deleted rows could be stored again.
 */
#include "master/tariffs/GasuModel.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/TariffChoices.h"
#include "master/tariffs/TariffCells.h"

#include <cmath>

namespace vrkm {

namespace {
const char* const kMonthFields[4] = {"Kikan11", "Kikan12", "Kikan21", "Kikan22"};
const char* const kUnitFields[2] = {"ShiyouryouTaniID1", "ShiyouryouTaniID2"};
const char* const kRegionFormat = "0.00000";
const char* const kWholeFormat = "#,##0";
// Used for prices read from the table, kChargeFormat for typed ones: 1234.5 is formatted as
// 1234.50 when loaded and as 1,234.50 after an edit.
const char* const kChargeLoaded = "0.00";
const char* const kChargeFormat = "#,##0.00";

double Number(const GridNumber& cell)
{
    return TariffNumber(cell.text);
}

void CheckRow(int row, int rows)
{
    CheckCell(1, row, 1, rows);
}

// Every key of a table walked from a seek while the leading fields match.
std::vector<std::vector<dao::Value>> KeysFrom(dao::Recordset& rs, const std::vector<dao::Value>& from,
                                              const std::vector<std::string>& fields, size_t leading)
{
    // The keys are gathered first and deleted later by the caller, because deleting and seeking on
    // the same recordset would disturb the walk. With from {3, 0} and leading 1, the walk starts
    // at the first key of 3 and ends at the first row whose leading field differs.
    std::vector<std::vector<dao::Value>> keys;
    rs.Seek(">=", from);
    for (; !rs.NoMatch() && !rs.Eof(); rs.MoveNext()) {
        std::vector<dao::Value> key;
        for (const std::string& f : fields) key.push_back(rs.Get(f));
        bool same = true;
        for (size_t i = 0; i < leading; ++i) same = same && key[i].ToLong() == from[i].ToLong();
        if (!same) break;
        keys.push_back(std::move(key));
    }
    return keys;
}

void DeleteKey(dao::Recordset& rs, const std::vector<dao::Value>& key)
{
    // A key that is no longer there is passed over, so callers may hand in keys from an older
    // read.
    rs.Seek("=", key);
    if (!rs.NoMatch()) rs.Delete();
}
}  // namespace

const char* const GasuModel::kUnits[3] = {"m3/月", "m3/年", "m3/期間"};

const GridNumberRule& GasuModel::RegionRule()
{
    static const GridNumberRule rule{"###.#####", 999.99999, 0, 10, kRegionFormat};
    return rule;
}

const GridNumberRule& GasuModel::BlockRule(int col)
{
    static const GridNumberRule bound{"########", 99999999, 0, 10, kWholeFormat};
    static const GridNumberRule base{"######", 999999, 0, 7, kWholeFormat};
    static const GridNumberRule charge{"####.##", 9999.99, 0, 8, kChargeFormat};
    // Column 1 passes this check as well and gets the base rule, although it holds the name;
    // callers ask only for number columns.
    CheckCell(col, 1, 5, 1);
    return col == 2 ? bound : col == 5 ? charge : base;
}

const GridNumberRule& GasuModel::MonthRule()
{
    static const GridNumberRule rule{"##", 12, 0, 2, "#0"};
    return rule;
}

GasuModel::Supplier& GasuModel::At(int row)
{
    CheckRow(row, kSuppliers);
    return suppliers_[size_t(row - 1)];
}

const GasuModel::Supplier& GasuModel::At(int row) const
{
    // The cast is harmless because the other At only checks the row and indexes; it changes
    // nothing.
    return const_cast<GasuModel*>(this)->At(row);
}

std::string GasuModel::SupplierText(int col, int row) const
{
    CheckCell(col, row, 5, kSuppliers);
    const Supplier& s = At(row);
    // Columns 2 to 5 map to months 0 to 3.
    return col == 1 ? s.name : s.months[size_t(col - 2)].text;
}

std::string GasuModel::RegionText(int row) const
{
    CheckRow(row, kRows);
    return data_.regions[size_t(row - 1)].text;
}

std::string GasuModel::ContractText(int col, int row) const
{
    CheckCell(col, row, 4, kRows);
    const Contract& c = data_.contracts[size_t(row - 1)];
    return col == 1 ? c.name : col == 2 ? c.condition : c.units[size_t(col - 3)].text;
}

std::string GasuModel::BlockText(int col, int row) const
{
    CheckCell(col, row, 5, kRows);
    const Block& b = blocks_.rows[size_t(row - 1)];
    switch (col) {
    case 1: return b.name;
    case 2: return b.bound.text;
    case 3: return b.teigaku.text;
    case 4: return b.ryuuryou.text;
    default: return b.jyuuryou.text;
    }
}

std::string GasuModel::BoxText(int box) const
{
    // Boxes count from 0 while CheckCell counts from 1, hence the shift.
    CheckCell(box + 1, 1, 4, 1);
    return boxes_[size_t(box)];
}

std::string GasuModel::BoundHeading() const
{
    return std::string("使用量 [") + kUnits[unit_ < 0 ? 2 : unit_] + "] 以下";
}

bool GasuModel::SupplierEnabled(int g) const
{
    // The range is tested before At is called, so a selection of 0 gives false instead of reaching
    // the row check.
    return g >= 1 && g <= kSuppliers && !Trim(At(g).name).empty();
}

bool GasuModel::FrameEnabled(const Selection& at) const
{
    // The region and contract names come from data_, that is from the loaded supplier, whatever
    // at.g says. The range tests must stay ahead of the two text calls.
    return SupplierEnabled(at.g) && at.c >= 1 && at.c <= kRows && at.k >= 1 && at.k <= kRows &&
           !Trim(RegionText(at.c)).empty() && !Trim(ContractText(1, at.k)).empty();
}

GasuModel::Selection GasuModel::Target(Selection to) const
{
    // With {2, 3, 4, 1} loaded, a wish for {5, 3, 4, 2} becomes {5, 1, 1, 1}. After a supplier's
    // cascade loaded_.g is 0, so that even the same supplier counts as another one and is read
    // afresh.
    if (to.g != loaded_.g) return {to.g, 1, 1, 1};
    // A whole-year supplier has a single rate period, so period 2 is turned into 1.
    if (wholeYear_) to.p = 1;
    return to;
}

bool GasuModel::MoveWrites(const Selection& to) const
{
    const Selection target = Target(to);
    if (target == loaded_) return false;
    // Blocks are stored only from a complete selection; supplier data also from an incomplete one,
    // but then only when the supplier changes.
    return loaded_.Complete() || (target.g != loaded_.g && loaded_.g != 0);
}

void GasuModel::Move(dao::Database& copy, const Selection& to)
{
    const Selection target = Target(to);
    if (target == loaded_ || !target.Complete()) return;
    CheckCell(target.c, target.g, kRows, kSuppliers);
    CheckCell(target.k, target.p, kRows, 2);
    const bool newSupplier = target.g != loaded_.g;
    // What the grids hold is stored before anything is read.
    if (loaded_.Complete()) SaveBlocks(copy, loaded_);
    if (newSupplier && loaded_.g != 0) SaveSupplierData(copy, loaded_.g);
    SupplierData data;
    // Within the same supplier data_ is kept, since it may hold edits that are not stored until
    // the supplier changes or Save runs.
    if (newSupplier) data = ReadSupplierData(copy, target.g);
    BlockData blocks = ReadBlocks(copy, target);
    // Nothing of the model changes until every read succeeded.
    if (newSupplier) {
        data_ = std::move(data);
        const Supplier& s = At(target.g);
        // A second period starting in month 0 means that the supplier has one period for the whole
        // year.
        wholeYear_ = Number(s.months[2]) == 0;
        for (size_t i = 0; i < 4; ++i) boxes_[i] = FormatNumber(Number(s.months[i]), "#0");
        if (wholeYear_) ShowWholeYear();
    }
    blocks_ = std::move(blocks);
    // This needs the new data_, so it has to follow the swap above. A stored unit 5 gives unit_ -1
    // and keptUnit_ 5.
    unit_ = UnitOf(data_.contracts, target.k, target.p);
    keptUnit_ = unit_ < 0 ? int(Number(data_.contracts[size_t(target.k - 1)].units[size_t(target.p - 1)])) : 0;
    loaded_ = target;
}

int GasuModel::UnitOf(const std::array<Contract, kRows>& contracts, int k, int p) const
{
    // Stored units count from 1 and list entries from 0: 1 gives 0, 3 gives 2, 4 gives -1, and 0
    // falls back to entry 0.
    const int n = int(Number(contracts[size_t(k - 1)].units[size_t(p - 1)])) - 1;
    return n < 0 ? 0 : n > 2 ? -1 : n;
}

void GasuModel::Load(dao::Database& copy)
{
    // The suppliers are read first because Move takes the months of supplier 1 from them. Clearing
    // loaded_ keeps Move from storing old contents and makes it read supplier 1 as a new one.
    LoadSuppliers(copy);
    loaded_ = {};
    data_ = {};
    blocks_ = {};
    Move(copy, {1, 1, 1, 1});
}

void GasuModel::Save(dao::Database& copy)
{
    // The order matters: SaveBlocks hands the unit to the contracts, and SaveSupplierData hands
    // the period boxes to the supplier's months, which SaveSuppliers writes last.
    if (loaded_.Complete()) SaveBlocks(copy, loaded_);
    if (loaded_.g != 0) SaveSupplierData(copy, loaded_.g);
    SaveSuppliers(copy);
}

void GasuModel::LoadSuppliers(dao::Database& copy)
{
    suppliers_ = {};
    dao::Recordset rs = copy.OpenTable("GasGaisya");
    rs.SetIndex("MainKey");
    // Seeking past 0 means the first id met is at least 1, which keeps id - 1 a valid index; the
    // break below guards the upper end.
    rs.Seek(">", {0});
    for (; !rs.NoMatch() && !rs.Eof(); rs.MoveNext()) {
        const int64_t id = rs.Get("GasGaisyaID").ToLong();
        if (id > kSuppliers) break;
        Supplier& s = suppliers_[size_t(id - 1)];
        s.name = rs.Get("GasGaisyaName").ToString();
        for (size_t i = 0; i < 4; ++i) s.months[i].Show(rs.Get(kMonthFields[i]), "");
    }
    rs.Close();
}

void GasuModel::SaveSuppliers(dao::Database& copy) const
{
    dao::Recordset rs = copy.OpenTable("GasGaisya");
    rs.SetIndex("MainKey");
    // All 20 rows are handed over, blank ones included, together with the flag that tells whether
    // the name was edited.
    for (int id = 1; id <= kSuppliers; ++id) {
        const Supplier& s = suppliers_[size_t(id - 1)];
        SaveSupplierRecord(rs, "GasGaisyaID", "GasGaisyaName", id, s.name, s.nameChanged, s.months.data(),
                           kMonthFields, s.months.size());
    }
    rs.Close();
}

GasuModel::SupplierData GasuModel::ReadSupplierData(dao::Database& copy, int g) const
{
    SupplierData data;
    dao::Recordset rs = copy.OpenTable("GasChiku");
    rs.SetIndex("MainKey");
    // Rows land by their id, not by their order, so a missing id leaves a blank row: ids 1 and 3
    // fill rows 1 and 3.
    rs.Seek(">=", {g, 1});
    for (; !rs.NoMatch() && !rs.Eof() && rs.Get("GasGaisyaID").ToLong() == g; rs.MoveNext()) {
        const int64_t id = rs.Get("GasChikuID").ToLong();
        if (id > kRows) break;
        data.regions[size_t(id - 1)].Show(rs.Get("GasChiku"), kRegionFormat);
    }
    rs.Close();
    rs = copy.OpenTable("GasKeiyaku");
    rs.SetIndex("MainKey");
    rs.Seek(">=", {g, 1});
    for (; !rs.NoMatch() && !rs.Eof() && rs.Get("GasGaisyaID").ToLong() == g; rs.MoveNext()) {
        const int64_t id = rs.Get("GasKeiyakuID").ToLong();
        if (id > kRows) break;
        Contract& c = data.contracts[size_t(id - 1)];
        c.name = rs.Get("GasKeiyakuName").ToString();
        c.condition = rs.Get("TekiyouJyouken").ToString();
        for (size_t p = 0; p < 2; ++p) c.units[p].Show(rs.Get(kUnitFields[p]), "");
    }
    rs.Close();
    return data;
}

void GasuModel::SaveSupplierData(dao::Database& copy, int g)
{
    Supplier& s = At(g);
    // The boxes are what the user edits; the months take them over only here. They reach GasGaisya
    // later, through SaveSuppliers.
    for (size_t i = 0; i < 4; ++i) SetHeldNumber(s.months[i], boxes_[i]);
    dao::Recordset rs = copy.OpenTable("GasChiku");
    rs.SetIndex("MainKey");
    for (int i = 1; i <= kRows; ++i) {
        const GridNumber& region = data_.regions[size_t(i - 1)];
        rs.Seek("=", {g, i});
        const bool found = !rs.NoMatch();
        // A blank region has no row in the table. Clearing one in the grid therefore removes its
        // record here, while its rates were the cascade's business.
        if (Trim(region.text).empty()) {
            if (found) rs.Delete();
            continue;
        }
        // An existing row without edits is left alone; a missing one is added even when unchanged,
        // for its text is not blank.
        if (found && !region.changed) continue;
        if (found) {
            rs.Edit();
        } else {
            rs.AddNew();
            rs.Set("GasGaisyaID", g);
            rs.Set("GasChikuID", i);
        }
        rs.Set("GasChiku", region.ToWrite());
        rs.Update();
    }
    rs.Close();
    rs = copy.OpenTable("GasKeiyaku");
    rs.SetIndex("MainKey");
    for (int i = 1; i <= kRows; ++i) {
        const Contract& c = data_.contracts[size_t(i - 1)];
        rs.Seek("=", {g, i});
        const bool found = !rs.NoMatch();
        // The name alone decides whether a contract kind exists: without it, conditions and units
        // are dropped with the row.
        if (Trim(c.name).empty()) {
            if (found) rs.Delete();
            continue;
        }
        // The unit flags count too, since SaveBlocks may have set a unit without any edit in the
        // contract grid.
        if (found && !c.changed && !c.units[0].changed && !c.units[1].changed) continue;
        if (found) {
            rs.Edit();
        } else {
            rs.AddNew();
            rs.Set("GasGaisyaID", g);
            rs.Set("GasKeiyakuID", i);
        }
        if (!found || c.changed) {
            rs.Set("GasKeiyakuName", Trim(c.name));
            rs.Set("TekiyouJyouken", Trim(c.condition));
        }
        // A new row gets both units whether changed or not, so the last argument is true for it.
        for (size_t p = 0; p < 2; ++p) SetIfWritten(rs, kUnitFields[p], c.units[p], !found);
        rs.Update();
    }
    rs.Close();
}

GasuModel::BlockData GasuModel::ReadBlocks(dao::Database& copy, const Selection& at) const
{
    BlockData blocks;
    dao::Recordset rs = copy.OpenTable("GasRyoukin");
    rs.SetIndex("MainKey");
    // Volume 0 is the lowest start of the combination, so the walk meets its blocks by rising
    // volume. They fill the rows without gaps: stored volumes 20 and 50 become rows 1 and 2.
    rs.Seek(">=", {at.g, at.c, at.k, at.p, 0});
    for (size_t i = 0; i < size_t(kRows) && !rs.NoMatch() && !rs.Eof(); ++i, rs.MoveNext()) {
        if (rs.Get("GasGaisyaID").ToLong() != at.g || rs.Get("GasChikuID").ToLong() != at.c ||
            rs.Get("GasKeiyakuID").ToLong() != at.k || rs.Get("RyoukinKikanID").ToLong() != at.p)
            break;
        Block& b = blocks.rows[i];
        b.name = rs.Get("KubunName").ToString();
        const dao::Value bound = rs.Get("ShiyouryouKukaku");
        // The volume is part of the record's key. It is remembered as stored, because an edit
        // changes the cell and SaveBlocks still has to find the old record.
        blocks.bounds.push_back(int32_t(bound.ToLong()));
        b.bound.Show(bound, kWholeFormat);
        b.teigaku.Show(rs.Get("TeigakuKihonRyoukin"), kWholeFormat);
        b.ryuuryou.Show(rs.Get("RyuuryouKihonRyoukin"), kWholeFormat);
        b.jyuuryou.Show(rs.Get("JyuuryouRyoukin"), kChargeLoaded);
    }
    rs.Close();
    return blocks;
}

void GasuModel::SaveBlocks(dao::Database& copy, const Selection& at)
{
    // The unit chosen belongs to the contract kind and period, in every region.
    if (unit_ >= 0) SetHeldNumber(data_.contracts[size_t(at.k - 1)].units[size_t(at.p - 1)], std::to_string(unit_ + 1));
    dao::Recordset rs = copy.OpenTable("GasRyoukin");
    rs.SetIndex("MainKey");
    // The old records are removed first, since an edited volume means another key. If 20 and 50
    // were read and 50 became 60, both old records go and 20 and 60 are written. A block whose
    // name was cleared disappears the same way.
    for (int32_t bound : blocks_.bounds) DeleteKey(rs, {at.g, at.c, at.k, at.p, bound});
    std::vector<int32_t> written;
    for (const Block& b : blocks_.rows) {
        if (Trim(b.name).empty()) continue;
        // The key is a whole number, so the volume is rounded before seeking; BlockRefusal rounds
        // alike.
        const int32_t bound = int32_t(std::llround(b.bound.ToWrite().ToDouble()));
        rs.Seek("=", {at.g, at.c, at.k, at.p, bound});
        if (rs.NoMatch()) {
            rs.AddNew();
            rs.Set("GasGaisyaID", at.g);
            rs.Set("GasChikuID", at.c);
            rs.Set("GasKeiyakuID", at.k);
            rs.Set("RyoukinKikanID", at.p);
            rs.Set("ShiyouryouKukaku", bound);
            // Noted only when a record is added, so two rows of one volume leave one entry.
            written.push_back(bound);
        } else {
            rs.Edit();  // an earlier row of the same bound: the later row wins
        }
        rs.Set("KubunName", b.nameChanged ? Trim(b.name) : b.name);
        rs.Set("TeigakuKihonRyoukin", b.teigaku.value);
        rs.Set("RyuuryouKihonRyoukin", b.ryuuryou.value);
        rs.Set("JyuuryouRyoukin", b.jyuuryou.value);
        rs.Update();
    }
    rs.Close();
    // The next save must delete what this one wrote, not what was first read.
    blocks_.bounds = std::move(written);
}

bool GasuModel::EndSupplierEdit(int row, const std::string& text)
{
    Supplier& s = At(row);
    const std::string name = GridName(text, kNameBytes);
    if (name != s.name) {
        s.name = name;
        s.nameChanged = true;
    }
    // An emptied name is kept in the row, and true asks the caller to delete the supplier's
    // dependent data.
    return name.empty();
}

bool GasuModel::EndRegionEdit(int row, const std::string& text)
{
    CheckRow(row, kRows);
    GridNumber& cell = data_.regions[size_t(row - 1)];
    if (Trim(text).empty()) {
        cell = GridNumber{};
        cell.changed = true;
        return true;
    }
    // Text that breaks the rule is ignored: the cell keeps its earlier number and no cascade is
    // asked for.
    if (double v = 0; GridValueWithin(RegionRule(), text, v)) KeepOrTakeNumber(cell, v, kRegionFormat);
    return false;
}

bool GasuModel::EndContractEdit(int col, int row, const std::string& text)
{
    CheckCell(col, row, 2, kRows);
    Contract& c = data_.contracts[size_t(row - 1)];
    std::string& field = col == 1 ? c.name : c.condition;
    const std::string value = GridName(text, col == 1 ? kContractBytes : kConditionBytes);
    if (value != field) {
        field = value;
        c.changed = true;
    }
    // The result looks at the name even after an edit of the conditions, so typing conditions into
    // a row without a name also returns true.
    return Trim(c.name).empty();
}

void GasuModel::EndBlockEdit(int col, int row, const std::string& text)
{
    CheckCell(col, row, 5, kRows);
    Block& b = blocks_.rows[size_t(row - 1)];
    if (col == 1) {
        const std::string name = GridName(text, kBlockBytes);
        // The whole block is reset, prices included. No cascade is needed, as its old volume is
        // still in blocks_.bounds and SaveBlocks deletes that record.
        if (name.empty()) {
            b = Block{};
            return;
        }
        if (name != b.name) {
            b.name = name;
            b.nameChanged = true;
        }
        // A row that has just got its first name starts with zeros. A renamed block keeps its
        // numbers, because its volume is not blank.
        if (Trim(b.bound.text).empty()) {
            for (GridNumber* cell : {&b.bound, &b.teigaku, &b.ryuuryou}) cell->Take(0, kWholeFormat);
            b.jyuuryou.Take(0, kChargeFormat);
        }
        return;
    }
    GridNumber& cell = col == 2 ? b.bound : col == 3 ? b.teigaku : col == 4 ? b.ryuuryou : b.jyuuryou;
    // Only the three price columns may be cleared this way. The volume is a key field, so for it
    // the text goes straight to the range rule.
    if (col >= 3 && TakeClearedPrice(cell, text)) return;
    if (double v = 0; GridValueWithin(BlockRule(col), text, v)) KeepOrTakeNumber(cell, v, BlockRule(col).format);
}

bool GasuModel::BlockMoveTarget(int& col, int& row) const
{
    if (col < 0 || row < 0) return false;
    // Example: a move to column 4 of an unnamed row 3 ends in column 1 of row 3. Rows outside 1 to
    // 10 are let through unchanged.
    if (col > 1 && row >= 1 && row <= kRows && Trim(BlockText(1, row)).empty()) col = 1;
    return true;
}

std::string GasuModel::BlockRefusal() const
{
    // Without a complete selection SaveBlocks does not run, so there is nothing to refuse.
    if (!loaded_.Complete()) return {};
    std::vector<TariffBand> bands;
    for (int row = 1; row <= kRows; ++row) {
        const Block& b = blocks_.rows[size_t(row - 1)];
        if (Trim(b.name).empty()) continue;
        // The grid row goes along with the band because unnamed rows are skipped, and the position
        // in the list would no longer match the grid.
        bands.push_back({row, Trim(b.name), double(std::llround(b.bound.ToWrite().ToDouble()))});
    }
    // The contract kind and the period the blocks are shown for.
    const std::string kind = Trim(data_.contracts[size_t(loaded_.k - 1)].name);
    return BandOrderRefusal({"「ガス」の契約種類「" + kind + "」の" + GasPeriodName(loaded_.p - 1, !wholeYear_) + "の料金",
                             "区分", "区分名", "使用量", ""},
                            bands);
}

void GasuModel::SetUnit(int index)
{
    if (index < 0 || index > 2) throw VrkError(RuntimeError::OutOfRange);
    // The choice stays here until SaveBlocks passes it to the contract; dropping keptUnit_ gives
    // up the stored unit past the list.
    unit_ = index;
    keptUnit_ = 0;
}

void GasuModel::DeleteGasData(dao::Database& copy, int g, int c, int k)
{
    // Only a supplier's cascade clears these two tables. For a single region or contract kind, its
    // own row goes in SaveSupplierData once its text is blank.
    if (c == 0 && k == 0) {
        for (const char* table : {"GasChiku", "GasKeiyaku"}) {
            dao::Recordset rs = copy.OpenTable(table);
            rs.SetIndex("MainKey");
            const std::string second = table == std::string("GasChiku") ? "GasChikuID" : "GasKeiyakuID";
            for (const auto& key : KeysFrom(rs, {g, 0}, {"GasGaisyaID", second}, 1)) DeleteKey(rs, key);
            rs.Close();
        }
    }
    dao::Recordset rs = copy.OpenTable("GasRyoukin");
    rs.SetIndex("MainKey");
    const auto keys = KeysFrom(rs, {g, 0, 0, 0, 0},
                               {"GasGaisyaID", "GasChikuID", "GasKeiyakuID", "RyoukinKikanID", "ShiyouryouKukaku"}, 1);
    for (const auto& key : keys)
        if ((c == 0 || key[1].ToLong() == c) && (k == 0 || key[2].ToLong() == k)) DeleteKey(rs, key);
    rs.Close();
}

void GasuModel::AfterCascade(int c, int k)
{
    // With g at 0 neither blocks nor supplier data are stored any more. With c or k at 0 only the
    // blocks are held back, and a later move within the supplier keeps data_ and reads just the
    // blocks.
    if (c == 0 && k == 0)
        loaded_.g = 0;
    else if (c != 0)
        loaded_.c = 0;
    else
        loaded_.k = 0;
}

void GasuModel::FocusBox(int box)
{
    CheckCell(box + 1, 1, 4, 1);
    // LeaveBox needs the text from before the edit, so this has to run when the box is entered,
    // ahead of SetBoxText.
    atFocus_[size_t(box)] = boxes_[size_t(box)];
}

void GasuModel::SetBoxText(int box, const std::string& text)
{
    CheckCell(box + 1, 1, 4, 1);
    boxes_[size_t(box)] = text;
}

PeriodBoxLeave GasuModel::LeaveBox(int box)
{
    CheckCell(box + 1, 1, 4, 1);
    // LeavePeriodBox works on a copy, and both the texts and the mode are taken back from it,
    // since leaving one box may change either.
    PeriodBoxes periods{boxes_, wholeYear_};
    const PeriodBoxLeave result = LeavePeriodBox(periods, box, atFocus_[size_t(box)]);
    boxes_ = periods.text;
    wholeYear_ = periods.wholeYear;
    if (result.modeChanged && wholeYear_) ShowWholeYear();
    return result;
}

void GasuModel::ShowWholeYear()
{
    // Both assignments hang on the condition: when box 0 counts as zero, box 1 is overwritten
    // whatever it held; otherwise an entered period such as 4 to 3 stays.
    if (TariffNumber(boxes_[0]) == 0) boxes_[0] = "1", boxes_[1] = "12";
}

}  // namespace vrkm
