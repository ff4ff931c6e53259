#pragma once
// The cost comparison graph: the cumulative cost of every existing plan over
// the evaluation period on one page, with year marks every five years, the
// maximum in thousand yen and a legend of the plans' report names.
#include "cost/compare/CostHikakuData.h"
#include "reports/pages/ReportPage.h"

#include <array>
#include <string>
#include <vector>

class clsPrintCostHikakuGraph : public ReportPage {
public:
    clsPrintCostHikakuGraph() : ReportPage("コスト比較グラフ") {}

    // What the graph draws: the period, the existing plans, their series
    // (slot p - 1) and the value of the maximum line.
    struct GraphData {
        int Years = 0;
        std::array<bool, 3> Plans{};
        CostHikakuData Series;
        double Ymax = 0;
    };
    // From the coefficients and the plans' INITIAL and SOUGOUP files. The
    // maximum is the largest of the series and n × the largest annual total.
    // A period below 1 fails as a division by zero.
    static GraphData LoadGraphData();

    // The 80 rows of the page: the header box, the frame and over the graph
    // what it can hold of the limits of the figures it ranks
    // (RunningCostNoteItems), whole items, the rest on the pages after it.
    static std::vector<std::string> Template(const PrintChoices& choices);
    static std::vector<std::vector<std::string>> Pages(const PrintChoices& choices);
    // Draws the graph on the open page; without a maximum above 0 the curves
    // are left out.
    static void DrawGraph(const GraphData& data, const BukkenHeaderRecord& header);

protected:
    void PrintPages(const PrintChoices& choices, long pageCode) override;
};
