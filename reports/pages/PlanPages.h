#pragma once
// What the pages that set the plans side by side, or list a plan's results,
// share: the report names of the plans, their places over the plan columns,
// and the plans' result files.
#include "core/records/BukkenHeaderRecord.h"
#include "reports/data/ReportChoices.h"
#include "reports/pages/PageRows.h"

#include <string>

// The report name of plan k (0 to 2), blanks cut at both ends.
std::string ReportPlanName(const BukkenHeaderRecord& header, int k);

// The three report names in `row`, each centred on 8 bytes from
// first + step * k, whether or not the plan exists; an existing plan
// priced or charged without a unit with its mark ("(不完全)") after them.
void PutPlanNames(PageRows& t, int row, long first, long step, const BukkenHeaderRecord& header);

// The mark of a plan priced or charged without a unit at (row, col), when
// the plan is so (IsPlanIncomplete).
void PutIncompleteMark(PageRows& t, int row, long col, int plan);

