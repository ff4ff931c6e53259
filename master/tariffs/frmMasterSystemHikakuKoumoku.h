#pragma once
// The comparison-item editor "システム比較項目": the tree of items, main
// contents and comments, edited in place. The whole tree is stored,
// renumbered, whenever the window closes.
#include "master/base/MasterEditorQt.h"
#include "master/tariffs/HikakuKoumokuTree.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vrkm {

class frmMasterSystemHikakuKoumoku : public MasterEditor {
    Q_OBJECT
public:
    explicit frmMasterSystemHikakuKoumoku(QWidget* parent = nullptr);
    ~frmMasterSystemHikakuKoumoku() override;

    QTreeWidget* Tree() const { return tvwTree; }
    QMenu* EditMenu() const { return mnuEdit; }
    const HikakuKoumokuTree& Koumoku() const { return tree_; }
    // The tree item that shows the node.
    QTreeWidgetItem* ItemOf(const HikakuNode* node) const;

    // The commands, as their buttons and menu entries run them.
    void AddKoumokuNode(bool bInsert);
    void DeleteNode();
    void RenameNode();

protected:
    void Load(dao::Database& copy) override;
    void Save(dao::Database& copy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    // The end of an in-place edit, with the text typed.
    void EndEdit(QTreeWidgetItem* item, const QString& text);

private:
    friend class HikakuEditDelegate;
    void RefreshCommands();
    void StartEdit(QTreeWidgetItem* item);
    // Stores an edit still open (closing the window ends it).
    void FinishOpenEdit();
    QTreeWidgetItem* MakeItem(HikakuNode* node, QTreeWidgetItem* parent, int index);
    HikakuNode* NodeOf(const QTreeWidgetItem* item) const;
    int SelectedLevel() const;
    void LayoutBody();

    HikakuKoumokuTree tree_;
    QTreeWidget* tvwTree = nullptr;
    QLabel* pnlTitle[4] = {};
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdInsert = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdRename = nullptr;
    QMenu* mnuEdit = nullptr;
    QAction* mnuEditAdd = nullptr;
    QAction* mnuEditInsert = nullptr;
    QAction* mnuEditDelete = nullptr;
    QAction* mnuEditRename = nullptr;
    QTreeWidgetItem* editing_ = nullptr;  // the item whose text is being edited
};

}  // namespace vrkm
