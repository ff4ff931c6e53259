#pragma once
// Every question the program asks answered one way (はい, or いいえ where a box
// offers it, キャンセル on OK/キャンセル), every notice taken, and all of it
// kept: for tests that drive many steps without knowing in advance what
// each will ask. Nothing is reported as unscripted.
#include "platform/ScriptedMessages.h"

#include <string>

namespace vrktest {

class AnsweredPrompts : public ScriptedMessages {
public:
    explicit AnsweredPrompts(bool yes) : ScriptedMessages([](const std::string&) {}), yes_(yes) {}

    int MsgBox(const std::string& prompt, int style, const std::string& title) override
    {
        ScriptedMessages::MsgBox(prompt, style, title);
        const int buttons = style & 0xF;
        if (buttons == vb::vbYesNo || buttons == vb::vbYesNoCancel) {
            asked_ = true;
            return yes_ ? vb::vbYes : vb::vbNo;
        }
        if (buttons == vb::vbOKCancel) {
            asked_ = true;
            return yes_ ? vb::vbOK : vb::vbCancel;
        }
        return DefaultMsgBoxAnswer(style);
    }
    // Whether any box was a question.
    bool Asked() const { return asked_; }
    // Every box's text, each ended by a line break.
    std::string Said() const
    {
        std::string text;
        for (const auto& p : ShownPrompts()) text += p.prompt + "\n";
        return text;
    }

private:
    bool yes_;
    bool asked_ = false;
};

}  // namespace vrktest
