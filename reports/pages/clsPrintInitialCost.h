#pragma once
// The initial-cost breakdown: every line of each chosen plan's estimate,
// construction type by construction type (each on a new page), the lines of
// the main and the sub system with their subtotals and the type's total.
// Counting the pages and printing them are one walk, so the page list and
// the pages never disagree.
#include "reports/pages/ReportPage.h"

#include <string>
#include <vector>

class clsPrintInitialCost : public ReportPage {
public:
    clsPrintInitialCost() : ReportPage("イニシャルコスト内訳書") {}

    // One entry per page of every chosen plan: "プラン１: 1ページ" with the
    // code pages x 40 + page x 4 + plan.
    int GetPageList(const PrintChoices& choices) override;

    // The number of pages of the plan.
    static int CountPages(int plan);
    // The templates of pages first to last of the plan, as they print.
    static std::vector<std::vector<std::string>> PageTemplates(const PrintChoices& choices, int plan, int first,
                                                               int last);

protected:
    // -1: every page of every chosen plan; otherwise the page the code names.
    void PrintPages(const PrintChoices& choices, long pageCode) override;
};
