#pragma once
// "各種計算係数": the default calculation coefficients on five pages, and on
// the last page the twelve months' atmospheric-transmittance coefficients.
#include "master/base/CalcKeisuuModel.h"
#include "master/base/MasterEditorQt.h"

#include <array>

class QStackedWidget;
class QTabBar;
class vaSpread;

namespace vrkm {

class frmMasterCalcKeisuuOther : public MasterEditor {
    Q_OBJECT
public:
    explicit frmMasterCalcKeisuuOther(QWidget* parent = nullptr);

    const CalcKeisuuModel& Model() const { return model_; }
    vaSpread* Grid(int page) const { return ssCalcKeisuu_[size_t(page)]; }
    vaSpread* MonthGrid() const { return ssPo_; }
    QTabBar* Tabs() const { return tabCalcKeisuu_; }
    // Shows the page of a tab (0..4) as a click on the tab does.
    void ShowPage(int page);

protected:
    void Load(dao::Database& copy) override;
    void Save(dao::Database& copy) override;
    void showEvent(QShowEvent* event) override;

private:
    // The value column of a grid cell: 0 the value, 1 the heating value, -1 none.
    int ValueKind(int page, int col) const;
    void ShowGrids();
    void CellChanged(int page, int col, int row);
    void KeyPressed(int page, int* keyAscii);
    void MonthChanged(int col, int row);
    void MonthKeyPressed(int* keyAscii);

    CalcKeisuuModel model_;
    QTabBar* tabCalcKeisuu_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    std::array<vaSpread*, kCalcKeisuuPages> ssCalcKeisuu_{};
    vaSpread* ssPo_ = nullptr;
    bool firstActivation_ = true;
};

}  // namespace vrkm
