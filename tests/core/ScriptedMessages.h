#pragma once
// A message service for tests: message boxes answer from a script (and may
// act first, as a user who frees a file before choosing Retry), every box and
// status text is recorded, and the busy pointer's depth is tracked.
#include "platform/MessageService.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

class ScriptedMessages : public MessageService {
public:
    struct Box {
        std::string prompt;
        int style;
        std::string title;
    };
    struct Answer {
        int result;
        std::function<void()> before;
    };

    ScriptedMessages() { previous_ = SetMessageService(this); }
    ~ScriptedMessages() override { SetMessageService(previous_); }

    void Script(int result, std::function<void()> before = {}) { answers.push_back({result, std::move(before)}); }

    int MsgBox(const std::string& prompt, int style, const std::string& title) override
    {
        boxes.push_back({prompt, style, title});
        busyAtBox.push_back(busy);
        if (answers.empty()) return vb::vbCancel;
        Answer a = std::move(answers.front());
        answers.pop_front();
        if (a.before) a.before();
        return a.result;
    }
    std::optional<std::string> InputBox(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
    void SetStatusMessage(const std::string& text, int, bool) override
    {
        status.push_back(text);
        if (text.empty()) ++cleared;
    }
    void SetBusy(bool on) override { busy += on ? 1 : -1; }

    std::deque<Answer> answers;
    std::vector<Box> boxes;
    std::vector<int> busyAtBox;
    std::vector<std::string> status;
    int cleared = 0;
    int busy = 0;

private:
    MessageService* previous_ = nullptr;
};
