#pragma once
// The start of the maintenance program: one copy per user, the program-wide
// state, the main window (no splash). Returns the program's exit code.
class QApplication;

namespace vrkm {

int VrkMMain(QApplication& app);

}  // namespace vrkm
