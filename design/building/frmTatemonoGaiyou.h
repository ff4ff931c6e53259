#pragma once
// The building overview "建物概要" (work item F01): the building fields, the
// wall-kind table and the floor table over the building model. The window
// shows the model and hands every edit to it; closing checks completeness,
// asks when it is incomplete, and saves.
#include "design/building/TatemonoGaiyouModel.h"
#include "design/plans/DrawnBuilding.h"
#include "platform/qt/DropDownList.h"

#include <QComboBox>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class vaSpread;


// How the overview's close after a row change begins to name the stages the
// change set back since the window opened, with the windows to open.
inline constexpr const char* kStagesResetNotice = "フロアの行が変わったため、次の作業が未完了に戻りました。";

class frmTatemonoGaiyou : public QWidget {
    Q_OBJECT
public:
    // Loads the window: the master lists, the building from the work files.
    explicit frmTatemonoGaiyou(QWidget* parent = nullptr);
    ~frmTatemonoGaiyou() override;

    // Stage flag 0 of the open project: 1 once the overview is complete.
    static int16_t EntryOKFlg();
    static void SetEntryOKFlg(int16_t value);

    // The model as the window holds it (the building fields are taken over
    // from their controls first).
    const TatemonoGaiyouModel& Model();

    // Row commands of the floor table on its active row.
    void mnuEditDelete_Click();
    void mnuEditInsert_Click();
    void mnuEditCopy_Click();

    VrkDropDownList* cmbKisyouChiku = nullptr;
    QLineEdit* txtSyozaichi = nullptr;
    VrkDropDownList* cmbTatemonoYouto = nullptr;
    QLineEdit* txtTatemonoYouto = nullptr;
    std::array<QLineEdit*, 2> txtKaisuu = {};
    QLineEdit* txtNobeMenseki = nullptr;
    VrkDropDownList* cmbTatemonoKouzou = nullptr;
    QLineEdit* txtTatemonoKouzou = nullptr;
    VrkDropDownList* cmbHoui = nullptr;
    vaSpread* ssHekitai = nullptr;
    vaSpread* ssUnionFloor = nullptr;
    std::array<QLabel*, 17> pnlTitle = {};
    QMenu* mnuFile = nullptr;
    QMenu* mnuEdit = nullptr;
    QAction* mnuFileClose = nullptr;
    QAction* mnuEditDeleteItem = nullptr;
    QAction* mnuEditInsertItem = nullptr;
    QAction* mnuEditCopyItem = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdInsert = nullptr;
    QPushButton* cmdCopy = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Building.
    void BuildWindow();
    void BuildFields(QWidget* frame);
    void BuildHekitaiTable(QWidget* client);
    void BuildFloorTable(QWidget* client);
    void PlaceTitlePanels();
    void LayoutTables();
    void FitFields();
    void LoadTatemono();
    void ShowFields();
    void StoreFields();
    void ShowFloorRow(int row);
    void ShowFloorTable();
    void ShowHekitaiRow(int row);
    void RefreshEditCommands(int row);

    // Building fields.
    void ComboClick(VrkDropDownList* combo);
    void ComboEnter(VrkDropDownList* combo);
    void SetOrientationCaptions(int index);
    QWidget* NextField(QWidget* field) const;
    void GoTo(QWidget* field);
    void GoToIncomplete(const IncompleteField& field);

    // The floor table.
    void FloorLeaveCell(int col, int row, int newCol, int newRow, bool* cancel);
    void FloorChange(int col, int row);
    void FloorDblClick(int col, int row);
    void FloorKeyDown(int* keyCode, int shift);
    void FloorKeyPress(int* keyAscii);
    void FloorRangeDialog(int row);
    void PickFloorGaiheki(int row);
    void PickFloorGlass(int row);

    // The wall-kind table.
    void HekitaiChange(int col, int row);
    void HekitaiDblClick(int col, int row);
    void HekitaiKeyDown(int* keyCode, int shift);
    void HekitaiKeyPress(int* keyAscii);
    void PickHekitai(int row);

    TatemonoGaiyouModel model_;
    // The model as loaded and shown: a close without an edit writes nothing.
    TatemonoGaiyouModel loaded_;
    QWidget* client_ = nullptr;
    QFrame* pnlToolBar_ = nullptr;
    QFrame* linToolBar_ = nullptr;
    QWidget* frame_ = nullptr;
    std::array<QLabel*, 3> lblUnit_ = {};  // "階", "階", "㎡" after the number boxes
    bool comboDropped_ = false;
    int lastKisyouChikuIndex_ = -1;
    int lastTatemonoYoutoIndex_ = -1;
    int lastTatemonoKouzouIndex_ = -1;
    std::string lastCellText_;
    // The rows past the storey counts the last notice named (said once per change).
    std::vector<std::string> rowsPastCounts_;
    // Names the rows a storey count just typed leaves outside the building.
    void TellRowsPastCounts();
    bool loading_ = false;
    bool unloaded_ = false;
    // The stage flags when the window opened: a row deletion resets some at once.
    std::string flagsAtOpen_;
    // The building as drawn before the first saved row was deleted (which
    // blanks its plan at once): the storeys and places its ticks were drawn on.
    std::optional<DrawnBuilding> drawnBeforeDelete_;
};
