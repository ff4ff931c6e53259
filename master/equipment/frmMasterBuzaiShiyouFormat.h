#pragma once
// "仕様設定": the five specification text lines of the kind shown in the
// specification editor, with the sample as it would print for that editor's
// active row, and the copy of another kind's lines. The working copy is held
// in one transaction from load to close: OK writes the lines and commits,
// every other way out rolls back, copies included.
#include "master/equipment/ShiyouFormatModel.h"
#include "platform/dao.h"

#include <QDialog>

#include <memory>

class QLabel;
class QListWidget;
class QPushButton;
class vaSpread;

namespace vrkm {

class frmMasterBuzaiShiyouFormat : public QDialog {
    Q_OBJECT
public:
    frmMasterBuzaiShiyouFormat(QWidget* owner, std::shared_ptr<EquipmentSession> session);
    ~frmMasterBuzaiShiyouFormat() override;

    // Loads, centres on the owner's window and shows the dialog modally;
    // a failed load is shown and opens no dialog.
    static void ShowFor(QWidget* owner, const std::shared_ptr<EquipmentSession>& session);
    // Opens the copy, begins the transaction and loads the kind's lines;
    // false after the message, nothing left open.
    bool Start();

    const ShiyouFormatModel& Model() const { return model_; }

    vaSpread* ssShiyou = nullptr;
    QLabel* lblBuzaiName = nullptr;
    QLabel* lblSample = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Esc is no way out: no button is the cancel button.
    void reject() override {}

private:
    void ShowGrid();
    void ShowRow(int row);
    void SetSample();
    void OnChange(int col, int row);
    void OkClick();
    void CopyClick();
    void DeleteClick();
    void Finish();

    std::shared_ptr<EquipmentSession> session_;
    ShiyouFormatModel model_;
    dao::Database copy_;
    int32_t kind_ = 0;
    bool inTransaction_ = false;
    bool ok_ = false;
};

// "仕様複写元の選択": the kinds to copy from, with a preview of each one's
// stored lines read through the format dialog's own connection.
class frmMasterBuzaiShiyouCopy : public QDialog {
    Q_OBJECT
public:
    frmMasterBuzaiShiyouCopy(QWidget* owner, dao::Database& copy);

    // Fills the list; the first entry is selected and previewed.
    void SetKinds(const std::vector<EquipmentKind>& kinds);
    int32_t SelectedKind() const;
    // True after OK or a double click.
    bool RetVal = false;

    QListWidget* lstBuzai = nullptr;
    QLabel* lblSample = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void ShowPreview(int index);

    dao::Database& copy_;
};

}  // namespace vrkm
