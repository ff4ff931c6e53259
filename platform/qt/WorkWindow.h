#pragma once
// The start and the end of a work window that the main window shows in a
// frame of its own (or alone, in tests and pictures).

#include <string>

class QWidget;

// Call from the window's showEvent. On its first showing the frame keeps only
// the title bar (and the maximise box when asked) and opens maximised; a
// window whose loading failed (closeAtOnce) is closed again as soon as the
// event loop is back. True on that first showing only.
bool StartWorkWindow(QWidget* window, bool closeAtOnce, bool maximizeBox = false);

// Closes the window with its frame, or the window alone when it has none.
void CloseWorkWindow(QWidget* window);

// Call from the window's showEvent, once: a work window with a fixed dialog
// border (no minimise or maximise box) is centred in the document area and
// takes its saved placement from the settings file's section, kept inside
// the area.
void PlaceDialogWorkWindow(QWidget* window, const std::string& iniFile, const std::string& section);
