#pragma once
// A plan priced or charged without a unit (chosen as none in F15/F16, or a
// model with no units) has totals that leave that unit and what goes with
// it out: every view, page and export that shows or compares the plan's
// totals marks it so, and a plan never shows as the cheapest without the
// mark.
#include <string>

inline const char* const kIncompleteMark = "不完全";
// Beside a plan's name or its totals.
inline const char* const kIncompleteTag = "(不完全)";
// What a view says of a plan so marked.
inline const char* const kIncompleteNote =
    "不完全: 機種が (なし) か台数が 0 の機器と、それだけに要る機器を計上していません。";

// Whether the plan's units as they stand (its NETUYOU and KUUYOU, which the
// estimate and the running cost are made from) leave one out. A file that
// cannot be read tells nothing: its own readers name it.
bool IsPlanIncomplete(int plan);
// The plan's name with kIncompleteTag after it when the plan is incomplete.
std::string WithIncompleteTag(const std::string& name, int plan);
