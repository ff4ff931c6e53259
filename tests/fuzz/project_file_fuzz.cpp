// libFuzzer target: a project file of any bytes is unpacked into a scratch
// work folder and its records are read back the way the windows read them.
// Any crash, sanitizer finding or hang fails the run, and so does a file left
// beside the project file (anything written outside the work folder).
#include "base/FileIO.h"
#include "core/FloorList.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/records/HeimenzuRecords.h"
#include "core/records/SystemRecords.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string scratch;  // the project file's folder, ending with "/"

// Reads every record of a work file through its typed reader, touching each
// field's text and number as the windows do; errors are the expected answer
// to bad bytes, crashes are not.
template <class Record, class Touch>
void ReadAll(const std::string& name, Touch touch)
{
    const std::string path = App().WorkDir + name;
    const auto size = fileio::FileSize(path);
    if (!size) return;
    try {
        WorkFileHandle file(path, true);
        const int32_t count = static_cast<int32_t>(std::min<int64_t>(*size / Record::Length, 400));
        for (int32_t n = 1; n <= count; ++n) {
            Record record;
            GetRecord(file, n, record);
            touch(record);
        }
    } catch (const std::exception&) {
    }
}

void ReadBack()
{
    try {
        for (const FloorListEntry& floor : ReadFloorList()) {
            (void)floor.Record.FloorFrom.Int();
            (void)floor.Record.FloorTo.Int();
        }
    } catch (const std::exception&) {
    }
    ReadAll<ShituRecord>("HEIMENZ1.WK$", [](const ShituRecord& r) {
        (void)r.ShituNo.Int();
        (void)r.Menseki.Value();
        (void)r.ShituName.Text();
    });
    ReadAll<HeimenzuLineRecord>("HEIMENZ2.WK$", [](const HeimenzuLineRecord& r) {
        (void)r.X1.Int();
        (void)r.Y2.Int();
    });
    for (int plan = 1; plan <= 3; ++plan)
        ReadAll<KeitouRecord>(GetPlanFileName("KEITOU.WK", plan), [](const KeitouRecord& r) {
            (void)r.KeitouID.Int();
            (void)r.KuucyoukiKubun.Int();
        });
}

void FailIfAnythingBeside(const std::string& project)
{
    for (const auto& entry : fs::directory_iterator(scratch)) {
        const std::string name = entry.path().filename().string();
        if (name == "work" || name == project) continue;
        std::fprintf(stderr, "written outside the work folder: %s\n", entry.path().c_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A memory file system keeps the many small writes off the disk.
    const char* base = fs::is_directory("/dev/shm") ? "/dev/shm" : nullptr;
    std::string pattern = (base ? fs::path(base) : fs::temp_directory_path()).string() + "/vrk_fuzz_XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    scratch = pattern + "/";
    fs::create_directory(scratch + "work");
    App().WorkDir = scratch + "work/";
    App().AppPath = scratch;
    std::atexit([] {
        CloseAllWorkFiles();
        std::error_code ignored;
        fs::remove_all(scratch, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string name = "fuzz.vrk";
    const std::string path = scratch + name;
    fileio::ReplaceFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    WorkFileList list;
    InitWorkFileList(list, 0);
    std::string message;
    // Without a message service every question takes its default button:
    // a damaged file is cancelled, which removes the work files again.
    if (ReadBukkenFile(path, list, message)) ReadBack();
    CloseAllWorkFiles();
    FailIfAnythingBeside(name);
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(scratch + "work")) fs::remove_all(entry.path(), ignored);
    return 0;
}
