#pragma once
// The main window: a multiple-document window whose children are the work
// windows, with the main menu, the status bar and the project commands.
#include "core/MainWindowServices.h"
#include "core/modVrkBukkenUtilities.h"

#include <QMainWindow>
#include <QMap>
#include <QString>

#include <string>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;
class MdiChildMenus;
class frmProject;

class frmMain : public QMainWindow, public MainWindowServices {
    Q_OBJECT
public:
    // Loads the window (not yet shown): folders, size and placement.
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // With False, before a long run: greys the six top menus, the menu window
    // and the window's Close; True restores them. The items keep their states.
    void SetDoingMenuEnabled(bool enabled) override;
    // Panel 2 and the menu window's caption from the open project.
    void SetBukkenName();
    // SetBukkenName, then the menu window's enabling.
    void RefreshMenu() override;
    // Every work window reports here when it has closed.
    void UnloadMDIChild();

    // Packs the open project into its file when its work files changed.
    // False, after telling the user, when the pack failed.
    bool SaveBukkenFile() override;
    // Saves and closes the open project (its work files are deleted). False
    // when the save or the deletion failed; the project then stays open.
    bool CloseBukkenFile();
    // The file-manager command: choose a file and make it the open project.
    void FileManage();
    // Work files left by an earlier run, when FirstActivation found some that
    // held unsaved work: the recovery file they were packed into ("" if none).
    const std::string& RecoveredBukkenFile() const { return m_recovered; }
    // The project's work-file list (all groups).
    const WorkFileList& WorkFiles() const { return m_workFiles; }

    // Panel 1 of the status bar: text, and for a style other than 0 a sign
    // picture (16 error, 32 question, 48 warning, 64 information) that
    // alternates with a blank one every 300 ms when blink is set.
    void SetStatusMessage(const std::string& text, int style, bool blink);
    // One tick of the status-bar timer.
    void StatusBarTimerTick();

    // The first activation's work: left-over work files, the menu window.
    // Runs once; later calls do nothing.
    void FirstActivation();

    QMdiArea* MdiArea() const { return m_mdi; }
    // The menu bar's swap between the main window's menus and the work window's.
    MdiChildMenus* ChildMenus() const { return m_childMenus; }
    frmProject* ProjectWindow() const { return m_project; }
    // A menu item or top menu by its name ("mnuFileManage", "mnuSekkei" ...).
    QAction* MenuItem(const QString& name) const;
    QMenu* TopMenu(const QString& name) const;
    bool IsDoingMenuEnabled() const { return m_doingMenuEnabled; }

    // What the status bar shows, for checks.
    QString StatusText() const;
    QString StatusMarker() const { return m_statusMarker; }
    int StatusPictureShown() const { return m_statusPictureShown; }
    bool IsStatusBlinking() const;
    QString BukkenNameText() const;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    QAction* AddItem(QMenu* menu, const char* name, const QString& caption, bool enabled);
    void ShowWorkForm(const char* formIDS);
    void SetEnv();
    void ShowProjectWindow();
    void ShowAbout();
    void ShowStatusPicture(int image);

    WorkFileList m_workFiles;
    std::string m_recovered;
    QMdiArea* m_mdi = nullptr;
    frmProject* m_project = nullptr;
    MdiChildMenus* m_childMenus = nullptr;
    QMap<QString, QAction*> m_items;
    QMap<QString, QMenu*> m_menus;
    QLabel* m_statusPicture = nullptr;
    QLabel* m_statusText = nullptr;
    QLabel* m_bukkenName = nullptr;
    QTimer* m_statusTimer = nullptr;
    // The status bar's image list: 1 blank, 2 the sign; empty without a sign.
    int m_statusImages[2] = {0, 0};
    QString m_statusMarker;
    int m_statusPictureShown = 0;
    bool m_firstActivation = true;
    bool m_doingMenuEnabled = true;
};

// The program's main window; null before it is loaded and after it is gone.
frmMain* MainForm();
