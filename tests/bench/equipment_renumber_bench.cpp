// Saving a kind of 100 specifications after a row was inserted at the top:
// every specification moves one number up, and so do the linked materials of
// its three classes with ten materials each. One workspace transaction on
// the working copy, as the specification editor's save runs. Target: 50 ms.
#include "master/base/CopyTransaction.h"
#include "master/equipment/BuzaiKikakuModel.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

void Exec(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", error ? error : "");
        std::abort();
    }
}

// Kind 1 with specifications 1 to 99; classes A, B, C of it, each listing ten
// materials with their sizes for every specification.
void MakeMaster(const std::string& path)
{
    fs::remove(path);
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) std::abort();
    std::ifstream in(VRK_SOURCE_DIR "/data/master/schema.sql");
    Exec(db, "BEGIN;" + std::string(std::istreambuf_iterator<char>(in), {}) + ";COMMIT;");
    Exec(db, "BEGIN");
    Exec(db, "INSERT INTO Buzai (BuzaiIDL, BuzaiName, SecchiIchi, KikakuNameID1) VALUES (1, '機器', 3, 1)");
    Exec(db, "INSERT INTO KikakuName VALUES (1, '能力')");
    for (int k = 1; k <= 99; ++k)
        Exec(db, "INSERT INTO BuzaiKikaku (BuzaiIDL, KikakuID, Kikaku1, Tanka1, Tanka2) VALUES (1, " +
                     std::to_string(k) + ", '" + std::to_string(k * 10) + "', " + std::to_string(k * 1000) + ", " +
                     std::to_string(k * 900) + ")");
    for (const char* c : {"900000", "900001", "900002"}) {
        Exec(db, std::string("INSERT INTO BuzaiBunrui (BunruiCode, BuzaiIDL) VALUES ('") + c + "', 1)");
        for (int k = 0; k <= 99; ++k)
            for (int m = 0; m < 10; ++m)
                Exec(db, std::string("INSERT INTO BuzaiBunruiRendouShizai VALUES ('") + c + "', " + std::to_string(k) +
                             ", '91000" + std::to_string(m) + "', " + std::to_string(k + m) + ")");
    }
    Exec(db, "COMMIT");
    sqlite3_close(db);
}

void BM_SaveAfterInsertAtTop(benchmark::State& state)
{
    const bool links = state.range(0) != 0;
    const fs::path dir = fs::temp_directory_path() / ("vrk-renumber-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string source = (dir / "source.db").string(), copy = (dir / "Vrk33.~db").string();
    MakeMaster(source);
    if (!links) {
        sqlite3* db = nullptr;
        sqlite3_open(source.c_str(), &db);
        Exec(db, "DELETE FROM BuzaiBunrui");
        sqlite3_close(db);
    }
    for (auto _ : state) {
        state.PauseTiming();
        fs::copy_file(source, copy, fs::copy_options::overwrite_existing);
        vrkm::BuzaiKikakuModel model;
        vrkm::RunInTransaction(copy, true, [&](dao::Database& db) { model.Load(db, 1, 3); });
        model.Insert(1);
        model.EndEdit(1, 1, "5");
        state.ResumeTiming();
        vrkm::RunInTransaction(copy, false, [&](dao::Database& db) { model.Save(db, 1); });
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_SaveAfterInsertAtTop)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// What the save costs beyond opening the copy and storing the transaction.
void BM_OpenAndStoreOnly(benchmark::State& state)
{
    const fs::path dir = fs::temp_directory_path() / ("vrk-renumber-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string source = (dir / "source.db").string(), copy = (dir / "Vrk33.~db").string();
    MakeMaster(source);
    for (auto _ : state) {
        state.PauseTiming();
        fs::copy_file(source, copy, fs::copy_options::overwrite_existing);
        state.ResumeTiming();
        vrkm::RunInTransaction(copy, false, [&](dao::Database& db) {
            dao::Recordset rs = db.OpenTable("BuzaiKikaku");
            rs.Edit();
            rs.Set("Tanka1", 1);
            rs.Update();
        });
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_OpenAndStoreOnly)->Unit(benchmark::kMillisecond);

}  // namespace
