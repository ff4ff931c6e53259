#pragma once
// The electricity-tariff editor "電気料金": the suppliers on the left; the
// periods, the night discount and the commercial-power bands of the selected
// supplier on the right. The bands are stored when another supplier is
// selected, deleted at once when a supplier's name is cleared, and everything
// is stored when the window closes.
#include "master/base/MasterEditorQt.h"
#include "master/tariffs/DenkiModel.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class vaSpread;

namespace vrkm {

class frmMasterEnergyDenki : public MasterEditor {
    Q_OBJECT
public:
    explicit frmMasterEnergyDenki(QWidget* parent = nullptr);

    vaSpread* SupplierGrid() const { return ssKyoukyuKaisya; }
    vaSpread* BandGrid() const { return ssKeiyakuSyurui; }
    // Boxes 0 to 3 txtKikan, 4 and 5 txtChikunetuJikan, 6 and 7 txtWaribikiritu.
    QLineEdit* Box(int i) const { return boxes_[i]; }
    QLabel* SeasonLabel(int i) const { return lblKikanKisetu[i]; }
    const DenkiModel& Model() const { return model_; }

protected:
    void Load(dao::Database& copy) override;
    void Save(dao::Database& copy) override;
    void resizeEvent(QResizeEvent* event) override;
    // An edit still open ends, with what it deletes or moves, before the save.
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildBoxes();
    // Makes row r the selected supplier, storing the bands of the one before;
    // false (after the message) when the copy failed: the old one stays.
    bool SelectSupplier(int r);
    // Refuses, with the word, bands the store would take out of their order.
    bool RefuseBands();
    void EnterSupplier(int col, int row);
    void ShowSupplierRow(int row);
    void ShowSelection();
    void ShowBands();
    void ShowBoxes();
    void SetTuunenMode();
    void LeaveBox(int box);
    void OnSupplierLeave(int col, int row, int newCol, int newRow, bool* cancel);
    void OnSupplierChange(int col, int row);
    void OnSupplierKeyDown(int* keyCode, int shift);
    void OnBandEditMode(int col, int row, int mode, bool changeMade);
    void OnBandLeave(int col, int row, int newCol, int newRow, bool* cancel);
    void OnBandKeyDown(int* keyCode, int shift);
    void OnBandKeyPress(int* keyAscii);

    vaSpread* ssKyoukyuKaisya = nullptr;
    vaSpread* ssKeiyakuSyurui = nullptr;
    QGroupBox* framKikan = nullptr;
    QGroupBox* framWaribikiritu = nullptr;
    QLineEdit* boxes_[DenkiModel::kBoxes] = {};
    QLabel* lblKikanKisetu[2] = {};
    QLabel* lblStartMonth[2] = {};
    QLabel* lblEndMonth[2] = {};
    QLabel* lblWaribikiKisetu[2] = {};
    int focusedBox_ = -1;
    DenkiModel model_;
};

}  // namespace vrkm
