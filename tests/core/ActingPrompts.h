#pragma once
// The tests' scripted prompts, plus an action to run while a message box is up
// (a user who frees a file before choosing Retry) and the busy pointer's depth
// at each box.
#include "tests/support/ScriptedPrompts.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

class ActingPrompts : public ScriptedPrompts {
public:
    // Runs the action when the next message box is shown, before it is answered.
    void WhileNextBox(std::function<void()> action) { actions_.push_back(std::move(action)); }

    int MsgBox(const std::string& prompt, int style, const std::string& title) override
    {
        busyAtBox.push_back(BusyDepth());
        if (!actions_.empty()) {
            auto action = std::move(actions_.front());
            actions_.pop_front();
            action();
        }
        return ScriptedPrompts::MsgBox(prompt, style, title);
    }

    std::size_t Boxes() const { return ShownPrompts().size(); }
    const Shown& Box(std::size_t i) const { return ShownPrompts().at(i); }

    std::vector<int> busyAtBox;

private:
    std::deque<std::function<void()>> actions_;
};
