/*
 * Shows the work items as a tree and keeps at most one work window open, held in CurrentWorkForm()
 * with its key in currentFormIDS_. A choice in the tree (ChooseNode) or in the main menu
 * (ShowWorkForm) first closes the open window, then looks again whether the item is available, and
 * only then calls OpenWorkForm. Each work window sits in a WorkFormWindow frame, whose unloaded
 * signal goes out through workFormUnloaded to the main window and returns as UnloadedWorkForm.
 * RefreshMenu applies one rule to both the tree and the main menu.
 */
#include "shell/frmProject.h"

#include "core/modGlobal.h"
#include "platform/MessageService.h"
#include "platform/profile.h"
#include "platform/qt/EntryCommit.h"
#include "platform/qt/modWindowPlacement.h"
#include "platform/qt/ProgramPictures.h"
#include "shell/ShellState.h"
#include "shell/WorkFormRegistry.h"
#include "shell/modMenuRule.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QMdiArea>
#include <QScreen>
#include <QScrollBar>
#include <QMouseEvent>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The picture number is also the node's state, and the code decides by it: 1 is the root, 2 a
// group, 4 an available item, 5 the item whose window is open, 6 an item not available.
constexpr int kImageRole = Qt::UserRole + 1;
// The key that Node searches for: "R" for the root, the group's letter, or the item's form ID such
// as "F01".
constexpr int kKeyRole = Qt::UserRole + 2;

QString Q(const char* text)
{
    return QString::fromUtf8(text);
}
}  // namespace

// ---- WorkFormWindow ------------------------------------------------------------

WorkFormWindow::WorkFormWindow(QWidget* form)
{
    // The frame is deleted once it has closed, and the work window inside goes with it. The filter
    // lets the frame notice when the work window closes by itself.
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(form);
    form->installEventFilter(this);
}

// Reports a closed work window once. The receivers clear CurrentWorkForm(), so a second call for
// the same window finds no match and does nothing.
void WorkFormWindow::Unloaded()
{
    if (QWidget* form = widget(); form && form == CurrentWorkForm().data()) {
        hide();
        emit unloaded();
    }
}

void WorkFormWindow::closeEvent(QCloseEvent* event)
{
    if (formClosed_) {
        event->accept();  // the work window has closed already; do not ask it again
        return;
    }
    QMdiSubWindow::closeEvent(event);  // asks the work window; it may refuse
    if (event->isAccepted()) Unloaded();
}

bool WorkFormWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A work window may close itself (for instance when it refuses to open):
    // its frame then goes too, and the menu window learns of it at once.
    if (watched == widget()) {
        if (event->type() == QEvent::Close && !event->spontaneous()) {
            // Remembers a close request only until control returns to the event loop. A hide in
            // that time means the window accepted the close; after a refusal the mark is gone, so
            // a later hide for another reason is not taken for closing.
            closeSeen_ = true;
            QTimer::singleShot(0, this, [this] { closeSeen_ = false; });
        } else if (event->type() == QEvent::HideToParent && closeSeen_ && widget()->isHidden() && !formClosed_) {
            formClosed_ = true;
            Unloaded();
            // Put off until the work window's own close has returned, since this runs in the
            // middle of it. formClosed_ then lets the frame close without asking again.
            QTimer::singleShot(0, this, &QWidget::close);
        }
    }
    return QMdiSubWindow::eventFilter(watched, event);
}

// ---- frmProject ----------------------------------------------------------------

frmProject::frmProject(QMainWindow* owner) : QWidget(owner, Qt::Tool), owner_(owner)
{
    setObjectName(QStringLiteral("frmProject"));
    setWindowTitle(Q("ﾒﾆｭｰｳｨﾝﾄﾞｳ"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    resize(180, 392);

    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("tvwMenu"));
    tree_->setHeaderHidden(true);
    tree_->setColumnCount(1);
    tree_->setRootIsDecorated(true);
    tree_->setIndentation(14);
    // Long captions scroll sideways rather than being cut short.
    tree_->setTextElideMode(Qt::ElideNone);
    tree_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tree_->header()->setStretchLastSection(false);
    tree_->installEventFilter(this);
    tree_->viewport()->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tree_);

    BuildTree();
    // Wide enough for the longest item, and first beside the main window
    // rather than over the work window's tables.
    const int fit = FittingWidth();
    // The width is settled twice because the saved placement may be narrower than the items need.
    // With a fitting width of 230, the initial 180 becomes 230; a saved width of 200 is then
    // raised to 230 again.
    resize(std::max(width(), fit), height());
    PlaceBeside(owner);
    LoadFormPlacement(this, App().IniFile, "Project", true);
    if (width() < fit) resize(fit, height());
    // Without a saved entry the default 1 shows the window.
    startVisible_ = GetPrivateProfileInt("Project", "Visible", 1, App().IniFile) != 0;
    FitFormToWorkArea(this);

    currentFormIDS_.clear();
    openingForm_ = false;
    // The plain caption is kept because SetProjectName builds each new title from it; building on
    // the current title would string project names together.
    baseCaption_ = windowTitle();
    menuVisible_ = false;
}

frmProject::~frmProject() = default;

void frmProject::MakeRoomFor(QWidget* form, QMdiArea* area)
{
    // A work window that needs more than the document area has: the main
    // window grows as far as the screen allows, to the left, away from the
    // menu window beside it.
    const QSize lack = form->minimumSize() - area->viewport()->size();
    // A positive lack is what is missing. A form at least 1000 wide in a 780 wide area lacks 220,
    // so a main window 800 wide spanning 300 to 1099 becomes 1020 wide and spans 80 to 1099 if the
    // screen has room. A maximized or full-screen window is left alone.
    if ((lack.width() <= 0 && lack.height() <= 0) || owner_->isMaximized() || owner_->isFullScreen()) return;
    const QRect screen = owner_->screen() ? owner_->screen()->availableGeometry() : QRect();
    QRect g = owner_->geometry();
    // geometry() leaves out the title bar and borders, so their size is taken off the screen's
    // before it serves as the limit.
    const QSize frame = owner_->frameGeometry().size() - g.size();
    const int maxWidth = screen.isValid() ? screen.width() - frame.width() : g.width() + lack.width();
    const int maxHeight = screen.isValid() ? screen.height() - frame.height() : g.height() + lack.height();
    const int width = std::min(maxWidth, g.width() + std::max(0, lack.width()));
    const int height = std::min(maxHeight, g.height() + std::max(0, lack.height()));
    // Moves the left edge and keeps the right one; the height below grows downwards from a fixed
    // top.
    g.setLeft(g.right() + 1 - width);
    g.setHeight(height);
    owner_->setGeometry(g);
    FitFormToWorkArea(owner_);
}

// Measures the items, so BuildTree must have run. Room for the vertical scroll bar is always
// included, so that its appearing does not cover the captions.
int frmProject::FittingWidth() const
{
    // Through the view base, where the hint is public; the tree adds its indentation.
    return static_cast<const QAbstractItemView*>(tree_)->sizeHintForColumn(0) + 2 * tree_->frameWidth() + tree_->verticalScrollBar()->sizeHint().width() + 2;
}

// Tries the right side, then the left, then the inside of the main window. On a screen spanning 0
// to 1919, a 200 wide menu window without borders goes to x = 800 beside a main window at 0 to
// 799. For one at 1000 to 1799 the right side would need 2000, so it goes to the left, again at x
// = 800.
void frmProject::PlaceBeside(QWidget* owner)
{
    const QRect main = owner->frameGeometry();
    const QRect area = owner->screen() ? owner->screen()->availableGeometry() : main;
    const int outer = frameGeometry().width() - width();
    if (main.right() + 1 + width() + outer <= area.right() + 1) {
        move(main.right() + 1, main.top());
    } else if (main.left() - width() - outer >= area.left()) {
        move(main.left() - width() - outer, main.top());
    } else {
        // No room beside it: at the right edge of the main window's inside.
        const QPoint corner = owner->mapToGlobal(QPoint(owner->width() - width() - outer, 0));
        move(corner.x(), corner.y() + owner->height() / 8);
    }
}

// Finds the action by the object name the main window gave it; null if there is none.
QAction* frmProject::MenuItem(const char* name) const
{
    return owner_->menuBar()->findChild<QAction*>(QString::fromLatin1(name));
}

void frmProject::BuildTree()
{
    auto* root = new QTreeWidgetItem(tree_, QStringList(Q(kProgramTitle)));
    root->setData(0, kKeyRole, QStringLiteral("R"));
    SetNodeImage(root, 1);
    root->setExpanded(true);
    for (const WorkGroup& group : kWorkGroups) {
        auto* groupNode = new QTreeWidgetItem(root, QStringList(Q(group.Caption)));
        groupNode->setData(0, kKeyRole, QString(QChar::fromLatin1(group.Key)));
        SetNodeImage(groupNode, 2);
        for (const WorkItem& item : kWorkItems) {
            if (item.Group != group.Key) continue;
            auto* node = new QTreeWidgetItem(groupNode, QStringList(Q(item.TreeCaption)));
            node->setData(0, kKeyRole, QString::fromLatin1(item.FormIDS));
            // Each item starts as not available, until RefreshMenu applies the rule.
            SetNodeImage(node, 6);
        }
        groupNode->setExpanded(true);
    }
    tree_->setCurrentItem(Node(QStringLiteral("F01")));
}

// Null when no node has the key, as with the empty key while no work window is open.
QTreeWidgetItem* frmProject::Node(const QString& key) const
{
    for (QTreeWidgetItemIterator it(tree_); *it; ++it)
        if ((*it)->data(0, kKeyRole).toString() == key) return *it;
    return nullptr;
}

void frmProject::SetNodeImage(QTreeWidgetItem* node, int image)
{
    node->setData(0, kImageRole, image);
    node->setIcon(0, MenuTreeImage(image));
    // An item not available is greyed as a whole, not only its picture.
    node->setForeground(0, tree_->palette().brush(image == 6 ? QPalette::Disabled : QPalette::Active, QPalette::Text));
}

int frmProject::NodeImage(const QString& key) const
{
    QTreeWidgetItem* node = Node(key);
    // 0 for an unknown key matches none of the states, so tests for 4 fail.
    return node ? node->data(0, kImageRole).toInt() : 0;
}

void frmProject::SelectCurrentNode()
{
    if (QTreeWidgetItem* node = Node(currentFormIDS_)) tree_->setCurrentItem(node);
}

void frmProject::SetProjectName(const std::string& name)
{
    setWindowTitle(name.empty() ? baseCaption_ : baseCaption_ + QStringLiteral(" - ") + QString::fromStdString(name));
}

void frmProject::ShowNormalOwned()
{
    if (isMinimized()) showNormal();
    show();
    raise();
}

// ---- Work windows ----------------------------------------------------------------

void frmProject::ShowWorkForm(const std::string& formIDS)
{
    if (QString::fromStdString(formIDS) == currentFormIDS_) return;
    const QString key = QString::fromStdString(formIDS);
    // Read before the close, to compare with the state after it. An item that was unavailable from
    // the start is not stopped here, so callers should offer only available ones; the main menu
    // does so by its enabling.
    const bool availableBefore = NodeImage(key) == 4;
    if (!UnloadWorkForm()) return;
    // The window just closed may have saved a stage as not done.
    if (availableBefore && NodeImage(key) != 4) {
        TellUnavailable(key);
        return;
    }
    OpenWorkForm(formIDS);
}

void frmProject::TellUnavailable(const QString& key)
{
    const MenuRuleInputs inputs = ReadMenuRuleInputs();
    const std::string reason =
        UnavailableReason(FindWorkItem(key.toStdString()), inputs.BukkenOpen, inputs.StageFlags, inputs.PlanExists);
    if (!reason.empty()) Messages().SetStatusMessage(reason, vb::vbExclamation, false);
}

// True means no work window is open any more, and callers may go on. False means the window stays,
// with its key and node unchanged.
bool frmProject::UnloadWorkForm()
{
    QPointer<QWidget> form = CurrentWorkForm();
    if (!form) {
        // The window was destroyed without a report; its key is still set and is cleared here.
        if (!currentFormIDS_.isEmpty()) UnloadedWorkForm();
        return true;
    }
    // What is being typed in it is committed first: a figure it refuses stops
    // the item there, the range said and the focus back in the entry.
    if (EntryStopsAction(form)) {
        // The click or key may already have moved the selection to the item wanted; it goes back
        // to the window that stays open.
        SelectCurrentNode();
        return false;
    }
    QWidget* frame = form->parentWidget();
    // Closing the frame asks the work window inside it. A window without a frame is closed
    // directly.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame))
        sub->close();
    else
        form->close();
    // After an accepted close the pointer has been cleared or the window is hidden, so one that is
    // still current and not hidden has refused.
    if (CurrentWorkForm() && !CurrentWorkForm()->isHidden()) return false;  // it refused
    CurrentWorkForm() = nullptr;
    UnloadedWorkForm();
    return true;
}

void frmProject::UnloadedWorkForm()
{
    // Must be cleared before RefreshMenu, which would otherwise mark the node as open again.
    currentFormIDS_.clear();
    CurrentWorkForm() = nullptr;
    RefreshMenu();
    // Undoes the disabling in OpenWorkForm: file management and settings are offered only while no
    // work window is open.
    for (const char* name : {"mnuFileManage", "mnuFileSetEnv"})
        if (QAction* item = MenuItem(name)) item->setEnabled(true);
}

void frmProject::OpenWorkForm(const std::string& formIDS)
{
    // Refuses a second opening while the factory is still at work, should an event come through in
    // that time.
    if (openingForm_) return;
    // An item whose window is not part of the program yet opens nothing.
    WorkFormFactory factory = FindWorkForm(formIDS);
    if (!factory) return;

    BusyCursor busy;
    openingForm_ = true;
    // Set before the factory runs, so that a RefreshMenu during the opening keeps this node marked
    // as open.
    currentFormIDS_ = QString::fromStdString(formIDS);
    if (QTreeWidgetItem* node = Node(currentFormIDS_)) {
        tree_->setCurrentItem(node);
        SetNodeImage(node, 5);
        // Painted at once, because the event loop does not get its turn until the window has been
        // built.
        tree_->repaint();
    }
    for (const char* name : {"mnuFileManage", "mnuFileSetEnv"})
        if (QAction* item = MenuItem(name)) item->setEnabled(false);
    // What the status line said belonged to the window or step before.
    Messages().SetStatusMessage("", 0, false);

    QWidget* form = factory();
    if (form) {
        auto* frame = new WorkFormWindow(form);
        // The pointer and the connection are in place before show(), so a window that closes
        // itself while being shown is still reported.
        CurrentWorkForm() = form;
        connect(frame, &WorkFormWindow::unloaded, this, &frmProject::workFormUnloaded);
        if (auto* area = qobject_cast<QMdiArea*>(owner_->centralWidget())) {
            area->addSubWindow(frame);
            MakeRoomFor(form, area);
        }
        frame->show();
    }
    openingForm_ = false;
    // No window was made: the key, the node's picture and the two File items are put back.
    if (!form) UnloadedWorkForm();
}

// ---- Enabling ------------------------------------------------------------------

void frmProject::RefreshMenu()
{
    const MenuRuleInputs inputs = ReadMenuRuleInputs();
    // The answers stand in the order of kWorkItems, so index i means the same item in both.
    const auto available = EvaluateMenuRule(inputs.BukkenOpen, inputs.StageFlags, inputs.PlanExists);
    for (int i = 0; i < kWorkItemCount; ++i) {
        const WorkItem& item = kWorkItems[i];
        if (QAction* action = MenuItem(item.MenuName))
            action->setEnabled(available[i]);
        if (QTreeWidgetItem* node = Node(QString::fromLatin1(item.FormIDS)))
            SetNodeImage(node, available[i] ? 4 : 6);
    }
    if (!currentFormIDS_.isEmpty()) {
        QTreeWidgetItem* node = Node(currentFormIDS_);
        // The loop above has just set the open item to 4; 5 marks it as open again. If the rule no
        // longer allows it, it stays at 6.
        if (node && node->data(0, kImageRole).toInt() == 4) SetNodeImage(node, 5);
        if (!openingForm_) SelectCurrentNode();
    }
}

// ---- Choosing an item ----------------------------------------------------------

void frmProject::ChooseNode(const QString& key)
{
    QTreeWidgetItem* node = Node(key);
    if (!node || node->childCount() > 0) return;
    // The open item (5) does nothing. An available one (4) closes the open window and opens if it
    // is still 4 afterwards; if the close turned it to 6, the reason is shown instead. An item
    // already at 6 also closes the open window, then shows the reason.
    const int image = node->data(0, kImageRole).toInt();
    if (image != 5 && !UnloadWorkForm()) return;
    // Read again: closing the open window may have made the step unavailable.
    if (NodeImage(key) == 4 && image == 4)
        OpenWorkForm(key.toStdString());
    else if (image != 5)
        TellUnavailable(key);
}

bool frmProject::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tree_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (QTreeWidgetItem* node = tree_->currentItem()) ChooseNode(node->data(0, kKeyRole).toString());
            return true;
        }
        if (key->key() == Qt::Key_Alt) {
            keyPressEvent(key);
            return true;
        }
    }
    if (watched == tree_->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        QTreeWidgetItem* node = tree_->itemAt(mouse->position().toPoint());
        if (!node) return false;
        tree_->setCurrentItem(node);
        if (node->childCount() > 0) return false;  // root and groups keep their expanding
        ChooseNode(node->data(0, kKeyRole).toString());
        // The press is kept from the tree, which would otherwise select the clicked node again
        // after a refused close had put the selection back.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmProject::keyPressEvent(QKeyEvent* event)
{
    // Alt hands the keyboard to the main window, whose menu bar takes it.
    if (event->key() == Qt::Key_Alt) {
        owner_->activateWindow();
        owner_->setFocus();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool frmProject::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        if (QWidget* grabber = QWidget::mouseGrabber(); grabber == tree_ || grabber == tree_->viewport())
            grabber->releaseMouse();
        menuVisible_ = true;
        break;
    case QEvent::WindowDeactivate:
        // Moving through the tree with the arrow keys opens nothing, so on leaving the window the
        // selection returns to the open item.
        if (!openingForm_ && !currentFormIDS_.isEmpty()) SelectCurrentNode();
        break;
    case QEvent::Show:
        menuVisible_ = true;
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void frmProject::closeEvent(QCloseEvent* event)
{
    if (!programEnding_) {
        // The close box only hides the window.
        event->ignore();
        hide();
        // Remembered for SaveSettings, so a window the user has closed stays hidden at the next
        // start.
        menuVisible_ = false;
        return;
    }
    // The answer is not needed: frmMain::closeEvent has already had the work window closed before
    // it ends the program.
    UnloadWorkForm();
    SaveSettings();
    event->accept();
}

void frmProject::CloseForProgramEnd()
{
    // Must be set before close(), or closeEvent would only hide the window and save nothing.
    programEnding_ = true;
    close();
}

void frmProject::SaveSettings()
{
    SaveFormPlacement(this, App().IniFile, "Project");
    WritePrivateProfileString("Project", "Visible", menuVisible_ ? "1" : "0", App().IniFile);
}
