#include "master/equipment/BuzaiKikakuRenumber.h"

#include <algorithm>
#include <map>
#include <set>

namespace vrkm {

namespace {

constexpr int kLastKikakuID = 100;

bool OnClass(const dao::Recordset& rs, const std::string& code)
{
    return !rs.Eof() && rs.Get("BunruiCode").ToString() == code;
}

bool OnClassNumber(const dao::Recordset& rs, const std::string& code, int number)
{
    return OnClass(rs, code) && rs.Get("KikakuID").ToLong() == number;
}

dao::Recordset OpenLinks(dao::Database& copy)
{
    dao::Recordset rs = copy.OpenTable("BuzaiBunruiRendouShizai");
    rs.SetIndex("MainKey");
    return rs;
}

// Deletes the class's link records of one number.
void RemoveLinks(dao::Recordset& links, const std::string& code, int number)
{
    links.Seek(">=", {code, number});
    if (links.NoMatch()) return;
    while (OnClassNumber(links, code, number)) {
        links.Delete();
        links.MoveNext();
    }
}

// Copies the class's link records of number from to number to; a new
// specification's quantities start at 0.
void CopyLinks(dao::Recordset& links, const std::string& code, int from, int to, bool zeroValue)
{
    links.Seek(">=", {code, from});
    if (links.NoMatch()) return;
    while (OnClassNumber(links, code, from)) {
        const int64_t source = links.Bookmark();
        CopyRecord(links);
        links.Set("KikakuID", to);
        if (zeroValue) links.Set("Value", 0.0);
        links.Update();
        links.SetBookmark(source);
        links.MoveNext();
    }
}

// Moves the class's link records of number from to number to, every field
// kept. The records are found first: a changed key moves a record out of the
// walk.
void MoveLinks(dao::Recordset& links, const std::string& code, int from, int to)
{
    links.Seek(">=", {code, from});
    if (links.NoMatch()) return;
    std::vector<int64_t> records;
    for (; OnClassNumber(links, code, from); links.MoveNext()) records.push_back(links.Bookmark());
    for (int64_t record : records) {
        links.SetBookmark(record);
        links.Edit();
        links.Set("KikakuID", to);
        links.Update();
    }
}

}  // namespace

std::vector<std::string> KindClasses(dao::Database& copy, int32_t buzaiIDL)
{
    std::vector<std::string> codes;
    dao::Recordset rs = copy.OpenTable("BuzaiBunrui");
    rs.SetIndex("MainKey");
    if (rs.RecordCount() > 0)
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            const dao::Value kind = rs.Get("BuzaiIDL");
            if (kind.IsNumber() && kind.ToLong() == buzaiIDL) codes.push_back(rs.Get("BunruiCode").ToString());
        }
    rs.Close();
    return codes;
}

bool DeleteBuzaiKikaku(dao::Database& copy, int32_t buzaiIDL, int kikakuID)
{
    dao::Recordset specs = copy.OpenTable("BuzaiKikaku");
    specs.SetIndex("MainKey");
    specs.Seek("=", {buzaiIDL, kikakuID});
    // Without the specification the links are left alone: lowering them
    // would put sizes on the wrong model.
    if (specs.NoMatch()) return false;
    specs.Delete();
    for (specs.MoveNext(); !specs.Eof() && specs.Get("BuzaiIDL").ToLong() == buzaiIDL; specs.MoveNext()) {
        specs.Edit();
        specs.Set("KikakuID", specs.Get("KikakuID").ToLong() - 1);
        specs.Update();
    }
    specs.Close();

    dao::Recordset links = OpenLinks(copy);
    for (const std::string& code : KindClasses(copy, buzaiIDL)) {
        RemoveLinks(links, code, kikakuID);
        links.Seek(">", {code, kikakuID});
        if (links.NoMatch()) continue;
        for (; OnClass(links, code); links.MoveNext()) {
            links.Edit();
            links.Set("KikakuID", links.Get("KikakuID").ToLong() - 1);
            links.Update();
        }
    }
    links.Close();
    return true;
}

void RenumberRendouShizai(dao::Database& copy, int32_t buzaiIDL, std::vector<RenumberRow>& rows)
{
    const std::vector<std::string> classes = KindClasses(copy, buzaiIDL);
    dao::Recordset links = OpenLinks(copy);
    // Rows that move to a lower number (only after gaps in the stored
    // numbers) go first, from the top, so each takes its links before the
    // row below it needs their place.
    for (RenumberRow& row : rows) {
        if (row.tag <= 0 || row.number >= row.tag) continue;
        for (const std::string& code : classes) {
            RemoveLinks(links, code, row.number);
            MoveLinks(links, code, row.tag, row.number);
        }
    }
    // The rows that move up, and the new ones, as the save works from the
    // last row up: one walk per class from its highest number down moves each
    // number's links on before the number is taken, and drops links of a
    // number that is taken but belonged to no row. A specification's links
    // move with it; copying them and removing the old ones later, as each
    // number up to the last is taken again, ends the same.
    std::map<int, int> up;
    std::set<int> taken;
    for (const RenumberRow& row : rows) {
        if (row.tag > 0 && row.number > row.tag) up[row.tag] = row.number;
        if ((row.tag > 0 && row.number > row.tag) || row.tag < 0) taken.insert(row.number);
    }
    if (!taken.empty())
        for (const std::string& code : classes) {
            links.Seek("<=", {code, kLastKikakuID});
            if (links.NoMatch()) continue;
            while (!links.Bof() && OnClass(links, code)) {
                const int number = int(links.Get("KikakuID").ToLong());
                if (number < 1) break;
                if (const auto to = up.find(number); to != up.end()) {
                    links.Edit();
                    links.Set("KikakuID", to->second);
                    links.Update();
                } else if (taken.count(number)) {
                    links.Delete();
                }
                links.MovePrevious();
            }
        }
    // A new specification gets copies of its classes' lists, quantity 0.
    for (const RenumberRow& row : rows) {
        if (row.tag >= 0) continue;
        for (const std::string& code : classes) {
            RemoveLinks(links, code, row.number);
            CopyLinks(links, code, 0, row.number, true);
        }
    }
    for (RenumberRow& row : rows)
        if (row.tag != 0) row.tag = row.number;

    int last = 0;
    for (const RenumberRow& row : rows) last = std::max(last, row.number);
    // What lies above the last number was left behind by a gap.
    dao::Recordset specs = copy.OpenTable("BuzaiKikaku");
    specs.SetIndex("MainKey");
    specs.Seek(">", {buzaiIDL, last});
    if (!specs.NoMatch())
        while (!specs.Eof() && specs.Get("BuzaiIDL").ToLong() == buzaiIDL &&
               specs.Get("KikakuID").ToLong() <= kLastKikakuID) {
            specs.Delete();
            specs.MoveNext();
        }
    specs.Close();
    for (const std::string& code : classes) {
        links.Seek(">", {code, last});
        if (links.NoMatch()) continue;
        while (OnClass(links, code) && links.Get("KikakuID").ToLong() <= kLastKikakuID) {
            links.Delete();
            links.MoveNext();
        }
    }
    links.Close();
}

void CopyRecord(dao::Recordset& rs)
{
    std::vector<dao::Value> values;
    const int count = rs.FieldCount();
    values.reserve(size_t(count));
    for (int i = 0; i < count; ++i) values.push_back(rs.Get(i));
    rs.AddNew();
    for (int i = 0; i < count; ++i) rs.Set(i, values[size_t(i)]);
}

}  // namespace vrkm
