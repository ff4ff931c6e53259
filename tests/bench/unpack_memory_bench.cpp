// Unpacking a 1 GB project file must stay in bounded memory: the file is read
// in pieces, never whole. Builds a project of about 1 GB (a raw diagram file
// of that size and full record files), unpacks it once and reports the
// process's peak resident memory. Needs about 3 GB of free disk; run by hand.
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <string>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

double PeakResidentMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// The process's peak resident memory since the last reset (VmHWM), in MB.
double HighWaterMB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return -1;
}

// Starts the peak anew at the present resident memory.
void ResetHighWater()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

constexpr double kMemoryLimitMB = 64;

void BM_Unpack1GBProject(benchmark::State& state)
{
    std::string pattern = (fs::temp_directory_path() / "vrk-unpack1g-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    const fs::path root = pattern;
    fs::create_directories(root / "work");
    App().WorkDir = (root / "work").string() + "/";
    WorkFileList list;
    InitWorkFileList(list, 0);
    const std::string path = (root / "big.vrk").string();
    {
        // Written directly in the project file's form, so building it costs no memory either.
        std::ofstream out(path, std::ios::binary);
        std::string header(256, ' ');
        header.replace(0, 19, "Vrk BFile 3.30.0001");
        out << header << "\r\n\x0C\r\n";
        out << "HEIMENZ2.WK$\r\n";
        for (int n = 1; n <= 21 * 1300; ++n) {
            char number[8];
            std::snprintf(number, sizeof number, "%06d", n);
            out << number << std::string(70, 'x') << "\r\n";
        }
        out << "\x0C\r\n";
        const std::size_t rawSize = std::size_t(1) << 30;
        out << "SYSTEMZU.WK1\r\n" << rawSize << "\r\n";
        std::string block(1 << 20, '\x5A');
        for (std::size_t done = 0; done < rawSize; done += block.size()) out.write(block.data(), block.size());
        out << "\r\n\x0C\r\n";
    }
    const double before = PeakResidentMB();
    std::string message;
    ResetHighWater();
    const double start = HighWaterMB();
    for (auto _ : state)
        if (!ReadBukkenFile(path, list, message)) state.SkipWithError("unpack failed");
    const double during = HighWaterMB();
    state.counters["peak_RSS_MB_unpacking"] = during;
    state.counters["peak_RSS_MB_at_start"] = start;
    if (during > kMemoryLimitMB) state.SkipWithError("the unpack took more than 64 MB");
    state.counters["file_MB"] = static_cast<double>(fs::file_size(path)) / 1e6;
    state.counters["peak_RSS_MB_before"] = before;
    state.counters["peak_RSS_MB"] = PeakResidentMB();
    state.counters["diagram_MB"] = static_cast<double>(fs::file_size(root / "work" / "SYSTEMZU.WK1")) / 1e6;
    CloseAllWorkFiles();
    fs::remove_all(root);
}
BENCHMARK(BM_Unpack1GBProject)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
