#pragma once
// The energy-cost total page: for the three plans side by side, the annual
// quantities and charges of each energy of the main system, the sub system
// and both together, and each plan's annual energy cost.
#include "reports/pages/ReportPage.h"

#include <string>
#include <vector>

class clsPrintEnergyCostTotal : public ReportPage {
public:
    clsPrintEnergyCostTotal() : ReportPage("エネルギーコスト合計表") {}

    // The 80 rows of the page from the work folder.
    static std::vector<std::string> Template(const PrintChoices& choices);
    // The page and the pages its note goes on to.
    static std::vector<std::vector<std::string>> Pages(const PrintChoices& choices);

protected:
    void PrintPages(const PrintChoices& choices, long pageCode) override;
};
