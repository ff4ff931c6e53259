#pragma once
// "ランニングコスト計算" (D23): the energy choices and each plan's contracts,
// the coefficients of the energy and of the annual-cost totals, the
// coefficients of the annual heat-load method, the air-conditioned months
// and the energy method, and the run of the running-cost engine with the
// annual-cost totals under one commit. What the user changed is stored when
// the window closes, everything it shows before a run; a stored change marks
// the running cost stale. A supplier or district chosen copies its tariffs into the project
// at once. The window only shows RunningCostSettei and the tariff set.
#include "calc/frame/frmCalcWindow.h"
#include "core/TariffChoices.h"
#include "cost/running/RunningCostSettei.h"
#include "cost/running/TariffCopy.h"
#include "cost/running/TariffLists.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QGroupBox;
class QLabel;
class QRadioButton;
class ResultFileOps;
class RunNotices;

// ops: the commit's file operations (tests); notices: where a run's
// remarks go, shown after it committed.
CalcWindowConfig CalcRunningCostConfig(ResultFileOps* ops = nullptr,
                                       std::shared_ptr<RunNotices> notices = nullptr);

class frmCalcRunningCost : public frmCalcWindow {
    Q_OBJECT
public:
    explicit frmCalcRunningCost(QWidget* parent = nullptr, ResultFileOps* ops = nullptr);
    ~frmCalcRunningCost() override;

    // SaveSettei: every setting and both coefficient grids into the project;
    // a change marks the running cost stale. An error passes to the caller.
    void StoreCoefficients() override;
    // Whether every energy in use has its choice; otherwise the first cell
    // without one is made active, after the message.
    // False, with the first choice not made active and every one named in unchosen_.
    bool CheckEnergySettei();
    std::string unchosen_;
    // "初期値": the region's master months after a confirmation.
    void cmdKuucyouKikanInit_Click();
    void cmdZenfukaSoutouUntenJikan_Click();
    void cmdEnergyRyoukin_Click();
    // The one step when the tariff set differs from the master's tariffs of
    // the chosen supplier and district: the master's are copied again once
    // the user said yes to the question naming every figure that goes.
    void cmdTariffMaster_Click();

    QGroupBox* fraEnergy = nullptr;
    vaSpread* ssEnergy = nullptr;
    vaSpread* ssEnergyDenki = nullptr;
    vaSpread* ssEnergyGas = nullptr;
    QPushButton* cmdEnergyRyoukin = nullptr;
    QLabel* lblTariffMaster = nullptr;       // the tariff set differs from the master's
    QPushButton* cmdTariffMaster = nullptr;  // "マスターの料金にする"
    QLabel* lblKeisuu[2] = {};  // "消費量", "その他"
    QGroupBox* fraKuucyouKikan = nullptr;
    vaSpread* ssKuucyouKikan = nullptr;
    QPushButton* cmdKuucyouKikanInit = nullptr;
    QGroupBox* fraCalcType = nullptr;
    QRadioButton* optEnergyCostCalcType[2] = {};
    vaSpread* ssNenkanNetuFuka = nullptr;
    QPushButton* cmdZenfukaSoutouUntenJikan = nullptr;
    QLabel* lblZenfukaHours = nullptr;  // the full-load method's hours, said while it is chosen

protected:
    bool CheckBeforeRun() override;
    // What the run left uncharged, told once its results are committed.
    void AfterRun(bool committed) override;
    // A unit the run named as charged nothing (no units, no model).
    bool RunIncomplete() const override;
    std::string IncompleteWords() const override
    {
        return "ランニングコストは不完全です。計上されていない機器があります。";
    }
    void CoefficientChanged(int id) override;
    void closeEvent(QCloseEvent* event) override;
    // Back from the maintenance program or another window: the master may
    // have been edited, and the word about the tariff set says so.
    bool event(QEvent* event) override;

private:
    // The master's tariffs copied again for every energy that differs.
    void TakeMasterTariffs();
    void BuildEnergyFrame();
    void BuildLowerFrames();
    void LayOut();
    void ConnectEnergyGrids();
    // The opening: cells by the plans' energies, the lists, the tariff set's
    // oil and water part when it is new; then the stored settings.
    void SetEnergyGrid();
    void LoadSettei();
    RunningCostSettei Settei() const;
    // The tariff-set steps: each reports its own failure and returns false.
    bool CopyTariff(const std::function<TariffCopyResult()>& copy);
    bool CopyDenki(int id);
    bool CopyGas(int supplier, int district);
    void SetGasChikuList(int supplier);
    void SetDenkiKeiyakuData();
    void SetGasKeiyakuList();
    void SetAburaMizuList();
    // The oil and water lists again, each keeping its selection, or taking
    // the stored choice where none is shown (a list the tariff set had lost).
    void RefreshAburaMizuList();
    // The lists the stored choices need that the tariff set lacks (its
    // records blank), named by the window's rows; empty when none.
    std::string LostTariffWord() const;
    // The choices the window shows, as the tariff dialog keeps them priceable.
    TariffChoices ShownTariffChoices() const;
    // The contract of plan row `row` from its power and share.
    void DenkiShareChanged(int row);
    // Coefficient 602 into the power heading and every plan's power.
    void KeiyakuRatioChanged();
    void EnergyChanged(int col, int row);
    // A copy changed the tariff set: results priced with the old are stale.
    void TariffChanged(bool changed, const std::vector<std::string>& leftOut);
    // Shows an error of a step under the window's caption.
    void ShowError(const std::exception& e);
    // The chosen suppliers and district (0: none).
    int ChosenId(int row, const std::vector<SupplierEntry>& list) const;
    // Says whether the tariff set differs from the master's tariffs of the
    // chosen supplier and district, and offers the step that takes them.
    void ShowTariffDifference();

    frmCalcRunningCost(QWidget* parent, ResultFileOps* ops, std::shared_ptr<RunNotices> notices);

    std::shared_ptr<RunNotices> notices_;
    RunningCostSettei settei_;  // what was read, for the fields not in the grids
    RunningCostSettei shown_;   // what the grids showed once loaded: a close stores only a change
    EnergyUse use_;
    std::vector<SupplierEntry> denkiGaisya_, gasGaisya_, gasChiku_;
    std::vector<DenkiKeiyakuEntry> denkiKeiyaku_;
    TariffCopyDifference tariffDifference_;
    bool energyRyoNasi_ = false;
    // The tariff copy this window made only to show the tariffs; an unedited
    // close takes it away again, so that a window only looked at writes nothing.
    bool madeTariffCopy_ = false;
    bool keepTariffCopy_ = false;
    bool loaded_ = false;  // only settings that were read are ever written back
    bool closed_ = false;
};
