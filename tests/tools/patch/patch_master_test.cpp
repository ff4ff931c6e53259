// The master patch, run as the built VrkDU332 in a folder of its own and as
// PatchMaster in this process, on copies of the sample master whose
// corrections 706 and 707 were set to 95 and 90.
#include "tools/patch/PatchMaster.h"

#include "master/base/WorkingCopy.h"

#include "tests/support/DatabaseHeldElsewhere.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Every schema entry and every row of every table, values with their storage
// type, keyed so that two dumps can be compared row by row.
std::map<std::string, std::string> Dump(const std::string& path)
{
    std::map<std::string, std::string> dump;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return dump;
    }
    std::vector<std::string> tables;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_master ORDER BY name", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::string type = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        std::string name = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        const unsigned char* sql = sqlite3_column_text(st, 2);
        dump["schema " + name] = sql ? reinterpret_cast<const char*>(sql) : "";
        if (type == "table") tables.push_back(name);
    }
    sqlite3_finalize(st);
    for (const std::string& table : tables) {
        std::string select = "SELECT rowid, * FROM \"" + table + "\"";
        sqlite3_prepare_v2(db, select.c_str(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string row;
            for (int c = 1; c < sqlite3_column_count(st); ++c) {
                const unsigned char* text = sqlite3_column_text(st, c);
                row += std::to_string(sqlite3_column_type(st, c)) + ":" +
                       (text ? reinterpret_cast<const char*>(text) : "") + "|";
            }
            dump[table + " " + std::to_string(sqlite3_column_int64(st, 0))] = row;
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return dump;
}

// The entries that differ between two dumps, with their new rows.
std::map<std::string, std::string> Changes(const std::map<std::string, std::string>& before,
                                           const std::map<std::string, std::string>& after)
{
    std::map<std::string, std::string> changes;
    for (const auto& [key, row] : after) {
        auto it = before.find(key);
        if (it == before.end() || it->second != row) changes[key] = row;
    }
    for (const auto& [key, row] : before)
        if (!after.count(key)) changes[key] = "(gone)";
    return changes;
}

void ExecSql(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

std::optional<double> Coefficient(const std::string& path, int id)
{
    sqlite3* db = nullptr;
    std::optional<double> value;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT Value FROM CalcKeisuu WHERE ID = ?", -1, &st, nullptr);
        sqlite3_bind_int(st, 1, id);
        if (sqlite3_step(st) == SQLITE_ROW) value = sqlite3_column_double(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value;
}

std::vector<std::string> FilesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class PatchToolTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        ExecSql(MasterPath(),
                "UPDATE CalcKeisuu SET Value = 95 WHERE ID = 706; "
                "UPDATE CalcKeisuu SET Value = 90 WHERE ID = 707;");
        fs::create_directories(Root() / "scratch");
        // A master in the working directory that the tool must never take for its own.
        fs::create_directories(Root() / "cwd");
        fs::copy_file(MasterPath(), Root() / "cwd" / "Vrk33.mdb");
        WriteFile((Root() / "cwd" / "Vrk.ini").string(), "[Main]\nMasterDir=" + (Root() / "cwd").string() + "/\n");
        before_ = Dump(MasterPath());
    }

    // The master folder without its final "/".
    std::string MasterFolder() const { return (Root() / "master").string(); }

    // Copies the built tool into the folder (with the settings text, when given) and runs it there.
    ProgramRun RunToolIn(const fs::path& folder, const std::optional<std::string>& ini)
    {
        fs::create_directories(folder);
        const fs::path tool = folder / "VrkDU332";
        if (!fs::exists(tool)) fs::copy_file(fs::path(VRK_BINARY_DIR) / "bin" / "VrkDU332", tool);
        if (ini) WriteFile((folder / "Vrk.ini").string(), *ini);
        return RunProgram(tool.string(), {}, (Root() / "cwd").string(), Root() / "scratch");
    }
    // The tool beside the master, with MasterDir pointing at it.
    ProgramRun RunTool() { return RunToolIn(Root() / "bin", "[Main]\nMasterDir=" + MasterFolder() + "/\n"); }

    std::map<std::string, std::string> ChangesToMaster() const { return Changes(before_, Dump(MasterPath())); }
    void ExpectCwdMasterUntouched() const
    {
        const std::string cwdMaster = (Root() / "cwd" / "Vrk33.mdb").string();
        EXPECT_EQ(Coefficient(cwdMaster, 706), 95.0);
        EXPECT_EQ(Coefficient(cwdMaster, 707), 90.0);
    }

    std::map<std::string, std::string> before_;
};

// The dump rows of 706 and 707 after the patch, read from the sample's row layout.
std::map<std::string, std::string> PatchedRows(const std::map<std::string, std::string>& before,
                                               const std::vector<int>& ids)
{
    std::map<std::string, std::string> rows;
    for (const auto& [key, row] : before) {
        if (key.rfind("CalcKeisuu ", 0) != 0) continue;
        for (int id : ids) {
            if (row.rfind("1:" + std::to_string(id) + "|", 0) != 0) continue;
            // ID, then Value stored as a real.
            std::string rest = row.substr(row.find('|') + 1);
            rest = rest.substr(rest.find('|') + 1);
            rows[key] = "1:" + std::to_string(id) + "|2:100.0|" + rest;
        }
    }
    return rows;
}

TEST_F(PatchToolTest, SetsBothCorrectionsSilentlyAndAgainChangesNothing)
{
    ASSERT_EQ(Coefficient(MasterPath(), 706), 95.0);
    const std::string ini = "[Main]\nMasterDir=" + MasterFolder() + "/\n";
    ProgramRun run = RunTool();
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Coefficient(MasterPath(), 706), 100.0);
    EXPECT_EQ(Coefficient(MasterPath(), 707), 100.0);
    std::map<std::string, std::string> changes = ChangesToMaster();
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes, PatchedRows(before_, {706, 707}));

    const auto patched = Dump(MasterPath());
    run = RunTool();
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Dump(MasterPath()), patched);
    EXPECT_EQ(ReadFile((Root() / "bin" / "Vrk.ini").string()), ini);  // never written
    ExpectCwdMasterUntouched();
}

TEST_F(PatchToolTest, FindsTheMasterAsTheOtherProgramsDo)
{
    struct Case {
        const char* what;
        std::optional<std::string> ini;
        bool besideMaster;  // the tool is copied into the master folder itself
    };
    const Case cases[] = {
        {"no Vrk.ini", std::nullopt, true},
        {"no section", "[Other]\nMasterDir=/nowhere/\n", true},
        {"no key", "[Main]\nBukkenDir=/nowhere/\n", true},
        {"blank value", "[Main]\nMasterDir=\n", true},
        {"folder without final /", "[Main]\nMasterDir=" + MasterFolder() + "\n", false},
        {"folder with final /", "[main]\nmasterdir=" + MasterFolder() + "/\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExecSql(MasterPath(),
                "UPDATE CalcKeisuu SET Value = 95 WHERE ID = 706; "
                "UPDATE CalcKeisuu SET Value = 90 WHERE ID = 707;");
        const fs::path folder = c.besideMaster ? Root() / "master" : Root() / "bin";
        fs::remove(folder / "Vrk.ini");
        ProgramRun run = RunToolIn(folder, c.ini);
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(Coefficient(MasterPath(), 706), 100.0);
        EXPECT_EQ(Coefficient(MasterPath(), 707), 100.0);
        EXPECT_EQ(ChangesToMaster().size(), 2u);
        // No master named after the folder is looked for beside it.
        EXPECT_FALSE(fs::exists(Root() / "masterVrk33.mdb"));
    }
    ExpectCwdMasterUntouched();
}

// A case on the master, run by the built tool and by PatchMaster alike.
struct MasterCase {
    const char* what;
    std::string sql;           // applied to the master before the run
    std::vector<int> patched;  // the coefficients that must read 100 after the run
    int number;                // 0: success
    std::string text;          // the failure's description
};

std::vector<MasterCase> MasterCases()
{
    return {
        {"both present", "", {706, 707}, 0, ""},
        {"707 missing", "DELETE FROM CalcKeisuu WHERE ID = 707;", {706}, 0, ""},
        {"706 missing", "DELETE FROM CalcKeisuu WHERE ID = 706;", {707}, 0, ""},
        {"neither present", "DELETE FROM CalcKeisuu WHERE ID IN (706, 707);", {}, 0, ""},
        {"older version", "UPDATE Information SET Version = '3.20.0001';", {706, 707}, 0, ""},
        {"another identity", "UPDATE Information SET ID = 'Other';", {706, 707}, 0, ""},
        {"no CalcKeisuu", "DROP TABLE CalcKeisuu;", {}, 3078, "テーブル 'CalcKeisuu' が見つかりません。"},
        {"no MainKey",
         "DROP INDEX \"CalcKeisuu.MainKey\";",
         {},
         3015,
         "'MainKey' はテーブル 'CalcKeisuu' のインデックスではありません。"},
    };
}

// The expected master after a case: the dump before it with the patched rows.
std::map<std::string, std::string> Expected(const std::map<std::string, std::string>& prepared,
                                            const std::vector<int>& ids)
{
    std::map<std::string, std::string> expected = prepared;
    for (const auto& [key, row] : PatchedRows(prepared, ids)) expected[key] = row;
    return expected;
}

TEST_F(PatchToolTest, MasterCasesThroughTheTool)
{
    const fs::path pristine = Root() / "pristine.mdb";
    fs::copy_file(MasterPath(), pristine);
    for (const MasterCase& c : MasterCases()) {
        SCOPED_TRACE(c.what);
        fs::copy_file(pristine, MasterPath(), fs::copy_options::overwrite_existing);
        if (!c.sql.empty()) ExecSql(MasterPath(), c.sql);
        const auto prepared = Dump(MasterPath());
        ProgramRun run = RunTool();
        EXPECT_EQ(run.exitStatus, c.number == 0 ? 0 : 1);
        EXPECT_EQ(run.err, c.number == 0 ? "" : c.text + "(" + std::to_string(c.number) + ")\n");
        EXPECT_EQ(Changes(prepared, Dump(MasterPath())), Changes(prepared, Expected(prepared, c.patched)));
    }
}

TEST_F(PatchToolTest, MasterCasesThroughPatchMaster)
{
    const fs::path pristine = Root() / "pristine.mdb";
    fs::copy_file(MasterPath(), pristine);
    WriteFile(App().MasterDir + "Vrk.ini", "");  // no key: the master beside the program
    for (const MasterCase& c : MasterCases()) {
        SCOPED_TRACE(c.what);
        fs::copy_file(pristine, MasterPath(), fs::copy_options::overwrite_existing);
        if (!c.sql.empty()) ExecSql(MasterPath(), c.sql);
        const auto prepared = Dump(MasterPath());
        PatchResult result = PatchMaster(MasterFolder());  // without the final "/", as a caller may pass it
        EXPECT_EQ(result.ok, c.number == 0);
        EXPECT_EQ(result.number, c.number);
        EXPECT_EQ(result.description, c.text);
        EXPECT_EQ(Changes(prepared, Dump(MasterPath())), Changes(prepared, Expected(prepared, c.patched)));
        // Closed again: the master can be held exclusively at once.
        DatabaseHeldElsewhere other(MasterPath(), true, false);
        EXPECT_TRUE(other.Holding());
    }
}

TEST_F(PatchToolTest, MissingMasterIsReportedAndNotCreated)
{
    const fs::path empty = Root() / "empty";
    fs::create_directories(empty);
    ProgramRun run = RunToolIn(Root() / "bin", "[Main]\nMasterDir=" + empty.string() + "\n");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.err, "ファイル '" + empty.string() + "/Vrk33.mdb' が見つかりません。(3024)\n");
    EXPECT_TRUE(FilesIn(empty).empty());
    EXPECT_EQ(FilesIn(Root() / "bin"), (std::vector<std::string>{"Vrk.ini", "VrkDU332"}));

    PatchResult result = PatchMaster(empty.string() + "/");  // no Vrk.ini there: the folder itself
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(PatchFailureText(result), "ファイル '" + empty.string() + "/Vrk33.mdb' が見つかりません。(3024)");
    EXPECT_TRUE(FilesIn(empty).empty());
}

TEST_F(PatchToolTest, MasterHeldByAnotherProgramIsReportedAndUntouched)
{
    DatabaseHeldElsewhere other(MasterPath(), true, false);
    ASSERT_TRUE(other.Holding());
    const std::string line = "ファイル '" + MasterPath() + "' は他のプログラムが使用中のため開けません。(3045)";
    ProgramRun run = RunTool();
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.err, line + "\n");

    WriteFile(App().MasterDir + "Vrk.ini", "");
    PatchResult result = PatchMaster(App().MasterDir);
    EXPECT_EQ(PatchFailureText(result), line);
    other.Release();
    EXPECT_TRUE(ChangesToMaster().empty());
}

TEST_F(PatchToolTest, AnUpdateBeforeAFailureStays)
{
    // The second update fails inside the engine; the first one was already made and is kept.
    ExecSql(MasterPath(),
            "CREATE TRIGGER refuse707 BEFORE UPDATE ON CalcKeisuu WHEN OLD.ID = 707 "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    const auto prepared = Dump(MasterPath());
    WriteFile(App().MasterDir + "Vrk.ini", "");
    PatchResult result = PatchMaster(App().MasterDir);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.number, 0);
    EXPECT_EQ(Changes(prepared, Dump(MasterPath())), PatchedRows(prepared, {706}));
}

// A patch made while the maintenance program works on its copy is not undone
// when that program ends without an edit: nothing is asked, the master stays.
TEST_F(PatchToolTest, PatchDuringAMaintenanceSessionWithoutEditsStays)
{
    ScriptedPrompts prompts;
    vrkm::WorkingCopy copy(App().MasterDir);
    std::string message;
    ASSERT_TRUE(copy.Open(message)) << message;

    ProgramRun run = RunTool();
    ASSERT_EQ(run.exitStatus, 0) << run.err;

    EXPECT_TRUE(copy.WriteBack());
    EXPECT_EQ(Coefficient(MasterPath(), 706), 100.0);
    EXPECT_EQ(Coefficient(MasterPath(), 707), 100.0);
    EXPECT_EQ(ChangesToMaster(), PatchedRows(before_, {706, 707}));
}

TEST_F(PatchToolTest, FailureBoxIsCriticalWithOkTitledVrkUp332)
{
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("", vb::vbOK);
    ShowPatchFailure({false, 3045, "ファイル '/m/Vrk33.mdb' は他のプログラムが使用中のため開けません。"});
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    const auto& shown = prompts.ShownPrompts().front();
    EXPECT_EQ(shown.prompt, "ファイル '/m/Vrk33.mdb' は他のプログラムが使用中のため開けません。(3045)");
    EXPECT_EQ(shown.style, vb::vbOKOnly + vb::vbCritical);
    EXPECT_EQ(shown.title, "VrkUp332");
}

}  // namespace
