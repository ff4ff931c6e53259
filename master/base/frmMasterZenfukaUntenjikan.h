#pragma once
// The full-load hours editor ("全負荷相当運転時間"): the building uses on the
// left, the monthly hours of the shown use on the right. The model holds
// both; the window shows them and runs each change of use as one step on the
// working copy.
#include "master/base/MasterEditorQt.h"
#include "master/base/ZenfukaUntenjikanModel.h"

class vaSpread;

namespace vrkm {

class frmMasterZenfukaUntenjikan : public MasterEditor {
    Q_OBJECT
public:
    explicit frmMasterZenfukaUntenjikan(QWidget* parent = nullptr);

    vaSpread* UseGrid() const { return ssYouto; }
    vaSpread* HourGrid() const { return ssUntenJikan; }
    const ZenfukaUntenjikanModel& Model() const { return model_; }

protected:
    void Load(dao::Database& copy) override;
    void Save(dao::Database& copy) override;

private:
    // Stores the shown use's hours and shows those of use u; false (after the
    // message) when the copy failed, and the shown use stays.
    bool ChangeYouto(int u);
    void ShowHours();
    void MarkShownUse(bool focused);
    void OnUseChange(int col, int row);
    void OnUseLeaveCell(int col, int row, int newCol, int newRow, bool* cancel);
    void OnHourChange(int col, int row);
    void OnHourLeaveCell(int col, int row, int newCol, int newRow, bool* cancel);
    void OnHourKeyDown(int* keyCode, int shift);
    void OnHourKeyPress(int* keyAscii);

    vaSpread* ssYouto = nullptr;
    vaSpread* ssUntenJikan = nullptr;
    ZenfukaUntenjikanModel model_;
};

}  // namespace vrkm
