#pragma once
// The import dialog "データ取込": the user chooses an older master, ticks the
// groups it offers and imports them into the working copy in one run. It
// shows MasterImportModel and hands the clicks over.
#include "master/base/MasterImport.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vrkm {

class frmMasterImport : public QWidget {
    Q_OBJECT
public:
    explicit frmMasterImport(QWidget* parent = nullptr);

    MasterImportModel& Model() { return m_model; }
    QTreeWidget* DataTypeList() const { return lvwDataType; }
    // Test seams of the run (faults, progress).
    ImportHooks hooks;

    // The actions of the buttons, also for the tests.
    void ChooseSource();
    void RunImport();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void InitDataTypeList();
    void ShowModel();
    void GroupClicked(QTreeWidgetItem* item);

    MasterImportModel m_model;
    QLabel* lblMessage = nullptr;
    QProgressBar* prgWait = nullptr;
    QLineEdit* txtImportFileName = nullptr;
    QPushButton* cmdRef = nullptr;
    QTreeWidget* lvwDataType = nullptr;
    QLabel* lblVersion = nullptr;
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdClose = nullptr;
    bool m_placed = false;
};

}  // namespace vrkm
