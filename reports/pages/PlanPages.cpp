#include "reports/pages/PlanPages.h"

#include "base/ByteLength.h"
#include "base/FileIO.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "cost/initial/IncompletePlans.h"

std::string ReportPlanName(const BukkenHeaderRecord& header, int k)
{
    return Trim(header.PlanName[k].Text());
}

void PutPlanNames(PageRows& t, int row, long first, long step, const BukkenHeaderRecord& header)
{
    for (int k = 0; k < 3; ++k) {
        const std::string name = ReportPlanName(header, k);
        if (!name.empty()) t.Put(row, first + step * k + (8 - GetByteLength(name)) / 2, name);
        if (ExistsPlan(k + 1)) PutIncompleteMark(t, row, first + step * k + 9, k + 1);
    }
}

void PutIncompleteMark(PageRows& t, int row, long col, int plan)
{
    if (IsPlanIncomplete(plan)) t.Put(row, col, kIncompleteTag);
}
