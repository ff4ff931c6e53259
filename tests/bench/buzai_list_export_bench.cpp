// The equipment list "部材規格一覧.TXT" of a catalogue of 500 kinds with 100
// specifications each (51,500 lines): reading the working copy, building the
// grid and writing the file through its temporary. Target: under 1 s.
#include "core/ScriptedProgress.h"
#include "master/equipment/clsTextOutBuzaiKikaku.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

// Runs one or more statements and ends the program on an error, so no time is measured on a
// half-filled catalogue.
void Exec(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", error ? error : "");
        std::abort();
    }
}

void MakeMaster(const std::string& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) std::abort();
    std::ifstream in(VRK_SOURCE_DIR "/data/master/schema.sql");
    Exec(db, "BEGIN;" + std::string(std::istreambuf_iterator<char>(in), {}) + ";COMMIT;");
    // One transaction holds all 50,500 kind and specification rows; without it SQLite would commit
    // every insert separately.
    Exec(db, "BEGIN");
    Exec(db, "INSERT INTO KikakuName VALUES (1, '冷凍能力'), (2, '加熱能力')");
    Exec(db, "INSERT INTO KikakuTani VALUES (1, 'kW')");
    for (int kind = 1; kind <= 500; ++kind) {
        // Odd kinds get SecchiIchi 3 and even kinds 2: kind 7 becomes '機器7' with 3.
        Exec(db, "INSERT INTO Buzai (BuzaiIDL, BuzaiName, SecchiIchi, KikakuNameID1, KikakuNameID2, KikakuTaniID1, "
                 "KikakuTaniID2) VALUES (" + std::to_string(kind) + ", '機器" + std::to_string(kind) + "', " +
                     (kind % 2 ? "3" : "2") + ", 1, 2, 1, 1)");
        // The values grow with k: k = 10 stores '100', '80', 1000000 and 900000.
        for (int k = 1; k <= 100; ++k)
            Exec(db, "INSERT INTO BuzaiKikaku VALUES (" + std::to_string(kind) + ", " + std::to_string(k) + ", '" +
                         std::to_string(k * 10) + "', '" + std::to_string(k * 8) + "', NULL, NULL, NULL, " +
                         std::to_string(k * 100000) + ", " + std::to_string(k * 90000) +
                         ", 0, 4500.5, 1200, 6.9, 176, 2.6, 2.6, 0, 10.83, 13.55, 0, 0)");
    }
    // Must come before the close, because SQLite rolls back a transaction still open then.
    Exec(db, "COMMIT");
    sqlite3_close(db);
}

void BM_ExportBuzaiList(benchmark::State& state)
{
    std::string dir = (fs::temp_directory_path() / "vrk-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) std::abort();
    // Added only after mkdtemp, which needs the X's at the end of its pattern.
    dir += "/";
    const std::string copy = dir + "Vrk33.~db";
    MakeMaster(copy);
    for (auto _ : state) {
        ScriptedProgress progress;
        // Every iteration exports from the same copy into the same folder, with a new exporter and
        // progress object.
        if (!vrkm::clsTextOutBuzaiKikaku(copy).Main(progress, dir)) std::abort();
    }
    // Reads the size of the file the last iteration left, so it must precede the folder's removal.
    state.counters["bytes"] = double(fs::file_size(dir + "部材規格一覧.TXT"));
    fs::remove_all(dir);
}
BENCHMARK(BM_ExportBuzaiList)->Unit(benchmark::kMillisecond);

}  // namespace
