/*
 * Builds the energy-cost breakdown as text rows of 180 byte columns, one page for each system of a
 * plan. MakeTemplate lays down the header, frames and labels; MakeSystemPage then writes the
 * stored contracts and monthly figures into the same rows, so the row numbers of the two have to
 * agree. GetPageList gives each listed plan's number as its page code, and PrintPages takes that
 * code back to choose the plan. What the note rows under the table cannot hold goes on to further
 * pages.
 */
#include "reports/pages/clsPrintEnergyCost.h"

#include "base/ByteLength.h"
#include "calc/frame/ResultFrame.h"
#include "core/ProjectFile.h"
#include "core/UnchargedModeLoads.h"
#include "core/modFileBukken.h"
#include "core/modPrinter.h"
#include "reports/engine/modPrinter.h"
#include "reports/data/EnergyCostData.h"
#include "cost/initial/IncompletePlans.h"
#include "reports/pages/PlanPages.h"

#include <array>

namespace {

// Byte columns of the vertical rules. A rule character takes two bytes, so the stops are all odd
// and a cell's text can start two bytes after its rule.
constexpr long A = 1, K = 7, L = 17, M = 35, J = 179;
// Together with M at 35 and J at 179 these cut twelve month cells, 12 bytes apart with 10 bytes of
// room: January is 37 to 46, December 169 to 178.
constexpr long kMonthRules[] = {47, 59, 71, 83, 95, 107, 119, 131, 143, 155, 167};

// Marks at A, M, every month rule and J, with `first` and `last` at A and J,
// `inner` at M and the month rules; after `k` at K when given.
void MonthRow(PageRows& t, int row, std::string_view first, std::string_view k, std::string_view inner,
              std::string_view last, std::string_view fill)
{
    // The marks must stay in ascending column order, because the fill runs from two bytes after
    // one mark up to the next. Between A at 1 and M at 35 it writes at 3, 5 and so on to 33.
    std::vector<std::pair<long, std::string_view>> marks{{A, first}};
    if (!k.empty()) marks.push_back({K, k});
    marks.push_back({M, inner});
    for (long c : kMonthRules) marks.push_back({c, inner});
    marks.push_back({J, last});
    for (std::size_t i = 0; i < marks.size(); ++i) {
        if (i > 0 && !fill.empty())
            for (long b = marks[i - 1].first + 2; b < marks[i].first; b += 2) t.Put(row, b, fill);
        t.Put(row, marks[i].first, marks[i].second);
    }
}

void ItemRow(PageRows& t, int row, const char* item, const char* unit)
{
    MonthRow(t, row, "│", "│", "│", "│", "");
    t.Put(row, 9, item);
    t.Put(row, 28, unit);
}

// The rule begins at K and leaves the cell between A and K open, so the energy's name there spans
// all its items. The label 電気 even sits on such a row, 36.
void InnerRule(PageRows& t, int row)
{
    t.Put(row, A, "│");
    std::vector<std::pair<long, std::string_view>> marks{{K, "├"}, {M, "┼"}};
    for (long c : kMonthRules) marks.push_back({c, "┼"});
    marks.push_back({J, "┤"});
    for (std::size_t i = 0; i < marks.size(); ++i) {
        if (i > 0)
            for (long b = marks[i - 1].first + 2; b < marks[i].first; b += 2) t.Put(row, b, "─");
        t.Put(row, marks[i].first, marks[i].second);
    }
}

void ContractTable(PageRows& t)
{
    t.Rule(10, {{A, "┌"}, {K, "┬"}, {L, "┬"}, {J, "┐"}});
    for (int r = 11; r <= 25; r += 2) t.Marks(r, {A, K, L, J});
    // Rules between items of one energy start at K; those at 16, 22 and 24 separate two energies
    // and cross the whole table.
    for (int r : {12, 14, 18, 20}) {
        t.Put(r, A, "│");
        t.Rule(r, {{K, "├"}, {L, "┼"}, {J, "┤"}});
    }
    for (int r : {16, 22, 24}) t.Rule(r, {{A, "├"}, {K, "┼"}, {L, "┼"}, {J, "┤"}});
    t.Rule(26, {{A, "└"}, {K, "┴"}, {L, "┴"}, {J, "┘"}});
    t.Put(11, 9, "供給会社");
    t.Put(13, 3, "電気");
    t.Put(13, 9, "契約種類");
    t.Put(15, 9, "契約容量");
    t.Put(17, 9, "供給会社");
    t.Put(19, 3, "ガス");
    t.Put(19, 9, "地    区");
    t.Put(21, 9, "契約種類");
    t.Put(23, 4, "油");
    t.Put(23, 9, "油 種 類");
    t.Put(25, 3, "用水");
    t.Put(25, 9, "用水種類");
}

// Item rows of the monthly table: row, item, unit.
struct Item {
    int row;
    const char* item;
    const char* unit;
};
constexpr Item kItems[] = {
    {31, "昼間使用量", "[kW/月]"},     {33, "夜間使用量", "[kW/月]"},     {35, "基本料金", "[円/月]"},
    {37, "昼間電力量料金", "[円/月]"}, {39, "夜間電力量料金", "[円/月]"}, {41, "合計料金", "[円/月]"},
    {43, "使用量", "[m3/月]"},         {45, "定額基本料金", "[円/月]"},   {47, "流量基本料金", "[円/月]"},
    {49, "従量料金", "[円/月]"},       {51, "合計料金", "[円/月]"},       {53, "使用量", "[Ｌ/月]"},
    {55, "単価", "[円/Ｌ]"},           {57, "合計料金", "[円/月]"},       {59, "上水使用量", "[m3/月]"},
    {61, "下水使用量", "[m3/月]"},     {63, "上水基本料金", "[円/月]"},   {65, "下水基本料金", "[円/月]"},
    {67, "上水従量料金", "[円/月]"},   {69, "下水従量料金", "[円/月]"},   {71, "合計料金", "[円/月]"},
};

void MonthlyTable(PageRows& t)
{
    MonthRow(t, 28, "┌", "", "┬", "┐", "─");
    MonthRow(t, 29, "│", "", "│", "│", "");
    const char* months[] = {"１月", "２月", "３月", "４月", "５月", "６月", "７月", "８月", "９月"};
    for (int m = 0; m < 9; ++m) t.Put(29, 40 + 12 * m, months[m]);
    // Two-digit months are two bytes longer, so they start one byte further left than 40 + 12 * m
    // would put them: 147 instead of 148 for October.
    t.Put(29, 147, "１０月");
    t.Put(29, 159, "１１月");
    t.Put(29, 171, "１２月");
    MonthRow(t, 30, "├", "┬", "┼", "┤", "─");
    for (const Item& i : kItems) ItemRow(t, i.row, i.item, i.unit);
    for (int r : {32, 34, 36, 38, 40, 44, 46, 48, 50, 54, 56, 60, 62, 64, 66, 68, 70}) InnerRule(t, r);
    for (int r : {42, 52, 58}) MonthRow(t, r, "├", "┼", "┼", "┤", "─");
    t.Put(36, 3, "電気");
    t.Put(47, 3, "ガス");
    t.Put(55, 4, "油");
    t.Put(65, 3, "用水");
    // The K rule ends here, since the total below has a single label cell from A to M.
    MonthRow(t, 72, "├", "┴", "┼", "┤", "─");
    for (int r = 73; r <= 75; ++r) MonthRow(t, r, "│", "", "│", "│", "");
    t.Put(74, 3, "エネルギー合計料金");
    t.Put(74, 28, "[円/月]");
    MonthRow(t, 76, "└", "", "┴", "┘", "─");
}

std::vector<std::string> MakeTemplate(const PrintChoices& choices, const BukkenHeaderRecord& header, int system)
{
    PageRows t;
    PutPageHeader(t.Rows(), "エネルギーコスト内訳書", header.BukkenName.Text(), choices);
    t.Rule(6, {{1, "┌"}, {27, "┐"}});
    t.Marks(7, {1, 27});
    t.Put(7, 13, "メインシステム");
    t.Rule(8, {{1, "└"}, {27, "┘"}});
    // The tab for the sub system is one character narrower. Each string is 16 bytes, 13 to 28, so
    // its two trailing blanks wipe out the main tab's right border at 27.
    if (system == 2) {
        t.Put(6, 13, "──────┐  ");
        t.Put(7, 13, "サブシステム│  ");
        t.Put(8, 13, "──────┘  ");
    }
    ContractTable(t);
    MonthlyTable(t);
    // Rows() is moved out explicitly; returning it plainly would copy the rows.
    return std::move(t.Rows());
}

void PutMonths(PageRows& t, int row, const std::array<double, 12>& v)
{
    for (int m = 0; m < 12; ++m) t.Put(row, 37 + 12 * m, FormatFixed(v[std::size_t(m)], "##,###,##0"));
}

// For values stored once rather than by month, such as the basic charge: the same figure goes into
// all twelve cells.
void PutSame(PageRows& t, int row, double v)
{
    std::array<double, 12> all;
    all.fill(v);
    PutMonths(t, row, all);
}

bool Chosen(const PrintChoices& choices, int plan)
{
    return choices.Plans[1][std::size_t(plan - 1)] == 1;
}

// Fills the template from one read of the system's data. The cells of an energy the system does
// not use stay blank instead of showing zeros, but the total row is written in any case.
NotedPage MakeSystemPage(const PrintChoices& choices, int plan, int system)
{
    using E = EnergyCostSystemData;
    const BukkenHeaderRecord header = ReportHeader();
    PageRows t;
    t.Rows() = MakeTemplate(choices, header, system);
    t.Put(7, 3, header.PlanName[plan - 1].Text());
    PutIncompleteMark(t, 7, 31, plan);

    const EnergyCostSystemData d = ReadEnergyCostSystem(plan, system);
    if (d.Used(E::kDenki)) {
        t.Put(11, 19, d.DenkiGaisyaName);
        t.Put(13, 19, "業務用電力 " + d.DenkiKeiyakuName);
        t.Put(15, 19, Trim(FormatFixed(d.KeiyakuDenryoku, "###,##0")) + "kW");
    }
    if (d.Used(E::kGas)) {
        t.Put(17, 19, d.GasGaisyaName);
        t.Put(19, 19, Trim(FormatFixed(d.GasChiku, "##0.00000")) + "MJ/h");
        t.Put(21, 19, d.GasKeiyakuName);
    }
    if (d.Used(E::kAbura)) t.Put(23, 19, d.AburaName);
    if (d.Used(E::kMizu)) t.Put(25, 19, d.MizuKihonName);

    // The monthly series lie in table order: 0 to 4 electricity, 5 to 9 gas, 10 and 11 oil, 12 to
    // 16 water. Rows without a series of their own take a single value through PutSame.
    const auto& v = d.Monthly;
    if (d.Used(E::kDenki)) {
        PutMonths(t, 31, v[0]);
        PutMonths(t, 33, v[1]);
        PutSame(t, 35, d.KihonRyoukin);
        PutMonths(t, 37, v[2]);
        PutMonths(t, 39, v[3]);
        PutMonths(t, 41, v[4]);
    }
    if (d.Used(E::kGas))
        for (int k = 0; k < 5; ++k) PutMonths(t, 43 + 2 * k, v[std::size_t(5 + k)]);
    if (d.Used(E::kAbura)) {
        PutMonths(t, 53, v[10]);
        PutSame(t, 55, d.AburaTanka);
        PutMonths(t, 57, v[11]);
    }
    if (d.Used(E::kMizu)) {
        PutMonths(t, 59, v[12]);
        PutMonths(t, 61, v[13]);
        PutSame(t, 63, d.MizuKihonRyoukin[0]);
        PutSame(t, 65, d.MizuKihonRyoukin[1]);
        PutMonths(t, 67, v[14]);
        PutMonths(t, 69, v[15]);
        PutMonths(t, 71, v[16]);
    }
    PutMonths(t, 74, d.Total);
    // What the plan leaves out where it is marked, then its running cost's limits.
    NoteItems note = IncompleteNoteItems({plan}, false);
    for (auto& item : RunningCostNoteItemsOfSystem(plan, system)) note.push_back(std::move(item));
    NoteItems rest = PutRunningCostNote(t, 77, 79, std::move(note));
    return {std::move(t.Rows()), std::move(rest),
            Trim(header.PlanName[plan - 1].Text()) + (system == 2 ? "  サブシステム" : "  メインシステム")};
}

}  // namespace

std::vector<std::string> clsPrintEnergyCost::SystemPage(const PrintChoices& choices, int plan, int system)
{
    return MakeSystemPage(choices, plan, system).Rows;
}

std::vector<std::vector<std::string>> clsPrintEnergyCost::SystemPages(const PrintChoices& choices, int plan, int system)
{
    return NotedPages("エネルギーコスト内訳書", choices, MakeSystemPage(choices, plan, system));
}

std::vector<int> clsPrintEnergyCost::DefinedSystems(int plan)
{
    return EnergyCostDefinedSystems(plan);
}

int clsPrintEnergyCost::GetPageList(const PrintChoices& choices)
{
    std::vector<modPrinter::PageListEntry>& list = modPrinter::PageList();
    // The list is the engine's own and may still hold another page kind's entries.
    list.clear();
    for (int n = 1; n <= 3; ++n)
        if (Chosen(choices, n) && ExistsPlan(n)) list.push_back({ResultPlanText(n), n});
    return 0;
}

void clsPrintEnergyCost::PrintPages(const PrintChoices& choices, long pageCode)
{
    for (int n = 1; n <= 3; ++n) {
        // A page code picks its plan without looking at the choices or the files again; only -1
        // tests both. A plan with no defined system prints nothing.
        const bool chosen = pageCode == n || (pageCode == -1 && Chosen(choices, n) && ExistsPlan(n));
        if (!chosen) continue;
        for (int s : DefinedSystems(n)) PrintPageTemplates(SystemPages(choices, n, s), choices);
    }
}
