#pragma once
// A key typed into a number entry, judged as the user meets it: the key
// filter takes every digit and refuses only what can never make a number of
// the entry's form; the range is judged on the whole text as the entry is
// committed, by the rule the filter noted (platform/KeyRefusal.h). A text
// "enters" when the key goes in and the commit takes the text it makes.
#include "platform/KeyCodes.h"
#include "platform/KeyRefusal.h"

#include <functional>
#include <string>

namespace vrktest {

// The edit's text with the key in place of its selection (Backspace deletes
// it, or the character before the caret); the texts here are ASCII.
inline std::string TextWithKey(const TextEditState& edit, int key)
{
    const std::string& t = edit.Text;
    std::size_t start = std::min(std::size_t(edit.SelStart), t.size());
    std::size_t end = std::min(start + std::size_t(edit.SelLength), t.size());
    if (key == vbKeyBack && start == end && start > 0) --start;
    return t.substr(0, start) + (key == vbKeyBack ? std::string() : std::string(1, char(key))) + t.substr(end);
}

// Whether the key goes in and the text it makes is entered at the commit; a
// text with no digit yet ("-", ".") is one still being typed.
inline bool EntersAsTyped(const std::function<void(const TextEditState&, int&)>& filter, const TextEditState& edit,
                          int key)
{
    ForgetNumberBoxNote();
    filter(edit, key);
    if (key == 0) return false;
    const NumberRule* rule = NotedNumberRule();
    const std::string text = TextWithKey(edit, key);
    if (!rule || text.find_first_of("0123456789") == std::string::npos) return true;
    return NumberEntryRefusal(text, *rule).empty();
}

}  // namespace vrktest
