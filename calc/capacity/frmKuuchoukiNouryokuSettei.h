#pragma once
// "空調機能力" (F16): the air handlers and room units the capacity
// calculation chose, per system or per room, with model and units to change.
#include "calc/capacity/frmKikiYouryou.h"

class frmKuuchoukiNouryokuSettei : public frmKikiYouryou {
    Q_OBJECT
public:
    explicit frmKuuchoukiNouryokuSettei(QWidget* parent = nullptr);
};
