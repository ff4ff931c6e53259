#pragma once
// The air-conditioning load graph: one page per chosen plan with the 24
// hourly loads of the cooling and heating design days in kW and the 12
// monthly loads in kWh, main system, sub system and their total, each row
// with a stacked bar (main cross-hatched, sub hatched rising).
#include "reports/pages/ReportPage.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class clsPrintKuucyouFukaGraph : public ReportPage {
public:
    clsPrintKuucyouFukaGraph() : ReportPage("空調負荷グラフ") {}

    // One entry per ticked existing plan: "プラン１" with the plan as its code.
    int GetPageList(const PrintChoices& choices) override;

    // Loads by season (0 cooling, 1 heating), system (0 main, 1 sub, 2 total) and row.
    using LoadTable = std::array<std::array<std::vector<int64_t>, 3>, 2>;
    // The 24 hours of MAXFUKA2 in kW (W / 1000 + 0.5, taken down).
    static LoadTable HourlyLoads(int plan);
    // The 12 months of NENFUKA in kWh (nearest, halves to even).
    static LoadTable MonthlyLoads(int plan);

    // The monthly loads come from the annual heat-load method; a run by the
    // full-load hours leaves the plan's NENFUKA without records, or none at all.
    static bool HasMonthlyLoads(int plan);
    static constexpr const char* kNoMonthlyLoads =
        "※月別負荷は年間熱負荷計算法で求めます（全負荷相当運転時間法の計算では求めません）。";

    // The 80 rows of the plan's page with both tables filled in.
    static std::vector<std::string> Template(const PrintChoices& choices, int plan);
    // Whether the plan's sub heat-source system is defined (SYSTEM record 2).
    static bool HasSubSystem(int plan);

    // The stacked bars of a table, its rows from grid row firstRow + 1 and
    // its bars from column firstCol + 1 (+ 86 for heating), the longest total
    // widthCols columns long; nothing when no total is above 0.
    static void DrawBars(int firstRow, int firstCol, int widthCols, const LoadTable& table);

protected:
    // -1: every ticked existing plan; 1 to 3: that plan.
    void PrintPages(const PrintChoices& choices, long pageCode) override;
    bool StopFailsKind() const override { return true; }

private:
    // False when stopped part way: the page is left unprinted.
    static bool PrintPage(const PrintChoices& choices, int plan);
};
