/*
 * Fills a fixed table with a row per work type and three columns per plan from the INITIAL.WK file
 * of the plans that exist. The headings are written first for all three plans, so a plan that does
 * not exist leaves its columns empty below them. Sums are kept in yen and divided by 1000 when
 * written, so what formatting drops from a row is not lost from the total.
 */
#include "reports/text/clsTextOutInitialCostTotal.h"

#include "base/ByteLength.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/modPrinter.h"
#include "core/records/CostResultRecords.h"

namespace {

std::string Thousands(double yen)
{
    return FormatFixed(yen / 1000, "##,###,###");
}

void SetTitle(clsTextOutObject& g, const PrintChoices& choices, const BukkenHeaderRecord& header)
{
    g.SetCell(1, 1, "イニシャルコスト合計表");
    g.SetCell(1, 5, "物件名称");
    g.SetCell(1, 6, RTrim(header.BukkenName.Text()));
    g.SetCell(2, 1, ReportDateText(choices));
    g.SetCell(2, 10, "単位 [千円]");
    g.SetCell(3, 1, "工事名称");
    for (long p = 1; p <= 3; ++p) {
        // Plan 1 has columns 2 to 4, plan 2 has 5 to 7 and plan 3 has 8 to 10.
        g.SetCell(3, 3 * p - 1, ExportPlanName(header.PlanName[p - 1].Text(), p));
        g.SetCell(4, 3 * p - 1, "メ イ ン");
        g.SetCell(4, 3 * p, "サ  ブ");
        g.SetCell(4, 3 * p + 1, "合  計");
    }
    g.SetCell(16, 1, "合  計");
}

}  // namespace

clsTextOutInitialCostTotal::clsTextOutInitialCostTotal()
    : ReportTextOut("イニシャルコスト合計表", "イニシャルコスト合計表", 16, 10)
{
}

void clsTextOutInitialCostTotal::SetData(const PrintChoices& choices)
{
    SetTitle(grid_, choices, ReportHeader());
    std::vector<int> plans;
    for (int p = 1; p <= 3; ++p) {
        if (!ExistsPlan(p)) continue;
        WorkFileHandle initial(PlanResultFile("INITIAL.WK", p), true, InitialKoujiRecord::Length);
        double sums[3] = {};
        for (int n = 1; n <= CostResultRecords::KoujiTypes; ++n) {
            InitialKoujiRecord r;
            GetInitialKoujiRec(initial, CostResultRecords::InitialKouji(n), r);
            const std::string name = RTrim(r.KoujiName.Text());
            // A blank name ends the list; the types after it are not read.
            if (name.empty()) break;
            // Type 1 stands in row 5, which leaves eleven rows above the total in row 16. The
            // plans share column 1, so the name from the last plan read stays.
            grid_.SetCell(n + 4, 1, name);
            const double v[3] = {r.Kingaku[0].Value(), r.Kingaku[1].Value(), r.GoukeiKingaku.Value()};
            for (int j = 0; j < 3; ++j) {
                grid_.SetCell(n + 4, 3 * p - 1 + j, Thousands(v[j]));
                sums[j] += v[j];
            }
        }
        // The total column sums the stored totals, not main plus sub.
        for (int j = 0; j < 3; ++j) grid_.SetCell(16, 3 * p - 1 + j, Thousands(sums[j]));
        plans.push_back(p);
    }
    // What the incomplete plans leave out.
    PutNoteRows(grid_, 16, PlanTotalsNoteRows(plans, true, false));
}
