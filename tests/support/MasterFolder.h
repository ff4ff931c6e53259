#pragma once
// A master folder of its own for a test of the maintenance program: the
// sample master "Vrk33.mdb" in a fresh temporary folder, set as MasterDir,
// with helpers to read and change its rows as another program would.
#include "core/modGlobal.h"
#include "platform/dao.h"
#include "tests/support/RunProgram.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <iterator>
#include <string>

class MasterFolder {
public:
    // base: where the folder is made; a memory file system (/dev/shm) keeps
    // tests that flush many files fast.
    explicit MasterFolder(const std::filesystem::path& base = std::filesystem::temp_directory_path())
    {
        std::string pattern = (base / "vrk-master-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "no temporary folder";
        root_ = pattern;
        std::filesystem::create_directories(root_ / "app");
        saved_ = App();
        App().AppPath = (root_ / "app").string() + "/";
        App().IniFile = App().AppPath + "Vrk.ini";
        App().MasterDir = root_.string() + "/";
        std::filesystem::copy_file(std::filesystem::path(VRK_BINARY_DIR) / "bin" / "Vrk33.mdb", Master());
    }
    ~MasterFolder()
    {
        App() = saved_;
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    MasterFolder(const MasterFolder&) = delete;
    MasterFolder& operator=(const MasterFolder&) = delete;

    // Replaces the master by a small one: the schema, the identity and the
    // calculation coefficients only.
    void UseSmallMaster()
    {
        std::filesystem::remove(Master());
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(Master().c_str(), &db), SQLITE_OK);
        std::string sql = "BEGIN;";
        for (const char* file : {"schema.sql", "00_information.sql", "50_coefficients.sql"})
            sql += Bytes(std::string(VRK_SOURCE_DIR) + "/data/master/" + file) + ";";
        sql += "COMMIT;";
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }

    // Makes another master file in the folder as the sample master is made
    // (data/mkmaster: the schema, the sample data), then runs the scripts
    // given, e.g. to turn it into a master of an older release. Its path.
    std::string MakeMaster(const std::string& name, const std::vector<std::string>& scripts) const
    {
        const std::string data = std::string(VRK_SOURCE_DIR) + "/data/master/";
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(data))
            if (entry.path().extension() == ".sql" && entry.path().filename() != "schema.sql")
                files.push_back(entry.path().string());
        std::sort(files.begin(), files.end());
        const std::string out = (root_ / name).string();
        std::vector<std::string> arguments = {out, data + "schema.sql"};
        arguments.insert(arguments.end(), files.begin(), files.end());
        arguments.insert(arguments.end(), scripts.begin(), scripts.end());
        const ProgramRun run =
            RunProgram(std::string(VRK_BINARY_DIR) + "/tools/mkmaster", arguments, root_.string(), root_ / "app");
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        return out;
    }

    std::string Dir() const { return App().MasterDir; }
    std::string Master() const { return root_.string() + "/Vrk33.mdb"; }
    std::string Copy() const { return root_.string() + "/Vrk33.~db"; }
    bool Exists(const std::string& path) const { return std::filesystem::exists(path); }

    static std::string Bytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static timespec ModTime(const std::string& path)
    {
        struct stat st {};
        ::stat(path.c_str(), &st);
        return st.st_mtim;
    }
    // The files of the folder whose names begin with "Vrk33." and end with ending.
    std::vector<std::string> Named(const std::string& ending) const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(root_)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("Vrk33.", 0) == 0 && name.size() >= ending.size() &&
                name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
                names.push_back(name);
        }
        return names;
    }

    // Sets one CalcKeisuu value in the given file, as an editor's save does.
    static void SetCoefficient(const std::string& path, int id, const dao::Value& value)
    {
        dao::Database db(path, true, false);
        dao::Recordset rs = db.OpenTable("CalcKeisuu");
        rs.SetIndex("MainKey");
        rs.Seek("=", {id});
        ASSERT_FALSE(rs.NoMatch()) << id;
        rs.Edit();
        rs.Set("Value", value);
        rs.Update();
        rs.Close();
        db.Close();
    }
    static dao::Value Coefficient(const std::string& path, int id)
    {
        dao::Database db(path, true, true);
        dao::Recordset rs = db.OpenTable("CalcKeisuu");
        rs.SetIndex("MainKey");
        rs.Seek("=", {id});
        return rs.NoMatch() ? dao::Value("missing") : rs.Get("Value");
    }
    // The first coefficient ID of the master.
    int FirstCoefficient() const
    {
        dao::Database db(Master(), true, true);
        dao::Recordset rs = db.OpenTable("CalcKeisuu");
        rs.SetIndex("MainKey");
        rs.MoveFirst();
        return int(rs.Get("ID").ToLong());
    }

private:
    std::filesystem::path root_;
    ProgramState saved_;
};
