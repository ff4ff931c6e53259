#include "shell/frmProject.h"

#include "core/modGlobal.h"
#include "platform/MessageService.h"
#include "platform/profile.h"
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
#include <QMouseEvent>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kKeyRole = Qt::UserRole + 2;

QString Q(const char* text)
{
    return QString::fromUtf8(text);
}
}  // namespace

// ---- WorkFormWindow ------------------------------------------------------------

WorkFormWindow::WorkFormWindow(QWidget* form)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(form);
    form->installEventFilter(this);
}

void WorkFormWindow::Unloaded()
{
    if (QWidget* form = widget(); form && form == CurrentWorkForm().data()) {
        hide();
        emit unloaded();
    }
}

void WorkFormWindow::closeEvent(QCloseEvent* event)
{
    if (m_formClosed) {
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
            m_closeSeen = true;
            QTimer::singleShot(0, this, [this] { m_closeSeen = false; });
        } else if (event->type() == QEvent::HideToParent && m_closeSeen && widget()->isHidden() && !m_formClosed) {
            m_formClosed = true;
            Unloaded();
            QTimer::singleShot(0, this, &QWidget::close);
        }
    }
    return QMdiSubWindow::eventFilter(watched, event);
}

// ---- frmProject ----------------------------------------------------------------

frmProject::frmProject(QMainWindow* owner) : QWidget(owner, Qt::Tool), m_owner(owner)
{
    setObjectName(QStringLiteral("frmProject"));
    setWindowTitle(Q("ﾒﾆｭｰｳｨﾝﾄﾞｳ"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    resize(180, 392);

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("tvwMenu"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setRootIsDecorated(true);
    m_tree->setIndentation(14);
    // Long captions scroll sideways rather than being cut short.
    m_tree->setTextElideMode(Qt::ElideNone);
    m_tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_tree->header()->setStretchLastSection(false);
    m_tree->installEventFilter(this);
    m_tree->viewport()->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);

    CenterForm(this, owner);
    LoadFormPlacement(this, App().IniFile, "Project", true);
    m_startVisible = GetPrivateProfileInt("Project", "Visible", 1, App().IniFile) != 0;
    FitFormToWorkArea(this);

    BuildTree();
    m_currentFormIDS.clear();
    m_openingForm = false;
    m_baseCaption = windowTitle();
    m_menuVisible = false;
}

frmProject::~frmProject() = default;

QAction* frmProject::MenuItem(const char* name) const
{
    return m_owner->menuBar()->findChild<QAction*>(QString::fromLatin1(name));
}

void frmProject::BuildTree()
{
    auto* root = new QTreeWidgetItem(m_tree, QStringList(Q(kProgramTitle)));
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
            SetNodeImage(node, 6);
        }
        groupNode->setExpanded(true);
    }
    m_tree->setCurrentItem(Node(QStringLiteral("F01")));
}

QTreeWidgetItem* frmProject::Node(const QString& key) const
{
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if ((*it)->data(0, kKeyRole).toString() == key) return *it;
    return nullptr;
}

void frmProject::SetNodeImage(QTreeWidgetItem* node, int image)
{
    node->setData(0, kImageRole, image);
    node->setIcon(0, MenuTreeImage(image));
}

int frmProject::NodeImage(const QString& key) const
{
    QTreeWidgetItem* node = Node(key);
    return node ? node->data(0, kImageRole).toInt() : 0;
}

void frmProject::SelectCurrentNode()
{
    if (QTreeWidgetItem* node = Node(m_currentFormIDS)) m_tree->setCurrentItem(node);
}

void frmProject::SetProjectName(const std::string& name)
{
    setWindowTitle(name.empty() ? m_baseCaption : m_baseCaption + QStringLiteral(" - ") + QString::fromStdString(name));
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
    if (QString::fromStdString(formIDS) == m_currentFormIDS) return;
    if (UnloadWorkForm()) OpenWorkForm(formIDS);
}

bool frmProject::UnloadWorkForm()
{
    QPointer<QWidget> form = CurrentWorkForm();
    if (!form) {
        if (!m_currentFormIDS.isEmpty()) UnloadedWorkForm();
        return true;
    }
    QWidget* frame = form->parentWidget();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame))
        sub->close();
    else
        form->close();
    if (CurrentWorkForm() && !CurrentWorkForm()->isHidden()) return false;  // it refused
    CurrentWorkForm() = nullptr;
    UnloadedWorkForm();
    return true;
}

void frmProject::UnloadedWorkForm()
{
    m_currentFormIDS.clear();
    CurrentWorkForm() = nullptr;
    RefreshMenu();
    for (const char* name : {"mnuFileManage", "mnuFileSetEnv"})
        if (QAction* item = MenuItem(name)) item->setEnabled(true);
}

void frmProject::OpenWorkForm(const std::string& formIDS)
{
    if (m_openingForm) return;
    // An item whose window is not part of the program yet opens nothing.
    WorkFormFactory factory = FindWorkForm(formIDS);
    if (!factory) return;

    BusyCursor busy;
    m_openingForm = true;
    m_currentFormIDS = QString::fromStdString(formIDS);
    if (QTreeWidgetItem* node = Node(m_currentFormIDS)) {
        m_tree->setCurrentItem(node);
        SetNodeImage(node, 5);
        m_tree->repaint();
    }
    for (const char* name : {"mnuFileManage", "mnuFileSetEnv"})
        if (QAction* item = MenuItem(name)) item->setEnabled(false);

    QWidget* form = factory();
    if (form) {
        auto* frame = new WorkFormWindow(form);
        CurrentWorkForm() = form;
        connect(frame, &WorkFormWindow::unloaded, this, &frmProject::workFormUnloaded);
        if (auto* area = qobject_cast<QMdiArea*>(m_owner->centralWidget())) area->addSubWindow(frame);
        frame->show();
    }
    m_openingForm = false;
    if (!form) UnloadedWorkForm();
}

// ---- Enabling ------------------------------------------------------------------

void frmProject::RefreshMenu()
{
    const MenuRuleInputs inputs = ReadMenuRuleInputs();
    const auto available = EvaluateMenuRule(inputs.BukkenOpen, inputs.StageFlags, inputs.PlanExists);
    for (int i = 0; i < kWorkItemCount; ++i) {
        const WorkItem& item = kWorkItems[i];
        if (QAction* action = MenuItem(item.MenuName))
            action->setEnabled(available[i]);
        if (QTreeWidgetItem* node = Node(QString::fromLatin1(item.FormIDS)))
            SetNodeImage(node, available[i] ? 4 : 6);
    }
    if (!m_currentFormIDS.isEmpty()) {
        QTreeWidgetItem* node = Node(m_currentFormIDS);
        if (node && node->data(0, kImageRole).toInt() == 4) SetNodeImage(node, 5);
        if (!m_openingForm) SelectCurrentNode();
    }
}

// ---- Choosing an item ----------------------------------------------------------

void frmProject::ChooseNode(const QString& key)
{
    QTreeWidgetItem* node = Node(key);
    if (!node || node->childCount() > 0) return;
    const int image = node->data(0, kImageRole).toInt();
    if (image != 5 && !UnloadWorkForm()) return;
    if (image == 4) OpenWorkForm(key.toStdString());
}

bool frmProject::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (QTreeWidgetItem* node = m_tree->currentItem()) ChooseNode(node->data(0, kKeyRole).toString());
            return true;
        }
        if (key->key() == Qt::Key_Alt) {
            keyPressEvent(key);
            return true;
        }
    }
    if (watched == m_tree->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        QTreeWidgetItem* node = m_tree->itemAt(mouse->position().toPoint());
        if (!node) return false;
        m_tree->setCurrentItem(node);
        if (node->childCount() > 0) return false;  // root and groups keep their expanding
        ChooseNode(node->data(0, kKeyRole).toString());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmProject::keyPressEvent(QKeyEvent* event)
{
    // Alt hands the keyboard to the main window, whose menu bar takes it.
    if (event->key() == Qt::Key_Alt) {
        m_owner->activateWindow();
        m_owner->setFocus();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool frmProject::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        if (QWidget* grabber = QWidget::mouseGrabber(); grabber == m_tree || grabber == m_tree->viewport())
            grabber->releaseMouse();
        m_menuVisible = true;
        break;
    case QEvent::WindowDeactivate:
        if (!m_openingForm && !m_currentFormIDS.isEmpty()) SelectCurrentNode();
        break;
    case QEvent::Show:
        m_menuVisible = true;
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void frmProject::closeEvent(QCloseEvent* event)
{
    if (!m_programEnding) {
        // The close box only hides the window.
        event->ignore();
        hide();
        m_menuVisible = false;
        return;
    }
    UnloadWorkForm();
    SaveSettings();
    event->accept();
}

void frmProject::CloseForProgramEnd()
{
    m_programEnding = true;
    close();
}

void frmProject::SaveSettings()
{
    SaveFormPlacement(this, App().IniFile, "Project");
    WritePrivateProfileString("Project", "Visible", m_menuVisible ? "1" : "0", App().IniFile);
}
