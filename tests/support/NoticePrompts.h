#pragma once
// Scripted prompts that also answer a notice that may come at any point,
// kept apart from the prompts shown: for a test about something else, the
// word an earlier release's project gets at each open of the region its
// number took.
//   NoticePrompts prompts;
//   prompts.Allow(kRegionTakenNotice, vb::vbOK);
#include "tests/support/ScriptedPrompts.h"

#include <string>
#include <utility>
#include <vector>

// The notice an earlier release's project gets at every open until saved
// with its region's record.
inline constexpr const char* kRegionTakenNotice = "として開きました。";

class NoticePrompts : public ScriptedPrompts {
public:
    NoticePrompts& Allow(std::string promptPart, int answer)
    {
        allowed_.emplace_back(std::move(promptPart), answer);
        return *this;
    }
    // The allowed notices shown, in order.
    const std::vector<std::string>& AllowedShown() const { return allowedShown_; }

    int MsgBox(const std::string& prompt, int style, const std::string& title) override
    {
        for (const auto& [part, answer] : allowed_)
            if (prompt.find(part) != std::string::npos) {
                NoteShownText(prompt);
                allowedShown_.push_back(prompt);
                return answer;
            }
        return ScriptedPrompts::MsgBox(prompt, style, title);
    }

private:
    std::vector<std::pair<std::string, int>> allowed_;
    std::vector<std::string> allowedShown_;
};
