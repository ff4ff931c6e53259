#pragma once
// The name dialog of an atrium (吹抜, room type 3) or a courtyard (中庭, 4):
// only a name; the caller sets the caption.
#include "design/plans/frmRoomDialog.h"

class QLineEdit;

class frmSetOtherShitu : public frmRoomDialog {
    Q_OBJECT
public:
    explicit frmSetOtherShitu(QWidget* owner = nullptr);
    // The caller's filling: the caption of the kind and the room's name, or
    // the kind's default name when the room is not yet of that kind.
    void SetRoom(int shituType, bool alreadyOfType, const std::string& name);
    // The name as the room stores it (trailing blanks dropped).
    std::string ShituName() const;

    QLineEdit* txtShituName = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void BeginShowing() override;
};
