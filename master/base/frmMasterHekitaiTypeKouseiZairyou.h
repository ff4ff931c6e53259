#pragma once
// "構成材料": the modal dialog that builds up one layered construction from
// material layers, shows each layer's resistance and the construction's K
// while the user types, and on "閉じる" stores the layers in the working copy.
#include "master/base/HekitaiKouseiModel.h"

#include <QDialog>

#include <string>

class QLabel;
class QListWidget;
class QPushButton;
class vaSpread;

namespace vrkm {

class frmMasterHekitaiTypeKouseiZairyou : public QDialog {
    Q_OBJECT
public:
    explicit frmMasterHekitaiTypeKouseiZairyou(QWidget* parent = nullptr);

    // Reads the material list; false (after the message) when that failed.
    bool LoadZairyouList();
    // Prepares the dialog for one construction; false after a failed read.
    bool GetKouseiData(int kind, int id, const std::string& kigou);
    double HekitaiK() const { return model_.K(); }
    bool ReturnValue() const { return returnValue_; }
    // The calling editor's unload: the only close that is not "閉じる".
    void Unload();

    const HekitaiKouseiModel& Model() const { return model_; }
    vaSpread* Grid() const { return ssKousei_; }
    vaSpread* KGrid() const { return ssK_; }
    QListWidget* MaterialList() const { return lstZairyou_; }
    QLabel* DirectionLabel(int side) const { return lblDirName_[side]; }

    void reject() override;  // Escape and "ｷｬﾝｾﾙ"

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowRow(int row);
    void ShowAll();
    void SetInsertEnabled();
    void CellChanged(int col, int row);
    void KeyPressed(int* keyAscii);
    void KeyDowned(int* keyCode, int shift);
    void CellLeaving(int col, int row, int newCol, int newRow, bool* cancel);
    void SetMaterial();
    void InsertRow();
    void DeleteRow();
    void CloseOk();

    HekitaiKouseiModel model_;
    vaSpread* ssKousei_ = nullptr;
    vaSpread* ssK_ = nullptr;
    QListWidget* lstZairyou_ = nullptr;
    QLabel* lblDirName_[2] = {nullptr, nullptr};
    QPushButton* cmdInsert_ = nullptr;
    QPushButton* cmdDelete_ = nullptr;
    QString designedCaption_;
    std::string remembered_;  // the text of the cell the active cell moved onto
    bool returnValue_ = false;
    bool unloading_ = false;
};

}  // namespace vrkm
