#pragma once
// What the pages that set the plans side by side, or list a plan's results,
// share: the report names of the plans, their places over the plan columns,
// and the plans' result files.
#include "core/records/BukkenHeaderRecord.h"
#include "reports/pages/PageRows.h"

#include <string>

// The project header in the work folder; a header that cannot be read fails.
BukkenHeaderRecord ReportHeader();

// The report name of plan k (0 to 2), blanks cut at both ends.
std::string ReportPlanName(const BukkenHeaderRecord& header, int k);

// The three report names in `row`, each centred on 8 bytes from
// first + step * k, whether or not the plan exists.
void PutPlanNames(PageRows& t, int row, long first, long step, const BukkenHeaderRecord& header);

// WorkDir's result file `name` & plan. The pages open it read-only and
// create nothing, so a missing file fails here with error 53 naming its path.
std::string PlanResultFile(const std::string& name, int plan);
