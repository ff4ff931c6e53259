// Packing and unpacking a project at its limits: 20 floors of 500 rooms,
// three plans, every work file full. Throughput counts the work files' bytes.
#include "base/FileIO.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/ProjectFile.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Records a project at its limits holds in each file (the rest are listed).
int FullRecordCount(const std::string& name)
{
    // The $ names stand for one file each. The names without it are bases for files that carry one
    // more character, such as HEIMENZ3.WK1.
    static const std::pair<const char*, int> counts[] = {
        {"TATEMONO.WK$", 21},  {"HEKITAIK.WK$", 460}, {"SHITUYOU.WK$", 200},  {"HEIMENZ1.WK$", 10500},
        {"HEIMENZ2.WK$", 27300}, {"MAXFUKA1.WK$", 10500}, {"CALCKEIS.WK$", 7}, {"COSTJYO.WK$", 1},
        {"ENERGYRY.WK$", 255}, {"SOUGOU.WK$", 1},    {"SYSTEM.WK", 4},       {"KEITOU.WK", 210},
        {"HEIMENZ3.WK", 10500}, {"HEIMENZ4.WK", 21},  {"MAXFUKA2.WK", 212},   {"NETUYOU.WK", 100},
        {"KUUYOU.WK", 10200},  {"COSTJYOP.WK", 1},    {"INITIAL.WK", 1010},   {"RCCBLIST.WK", 10200},
        {"ENERGY.WK", 26},     {"NENFUKA.WK", 2},     {"SOUGOUP.WK", 1},
    };
    // A name matches exactly or with a single character after the base: HEIMENZ3.WK2 has 12
    // characters against 11 and gets 10500.
    for (const auto& [base, count] : counts)
        if (name == base || (name.size() == std::string(base).size() + 1 && name.rfind(base, 0) == 0)) return count;
    // A listed name missing from the table gets no records, so its file is written empty and adds
    // nothing to the byte count.
    return 0;
}

// Raw files: the main-equipment and remark texts, and a 1024 x 768 24-bit diagram.
std::size_t RawSize(const std::string& name)
{
    // 54 + 2,359,296 = 2,359,350 bytes.
    if (name.rfind("SYSTEMZU.WK", 0) == 0) return 54 + 1024 * 768 * 3;
    return 64 * 1024;
}

// Owns a temporary folder with the work files and the packed project. The constructor points the
// global App().WorkDir at it, so only one instance may be in use at a time.
class FullProject {
public:
    FullProject()
    {
        std::string pattern = (fs::temp_directory_path() / "vrk-bench-XXXXXX").string();
        // mkdtemp replaces the X's in place, which is why the pattern is a modifiable string.
        if (!mkdtemp(pattern.data())) std::abort();
        root_ = pattern;
        fs::create_directories(root_ / "work");
        // The closing slash is needed because file names are appended to WorkDir directly.
        App().WorkDir = (root_ / "work").string() + "/";
        InitWorkFileList(list_, 0);
        // The fixed seed gives the same bytes on every run, so sizes and times can be compared
        // between runs.
        std::mt19937 random(1);
        std::string header(256, ' ');
        // The text is 19 characters long and replaces 19 spaces, so the header keeps its 256
        // bytes, the value bytes_ starts from.
        header.replace(0, 19, "Vrk BFile 3.30.0001");
        Write(kHeaderWorkFile, header);
        for (const auto& entry : list_) {
            std::string bytes;
            // A record length of 0 marks a raw file, sized as a whole instead of by records.
            if (entry.RecLen == 0) {
                bytes.resize(RawSize(entry.FileName));
                for (char& c : bytes) c = static_cast<char>(random());
            } else {
                // Each record: numbers and texts over three quarters, spaces after.
                const int count = FullRecordCount(entry.FileName);
                for (int n = 0; n < count; ++n) {
                    std::string record(entry.RecLen, ' ');
                    // Integer arithmetic rounds down: a record of 10 bytes gets 7 filled positions
                    // and 3 closing spaces. About one filled position in five is a space too, the
                    // others are digits.
                    for (int k = 0; k < entry.RecLen * 3 / 4; ++k)
                        record[k] = random() % 5 == 0 ? ' ' : static_cast<char>('0' + random() % 10);
                    bytes += record;
                }
            }
            bytes_ += bytes.size();
            Write(entry.FileName, bytes);
        }
        // The packed file lies beside the work folder, not in it, so ClearWork leaves it in place.
        path_ = (root_ / "full.vrk").string();
    }
    // The work files are closed before their folder is deleted.
    ~FullProject()
    {
        CloseAllWorkFiles();
        fs::remove_all(root_);
    }

    void Write(const std::string& name, const std::string& bytes) const
    {
        // The stream is a temporary, so the file is flushed and closed when the statement ends,
        // before a benchmark reads it.
        std::ofstream(root_ / "work" / name, std::ios::binary) << bytes;
    }
    void ClearWork() const
    {
        for (const auto& e : fs::directory_iterator(root_ / "work")) fs::remove(e.path());
    }

    const WorkFileList& List() const { return list_; }
    std::vector<std::string> Names() const
    {
        // The header file is not taken from list_, so it is put in front here. Leaving it out
        // would make the plain copies 256 bytes shorter than WorkBytes.
        std::vector<std::string> names{kHeaderWorkFile};
        for (const auto& entry : list_) names.push_back(entry.FileName);
        return names;
    }
    const std::string& Path() const { return path_; }
    int64_t WorkBytes() const { return bytes_; }

private:
    fs::path root_;
    WorkFileList list_;
    std::string path_;
    // Starts with the header's 256 bytes; the constructor adds the other files.
    int64_t bytes_ = 256;
};

void BM_PackFullProject(benchmark::State& state)
{
    FullProject project;
    for (auto _ : state)
        if (!WriteBukkenFile(project.Path(), project.List())) state.SkipWithError("pack failed");
    // Counts unpacked bytes, which keeps the rate comparable with the plain copy whatever size the
    // packed file has.
    state.SetBytesProcessed(state.iterations() * project.WorkBytes());
    state.counters["project_MB"] = static_cast<double>(fs::file_size(project.Path())) / 1e6;
    state.counters["work_MB"] = static_cast<double>(project.WorkBytes()) / 1e6;
}
// Wall-clock time is used because waiting for the disk hardly shows in CPU time.
BENCHMARK(BM_PackFullProject)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same bytes copied plainly, file by file into one file, flushed to disk
// as a save is: what packing is measured against.
void BM_CopySameBytes(benchmark::State& state)
{
    FullProject project;
    const std::string target = project.Path() + ".copy";
    std::vector<char> block(1 << 20);
    for (auto _ : state) {
        fileio::UniqueFd out = fileio::Open(target, O_WRONLY | O_CREAT | O_TRUNC);
        for (const std::string& name : project.Names()) {
            fileio::UniqueFd in = fileio::Open(App().WorkDir + name, O_RDONLY);
            // A read of 0 bytes ends the file. The 2,359,350-byte diagram takes at least three
            // reads into the 1,048,576-byte block, and n keeps a short last read from writing
            // stale bytes.
            while (const std::size_t n = fileio::ReadFull(in.Get(), block.data(), block.size()))
                fileio::WriteAll(out.Get(), block.data(), n);
        }
        // Syncing needs the open descriptor, so it comes before Close and inside the timed part.
        fileio::Sync(out.Get());
        out.Close();
    }
    state.SetBytesProcessed(state.iterations() * project.WorkBytes());
}
BENCHMARK(BM_CopySameBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UnpackFullProject(benchmark::State& state)
{
    FullProject project;
    // One pack before the loop supplies the input for all iterations.
    if (!WriteBukkenFile(project.Path(), project.List())) state.SkipWithError("pack failed");
    std::string message;
    for (auto _ : state) {
        state.PauseTiming();
        // Each unpack starts from an empty folder and has to create its files; the clearing is not
        // timed.
        project.ClearWork();
        state.ResumeTiming();
        if (!ReadBukkenFile(project.Path(), project.List(), message)) state.SkipWithError("unpack failed");
    }
    state.SetBytesProcessed(state.iterations() * project.WorkBytes());
}
BENCHMARK(BM_UnpackFullProject)->Unit(benchmark::kMillisecond)->UseRealTime();

// Copies the files' bytes into one file through a 1 MB buffer; flushed to the
// disk when a save would be.
void PlainCopy(const std::vector<std::string>& from, const std::string& to, bool flush)
{
    std::vector<char> block(1 << 20);
    // O_TRUNC empties the target, so a copy from the previous iteration is not added to.
    fileio::UniqueFd out = fileio::Open(to, O_WRONLY | O_CREAT | O_TRUNC);
    for (const std::string& path : from) {
        fileio::UniqueFd in = fileio::Open(path, O_RDONLY);
        while (const std::size_t n = fileio::ReadFull(in.Get(), block.data(), block.size()))
            fileio::WriteAll(out.Get(), block.data(), n);
    }
    if (flush) fileio::Sync(out.Get());
    out.Close();
}

// Packing and unpacking against a plain copy of the same bytes, timed side by
// side in each iteration: packing against copying the work files into one
// flushed file, unpacking against copying the project file into the work
// folder. The ratios are the copy's time over the operation's (1: as fast as
// the copy).
void BM_PackAndUnpackAgainstPlainCopy(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    FullProject project;
    std::vector<std::string> workFiles;
    for (const std::string& name : project.Names()) workFiles.push_back(App().WorkDir + name);
    const std::string copy = project.Path() + ".copy";
    std::string message;
    double packCopy = 0, pack = 0, unpackCopy = 0, unpack = 0;
    // These sums are kept apart from the library's timer, so pausing that timer does not affect
    // them. The benchmark's own time covers all four operations together.
    auto seconds = [](Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); };
    for (auto _ : state) {
        auto t = Clock::now();
        PlainCopy(workFiles, copy, true);
        packCopy += seconds(t);
        t = Clock::now();
        if (!WriteBukkenFile(project.Path(), project.List())) state.SkipWithError("pack failed");
        pack += seconds(t);

        state.PauseTiming();
        const std::string saved = project.Path() + ".work";
        fs::create_directories(saved);
        // The originals are moved aside, since ClearWork would delete them. Both folders share one
        // root, so a rename moves them without copying data.
        for (const std::string& name : project.Names()) fs::rename(App().WorkDir + name, saved + "/" + name);
        state.ResumeTiming();
        t = Clock::now();
        PlainCopy({project.Path()}, App().WorkDir + "copy.bin", false);
        unpackCopy += seconds(t);
        state.PauseTiming();
        // Removes copy.bin, so that unpacking also starts with an empty folder.
        project.ClearWork();
        state.ResumeTiming();
        t = Clock::now();
        if (!ReadBukkenFile(project.Path(), project.List(), message)) state.SkipWithError("unpack failed");
        unpack += seconds(t);

        state.PauseTiming();
        project.ClearWork();
        // Puts the original files back for the next iteration's copy and pack. This also empties
        // the saved folder, which fs::remove requires.
        for (const std::string& name : project.Names()) fs::rename(saved + "/" + name, App().WorkDir + name);
        fs::remove(saved);
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["work_MB"] = static_cast<double>(project.WorkBytes()) / 1e6;
    state.counters["project_MB"] = static_cast<double>(fs::file_size(project.Path())) / 1e6;
    // The sums are in seconds: 1.5 s over 10 iterations gives 150 ms.
    state.counters["pack_ms"] = pack / n * 1e3;
    state.counters["pack_copy_ms"] = packCopy / n * 1e3;
    // Both sums cover the same iterations, so n cancels out: 2 s of copying against 4 s of packing
    // gives 0.5, half the copy's speed.
    state.counters["pack_per_copy"] = packCopy / pack;
    state.counters["unpack_ms"] = unpack / n * 1e3;
    state.counters["unpack_copy_ms"] = unpackCopy / n * 1e3;
    state.counters["unpack_per_copy"] = unpackCopy / unpack;
    fs::remove(copy);
}
BENCHMARK(BM_PackAndUnpackAgainstPlainCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
