#pragma once
// What the project's choices name in its tariff copy: the electricity
// supplier and each plan's contract, the gas supplier and the contract
// kind of each system on gas with its bands in every period the
// supplier's months fall in, the oil and the water base charge chosen and
// the water's volume bands. A copy from the master writes each of them
// whole, and the tariff dialog keeps them at its OK; where one is missing
// the running cost would charge nothing for it. One check for both: the
// runs' gate on the copy as read, the dialog on the copy it is about to
// write.
#include <array>
#include <string>
#include <vector>

struct TariffChoices {
    // A plan of the project, with what its systems are charged for.
    struct Plan {
        int Number = 0;                      // 1-3
        int DenkiKeiyaku = 0;                // the contract's place 1-10; 0 none chosen
        std::array<int, 2> GasKeiyaku{};     // main, sub: the gas kind's place 1-10; 0 none
        std::array<bool, 2> Gas{};           // main, sub: charged for gas
        // Where the window chooses the contract again from the list written
        // (DenkiKeiyaku 0): the plan's air-conditioning power in kW and its
        // share in %, by which it chooses; a power below 0 is not known.
        double DenkiPower = -1;
        double DenkiShare = 100;
    };
    std::vector<Plan> Plans;
    // The energies some system of some plan is charged for: electricity, gas, oil, water.
    std::array<bool, 4> Charged{};
    bool DenkiGaisya = false;  // an electricity supplier is chosen
    bool GasGaisya = false;    // a gas supplier is chosen
    int Abura = 0;             // the oil's place 1-3; 0 none
    int MizuKihon = 0;         // the water base charge's place 1-15; 0 none
};

// The first thing the copy lacks of what the choices name.
struct TariffLack {
    enum class What {
        None,
        DenkiGaisya, DenkiPeriods, DenkiKeiyaku,  // the supplier, its months (no months), a plan's contract
        GasGaisya, GasPeriods, GasKeiyaku, GasBands,
        Abura, MizuKihon, MizuBands
    };
    What Lacks = What::None;
    int Plan = 0;    // the plan whose choice it is (contracts, gas kinds)
    int System = 0;  // 0 main, 1 sub (gas kinds)
    int Period = 0;  // gas bands: 0 the first block, 1 the second
    bool TwoPeriods = false;  // the gas supplier splits the year
    std::string KindName;     // the gas kind, as the copy names it
    std::string Why;          // the periods: what of their months is not as written (PeriodFault)
    explicit operator bool() const { return Lacks != What::None; }
};

// `bytes`: the copy's records (NULs read as blanks), the file's extent or
// less; records past its end are blank. A supplier's months are those its
// windows write (blank, or 0 to 12): others tell no periods.
TariffLack LackedTariffRows(const std::string& bytes, const TariffChoices& choices);

// Why a supplier's months are not as its windows write them, in the tariff
// dialog's words ("" where they are): each a month 1 to 12 or blank; one
// period all year (the second's months blank or 0, the first's a whole year
// or blank), or a second period with both its months and the first the rest
// of the year. A second period with one month blank (or 0) would be priced
// as one period, or as every month in the second.
struct DenkiGaisyaRecord;
struct GasGaisyaRecord;
std::string PeriodFault(const DenkiGaisyaRecord& supplier);
std::string PeriodFault(const GasGaisyaRecord& supplier);

// A gas band block as the tariff dialog's period option names it: "通年"
// for a supplier of one period, else "他期" (block 0) or "冬期" (block 1).
const char* GasPeriodName(int period, bool twoPeriods);

// The plan and system as the windows name them: "プラン1 メイン".
std::string TariffPlace(int plan, int system);
