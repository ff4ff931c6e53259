#pragma once
// One run of a calculation engine through its Calc entry with its commit, as
// the run button makes it, in the project the test has set up. True when the
// new results were committed.
#include "calc/frame/CalcRun.h"
#include "core/ScriptedProgress.h"
#include "tests/support/UserTextScan.h"

#include <functional>
#include <memory>
#include <string>

namespace vrktest {

inline bool RunAndCommit(CalcEngine& engine)
{
    ScriptedProgress progress;
    const int16_t maximum = engine.GetGaugeCount();
    int16_t position = 1;
    const bool ok = engine.Calc(progress, maximum, position);
    return engine.FixResultFiles(ok) && ok;
}

// The same for a run that may fail, on the given progress: `error` receives
// the text of the error that ended it (which the run's window would show),
// `position`, when given, the gauge position the run left.
inline bool RunAndCommit(CalcEngine& engine, std::string& error, CalcProgress& progress, int16_t* position = nullptr)
{
    const int16_t maximum = engine.GetGaugeCount();
    int16_t reached = 1;
    bool ok = false;
    try {
        ok = engine.Calc(progress, maximum, reached);
    } catch (const std::exception& e) {
        error = e.what();
        ScanUserText(error);
    }
    if (position) *position = reached;
    return engine.FixResultFiles(ok) && ok;
}
inline bool RunAndCommit(CalcEngine& engine, std::string& error)
{
    ScriptedProgress progress;
    return RunAndCommit(engine, error, progress);
}

// What a calculation window does around the shared run, without a window:
// its coefficients already stored, the project already saved.
class WindowlessRunHost : public CalcRunHost {
public:
    void StoreCoefficients() override {}
    void SetDoingMenuEnabled(bool) override {}
    CalcProgress& LoadProgress(const std::string&) override
    {
        progress_.SetMessageTitle(kCalcPreparingTitle);
        progress_.SetMessage("");
        return progress_;
    }
    void UnloadProgress() override {}
    void SetCallerEnabled(bool) override {}
    void DoEvents() override {}
    bool SaveBukkenFile() override { return true; }
    void RefreshMenu() override {}

private:
    ScriptedProgress progress_;
};

// The whole run the window's run button starts (its messages shown through
// the message service); True when the new results were committed.
inline bool RunThroughFrame(std::function<std::unique_ptr<CalcEngine>()> makeEngine,
                            const std::string& caption = "計算")
{
    WindowlessRunHost host;
    CalcRunOptions options;
    options.Caption = caption;
    options.MakeEngine = std::move(makeEngine);
    return RunCalculation(host, options);
}

}  // namespace vrktest
