#pragma once
// The gas-tariff editor "ガス料金": the suppliers on the left; the periods,
// regions and contract kinds of the selected supplier; below them the rate
// period, the usage unit and the rate blocks of the current combination. A
// move to another combination stores what the grids hold first; clearing a
// supplier, region or contract kind deletes what depends on it at once.
#include "master/base/MasterEditorQt.h"
#include "master/tariffs/GasuModel.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class vaSpread;

namespace vrkm {

class frmMasterEnergyGasu : public MasterEditor {
    Q_OBJECT
public:
    explicit frmMasterEnergyGasu(QWidget* parent = nullptr);

    vaSpread* SupplierGrid() const { return ssKyoukyuKaisya; }
    vaSpread* RegionGrid() const { return ssChiku; }
    vaSpread* ContractGrid() const { return ssKeiyakuSyurui; }
    vaSpread* BlockGrid() const { return ssTanka; }
    QLineEdit* Box(int i) const { return txtKikan[i]; }
    QComboBox* UnitList() const { return cmbShiyouryouTani; }
    QRadioButton* PeriodOption(int i) const { return optRyoukinKikan[i]; }
    QGroupBox* RateFrame() const { return fram; }
    const GasuModel& Model() const { return model_; }

protected:
    void Load(dao::Database& copy) override;
    void Save(dao::Database& copy) override;
    void resizeEvent(QResizeEvent* event) override;
    // An edit still open ends, with what it deletes or moves, before the save.
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildTop();
    void BuildRates();
    // Moves to another combination, storing the one shown; false (after the
    // message) when the copy failed: the old one stays.
    bool MoveTo(const GasuModel::Selection& to);
    // Refuses, with the word, blocks the store would take out of their order.
    bool RefuseBlocks();
    // Deletes what depends on a cleared supplier, region or contract kind.
    bool Cascade(int g, int c, int k);
    void ShowAll();
    void ShowSupplierData();
    void ShowBlocks();
    void ShowBoxes();
    void SetTuunenMode();
    void Enable();
    void LeaveBox(int box);

    vaSpread* ssKyoukyuKaisya = nullptr;
    vaSpread* ssChiku = nullptr;
    vaSpread* ssKeiyakuSyurui = nullptr;
    vaSpread* ssTanka = nullptr;
    QGroupBox* framKikan = nullptr;
    QGroupBox* fram = nullptr;
    QLineEdit* txtKikan[4] = {};
    QLabel* lblKikanKisetu[2] = {};
    QLabel* lblStartMonth[2] = {};
    QLabel* lblEndMonth[2] = {};
    QRadioButton* optRyoukinKikan[2] = {};
    QComboBox* cmbShiyouryouTani = nullptr;
    int focusedBox_ = -1;
    GasuModel model_;
};

}  // namespace vrkm
