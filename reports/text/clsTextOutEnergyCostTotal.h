#pragma once
// The text export of the annual energy use and charges of every plan, main, sub and total.
#include "reports/text/ReportTextOut.h"

class clsTextOutEnergyCostTotal : public ReportTextOut {
public:
    clsTextOutEnergyCostTotal();

protected:
    void SetData(const PrintChoices& choices) override;
};
