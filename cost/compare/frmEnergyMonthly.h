#pragma once
// "月別エネルギー消費量": month by month the operating hours and energy
// quantities of one plan's main or sub system, opened modally from the
// energy-cost view with its plan list. A pure view over MonthlyEnergyCells.
#include "calc/frame/ResultFrame.h"

#include <QDialog>

#include <array>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class vaSpread;

class frmEnergyMonthly : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "月別エネルギー消費量";

    explicit frmEnergyMonthly(QWidget* owner = nullptr);
    ~frmEnergyMonthly() override;

    // The owner's part before showing: its plan entries and selected index,
    // then the main system, which shows the first figures.
    void Prepare(const std::vector<ResultPlanEntry>& plans, int index);

    int ShownPlan() const { return previousPlan_; }
    int ShownSystem() const { return previousSystem_; }
    // How many times the grid was filled.
    int Fills() const { return fills_; }

    QPushButton* cmdClose = nullptr;
    QComboBox* cmbPlan = nullptr;
    std::array<QToolButton*, 2> cmdArrow = {};
    std::array<QRadioButton*, 2> optNetugen = {};
    vaSpread* ssMonthly = nullptr;
    QLabel* lblSoutouJikan = nullptr;  // the primary side's hours are equivalent hours
    QLabel* lblUncharged = nullptr;    // what the day's mode left uncharged of the shown system

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildGrid();
    void PlanClick(int index);
    void OptionClick(int system);
    void ShowMonthly();
    void SetArrowButtons();

    QWidget* owner_ = nullptr;
    int currentPlan_ = 0, previousPlan_ = -1;
    int currentSystem_ = 0, previousSystem_ = -1;
    QWidget* listView_ = nullptr;  // the combo's drop-down list
    bool listDropped_ = false;
    bool mouseDown_ = false;
    bool errorShown_ = false;
    int fills_ = 0;
};
