// Typed reads and writes of 100,000 work-file records (HEIMENZ1 rooms, 130 bytes).
#include "core/modFileBukken.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kRecords = 100000;

// The directory is made once, on the first call, and later calls share it, so the benchmarks keep
// apart only by the file names they pass.
std::string TempFile(const char* name)
{
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "vrk-bench-XXXXXX").string();
        // mkdtemp overwrites the six X's in the string's own buffer, so the path can be taken from
        // it only after this call.
        if (!mkdtemp(pattern.data())) std::abort();
        return fs::path(pattern);
    }();
    return (dir / name).string();
}

// Every field depends on n alone, so a second pass builds the same records, which the
// unchanged-write benchmark relies on. For n = 500 the room number is 500 % 500 + 1 = 1 and the
// area 12.5 + 200 = 212.5.
ShituRecord MakeRoom(int n)
{
    ShituRecord r;
    r.ShituNo.SetInt(n % 500 + 1);
    r.ShituType.SetInt(0);
    r.TypeID.SetInt(n % 500 + 1);
    r.ShituName.SetText("事務室" + std::to_string(n % 1000));
    r.EdgeCount.SetInt(4);
    r.Menseki.SetNumber(12.5 + n % 300, "0.0");
    r.KuucyouShitu.ShituYoutoID.SetInt(3);
    r.KuucyouShitu.UntenJikan[0].SetInt(8);
    r.KuucyouShitu.UntenJikan[1].SetInt(18);
    r.KuucyouShitu.HekiNagasa[0][2].SetNumber(7.2, "0.0");
    r.KuucyouShitu.YaneFLG.SetText("0");
    return r;
}

// Records are numbered from 1. A file already at the path is not removed here, so the caller
// decides whether this is a first write or a rewrite.
void WriteAll(const std::string& path)
{
    int16_t f = OpenWorkFile(path, false, ShituRecord::Length);
    for (int n = 1; n <= kRecords; ++n) PutHeimenzu1Rec(f, n, MakeRoom(n));
    CloseWorkFile(f);
}

// Fields set through the setters and written to a new file.
void BM_TypedWriteNewFile(benchmark::State& state)
{
    const std::string path = TempFile("WRITE.WK$");
    for (auto _ : state) {
        state.PauseTiming();
        // Without the removal, every pass after the first would meet its own records and measure
        // the unchanged case. The timer is paused so that deleting costs nothing; on the first
        // pass there may be no file, which fs::remove accepts.
        fs::remove(path);
        state.ResumeTiming();
        WriteAll(path);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_TypedWriteNewFile)->Unit(benchmark::kMillisecond);

// The same records over an existing file: every write is a compare and no write.
void BM_TypedWriteUnchanged(benchmark::State& state)
{
    const std::string path = TempFile("SAME.WK$");
    // This first write fills the file outside the timed loop, so each timed pass meets identical
    // records.
    WriteAll(path);
    for (auto _ : state) WriteAll(path);
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_TypedWriteUnchanged)->Unit(benchmark::kMillisecond);

// Records read and their fields turned into numbers and text.
void BM_TypedRead(benchmark::State& state)
{
    const std::string path = TempFile("READ.WK$");
    WriteAll(path);
    for (auto _ : state) {
        int16_t f = OpenWorkFile(path, true, ShituRecord::Length);
        double area = 0;
        std::size_t names = 0;
        for (int n = 1; n <= kRecords; ++n) {
            // A fresh record for each read puts its construction, like the opening and closing of
            // the file, into the measured time.
            ShituRecord r;
            GetHeimenzu1Rec(f, n, r);
            area += r.Menseki.Value() + r.ShituNo.Int() + r.KuucyouShitu.ShituYoutoID.Int();
            names += r.ShituName.Text().size();
        }
        CloseWorkFile(f);
        // Keeps the sums in use, so the compiler cannot drop the field conversions being measured.
        benchmark::DoNotOptimize(area);
        benchmark::DoNotOptimize(names);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_TypedRead)->Unit(benchmark::kMillisecond);

}  // namespace
