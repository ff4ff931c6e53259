#pragma once
// The running cost's conditions as their files hold them: COSTJYO (the
// project's choices, construction rates and full-load hours), each plan's
// COSTJYOP (the estimate's energy flags and the contract choices) and the
// tariff copy ENERGYRY, judged from their bytes alone, as their writers
// write them. The runs judge the work files with these; the open judges
// the sections with the same rules as they pass, so that a project file
// the runs would refuse by a file of the work folder is refused at the open.
#include "core/TariffChoices.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// The bytes with NULs, which a record never written holds, read as blanks.
std::string NulsAsBlanks(std::string bytes);

// Whether the bytes of COSTJYO read whole: its record, every figure a number
// or blank; once the running cost is complete, its method (1 or 2) and the
// electricity supplier chosen.
bool IsCostJyoWhole(const std::string& bytes, bool runningCostComplete);

// Whether the bytes of a COSTJYOP file read whole: its record, with the
// figures the initial-cost run owns (each system's energy flags, its gas
// for the contract, the contract demand's base) written. Read as blanks,
// the flags would charge no energy at all. The running-cost window's
// choices in it are that run's to judge.
bool IsCostJyoPWhole(const std::string& bytes);

// Whether the tariff copy's bytes run as its writers leave the file: whole
// records, no more than the copy has, ending where a group ends.
bool IsTariffCopyExtent(const std::string& bytes);
// Whether it is whole records ending short of its group's end: cut at a
// record, the records after the cut lost.
bool IsTariffCopyCut(const std::string& bytes);
// The tariff copy's records each with the figures it holds, as the copy
// writes them: every one a number or blank.
bool AreTariffFiguresNumbers(const std::string& bytes);
// Whether each of the copy's lists holds its rows from its first record on.
bool TariffListsInPlace(const std::string& bytes);

// Whether the bytes of the tariff copy ENERGYRY read whole: whole records,
// every figure a number or blank; once the running cost is complete, the
// electricity supplier named and each contract in `chosenDenkiKeiyaku` (the
// plans' choices whose COSTJYOP reads whole) named with its base charge.
bool IsEnergyRyWhole(const std::string& bytes, bool runningCostComplete, const std::vector<double>& chosenDenkiKeiyaku);

// The conditions' files as found: none where a file is not there.
struct CostConditionFiles {
    std::optional<std::string> CostJyo, EnergyRy;
    std::array<std::optional<std::string>, 3> CostJyoP;  // plans 1 to 3
    std::array<bool, 3> Plans{};                         // the plans that are there
};

// The plans' electricity contract choices, of each plan whose COSTJYOP reads whole.
std::vector<double> ChosenDenkiKeiyaku(const CostConditionFiles& files);

// The choices that name rows of the tariff copy, as COSTJYO and each plan's
// COSTJYOP whose bytes read whole hold them.
TariffChoices TariffChoicesOf(const CostConditionFiles& files);

// The first of the files, in the order the runs judge them, that a run
// would refuse as not whole ("ENERGYRY.WK$", "COSTJYO.WK$", "COSTJYOP.WKn"),
// or "": the running cost complete or not, the estimate's results standing
// or not (a plan's COSTJYOP of results that do not stand is the estimate's
// to write again).
std::string NotWholeCostConditions(const CostConditionFiles& files, bool runningCostComplete, bool estimateStands);
