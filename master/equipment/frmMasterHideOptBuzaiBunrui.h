#pragma once
// The class view "Form1" of the "/V" menu: the material classes as a tree by
// their paths and, for a clicked class, the equipment kinds it lists. It
// only reads.
#include "master/base/MasterEditorQt.h"

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace vrkm {

class frmMasterHideOptBuzaiBunrui : public MasterEditor {
    Q_OBJECT
public:
    explicit frmMasterHideOptBuzaiBunrui(QWidget* parent = nullptr);

    QTreeWidget* Tree() const { return tvwBuzaiBunrui; }
    QComboBox* BuzaiNameList() const { return cmbBuzaiName; }

    // Fills the kind list from a class's BuzaiIDLs text.
    void LoadBuzaiNameList(const std::string& ids);

protected:
    void Load(dao::Database& copy) override;
    void Save(dao::Database&) override {}
    bool StoresOnClose() const override { return false; }
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayoutBody();

    QTreeWidget* tvwBuzaiBunrui = nullptr;
    QComboBox* cmbBuzaiName = nullptr;
};

}  // namespace vrkm
