#pragma once
// Where the cost comparison graph draws: the value lines with their labels,
// the year marks and each plan's step curve, in pixels of the drawing area
// (y downwards), for n years of which the first b are shown across 480
// pixels. The window paints these and places its labels by them.
#include "cost/compare/CostHikakuData.h"

#include <array>
#include <string>
#include <vector>

// The scale entries of n years: 5, 10, … and n last (n 17: 5, 10, 15, 17);
// none for n 0.
std::vector<int> CostGraphScaleEntries(int years);

struct CostGraphPoint {
    double X = 0, Y = 0;
};

struct CostGraphValueLine {
    bool Shown = false;  // false: above the area, neither line nor label
    double Y = 0;
    std::string Text;  // thousands of yen
};

struct CostGraphYearMark {
    int Value = 0;
    bool Shown = false;  // false: beyond the width, label hidden
    double X = 0;
};

struct CostGraphGeometry {
    bool Drawn = false;  // nothing but the frame when n is 0 or the maximum is 0
    float PixelsPerYear = 0;
    double Top = 0;  // g: the line of the maximum; below 0 when stretched past the top
    CostGraphValueLine Max, Half;
    std::vector<CostGraphYearMark> YearMarks;
    // Per plan slot 0 … 2: the step polyline (start and end of each year),
    // empty for a plan not shown.
    std::array<std::vector<CostGraphPoint>, 3> Curves;
};

// The largest value of all rows of the given plans, and never less than
// the series' own end values: a negative yearly share lifts a curve above
// n × the annual total.
double CostGraphMaximum(const CostHikakuData& series, const std::array<bool, 3>& plans);

// The geometry for scale b (years across the graph) on a width × height area.
CostGraphGeometry LayoutCostGraph(const CostHikakuData& series, const std::array<bool, 3>& plans, int years, int scale,
                                  double ymax, int width, int height);

// The vertical centre of plan p's band (1 … 3) in a legend of this height.
double CostGraphLegendCentre(double legendHeight, int plan);
