/*
 * Turns the flat rows of SystemHikakuKoumoku into a tree of items, main contents and comments
 * below a fixed root, and back. A row's place comes from its path of three three-digit groups; on
 * saving, the paths are numbered anew from the positions in the tree. Load and Save replace the
 * whole tree or the whole table, while Add and Delete work in memory only. CheckEdit changes
 * nothing and merely returns the text to use. Parents own their children, and the raw pointers
 * handed out last until the node is deleted or the tree is loaded again.
 */
#include "master/tariffs/HikakuKoumokuTree.h"

#include "base/ByteLength.h"
#include "base/VrkError.h"
#include "platform/dao.h"

#include <algorithm>
#include <cstdio>

namespace vrkm {

namespace {

const char* const kTable = "SystemHikakuKoumoku";

// The numeric value of one three-digit group of a path (its leading number,
// 0 when it has none or is missing).
int Group(const std::string& path, int group)
{
    // For the path 004012, group 0 gives 4, group 1 gives 12 and group 2, which is missing, gives
    // 0. Reading stops at the first character that is not a digit, so 12a gives 12.
    const size_t start = size_t(group) * 3;
    if (start >= path.size()) return 0;
    int value = 0;
    for (size_t i = start; i < std::min(path.size(), start + 3); ++i) {
        if (path[i] < '0' || path[i] > '9') break;
        value = value * 10 + (path[i] - '0');
    }
    return value;
}

// Item 1, main content 2 and no comment give 001002000. Three digits are a minimum width, so a
// larger number would shift the groups behind it; Records checks the group sizes for that reason.
std::string MakePath(int i, int j, int k)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%03d%03d%03d", i, j, k);
    return buffer;
}

HikakuNode* Append(HikakuNode* parent, std::string text)
{
    auto node = std::make_unique<HikakuNode>();
    node->text = std::move(text);
    node->parent = parent;
    parent->children.push_back(std::move(node));
    // The node lives on the heap, so this pointer stays good when the vector grows and moves its
    // entries.
    return parent->children.back().get();
}

// The base text cut, never inside a character, so that base and counter fit.
std::string DefaultText(const std::string& base, int counter, int limit)
{
    if (counter == 0) return base;
    const std::string digits = std::to_string(counter);
    std::string head = base;
    // The counter is never cut, only the base: with a limit of 10 and counter 12, the head gets at
    // most 8 bytes. RTrim takes off blanks that the padding may leave.
    if (GetByteLength(head) + long(digits.size()) > limit)
        head = RTrim(PadByteLength(base, std::max<long>(0, limit - long(digits.size()))));
    return head + digits;
}

}  // namespace

int HikakuNode::Level() const
{
    // The root has no parent and is level 0; items are 1, main contents 2 and comments 3.
    int level = 0;
    for (const HikakuNode* n = parent; n; n = n->parent) ++level;
    return level;
}

int HikakuNode::Index() const
{
    if (!parent) return 0;
    const auto& siblings = parent->children;
    // Found by searching the siblings, so it stays right after inserts and deletes; the root gives
    // 0.
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return int(i);
    return 0;
}

HikakuKoumokuTree::HikakuKoumokuTree() : root_(std::make_unique<HikakuNode>())
{
    root_->text = kRootText;
}

void HikakuKoumokuTree::LoadRecords(const std::vector<HikakuRecord>& rows)
{
    // This destroys the old nodes, and pointers to them held elsewhere must be dropped.
    root_->children.clear();
    HikakuNode* item = nullptr;  // the last item read, with its first group
    HikakuNode* main = nullptr;  // the last main content read under it
    int itemGroup = 0, mainGroup = 0;
    for (const HikakuRecord& row : rows) {
        // Rows must come with parents before their children, as a row is attached only to the item
        // and main content read last.
        const int g1 = Group(row.path, 0), g2 = Group(row.path, 1), g3 = Group(row.path, 2);
        // Without a first group the row has no place in the tree and is left out.
        if (g1 == 0) continue;
        const int level = g2 == 0 ? 1 : g3 == 0 ? 2 : 3;
        const std::string text = Trim(row.item);
        if (level == 2 && item && g1 == itemGroup) {
            main = Append(item, text);
            mainGroup = g2;
        } else if (level == 3 && main && g1 == itemGroup && g2 == mainGroup) {
            Append(main, text);
        } else {
            // An item, or a row whose upper level is missing: kept as an item.
            HikakuNode* added = Append(root_.get(), text);
            if (level == 1) {
                item = added;
                itemGroup = g1;
            } else {
                // The stray row also ends the current item. After 001000000 and 001002000, the row
                // 001003001 finds no main content 3 and becomes an item; a following 001004000
                // then becomes one too.
                item = nullptr;
            }
            main = nullptr;
        }
    }
}

std::vector<HikakuRecord> HikakuKoumokuTree::Records() const
{
    std::vector<HikakuRecord> rows;
    auto check = [](const HikakuNode& n) {
        if (n.children.size() > size_t(kMaxGroup)) throw VrkError(kGroupFull);
    };
    // A group is checked before its numbers are formed, so an overfull one throws instead of
    // giving a path with too many digits.
    check(*root_);
    int i = 0;
    for (const auto& item : root_->children) {
        rows.push_back({MakePath(++i, 0, 0), item->text});
        check(*item);
        int j = 0;
        for (const auto& main : item->children) {
            rows.push_back({MakePath(i, ++j, 0), main->text});
            check(*main);
            int k = 0;
            // The third comment of the first main content of item 2 gets 002001003. Gaps that
            // deletions left in the old numbering close here.
            for (const auto& comment : main->children) rows.push_back({MakePath(i, j, ++k), comment->text});
        }
    }
    return rows;
}

void HikakuKoumokuTree::Load(dao::Database& copy)
{
    std::vector<HikakuRecord> rows;
    dao::Recordset rs = copy.OpenTable(kTable);
    rs.SetIndex("MainKey");
    // An empty table has no first record to move to; the loop then ends at once.
    if (rs.RecordCount() > 0) rs.MoveFirst();
    for (; !rs.Eof(); rs.MoveNext()) {
        const dao::Value path = rs.Get("Path"), item = rs.Get("Item");
        char digits[24];
        // A path stored as a number has lost its leading zeros, which would shift the groups.
        // Padding to nine digits restores them: 1002000 becomes 001002000.
        std::snprintf(digits, sizeof digits, "%09lld", path.IsNumber() ? (long long)path.ToLong() : 0LL);
        rows.push_back({path.IsNumber() ? std::string(digits) : path.ToString(), item.ToString()});
    }
    rs.Close();
    LoadRecords(rows);
}

void HikakuKoumokuTree::Save(dao::Database& copy) const
{
    // Checked whole before the table is emptied.
    const std::vector<HikakuRecord> rows = Records();
    dao::Recordset rs = copy.OpenTable(kTable);
    if (rs.RecordCount() > 0) {
        rs.MoveFirst();
        while (!rs.Eof()) {
            rs.Delete();
            // A deleted record stays current until the next move, so the step forward is needed
            // after Delete too.
            rs.MoveNext();
        }
    }
    for (const HikakuRecord& row : rows) {
        rs.AddNew();
        // The ID is the path read as a decimal number, 001002000 giving 1002000, so it is as
        // unique as the path.
        rs.Set("ID", dao::Value(int64_t(std::stoll(row.path))));
        rs.Set("Path", dao::Value(row.path));
        rs.Set("Item", dao::Value(row.item));
        rs.Update();
    }
    rs.Close();
}

int HikakuKoumokuTree::TextLimit(int level)
{
    switch (level) {
    case 1: return 10;
    case 2: return 20;
    case 3: return 38;
    default: return 0;
    }
}

HikakuNode* HikakuKoumokuTree::Add(HikakuNode* selected, bool insert, std::string* refusal)
{
    // A null result with an empty refusal means that the command does not apply here; a full group
    // sets the text. Callers may pass no string at all.
    if (refusal) refusal->clear();
    if (!selected) return nullptr;
    const int level = selected->Level();
    if (insert && level == 0) return nullptr;
    static const char* const kBase[] = {"新しい項目", "新しい主内容", "新しいコメント", "新しいコメント"};
    if (level < 0 || level > 3) return nullptr;
    // Inserting makes a node of the selected level, adding makes one a level deeper. The fourth
    // entry serves a selected comment, which has no deeper level and gets a sibling.
    const std::string base = insert ? kBase[level - 1] : kBase[level];
    // The group the new node joins, in which its text must be unique.
    HikakuNode* parent = (insert || level == 3) ? selected->parent : selected;
    if (parent->children.size() >= size_t(kMaxGroup)) {
        if (refusal) *refusal = kGroupFull;
        return nullptr;
    }
    const int limit = TextLimit(parent->Level() + 1);
    int counter = 0;
    std::string candidate = base;
    for (size_t i = 0; i < parent->children.size();) {
        if (parent->children[i]->text == candidate) {
            candidate = DefaultText(base, ++counter, limit);
            // A new candidate may equal a sibling already passed, so the search starts over. If
            // the base text and the base with 1 are taken, the third try ends with 2.
            i = 0;
        } else {
            ++i;
        }
    }
    auto node = std::make_unique<HikakuNode>();
    node->text = candidate;
    node->parent = parent;
    HikakuNode* added = node.get();
    // An insert goes directly before the selected node; otherwise the new node comes last in its
    // group, even when a comment was selected.
    auto at = insert ? parent->children.begin() + selected->Index() : parent->children.end();
    parent->children.insert(at, std::move(node));
    return added;
}

std::string HikakuKoumokuTree::DeleteQuestion(int level)
{
    static const char* const kPrefix[] = {"", "この項目の配下の内容を全て", "この主内容の配下の内容を全て",
                                           "このコメントを"};
    // The first prefix only fills index 0, since the root cannot be deleted.
    if (level < 1 || level > 3) return {};
    return std::string(kPrefix[level]) + "削除してもよろしいですか？";
}

HikakuNode* HikakuKoumokuTree::Delete(HikakuNode* node)
{
    if (!node || !node->parent) return nullptr;
    HikakuNode* parent = node->parent;
    const int index = node->Index();
    const int count = int(parent->children.size());
    // The node to select next is picked before the erase, which destroys the node and all below
    // it. It is the one after, the one before if the last was deleted, or the parent if none is
    // left.
    HikakuNode* next = count == 1            ? parent
                       : index == count - 1 ? parent->children[size_t(index) - 1].get()
                                             : parent->children[size_t(index) + 1].get();
    parent->children.erase(parent->children.begin() + index);
    return next;
}

HikakuKoumokuTree::EditResult HikakuKoumokuTree::CheckEdit(const HikakuNode* node, const std::string& newText)
{
    EditResult result{EditOutcome::Accepted, newText, {}};
    // The root has no siblings to compare with and its text is fixed.
    if (!node || !node->parent) return {EditOutcome::Refused, {}, {}};
    // A blank text or one with the separator is refused, but the later checks
    // still run on it, as they do for any text.
    if (Trim(newText).empty() || newText.find(kSeparator) != std::string::npos) result.outcome = EditOutcome::Refused;
    const int limit = TextLimit(node->Level());
    // The cut comes before the comparison, so two texts that differ only past the limit count as
    // duplicates. Callers must store result.text, not what was typed.
    if (GetByteLength(result.text) > limit) result.text = CutByteLength(result.text, limit);
    for (const auto& sibling : node->parent->children) {
        if (sibling.get() != node && sibling->text == result.text) {
            // This replaces an earlier refusal, so a text that is both refused and taken is
            // reported as a duplicate.
            result.outcome = EditOutcome::Duplicate;
            result.message = "\"" + result.text + "\" この内容はすでに使用されています。";
            break;
        }
    }
    return result;
}

HikakuKoumokuTree::Captions HikakuKoumokuTree::CommandCaptions(int level)
{
    switch (level) {
    case 1: return {"主内容の追加(&A)", "項目の挿入(&A)", "項目の変更(&N)"};
    case 2: return {"コメントの追加(&A)", "主内容の挿入(&A)", "主内容の変更(&N)"};
    // Adding reads the same as for level 2, because Add gives a selected comment another comment
    // beside it.
    case 3: return {"コメントの追加(&A)", "コメントの挿入(&I)", "コメントの変更(&N)"};
    default: return {"項目の追加(&A)", "挿入(&I)", "名前の変更(&N)"};
    }
}

}  // namespace vrkm
