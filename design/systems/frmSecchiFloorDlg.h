#pragma once
// The position dialog "設置位置": outdoor or indoor, and a given floor or
// each floor, as the equipment's allowed bits permit. The window only shows
// SecchiFloorModel and hands it the user's clicks.
//
// Calling protocol (EditSecchiIchi does it all): construct (reads the floor
// table), write SecchiIchiBit, then SecchiIchiID1, SecchiichiID2 and
// SecchiichiFloorID, show it modally, and when ReturnValue is true read the
// three and SecchiIchiFloorValue; then delete it. The close box acts as
// Cancel.
#include "design/systems/SecchiFloorModel.h"
#include "platform/qt/DropDownList.h"

#include <QComboBox>
#include <QDialog>

#include <cstdint>
#include <functional>

class QFrame;
class QPushButton;
class QRadioButton;

using SecchiFloorCombo = VrkDropDownList;

class frmSecchiFloorDlg : public QDialog {
    Q_OBJECT
public:
    // On the floor table of WorkDir's "TATEMONO.WK$" (a read failure raises VrkError).
    explicit frmSecchiFloorDlg(QWidget* parent = nullptr);
    frmSecchiFloorDlg(FloorTable table, QWidget* parent);

    void SetSecchiIchiBit(int16_t bits);
    int16_t SecchiIchiID1() const { return model_.SecchiIchiID1(); }
    void SetSecchiIchiID1(int16_t value);
    int16_t SecchiichiID2() const { return model_.SecchiIchiID2(); }
    void SetSecchiichiID2(int16_t value);
    int16_t SecchiichiFloorID() const { return model_.SecchiIchiFloorID(); }
    void SetSecchiichiFloorID(int16_t floorId);
    int16_t SecchiIchiFloorValue() const { return model_.SecchiIchiFloorValue(); }

    bool ReturnValue = false;

    const SecchiFloorModel& Model() const { return model_; }

    QFrame* framKubun = nullptr;
    QRadioButton* optKubun[2] = {};
    QFrame* framFloar = nullptr;
    QRadioButton* optFloor[2] = {};
    SecchiFloorCombo* cmbFloor = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Build();
    void ShowModel();

    SecchiFloorModel model_;
    bool showing_ = false;
};

// The whole calling protocol over a position cell: shows the dialog centred
// on the owner with the held position and the allowed bits. True after OK,
// with the new position and its cell text; false after Cancel, with both
// unchanged.
bool EditSecchiIchi(QWidget* owner, const FloorTable& table, int16_t bits, SecchiPosition& position,
                    std::string& text);
