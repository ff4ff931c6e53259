#pragma once
// The project-file manager: the folders and project files of one folder
// (BukkenDir), with the commands New, Open, Close project, Delete, Copy and
// File information. A location field and a button to the folder above take
// the place of a drive list. The work is done by clsFileManager; this window
// shows its entries and hands it the user's clicks.
#include "shell/clsFileManager.h"

#include <QDialog>

#include <functional>
#include <string>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class QTreeWidget;

class frmFileManageDlg : public QDialog, private FileManageHost {
    Q_OBJECT
public:
    // owner: the main window, whose project commands Close and Delete use.
    explicit frmFileManageDlg(QWidget* owner);
    ~frmFileManageDlg() override;

    clsFileManager& Manager() { return manager_; }
    // In: the file to select. Out: the file created (ReturnValue 1) or chosen (2).
    std::string& OpenFile() { return manager_.OpenFile; }
    int ReturnValue() const { return manager_.ReturnValue; }

    QTreeWidget* lvwBukken = nullptr;
    QMenu* mnuFile = nullptr;
    // How the context menu is popped up; tests look at it instead.
    std::function<void(QMenu* menu, const QPoint& globalPos)> PopupMenu;

    // The menu item of that name ("mnuFileNew" ...).
    QAction* MenuItem(const char* name) const;
    // Shows the manager's entries and selection, then the buttons' states.
    void ShowList();
    // Cancel: nothing chosen (ReturnValue 0); Esc and the close box come here too.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // FileManageHost
    bool CloseBukkenFile() override;
    void RefreshMenu() override;
    void SetBukkenName() override;
    bool EditFileInfo(const std::string& caption, std::string& fileName, BukkenHeaderRecord& header,
                      const std::string& updateDate) override;

    void FirstActivation();
    void SetButtonEnabled();
    void LoadListSetting();
    void SaveListSetting();
    void ListMouseUp(QMouseEvent* event);
    void ListDoubleClick(QMouseEvent* event);
    void SyncSelection();

    void DoNew();
    void DoOpen();
    void DoClose();
    void DoDelete();
    void DoCopy();
    void DoEditInfo();
    void DoCancel();
    void DoEnterFolder();
    void GoToTypedFolder();
    void GoUp();

    clsFileManager manager_{*this};
    QLineEdit* location_ = nullptr;
    QToolButton* up_ = nullptr;
    QLabel* fullPath_ = nullptr;
    QPushButton* cmdOpen = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdCreate = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdEditInfo = nullptr;
    bool eventLock_ = false;
    bool firstActivate_ = true;
    bool showing_ = false;
};

// Installs the file manager and the folder settings as the dialogs the main
// window's File menu opens.
void InstallFileManageDialogs();
