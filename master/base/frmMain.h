#pragma once
// The maintenance program's main window: a multiple-document window whose
// menus open the master editors as maximised child windows, the import and
// export dialogs and the version window. It owns the working copy of the
// master: its first activation makes the copy, and its end writes it back.
#include "master/base/WorkingCopy.h"
#include "platform/qt/StatusMessagePanel.h"

#include <QMainWindow>
#include <QMap>
#include <QPointer>

#include <memory>
#include <string>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class MdiChildMenus;

namespace vrkm {

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    // Loads the window (not yet shown): caption, the hidden option items by
    // the command line ("/V"), MasterDir and the placement from the settings.
    explicit frmMain(const std::string& commandLine, QWidget* parent = nullptr);
    ~frmMain() override;

    // The first activation's work: makes the working copy; on failure shows
    // the message and closes the window, which ends the program. Runs once.
    void FirstActivation();
    // Opens the window of a menu item: an open child window comes to the
    // front; an item without a registered window does nothing.
    void ShowEditor(const std::string& menuItem);

    // Panel 1 of the status bar (text, sign picture, blinking every 300 ms).
    void SetStatusMessage(const std::string& text, int style, bool blink);
    void StatusBarTimerTick();

    QAction* MenuItem(const QString& name) const;
    QMenu* TopMenu(const QString& name) const;
    QMdiArea* MdiArea() const { return m_mdi; }
    // The open child window of a menu item, or null.
    QMdiSubWindow* EditorWindow(const std::string& menuItem) const;
    WorkingCopy& Copy() { return *m_copy; }
    QString StatusText() const;
    // Panel 2: "Vrk33.mdb" while the working copy is in use.
    QString CopyPanelText() const;
    QString StatusMarker() const { return m_statusPanel->Marker(); }

signals:
    // The window has closed for good: the program ends.
    void exited();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus(bool showHiddenOptions);
    QAction* AddItem(QMenu* menu, const char* name, const char* caption);
    void LoadIniSettings();
    void ShowAbout();

    std::unique_ptr<WorkingCopy> m_copy;
    QMdiArea* m_mdi = nullptr;
    MdiChildMenus* m_childMenus = nullptr;
    QMap<QString, QAction*> m_items;
    QMap<QString, QMenu*> m_menus;
    QMap<QString, QPointer<QMdiSubWindow>> m_editors;
    StatusMessagePanel* m_statusPanel = nullptr;
    QLabel* m_copyPanel = nullptr;
    bool m_activated = false;
};

// The program's main window; null before it is loaded and after it is gone.
frmMain* MainForm();

}  // namespace vrkm
