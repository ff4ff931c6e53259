#pragma once
// The text export of the itemised construction cost of each chosen plan.
#include "reports/text/ReportTextOut.h"

class clsTextOutInitialCost : public ReportTextOut {
public:
    clsTextOutInitialCost();

protected:
    void SetData(const PrintChoices& choices) override;
};
