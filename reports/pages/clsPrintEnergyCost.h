#pragma once
// The energy-cost breakdown: one page for each defined heat-source system
// (main, then sub) of each chosen plan, with the contracts and tariffs the
// system was costed under and its quantities and charges month by month.
#include "reports/pages/ReportPage.h"

#include <string>
#include <vector>

class clsPrintEnergyCost : public ReportPage {
public:
    clsPrintEnergyCost() : ReportPage("エネルギーコスト内訳書") {}

    // One entry per chosen existing plan: "プラン１" with the plan as its code.
    int GetPageList(const PrintChoices& choices) override;

    // The page of system s (1 main, 2 sub) of plan n.
    static std::vector<std::string> SystemPage(const PrintChoices& choices, int plan, int system);
    // That page and the pages its note goes on to.
    static std::vector<std::vector<std::string>> SystemPages(const PrintChoices& choices, int plan, int system);
    // The systems of the plan that get a page, in order.
    static std::vector<int> DefinedSystems(int plan);

protected:
    // -1: every chosen plan; 1 to 3: that plan.
    void PrintPages(const PrintChoices& choices, long pageCode) override;
};
