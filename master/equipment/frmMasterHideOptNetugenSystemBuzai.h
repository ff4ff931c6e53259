#pragma once
// The editor "熱源システム部材" of the "/V" menu: the material classes of one
// combination of a cooling and a heating heat-source system with their
// energies. The list is written only by "登録"; choosing another combination
// or closing drops what was not registered.
#include "master/base/MasterEditorQt.h"
#include "master/equipment/NetugenSystemBuzaiModel.h"

#include <optional>

class QComboBox;
class QListWidget;
class QPushButton;

namespace vrkm {

class frmMasterHideOptNetugenSystemBuzai : public MasterEditor {
    Q_OBJECT
public:
    explicit frmMasterHideOptNetugenSystemBuzai(QWidget* parent = nullptr);

    // Index 0 cooling, 1 heating.
    QComboBox* SystemList(int i) const { return cmbNetugenSystem[i]; }
    QComboBox* EnergyList(int i) const { return cmbNetugenEnergy[i]; }
    QListWidget* ClassList() const { return lstNetugenSystemBuzai; }
    const NetugenSystemBuzaiModel& Classes() const { return model_; }

    void LoadNetugenSystemBuzai();
    void SaveNetugenSystemBuzai();
    void AddCommand();
    void DeleteCommand();

protected:
    void Load(dao::Database& copy) override;
    void Save(dao::Database&) override {}
    bool StoresOnClose() const override { return false; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The four IDs, when all four lists have a selection.
    std::optional<NetugenCombination> Combination() const;
    void ShowList(int select);

    NetugenSystemBuzaiModel model_;
    QComboBox* cmbNetugenSystem[2] = {};
    QComboBox* cmbNetugenEnergy[2] = {};
    QListWidget* lstNetugenSystemBuzai = nullptr;
    QPushButton* cmdNetugenSystemBuzaiAdd = nullptr;
    QPushButton* cmdNetugenSystemBuzaiDel = nullptr;
    QPushButton* cmdWrite = nullptr;
};

}  // namespace vrkm
