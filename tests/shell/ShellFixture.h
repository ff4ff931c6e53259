#pragma once
// A program folder of its own for each test: settings, work, project and
// master folders under a fresh temporary directory, set into App().
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/ProjectFile.h"
#include "platform/profile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace shelltest {

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The file's modification time to the nanosecond.
inline timespec ModTime(const std::string& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mtim;
}

inline bool SameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

inline BukkenHeaderRecord Header(const char* title, const char* flags)
{
    BukkenHeaderRecord h;
    h.Magic.SetText("Vrk BFile");
    h.FileVersion.SetText("3.30.0001");
    h.BukkenName.SetText(title);
    h.CreateDate.SetText("2024/04/01");
    for (int i = 0; i < 7; ++i) h.StageFlag(i).SetText(std::string(1, flags[i]));
    return h;
}

class ShellFolder {
public:
    ShellFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "vrk-shell-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "no temporary folder";
        root = pattern;
        for (const char* sub : {"app", "work", "projects", "master"}) fs::create_directories(root / sub);
        saved_ = App();
        ProgramState& state = App();
        state.AppPath = Folder("app");
        state.IniFile = state.AppPath + "Vrk.ini";
        state.WorkDir = Folder("work");
        state.BukkenDir = Folder("projects");
        state.MasterDir = Folder("master");
        state.PictureDir = state.AppPath;
        state.CurrentBukkenFile.clear();
        // The sample master, for the commands that check it first.
        std::error_code ignored;
        fs::copy_file(fs::path(VRK_BINARY_DIR) / "bin" / "Vrk33.mdb", root / "master" / "Vrk33.mdb", ignored);
        // The main window reads the folders from the settings when it loads.
        for (const char* key : {"BukkenDir", "MasterDir", "WorkDir"}) WriteMain(key, Value(key));
    }
    ~ShellFolder()
    {
        CloseAllWorkFiles();
        App() = saved_;
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    std::string Folder(const char* sub) const { return (root / sub).string() + "/"; }
    std::string Project(const std::string& name) const { return Folder("projects") + name; }
    std::string Work(const std::string& name) const { return App().WorkDir + name; }

    static void WriteMain(const char* key, const std::string& value)
    {
        WritePrivateProfileString("Main", key, value, App().IniFile);
    }
    static std::string ReadSetting(const char* section, const char* key)
    {
        return GetPrivateProfileString(section, key, "", 4096, App().IniFile);
    }

    // Record n of a work file set to text (padded to the record length).
    static void PutText(const std::string& file, int recLen, int record, const std::string& text)
    {
        int16_t f = OpenWorkFile(App().WorkDir + file, false, recLen);
        std::string image = text;
        image.resize(recLen, ' ');
        PutRecordBytes(f, record, image);
        CloseWorkFile(f);
    }

    // A project file packed from a header, one building record and, when
    // plan is set, the SYSTEM file of plan 1. WorkDir is left empty.
    std::string MakeProject(const std::string& name, const BukkenHeaderRecord& header, bool plan = false,
                            const std::string& building = "BUILDING")
    {
        WorkFileList list;
        InitWorkFileList(list, 0);
        WriteHeaderFile(Work(kHeaderWorkFile), header);
        PutText("TATEMONO.WK$", 260, 1, building);
        if (plan) PutText("SYSTEM.WK1", 50, 1, "PLAN1");
        const std::string path = Project(name);
        EXPECT_TRUE(WriteBukkenFile(path, list));
        EXPECT_TRUE(DeleteWorkFiles(list));
        return path;
    }

    fs::path root;

private:
    std::string Value(const char* key) const
    {
        const std::string k = key;
        return k == "BukkenDir" ? Folder("projects") : k == "MasterDir" ? Folder("master") : Folder("work");
    }
    ProgramState saved_;
};

}  // namespace shelltest
