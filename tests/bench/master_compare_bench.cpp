// The maintenance program's exit on a generated master of about 20,000 rows
// spread over the 46 tables: the comparison of two equal copies (their times
// differ, so every row is read), and a write-back with one difference in the
// last table. Targets: 0.5 s and 0.6 s.
#include "core/modGlobal.h"
#include "master/base/WorkingCopy.h"
#include "master/base/modVrkMasterUtility.h"
#include "platform/dao.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

// Generates a master database from the schema in a temporary folder and times two operations of
// the maintenance program on it. The rows go in through SQLite directly, while the benchmarks then
// reach the same file through the program's own code. Both benchmarks share one folder and one
// master name, and each has the master made anew, so neither builds on rows the other left.
// Preparation stays out of the measured time, either ahead of the loop or between PauseTiming and
// ResumeTiming.
constexpr int kRows = 20000;

std::string Folder()
{
    // Initialised on the first call only, so every later call returns the same folder. The
    // trailing slash lets callers append a bare file name.
    static const std::string dir = [] {
        std::string pattern = (fs::temp_directory_path() / "vrk-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return pattern + "/";
    }();
    return dir;
}

// A failed statement ends the process, so no benchmark runs on a half-filled master.
void Exec(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", error ? error : "");
        std::abort();
    }
}

// Quoted, a table or column name that is also an SQL keyword still parses. The name goes in
// unchanged, so it must hold no double quote.
std::string Quote(const std::string& name)
{
    std::string quoted(1, '"');
    quoted += name;
    quoted += '"';
    return quoted;
}

std::string Numbered(char letter, int n)
{
    std::string text(1, letter);
    text += std::to_string(n);
    return text;
}

// The schema, then rows numbered r in every table: integers r, reals r + 0.5,
// texts "t" + r, so every key stays unique.
void MakeMaster(const std::string& path)
{
    // The schema has to run on an empty file, and an earlier benchmark may have left a master
    // under this path.
    fs::remove(path);
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) std::abort();
    std::ifstream in(VRK_SOURCE_DIR "/data/master/schema.sql");
    // The added semicolon ends the script's last statement if the script itself does not, so
    // COMMIT stands alone.
    Exec(db, "BEGIN;" + std::string(std::istreambuf_iterator<char>(in), {}) + ";COMMIT;");
    // One transaction around all the inserts spares a commit for each row.
    Exec(db, "BEGIN");
    Exec(db, "INSERT INTO Information (ID, Version) VALUES ('Vrk', '3.30.0001')");
    std::vector<std::string> tables;
    {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid", -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
    }
    // Information already has its single row and takes no share. With 46 tables counting it, each
    // other table would get 20000 / 45 = 444 rows.
    const int perTable = kRows / int(tables.size() - 1);
    for (const std::string& table : tables) {
        if (table == "Information") continue;
        std::vector<std::pair<std::string, std::string>> columns;
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, ("SELECT name, type FROM pragma_table_info(" + Quote(table) + ")").c_str(), -1, &s,
                           nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                                 reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
        sqlite3_finalize(s);
        // Two columns a and b give the names "a","b" and the marks ?,? for one prepared insert per
        // table.
        std::string names, marks;
        for (const auto& [name, type] : columns) {
            if (!names.empty()) names += ',';
            names += Quote(name);
            marks += marks.empty() ? "?" : ",?";
        }
        sqlite3_prepare_v2(db, ("INSERT INTO " + Quote(table) + " (" + names + ") VALUES (" + marks + ")").c_str(), -1,
                           &s, nullptr);
        for (int r = 1; r <= perTable; ++r) {
            for (size_t c = 0; c < columns.size(); ++c) {
                const std::string& type = columns[c].second;
                // Matches part of the declared type, so INTEGER and SMALLINT both count as
                // integers. A type with neither INT nor DOUBLE in it gets text. SQLite numbers
                // parameters from 1, hence c + 1, and SQLITE_TRANSIENT makes it copy the text,
                // whose temporary string is gone before the step.
                if (type.find("INT") != std::string::npos)
                    sqlite3_bind_int(s, int(c + 1), r);
                else if (type.find("DOUBLE") != std::string::npos)
                    sqlite3_bind_double(s, int(c + 1), r + 0.5);
                else
                    sqlite3_bind_text(s, int(c + 1), Numbered('t', r).c_str(), -1, SQLITE_TRANSIENT);
            }
            if (sqlite3_step(s) != SQLITE_DONE) std::abort();
            // The statement must be reset before it can be bound again; the next row then
            // overwrites every parameter.
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
    }
    Exec(db, "COMMIT");
    sqlite3_close(db);
}

void Touch(const std::string& path)
{
    // UTIME_NOW in the nanoseconds field sets the access and modification times to the present,
    // and the seconds are ignored.
    const timespec times[2] = {{0, UTIME_NOW}, {0, UTIME_NOW}};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

void BM_CompareEqualCopies(benchmark::State& state)
{
    const std::string master = Folder() + "Vrk33.mdb", copy = Folder() + "Vrk33.~db";
    MakeMaster(master);
    fs::copy_file(master, copy, fs::copy_options::overwrite_existing);
    Touch(copy);
    for (auto _ : state) {
        if (!vrkm::CompareMasterDatabases(copy, master)) state.SkipWithError("copies differ");
    }
    // The next benchmark works in the same folder and should not meet this copy.
    fs::remove(copy);
}
BENCHMARK(BM_CompareEqualCopies)->Unit(benchmark::kMillisecond);

void BM_ExitWithOneDifferenceInTheLastTable(benchmark::State& state)
{
    App().MasterDir = Folder();
    App().AppPath = Folder();
    MakeMaster(Folder() + "Vrk33.mdb");
    std::string lastTable;
    {
        // The inner scope closes this connection before the loop opens any working copy.
        dao::Database db(Folder() + "Vrk33.mdb", true, true);
        lastTable = db.TableNames().back();
    }
    // Counts on across the rounds, so each one writes a value not used before: x1, x2 in a text
    // field, or 100001, 100002 in a number, beyond the generated ones.
    int value = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Made anew in each round. Its destructor runs at the end of the loop body, after
        // ResumeTiming, and so counts in the measured time.
        vrkm::WorkingCopy copy(Folder());
        std::string message;
        if (!copy.Open(message)) state.SkipWithError(message.c_str());
        {
            // The last row of the last table, in key order, gets a new value.
            dao::Database db(copy.CopyPath(), true, false);
            dao::Recordset rs = db.OpenTable(lastTable);
            // The index decides which row MoveLast reaches, so it is chosen first.
            rs.SetIndex("MainKey");
            rs.MoveLast();
            rs.Edit();
            const auto fields = db.Fields(lastTable);
            rs.Set(fields.back().Name, fields.back().Type == dao::dbText ? dao::Value(Numbered('x', ++value))
                                                                          : dao::Value(++value + 100000));
            rs.Update();
            // Recordset and database are closed while the clock stands, before the write-back
            // starts.
            rs.Close();
            db.Close();
        }
        state.ResumeTiming();
        if (!copy.WriteBack()) state.SkipWithError("write-back abandoned");
    }
}
BENCHMARK(BM_ExitWithOneDifferenceInTheLastTable)->Unit(benchmark::kMillisecond);

}  // namespace
