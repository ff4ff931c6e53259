#pragma once
// The text export of the annual cost of ownership of every plan.
#include "reports/text/ReportTextOut.h"

class clsTextOutNenkanKeijyouhi : public ReportTextOut {
public:
    clsTextOutNenkanKeijyouhi();

protected:
    void SetData(const PrintChoices& choices) override;
};
