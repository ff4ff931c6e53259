#pragma once
// The results of earlier runs that later runs read (the heat loads MAXFUKA1
// and MAXFUKA2, the capacities NETUYOU and KUUYOU, the estimate INITIAL, its
// list of energy-using models RCCBLIST and its energy flags and contract
// figures COSTJYOP), each checked whole by the one
// reader the windows use too. A run that would read a file not whole stops
// before it writes anything, naming the file and the run that remakes it:
// priced from such a file, an estimate or a charge would look finished with
// units missing or counted twice. A file its run has made (the stage is
// complete) and that is missing is read as the empty file the run would
// take it for: missing from a project saved and opened again, a file refused
// empty is refused the same.
#include <initializer_list>
#include <string>

enum class WholeInput { Maxfuka1, Maxfuka2, Netuyou, Kuuyou, Initial, RccbList, CostJyoP };

// The path of the plan's file (the project's, for MAXFUKA1) when it is not
// whole (missing once made, cut, garbled, a row repeated, a row for what the
// plan lacks, a system or holder without its rows, a folder or FIFO in its
// place); "" for a whole file, or a missing one its run has not made yet.
std::string NotWholeInput(WholeInput file, int plan);

// What a run says of a file it will not read: the path, then why (missing
// or damaged), and the run to do again.
std::string NotWholeInputText(WholeInput file, const std::string& path);

// Raises VrkError with that text for the first file listed, of the project
// or of the first existing plan, that is not whole. Reads only; writes nothing.
void RequireWholeInputs(std::initializer_list<WholeInput> files);

// The same for one plan's work file named as GetPlanFileName takes it
// ("INITIAL.WK"): a file of the kinds above that is not whole raises; any
// other name passes. For readers that open result files by name.
void RequireWholeInputNamed(const std::string& name, int plan);

// Whether the bytes of an RCCBLIST file read whole: whole records only, each
// a holder as the initial-cost run writes it (system 1 or 2, a category, the
// holder's numbers, one or more models with their units, then blanks), and
// no holder of a category twice.
bool IsRccbListWhole(const std::string& bytes);

// Whether the bytes of a COSTJYOP file read whole: its record, with the
// figures the initial-cost run owns (each system's energy flags, its gas
// for the contract, the contract demand's base) written. Read as blanks,
// the flags would charge no energy at all. The running-cost window's
// choices in it are that run's to judge.
bool IsCostJyoPWhole(const std::string& bytes);
