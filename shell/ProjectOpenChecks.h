#pragma once
// Checks run on a project just opened, before the user works on it: each
// compares what the project stores with the master it is opened with, tells
// the user what differs and changes the project only on the user's yes.
// Each subsystem registers its checks when the program starts, as it
// registers its work windows.
#include <functional>

// A check returns true when it changed the project (the menu is refreshed).
using ProjectOpenCheck = std::function<bool()>;

void RegisterProjectOpenCheck(ProjectOpenCheck check);
// Runs every check in the order registered; true when any changed the project.
bool RunProjectOpenChecks();
// Forgets every registration (tests).
void ClearProjectOpenChecks();
