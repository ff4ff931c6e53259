/*
 * Builds the monthly table in two passes: the suppliers' seasons are read first, then each month's
 * energy record is spread over the rows. The season flags decide which of two neighbouring rows
 * takes a month's electricity or gas, and the other row stays blank. The flags are filled before
 * the system and the file are checked, so a table returned early still carries them.
 */
#include "cost/compare/MonthlyEnergyCells.h"

#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/ProjectFile.h"
#include "core/TariffPeriods.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/records/CostResultRecords.h"
#include "cost/initial/WholeInputs.h"

#include <filesystem>

namespace {

// Shared by electricity and gas; the caller passes the function that gives a period number for
// each month. Periods 0,0,1 for January to March, for example, give the flags "11 ".
template <class Supplier>
SeasonFlags SummerFlags(const Supplier& supplier, std::array<int, 12> (*periods)(const Supplier&))
{
    SeasonFlags result;
    try {
        const std::array<int, 12> p = periods(supplier);
        for (int m = 0; m < 12; ++m) result.flags += p[std::size_t(m)] == 0 ? '1' : ' ';
    } catch (const VrkError& e) {
        // All twelve flags are still filled, because MonthlyEnergyCells indexes them by month
        // without checking the length.
        result.flags = std::string(12, '1');
        result.error = e.what();
    }
    return result;
}

// An operating-hours field as stored, or nothing when its value is 0.
template <class F>
std::string Hours(const F& field)
{
    return field.Value() != 0 ? field.Text() : std::string();
}

}  // namespace

SeasonFlags DenkiSummerFlags(const DenkiGaisyaRecord& supplier)
{
    return SummerFlags<DenkiGaisyaRecord>(supplier, &DenkiSeasons);
}

SeasonFlags GasSummerFlags(const GasGaisyaRecord& supplier)
{
    return SummerFlags<GasGaisyaRecord>(supplier, &GasPeriods);
}

MonthlyEnergyTable MonthlyEnergyCells(int plan, int system)
{
    namespace C = CostResultRecords;
    MonthlyEnergyTable t;
    const std::string work = App().WorkDir;
    // The tariff copy's seasons, never read as blanks.
    RequireWholeInput(WholeInput::EnergyRy, 0);
    {
        // The inner block ends this handle's life before the ENERGY file is opened.
        WorkFileHandle f(work + "ENERGYRY.WK$", true);
        DenkiGaisyaRecord denki;
        GasGaisyaRecord gas;
        GetEnergyRyoRec1(f, EnergyRyoRecords::DenkiGaisya, denki);
        GetEnergyRyoRec3(f, EnergyRyoRecords::GasGaisya, gas);
        t.denki = DenkiSummerFlags(denki);
        t.gas = GasSummerFlags(gas);
    }
    std::error_code ignored;
    const std::string path = work + GetPlanFileName("ENERGY.WK", plan);
    if (system < 0 || system > 1) return t;
    // Months of a result not whole would show as blanks and zeros.
    RequireWholeInput(WholeInput::Energy, plan);
    // The error_code form of exists does not throw; a path that cannot be examined counts as
    // missing.
    if (!std::filesystem::exists(path, ignored)) return t;

    WorkFileHandle energy(path, true);
    constexpr const char* kFormat = "#,###";
    for (int m = 0; m < 12; ++m) {
        EnergyTukiRecord r;
        GetEnergyTukiRec(energy, C::EnergyTuki(system, m), r);
        const int col = m + 1;
        // The offset is 0 for summer and 1 for the other seasons, added to the summer row. A
        // January outside the electricity summer thus goes to rows 4, 8 and 11, while gas, judged
        // by its own flags, goes to row 13 or 14.
        const int s = t.denki.flags[std::size_t(m)] == '1' ? 0 : 1;
        const int g = t.gas.flags[std::size_t(m)] == '1' ? 0 : 1;
        // Daytime rows 1 and 2, night-time rows 5 and 6: cooling, then heating.
        t.At(1, col) = Hours(r.UntenJikan[kUntenReibou][kUntenHiruma]);
        t.At(2, col) = Hours(r.UntenJikan[kUntenDanbou][kUntenHiruma]);
        t.At(3 + s, col) = FormatNumber(r.DenkiShiyouryou[0].Value(), kFormat);
        t.At(5, col) = Hours(r.UntenJikan[kUntenReibou][kUntenYakan]);
        t.At(6, col) = Hours(r.UntenJikan[kUntenDanbou][kUntenYakan]);
        t.At(7 + s, col) = FormatNumber(r.DenkiShiyouryou[1].Value(), kFormat);
        t.At(9, col) = Hours(r.NijigawaUntenJikan);
        t.At(10 + s, col) = FormatNumber(r.DenkiShiyouryou[2].Value(), kFormat);
        t.At(12, col) = FormatNumber(r.DenkiShiyouryouGoukei.Value(), kFormat);
        t.At(13 + g, col) = FormatNumber(r.GasShiyouryou.Value(), kFormat);
        t.At(15, col) = FormatNumber(r.AburaShiyouryou.Value(), kFormat);
        t.At(16, col) = FormatNumber(r.MizuShiyouryou[0].Value(), kFormat);
        t.At(17, col) = FormatNumber(r.MizuShiyouryou[1].Value(), kFormat);
    }
    return t;
}
