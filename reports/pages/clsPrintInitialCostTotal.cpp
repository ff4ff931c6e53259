#include "reports/pages/clsPrintInitialCostTotal.h"

#include "base/ByteLength.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/modPrinter.h"
#include "core/records/CostResultRecords.h"
#include "reports/engine/modPrinter.h"
#include "reports/pages/PlanPages.h"

namespace {

void Frames(PageRows& t)
{
    t.Put(5, 169, "単位 [千円]");
    t.Rule(6, {{1, "┌"}, {53, "┬"}, {95, "┬"}, {137, "┬"}, {179, "┐"}});
    t.Marks(7, {1, 53, 95, 137, 179});
    t.Put(8, 1, "│");
    t.Put(8, 24, "工事名称");
    t.Rule(8, {{53, "├"}, {67, "┬"}, {81, "┬"}, {95, "┼"}, {109, "┬"}, {123, "┬"}, {137, "┼"}, {151, "┬"},
               {165, "┬"}, {179, "┤"}});
    t.Marks(9, {1, 53, 67, 81, 95, 109, 123, 137, 151, 165, 179});
    for (long b : {55L, 97L, 139L}) {
        t.Put(9, b + 2, "メ");
        t.Put(9, b + 5, "イ");
        t.Put(9, b + 8, "ン");
        t.Put(9, b + 17, "サ");
        t.Put(9, b + 21, "ブ");
        t.Put(9, b + 31, "合");
        t.Put(9, b + 35, "計");
    }
    for (int r = 10; r <= 32; r += 2)
        t.Rule(r, {{1, "├"}, {53, "┼"}, {67, "┼"}, {81, "┼"}, {95, "┼"}, {109, "┼"}, {123, "┼"}, {137, "┼"},
                   {151, "┼"}, {165, "┼"}, {179, "┤"}});
    for (int r = 11; r <= 33; r += 2) t.Marks(r, {1, 53, 67, 81, 95, 109, 123, 137, 151, 165, 179});
    t.Put(33, 25, "合");
    t.Put(33, 29, "計");
    t.Rule(34, {{1, "└"}, {53, "┴"}, {67, "┴"}, {81, "┴"}, {95, "┴"}, {109, "┴"}, {123, "┴"}, {137, "┴"},
                {151, "┴"}, {165, "┴"}, {179, "┘"}});
}

std::string Thousands(double yen)
{
    return FormatFixed(yen / 1000, "##,###,###");
}

}  // namespace

namespace {

NotedPage MakePage(const PrintChoices& choices)
{
    PageRows t;
    const BukkenHeaderRecord header = ReportHeader();
    PutPageHeader(t.Rows(), "イニシャルコスト合計表", header.BukkenName.Text(), choices);
    Frames(t);
    PutPlanNames(t, 7, 72, 42, header);

    for (int p = 1; p <= 3; ++p) {
        if (!ExistsPlan(p)) continue;
        WorkFileHandle initial(PlanResultFile("INITIAL.WK", p), true, InitialKoujiRecord::Length);
        const long c = 56 + 42 * (p - 1);
        // Totals of the exact amounts, not of the rounded figures.
        double sums[3] = {};
        for (int n = 1; n <= CostResultRecords::KoujiTypes; ++n) {
            InitialKoujiRecord r;
            GetInitialKoujiRec(initial, CostResultRecords::InitialKouji(n), r);
            const std::string name = RTrim(r.KoujiName.Text());
            if (name.empty()) break;
            const int row = 2 * n + 9;
            t.Put(row, 5, name);
            const double v[3] = {r.Kingaku[0].Value(), r.Kingaku[1].Value(), r.GoukeiKingaku.Value()};
            for (int j = 0; j < 3; ++j) {
                t.Put(row, c + 14 * j, Thousands(v[j]));
                sums[j] += v[j];
            }
        }
        for (int j = 0; j < 3; ++j) t.Put(33, c + 14 * j, Thousands(sums[j]));
    }
    // Under the table, what the incomplete plans leave out.
    NoteItems rest = PutRunningCostNote(t, 37, 78, PlanTotalsNote(false));
    return {std::move(t.Rows()), std::move(rest), {}};
}

}  // namespace

std::vector<std::string> clsPrintInitialCostTotal::Template(const PrintChoices& choices)
{
    return MakePage(choices).Rows;
}

std::vector<std::vector<std::string>> clsPrintInitialCostTotal::Pages(const PrintChoices& choices)
{
    return NotedPages("イニシャルコスト合計表", choices, MakePage(choices));
}

void clsPrintInitialCostTotal::PrintPages(const PrintChoices& choices, long)
{
    PrintPageTemplates(Pages(choices), choices);
}
