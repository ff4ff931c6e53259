#include "reports/pages/PlanPages.h"

#include "base/ByteLength.h"
#include "base/FileIO.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"

BukkenHeaderRecord ReportHeader()
{
    BukkenHeaderRecord header;
    ReadHeaderFile(App().WorkDir + kHeaderWorkFile, header);
    return header;
}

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

std::string PlanResultFile(const std::string& name, int plan)
{
    const std::string path = App().WorkDir + GetPlanFileName(name, plan);
    if (!fileio::Exists(path))
        throw WorkFileError(FileErrorNumber::FileNotFound, "ファイルが見つかりません。\r\n" + path);
    return path;
}
