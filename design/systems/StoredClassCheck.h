#pragma once
// A project whose heat-source pair is stored with another combination class
// than today's master gives the pair (a master whose classes were renumbered
// since the project was saved). The stored class stays in every calculation
// until the user takes the master's: the opened project names such systems
// and what they mean for the results, and changes nothing without a yes.
#include "core/StoredClasses.h"

#include <string>
#include <vector>

// The earliest stage (flag 0 to 6) whose results the class governs: the
// equipment capacity where a central plant (1) or a water loop (6) is on
// either side, the initial cost otherwise (piping, drains, pumps, towers).
int StageForClassChange(const std::vector<StoredClassDifference>& differences);

// The question put to the user: the systems, both classes, what the stored
// class means for the results, and what yes and no do.
std::string StoredClassQuestion(const std::vector<StoredClassDifference>& differences);

// The systems take the master's class; the plans are written as the
// heat-source window loads them under it, so every system and room setting
// still valid stays and what is not (the pump choice of a plant that is no
// longer central, a sub that can no longer run with its main) follows the
// window's rules. The earliest stage to run again is reset and returned.
// All or nothing: on a failure every file is as before and VrkError rises.
int AdoptCatalogueClasses(const std::vector<StoredClassDifference>& differences);

// The whole exchange for the project just opened: nothing when every class
// matches; else the question, and on yes the change and the stage to run
// again; a failure is shown and changes nothing. True when the project changed.
bool AskStoredClassDifferences();
