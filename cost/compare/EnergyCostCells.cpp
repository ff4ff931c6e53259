#include "cost/compare/EnergyCostCells.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "core/TariffRecordIndex.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/ProjectFile.h"
#include "core/records/CostResultRecords.h"
#include "cost/initial/WholeInputs.h"

#include <filesystem>

namespace {

constexpr const char* kQuantity = "##,###,###";
constexpr const char* kCharge = "#,###,###,###";
const std::string kBlank22(22, ' ');

// The rows whose long texts start with 22 blanks in the quantity columns.
constexpr int kTextRows[] = {1, 2, 8, 9, 14};

// Running totals of the rows 3 to 17 (quantity, charge) and of row 18.
struct Totals {
    double row[18][2] = {};
    double grand = 0;
};

}  // namespace

EnergyCostTable EnergyCostCells(int plan)
{
    namespace C = CostResultRecords;
    EnergyCostTable t;
    for (int row : kTextRows)
        for (int col : {1, 3, 5})
            if (!(col == 3 && row <= 2)) t.At(row, col) = kBlank22;

    const std::string work = App().WorkDir;
    // A result not whole is named, never shown as blanks and zeros; missing
    // before the running cost has made it, the plan shows blank columns.
    RequireWholeInput(WholeInput::Energy, plan);
    std::error_code ignored;
    if (!std::filesystem::exists(work + GetPlanFileName("ENERGY.WK", plan), ignored)) return t;
    RequireWholeInput(WholeInput::CostJyoP, plan);
    RequireWholeInput(WholeInput::CostJyo, 0);
    RequireWholeInput(WholeInput::EnergyRy, 0);

    CostJyoukenRecord jyouken;
    CostJyoukenPlanRecord jyoukenPlan;
    {
        WorkFileHandle f(work + "COSTJYO.WK$", true);
        GetCostJyoRec(f, 1, jyouken);
    }
    {
        WorkFileHandle f(work + GetPlanFileName("COSTJYOP.WK", plan), true);
        GetCostJyoPRec(f, 1, jyoukenPlan);
    }
    WorkFileHandle energy(work + GetPlanFileName("ENERGY.WK", plan), true);
    WorkFileHandle energyRyo(work + "ENERGYRY.WK$", true);

    Totals sum;
    // Shows a value in its cell and counts it in the row's running total.
    auto show = [&](int row, int col, int side, double value, const char* format) {
        t.At(row, col) = FormatNumber(value, format);
        sum.row[row - 1][side] += value;
    };
    for (int n = 0; n < 2; ++n) {
        EnergyNenkanRecord y;
        GetEnergyNenkanRec(energy, C::EnergyNenkan(n), y);
        const int q = 2 * n + 1, c = 2 * n + 2;
        if (n == 0) {
            const DenkiKeiyakuRecord contract = DenkiKeiyakuByIndex(energyRyo, jyoukenPlan.DenkiKeiyakuIndex.Value());
            t.At(1, q) = "業務用電力 " + contract.DenkiKeiyakuName.Text() + std::string(30, ' ');
            t.At(2, q) = LeftB(NumberText(y.KeiyakuDenryoku.Value()) + " kW" + kBlank22, 22) + std::string(30, ' ');
        }
        for (int k = 0; k < 2; ++k) {
            show(3 + k, q, 0, y.DenkiShiyouryouKikan1[k].Value(), kQuantity);
            show(3 + k, c, 1, y.DenkiRyoukinKikan1[k].Value(), kCharge);
            show(5 + k, q, 0, y.DenkiShiyouryouKikan2[k].Value(), kQuantity);
            show(5 + k, c, 1, y.DenkiRyoukinKikan2[k].Value(), kCharge);
        }
        show(7, q, 0, y.DenkiShiyouryouGoukei.Value(), kQuantity);
        show(7, c, 1, y.DenkiRyoukinGoukei.Value(), kCharge);

        // A section shows when the system used the energy, or when it is
        // priced for the system and charged: a base charge without use is in
        // the system's total, so it has its row and the column adds up.
        auto charged = [&](int energy, double charge) {
            return jyoukenPlan.EnergyFLG[n][energy].Value() != 0 && charge != 0;
        };
        if (y.GasShiyouryou[0].Value() > 0 || y.GasShiyouryou[1].Value() > 0 || charged(1, y.GasRyoukinGoukei.Value())) {
            const GasKeiyakuRecord kind =
                GasKeiyakuByIndex(energyRyo, jyoukenPlan.Keiyaku[n].GasKeiyakuIndex.Value());
            t.At(8, q) = kind.GasKeiyakuName.Text();
            t.At(9, q) = LeftB(NumberText(y.GasSaidaiRyuuryou.Value()) + " m3/h" + kBlank22, 22);
            for (int k = 0; k < 2; ++k) {
                show(10 + k, q, 0, y.GasShiyouryou[k].Value(), kQuantity);
                show(10 + k, c, 1, y.GasRyoukin[k].Value(), kCharge);
            }
            show(12, q, 0, y.GasShiyouryouGoukei.Value(), kQuantity);
            show(12, c, 1, y.GasRyoukinGoukei.Value(), kCharge);
        }
        if (y.AburaShiyouryou.Value() > 0 || charged(2, y.AburaRyoukin.Value())) {
            show(13, q, 0, y.AburaShiyouryou.Value(), kQuantity);
            show(13, c, 1, y.AburaRyoukin.Value(), kCharge);
        }
        if (y.MizuShiyouryou[0].Value() > 0 || y.MizuShiyouryou[1].Value() > 0 ||
            charged(3, y.MizuRyoukinGoukei.Value())) {
            const MizuKihonRecord base = MizuKihonByIndex(energyRyo, jyouken.MizuKihonIndex.Value());
            t.At(14, q) = base.KihonRyoukinName.Text();
            for (int k = 0; k < 2; ++k) {
                show(15 + k, q, 0, y.MizuShiyouryou[k].Value(), kQuantity);
                show(15 + k, c, 1, y.MizuRyoukin[k].Value(), kCharge);
            }
            show(17, c, 1, y.MizuRyoukinGoukei.Value(), kCharge);
        }
        const double year = y.NenkanRyoukinGoukei.Value();
        t.At(18, c) = RightB(kBlank22 + FormatNumber(year, "###,###,###,###"), 22);
        sum.grand += year;
    }

    for (int row = 3; row <= 16; ++row) {
        if (row == 8 || row == 9 || row == 14) continue;
        t.At(row, 5) = FormatNumber(sum.row[row - 1][0], kCharge);
        t.At(row, 6) = FormatNumber(sum.row[row - 1][1], kCharge);
    }
    t.At(17, 6) = FormatNumber(sum.row[16][1], kCharge);
    t.At(18, 6) = RightB(kBlank22 + FormatNumber(sum.grand, "###,###,###,###"), 22);
    return t;
}
