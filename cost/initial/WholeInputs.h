#pragma once
// Every result of an earlier run that a window, a run, a page or an export
// reads, listed once with its whole-reader: the heat loads MAXFUKA1 and
// MAXFUKA2, the capacities NETUYOU and KUUYOU, the estimate INITIAL, its
// list of energy-using models RCCBLIST and its energy flags and contract
// figures COSTJYOP, the annual totals SOUGOUP, and the running cost's
// charges ENERGY and monthly loads NENFUKA; and the project's own copies the
// runs, pages and exports read: the coefficients CALCKEIS, the tariffs
// ENERGYRY and the cost conditions COSTJYO; the design (the building, the
// room uses, the plans, the systems, the comparison headings) and the
// models chosen, SENTEI. Each reader passes the list before it reads, the
// design first, so that a file is never blamed for another's damage: a run stops before it writes anything, a window says
// which file and writes nothing from it (no totals recomputed from it), a
// page or export fails naming it. Read as blanks, such a file would look
// finished with units missing or counted twice, or print empty tables. A
// file its run has made (the stage is complete) and that is missing is read
// as the empty file the run would take it for: missing from a project saved
// and opened again, a file refused empty is refused the same. A folder, a
// FIFO or a device in a file's place is refused before it is opened.
#include "core/CostConditionBytes.h"
#include "core/WorkFiles.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class CalcProgress;

// The files are the work files of the description (core/WorkFiles.h), the
// header, the design, the results and the copies alike.
using WholeInput = WorkFile;

// Every file of the list: the header, the design, then the results and the
// copies in the order runs check them.
const std::vector<WholeInput>& WholeInputList();
// The file's name as GetPlanFileName takes it ("INITIAL.WK", "MAXFUKA1.WK$").
std::string WholeInputName(WholeInput file);
// Whether it is one file of the project rather than one of each plan.
bool IsProjectWholeInput(WholeInput file);
// Its path for the plan (the project's file for a project-wide one).
std::string WholeInputPath(WholeInput file, int plan);

// The path of the plan's file (the project's, for MAXFUKA1) when it is not
// whole (missing once made, cut, garbled, a row repeated, a row for what the
// plan lacks, a system or holder without its rows, a folder or FIFO in its
// place); "" for a whole file, or a missing one its run has not made yet.
std::string NotWholeInput(WholeInput file, int plan);

// What a run or window says of a file it will not read: the path, then why
// (missing or damaged), and the run to do again; a folder, FIFO or device in
// its place is named with its folder.
std::string NotWholeInputText(WholeInput file, const std::string& path);

// Raises VrkError with that text when the plan's file is not whole.
void RequireWholeInput(WholeInput file, int plan);

// Raises VrkError with that text for the first file listed, of the project
// or of the first existing plan, that is not whole: the design files among
// them first, in the list's order. Reads only; writes nothing.
void RequireWholeInputs(std::initializer_list<WholeInput> files);

// The same for one plan's work file named as GetPlanFileName takes it
// ("INITIAL.WK"): a listed file that is not whole raises; any other name
// passes. For readers that open result files by name.
void RequireWholeInputNamed(const std::string& name, int plan);

// Where the estimate as it stands lists its energy users: what its run
// would now give each holder of RCCBLIST (the units of every model, the
// units the estimate sizes itself included: pumps, fans, towers, the
// humidifiers) set against the list. `refusal` is empty when they agree,
// when the estimate is not that of the plans as they stand (picked since:
// stale, not damaged) or when it cannot be made now (its own run names
// why); else the refusal, naming plan, system, category and model with both
// counts and the step that cures it. Nothing is written. Asked by the
// running cost after its own checks of the inputs the two runs share and of
// the stored models. The progress shows the estimate's plans, systems and
// phases, EstimateCountsGaugeCount() gauge steps, and the stop is asked
// before each phase, each room of the duct walk and each category listed;
// False on a stop.
bool CheckEstimateCounts(CalcProgress& progress, int16_t maximum, int16_t& position, std::string& refusal);
int16_t EstimateCountsGaugeCount();

// Whether the bytes of an RCCBLIST file read whole: whole records only, each
// a holder as the initial-cost run writes it (system 1 or 2, a category, the
// holder's numbers, one or more models with their units, then blanks), and
// no holder of a category twice.
bool IsRccbListWhole(const std::string& bytes);

// Whether the bytes of a SOUGOUP file read whole (here and below, a number
// is right-aligned in its field, as the runs write it): its one record,
// every figure a number or blank, the floor areas the estimate writes, and
// the totals written all together or none yet, adding up (the energy cost
// with the capital and upkeep to the annual total, staff and repair to
// theirs, taxes and insurance to theirs); with the running cost complete,
// its energy cost written.
bool IsSougouPWhole(const std::string& bytes, bool runningCostComplete);

// Whether the bytes of an ENERGY file read whole: the year of each system
// and its twelve months, every figure of a year written, a month's figures
// a number or blank, and the sums adding up: the year's electricity of both
// periods and its gas and water to their totals, a month's electricity and
// gas to theirs (with the same base charges of electricity and water every
// month), and the year's figures to those of its months; after them what
// the day's mode left uncharged as the run writes it, or nothing where an
// earlier release wrote the file (ReadRunningCostRecords).
bool IsEnergyWhole(const std::string& bytes);

// Whether the bytes of a NENFUKA file read whole: both records, each
// month's four loads a number or all four blank (a month without an
// air-conditioned day), at least one month written. `emptyWhole`: an empty
// file is whole (the full-load-hours method, or no air-conditioned month).
bool IsNenfukaWhole(const std::string& bytes, bool emptyWhole);

// Whether the bytes of the tariff copy ENERGYRY read whole: whole records,
// every figure a number or blank; once the running cost is complete, the
// electricity supplier named and, for each plan whose contract choices read
// whole, its electricity contract named with its base charge.
bool IsEnergyRyWhole(const std::string& bytes, bool runningCostComplete);

// The running-cost window's button that copies the master's tariffs again,
// the step for a tariff copy that lost rows.
inline constexpr const char* kTakeMasterTariffs = "マスターの料金にする";

// The tariff copy's path when it is no file of whole records (a folder or
// FIFO in its place, empty, cut, more records than the copy has); "" else.
// The running cost names a value in it it cannot use itself, by tariff,
// band and field.
std::string NotWholeTariffCopyShape();

// The cost conditions' path when they are not whole for the estimate, which
// reads their construction rates only: a folder or FIFO in their place, not
// one record, a figure that is no number. The running cost's choices in
// them are that run's and its pages' to ask for.
std::string NotWholeCostJyoForEstimate();

