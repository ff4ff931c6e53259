#pragma once
// The annual running-cost page: for the three plans side by side, the
// initial cost, the annual energy cost, the maintenance and management cost
// and the annual running cost, in thousand yen a year.
#include "reports/pages/ReportPage.h"

#include <string>
#include <vector>

class clsPrintNenkanKeijyouhi : public ReportPage {
public:
    clsPrintNenkanKeijyouhi() : ReportPage("年間経常費") {}

    // The 80 rows of the page from the work folder.
    static std::vector<std::string> Template(const PrintChoices& choices);
    // The page and the pages its note goes on to.
    static std::vector<std::vector<std::string>> Pages(const PrintChoices& choices);

protected:
    void PrintPages(const PrintChoices& choices, long pageCode) override;
};
