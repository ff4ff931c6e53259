#pragma once
// For tests that drive the main program as a user does: what the program
// says, answered with each box's default and kept until taken, and a run
// started from its own window.
#include "calc/frame/frmCalcWindow.h"
#include "platform/ScriptedMessages.h"
#include "platform/qt/QtMessageService.h"
#include "tests/support/WindowDriver.h"
#include "tests/support/WorkFolderBytes.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace vrktest {

class SaidPrompts {
public:
    // Everything the program said since the last call, one line each.
    std::string Take()
    {
        std::string text;
        for (const auto& p : quiet_->ShownPrompts()) text += "[" + p.prompt + "]\n";
        // The service given back before another takes its place.
        quiet_.reset();
        quiet_ = std::make_unique<ScriptedMessages>([](const std::string&) {});
        return text;
    }

private:
    std::unique_ptr<ScriptedMessages> quiet_ = std::make_unique<ScriptedMessages>([](const std::string&) {});
};

// A run's window opened as the menu opens it, `before` done on it, its run
// started; true when the run committed.
inline bool RunFromWindow(const std::function<frmCalcWindow*()>& make,
                          const std::function<void(frmCalcWindow&)>& before = {})
{
    std::unique_ptr<frmCalcWindow> w(make());
    ShowWindow(w.get());
    if (before) before(*w);
    const bool committed = w->cmdKeisanDo_Click();
    CloseWindow(w.get());
    return committed;
}

// The same run, its boxes answered with their defaults: whether it committed,
// what it said (each box's text ended by a line break) and the work files it
// changed between the window shown and its run's end.
inline std::tuple<bool, std::string, std::vector<std::string>> RunFromWindowSaying(
    const std::function<frmCalcWindow*()>& make)
{
    ScriptedMessages said([](const std::string&) {});
    std::unique_ptr<frmCalcWindow> w(make());
    ShowWindow(w.get());
    const auto files = WorkFolderBytes();
    const bool committed = w->cmdKeisanDo_Click();
    const auto changed = ChangedWorkFiles(files, WorkFolderBytes());
    CloseWindow(w.get());
    std::string text;
    for (const auto& p : said.ShownPrompts()) text += p.prompt + "\n";
    return {committed, text, changed};
}

// The boxes a test's program showed, each as the message service shows it,
// saved as <name>-<n>.png to look at under an X server: VRK_SHOTS=<folder>
// with QT_QPA_PLATFORM=xcb. Nothing without it.
inline void ShotsOfBoxes(const std::vector<ScriptedMessages::Shown>& shown, const std::string& name)
{
    const char* shots = std::getenv("VRK_SHOTS");
    if (!shots) return;
    int n = 0;
    for (const ScriptedMessages::Shown& s : shown) {
        if (s.kind != ScriptedMessages::Kind::MsgBox) continue;
        VrkMessageBox box(s.prompt, s.style, s.title);
        ShowWindow(&box);
        ProcessEvents();
        box.grab().save(QString::fromStdString(std::string(shots) + "/" + name + "-" + std::to_string(++n) + ".png"),
                        "PNG");
        box.done(0);
    }
}

}  // namespace vrktest
