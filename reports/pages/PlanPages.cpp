#include "reports/pages/PlanPages.h"

#include "base/ByteLength.h"
#include "base/FileIO.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/UnchargedModeLoads.h"
#include "cost/initial/IncompletePlans.h"
#include "reports/engine/modPrinter.h"
#include "reports/pages/ReportPage.h"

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

namespace {

// The last row of a page whose note goes on.
const char* const kNoteGoesOn = "（次ページに続きます）";
constexpr int kPageRows = 80;

}  // namespace

std::vector<std::string> PutRunningCostNote(PageRows& t, int first, int last, const std::vector<std::string>& note)
{
    const std::size_t room = last >= first ? std::size_t(last - first + 1) : 0;
    if (note.size() <= room) {
        for (std::size_t i = 0; i < note.size(); ++i) t.Put(first + int(i), 3, note[i]);
        return {};
    }
    const std::size_t put = room > 0 ? room - 1 : 0;
    for (std::size_t i = 0; i < put; ++i) t.Put(first + int(i), 3, note[i]);
    if (room > 0) t.Put(last, 3, kNoteGoesOn);
    return std::vector<std::string>(note.begin() + std::ptrdiff_t(put), note.end());
}

std::vector<std::string> PutRunningCostNote(PageRows& t, int first, int last)
{
    std::vector<int> plans;
    for (int p = 1; p <= 3; ++p)
        if (ExistsPlan(p)) plans.push_back(p);
    return PutRunningCostNote(t, first, last, RunningCostNote(plans, true));
}

std::vector<std::vector<std::string>> NoteContinuationPages(const std::string& title, const std::string& heading,
                                                            const PrintChoices& choices,
                                                            std::vector<std::string> rows)
{
    std::vector<std::vector<std::string>> pages;
    const std::string name = ReportBukkenName();
    while (!rows.empty()) {
        PageRows t(kPageRows);
        PutPageHeader(t.Rows(), title + "（続き）", name, choices);
        int first = 6;
        if (!heading.empty()) {
            t.Put(6, 3, heading);
            first = 8;
        }
        rows = PutRunningCostNote(t, first, kPageRows - 1, rows);
        pages.push_back(std::move(t.Rows()));
    }
    return pages;
}

void PrintPageTemplates(const std::vector<std::vector<std::string>>& pages, const PrintChoices& choices)
{
    for (const std::vector<std::string>& rows : pages) {
        modPrinter::SetPageGrid(kPageRows, 180, 0, 0);
        modPrinter::SetupPrintPage(choices.Caption);
        modPrinter::StartPage();
        modPrinter::PrintTemplate(rows, false);
        modPrinter::EndPrint();
    }
}
