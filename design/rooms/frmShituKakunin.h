#pragma once
// The room settings review "室設定内容確認" (work item F05): every
// air-conditioned room in one grid with its use, holiday pattern and hours,
// and for the plan chosen its system, unit type and outdoor-air system. The
// window only shows ShituKakuninModel and hands it every edit; a plan change
// saves the plan left, closing saves the plan and then the rooms.
#include "design/rooms/ShituKakuninModel.h"

#include <QWidget>

#include <array>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class vaSpread;

class frmShituKakunin : public QWidget {
    Q_OBJECT
public:
    explicit frmShituKakunin(QWidget* parent = nullptr);
    ~frmShituKakunin() override;

    const ShituKakuninModel& Model() const { return model_; }
    // True when opening failed (the message has been shown): the window closes.
    bool LoadFailed() const { return loadFailed_; }

    QPushButton* cmdClose = nullptr;
    QComboBox* cmbPlan = nullptr;
    std::array<QPushButton*, 2> cmdArrow{};
    std::array<QLabel*, 9> pnl{};
    vaSpread* ssShituList = nullptr;
    QMenu* mnuFile = nullptr;
    QAction* mnuFileClose = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildWindow();
    void BuildGrid();
    void BuildCaptions();
    void PlaceCaptions();
    void FitColumns();
    void ShowRooms();
    void ShowPlanCells(int row);
    void ShowRoomCells(int row);
    void RefreshArrows();
    void PlanChanged(int index);
    void GridChange(int col, int row);
    void GridLeaveCell(int col, int row, int newCol, int newRow, bool* cancel);
    void GridKeyPress(int* keyAscii);
    void GridGotFocus();
    void CloseWindow();

    ShituKakuninModel model_;
    QWidget* client_ = nullptr;
    QFrame* pnlToolBar_ = nullptr;
    QFrame* linToolBar_ = nullptr;
    bool loadFailed_ = false;
    bool unloaded_ = false;
    bool showingPlan_ = false;
};
