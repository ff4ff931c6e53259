#pragma once
// The start of the main program: one copy only, program-wide state, splash,
// main window. Returns the program's exit code.
class QApplication;

int VrkMain(QApplication& app);
