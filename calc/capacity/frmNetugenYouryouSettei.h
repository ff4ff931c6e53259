#pragma once
// "熱源機器容量" (F15): the heat-source equipment the capacity calculation
// chose, per plan and main/sub heat source, with model and units to change.
#include "calc/capacity/frmKikiYouryou.h"

class frmNetugenYouryouSettei : public frmKikiYouryou {
    Q_OBJECT
public:
    explicit frmNetugenYouryouSettei(QWidget* parent = nullptr);
};
