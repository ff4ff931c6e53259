#include "reports/pages/PlanPages.h"

#include "base/ByteLength.h"
#include "base/FileIO.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/UnchargedModeLoads.h"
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

void PutUnchargedModeNote(PageRows& t, int first, int last, const std::vector<std::string>& note)
{
    for (std::size_t i = 0; i < note.size() && first + int(i) <= last; ++i) t.Put(first + int(i), 3, note[i]);
}

void PutUnchargedModeNote(PageRows& t, int first, int last)
{
    std::vector<int> plans;
    for (int p = 1; p <= 3; ++p)
        if (ExistsPlan(p)) plans.push_back(p);
    PutUnchargedModeNote(t, first, last, UnchargedModeNote(plans, std::size_t(last - first + 1), true));
}
