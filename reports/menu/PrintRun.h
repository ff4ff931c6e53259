#pragma once
// The print menu's two runs over the ticked page kinds in kind order: the
// print run onto one document and the text-output run into a folder. Both
// grey the main window's menus and the print menu, show the progress dialog,
// look at the stop before and after each kind, and put everything back on
// every path.
#include "core/CalcProgress.h"
#include "reports/data/ReportChoices.h"

#include <functional>
#include <memory>
#include <string>

class ReportDevice;
class ReportPage;
class ReportTextOut;

// What a run asks of the windows around it.
class PrintRunHost {
public:
    virtual ~PrintRunHost() = default;
    // frmMain.SetDoingMenuEnabled.
    virtual void SetDoingMenuEnabled(bool enabled) = 0;
    // Loads the progress dialog with this caption and its stop cleared, and
    // shows it modeless over the main window.
    virtual CalcProgress& LoadProgress(const std::string& caption) = 0;
    virtual void UnloadProgress() = 0;
    // The print menu itself (focus comes back with it).
    virtual void SetCallerEnabled(bool enabled) = 0;
    // Lets pending window events run once.
    virtual void DoEvents() = 0;
    // The print menu's texts into the project header, before the run; false
    // (the user told) when the header could not be written: nothing runs.
    virtual bool SaveHeaderTexts() = 0;
};

// The page and text objects of each kind (0 to 9); null for a kind without one.
struct ReportKinds {
    std::function<std::unique_ptr<ReportPage>(int kind)> Page;
    std::function<std::unique_ptr<ReportTextOut>(int kind)> Text;
    // The registries of the built kinds.
    static ReportKinds Registered();
};

struct RunOutcome {
    int KindsStarted = 0;  // kinds whose page or text object was called
    bool Stopped = false;  // a stop ended the run
    int KindsFailed = 0;   // kinds that told the user of an error
};

// Prints every ticked kind (all its pages, the ticked plans of the per-plan
// kinds) onto the device in printer mode; the caller ends the document. A
// kind that fails has told the user, and the run goes on. Nothing runs
// (KindsStarted 0) when the header texts could not be saved.
RunOutcome RunPrintPages(PrintRunHost& host, const PrintChoices& choices, ReportDevice& device,
                         const ReportKinds& kinds);

// Writes the text files of the ticked kinds that have one into folder
// (ending in "/"), making the folder level by level first; when that fails
// the user is told and nothing runs (false).
bool RunTextOut(PrintRunHost& host, const PrintChoices& choices, const std::string& folder, const ReportKinds& kinds,
                RunOutcome* outcome = nullptr);

inline constexpr const char* kTextOutCaption = "テキスト出力";
inline constexpr const char* kTextOutFolderFailed = "テキストの出力先フォルダを作成できませんでした。";
