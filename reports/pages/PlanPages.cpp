#include "reports/pages/PlanPages.h"

#include "base/ByteLength.h"
#include "base/FileIO.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"

std::string ReportPlanName(const BukkenHeaderRecord& header, int k)
{
    return Trim(header.PlanName[k].Text());
}

void PutPlanNames(PageRows& t, int row, long first, long step, const BukkenHeaderRecord& header)
{
    for (int k = 0; k < 3; ++k) {
        const std::string name = ReportPlanName(header, k);
        if (!name.empty()) t.Put(row, first + step * k + (8 - GetByteLength(name)) / 2, name);
    }
}
