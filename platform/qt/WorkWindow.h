#pragma once
// The start and the end of a work window that the main window shows in a
// frame of its own (or alone, in tests and pictures).

class QWidget;

// Call from the window's showEvent. On its first showing the frame keeps only
// the title bar (and the maximise box when asked) and opens maximised; a
// window whose loading failed (closeAtOnce) is closed again as soon as the
// event loop is back. True on that first showing only.
bool StartWorkWindow(QWidget* window, bool closeAtOnce, bool maximizeBox = false);

// Closes the window with its frame, or the window alone when it has none.
void CloseWorkWindow(QWidget* window);
