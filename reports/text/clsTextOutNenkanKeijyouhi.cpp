/*
 * Puts the yearly costs of the plans that exist into a fixed table, one column per plan.
 * SetPlanData draws on three result files in turn: construction costs summed over the work types,
 * the energy charges of the two systems, and the plan's stored totals. Each file handle has its
 * own scope, so one file is finished with before the next is opened. The row numbers used there
 * have to match the label table in SetTitle, since nothing else ties them together.
 */
#include "reports/text/clsTextOutNenkanKeijyouhi.h"

#include "base/ByteLength.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/modPrinter.h"
#include "core/UnchargedModeLoads.h"
#include "core/records/CostResultRecords.h"

namespace {

void SetTitle(clsTextOutObject& g, const PrintChoices& choices, const BukkenHeaderRecord& header)
{
    g.SetCell(1, 1, "年間経常費");
    g.SetCell(1, 4, "物件名称");
    g.SetCell(1, 5, RTrim(header.BukkenName.Text()));
    g.SetCell(2, 1, ReportDateText(choices));
    g.SetCell(2, 5, "単位 [千円/年]");
    g.SetCell(3, 1, "プラン");
    // Columns 1 and 2 hold the labels, so plans 1 to 3 stand in columns 3 to 5.
    for (long p = 1; p <= 3; ++p) g.SetCell(3, p + 2, ExportPlanName(header.PlanName[p - 1].Text(), int(p)));
    const struct {
        long row;
        const char* block;
        const char* label;
    } labels[] = {
        {4, "1.イニシャルコスト", "メ    イ    ン"},
        {5, "", "サ          ブ"},
        {6, "", "計"},
        {7, "2.エネルギーコスト", "メ    イ    ン"},
        {8, "", "サ          ブ"},
        {9, "", "計"},
        {10, "3.維持管理費", "管 理 人 件 費"},
        {11, "", "維 持 修 理 費"},
        {12, "", "税 金･保 険 料"},
        {13, "", "計"},
        {14, "年間経常費", ""},
    };
    for (const auto& l : labels) {
        g.SetCell(l.row, 1, l.block);
        g.SetCell(l.row, 2, l.label);
    }
}

void SetPlanData(clsTextOutObject& g, int p)
{
    const long col = p + 2;
    // Amounts come in yen and are turned into thousands here, so callers must not divide them
    // first.
    auto put = [&](long row, double yen) { g.SetCell(row, col, FormatFixed(yen / 1000, "#,###,###,##0")); };
    double sums[3] = {};
    {
        WorkFileHandle initial(PlanResultFile("INITIAL.WK", p), true, InitialKoujiRecord::Length);
        for (int n = 1; n <= CostResultRecords::KoujiTypes; ++n) {
            InitialKoujiRecord r;
            GetInitialKoujiRec(initial, CostResultRecords::InitialKouji(n), r);
            // A blank work name ends the list, the same stop as in the construction cost table, so
            // both reports add up the same types.
            if (RTrim(r.KoujiName.Text()).empty()) break;
            sums[0] += r.Kingaku[0].Value();
            sums[1] += r.Kingaku[1].Value();
            // The stored total of the type is added, so row 6 is not computed from rows 4 and 5.
            sums[2] += r.GoukeiKingaku.Value();
        }
    }
    for (int j = 0; j < 3; ++j) put(4 + j, sums[j]);
    {
        WorkFileHandle energy(PlanResultFile("ENERGY.WK", p), true, EnergyNenkanRecord::Length);
        for (int g2 = 0; g2 < 2; ++g2) {
            EnergyNenkanRecord r;
            GetEnergyNenkanRec(energy, CostResultRecords::EnergyNenkan(g2), r);
            // Main goes to row 7 and sub to row 8; row 9 is filled from the summary record below.
            put(7 + g2, r.NenkanRyoukinGoukei.Value());
        }
    }
    // Declared outside the scope because its values are used after the file handle is gone.
    SougouPRecord s;
    {
        WorkFileHandle sougou(PlanResultFile("SOUGOUP.WK", p), true, SougouPRecord::Length);
        GetSougouPRec(sougou, 1, s);
    }
    // The stored totals, not sums of the rows above them.
    put(9, s.EnergyHi.Value());
    put(10, s.JinkenHi.Value());
    put(11, s.SyuuriHi.Value());
    put(12, s.SozeiHokenGoukei.Value());
    put(13, s.IjiKanriHi.Value());
    put(14, s.NenkanGoukei.Value());
}

}  // namespace

clsTextOutNenkanKeijyouhi::clsTextOutNenkanKeijyouhi() : ReportTextOut("年間経常費", "年間経常費", 1, 5) {}

void clsTextOutNenkanKeijyouhi::SetData(const PrintChoices& choices)
{
    SetTitle(grid_, choices, ReportHeader());
    std::vector<int> plans;
    for (int p = 1; p <= 3; ++p)
        if (ExistsPlan(p)) {
            SetPlanData(grid_, p);
            plans.push_back(p);
        }
    // The energy costs leave out what the day's mode left uncharged.
    PutNoteRows(grid_, 15, PlanTotalsNoteRows(plans, true, true));
}
