#include "reports/menu/PrintRun.h"

#include "core/SteadyReads.h"
#include "platform/MessageService.h"
#include "reports/engine/modPrinter.h"
#include "reports/engine/modPrinterUtility.h"
#include "reports/menu/PrintMenuModel.h"
#include "reports/pages/PageKinds.h"
#include "reports/text/ReportTextOut.h"

#include <array>

namespace {

// Greys the menus and the print menu and shows the progress dialog for the
// run's life; everything comes back however the run ends.
class RunScope {
public:
    RunScope(PrintRunHost& host, const std::string& caption) : host_(host)
    {
        host_.SetDoingMenuEnabled(false);
        menusOff_ = true;
        progress_ = &host_.LoadProgress(caption);
        host_.SetCallerEnabled(false);
        host_.DoEvents();
        CalcProgress* progress = progress_;
        modPrinter::SetWatchForm([progress] { return progress->StopStatus(); });
    }
    ~RunScope()
    {
        modPrinter::SetWatchForm({});
        host_.SetCallerEnabled(true);
        if (progress_) host_.UnloadProgress();
        if (menusOff_) host_.SetDoingMenuEnabled(true);
    }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

    CalcProgress& Progress() { return *progress_; }

private:
    PrintRunHost& host_;
    CalcProgress* progress_ = nullptr;
    bool menusOff_ = false;
};

// The user's stop, or the engine's own (margins that leave no room).
bool Stopped(PrintRunHost& host)
{
    host.DoEvents();
    return modPrinter::PollStopStatus();
}

}  // namespace

ReportKinds ReportKinds::Registered()
{
    return {&CreatePageKind, &CreateTextOutKind};
}

RunOutcome RunPrintPages(PrintRunHost& host, const PrintChoices& choices, ReportDevice& device,
                         const ReportKinds& kinds)
{
    RunOutcome outcome;
    if (!host.SaveHeaderTexts()) return outcome;
    modPrinterUtility::SetPrintTarget(&device, modPrinterUtility::PrinterMode);
    {
        RunScope run(host, choices.Caption);
        // Nothing moves while the pages print: each file, and what the
        // incomplete plans leave out, read and worked out once for all kinds.
        SteadyReads steady{SteadyReads::Call{}};
        std::array<std::unique_ptr<ReportPage>, 10> pages;
        for (int kind = 0; kind < 10; ++kind) {
            if (!choices.Kinds[std::size_t(kind)]) continue;
            if (Stopped(host)) {
                outcome.Stopped = true;
                break;
            }
            auto& page = pages[std::size_t(kind)];
            if (!page && kinds.Page) page = kinds.Page(kind);
            if (page) {
                ++outcome.KindsStarted;
                if (!page->PrintOut(choices, run.Progress(), -1) && !modPrinter::StopStatus())
                    ++outcome.KindsFailed;
            }
            if (modPrinter::StopStatus() || Stopped(host)) {
                outcome.Stopped = true;
                break;
            }
        }
    }
    // The device ends with the run; the pages never draw on it again.
    modPrinterUtility::SetPrintTarget(nullptr, modPrinterUtility::PrinterMode);
    return outcome;
}

bool RunTextOut(PrintRunHost& host, const PrintChoices& choices, const std::string& folder, const ReportKinds& kinds,
                RunOutcome* outcome)
{
    if (!FolderExists(folder) && !MakeFolder(folder)) {
        MsgBox(kTextOutFolderFailed, vb::vbExclamation, kProgramTitle);
        return false;
    }
    RunOutcome result;
    if (!host.SaveHeaderTexts()) {
        if (outcome) *outcome = result;
        return true;
    }
    {
        RunScope run(host, kTextOutCaption);
        // As the pages: read and worked out once for all kinds.
        SteadyReads steady{SteadyReads::Call{}};
        for (int kind = 0; kind < 10; ++kind) {
            if (!choices.Kinds[std::size_t(kind)]) continue;
            if (Stopped(host)) {
                result.Stopped = true;
                break;
            }
            // The exports do not look at the stop: a kind started is finished.
            std::unique_ptr<ReportTextOut> text = kinds.Text ? kinds.Text(kind) : nullptr;
            if (text) {
                ++result.KindsStarted;
                if (!text->OutputText(run.Progress(), folder, choices)) ++result.KindsFailed;
            }
            if (Stopped(host)) {
                result.Stopped = true;
                break;
            }
        }
    }
    if (outcome) *outcome = result;
    return true;
}
