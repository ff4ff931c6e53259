#pragma once
// The initial-cost total page: for the three plans side by side, the
// initial cost of each construction type, main and sub system and both, in
// thousand yen, with each plan's totals; under them what the incomplete
// plans leave out.
#include "reports/pages/ReportPage.h"

#include <string>
#include <vector>

class clsPrintInitialCostTotal : public ReportPage {
public:
    clsPrintInitialCostTotal() : ReportPage("イニシャルコスト合計表") {}

    // The 80 rows of the page from the work folder.
    static std::vector<std::string> Template(const PrintChoices& choices);
    // The page and the pages its note goes on to.
    static std::vector<std::vector<std::string>> Pages(const PrintChoices& choices);

protected:
    void PrintPages(const PrintChoices& choices, long pageCode) override;
};
