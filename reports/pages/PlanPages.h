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

// What the day's mode left uncharged (UnchargedModeNote) under a page's
// table, a row each from `first` to at most `last`, from byte column 3.
void PutUnchargedModeNote(PageRows& t, int first, int last, const std::vector<std::string>& note);
// The same for the existing plans, each line after its plan's name.
void PutUnchargedModeNote(PageRows& t, int first, int last);
