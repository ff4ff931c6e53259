#pragma once
// The water-tariff editor "用水料金": the base charges and the volume
// brackets side by side, each under its own heading panels, read when the
// window opens and stored when it closes.
#include "master/base/MasterEditorQt.h"
#include "master/tariffs/YousuiModel.h"

class vaSpread;

namespace vrkm {

class frmMasterEnergyYousui : public MasterEditor {
    Q_OBJECT
public:
    explicit frmMasterEnergyYousui(QWidget* parent = nullptr);

    vaSpread* Grid(YousuiModel::Grid grid) const { return grids_[grid]; }
    const YousuiModel& Model() const { return model_; }

protected:
    void Load(dao::Database& copy) override;
    void Save(dao::Database& copy) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Connect(YousuiModel::Grid grid);

    vaSpread* grids_[2] = {};
    YousuiModel model_;
};

}  // namespace vrkm
