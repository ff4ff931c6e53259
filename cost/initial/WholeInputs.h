#pragma once
// The results of earlier runs that later runs read (the capacities NETUYOU
// and KUUYOU, the estimate INITIAL and its list of energy-using models
// RCCBLIST), each checked whole by the one reader the windows use too. A run
// that would read a file not whole stops before it writes anything, naming
// the file and the run that remakes it: priced from such a file, an estimate
// or a charge would look finished with units missing or counted twice.
#include <initializer_list>
#include <string>

enum class WholeInput { Netuyou, Kuuyou, Initial, RccbList };

// The path of the plan's file when it is there but not whole (cut, garbled,
// a row repeated, a system without its rows, a folder or FIFO in its place);
// "" for a whole file or none. A missing file is the reading run's concern.
std::string NotWholeInput(WholeInput file, int plan);

// What a run says of a file it will not read: the path, then why, and the
// run to do again.
std::string NotWholeInputText(WholeInput file, const std::string& path);

// Raises VrkError with that text for the first file listed, of the first
// existing plan, that is not whole. Reads only; writes nothing.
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
