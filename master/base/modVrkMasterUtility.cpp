#include "master/base/modVrkMasterUtility.h"

#include "base/FileIO.h"
#include "platform/dao.h"

#include <cstring>
#include <variant>

namespace vrkm {

std::string StandardErrorText(int number)
{
    switch (number) {
    case FileErrorNumber::FileNotFound:
    case dao::errFileNotFound:
        return "ファイルが見つかりません。";
    case FileErrorNumber::PermissionDenied:
        return "書き込みできません。";
    case dao::errFileInUse:
        return "ファイルは既に使用されています。";
    case dao::errCannotOpen:
        return "ファイルを開けません。";
    case dao::errNotDatabase:
        return "データベースとして認識できない形式か、ファイルが壊れています。";
    case dao::errTableNotFound:
        return "テーブルが見つかりません。";
    case dao::errIndexNotFound:
        return "インデックスが見つかりません。";
    case dao::errTableLocked:
        return "テーブルはロックされています。";
    case 6:
        return "オーバーフローしました。";
    case 13:
        return "型が一致しません。";
    default:
        return "アプリケーション定義またはオブジェクト定義のエラーです。";
    }
}

namespace {

bool SameValue(const dao::Value& a, const dao::Value& b)
{
    if (a.IsNull() || b.IsNull()) return a.IsNull() && b.IsNull();
    if (a.IsInteger() && b.IsInteger()) return std::get<1>(a.Raw()) == std::get<1>(b.Raw());
    if (a.IsNumber() && b.IsNumber()) return a.ToDouble() == b.ToDouble();
    if (a.IsText() && b.IsText()) return std::get<3>(a.Raw()) == std::get<3>(b.Raw());
    return false;
}

const dao::IndexInfo* PrimaryIndex(const std::vector<dao::IndexInfo>& indexes)
{
    for (const auto& index : indexes)
        if (index.Primary) return &index;
    return nullptr;
}

bool SameTables(dao::Database& first, dao::Database& second)
{
    const std::vector<std::string> secondTables = second.TableNames();
    for (const std::string& table : first.TableNames()) {
        bool found = false;
        for (const std::string& name : secondTables) found = found || name == table;
        if (!found) throw dao::Error(dao::errTableNotFound, "テーブル '" + table + "' が見つかりません。");

        dao::Recordset r1 = first.OpenTable(table);
        dao::Recordset r2 = second.OpenTable(table);
        if (r1.RecordCount() != r2.RecordCount()) return false;
        const auto i1 = first.Indexes(table);
        const auto i2 = second.Indexes(table);
        if (i1.size() != i2.size()) return false;
        if (const dao::IndexInfo* p1 = PrimaryIndex(i1)) {
            const dao::IndexInfo* p2 = PrimaryIndex(i2);
            if (!p2) throw dao::Error(dao::errIndexNotFound, "インデックス '" + p1->Name + "' が見つかりません。");
            if (p1->Name != p2->Name) return false;
            r1.SetIndex(p1->Name);
            r2.SetIndex(p2->Name);
        }
        if (r1.Eof() && r1.Bof()) continue;
        r1.MoveFirst();
        r2.MoveFirst();
        while (!r1.Eof() && !r2.Eof()) {
            const int count = r1.FieldCount();
            if (count != r2.FieldCount()) return false;
            for (int i = 0; i < count; ++i)
                if (!SameValue(r1.Get(i), r2.Get(i))) return false;
            r1.MoveNext();
            r2.MoveNext();
        }
        if (r1.Eof() != r2.Eof()) return false;
    }
    return true;
}

}  // namespace

bool CompareMasterDatabases(const std::string& first, const std::string& second, WorkingCopyFiles& files)
{
    try {
        const auto s1 = files.Stamp(first);
        const auto s2 = files.Stamp(second);
        if (!s1 || !s2) throw WorkFileError(FileErrorNumber::FileNotFound, "ファイルが見つかりません。");
        if (*s1 == *s2) return true;

        dao::Database db1(first, true, true);
        dao::Database db2(second, true, true);
        const bool same = SameTables(db1, db2);
        db1.Close();
        db2.Close();
        return same;
    } catch (const dao::Error& e) {
        MasterMsgBox(StandardErrorText(e.Number()), vb::vbCritical);
    } catch (const WorkFileError& e) {
        MasterMsgBox(StandardErrorText(e.Number()), vb::vbCritical);
    } catch (const std::exception&) {
        MasterMsgBox(StandardErrorText(0), vb::vbCritical);
    }
    return false;
}

namespace {

class Fnv {
public:
    void Add(const void* data, size_t size)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) h_ = (h_ ^ p[i]) * 1099511628211ull;
    }
    void Tag(char tag) { Add(&tag, 1); }
    uint64_t Value() const { return h_; }

private:
    uint64_t h_ = 14695981039346656037ull;
};

void AddValue(Fnv& h, const dao::Value& v)
{
    if (v.IsNull()) {
        h.Tag('n');
    } else if (v.IsNumber()) {
        // Numbers by value, whatever their stored type.
        double d = v.ToDouble();
        if (d == 0) d = 0;
        h.Tag('d');
        h.Add(&d, sizeof d);
    } else {
        const std::string& text = v.IsText() ? std::get<3>(v.Raw()) : v.ToString();
        const uint64_t size = text.size();
        h.Tag('t');
        h.Add(&size, sizeof size);
        h.Add(text.data(), text.size());
    }
}

}  // namespace

TableDigests DigestTables(const std::string& path)
{
    TableDigests digests;
    dao::Database db(path, true, true);
    for (const std::string& table : db.TableNames()) {
        Fnv h;
        dao::Recordset r = db.OpenTable(table);
        const std::vector<dao::IndexInfo> indexes = db.Indexes(table);
        if (const dao::IndexInfo* primary = PrimaryIndex(indexes)) r.SetIndex(primary->Name);
        if (!(r.Eof() && r.Bof())) {
            for (r.MoveFirst(); !r.Eof(); r.MoveNext()) {
                h.Tag('r');
                for (int i = 0; i < r.FieldCount(); ++i) AddValue(h, r.Get(i));
            }
        }
        digests[table] = h.Value();
    }
    db.Close();
    return digests;
}

std::vector<std::string> ChangedTables(const TableDigests& before, const TableDigests& after)
{
    std::vector<std::string> changed;
    for (const auto& [table, digest] : before) {
        auto it = after.find(table);
        if (it == after.end() || it->second != digest) changed.push_back(table);
    }
    for (const auto& [table, digest] : after)
        if (!before.count(table)) changed.push_back(table);
    return changed;
}

}  // namespace vrkm

namespace vrkm {

bool ShowsHiddenOptions(const std::string& commandLine)
{
    const size_t begin = commandLine.find_first_not_of(" \t");
    if (begin == std::string::npos) return false;
    const size_t end = commandLine.find_last_not_of(" \t");
    const std::string line = commandLine.substr(begin, end - begin + 1);
    std::string word = line.substr(0, line.find(' '));
    for (char& c : word) c = char(std::toupper(static_cast<unsigned char>(c)));
    return word == "/V";
}

}  // namespace vrkm
