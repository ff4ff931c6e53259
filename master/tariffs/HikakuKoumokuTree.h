#pragma once
// The tree of comparison items of SystemHikakuKoumoku: a fixed root, items
// (level 1), their main contents (level 2) and the comments of a main content
// (level 3). Rows are numbered by their place in the tree when stored, so the
// tree's order is the only order there is. Plain C++; the editor window shows
// the tree and hands the user's commands over.
#include <memory>
#include <string>
#include <vector>

namespace dao {
class Database;
}

namespace vrkm {

struct HikakuNode {
    std::string text;
    HikakuNode* parent = nullptr;
    std::vector<std::unique_ptr<HikakuNode>> children;

    // 0 for the root, 1 item, 2 main content, 3 comment.
    int Level() const;
    // The node's 0-based place among its parent's children (0 for the root).
    int Index() const;
};

// One stored row.
struct HikakuRecord {
    std::string path;  // nine digits
    std::string item;
};

class HikakuKoumokuTree {
public:
    static constexpr const char* kRootText = "システム比較項目";
    // The tree view's path separator, refused inside a text.
    static constexpr char kSeparator = '\x01';
    // Three digits a level in Path.
    static constexpr int kMaxGroup = 999;
    static constexpr const char* kGroupFull = "この階層には999件までしか登録できません。";

    HikakuKoumokuTree();

    HikakuNode* Root() { return root_.get(); }
    const HikakuNode* Root() const { return root_.get(); }

    // The rows in key order, as read from the table. A row whose upper level
    // was not read just before it becomes an item, so no text is lost.
    void LoadRecords(const std::vector<HikakuRecord>& rows);
    // The rows the tree stores, numbered by its order; fails (VrkError) when a
    // group holds more than 999 nodes.
    std::vector<HikakuRecord> Records() const;

    void Load(dao::Database& copy);
    // Replaces every row of the table by the tree.
    void Save(dao::Database& copy) const;

    // Text limits in Shift-JIS bytes by level (0 for the root).
    static int TextLimit(int level);

    // The add (insert false) and insert commands on the selected node: the
    // new node with its default text, or null when nothing is added (insert on
    // the root, no selection, or a full group: then *refusal is the message).
    HikakuNode* Add(HikakuNode* selected, bool insert, std::string* refusal);

    // The delete command's question for the node's level.
    static std::string DeleteQuestion(int level);
    // Removes the node with everything below it; the node to select after.
    HikakuNode* Delete(HikakuNode* node);

    enum class EditOutcome { Accepted, Refused, Duplicate };
    struct EditResult {
        EditOutcome outcome;
        std::string text;     // the text to store when accepted (cut to the limit)
        std::string message;  // the duplicate's message
    };
    // The checks at the end of an in-place edit of the node; the caller
    // stores result.text when accepted.
    static EditResult CheckEdit(const HikakuNode* node, const std::string& newText);

    // Captions of the edit commands by the selected node's level (-1: none).
    struct Captions {
        std::string add, insert, rename;
    };
    static Captions CommandCaptions(int level);

private:
    std::unique_ptr<HikakuNode> root_;
};

}  // namespace vrkm
