#pragma once
// The machine-room dialog "機械室の設定": the floor's AC-system units and
// heat sources, and the machine room each stands in.
#include "design/plans/frmRoomAssign.h"

class frmSetKikaishitu : public frmRoomAssign {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "機械室の設定";
    frmSetKikaishitu(PlanEditorServices& editor, QWidget* owner = nullptr);
};
