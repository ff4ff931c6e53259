#pragma once
// "壁体": the editor of the construction catalogue, one tab per kind and one
// grid row per construction (row = HekitaiID). Layered kinds get their K from
// the build-up dialog.
#include "master/base/HekitaiTypeModel.h"
#include "master/base/MasterEditorQt.h"

#include <string>

class QAction;
class QPushButton;
class QTabBar;
class vaSpread;

namespace vrkm {

class frmMasterHekitaiType : public MasterEditor {
    Q_OBJECT
public:
    explicit frmMasterHekitaiType(QWidget* parent = nullptr);

    // Saves the kind on show and shows another; false when the save failed.
    bool ChangeHekitaiType(int kind);
    void MoveActiveCell(int col, int row);
    void SetMenuEnabled(int row);
    // Opens the build-up of the active row (layered kinds only).
    void OpenKouseiZairyou();
    void InsertHekitai();
    void DeleteHekitai();

    const HekitaiTypeModel& Model() const { return model_; }
    vaSpread* Grid() const { return ssHekitaiType_; }
    QTabBar* Tabs() const { return tabHekitaiType_; }
    QAction* InsertAction() const { return mnuEditInsert_; }
    QAction* DeleteAction() const { return mnuEditDelete_; }
    QAction* KouseiAction() const { return mnuEditKousei_; }

protected:
    void Load(dao::Database& copy) override;
    void Save(dao::Database& copy) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // As many whole rows as fit below the grid's top, above a margin as wide
    // as the grid's left inset.
    void FitRows();
    void ShowKind();
    void ShowRow(int row);
    void TabClicked(int index);
    void CellChanged(int col, int row);
    void KeyPressed(int* keyAscii);
    void KeyDowned(int* keyCode, int shift);
    void CellLeaving(int col, int row, int newCol, int newRow, bool* cancel);
    void EditModeChanged(int col, int row, int mode, bool changeMade);
    void DoubleClicked(int col, int row);

    HekitaiTypeModel model_;
    int pendingKind_ = 1;  // the kind the next load reads
    QTabBar* tabHekitaiType_ = nullptr;
    vaSpread* ssHekitaiType_ = nullptr;
    QAction* mnuEditDelete_ = nullptr;
    QAction* mnuEditInsert_ = nullptr;
    QAction* mnuEditKousei_ = nullptr;
    QPushButton* cmdDelete_ = nullptr;
    QPushButton* cmdInsert_ = nullptr;
    QPushButton* cmdKousei_ = nullptr;
    int widths_[6] = {};
    std::string remembered_;
};

}  // namespace vrkm
