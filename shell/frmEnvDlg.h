#pragma once
// The folder settings: the folders of project files, the master database,
// the standard system diagrams and the work data, typed or chosen with the
// folder picker. OK makes them effective at once and keeps them in the
// settings. Linux has no drives: the picker offers a location field, the
// folder's sub-folders and a button to the folder above.
#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

class frmEnvDlg : public QDialog {
    Q_OBJECT
public:
    explicit frmEnvDlg(QWidget* owner);

    QLabel* lblDirName[4] = {};
    QLineEdit* txtDirName[4] = {};
    QPushButton* cmdSetDir[4] = {};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The picker of a row: shows it and takes the chosen folder into the row.
    void SetDir(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Ok();
};

class frmDirSelectDlg : public QDialog {
    Q_OBJECT
public:
    explicit frmDirSelectDlg(QWidget* owner);

    // In: the folder to start from. Out, after OK: the chosen folder, ending with "/".
    std::string Directry;
    bool ReturnValue = false;

    QLabel* lblDirectry = nullptr;
    QLineEdit* txtLocation = nullptr;
    QToolButton* cmdParent = nullptr;
    QListWidget* dirlst = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The folder shown, without a trailing "/" (except "/" itself).
    const std::string& Path() const { return path_; }
    // Shows another folder; a folder that cannot be read offers Retry and
    // Cancel, which keeps the folder shown. False then.
    bool ChangeFolder(const std::string& folder);
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitDirLists();
    // Lists the folder's sub-folders; raises a file error when it cannot be read.
    void FillList(const std::string& path);
    void ShowDirectryLabel();
    void Ok();

    std::string path_;
    bool firstActivation_ = true;
};
