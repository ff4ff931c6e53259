#pragma once
// The system table editor "系統の編集": one plan's air-conditioning systems,
// a block of rows per floor group, with Close, Delete, Insert, Copy, Add and
// the plan list with its arrows. Every edit stays in KeitouTableModel; the
// table is saved when another plan is chosen and when the window closes.
#include "design/rooms/KeitouTableModel.h"

#include <QDialog>

class PlanEditorServices;
class QComboBox;
class QPushButton;
class vaSpread;

class frmEditKeitou : public QDialog {
    Q_OBJECT
public:
    static constexpr int kCols = 11;
    enum Column { ColName = 1, ColHeatSource, ColUnit, ColProvider, ColReidan, ColKashituki, ColReibou, ColHaikan,
                  ColMachineRoom, ColShaft };

    // Loads the floors, the plans and the plan editor's plan; when that fails
    // the message has been shown and LoadFailed() is true: the window is not to be shown.
    frmEditKeitou(PlanEditorServices& editor, QWidget* owner);

    bool LoadFailed() const { return loadFailed_; }
    const KeitouTableModel& Model() const { return model_; }
    // Shows the model's rows again (the benchmark's grid refresh).
    void ShowTable();

    QPushButton* cmdClose = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdInsert = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdAdd = nullptr;
    QComboBox* cmbPlan = nullptr;
    QPushButton* cmdArrow[2] = {nullptr, nullptr};
    vaSpread* ssKeitou = nullptr;

public slots:
    // Escape closes as the close box does: with the save.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The dialog widens to show the whole grid, as far as the screen allows.
    void WideEnoughForGrid();
    void Build();
    void Place(QWidget* owner);
    void LoadPlans();
    void PlanChosen(int index);
    void RefreshArrows();
    void RefreshButtons(int row);
    void ShowRow(int row);
    void OnChange(int col, int row);
    void OnLeaveCell(int col, int row, int newCol, int newRow, bool* cancel);
    void OnKeyDown(int* keyCode, int shift);
    // Runs a command of the model on the active row with redraw off, then shows the table.
    template <class Command>
    void RunCommand(Command command);
    void OnDelete();

    PlanEditorServices& editor_;
    KeitouTableModel model_;
    std::vector<int> plans_;
    bool loadFailed_ = false;
    bool unloaded_ = false;
};

// The plan editor's "系統" command: shows the editor modally over the owner
// and discards it when it has closed. False when it could not be opened (the
// message has been shown); true once it has closed, which means the room
// dialogs are to be unloaded so that they read the systems again.
bool EditKeitou(QWidget* owner, PlanEditorServices& editor);

// Hands this editor and the room-use editor to the plan editor, which opens
// them from "系統" and "室用途".
void InstallPlanTableEditors();
