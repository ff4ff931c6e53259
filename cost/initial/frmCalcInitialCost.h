#pragma once
// "イニシャルコスト計算" (D21): the nineteen coefficients of piping, ducts and
// cost, the rates of the construction types, and the initial-cost run. Both
// grids are stored whenever the window closes and before a run; a change to
// either resets the initial-cost and running-cost flags. Four heading panels
// stand left of the coefficient grid: an empty corner, then 配管計算,
// ダクト計算 and 工費計算 down the page beside their rows. What a committed
// run left out is shown once after it.
#include "calc/frame/frmCalcWindow.h"

#include <memory>

class QLabel;
class RunNotices;

CalcWindowConfig CalcInitialCostConfig(std::shared_ptr<RunNotices> notices);

class frmCalcInitialCost : public frmCalcWindow {
    Q_OBJECT
public:
    explicit frmCalcInitialCost(QWidget* parent = nullptr);

    // Both grids into the project (SaveData); an error passes to the caller
    // after the flags of what was stored are reset.
    void StoreCoefficients() override;

    vaSpread* ssKoujiKakeritu = nullptr;
    QLabel* pnl[4] = {};

protected:
    void AfterRun(bool committed) override;
    // Never prices a stored choice the master re-pointed without the user's yes.
    bool CheckBeforeRun() override;
    bool RunIncomplete() const override;

private:
    frmCalcInitialCost(std::shared_ptr<RunNotices> notices, QWidget* parent);
    void SetKoujiTypeRows();
    void ReadRates();
    void RateKeyPress(int* keyAscii);
    void RateChange(int col, int row);

    std::shared_ptr<RunNotices> notices_;
    bool ratesRead_ = false;  // only rates that were read are ever written back
};
