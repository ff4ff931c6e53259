/*
 * Runs each test against its own copy of the program's global state. SetUp saves App(), points its
 * WorkDir and MasterDir into a new folder and writes HEADER.WK$ with its stage flags at 1;
 * TearDown undoes this. The helpers build their paths from App(), so they are usable only between
 * those two calls. Tests can go through typed records or compare raw bytes.
 */
#pragma once
// A project's work folder and a private copy of the sample master, in a
// temporary folder of their own.
#include "core/modFileBukken.h"
#include "core/modGlobal.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class BuildingFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the X characters in place, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/vrk_building_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        std::filesystem::create_directories(root_ / "work");
        std::filesystem::create_directories(root_ / "master");
        std::filesystem::copy_file(std::filesystem::path(VRK_BINARY_DIR) / "bin" / "Vrk33.mdb",
                                   root_ / "master" / "Vrk33.mdb");
        saved_ = App();
        // The trailing slash is needed because Work() and Master() join directory and file name by
        // plain concatenation.
        App().WorkDir = (root_ / "work").string() + "/";
        App().MasterDir = (root_ / "master").string() + "/";
        SetStageFlags("1111111");
    }

    void TearDown() override
    {
        // Closes what a test left open after a failed assertion, before the state is restored and
        // the folder removed.
        CloseAllWorkFiles();
        App() = saved_;
        std::filesystem::remove_all(root_);
    }

    std::string Work(const std::string& name) const { return App().WorkDir + name; }
    std::string Master() const { return App().MasterDir + "Vrk33.mdb"; }

    void SetStageFlags(const std::string& flags)
    {
        BukkenHeaderRecord h;
        h.Magic.SetText("Vrk BFile");
        h.FileVersion.SetText("3.30.0001");
        // Character i of the string becomes stage flag i, so "1011111" clears only the second
        // stage.
        for (int i = 0; i < BukkenHeaderRecord::StageCount; ++i) h.StageFlag(i).SetText(flags.substr(i, 1));
        WriteHeaderFile(Work("HEADER.WK$"), h);
    }

    std::string StageFlags() const
    {
        BukkenHeaderRecord h;
        ReadHeaderFile(Work("HEADER.WK$"), h);
        std::string s;
        for (int i = 0; i < BukkenHeaderRecord::StageCount; ++i) s += h.StageFlag(i).Text();
        return s;
    }

    static std::string ReadBytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    static void WriteBytes(const std::string& path, const std::string& bytes)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    static bool Exists(const std::string& path) { return std::filesystem::exists(path); }

    static timespec ModTime(const std::string& path)
    {
        struct stat st {};
        stat(path.c_str(), &st);
        return st.st_mtim;
    }

    // Opens and closes the file around a single record, so no handle stays open while the code
    // under test uses the same file.
    template <class Record>
    Record Read(const std::string& name, int32_t n) const
    {
        int16_t f = OpenWorkFile(Work(name), true);
        Record r;
        GetRecord(f, n, r);
        CloseWorkFile(f);
        return r;
    }

    template <class Record>
    void Write(const std::string& name, int32_t n, const Record& r) const
    {
        int16_t f = OpenWorkFile(Work(name), false);
        PutRecord(f, n, r);
        CloseWorkFile(f);
    }

private:
    std::filesystem::path root_;
    ProgramState saved_;
};

inline bool operator==(const timespec& a, const timespec& b)
{
    // Nanoseconds count too, so that two writes within the same second can still be told apart.
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}
