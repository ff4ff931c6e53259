/*
 * Fills a fixed table of three blocks, main, sub and their sum, with a usage and a charge column
 * per plan. SetTitle writes the headings for all three plans, and SetPlanData then fills the
 * columns of those that exist. The sum block is added up here from the two systems, while the
 * totals closing the blocks are stored values from the plan's result files. Charges are divided by
 * 1000 to suit the unit in the heading.
 */
#include "reports/text/clsTextOutEnergyCostTotal.h"

#include "base/ByteLength.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/UnchargedModeLoads.h"
#include "core/modPrinter.h"
#include "reports/data/EnergyCostData.h"

#include <array>

namespace {

// The label rows of a block, by offset: energy kind, row label, unit.
struct LabelRow {
    const char* kind;
    const char* label;
    const char* unit;
};
constexpr LabelRow kLabels[12] = {
    {"電  気", "夏季業務用", "kWh"},
    {"", "夏季夜間電力", "kWh"},
    {"", "その他季業務用", "kWh"},
    {"", "その他季夜間電力", "kWh"},
    {"", "小計", ""},
    {"ガ  ス", "夏  季", "m3"},
    {"", "冬  季", "m3"},
    {"", "小計", ""},
    {"油", "小計", "L"},
    {"水", "上  水", "m3"},
    {"", "下  水", "m3"},
    {"", "小計", ""},
};
// The subtotal rows show no quantity.
constexpr bool kNoUsage[12] = {false, false, false, false, true, false, false, true, false, false, false, true};

void SetTitle(clsTextOutObject& g, const PrintChoices& choices, const BukkenHeaderRecord& header)
{
    g.SetCell(1, 1, "エネルギーコスト合計表");
    g.SetCell(1, 5, "物件名称");
    g.SetCell(1, 6, RTrim(header.BukkenName.Text()));
    g.SetCell(2, 1, ReportDateText(choices));
    g.SetCell(2, 10, "単位 [千円/年]");
    g.SetCell(3, 1, "プラン");
    g.SetCell(4, 2, "種類");
    g.SetCell(4, 4, "単位");
    for (long p = 1; p <= 3; ++p) {
        // Plan 1 has columns 5 and 6, plan 2 has 7 and 8, and plan 3 has 9 and 10, the last of the
        // grid.
        g.SetCell(3, 2 * p + 3, ExportPlanName(Trim(header.PlanName[p - 1].Text()), p));
        g.SetCell(4, 2 * p + 3, "使用量");
        g.SetCell(4, 2 * p + 4, "料金");
    }
    const char* blocks[3] = {"メイン", "サ  ブ", "合  計"};
    const char* totals[3] = {"メイン計", "サブ計", "計"};
    for (long k = 0; k < 3; ++k) {
        // Twelve slots and a total make 13 rows, so the blocks start at rows 5, 18 and 31 and
        // their totals stand in 17, 30 and 43. SetPlanData counts the same way and has to change
        // with this.
        const long r = 5 + 13 * k;
        g.SetCell(r, 1, blocks[k]);
        for (long i = 0; i < 12; ++i) {
            g.SetCell(r + i, 2, kLabels[i].kind);
            g.SetCell(r + i, 3, kLabels[i].label);
            g.SetCell(r + i, 4, kLabels[i].unit);
        }
        g.SetCell(r + 12, 3, totals[k]);
    }
}

void SetPlanData(clsTextOutObject& g, int p)
{
    const long usageCol = 2 * p + 3, chargeCol = 2 * p + 4;
    auto putBlock = [&](long r, const std::array<std::array<double, 2>, 12>& v) {
        for (long i = 0; i < 12; ++i) {
            const auto& slot = v[std::size_t(i)];
            if (!kNoUsage[i]) g.SetCell(r + i, usageCol, FormatFixed(slot[0], "##,###,###"));
            g.SetCell(r + i, chargeCol, FormatFixed(slot[1] / 1000, "#,###,###,###"));
        }
    };
    // Starts at zero because both systems are added into it.
    std::array<std::array<double, 2>, 12> sum{};
    {
        WorkFileHandle energy(PlanResultFile("ENERGY.WK", p), true, EnergyNenkanRecord::Length);
        for (int k = 0; k < 2; ++k) {
            EnergyNenkanRecord r;
            GetEnergyNenkanRec(energy, CostResultRecords::EnergyNenkan(k), r);
            // Zeroed anew for each system, so that no slot of the main system can carry over into
            // the sub block.
            std::array<std::array<double, 2>, 12> v{};
            SlotValues(r, v);
            for (std::size_t i = 0; i < 12; ++i)
                for (std::size_t j = 0; j < 2; ++j) sum[i][j] += v[i][j];
            const long start = 5 + 13 * k;
            putBlock(start, v);
            g.SetCell(start + 12, chargeCol, FormatFixed(r.NenkanRyoukinGoukei.Value() / 1000, "#,###,###,###"));
        }
    }
    // Row 31 is the third block, 5 + 13 * 2; it can be written once both systems are in the sum.
    putBlock(31, sum);
    // The plan's annual energy cost, not the sum of the two systems' totals.
    SougouPRecord s;
    {
        WorkFileHandle sougou(PlanResultFile("SOUGOUP.WK", p), true, SougouPRecord::Length);
        GetSougouPRec(sougou, 1, s);
    }
    g.SetCell(43, chargeCol, FormatFixed(s.EnergyHi.Value() / 1000, "#,###,###,##0"));
}

}  // namespace

clsTextOutEnergyCostTotal::clsTextOutEnergyCostTotal()
    : ReportTextOut("エネルギーコスト合計表", "エネルギーコスト合計表", 1, 10)
{
}

void clsTextOutEnergyCostTotal::SetData(const PrintChoices& choices)
{
    SetTitle(grid_, choices, ReportHeader());
    std::vector<int> plans;
    for (int p = 1; p <= 3; ++p)
        if (ExistsPlan(p)) {
            SetPlanData(grid_, p);
            plans.push_back(p);
        }
    // Row 44 stays blank below the last total in row 43, so a note begins in row 45. It covers the
    // plans that were filled in.
    PutNoteRows(grid_, 44, PlanTotalsNoteRows(plans, true, true));
}
