#include "calc/frame/CalcRun.h"

#include "base/VrkError.h"
#include "core/StageSteps.h"
#include "core/WorkFilesAsFound.h"
#include "platform/MasterValue.h"
#include "platform/MessageService.h"

#include <exception>
#include <optional>

namespace {

// Puts the window, the dialog and the menus back however the run ends.
class RunScope {
public:
    explicit RunScope(CalcRunHost& host) : host_(host) {}
    ~RunScope()
    {
        if (busy_) Messages().SetBusy(false);
        if (!menusOff_) return;
        try {
            host_.SetCallerEnabled(true);
            if (dialog_) host_.UnloadProgress();
            host_.SetDoingMenuEnabled(true);
            host_.RefreshMenu();
        } catch (...) {
            // Putting things back must not end the program.
        }
    }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

    void Busy(bool on)
    {
        if (on == busy_) return;
        Messages().SetBusy(on);
        busy_ = on;
    }
    void MenusOff()
    {
        menusOff_ = true;
        host_.SetDoingMenuEnabled(false);
    }
    CalcProgress& Dialog(const std::string& caption)
    {
        dialog_ = &host_.LoadProgress(caption);
        return *dialog_;
    }

private:
    CalcRunHost& host_;
    bool busy_ = false;
    bool menusOff_ = false;
    CalcProgress* dialog_ = nullptr;
};

void ShowRunError(const char* text, const std::string& title) { MsgBox(text, vb::vbCritical, title); }

// Runs the step; an error is shown critical under the run's current title
// and the step counts as failed.
// The error refuses the run: noted on the dialog.
template <class Step>
bool ReportErrors(CalcProgress& progress, Step&& step)
{
    try {
        return step();
    } catch (const std::exception& e) {
        ShowRunError(e.what(), progress.MessageTitle());
    } catch (...) {
        ShowRunError(RuntimeError::InvalidArgument, progress.MessageTitle());
    }
    progress.NoteRefused();
    return false;
}

// Puts back what the run found; false, having said which file, when that failed.
bool PutBack(const std::optional<WorkFilesAsFound>& found, const std::string& caption)
{
    if (!found) return false;
    try {
        found->PutBack();
        return true;
    } catch (const std::exception& e) {
        ShowRunError(e.what(), caption);
    }
    return false;
}

}  // namespace

bool RunCalculation(CalcRunHost& host, const CalcRunOptions& options)
{
    RunScope scope(host);
    // A master value the run refuses is named with the earliest run that reads it.
    const RunReadingMaster reading(options.Stage, &StageStepName);
    scope.Busy(true);
    std::optional<WorkFilesAsFound> found;
    try {
        found.emplace();
        host.StoreCoefficients();
    } catch (const std::exception& e) {
        // Nothing has started yet; the values stay in the grid.
        ShowRunError(e.what(), options.Caption);
        PutBack(found, options.Caption);
        return false;
    }
    scope.MenusOff();
    CalcProgress& progress = scope.Dialog(options.Caption);
    host.SetCallerEnabled(false);
    host.DoEvents();

    bool calculated = false;
    const bool committed = ReportErrors(progress, [&] {
        std::unique_ptr<CalcEngine> engine = options.MakeEngine();
        const int16_t maximum = engine->GetGaugeCount();
        int16_t position = 1;
        scope.Busy(false);  // the stop button must be reachable during the run
        if (options.CanCalculate && !options.CanCalculate(maximum)) {
            progress.NoteRefused();  // nothing to calculate: refused, after its message
            return false;
        }
        calculated = ReportErrors(progress, [&] { return engine->Calc(progress, maximum, position); });
        // Only a run whose checks passed saves: a refused one leaves the
        // project file as it was. A failed save has told the user; the run goes on.
        if (calculated && options.SaveFirst) host.SaveBukkenFile();
        return engine->FixResultFiles(calculated) && calculated;
    });
    // Not run to its end: what the window stored for it goes back, and a
    // refused run leaves its stage undone, so that no later run commits on
    // results of what it refused. (Stopped by the user, the run keeps what
    // was stored; a No to the run's question refuses nothing.)
    if (!calculated && !progress.StopStatus()) {
        if (PutBack(found, options.Caption) && options.Stage >= 0 && progress.Refused()) {
            try {
                LeaveStageUndone(options.Stage);
            } catch (const std::exception& e) {
                ShowRunError(e.what(), options.Caption);
            }
        }
    }
    return committed;
}
