/*
 * Shows a HikakuKoumokuTree in a tree widget and keeps the two in step. Each widget item carries
 * the address of its node, and ItemOf goes the other way by child index, so both sides must hold
 * the same children in the same order between commands. A command changes tree_ first and the
 * widget after it. An in-place edit runs from StartEdit through the delegate to EndEdit, which
 * writes the node's text and then the item's; editing_ marks the item concerned. Saving first
 * takes in an edit that is still open.
 */
#include "master/tariffs/frmMasterSystemHikakuKoumoku.h"

#include "master/base/frmMasterKisyouchikuMeisai.h"
#include "master/base/modVrkMasterControlsQt.h"
#include "platform/MessageService.h"
#include "platform/qt/ChildMenus.h"
#include "platform/qt/DialogUnits.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeWidget>

namespace vrkm {

using dialogunits::Q;

namespace {

constexpr int kLeft = 120;           // twips
constexpr int kTop = 120;
constexpr int kTitleHeight = 300;
// Also the width of the first three headings, so a heading stays above its level only while both
// use this value.
constexpr int kIndent = 1200;        // each level's indentation column
constexpr int kTreeWidth = 9600;
constexpr int kBottomMargin = 120;

// The tree view's protected index helpers, for the edit delegate.
class HikakuTreeView : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;
    using QTreeWidget::indexFromItem;
    using QTreeWidget::itemFromIndex;
    // state() is protected in the view, hence this wrapper. eventFilter asks it before treating a
    // key as a command.
    bool Editing() const { return state() == EditingState; }
};

}  // namespace

// Ends an in-place edit by handing its text to the window, which checks it
// and stores or refuses it; the view never writes the text itself.
class HikakuEditDelegate : public QStyledItemDelegate {
public:
    // The tree becomes the delegate's parent and so its owner; the window must have created
    // tvwTree before it constructs the delegate.
    explicit HikakuEditDelegate(frmMasterSystemHikakuKoumoku* window)
        : QStyledItemDelegate(window->Tree()), window_(window)
    {
    }
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        auto* line = qobject_cast<QLineEdit*>(editor);
        // The cast holds because the window's constructor creates the tree as a HikakuTreeView.
        QTreeWidgetItem* item = static_cast<HikakuTreeView*>(window_->Tree())->itemFromIndex(index);
        if (!line || !item) return;
        // After the editor has closed: a refused text opens it again.
        const QString text = line->text();
        QPointer<frmMasterSystemHikakuKoumoku> window(window_);
        // The window is the timer's context object, so the call lapses if the window is destroyed
        // first. DeleteNode, Load and FinishOpenEdit clear editing_, so comparing it with the item
        // keeps a late call from touching an item that was removed or already dealt with.
        QTimer::singleShot(0, window_, [window, item, text] {
            if (window && window->editing_ == item) window->EndEdit(item, text);
        });
    }

private:
    frmMasterSystemHikakuKoumoku* window_;
};

frmMasterSystemHikakuKoumoku::frmMasterSystemHikakuKoumoku(QWidget* parent)
    : MasterEditor(Q("システム比較項目"), parent)
{
    setObjectName(QStringLiteral("frmMasterSystemHikakuKoumoku"));

    // Makes a button and puts it at a fixed place in the base window's tool row. Positions 1 to 4
    // leave whatever stands at position 0 in front.
    auto button = [this](const char* name, const char* caption, int at) {
        auto* b = new QPushButton(Q(caption), ToolPanel());
        b->setObjectName(QString::fromLatin1(name));
        if (auto* tools = qobject_cast<QBoxLayout*>(ToolPanel()->layout())) tools->insertWidget(at, b);
        return b;
    };
    cmdAdd = button("cmdAdd", "追加", 1);
    cmdInsert = button("cmdInsert", "挿入", 2);
    cmdDelete = button("cmdDelete", "削除", 3);
    cmdRename = button("cmdRename", "変更", 4);

    mnuEdit = new QMenu(Q("編集(&E)"), this);
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    auto entry = [this](const char* name, const char* caption, const QKeySequence& key) {
        QAction* a = mnuEdit->addAction(Q(caption));
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        return a;
    };
    mnuEditAdd = entry("mnuEditAdd", "追加(&A)", QKeySequence(Qt::CTRL | Qt::Key_A));
    mnuEditInsert = entry("mnuEditInsert", "挿入(&I)", QKeySequence(Qt::CTRL | Qt::Key_I));
    mnuEditDelete = entry("mnuEditDelete", "削除(&D)", QKeySequence(Qt::Key_Delete));
    mnuEditRename = entry("mnuEditRename", "名前の変更(&N)", QKeySequence(Qt::CTRL | Qt::Key_N));
    SetChildMenus(this, {FileMenu(), mnuEdit});

    // The lambdas fix bInsert. With a direct connection the signal's own checked flag would arrive
    // as that argument.
    connect(cmdAdd, &QPushButton::clicked, this, [this] { AddKoumokuNode(false); });
    connect(mnuEditAdd, &QAction::triggered, this, [this] { AddKoumokuNode(false); });
    connect(cmdInsert, &QPushButton::clicked, this, [this] { AddKoumokuNode(true); });
    connect(mnuEditInsert, &QAction::triggered, this, [this] { AddKoumokuNode(true); });
    connect(cmdDelete, &QPushButton::clicked, this, &frmMasterSystemHikakuKoumoku::DeleteNode);
    connect(mnuEditDelete, &QAction::triggered, this, &frmMasterSystemHikakuKoumoku::DeleteNode);
    connect(cmdRename, &QPushButton::clicked, this, &frmMasterSystemHikakuKoumoku::RenameNode);
    connect(mnuEditRename, &QAction::triggered, this, &frmMasterSystemHikakuKoumoku::RenameNode);

    QWidget* body = Body();
    tvwTree = new HikakuTreeView(body);
    tvwTree->setObjectName(QStringLiteral("tvwTree"));
    tvwTree->setHeaderHidden(true);
    tvwTree->setColumnCount(1);
    tvwTree->setRootIsDecorated(true);
    tvwTree->setIndentation(dialogunits::Px(kIndent));
    // The view opens no editor by itself. Every edit has to go through StartEdit, because the
    // delegate's text is ignored unless editing_ names the item.
    tvwTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvwTree->setContextMenuPolicy(Qt::CustomContextMenu);
    tvwTree->setItemDelegate(new HikakuEditDelegate(this));
    // Two filters are needed: key presses arrive at the tree, mouse events at its viewport.
    tvwTree->installEventFilter(this);
    tvwTree->viewport()->installEventFilter(this);
    // Only an item without children is edited by a double click; on one with children the view's
    // own expanding and collapsing stays undisturbed.
    connect(tvwTree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (item && item->childCount() == 0) StartEdit(item);
    });
    connect(tvwTree, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The item under the pointer becomes current before the menu opens, so captions and
        // enabled entries fit the item the command will act on. Over empty space the current item
        // stays.
        if (QTreeWidgetItem* item = tvwTree->itemAt(at)) {
            tvwTree->setCurrentItem(item);
            RefreshCommands();
        }
        mnuEdit->popup(tvwTree->viewport()->mapToGlobal(at));
    });

    // One heading above each level's indentation column; the last reaches to
    // the tree's right edge.
    const char* titles[] = {"", "項目", "主内容", "コメント"};
    // With a left edge of 120 and a step of 1200 the headings start at 120, 1320, 2520 and 3720
    // twips. The last is 9600 - 3600 = 6000 wide and ends at 9720, the tree's right edge.
    for (int i = 0; i < 4; ++i) {
        const std::string name = "pnlTitle" + std::to_string(i);
        pnlTitle[i] = MakeHeadingPanel(body, name.c_str(), Q(titles[i]),
                                       QRect(kLeft + i * kIndent, kTop, i < 3 ? kIndent : kTreeWidth - 3 * kIndent,
                                             kTitleHeight));
    }
    LayoutBody();
}

frmMasterSystemHikakuKoumoku::~frmMasterSystemHikakuKoumoku() = default;

// Gives the tree the height left below the headings, but at least 1500 twips, so a very low window
// cuts the tree off instead of giving it a negative height.
void frmMasterSystemHikakuKoumoku::LayoutBody()
{
    const int top = dialogunits::Py(kTop + kTitleHeight);
    const int height = Body()->height() - top - dialogunits::Py(kBottomMargin);
    tvwTree->setGeometry(dialogunits::Px(kLeft), top, dialogunits::Px(kTreeWidth),
                         std::max(height, dialogunits::Py(1500)));
}

void frmMasterSystemHikakuKoumoku::resizeEvent(QResizeEvent* event)
{
    MasterEditor::resizeEvent(event);
    LayoutBody();
}

// Reads back the address MakeItem stored. It gives null for a null item, and the result is usable
// only as long as the node exists in tree_.
HikakuNode* frmMasterSystemHikakuKoumoku::NodeOf(const QTreeWidgetItem* item) const
{
    return item ? reinterpret_cast<HikakuNode*>(item->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

// Climbs to the root by recursion and comes down again by child index. A node that is the third
// child of the root's first child is found as topLevelItem(0), child(0), child(2). During a change
// to the tree the answer is right only once both sides have the same rows again.
QTreeWidgetItem* frmMasterSystemHikakuKoumoku::ItemOf(const HikakuNode* node) const
{
    if (!node) return nullptr;
    if (!node->parent) return tvwTree->topLevelItem(0);
    QTreeWidgetItem* parent = ItemOf(node->parent);
    return parent ? parent->child(node->Index()) : nullptr;
}

// Builds the item for a node and, by recursion, for everything below it, so it serves a whole load
// as well as one added node. Without a parent the item becomes the root: index is then ignored and
// the editable flag stays off.
QTreeWidgetItem* frmMasterSystemHikakuKoumoku::MakeItem(HikakuNode* node, QTreeWidgetItem* parent, int index)
{
    auto* item = new QTreeWidgetItem;
    item->setText(0, Q(node->text));
    item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(node)));
    if (parent) {
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        parent->insertChild(index, item);
    } else {
        tvwTree->insertTopLevelItem(0, item);
    }
    for (size_t i = 0; i < node->children.size(); ++i) MakeItem(node->children[i].get(), item, int(i));
    return item;
}

void frmMasterSystemHikakuKoumoku::Load(dao::Database& copy)
{
    tree_.Load(copy);
    tvwTree->clear();
    // clear() has destroyed the items, so a remembered one would dangle.
    editing_ = nullptr;
    QTreeWidgetItem* root = MakeItem(tree_.Root(), nullptr, 0);
    // The root and every item with main contents open; comments stay hidden.
    root->setExpanded(true);
    for (int i = 0; i < root->childCount(); ++i)
        if (root->child(i)->childCount() > 0) root->child(i)->setExpanded(true);
    tvwTree->setCurrentItem(root);
    tvwTree->scrollToItem(root);
    RefreshCommands();
}

void frmMasterSystemHikakuKoumoku::Save(dao::Database& copy)
{
    // Must come before the tree is written, or a text still in its editor would be missing from
    // what is stored.
    FinishOpenEdit();
    tree_.Save(copy);
}

int frmMasterSystemHikakuKoumoku::SelectedLevel() const
{
    return GetTreeNodeLevel(tvwTree);
}

// Fits captions and availability to the level of the current item. Adding stays possible at every
// level; the other commands need level 1 to 3. Nothing here follows selection changes made by
// code, so the methods that set the current item call this afterwards.
void frmMasterSystemHikakuKoumoku::RefreshCommands()
{
    const int level = SelectedLevel();
    const HikakuKoumokuTree::Captions captions = HikakuKoumokuTree::CommandCaptions(level);
    mnuEditAdd->setText(Q(captions.add));
    mnuEditInsert->setText(Q(captions.insert));
    mnuEditRename->setText(Q(captions.rename));
    const bool node = level >= 1 && level <= 3;
    mnuEditInsert->setVisible(node);
    mnuEditRename->setEnabled(node);
    mnuEditDelete->setEnabled(node);
    cmdInsert->setEnabled(node);
    cmdRename->setEnabled(node);
    cmdDelete->setEnabled(node);
}

// Lets tree_ decide where the new node goes, then mirrors it in the widget and opens it for
// editing at once. A null node means the tree refused; the user sees a message only if a reason
// was given.
void frmMasterSystemHikakuKoumoku::AddKoumokuNode(bool bInsert)
{
    HikakuNode* selected = NodeOf(tvwTree->currentItem());
    std::string refusal;
    HikakuNode* node = tree_.Add(selected, bInsert, &refusal);
    if (!node) {
        if (!refusal.empty()) Messages().MsgBox(refusal, vb::vbExclamation, windowTitle().toStdString());
        return;
    }
    QTreeWidgetItem* parent = ItemOf(node->parent);
    QTreeWidgetItem* item = MakeItem(node, parent, node->Index());
    // The parent is opened first so that the new item is visible when its editor appears.
    parent->setExpanded(true);
    tvwTree->setCurrentItem(item);
    RefreshCommands();
    StartEdit(item);
}

// Asks first, with No as the default button, then removes the node and its item with everything
// below. The root is left alone, as its level is below 1.
void frmMasterSystemHikakuKoumoku::DeleteNode()
{
    QTreeWidgetItem* item = tvwTree->currentItem();
    HikakuNode* node = NodeOf(item);
    const int level = SelectedLevel();
    if (!node || level < 1) return;
    const int answer = Messages().MsgBox(HikakuKoumokuTree::DeleteQuestion(level),
                                         vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2,
                                         windowTitle().toStdString());
    // Placed before the test of the answer, so the keyboard returns to the tree after a No as
    // well.
    tvwTree->setFocus();
    if (answer != vb::vbYes) return;
    // An edit inside the removed branch ends with it.
    for (QTreeWidgetItem* i = editing_; i; i = i->parent())
        if (i == item) editing_ = nullptr;
    // The item must go before ItemOf(next) is called. If the second of three children is deleted
    // and the third comes next, its index is now 1, and child(1) would still be the removed item.
    HikakuNode* next = tree_.Delete(node);
    delete item;
    tvwTree->setCurrentItem(ItemOf(next));
    RefreshCommands();
}

void frmMasterSystemHikakuKoumoku::RenameNode()
{
    if (SelectedLevel() >= 1) StartEdit(tvwTree->currentItem());
}

void frmMasterSystemHikakuKoumoku::StartEdit(QTreeWidgetItem* item)
{
    // The root's text is fixed.
    if (!item || !item->parent()) return;
    // Set before the editor opens, since the delegate passes a text on only for the item named
    // here.
    editing_ = item;
    tvwTree->scrollToItem(item);
    tvwTree->editItem(item, 0);
}

// Stores an accepted text in the form CheckEdit returns, in the node and in the item alike. A
// duplicate brings its message and a new editor, which starts from the stored text because the
// item was never changed. After any other outcome the old text simply remains.
void frmMasterSystemHikakuKoumoku::EndEdit(QTreeWidgetItem* item, const QString& text)
{
    editing_ = nullptr;
    HikakuNode* node = NodeOf(item);
    const HikakuKoumokuTree::EditResult result = HikakuKoumokuTree::CheckEdit(node, text.toStdString());
    if (result.outcome == HikakuKoumokuTree::EditOutcome::Duplicate) {
        Messages().MsgBox(result.message, vb::vbOKOnly | vb::vbExclamation, windowTitle().toStdString());
        StartEdit(item);
        return;
    }
    if (result.outcome != HikakuKoumokuTree::EditOutcome::Accepted) return;
    node->text = result.text;
    item->setText(0, Q(result.text));
}

void frmMasterSystemHikakuKoumoku::FinishOpenEdit()
{
    if (!editing_) return;
    QTreeWidgetItem* item = editing_;
    // Cleared before the text is checked, so a delegate call still waiting in the event queue
    // finds no match and does nothing.
    editing_ = nullptr;
    auto* line =
        qobject_cast<QLineEdit*>(tvwTree->indexWidget(static_cast<HikakuTreeView*>(tvwTree)->indexFromItem(item)));
    // editing_ can outlast its editor: Escape closes the editor without handing over a text. There
    // is then nothing to store.
    if (!line) return;
    // Closing ends the edit: a text that passes is kept, any other is dropped.
    const HikakuKoumokuTree::EditResult result = HikakuKoumokuTree::CheckEdit(NodeOf(item), line->text().toStdString());
    if (result.outcome == HikakuKoumokuTree::EditOutcome::Accepted) {
        NodeOf(item)->text = result.text;
        item->setText(0, Q(result.text));
    }
}

// Refreshes the commands after a mouse click and runs the keyboard commands of the tree. Returning
// true consumes the key; the mouse release and all other keys go on to the base class.
bool frmMasterSystemHikakuKoumoku::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tvwTree->viewport() && event->type() == QEvent::MouseButtonRelease) {
        RefreshCommands();
    } else if (watched == tvwTree && event->type() == QEvent::KeyPress &&
               !static_cast<HikakuTreeView*>(tvwTree)->Editing()) {
        // (Keys the label editor passes on, Enter for one, are not the tree's.)
        auto* key = static_cast<QKeyEvent*>(event);
        const int level = SelectedLevel();
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter opens an editor at level 3 only, but is consumed at the other levels too.
            if (level == 3) StartEdit(tvwTree->currentItem());
            return true;
        case Qt::Key_F2:
            if (level >= 1) StartEdit(tvwTree->currentItem());
            return true;
        // The menu's shortcuts, also for a key that reaches the tree itself.
        case Qt::Key_Delete:
            if (mnuEditDelete->isEnabled()) DeleteNode();
            return true;
        case Qt::Key_A:
            // The comma operator runs the command and then returns true. Without Ctrl the letter
            // falls through to the view.
            if (ctrl) return AddKoumokuNode(false), true;
            break;
        case Qt::Key_I:
            if (ctrl) return AddKoumokuNode(true), true;
            break;
        case Qt::Key_N:
            if (ctrl) return RenameNode(), true;
            break;
        default:
            break;
        }
    }
    return MasterEditor::eventFilter(watched, event);
}

}  // namespace vrkm
