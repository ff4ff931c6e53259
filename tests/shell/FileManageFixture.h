#pragma once
// A project folder, a work folder and a settings file in a fresh temporary
// folder, set as the program-wide folders for the test; and a main window
// stand-in that records what the file manager asked of it.
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/ProjectFile.h"
#include "core/WorkFolderLock.h"
#include "shell/clsFileManager.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

class FileManageFolders : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "vrk-files-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "projects");
        fs::create_directories(root_ / "work");
        saved_ = App();
        App().AppPath = root_.string() + "/";
        App().IniFile = (root_ / "Vrk.ini").string();
        App().BukkenDir = (root_ / "projects").string() + "/";
        App().WorkDir = (root_ / "work").string() + "/";
        App().CurrentBukkenFile.clear();
        // The default work folder lies in the test's folder, so that no other
        // test or running program holds it.
        if (const char* cache = std::getenv("XDG_CACHE_HOME")) savedCache_ = cache;
        ::setenv("XDG_CACHE_HOME", (root_ / "cache").c_str(), 1);
    }
    void TearDown() override
    {
        CloseAllWorkFiles();
        ProgramWorkFolderLock().Release();
        if (savedCache_) ::setenv("XDG_CACHE_HOME", savedCache_->c_str(), 1);
        else ::unsetenv("XDG_CACHE_HOME");
        App() = saved_;
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    std::string Projects() const { return App().BukkenDir; }
    std::string Project(const std::string& name) const { return App().BukkenDir + name; }
    std::string Work(const std::string& name) const { return App().WorkDir + name; }

    static std::string ReadBytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void WriteBytes(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static BukkenHeaderRecord Header(const std::string& title, const std::string& version = "3.30.0001",
                                     const std::string& magic = "Vrk BFile")
    {
        BukkenHeaderRecord h;
        h.Magic.SetText(magic);
        h.FileVersion.SetText(version);
        h.BukkenName.SetText(title);
        h.CreateDate.SetText("2024/04/01");
        for (int i = 0; i < BukkenHeaderRecord::StageCount; ++i) h.StageFlag(i).SetText("1");
        return h;
    }
    // A project file of the header alone.
    void MakeProject(const std::string& name, const std::string& title, const std::string& version = "3.30.0001",
                     const std::string& magic = "Vrk BFile") const
    {
        WriteBytes(Project(name), std::string(RecordImage(Header(title, version, magic))));
    }
    // Sets the file's modification time to noon of the given day of April 2024.
    void SetFileDay(const std::string& path, int day) const
    {
        std::tm t{};
        t.tm_year = 124;
        t.tm_mon = 3;
        t.tm_mday = day;
        t.tm_hour = 12;
        t.tm_isdst = -1;
        const struct timespec times[2] = {{std::mktime(&t), 0}, {std::mktime(&t), 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }
    // Opens the project as the main window does: unpacked into WorkDir.
    void OpenProject(const std::string& name)
    {
        WorkFileList list;
        InitWorkFileList(list, 0);
        std::string message;
        ASSERT_TRUE(ReadBukkenFile(Project(name), list, message));
        App().CurrentBukkenFile = Project(name);
    }

    fs::path root_;
    ProgramState saved_;
    std::optional<std::string> savedCache_;
};

// The main window and the file-information dialog, as a test scripts them.
class FakeFileManageHost : public FileManageHost {
public:
    bool CloseBukkenFile() override
    {
        ++closes;
        if (!closeSucceeds) return false;
        WorkFileList list;
        InitWorkFileList(list, 0);
        DeleteWorkFiles(list);
        App().CurrentBukkenFile.clear();
        return true;
    }
    void RefreshMenu() override { ++menuRefreshes; }
    void SetBukkenName() override { ++nameShows; }
    bool EditFileInfo(const std::string& caption, std::string& fileName, BukkenHeaderRecord& header,
                      const std::string& updateDate) override
    {
        shownCaption = caption;
        shownName = fileName;
        shownUpdateDate = updateDate;
        if (!answerOk) return false;
        if (!newName.empty()) fileName = newName;
        if (!newTitle.empty()) header.BukkenName.SetText(newTitle);
        return true;
    }

    bool closeSucceeds = true;
    bool answerOk = true;
    std::string newName;
    std::string newTitle;
    int closes = 0;
    int menuRefreshes = 0;
    int nameShows = 0;
    std::string shownCaption;
    std::string shownName;
    std::string shownUpdateDate;
};
