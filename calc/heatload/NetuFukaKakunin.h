#pragma once
// The pages of the heat-load review "熱負荷確認" (F12): the system list of a
// plan's main or sub heat source, the loads of the chosen record of the
// plan's "MAXFUKA2.WK" file at the two peak hours, the 24 hourly totals of
// both design days and the bars that draw them. Plain C++; the window only
// shows it. Nothing here writes.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// An entry of the system combo: its text and item data (-1 the heat-source
// total, else FloorID in the high word and KeitouID in the low word).
struct NetuFukaKeitouEntry {
    std::string Text;
    int32_t ItemData = -1;
};

// The heat-source total first, then every system of the plan on that heat
// source (0 main, 1 sub) in floor-group and slot order; blank slots and
// systems of unit kind 4 are left out.
std::vector<NetuFukaKeitouEntry> MakeKeitouList(int plan, int netugen);
// The entry as the list shows it: label and name, without the floor code
// (which the item data holds).
std::string KeitouListName(const NetuFukaKeitouEntry& entry);

// One page: for each design day (0 cooling, 1 heating) the heading, the
// five loads at the peak hour and the 24 hourly totals; the scale labels.
struct MaxFukaPage {
    std::array<std::string, 2> Heading;            // "冷房負荷\r\n(14時)"
    std::array<std::array<double, 5>, 2> Values{};  // 室内顕熱, 室内合計, 外気顕熱, 外気合計, 合計
    std::array<std::array<double, 24>, 2> Hourly{};
    double Maximum = 0;   // the largest of 0 and the 48 hourly totals, W
    std::string MaxLabel;   // "52-"
    std::string HalfLabel;  // "26-"
};

// The page of the entry's record in the plan's MAXFUKA2 file; a missing
// file or record reads as blank (zeros, peak hour 0).
MaxFukaPage ShowMaxFuka(int plan, int netugen, int32_t itemData);

// The labels of the row column of the grid.
const std::array<const char*, 5>& MaxFukaRowLabels();

// A bar of a graph in pixels: from x Left to Right, from y Top down to Bottom.
struct FukaBar {
    double Left = 0, Right = 0, Top = 0, Bottom = 0;
};

// The bars of 24 hourly values in a picture of width x height pixels on
// the scale maximum: none when the maximum is 0 or less; a value of 0 or
// less gives a bar of no height.
std::vector<FukaBar> FukaGraphBars(const std::array<double, 24>& hourly, double maximum, double width, double height);

// "<whole kW, halves up>-" of a load in W, the scale labels' form.
std::string KilowattScaleLabel(double watts);
