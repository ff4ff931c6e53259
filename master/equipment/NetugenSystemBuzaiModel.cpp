/*
 * Keeps the list of material classes stored for one combination of two systems and two energies.
 * Load fills the list from the table and sorts it by display text, AddCandidates, Add and Remove
 * work on it in memory, and Save replaces a combination's stored rows with it. Add finds its
 * places by binary search, so the text order has to hold between calls. The model does not
 * remember the combination, so the caller passes the right one to Save.
 */
#include "master/equipment/NetugenSystemBuzaiModel.h"

#include "base/VrkError.h"
#include "platform/dao.h"

#include <algorithm>
#include <cctype>

namespace vrkm {

namespace {

const char* const kTable = "NetugenSystemBuzai";
const char* const kCombinationFields[4] = {"NetugenSystemID1", "NetugenEnergyID1", "NetugenSystemID2",
                                           "NetugenEnergyID2"};

std::string Text(const dao::Value& v)
{
    return v.IsNull() ? std::string() : v.ToString();
}

// A code's numeric value: its leading digits.
int32_t CodeValue(const std::string& code)
{
    int64_t value = 0;
    for (char c : code) {
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        value = value * 10 + (c - '0');
        // Summing in 64 bits lets this check run before the narrowing. A number beyond the int32_t
        // range counts as 0, as does a code without a leading digit; "010203" gives 10203 and
        // "12A4" gives 12.
        if (value > INT32_MAX) return 0;
    }
    return int32_t(value);
}

std::vector<IdNameEntry> LoadIdNames(dao::Database& copy, const char* table, const char* idField,
                                     const char* nameField)
{
    std::vector<IdNameEntry> list;
    dao::Recordset rs = copy.OpenTable(table);
    rs.SetIndex("MainKey");
    if (rs.RecordCount() > 0) rs.MoveFirst();
    for (; !rs.Eof(); rs.MoveNext()) list.push_back({Text(rs.Get(nameField)), int32_t(rs.Get(idField).ToLong())});
    rs.Close();
    return list;
}

std::vector<dao::Value> Key(const NetugenCombination& c)
{
    return {dao::Value(int(c[0])), dao::Value(int(c[1])), dao::Value(int(c[2])), dao::Value(int(c[3]))};
}

// A null key field counts as a mismatch, so such a row ends the scans in Load and Save.
bool SameCombination(const dao::Recordset& rs, const NetugenCombination& c)
{
    for (int i = 0; i < 4; ++i) {
        const dao::Value v = rs.Get(kCombinationFields[i]);
        if (v.IsNull() || v.ToLong() != c[size_t(i)]) return false;
    }
    return true;
}

bool ByText(const BunruiEntry& a, const BunruiEntry& b)
{
    return a.text < b.text;
}

}  // namespace

std::vector<IdNameEntry> LoadNetugenSystemList(dao::Database& copy)
{
    return LoadIdNames(copy, "NetugenSystem", "NetugenSystemID", "NetugenSystemName");
}

std::vector<IdNameEntry> LoadEnergyTypeList(dao::Database& copy)
{
    return LoadIdNames(copy, "EnergyType", "EnergyID", "EnergyName");
}

void NetugenSystemBuzaiModel::Load(dao::Database& copy, const NetugenCombination& combination)
{
    entries_.clear();
    dao::Recordset rs = copy.OpenTable(kTable);
    rs.SetIndex("MainKey");
    dao::Recordset classes = copy.OpenTable("BuzaiBunrui");
    classes.SetIndex("MainKey");
    // Seek lands on the first row at or after the four key values, which may already belong to
    // another combination, so SameCombination tests the first row as well as the later ones.
    for (rs.Seek(">=", Key(combination)); !rs.NoMatch() && !rs.Eof() && SameCombination(rs, combination);
         rs.MoveNext()) {
        BunruiEntry entry;
        entry.code = Text(rs.Get("BunruiCode"));
        entry.value = CodeValue(entry.code);
        classes.Seek("=", {dao::Value(entry.code)});
        entry.text = classes.NoMatch() ? entry.code : entry.code + " " + Text(classes.Get("BunruiName"));
        entries_.push_back(std::move(entry));
    }
    classes.Close();
    rs.Close();
    // Replaces the key order of the rows by the text order that Add relies on.
    std::stable_sort(entries_.begin(), entries_.end(), ByText);
}

void NetugenSystemBuzaiModel::Save(dao::Database& copy, const NetugenCombination& combination) const
{
    dao::Recordset rs = copy.OpenTable(kTable);
    rs.SetIndex("MainKey");
    // The old rows go before the list is written, so a class removed from the list also leaves the
    // table. An empty list leaves the combination without rows.
    rs.Seek(">=", Key(combination));
    if (!rs.NoMatch()) {
        while (!rs.Eof() && SameCombination(rs, combination)) {
            rs.Delete();
            rs.MoveNext();
        }
    }
    for (const BunruiEntry& entry : entries_) {
        rs.AddNew();
        for (int i = 0; i < 4; ++i) rs.Set(kCombinationFields[i], dao::Value(int(combination[size_t(i)])));
        rs.Set("BunruiCode", dao::Value(entry.code));
        rs.Update();
    }
    rs.Close();
}

std::vector<BunruiEntry> NetugenSystemBuzaiModel::AddCandidates(dao::Database& copy) const
{
    std::vector<BunruiEntry> list;
    dao::Recordset rs = copy.OpenTable("BuzaiBunrui");
    rs.SetIndex("MainKey");
    if (rs.RecordCount() > 0) rs.MoveFirst();
    for (; !rs.Eof(); rs.MoveNext()) {
        const std::string code = Text(rs.Get("BunruiCode"));
        if (code.size() != 6) continue;
        const int32_t value = CodeValue(code);
        // Values are compared, not texts: a listed "10203" also keeps "010203" out of the offer.
        if (std::any_of(entries_.begin(), entries_.end(), [&](const BunruiEntry& e) { return e.value == value; }))
            continue;
        list.push_back({code + " " + Text(rs.Get("BunruiName")), code, value});
    }
    rs.Close();
    std::stable_sort(list.begin(), list.end(), ByText);
    return list;
}

void NetugenSystemBuzaiModel::Add(const std::vector<BunruiEntry>& chosen)
{
    // An entry goes behind those with an equal text. Duplicates are not checked here;
    // AddCandidates leaves out what is already listed.
    for (const BunruiEntry& entry : chosen)
        entries_.insert(std::upper_bound(entries_.begin(), entries_.end(), entry, ByText), entry);
}

int NetugenSystemBuzaiModel::Remove(int index)
{
    if (index < 0 || index >= int(entries_.size())) throw VrkError(RuntimeError::OutOfRange);
    entries_.erase(entries_.begin() + index);
    if (entries_.empty()) return -1;
    // Selects the entry that moved into the gap, or the new last one: of three entries, removing
    // index 1 or index 2 returns 1 in both cases.
    return std::min(index, int(entries_.size()) - 1);
}

std::string NetugenSystemBuzaiModel::DeleteQuestion(const BunruiEntry& entry)
{
    return "[" + entry.text + "]\r\n\r\n上記の部材分類を削除します。";
}

}  // namespace vrkm
