#pragma once
// "熱負荷計算" (D11): the heat-load coefficients (室内顕熱割増係数 and
// 全熱交換器効率, cooling and heating) and the run of the heat-load engine. It
// saves the project before the run, refuses a project without
// air-conditioned rooms, and a committed run marks the heat load done and
// the equipment capacity not done.
#include "calc/frame/frmCalcWindow.h"

// The window's configuration of the calculation-window base.
CalcWindowConfig CalcNetuFukaConfig();

class frmCalcNetuFuka : public frmCalcWindow {
    Q_OBJECT
public:
    explicit frmCalcNetuFuka(QWidget* parent = nullptr);
};
