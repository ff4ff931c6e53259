#pragma once
// The project-information dialog: the file name and the project's title of a
// new file or of an existing one, with its dates and format version. OK tests
// a changed name against the folder shown (BukkenDir).
#include "core/records/BukkenHeaderRecord.h"

#include <QDialog>

#include <cstdint>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmFileInfoDlg : public QDialog {
    Q_OBJECT
public:
    explicit frmFileInfoDlg(QWidget* owner);

    // True (-1) after OK, 0 otherwise.
    int16_t ReturnValue = 0;

    QLineEdit* txtFileTitle = nullptr;
    QLineEdit* txtTitle = nullptr;
    QLabel* lblCreateDate = nullptr;
    QLabel* lblUpDateDate = nullptr;
    QLabel* lblFileVersion = nullptr;
    QComboBox* cmbSyuuhasuu = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Ok();
    void Cancel();

    std::string orgFileTitle_;
};

// Shows the dialog for the header over owner, with caption when it is not
// empty. On OK the file name (trimmed) and the header's title and frequency
// take the entered values and True is returned; otherwise both stay.
bool EditFileInfo(QWidget* owner, const std::string& caption, std::string& fileName, BukkenHeaderRecord& header,
                  const std::string& updateDate);
