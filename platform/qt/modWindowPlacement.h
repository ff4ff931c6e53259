#pragma once
// Window placement for every window of the programs: the place remembered in
// the settings, centring on an owner or the screen, and keeping a window on
// the screen. A work window inside the main window is handled by its frame.
#include <QWidget>

#include <string>

// Writes the window's normal (restored) rectangle in pixels and its state to
// key "Window" of the section of the settings file.
void SaveFormPlacement(QWidget* window, const std::string& iniFile, const std::string& section);
// Applies the section's saved place: the position always, size and state only
// to a sizable window; a saved minimised state comes back normal when
// restoreMinimizedAsNormal is set. Nothing saved leaves the window as it is.
void LoadFormPlacement(QWidget* window, const std::string& iniFile, const std::string& section,
                       bool restoreMinimizedAsNormal);
// Centres the window on its owner (a child of the main window in the owner's
// inner area), or on the screen when owner is null.
void CenterForm(QWidget* window, QWidget* owner);
// Moves the window, keeping its size, inside the desktop's work area; a window
// larger than the work area goes to its top left corner.
void FitFormToWorkArea(QWidget* window);
// The same inside a container's inner area.
void FitFormInParent(QWidget* window, QWidget* container);
