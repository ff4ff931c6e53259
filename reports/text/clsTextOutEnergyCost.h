#pragma once
// The text export of the monthly energy use and charges of each chosen plan's systems.
#include "reports/text/ReportTextOut.h"

class clsTextOutEnergyCost : public ReportTextOut {
public:
    clsTextOutEnergyCost();

protected:
    void SetData(const PrintChoices& choices) override;
};
