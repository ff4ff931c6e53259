#pragma once
// The air-conditioning system window "空調システム" (work item F03): per plan
// the air-conditioning method of the main and sub heat-source system and the
// plan's humidifier. The window only shows KuuchouHoushikiModel, hands it
// every edit and runs the position dialog; closing checks completeness,
// clears the stale stages and saves.
#include "design/systems/KuuchouHoushikiModel.h"

#include <QWidget>

#include <array>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class vaSpread;

class frmKuuchouHoushikiSettei : public QWidget {
    Q_OBJECT
public:
    explicit frmKuuchouHoushikiSettei(QWidget* parent = nullptr);
    ~frmKuuchouHoushikiSettei() override;

    const KuuchouHoushikiModel& Model() const { return model_; }

    // True when the window may close: sets the step flag (192) and asks when incomplete.
    bool CheckEntry();
    // Enables the system-diagram command for the plan column.
    void UpdateSystemZuMenu(int col);
    // Saves and shows the system diagram of the active plan.
    void mnuFileSystemZu_Click();
    // The position dialog for the cell, when it is an open position cell.
    void ChoosePosition(int col, int row);


    vaSpread* ssKuuchouHoushiki = nullptr;
    std::array<QLabel*, 29> pnlTitle = {};
    QMenu* mnuFile = nullptr;
    QAction* mnuFileSystemZu = nullptr;
    QAction* mnuFileClose = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdSystemZu = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWindow();
    void BuildGrid(QWidget* client);
    void BuildTitles(QWidget* client);
    void PlaceTitles();
    void ShowColumn(int plan);
    void ShowCell(int plan, int row);
    void GridChange(int col, int row);
    void GridLeaveCell(int col, int row, int newCol, int newRow, bool* cancel);
    void GridKeyDown(int* keyCode, int shift);
    void CloseWindow();
    // Names the rooms the last save took off their systems, as the heat-source window does.
    void TellUnsetRooms();

    KuuchouHoushikiModel model_;
    QWidget* client_ = nullptr;
    QFrame* pnlToolBar_ = nullptr;
    QFrame* linToolBar_ = nullptr;
    bool unloaded_ = false;
    bool showing_ = false;
};
