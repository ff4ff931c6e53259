#pragma once
// The main window: a multiple-document window whose children are the work
// windows, with the main menu, the status bar and the project commands.
#include "core/MainWindowServices.h"
#include "core/ProjectFile.h"
#include "platform/qt/StatusMessagePanel.h"

#include <QMainWindow>
#include <QMap>
#include <QString>

#include <string>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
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
    void WriteKeepingSaved(const std::function<void()>& write) override;
    // Saves and closes the open project (its work files are deleted). False
    // when the save or the deletion failed; the project then stays open.
    bool CloseBukkenFile();
    // The file-manager command: choose a file and make it the open project.
    void FileManage();
    // Work files left by an earlier run, when FirstActivation found some that
    // held unsaved work: the recovery file they were packed into ("" if none).
    const std::string& RecoveredBukkenFile() const { return recovered_; }
    // The project's work-file list (all groups).
    const WorkFileList& WorkFiles() const { return workFiles_; }

    // Panel 1 of the status bar: text, and for a style other than 0 a sign
    // picture (16 error, 32 question, 48 warning, 64 information) that
    // alternates with a blank one every 300 ms when blink is set.
    void SetStatusMessage(const std::string& text, int style, bool blink);
    // One tick of the status-bar timer.
    void StatusBarTimerTick();

    // The first activation's work: left-over work files, the menu window.
    // Runs once; later calls do nothing.
    void FirstActivation();

    QMdiArea* MdiArea() const { return mdi_; }
    // The menu bar's swap between the main window's menus and the work window's.
    MdiChildMenus* ChildMenus() const { return childMenus_; }
    frmProject* ProjectWindow() const { return project_; }
    // A menu item or top menu by its name ("mnuFileManage", "mnuSekkei" ...).
    QAction* MenuItem(const QString& name) const;
    QMenu* TopMenu(const QString& name) const;
    bool IsDoingMenuEnabled() const { return doingMenuEnabled_; }

    // What the status bar shows, for checks.
    QString StatusText() const;
    QString StatusMarker() const { return statusPanel_->Marker(); }
    int StatusPictureShown() const { return statusPanel_->PictureShown(); }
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

    WorkFileList workFiles_;
    std::string recovered_;
    QMdiArea* mdi_ = nullptr;
    frmProject* project_ = nullptr;
    MdiChildMenus* childMenus_ = nullptr;
    QMap<QString, QAction*> items_;
    QMap<QString, QMenu*> menus_;
    StatusMessagePanel* statusPanel_ = nullptr;
    QLabel* bukkenName_ = nullptr;
    bool firstActivation_ = true;
    bool doingMenuEnabled_ = true;
};

// The program's main window; null before it is loaded and after it is gone.
frmMain* MainForm();
