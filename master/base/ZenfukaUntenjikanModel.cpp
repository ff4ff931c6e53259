/*
 * Keeps ten named rows and the twelve months of two hour columns for the one use in shown_, and
 * moves both between memory and the database. LoadUses fills the names, which LoadHours then needs
 * to decide between figures and blank cells; edits stay in memory until SaveUses or SaveHours
 * writes them. The hours of just one use are held, so SaveHours has to run before LoadHours shows
 * another use, or the edits are lost. Rows, months and columns count from 1 outside and from 0 in
 * the arrays.
 */
#include "master/base/ZenfukaUntenjikanModel.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "base/VrkError.h"

namespace vrkm {

namespace {
const char* const kHourFormat = "##0.0";
const char* const kTotalFormat = "###0.0";
const char* const kHourFields[2] = {"UntenJikan1", "UntenJikan2"};
}  // namespace

const GridNumberRule& ZenfukaUntenjikanModel::HourRule()
{
    static const GridNumberRule rule{"###.#", 999.9, 0, 5, kHourFormat};
    return rule;
}

const ZenfukaUntenjikanModel::Use& ZenfukaUntenjikanModel::At(int row) const
{
    if (row < 1 || row > kUses) throw VrkError(RuntimeError::OutOfRange);
    return uses_[size_t(row - 1)];
}

std::string ZenfukaUntenjikanModel::UseText(int row) const
{
    return At(row).name;
}

std::string ZenfukaUntenjikanModel::UseName(int row) const
{
    return Trim(At(row).name);
}

int ZenfukaUntenjikanModel::FirstUnnamedUse() const
{
    // Looks for the first gap: with rows 1, 2 and 4 named the result is 3, and with all ten named
    // it is 11.
    for (int r = 1; r <= kUses; ++r)
        if (UseName(r).empty()) return r;
    return kUses + 1;
}

bool ZenfukaUntenjikanModel::CanEnterUse(int row) const
{
    // The first unnamed row is the one place for a new use: with three names, rows 1 to 4 can be
    // entered.
    return row >= 1 && row <= kUses && row <= FirstUnnamedUse();
}

bool ZenfukaUntenjikanModel::EndUseEdit(int row, const std::string& text)
{
    Use& use = const_cast<Use&>(At(row));
    const std::string name = GridName(text, kNameBytes);
    if (name.empty() || name == use.name) return false;
    // Read before the new name overwrites the old one, otherwise no use would count as new.
    const bool created = Trim(use.name).empty();
    use.name = name;
    use.nameChanged = true;
    return created;
}

std::string ZenfukaUntenjikanModel::HourText(int month, int col) const
{
    if (col < 1 || col > 2 || month < 1 || month > kTotalRow) throw VrkError(RuntimeError::OutOfRange);
    if (month == kTotalRow) return totals_[size_t(col - 1)];
    return hours_[size_t(month - 1)][size_t(col - 1)].text;
}

void ZenfukaUntenjikanModel::EndHourEdit(int month, int col, const std::string& text)
{
    // The totals row is refused here, so its text comes from UpdateTotals alone.
    if (!CanEnterHour(month, col) || shown_ == 0) throw VrkError(RuntimeError::OutOfRange);
    double value = 0;
    if (!GridValueWithin(HourRule(), text, value)) return;
    hours_[size_t(month - 1)][size_t(col - 1)].Take(value, kHourFormat);
    UpdateTotals();
}

void ZenfukaUntenjikanModel::EnterMove(int& month, int& col)
{
    if (month < kMonths) {
        ++month;
        return;
    }
    month = 1;
    col = col == 1 ? 2 : 1;
}

void ZenfukaUntenjikanModel::UpdateTotals()
{
    for (size_t c = 0; c < 2; ++c) {
        if (shown_ == 0 || UseName(shown_).empty()) {
            totals_[c].clear();
            continue;
        }
        double sum = 0;
        for (const auto& month : hours_) {
            const dao::Value& v = month[c].value;
            // Cells without a number are skipped, so a named use with no records totals 0.0.
            if (v.IsNumber()) sum += v.ToDouble();
        }
        totals_[c] = FormatNumber(sum, kTotalFormat);
    }
}

void ZenfukaUntenjikanModel::LoadUses(dao::Database& copy)
{
    uses_ = {};
    dao::Recordset rs = copy.OpenTable("TatemonoYouto");
    rs.SetIndex("MainKey");
    rs.Seek(">=", {1});
    while (!rs.NoMatch() && !rs.Eof()) {
        const int64_t id = rs.Get("TatemonoYoutoID").ToLong();
        // The index gives the numbers in rising order from 1, so the first one above ten ends the
        // reading and id - 1 stays inside the array.
        if (id > kUses) break;
        uses_[size_t(id - 1)].name = rs.Get("TatemonoYoutoName").ToString();
        rs.MoveNext();
    }
    rs.Close();
}

void ZenfukaUntenjikanModel::SaveUses(dao::Database& copy) const
{
    dao::Recordset rs = copy.OpenTable("TatemonoYouto");
    rs.SetIndex("MainKey");
    // A name after a gap is not written: with rows 1, 2 and 4 named, last is 2.
    const int last = FirstUnnamedUse() - 1;
    for (int r = 1; r <= last; ++r) {
        const Use& use = uses_[size_t(r - 1)];
        rs.Seek("=", {r});
        const bool adding = rs.NoMatch();
        if (!adding && !use.nameChanged) continue;
        if (adding) {
            rs.AddNew();
            rs.Set("TatemonoYoutoID", r);
        } else {
            rs.Edit();
        }
        rs.Set("TatemonoYoutoName", UseName(r));
        rs.Update();
    }
    rs.Close();
}

void ZenfukaUntenjikanModel::LoadHours(dao::Database& copy, int u)
{
    const bool named = !UseName(u).empty();
    shown_ = u;
    for (auto& month : hours_)
        for (GridNumber& cell : month) {
            // Months without a record show 0 and get one when the use is left.
            cell = GridNumber{};
            // Only the text is set here; value keeps its default until a record or an edit fills
            // it.
            if (named) cell.text = FormatNumber(0, kHourFormat);
        }
    if (named) {
        dao::Recordset rs = copy.OpenTable("ZenfukaSoutouUntenJikan");
        rs.SetIndex("MainKey");
        rs.Seek(">=", {u, 1});
        // Records of one use lie together in the index, so the first record of another use ends
        // the loop.
        while (!rs.NoMatch() && !rs.Eof() && rs.Get("TatemonoYoutoID").ToLong() == u) {
            const int64_t month = rs.Get("Tuki").ToLong();
            if (month >= 1 && month <= kMonths)
                for (size_t c = 0; c < 2; ++c) hours_[size_t(month - 1)][c].Show(rs.Get(kHourFields[c]), kHourFormat);
            rs.MoveNext();
        }
        rs.Close();
    }
    UpdateTotals();
}

void ZenfukaUntenjikanModel::SaveHours(dao::Database& copy) const
{
    if (shown_ == 0 || UseName(shown_).empty()) return;
    dao::Recordset rs = copy.OpenTable("ZenfukaSoutouUntenJikan");
    rs.SetIndex("MainKey");
    for (int m = 1; m <= kMonths; ++m) {
        const auto& month = hours_[size_t(m - 1)];
        rs.Seek("=", {shown_, m});
        const bool adding = rs.NoMatch();
        // An existing record is left alone unless one of its two hours was edited; a missing one
        // is added even without an edit.
        if (!adding && !month[0].changed && !month[1].changed) continue;
        if (adding) {
            rs.AddNew();
            rs.Set("TatemonoYoutoID", shown_);
            rs.Set("Tuki", m);
        } else {
            rs.Edit();
        }
        for (size_t c = 0; c < 2; ++c) SetIfWritten(rs, kHourFields[c], month[c], adding);
        rs.Update();
    }
    rs.Close();
}

}  // namespace vrkm
