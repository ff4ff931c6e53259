#pragma once
// What the benchmarks and screenshot programs share without a test
// framework: a progress dialog that does nothing and never stops, and a
// project folder of its own ("work", "master" with the sample master,
// "Vrk.ini") that is removed with it.
#include "core/CalcProgress.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace vrktest {

class SilentProgress : public CalcProgress {
public:
    std::string MessageTitle() const override { return title_; }
    void SetMessageTitle(const std::string& text) override { title_ = text; }
    std::string Message() const override { return message_; }
    void SetMessage(const std::string& text) override { message_ = text; }
    void DrawGauge(int16_t, int16_t& position) override { AdvanceGaugePosition(position); }
    bool StopStatus() override { return false; }

private:
    std::string title_, message_;
};

// One run of a calculation engine with its commit, as the window makes it;
// `run` calls the engine's own entry. True when the results were committed.
template <class Engine, class Run>
bool RunBenchEngine(Engine& engine, Run run)
{
    SilentProgress progress;
    const int16_t maximum = engine.GetGaugeCount();
    int16_t position = 1;
    const bool ok = run(engine, progress, maximum, position);
    return engine.FixResultFiles(ok) && ok;
}

// binaryDir: the build folder, whose bin/ holds the sample master.
class BenchProjectFolder {
public:
    BenchProjectFolder(const std::string& binaryDir, const std::string& prefix)
    {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) std::abort();
        root_ = pattern;
        fs::create_directories(root_ / "work");
        fs::create_directories(root_ / "master");
        App().WorkDir = (root_ / "work").string() + "/";
        App().MasterDir = (root_ / "master").string() + "/";
        App().IniFile = (root_ / "Vrk.ini").string();
        fs::copy_file(binaryDir + "/bin/Vrk33.mdb", root_ / "master" / "Vrk33.mdb");
    }
    ~BenchProjectFolder()
    {
        CloseAllWorkFiles();
        std::filesystem::remove_all(root_);
    }
    BenchProjectFolder(const BenchProjectFolder&) = delete;
    BenchProjectFolder& operator=(const BenchProjectFolder&) = delete;

private:
    std::filesystem::path root_;
};

}  // namespace vrktest
