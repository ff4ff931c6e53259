#pragma once
// The run of keys refused in one box: a key typed on where a character other
// than a digit was refused, with the box unchanged, is refused with the same word, so that the digits
// after a refused "." never join those before it. The number-box key filter
// keeps it; the window layer ends it when a box gains or loses the focus.
#include "platform/KeyCodes.h"

#include <optional>
#include <string>
#include <string_view>

// The word of the refusal this key would continue, if any.
std::optional<std::string> RefusedKeyRunWord(const TextEditState& edit, std::string_view format);
void RememberRefusedKey(const TextEditState& edit, std::string_view format, const std::string& word);
void ForgetRefusedKey();
