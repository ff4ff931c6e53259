/*
 * Puts the annual energy quantities and charges of three plans side by side, in one block each for
 * the main system, the sub system and their sum. Frames draws the empty table, then SetPlanData
 * fills the columns of each existing plan from its ENERGY and SOUGOUP files. The blocks share one
 * inner layout, so a row is addressed as the block's base row plus an offset. Those offsets appear
 * both in Block and in kRows and have to agree. The note follows below the table and may run on to
 * further pages.
 */
#include "reports/pages/clsPrintEnergyCostTotal.h"

#include "base/ByteLength.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/modPrinter.h"
#include "core/records/CostResultRecords.h"
#include "reports/engine/modPrinter.h"
#include "reports/data/EnergyCostData.h"
#include "reports/pages/PlanPages.h"

#include <array>

namespace {

// Column stops of the table.
constexpr long A = 1, B = 25, C = 39, D = 59, E = 79, F = 99, G = 119, H = 139, I = 159, J = 179;
// Base rows of the main, sub and total blocks.
constexpr int kBlocks[3] = {11, 29, 47};

// B to J are the inner and right-hand rules: each plan takes 40 bytes, its quantity after D, F or
// H and its charge after E, G or I.
void Line(PageRows& t, int row)
{
    t.Marks(row, {A, B, C, D, E, F, G, H, I, J});
}

void EnergyRule(PageRows& t, int row)
{
    // Only the outer border is drawn left of B, so the system's name keeps one open cell down the
    // whole block.
    t.Put(row, A, "│");
    t.Rule(row, {{B, "├"}, {C, "┼"}, {D, "┼"}, {E, "┼"}, {F, "┼"}, {G, "┼"}, {H, "┼"}, {I, "┼"}, {J, "┤"}});
}

// A block takes 17 rows: values at offsets 0 to 14 with rules at 5, 9 and 11, a closing rule at 15
// and the total at 16. The main block fills 11 to 27, and the rule on 28 leads to the next base
// row, 29.
void Block(PageRows& t, int block)
{
    const int r = kBlocks[block];
    for (int i : {0, 1, 2, 3, 4, 6, 7, 8, 10, 12, 13, 14}) Line(t, r + i);
    for (int i : {5, 9, 11}) EnergyRule(t, r + i);
    t.Put(r, 41, "夏季業務用");
    t.Put(r + 1, 41, "夏季夜間電力");
    t.Put(r + 2, 30, "電");
    t.Put(r + 2, 34, "気");
    t.Put(r + 2, 41, "その他季業務用");
    t.Put(r + 3, 41, "その他季夜間電力");
    t.Put(r + 6, 41, "夏  季");
    t.Put(r + 7, 30, "ガ");
    t.Put(r + 7, 34, "ス");
    t.Put(r + 7, 41, "冬  季");
    t.Put(r + 10, 32, "油");
    t.Put(r + 12, 41, "上  水");
    t.Put(r + 13, 32, "水");
    t.Put(r + 13, 41, "下  水");
    for (int i : {4, 8, 10, 14}) t.Put(r + i, 48, "小計");
    if (block == 0) {
        t.Put(r + 8, 9, "メ");
        t.Put(r + 8, 13, "イ");
        t.Put(r + 8, 17, "ン");
    } else {
        t.Put(r + 8, 9, block == 1 ? "サ" : "合");
        t.Put(r + 8, 17, block == 1 ? "ブ" : "計");
    }
    t.Put(r + 15, A, "│");
    t.Rule(r + 15, {{B, "├"}, {C, "┴"}, {D, "┼"}, {E, "┴"}, {F, "┼"}, {G, "┴"}, {H, "┼"}, {I, "┴"}, {J, "┤"}});
    t.Marks(r + 16, {A, B, D, F, H, J});
    const char* total[] = {"メイン計", "サブ計", "計"};
    // The labels are 8, 6 and 2 bytes long; these starts centre all three on the same point.
    const long at[] = {39, 40, 42};
    t.Put(r + 16, at[block], total[block]);
}

void Frames(PageRows& t)
{
    t.Put(5, 166, "単位 [千円/年]");
    t.Rule(6, {{A, "┌"}, {D, "┬"}, {F, "┬"}, {H, "┬"}, {J, "┐"}});
    t.Marks(7, {A, D, F, H, J});
    t.Put(7, 28, "プラン");
    t.Rule(8, {{A, "├"}, {B, "┬"}, {D, "┼"}, {E, "┬"}, {F, "┼"}, {G, "┬"}, {H, "┼"}, {I, "┬"}, {J, "┤"}});
    t.Marks(9, {A, B, D, E, F, G, H, I, J});
    t.Put(9, 41, "種類");
    for (long p : {67L, 107L, 147L}) t.Put(9, p, "使用量");
    for (long p : {88L, 128L, 168L}) t.Put(9, p, "料金");
    t.Put(10, A, "│");
    t.Rule(10, {{B, "├"}, {C, "┬"}, {D, "┼"}, {E, "┼"}, {F, "┼"}, {G, "┼"}, {H, "┼"}, {I, "┼"}, {J, "┤"}});
    for (int b = 0; b < 3; ++b) Block(t, b);
    for (int r : {28, 46})
        t.Rule(r, {{A, "├"}, {B, "┼"}, {C, "┬"}, {D, "┼"}, {E, "┬"}, {F, "┼"}, {G, "┬"}, {H, "┼"}, {I, "┬"}, {J, "┤"}});
    t.Rule(64, {{A, "└"}, {B, "┴"}, {D, "┴"}, {F, "┴"}, {H, "┴"}, {J, "┘"}});
}

// A value row of a block: its offset from the block's base row, the
// accumulator slot and the unit of a quantity (none: charge only).
struct ValueRow {
    // The rows without a unit are the subtotals, where quantities of different kinds are not shown
    // as one figure.
    int offset;
    int slot;
    const char* unit;
};
constexpr ValueRow kRows[] = {{0, 0, "kWh"}, {1, 1, "kWh"}, {2, 2, "kWh"}, {3, 3, "kWh"}, {4, 4, nullptr},
                              {6, 5, "m3"},  {7, 6, "m3"},  {8, 7, nullptr}, {10, 8, "L"},  {12, 9, "m3"},
                              {13, 10, "m3"}, {14, 11, nullptr}};

void PutBlock(PageRows& t, int block, long p, const std::array<std::array<double, 2>, 12>& v)
{
    for (const ValueRow& row : kRows) {
        const int r = kBlocks[block] + row.offset;
        if (row.unit) t.Put(r, p + 1, FormatFixed(v[std::size_t(row.slot)][0], "##,###,###") + row.unit);
        // The page is in thousand yen, so 2,500,000 yen prints as 2,500; quantities keep their own
        // unit.
        t.Put(r, p + 20, FormatFixed(v[std::size_t(row.slot)][1] / 1000, "#,###,###,###"));
    }
}

void SetPlanData(PageRows& t, int n)
{
    // First text column of the plan: 61, 101 and 141 for plans 1 to 3, two bytes after the rules
    // D, F and H. The charge starts 20 bytes further on.
    const long p = 40 * n + 21;
    std::array<std::array<double, 2>, 12> sum{};
    {
        WorkFileHandle energy(PlanResultFile("ENERGY.WK", n), true, EnergyNenkanRecord::Length);
        for (int g = 0; g < 2; ++g) {
            EnergyNenkanRecord r;
            GetEnergyNenkanRec(energy, CostResultRecords::EnergyNenkan(g), r);
            std::array<std::array<double, 2>, 12> v{};
            SlotValues(r, v);
            PutBlock(t, g, p, v);
            // Each slot is added up on its own, subtotals included, so the third block's subtotals
            // are sums of the stored subtotals.
            for (std::size_t s = 0; s < v.size(); ++s) {
                sum[s][0] += v[s][0];
                sum[s][1] += v[s][1];
            }
            // The system total is the stored one and is not accumulated.
            t.Put(kBlocks[g] + 16, p + 20, FormatFixed(r.NenkanRyoukinGoukei.Value() / 1000, "#,###,###,###"));
        }
    }
    PutBlock(t, 2, p, sum);
    SougouPRecord s;
    {
        WorkFileHandle sougou(PlanResultFile("SOUGOUP.WK", n), true, SougouPRecord::Length);
        GetSougouPRec(sougou, 1, s);
    }
    // Row 63 is the third block's total row, 47 + 16. Its figure is the stored annual energy cost,
    // not the sum of the rows above it.
    t.Put(63, p + 20, FormatFixed(s.EnergyHi.Value() / 1000, "#,###,###,##0"));
}

NotedPage MakePage(const PrintChoices& choices)
{
    PageRows t;
    const BukkenHeaderRecord header = ReportHeader();
    PutPageHeader(t.Rows(), "エネルギーコスト合計表", header.BukkenName.Text(), choices);
    Frames(t);
    PutPlanNames(t, 7, 76, 40, header);
    for (int n = 1; n <= 3; ++n)
        if (ExistsPlan(n)) SetPlanData(t, n);
    NoteItems rest = PutRunningCostNote(t, 66, 78);
    return {std::move(t.Rows()), std::move(rest), {}};
}

}  // namespace

std::vector<std::string> clsPrintEnergyCostTotal::Template(const PrintChoices& choices)
{
    return MakePage(choices).Rows;
}

std::vector<std::vector<std::string>> clsPrintEnergyCostTotal::Pages(const PrintChoices& choices)
{
    return NotedPages("エネルギーコスト合計表", choices, MakePage(choices));
}

void clsPrintEnergyCostTotal::PrintPages(const PrintChoices& choices, long)
{
    PrintPageTemplates(Pages(choices), choices);
}
