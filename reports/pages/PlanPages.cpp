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

namespace {

// A byte column past the note's first (3) at the page's right edge.
constexpr std::size_t kNoteWidth = 176;

// An item's rows as the page holds them: a row wider than the page goes on
// in rows of its own that start with a full-width space.
std::vector<std::string> Wrapped(const std::vector<std::string>& item)
{
    std::vector<std::string> rows;
    for (std::string rest : item) {
        while (std::size_t(GetByteLength(rest)) > kNoteWidth) {
            std::string head = CutByteLength(rest, long(kNoteWidth));
            // A double-byte character that would cross the edge starts the
            // next row whole: the cut pads the row with a space instead.
            if (rest.compare(0, head.size(), head) != 0) head.pop_back();
            rows.push_back(head);
            rest = "　" + rest.substr(head.size());
        }
        rows.push_back(rest);
    }
    return rows;
}

}  // namespace

NoteItems PutRunningCostNote(PageRows& t, int first, int last, NoteItems note)
{
    std::size_t room = last >= first ? std::size_t(last - first + 1) : 0;
    std::size_t all = 0;
    for (const auto& item : note) all += Wrapped(item).size();
    // Where the whole note does not fit, its last row says that it goes on.
    const bool goesOn = all > room;
    if (goesOn && room > 0) --room;
    int row = first;
    std::size_t put = 0;
    for (; put < note.size(); ++put) {
        const std::vector<std::string> rows = Wrapped(note[put]);
        // An item taller than a whole page is parted, as nothing else can hold it.
        const bool alone = row == first && rows.size() > room;
        if (rows.size() > room && !alone) break;
        for (std::size_t r = 0; r < rows.size() && r < room; ++r) t.Put(row++, 3, rows[r]);
        if (alone && rows.size() > room) {
            std::vector<std::string> rest(rows.begin() + std::ptrdiff_t(room), rows.end());
            note[put] = std::move(rest);
            room = 0;
            break;
        }
        room -= rows.size();
    }
    if (goesOn && last >= first) t.Put(last, 3, kNoteGoesOn);
    return NoteItems(note.begin() + std::ptrdiff_t(put), note.end());
}

NoteItems PlanTotalsNote(bool runningCost)
{
    std::vector<int> plans;
    for (int p = 1; p <= 3; ++p)
        if (ExistsPlan(p)) plans.push_back(p);
    NoteItems note = IncompleteNoteItems(plans, true);
    if (runningCost)
        for (auto& item : RunningCostNoteItems(plans, true)) note.push_back(std::move(item));
    return note;
}

NoteItems PutRunningCostNote(PageRows& t, int first, int last)
{
    return PutRunningCostNote(t, first, last, PlanTotalsNote(true));
}

std::vector<std::vector<std::string>> NotedPages(const std::string& title, const PrintChoices& choices,
                                                 NotedPage first)
{
    std::vector<std::vector<std::string>> pages{std::move(first.Rows)};
    NoteItems rest = std::move(first.Rest);
    const std::string name = ReportBukkenName();
    while (!rest.empty()) {
        PageRows t(kPageRows);
        PutPageHeader(t.Rows(), title + "（続き）", name, choices);
        int top = 6;
        if (!first.Heading.empty()) {
            t.Put(6, 3, first.Heading);
            top = 8;
        }
        // Lines of the day's mode carried on start under their heading again.
        if (IsUnchargedModeLineItem(rest.front()))
            rest.front().insert(rest.front().begin(), std::string(kUnchargedModeHeading) + "（続き）");
        rest = PutRunningCostNote(t, top, kPageRows - 1, std::move(rest));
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
