#pragma once
// "テキストファイル出力": the export items (one, "部材規格一覧") and the
// command that writes the ticked ones into the master folder, with the
// progress dialog over the main window meanwhile. Owned by the main window,
// shown modeless; it keeps its ticks while it stays loaded.
#include <QDialog>

#include <array>

class QCheckBox;
class QPushButton;
class frmPrintDlg;

namespace vrkm {

class frmMasterTextOutMenu : public QDialog {
    Q_OBJECT
public:
    static constexpr int kItems = 1;

    explicit frmMasterTextOutMenu(QWidget* owner);

    // The one window of the main menu's entry: made on first use, the same
    // window afterwards while it stays loaded.
    static frmMasterTextOutMenu* Instance(QWidget* owner);

    QCheckBox* chkTextOut(int index) const { return items_[size_t(index)]; }
    QPushButton* cmdTextOut = nullptr;
    QPushButton* cmdClose = nullptr;

    // The progress dialog of the export in progress (tests); null otherwise.
    frmPrintDlg* ProgressDialog() const { return progress_; }

private:
    void UpdateTextOutButton();
    void cmdTextOut_Click();

    std::array<QCheckBox*, kItems> items_{};
    frmPrintDlg* progress_ = nullptr;
};

}  // namespace vrkm
