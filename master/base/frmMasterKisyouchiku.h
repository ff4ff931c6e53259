#pragma once
// The climate-region editor "気象地区": the regions 1 to 30 of KisyouChiku on
// a grid, stored when the window closes; a region gets its record and twelve
// months at once when it is first named. "地区明細..." edits the current
// region's months in the monthly dialog, which lives as long as this window.
#include "master/base/KisyouchikuModel.h"
#include "master/base/MasterEditorQt.h"

#include <string>
#include <vector>

class QAction;
class QPushButton;
class vaSpread;

namespace vrkm {

class frmMasterKisyouchikuMeisai;

class frmMasterKisyouchiku : public MasterEditor {
    Q_OBJECT
public:
    explicit frmMasterKisyouchiku(QWidget* parent = nullptr);
    ~frmMasterKisyouchiku() override;

    const KisyouchikuModel& Regions() const { return model_; }
    vaSpread* Grid() const { return ssKisyouchiku; }
    frmMasterKisyouchikuMeisai* MonthlyDialog() const { return meisai_; }
    QPushButton* ChikuMeisaiButton() const { return cmdChikuMeisai; }

    // The 地区明細 command: the current region's months in the dialog, stored
    // when it is hidden.
    void ChikuMeisai();

protected:
    void Load(dao::Database& copy) override;
    void Save(dao::Database& copy) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowRow(int row);
    void EnableChikuMeisai(int row);
    // Stores the months still held after a failed store; false when it fails again.
    bool StorePendingMonths();
    void GridLeaveCell(int col, int row, int newCol, int newRow, bool* cancel);
    void GridKeyDown(int* keyCode, int shift);
    void GridKeyPress(int* keyAscii);
    void GridEditModeChanged(int col, int row, int mode, bool changeMade);
    void GridChange(int col, int row);
    void FitRows();

    KisyouchikuModel model_;
    vaSpread* ssKisyouchiku = nullptr;
    QPushButton* cmdChikuMeisai = nullptr;
    QAction* mnuEditChikuMeisai = nullptr;
    frmMasterKisyouchikuMeisai* meisai_ = nullptr;
    int pendingMonths_ = 0;  // the region whose months the dialog holds unstored
    std::vector<int> unstoredRegions_;  // named while the copy could not be written
};

}  // namespace vrkm
