#pragma once
// The equipment-kind editor ("部材"): one grid row per kind. Positions are
// chosen in the position dialog; "規格設定..." opens the specification
// editor on the active row's kind (or raises the open one there). Both
// windows share the session; closing this one closes that one first.
#include "master/base/MasterEditorQt.h"
#include "master/equipment/BuzaiModel.h"

#include <QPointer>

#include <memory>

class QMenu;
class QPushButton;
class vaSpread;

namespace vrkm {

class frmMasterBuzaiKikaku;

class frmMasterBuzai : public MasterEditor {
    Q_OBJECT
public:
    explicit frmMasterBuzai(QWidget* parent = nullptr);
    ~frmMasterBuzai() override;

    vaSpread* Grid() const { return ssBuzai; }
    const BuzaiModel& Model() const { return model_; }
    const std::shared_ptr<EquipmentSession>& Session() const { return session_; }
    QMenu* EditMenu() const { return mnuEdit_; }
    // The open specification editor, or null.
    frmMasterBuzaiKikaku* KikakuEditor() const;

    // The position dialog for a row; its outcome goes into the row.
    void ShowSecchiIchiDlg(int row);
    // "規格設定...": the specification editor on the active row's kind.
    void OpenKikaku();

protected:
    void Load(dao::Database& copy) override;
    void Save(dao::Database& copy) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowRow(int row);
    void FitGrid();
    void OnChange(int col, int row);
    void OnEditMode(int col, int row, int mode, bool changed);
    void OnLeaveCell(int col, int row, int newCol, int newRow, bool* cancel);
    void OnKeyDown(int* keyCode, int shift);
    void OnKeyPress(int* keyAscii);
    void ActivateRow(int row);

    vaSpread* ssBuzai = nullptr;
    QMenu* mnuEdit_ = nullptr;
    QPushButton* cmdKikaku_ = nullptr;
    std::shared_ptr<EquipmentSession> session_;
    BuzaiModel model_;
    QPointer<frmMasterBuzaiKikaku> kikaku_;
};

}  // namespace vrkm
