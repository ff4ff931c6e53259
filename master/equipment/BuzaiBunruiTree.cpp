#include "master/equipment/BuzaiBunruiTree.h"

#include "platform/dao.h"

#include <cctype>
#include <set>

namespace vrkm {

namespace {

std::string Text(const dao::Value& v)
{
    return v.IsNull() ? std::string() : v.ToString();
}

// The value of the text's leading number, as the runtime's Val reads it
// (blanks skipped, a sign, digits); 0 without one or beyond the 32-bit range.
int32_t LeadingNumber(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > INT32_MAX) return 0;
    }
    return int32_t(negative ? -value : value);
}

}  // namespace

std::vector<BunruiTreeNode> BuildBuzaiBunruiTree(const std::vector<BunruiRow>& rows)
{
    std::vector<BunruiTreeNode> nodes;
    std::set<std::string> keys{kBunruiRootKey};
    for (const BunruiRow& row : rows) {
        BunruiTreeNode node;
        node.key = kBunruiRootKey + row.path;
        node.parentKey = kBunruiRootKey + row.path.substr(0, row.path.size() >= 2 ? row.path.size() - 2 : 0);
        if (!keys.count(node.parentKey)) node.parentKey = kBunruiRootKey;
        node.text = row.name;
        node.tag = row.buzaiIDLs;
        keys.insert(node.key);
        nodes.push_back(std::move(node));
    }
    return nodes;
}

std::vector<BunruiTreeNode> LoadBuzaiBunruiTree(dao::Database& copy)
{
    std::vector<BunruiRow> rows;
    dao::Recordset rs = copy.OpenTable("BuzaiBunrui");
    rs.SetIndex("Path");
    if (rs.RecordCount() > 0) rs.MoveFirst();
    for (; !rs.Eof(); rs.MoveNext())
        rows.push_back({Text(rs.Get("Path")), Text(rs.Get("BunruiName")), Text(rs.Get("BuzaiIDLs"))});
    rs.Close();
    return BuildBuzaiBunruiTree(rows);
}

std::vector<int32_t> SplitBuzaiIDLs(const std::string& ids)
{
    std::vector<int32_t> out;
    size_t start = 0;
    while (start <= ids.size()) {
        const size_t end = ids.find_first_of(";,", start);
        const std::string item = ids.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (item.find_first_not_of(" \t") != std::string::npos) out.push_back(LeadingNumber(item));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

std::vector<BuzaiNameEntry> LoadBuzaiNameList(dao::Database& copy, const std::string& ids)
{
    std::vector<BuzaiNameEntry> entries;
    const std::vector<int32_t> list = SplitBuzaiIDLs(ids);
    if (list.empty()) return entries;
    dao::Recordset rs = copy.OpenTable("Buzai");
    rs.SetIndex("MainKey");
    for (int32_t id : list) {
        rs.Seek("=", {dao::Value(int(id))});
        if (rs.NoMatch()) continue;
        entries.push_back({std::to_string(entries.size() + 1) + "," + Text(rs.Get("BuzaiName")), id});
    }
    rs.Close();
    return entries;
}

}  // namespace vrkm
