#pragma once
// The shaft dialog "シャフトの設定": the piping of the floor's systems and the
// ducts of the other single-storey floors' systems, and the shaft of this
// floor each passes through.
#include "design/plans/frmRoomAssign.h"

class frmSetShaft : public frmRoomAssign {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "シャフトの設定";
    frmSetShaft(PlanEditorServices& editor, QWidget* owner = nullptr);
};
