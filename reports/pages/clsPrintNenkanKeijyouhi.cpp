/*
 * Lays out one page of yearly costs in thousand yen and prints it. MakePage serves both public
 * builders: it draws the empty frames, then fills a column for each existing plan from that plan's
 * result files, and writes the note last. Frames and figures are tied only by row and column
 * numbers, so a row moved in one has to move in the other. Note items left over travel with the
 * page, and Pages turns them into further pages.
 */
#include "reports/pages/clsPrintNenkanKeijyouhi.h"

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
    t.Put(5, 166, "単位 [千円/年]");
    for (int r : {6, 31}) t.Rule(r, {{1, "┌"}, {59, "┬"}, {99, "┬"}, {139, "┬"}, {179, "┐"}});
    for (int r : {7, 8, 9, 32, 33, 34}) t.Marks(r, {1, 59, 99, 139, 179});
    t.Put(8, 28, "プラン");
    t.Rule(10, {{1, "├"}, {25, "┬"}, {59, "┼"}, {99, "┼"}, {139, "┼"}, {179, "┤"}});
    for (int r : {11, 13, 15, 17, 19, 21, 23, 25, 27, 29}) t.Marks(r, {1, 25, 59, 99, 139, 179});
    // These rules start at column 25, so the cost group's name keeps one open cell beside its
    // rows. Those at 16 and 22 below run from column 1 and close groups 1 and 2.
    for (int r : {12, 14, 18, 20, 24, 26, 28}) {
        t.Put(r, 1, "│");
        t.Rule(r, {{25, "├"}, {59, "┼"}, {99, "┼"}, {139, "┼"}, {179, "┤"}});
    }
    for (int r : {16, 22}) t.Rule(r, {{1, "├"}, {25, "┼"}, {59, "┼"}, {99, "┼"}, {139, "┼"}, {179, "┤"}});
    t.Put(11, 3, "1.イニシャルコスト");
    t.Put(17, 3, "2.エネルギーコスト");
    for (int r : {11, 17}) {
        t.Put(r, 36, "メ");
        t.Put(r, 42, "イ");
        t.Put(r, 48, "ン");
    }
    for (int r : {13, 19}) {
        t.Put(r, 36, "サ");
        t.Put(r, 48, "ブ");
    }
    for (int r : {15, 21, 29}) t.Put(r, 42, "計");
    t.Put(23, 3, "3.維持管理費");
    const char* kanri[] = {"管", "理", "人", "件", "費"};
    const char* ijiSyuuri[] = {"維", "持", "修", "理", "費"};
    for (int i = 0; i < 5; ++i) {
        t.Put(23, 36 + 3 * i, kanri[i]);
        t.Put(25, 36 + 3 * i, ijiSyuuri[i]);
    }
    // The half-width ･ takes one column, so 金 at 39 puts 保 at 42 and the label keeps the
    // three-column pitch of those above.
    t.Put(27, 36, "税");
    t.Put(27, 39, "金･保");
    t.Put(27, 45, "険");
    t.Put(27, 48, "料");
    t.Rule(30, {{1, "└"}, {25, "┴"}, {59, "┴"}, {99, "┴"}, {139, "┴"}, {179, "┘"}});
    t.Put(33, 26, "年間経常費");
    t.Rule(35, {{1, "└"}, {59, "┴"}, {99, "┴"}, {139, "┴"}, {179, "┘"}});
}

void PutFigure(PageRows& t, int row, long c, double yen)
{
    t.Put(row, c, FormatFixed(yen / 1000, "#,###,###,##0"));
}

void SetPlanData(PageRows& t, int p)
{
    // Plans 1, 2 and 3 give columns 71, 111 and 151, each 12 past the left border of its cell.
    const long c = 71 + 40 * (p - 1);
    double sums[3] = {};
    {
        WorkFileHandle initial(PlanResultFile("INITIAL.WK", p), true, InitialKoujiRecord::Length);
        for (int n = 1; n <= CostResultRecords::KoujiTypes; ++n) {
            InitialKoujiRecord r;
            GetInitialKoujiRec(initial, CostResultRecords::InitialKouji(n), r);
            // The first blank name ends the list, so a record behind a gap is not added. With no
            // record at all the three sums print as 0.
            if (RTrim(r.KoujiName.Text()).empty()) break;
            sums[0] += r.Kingaku[0].Value();
            sums[1] += r.Kingaku[1].Value();
            sums[2] += r.GoukeiKingaku.Value();
        }
    }
    for (int j = 0; j < 3; ++j) PutFigure(t, 11 + 2 * j, c, sums[j]);
    {
        WorkFileHandle energy(PlanResultFile("ENERGY.WK", p), true, EnergyNenkanRecord::Length);
        for (int g = 0; g < 2; ++g) {
            EnergyNenkanRecord r;
            GetEnergyNenkanRec(energy, CostResultRecords::EnergyNenkan(g), r);
            PutFigure(t, 17 + 2 * g, c, r.NenkanRyoukinGoukei.Value());
        }
    }
    SougouPRecord s;
    {
        WorkFileHandle sougou(PlanResultFile("SOUGOUP.WK", p), true, SougouPRecord::Length);
        GetSougouPRec(sougou, 1, s);
    }
    // The stored totals, not sums of the rows above them.
    PutFigure(t, 21, c, s.EnergyHi.Value());
    PutFigure(t, 23, c, s.JinkenHi.Value());
    PutFigure(t, 25, c, s.SyuuriHi.Value());
    PutFigure(t, 27, c, s.SozeiHokenGoukei.Value());
    PutFigure(t, 29, c, s.IjiKanriHi.Value());
    PutFigure(t, 33, c, s.NenkanGoukei.Value());
}

NotedPage MakePage(const PrintChoices& choices)
{
    PageRows t;
    const BukkenHeaderRecord header = ReportHeader();
    PutPageHeader(t.Rows(), "年間経常費", header.BukkenName.Text(), choices);
    Frames(t);
    PutPlanNames(t, 8, 76, 40, header);
    // A plan that doesn't exist keeps its framed column with no figures in it.
    for (int p = 1; p <= 3; ++p)
        if (ExistsPlan(p)) SetPlanData(t, p);
    // The energy costs leave out what the day's mode left uncharged.
    NoteItems rest = PutRunningCostNote(t, 37, 78);
    return {std::move(t.Rows()), std::move(rest), {}};
}

}  // namespace

// Gives the first page alone: note items that didn't fit are dropped here, while Pages carries
// them on.
std::vector<std::string> clsPrintNenkanKeijyouhi::Template(const PrintChoices& choices)
{
    return MakePage(choices).Rows;
}

std::vector<std::vector<std::string>> clsPrintNenkanKeijyouhi::Pages(const PrintChoices& choices)
{
    return NotedPages("年間経常費", choices, MakePage(choices));
}

void clsPrintNenkanKeijyouhi::PrintPages(const PrintChoices& choices, long)
{
    PrintPageTemplates(Pages(choices), choices);
}
