#pragma once
// The machine-room dialog "機械室の設定" and the shaft dialog "シャフトの設定":
// the room's name and number, and per plan two grids of the equipment of the
// floor with the room that holds each item. Only the number column takes the
// active cell, and its cells are read-only: a number changes only through
// "ここに移動" / "ここに設定" or a double click. Rows of this room are black,
// others grey. OK writes the plans whose tab was shown.
#include "design/plans/RoomAssignModel.h"
#include "design/plans/frmRoomDialog.h"

#include <array>

class PlanEditorServices;
class QGroupBox;
class QLabel;
class QLineEdit;
class vaSpread;

class frmRoomAssign : public frmRoomDialog {
    Q_OBJECT
public:
    // The caller's filling: the room's number and name.
    void SetRoom(int16_t typeId, const std::string& name);
    // After OK: the number and the name as the room stores them.
    int16_t TypeID() const;
    std::string ShituName() const;

    QLineEdit* txtShituName = nullptr;
    QLabel* lblTypeID = nullptr;
    QTabBar* tabPlan = nullptr;
    std::array<QGroupBox*, 2> fram{};
    std::array<vaSpread*, 2> grids{};
    std::array<QPushButton*, 2> buttons{};
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

    const RoomAssignModel& Model() const { return model_; }

protected:
    struct GridSpec {
        const char* frame;
        std::array<const char*, 4> headings;  // the fourth empty: three columns
        int hidden;                           // trailing "内部情報" columns
    };
    frmRoomAssign(QWidget* owner, PlanEditorServices& editor, RoomAssignModel::Kind kind, const char* name,
                  const char* caption, const char* button, const std::array<GridSpec, 2>& specs);
    void BeginShowing() override;

private:
    int NumberCol(int g) const { return numberCols_[static_cast<size_t>(g)]; }
    void ShowPlan(int plan);
    void FillGrid(int g);
    void UpdateButton(int g, int row);
    void AssignActive(int g);
    void PlanTabChanged(int index);

    PlanEditorServices& editor_;
    RoomAssignModel model_;
    bool loaded_ = false;
    std::array<int, 2> numberCols_{};
};
