/*
 * Runs the main window from start to exit around one working copy of the master. The constructor
 * builds the menus, reads the settings and prepares the copy object; the first activation, or a
 * timer after the first show, opens the copy. Menu items lead by their object name to ShowEditor,
 * which finds the registered factory and shows a dialog or a child window. On closing, the child
 * windows store their rows, then the copy is written back, and then the placement is saved and
 * exited sent. The copy panel's text doubles as the flag that a copy is open.
 */
#include "master/base/frmMain.h"

#include "core/modGlobal.h"
#include "core/modUtilitiesSettings.h"
#include "master/base/MasterEditorQt.h"
#include "master/base/MasterEditorRegistryQt.h"
#include "master/base/modVrkMasterUtility.h"
#include "platform/MessageService.h"
#include "platform/qt/ChildMenus.h"
#include "platform/qt/EntryCommit.h"
#include "platform/qt/ProgramPictures.h"
#include "platform/qt/frmAbout.h"
#include "platform/qt/StatusMessagePanel.h"
#include "platform/qt/modWindowPlacement.h"
#include "platform/qt/vaSpread.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

namespace vrkm {

namespace {

frmMain* mainForm = nullptr;

QString Q(const char* text)
{
    return QString::fromUtf8(text);
}

}  // namespace

frmMain* MainForm()
{
    return mainForm;
}

frmMain::frmMain(const std::string& commandLine, QWidget* parent) : QMainWindow(parent)
{
    mainForm = this;
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(Q(kMasterTitle));
    setWindowIcon(ProgramIcon());

    m_mdi = new QMdiArea(this);
    m_mdi->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(m_mdi);
    BuildMenus(ShowsHiddenOptions(commandLine));
    // The current editor's menus join these: the import, the other editors
    // and the exit stay within reach.
    m_childMenus = new MdiChildMenus(menuBar(), m_mdi, true);

    // Panel 1: picture and message; panel 2: the working copy in use.
    m_statusPanel = new StatusMessagePanel(this);
    statusBar()->addWidget(m_statusPanel, 1);
    m_copyPanel = new QLabel(this);
    m_copyPanel->setMinimumWidth(120);
    statusBar()->addPermanentWidget(m_copyPanel);
    statusBar()->setSizeGripEnabled(true);

    LoadIniSettings();
    // Needs LoadIniSettings first, which sets MasterDir; the copy itself is not made until
    // FirstActivation calls Open.
    m_copy = std::make_unique<WorkingCopy>(App().MasterDir);
}

frmMain::~frmMain()
{
    // A newer main window may have taken the pointer, so it is cleared only when it still points
    // here.
    if (mainForm == this) mainForm = nullptr;
}

void frmMain::LoadIniSettings()
{
    ProgramState& state = App();
    state.MasterDir = GetFolderSetting("Main", "MasterDir", state.AppPath);
    // 800 x 600 centred, then the saved place (a minimised one comes back
    // normal), never smaller than 800 x 600, kept inside the work area.
    setMinimumSize(800, 600);
    resize(800, 600);
    CenterForm(this, nullptr);
    LoadFormPlacement(this, App().IniFile, "Main", true);
    // The saved placement may be smaller than the minimum: a saved 700 x 650 becomes 800 x 650.
    if (width() < 800 || height() < 600) resize(std::max(width(), 800), std::max(height(), 600));
    FitFormToWorkArea(this);
}

QAction* frmMain::AddItem(QMenu* menu, const char* name, const char* caption)
{
    QAction* action = menu->addAction(Q(caption));
    action->setObjectName(QString::fromLatin1(name));
    m_items.insert(action->objectName(), action);
    // The lambda keeps its own string, because it runs long after this call has returned.
    const std::string item = name;
    connect(action, &QAction::triggered, this, [this, item] { ShowEditor(item); });
    return action;
}

void frmMain::BuildMenus(bool showHiddenOptions)
{
    auto top = [this](QMenuBar* bar, const char* name, const char* caption) {
        QMenu* menu = bar->addMenu(Q(caption));
        menu->setObjectName(QString::fromLatin1(name));
        menu->menuAction()->setObjectName(QString::fromLatin1(name));
        m_menus.insert(menu->objectName(), menu);
        return menu;
    };
    auto line = [this](QMenu* menu, const char* name) {
        QAction* separator = menu->addSeparator();
        separator->setObjectName(QString::fromLatin1(name));
        m_items.insert(separator->objectName(), separator);
        return separator;
    };

    QMenu* file = top(menuBar(), "mnuFile", "ファイル(&F)");
    AddItem(file, "mnuFileTextOut", "テキストファイル出力(&T)...");
    AddItem(file, "mnuFileImport", "データ取込(I)...");
    line(file, "mnuFileLine1");
    QAction* exit = file->addAction(Q("マスターメンテナンスの終了(&X)"));
    exit->setObjectName(QStringLiteral("mnuFileExit"));
    m_items.insert(exit->objectName(), exit);
    // Goes through closeEvent like the window's close button, so leaving by the menu also writes
    // the copy back.
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu* master = top(menuBar(), "mnuMaster", "マスターメンテナンス(&M)");
    AddItem(master, "mnuMasterKisyouChiku", "気象地区(&C)");
    AddItem(master, "mnuMasterHekitai", "壁体(&H)");
    AddItem(master, "mnuMasterShituYouto", "室用途(&S)");
    AddItem(master, "mnuMasterFukaPattern", "室内発熱負荷パターン(&F)");
    AddItem(master, "mnuMasterZenfukaUntenjikan", "全負荷相当運転時間(&T)");
    line(master, "mnuMasterLine1");
    AddItem(master, "mnuMasterBuzai", "部材(&B)");
    line(master, "mnuMasterLine2");
    QMenu* energy = master->addMenu(Q("エネルギー料金(&E)"));
    energy->setObjectName(QStringLiteral("mnuMasterEnergy"));
    energy->menuAction()->setObjectName(QStringLiteral("mnuMasterEnergy"));
    m_menus.insert(energy->objectName(), energy);
    // The submenu is entered in both maps, so MenuItem and TopMenu find it under the same name.
    m_items.insert(energy->objectName(), energy->menuAction());
    AddItem(energy, "mnuMasterEnergyDenki", "電気(&E)");
    AddItem(energy, "mnuMasterEnergyGas", "ガス(&G)");
    AddItem(energy, "mnuMasterEnergyOil", "油(&O)");
    AddItem(energy, "mnuMasterEnergyWater", "水(&W)");
    line(master, "mnuMasterLine3");
    AddItem(master, "mnuMasterCalcKeisuuOther", "各種計算係数(&K)");
    line(master, "mnuMasterLine4");
    AddItem(master, "mnuMasterSystemHikakuKoumoku", "システム比較項目(&I)");
    // Hidden items are still created and entered, so MenuItem finds them whatever the command line
    // says.
    line(master, "mnuMasterHideOptLine")->setVisible(showHiddenOptions);
    AddItem(master, "mnuMasterHideOptBuzaiBunrui", "部材分類")->setVisible(showHiddenOptions);
    AddItem(master, "mnuMasterHideOptNSB", "熱源システム部材")->setVisible(showHiddenOptions);

    QMenu* help = top(menuBar(), "mnuHelp", "ヘルプ(&H)");
    QAction* about = help->addAction(Q("バージョン情報(&A)"));
    about->setObjectName(QStringLiteral("mnuHelpAbout"));
    m_items.insert(about->objectName(), about);
    connect(about, &QAction::triggered, this, &frmMain::ShowAbout);
}

QAction* frmMain::MenuItem(const QString& name) const
{
    return m_items.value(name, nullptr);
}

QMenu* frmMain::TopMenu(const QString& name) const
{
    return m_menus.value(name, nullptr);
}

QMdiSubWindow* frmMain::EditorWindow(const std::string& menuItem) const
{
    // A closed frame lingers hidden until it is deleted: it is no open editor.
    QMdiSubWindow* frame = m_editors.value(QString::fromStdString(menuItem)).data();
    return frame && !frame->isHidden() ? frame : nullptr;
}

// Watches the frames on which ShowEditor installed it. The refresh is queued, because at the time
// of the hide event the frame is still among the area's windows. The event itself is passed on.
bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    // Once an editor has closed, the bar shows the next one's menus or these.
    if (event->type() == QEvent::Hide && qobject_cast<QMdiSubWindow*>(watched))
        QMetaObject::invokeMethod(m_childMenus, [menus = m_childMenus] { menus->Refresh(); }, Qt::QueuedConnection);
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::ShowEditor(const std::string& menuItem)
{
    // The menu item's object name is also the key in m_editors and the name of the frame, so one
    // item has at most one open child window.
    const QString key = QString::fromStdString(menuItem);
    // Another editor in front leaves the current one: its figure being typed first.
    if (QMdiSubWindow* current = m_mdi->activeSubWindow(); current && current != EditorWindow(menuItem) &&
                                                           EntryStopsAction(current))
        return;
    if (QMdiSubWindow* open = EditorWindow(menuItem)) {
        m_mdi->setActiveSubWindow(open);
        open->raise();
        return;
    }
    const auto entry = FindMasterEditor(menuItem);
    if (!entry) return;  // its window is not built yet
    QWidget* window = entry->factory(this);
    if (!window) return;
    switch (entry->kind) {
    case EditorKind::ModalDialog:
        window->setParent(this, Qt::Dialog);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowModality(Qt::ApplicationModal);
        window->show();
        return;
    case EditorKind::ModelessDialog:
        window->setParent(this, Qt::Dialog);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        return;
    case EditorKind::Child:
        break;
    }
    // Loading comes before the window joins the area, so a failed load shows no frame. A child
    // that is no MasterEditor skips this step.
    if (auto* editor = qobject_cast<MasterEditor*>(window); editor && !editor->LoadEditor()) {
        delete editor;  // a failed load closes the window unwritten
        return;
    }
    // Maximised, without control box or minimise button.
    QMdiSubWindow* frame =
        m_mdi->addSubWindow(window, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setObjectName(key);
    frame->installEventFilter(this);
    // Replaces the entry of an earlier frame of this item that is closed but perhaps not yet
    // deleted.
    m_editors.insert(key, frame);
    frame->showMaximized();
    m_mdi->setActiveSubWindow(frame);
    // The editor opens on its first table, not on the tool bar's 閉じる.
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (auto* grid = qobject_cast<vaSpread*>(w); grid && window->isAncestorOf(grid) && grid->isVisible() &&
                                                    grid->isEnabled()) {
            // Runs after showMaximized, since isVisible would reject the tables before that. The
            // focus chain is a ring, so the walk ends when it is back at the window.
            grid->setFocus(Qt::OtherFocusReason);
            break;
        }
}

void frmMain::ShowAbout()
{
    frmAbout about(this, kMasterTitle);
    about.exec();
}

// ---- Life of the window -------------------------------------------------

bool frmMain::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && !m_activated) FirstActivation();
    return QMainWindow::event(event);
}

void frmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Without a window manager the window may never be activated; the copy
    // must still be made once the window is up.
    if (!m_activated)
        QTimer::singleShot(0, this, [this] {
            // Tested again when the timer fires: the window may have been activated in the
            // meantime.
            if (!m_activated) FirstActivation();
        });
}

void frmMain::FirstActivation()
{
    if (m_activated) return;
    // Set before Open, because the message box below runs its own event loop and its closing can
    // activate this window again, which would start a second attempt.
    m_activated = true;
    std::string message;
    if (m_copy->Open(message)) {
        // From here on closeEvent knows by this text that there is a copy to write back.
        m_copyPanel->setText(QStringLiteral("Vrk33.mdb"));
        return;
    }
    MasterMsgBox(message, vb::vbCritical);
    // The close waits for the event loop, so the window is not closed from inside its own
    // activation. The panel is still empty, so closeEvent writes nothing back.
    QTimer::singleShot(0, this, &QWidget::close);
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // The editors first: each stores its rows into the copy as it closes.
    m_mdi->closeAllSubWindows();
    // Closed frames may still be listed until they are deleted, but they are hidden; a visible one
    // has refused to close.
    for (QMdiSubWindow* frame : m_mdi->subWindowList())
        if (frame->isVisible()) {
            event->ignore();  // an editor could not store its rows
            return;
        }
    if (!m_copyPanel->text().isEmpty()) {
        if (!m_copy->WriteBack()) {
            event->ignore();  // Abort: the window stays with its copy
            return;
        }
        // Emptied so that a later close does not write back a copy that is finished.
        m_copyPanel->clear();
    }
    SaveFormPlacement(this, App().IniFile, "Main");
    event->accept();
    // Sent on this path alone, so a cancelled close does not end the program.
    emit exited();
}

// ---- Status bar ---------------------------------------------------------

void frmMain::SetStatusMessage(const std::string& text, int style, bool blink)
{
    m_statusPanel->SetMessage(text, style, blink);
}

void frmMain::StatusBarTimerTick() { m_statusPanel->Tick(); }

QString frmMain::StatusText() const { return m_statusPanel->Text(); }

QString frmMain::CopyPanelText() const
{
    return m_copyPanel->text();
}

}  // namespace vrkm
