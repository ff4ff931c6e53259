#pragma once
// The setting of the maintenance program's screenshot programs: a temp folder
// with a copy of the sample master as MasterDir and the main window's
// placement, and a picture of the whole screen.
#include "core/modGlobal.h"
#include "platform/profile.h"

#include <QApplication>
#include <QScreen>

#include <filesystem>
#include <string>

// The folder (with a trailing "/"), empty when it could not be made.
inline std::string MakeShotMaster(const char* name, const char* placement)
{
    std::string dir = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    if (!mkdtemp(dir.data())) return {};
    dir += "/";
    std::filesystem::copy_file(std::string(VRK_BINARY_DIR) + "/bin/Vrk33.mdb", dir + "Vrk33.mdb");
    App().AppPath = dir;
    App().IniFile = dir + "Vrk.ini";
    WritePrivateProfileString("Main", "MasterDir", dir, App().IniFile);
    WritePrivateProfileString("Main", "Window", placement, App().IniFile);
    return dir;
}

inline void GrabScreen(const std::string& file)
{
    QApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(file));
}
