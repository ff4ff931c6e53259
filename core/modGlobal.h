#pragma once
// Program-wide state, set at start-up and by the project commands.
// Folders end with "/".
#include <string>

struct ProgramState {
    std::string AppPath;            // folder of the running program
    std::string IniFile;            // AppPath + "Vrk.ini"
    std::string BukkenDir;
    std::string MasterDir;
    std::string PictureDir;
    std::string WorkDir;
    std::string CurrentBukkenFile;  // open project file; empty when none
    int TwipsPerPixelX = 15;
    int TwipsPerPixelY = 15;
};

ProgramState& App();
