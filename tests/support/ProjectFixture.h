#pragma once
// The shared project fixture: a project's work folder and master in a
// temporary folder, and a builder that writes work-file records into it.
//
//   class MyTest : public vrktest::ProjectFixture {};
//   TEST_F(MyTest, Something) {
//       UseSampleMaster();               // or MakeMaster("INSERT …")
//       Build().SmallProject();          // the standard project below
//       Build().Room(2, 0, 0, "倉庫");   // … plus whatever the test needs
//   }
//
// The builder writes at once, one small function a record kind; rows it
// appends (floor rows, rooms, systems) go after those already there. Extend
// it with further small functions as new work files need them, and extend
// SmallProject only in ways that keep the earlier tests' files as they are.
//
// SmallProject: HEADER.WK$ with stage flags "1100000"; TATEMONO.WK$ with
// 5 storeys above and 1 below ground and the floor rows, in record order,
// B1F (FloorID 4), 1F (1), 2F (2) and 3～5F (3), under the implicit roof RF;
// for plan 1 a main system of air-cooled heat-pump chillers (SYSTEM.WK1
// records 1 and 3: AC unit "0200" indoor on each floor, fan-coil units
// "0202"), its systems in KEITOU.WK1 (AC unit kind 1 with ID 1 in groups 4,
// 1, 2, 3, piping 1, sequence 1 to 4; fan-coil kind 2 with ID 2 in the same
// groups, piping 1; in group 1 also an outdoor-air system, kind 3, ID 3,
// piping 2), rooms in HEIMENZ1.WK$, their assignments in HEIMENZ3.WK1 and
// shaft cells in HEIMENZ4.WK1 (see SmallProject for each).
//
// PlanEditorProject: SmallProject with plan 1's sub system, a roof system and
// 1F's machine-room assignments, for the plan editor's dialogs and tables.
//
// InitialCostProject: the hand-worked initial-cost project (two floor rows
// with machine rooms, shafts, air-handler and fan-coil offices, and the
// heat-load and capacity results of plan 1).
//
// CostProject: SmallProject with plans 1 and 3 costed: the tariff set,
// cost conditions, energy results by year and month, initial-cost totals,
// annual-cost totals, monthly loads and memo texts (see CostProject).
//
// RunningCostProject: the hand-worked running-cost project (two floor rows of
// offices on air handlers and fan-coil units, a chiller main and a combined
// absorption sub sharing the design load half and half, the main heat
// source's design loads, the full-load-hours conditions and the equipment
// list).
//
// OfficeProject: the three-storey office of the cost chain (GridProject's
// floors, an air-cooled heat-pump chiller main and a gas absorption sub with
// an open tower run together), for the engines run one after the other.
//
// FiveStoreyOfficeProject: a 5-storey office of floor rows 1F, 2～4F and
// 5F (an office, a meeting room, a machine room and a shaft on each) in
// three plans: a heat-pump chiller whose 1F air handler and fan-coil system
// also serve the 2～4F rooms and whose roof outdoor-air unit serves every
// row; a gas absorption chiller-heater with a tower, every row on its own
// systems; multi-split units with outdoor-air units (see the function).
//
// NahaClinicProject and NightLoadProject: one-storey buildings for the
// plant as it runs by the hour (PlantRowProject: rooms in a row, each on an
// air handler of its own, beside a machine room and a shaft): a Naha clinic
// whose plan 2 has an ice tank that the smallest chiller leaves with nothing
// to store, and a Nagoya building whose 24-hour computer room shares the
// central plant (an absorber in plan 1, a heat-pump chiller in plan 2).
// SendaiSchoolProject likewise: four classrooms whose plan 2 has an ice tank
// that stores, beside a chiller well below the cooling peak.
// SapporoClinicProject: the Naha clinic's room and plan 1 in Sapporo, whose
// winter air needs humidifying, no humidifier chosen yet. NahaOfficeProject:
// an office in Naha of building use 事務所 on the three kinds of plant, plan 2
// water-source heat pumps on a loop.
//
// OneRoomProject: the hand-worked heat-load project. GridProject: floor rows
// of rooms in a grid sharing their walls, in up to three plans with chosen
// outdoor-air paths (the heat-load run, the capacity tests, the benchmarks).
// The builder itself is ProjectBuilder.h, which needs no test framework.
#include "core/ProjectFile.h"
#include "tests/support/ProjectBuilder.h"
#include "tests/support/WorkFolderBytes.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

namespace vrktest {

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
        App().IniFile = (root_ / "Vrk.ini").string();
        builder_ = ProjectBuilder();  // a table test's next case starts a project of its own
    }
    void TearDown() override
    {
        CloseAllWorkFiles();
        App() = saved_;
        std::filesystem::remove_all(root_);
    }

    ProjectBuilder& Build() { return builder_; }

    std::string MasterPath() const { return App().MasterDir + "Vrk33.mdb"; }
    // The temporary folder holding "work", "master" and "Vrk.ini".
    const std::filesystem::path& Root() const { return root_; }
    std::string WorkPath(const std::string& name) const { return App().WorkDir + name; }

    // A copy of the sample master built from data/master.
    void UseSampleMaster()
    {
        const std::string sample = std::string(VRK_BINARY_DIR) + "/bin/Vrk33.mdb";
        ASSERT_TRUE(std::filesystem::exists(sample)) << sample;
        std::filesystem::copy_file(sample, MasterPath(), std::filesystem::copy_options::overwrite_existing);
    }
    // A master of the schema, the identity row and the given statements.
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

    // Statements run on the test's master.
    void Sql(const std::string& sql) const
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(MasterPath().c_str(), &db), SQLITE_OK);
        char* message = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
        sqlite3_free(message);
        sqlite3_close(db);
    }

    template <class Record>
    static Record Read(const std::string& name, int32_t n)
    {
        return ProjectBuilder::Read<Record>(name, n);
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
    // Every file of the work folder with its bytes.
    static std::map<std::string, std::string> WorkFolderFiles() { return WorkFolderBytes(); }
    // The project saved as Root()/name and opened again, as closing and
    // opening it in the program does: the work files packed, deleted and
    // unpacked. `edit` changes the saved bytes first (a file as another build
    // wrote it). True when the save and the open both succeeded.
    bool SaveAndReopen(const std::string& name, const std::function<std::string(std::string)>& edit = {})
    {
        WorkFileList list;
        InitWorkFileList(list, 0);
        const std::string path = (root_ / name).string();
        if (!WriteBukkenFile(path, list)) return false;
        if (edit) WriteFile(path, edit(ReadFile(path)));
        if (!DeleteWorkFiles(list)) return false;
        std::string notice;
        return ReadBukkenFile(path, list, notice);
    }
    // Record n (from 1) of a file of records of length L; empty past the end.
    static std::string RecordOf(const std::string& path, int n, std::size_t length)
    {
        const std::string bytes = ReadFile(path);
        const std::size_t at = static_cast<std::size_t>(n - 1) * length;
        if (at + length > bytes.size()) return {};
        return bytes.substr(at, length);
    }

private:
    static void Exec(sqlite3* db, const std::string& sql)
    {
        char* error = nullptr;
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
        ASSERT_EQ(rc, SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
    }

    std::filesystem::path root_;
    ProgramState saved_;
    ProjectBuilder builder_;
};

}  // namespace vrktest
