#pragma once
// The position dialog ("設置位置設定"): two boxes for outdoor and indoor, five
// for the floors; any combination may be chosen. The caller sets ReturnValue
// and the set, shows it modally and reads them back.
#include "master/equipment/BuzaiModel.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QPushButton;

namespace vrkm {

class frmMasterBuzaiSecchiIchiDlg : public QDialog {
    Q_OBJECT
public:
    explicit frmMasterBuzaiSecchiIchiDlg(QWidget* owner);

    // Ticks the boxes of the set; bits without a box are dropped.
    void Start(int secchiIchi);
    int SecchiIchiBit() const { return choice_.SecchiIchiBit(); }
    // 1 after OK; otherwise what the caller set.
    int ReturnValue = 0;

    QCheckBox* Box(int box) const { return boxes_[size_t(box)]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SecchiIchiChoice choice_;
    std::array<QCheckBox*, SecchiIchiChoice::kBoxes> boxes_{};
};

}  // namespace vrkm
