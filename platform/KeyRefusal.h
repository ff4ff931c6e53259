#pragma once
// The run of keys refused in one box: a key typed on where a character other
// than a digit was refused, with the box unchanged, is refused with the same word, so that the digits
// after a refused "." never join those before it. The number-box key filter
// keeps it; the window layer ends it when a box gains or loses the focus.
#include "platform/KeyCodes.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The word of the refusal this key would continue, if any.
std::optional<std::string> RefusedKeyRunWord(const TextEditState& edit, std::string_view format);
void RememberRefusedKey(const TextEditState& edit, std::string_view format, const std::string& word);
void ForgetRefusedKey();

// Tells why a box refused or cut what was typed, pasted or committed by an
// input method, without stopping the typing: the tip the window layer shows
// beside the box, and the status bar with the exclamation sign.
void TellInputRefused(const std::string& word);
void SetInputRefusedTip(std::function<void(const std::string& word)> tip);

// Whether the work files' code page (CP932) holds the character, which would
// otherwise be stored as "?".
bool CodePageHolds(char32_t c);
// What a text box or cell says when it refuses a character the code page
// cannot hold, and when it refuses or cuts text past its field of this many
// Shift-JIS bytes.
std::string CodePageRefusal(char32_t c);
std::string ByteLimitWord(int bytes);
