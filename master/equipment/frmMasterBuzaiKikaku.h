#pragma once
// The specification and price editor ("部材規格"): the specifications of one
// kind at a time in a grid of 100 rows, the kinds chosen from a list or
// stepped through with two arrows. The grid is stored when another kind is
// chosen and when the window closes; a deleted row leaves the working copy
// at once. Everything it knows of the kind editor comes from the session.
#include "master/base/MasterEditorQt.h"
#include "master/equipment/BuzaiKikakuModel.h"

#include <memory>

class QAction;
class QComboBox;
class QPushButton;
class QToolButton;
class vaSpread;

namespace vrkm {

class frmMasterBuzaiKikaku : public MasterEditor {
    Q_OBJECT
public:
    explicit frmMasterBuzaiKikaku(std::shared_ptr<EquipmentSession> session, QWidget* parent = nullptr);

    // Fills the kind list from the session (the names as edited) and selects
    // the entry, which stores the kind shown before and loads this one.
    // False when a load failed: the window must then go without a save.
    bool ShowKinds(int index);
    // Chooses an entry of the kind list, as the user does.
    bool ChooseKind(int index);

    vaSpread* Grid() const { return ssBuzaiKikaku; }
    QComboBox* KindList() const { return cmbBuzai; }
    QToolButton* Arrow(int i) const { return i == 0 ? cmdArrowPrev_ : cmdArrowNext_; }
    QPushButton* DeleteButton() const { return cmdDelete_; }
    QPushButton* InsertButton() const { return cmdInsert_; }
    const BuzaiKikakuModel& Model() const { return model_; }
    int PrevListIndex() const { return prevListIndex_; }

    void DeleteRow();
    void InsertRow();
    // "仕様設定...": the text lines of the kind; the grid is not written first.
    void ShowShiyouFormat();
    QPushButton* ShiyouFormatButton() const { return cmdShiyouFormat_; }
    // "資材設定...": the rows written, then the linked materials of the kind's classes.
    void ShowShizai();
    QPushButton* ShizaiButton() const { return cmdShizai_; }

protected:
    void Load(dao::Database& copy) override;
    void Save(dao::Database& copy) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowGrid();
    void ShowRow(int row);
    void FitGrid();
    void SetArrowButtons();
    void SetEditButtons();
    void PublishRow(int row);
    void OnChange(int col, int row);
    void OnLeaveCell(int col, int row, int newCol, int newRow, bool* cancel);
    void OnKeyDown(int* keyCode, int shift);
    void OnKeyPress(int* keyAscii);

    std::shared_ptr<EquipmentSession> session_;
    BuzaiKikakuModel model_;
    int prevListIndex_ = -1;
    int loading_ = -1;  // the entry a load reads
    QComboBox* cmbBuzai = nullptr;
    QToolButton* cmdArrowPrev_ = nullptr;
    QToolButton* cmdArrowNext_ = nullptr;
    QPushButton* cmdDelete_ = nullptr;
    QPushButton* cmdInsert_ = nullptr;
    QPushButton* cmdShiyouFormat_ = nullptr;
    QPushButton* cmdShizai_ = nullptr;
    QAction* mnuEditShiyouFormat_ = nullptr;
    QAction* mnuEditShizai_ = nullptr;
    QAction* mnuEditDelete_ = nullptr;
    QAction* mnuEditInsert_ = nullptr;
    QMenu* mnuEdit_ = nullptr;
    vaSpread* ssBuzaiKikaku = nullptr;
};

}  // namespace vrkm
