#pragma once
// What a test compares of a project's work folder (WorkDir): the stage flags
// of its header and every file's bytes; and the main window's folder settings
// pointed into a test's own folder.
#include "base/FileIO.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/records/BukkenHeaderRecord.h"
#include "platform/profile.h"
#include "WorkFolderBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>

namespace vrktest {

// The stage flags 0 to 6 of the project header, e.g. "1111100".
inline std::string StageFlags()
{
    BukkenHeaderRecord header;
    ReadHeaderFile(App().WorkDir + kHeaderWorkFile, header);
    std::string flags;
    for (int i = 0; i < 7; ++i) flags += header.StageFlag(i).Text();
    return flags;
}

// The main window's folders in the settings, every one under root (never the
// user's): projects in root/projects, the master, work and picture folders.
inline void WriteFolderSettings(const std::filesystem::path& root)
{
    std::filesystem::create_directories(root / "projects");
    App().AppPath = (root / "").string();
    const std::pair<const char*, std::string> folders[] = {
        {"BukkenDir", (root / "projects" / "").string()},
        {"MasterDir", App().MasterDir},
        {"WorkDir", App().WorkDir},
        {"PictureDir", std::string(VRK_BINARY_DIR) + "/bin/"},
    };
    for (const auto& [key, folder] : folders)
        ASSERT_TRUE(WritePrivateProfileString("Main", key, folder, App().IniFile));
}

}  // namespace vrktest
