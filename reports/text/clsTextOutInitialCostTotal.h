#pragma once
// The text export of the construction cost of every plan by type, main, sub and total, in thousands of yen.
#include "reports/text/ReportTextOut.h"

class clsTextOutInitialCostTotal : public ReportTextOut {
public:
    clsTextOutInitialCostTotal();

protected:
    void SetData(const PrintChoices& choices) override;
};
