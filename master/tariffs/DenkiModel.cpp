/*
 * Keeps the suppliers, the boxes of the selected one and its bands in memory, and moves them
 * between the grids and the tables. ReadBands fetches a supplier's bands and Select installs them,
 * replacing those held, so SaveBands has to run first if the old ones are to be kept. Box values
 * flow through WriteBoxes into the supplier row and reach the table with SaveSuppliers. Supplier
 * and band edits share textBefore_, so the call that enters a cell must directly precede the one
 * that ends its edit. wholeYear_ locks band column 5 and decides what is stored for it.
 */
#include "master/tariffs/DenkiModel.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "core/MasterRanges.h"
#include "master/tariffs/TariffCells.h"

#include <cmath>

namespace vrkm {

namespace {
// The order is fixed: entry n belongs to values[n], to box n and to supplier column n + 2.
const char* const kSupplierFields[8] = {"Kikan11", "Kikan12", "Kikan21", "Kikan22",
                                        "YakanWaribikiJikan1", "YakanWaribikiJikan2",
                                        "YakanWaribikiRitu1", "YakanWaribikiRitu2"};
const char* const kWholeFormat = "#,##0";
const char* const kRateFormat = "#,##0.00";
// These dashes replace only the text of a locked rate; the number held behind it is not touched.
const std::string kDashLoaded = "－     ";
const std::string kDashNew = "－    ";

double Number(const GridNumber& cell)
{
    return TariffNumber(cell.text);
}
}  // namespace

const GridNumberRule& DenkiModel::BandRule(int col)
{
    static const GridNumberRule power{"########", 99999999, 0, 10, kWholeFormat};
    static const GridNumberRule base{"######", 999999, 0, 7, kWholeFormat};
    static const GridNumberRule rate{"####.##", 9999.99, 0, 8, kRateFormat};
    CheckCell(col, 1, kBandCols, 1);
    return col == 2 ? power : col == 3 ? base : rate;
}

const GridNumberRule& DenkiModel::BoxRule(int box)
{
    static const GridNumberRule month{"##", 12, 0, 2, "#0"};
    static const GridNumberRule hour{"##", 24, 0, 2, "#0"};
    static const GridNumberRule rate{"#.###", kHighestShare, kLowestShare, 5, "0.000"};
    CheckCell(box + 1, 1, kBoxes, 1);
    return box < 4 ? month : box < 6 ? hour : rate;
}

DenkiModel::Supplier& DenkiModel::At(int row)
{
    CheckCell(1, row, 1, kSuppliers);
    return suppliers_[size_t(row - 1)];
}

const DenkiModel::Supplier& DenkiModel::At(int row) const
{
    return const_cast<DenkiModel*>(this)->At(row);
}

DenkiModel::Band& DenkiModel::BandAt(int row)
{
    CheckCell(1, row, 1, kBands);
    return bands_.rows[size_t(row - 1)];
}

const DenkiModel::Band& DenkiModel::BandAt(int row) const
{
    return const_cast<DenkiModel*>(this)->BandAt(row);
}

std::string DenkiModel::SupplierText(int col, int row) const
{
    CheckCell(col, row, kSupplierCols, kSuppliers);
    const Supplier& s = At(row);
    return col == 1 ? s.name : s.values[size_t(col - 2)].text;
}

bool DenkiModel::SupplierNamed(int row) const
{
    return !Trim(At(row).name).empty();
}

void DenkiModel::EnterSupplier(int col, int row)
{
    textBefore_ = SupplierText(col, row);
}

bool DenkiModel::DetailsEnabled() const
{
    return !Trim(textBefore_).empty();
}

// Decides by the text before the edit, not by the row's present name. On Cleared the row is left
// as it was, because the caller still has to delete the bands and then call ClearSupplier.
DenkiModel::NameEdit DenkiModel::EndSupplierEdit(int row, const std::string& text)
{
    Supplier& s = At(row);
    const std::string name = GridName(text, kNameBytes);
    NameEdit result = NameEdit::Unchanged;
    if (name.empty()) {
        result = NameEdit::Cleared;
    } else if (Trim(textBefore_).empty()) {
        if (row > 1) {
            s.values = At(row - 1).values;
            // The copied flags describe the row above. For this row all values are new, so they
            // are marked for the save.
            for (GridNumber& v : s.values) v.changed = true;
        }
        result = NameEdit::Created;
    } else if (name != s.name) {
        result = NameEdit::Renamed;
    }
    if (result != NameEdit::Cleared && name != s.name) {
        s.name = name;
        s.nameChanged = true;
    }
    // DetailsEnabled reads this text, so boxes and bands follow the new state of the name at once.
    textBefore_ = result == NameEdit::Cleared ? std::string() : s.name;
    return result;
}

void DenkiModel::ClearSupplier(int row)
{
    Supplier& s = At(row);
    s.name.clear();
    s.nameChanged = true;
    for (GridNumber& v : s.values) {
        // Text and held value are emptied together, and the flag tells the save that the emptiness
        // is an edit.
        v.text.clear();
        v.value = dao::Value();
        v.changed = true;
    }
    textBefore_.clear();
}

DenkiModel::Bands DenkiModel::ReadBands(dao::Database& copy, int s) const
{
    Bands bands;
    dao::Recordset rs = copy.OpenTable("DenkiRyoukin");
    rs.SetIndex("MainKey");
    // Lands on the supplier's lowest power of this kind; from there the index supplies the bands
    // in ascending power.
    rs.Seek(">=", {s, kKind, 0});
    for (size_t i = 0; i < size_t(kBands) && !rs.NoMatch() && !rs.Eof(); ++i) {
        if (rs.Get("DenkiGaisyaID").ToLong() != s || rs.Get("DenkiKeiyakuID").ToLong() != kKind) break;
        Band& b = bands.rows[i];
        b.name = rs.Get("DenkiKeiyakuName").ToString();
        const dao::Value power = rs.Get("TekiyouKeiyakuDenryoku");
        // The power is part of the record key and can be edited, so the loaded one is kept for
        // SaveBands to find the old record. Bands beyond the tenth are not read and get no key
        // here.
        bands.keys.push_back(int32_t(power.ToLong()));
        b.power.Show(power, kWholeFormat);
        b.base.Show(rs.Get("KihonRyoukin"), kWholeFormat);
        b.rate1.Show(rs.Get("DenkiRyoukin1"), kRateFormat);
        b.rate2.Show(rs.Get("DenkiRyoukin2"), kRateFormat);
        rs.MoveNext();
    }
    rs.Close();
    return bands;
}

void DenkiModel::Select(int r, Bands bands)
{
    const Supplier& s = At(r);
    // A second period that starts in month 0 means there is none, so one rate applies all year.
    wholeYear_ = Number(s.values[2]) == 0;
    for (int b = 0; b < kBoxes; ++b) boxes_[size_t(b)] = FormatNumber(Number(s.values[size_t(b)]), BoxRule(b).format);
    bands_ = std::move(bands);
    if (wholeYear_)
        for (Band& b : bands_.rows)
            if (!b.name.empty() || !b.power.text.empty()) b.rate2.text = kDashLoaded;
    // Needs the boxes and wholeYear_ set above. It changes only what is shown; the supplier's held
    // values stay as loaded.
    ShowWholeYear();
    selected_ = r;
}

std::string DenkiModel::BandText(int col, int row) const
{
    CheckCell(col, row, kBandCols, kBands);
    const Band& b = BandAt(row);
    switch (col) {
    case 1: return b.name;
    case 2: return b.power.text;
    case 3: return b.base.text;
    case 4: return b.rate1.text;
    default: return b.rate2.text;
    }
}

void DenkiModel::BeginBandEdit(int col, int row)
{
    textBefore_ = BandText(col, row);
}

void DenkiModel::EndBandEdit(int col, int row, const std::string& text)
{
    CheckCell(col, row, kBandCols, kBands);
    Band& b = BandAt(row);
    if (col == 1) {
        const std::string name = GridName(text, kBandNameBytes);
        if (name.empty()) {
            // Clearing the name empties the whole row without moving later rows up. Its loaded key
            // remains in bands_.keys, so the next SaveBands deletes the record.
            b = Band{};
            return;
        }
        // A blank name before the edit marks a new band, whose numbers start at 0. BeginBandEdit
        // must have run for this cell.
        if (textBefore_.empty()) {
            b.power.Take(0, kWholeFormat);
            b.base.Take(0, kWholeFormat);
            b.rate1.Take(0, kRateFormat);
            b.rate2.Take(0, kRateFormat);
            if (wholeYear_) b.rate2.text = kDashNew;
        }
        if (name != b.name) {
            b.name = name;
            b.nameChanged = true;
        }
        return;
    }
    if (BandLocked(col)) return;
    GridNumber& cell = col == 2 ? b.power : col == 3 ? b.base : col == 4 ? b.rate1 : b.rate2;
    // The power in column 2 is left out, so it cannot be emptied like a price.
    if (col >= 3 && TakeClearedPrice(cell, text)) return;
    if (double v = 0; GridValueWithin(BandRule(col), text, v)) KeepOrTakeNumber(cell, v, BandRule(col).format);
}

// Searches from the bottom, so gaps higher up do not count: with rows 1 and 3 filled the result is
// 4. A filled last row gives kBands + 1, which BandMoveTarget takes as no empty row.
int DenkiModel::FirstEmptyBand() const
{
    for (int r = kBands; r >= 1; --r)
        for (int c = 1; c <= kBandCols; ++c)
            if (!Trim(BandText(c, r)).empty()) return r + 1;
    return 1;
}

bool DenkiModel::BandMoveTarget(int& col, int& row) const
{
    if (col < 0 || row < 0) return false;
    if (col < 1 || row < 1) return true;
    // In whole-year mode a move to column 5 of row 4 ends at column 1 of row 5; from row 10 there
    // is no next row and the move is refused.
    if (BandLocked(col)) {
        if (row + 1 > kBands) return false;
        col = 1, ++row;
        return true;
    }
    const int first = FirstEmptyBand();
    // With rows 1 to 3 filled, a move to column 3 of row 7 ends at column 1 of row 4, so new bands
    // follow without a gap.
    if (first <= kBands && row >= first) col = 1, row = first;
    return true;
}

std::string DenkiModel::BoxText(int box) const
{
    CheckCell(box + 1, 1, kBoxes, 1);
    return boxes_[size_t(box)];
}

void DenkiModel::FocusBox(int box)
{
    CheckCell(box + 1, 1, kBoxes, 1);
    // Remembered before trimming, so LeaveBox can put back exactly what was shown.
    atFocus_[size_t(box)] = boxes_[size_t(box)];
    boxes_[size_t(box)] = Trim(boxes_[size_t(box)]);
}

void DenkiModel::SetBoxText(int box, const std::string& text)
{
    CheckCell(box + 1, 1, kBoxes, 1);
    boxes_[size_t(box)] = text;
}

void DenkiModel::WriteBoxes(int first, int last)
{
    if (selected_ < 1) return;
    Supplier& s = At(selected_);
    for (int b = first; b <= last; ++b) SetHeldNumber(s.values[size_t(b)], boxes_[size_t(b)]);
}

void DenkiModel::ShowWholeYear()
{
    // A first month already given is kept; only a 0 is replaced by the span 1 to 12.
    if (wholeYear_ && TariffNumber(boxes_[0]) == 0) boxes_[0] = " 1", boxes_[1] = "12";
}

PeriodBoxLeave DenkiModel::LeaveBox(int box)
{
    CheckCell(box + 1, 1, kBoxes, 1);
    std::string& t = boxes_[size_t(box)];
    PeriodBoxLeave result;
    if (box < 4) {
        // All four months go in together, since leaving one box can change the others and the
        // mode.
        PeriodBoxes periods{{boxes_[0], boxes_[1], boxes_[2], boxes_[3]}, wholeYear_};
        result = LeavePeriodBox(periods, box, atFocus_[size_t(box)]);
        for (size_t b = 0; b < 4; ++b) boxes_[b] = periods.text[b];
        // Written before ShowWholeYear, so the months it fills in for display are not stored by
        // this call.
        WriteBoxes(0, 3);
        wholeYear_ = periods.wholeYear;
        if (result.modeChanged) ShowWholeYear();
        return result;
    }
    const double v = TariffNumber(t);
    if (box < 6)
        t = v > 24 ? atFocus_[size_t(box)] : FormatNumber(v, "#0");
    else
        t = v != 0 ? FormatNumber(v, "0.000") : atFocus_[size_t(box)];
    WriteBoxes(box, box);
    return result;
}

void DenkiModel::LoadSuppliers(dao::Database& copy)
{
    suppliers_ = {};
    dao::Recordset rs = copy.OpenTable("DenkiGaisya");
    rs.SetIndex("MainKey");
    rs.Seek(">", {0});
    while (!rs.NoMatch() && !rs.Eof()) {
        const int64_t id = rs.Get("DenkiGaisyaID").ToLong();
        // The array ends at kSuppliers; with ascending IDs nothing usable can follow.
        if (id > kSuppliers) break;
        Supplier& s = suppliers_[size_t(id - 1)];
        s.name = rs.Get("DenkiGaisyaName").ToString();
        for (size_t f = 0; f < 8; ++f) s.values[f].Show(rs.Get(kSupplierFields[f]), "");
        rs.MoveNext();
    }
    rs.Close();
}

void DenkiModel::SaveSuppliers(dao::Database& copy) const
{
    dao::Recordset rs = copy.OpenTable("DenkiGaisya");
    rs.SetIndex("MainKey");
    for (int id = 1; id <= kSuppliers; ++id) {
        const Supplier& s = suppliers_[size_t(id - 1)];
        SaveSupplierRecord(rs, "DenkiGaisyaID", "DenkiGaisyaName", id, s.name, s.nameChanged, s.values.data(),
                           kSupplierFields, s.values.size());
    }
    rs.Close();
}

std::string DenkiModel::BandRefusal() const
{
    if (selected_ < 1) return {};
    std::vector<TariffBand> bands;
    for (int row = 1; row <= kBands; ++row) {
        const Band& b = bands_.rows[size_t(row - 1)];
        if (Trim(b.name).empty()) continue;
        // Rounded exactly as in SaveBands, so the check sees the powers that become keys: 10.2 and
        // 10.4 are both 10.
        bands.push_back({row, Trim(b.name), double(std::llround(b.power.ToWrite().ToDouble()))});
    }
    return BandOrderRefusal({"「電気」の料金", "区分", "供給電圧名", "適用契約電力", " kW"}, bands);
}

void DenkiModel::SaveBands(dao::Database& copy)
{
    const int s = selected_;
    if (s < 1) return;
    dao::Recordset rs = copy.OpenTable("DenkiRyoukin");
    rs.SetIndex("MainKey");
    // The loaded records go first. Otherwise a band changed from 50 to 60 would be stored under 60
    // and leave its old record under 50.
    for (int32_t key : bands_.keys) {
        rs.Seek("=", {s, kKind, key});
        if (!rs.NoMatch()) rs.Delete();
    }
    std::vector<int32_t> written;
    for (const Band& b : bands_.rows) {
        if (Trim(b.name).empty()) continue;
        const int32_t p = int32_t(std::llround(b.power.ToWrite().ToDouble()));
        rs.Seek("=", {s, kKind, p});
        if (rs.NoMatch()) {
            rs.AddNew();
            rs.Set("DenkiGaisyaID", s);
            rs.Set("DenkiKeiyakuID", kKind);
            rs.Set("TekiyouKeiyakuDenryoku", p);
            // Added only for a new record, so a power used by two rows is listed once.
            written.push_back(p);
        } else {
            rs.Edit();  // an earlier row of the same power: the later row wins
        }
        rs.Set("DenkiKeiyakuName", b.nameChanged ? Trim(b.name) : b.name);
        rs.Set("KihonRyoukin", b.base.value);
        rs.Set("DenkiRyoukin1", b.rate1.value);
        // The locked column shows a dash, so 0 is stored while the row keeps its own number in
        // memory.
        rs.Set("DenkiRyoukin2", wholeYear_ ? dao::Value(0.0) : b.rate2.value);
        rs.Update();
    }
    rs.Close();
    // From now on these are the records in the table; a second save has to replace them, not the
    // ones first loaded.
    bands_.keys = std::move(written);
}

void DenkiModel::DeleteBands(dao::Database& copy, int s)
{
    dao::Recordset rs = copy.OpenTable("DenkiRyoukin");
    rs.SetIndex("MainKey");
    for (;;) {
        // Searches afresh after each deletion instead of stepping on from a deleted record. This
        // also reaches bands beyond the ten the grid can hold, and ends at the first record of
        // another supplier or kind.
        rs.Seek(">=", {s, kKind});
        if (rs.NoMatch() || rs.Get("DenkiGaisyaID").ToLong() != s || rs.Get("DenkiKeiyakuID").ToLong() != kKind) break;
        rs.Delete();
    }
    rs.Close();
}

}  // namespace vrkm
