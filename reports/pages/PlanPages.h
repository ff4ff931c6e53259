#pragma once
// What the pages that set the plans side by side, or list a plan's results,
// share: the report names of the plans, their places over the plan columns,
// and the plans' result files.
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

// What the plan's running cost leaves to be said (RunningCostNote) under a
// page's table, a row each from `first` to at most `last`, from byte column
// 3. Where it does not all fit, the last of those rows says that it goes on
// and the rows not put are returned, for NoteContinuationPages.
std::vector<std::string> PutRunningCostNote(PageRows& t, int first, int last, const std::vector<std::string>& note);
// The same for the existing plans, each line after its plan's name.
std::vector<std::string> PutRunningCostNote(PageRows& t, int first, int last);

// The pages that carry on a note: each with the header box of the page it
// goes on from (its title followed by "（続き）"), `heading` (the plan and
// system it is of, or nothing) and as many of the rows as the page holds.
std::vector<std::vector<std::string>> NoteContinuationPages(const std::string& title, const std::string& heading,
                                                            const PrintChoices& choices,
                                                            std::vector<std::string> rows);

// Prints a kind's pages, each a template of the 80 × 180 grid, one page each.
void PrintPageTemplates(const std::vector<std::vector<std::string>>& pages, const PrintChoices& choices);
