/*
 * Writes one block of 33 rows for each defined system of the chosen plans: contracts at the top,
 * then twelve monthly columns of use and charges, and the monthly totals at the bottom. Blocks
 * keeps the running row, so the blocks stack downwards in the order System is called. Labels and
 * figures are placed by offsets from the same row, and those offsets have to agree. An energy the
 * system does not use keeps its labels but gets no figures.
 */
#include "reports/text/clsTextOutEnergyCost.h"

#include "base/ByteLength.h"
#include "core/UnchargedModeLoads.h"
#include "core/modPrinter.h"
#include "cost/initial/IncompletePlans.h"
#include "reports/data/EnergyCostData.h"

#include <array>

namespace {

// The rows of a block below its plan row, by offset from the block's start:
// energy kind, item, unit.
struct LabelRow {
    // The plan row is at offset 1. The month headings at 11 and the total at 33 are not in the
    // table; Title writes them itself.
    long offset;
    const char* kind;
    const char* item;
    const char* unit;
};
constexpr LabelRow kLabels[] = {
    {2, "電気", "供給会社", ""},         {3, "", "契約種類", ""},           {4, "", "契約容量", ""},
    {5, "ガス", "供給会社", ""},         {6, "", "地    区", ""},           {7, "", "契約種類", ""},
    {8, "油", "油 種 類", ""},           {9, "用水", "用水種類", ""},       {12, "電気", "昼間使用量", "[kW/月]"},
    {13, "", "夜間使用量", "[kW/月]"},   {14, "", "基本料金", "[円/月]"},   {15, "", "昼間電力量料金", "[円/月]"},
    {16, "", "夜間電力量料金", "[円/月]"}, {17, "", "合計料金", "[円/月]"}, {18, "ガス", "使用量", "[m3/月]"},
    {19, "", "定額基本料金", "[円/月]"}, {20, "", "流量基本料金", "[円/月]"}, {21, "", "従量料金", "[円/月]"},
    {22, "", "合計料金", "[円/月]"},     {23, "油", "使用量", "[Ｌ/月]"},   {24, "", "単価", "[円/Ｌ]"},
    {25, "", "合計料金", "[円/月]"},     {26, "用水", "上水使用量", "[m3/月]"}, {27, "", "下水使用量", "[m3/月]"},
    {28, "", "上水基本料金", "[円/月]"}, {29, "", "下水基本料金", "[円/月]"}, {30, "", "上水従量料金", "[円/月]"},
    {31, "", "下水従量料金", "[円/月]"}, {32, "", "合計料金", "[円/月]"},
};

class Blocks {
public:
    Blocks(clsTextOutObject& g, const PrintChoices& choices) : g_(g), choices_(choices) {}

    void System(int plan, int system)
    {
        using E = EnergyCostSystemData;
        // Title has to come first: it writes the units into column 3, and those for offsets 2 to 9
        // are empty and would wipe the contract data put there below. It also settles row_, which
        // the first call moves from 1 to 2.
        Title(plan, system);
        const long t = row_;
        const EnergyCostSystemData d = ReadEnergyCostSystem(plan, system);
        if (d.Used(E::kDenki)) {
            g_.SetCell(t + 2, 3, d.DenkiGaisyaName);
            g_.SetCell(t + 3, 3, "業務用電力 " + d.DenkiKeiyakuName);
            g_.SetCell(t + 4, 3, Trim(FormatFixed(d.KeiyakuDenryoku, "###,##0")));
            g_.SetCell(t + 4, 4, "kW");
        }
        if (d.Used(E::kGas)) {
            g_.SetCell(t + 5, 3, d.GasGaisyaName);
            g_.SetCell(t + 6, 3, Trim(FormatFixed(d.GasChiku, "###,##0")));
            g_.SetCell(t + 6, 4, "MJ/h");
            g_.SetCell(t + 7, 3, d.GasKeiyakuName);
        }
        if (d.Used(E::kAbura)) g_.SetCell(t + 8, 3, d.AburaName);
        if (d.Used(E::kMizu)) g_.SetCell(t + 9, 3, d.MizuKihonName);

        const auto& v = d.Monthly;
        if (d.Used(E::kDenki)) {
            Months(t + 12, v[0]);
            Months(t + 13, v[1]);
            Same(t + 14, d.KihonRyoukin);
            // Monthly has no series for the basic charge at offset 14, so the distance between
            // index and offset grows by one here: index 1 goes to offset 13, but index 2 goes to
            // 15.
            for (std::size_t k = 2; k <= 4; ++k) Months(t + 13 + long(k), v[k]);
        }
        if (d.Used(E::kGas))
            for (std::size_t k = 5; k <= 9; ++k) Months(t + 13 + long(k), v[k]);
        if (d.Used(E::kAbura)) {
            Months(t + 23, v[10]);
            Same(t + 24, d.AburaTanka);
            Months(t + 25, v[11]);
        }
        if (d.Used(E::kMizu)) {
            Months(t + 26, v[12]);
            Months(t + 27, v[13]);
            Same(t + 28, d.MizuKihonRyoukin[0]);
            Same(t + 29, d.MizuKihonRyoukin[1]);
            // The two basic charges at offsets 28 and 29 are not in Monthly either, so indexes 14
            // to 16 land on offsets 30 to 32.
            for (std::size_t k = 14; k <= 16; ++k) Months(t + 16 + long(k), v[k]);
        }
        Months(t + 33, d.Total);
        // What the day's mode left of the system's loads uncharged.
        // What the plan leaves out where it is marked, then what the day's
        // mode left of the system's loads uncharged.
        std::vector<std::string> note = IncompleteNote({plan}, false);
        for (std::string& row : RunningCostNoteOfSystem(plan, system)) note.push_back(std::move(row));
        // With no note row_ becomes t + 33, the total row, and the next plan row follows directly.
        // Two note lines go to t + 35 and t + 36, and row_ ends on the second of them.
        row_ = PutNoteRows(g_, t + 34, note) - 1;
    }

private:
    void Title(int plan, int system)
    {
        // Report title, date and project header are dealt with once, at the first block; with no
        // block to write, the grid stays empty.
        if (!titled_) {
            g_.SetCell(row_, 1, "エネルギーコスト内訳書");
            ++row_;
            g_.SetCell(2, 1, ReportDateText(choices_));
            titled_ = true;
            header_ = ReportHeader();
        }
        const long t = row_;
        g_.SetCell(t + 1, 1, ExportPlanName(header_.PlanName[plan - 1].Text(), plan));
        g_.SetCell(t + 1, 2, std::string(system == 1 ? "メイン" : "サブ") + "システム");
        for (const LabelRow& l : kLabels) {
            g_.SetCell(t + l.offset, 1, l.kind);
            g_.SetCell(t + l.offset, 2, l.item);
            g_.SetCell(t + l.offset, 3, l.unit);
        }
        g_.SetCell(t + 11, 3, "単位");
        for (long m = 1; m <= 12; ++m) g_.SetCell(t + 11, m + 3, std::to_string(m) + "月");
        g_.SetCell(t + 33, 1, "月別エネルギー合計料金");
        g_.SetCell(t + 33, 3, "[円/月]");
    }

    void Months(long row, const std::array<double, 12>& v)
    {
        // Column 3 holds the unit, so January goes to column 4 and December to column 15, the last
        // of the grid.
        for (long m = 0; m < 12; ++m) g_.SetCell(row, m + 4, FormatFixed(v[std::size_t(m)], "##,###,##0"));
    }

    void Same(long row, double value)
    {
        // A charge that does not vary by month is repeated in all twelve columns.
        std::array<double, 12> all;
        all.fill(value);
        Months(row, all);
    }

    clsTextOutObject& g_;
    const PrintChoices& choices_;
    BukkenHeaderRecord header_;
    long row_ = 1;
    bool titled_ = false;
};

}  // namespace

clsTextOutEnergyCost::clsTextOutEnergyCost() : ReportTextOut("エネルギーコスト内訳書", "エネルギーコスト内訳書", 1, 15) {}

void clsTextOutEnergyCost::SetData(const PrintChoices& choices)
{
    Blocks blocks(grid_, choices);
    for (int p = 1; p <= 3; ++p) {
        // Plans are counted from 1 and the choices from 0; a value other than 1 leaves the plan
        // out.
        if (choices.Plans[1][std::size_t(p - 1)] != 1) continue;
        for (int s : EnergyCostDefinedSystems(p)) blocks.System(p, s);
    }
}
