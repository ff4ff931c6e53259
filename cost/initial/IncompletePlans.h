#pragma once
// A plan whose estimate or charges leave something out (a unit chosen as
// none in F15/F16 or a model with no units and what only it needs, a
// humidifier no unit can carry, anything else the estimate's notices name)
// has totals short of the plant: every view, page and export that shows or
// compares the plan's totals marks it so, and a plan is never the base of a
// comparison nor shows as the cheapest without the mark.
#include "core/UnchargedModeLoads.h"

#include <string>
#include <vector>

inline const char* const kIncompleteMark = "不完全";
// Beside a plan's name or its totals.
inline const char* const kIncompleteTag = "(不完全)";
// What a view says of a plan so marked, and where to see what is left out.
inline const char* const kIncompleteNote =
    "不完全: 計上されていない機器や項目があります。計上されていないものは下の注記に記載しています。";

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

// What a view, page or export that marks plans incomplete says of those
// among `plans` (each 1-3), item by item (an item's rows are never parted):
// kIncompleteHeading with the first line, then a line an item: everything
// each plan's estimate leaves out as its run names it, each unit left out
// with why and what goes with it (with yen), and anything else (a
// humidifier no unit can carry), after "プランn " where `planNames` and the
// heat-source system. A plan whose estimate names nothing now (its results
// older than its units' choices) points to the run that names it. Nothing
// where no plan is incomplete. Worked out once while a SteadyReads keeps.
NoteItems IncompleteNoteItems(const std::vector<int>& plans, bool planNames);
// The same, row after row.
std::vector<std::string> IncompleteNote(const std::vector<int>& plans, bool planNames);
// What heads the note.
inline const char* const kIncompleteHeading =
    "(不完全) 計上されていない機器と、それとともに計上されていないものは次のとおりです。";
// One row for a page with no room for the note beside the mark: where the
// note stands (`where`, "次ページ「総合比較表（続き）」"); empty where no
// plan of `plans` is incomplete.
std::string IncompleteSummary(const std::vector<int>& plans, const std::string& where);
