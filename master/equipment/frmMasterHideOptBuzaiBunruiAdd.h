#pragma once
// The dialog "部材分類の追加": a list of classes with a check box each; OK
// hands the ticked ones back. Every other way out hands nothing back.
#include "master/equipment/NetugenSystemBuzaiModel.h"

#include <QDialog>

#include <vector>

class QListWidget;
class QPushButton;

namespace vrkm {

class frmMasterHideOptBuzaiBunruiAdd : public QDialog {
    Q_OBJECT
public:
    explicit frmMasterHideOptBuzaiBunruiAdd(QWidget* parent);

    // True when the dialog was left with OK.
    bool ReturnValue = false;

    QListWidget* List() const { return lstBuzaiBunrui; }
    void SetEntries(const std::vector<BunruiEntry>& entries);
    // The ticked entries in the list's order.
    std::vector<BunruiEntry> Ticked() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::vector<BunruiEntry> entries_;
    QListWidget* lstBuzaiBunrui = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QSize design_;
};

}  // namespace vrkm
