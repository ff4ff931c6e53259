#pragma once
// The work windows by item code ("F01" ... "D31"). Each subsystem registers the
// factory of its window when the program starts; the menu window creates a
// fresh window from it every time the item is opened.
#include <QWidget>

#include <functional>
#include <string>

using WorkFormFactory = std::function<QWidget*()>;

// Registers (or replaces) the window of an item code.
void RegisterWorkForm(const std::string& formIDS, WorkFormFactory factory);
// The factory of an item code; empty when its window does not exist (yet).
WorkFormFactory FindWorkForm(const std::string& formIDS);
// Forgets every registration (tests).
void ClearWorkForms();

// What a project is checked for once it has been opened (stored data that no
// longer matches the master, told to the user). Each subsystem registers its
// own check under a name when the program starts (the same name again
// replaces it); they run in the order first registered.
using ProjectOpenCheck = std::function<void()>;
void RegisterOpenCheck(const std::string& name, ProjectOpenCheck check);
void RunOpenChecks();
// Forgets every open check (tests).
void ClearOpenChecks();
