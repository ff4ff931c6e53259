#pragma once
// "エネルギーコスト": the annual energy quantities and charges of one plan's
// main and sub systems and their totals, with the monthly view beside it.
// A pure view over EnergyCostCells; ResultFrame decides when a plan is filled.
#include "calc/frame/ResultFrame.h"

#include <QWidget>

#include <array>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class vaSpread;

class frmEnergyHi : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "エネルギーコスト";

    explicit frmEnergyHi(QWidget* parent = nullptr);
    ~frmEnergyHi() override;

    const ResultFrame& Frame() const { return frame_; }
    // The monthly view of the plan chosen here (button and menu).
    void ShowMonthly();

    QPushButton* cmdClose = nullptr;
    QPushButton* cmdMonthly = nullptr;
    QComboBox* cmbPlan = nullptr;
    std::array<QToolButton*, 2> cmdArrow = {};
    QMenu* mnuFile = nullptr;
    QAction* mnuFileMonthly = nullptr;
    QAction* mnuFileClose = nullptr;
    vaSpread* ssEnergy = nullptr;
    QLabel* lblIncomplete = nullptr;  // said over the grid of a plan charged without a unit
    QLabel* pnlTotal = nullptr;       // the total row's heading, marked with it
    QLabel* lblUncharged = nullptr;   // under the grid: what the day's mode left uncharged

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildGrid(QWidget* client);
    void ShowEnergyCost();
    void Sync();
    void CloseWindow();
    template <class Action>
    void Run(Action action);

    ResultFrame frame_;
    QFrame* pnlToolBar_ = nullptr;
    QFrame* linToolBar_ = nullptr;
    QWidget* listView_ = nullptr;  // the combo's drop-down list
    bool listDropped_ = false;
    bool refused_ = false;
};
