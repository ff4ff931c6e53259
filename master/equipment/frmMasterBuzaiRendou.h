#pragma once
// "資材設定": the linked materials of the classes of one equipment kind, the
// quantity of each per unit of equipment and its size for each specification.
// The values of the linked material shown are written when another one or
// another class is chosen and when the dialog closes; there is no cancel.
// A deletion leaves the working copy at once.
#include "master/equipment/RendouShizaiModel.h"

#include <QDialog>

#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class vaSpread;

namespace vrkm {

class frmMasterBuzaiRendou : public QDialog {
    Q_OBJECT
public:
    explicit frmMasterBuzaiRendou(QWidget* owner);

    // What the specification editor does for its kind: the classes of the
    // kind read, "この部材の資材設定はできません。" when it has none, else
    // saveSpecs (the editor's rows written; false: stop) and the dialog shown
    // modally with the first class. Nothing is shown when a read fails.
    static void ShowFor(QWidget* owner, int32_t BuzaiIDL, const std::function<bool()>& saveSpecs);

    // Fills the class list and loads the first class; false when a read failed.
    bool Start(const std::vector<RendouClass>& classes);

    // Adds the linked material unless it is listed, and selects it.
    void AddRendouBuzai(const std::string& text, const std::string& code);
    // After the user confirms, removes the linked material and its records.
    void DelRendouBuzai(const std::string& classCode, const std::string& linkedCode);

    const std::string& ClassShown() const { return class_; }
    const std::string& LinkedShown() const { return linked_; }

    QComboBox* cmbCalcBunrui = nullptr;
    QListWidget* lstRendouShizai = nullptr;
    QPushButton* cmdRendouShizaiAdd = nullptr;
    QPushButton* cmdRendouShizaiDel = nullptr;
    QLineEdit* txtSuryo = nullptr;
    QLabel* lblTani = nullptr;
    vaSpread* ssRendouShizaiData = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void ChooseClass(int index);
    void ChooseLinked(int index);
    void LoadCalcBunrui(const std::string& classCode);
    void LoadRendouShizaiData(const std::string& classCode, const std::string& linkedCode);
    void SaveRendouShizaiData(const std::string& classCode, const std::string& linkedCode);
    void AddCommand();
    void SaveOnClose();
    int ListIndexOf(const std::string& code) const;
    // The delete command's question: the class and linked material by name,
    // what goes with it, and how it is made again.
    std::string DeleteQuestion(const std::string& linkedCode) const;
    bool Read(const std::function<void(dao::Database&)>& step);
    bool Write(const std::function<void(dao::Database&)>& step);

    std::string class_;
    std::string linked_;
    bool closing_ = false;
};

// "資材の追加": the classes that can be linked; "追加(&A)" or a double click
// hands the selected one to the linked-materials dialog. Its width is fixed;
// it can only be made taller.
class frmMasterBuzaiBunruiList : public QDialog {
    Q_OBJECT
public:
    frmMasterBuzaiBunruiList(frmMasterBuzaiRendou* owner, const std::vector<RendouClass>& classes);

    QListWidget* lstBuzaiBunrui = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void Add();

    frmMasterBuzaiRendou* owner_;
    std::vector<RendouClass> classes_;
};

}  // namespace vrkm
