#pragma once
// What the pages that set the plans side by side, or list a plan's results,
// share: the report names of the plans, their places over the plan columns,
// and the plans' result files.
#include "core/UnchargedModeLoads.h"
#include "core/records/BukkenHeaderRecord.h"
#include "reports/data/ReportChoices.h"
#include "reports/pages/PageRows.h"

#include <string>
#include <vector>

// The report name of plan k (0 to 2), blanks cut at both ends.
std::string ReportPlanName(const BukkenHeaderRecord& header, int k);

// The three report names in `row`, each centred on 8 bytes from
// first + step * k, whether or not the plan exists; an existing plan
// priced or charged without a unit with its mark ("(不完全)") after them.
void PutPlanNames(PageRows& t, int row, long first, long step, const BukkenHeaderRecord& header);

// The mark of a plan priced or charged without a unit at (row, col), when
// the plan is so (IsPlanIncomplete).
void PutIncompleteMark(PageRows& t, int row, long col, int plan);

// What the plan's running cost leaves to be said (RunningCostNoteItems)
// under a page's table, a row each from `first` to at most `last`, from
// byte column 3, a row longer than the page wrapped onto rows of its item.
// Where it does not all fit, the items that do are put whole, the last row
// says that the note goes on, and the items not put are returned.
NoteItems PutRunningCostNote(PageRows& t, int first, int last, NoteItems note);
// The same for the existing plans, each line after its plan's name: what
// the incomplete plans leave out (IncompleteNoteItems), then what their
// running cost leaves to be said.
NoteItems PutRunningCostNote(PageRows& t, int first, int last);
// The existing plans' note on a page of their totals: what the incomplete
// ones leave out, then, where `runningCost`, what the running cost leaves
// to be said; each line after its plan's name.
NoteItems PlanTotalsNote(bool runningCost);

// A page that carries a note: its rows, the items of its note it had no
// room for, and the heading of the pages they go on to (the plan and
// system they are of, or nothing).
struct NotedPage {
    std::vector<std::string> Rows;
    NoteItems Rest;
    std::string Heading;
};
// The page and the pages its note goes on to, each with the header box of
// the page (its title followed by "（続き）") and as many whole items as it
// holds.
std::vector<std::vector<std::string>> NotedPages(const std::string& title, const PrintChoices& choices,
                                                 NotedPage first);

// Prints a kind's pages, each a template of the 80 × 180 grid, one page each.
void PrintPageTemplates(const std::vector<std::vector<std::string>>& pages, const PrintChoices& choices);
