// The import of the group "部材" from an older master with 20,000 generated
// rows over its five tables into a working copy holding as many other rows
// (all deleted first), in one workspace transaction. Target: 2 s.
#include "master/base/MasterImport.h"
#include "platform/dao.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

// Times the replacement of one group of tables in a working copy by the rows of an older master.
// Two databases are generated once with the same schema but different versions and key ranges: the
// source of the import and a template. Each round copies the template over the working copy with
// the clock stopped, then measures the import from the start of its transaction to the commit.
constexpr int kRows = 20000;

void Exec(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", error ? error : "");
        std::abort();
    }
}

// The schema and kRows / 5 rows in each material table, numbered from base.
void MakeMaster(const std::string& path, const char* version, int base)
{
    // The schema has to run on an empty file.
    fs::remove(path);
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) std::abort();
    std::ifstream in(VRK_SOURCE_DIR "/data/master/schema.sql");
    Exec(db, "BEGIN;" + std::string(std::istreambuf_iterator<char>(in), {}) + ";COMMIT;");
    Exec(db, "BEGIN");
    Exec(db, std::string("INSERT INTO Information (ID, Version) VALUES ('Vrk', '") + version + "')");
    // 20000 / 5 = 4000 rows a table, so base 100000 gives the numbers 100000 to 103999.
    const int n = kRows / 5;
    for (int i = 0; i < n; ++i) {
        const std::string r = std::to_string(base + i);
        Exec(db, "INSERT INTO Buzai (BuzaiIDL, BuzaiName, SuuryouTani, KoushinNensuu) VALUES (" + r + ", '部材" + r +
                     "', '台', 15)");
        Exec(db, "INSERT INTO BuzaiBunrui (BunruiCode, BuzaiIDL, BunruiName, Path) VALUES ('" + r + "', " + r +
                     ", '分類" + r + "', '" + r + "')");
        // The digits are joined as text: for 100000 the price becomes 10000000 and the last value
        // 100000.5.
        Exec(db, "INSERT INTO BuzaiKikaku (BuzaiIDL, KikakuID, Kikaku1, Tanka1, TeikakuSyuturyoku) VALUES (" + r +
                     ", 1, '" + r + "kW', " + r + "00, " + r + ".5)");
        Exec(db, "INSERT INTO BuzaiShiyou (BuzaiIDL, ShiyouID, ItemID, Header, Format) VALUES (" + r +
                     ", 1, 1, '能力', '#,##0')");
        Exec(db, "INSERT INTO BuzaiBunruiRendouShizai (BunruiCode, KikakuID, RendouBunruiCode, Value) VALUES ('" + r +
                     "', 1, '" + r + "', 1.5)");
    }
    Exec(db, "COMMIT");
    sqlite3_close(db);
}

void BM_ImportMaterials(benchmark::State& state)
{
    std::string pattern = (fs::temp_directory_path() / "vrk-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    const std::string dir = pattern + "/";
    // The bases lie further apart than the 4000 numbers used from each, so the two files share no
    // material number.
    MakeMaster(dir + "old.mdb", "3.20.0001", 100000);
    MakeMaster(dir + "template.~db", "3.30.0001", 200000);
    // One flag for each import group, in the order of ImportGroups, which must therefore hold more
    // than five.
    std::vector<bool> ticked(vrkm::ImportGroups().size(), false);
    ticked[5] = true;  // 部材
    // The version is the one written into old.mdb above; the two must stay the same.
    const auto list = vrkm::BuildImportTableList(ticked, "3.20.0001");
    for (auto _ : state) {
        state.PauseTiming();
        // Without a fresh copy, later rounds would start from the rows imported by the round
        // before instead of the template's.
        fs::copy_file(dir + "template.~db", dir + "Vrk33.~db", fs::copy_options::overwrite_existing);
        state.ResumeTiming();
        // Begin and commit both lie in the measured part, so the cost of making the changes
        // permanent is included.
        dao::BeginTrans();
        if (!vrkm::ImportTables(dir + "old.mdb", dir + "Vrk33.~db", list)) std::abort();
        dao::CommitTrans();
    }
    fs::remove_all(dir);
}
// The count is fixed at three rounds rather than left to the library to choose.
BENCHMARK(BM_ImportMaterials)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
