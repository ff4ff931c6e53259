#pragma once
// The text export of the building overview and design conditions.
#include "reports/text/ReportTextOut.h"

class clsTextOutTatemonoGaiyou : public ReportTextOut {
public:
    clsTextOutTatemonoGaiyou();

protected:
    void SetData(const PrintChoices& choices) override;
};
