#pragma once
// Names from the master shown in narrow (half-width) form, as the room and
// system lists show the short names of equipment classes.
#include <string>
#include <string_view>

// Full-width ASCII and the ideographic space become ASCII; full-width
// katakana (with the long-vowel mark, the middle dot and the sound marks)
// become half-width katakana, a voiced kana splitting into kana and mark
// (ガ → ｶﾞ); everything else, and katakana without a half-width form
// (ヰ, ヱ, ヵ …), is left as it is. UTF-8 in, UTF-8 out.
std::string NarrowText(std::string_view utf8);
