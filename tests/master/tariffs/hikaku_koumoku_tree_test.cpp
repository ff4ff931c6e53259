// The comparison-item tree: loading by level, the add, insert, delete and
// rename rules, and the renumbered rows it stores.
#include "base/VrkError.h"
#include "master/tariffs/HikakuKoumokuTree.h"
#include "platform/dao.h"
#include "tests/support/MasterFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vrkm::HikakuKoumokuTree;
using vrkm::HikakuNode;
using vrkm::HikakuRecord;
using Outcome = HikakuKoumokuTree::EditOutcome;

namespace {

// The tree as indented lines: one blank per level.
std::vector<std::string> Outline(const HikakuNode& node)
{
    // Depth first: each child's line is followed by its whole subtree. Items are level 1 and get
    // no blank, so a row that lost its parent shows up at the left edge.
    std::vector<std::string> lines;
    for (const auto& child : node.children) {
        lines.push_back(std::string(size_t(child->Level() - 1), ' ') + child->text);
        for (const std::string& line : Outline(*child)) lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> Rows(const HikakuKoumokuTree& tree)
{
    std::vector<std::string> rows;
    // Records works out the paths from the nodes' present places, so these are the numbers a save
    // would store, not the ones that were loaded.
    for (const HikakuRecord& r : tree.Records()) rows.push_back(r.path + " " + r.item);
    return rows;
}

HikakuNode* Child(HikakuNode* node, size_t index)
{
    // The tree keeps ownership; the pointer is good until its node, or one above it, is deleted or
    // the tree is loaded again. A wrong index throws from at().
    return node->children.at(index).get();
}

// Two items, the first with two main contents and their comments.
HikakuKoumokuTree Small()
{
    HikakuKoumokuTree tree;
    // A path is three groups of three digits for item, main content and comment, and 000 fills the
    // unused levels: 001002001 is the first comment of the second main content of the first item.
    tree.LoadRecords({{"001000000", "経済性"},
                      {"001001000", "イニシャル"},
                      {"001001001", "安価"},
                      {"001001002", "高価"},
                      {"001002000", "ランニング"},
                      {"001002001", "安価"},
                      {"002000000", "快適性"}});
    return tree;
}

}  // namespace

TEST(HikakuKoumokuTree, LoadsByLevelTrimsTextsAndKeepsOrphansAsItems)
{
    HikakuKoumokuTree tree;
    // A row whose direct parent is missing becomes an item. 001003005 finds item 001 but no
    // 001003000, and 003001001 becomes an item too, although 003001000 was read just before it,
    // because that row is itself an orphan. A row with 000 as its first group is dropped.
    tree.LoadRecords({{"000001000", "no first group"},
                      {"001000000", "  経済性 "},
                      {"001001000", "イニシャル"},
                      {"001001001", "安価"},
                      {"001003005", "comment under a missing main content"},
                      {"003001000", "main content under a missing item"},
                      {"003001001", "its comment"},
                      {"004000000", "快適性"},
                      {"004001000", "騒音"}});
    EXPECT_EQ(Outline(*tree.Root()), (std::vector<std::string>{"経済性", " イニシャル", "  安価",
                                                               "comment under a missing main content",
                                                               "main content under a missing item", "its comment",
                                                               "快適性", " 騒音"}));
    EXPECT_EQ(tree.Root()->text, "システム比較項目");

    HikakuKoumokuTree empty;
    empty.LoadRecords({});
    EXPECT_TRUE(empty.Root()->children.empty());
}

TEST(HikakuKoumokuTree, StoresTheTreeNumberedByItsOrder)
{
    HikakuKoumokuTree tree = Small();
    std::string refusal;
    // True puts the new node in front of the given one on the same level, so the former first item
    // moves to index 1 and its rows are renumbered from 001 to 002.
    HikakuNode* added = tree.Add(Child(tree.Root(), 0), true, &refusal);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->text, "新しい項目");
    // The second main content of the former first item goes, its first stays.
    tree.Delete(Child(Child(tree.Root(), 1), 1));
    // The deleted main content took its comment along, and the last item went from 002 to 003
    // through the insertion.
    EXPECT_EQ(Rows(tree), (std::vector<std::string>{"001000000 新しい項目", "002000000 経済性", "002001000 イニシャル",
                                                    "002001001 安価", "002001002 高価", "003000000 快適性"}));
}

TEST(HikakuKoumokuTree, DefaultTextsCountUpUntilUniqueAndFitTheLimit)
{
    HikakuKoumokuTree tree;
    HikakuNode* root = tree.Root();
    std::vector<std::string> items;
    for (int i = 0; i < 3; ++i) items.push_back(tree.Add(root, false, nullptr)->text);
    // The base text already fills the ten bytes an item may have, so the digit replaces its last
    // character. Main contents have room, and there the digit is appended.
    EXPECT_EQ(items, (std::vector<std::string>{"新しい項目", "新しい項1", "新しい項2"}));

    HikakuNode* item = Child(root, 0);
    std::vector<std::string> mains;
    for (int i = 0; i < 3; ++i) mains.push_back(tree.Add(item, false, nullptr)->text);
    EXPECT_EQ(mains, (std::vector<std::string>{"新しい主内容", "新しい主内容1", "新しい主内容2"}));

    // Each clash moves the one counter on: "…1" read first, then the base.
    HikakuNode* other = Child(root, 1);
    tree.Add(other, false, nullptr)->text = "新しい主内容1";
    tree.Add(other, false, nullptr);  // the base itself, free
    EXPECT_EQ(tree.Add(other, false, nullptr)->text, "新しい主内容2");

    // Insert and add on a comment both join the comment's own group.
    HikakuNode* main = Child(item, 1);
    HikakuNode* first = tree.Add(main, false, nullptr);
    EXPECT_EQ(first->text, "新しいコメント");
    HikakuNode* second = tree.Add(first, false, nullptr);
    EXPECT_EQ(second->text, "新しいコメント1");
    HikakuNode* inserted = tree.Add(second, true, nullptr);
    EXPECT_EQ(inserted->text, "新しいコメント2");
    EXPECT_EQ(inserted->Index(), 1);
    // The item's main contents already use the base, 1 and 2, so the next free number is 3. The
    // insertion pushes main from index 1 to 2.
    EXPECT_EQ(tree.Add(main, true, nullptr)->text, "新しい主内容3");
    EXPECT_EQ(main->Index(), 2);

    // The root has no siblings to insert among, and a null node gives no place at all; both add
    // nothing.
    EXPECT_EQ(tree.Add(root, true, nullptr), nullptr);
    EXPECT_EQ(tree.Add(nullptr, false, nullptr), nullptr);
}

TEST(HikakuKoumokuTree, AGroupHoldsAtMost999Nodes)
{
    HikakuKoumokuTree tree;
    std::vector<HikakuRecord> rows;
    char path[40];
    // 999 is the highest number that fits the three digits of a path group.
    for (int i = 1; i <= 999; ++i) {
        std::snprintf(path, sizeof path, "%03d000000", i);
        rows.push_back({path, "項目" + std::to_string(i)});
    }
    rows.push_back({"999001000", "主内容"});
    tree.LoadRecords(rows);
    std::string refusal;
    EXPECT_EQ(tree.Add(tree.Root(), false, &refusal), nullptr);
    EXPECT_EQ(refusal, "この階層には999件までしか登録できません。");
    // Inserting in front of a node joins the same full group, so it meets the same limit as adding
    // to the root.
    EXPECT_EQ(tree.Add(Child(tree.Root(), 5), true, &refusal), nullptr);
    EXPECT_EQ(refusal, "この階層には999件までしか登録できません。");
    EXPECT_EQ(tree.Root()->children.size(), 999u);
    // Below a full group there is still room.
    EXPECT_NE(tree.Add(Child(tree.Root(), 998), false, &refusal), nullptr);
    // A successful add empties the text left by the refusal before it.
    EXPECT_EQ(refusal, "");
    EXPECT_EQ(tree.Records().back().path, "999002000");

    // Orphans can overfill the items; such a tree is not stored.
    tree.LoadRecords({});
    // Add would stop at 999, so the nodes are hung in directly, and their parent links must then
    // be set by hand.
    for (int i = 0; i < 1000; ++i) tree.Root()->children.push_back(std::make_unique<HikakuNode>());
    for (auto& c : tree.Root()->children) c->parent = tree.Root();
    // The thousandth item would need four digits in its group, so numbering throws before there is
    // anything to store.
    EXPECT_THROW(tree.Records(), VrkError);
}

TEST(HikakuKoumokuTree, DeleteSelectsParentPreviousOrNext)
{
    HikakuKoumokuTree tree = Small();
    HikakuNode* item = Child(tree.Root(), 0);
    HikakuNode* lonely = Child(Child(item, 1), 0);
    // The returned node is the one to select next: the parent when the group is now empty, the
    // previous node after deleting the last, the next one after deleting the first.
    EXPECT_EQ(tree.Delete(lonely), Child(item, 1));
    HikakuNode* initial = Child(item, 0);
    tree.Add(Child(initial, 1), false, nullptr);  // 安価, 高価, 新しいコメント
    EXPECT_EQ(tree.Delete(Child(initial, 2)), Child(initial, 1));
    EXPECT_EQ(tree.Delete(Child(initial, 0))->text, "高価");
    EXPECT_EQ(tree.Delete(tree.Root()), nullptr);

    // The argument is the level of the node, from 1 for an item to 3 for a comment.
    EXPECT_EQ(HikakuKoumokuTree::DeleteQuestion(1), "この項目の配下の内容を全て削除してもよろしいですか？");
    EXPECT_EQ(HikakuKoumokuTree::DeleteQuestion(2), "この主内容の配下の内容を全て削除してもよろしいですか？");
    EXPECT_EQ(HikakuKoumokuTree::DeleteQuestion(3), "このコメントを削除してもよろしいですか？");
}

TEST(HikakuKoumokuTree, EditChecks)
{
    HikakuKoumokuTree tree = Small();
    HikakuNode* item = Child(tree.Root(), 0);
    HikakuNode* comment = Child(Child(item, 0), 1);  // 高価, beside 安価
    struct Case {
        const HikakuNode* node;
        std::string text;
        Outcome outcome;
        // The text that comes back: cut to the level's byte limit, or as typed when refused. Items
        // keep 10 bytes at two per full-width character: "Aあいうえおか" gives A and four characters,
        // nine bytes, and as the next would straddle the limit, a blank takes byte 10. Comments
        // keep 38 bytes, here 19 characters.
        std::string stored;
    } cases[] = {
        {item, "ABCDEFGHIJKL", Outcome::Accepted, "ABCDEFGHIJ"},
        {item, "あいうえおか", Outcome::Accepted, "あいうえお"},
        {item, "Aあいうえおか", Outcome::Accepted, "Aあいうえ "},
        {item, "快適性", Outcome::Duplicate, "快適性"},
        {item, "経済性", Outcome::Accepted, "経済性"},  // its own text
        {item, "   ", Outcome::Refused, "   "},
        {item, "", Outcome::Refused, ""},
        {item, "a\x01" "b", Outcome::Refused, "a\x01" "b"},
        {comment, "安価", Outcome::Duplicate, "安価"},
        {comment, "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴ", Outcome::Accepted, "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳ"},
        {Child(item, 1), "イニシャル", Outcome::Duplicate, "イニシャル"},
        {Child(Child(item, 1), 0), "高価", Outcome::Accepted, "高価"},  // another main content's comment
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // CheckEdit only judges and leaves the tree as it is, so each case meets the same
        // siblings. Duplicates are looked for in the node's own group, without the node itself.
        const HikakuKoumokuTree::EditResult r = HikakuKoumokuTree::CheckEdit(c.node, c.text);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.text, c.stored);
        if (c.outcome == Outcome::Duplicate) {
            EXPECT_EQ(r.message, "\"" + c.stored + "\" この内容はすでに使用されています。");
        }
    }
    EXPECT_EQ(HikakuKoumokuTree::CheckEdit(tree.Root(), "x").outcome, Outcome::Refused);
}

TEST(HikakuKoumokuTree, SavesIntoTheTableAndReadsItBack)
{
    MasterFolder folder;
    HikakuKoumokuTree tree;
    {
        // The inner scope closes this database before the file is opened again for writing.
        dao::Database db(folder.Master(), true, true);
        tree.Load(db);
    }
    const size_t sample = tree.Records().size();
    // Guards the checks below, which an almost empty sample table would pass without proving much.
    ASSERT_GT(sample, 20u);
    // Removing the first item renumbers all that follow, so the save has to replace rows and not
    // just drop a few.
    tree.Delete(Child(tree.Root(), 0));
    const std::vector<std::string> expected = Rows(tree);
    {
        dao::Database db(folder.Master(), true, false);
        tree.Save(db);
    }
    HikakuKoumokuTree again;
    dao::Database db(folder.Master(), true, true);
    again.Load(db);
    EXPECT_EQ(Rows(again), expected);
    dao::Recordset rs = db.OpenTable("SystemHikakuKoumoku");
    rs.SetIndex("MainKey");
    size_t count = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++count)
        EXPECT_EQ(rs.Get("ID").ToLong(), std::stoll(rs.Get("Path").ToString()));
    // Equal counts show that no row of the longer, earlier table was left behind.
    EXPECT_EQ(count, expected.size());
    EXPECT_LT(count, sample);
}
