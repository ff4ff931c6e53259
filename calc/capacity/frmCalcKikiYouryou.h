#pragma once
// "機器容量計算" (D14): the nineteen coefficients of the equipment stage and
// the run of the capacity engine. It does not save the project first; a
// committed run marks the equipment capacity done and the initial cost not
// done. Two heading panels stand left of the grid: an empty corner and a
// tall panel reading "機器選定" down the page.
#include "calc/frame/frmCalcWindow.h"

class QLabel;

// The window's configuration of the calculation-window base.
CalcWindowConfig CalcKikiYouryouConfig();

class frmCalcKikiYouryou : public frmCalcWindow {
    Q_OBJECT
public:
    explicit frmCalcKikiYouryou(QWidget* parent = nullptr);

    QLabel* pnl0 = nullptr;  // the corner above pnl1
    QLabel* pnl1 = nullptr;  // "機", "器", "選", "定", one per line
};
