#pragma once
// Checks run on a project just opened, before the user works on it: each
// compares what the project stores with the master it is opened with, tells
// the user what differs and changes the project only on the user's yes.
// Each subsystem registers its checks when the program starts, as it
// registers its work windows; also the steps its work files need before
// they are packed into a project file.
#include <functional>

// A check returns true when it changed the project (the menu is refreshed).
using ProjectOpenCheck = std::function<bool()>;

void RegisterProjectOpenCheck(ProjectOpenCheck check);
// Runs every check in the order registered; true when any changed the project.
bool RunProjectOpenChecks();
// A step run before every save of the work files (the project's own file, or
// the one start-up keeps an earlier copy's unsaved work in). It may rewrite a
// work file the project file could not carry; it shows nothing.
using ProjectSaveStep = std::function<void()>;

void RegisterProjectSaveStep(ProjectSaveStep step);
void RunProjectSaveSteps();

// Forgets every registration, checks and steps (tests).
void ClearProjectOpenChecks();
