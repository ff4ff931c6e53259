#pragma once
// The run that every calculation window shares: store the coefficients, grey
// the menus, show the progress dialog, ask the engine for its gauge maximum,
// run it, (save the project once its checks have passed), let it commit or
// discard its results, and put everything back on every path. A run that
// does not commit writes nothing: what its window stored for it is put back,
// the project file is not saved, and a refused run leaves its stage undone.
#include "core/CalcProgress.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// One calculation engine, one instance per run.
class CalcEngine {
public:
    virtual ~CalcEngine() = default;
    // The number of gauge steps a run that goes to the end makes.
    virtual int16_t GetGaugeCount() = 0;
    // Runs; writes only temporaries. True when everything was calculated.
    // An error raises VrkError (or any exception); the run frame reports it.
    virtual bool Calc(CalcProgress& progress, int16_t maximum, int16_t& position) = 0;
    // Commits (ok True) or discards the temporaries; True when the new results
    // are in place (ResultCommit).
    virtual bool FixResultFiles(bool ok) = 0;
};

// What the run asks of the calling window and the program around it.
class CalcRunHost {
public:
    virtual ~CalcRunHost() = default;
    // The window's coefficient grid into the project (may reset its stage flag).
    virtual void StoreCoefficients() = 0;
    // frmMain.SetDoingMenuEnabled.
    virtual void SetDoingMenuEnabled(bool enabled) = 0;
    // Loads the progress dialog with the caption, the title "【計算前処理中】"
    // and an empty message, and shows it.
    virtual CalcProgress& LoadProgress(const std::string& caption) = 0;
    virtual void UnloadProgress() = 0;
    virtual void SetCallerEnabled(bool enabled) = 0;
    // Lets pending window events run once.
    virtual void DoEvents() = 0;
    // frmMain.SaveBukkenFile; False when the save failed (it has told the user).
    virtual bool SaveBukkenFile() = 0;
    // frmProject.RefreshMenu.
    virtual void RefreshMenu() = 0;
};

struct CalcRunOptions {
    std::string Caption;    // the calling window's caption
    // Save the project before the run's results are committed, once its
    // checks have passed (a refused run saves nothing).
    bool SaveFirst = false;
    // The stage flag (0 to 6) the run makes done; a refused run marks it not
    // done (-1: none).
    int Stage = -1;
    // Given the gauge maximum: False, after its own message, when there is
    // nothing to calculate; the engine then neither runs nor commits.
    std::function<bool(int16_t maximum)> CanCalculate;
    std::function<std::unique_ptr<CalcEngine>()> MakeEngine;
};

inline const char* const kCalcPreparingTitle = "【計算前処理中】";

// The whole run; True when the new results were committed.
bool RunCalculation(CalcRunHost& host, const CalcRunOptions& options);
