#include "reports/pages/clsPrintKuucyouFukaGraph.h"

#include "base/ByteLength.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "calc/frame/ResultFrame.h"
#include "core/DesignCopies.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/StageSteps.h"
#include "core/modGlobal.h"
#include "core/modPrinter.h"
#include "core/records/LoadResultRecords.h"
#include "core/records/SystemRecords.h"
#include "reports/engine/modPrinter.h"
#include "reports/engine/modPrinterUtility.h"
#include "reports/pages/PageRows.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr const char* kNumber = "###,###,##0";
// The heating half of a table stands this many columns right of the cooling half.
constexpr long kHeating = 86;

const ReportBrush kMainBrush{true, HatchStyle::DiagonalCross, 0};
const ReportBrush kSubBrush{true, HatchStyle::BackwardDiagonal, 0};

bool Chosen(const PrintChoices& choices, int plan)
{
    return choices.Plans[2][std::size_t(plan - 1)] == 1;
}

void Frame(PageRows& t, int row)
{
    t.Marks(row, {1, 179});
}

// A table's top, divider or bottom rule in both halves.
void TableRule(PageRows& t, int row, std::string_view left, std::string_view first, std::string_view mid,
               std::string_view right)
{
    Frame(t, row);
    for (long o : {0L, kHeating}) t.Rule(row, {{7 + o, left}, {13 + o, first}, {27 + o, mid}, {41 + o, mid}, {55 + o, mid}, {87 + o, right}});
}

void CellMarks(PageRows& t, int row)
{
    Frame(t, row);
    for (long o : {0L, kHeating}) t.Marks(row, {7 + o, 13 + o, 27 + o, 41 + o, 55 + o, 87 + o});
}

// Rows of one table from spec row `top` (its top rule): the caption, the
// headings and `count` numbered rows from `firstLabel`, then the total.
void Table(PageRows& t, int top, const char* cooling, const char* heating, const char* labelHeading,
           long labelColumn, int count, int firstLabel)
{
    const int r = top - 1;
    Frame(t, r);
    for (long o : {0L, kHeating}) {
        t.Rule(r, {{7 + o, "┌"}, {13 + o, "┬"}, {87 + o, "┐"}});
    }
    Frame(t, r + 1);
    for (long o : {0L, kHeating}) t.Marks(r + 1, {7 + o, 13 + o, 87 + o});
    t.Put(r + 1, 44, cooling);
    t.Put(r + 1, 44 + kHeating, heating);
    Frame(t, r + 2);
    for (long o : {0L, kHeating}) {
        t.Put(r + 2, 7 + o, "│");
        t.Rule(r + 2, {{13 + o, "├"}, {27 + o, "┬"}, {41 + o, "┬"}, {55 + o, "┬"}, {87 + o, "┤"}});
        t.Put(r + 2, labelColumn + o, labelHeading);
    }
    CellMarks(t, r + 3);
    for (long o : {0L, kHeating}) {
        t.Put(r + 3, 18 + o, "メイン");
        t.Put(r + 3, 32 + o, "サ  ブ");
        t.Put(r + 3, 48 + o, "計");
        t.Put(r + 3, 67 + o, "グ  ラ  フ");
    }
    TableRule(t, r + 4, "├", "┼", "┼", "┤");
    for (int i = 0; i < count; ++i) {
        const int row = r + 5 + i;
        CellMarks(t, row);
        const std::string label = std::to_string(firstLabel + i);
        for (long o : {0L, kHeating}) {
            // Right-aligned to column 11 (97).
            t.Put(row, 12 - static_cast<long>(label.size()) + o, label);
            for (long c : {20L, 34L, 48L}) t.Put(row, c + o, "－");
        }
    }
    TableRule(t, r + 5 + count, "├", "┼", "┼", "┤");
    CellMarks(t, r + 6 + count);
    for (long o : {0L, kHeating}) t.Put(r + 6 + count, 10 + o, "計");
    TableRule(t, r + 7 + count, "└", "┴", "┴", "┘");
}

void Frames(PageRows& t)
{
    t.Rule(6, {{1, "┌"}, {179, "┐"}});
    for (int row : {8, 12, 13, 15, 48, 49, 50, 51, 53, 74, 75, 76, 77, 78, 79}) Frame(t, row - 1);
    Frame(t, 8);
    t.Rule(8, {{7, "┌"}, {17, "┐"}});
    t.Marks(9, {1, 7, 17, 179});
    Frame(t, 10);
    t.Rule(10, {{7, "└"}, {17, "┘"}});
    Frame(t, 13);
    t.Put(13, 7, "◇最大負荷  時刻別負荷");
    Table(t, 16, "冷房負荷(kW)", "暖房負荷(kW)", "時刻", 9, 24, 0);
    Frame(t, 51);
    t.Put(51, 7, "◇月別負荷");
    Table(t, 54, "冷房負荷(kWh)", "暖房負荷(kWh)", "月", 10, 12, 1);
    t.Rule(79, {{1, "└"}, {179, "┘"}});
}

// The numbers of a table from spec row firstRow on, and their totals in totalRow.
void PutTable(PageRows& t, int firstRow, int totalRow, const clsPrintKuucyouFukaGraph::LoadTable& table)
{
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 2; ++k) {
            const long c = 15 + 14 * j + kHeating * k;
            const std::vector<int64_t>& v = table[std::size_t(k)][std::size_t(j)];
            int64_t total = 0;
            for (std::size_t i = 0; i < v.size(); ++i) {
                t.Put(firstRow - 1 + int(i), c, FormatFixed(double(v[i]), kNumber));
                total += v[i];
            }
            t.Put(totalRow - 1, c, FormatFixed(double(total), kNumber));
        }
}

void AddTotals(clsPrintKuucyouFukaGraph::LoadTable& table)
{
    for (auto& season : table) {
        season[2].resize(season[0].size());
        for (std::size_t i = 0; i < season[0].size(); ++i) season[2][i] = season[0][i] + season[1][i];
    }
}

PageRows MakeTemplate(const PrintChoices& choices, int plan)
{
    PageRows t;
    const BukkenHeaderRecord header = ReportHeader();
    PutPageHeader(t.Rows(), "空調負荷グラフ", header.BukkenName.Text(), choices);
    Frames(t);
    t.Put(9, 9, LeftB(header.PlanName[plan - 1].Text(), 8));
    return t;
}

// A box filled with the brush and outlined with the pen, the current
// position and fill kept.
void FillRect(double x1, double y1, double x2, double y2, const ReportBrush& brush)
{
    const double x = modPrinterUtility::CurrentX(), y = modPrinterUtility::CurrentY();
    const std::optional<ReportBrush> before = modPrinterUtility::FillBrush();
    modPrinterUtility::SetFillBrush(brush);
    modPrinterUtility::DrawLine(x1, y1, x2, y2, "B");
    modPrinterUtility::SetFillBrush(before);
    modPrinterUtility::SetCurrentPosition(x, y);
}

// Whether the running cost is calculated by the full-load hours ("2"), the
// method that makes no monthly loads.
bool ByFullLoadHours()
{
    // Missing before the running cost has read it: no method chosen yet.
    if (!fileio::Exists(App().WorkDir + "COSTJYO.WK$") && !IsStageComplete(6)) return false;
    WorkFileHandle f(PlanResultFile("COSTJYO.WK$", 0), true);
    CostJyoukenRecord r;
    GetCostJyoRec(f, 1, r);
    return r.CalcHouhou.Int() == 2;
}

}  // namespace

int clsPrintKuucyouFukaGraph::GetPageList(const PrintChoices& choices)
{
    std::vector<modPrinter::PageListEntry>& list = modPrinter::PageList();
    list.clear();
    for (int p = 1; p <= 3; ++p)
        if (Chosen(choices, p) && ExistsPlan(p)) list.push_back({ResultPlanText(p), p});
    return 0;
}

clsPrintKuucyouFukaGraph::LoadTable clsPrintKuucyouFukaGraph::HourlyLoads(int plan)
{
    LoadTable table;
    WorkFileHandle f(PlanResultFile("MAXFUKA2.WK", plan), true, Maxfuka2Record::Length);
    for (int j = 0; j < 2; ++j) {
        Maxfuka2Record r;
        GetMaxfuka2Rec1(f, j + 1, r);
        for (int k = 0; k < 2; ++k) {
            std::vector<int64_t>& v = table[std::size_t(k)][std::size_t(j)];
            for (int h = 0; h < 24; ++h)
                v.push_back(static_cast<int64_t>(std::floor(r.ReiDan[k].Jikoku[h].Goukei.Value() / 1000 + 0.5)));
        }
    }
    AddTotals(table);
    return table;
}

clsPrintKuucyouFukaGraph::LoadTable clsPrintKuucyouFukaGraph::MonthlyLoads(int plan)
{
    LoadTable table;
    WorkFileHandle f(PlanResultFile("NENFUKA.WK", plan), true, NenfukaRecord::Length);
    for (int j = 0; j < 2; ++j) {
        NenfukaRecord r;
        GetNenfukaRec(f, j + 1, r);
        for (int k = 0; k < 2; ++k) {
            std::vector<int64_t>& v = table[std::size_t(k)][std::size_t(j)];
            for (int m = 0; m < 12; ++m) v.push_back(CLng(r.ReiDan[k].Tuki[m].Value()));
        }
    }
    AddTotals(table);
    return table;
}

bool clsPrintKuucyouFukaGraph::HasMonthlyLoads(int plan)
{
    // The full-load-hours method makes no NENFUKA at all: a project saved
    // after such a run holds none, which is no error. Missing after the
    // annual method, it is.
    if (!fileio::Exists(App().WorkDir + GetPlanFileName("NENFUKA.WK", plan)) && ByFullLoadHours()) return false;
    WorkFileHandle f(PlanResultFile("NENFUKA.WK", plan), true, NenfukaRecord::Length);
    NenfukaRecord r;
    GetNenfukaRec(f, 1, r);
    return !WorkFileEOF(f);
}

bool clsPrintKuucyouFukaGraph::HasSubSystem(int plan)
{
    WorkFileHandle f(PlanResultFile("SYSTEM.WK", plan), true, NetugenSystemRecord::Length);
    NetugenSystemRecord sub;
    GetNetugenSystemRec(f, SystemRecords::NetugenSub, sub);
    return sub.NetugenSystemKubunID.Value() != 0;
}

std::vector<std::string> clsPrintKuucyouFukaGraph::Template(const PrintChoices& choices, int plan)
{
    PageRows t = MakeTemplate(choices, plan);
    t.Put(9, 23, "メイン");
    if (HasSubSystem(plan)) t.Put(9, 39, "サ  ブ");
    PutTable(t, 21, 46, HourlyLoads(plan));
    if (HasMonthlyLoads(plan))
        PutTable(t, 59, 72, MonthlyLoads(plan));
    else
        t.Put(51, 21, kNoMonthlyLoads);
    return std::move(t.Rows());
}

void clsPrintKuucyouFukaGraph::DrawBars(int firstRow, int firstCol, int widthCols, const LoadTable& table)
{
    // Heating loads can be negative (internal gains are not cut): a negative
    // part draws no bar, and the scale is that of the bars drawn, so that
    // no bar runs left over the figures or right past its column.
    auto drawn = [](int64_t v) { return std::max<int64_t>(v, 0); };
    int64_t scale = 0;
    for (const auto& season : table)
        for (std::size_t i = 0; i < season[0].size(); ++i)
            scale = std::max(scale, drawn(season[0][i]) + drawn(season[1][i]));
    if (scale <= 0) return;
    const modPrinter::GridMetrics& g = modPrinter::Grid();
    const double length = double(widthCols) * g.ColWidth;
    const double inset = 0.2 * g.ColWidth;
    for (int k = 0; k < 2; ++k) {
        const double x0 = double(kHeating * k + firstCol) * g.ColWidth + g.GridLeft;
        const auto& season = table[std::size_t(k)];
        for (std::size_t i = 0; i < season[0].size(); ++i) {
            const double yt = double(firstRow + int(i)) * g.RowHeight + g.GridTop;
            const double lm = double(drawn(season[0][i])) / double(scale) * length;
            const double ls = double(drawn(season[1][i])) / double(scale) * length;
            if (ls > 0) FillRect(x0, yt + inset, x0 + lm + ls, yt + g.RowHeight - inset, kSubBrush);
            if (lm > 0) FillRect(x0, yt + inset, x0 + lm, yt + g.RowHeight - inset, kMainBrush);
        }
    }
}

bool clsPrintKuucyouFukaGraph::PrintPage(const PrintChoices& choices, int plan)
{
    modPrinter::SetPageGrid(80, 180, 0, 0);
    PageRows t = MakeTemplate(choices, plan);
    modPrinter::SetupPrintPage(choices.Caption);
    modPrinter::StartPage();

    // The legend boxes fill row 10 less a tenth of the row at top and bottom.
    const modPrinter::GridMetrics& g = modPrinter::Grid();
    const double y1 = CLng(g.GridTop + 9.0 * g.RowHeight + 0.1 * g.RowHeight);
    const double y2 = CLng(g.GridTop + 10.0 * g.RowHeight - 0.1 * g.RowHeight);
    t.Put(9, 23, "メイン");
    const double main = g.GridLeft + 29.0 * g.ColWidth;
    FillRect(main, y1, main + 6.0 * g.ColWidth, y2, kMainBrush);
    if (HasSubSystem(plan)) {
        t.Put(9, 39, "サ  ブ");
        const double sub = g.GridLeft + 45.0 * g.ColWidth;
        FillRect(sub, y1, sub + 6.0 * g.ColWidth, y2, kSubBrush);
    }
    if (modPrinter::PollStopStatus()) return false;

    const LoadTable hours = HourlyLoads(plan);
    PutTable(t, 21, 46, hours);
    DrawBars(20, 56, 30, hours);
    if (modPrinter::PollStopStatus()) return false;

    if (HasMonthlyLoads(plan)) {
        const LoadTable months = MonthlyLoads(plan);
        PutTable(t, 59, 72, months);
        DrawBars(58, 56, 30, months);
    } else {
        t.Put(51, 21, kNoMonthlyLoads);
    }
    if (modPrinter::PollStopStatus()) return false;

    modPrinter::PrintTemplate(t.Rows(), false);
    modPrinter::EndPrint();
    return true;
}

void clsPrintKuucyouFukaGraph::PrintPages(const PrintChoices& choices, long pageCode)
{
    // The loads are judged whole against the plans' floors, rooms and systems: those first.
    RequireWholeDesignCopies({DesignCopy::Tatemono, DesignCopy::Heimenz1, DesignCopy::System, DesignCopy::Keitou,
                              DesignCopy::Heimenz3});
    for (int p = 1; p <= 3; ++p) {
        if (pageCode == p || (pageCode == -1 && Chosen(choices, p) && ExistsPlan(p))) PrintPage(choices, p);
        if (modPrinter::PollStopStatus()) break;
    }
}
