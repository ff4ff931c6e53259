#pragma once
// A plan whose estimate or charges leave something out (a unit chosen as
// none in F15/F16 or a model with no units and what only it needs, a
// humidifier no unit can carry, anything else the estimate's notices name)
// has totals short of the plant: every view, page and export that shows or
// compares the plan's totals marks it so, and a plan is never the base of a
// comparison nor shows as the cheapest without the mark.
#include <string>

inline const char* const kIncompleteMark = "不完全";
// Beside a plan's name or its totals.
inline const char* const kIncompleteTag = "(不完全)";
// What a view says of a plan so marked, and where to see what is left out.
inline const char* const kIncompleteNote =
    "不完全: 計上されていない機器や項目があります。「イニシャルコスト計算」のお知らせで確かめてください。";

// Whether the plan's totals leave something out: its last estimate named
// something it left out (recorded with its totals, SOUGOUP), or its units as
// they stand (NETUYOU and KUUYOU, which the estimate and the running cost
// are made from) leave one out. The running cost leaves out only what the
// estimate left out. A file that cannot be read tells nothing: its own
// readers name it.
bool IsPlanIncomplete(int plan);
// The plan's name with kIncompleteTag after it when the plan is incomplete.
std::string WithIncompleteTag(const std::string& name, int plan);
// The first existing plan that is not incomplete; 0 when there is none.
// The base a comparison in percent takes.
int FirstCompletePlan();
