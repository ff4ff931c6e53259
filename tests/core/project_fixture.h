#pragma once
// A project in a temporary folder: WorkDir and MasterDir point into it, and
// the master is made from the schema with the rows a test gives, or copied
// from the sample master.
#include "core/modFileBukken.h"
#include "core/modGlobal.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {  // each test file has its own copy, so no two fixtures of one name can clash

class ProjectFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vrk-project-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        std::filesystem::create_directories(root_ / "work");
        std::filesystem::create_directories(root_ / "master");
        saved_ = App();
        App().WorkDir = (root_ / "work").string() + "/";
        App().MasterDir = (root_ / "master").string() + "/";
    }
    void TearDown() override
    {
        CloseAllWorkFiles();
        App() = saved_;
        std::filesystem::remove_all(root_);
    }

    std::string MasterPath() const { return App().MasterDir + "Vrk33.mdb"; }
    // The temporary folder holding "work" and "master"; removed after the test.
    const std::filesystem::path& Root() const { return root_; }
    std::string WorkPath(const std::string& name) const { return App().WorkDir + name; }

    // The schema, the identity row and the given statements.
    void MakeMaster(const std::string& rows)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(MasterPath().c_str(), &db), SQLITE_OK);
        Exec(db, "PRAGMA synchronous = OFF;");
        Exec(db, ReadFile(std::string(VRK_SOURCE_DIR) + "/data/master/schema.sql"));
        Exec(db, ReadFile(std::string(VRK_SOURCE_DIR) + "/data/master/00_information.sql"));
        Exec(db, rows);
        sqlite3_close(db);
    }

    void UseSampleMaster()
    {
        const std::string sample = std::string(VRK_BINARY_DIR) + "/bin/Vrk33.mdb";
        ASSERT_TRUE(std::filesystem::exists(sample)) << sample;
        std::filesystem::copy_file(sample, MasterPath());
    }

    static std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void WriteFile(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Record n (from 1) of a file of records of length L; empty past the end.
    static std::string RecordOf(const std::string& path, int n, std::size_t length)
    {
        std::string bytes = ReadFile(path);
        std::size_t at = (n - 1) * length;
        if (at + length > bytes.size()) return {};
        return bytes.substr(at, length);
    }

private:
    static void Exec(sqlite3* db, const std::string& sql)
    {
        char* error = nullptr;
        int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
        ASSERT_EQ(rc, SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
    }

    std::filesystem::path root_;
    ProgramState saved_;
};

}  // namespace
