#pragma once
// The oil-price editor "油料金": the three oil kinds of AburaRyoukin on one
// grid, read when the window opens and stored when it closes.
#include "master/base/MasterEditorQt.h"
#include "master/tariffs/AburaModel.h"

class vaSpread;

namespace vrkm {

class frmMasterEnergyAbura : public MasterEditor {
    Q_OBJECT
public:
    explicit frmMasterEnergyAbura(QWidget* parent = nullptr);

    vaSpread* Grid() const { return ssAbura; }
    const AburaModel& Model() const { return model_; }

protected:
    void Load(dao::Database& copy) override;
    void Save(dao::Database& copy) override;

private:
    void OnEditMode(int col, int row, int mode, bool changeMade);
    void OnLeaveCell(int col, int row, int newCol, int newRow, bool* cancel);
    void OnKeyPress(int* keyAscii);

    vaSpread* ssAbura = nullptr;
    AburaModel model_;
};

}  // namespace vrkm
